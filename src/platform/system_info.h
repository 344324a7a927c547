#pragma once

#include <string>

namespace kestu::platform {

std::string ApplicationVersion();
/// "Handheld" or "Desktop".
std::string DeviceKind();
std::string DeviceModel();

}  // namespace kestu::platform
