#pragma once

#include <gmock/gmock.h>

#include "composer/model/scene_composer_controller.h"
#include "support/driver.h"
#include "support/forms.h"
#include "support/stub_server.h"

namespace kestu::test {

/// The composer of a signed-in user, before a server that answers as the test says. The scene is "s" and its trigger
/// "t"; "$/" in a document stands for the server's address, where there are "picture.png" and "clip.mp4".
class ComposerTest : public testing::Test {
protected:
    static constexpr const char* kText = R"({"name": "Title", "widgetType": "Text", "size": [200, 60, 0],
        "position": [0, 80, 0], "text": {"content": "Hello", "fontSize": 24, "textColor": [0, 0, 0, 1],
        "textAlignment": "Center"}})";
    static constexpr const char* kImage = R"({"name": "Photo", "widgetType": "Image", "size": [100, 50, 0],
        "position": [-80, -20, 0], "image": {"url": "$/picture.png"}})";
    static constexpr const char* kVideo = R"({"name": "Clip", "widgetType": "Video", "size": [120, 72, 0],
        "position": [70, -90, 0], "video": {"url": "$/clip.mp4", "startImageUrl": "$/picture.png"}})";

    using Page = std::vector<std::string>;

    explicit ComposerTest(Vector2Int size = {360, 640}, float density = 1);

    /// One area of 300 by 300 with these pages of widgets.
    std::string Document(const std::vector<Page>& pages) const;
    /// Opens the window, and returns at once.
    void StartOpening(const std::string& document, bool justCreated = false);
    void Open(const std::vector<Page>& pages = {{kText, kImage, kVideo}});
    /// `heldBy` is the trigger of another user's published scene on the same picture.
    void SetTrigger(std::string_view status, int rating = 4, std::string_view heldBy = "");
    /// Sets fields of the composer's configuration, in YAML.
    static void Configure(std::string_view fields);
    static void LiftRestrictions() { Configure("useRestrictions: false"); }

    void WaitToSee(std::string_view text);
    bool IsShown(std::string_view object) const { return App.Find(object).IsActiveInHierarchy(); }
    composer::ComposerWidget& Widget(std::string_view name) const;
    content::WidgetData& Data(std::string_view name) const { return *Widget(name).Data(); }
    Vector2 PointOf(std::string_view widget) const;
    /// Selects the widget and opens its inspector at that tab, by tapping.
    void Inspect(std::string_view widget, std::string_view tab = "Content");
    void Add(std::string_view option);
    /// Answers the open media library in the user's place, with a file of the server.
    void Pick(const std::string& file);
    /// The working copy's document.
    std::string Json() const;
    int CountRequests(std::string_view line) const;

    StubServer Server;
    Driver App;
    composer::SceneComposerController& Composer = App.Get<composer::SceneComposerController>("Composer");
};

}  // namespace kestu::test
