#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "backend/http/message.h"

namespace kestu::backend {

/// Keeps the order of keys, so that a document goes back as it came.
using Json = nlohmann::ordered_json;

/// The body as an object. Throws HttpError if it is none, or is too large or too deep.
Json ParseBody(const Request& request);
/// Text that is not UTF-8 is mended rather than refused.
std::string Dump(const Json& value);

/// The member, or the fallback if it is absent or null. Throws HttpError unless it has the fallback's type.
Json Member(const Json& object, const std::string& key, Json fallback);
/// The member, which is text or null. Throws HttpError for anything else.
Json TextOrNull(const Json& object, const std::string& key);
/// Likewise, but null reads as empty.
std::string Text(const Json& object, const std::string& key);

Response JsonResponse(const Json& value, int status = 200);
Response Problem(int status, const std::string& title, const std::string& detail, const std::string& instance);

}  // namespace kestu::backend
