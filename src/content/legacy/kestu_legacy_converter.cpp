/*
 * Turns scenes of the earlier content server into the current scene document. The Convert
 * overloads call each other downwards through ConvertAll, from scene to areas, frames, widgets and
 * effects, and build new objects without changing the legacy ones. A widget or effect without a
 * counterpart is logged, comes back as null and is dropped from its list, so one unknown item
 * doesn't stop the rest of the scene.
 */
#include "content/legacy/kestu_legacy_converter.h"

#include <algorithm>

#include "engine/base/log.h"

namespace kestu::content::KestuLegacyConverter {
namespace {

// Picks the Convert overload by element type. The overloads must be declared before this template,
// as the header does, because argument-dependent lookup searches the namespace of the legacy types
// and not the nested one of the converter.
template <class Legacy>
auto ConvertAll(const std::vector<Legacy>& items) {
    // The call to front() stands inside decltype and is never run, so an empty vector is fine
    // here.
    std::vector<decltype(Convert(items.front()))> converted;
    converted.reserve(items.size());
    for (const Legacy& item : items) converted.push_back(Convert(item));
    // Drops the nulls of the widget and effect overloads and keeps the order of the rest. Areas
    // and frames never convert to null, so a frame keeps its index and a button's frame number
    // still fits.
    std::erase(converted, nullptr);
    return converted;
}

// Exchanges y and z, since depth is y in the legacy vectors and z in the new ones: (1, 2, 3)
// becomes (1, 3, 2).
void Place(auto& node, const auto& legacy) {
    const auto exchanged = [](Vector3 vector) { return Vector3(vector.x, vector.z, vector.y); };
    node.Size = exchanged(legacy.Size);
    node.Position = exchanged(legacy.Position);
    node.Rotation = exchanged(legacy.Rotation);
}

std::shared_ptr<ButtonData> LinkButton(const LegacyWidgetData& legacy, ButtonAction action) {
    return std::make_shared<ButtonData>(ButtonData{.Action = action,
                                                   .Url = legacy.LinkUrl,
                                                   .AndroidUrl = legacy.LinkAndroidUrl,
                                                   .IOSUrl = legacy.LinkIOSUrl,
                                                   .IsExternal = legacy.LinkExternal});
}

// Packs the target of an effect into four numbers. A fade uses x alone, so an Amount of 0.5 gives
// (0.5, 0, 0, 0); the others fill x, y and z and leave w at 0. Types that are neither fade, move
// nor rotation take the scale.
Vector4 TargetOf(TransitionType type, const LegacyEffectParams& params) {
    using enum TransitionType;
    if (type == FadeTo || type == FadeFrom) return {params.Amount, 0, 0, 0};
    if (type == MoveTo || type == MoveFrom) return {params.Position, 0};
    return {type == RotateTo || type == RotateFrom ? params.Rotation : params.Scale, 0};
}

}  // namespace

std::shared_ptr<Scene> Convert(const LegacyScene& legacy) {
    const auto scene = std::make_shared<Scene>();
    scene->Id = std::to_string(legacy.Id);
    scene->Name = legacy.Name.value_or("");
    // Relies on a new Scene already having its Data, which is not checked. Record and document get
    // the same id: a legacy Id of 7 becomes "7" in both.
    scene->Data->Id = scene->Id;
    scene->Data->Areas = ConvertAll(legacy.Areas);
    return scene;
}

std::shared_ptr<AreaData> Convert(const LegacyAreaData& legacy) {
    const auto area = std::make_shared<AreaData>();
    Place(*area, legacy);
    area->Frames = ConvertAll(legacy.Frames);
    return area;
}

std::shared_ptr<FrameData> Convert(const LegacyFrameData& legacy) {
    const auto frame = std::make_shared<FrameData>(ConvertAll(legacy.Widgets));
    // Sorts by the new z, the legacy y, so it has to follow the conversion of the widgets. Depths
    // 2, 0, 2 come out as second, first, third: equal depths keep their legacy order.
    std::ranges::stable_sort(frame->Widgets, {}, [](const auto& widget) { return widget->Position.z; });
    return frame;
}

std::shared_ptr<WidgetData> Convert(const LegacyWidgetData& legacy) {
    auto widget = std::make_shared<WidgetData>();
    widget->Name = legacy.Name;
    Place(*widget, legacy);
    // Other values leave the visibility at the default of WidgetData.
    if (legacy.SnapToMode == 1) widget->Visibility = VisibilityModes::AR;
    if (legacy.SnapToMode == 2) widget->Visibility = VisibilityModes::Static;

    const std::string type = legacy.WidgetType.value_or("");
    if (type == "video") {
        widget->WidgetType = WidgetType::Video;
        // A video's ImageURL becomes its start image; the widget gets no Image part.
        widget->Video = std::make_shared<VideoData>(VideoData{.Url = legacy.VideoURL,
                                                              .AutoPlay = legacy.MediaAutoPlay,
                                                              .Loop = legacy.MediaLoop,
                                                              .StartImageUrl = legacy.ImageURL,
                                                              .EndImageUrl = legacy.VideoEndImageURL});
    } else if (type == "asset_bundle") {
        widget->WidgetType = WidgetType::AssetBundle;
        // These arguments go by position and share one type, so reordering the members of
        // AssetBundleData would mix up the URLs without a compile error.
        widget->AssetBundle = std::make_shared<AssetBundleData>(legacy.AssetBundleObjectName, legacy.AssetBundleWebUrl,
                                                                legacy.AssetBundleAndroidUrl, legacy.AssetBundleIOSUrl);
    } else if (type == "button_frame") {
        widget->Button = std::make_shared<ButtonData>(
            ButtonData{.Action = ButtonAction::OpenFrame, .Target = std::to_string(legacy.ButtonFrame)});
    } else if (type == "button_link") {
        widget->Button = LinkButton(legacy, ButtonAction::OpenLink);
    } else if (type == "button_video") {
        widget->Button = LinkButton(legacy, ButtonAction::OpenVideo);
    } else if (type != "image") {
        LogWarning("No conversion support for widget type: {}.", type);
        return nullptr;
    }
    // Tests the converted type and not the legacy text. The button branches don't set WidgetType,
    // so they get their picture here too, provided that the default of WidgetData is Image.
    if (widget->WidgetType == WidgetType::Image) widget->Image = std::make_shared<ImageData>(legacy.ImageURL);

    widget->Transitions =
        std::make_shared<TransitionData>(ConvertAll(legacy.AppearEffects), ConvertAll(legacy.DisappearEffects));
    return widget;
}

std::shared_ptr<TransitionEffect> Convert(const LegacyTransitionEffectData& legacy) {
    const std::string name = legacy.Type.value_or("");
    // Checked before the name, so an unknown type without params is logged for its params.
    if (!legacy.Params) {
        LogWarning("No params found for transition effect type: {}.", name);
        return nullptr;
    }
    for (const Enumerator& each : Enumerators<TransitionType>()) {
        // The legacy name is "t_" and the enumerator's name, compared with case: for an enumerator
        // named FadeTo, "t_FadeTo" matches and "FadeTo" does not.
        if (name != fmt::format("t_{}", each.Name)) continue;
        const auto type = static_cast<TransitionType>(each.Value);
        // Legacy params carry no easing, so each effect gets InOutQuad.
        return std::make_shared<TransitionEffect>(type, TargetOf(type, *legacy.Params), legacy.Params->Duration,
                                                  legacy.Params->Delay, TweenEase::InOutQuad, legacy.Params->LoopType);
    }
    LogWarning("No conversion support for transition effect type: {}.", name);
    return nullptr;
}

}  // namespace kestu::content::KestuLegacyConverter
