/*
 * Drives the whole application with random taps, drags, typing and interruptions, as a guest and
 * signed in, while a proxy spoils some of its requests. Run works in rounds: Begin brings the
 * application to an interesting place over a sound connection, Act is repeated with faults
 * switched on, and FindTheMenu then has to get back to the menu with faults switched off.
 * JudgeErrors reads the log after each round and tells failed requests from programming errors.
 * One seed feeds both the choices and the proxy, and failures print it so that a run can be
 * repeated.
 */
#include <gmock/gmock.h>

#include "account/api/authentication_manager.h"
#include "account/links/deep_link_handler.h"
#include "composer/window/edit_scene_window.h"
#include "core/managers/app_manager.h"
#include "engine/base/file_draft.h"
#include "engine/base/strings.h"
#include "engine/controls/input_field.h"
#include "engine/http/web_request.h"
#include "engine/pointer/event_system.h"
#include "engine/pointer/hit_test.h"
#include "engine/tasks/background.h"
#include "robustness/faulty_proxy.h"
#include "support/file_dialog.h"
#include "support/pixels.h"
#include "support/sign_in.h"
#include "support/test_video.h"
#include "ui/navigation/view_frame_controller.h"

namespace kestu::test {
namespace {

using namespace std::chrono_literals;

// A variable that is set has to hold a number: value() throws on an empty result, where a silent
// default would hide the mistake.
int FromEnvironment(const char* name, int otherwise) {
    const char* value = std::getenv(name);
    return value ? ParseInt(value).value() : otherwise;
}

/// Uses the application at random. The seed fixes its choices, but not when replies arrive.
class Monkey : public testing::TestWithParam<bool> {
protected:
    Monkey() {
        WriteTestVideo(_files.Path() / "clip.mp4", {.Seconds = 0.3});
        WriteWholeFile(_files.Path() / "junk.jpg", "junk");
        SaveImage(Quadrants(64), _files.Path() / "small.png");
        SaveImage(Quadrants(480), _files.Path() / "large.jpg");
        // Stands in for the gallery's dialog. One request in twelve is denied without an answer.
        // Otherwise the file may be a video, a broken picture or missing.png, which is never
        // written; large.jpg is listed twice to come up twice as often.
        TheGallery().Substitute = [this](const platform::PathCallback& answer) {
            constexpr std::array kNames{"clip.mp4", "junk.jpg", "small.png", "large.jpg", "large.jpg", "missing.png"};
            if (_chance.OneIn(12)) return platform::Permission::Denied;
            answer(_files.Path() / _chance.Among(kNames));
            return platform::Permission::Granted;
        };
        // Tracking is by far the dearest thing in a frame, so the print is on the desk only now and then.
        platform::DeviceCamera::Current().SetSource({});
    }

    void Run(int actions) {
        constexpr int kRound = 250;
        // Whole rounds are played, so the number of actions is rounded up: 500 makes two rounds,
        // 600 makes three. A failure ends the run after its round.
        for (int done = 0; done < actions && !HasFailure(); done += kRound) {
            if (SignsIn() && !account::AuthenticationManager::IsAuthenticated()) SignIn(_app, _backend);
            Begin(done / kRound);
            // Begin has to be over by now, since it waits for uploads and windows that a fault
            // could keep from coming.
            _proxy.Faulty = true;
            const auto patience = std::exchange(_app.Patience, 1ms);
            // Remembers whether the round began in the composer. If so, each action that finds it
            // closed has one chance in three of reopening it first, or most of the round could
            // pass elsewhere.
            const bool composing = _app.Find("EditSceneWindow").IsActive();
            for (int i = 0; i < kRound; ++i) {
                if (composing && !_app.Find("EditSceneWindow").IsActive() && _chance.OneIn(3)) ReturnToComposer();
                Act();
            }
            // Both are put back before FindTheMenu, so that being locked out cannot be blamed on
            // the network or on haste.
            _proxy.Faulty = false;
            _app.Patience = patience;
            FindTheMenu();
            // Back at the menu, a second window here would be one that was opened and not taken
            // away.
            EXPECT_EQ(_app.Find("DefaultWindows").GetComponentsInChildren<ui::IWindowBehaviour>().size(), 1)
                << "Seed " << _seed;
            JudgeErrors();
        }
        fmt::print("Seed {}: {} actions, {} requests, {} faults.\n", _seed, actions, _proxy.Requests.load(),
                   _proxy.Faults.load());
        for (const auto& [id, count] : _visits) fmt::print("{:8} in {}\n", count, id);
        for (const auto& [line, count] : _errors) fmt::print("{:8} x {}\n", count, line);
    }

private:
    bool SignsIn() const { return GetParam(); }

