/*
 * Maps the scene document to and from JSON, from the scene down through areas, frames and widgets
 * to the media, button and transition records. Each type has a kJsonMembers tuple of key and
 * member pointer, and the two Converter<SceneData> functions at the end start the conversion at
 * the root. The lists run from the inner types to the outer ones, because a specialization has to
 * be declared before anything instantiates the template for its type.
 */
#include "content/document/scene_data_json.h"

namespace kestu::core {

using namespace content;

template <>
constexpr auto kJsonMembers<ImageData> = std::tuple{Member{"url", &ImageData::Url}};

template <>
constexpr auto kJsonMembers<VideoData> = std::tuple{
    Member{"url", &VideoData::Url},
    Member{"duration", &VideoData::Duration},
    Member{"autoPlay", &VideoData::AutoPlay},
    Member{"loop", &VideoData::Loop},
    Member{"startImageUrl", &VideoData::StartImageUrl},
    Member{"endImageUrl", &VideoData::EndImageUrl},
};

template <>
constexpr auto kJsonMembers<FontAsset> = std::tuple{
    Member{"name", &FontAsset::Name},       Member{"androidUrl", &FontAsset::AndroidUrl},
    Member{"iosUrl", &FontAsset::IOSUrl},   Member{"webUrl", &FontAsset::WebUrl},
    Member{"version", &FontAsset::Version},
};

// The font is the one part of a text that is left out when null; the other members have no such
// rule.
template <>
constexpr auto kJsonMembers<TextData> = std::tuple{
    Member{"content", &TextData::Content},           Member{"fontAsset", &TextData::FontAsset, WhenNull::Omit},
    Member{"fontSize", &TextData::FontSize},         Member{"fontStyle", &TextData::FontStyle},
    Member{"textColor", &TextData::TextColor},       Member{"textAlignment", &TextData::TextAlignment},
    Member{"textOverflow", &TextData::TextOverflow}, Member{"textWrapping", &TextData::TextWrapping},
};

template <>
constexpr auto kJsonMembers<AssetBundleData> = std::tuple{
    Member{"objectName", &AssetBundleData::ObjectName},
    Member{"url", &AssetBundleData::Url},
    Member{"androidUrl", &AssetBundleData::AndroidUrl},
    Member{"iosUrl", &AssetBundleData::IOSUrl},
};

// The action goes through NumberConverter, so the document holds the enumerator's number.
// Renumbering ButtonAction would therefore change the meaning of documents already written.
template <>
constexpr auto kJsonMembers<ButtonData> = std::tuple{
    Member{"action", &ButtonData::Action}.With<NumberConverter<ButtonAction>>(),
    Member{"target", &ButtonData::Target},
    Member{"url", &ButtonData::Url},
    Member{"androidUrl", &ButtonData::AndroidUrl},
    Member{"iosUrl", &ButtonData::IOSUrl},
    Member{"isExternal", &ButtonData::IsExternal},
    Member{"message", &ButtonData::Message},
};

// Most keys follow the member names, but "loop" belongs to Looping, the mode of repetition, while
// "loopCount" is a separate member.
template <>
constexpr auto kJsonMembers<TransitionEffect> = std::tuple{
    Member{"type", &TransitionEffect::Type},           Member{"target", &TransitionEffect::Target},
    Member{"duration", &TransitionEffect::Duration},   Member{"delay", &TransitionEffect::Delay},
    Member{"ease", &TransitionEffect::Ease},           Member{"loop", &TransitionEffect::Looping},
    Member{"loopCount", &TransitionEffect::LoopCount},
};

template <>
constexpr auto kJsonMembers<TransitionData> = std::tuple{
    Member{"in", &TransitionData::In},
    Member{"out", &TransitionData::Out},
};

// The parts that depend on the kind of widget are left out when null instead of being written as
// null. A widget with just Video and Transitions set gets the keys "video" and "transitions", but
// no "image", "text", "assetBundle" or "button".
template <>
constexpr auto kJsonMembers<WidgetData> = std::tuple{
    Member{"name", &WidgetData::Name},
    Member{"widgetType", &WidgetData::WidgetType},
    Member{"visibility", &WidgetData::Visibility},
    Member{"size", &WidgetData::Size},
    Member{"position", &WidgetData::Position},
    Member{"rotation", &WidgetData::Rotation},
    Member{"image", &WidgetData::Image, WhenNull::Omit},
    Member{"video", &WidgetData::Video, WhenNull::Omit},
    Member{"text", &WidgetData::Text, WhenNull::Omit},
    Member{"assetBundle", &WidgetData::AssetBundle, WhenNull::Omit},
    Member{"button", &WidgetData::Button, WhenNull::Omit},
    Member{"transitions", &WidgetData::Transitions, WhenNull::Omit},
};

template <>
constexpr auto kJsonMembers<FrameData> = std::tuple{Member{"widgets", &FrameData::Widgets}};

template <>
constexpr auto kJsonMembers<AreaData> = std::tuple{
    Member{"position", &AreaData::Position},
    Member{"size", &AreaData::Size},
    Member{"rotation", &AreaData::Rotation},
    Member{"frames", &AreaData::Frames},
};

// The document has its own id, apart from that of the Scene record which holds it under "data".
template <>
constexpr auto kJsonMembers<SceneData> = std::tuple{
    Member{"id", &SceneData::Id},
    Member{"version", &SceneData::Version},
    Member{"position", &SceneData::Position},
    Member{"size", &SceneData::Size},
    Member{"rotation", &SceneData::Rotation},
    Member{"areas", &SceneData::Areas},
};

// Being a member of a full specialization, this is an ordinary function with its one definition
// here. Callers need the header alone and never see the member lists.
Json Converter<SceneData>::WriteJson(const SceneData& document) {
    return RecordConverter<SceneData>::WriteJson(document);
}

SceneData Converter<SceneData>::ReadJson(const Json& json) {
    return RecordConverter<SceneData>::ReadJson(json);
}

}  // namespace kestu::core
