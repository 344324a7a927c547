/*
 * Drives the inspectors by taps and typed text, as a user would, and checks what reaches the
 * working copy's JSON. Several tests hand ExpectUnsavedChanges a list that pairs a piece of JSON
 * with the action that should bring it about. The actions of a list run in order on one open
 * document, so a later one starts from what the earlier ones left. The other tests look at how
 * numbers are shown, at fields during a drag, at input that is refused, and at viewing a document
 * without editing it.
 */
#include "composer/composer_fixture.h"
#include "composer/inspector/field_text.h"
#include "composer/widgets/composer_video_widget.h"
#include "engine/controls/dropdown.h"
#include "engine/controls/input_field.h"
#include "support/pixels.h"

namespace kestu::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Inspector : public ComposerTest {
protected:
    // Result is matched as plain text against the JSON, so it may span the end of one value and
    // the start of the next to prove that nothing stands between them.
    struct Edit {
        /// What the document holds afterwards, and did not before.
        std::string Result;
        std::function<void()> Do;
    };

    // Clears the unsaved mark before each edit, so that the mark found afterwards is that edit's
    // own. The text must be absent just before its edit, so reordering a list can break it: an
    // edit that sets a value the document already holds fails the first check.
    void ExpectUnsavedChanges(const std::vector<Edit>& edits) {
        for (const auto& [result, edit] : edits) {
            Composer.MarkAsNotDirty();
            EXPECT_THAT(Json(), testing::Not(HasSubstr(result)));
            edit();
            EXPECT_THAT(Json(), HasSubstr(result));
            EXPECT_TRUE(Composer.IsDirty()) << result;
        }
    }

    // Builds the action without running it, so that a list can be written out before its first
    // edit is made. The pointers are copied, not the characters, so pass string literals or text
    // that outlives the list.
    auto Filling(const char* field, const char* text) {
        return [=, this] { Fill(App, field, text); };
    }
    auto Choosing(const char* dropdown, const char* option) {
        return [=, this] { Choose(App, dropdown, option); };
    }
    auto Tapping(const char* control) {
        return [=, this] { ScrollToAndTap(App, control); };
    }

    // Looks the dropdown up at the time of the call, because its options change with the edits
    // made before.
    const std::vector<std::string>& OptionsOf(std::string_view dropdown) {
        return App.Get<Dropdown>(dropdown).Options();
    }
};

TEST_F(Inspector, ContentControlsChangeTheDocumentAndCountAsUnsaved) {
    Open();
    Inspect("Clip");
    auto& player = dynamic_cast<composer::ComposerVideoWidget&>(Widget("Clip")).VideoPlayer();
    // The player loads from the server in its own time, and the play button is tested only once it
    // is ready.
    App.WaitUntil([&] { return player.IsPrepared(); });
    App.Step();
    App.Tap("PlayButton");
    EXPECT_TRUE(player.IsPlaying());
    App.Tap("PauseButton");
    EXPECT_FALSE(player.IsPlaying());

    // Renaming the widget to Film comes before the thumbnail edit, which therefore has to look it
    // up by the new name. In the last entry the raw string holds a backslash and an n, as JSON
    // escapes a line break, while the typed text holds the line break itself.
    ExpectUnsavedChanges({
        {R"("startImageUrl":null)", Tapping("RemoveThumbnailButton")},
        {R"("autoPlay":false)", Tapping("AutoPlay")},
        {R"("loop":true)", Tapping("VideoSection/Loop")},
        {R"("visibility":"Static")", Tapping("VisibleInAR")},
        {R"("name":"Film")", Filling("WidgetName", "Film")},
        {"trigger.png",
         [&] {
             Inspect("Film");
             App.Tap("Choose thumbnail");
             Pick("trigger.png");
         }},
        {R"("content":"Hello\nthere")",
         [&] {
             Inspect("Title");
             App.Tap("Edit text");
             App.Type("\nthere");
             App.Back();
         }},
    });
}

