#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "core/configuration/kestu_composer_configuration.h"
#include "core/configuration/kestu_configuration.h"
#include "engine/bundles/asset_bundle.h"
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
    backend.Restart();
    EXPECT_EQ(Json::parse(call("GET", "Response/demo").Body)["id"], sceneId);
    EXPECT_EQ(call("DELETE", "Trigger/demo").Status, 403);

    Json trigger;
    do {
        trigger = Json::parse(call("GET", "Trigger/demo").Body);
    } while (trigger["vuforiaProcessingStatus"] == "Processing");
    EXPECT_EQ(trigger["vuforiaTrackingRating"], 5);
}

TEST(DemoContent, EachOfTheComposersFontsIsServedUnderItsName) {
    const LocalBackend backend;
    const Driver app({.Scene = "", .ConfigFile = backend.ConfigurationFile()});
    const auto& fonts = core::KestuConfiguration::Instance().Composer()->GetFontAssets();
    EXPECT_GE(fonts.size(), 2u);
    for (const auto& font : fonts) {
        const AssetBundle bundle(backend.Send("GET", font->AndroidUrl.value()).Body);
        EXPECT_TRUE(bundle.LoadFont(font->Name.value())) << *font->Name;
    }
}

}  // namespace

}  // namespace kestu::test
