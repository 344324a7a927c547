/*
 * Holds a scene of the earlier content server as plain nested data: scene, areas, frames, widgets
 * and their effects. The structs are filled by Converter<LegacyScene>, declared at the end, and
 * keep the server's own conventions; translating them is left to KestuLegacyConverter.
 */
#pragma once

#include "content/api/scene_data.h"
#include "core/json/json.h"

// Scenes as the earlier content server sends them. In the vectors of areas and widgets, y is the depth.
namespace kestu::content {

enum class LegacyWidgetType { none, image, video, asset_bundle, button_frame, button_link, button_video };

struct LegacyEffectParams {
    float Alpha = 0;
    Vector3 Position, Rotation, Scale;
    /// The opacity that a fade goes to or comes from.
    float Amount = 0;
    float Duration = 0;
    float Delay = 0;
    TransitionLoopMode LoopType = TransitionLoopMode::None;
};

struct LegacyTransitionEffectData {
    NullableText Type;
    // An effect without params is dropped with a warning when the scene is converted.
    std::optional<LegacyEffectParams> Params;
};

struct LegacyWidgetData {
    NullableText Name;
    // Kept as text, so that an unknown type can still be read and then named in the converter's
    // warning.
    NullableText WidgetType;
    // 1 becomes the visibility AR and 2 becomes Static; other values keep the default.
    int SnapToMode = 0;
    Vector3 Size, Position, Rotation;
    std::vector<LegacyTransitionEffectData> AppearEffects, DisappearEffects;
    NullableText ImageURL, VideoURL, VideoEndImageURL;
    bool MediaAutoPlay = false;
    bool MediaLoop = false;
    int ButtonFrame = 0;
    NullableText LinkUrl, LinkAndroidUrl, LinkIOSUrl;
    bool LinkExternal = false;
    NullableText AssetBundleObjectName, AssetBundleWebUrl, AssetBundleAndroidUrl, AssetBundleIOSUrl;
};

struct LegacyFrameData {
    std::vector<LegacyWidgetData> Widgets;
};

struct LegacyAreaData {
    int Id = 0;
    Vector3 Position, Size, Rotation;
    std::vector<LegacyFrameData> Frames;
};

struct LegacyScene {
    int Id = 0;
    NullableText Name, CloudId, ShareTitle, ShareText, HistoryTitle, HistoryText;
    std::vector<LegacyAreaData> Areas;
};

}  // namespace kestu::content

// Must be visible wherever a LegacyScene is read from JSON, or the general Converter would be
// chosen instead.
template <>
struct kestu::core::Converter<kestu::content::LegacyScene> {
    static content::LegacyScene ReadJson(const Json& json);
};