TEST_F(Inspector, StyleControlsChangeTheDocumentAndCountAsUnsaved) {
    // The doubled braces come out of fmt as single ones. The configuration is set before the
    // document opens, and Serif has to be in it for the dropdown to offer it.
    Configure(fmt::format("fontAssets: [{{name: Serif, androidUrl: '{}'}}]", Server.Url("/serif.bundle")));
    Open();
    Inspect("Title", "Style");
    // Going back to Noto Sans takes the fontAsset out again, which shows as content followed
    // directly by fontSize. The styles add up from one tap to the next. The text starts out
    // centred, so Left and Right come first and Center last. An empty width counts as 0, a huge
    // height is cut to 1000000, and a rotation of -45 is stored as 360 - 45 = 315.
    ExpectUnsavedChanges({
        {R"("fontAsset":{"name":"Serif")", Choosing("FontFamily", "Serif")},
        {R"("content":"Hello","fontSize")", Choosing("FontFamily", "Noto Sans")},
        {R"("fontSize":52.0)", Tapping("FontSize")},
        {R"("fontStyle":"Bold")", Tapping("Bold")},
        {R"("fontStyle":"Bold, Italic")", Tapping("Italic")},
        {R"("fontStyle":"Bold, Italic, Underline")", Tapping("Underline")},
        {R"("textAlignment":"Left")", Tapping("AlignLeft")},
        {R"("textAlignment":"Right")", Tapping("AlignRight")},
        {R"("textAlignment":"Center")", Tapping("AlignCenter")},
        {R"("textColor":[1.0,1.0,1.0,1.0])", [&] { App.Tap(App.PointOn("Palette", {0.25f, 0.8f})); }},
        {R"("size":[0.0,60.0,0.0])", Filling("TransformSection/Width", "")},
        {R"("size":[0.0,1000000.0,0.0])", Filling("TransformSection/Height", "99999999999999999999999999999999999")},
        {R"("position":[-7.5,80.0,0.0])", Filling("PositionX", "-7.5")},
        {R"("rotation":[0.0,0.0,315.0])", Filling("RotationZ", "-45")},
    });
    // The label on the stage has to show the edits too, not just the JSON: the size from the
    // FontSize tap and the white from the palette.
    const Label& shown = *Widget("Title").Owner().FindChild("Body/Input/Words")->GetComponent<Label>();
    EXPECT_EQ(shown.FontSize(), 52);
    EXPECT_EQ(shown.GetColor(), kWhite);
    EXPECT_THAT(App.Logged.TakeErrors(), testing::Contains(HasSubstr("HTTP status 404")));  // Of the font.

    // With the proportions kept, until there are none.
    Inspect("Photo", "Style");
    // Photo is 100 by 50, so a width of 30 gives a height of 30 * 50 / 100 = 15. A height of 0
    // takes the width to 0 with it. From 0 by 0 there is no proportion left to keep, so a width of
    // 40 leaves the height at 0.
    ExpectUnsavedChanges({
        {R"("size":[30.0,15.0,0.0])", Filling("TransformSection/Width", "30")},
        {R"("size":[0.0,0.0,0.0],"position":[-80)", Filling("TransformSection/Height", "0")},
        {R"("size":[40.0,0.0,0.0])", Filling("TransformSection/Width", "40")},
    });
}

// Lengths and angles are shown whole, factors and seconds with up to two places and no trailing
// zeros. What rounds to zero from below loses its sign, so -0.4 and -0.001 both give 0. The float
// nearest to 1.255 lies slightly under it, which is why it gives 1.25 and not 1.26.
TEST(NumberText, EveryFieldOfAKindShowsItsPlaces) {
    using enum composer::NumberKind;
    for (const auto& [value, kind, text] : {
             // The first entry names the tuple type, and the bare braces after it take that type
             // on.
             std::tuple{65.8125f, Length, "66"},
             {247.96875f, Length, "248"},
             {100.f, Length, "100"},
             {-0.4f, Length, "0"},
             {-7.5f, Length, "-8"},
             {1e9f, Length, "1000000000"},
             {359.6f, Angle, "360"},
             {1.255f, Factor, "1.25"},
             {0.5f, Factor, "0.5"},
             {-0.001f, Factor, "0"},
             {0.25f, Seconds, "0.25"},
             {2.f, Seconds, "2"},
         })
        EXPECT_EQ(composer::NumberText(value, kind), text) << value;
}