    std::string CurrentWindow() const {
        const auto window = _app.Get<ui::ViewFrameController>("Frame").CurrentWindow();
        return window ? window->Id() : "";
    }

    /// Left to itself, it would rarely get as far as the composer.
    void Begin(int round) {
        // Signed in, two rounds of three go to the composer: 0, 3, 6 and 9 add a text, 1 an image,
        // 7 a video, while 4 and 10 stop at the crop. Round 5 scans, and 2, 8 and 11 open the demo
        // by link. A guest scans in round 5 too and opens the demo in the others. After twelve
        // rounds the pattern repeats.
        if (SignsIn() && round % 3 != 2) {
            for (const char* step : {"JOVButton", "New Scene"}) _app.Tap(step);
            // This one pick must be the large picture for certain; afterwards the random gallery
            // is back in place.
            const auto substitute = TheGallery().Substitute;
            PickFile(_app, "Gallery", _files.Path() / "large.jpg");
            TheGallery().Substitute = substitute;
            _app.WaitUntil([&] { return _app.Get<Selectable>("CreateButton").IsInteractable(); }, 60);
            if (round % 6 == 4) return _app.Tap("CropButton");
            _app.Tap("Create Scene");
            _app.WaitUntil([&] { return CurrentWindow() == "EditSceneWindow"; }, 60);
            for (const char* step : {"AddButton", round % 3 == 0 ? "Text" : round % 12 == 1 ? "Image" : "Video"}) {
                _app.Wait(0.6f);
                _app.Tap(step);
            }
        } else if (round % 12 == 5) {
            // The print stays before the camera until FindTheMenu removes it.
            platform::DeviceCamera::Current().SetSource(_backend.Setting("demoPrint"));
            _app.Tap("Scan");
        } else {
            account::DeepLinkHandler::LoadTrackable("demo");
        }
    }

    // Opens the window again with the properties it still holds from before. Run calls this only
    // in rounds that began in the composer, so there are some.
    void ReturnToComposer() {
        const char* id = composer::kEditSceneWindowId;
        const auto record = _app.Get<composer::EditSceneWindow>(id).Properties();
        core::AppManager::SetView(core::ViewRequest::Open(id, record));
    }

