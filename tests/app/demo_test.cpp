/*
 * Checks the demo content from outside: by plain requests to a local backend, then by touching it
 * in the running app, and last by loading the composer's fonts out of the bundles they point to.
 * The backend has to be up before the app, which is started with the configuration file that the
 * backend gives.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "core/configuration/kestu_composer_configuration.h"
#include "core/configuration/kestu_configuration.h"
#include "engine/bundles/asset_bundle.h"
#include "engine/media/video_player.h"
#include "engine/scene/transform.h"
#include "support/driver.h"
#include "support/local_backend.h"

namespace kestu::test {
namespace {

using Json = nlohmann::json;

TEST(DemoContent, IsPublishedOnceTracksWellAndIsNobodysToChange) {
    LocalBackend backend(Demo::With);
    const Fields user{{"authorization", "Bearer " + backend.Register().AccessToken}};
    const auto call = [&](const char* method, const char* path) {
        return backend.Send(method, backend.Setting("kestuAPIUrl") + path, user);
    };
    const Json sceneId = Json::parse(call("GET", "Response/demo").Body)["id"];
    // The token from before the restart serves after it too. An unchanged id shows that starting
    // again did not publish the scene a second time.
    backend.Restart();
    EXPECT_EQ(Json::parse(call("GET", "Response/demo").Body)["id"], sceneId);
    EXPECT_EQ(call("DELETE", "Trigger/demo").Status, 403);

    Json trigger;
    // Asks again without a pause or a limit. An answer that lacks the status reads as null, which
    // ends the loop and then fails the check of the rating.
    do {
        trigger = Json::parse(call("GET", "Trigger/demo").Body);
    } while (trigger["vuforiaProcessingStatus"] == "Processing");
    EXPECT_EQ(trigger["vuforiaTrackingRating"], 5);
}

TEST(DemoContent, TheBalloonTurnsAndTheFilmPlays) {
    const LocalBackend backend(Demo::With);
    Driver app({.ConfigFile = backend.ConfigurationFile()});
    app.WaitUntil([&] { return app.Sees("Watch the flight"); }, 60);
    app.Wait(1);
    const Transform& balloon = app.Find("Turning balloon").GetTransform();
    const Vector3 facing = balloon.Forward();
    const Vector2 middle = app.PointOn("Balloon");
    app.Drag(middle, middle + Vector2(60, 0));
    // For unit vectors 0.95 is the cosine of about 18 degrees, so the drag must turn the balloon
    // further than that.
    EXPECT_LT(glm::dot(balloon.Forward(), facing), 0.95f);

    app.Tap("Watch the flight button");
    const VideoPlayer& film = *app.Find("Film").GetComponentInChildren<VideoPlayer>(Among::All);
    app.WaitUntil([&] { return film.Time() > 0.5; });
    EXPECT_EQ(film.Properties().SoundCodec, "aac");
    app.Tap("Film");
    EXPECT_FALSE(film.IsPlaying());
    app.Tap("Full screen button");
    app.WaitUntil([&] { return app.Sees("0:08"); });
}

TEST(DemoContent, EachOfTheComposersFontsIsServedUnderItsName) {
    const LocalBackend backend;
    const Driver app({.Scene = "", .ConfigFile = backend.ConfigurationFile()});
    const auto& fonts = core::KestuConfiguration::Instance().Composer()->GetFontAssets();
    // An empty list would otherwise pass, with nothing for the loop to check.
    EXPECT_GE(fonts.size(), 2u);
    for (const auto& font : fonts) {
        const AssetBundle bundle(backend.Send("GET", font->AndroidUrl.value()).Body);
        EXPECT_TRUE(bundle.LoadFont(font->Name.value())) << *font->Name;
    }
}

}  // namespace

}  // namespace kestu::test
