/*
 * Drives the composer's workspace with taps, drags, typed text and waits, then compares the
 * document's data, the widgets as drawn and the saved state. The Workspace tests open a document
 * through the fixture and act on elements found by name or by the text they show. They wait out
 * animations and loads before they check. The JSON text and the dirty flag tell an edit from a
 * mere change of view, such as selecting, previewing or hiding.
 */
#include "composer/composer_fixture.h"
#include "composer/explorer/data.h"
#include "composer/explorer/scene_inspector_frame_section_item.h"
#include "composer/widgets/composer_video_widget.h"
#include "engine/controls/input_field.h"
#include "support/pixels.h"
#include "ui/transformable/transformable.h"
#include "web/downloads/download_cache.h"

namespace kestu::test {
namespace {

using content::WidgetType;
using testing::ElementsAre;

class Workspace : public ComposerTest {
protected:
    // At this width a unit of the workspace is a pixel at a density of 1, and here it is two.
    Workspace() : ComposerTest({340, 640}, 2) {}

    // Looks the selection up anew at each call and dereferences it, so an area must be selected. A
    // test that goes back to an earlier area has to keep its own reference.
    composer::ComposerArea& Area() const { return *Composer.SelectedArea(); }
    // Being visible is not enough: an option that is shown but disabled counts as not offered.
    bool Offers(std::string_view option) const { return App.Get<Button>(option).IsInteractable(); }

    // Lists the current page from back to front, with an empty string for a widget without a name.
    std::vector<std::string> DocumentOrder() const {
        std::vector<std::string> names;
        for (const auto& widget : Composer.CurrentFrame()->Data()->Widgets) names.push_back(widget->Name.value_or(""));
        return names;
    }

    // Lists the components under the page, so a widget that exists only in the document is missing
    // here.
    std::vector<std::string> DrawingOrder() const {
        std::vector<std::string> names;
        for (const auto& widget : Composer.CurrentFrame()->Owner().GetComponentsInChildren<composer::ComposerWidget>())
            names.push_back(widget->Data()->Name.value_or(""));
        return names;
    }
};

TEST_F(Workspace, AnEmptyDocumentGetsAnAreaAndAPageWhichCountAsSaved) {
    // The document has no areas, so the area of 320 by 320 and its page are made on opening.
    StartOpening("{}");
    WaitToSee("Area 1");
    EXPECT_EQ(Area().Data()->Size, Vector3(320, 320, 0));
    EXPECT_EQ(Composer.Scene()->Data->Areas.at(0)->Frames.size(), 1);
    EXPECT_FALSE(Composer.IsDirty());
    EXPECT_FALSE(IsShown("PageButton"));
}

TEST_F(Workspace, GesturesAreWrittenBackButSelectingIsNoChange) {
    Open();
    App.Tap(PointOf("Title"));
    App.Wait(0.3f);
    EXPECT_EQ(Composer.GetSelectedWidget(), &Widget("Title"));
    EXPECT_FALSE(Composer.IsDirty());

    App.Drag(PointOf("Title"), PointOf("Title") + Vector2(0, -150));
    EXPECT_THAT(Data("Title").Position, IsNear(Vector3(0, 10, 0)));  // The first step only starts the drag.
    EXPECT_TRUE(Composer.IsDirty());

    App.Tap(PointOf("Photo"));
    // The second finger's offset goes from (30, 0) to (0, 60), a quarter turn at twice the length.
    // The rotation settles at 84 rather than 90 degrees, and the width stays twice the height
    // because both sides scale alike.
    App.Pinch(PointOf("Photo"), {30, 0}, {0, 60});
    EXPECT_NEAR(Data("Photo").Rotation.z, 84, 0.001f);
    EXPECT_GT(Data("Photo").Size.x, 140);
    EXPECT_FLOAT_EQ(Data("Photo").Size.x, 2 * Data("Photo").Size.y);

    // Holding the press opens the inspector, so the release has to wait until its title is seen.
    App.Press(PointOf("Title"));
    WaitToSee("Text Widget");
    App.Release();
    App.Wait(0.6f);
    App.Tap(App.PointOn("Composer", {0.02f, 0.95f}));
    App.Wait(0.6f);
    EXPECT_FALSE(IsShown("WidgetInspectorPanel") || IsShown("EditButton"));
    EXPECT_EQ(App.Find("Workspace").GetRect().LocalPosition(), Vector3());
}

TEST_F(Workspace, ArrangingKeepsThePictureInStepWithTheDocumentPastAShape) {
    Open({{kText, R"({"name": "Shape", "widgetType": "Shape"})", kImage}});
    App.Tap(PointOf("Title"));
    // Title is already the rearmost, so this step does nothing and must not count as a change.
    App.Tap("BackwardButton");
    EXPECT_FALSE(Composer.IsDirty());
    // This step passes the shape: the document becomes Shape, Title, Photo, while the drawn order
    // stays Title, Photo. An index into the document used directly for the drawing would be off by
    // one here.
    App.Tap("ForwardButton");
    EXPECT_THAT(DocumentOrder(), ElementsAre("Shape", "Title", "Photo"));
    EXPECT_THAT(DrawingOrder(), ElementsAre("Title", "Photo"));
    // The first of these two steps passes Photo. The second finds Title already in front and
    // changes nothing.
    App.Tap("ForwardButton");
    App.Tap("ForwardButton");
    EXPECT_THAT(DocumentOrder(), ElementsAre("Shape", "Photo", "Title"));
    EXPECT_THAT(DrawingOrder(), ElementsAre("Photo", "Title"));
}

TEST_F(Workspace, APreviewBlocksTheAreaUntilItsLastWidgetIsDoneAndChangesNothing) {
    const std::string lively = R"({"name": "Lively", "widgetType": "Text", "size": [50, 50, 0], "position": [5, 6, 0],
        "transitions": {"in": [{"type": "MoveTo", "target": [90, 0, 0, 0], "duration": 1, "loop": "Loop"}],
                        "out": [{"type": "ScaleTo", "target": [0, 0, 0, 0], "duration": 1}]}})";
    Open({{kText, lively}, {kImage}});
    const std::string before = Json();
    App.Wait(0.5f);
    // At 0.5 seconds Lively's move of one second is still under way, so the tap must select
    // nothing.
    App.Tap(PointOf("Title"));
    EXPECT_FALSE(Composer.GetSelectedWidget());
    // Together the two waits make 1.1 seconds and outlast the move. Although it is set to loop,
    // the preview ends and the widget returns to the position in the document.
    App.Wait(0.6f);
    EXPECT_EQ(Widget("Lively").GetRect().LocalPosition(), Vector3(5, 6, 0));

