/*
 * Checks how windows, dialogs and panels follow one another when they are requested by code, by
 * buttons or with the back key. The fixture starts the windows scene and opens ARWindow, so each
 * test begins with that window in front and LoginWindow behind it in the history. Requests go
 * through AppManager, and the tests then read which windows are active and whether the frame takes
 * input. Input is blocked while a transition runs, so helpers with Settle in them wait it out, and
 * tests about the transition itself use the plain calls.
 */
#include <gmock/gmock.h>

#include "core/channels/global_event_channels.h"
#include "core/managers/app_manager.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/icon.h"
#include "screens/api/login_window_properties.h"
#include "support/sign_in.h"
#include "ui/dialogs/progress_dialog_window.h"
#include "ui/navigation/view_frame_controller.h"

namespace kestu::test {
namespace {

using core::ViewRequest;
using testing::ElementsAre;
using testing::HasSubstr;

class Navigation : public testing::Test {
protected:
    Navigation() { Request(ViewRequest::Open("ARWindow")); }

    // For use from a test's body only: a callback that runs inside a tap should call SetView
    // itself, as this also lets time pass.
    void Request(ViewRequest request) {
        core::AppManager::SetView(std::move(request));
        Settle();
    }
    // Longer than a transition, which is still running 0.25 s after a tap.
    void Settle() { App.Wait(0.6f); }
    void TapAndSettle(std::string_view label) {
        App.Tap(label);
        Settle();
    }

    /// The active windows, back to front.
    static std::vector<std::string> Shown() {
        // Finds active windows only, so a window that has finished closing drops out of the list.
        // Panels are not windows and do not appear.
        std::vector<std::string> ids;
        for (const auto& window : World::Current().FindAll<ui::IWindowBehaviour>()) ids.push_back(window->Id());
        return ids;
    }
    // The frame blocks input by disabling its raycaster, so this is false during a transition.
    bool TakesInput() { return App.Get<InputRaycaster>("Frame").IsEnabled(); }
    bool IsHighlighted(const std::string& button) { return App.Get<Icon>(button + "/Icon").GetColor() != kBlack; }
    // The note is copied into the callback, but the callback writes to this fixture's Notes and
    // must not outlive it.
    Callback<> Noting(std::string note) {
        return {nullptr, [this, note] { Notes.push_back(note); }};
    }

