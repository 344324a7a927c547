#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Reading what a service answers, without trusting its shape.

namespace kestu::platform {

/// Throws std::runtime_error, which names the `subject` and quotes nothing, unless the text is a JSON object.
nlohmann::json ParseObject(std::string_view text, std::string_view subject);
/// Empty unless the object has a text under that key.
std::string TextOf(const nlohmann::json& object, const std::string& key);
/// Those members of the object under that key that are texts.
std::map<std::string, std::string> TextsOf(const nlohmann::json& object, const std::string& key);

}  // namespace kestu::platform