    // Leaving the page with the widget selected, and coming back before it has gone.
    App.Tap(PointOf("Lively"));
    // Selecting the second page makes the first play its out transition. After half of its one
    // second the scale is below 1, but the widget is still there.
    Area().Frames()[1]->Select();
    App.Wait(0.5f);
    EXPECT_LT(Widget("Lively").GetRect().LocalScale().x, 1);
    // Goes back to the first page while it is leaving. Its widget must run again afterwards, and
    // Photo on the other page must not.
    App.Tap("PageButton");
    App.WaitUntil([&] { return !Area().IsTransitionInProgress(); });
    EXPECT_TRUE(Widget("Lively").IsRunning());
    EXPECT_FALSE(Widget("Photo").IsRunning());

    // A page that is removed while it leaves is not waited for.
    App.Tap("PageButton");
    EXPECT_EQ(Json(), before);
    EXPECT_FALSE(Composer.IsDirty());
    // Removal has to end the transition at once, as there is no wait before the check; otherwise
    // the area would stay blocked by a page that no longer exists.
    Composer.RemoveFrame(Area().Frames()[0]);
    EXPECT_FALSE(Area().IsTransitionInProgress());
    App.Wait(0.3f);
    EXPECT_FALSE(IsShown("PageButton"));
}

TEST_F(Workspace, NewMediaIsFittedAndLinkedAndAnEmptyWidgetGoesAway) {
    Open({{}});
    Add("Image");
    App.Back();
    App.WaitUntil([&] { return Composer.GetAllComposerWidgets().empty(); });

    Add("Image");
    Pick("picture.png");
    const auto image = Composer.GetSelectedWidget();
    // The size is set only after the picture has loaded, hence the wait. The width is 160 for both
    // pictures and the height follows their shape: 120 at a ratio of 4:3, then 160 for a square
    // one.
    App.WaitUntil([&] { return image->Data()->Size == Vector3(160, 120, 0); });
    App.Tap("EditButton");
    App.Wait(0.3f);
    App.Tap("Change image");
    Pick("trigger.png");
    App.WaitUntil([&] { return image->Data()->Size == Vector3(160, 160, 0); });

    Add("Video");
    Pick("clip.mp4");
    const auto video = Composer.GetSelectedWidget();
    App.WaitUntil([&] { return video->Data()->Rotation.z == 270; });
    EXPECT_THAT(video->Data()->Size, IsNear(Vector3(192, 115.2f, 0)));

    using testing::FieldsAre;
    // Each entry pairs a content id with whether a widget uses it. The replaced picture stays in
    // the list, marked false.
    EXPECT_THAT(Composer.Scene()->ContentIds, ElementsAre(FieldsAre("picture.png", false),
                                                          FieldsAre("trigger.png", true), FieldsAre("clip.mp4", true)));
    Composer.RemoveWidget(video);
    Composer.CheckLinkedContent();
    EXPECT_THAT(Composer.Scene()->ContentIds.back(), FieldsAre("clip.mp4", false));
}

