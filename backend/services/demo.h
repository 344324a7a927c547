#pragma once

#include <filesystem>

#include "backend/http/router.h"
#include "backend/services/recogniser.h"

// What the backend comes with. The build makes it, as a folder of:
//   print.jpg            the demo's trigger
//   scene.json, files/   its scene's record, in which "files:NAME" and "fonts:NAME" stand for addresses
//   fonts.json, fonts/   the composer's fonts by name, and their bundles

namespace kestu::backend {

constexpr const char* kFontsPath = "/api/fonts/";

/// Serves the font bundles, and returns their list for the client's configuration.
Json AddFontRoute(Router& router, const std::filesystem::path& content, const std::string& origin);

/// Publishes the demo, unless that has been done before. Its owner is nobody who can sign in. Returns the address of
/// its print.
std::string PublishDemo(const std::filesystem::path& content, Store& store, const FileStore& files,
                        Recogniser& recogniser, const std::string& origin);

}  // namespace kestu::backend
