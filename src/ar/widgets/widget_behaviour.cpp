/*
 * Moves a widget between shown and hidden by playing the document's transitions, and carries out
 * what a tap on it asks for. Initialize has to run first, because transitions and taps dereference
 * the data and the frame it stores. Show, Hide and SetVisibility share RunTransition and differ in
 * the handler they pass; that handler sets whether the object is active once the effects are over.
 * A tap enters at OnButtonClick, which logs it and branches on the button's action.
 */
#include "ar/widgets/widget_behaviour.h"

#include <algorithm>

#include "account/api/authentication_manager.h"
#include "ar/movie/movie_player_window.h"
#include "ar/widgets/transition_builder.h"
#include "ar/widgets/video_widget_behaviour.h"
#include "ar/widgets/widget_looks.h"
#include "core/managers/app_manager.h"
#include "core/utilities/utilities.h"
#include "engine/base/strings.h"
#include "engine/graphics/screen.h"
#include "engine/http/uri.h"
#include "platform/browser.h"
#include "screens/api/login_window_properties.h"
#include "web/analytics/analytics_mananger.h"

namespace kestu::ar {

using core::AppManager;
using core::ViewRequest;

void WidgetBehaviour::Describe(Description<WidgetBehaviour>& type) {
    type.Field("button", &WidgetBehaviour::_button);
    type.Field("canvasGroup", &WidgetBehaviour::_canvasGroup);
    type.Operation("OnButtonClick", &WidgetBehaviour::OnButtonClick);
    type.Operation("InternalLink", &WidgetBehaviour::InternalLink, Access::Content);
}

// SetContent runs last because the subclass fills itself through Data(), which is only set here.
void WidgetBehaviour::Initialize(std::shared_ptr<const content::WidgetData> data, FrameBehaviour& frame) {
    Owner().SetActive(false);
    _data = std::move(data);
    _frame = &frame;
    if (!DataName().empty()) Owner().SetName(DataName());
    Place(GetRect(), *_data);
    _button->SetEnabled(_data->Button != nullptr);
    // Without a button the widget lets input through to whatever lies beneath it.
    _canvasGroup->SetBlocksInput(_data->Button != nullptr);
    SetContent();
}

void WidgetBehaviour::Show(bool /*animate*/) {
    Log("Show {}", DataName());
    RunTransition(true, {this, &WidgetBehaviour::OnTransitionInFinishedHandler});
}

void WidgetBehaviour::Hide(bool /*animate*/) {
    Log("Hide {}", DataName());
    RunTransition(false, {this, &WidgetBehaviour::OnTransitionOutFinishedHandler});
}

void WidgetBehaviour::SetVisibility(bool isVisible) {
    // Repeated reports of the same tracking state must not restart the transition. Show and Hide
    // have no such guard and run each time.
    if (isVisible == _isVisible) return;
    Log("Set Visiblity {}: {}", DataName(), TrueOrFalse(isVisible));
    RunTransition(isVisible, {this, &WidgetBehaviour::OnVisiblityTransitionFinishedHandler});
}

void WidgetBehaviour::RunTransition(bool showing, Callback<> finished) {
    // One that has faded away with the tracking must not come back just to leave.
    const bool isGone = !showing && !_isVisible && _canvasGroup->Alpha() == 0;
    // Must stay below the isGone test, since this line and the next overwrite both values it
    // reads. After a fade-out through SetVisibility(false), _isVisible is false and alpha is 0, so
    // a following Hide finishes at once instead of fading out a second time.
    _isVisible = showing;
    _canvasGroup->SetAlpha(1);
    _canvasGroup->SetBlocksInput(_data->Button != nullptr);
    // A transition cut off midway can leave the widget faded or displaced, so each run starts from
    // full opacity and the document's own place.
    Place(GetRect(), *_data);
    // The old sequence would otherwise go on driving the same transform and canvas group as the
    // new one.
    _transitionSequence.Kill();

    // A widget coming in has to be active while its effects play. One going out stays active until
    // its finished handler switches it off.
    if (showing) Owner().SetActive(true);
    // With nothing to play, the handler runs synchronously, before Show, Hide or SetVisibility
    // returns.
    if (!_data->Transitions || isGone) return finished();
    const auto& effects = showing ? _data->Transitions->In : _data->Transitions->Out;
    if (effects.empty()) return finished();

    for (const auto& effect : effects) {
        const Vector4& target = effect->Target;
        Log("{} Adding {} ({:.2f}, {:.2f}, {:.2f}, {:.2f}) transtion.", DataName(), EnumName(effect->Type), target.x,
            target.y, target.z, target.w);
    }
    // Kept in the member so that the next run, or OnDestroy, can stop it.
    _transitionSequence = BuildTransition(effects, GetTransform(), *_canvasGroup).Whole.OnComplete(std::move(finished));
}

void WidgetBehaviour::OnTransitionInFinishedHandler() {
    Log("{} transition in finished.", DataName());
    Owner().SetActive(true);
    TransitionInFinished(this);
}

void WidgetBehaviour::OnTransitionOutFinishedHandler() {
    Log("{} transition out finished.", DataName());
    Owner().SetActive(false);
    TransitionOutFinished(this);
}

void WidgetBehaviour::OnVisiblityTransitionFinishedHandler() {
    Log("{} visiblity transition finished.", DataName());
    // One handler serves both directions, so the state comes from _isVisible, which RunTransition
    // set at the start.
    Owner().SetActive(_isVisible);
}

void WidgetBehaviour::LogEvent(const char* eventType) const {
    web::AnalyticsMananger::LogEvent(_frame->ResponseId(), eventType);
}

void WidgetBehaviour::OnButtonClick() {
    if (!_data->Button) return _button->SetEnabled(false);
    const content::ButtonData& button = *_data->Button;
    const std::string target = button.Target.value_or("");
    LogEvent("Click");

    switch (button.Action) {
        using enum content::ButtonAction;
        case OpenLink: LogEvent("Link External"); return platform::Browser::Current().Open(button.Url.value_or(""));
        case OpenFrame:
            // The target is a frame index written as text: "2" shows frame 2, and text that is no
            // integer does nothing.
            if (const auto index = ParseInt(target)) _frame->ShowFrame(*index);
            return;
        case OpenVideo: return PlayFullScreenMovie(button.Url.value_or(""));
        case ToggleMedia: return ToggleVideoNamed(target);
        case Custom: return SendCustomMessage(button.Message.value_or(""), target);
    }
    Log("Button action missing or not implemented.");
}

/// Among videos alone, or a part of a screen that happens to have the name would hide the one that is meant.
void WidgetBehaviour::ToggleVideoNamed(const std::string& target) {
    const auto videos = World::Current().FindAll<VideoWidgetBehaviour>();
    // Takes the first match only; further videos of the same name are left alone.
    const auto named = std::ranges::find_if(videos, [&](const auto& video) { return video->Name() == target; });
    if (named != videos.end()) (*named)->ToggleVideoPlayback();
}

void WidgetBehaviour::SendCustomMessage(const std::string& message, const std::string& target) const {
    if (message.empty()) return;
    Log("{} -> Custom Button Action: {}, Target: {}", Name(), message, target);
    const auto isTarget = [&](const Transform& each) { return each.Name() == target; };
    // An empty target means this widget itself. Otherwise the frame's scene is searched by name,
    // and if nothing matches the message is dropped.
    const Ref<Transform> receiver =
        target.empty() ? &GetTransform() : core::Utilities::FirstOrDefault(_frame->Scene().GetTransform(), isTarget);
    if (!receiver) return;

    Log("{} -> Custom Button Action: {} {}", Name(), receiver->Name(), message);
    // The first piece names the operation and the second is its argument: "InternalLink,History"
    // calls InternalLink with "History". Without a comma there is no argument, and pieces after
    // the second are ignored.
    const auto pieces = Split(message, ',');
    const auto argument = pieces.size() > 1 ? std::optional<std::string>(pieces[1]) : std::nullopt;
    receiver->Owner().Broadcast(pieces[0], argument, Access::Content);
}

void WidgetBehaviour::InternalLink(const std::string& id) {
    Log("Internal Link: {}", id);
    // A guest gets the login prompt, which carries the request along so that the screen can follow
    // the login.
    const auto openSignedIn = [](const char* screen, const char* prompt) {
        const ViewRequest request = ViewRequest::Open(screen);
        const bool signedIn = account::AuthenticationManager::IsAuthenticated();
        AppManager::SetView(signedIn ? request : screens::LoginPrompt(prompt, screens::LoginThen(request)));
    };
    if (id == "Menu" || id == "MenuWindow") {
        AppManager::SetView(ViewRequest::Open("MenuWindow"));
    } else if (id == "History" || id == "HistoryWindow") {
        openSignedIn("HistoryWindow", "To track your response history please login to your Kestu account.");
    } else if (id == "MyScenes" || id == "MyScenesWindow" || id == "JOV") {
        openSignedIn("MyScenesWindow", "To create your own AR scenes please login to your Kestu account.");
    } else {
        Log("Internal Link {} isn't currently supported.", id);
    }
}

void WidgetBehaviour::PlayFullScreenMovie(std::string videoUrl) {
    // Ends an earlier movie's preparation that is still waiting for its frames. It has to come
    // before the new routine starts, or it would stop that one too.
    StopAllRoutines();
    LogEvent("Video Full Screen");
    PrepareAndPlayFullScreenMovie(std::move(videoUrl));
}

Routine WidgetBehaviour::PrepareAndPlayFullScreenMovie(std::string videoUrl) {
    Log("Prepare And Play Full ScreenMovie: {}.", videoUrl);
    const auto uri = Uri::Parse(videoUrl);
    if (!uri) co_return;
    // Compares whole parameters: "a=1&orientation=landscape" splits in two and matches once, while
    // "orientation=landscapeLeft" does not match.
    if (std::ranges::count(Split(uri->Query, '&'), "orientation=landscape") > 0) {
        Screen::Current().SetOrientation(ScreenOrientation::LandscapeLeft);
        // Gives the rotation the rest of this frame and the whole of the next before the movie
        // opens.
        co_await engine::NextFrame();
        co_await EndOfFrame();
    }
    MoviePlayerWindow::Play(uri->Text());
}

}  // namespace kestu::ar