TEST_F(Workspace, AnAddLeftWithoutMediaLeavesTheComposerAsCleanAsItWas) {
    Open({{kText, kImage}});
    const std::string loaded = Json();
    for (const char* option : {"Image", "Video"}) {
        Add(option);
        App.Back();
        App.WaitUntil([&] { return Composer.GetAllComposerWidgets().size() == 2; });
        EXPECT_EQ(Json(), loaded);
        EXPECT_FALSE(Composer.IsDirty()) << option;
    }

    // Any other removal is a change, and one made before an unfinished add stays.
    Widget("Photo").Delete();
    WaitToSee("Delete Widget");
    App.Tap("Delete");
    App.WaitUntil([&] { return Composer.GetAllComposerWidgets().size() == 1; });
    EXPECT_TRUE(Composer.IsDirty());
    // The abandoned image goes away again, but that must not clear the dirty state which the
    // deletion has already caused.
    Add("Image");
    App.Back();
    App.WaitUntil([&] { return Composer.GetAllComposerWidgets().size() == 1; });
    EXPECT_TRUE(Composer.IsDirty());
}

TEST_F(Workspace, ADamagedCopyOfAVideoIsNotKept) {
    // The cache finds a file by its URL, so text saved under the clip's URL is taken for a
    // finished download.
    const auto copy = web::DownloadCache::PathOf(Server.Url("/clip.mp4"), web::DownloadType::File);
    ASSERT_TRUE(web::DownloadCache::SaveFile("no video", copy));
    Open({{kVideo}});
    App.WaitUntil([&] { return !std::filesystem::exists(copy); });

    // With the damaged copy gone, opening once more has to fetch the clip anew. The unchecked cast
    // below relies on Clip being a video widget.
    Open({{kVideo}});
    App.WaitUntil(
        [&] { return static_cast<composer::ComposerVideoWidget&>(Widget("Clip")).VideoPlayer().IsPrepared(); });
}

