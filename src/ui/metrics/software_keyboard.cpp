/*
 * Measures the soft keyboard through the Java bridge and shifts a rectangle by that height. The
 * component measures in every late update, converts pixels to canvas units, and touches the
 * rectangle only when the rounded result changes. Disabling it applies an offset of 0.
 */
#include "ui/metrics/software_keyboard.h"

#include "engine/data/description.h"
#include "engine/graphics/screen.h"
#include "platform/java_bridge.h"

namespace kestu::ui {

int SoftwareKeyboardArea::GetHeight(bool includeInput) {
    using platform::JavaRef;
    auto& java = platform::JavaBridge::Current();
    const auto player = java.FindClass(platform::kPlayerClass)->Get<JavaRef>("currentActivity")->Get<JavaRef>("player");
    const auto view = player->Call<JavaRef>("getView");
    if (!view) return 0;

    const JavaRef visible = java.New("android.graphics.Rect");
    // The call fills in the rectangle it is given. With a screen 2000 high and 1200 still visible,
    // the keyboard takes 800.
    view->Call("getWindowVisibleDisplayFrame", {visible});
    const int height = Screen::Current().Size().y - visible->Call<int>("height");

    // Each step yields null if the one before did, so a missing dialog, window or view adds
    // nothing to the height.
    const auto dialog = includeInput ? player->Get<JavaRef>("softInputDialog") : nullptr;
    const auto window = dialog ? dialog->Call<JavaRef>("getWindow") : nullptr;
    const auto decor = window ? window->Call<JavaRef>("getDecorView") : nullptr;
    return height + (decor ? decor->Call<int>("getHeight") : 0);
}

void SoftwareKeyboardSafeArea::Describe(Description<SoftwareKeyboardSafeArea>& type) {
    type.Name("SoftwareKeyboardSafeArea");
    type.Field("allowReposition", &SoftwareKeyboardSafeArea::_allowReposition);
    type.Field("restrictPositionToParent", &SoftwareKeyboardSafeArea::_restrictPositionToParent);
    type.Field("parentMarginTop", &SoftwareKeyboardSafeArea::_parentMarginTop);
}

void SoftwareKeyboardSafeArea::OnCreate() {
    _canvasScaler = Owner().GetComponentInParent<DensityIndependentPixelCanvasScaler>();
    // Taken once, because repositioning may shrink the rectangle, and a later reading would lose
    // the full height.
    _originalHeight = GetRect().Size().y;
}

void SoftwareKeyboardSafeArea::Refresh() {
    const auto pixels = static_cast<float>(SoftwareKeyboardArea::GetHeight());
    // At a scale of 2, 800 pixels are 400 units. Without a scaler above it, a pixel counts as a
    // unit.
    const auto offset = static_cast<int>(std::nearbyint(pixels / (_canvasScaler ? _canvasScaler->ScaleFactor() : 1)));
    if (offset != _previousOffset) ApplySafeArea(offset);
}

void SoftwareKeyboardSafeArea::ApplySafeArea(int offset) {
    _allowReposition ? OffsetAndRepositionRect(static_cast<float>(offset)) : OffsetRect(static_cast<float>(offset));
    _previousOffset = offset;
}

void SoftwareKeyboardSafeArea::OffsetRect(float offset) {
    GetRect().SetOffsetMin({GetRect().OffsetMin().x, offset});
}

void SoftwareKeyboardSafeArea::OffsetAndRepositionRect(float offset) {
    float height = _originalHeight;
    if (offset > 0 && _restrictPositionToParent && Owner().Parent()) {
        // In a parent 1000 high with a top margin of 50 and an offset of 400, a height of 700 is
        // cut to 550. Once the offset is 0 the original height returns.
        height = std::min(height, Owner().Parent()->GetRect().Size().y - _parentMarginTop - offset);
    }
    GetRect().PlaceFromEdge(Vertical, 0, offset, height);
}

}  // namespace kestu::ui
