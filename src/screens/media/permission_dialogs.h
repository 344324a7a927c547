#pragma once

#include "platform/capture.h"

namespace kestu::screens {

// Each offers the way to the settings if the answer is a refusal.
void ExplainCameraAnswer(platform::Permission answer);
void ExplainGalleryAnswer(platform::Permission answer);

}  // namespace kestu::screens