TEST_F(Workspace, TheAddPanelAndTheExplorerKeepTheLimits) {
    // Ten texts, nine images and one video: texts and videos have reached their limit, while a
    // tenth image still fits.
    Page full(10, kText);
    full.insert(full.end(), 9, kImage);
    full.emplace_back(kVideo);
    Open({full});
    App.Tap("AddButton");
    EXPECT_TRUE(Offers("ImageOption"));
    EXPECT_FALSE(Offers("TextOption") || Offers("VideoOption") || IsShown("BundleOption"));
    App.Wait(0.3f);
    App.Tap("CloseButton");

    // This makes two pages. The two taps further down add just one more, because the second meets
    // a panel that is already closing, and three pages are the limit.
    Add("Page");
    App.Tap("AddButton");
    App.Wait(0.3f);
    App.Tap("Page");
    App.Tap("Page");  // Again, while the panel slides away.
    EXPECT_EQ(Area().Frames().size(), 3);
    EXPECT_TRUE(App.Sees("3"));
    App.Tap("AddButton");
    EXPECT_FALSE(Offers("PageOption"));
    App.Wait(0.3f);
    // A second area is the last one allowed. It becomes the selected area and has room for pages,
    // so those are offered again.
    App.Tap("Area");
    App.Tap("AddButton");
    EXPECT_FALSE(Offers("AreaOption"));
    EXPECT_TRUE(Offers("PageOption"));

    App.Tap("DetailsButton");
    EXPECT_FALSE(Offers("AddAreaButton") || Offers("AddPageButton") || IsShown("DataSection"));
    // Deleting the selected area leaves one area and no selection. The remaining one can't be
    // deleted, as the message shows.
    Composer.SelectedArea()->Delete();
    App.Tap("Delete");
    EXPECT_TRUE(Offers("AddAreaButton"));
    ScrollToAndTap(App, "AreaRow/DeleteButton");
    WaitToSee("Can't Delete Area");
    App.Tap("Ok");
    App.Tap("CloseButton");

    ASSERT_FALSE(Composer.SelectedArea());
    App.Tap("AddButton");
    // Without a selected area there is no place for a page or a widget, so a new area is on offer
    // instead and CreateWidget returns nothing.
    EXPECT_FALSE(Offers("ImageOption") || Offers("PageOption"));
    EXPECT_TRUE(Offers("AreaOption"));
    EXPECT_FALSE(Composer.CreateWidget(WidgetType::Text));
}

TEST_F(Workspace, SelectingAnotherAreaLetsGoOfTheSelectedWidget) {
    Open({{kText}});
    App.Tap(PointOf("Title"));
    ASSERT_EQ(Composer.GetSelectedWidget(), &Widget("Title"));
    composer::ComposerArea& first = Area();

    // The new area becomes the selected one. The title's selection is checked in both places that
    // record it, the composer and the widget's own Transformable.
    Composer.CreateArea();
    App.Wait(0.3f);
    EXPECT_FALSE(Composer.GetSelectedWidget());
    EXPECT_FALSE(Widget("Title").Owner().GetComponent<ui::Transformable>()->IsSelected()) << "its frame is gone";
    EXPECT_FALSE(App.CanTap("EditButton"));
    EXPECT_FALSE(IsShown("WidgetInspectorPanel"));

    first.Select();
    App.Tap(PointOf("Title"));
    EXPECT_EQ(Composer.GetSelectedWidget(), &Widget("Title")) << "its own area takes it back";
    EXPECT_EQ(Composer.SelectedArea(), &first);
}

TEST_F(Workspace, AnotherAreaAndItsWidgetsAreTappedIntoSelection) {
    // A picture of the first area lies over the second area's tab, and the first area is drawn over the second.
    const std::string cover = R"({"name": "Cover", "widgetType": "Image", "size": [120, 60, 0],
        "position": [-63, 174, 0], "image": {"url": "$/picture.png"}})";
    const std::string other = R"({"name": "Other", "widgetType": "Text", "size": [200, 60, 0],
        "position": [0, -80, 0], "text": {"content": "Below"}})";
    std::string document = Document({{kText, cover}});
    // The last "]}" closes the list of areas and the document. It is replaced by a second area
    // followed by the same two characters; the doubled braces are fmt's escape for single ones.
    document.replace(document.rfind("]}"), 2,
                     fmt::format(R"(, {{"size": [300, 300, 0], "frames": [{{"widgets": [{}]}}]}}]}})", other));
    StartOpening(document);
    WaitToSee("Area 2");
    App.Step();
    composer::ComposerArea& first = Area();
    ASSERT_EQ(first.Owner().Name(), "Area 1");

    // The tab must win over the picture that covers it, or this tap would select Cover in the
    // first area.
    App.Tap("Area 2");
    EXPECT_EQ(Composer.SelectedArea()->Owner().Name(), "Area 2");
    App.Tap("Area 1");
    EXPECT_EQ(Composer.SelectedArea(), &first);

    // One tap on a widget in another area both switches the area and selects the widget.
    App.Tap(PointOf("Other"));
    EXPECT_EQ(Composer.GetSelectedWidget(), &Widget("Other"));
    EXPECT_EQ(Composer.SelectedArea()->Owner().Name(), "Area 2");
    App.SaveScreenshot("second_area_selected");
    App.Tap(PointOf("Title"));
    EXPECT_EQ(Composer.GetSelectedWidget(), &Widget("Title"));
    EXPECT_EQ(Composer.SelectedArea(), &first);
    EXPECT_FALSE(Composer.IsDirty());
}

