/*
 * Rotates a rectangle about its forward axis, then scales it by how much its bounding box outgrew
 * its own size.
 */
#include "core/components/scale_by_rotation.h"

#include "core/utilities/ui_extension.h"
#include "engine/base/log.h"
#include "engine/data/description.h"

namespace kestu::core {

void ScaleByRotation::Describe(Description<ScaleByRotation>& type) {
    type.Name("ScaleByRotation");
    type.Operation("SetRotation", &ScaleByRotation::SetRotation);
}

void ScaleByRotation::SetRotation(float rotate) {
    RectTransform& rect = GetRect();
    rect.SetRotation(AngleAxis(rotate, kForward));
    const Vector2 size = rect.Size(), bounding = UIExtension::RotateRect(rect.LocalRect(), rotate).Size;
    Log("Dimensions: {}x{}", size.x, size.y);
    Log("Rotated Dimensions: {}x{}", bounding.x, bounding.y);
    // The larger ratio is used for the whole scale: 200x100 turned by 90 degrees is bounded by
    // 100x200, so 0.5 and 2 give 2. An empty side would divide by zero, so the former scale stays.
    if (size.x > 0 && size.y > 0) rect.SetLocalScale(Vector3(std::max(bounding.x / size.x, bounding.y / size.y)));
}

}  // namespace kestu::core
