#pragma once

#include <string>

namespace kestu::demo {

/// A bundle whose object "Balloon" turns under the finger.
std::string BalloonBundle();

}  // namespace kestu::demo