TEST_F(Workspace, ADoubleClickTypesIntoAnyTextWhichGrowsDownwardsAndTheWorkspaceStays) {
    Open({{kText}});
    const Vector3 rest = App.Find("Workspace").GetRect().LocalPosition();
    const InputField& input = *Widget("Title").Owner().GetComponentsInChildren<InputField>().at(0);
    App.Tap(PointOf("Title"));
    App.Type(" there");
    EXPECT_EQ(Data("Title").Text->Content, "Hello there") << "typing on a selected text goes into it";
    // Ends the editing and lets it settle, so that the next two taps are a double click on a text
    // at rest.
    App.Back();
    App.Wait(0.6f);
    ASSERT_FALSE(input.IsEditing());
    App.Tap(PointOf("Title"));
    App.Tap(PointOf("Title"));
    EXPECT_TRUE(input.IsEditing()) << "a double click edits it";
    // The position names the middle and y points upwards, so the top edge is the position plus
    // half the height. If the height grows by 20, the position must fall by 10 to keep the top in
    // place.
    const float top = Data("Title").Position.y + Data("Title").Size.y / 2;
    for (const char* line : {"two", "three", "four"}) {
        App.PressKey({.Code = Key::Return});
        App.Type(line);
    }
    App.Wait(0.6f);
    App.SaveScreenshot("text_grown");
    EXPECT_EQ(Data("Title").Text->Content, "Hello there\ntwo\nthree\nfour");
    const auto& words = App.Get<Label>("Words");
    EXPECT_LE(words.Layout().Height(), words.GetRect().Size().y + 0.5f) << "the lines fit in the box";
    EXPECT_NEAR(Data("Title").Position.y + Data("Title").Size.y / 2, top, 0.5f) << "its top stays";
    EXPECT_EQ(App.Find("Workspace").GetRect().LocalPosition(), rest);

    App.Back();
    App.Wait(0.6f);
    EXPECT_EQ(App.Find("Workspace").GetRect().LocalPosition(), rest);
    Add("TextOption");
    App.Wait(0.6f);
    EXPECT_EQ(App.Find("Workspace").GetRect().LocalPosition(), rest) << "a new text does not move it either";
}

TEST_F(Workspace, TheExplorerFollowsThePagesAndHidesWidgetsOnlyFromView) {
    Open({{kText}, {kImage}});
    const std::string before = Json();
    App.Tap("DetailsButton");
    // Hiding concerns the view alone: the text disappears, while the JSON and the dirty flag stay
    // as they were. Emptying the width field is ignored in the same way.
    ScrollToAndTap(App, "VisibilityToggle");
    EXPECT_FALSE(App.Sees("Hello"));
    Fill(App, "AreaWidth", "");
    EXPECT_EQ(Json(), before);
    EXPECT_FALSE(Composer.IsDirty());

    // Of the two pages the first goes, and the other takes over the label Page 1. A second
    // deletion is refused because an area keeps at least one page.
    ScrollToAndTap(App, "PageRow/DeleteButton");
    App.Tap("Delete");
    ScrollToAndTap(App, "PageRow/DeleteButton");
    WaitToSee("Can't Delete Page");
    App.Tap("Ok");
    EXPECT_TRUE(App.Sees("Page 1"));
    ScrollToAndTap(App, "InspectButton");
    WaitToSee("Image Widget");
    App.Wait(0.3f);
    EXPECT_FALSE(IsShown("SceneInspectorPanel"));
    EXPECT_EQ(Composer.GetSelectedWidget(), &Widget("Photo"));
}

