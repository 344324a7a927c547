// The controller's saving, deleting and watching. An answer that arrives after the composer was cleared still reaches
// `SceneSaved` and `SceneDeleted`, but changes nothing here and shows no dialog.

#include <fmt/format.h>

#include "composer/model/dialogs.h"
#include "composer/model/scene_composer_controller.h"
#include "content/api/resources_json.h"
#include "content/services/services.h"
#include "core/managers/service_manager.h"
#include "engine/base/log.h"
#include "engine/tasks/or_empty.h"
#include "engine/tasks/wait.h"

namespace kestu::composer {
namespace {

using content::VuforiaProcessingStatus;
using core::AppManager;
using core::ServiceManager;
using core::ViewRequest;

// Seconds between two looks at the trigger's status.
constexpr float kWatchSeconds = 10;
// Upper ends of the two lower bands: 2 is still low, 3 and 4 are good, and 5 is excellent.
constexpr int kHighestLowRating = 2, kHighestGoodRating = 4;

constexpr const char* kPictureUsed = "Picture Already Used";

void OpenMyScenes() {
    AppManager::SetView(ViewRequest::Open("MyScenesWindow"));
}

bool IsBeingProcessed(const std::shared_ptr<content::Trigger>& trigger) {
    return trigger && trigger->VuforiaProcessingStatus == VuforiaProcessingStatus::Processing;
}

bool IsHeldByAnother(const std::shared_ptr<content::Trigger>& trigger) {
    return trigger && trigger->IsHeldByAnother();
}

void TellPictureIsUsed() {
    Tell(kPictureUsed,
         "This picture is already used by another published scene, so scanning it won't show yours. Choose another "
         "picture for a new scene.");
}

/// A published scene that scanning cannot reach is not a success to report.
std::string SavedMessage(bool published, const std::shared_ptr<content::Trigger>& trigger) {
    // A trigger that is still being processed gets the plain message; only a failed one, under a
    // published scene, needs the longer text.
    if (!published || !trigger || trigger->VuforiaProcessingStatus != VuforiaProcessingStatus::Failed)
        return "Your scene was saved successfully.";
    return fmt::format("Your scene was saved. It is published, but scanning its picture won't show it: {}",
                       trigger->IsHeldByAnother() ? "this picture is already used by another published scene."
                                                  : "the trigger image failed processing.");
}

}  // namespace

bool SceneComposerController::AcceptsRequest() {
    // Opens the retry dialog again. IsIdle is false in this state, so the caller's request still
    // ends here.
    if (_state == State::Failed) ReportFailedSetup();
    return IsIdle();
}

void SceneComposerController::RequestSave() {
    if (!AcceptsRequest() || !_trigger) return;
    EscapeSelection();

    const Callback<> save{this, &SceneComposerController::SaveScene};
    // A published scene skips the questions below even if its trigger has failed or is still
    // processing; SavedMessage reports a failure afterwards.
    if (_scene->Published) return save();
    switch (_trigger->VuforiaProcessingStatus) {
        case VuforiaProcessingStatus::Processing:
            return Ask("Trigger Processing",
                       "Your trigger image is still processed so your scene can't be published yet.  Would you still "
                       "like to save?",
                       "Save", save);
        case VuforiaProcessingStatus::Failed:
            // The picture is fine, only taken: what was made on it is worth keeping.
            if (_trigger->IsHeldByAnother()) {
                return Ask(kPictureUsed,
                           "This picture is already used by another published scene, so your scene can't be published "
                           "with it.  Would you still like to save?",
                           "Save", save);
            }
            return Ask("Trigger Failed",
                       "Your trigger image failed processing so you cannot save this scene.  Please delete this scene "
                       "and create a new one.",
                       "Delete Scene", {this, &SceneComposerController::DeleteTrigger});
        case VuforiaProcessingStatus::Success:
            // Both buttons save here: the first callback publishes as well, the second saves the
            // scene as it is.
            return AppManager::SetView(ViewRequest::ConfirmationDialog(
                "Publish Scene?", "Your scene isn't currently published.  Would you like to also publish your scene?",
                {this, &SceneComposerController::SaveAndPublish}, save, "Save & Publish", "Save"));
    }
}

void SceneComposerController::SaveAndPublish() {
    // SaveScene makes the same test, but by then the published flag would already have changed for
    // a save that is ignored.
    if (!IsIdle()) return;
    SetPublished(true);
    SaveScene();
}

Task<> SceneComposerController::SaveScene() {
    if (!IsIdle()) co_return;
    const std::stop_token session = _session.get_token();
    // Has to come before the copy, so that the record sent carries the current flags.
    CheckLinkedContent();
    SetProcessing(true);

    // A snapshot, because the scene can change or be dropped during the wait, and the comparison
    // below needs to know exactly what was sent.
    const SceneRecord sent = CopyOf(*_scene);
    SceneRecord saved;
    try {
        saved = co_await ServiceManager::GetService<content::ISceneService>()->Update(sent);
    } catch (const std::exception& error) {
        LogWarning("Scene Composer -> Failed to save the scene: {}", error.what());
    }
    if (saved) SceneSaved.Raise(saved);
    // Whether scanning shows a published scene may have changed with this very save, or since the set-up.
    if (saved && sent->Published) co_await RefreshTrigger(session);
    if (session.stop_requested()) co_return;

    // Reached only if the session still runs; after a Clear this would unblock a workspace that
    // may be loading another scene.
    SetProcessing(false);
    if (!saved) {
        // The retry starts over at RequestSave, so an unpublished scene is asked about again with
        // the trigger's present status. After SaveAndPublish the flag is still set, so the retry
        // saves straight away.
        co_return Ask("Error Saving Scene", "Failed to save the scene.", "Retry",
                      {this, &SceneComposerController::RequestSave});
    }
    // A picture that arrived in the meantime may have resized its widget.
    using Converter = core::Converter<content::Scene>;
    // The two are separate objects, so their JSON is compared. If they differ, the changes stay
    // marked as unsaved for the next save.
    if (Converter::WriteJson(*sent) == Converter::WriteJson(*_scene)) MarkAsNotDirty();
    AppManager::SetView(ViewRequest::ConfirmationDialog("Scene Saved", SavedMessage(sent->Published, _trigger), {},
                                                        {nullptr, OpenMyScenes}, "Ok", "Close Scene"));
}

void SceneComposerController::RequestDelete() {
    if (!AcceptsRequest()) return;
    Ask("Delete Scene?", "Are you sure you want to delete this scene?", "Delete",
        {this, &SceneComposerController::DeleteTrigger});
}

// Removes the trigger first and the scene second, so a trigger that can't be removed leaves the
// scene in place and the user can try again.
Task<> SceneComposerController::DeleteTrigger() {
    if (!IsIdle()) co_return;
    const std::stop_token session = _session.get_token();
    // Clear may empty _scene during the wait, and once the trigger is removed the scene still has
    // to follow.
    const SceneRecord scene = _scene;
    SetProcessing(true);
    try {
        if (_trigger) co_await ServiceManager::GetService<content::ITriggerService>()->Remove(_trigger);
    } catch (const std::exception& error) {
        LogWarning("Scene Composer -> Failed to delete the trigger: {}", error.what());
        // After a Clear a failure ends the deletion silently, whereas a success goes on to remove
        // the scene as well.
        if (session.stop_requested()) co_return;
        SetProcessing(false);
        co_return Ask("Error Deleting Trigger", "Failed to delete the trigger, it may still be processing.", "Retry",
                      {this, &SceneComposerController::DeleteTrigger});
    }
    // Should the scene's removal fail, another attempt must not stumble over the trigger that is gone.
    if (!session.stop_requested()) _trigger = nullptr;
    co_await RemoveScene(scene, session);
}

Task<> SceneComposerController::DeleteScene() {
    if (!IsIdle()) co_return;
    SetProcessing(true);
    // RemoveScene takes both by value, so a Clear during its wait can't change which scene is
    // deleted or which session is checked.
    co_await RemoveScene(_scene, _session.get_token());
}

Task<> SceneComposerController::RemoveScene(SceneRecord scene, std::stop_token session) {
    // Three outcomes: empty if the call threw, otherwise the service's answer. Empty offers a
    // retry, true closes the scene, and false only ends the processing.
    std::optional<bool> removed;
    try {
        removed = co_await ServiceManager::GetService<content::ISceneService>()->Remove(scene);
    } catch (const std::exception& error) {
        LogWarning("Scene Composer -> Failed to delete the scene: {}", error.what());
    }
    // An empty optional doesn't equal true, so a failed call raises nothing.
    if (removed == true) SceneDeleted.Raise(scene);
    if (session.stop_requested()) co_return;

    SetProcessing(false);
    if (!removed) {
        Ask("Error Deleting Scene", "Failed to delete the scene.", "Retry",
            {this, &SceneComposerController::DeleteScene});
    } else if (*removed) {
        Clear();
        // Clear leaves this flag as it was, and a deleted scene has no changes left to save.
        _isDirty = false;
        OpenMyScenes();
    }
}

Task<> SceneComposerController::CheckTriggerStatus(std::stop_token session) {
    // Needs a trigger. The watch calls this only while IsBeingProcessed holds, which is false for
    // null.
    auto trigger = co_await ServiceManager::GetService<content::ITriggerService>()->GetById(_trigger->Id);
    // Throwing takes the watch out of its loop and into its catch, where it ends quietly.
    ThrowIfCancelled(session);
    // The trigger held so far stays as it is, still processing, so the watch asks again after its
    // delay.
    if (!trigger) co_return LogError("Failed to refresh trigger status.");
    // DeleteTrigger may have dropped the trigger during the wait, and a late answer must not bring
    // it back.
    if (_trigger) _trigger = std::move(trigger);
}

Task<> SceneComposerController::RefreshTrigger(std::stop_token session) {
    if (!_trigger) co_return;
    auto trigger = co_await OrEmpty(ServiceManager::GetService<content::ITriggerService>()->GetById(_trigger->Id));
    // As in CheckTriggerStatus, a trigger dropped during the wait stays dropped.
    if (trigger && !session.stop_requested() && _trigger) _trigger = std::move(trigger);
}

Task<> SceneComposerController::WatchTriggerStatusAsync(std::stop_token session) {
    // The create-scene window waits for the check, and leaves telling what it found to the watch: as if its last look
    // had been the watch's.
    const bool justCreated = std::exchange(_justCreated, false);
    if (!IsBeingProcessed(_trigger) && !justCreated) co_return;
    try {
        // Only a new scene whose check has already ended gets here. Its rating is held back for
        // one interval, while a picture used by another scene is reported without delay.
        if (!IsBeingProcessed(_trigger) && !IsHeldByAnother(_trigger)) {
            co_await Delay(kWatchSeconds, session);
            ThrowIfCancelled(session);
        }
        while (IsBeingProcessed(_trigger)) {
            co_await CheckTriggerStatus(session);
            // Said at once: the user would otherwise go on composing on a picture that cannot show the scene.
            if (IsHeldByAnother(_trigger)) break;
            // Also runs after the look that found the check ended, so a low rating appears one
            // interval later than the news that the picture is taken.
            co_await Delay(kWatchSeconds, session);
            ThrowIfCancelled(session);
        }
    } catch (const std::exception&) {
        co_return;  // The watch is only a courtesy, so its end needs no message.
    }
    // Good and excellent ratings pass without a word: 2 opens the popup, 3 doesn't. If the trigger
    // was deleted meanwhile, neither branch applies.
    if (IsHeldByAnother(_trigger)) {
        TellPictureIsUsed();
    } else if (_trigger && _trigger->VuforiaTrackingRating <= kHighestLowRating) {
        ShowTrackingRatingPopup(_trigger->VuforiaTrackingRating);
    }
}

void SceneComposerController::ShowTrackingRatingPopup() const {
    if (!_trigger) return;
    // Tested before the failed status, because a taken picture can have that status too, as in
    // RequestSave, and would then get the wrong explanation.
    if (_trigger->IsHeldByAnother()) {
        TellPictureIsUsed();
    } else if (_trigger->VuforiaProcessingStatus == VuforiaProcessingStatus::Failed) {
        Tell("Trigger Failed",
             "Your trigger image failed to be processed.  Please delete your scene and try with different image.");
    } else if (IsBeingProcessed(_trigger)) {
        Tell("Trigger Processing", "Your trigger image is still processing.");
    } else {
        ShowTrackingRatingPopup(_trigger->VuforiaTrackingRating);
    }
}

void SceneComposerController::ShowTrackingRatingPopup(int rating) {
    if (rating <= kHighestLowRating) {
        Tell("Low Tracking Rating",
             "Your selected trigger image may track poorly, consider creating a new scene with a different trigger "
             "image.");
    } else if (rating <= kHighestGoodRating) {
        Tell("Good Tracking Rating", "Your selected trigger should be sufficiently trackable.");
    } else {
        Tell("Excellent Tracking Rating", "Well done.  Your selected trigger image should be highly trackable.");
    }
}

}  // namespace kestu::composer
