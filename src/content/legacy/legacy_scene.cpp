/*
 * Reads the JSON of the earlier content server into the Legacy structs, which KestuLegacyConverter
 * can then turn into the current scene document. The kJsonMembers lists pair the server's
 * snake_case keys with the members, inner types first, and Converter<LegacyScene> starts at the
 * root. The include of scene_data_json.h brings the vector converters that positions, sizes and
 * rotations need. There is no writing direction.
 */
#include "content/legacy/legacy_scene.h"

#include "content/document/scene_data_json.h"

namespace kestu::core {

using namespace content;

// Some keys differ from their members: "time" fills Duration, and "looptype" is one word. A fade
// takes its target from "amount", not from "alpha".
template <>
constexpr auto kJsonMembers<LegacyEffectParams> = std::tuple{
    Member{"alpha", &LegacyEffectParams::Alpha},       Member{"position", &LegacyEffectParams::Position},
    Member{"rotation", &LegacyEffectParams::Rotation}, Member{"scale", &LegacyEffectParams::Scale},
    Member{"amount", &LegacyEffectParams::Amount},     Member{"time", &LegacyEffectParams::Duration},
    Member{"delay", &LegacyEffectParams::Delay},       Member{"looptype", &LegacyEffectParams::LoopType},
};

template <>
constexpr auto kJsonMembers<LegacyTransitionEffectData> = std::tuple{
    Member{"type", &LegacyTransitionEffectData::Type},
    Member{"params", &LegacyTransitionEffectData::Params},
};

// One flat record serves the widgets of every type, so a widget's keys mean something only
// together with "widget_type". For "button_frame" the converter uses "frame_index", for
// "button_link" and "button_video" the link keys. "image" is shared: it is the picture of an image
// or button and the start image of a video.
template <>
constexpr auto kJsonMembers<LegacyWidgetData> = std::tuple{
    Member{"widget_name", &LegacyWidgetData::Name},
    Member{"widget_type", &LegacyWidgetData::WidgetType},
    Member{"snap_to", &LegacyWidgetData::SnapToMode},
    Member{"size", &LegacyWidgetData::Size},
    Member{"position", &LegacyWidgetData::Position},
    Member{"rotation", &LegacyWidgetData::Rotation},
    Member{"appear_effects", &LegacyWidgetData::AppearEffects},
    Member{"disappear_effects", &LegacyWidgetData::DisappearEffects},
    Member{"image", &LegacyWidgetData::ImageURL},
    Member{"video_url", &LegacyWidgetData::VideoURL},
    Member{"end_image", &LegacyWidgetData::VideoEndImageURL},
    Member{"auto_play", &LegacyWidgetData::MediaAutoPlay},
    Member{"loop_video", &LegacyWidgetData::MediaLoop},
    Member{"frame_index", &LegacyWidgetData::ButtonFrame},
    Member{"link_url", &LegacyWidgetData::LinkUrl},
    Member{"link_url_android", &LegacyWidgetData::LinkAndroidUrl},
    Member{"link_url_ios", &LegacyWidgetData::LinkIOSUrl},
    Member{"link_external", &LegacyWidgetData::LinkExternal},
    Member{"asset_object_name", &LegacyWidgetData::AssetBundleObjectName},
    Member{"asset_bundle_web_url", &LegacyWidgetData::AssetBundleWebUrl},
    Member{"asset_bundle_android_url", &LegacyWidgetData::AssetBundleAndroidUrl},
    Member{"asset_bundle_ios_url", &LegacyWidgetData::AssetBundleIOSUrl},
};

template <>
constexpr auto kJsonMembers<LegacyFrameData> = std::tuple{Member{"widgets", &LegacyFrameData::Widgets}};

template <>
constexpr auto kJsonMembers<LegacyAreaData> = std::tuple{
    Member{"id", &LegacyAreaData::Id},         Member{"position", &LegacyAreaData::Position},
    Member{"size", &LegacyAreaData::Size},     Member{"rotation", &LegacyAreaData::Rotation},
    Member{"frames", &LegacyAreaData::Frames},
};

// Of these, the conversion to the current Scene uses the id, the name and the areas.
template <>
constexpr auto kJsonMembers<LegacyScene> = std::tuple{
    Member{"id", &LegacyScene::Id},
    Member{"name", &LegacyScene::Name},
    Member{"cloud_id", &LegacyScene::CloudId},
    Member{"share_title", &LegacyScene::ShareTitle},
    Member{"share_text", &LegacyScene::ShareText},
    Member{"history_title", &LegacyScene::HistoryTitle},
    Member{"history_text", &LegacyScene::HistoryText},
    Member{"areas", &LegacyScene::Areas},
};

// The member lists are visible in this source file alone, so the reading has to be compiled here
// and other files go through this function.
LegacyScene Converter<LegacyScene>::ReadJson(const Json& json) {
    return RecordConverter<LegacyScene>::ReadJson(json);
}

}  // namespace kestu::core
