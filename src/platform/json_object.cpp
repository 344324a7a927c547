/*
 * Parses JSON from elsewhere and picks texts out of it; a member that is missing or of another
 * type comes back empty instead of throwing.
 */
#include "platform/json_object.h"

#include <stdexcept>

namespace kestu::platform {

using nlohmann::json;

json ParseObject(std::string_view text, std::string_view subject) {
    // Copying and comparing recurse, so what lies absurdly deep is left out.
    const auto isShallow = [](int depth, json::parse_event_t, const json&) { return depth < 16; };
    // With exceptions turned off, malformed text gives a discarded value. That is no object
    // either, so one check catches both.
    json object = json::parse(text, isShallow, false);
    if (!object.is_object()) throw std::runtime_error(std::string(subject) + " is not a JSON object.");
    return object;
}

std::string TextOf(const json& object, const std::string& key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

std::map<std::string, std::string> TextsOf(const json& object, const std::string& key) {
    std::map<std::string, std::string> texts;
    // Indexing a const object by a missing key is undefined, hence the check first.
    if (!object.contains(key) || !object[key].is_object()) return texts;
    for (const auto& [name, value] : object[key].items()) {
        if (value.is_string()) texts[name] = value;
    }
    return texts;
}

}  // namespace kestu::platform
