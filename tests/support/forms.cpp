/*
 * Works a scrolling form as a person would. Filling and choosing both begin with the scrolling
 * tap, so a control is uncovered and at rest before keys or options follow.
 */
#include "support/forms.h"

#include "engine/canvas/canvas.h"
#include "engine/controls/scroll_view.h"
#include "engine/pointer/hit_test.h"

namespace kestu::test {

void ScrollToAndTap(Driver& app, std::string_view control) {
    // Until nothing covers it and it is at rest, which a panel that slides in is not.
    std::optional<Vector2> before;
    app.WaitUntil([&] {
        const SceneObject& object = app.Find(control);
        const Vector2 point = app.PointOn(control);
        const SceneObject* hit = ObjectUnder(point);
        // At rest means at the same pixel as at the last uncovered check. The first such check
        // compares with an empty `before`, so it takes at least two.
        if (hit && hit->IsWithin(object)) return std::exchange(before, point) == point;

        if (const auto page = object.GetComponentInParent<ScrollView>()) {
            const RectTransform& view = page->Viewport();
            const Vector2 margin = *LocalToScreen(view, view.LocalRect().At({0.01f, 0.5f}));
            // One notch for each check, towards the control: up if it is above the view's middle,
            // else down.
            app.TurnWheel(margin, {0, point.y > margin.y ? 1 : -1});
        }
        return false;
    });
    app.Tap(app.PointOn(control));
}

void Fill(Driver& app, std::string_view field, std::string text) {
    ScrollToAndTap(app, field);
    app.PressKey({.Code = Key::A, .Control = true});
    app.PressKey({.Code = Key::Backspace});
    if (!text.empty()) app.Type(std::move(text));
    app.Back();
}

void Choose(Driver& app, std::string_view dropdown, std::string_view option) {
    ScrollToAndTap(app, dropdown);
    app.Tap(option);
}

}  // namespace kestu::test