    void Act() {
        ++_visits[CurrentWindow()];
        // One roll is compared with rising limits, so the share of an action is the gap to the
        // limit before it: 58 in 100 tap a control, 8 tap anywhere, 12 drag, and 78 to 80 pinch. A
        // roll that fails its extra condition falls through to the wait at the end.
        const auto roll = _chance.Below(100);
        const auto selected = EventSystem::Current().Selected();
        // With a field selected, half of the actions type, whatever the roll.
        if (selected && selected->FindComponent<InputField>() && _chance.OneIn(2)) {
            Type();
        } else if (roll < 58) {
            _app.Tap(SomeControl().value_or(SomePoint()));
            if (_chance.OneIn(4)) _app.Wait(0.3f);
        } else if (roll < 66) {
            _app.Tap(SomePoint());
        } else if (roll < 78) {
            _app.Press(SomeControl().value_or(SomePoint()));
            // The target runs from -30 to 402 across and from -30 to 738 upwards, so some drags
            // end outside the 360 by 640 screen.
            _app.MoveTo(SomePoint() * 1.2f - 30.f, 0.04f);
            // Going back under a finger that is still down may take away the very control it
            // holds.
            if (_chance.OneIn(8)) _app.Back();
            _app.Release();
        } else if (roll < 81) {
            _app.Pinch(SomePoint(), {_chance.Between(1, 90), 0}, {_chance.Between(1, 200), _chance.Between(-200, 200)});
        } else if (roll < 83) {
            // Two fingers on two controls at once.
            for (const int finger : {0, 1}) _app.Press(SomeControl().value_or(SomePoint()), finger);
            Input::Current().ReleasePointer(0);
            _app.Release(1);
        } else if (roll < 86) {
            Type();
        } else if (roll < 88) {
            _app.Back();
        } else if (roll < 90) {
            Leave();
        } else if (roll < 91) {
            _app.Screenshot();
        } else if (roll < 92 && _chance.OneIn(5)) {
            account::DeepLinkHandler::LoadTrackable(_chance.OneIn(4) ? "unknown" : "demo");
        } else {
            _app.Wait(_chance.Between(0, 0.5f));
        }
        AttendToBrowser();
    }

    void Type() {
        // Holds what number fields and layouts stumble over: values too large or too small, nan, a
        // lone space, right-to-left script with a combining accent and an emoji, markup and format
        // signs, a path, and a very wide word.
        static const std::array<std::string, 12> texts{"a",
                                                       "0",
                                                       "-1",
                                                       "1e38",
                                                       "99999999999",
                                                       "0.0001",
                                                       "nan",
                                                       " ",
                                                       "שלום e\u0301 😀",
                                                       "<b>{0}%s\"\\",
                                                       "../..",
                                                       std::string(300, 'W')};
        // Selects what is in the field, so that the next text replaces it and is not added to it.
        if (_chance.OneIn(3)) _app.PressKey({.Code = Key::A, .Control = true});
        if (_chance.OneIn(2)) return _app.Type(_chance.Among(texts));
        const auto keys = Enumerators<Key>();
        _app.PressKey({.Code = static_cast<Key>(_chance.Among(keys).Value),
                       .Shift = _chance.OneIn(3),
                       .Control = _chance.OneIn(3)});
    }

    /// To another application, and back.
    void Leave() {
        World& world = World::Current();
        world.SetFocused(false);
        world.SetPaused(true);
        // Lets two frames pass while paused, so that the application notices its absence before it
        // is called back.
        _app.Step(2);
        world.SetPaused(false);
        world.SetFocused(true);
    }

    void AttendToBrowser() {
        // The list is emptied before the loop, since Leave runs frames in which further pages may
        // be opened. One sign-in in four is abandoned, as by a user who just comes back.
        for (const std::string& page : std::exchange(_app.OpenedUrls, {})) {
            const bool signIn =
                SignsIn() && page.starts_with("http://127.0.0.1") && page.find("/authorize?") != page.npos;
            if (signIn && !_chance.OneIn(4)) SendWebRequest({.Url = FillInSignInPage(_backend, page)});
            Leave();
        }
    }

    Vector2 SomePoint() { return {_chance.Between(0, 360), _chance.Between(0, 640)}; }

