/*
 * Tests the singletons, scene loading, services, signals, variables, rotation and configuration of
 * the core against a running Driver. Objects and assets are mostly written as short YAML texts,
 * and frames pass only where a test calls Step or Wait. Tests reach shared state through static
 * accessors such as Instance and Current, so the order of calls within a test matters: a lookup
 * can create what it looks for, or fail until something has been loaded. Expected log messages are
 * checked as results in their own right.
 */
#include <fstream>

#include <gmock/gmock.h>

#include "ar/api/augmentation_signals.h"
#include "core/channels/variable.h"
#include "core/components/time_to_rotation.h"
#include "core/configuration/kestu_ar_configuration.h"
#include "core/configuration/kestu_composer_configuration.h"
#include "core/configuration/kestu_configuration.h"
#include "core/managers/app_manager.h"
#include "core/managers/logging_service.h"
#include "core/managers/scene_loader.h"
#include "core/managers/singleton_asset.h"
#include "support/driver.h"
#include "support/pixels.h"

namespace kestu::test {
namespace {

using namespace core;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class Core : public testing::Test {
protected:
    Driver App{{.Scene = ""}};
};

TEST_F(Core, AManagerIsFoundOrMadeAndGoneForGoodOnceOneIsDestroyed) {
    EXPECT_EQ(SceneLoader::Instance()->Name(), "kestu::core::SceneLoader (Singleton)");
    // Instance made the loader because none was there, and finding exactly one shows that it lives
    // in the world like any other object.
    EXPECT_EQ(World::Current().FindAll<SceneLoader>().size(), 1u);

    App.Build("children: [{name: First, AppManager: }, {name: Second, AppManager: }]");
    EXPECT_EQ(AppManager::Instance()->Name(), "First");
    // The one destroyed is not the one that Instance returned. That is still enough: afterwards
    // the lookup gives null although First is alive, and no new manager is made.
    App.Find("Second").Destroy();
    App.Step();
    EXPECT_FALSE(AppManager::Instance());
    EXPECT_TRUE(
        App.Logged.Contains("[Singleton] Instance 'kestu::core::AppManager' already destroyed. Returning null."));
}

TEST_F(Core, ASingletonAssetIsLookedForAgainUntilThereIsOne) {
    using Lookup = SingletonAsset<SignalHubAsset>;
    // A failed lookup logs an error but is not remembered, so the same call finds the asset once
    // it has been loaded below.
    EXPECT_FALSE(Lookup::Instance());
    EXPECT_THAT(App.Logged.TakeErrors(), ElementsAre(HasSubstr("SingletonAsset: No  'kestu::core::SignalHubAsset'")));
    const auto loaded = DataFolder::Current().Load<SignalHubAsset>("/hub");
    EXPECT_EQ(Lookup::Instance(), loaded);
}

TEST_F(Core, ServicesAreKeptByInterfaceAndTheFirstStays) {
    EXPECT_FALSE(ServiceManager::GetService<ILoggingService>());
    auto first = std::make_unique<LoggingService>();
    // The address is taken before the move, which leaves the unique_ptr empty. It later tells the
    // first service from the second, which has the same type.
    const ILoggingService* expected = first.get();
    ServiceManager::AddService<ILoggingService>(std::move(first));
    ServiceManager::AddService<ILoggingService>(std::make_unique<LoggingService>());
    EXPECT_EQ(ServiceManager::GetService<ILoggingService>(), expected);
    EXPECT_TRUE(App.Logged.Contains("The kestu::core::ILoggingService has already been assigned."));

    // The first case fails on the type argument, a concrete class. The second has a proper
    // interface but passes a plain Object, which compiles, so that mistake can only be caught at
    // run time.
    EXPECT_THAT([] { ServiceManager::AddService<LoggingService>(std::make_unique<LoggingService>()); },
                ThrowsMessage<std::logic_error>("Service must be an interface."));
    EXPECT_THAT([] { ServiceManager::AddService<ILoggingService>(std::make_unique<Object>()); },
                ThrowsMessage<std::logic_error>("Implementation must be of type kestu::core::ILoggingService."));
}

TEST_F(Core, ASceneIsLoadedOnlyOnce) {
    const SceneReference scene{"/scenes/extra"};
    SceneLoader& loader = *SceneLoader::Instance();
    // Unloading a scene that was never loaded is harmless and does not leave the loader busy.
    loader.UnloadScene(scene);
    EXPECT_FALSE(loader.IsLoading());
    loader.LoadScene(scene);
    // The second request comes while the first is still pending, as no frame has passed yet.
    loader.LoadScene(scene);
    EXPECT_TRUE(loader.IsLoading());
    App.Step(2);
    EXPECT_FALSE(loader.IsLoading());

    loader.UnloadScene(scene);
    App.Step();
    // The loader's own object is all that remains after one unload. A second copy of the scene
    // would still be here.
    EXPECT_THAT(World::Current().Objects(), ElementsAre(&loader.Owner()));
}

TEST_F(Core, ResumingTurnsTheScreenUprightAgain) {
    // The result is dropped: the call is made so that an AppManager exists before the pause state
    // changes. Pausing leaves the orientation alone, and only resuming sets it to Portrait.
    AppManager::Instance();
    Screen::Current().SetOrientation(ScreenOrientation::LandscapeLeft);
    World::Current().SetPaused(true);
    EXPECT_EQ(Screen::Current().Orientation(), ScreenOrientation::LandscapeLeft);
    World::Current().SetPaused(false);
    EXPECT_EQ(Screen::Current().Orientation(), ScreenOrientation::Portrait);
}

TEST_F(Core, ASignalIsFoundByItsHashOnceItExists) {
    int heard = 0;
    const Callback<> listener{nullptr, [&] { ++heard; }};
    const std::string hash = "kestu::ar::ARTrackablesDestroyedSignal";
    // The signal has not been created yet, so this listener is not kept for later. The Get in the
    // next line creates the signal, which is why the same hash works from then on.
    Signals::AddListenerToHash(hash, listener);
    Signals::Get<ar::ARTrackablesDestroyedSignal>().Raise();
    EXPECT_EQ(heard, 0);

    Signals::AddListenerToHash(hash, listener);
    Signals::AddListenerToHash(hash, listener);
    // Two registrations less one removal leave one. The raise on a separate SignalHub must not
    // reach it, so the total is 1 and not 2.
    Signals::RemoveListenerFromHash(hash, listener);
    Signals::Get<ar::ARTrackablesDestroyedSignal>().Raise();
    SignalHub().Get<ar::ARTrackablesDestroyedSignal>().Raise();
    EXPECT_EQ(heard, 1);
}

TEST_F(Core, AVariableReachesEnabledListenersThroughItsChannel) {
    MemoryFiles files({{"changed.yaml", "IntEventChannel:"},
                       {"copy.yaml", "IntVariable:"},
                       {"score.yaml", "IntVariable: {initialValue: 7, onValueChanged: /changed}"}});
    // The listener and the score variable name the same channel file, so a change of score arrives
    // at copy through copy's SetValue.
    SceneObject& listener = files.Build(
        "{IntChannelListener: {eventChannel: /changed, tavloEventResponse: /copy.SetValue}, VoidChannelListener: }");
    IntVariable &score = *files.Load<IntVariable>("score"), &copy = *files.Load<IntVariable>("copy");
    std::vector<int> heard;
    score.OnValueChanged->Register({nullptr, [&](int value) { heard.push_back(value); }});
    // The -1 marks a call without a value. The expected order below shows that such listeners hear
    // a change before those that take the number.
    score.OnValueChanged->WithoutValue().Register({nullptr, [&] { heard.push_back(-1); }});

    // Setting the value it already has returns false and raises nothing. Dividing then gives 7 / 2
    // = 3, the first change that is heard.
    EXPECT_FALSE(score.SetValue(7));
    score.Divide(2);
    EXPECT_THAT(heard, ElementsAre(-1, 3));
    EXPECT_EQ(std::pair(copy.Value(), score.OldValue()), std::pair(3, 7));

    // An inactive listener no longer passes values on, so copy keeps its 3 through all that
    // follows.
    listener.SetActive(false);
    score.SetValue(INT_MAX);
    // INT_MAX + 1 wraps to INT_MIN. Dividing that by -1 has no representable result and leaves
    // INT_MIN.
    score.Add(1);
    score.Divide(-1);
    EXPECT_EQ(score.Value(), INT_MIN);
    score.Divide(0);
    // Dividing by zero gave 0, the last value heard. Reset brings back the initial 7 without
    // raising the channel, or 7 would be the last one.
    score.Reset();
    EXPECT_EQ(std::tuple(score.Value(), heard.back(), copy.Value()), std::tuple(7, 0, 3));
}

TEST_F(Core, ARotatorHasOneTimer) {
    SceneObject& object = App.Build("{TimeToRotation: {rotation: [0, 90, 0], isPaused: true}}");
    auto& rotator = *object.GetComponent<TimeToRotation>();
    rotator.PauseAfter(1);
    // This replaces the pause planned for second 1. The turn runs from 0.49 to 2.5 seconds, about
    // 2 seconds at 90 degrees each, and ends facing backwards. With both timers it would stop near
    // 46 degrees.
    rotator.ResumeAfter(0.49f);
    App.Wait(2.5f);
    EXPECT_THAT(object.GetTransform().Forward(), IsNear(-kForward));
}

using Configuration = Core;

TEST_F(Configuration, AFileGoesOnTopAndTestModeSwitchesEverySetting) {
    const auto file = std::filesystem::path(testing::TempDir()) / fmt::format("kestu-{}.yaml", getpid());
    KestuConfiguration& configuration = KestuConfiguration::Instance();
    const auto apply = [&](std::string_view yaml) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Override reads it.
        std::ofstream(file) << yaml;
        configuration.Override(file);
    };
    apply("kestuAPIUrl: https://live/\ntestKestuAPIUrl: https://test/\ncloudRecoSecretKey: live");
    EXPECT_EQ(configuration.APIUrl(), "https://live/");
    // This file holds a single setting, yet the addresses from the one before still count, since
    // each override is laid over the last. The live key must not appear in test mode, where
    // joining it to the address would show it.
    apply("useTestMode: true");
    EXPECT_EQ(configuration.APIUrl() + configuration.CloudRecoSecretKey(), "https://test/");
    EXPECT_EQ(configuration.Composer()->Restrictions().MaxFrames, 3);