TEST_F(Inspector, TheFieldsFollowADrag) {
    Open();
    Inspect("Photo", "Style");
    App.Press(PointOf("Photo"));
    // The pointer is still down during the checks below, so they see the fields in the middle of
    // the drag, not after it has been completed.
    App.MoveTo(PointOf("Photo") + Vector2(90, 0));
    // The field shows a rounded number while the data keeps its fraction, so the two are compared
    // through the same formatting.
    EXPECT_EQ(App.Get<InputField>("PositionX").Text(),
              composer::NumberText(Data("Photo").Position.x, composer::NumberKind::Length));
    // Photo starts at -80, so it must have gone more than 70 units. Without this, a field and a
    // widget that both stood still would pass.
    EXPECT_GT(Data("Photo").Position.x, -10);
    App.Release();
    App.Wait(0.5f);
    App.SaveScreenshot("inspector-transform");
}

TEST_F(Inspector, ButtonControlsChangeTheDocumentAndCountAsUnsaved) {
    // The second page gives Open Page something to choose besides the first, and puts Clip on
    // another page than Title.
    Open({{kText, kImage}, {kVideo}});
    Inspect("Title", "Advanced");
    // A typed address gains its scheme and a lower-case host. Landscape puts its pair before the
    // fragment, and a second tap takes it out again, leaving the repeated a and the bare b as they
    // were. Pages are stored as text counted from 0, so Page 2 is "1". Custom takes over that
    // target until another is chosen, and Self is stored as an empty string. After None, the
    // transitions follow directly on the object before them.
    ExpectUnsavedChanges({
        {R"("action":0,"target":null,"url":"https://kestu.example/")", Choosing("ButtonAction", "Open URL")},
        {R"("https://example.com/v?a=1&a=2&b#t")", Filling("ButtonUrl", "Example.com/v?a=1&a=2&b#t")},
        {R"("action":2)", Choosing("ButtonAction", "Open Video")},
        {"/v?a=1&a=2&b&orientation=landscape#t", Tapping("Landscape")},
        {"/v?a=1&a=2&b#t", Tapping("Landscape")},
        {R"("action":1,"target":"0")", Choosing("ButtonAction", "Open Page")},
        {R"("target":"1")", Choosing("ButtonTarget", "Page 2")},
        {R"("action":4,"target":"1")", Choosing("ButtonAction", "Custom")},
        {R"("target":"Clip")", Choosing("ButtonTarget", "Clip")},
        {R"("target":"")", Choosing("ButtonTarget", "Self")},
        {R"("message":"Play,1")", Filling("ButtonMessage", "Play,1")},
        {R"("action":3)", Choosing("ButtonAction", "Toggle Playback")},
        {R"(false},"transitions")", Choosing("ButtonAction", "None")},
    });
    // The inspected widget appears as Self and not by its name, and Clip is listed although it is
    // on the other page.
    EXPECT_THAT(OptionsOf("ButtonTarget"), ElementsAre("Self", "Photo", "Clip"));

    // Choosing Open URL again after None brings back the address typed earlier, so that is the one
    // a refused input must leave in place.
    Choose(App, "ButtonAction", "Open URL");
    Fill(App, "ButtonUrl", "javascript:alert(1)");
    EXPECT_EQ(Data("Title").Button->Url, "https://example.com/v?a=1&a=2&b#t");
    EXPECT_THAT(App.Logged.TakeErrors(), ElementsAre("javascript:alert(1) is not a valid URL..."));
}

TEST_F(Inspector, WhatIsNoWebAddressIsSaidWrongUnderItsFieldAndTheLinkStaysAsItWas) {
    Open({{kText, kImage}});
    Inspect("Title", "Advanced");
    Choose(App, "ButtonAction", "Open URL");
    // The message quotes the address still in force, here the one that choosing Open URL filled
    // in.
    const char* error = "Not a web address. The button still opens https://kestu.example/";
    Fill(App, "ButtonUrl", "not a url");
    App.Wait(0.5f);
    App.SaveScreenshot("inspector-url-error");
    EXPECT_EQ(Data("Title").Button->Url, "https://kestu.example/");
    // The refused text stays in the field for the user to correct, while the data keeps the old
    // address.
    EXPECT_EQ(App.Get<InputField>("ButtonUrl").Text(), "not a url");
    EXPECT_THAT(App.Logged.TakeErrors(), ElementsAre("not a url is not a valid URL..."));
    ASSERT_TRUE(App.Sees(error));

    // Just under the field, in the colour of an error, and taking room of its own from what follows.
    const Vector2 top = App.PointOn("ButtonUrlError", {0, 1}), bottom = App.PointOn("ButtonUrlError", {1, 0});
    // Screen y grows upwards, so the share {0, 1} is a top corner and {0, 0} a bottom one. The
    // error's top must lie within 8 pixels of the field's bottom edge.
    EXPECT_NEAR(top.y, App.PointOn("ButtonUrl", {0, 0}).y, 8);
    // The error ends inside the group, so the group has grown to hold it and what comes after is
    // not covered.
    EXPECT_GE(bottom.y, App.PointOn("ButtonUrlGroup", {0, 0}).y);
    const Bitmap screen = App.Screenshot();
    // Counts strongly red pixels within the error's rectangle, because an active object alone does
    // not show that its text is drawn, or in which colour.
    int red = 0;
    for (int y = static_cast<int>(bottom.y); y < static_cast<int>(top.y); ++y) {
        for (int x = static_cast<int>(top.x); x < static_cast<int>(bottom.x); ++x) {
            const Pixel pixel = screen.At(x, y);
            red += pixel.R > 150 && pixel.G < 90 && pixel.B < 90;
        }
    }
    EXPECT_GT(red, 50);

    // Three ways to be rid of the error: typing the address already in force, typing a new one,
    // and choosing another action, which keeps the address. The type is written out because the
    // actions are closures of different types.
    for (const auto& [mend, url] : std::initializer_list<std::pair<std::function<void()>, const char*>>{
             {Filling("ButtonUrl", "https://kestu.example/"), "https://kestu.example/"},
             {Filling("ButtonUrl", "example.org"), "https://example.org/"},
             {Choosing("ButtonAction", "Open Video"), "https://example.org/"},
         }) {
        // Brings the error back in every round, since the round before has cleared it.
        Fill(App, "ButtonUrl", "javascript:alert(1)");
        EXPECT_TRUE(App.Find("ButtonUrlError").IsActiveInHierarchy()) << url;
        mend();
        EXPECT_FALSE(App.Find("ButtonUrlError").IsActiveInHierarchy()) << url;
        EXPECT_EQ(Data("Title").Button->Url, url);
    }

    // An address from a document made elsewhere cannot take the landscape pair.
    Data("Title").Button->Url = "ftp://example.com/a";
    // The loop above left the action at Open Video, so another is chosen first to make Open Video
    // a change again.
    Choose(App, "ButtonAction", "Open URL");
    Choose(App, "ButtonAction", "Open Video");
    ScrollToAndTap(App, "Landscape");
    EXPECT_TRUE(App.Sees("Not a web address, so it cannot be played in landscape."));
    EXPECT_EQ(Data("Title").Button->Url, "ftp://example.com/a");
    App.Logged.TakeErrors();
}

TEST_F(Inspector, TransitionControlsChangeTheDocumentAndCountAsUnsaved) {
    Open();
    Inspect("Title", "Advanced");
    // The fade's target is held to 1, so 2 becomes 1.0, and one tap on Less takes 0.1 off to give
    // 0.9. The distance of a move is held to 1024 either way here, so -5000 becomes -1024.
    ExpectUnsavedChanges({
        {R"("in":[{"type":"FadeFrom")", Choosing("AddInEffect", "Fade From")},
        {R"("target":[1.0,0.0,0.0,0.0])", Filling("InEffects/X/Field", "2")},
        {R"("target":[0.9,)", Tapping("InEffects/X/Less")},
        {R"("delay":0.5)", Filling("InEffects/Delay", ".5")},
        {R"("duration":3.0)", Filling("InEffects/Duration", "3")},
        {R"("ease":"InOutSine")", Choosing("InEffects/Ease", "In Out Sine")},
        {R"("loop":"PingPong")", Choosing("InEffects/LoopMode", "Ping Pong")},
        {R"("loopCount":4)", Filling("InEffects/LoopCount", "4")},
        {R"("out":[{"type":"MoveTo")", Choosing("AddOutEffect", "Move To")},
        {R"("target":[0.0,-1024.0,0.0,0.0])", Filling("OutEffects/Y/Field", "-5000")},
    });
    // A kind of effect already in the list is no longer offered, so one of the four is missing on
    // either side.
    EXPECT_THAT(OptionsOf("AddInEffect"), ElementsAre("Move From", "Rotate From", "Scale From"));
    EXPECT_THAT(OptionsOf("AddOutEffect"), ElementsAre("Fade To", "Rotate To", "Scale To"));

    for (const char* kind : {"Move From", "Rotate From", "Scale From"}) Choose(App, "AddInEffect", kind);
    // With the four kinds in use there is nothing left to add, and the dropdown is disabled.
    EXPECT_FALSE(App.Get<Dropdown>("AddInEffect").IsInteractable());
    // The delete button found is that of the first effect, the fade. MoveFrom then leads the list,
    // and the fade can be chosen again.
    ExpectUnsavedChanges({{R"("in":[{"type":"MoveFrom")", Tapping("InEffects/DeleteEffect")}});
    EXPECT_THAT(OptionsOf("AddInEffect"), ElementsAre("Fade From"));
}

TEST_F(Inspector, ChangesOfStructureCountAsUnsaved) {
    Open({{kText, kImage}, {}});
    // These controls open a confirmation first, and the change is made by its Delete button.
    const auto confirming = [this](const char* control) {
        return [=, this] {
            ScrollToAndTap(App, control);
            App.Tap("Delete");
        };
    };
    Inspect("Title");
    // Title moves past Photo in the list, which leaves Photo first. Deleting Title then leaves
    // Photo as the last widget of its page too.
    ExpectUnsavedChanges({
        {R"("widgets":[{"name":"Photo")", [&] { Widget("Title").BringForward(); }},
        {R"(picture.png"}}]})", confirming("DeleteWidgetButton")},
    });
    App.Tap("DetailsButton");
    // Deleting the first page leaves the empty one. The first area has been made 250 wide by then,
    // so a size of 300 by 300 can come only from the added area. Its z of -9 likewise tells it
    // from the added area at 0, which comes first once the old one is deleted.
    ExpectUnsavedChanges({
        {R"("size":[250.0,300.0,0.0])", Filling("AreaWidth", "250")},
        {R"("position":[0.0,0.0,-9.0])", Filling("AreaZ", "-9")},
        {R"("frames":[{"widgets":[]}])", confirming("PageRow/DeleteButton")},
        {R"({"widgets":[]},{"widgets":[]})", Tapping("AddPageButton")},
        {R"("size":[300.0,300.0,0.0])", Tapping("AddAreaButton")},
        {R"("areas":[{"position":[0.0,0.0,0.0])", confirming("AreaRow/DeleteButton")},
    });
}

