#pragma once

#include "engine/canvas/graphic.h"

namespace kestu::screens {

/// Covers everything outside its own rectangle.
class CropOverlay final : public Graphic {
public:
    static void Describe(Description<CropOverlay>& type);

private:
    void BuildMesh(Mesh& mesh, const Rect& rect) override;

    std::shared_ptr<Texture> renderSprite;  // Only the colour in its middle is used.
};

}  // namespace kestu::screens
