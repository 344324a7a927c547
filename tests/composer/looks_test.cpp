#include "composer/composer_fixture.h"
#include "engine/canvas/canvas.h"

namespace kestu::test {
namespace {

class ComposerLooks : public ComposerTest, public testing::WithParamInterface<Vector2Int> {
protected:
    ComposerLooks() : ComposerTest(GetParam(), 1) {}

    void Picture(std::string_view name) {
        App.Wait(0.6f);
        App.SaveScreenshot(fmt::format("composer_{}_{}", GetParam().x, name));
    }

    bool IsClearOfTheInspector(std::string_view widget) {
        const float bottom = App.PointOn("WidgetInspectorPanel", {0, 1}).y, top = App.PointOn("Composer", {0, 1}).y;
        return std::ranges::all_of(Widget(widget).GetRect().WorldCorners(),
                                   [&](Vector3 corner) { return corner.y > bottom && corner.y < top; });
    }
};

TEST_P(ComposerLooks, TheInspectedWidgetStaysInView) {
    LiftRestrictions();
    Open({{kText, kImage, kVideo, R"({"name": "Model", "widgetType": "AssetBundle", "size": [60, 60, 0],
                                      "position": [90, 0, 0]})"},
          {}});
    App.Tap(PointOf("Photo"));
    Picture("workspace");
    App.Tap("AddButton");
    Picture("add");
    App.Tap("DetailsButton");
    Picture("scene");
    ScrollToAndTap(App, "AddPageButton");
    Picture("explorer");
    App.Tap("CloseButton");
    App.Tap("PageButton");

    for (const char* name : {"Photo", "Clip", "Model", "Title"}) {
        Inspect(name);
        Picture(name);
        EXPECT_TRUE(IsClearOfTheInspector(name)) << name;
    }
    App.Tap("Style");
    Picture("style");
    App.Tap("TypeButton");
    App.Back();
    App.Wait(0.6f);
    EXPECT_TRUE(IsClearOfTheInspector("Title"));
    Fill(App, "PositionY", "-140");
    Picture("transform");
    EXPECT_TRUE(IsClearOfTheInspector("Title"));

    App.Tap("Advanced");
    Picture("advanced");
    Choose(App, "ButtonAction", "Open Video");
    Picture("button");
    Choose(App, "AddInEffect", "Fade From");
    Fill(App, "InEffects/Duration", "2");
    Picture("effect");
}

INSTANTIATE_TEST_SUITE_P(Screens, ComposerLooks, testing::Values(Vector2Int(360, 640), Vector2Int(412, 892)));

/// At the density of a desktop and of a phone.
class WidgetHandles : public ComposerTest, public testing::WithParamInterface<float> {
protected:
    WidgetHandles() : ComposerTest({360, 640}, GetParam()) {}
};

TEST_P(WidgetHandles, MarkTheSelectedWidgetAndLightUpOnlyWhilePressed) {
    Open({{kText, kImage}});
    const SceneObject& photo = Widget("Photo").Owner();
    const Ref<SceneObject> corner = photo.FindChild("Selection/Handles/TopRight");
    ASSERT_TRUE(corner);
    const SceneObject& lit = *corner->FindChild("Lit");
    EXPECT_FALSE(corner->IsActiveInHierarchy());

    App.Tap(PointOf("Photo"));
    App.Wait(0.6f);
    ASSERT_TRUE(corner->IsActiveInHierarchy());
    App.SaveScreenshot(fmt::format("composer_handles_{}x", GetParam()));
    const Vector2 point = *LocalToScreen(corner->GetRect(), {});
    const Vector2 widgetCorner = *LocalToScreen(Widget("Photo").GetRect(), Widget("Photo").GetRect().LocalRect().Max());
    const float reach = glm::distance(point, *LocalToScreen(corner->GetRect(), corner->GetRect().LocalRect().Max()));
    EXPECT_LE(glm::distance(point, widgetCorner), reach / 4) << "on the corner";

    const Vector3 position = Widget("Photo").GetRect().LocalPosition();
    App.Press(point);
    App.Step();
    EXPECT_TRUE(lit.IsActive());
    App.SaveScreenshot(fmt::format("composer_handle_pressed_{}x", GetParam()));
    App.MoveTo(point + Vector2(40, -30) * GetParam());
    App.Release();
    App.Step();
    EXPECT_FALSE(lit.IsActive());
    EXPECT_EQ(Widget("Photo").GetRect().LocalPosition(), position) << "dragging a handle does nothing";
    EXPECT_EQ(Composer.GetSelectedWidget(), &Widget("Photo"));
}

INSTANTIATE_TEST_SUITE_P(Density, WidgetHandles, testing::Values(1, 3));

}  // namespace

}  // namespace kestu::test
