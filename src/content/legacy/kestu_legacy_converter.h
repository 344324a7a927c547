#pragma once

#include "content/api/resources.h"
#include "content/legacy/legacy_scene.h"

namespace kestu::content::KestuLegacyConverter {

std::shared_ptr<Scene> Convert(const LegacyScene& legacy);
std::shared_ptr<AreaData> Convert(const LegacyAreaData& legacy);
std::shared_ptr<FrameData> Convert(const LegacyFrameData& legacy);

// These warn and give null for what has no counterpart.
std::shared_ptr<WidgetData> Convert(const LegacyWidgetData& legacy);
std::shared_ptr<TransitionEffect> Convert(const LegacyTransitionEffectData& legacy);

}  // namespace kestu::content::KestuLegacyConverter
