/*
 * Maps the typed operations to the API's paths. Most are a single call to a verb template, with
 * the type to decode, a path made of literals and encoded ids, and the flag for authorization. The
 * others do some work of their own: the status checks fetch a whole listing and search it in
 * Holds, the campaign listing brings its own decoder, and the uploads assemble a form. Only Holds
 * is a coroutine; the rest return the task of another function and await nothing themselves.
 */
#include <algorithm>

#include "engine/http/uri.h"
#include "web/facade/kestu_web_service.h"

namespace kestu::web {

using account::UserProfile;
using namespace content;
using Service = KestuWebService;

// Ids are encoded here, at the point where they join the path, because the path is used unchanged
// from then on. A new operation that takes an id has to do the same.
auto Service::GetTriggerResponseAsync(std::string_view triggerId, Token token) -> Answer<Scene> {
    return GetAsync<Scene>("Response/" + PercentEncode(triggerId), false, std::move(token));
}

// The path names no user and a GET carries no body, so it is the token that tells whose profile is
// meant.
auto Service::GetUserProfileAsync(Token token) -> Answer<UserProfile> {
    return GetAsync<UserProfile>("User/Profile", true, std::move(token));
}

auto Service::CreateUserProfileAsync(const UserProfile& userProfile, Token token) -> Answer<UserProfile> {
    return PostAsync<UserProfile>("User/Profile", userProfile, true, std::move(token));
}

auto Service::UpdateUserProfileAsync(const UserProfile& userProfile, Token token) -> Answer<UserProfile> {
    return PutAsync<UserProfile>("User/Profile", userProfile, std::move(token));
}

auto Service::GetResponseHistory(Token token) -> Answer<Entries> {
    return GetAsync<Entries>("User/Profile/History", true, std::move(token));
}

// Fetches the whole history on each call. To check several ids, call GetResponseHistory once and
// search its entries.
auto Service::GetResponseHistoryStatus(std::string responseId, Token token) -> Answer<bool> {
    return Holds(GetResponseHistory(std::move(token)), std::move(responseId));
}

// The id travels in the path and there is nothing else to say, hence the PostAsync without a body.
auto Service::RegisterResponseHistory(std::string_view responseId, Token token) -> Answer<HistoryEntry> {
    return PostAsync<HistoryEntry>("User/Profile/History/" + PercentEncode(responseId), true, std::move(token));
}

auto Service::GetResponseLikes(Token token) -> Answer<Entries> {
    return GetAsync<Entries>("User/Profile/Like", true, std::move(token));
}

auto Service::GetResponseLikedStatus(std::string responseId, Token token) -> Answer<bool> {
    return Holds(GetResponseLikes(std::move(token)), std::move(responseId));
}

auto Service::LikeResponse(std::string_view responseId, Token token) -> Answer<HistoryEntry> {
    return PostAsync<HistoryEntry>("User/Profile/Like/" + PercentEncode(responseId), true, std::move(token));
}

// Uses the same path that LikeResponse posts to, but answers with a bool and not with an entry.
auto Service::UnlikeResponse(std::string_view responseId, Token token) -> Answer<bool> {
    return DeleteAsync("User/Profile/Like/" + PercentEncode(responseId), std::move(token));
}

// A coroutine, so it takes the id by value: a view could dangle by the time the listing arrives.
auto Service::Holds(Answer<Entries> listing, std::string responseId) -> Answer<bool> {
    // The names bind by position to Result, Error and WasSent, and the answer below is filled by
    // position too. Reordering the members of KestuWebServiceResponse would break both.
    const auto [entries, error, wasSent] = co_await listing;
    // A null listing stops at the first operand and gives false. Otherwise one match is enough:
    // for entries a, b, a the id "a" counts 2 and "b" counts 1, both true, while "c" counts 0 and
    // gives false.
    co_return {entries && std::ranges::count(*entries, responseId, &HistoryEntry::ResponseId) > 0, error, wasSent};
}

auto Service::GetSceneAsync(std::string_view id, Token token) -> Answer<Scene> {
    return GetAsync<Scene>("Scene/" + PercentEncode(id), true, std::move(token));
}

// No PaginationParams go along, so the server decides which page comes back and how large it is.
// The same holds for the other listings.
auto Service::GetScenesAsync(Token token) -> Answer<PaginatedResponse<Scene>> {
    return GetAsync<PaginatedResponse<Scene>>("Scene", true, std::move(token));
}

auto Service::GetSceneAndTriggerAsync(std::string_view sceneId, Token token) -> Answer<SceneAndTrigger> {
    return GetAsync<SceneAndTrigger>("Scene/" + PercentEncode(sceneId) + "/sceneAndTrigger", true, std::move(token));
}

auto Service::GetSceneContentAsync(std::string_view sceneId, Token token) -> Answer<List<Content>> {
    return GetAsync<List<Content>>("Scene/" + PercentEncode(sceneId) + "/content", true, std::move(token));
}

auto Service::CreateSceneAsync(const Scene& scene, Token token) -> Answer<Scene> {
    return PostAsync<Scene>("Scene", scene, true, std::move(token));
}

// The record itself says which scene is meant: its Id goes into the path and the whole scene into
// the body. With an empty Id the path would be just "Scene/", so set it first.
auto Service::UpdateSceneAsync(const Scene& scene, Token token) -> Answer<Scene> {
    return PutAsync<Scene>("Scene/" + PercentEncode(scene.Id), scene, std::move(token));
}

auto Service::DeleteSceneAsync(std::string_view id, Token token) -> Answer<bool> {
    return DeleteAsync("Scene/" + PercentEncode(id), std::move(token));
}

auto Service::GetCampaignAsync(std::string_view id, Token token) -> Answer<Campaign> {
    return GetAsync<Campaign>("Campaign/" + PercentEncode(id), true, std::move(token));
}

auto Service::GetCampaignsAsync(Token token) -> Answer<PaginatedResponse<Campaign>> {
    using Page = PaginatedResponse<Campaign>;
    // The campaign repository reads a plain array at this same path, so a server may well answer with one.
    const auto decode = [](std::string_view body) {
        // Only the first character that is not blank decides. An empty body does not start with a
        // bracket, so it goes to the page decoder and gives no record.
        if (!Trim(body).starts_with('[')) return DecodeReply<Page>(body);
        const auto campaigns = DecodeReply<List<Campaign>>(body);
        // The body has at least its bracket here, so this is not the blank case that decodes to
        // null.
        const int count = static_cast<int>(campaigns->size());
        // The array is passed off as one full page: three campaigns give PageIndex 0, PageSize 3
        // and Count 3, and an empty array gives a page of zeros with no entries.
        return std::make_shared<Page>(Page{.PageSize = count, .Count = count, .Entries = *campaigns});
    };
    // Calls Send directly because GetAsync has no parameter for a decoder.
    return Send<Page>(KestuAPIWebRequestAsync("Campaign", "GET", true), std::move(token), decode);
}

auto Service::CreateCampaignAsync(const Campaign& campaign, Token token) -> Answer<Campaign> {
    return PostAsync<Campaign>("Campaign", campaign, true, std::move(token));
}

auto Service::UpdateCampaignAsync(const Campaign& campaign, Token token) -> Answer<Campaign> {
    return PutAsync<Campaign>("Campaign/" + PercentEncode(campaign.Id), campaign, std::move(token));
}

auto Service::DeleteCampaignAsync(std::string_view id, Token token) -> Answer<bool> {
    return DeleteAsync("Campaign/" + PercentEncode(id), std::move(token));
}

auto Service::GetTriggerAsync(std::string_view id, Token token) -> Answer<Trigger> {
    return GetAsync<Trigger>("Trigger/" + PercentEncode(id), true, std::move(token));
}

auto Service::GetTriggersAsync(Token token) -> Answer<PaginatedResponse<Trigger>> {
    return GetAsync<PaginatedResponse<Trigger>>("Trigger", true, std::move(token));
}

auto Service::UploadTriggerAsync(const std::string& fileName, std::string fileData, const std::string& mimeType,
                                 Token token) -> Answer<Trigger> {
    Log("Uploading Trigger: {} ({})", fileName, mimeType);
    // The file is pushed afterwards and not listed in these braces: elements of an initializer
    // list can only be copied out of it, which would duplicate the whole upload.
    WebForm form{{.Name = "FileName", .Data = fileName}};
    // Filled by position: field name, data, file name, MIME type. The file name thus goes out
    // twice, here and in the field "FileName".
    form.push_back({"file", std::move(fileData), fileName, mimeType});
    return PostFormAsync<Trigger>("Trigger/upload", std::move(form), std::move(token));
}

auto Service::DeleteTriggerAsync(std::string_view id, Token token) -> Answer<bool> {
    return DeleteAsync("Trigger/" + PercentEncode(id), std::move(token));
}

auto Service::GetContentAsync(std::string_view id, Token token) -> Answer<Content> {
    return GetAsync<Content>("Content/" + PercentEncode(id), true, std::move(token));
}

// Told apart from the overload above by its argument alone: an id fetches one record, a token or
// nothing at all fetches a listing.
auto Service::GetContentAsync(Token token) -> Answer<PaginatedResponse<Content>> {
    return GetAsync<PaginatedResponse<Content>>("Content", true, std::move(token));
}

auto Service::UploadContentAsync(const std::string& fileName, ContentType type, std::string fileData,
                                 const std::string& mimeType, std::string base64Thumbnail, Token token)
    -> Answer<Content> {
    Log("Uploading Content: {} ({})", fileName, mimeType);
    // Every type other than Video goes out as "image", so a new ContentType needs a case of its
    // own here.
    WebForm form{{.Name = "FileName", .Data = fileName},
                 {.Name = "ContentType", .Data = type == ContentType::Video ? "video" : "image"}};
    if (!base64Thumbnail.empty()) form.push_back({.Name = "Base64Thumbnail", .Data = std::move(base64Thumbnail)});
    // Moves the bytes into the form, so fileData must not be read after this line.
    form.push_back({"file", std::move(fileData), fileName, mimeType});
    return PostFormAsync<Content>("Content/upload", std::move(form), std::move(token));
}

auto Service::DeleteContentAsync(std::string_view id, Token token) -> Answer<bool> {
    return DeleteAsync("Content/" + PercentEncode(id), std::move(token));
}

}  // namespace kestu::web
