/*
 * Checks how deep links and push notifications reach the application and which of them open a
 * scene. The fixture listens to view requests and notes the trigger and the referrer of those for
 * the AR window, so the tests compare that list with what they sent. Links come from the backend
 * and are followed by a second start of the program, while notifications are sent through the
 * backend and picked up by polling. What arrives before there is a user waits until the test
 * becomes a guest.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "account/api/authentication_manager.h"
#include "account/links/deep_link_handler.h"
#include "account/links/share_sheet_window.h"
#include "account/profile/user_cache.h"
#include "ar/api/ar_window_properties.h"
#include "core/managers/app_manager.h"
#include "platform/push/push_service.h"
#include "support/driver.h"
#include "support/local_backend.h"
#include "ui/navigation/view_frame_controller.h"

namespace kestu::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Links : public testing::Test {
protected:
    void Start(std::string link = "") {
        App.emplace(DriverOptions{.Scene = "/scenes/links",
                                  .ConfigFile = Backend.ConfigurationFile(),
                                  .UserFolder = Device.Path(),
                                  .Link = std::move(link)});
        const auto note = [this](const core::ViewRequest& request) {
            // Requests with other properties, or with none, give a null pointer here and are not
            // noted.
            if (const auto* asked = dynamic_cast<ar::ARWindowProperties*>(request.Properties.get()))
                Opened.push_back(asked->TriggerId + " by " + asked->Referrer);
        };
        core::Signals::Get<core::ViewRequestSignal>().AddListener({nullptr, note});
        App->Wait(1);
    }

    void BecomeGuest() { account::AuthenticationManager::Instance()->RequestLoginAsGuest(); }

    std::string LinkTo(const std::string& metadata) const {
        // The metadata is put in as raw JSON, not as a string: "{}" gives {"metadata":{}}.
        const auto reply = Backend.Send("POST", Backend.Setting("linksUrl"), {}, R"({"metadata":)" + metadata + "}");
        return nlohmann::json::parse(reply.Body)["url"];
    }

    /// Starts the real program a second time.
    void Follow(const std::string& link) {
        const auto program = app::InstallFolder() / "bin" / "kestu";
        // env -i starts it with an empty environment, so it has to find the running application
        // through the data folder it is given.
        const auto command =
            fmt::format("env -i '{}' --data-dir '{}' '{}'", program.string(), Device.Path().string(), link);
        EXPECT_EQ(std::system(command.c_str()), 0);
        App->Wait(1);
    }

    void Push(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "push");
        ASSERT_EQ(Backend.Run(arguments), 0);
        // One second more than the polling interval, so that a poll falls within the wait. With
        // the application closed there is nothing to wait for.
        if (App) App->Wait(platform::PushService::kPollSeconds + 1);
    }

    LocalBackend Backend;
    TemporaryFolder Device;
    std::vector<std::string> Opened;
    std::optional<Driver> App;
};

TEST_F(Links, TheFirstWaitsForTheUserAndLaterOnesReachTheRunningApplication) {
    // The link given at the start names no trigger, so it does not take the waiting place. The
    // next one does, and the third is dropped, because a link is already waiting.
    Start(LinkTo("{}"));
    Follow(LinkTo(R"({"trigger_id":"first"})"));
    Follow(LinkTo(R"({"trigger_id":"dropped"})"));
    EXPECT_THAT(Opened, IsEmpty());
    BecomeGuest();
    EXPECT_THAT(Opened, ElementsAre("first by Deep Link"));
    EXPECT_TRUE(App->Logged.Contains("viewed by " + account::GuestId()));

    for (const char* metadata : {R"({"other":"x"})", R"({"trigger_id":""})", R"({"trigger_id":"next"})"})
        Follow(LinkTo(metadata));
    EXPECT_THAT(Opened, ElementsAre("first by Deep Link", "next by Deep Link"));

    for (const char* bad :
         {"file:///etc/passwd", "https://elsewhere.invalid/links/unknown", "https://a.invalid/%2e%2e"}) {
        Follow(bad);
        EXPECT_THAT(App->Logged.TakeErrors(), ElementsAre(HasSubstr("Branch Error"))) << bad;
    }
    App.reset();
    // With the application gone nobody takes the link, and the caller learns so from the result.
    EXPECT_FALSE(platform::LinkInbox::HandOver(Device.Path() / "data", "https://example.com/1"));
}

TEST_F(Links, ASharedLinkIsShownCopiedAndLeadsBackToItsTrigger) {
    Start();
    BecomeGuest();
    const auto share = [&] {
        App->Await(account::DeepLinkHandler::Instance()->CreateAndShareDeepLink("scene", "Owl", "picture", "owl"));
    };
    share();
    App->Tap("Copy Link");
    App->SaveScreenshot("share_sheet");
    const std::string link = Input::Current().Text().Clipboard();
    EXPECT_TRUE(App->Sees(link));
    EXPECT_THAT(Backend.Send("GET", link).Body, HasSubstr("Check out Owl in the AR using the Kestu app."));
    App->Tap("Close");

    App.reset();
    Start(link);
    BecomeGuest();
    EXPECT_THAT(Opened, ElementsAre("owl by Deep Link"));

    Backend.Kill();
    share();
    EXPECT_THAT(App->Logged.TakeErrors(), ElementsAre(HasSubstr("Share Error")));
    EXPECT_FALSE(App->Find("ShareSheetWindow").IsActive());
}

TEST_F(Links, ANotificationInFocusAsksAndTheLastWaitsForTheUser) {
    Start();
    Push({"--title", "Dropped", "--trigger-id", "dropped"});
    // Of notifications the last one waits, unlike links, where the first does.
    Push({"--title", "Waiting", "--body", "Look", "--trigger-id", "waiting"});
    EXPECT_FALSE(App->Sees("Waiting"));
    BecomeGuest();
    // As the login window does next, which is then behind the dialog.
    core::AppManager::SetView(core::ViewRequest::Open("ARWindow"));
    App->Wait(1);
    // The dialog has to survive the change of window beneath it.
    EXPECT_TRUE(App->Sees("Waiting") && App->Sees("Look"));
    App->Tap("Cancel");
    EXPECT_EQ(App->Get<ui::ViewFrameController>("Frame").CurrentWindow()->Id(), "ARWindow");
    EXPECT_FALSE(App->Find("LoginWindow").IsActive());

    Push({"--title", "News"});
    // Without a trigger there is nothing to view, so the dialog offers no choice.
    EXPECT_FALSE(App->Sees("Cancel"));
    App->Tap("Ok");
    Push({"--title", "Asked", "--trigger-id", "asked"});
    App->Tap("View");
    Push({"--title", "Quiet", "--trigger-id", "quiet", "--silent"});
    EXPECT_THAT(Opened, ElementsAre("asked by Push Notification", "quiet by Push Notification"));
}

TEST_F(Links, WhatComesInTheBackgroundWaitsInTheTrayAndOpensWithoutAQuestion) {
    Start();
    App.reset();
    Push({"--title", "While closed", "--trigger-id", "closed"});
    Start();
    BecomeGuest();

    Backend.Kill();
    // Polls that fail for twelve seconds must not end the polling: the notification sent after the
    // backend's return still has to arrive.
    App->Wait(12);
    Backend.Start();
    World::Current().SetFocused(false);
    Push({"--title", "A new scene", "--body", "The owl has learnt to fly.", "--trigger-id", "away"});
    World::Current().SetFocused(true);
    App->SaveScreenshot("notification");
    // Regaining the focus alone opens nothing. It takes a tap on the notification.
    EXPECT_THAT(Opened, IsEmpty());

    App->Tap("A new scene");
    EXPECT_TRUE(App->Sees("While closed"));
    App->Tap("DismissNotification");
    EXPECT_FALSE(App->Sees("While closed"));
    EXPECT_THAT(Opened, ElementsAre("away by Push Notification"));
}

}  // namespace

}  // namespace kestu::test