    // The leading line break puts the unknown key on the second line, which the message has to
    // name.
    EXPECT_THAT([&] { apply("\napiUrl: x"); }, ThrowsMessage<DataError>(HasSubstr(file.string() + ":2: ")));
    EXPECT_THAT([&] { apply("just words"); }, ThrowsMessage<DataError>(HasSubstr(file.string() + ":1: ")));
    // Removing the file cleans up and also sets up the last case, where a missing file is reported
    // by its path.
    std::filesystem::remove(file);
    EXPECT_THAT([&] { configuration.Override(file); }, ThrowsMessage<DataError>(HasSubstr(file.string())));
}

TEST_F(Configuration, TheLaterOfTwoFontsWithOneNameCounts) {
    MemoryFiles files(
        {{"c.yaml",
          "KestuComposerConfiguration: {fontAssets: [{name: A, version: 1}, {version: 2}, {name: A, version: 3}]}"}});
    const auto composer = files.Load<KestuComposerConfiguration>("c");
    // The entry without a name between the two does not get in the way, and an unknown name gives
    // null.
    EXPECT_EQ(composer->GetFontAsset("A")->Version, 3);
    EXPECT_EQ(composer->GetFontAsset("B"), nullptr);
    EXPECT_FALSE(composer->GetWidgetTemplate(content::WidgetType::Shape));
}

}  // namespace

}  // namespace kestu::test
