/*
 * Tests a scene over the camera picture in two ways: found by filming its print, and opened by id
 * from a notification and then from a link. The first test moves the camera and compares where the
 * area is drawn with TruePixelOf, which works from the simulated camera's own pose. The second
 * keeps the desk empty, so the scene hangs in mid-air, and shares one user folder between two runs
 * of the app. Both check the events that reach the backend.
 */
#include <set>

#include "ar/session/kestu_trackable_handler.h"
#include "core/managers/app_manager.h"
#include "engine/canvas/icon.h"
#include "platform/camera/device_camera.h"
#include "platform/push/push_service.h"
#include "support/pixels.h"
#include "support/sign_in.h"

namespace kestu::test {
namespace {

using platform::DeviceCamera;
using testing::IsSupersetOf;

// Sorted and with repeats kept, so a test can list the events in alphabetical order and would
// notice one sent twice.
std::multiset<std::string> EventsOf(const LocalBackend& backend) {
    std::multiset<std::string> events;
    for (const Fields& event : backend.Events()) events.insert(event.at("cid") + ' ' + event.at("evt"));
    return events;
}

ar::KestuTrackableHandler& Trackable() {
    return *World::Current().FindFirst<ar::KestuTrackableHandler>();
}

/// Where the desk itself, which knows the truth, shows a point of the print's space.
Vector2 TruePixelOf(Vector3 point) {
    const tracking::Pose pose = DeviceCamera::Current().Viewpoint().DevicePose();
    const auto vector = [](const tracking::Vector& each) { return Vector3(each.X, each.Y, each.Z); };
    // 300 units of the print are one unit of the desk. With the vector on the left, the product
    // holds its dot products with the three axes: how far right, up and ahead of the camera the
    // point lies.
    const Vector3 seen =
        (point / 300.f - vector(pose.Position)) * glm::mat3(vector(pose.Right), vector(pose.Up), vector(pose.Forward));
    // The screen is 360 by 640 and half its width spans 30 degrees, so the scale is 180 / tan(30)
    // = 311.8 pixels. A point 1 to the right and 2 ahead is at x = 180 + 0.5 * 311.8 = 335.9. The
    // point must lie ahead of the camera.
    return Vector2(180, 320) + Vector2(seen) / seen.z * 180.f / std::tan(glm::radians(30.f));
}

TEST(Journeys, Scan) {
    const LocalBackend backend(Demo::With);
    Driver app({.ConfigFile = backend.ConfigurationFile()});
    DeviceCamera& camera = DeviceCamera::Current();
    const auto settle = [&](bool onPrint) {
        app.WaitUntil([&] { return Trackable().IsTracked() == onPrint; });
        app.Wait(0.55f);
    };

    app.WaitUntil([&] { return app.Sees("Watch the flight"); }, 60);
    settle(true);
    tracking::Viewpoint view = camera.Viewpoint();
    const auto turnTo = [&](double heading, double tilt) {
        for (int step = 0; step < 10; ++step, app.Step(2)) {
            // Shares what is left among the steps that are left, which makes equal steps that end
            // on the target: from 0 to 20 it is 20 / 10 = 2, then 18 / 9 = 2, and at last 2 / 1.
            view.Orbit((heading - view.Heading) / (10 - step), (tilt - view.Tilt) / (10 - step));
            camera.SetViewpoint(view);
        }
        app.Step(6);
    };
    turnTo(0, 0);
    app.Wait(0.5f);
    app.SaveScreenshot("scan_head_on");
    EXPECT_LT(glm::distance(app.PointOn("Area 1", {0, 1}), TruePixelOf({-150, 0, 200})), 0.5f);

    turnTo(20, 45);
    app.SaveScreenshot("scan_at_an_angle");
    EXPECT_LT(glm::distance(app.PointOn("Area 1", {0, 1}), TruePixelOf({-150, 0, 200})), 0.5f);
    // The opposite corner as well, since a wrong scale or turn could leave one corner in place.
    EXPECT_LT(glm::distance(app.PointOn("Area 1", {1, 0}), TruePixelOf({150, 0, -200})), 0.5f);
    const Transform& card = app.Find("Welcome card").GetTransform();
    // The area lies flat on the print: its y runs along the print's z, and its depth, negated, is
    // the height. A card at (0, 50, -10) gives (-125, 10, 50), a spot to the left of its origin.
    const Vector2Int margin =
        TruePixelOf(Vector3(card.LocalPosition().x - 125, -card.LocalPosition().z, card.LocalPosition().y));
    const Pixel withScene = app.Screenshot().At(margin.x, margin.y);
    EXPECT_GT(std::min({withScene.R, withScene.G, withScene.B}), 200);

    app.Tap("Watch the flight button");
    app.WaitUntil([&] { return app.Sees("Sunrise over the lake") && !app.Sees("Welcome aboard!"); });
    app.Wait(1);
    app.SaveScreenshot("scan_second_page");
    EXPECT_EQ(app.Get<Icon>("ARWindow/Back/Icon").GetIcon(), "arrow_back");
    app.Back();
    app.WaitUntil([&] { return app.Sees("Welcome aboard!") && !app.Sees("Sunrise over the lake"); });
    EXPECT_EQ(app.Get<Icon>("ARWindow/Back/Icon").GetIcon(), "close");

    tracking::Viewpoint away = view;
    away.X += 6;
    camera.SetViewpoint(away);
    settle(false);
    app.SaveScreenshot("scan_off_the_print");
    EXPECT_THAT(app.PointOn("Area 1"), IsNear(Vector2(180, 320)));
    camera.SetViewpoint(view);
    settle(true);
    EXPECT_LT(glm::distance(app.PointOn("Area 1", {0, 1}), TruePixelOf({-150, 0, 200})), 0.5f);

    app.Tap("Like");
    app.WaitUntil([&] { return app.Sees("Likes are only available for logged in users."); });
    app.Tap("Cancel");
    camera.SetViewpoint(away);
    settle(false);
    app.Tap(app.PointOn("ARWindow/Back"));
    app.WaitUntil([&] { return app.Sees("Point the camera at a Kestu picture") && !app.Sees("Welcome aboard!"); });
    app.WaitUntil([&] { return EventsOf(backend).size() >= 3; });
    // Only one Scan, although the print was lost and found again, and nothing for the like that
    // the guest was refused.
    EXPECT_THAT(EventsOf(backend), testing::ElementsAre("demo Click", "demo Close", "demo Scan"));
}

TEST(Journeys, OpenById) {
    const LocalBackend backend(Demo::With);
    const TemporaryFolder device;
    const auto showsInMidAir = [](Driver& app) {
        app.WaitUntil([&] { return app.Sees("Welcome aboard!") && Trackable().IsTracked(); }, 600);
        EXPECT_EQ(Trackable().Name(), "Trackable demo");
        EXPECT_THAT(app.PointOn("Area 1"), IsNear(Vector2(180, 320)));
    };
    DriverOptions options{.ConfigFile = backend.ConfigurationFile(), .UserFolder = device.Path(), .PastLogin = false};
    {
        Driver app(options);
        // Leaves nothing to track, so the scene can only come from its id.
        DeviceCamera::Current().LayOnDesk({});
        app.WaitUntil([&] { return app.Sees("Point the camera at a Kestu picture"); });
        SignIn(app, backend);
        ASSERT_EQ(backend.Run({"push", "--title", "Balloons", "--trigger-id", "demo"}), 0);
        // Two polls and a little more, as the message may just miss one.
        app.WaitUntil([&] { return app.Sees("Balloons"); }, 2 * platform::PushService::kPollSeconds + 1);
        app.Tap("View");
        showsInMidAir(app);

        app.Tap("Like");
        app.WaitUntil([&] { return app.Get<Icon>("Like/Icon").GetIcon() == "favorite"; });
        app.Wait(1);
        app.SaveScreenshot("mid_air");
        app.Tap("Share");
        app.Tap("Copy Link");
        options.Link = Input::Current().Text().Clipboard();
        app.WaitUntil([&] { return EventsOf(backend).contains("demo Share"); });
    }

    Driver app(options);
    DeviceCamera::Current().LayOnDesk({});
    showsInMidAir(app);
    app.WaitUntil([&] { return app.Find("ARWindow/Like").IsActive(); });
    EXPECT_EQ(app.Get<Icon>("Like/Icon").GetIcon(), "favorite");

    // It stays where it was put, until the user looks away from that.
    tracking::Viewpoint view = DeviceCamera::Current().Viewpoint();
    view.Move(0.1, 0);
    DeviceCamera::Current().SetViewpoint(view);
    // It began at x = 180, the middle of the screen; a scene that followed the camera would still
    // be there.
    app.WaitUntil([&] { return app.PointOn("Area 1").x < 170; }, 600);
    view.Move(2, 0);
    DeviceCamera::Current().SetViewpoint(view);
    app.WaitUntil([&] { return Trackable().IsAttachedToCamera(); }, 600);

    const Fields user{{"authorization", "Bearer " + backend.SignIn().AccessToken}};
    EXPECT_THAT(backend.Send("GET", backend.Setting("kestuAPIUrl") + "User/profile/history", user).Body,
                testing::HasSubstr(R"("responseId":"demo")"));
    EXPECT_THAT(EventsOf(backend), IsSupersetOf({"demo Push Notification", "demo Liked", "demo Deep Link"}));
    core::AppManager::SetView(core::ViewRequest::Open("MenuWindow"));
    app.Wait(1);
    EXPECT_FALSE(DeviceCamera::Current().IsOpen() || app.Sees("Welcome aboard!"));
}

}  // namespace

}  // namespace kestu::test
