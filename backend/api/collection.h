#pragma once

#include "backend/api/web_api.h"

namespace kestu::backend {

/// What scenes, triggers, content and campaigns have in common: listing, reading, changing and deleting.
struct Collection {
    std::string Kind;
    /// Copies from the body to the record whatever a user may set. Throws HttpError.
    std::function<void(const Call&, const Json& body, Json& record)> Assign;
    /// Lets go of what the record holds, before it is deleted. Throws HttpError to refuse.
    std::function<void(const Call&, const Json& record)> Release;
    /// Follows a change in its transaction, with the record as it was and as it is: null before it was made and after
    /// it was deleted.
    std::function<void(const Json& before, const Json& after)> Changed;
    /// Whether records are made by posting one, rather than by an upload.
    bool Posted = false;
    /// Whether the list is a page record, rather than an array.
    bool Paged = true;
};

void AddCollection(WebApi& api, const Collection& collection);

/// The page that the query asks for. The application never asks for a second one, so by default it holds everything.
Json PageOf(const Request& request, std::vector<Json> records);

}  // namespace kestu::backend
