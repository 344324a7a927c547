#pragma once

#include "content/api/scene_data.h"
#include "content/document/converters.h"

namespace kestu::core {

template <>
struct Converter<Vector2> : content::Vector2Converter {};
template <>
struct Converter<Vector3> : content::Vector3Converter {};
template <>
struct Converter<Vector4> : content::Vector4Converter {};
template <>
struct Converter<Color> : content::ColorConverter {};

/// Writing a document and reading it back gives an equal one, which is how the composer makes its working copy.
template <>
struct Converter<content::SceneData> {
    static Json WriteJson(const content::SceneData& document);
    static content::SceneData ReadJson(const Json& json);
};

}  // namespace kestu::core
