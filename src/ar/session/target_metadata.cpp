/*
 * Turns the text kept with a target into its trigger id and origin; blank text yields both empty.
 */
#include "ar/session/target_metadata.h"

#include "core/json/json.h"
#include "engine/base/strings.h"

namespace kestu::ar {

TargetMetadata TargetMetadata::Parse(std::string_view text) {
    const core::Json json = Trim(text).empty() ? core::Json() : core::ParseJson(text);
    if (!json.is_object() && !json.is_null()) core::FailToRead(json, "an object");

    TargetMetadata metadata;
    for (const auto& [key, value] : json.items()) {
        // This runs before the key is looked at, so a nested value under an unrelated key also
        // fails the parse.
        if (value.is_structured()) core::FailToRead(value, "a text");
        const std::string content = value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump();
        if (key == "triggerId") metadata.TriggerId = content;
        if (key == "origin") metadata.Origin = content;
    }
    return metadata;
}

}  // namespace kestu::ar
