#pragma once

#include "core/signals/signal.h"
#include "engine/scene/component.h"
#include "ui/api/view_properties.h"

namespace kestu::ui {

/// A window or panel, as its layer sees it.
class IViewBehaviour {
public:
    virtual ~IViewBehaviour() = default;

    /// Its object's name, unless it has been given one.
    virtual const std::string& Id() const = 0;
    virtual void SetId(std::string id) = 0;
    /// From the end of its in-transition to the end of its out-transition.
    virtual bool IsVisible() const = 0;
    virtual RectTransform& GetRectTransform() const = 0;

    /// Whether the record is of the view's type; logs an error if not.
    virtual bool CheckProperties(const IViewProperties* properties) const = 0;
    /// Without a record it keeps the one it has. One of the wrong type is logged, and nothing happens.
    virtual void Show(std::shared_ptr<IViewProperties> properties) = 0;
    /// Takes the record without showing or hiding anything.
    virtual void Refresh(std::shared_ptr<IViewProperties> properties) = 0;
    virtual void Hide(bool animate) = 0;

    Event<Ref<IViewBehaviour>> TransitionInFinished;
    Event<Ref<IViewBehaviour>> TransitionOutFinished;
    /// A view closes itself by raising this, so that its layer knows.
    Event<Ref<IViewBehaviour>> CloseRequest;
    /// True asks for all input to be blocked.
    Event<bool> BlockRequest;
    Event<Ref<IViewBehaviour>> Destroyed;
};

/// Fills the screen; one at a time for each priority.
class IWindowBehaviour : public IViewBehaviour {
public:
    virtual WindowPriority Priority() const = 0;
    /// Whether it refuses to give way to another window of its priority. It may react to being asked.
    virtual bool IsLocked() = 0;
    /// The back action.
    virtual void RequestClose() = 0;
};

/// A part of the screen, shown beside the windows.
class IPanelBehaviour : public IViewBehaviour {
public:
    virtual PanelPriority Priority() const = 0;
};

/// The current window of the default layer has changed, perhaps to none.
class ViewChangedSignal final : public core::Signal<Ref<IViewBehaviour>> {};

}  // namespace kestu::ui