    /// A point at which a tap reaches one. Ways out get less than their share, or it would stay nowhere for long.
    std::optional<Vector2> SomeControl() {
        // In eleven calls of twelve, whatever lies in the navigation panel is left out.
        const SceneObject* bar = _chance.OneIn(12) ? nullptr : &_app.Find("NavigationPanel");
        std::vector<const SceneObject*> controls;
        for (const SceneObject* object : World::Current().Objects()) {
            const bool reacts = object->FindComponent<ClickHandler>() || object->FindComponent<PressHandler>();
            if (reacts && object->FindRect() && !(bar && object->IsWithin(*bar))) controls.push_back(object);
        }
        for (int tries = 0; tries < 24 && !controls.empty(); ++tries) {
            const SceneObject& control = *_chance.Among(controls);
            if ((control.Name() == "Back" || control.Name().starts_with("Close")) && !_chance.OneIn(8)) continue;
            const Vector2 share(_chance.Between(0.1f, 0.9f), _chance.Between(0.1f, 0.9f));
            const auto point = LocalToScreen(control.GetRect(), control.GetRect().LocalRect().At(share));
            if (!point || !Rect{{}, Screen::Current().Size()}.Contains(*point)) continue;
            // A control counts only if it, or something inside it, is what a finger would meet
            // there. One that is covered by a dialog is passed over, and after 24 vain tries the
            // caller has to do without.
            if (const SceneObject* hit = ObjectUnder(*point); hit && hit->IsWithin(control)) return point;
        }
        return std::nullopt;
    }

    /// Input is not left blocked: from wherever the application is, a patient user gets back to the menu.
    void FindTheMenu() {
        platform::DeviceCamera::Current().SetSource({});
        _app.Wait(3.5f);  // For a sign-in that was left in the browser to end.
        // Allows at least 105 seconds of the application's time; a try that finds work pending
        // only waits.
        for (int tries = 0; tries < 300; ++tries) {
            _app.Wait(0.35f);
            AttendToBrowser();
            if (PendingWork::Any()) continue;
            if (CurrentWindow() == "MenuWindow" && _app.CanTap("Scan") && !_app.Find("LoginWindow").IsActive()) return;
            constexpr std::array kWaysOut{"Menu", "Discard", "Continue as Guest", "Cancel", "Ok", "Close"};
            const auto way = std::ranges::find_if(kWaysOut, [&](const char* label) { return _app.CanTap(label); });
            // The first label in the list that can be tapped is preferred, but one time in four it
            // is ignored, so that a label leading round in a circle cannot use up all the tries.
            if (way != kWaysOut.end() && !_chance.OneIn(4)) {
                _app.Tap(*way);
            } else if (const auto control = SomeControl(); control && _chance.OneIn(2)) {
                _app.Tap(*control);
            } else {
                _app.Back();
            }
        }
        ADD_FAILURE() << "There is no way out of '" << CurrentWindow() << "'. Seed " << _seed;
    }

    /// Failed requests may be logged; broken contracts may not.
    void JudgeErrors() {
        for (const std::string& line : _app.Logged.TakeErrors()) {
            // Lines that begin alike are counted together, though their ends may name different
            // addresses or objects.
            ++_errors[line.substr(0, 70)];
            // Besides the engine's own phrases, the pattern holds what the standard library's
            // exceptions say, such as bad_optional_access or the range check of a vector.
            EXPECT_THAT(
                line, testing::Not(testing::ContainsRegex("A reference is empty|bad.(optional|variant|function|alloc)|"
                                                          "_M_|::at|basic_string|stands for no|outside the list")))
                << "Seed " << _seed;
        }
    }

    // The order of the members matters: the seed comes before the two that are built from it, the
    // backend before its proxy, and the proxy before the application that is configured to use it.
    const unsigned _seed = FromEnvironment("KESTU_MONKEY_SEED", 1);
    Chance _chance{_seed};
    TemporaryFolder _files;
    LocalBackend _backend{Demo::With};
    FaultyProxy _proxy{_backend, _seed};
    Driver _app{{.ConfigFile = _proxy.ConfigurationFile()}};
    std::map<std::string, int> _visits, _errors;
};

TEST_P(Monkey, BreaksNothingAndIsNeverLockedOut) {
    Run(FromEnvironment("KESTU_MONKEY_ACTIONS", 500));
}

INSTANTIATE_TEST_SUITE_P(, Monkey, testing::Bool(), [](const auto& each) { return each.param ? "SignedIn" : "Guest"; });

}  // namespace

}  // namespace kestu::test
