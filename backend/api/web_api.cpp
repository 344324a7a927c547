/*
 * Authenticates each request to a route added through WebApi, and wraps it in a Call that decides
 * which records the caller may see or change. Handlers return Json, which becomes the response.
 * AddAtomic puts the handler, though not the authentication, inside a store transaction.
 */
#include "backend/api/web_api.h"

#include <set>

#include <nlohmann/json.hpp>

namespace kestu::backend {

bool Call::Owns(const Json& record) const {
    return Text(record, "userId") == Caller.Id;
}

bool Call::MayRead(const std::string& kind, const Json& record) const {
    // A stranger's trigger is readable only while a published scene uses it; kinds other than
    // these two stay with their owner.
    return Owns(record) || (kind == "Scene" && record["published"] == true) ||
           (kind == "Trigger" && PublishedScene(Records, record["id"]));
}

Json Call::Readable(const std::string& kind) const {
    auto record = Records.Find(kind, Http.Id);
    // Missing and forbidden give the same 404, so the answer does not reveal that a private record
    // exists.
    if (!record || !MayRead(kind, *record)) throw HttpError(404, kind + " not found.");
    return std::move(*record);
}

Json Call::Owned(const std::string& kind) const {
    Json record = Readable(kind);
    // This refuses records that are readable but not one's own, such as another user's published
    // scene.
    if (!Owns(record)) throw HttpError(403, kind + " belongs to another user.");
    return record;
}

std::vector<Json> Call::ReadableAmong(const std::string& kind, const std::vector<std::string>& ids) const {
    std::vector<Json> records;
    std::set<std::string> seen;
    for (const std::string& id : ids) {
        if (!seen.insert(id).second) continue;
        if (auto record = Records.Find(kind, id); record && MayRead(kind, *record))
            records.push_back(std::move(*record));
    }
    return records;
}

WebApi::WebApi(Router& router, Store& store, const FileStore& files, const Tokens& tokens)
    : _router(router), _store(store), _files(files), _tokens(tokens) {}

void WebApi::Add(std::string_view route, Operation operation) {
    // The handler keeps a pointer to this object, so the WebApi must stay in place for as long as
    // the router can call it.
    _router.Add(route, [this, operation = std::move(operation)](const Request& request) {
        return JsonResponse(operation({request, _tokens.Authenticate(request), _store, _files}));
    });
}

void WebApi::AddAtomic(std::string_view route, Operation operation) {
    Add(route, [operation = std::move(operation)](const Call& call) {
        Json result;
        call.Records.Atomically([&] { result = operation(call); });
        return result;
    });
}

std::optional<Json> PublishedScene(const Store& store, const std::string& triggerId) {
    for (Json& scene : store.OfTrigger("Scene", triggerId))
        if (scene["published"] == true) return std::optional<Json>(std::in_place, std::move(scene));
    return std::nullopt;
}

}  // namespace kestu::backend