TEST_F(Workspace, APageRowOnItsOwnOffersToEditOrDeleteItsPage) {
    Open({{}, {}});
    // Builds the row from markup that names its parts, so it is tested without the explorer around
    // it.
    App.Build(R"(
        name: LonePageRow
        SceneInspectorFrameSectionItem: {label: Caption, editButton: EditPage, selectedIndicator: Mark}
        children: [{name: Caption, Label: }, {name: EditPage, Button: {onClick: root.Edit}}, {name: Mark}])");
    auto& row = App.Get<composer::SceneInspectorFrameSectionItem>("LonePageRow");
    // The row only asks for the edit. Selecting the page is up to the subscriber, here the test.
    row.RequestEdit.Add(&row, [](const Ref<composer::ComposerFrame>& page) { page->Select(); });
    // Labels count from 1, so the page at index 1 reads Page 2. The false leaves the mark hidden.
    row.Initialize(Area().Frames()[1], false);
    EXPECT_EQ(row.Owner().FindChild("Caption")->GetComponent<Label>()->Text(), "Page 2");
    EXPECT_FALSE(row.Owner().FindChild("Mark")->IsActive());

    row.Owner().FindChild("EditPage")->GetComponent<Button>()->OnClick.Raise();
    EXPECT_EQ(Area().CurrentFrame(), row.Frame());
    row.Delete();
    WaitToSee("Delete Page");
}

TEST(ObservableData, AnnouncesOnlyRealChanges) {
    composer::Data data;
    std::vector<std::string> changed;
    data.PropertyChanged.Add(nullptr, [&](const std::string& property) { changed.push_back(property); });
    data.SetName("Poster");
    data.SetName("Poster");
    EXPECT_THAT(changed, ElementsAre("Name"));
}

TEST_F(Workspace, WithoutRestrictionsABundleIsAddedWithItsInspectorOpen) {
    LiftRestrictions();
    Open({{}});
    Add("Bundle");
    Fill(App, "ObjectName", "Rocket");
    // A URL without a scheme gets https and its host is put in lower case, while the path keeps
    // its capitals.
    Fill(App, "AndroidUrl", "Example.COM/Rocket.zip");
    Fill(App, "IOSUrl", "example.com");
    // A refused URL leaves the value empty instead of keeping the one accepted before it, and it
    // is logged as an error.
    Fill(App, "IOSUrl", "ftp://example.com/a");
    const content::AssetBundleData& bundle = *Composer.GetSelectedWidget()->Data()->AssetBundle;
    EXPECT_EQ(bundle.ObjectName, "Rocket");
    EXPECT_EQ(bundle.AndroidUrl, "https://example.com/Rocket.zip");
    EXPECT_EQ(bundle.IOSUrl, std::nullopt);
    EXPECT_THAT(App.Logged.TakeErrors(), ElementsAre("ftp://example.com/a is not a valid URL"));
}

TEST_F(Workspace, JsonIsImportedWholeOrNotAtAll) {
    LiftRestrictions();
    Open();
    const std::string before = Json();
    const auto import = [&] {
        App.Tap("Import JSON");
        App.Tap("Import");
    };
    App.Tap("DetailsButton");
    // Broken JSON, two values that are not objects, and a size too large for a float: each must
    // fail before the document is touched.
    for (const char* text : {"{", "null", "[]", R"({"areas": [{"size": [1e99, 0, 0]}]})"}) {
        Fill(App, "SceneJson", text);
        import();
        WaitToSee("Failed to set Scene Data");
        App.Tap("Ok");
        EXPECT_EQ(Json(), before) << text;
        EXPECT_FALSE(Composer.IsDirty());
    }

    // Longer than a field can show, and then once more as the field offers it.
    const std::string name(2 * TextLayout::kMaxBytes, 'n');
    Fill(App, "SceneJson", Document({{fmt::format(R"({{"name": "{}", "widgetType": "Shape"}})", name), kText}}));
    // The second round fills in nothing and imports what the panel offers by itself, so a name cut
    // to what the field can show would fail here.
    for (int round = 0; round < 2; ++round) {
        import();
        App.WaitUntil([&] { return Composer.CurrentFrame() && !IsShown("SceneInspectorPanel"); });
        EXPECT_THAT(DocumentOrder(), ElementsAre(name, "Title"));
        EXPECT_TRUE(Composer.IsDirty());
        // A successful import closes the panel, so it is opened again for the next round.
        App.Tap("DetailsButton");
    }
}

}  // namespace

}  // namespace kestu::test
