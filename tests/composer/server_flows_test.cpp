/*
 * Plays through the composer's dealings with the server: saving, deleting, loading and watching
 * the trigger. The stub server is given its answers first, then the user's taps are made and the
 * dialogs that follow are answered. A stalled answer holds a request open, so that a test can act
 * in the meantime and release it later. The outcome is read from the screen, from the composer's
 * state and from the requests the server has counted.
 */
#include "composer/composer_fixture.h"
#include "composer/window/edit_scene_window.h"
#include "engine/canvas/label.h"
#include "engine/controls/toggle.h"

namespace kestu::test {
namespace {

// The name differs from those the tests give the scene, so seeing it proves that the server's
// answer was taken over.
constexpr const char* kSaved = R"({"id": "s", "sceneName": "As saved", "triggerId": "t"})";

class ServerFlows : public ComposerTest {
protected:
    // Waits until the dialog is gone as well, so that a later check for the same title cannot find
    // this one.
    void Answer(std::string_view title, std::string_view button) {
        WaitToSee(title);
        App.Tap(button);
        App.WaitUntil([&] { return !App.Sees(title); });
    }

    void OpenAndRename() {
        Open({{kText}});
        Composer.SetSceneName("Renamed");
    }
};

TEST_F(ServerFlows, LeavingAsksAboutUnsavedChanges) {
    OpenAndRename();
    // The rename is in the composer's working copy alone. The window's scene keeps its old name
    // until a save.
    EXPECT_EQ(App.Get<composer::EditSceneWindow>("EditSceneWindow").Scene()->Name, "New Scene");
    App.Back();
    Answer("Discard Unsaved Changes?", "Cancel");
    EXPECT_TRUE(App.Sees("Renamed"));
    App.Tap("Menu");
    Answer("Discard Unsaved Changes?", "Discard");
    EXPECT_TRUE(IsShown("MenuWindow"));
    EXPECT_FALSE(Composer.Scene());
}

TEST_F(ServerFlows, TheTriggerDecidesWhatSavingOffers) {
    // The trigger's answer is set before the scene opens, so that the composer finds this status
    // from the start.
    SetTrigger("Processing");
    OpenAndRename();
    App.Tap("DetailsButton");
    EXPECT_FALSE(App.Get<Toggle>("Published").IsInteractable());
    App.Tap("Save");
    Answer("Trigger Processing", "Save");
    Answer("Scene Saved", "Ok");
    // A scene whose trigger is still processing can be saved, but stays unpublished.
    EXPECT_FALSE(Composer.Scene()->Published || Composer.IsDirty());

    SetTrigger("Failed");
    Open();
    App.Tap("Save");
    Answer("Trigger Failed", "Delete Scene");
    // The deletion takes several requests, so they are counted only after the composer has let go
    // of the scene.
    App.WaitUntil([&] { return !Composer.Scene(); });
    EXPECT_EQ(CountRequests("DELETE /api/Trigger/t"), 1);
    EXPECT_EQ(CountRequests("DELETE /api/Scene/s"), 1);
}

TEST_F(ServerFlows, AFailedSaveKeepsTheEditsAndCanBeTriedAgain) {
    OpenAndRename();
    Server.Answer("/api/Scene/s", "", 500);
    App.Tap("Save");
    Answer("Publish Scene?", "Save & Publish");
    WaitToSee("Error Saving Scene");
    EXPECT_TRUE(Composer.IsDirty());
    EXPECT_FALSE(Composer.IsProcessing());
    App.Logged.TakeErrors();

    // Holds the second attempt open, so that the taps below fall in the middle of a save.
    Server.Stall("/api/Scene/s");
    App.Tap("Retry");
    // While the save is under way these three taps must do nothing: no further save, no question
    // about deleting and no details panel.
    App.Tap("Save");
    App.Tap("DeleteSceneButton");
    App.Tap("DetailsButton");
    EXPECT_FALSE(App.Sees("Delete Scene?") || IsShown("SceneInspectorPanel"));
    Server.Answer("/api/Scene/s", kSaved);
    Answer("Scene Saved", "Close Scene");
    // One request for the failed attempt and one for the retry. The tap on Save in between has
    // added none.
    EXPECT_EQ(CountRequests("PUT /api/Scene/s"), 2);
    EXPECT_THAT(Server.Requests(), testing::Contains(testing::HasSubstr(R"("sceneName":"Renamed","published":true)")));
    EXPECT_FALSE(IsShown("EditSceneWindow"));
}

TEST_F(ServerFlows, GoingBackShowsTheSavedSceneAndSkipsADeletedOne) {
    Open();
    App.Tap("Menu");
    // Opening again after the menu puts the scene into the window history twice, with the menu in
    // between.
    Open();
    App.Tap("Save");
    Answer("Publish Scene?", "Save");
    Answer("Scene Saved", "Ok");
    // The first step back reaches the menu, the second the earlier visit to the scene, which must
    // now show the saved state.
    App.Back();
    App.Back();
    WaitToSee("As saved");

    App.WaitUntil([&] { return !Composer.IsProcessing(); });
    App.Tap("DeleteSceneButton");
    Answer("Delete Scene?", "Delete");
    App.WaitUntil([&] { return IsShown("MyScenesWindow"); });
    // The history still leads through the deleted scene, so going back has to pass it by and end
    // at the AR window.
    App.Back();
    App.WaitUntil([&] { return IsShown("ARWindow"); });
    EXPECT_FALSE(IsShown("EditSceneWindow"));
}

TEST_F(ServerFlows, ASaveThatEndsAfterLeavingDisturbsNothing) {
    Open();
    Server.Stall("/api/Scene/s");
    // Called directly, which passes over the publishing question and leaves the request hanging
    // when the menu is opened.
    Composer.SaveScene();
    App.Tap("Menu");
    Server.Answer("/api/Scene/s", kSaved);
    // The answer still reaches the window's scene although the user has left, but without a dialog
    // about it.
    App.WaitUntil([&] { return App.Get<composer::EditSceneWindow>("EditSceneWindow").Scene()->Name == "As saved"; });
    EXPECT_FALSE(IsShown("ConfirmationDialogWindow"));
}

TEST_F(ServerFlows, EachStepOfAFailedDeletionCanBeTriedAgain) {
    Open({{}});
    Server.Answer("/api/Trigger/t", "", 500);
    Server.Answer("/api/Scene/s", "", 500);
    App.Tap("DeleteSceneButton");
    Answer("Delete Scene?", "Delete");
    WaitToSee("Error Deleting Trigger");
    // The trigger is deleted first, and the scene is not touched while that fails.
    EXPECT_EQ(CountRequests("DELETE /api/Scene/s"), 0);
    // Lets the trigger's deletion succeed, so that the retry gets as far as the scene, which still
    // answers with an error.
    SetTrigger("Success");
    App.Tap("Retry");
    Answer("Error Deleting Scene", "Cancel");
    App.Logged.TakeErrors();

    // The scene now has no trigger.
    Server.Answer("/api/Scene/s", kSaved);
    App.Tap("DeleteSceneButton");
    Answer("Delete Scene?", "Delete");
    App.WaitUntil([&] { return !Composer.Scene(); });
    // The failed attempt and its retry. The last deletion goes straight to the scene, as its
    // trigger is already gone.
    EXPECT_EQ(CountRequests("DELETE /api/Trigger/t"), 2);
}

TEST_F(ServerFlows, AFailedSetUpIsReportedAndCannotBeSavedOverTheScene) {
    Server.Answer("/api/Scene/s/content", "", 500);
    Open();
    Answer("Error Loading Scene", "Cancel");
    App.Logged.TakeErrors();
    App.Tap("DetailsButton");
    // Nothing has been built from the document, so there must be nothing to edit and no unsaved
    // mark.
    EXPECT_FALSE(IsShown("SceneInspectorPanel") || IsShown("AddButton") || Composer.IsDirty());

    Server.Answer("/api/Scene/s/content", "[]");
    // Save offers to load again here. Sending the empty working copy would replace the stored
    // scene with nothing.
    App.Tap("Save");
    Answer("Error Loading Scene", "Retry");
    WaitToSee("Hello");
    EXPECT_EQ(CountRequests("PUT /api/Scene/s"), 0);
}

TEST_F(ServerFlows, ASetUpThatIsOvertakenBuildsNothing) {
    Server.Stall("/api/Scene/s/content");
    StartOpening(Document({{kImage}}));
    App.WaitUntil([&] { return CountRequests("GET /api/Scene/s/content") == 1; });
    StartOpening(Document({{kText}}));
    // Releases the answer only after the second opening, so that the first set-up could still go
    // on from where it waited.
    Server.Answer("/api/Scene/s/content", "[]");
    WaitToSee("Hello");
    // Leaves a late first set-up time to add its picture. The counts below would then be two
    // instead of one.
    App.Wait(0.5f);
    EXPECT_EQ(Composer.Areas().size(), 1);
    EXPECT_EQ(Composer.GetAllComposerWidgets().size(), 1);
}

TEST_F(ServerFlows, TheWatchWarnsOfALowRatingUnlessTheSceneIsGone) {
    for (const bool leaves : {true, false}) {
        SetTrigger("Processing", 0);
        Open({{}});
        App.Wait(1);
        // The rating changes while the scene is open, so the composer has to learn of it by asking
        // the server again.
        SetTrigger("Success", 2);
        App.WaitUntil([&] { return Composer.Trigger()->VuforiaTrackingRating == 2; }, 30);
        if (leaves) App.Tap("Menu");
        // Long enough for the warning to appear, so that its absence after leaving means
        // something.
        App.Wait(10.5f);
        EXPECT_EQ(App.Sees("Low Tracking Rating"), !leaves);
    }
}

TEST_F(ServerFlows, AJustCreatedSceneWarnsOfALowRatingThatItsCheckFound) {
    // The create-scene window has waited for the check, so the trigger is no longer processing when the scene opens.
    const std::tuple<bool, int, bool> cases[] = {{true, 1, true}, {false, 1, false}, {true, 3, false}};
    for (const auto& [justCreated, rating, warned] : cases) {
        SetTrigger("Success", rating);
        StartOpening(Document({{}}), justCreated);
        App.Wait(10.5f);
        EXPECT_EQ(App.Sees("Low Tracking Rating"), warned) << justCreated << ", " << rating;
        // Closes the warning, which would otherwise still be on the screen for the next case.
        if (warned) Answer("Low Tracking Rating", "Ok");
    }
}

TEST_F(ServerFlows, TheStatusAndTheRatingAreExplained) {
    const struct {
        const char *Status, *HeldBy;
        int Rating;
        const char *Shown, *Title;
    } cases[] = {
        {"Success", "", 2, "Success", "Low Tracking Rating"},
        {"Success", "", 3, "Success", "Good Tracking Rating"},
        {"Success", "", 5, "Success", "Excellent Tracking Rating"},
        {"Failed", "", 5, "Failed", "Trigger Failed"},
        {"Failed", "h", 5, "Picture already used", "Picture Already Used"},
        {"Processing", "", 5, "Processing", "Trigger Processing"},
    };
    // With a successful trigger, 2 counts as low, 3 as good and 5 as excellent. A failed or
    // processing one is explained by its status, whatever the rating, and a failed one with a
    // holder gets its own wording.
    for (const auto& with : cases) {
        SetTrigger(with.Status, with.Rating, with.HeldBy);
        Open({{}});
        App.Tap("DetailsButton");
        EXPECT_EQ(App.Get<Label>("TriggerStatus").Text(), with.Shown);
        if (*with.HeldBy) {
            App.Wait(0.6f);
            App.SaveScreenshot("inspector-picture-used");
        }
        ScrollToAndTap(App, "RatingButton");
        Answer(with.Title, "Ok");
    }
}

TEST_F(ServerFlows, APictureOfAnotherUsersSceneIsSaidAtOnceAndTheSceneCanStillBeSaved) {
    SetTrigger("Processing", 0);
    Open({{kText}});
    // Changes the answer under the open scene, so the warning has to come from the composer's own
    // repeated check.
    SetTrigger("Failed", 5, "h");
    App.WaitUntil([&] { return Composer.Trigger()->IsHeldByAnother(); }, 30);
    App.Step(2);
    EXPECT_TRUE(App.Sees(
        "This picture is already used by another published scene, so scanning it won't show yours. Choose another "
        "picture for a new scene."));
    Answer("Picture Already Used", "Ok");

    App.Tap("Save");
    Answer("Picture Already Used", "Save");
    WaitToSee("Your scene was saved successfully.");
    // Unlike an ordinary failed trigger, this one leaves the scene worth keeping, so saving must
    // not delete anything.
    EXPECT_EQ(CountRequests("DELETE /api/Trigger/t"), 0);
    EXPECT_FALSE(Composer.Scene()->Published);
}

TEST_F(ServerFlows, APublishedSceneThatScanningCannotShowIsNotSavedSuccessfully) {
    // The trigger as the server has it after the save, which may itself have changed who holds the picture.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Success", "", "Your scene was saved successfully."},
        {"Failed", "h",
         "Your scene was saved. It is published, but scanning its picture won't show it: this picture is already used "
         "by another published scene."},
        {"Failed", "",
         "Your scene was saved. It is published, but scanning its picture won't show it: the trigger image failed "
         "processing."},
    };
    for (const auto& [status, heldBy, message] : cases) {
        // The scene opens with a good trigger, so that the save dialog offers to publish.
        SetTrigger("Success");
        Open({{kText}});
        // Changed after opening, so the composer still holds the earlier status. The right message
        // can come only from asking for the trigger anew once the scene is saved.
        SetTrigger(status, 5, heldBy);
        App.Tap("Save");
        Answer("Publish Scene?", "Save & Publish");
        WaitToSee(message);
        Answer("Scene Saved", "Ok");
    }
}

}  // namespace

}  // namespace kestu::test
