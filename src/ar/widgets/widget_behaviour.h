#pragma once

#include "ar/runtime/frame_behaviour.h"
#include "ar/widgets/transitionable.h"
#include "engine/canvas/canvas_group.h"
#include "engine/controls/button.h"
#include "engine/scene/routine.h"
#include "engine/tween/tween.h"

namespace kestu::ar {

/// Base of the widgets of a shown scene: their place, their transitions, and what a tap on them does.
class WidgetBehaviour : public Component, public ITransitionable {
public:
    static void Describe(Description<WidgetBehaviour>& type);

    /// Leaves the widget inactive.
    virtual void Initialize(std::shared_ptr<const content::WidgetData> data, FrameBehaviour& frame);
    const content::WidgetData& Data() const { return *_data; }

    /// The document's transitions play whatever `animate` says.
    void Show(bool animate) override;
    void Hide(bool animate) override;
    /// The same for a change of tracking, of which the page hears nothing.
    virtual void SetVisibility(bool isVisible);

    /// Opens one of the application's screens, for a custom message.
    virtual void InternalLink(const std::string& id);
    virtual void OnButtonClick();
    void PlayFullScreenMovie(std::string videoUrl);

protected:
    void OnDestroy() override { _transitionSequence.Kill(); }

    virtual void OnTransitionInFinishedHandler();
    virtual void OnTransitionOutFinishedHandler();
    virtual void OnVisiblityTransitionFinishedHandler();
    /// A widget whose payload or asset is missing stays empty.
    virtual void SetContent() = 0;

    FrameBehaviour& Frame() const { return *_frame; }
    CanvasGroup& Opacity() const { return *_canvasGroup; }
    bool IsVisible() const { return _isVisible; }
    bool IsInTransition() const { return _transitionSequence.IsActive(); }
    /// The document's name for it, for the log.
    std::string DataName() const { return _data->Name.value_or(""); }
    void LogEvent(const char* eventType) const;

private:
    void RunTransition(bool showing, Callback<> finished);
    static void ToggleVideoNamed(const std::string& target);
    void SendCustomMessage(const std::string& message, const std::string& target) const;
    Routine PrepareAndPlayFullScreenMovie(std::string videoUrl);

    Ref<Button> _button;
    Ref<CanvasGroup> _canvasGroup;

    std::shared_ptr<const content::WidgetData> _data;
    Ref<FrameBehaviour> _frame;
    Sequence _transitionSequence;
    bool _isVisible = false;
};

}  // namespace kestu::ar