    Driver App{{.Scene = "/scenes/windows"}};
    std::vector<std::string> Notes;
};

TEST_F(Navigation, WindowsOpenFromTheBarAndGoBackThroughTheHistory) {
    EXPECT_TRUE(IsHighlighted("ARButton"));
    App.Tap("Menu");
    App.Wait(0.25f);
    EXPECT_FALSE(TakesInput());
    // Reads the slide halfway: the window is still 168 to the side, and input stays blocked until
    // it arrives.
    EXPECT_EQ(App.Find("MenuWindow").GetRect().AnchoredPosition().x, 168) << "a little over half of 360";
    Settle();
    EXPECT_TRUE(TakesInput());
    EXPECT_THAT(Shown(), ElementsAre("MenuWindow"));
    EXPECT_TRUE(IsHighlighted("MenuButton") && !IsHighlighted("ARButton"));

    // A request for the window already in front is dropped with a message. It leaves no second
    // entry in the history, as a single Back returns to ARWindow.
    TapAndSettle("Menu");
    EXPECT_TRUE(App.Logged.Contains("MenuWindow is already open.  Ignoring request."));
    TapAndSettle("Back");
    EXPECT_THAT(Shown(), ElementsAre("ARWindow"));
    App.Back();
    EXPECT_THAT(Shown(), ElementsAre("LoginWindow")) << "the first window of all";
    EXPECT_FALSE(IsHighlighted("ARButton"));
}

TEST_F(Navigation, ALockedWindowQueuesOthersOfItsPriorityOnly) {
    // Editor is locked, so History and Menu have to wait in the queue. Picker has a higher
    // priority and opens over Editor at once.
    Request(ViewRequest::Open("Editor"));
    Request(ViewRequest::Enqueue("HistoryWindow"));
    TapAndSettle("Menu");
    TapAndSettle("Menu");
    TapAndSettle("Pick");
    EXPECT_THAT(Shown(), ElementsAre("Editor", "Picker"));

    // Closing goes through Picker, Editor and then the queue in the order of the requests. Menu
    // was tapped twice but comes up once, and ARWindow returns when the queue is empty.
    for (const char* next : {"Editor", "HistoryWindow", "MenuWindow", "ARWindow"}) {
        App.Back();
        Settle();
        EXPECT_THAT(Shown(), ElementsAre(next));
    }
    EXPECT_FALSE(App.Find("HighWindows/Overlay").IsActive());
}

TEST_F(Navigation, ADialogOverAHighWindowGivesItTheBackKeyAgain) {
    TapAndSettle("Pick");
    Request(ViewRequest::ConfirmationDialog("Sure?", "Really", Noting("yes"), Noting("no")));
    EXPECT_THROW(App.Tap("Pick"), std::runtime_error) << "the overlay covers it";
    // The first key press answers the dialog with its cancel action. The second, with no wait
    // between, must already reach Picker and close it.
    App.Back();
    App.Back();
    Settle();
    EXPECT_THAT(Notes, ElementsAre("no"));
    EXPECT_THAT(Shown(), ElementsAre("ARWindow"));
}

TEST_F(Navigation, AWindowThatOpensBehindADialogStillTakesTheLastOnesPlaceOrWaitsForItsLock) {
    // The window is requested while a dialog is in front, and its effect is looked at once the
    // dialog has gone.
    const auto openBehindADialog = [&](const char* id) {
        Request(ViewRequest::ConfirmationDialog("News", "Something"));
        Request(ViewRequest::Open(id));
        TapAndSettle("Ok");
    };
    openBehindADialog("Editor");
    EXPECT_THAT(Shown(), ElementsAre("Editor"));
    // Editor is locked, so this time the window waits in the queue and appears when Editor closes.
    openBehindADialog("MenuWindow");
    EXPECT_THAT(Shown(), ElementsAre("Editor"));
    App.Back();
    Settle();
    EXPECT_THAT(Shown(), ElementsAre("MenuWindow"));
}

TEST_F(Navigation, AWindowShownAgainWhileItSlidesOutEndsUpShown) {
    Request(ViewRequest::Open("MenuWindow"));
    App.Back();
    // Long enough for the slide to be under way, too short for it to end. The end of the abandoned
    // exit must not hide the window afterwards, hence the checks of alpha, position and
    // visibility.
    App.Wait(0.2f);
    Request(ViewRequest::Open("MenuWindow"));
    EXPECT_THAT(Shown(), ElementsAre("MenuWindow"));
    EXPECT_EQ(App.Get<CanvasGroup>("MenuWindow").Alpha(), 1);
    EXPECT_EQ(App.Find("MenuWindow").GetRect().AnchoredPosition(), Vector2());
    EXPECT_TRUE(App.Get<ui::IViewBehaviour>("MenuWindow").IsVisible());
    EXPECT_TRUE(TakesInput());
}

TEST_F(Navigation, NeitherARefusedRecordNorADestroyedWindowLeavesInputBlocked) {
    // The dialog needs a record of its own type, so a plain one is refused: an error is logged,
    // the dialog stays closed and input stays on.
    Request(ViewRequest::Open(ui::kConfirmationDialogId, std::make_shared<ui::WindowProperties>()));
    EXPECT_THAT(App.Logged.TakeErrors(),
                ElementsAre(HasSubstr("Properties passed have wrong type! (kestu::ui::WindowProperties instead of")));
    EXPECT_THAT(Shown(), ElementsAre("ARWindow"));
    EXPECT_TRUE(TakesInput());

    // No settling here, because Picker has to be destroyed in the middle of its opening. No
    // transition is left to finish, yet input must come back and the overlay must go.
    App.Tap("Pick");
    App.Find("Picker").Destroy();
    App.Step(2);
    EXPECT_TRUE(TakesInput());
    EXPECT_FALSE(App.Find("HighWindows/Overlay").IsActive());
    // Destroying a window also takes it off the register, so a later request is merely logged.
    Request(ViewRequest::Open("Picker"));
    EXPECT_TRUE(App.Logged.Contains("Picker view is not registered..."));
}

TEST_F(Navigation, AWindowThatThrowsDoesNotLeaveInputBlocked) {
    // Throws at two points: when it is handed a record, and when it is asked to hide.
    struct Faulty : ui::WindowBehaviour<> {
        void OnPropertiesSet() override { throw std::runtime_error("it broke"); }
        void OnHideRequested() override { throw std::runtime_error("it broke"); }
    };
    auto& frame = App.Get<ui::ViewFrameController>("Frame");
    // Built inactive, so the window stays hidden until the frame opens it.
    frame.RegisterWindow("Faulty", App.Build("active: false", &App.Find("DefaultWindows")).AddComponent<Faulty>());

    EXPECT_THROW(frame.OpenWindow("Faulty", std::make_shared<ui::WindowProperties>()), std::runtime_error);
    EXPECT_TRUE(TakesInput());
    // Opened without a record, it gets past the first throw and can then fail while closing. The
    // exception reaches the caller both times, but input has to be on again.
    frame.OpenWindow("Faulty");
    EXPECT_THROW(frame.CloseWindow("Faulty"), std::runtime_error);
    EXPECT_TRUE(TakesInput());
}

TEST_F(Navigation, AWindowCannotLiftTheBlockDuringATransitionAndKeepsItsPriority) {
    const auto record = std::make_shared<ui::WindowProperties>();
    record->Priority = ui::WindowPriority::High;
    // Called directly rather than through Request, which would wait until the transition is over.
    core::AppManager::SetView(ViewRequest::Open("MenuWindow", record));
    auto& menu = App.Get<ui::IWindowBehaviour>("MenuWindow");
    // During a transition a window's own request cannot switch input on. Once settled, its request
    // to block is obeyed.
    menu.BlockRequest.Raise(false);
    EXPECT_FALSE(TakesInput());
    // The record asks for High, but the priority the window was set up with wins.
    EXPECT_EQ(menu.Priority(), ui::WindowPriority::Default);
    Settle();
    menu.BlockRequest.Raise(true);
    EXPECT_FALSE(TakesInput());
}

TEST_F(Navigation, PanelsComeAndGoBesideTheWindows) {
    const auto& frame = App.Get<ui::ViewFrameController>("Frame");
    App.Tap("Inspect");
    EXPECT_TRUE(frame.IsPanelOpen("Inspector"));
    core::GlobalEventChannels::HidePanel("Inspector");
    // A refresh passes a record to a panel and does not open a hidden one.
    Request(ViewRequest::Refresh("Inspector", std::make_shared<ui::PanelProperties>()));
    EXPECT_FALSE(App.Sees("Inspector panel"));
    // Panels have no queue to wait in, so enqueueing one shows it at once, and the active window
    // stays as it was.
    Request(ViewRequest::Enqueue("Inspector"));
    EXPECT_TRUE(App.Sees("Inspector panel"));
    EXPECT_THAT(Shown(), ElementsAre("ARWindow"));
}

TEST_F(Navigation, AGuestIsAskedToSignInAndTheLoginWindowLearnsWhatFor) {
    TapAndSettle("History");
    EXPECT_TRUE(App.Sees("Response history is only available for logged in users."));
    TapAndSettle("Cancel");
    EXPECT_THAT(Shown(), ElementsAre("ARWindow"));

    TapAndSettle("History");
    TapAndSettle("Login");
    EXPECT_THAT(Shown(), ElementsAre("LoginWindow"));
    // The login window keeps the request that led to it, so it can go on to the window the guest
    // wanted. The cast gives null if the record is of another type, and the assertion ends the
    // test before it is used.
    const auto record = std::dynamic_pointer_cast<screens::LoginWindowProperties>(
        App.Get<ui::WindowBehaviour<>>("LoginWindow").Properties());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->RedirectOnLogin.value().Id, "HistoryWindow");

