#pragma once

#include "tracking/finding/trigger_model.h"

namespace kestu::tracking {

/// 0 to 5, by how much of the picture has features that stand out from noise and look like no other of its own.
int RatingOf(const TriggerModel& model);

}  // namespace kestu::tracking
