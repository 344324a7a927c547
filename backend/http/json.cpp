/*
 * Reads JSON request bodies and writes JSON replies. ParseBody yields an object, from which
 * Member, TextOrNull and Text take values with their types checked, while JsonResponse and Problem
 * both write through Dump. Bad input leaves as an HttpError with status 400 or 413.
 */
#include "backend/http/json.h"

#include <nlohmann/json.hpp>

namespace kestu::backend {
namespace {

constexpr std::size_t kMaxBytes = 4 << 20;
// Copying and writing a value recurse, so depth is stack.
constexpr int kMaxDepth = 64;

}  // namespace

// The size is checked before any parsing. The parser is told not to throw, so malformed or empty
// text gives a discarded value, which is no object and ends in the 400 below. The depth check runs
// during parsing, so deep nesting stops before the whole value is built.
Json ParseBody(const Request& request) {
    if (request.Body.size() > kMaxBytes) throw HttpError(413, "The document is too large.");
    const auto checkDepth = [](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth) throw HttpError(400, "The document is nested too deeply.");
        return true;
    };
    Json body = Json::parse(request.Body, checkDepth, false);
    if (!body.is_object()) throw HttpError(400, "The body must be a JSON object.");
    return body;
}

std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json Member(const Json& object, const std::string& key, Json fallback) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return fallback;
    // With "" as the fallback, 5 is refused while null has already given "".
    if (found->type() != fallback.type())
        throw HttpError(400, "\"" + key + "\" must be of type " + fallback.type_name() + ".");
    return *found;
}

Json TextOrNull(const Json& object, const std::string& key) {
    // Null must be caught first, as Member would turn it into the fallback "". The `contains` test
    // also guards `object[key]`, which needs the key to exist in a const object.
    return object.contains(key) && !object[key].is_null() ? Member(object, key, "") : Json();
}

std::string Text(const Json& object, const std::string& key) {
    return Member(object, key, "");
}

Response JsonResponse(const Json& value, int status) {
    return {.Status = status, .ContentType = "application/json", .Body = Dump(value)};
}

Response Problem(int status, const std::string& title, const std::string& detail, const std::string& instance) {
    // The library makes an object of a list only if every entry is a pair that starts with text.
    const Json problem{
        {"type", "about:blank"}, {"title", title}, {"status", status}, {"detail", detail}, {"instance", instance}};
    return {.Status = status, .ContentType = "application/problem+json", .Body = Dump(problem)};
}

}  // namespace kestu::backend