    SignInWithToken(App);
    TapAndSettle("History");
    EXPECT_THAT(Shown(), ElementsAre("HistoryWindow"));
}

using Dialogs = Navigation;

TEST_F(Dialogs, ANoticeIsClosedOnlyByItsOneButton) {
    Request(ViewRequest::ConfirmationDialog("Saved", std::string(3000, 'x')));
    EXPECT_FALSE(App.Sees("Cancel"));
    // With no cancel button, the back key has no answer to give and is ignored.
    App.Back();
    Settle();
    EXPECT_TRUE(App.Sees("Saved"));
    TapAndSettle("Ok");  // However long the message, the button stays on the screen.
    EXPECT_THAT(Shown(), ElementsAre("ARWindow"));
}

TEST_F(Dialogs, AnActionMayOpenTheSameDialogAgain) {
    const auto askAgain = [this] {
        // Runs inside the tap on Ok, while the first dialog is being closed, so it makes its
        // request without waiting.
        core::AppManager::SetView(ViewRequest::ConfirmationDialog("Second", "", Noting("done"), {}, "Retry"));
    };
    Request(ViewRequest::ConfirmationDialog("First", "", {nullptr, askAgain}));
    TapAndSettle("Ok");
    EXPECT_TRUE(App.Sees("Second"));
    // Closing the first dialog must not take away the overlay that the second now needs.
    EXPECT_TRUE(App.Find("AlertWindows/Overlay").IsActive());
    TapAndSettle("Retry");
    EXPECT_THAT(Notes, ElementsAre("done"));
    EXPECT_THAT(Shown(), ElementsAre("ARWindow"));
}

TEST_F(Dialogs, ProgressRunsUntilItIsCompletedOrCancelled) {
    Request(ViewRequest::ProgressDialog("", "Uploading", false, Noting("finished")));
    const auto dialog = ui::ProgressDialogWindow::Instance();
    // An empty title hides its label.
    EXPECT_FALSE(App.Find("ProgressDialogWindow/Title").IsActive());
    // Progress beyond 1 is held at 1, a full ring.
    dialog->SetProgress(1.5f);
    App.Back();
    EXPECT_EQ(App.Get<Shape>("Ring/Arc").FillAmount(), 1);
    // This dialog cannot be cancelled, so Back is ignored and no button is shown until
    // SetCompleted brings up Ok.
    EXPECT_FALSE(App.Sees("Cancel") || App.Sees("Ok"));
    dialog->SetCompleted();
    TapAndSettle("Ok");

    Request(ViewRequest::ProgressDialog("Working", "", true, {}, Noting("cancelled")));
    // No progress has been set this time. The arc is only partly filled, so the full ring of the
    // previous use has not been carried over.
    EXPECT_THAT(App.Get<Shape>("Ring/Arc").FillAmount(), testing::AllOf(testing::Ge(0.2f), testing::Le(0.8f)));
    EXPECT_TRUE(App.Sees("Cancel") && !App.Sees("Ok"));
    App.Back();
    Settle();
    EXPECT_THAT(Notes, ElementsAre("finished", "cancelled"));
    EXPECT_THAT(Shown(), ElementsAre("ARWindow"));
}

}  // namespace

}  // namespace kestu::test
