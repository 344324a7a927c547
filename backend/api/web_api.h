#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/http/router.h"
#include "backend/security/tokens.h"
#include "backend/storage/file_store.h"
#include "backend/storage/store.h"

namespace kestu::backend {

/// A request of a signed-in user, and the rules of who may see and change what.
struct Call {
    const Request& Http;
    User Caller;
    Store& Records;
    const FileStore& Files;

    bool Owns(const Json& record) const;
    /// What is one's own, a published scene, or its trigger.
    bool MayRead(const std::string& kind, const Json& record) const;
    /// The record that the path names. Throws 404 if there is none that the caller may read.
    Json Readable(const std::string& kind) const;
    /// Likewise, but throws 403 if it is someone else's.
    Json Owned(const std::string& kind) const;
    /// Those of the records that exist and may be read, each once, in the order given.
    std::vector<Json> ReadableAmong(const std::string& kind, const std::vector<std::string>& ids) const;
};

/// The part of the web API that needs a bearer token.
class WebApi {
public:
    using Operation = std::function<Json(const Call&)>;

    WebApi(Router& router, Store& store, const FileStore& files, const Tokens& tokens);

    void Add(std::string_view route, Operation operation);
    /// The operation is one transaction: what it checks still holds when it writes.
    void AddAtomic(std::string_view route, Operation operation);

private:
    Router& _router;
    Store& _store;
    const FileStore& _files;
    const Tokens& _tokens;
};

/// The published scene of a trigger, if it has one.
std::optional<Json> PublishedScene(const Store& store, const std::string& triggerId);

}  // namespace kestu::backend
