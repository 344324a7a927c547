#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace kestu::demo {

/// The demo's scene. Where its document needs an address it says "files:NAME" or "fonts:NAME".
struct Scene {
    nlohmann::json Document;
    /// The pictures and the bundle that it was laid out with, by name.
    std::map<std::string, std::string> Files;
};

constexpr const char* kFilmFile = "flight.mp4";
constexpr const char* kFilmStillFile = "flight.jpg";

Scene ComposeScene();

}  // namespace kestu::demo
