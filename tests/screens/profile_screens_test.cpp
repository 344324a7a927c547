#include <gmock/gmock.h>

#include "core/json/json.h"
#include "core/managers/app_manager.h"
#include "engine/image/codec.h"
#include "platform/crypto.h"
#include "screens/images/image_field_controller.h"
#include "support/pixels.h"
#include "support/sign_in.h"
#include "support/stub_server.h"

namespace kestu::test {
namespace {

constexpr const char* kProfilePath = "/api/User/profile";
constexpr const char* kProfile =
    R"({"firstName":"Ada","lastName":"Byron","emailAddress":"ada@example.com","region":"NZ",
    "interests":[{"entryId":"Art"},{"entryId":"Film","id":"2020-06-15T12:00:00Z"},{"entryId":"Cooking"}]})";

class ProfileScreens : public testing::Test {
protected:
    void WaitToSee(std::string_view text) {
        App.WaitUntil([&] { return App.Sees(text); });
    }

    StubServer Server;
    Driver App{{.Size = {412, 915}, .ConfigFile = Server.ConfigurationFile()}};
};

TEST_F(ProfileScreens, ASaveKeepsWhatTheFormDoesNotShowAndAFailedOneChangesNothing) {
    Server.Answer(kProfilePath, kProfile);
    Server.Answer("/ada.png", EncodePng(Quadrants(64)));
    SignInWithToken(App, "token",
                    "e30." + platform::ToBase64Url(R"({"picture":")" + Server.Url("/ada.png") + "\"}") + ".");
    App.Tap("Menu");
    WaitToSee("Ada Byron");
    App.WaitUntil(
        [&] { return App.Get<screens::ImageFieldController>("Avatar/Picture").GetCanvasGroup().Alpha() == 1; });
    App.SaveScreenshot("menu_picture");

    App.Tap("Avatar");
    App.Tap("LastName");
    App.Type("-King");
    App.Tap("Art");
    App.Tap("Travel");
    Server.Answer(kProfilePath, "", 500);
    App.Tap("Save");
    WaitToSee("Save Failed");
    App.Tap("Ok");
    App.Wait(1);
    App.SaveScreenshot("edit_profile_large");

    const std::string request = Server.Requests().back();
    const core::Json sent = core::ParseJson(request.substr(request.find("\r\n\r\n")));
    EXPECT_EQ(sent["lastName"], "Byron-King");
    EXPECT_EQ(sent["region"], "NZ");
    EXPECT_EQ(sent["phoneNumber"], "");
    EXPECT_THAT(sent["interests"].dump(),
                testing::MatchesRegex(R"(.."entryId":"Film","id":"2020-06-1.*Cooking.*Travel.*)"));

    App.Tap("Back");
    WaitToSee("Ada Byron");
}

TEST_F(ProfileScreens, AProfileThatCannotBeReadLeavesTheMenuAWayOut) {
    Server.Answer(kProfilePath, "{broken");
    SignInWithToken(App);
    App.Tap("Menu");
    WaitToSee("Guest");
    EXPECT_TRUE(App.Sees("Login or Register"));
    App.Wait(1);
    EXPECT_FALSE(App.Logged.TakeErrors().empty());
}

TEST_F(ProfileScreens, SaveDoesNothingWhileTheFormIsStillLoading) {
    Server.Stall(kProfilePath);
    SignInWithToken(App);
    core::AppManager::SetView(core::ViewRequest::Open("EditProfileWindow"));
    App.Tap("Save");
    Server.Answer(kProfilePath, kProfile);
    WaitToSee("New Zealand");
    EXPECT_FALSE(App.Sees("Save Failed"));
}

TEST_F(ProfileScreens, AFormThatCouldNotBeFilledIsNeverSavedOverTheProfile) {
    Server.Answer(kProfilePath, "", 500);
    SignInWithToken(App);
    core::AppManager::SetView(core::ViewRequest::Open("EditProfileWindow"));
    App.Tap("FirstName");
    Server.Answer(kProfilePath, kProfile);
    App.Tap("Save");
    WaitToSee("Save Failed");
    App.Tap("Ok");
    EXPECT_THAT(Server.RequestLines(), testing::Each(testing::StartsWith("GET")));
}

}  // namespace

}  // namespace kestu::test