TEST_F(Inspector, AnEmptySceneNameGivesWayToTheNameThatIsKept) {
    Open();
    App.Tap("DetailsButton");
    App.Wait(0.6f);
    const std::string name = Composer.Scene()->Name;
    // With an empty name to begin with, the checks below could not tell a restored name from a
    // cleared one.
    ASSERT_FALSE(name.empty());
    Fill(App, "SceneInspectorPanel/SceneName", "");
    EXPECT_EQ(App.Get<InputField>("SceneInspectorPanel/SceneName").Text(), name);
    EXPECT_EQ(Composer.Scene()->Name, name);
    // Clearing the field and getting the name back is no edit.
    EXPECT_FALSE(Composer.IsDirty());

    Fill(App, "SceneInspectorPanel/SceneName", "Harbour");
    EXPECT_EQ(App.Get<InputField>("SceneInspectorPanel/SceneName").Text(), "Harbour");
    EXPECT_EQ(Composer.Scene()->Name, "Harbour");
}

TEST_F(Inspector, LookingAtADocumentFromElsewhereChangesNothing) {
    Open({{
        R"({"name": "Odd", "widgetType": "Text", "visibility": "None", "size": [80.00012, 40, 7],
            "position": [-90, 90.12345, 3], "rotation": [0, 0, -10],
            "text": {"fontSize": 200.5, "fontStyle": "Bold, UpperCase", "textAlignment": "TopLeft",
                     "textColor": [0.1, 0.2, 0.3, 0.4], "fontAsset": {"name": "Gone", "androidUrl": "$/gone.zip"}},
            "button": {"action": 1, "target": "last"},
            "transitions": {"in": [{"type": "MoveFrom", "target": [5000, 0.00001, 0, 9], "delay": -1, "ease": "Unset"},
                                   {"type": 77, "ease": 36, "loop": 9, "loopCount": -3}], "out": []}})",
        R"({"name": "NoText", "widgetType": "Text", "size": [80, 40, 0], "position": [0, 90, 0],
            "button": {"action": 0}, "transitions": {}})",
        R"({"name": "NoImage", "widgetType": "Image", "size": [80, 40, 0], "position": [90, 90, 0],
            "button": {"action": 2, "url": "not an address?a=1&a=2"}, "transitions": {}})",
        R"({"name": "NoVideo", "widgetType": "Video", "size": [80, 40, 0], "position": [-90, 0, 0],
            "button": {"action": 42}, "transitions": {}})",
        R"({"name": "GoneVideo", "widgetType": "Video", "size": [80, 40, 0], "transitions": {},
            "video": {"url": "$/gone.mp4", "startImageUrl": "file:///etc/passwd"}})",
        R"({"name": "NotAVideo", "widgetType": "Video", "size": [80, 40, 0], "position": [90, 0, 0],
            "video": {"url": "$/picture.png"}, "transitions": {}})",
        R"({"name": "Bundle", "widgetType": "AssetBundle", "size": [80, 40, 0], "position": [0, -90, 0],
            "assetBundle": {"androidUrl": "ftp://old/a"}, "transitions": {}})",
        R"({"widgetType": "Shape", "size": [1, 2, 3]})",
        R"({"widgetType": 12})",
    }});
    // Taken after opening, so that whatever loading itself makes of the odd values is not counted
    // as a change by the inspector.
    const std::string before = Json();
    for (const auto& widget : Composer.GetAllComposerWidgets()) {
        Inspect(*widget->Data()->Name);
        ASSERT_EQ(Composer.GetSelectedWidget(), widget);
        for (const char* tab : {"Content", "Style", "Advanced"}) {
            App.Tap(tab);
            // Entering a field and leaving it is no edit either, unless the field had to limit its number.
            for (const auto& field : App.Find("WidgetInspectorPanel").GetComponentsInChildren<InputField>()) {
                // The move's target of 5000 is shown as 1024, its limit, and leaving that field
                // would count as an edit.
                if (field->Text() != "1024") field->Select();
                App.Step();
            }
        }
        // Some widgets have no ring, so its existence is asked first. Where there is one, it must
        // have stopped even though the download failed.
        EXPECT_FALSE(widget->Owner().FindChild("Body/BusyRing") &&
                     widget->Owner().FindChild("Body/BusyRing")->IsActive());
    }
    EXPECT_EQ(Json(), before);
    EXPECT_FALSE(Composer.IsDirty());
    App.Logged.TakeErrors();  // Of the downloads.

    // The odd document can still be edited: a visibility of None gives way to Static.
    Inspect("Odd");
    ScrollToAndTap(App, "VisibleInAR");
    EXPECT_EQ(Data("Odd").Visibility, content::VisibilityModes::Static);
    // The document gave this widget no text, yet the style has to end up in one.
    Inspect("NoText", "Style");
    App.Tap("Bold");
    EXPECT_EQ(Data("NoText").Text->FontStyle, FontStyles::Bold);
}

}  // namespace

}  // namespace kestu::test
