#pragma once

#include "engine/canvas/graphic.h"

namespace kestu::inline engine {

/// A Material icon in the middle of the rectangle.
class Icon final : public Graphic {
public:
    static void Describe(Description<Icon>& type);

    Icon();

    const std::string& GetIcon() const { return _icon; }
    /// By name, such as "arrow_back"; empty for none. Throws std::invalid_argument for an unknown name.
    void SetIcon(std::string name);
    /// Without one, it is as large as the rectangle's shorter side.
    void SetSize(std::optional<float> size) { Change(_size, size); }

    float NaturalSize(Axis) const override { return _size.value_or(0); }

private:
    void BuildMesh(Mesh& mesh, const Rect& rect) override;

    std::string _icon;
    std::optional<float> _size;
};

}  // namespace kestu::inline engine
