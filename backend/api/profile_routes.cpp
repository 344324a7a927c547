/*
 * Serves the caller's profile and the history and likes kept beside it. Records are found through
 * the id of the signed-in caller, so no path names a user. The handlers that write run in a
 * transaction, apart from the single erase, because they look for an existing record before they
 * put one.
 */
#include <nlohmann/json.hpp>

#include "backend/api/routes.h"
#include "backend/security/crypto.h"

namespace kestu::backend {
namespace {

Json Profile(const Call& call) {
    std::vector<Json> profiles = call.Records.OfUser("Profile", call.Caller.Id);
    if (profiles.empty()) throw HttpError(404, "This user has no profile yet.");
    return std::move(profiles.front());
}

// Overwrites each field it lists, so what the body leaves out is not kept from the old profile.
// The e-mail address comes from the caller, not from the body.
Json SaveProfile(const Call& call, const Json& body, Json profile) {
    for (const char* key : {"firstName", "lastName", "phoneNumber", "region"}) profile[key] = TextOrNull(body, key);
    profile["emailAddress"] = call.Caller.Email;
    profile["interests"] = Member(body, "interests", Json::array());
    profile["dateModified"] = Timestamp();
    call.Records.Put("Profile", profile);
    return profile;
}

// Right after a sign-in several screens may ask at once, and all must get the same profile.
Json CreateProfile(const Call& call) {
    // A repeated request gets the stored profile and its body is ignored. The check and the write
    // share the transaction that AddAtomic opens.
    if (!call.Records.OfUser("Profile", call.Caller.Id).empty()) return Profile(call);
    return SaveProfile(call, call.Http.Body.empty() ? Json::object() : ParseBody(call.Http), NewRecord(call.Caller.Id));
}

/// The same for the same user and response, so that a repeat moves its entry up instead of adding another.
std::string EntryId(const Call& call) {
    return Hex(Sha256(call.Caller.Id + "/" + call.Http.Id)).substr(0, 32);
}

Json AddEntry(const Call& call, const std::string& kind) {
    if (call.Http.Id.empty()) throw HttpError(400, "The response id is empty.");
    const std::string id = EntryId(call);
    Json entry = call.Records.Find(kind, id).value_or(NewRecord(call.Caller.Id));
    // The derived id replaces the one from NewRecord, so the next Find for the same response hits
    // this entry.
    entry.update({{"id", id}, {"dateModified", Timestamp()}, {"responseId", call.Http.Id}});
    call.Records.Put(kind, entry);
    return entry;
}

Json ListEntries(const Call& call, const std::string& kind) {
    std::vector<Json> entries = call.Records.OfUser(kind, call.Caller.Id);
    // The limit only shortens: with 3 entries, 50 keeps 3 and 2 keeps the first 2, whereas a plain
    // resize to 50 would append nulls.
    if (const auto limit = call.Http.Number("limit")) entries.resize(std::min<std::size_t>(*limit, entries.size()));
    return entries;
}

}  // namespace

void AddProfileRoutes(WebApi& api) {
    api.Add("GET /api/User/profile", Profile);
    api.AddAtomic("POST /api/User/profile", CreateProfile);
    api.AddAtomic("PUT /api/User/profile",
                  [](const Call& call) { return SaveProfile(call, ParseBody(call.Http), Profile(call)); });
    for (const std::string kind : {"History", "Like"}) {
        api.Add("GET /api/User/profile/" + kind, [kind](const Call& call) { return ListEntries(call, kind); });
        api.AddAtomic("POST /api/User/profile/" + kind + "/{}",
                      [kind](const Call& call) { return AddEntry(call, kind); });
    }
    api.Add("DELETE /api/User/profile/Like/{}", [](const Call& call) -> Json {
        call.Records.Erase("Like", EntryId(call));
        return true;
    });
}

}  // namespace kestu::backend
