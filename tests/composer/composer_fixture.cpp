/*
 * Drives the real composer window against a fake server for the composer tests. The constructor
 * sets up the server's answers and signs in; a test then opens a document built from widget JSON,
 * taps its way through the window by name, and reads back the document or the requests made. The
 * scene "s" and trigger "t" that the server knows are the ones that StartOpening uses, so those
 * ids have to stay in step.
 */
#include "composer/composer_fixture.h"

#include <fmt/format.h>

#include "composer/api/edit_scene_window_properties.h"
#include "content/document/scene_data_json.h"
#include "core/configuration/kestu_configuration.h"
#include "core/managers/app_manager.h"
#include "engine/base/files.h"
#include "engine/canvas/canvas.h"
#include "engine/data/resources.h"
#include "engine/image/codec.h"
#include "screens/api/media_library_window_properties.h"
#include "support/sign_in.h"
#include "support/test_video.h"
#include "ui/views/view_behaviour.h"

namespace kestu::test {
namespace {

using DocumentConverter = core::Converter<content::SceneData>;

// Row 0 is the lowest and takes the colour "below"; the share stays under 1, so of 30 rows the top
// one is 29/30 of the way to "above". Channels must lie within 0 to 1, and the cast drops
// fractions: 0.5 becomes 127.
Bitmap Gradient(Vector2Int size, Color below, Color above) {
    Bitmap bitmap(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        const float share = static_cast<float>(y) / static_cast<float>(size.y);
        const auto mix = [&](float Color::* channel) {
            return static_cast<std::uint8_t>(255 * std::lerp(below.*channel, above.*channel, share));
        };
        for (int x = 0; x < size.x; ++x) bitmap.At(x, y) = {mix(&Color::R), mix(&Color::G), mix(&Color::B), 255};
    }
    return bitmap;
}

}  // namespace

ComposerTest::ComposerTest(Vector2Int size, float density)
    : App({.Size = size, .Density = density, .ConfigFile = Server.ConfigurationFile()}) {
    // Needed only until the clip's bytes have been handed to the server.
    const TemporaryFolder folder;
    WriteTestVideo(folder.Path() / "clip.mp4", {.HasSound = false, .Rotation = 90});
    Server.Answer("/clip.mp4", *ReadWholeFile(folder.Path() / "clip.mp4"));
    Server.Answer("/picture.png", EncodePng(Gradient({40, 30}, {0.1f, 0.5f, 0.4f, 1}, {0.7f, 0.9f, 0.5f, 1})));
    Server.Answer("/trigger.png", EncodePng(Gradient({60, 60}, {1, 0.8f, 0.6f, 1}, {0.6f, 0.8f, 1, 1})));
    Server.Answer("/api/User/profile", "{}");
    Server.Answer("/api/v1/sites", "");
    Server.Answer("/api/Scene", R"({"results": []})");
    Server.Answer("/api/Trigger", R"({"results": []})");
    Server.Answer("/api/Content", R"({"results": []})");
    Server.Answer("/api/Scene/s", R"({"id": "s", "sceneName": "As saved", "triggerId": "t"})");
    Server.Answer("/api/Scene/s/content", "[]");
    SetTrigger("Success");
    // Comes last, so that the answers above are in place for whatever the signed-in app requests.
    SignInWithToken(App);
}

// Each page becomes a frame of one single area, its widgets given as JSON text. Two pages {A, B}
// and {} yield frames with widgets [A,B] and [].
std::string ComposerTest::Document(const std::vector<Page>& pages) const {
    std::vector<std::string> frames;
    for (const Page& page : pages) frames.push_back(fmt::format(R"({{"widgets": [{}]}})", fmt::join(page, ",")));
    auto text = fmt::format(R"({{"areas": [{{"size": [300, 300, 0], "frames": [{}]}}]}})", fmt::join(frames, ","));
    // "$/" stands for the server's address, which is known only at run time, so a widget can name
    // "$/picture.png".
    for (std::size_t at = 0; (at = text.find("$/")) != std::string::npos;) text.replace(at, 2, Server.Url());
    return text;
}

// Returns as soon as the window is requested, so a test can look at it while it is still loading.
// The document goes straight into the scene's data and is not fetched from the server.
void ComposerTest::StartOpening(const std::string& document, bool justCreated) {
    auto scene = std::make_shared<content::Scene>();
    scene->Id = "s";
    scene->TriggerId = "t";
    *scene->Data = DocumentConverter::ReadJson(core::ParseJson(document));
    core::AppManager::SetView(core::ViewRequest::Open(
        composer::kEditSceneWindowId, std::make_shared<composer::EditSceneWindowProperties>(scene, justCreated)));
}

void ComposerTest::Open(const std::vector<Page>& pages) {
    StartOpening(Document(pages));
    App.WaitUntil([&] { return !Composer.IsProcessing(); });
    // One more step after loading lets the window act on what has arrived before the test goes on.
    App.Step();
}

void ComposerTest::SetTrigger(std::string_view status, int rating, std::string_view heldBy) {
    // The value goes into the JSON without quotes of its own, so an id brings them along and an
    // empty one becomes a bare null.
    const std::string holder = heldBy.empty() ? "null" : fmt::format(R"("{}")", heldBy);
    Server.Answer("/api/Trigger/t", fmt::format(R"({{"id": "t", "path": "{}", "vuforiaProcessingStatus": "{}", )"
                                                R"("vuforiaTrackingRating": {}, "heldByTriggerId": {}}})",
                                                Server.Url("/trigger.png"), status, rating, holder));
}

// Fills the configuration object that the app is already using, in place, so it has to be called
// before the code under test reads the fields concerned.
void ComposerTest::Configure(std::string_view yaml) {
    const DataNode fields = ParseYaml(std::string(yaml), "test");
    DataScope scope;
    TypeOf<core::KestuComposerConfiguration>().Fill(core::KestuConfiguration::Instance().Composer().Get(),
                                                    DataValue(fields, scope));
}

void ComposerTest::WaitToSee(std::string_view text) {
    App.WaitUntil([&] { return App.Sees(text); });
}

// Returns the first widget of that name and throws if there is none, so a mistyped name fails with
// a clear message.
composer::ComposerWidget& ComposerTest::Widget(std::string_view name) const {
    for (const auto& widget : Composer.GetAllComposerWidgets()) {
        if (widget->Data()->Name == name) return *widget;
    }
    throw std::runtime_error(fmt::format("There is no widget '{}'.", name));
}

Vector2 ComposerTest::PointOf(std::string_view widget) const {
    // Gives the screen position of the origin of the widget's rect. The result is dereferenced
    // unchecked, so the widget must have a place on the screen.
    return *LocalToScreen(Widget(widget).GetRect(), {});
}

void ComposerTest::Inspect(std::string_view widget, std::string_view tab) {
    // A panel left open by an earlier call is closed first. The widget's position is looked up
    // after the wait, when the view has had time to settle.
    if (IsShown("WidgetInspectorPanel")) App.Tap("CloseButton");
    App.Wait(0.6f);
    App.Tap(PointOf(widget));
    App.Tap("EditButton");
    App.Wait(0.6f);
    App.Tap(tab);
}

void ComposerTest::Add(std::string_view option) {
    App.Tap("AddButton");
    App.Wait(0.3f);
    App.Tap(option);
    App.Wait(0.3f);
}

// Stands in for a choice in the media library, which must be open: it calls the window's callback
// with made-up content whose path is on the fake server.
void ComposerTest::Pick(const std::string& file) {
    auto item = std::make_shared<content::Content>();
    item->Id = file;
    item->Path = Server.Url("/" + file);
    auto& library = App.Get<ui::WindowBehaviour<screens::MediaLibraryWindowProperties>>("MediaLibraryWindow");
    // Takes the callback out before calling it, so that closing the window afterwards finds none
    // and cannot report a second result.
    std::exchange(library.Properties()->OnSelectionFinished, {})(item);
    library.RequestClose();
    App.Wait(0.6f);
}

// Prints the scene as it is in the composer now, saved or not, through the same converter that
// StartOpening reads with.
std::string ComposerTest::Json() const {
    return core::PrintJson(DocumentConverter::WriteJson(*Composer.Scene()->Data));
}

// Counts every request since the server started, sign-in included, whose line equals the given one
// in full; a part of a line does not match.
int ComposerTest::CountRequests(std::string_view line) const {
    return static_cast<int>(std::ranges::count(Server.RequestLines(), line));
}

}  // namespace kestu::test
