/*
 * Tests the history and scene lists of a signed in user against a backend that can be stopped and
 * started. Tests create records through the services, open a window with a button and then call
 * Rows, which waits for the list before returning its data. Stopping the backend makes a fetch
 * fail and log errors, which the tests take out of the log as proof that it was tried. The last
 * test needs no window and feeds single list items directly.
 */
#include "account/api/user_service.h"
#include "app/application.h"
#include "engine/image/codec.h"
#include "screens/lists/my_scenes_window.h"
#include "screens/lists/recyclable_items.h"
#include "screens/lists/response_list_windows.h"
#include "screens/signed_in.h"

namespace kestu::test {
namespace {

class Lists : public testing::Test, public SignedIn {
protected:
    /// The rows of the window once it has loaded.
    std::vector<ui::InfiniteCellData> Rows(const std::string& window) {
        // Full opacity of the body marks the end of loading. The half second after it gives a
        // second, overlapping fetch the chance to add its rows too, so that duplicates are
        // noticed.
        App.WaitUntil([&] { return App.Get<CanvasGroup>(window + "/Body").Alpha() == 1; });
        App.Wait(0.5f);
        return App.Get<ui::InfiniteScrollView>(window + "/List").dataList();
    }
};

TEST_F(Lists, OverlappingRefreshesAddEachRowOnce) {
    const auto scene = AddScene("Old town", Quadrants(500));
    App.Await(Service<account::IUserService>().AddHistory(scene->TriggerId));

    // The history is opened, left and opened again without waiting, and then refreshed by hand, so
    // several fetches are under way at once for a single entry.
    for (const char* id : {"HistoryWindow", "MyScenesWindow", "HistoryWindow"})
        core::AppManager::SetView(core::ViewRequest::Open(id));
    App.Get<screens::HistoryWindow>("HistoryWindow").RefreshEntries();
    ASSERT_EQ(Rows("HistoryWindow").size(), 1);
    EXPECT_EQ(Rows("HistoryWindow")[0].cellSize, Vector2(0, 185 + 82));

    App.Tap("JOVButton");
    // Comes on top of the fetch that opening the window started.
    App.Get<screens::MyScenesWindow>("MyScenesWindow").GetDataAsync();
    EXPECT_EQ(Rows("MyScenesWindow").size(), 1);

    Backend.Kill();
    App.Tap("HistoryButton");
    EXPECT_EQ(Rows("HistoryWindow").size(), 1) << "an unchanged history needs no request";
}

TEST_F(Lists, AFailedFetchShowsOnlyTheSameUsersScenes) {
    AddScene("Old town", Quadrants(500));
    App.Tap("JOVButton");
    // Called for its wait: the scenes must have been fetched once, or there would be nothing to
    // show when the backend is gone.
    Rows("MyScenesWindow");
    const auto rowsWithoutTheBackend = [&] {
        App.Tap("MenuButton");
        App.Wait(0.5f);
        // Without this the service could answer from its cache and the fetch would not fail. The
        // window is left first, so that the tap below opens it anew.
        Service<content::ISceneService>().ClearCache();
        Backend.Kill();
        App.Tap("JOVButton");
        App.SaveScreenshot("my-scenes-loading");
        const auto rows = Rows("MyScenesWindow");
        EXPECT_FALSE(App.Logged.TakeErrors().empty());
        return rows.size();
    };
    EXPECT_EQ(rowsWithoutTheBackend(), 1);

    // Signing out and in again needs the backend; the function above stops it once more for the
    // second user, who must not see the first one's row.
    Backend.Start();
    App.Tap("MenuButton");
    App.Tap("LogoutButton");
    Visit(App, TakeOpenedPage(App));
    App.Wait(2);
    SignIn(App, Backend, "grace@example.com");
    EXPECT_EQ(rowsWithoutTheBackend(), 0);
}

TEST_F(Lists, WithoutRowsAListSaysWhetherItIsEmptyOrCouldNotBeFetched) {
    for (const auto& [button, window, empty] : {std::tuple{"HistoryButton", "HistoryWindow", "Nothing viewed yet"},
                                                {"JOVButton", "MyScenesWindow", "No scenes yet"}}) {
        Backend.Kill();
        App.Tap(button);
        WaitFor("Try Again");
        EXPECT_FALSE(App.Logged.TakeErrors().empty());
        // A failed fetch must not pass for an empty list, and the ring must have gone as well.
        EXPECT_FALSE(App.Sees(empty) || App.Find(std::string(window) + "/Ring").IsActive());
        Look(std::string(window) + "-failed");

        Backend.Start();
        // The same window fetches again without being reopened, and the message about the failure
        // has to give way to the one about the empty list.
        App.Tap("Try Again");
        WaitFor(empty);
        EXPECT_FALSE(App.Sees("Try Again"));
        Look(std::string(window) + "-empty");
    }
}

TEST_F(Lists, ARowShowsThePrintWhole) {
    const auto scene = AddScene("Old town", LoadImage(app::InstallFolder() / "content" / "print.jpg"));
    App.Await(Service<account::IUserService>().AddHistory(scene->TriggerId));
    App.Tap("HistoryButton");
    Rows("HistoryWindow");
    Look("history-print");

    const auto& field = *World::Current()
                             .FindAll<screens::ResponseCell>()
                             .at(0)
                             ->Owner()
                             .GetComponentInChildren<screens::ImageFieldController>();
    // Corner 0 is the lower left and corner 2 the upper right, so their differences give width and
    // height.
    const auto shown = field.ImageRectTransform().WorldCorners();
    const auto card = field.Owner().GetRect().WorldCorners();
    // The print is three wide to four high. Shown whole, it fills the card's height and leaves
    // equal margins on its left and right.
    EXPECT_NEAR((shown[2].x - shown[0].x) / (shown[2].y - shown[0].y), 0.75f, 0.01f);
    EXPECT_NEAR(shown[2].y - shown[0].y, card[2].y - card[0].y, 0.5f) << "as high as the card";
    EXPECT_NEAR(shown[0].x - card[0].x, card[2].x - shown[2].x, 0.5f) << "in its middle";

    App.Tap("JOVButton");
    Rows("MyScenesWindow");
    Look("my-scenes-print");
}

TEST_F(Lists, RecyclableItemsShowTheirRecords) {
    using namespace screens;
    const auto scene = AddScene("Old town", Quadrants(500));
    const auto trigger = App.Await(Service<content::ITriggerService>().GetById(scene->TriggerId));
    const auto like = App.Await(Service<account::IUserService>().AddLike(scene->TriggerId));
    App.Wait(1);
    // The item type appears in the return type alone and cannot be deduced, hence the calls
    // through operator(). Each item gets the same children, and the component text decides which
    // of them it uses.
    const auto build = [&]<class Item>(const std::string& component) -> Item& {
        return *App.Build("{name: Item, " + component +
                          ", SelectableElement: , children: [{name: A, Label: }, {name: B, Label: }, "
                          "{name: Picture, use: /templates/image_field}]}")
                    .GetComponent<Item>();
    };
    const auto text = [](const Component& item) {
        return item.Owner().FindChild("A")->GetComponent<Label>()->Text() + ": " +
               item.Owner().FindChild("B")->GetComponent<Label>()->Text();
    };

    auto& liked = build.operator()<RecyclableLikedResponseItem>(
        "RecyclableLikedResponseItem: {imageField: Picture, titleLabel: A, dateLabel: B}");
    liked.SetProperties({like, scene, trigger}, 0);
    EXPECT_EQ(text(liked), "Old town: just now");
    // The texts are there at once, but the picture arrives later.
    App.WaitUntil(
        [&] { return liked.Owner().GetComponentInChildren<ImageFieldController>()->GetTexture() != nullptr; });

    auto& mine = build.operator()<RecyclableSceneItem>(
        "RecyclableSceneItem: {imageField: Picture, titleLabel: A, statusLabel: B}");
    mine.SetProperties({scene, ""}, 0);
    EXPECT_EQ(text(mine), "Old town: Published | Modified just now");

    auto& video = build.operator()<RecycableContentItem>(
        "RecycableContentItem: {selectableItem: self, contentThumbnail: Picture, contentIcon: A}");
    const auto item = std::make_shared<content::Content>();
    // One record and one item serve both types, as when a row is reused: setting the properties
    // again has to switch the icon on for a video and keep it off for an image.
    for (const auto type : {content::ContentType::Image, content::ContentType::Video}) {
        item->Type = type;
        video.SetProperties({item, nullptr, true}, 0);
        EXPECT_EQ(video.Owner().FindChild("A")->IsActive(), type == content::ContentType::Video);
    }
    // Follows from the true passed with the properties above.
    EXPECT_TRUE(video.Owner().GetComponent<ui::SelectableElement>()->IsSelected());
}

}  // namespace

}  // namespace kestu::test
