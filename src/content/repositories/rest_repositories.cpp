/*
 * Carries out the repository interfaces as requests to the web API. RestRepository builds paths
 * from its resource name and passes them to the RestClient, while the concrete classes add their
 * special paths through Post, PostFile, GetList or the client itself. Lists come in two shapes,
 * and the choice matters: GetList expects a page for all resources but campaigns, whereas
 * Get<List<T>> expects a bare list.
 */
#include "content/repositories/rest_repositories.h"

#include "content/api/resources_json.h"
#include "content/legacy/legacy_scene.h"
#include "engine/http/uri.h"
#include "web/rest/pagination.h"

namespace kestu::content {
namespace {

// Guards the operations that need the record's Id for their path. Its callers are coroutines, so
// the exception arises inside the task and not in the call that creates it.
template <class T>
const T& Required(const std::shared_ptr<T>& entity) {
    if (!entity) throw std::invalid_argument("The record is missing.");
    return *entity;
}

// Encodes the id but not the resource: "Scene" and "a b" give "Scene/a%20b".
std::string PathOf(const std::string& resource, const std::string& id) {
    return resource + '/' + PercentEncode(id);
}

}  // namespace

template <class Interface>
auto RestRepository<Interface>::GetById(std::string id) -> Task<std::shared_ptr<T>> {
    return _client.Get<T>(PathOf(_resource, id), true);
}

template <class Interface>
auto RestRepository<Interface>::GetAll() -> Task<SharedList<T>> {
    return GetList(_resource);
}

// Not a coroutine on purpose of lifetime: the query text is built before any task exists, so the
// reference has to be valid during the call alone. A coroutine would keep the reference across its
// suspensions.
template <class Interface>
auto RestRepository<Interface>::GetAll(const web::PaginationParams& query) -> Task<SharedList<T>> {
    return GetList(_resource + '?' + query.AsQueryString());
}

template <class Interface>
auto RestRepository<Interface>::GetMultiple(std::vector<std::string> ids) -> Task<SharedList<T>> {
    std::string query;
    // Repeats the key for each id: for scenes, "a" and "b c" give "sceneIds=a&sceneIds=b%20c".
    // With no ids the request is still sent, with nothing after the question mark.
    for (const std::string& id : ids) query += (query.empty() ? "" : "&") + _idsKey + '=' + PercentEncode(id);
    return _client.Get<List<T>>(_resource + '?' + query, true);
}

template <class Interface>
auto RestRepository<Interface>::Update(std::shared_ptr<T> entity, std::stop_token token) -> Task<std::shared_ptr<T>> {
    co_return co_await _client.Put<T>(PathOf(_resource, Required(entity).Id), entity, true, token);
}

template <class Interface>
Task<bool> RestRepository<Interface>::Remove(std::shared_ptr<T> entity) {
    co_return co_await _client.Delete(PathOf(_resource, Required(entity).Id));
}

template <class Interface>
auto RestRepository<Interface>::Post(const std::shared_ptr<T>& entity, std::stop_token token)
    -> Task<std::shared_ptr<T>> {
    return _client.Post<T>(_resource, entity, true, std::move(token));
}

template <class Interface>
auto RestRepository<Interface>::PostFile(std::string fileName, std::string fileData, std::string mimeType,
                                         std::string base64Thumbnail, std::stop_token token)
    -> Task<std::shared_ptr<T>> {
    // Copies the file name, because the file part below needs it again and moves it away.
    WebForm form{{"FileName", fileName, {}, {}}};
    // The thumbnail is optional; an empty one adds no field to the form.
    if (!base64Thumbnail.empty()) form.push_back({.Name = "Base64Thumbnail", .Data = std::move(base64Thumbnail)});
    form.push_back({"file", std::move(fileData), std::move(fileName), std::move(mimeType)});
    return _client.Post<T>(_resource + "/upload", std::move(form), std::move(token));
}

// Takes the path by value, so the coroutine owns it whatever the caller passed.
template <class Interface>
auto RestRepository<Interface>::GetList(std::string path) -> Task<SharedList<T>> {
    // Campaigns alone are not paged.
    if constexpr (std::same_as<T, Campaign>) {
        co_return co_await _client.Get<List<T>>(std::move(path), true);
    } else {
        // Unwraps the page, so callers get a plain list and lose the page's other data.
        const auto page = co_await _client.Get<web::PaginationResults<T>>(std::move(path), true);
        // A page can be null, as after a 401 or 404. Throwing here means that a paged list is
        // never null for the callers.
        if (!page) throw std::runtime_error("The server sent no page.");
        co_return std::make_shared<List<T>>(std::move(page->Entries));
    }
}

// Compiles the members for the four interfaces, matching the extern declarations in the header. A
// further resource needs a line in both places.
template class RestRepository<ISceneRepository>;
template class RestRepository<ITriggerRepository>;
template class RestRepository<IContentRepository>;
template class RestRepository<ICampaignRepository>;

Task<std::shared_ptr<Scene>> SceneRepository::Add(std::shared_ptr<Scene> scene, std::stop_token token) {
    return Post(scene, std::move(token));
}

Task<SharedList<Scene>> SceneRepository::GetByCampaignId(std::string campaignId) {
    // The entries are scenes, so GetList reads a page here although the path begins with a
    // campaign: id "12" gives "Campaign/12/scenes".
    return GetList(PathOf("Campaign", campaignId) + "/scenes");
}

Task<std::shared_ptr<Scene>> SceneRepository::GetByTriggerId(std::string triggerId) {
    return _client.Get<Scene>(PathOf("Trigger", triggerId) + "/scene", true);
}

Task<std::shared_ptr<Scene>> SceneRepository::GetResponse(std::string triggerId) {
    // Passes false where the other reads pass true, since the published scene needs no token.
    return _client.Get<Scene>(PathOf("Response", triggerId), false);
}

Task<std::shared_ptr<Trigger>> TriggerRepository::Upload(std::string fileName, std::string fileData,
                                                         std::string base64Thumbnail, std::stop_token token) {
    // The type is fixed: a trigger is sent as image/jpeg whatever its file name says.
    return PostFile(std::move(fileName), std::move(fileData), "image/jpeg", std::move(base64Thumbnail),
                    std::move(token));
}

Task<SharedList<Trigger>> TriggerRepository::GetDuplicates(std::shared_ptr<Trigger> trigger) {
    // Read as a bare list and not as a page, so unlike GetAll this can give null.
    co_return co_await _client.Get<List<Trigger>>(PathOf("Trigger", Required(trigger).Id) + "/duplicates", true);
}

Task<SharedList<Content>> ContentRepository::GetByType(ContentType contentType) {
    const SharedList<Content> items = co_await GetAll();
    // Filters the fresh list in place. It can't be null, because GetList throws when no page
    // comes. GetAll sends no page query, so matches beyond the server's first page are not found.
    std::erase_if(*items, [&](const auto& item) { return item->Type != contentType; });
    co_return items;
}

Task<std::shared_ptr<Content>> ContentRepository::Upload(std::string fileName, std::string fileData,
                                                         std::string mimeType, std::string base64Thumbnail,
                                                         std::stop_token token) {
    return PostFile(std::move(fileName), std::move(fileData), std::move(mimeType), std::move(base64Thumbnail),
                    std::move(token));
}

Task<bool> ContentRepository::CanDelete(std::shared_ptr<Content> content) {
    co_return co_await _client.Get<bool>(PathOf("Content", Required(content).Id) + "/canDelete", true);
}

Task<SharedList<Content>> ContentRepository::GetBySceneId(std::string sceneId) {
    return _client.Get<List<Content>>(PathOf("Scene", sceneId) + "/content", true);
}

Task<std::shared_ptr<Campaign>> CampaignRepository::Add(std::shared_ptr<Campaign> campaign, std::stop_token token) {
    return Post(campaign, std::move(token));
}

Task<std::shared_ptr<Scene>> ResponseRepository::GetResponse(std::string triggerId) {
    return _client.Get<Scene>(PathOf("Response", triggerId), false);
}

Task<std::shared_ptr<LegacyScene>> ResponseRepository::GetLegacyResponse(std::string triggerId, std::string targetId) {
    // Goes through LegacyGet with a path of the earlier server, and needs legacy_scene.h for the
    // LegacyScene converter. Both ids are encoded, so characters such as a space can't break the
    // query.
    return _client.LegacyGet<LegacyScene>("cloud/getResponse.aspx?id=" + PercentEncode(triggerId) +
                                          "&cid=" + PercentEncode(targetId));
}

}  // namespace kestu::content
