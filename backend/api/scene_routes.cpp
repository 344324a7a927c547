/*
 * Defines how scenes and campaigns are filled from a request body, and adds the look-ups that join
 * scenes with triggers, content and campaigns. AddCollection supplies the common routes and calls
 * the Assign functions before it stores a record. After a scene is stored or deleted, the
 * recogniser is told if the trigger it is published on has changed. The response route goes
 * straight onto the router, past the token check of WebApi.
 */
#include <nlohmann/json.hpp>

#include "backend/api/collection.h"
#include "backend/api/routes.h"
#include "backend/services/recogniser.h"

namespace kestu::backend {
namespace {

void AssignScene(const Call& call, const Json& body, Json& scene) {
    // A scene whose trigger was deleted may go on naming it.
    const std::string triggerId = Text(body, "triggerId");
    // Only a newly named trigger is checked: a scene on "t1" saved again with "t1" skips the
    // look-up.
    if (!triggerId.empty() && triggerId != Text(scene, "triggerId")) {
        const auto trigger = call.Records.Find("Trigger", triggerId);
        if (!trigger) throw HttpError(400, "There is no such trigger.");
        if (!call.Owns(*trigger)) throw HttpError(403, "The trigger belongs to another user.");
    }
    Json links = Json::array();
    for (const Json& link : Member(body, "contentIds", Json::array())) {
        if (!link.is_object()) throw HttpError(400, "\"contentIds\" must hold objects.");
        // Each link is rebuilt with just these two members, because the in-use check for content
        // compares whole objects and an extra member would defeat the match.
        links.push_back({{"id", TextOrNull(link, "id")}, {"inWidget", Member(link, "inWidget", false)}});
    }
    scene["sceneName"] = Member(body, "sceneName", "New Scene");
    // A body without "published" takes the scene offline, as a save sets every field anew.
    scene["published"] = Member(body, "published", false);
    scene["triggerId"] = TextOrNull(body, "triggerId");
    scene["contentIds"] = std::move(links);
    scene["data"] = Member(body, "data", Json::object());
}

void AssignCampaign(const Call&, const Json& body, Json& campaign) {
    Json ids = Member(body, "sceneIds", Json::array());
    // ScenesOfCampaign converts this list to strings, which would throw on any other type. Whether
    // the scenes exist is not checked here; missing ones drop out on reading.
    if (!std::ranges::all_of(ids, &Json::is_string)) throw HttpError(400, "\"sceneIds\" must hold text.");
    campaign["campaignName"] = TextOrNull(body, "campaignName");
    campaign["sceneIds"] = std::move(ids);
}

/// The trigger that the scene is published on, or none.
std::string PublishedOn(const Json& scene) {
    // The test for an object covers the null that stands for a scene not yet made or already
    // deleted.
    return scene.is_object() && scene.value("published", false) ? Text(scene, "triggerId") : "";
}

Json SceneOfTrigger(const Call& call) {
    // Here the path's id is a trigger's. The caller's own scene counts even when unpublished.
    for (Json& scene : call.Records.OfTrigger("Scene", call.Http.Id))
        if (call.MayRead("Scene", scene)) return std::move(scene);
    throw HttpError(404, "Scene not found.");
}

Json SceneAndTrigger(const Call& call) {
    const Json scene = call.Readable("Scene");
    return {{"scene", scene}, {"trigger", call.Records.Find("Trigger", Text(scene, "triggerId")).value_or(nullptr)}};
}

Json ContentOfScene(const Call& call) {
    const Json scene = call.Owned("Scene");
    std::vector<std::string> ids;
    for (const Json& link : scene["contentIds"]) ids.push_back(Text(link, "id"));
    return call.ReadableAmong("Content", ids);
}

Json ScenesOfCampaign(const Call& call) {
    return PageOf(call.Http, call.ReadableAmong("Scene", call.Owned("Campaign")["sceneIds"]));
}

}  // namespace

void AddSceneRoutes(WebApi& api, Recogniser& recogniser) {
    // Who answers for a picture follows which scenes are published.
    const auto republished = [&recogniser](const Json& before, const Json& after) {
        // Moving a published scene from "t1" to "t2" reports both, first publishing on "t1"
        // reports "" and "t1", and a mere rename reports nothing.
        if (PublishedOn(before) != PublishedOn(after))
            recogniser.Republished({PublishedOn(before), PublishedOn(after)});
    };
    AddCollection(api, {.Kind = "Scene", .Assign = AssignScene, .Changed = republished, .Posted = true});
    AddCollection(api, {.Kind = "Campaign", .Assign = AssignCampaign, .Posted = true, .Paged = false});
    api.Add("GET /api/Scene/{}/sceneAndTrigger", SceneAndTrigger);
    api.Add("GET /api/Scene/{}/content", ContentOfScene);
    api.Add("GET /api/Trigger/{}/scene", SceneOfTrigger);
    api.Add("GET /api/Campaign/{}/scenes", ScenesOfCampaign);
}

void AddResponseRoute(Router& router, const Store& store) {
    router.Add("GET /api/Response/{}", [&store](const Request& request) {
        const auto scene = PublishedScene(store, request.Id);
        if (!scene) throw HttpError(404, "This trigger has no published scene.");
        return JsonResponse(*scene);
    });
}

}  // namespace kestu::backend
