/*
 * Takes a view through showing and hiding: Show activates the object and plays the in-transition,
 * Hide plays the out-transition, and the Finish methods settle the state and raise the events. One
 * transition runs at a time, held in _playing, and either request cancels it first. _isHiding
 * spans the time from Hide to FinishHiding, so a Show in between can turn the view round. Windows
 * and panels build on this with their own contracts.
 */
#pragma once

#include "engine/base/log.h"
#include "engine/data/description.h"
#include "ui/api/view_contract.h"
#include "ui/views/transition_component.h"

namespace kestu::ui {

/// Base of windows and panels, whose input is a record of type T. A view is shown by activating its object.
template <class T, std::derived_from<IViewBehaviour> Contract>
class ViewBehaviour : public Component, public Contract {
public:
    static void Describe(Description<ViewBehaviour>& type) {
        type.Field("id", &ViewBehaviour::_id);
        // The priority lives in the properties record, not in the view, so it is written through.
        type.Field("priority",
                   [](ViewBehaviour& view, decltype(T::Priority) priority) { view._properties->Priority = priority; });
        type.Field("transitionIn", &ViewBehaviour::_transitionIn);
        type.Field("transitionOut", &ViewBehaviour::_transitionOut);
    }

    // An empty id is filled from the name when first asked for and then kept, which is why the
    // field is mutable.
    const std::string& Id() const override { return _id.empty() ? _id = Name() : _id; }
    void SetId(std::string id) override { _id = std::move(id); }
    bool IsVisible() const override { return _isVisible; }
    RectTransform& GetRectTransform() const override { return GetRect(); }
    decltype(T::Priority) Priority() const override { return _properties->Priority; }

    /// Never null.
    const std::shared_ptr<T>& Properties() const { return _properties; }

    bool CheckProperties(const IViewProperties* properties) const override {
        // Accepts types derived from T as well. Null fails the cast, so it is logged and refused.
        if (dynamic_cast<const T*>(properties)) return true;
        LogError("Properties passed have wrong type! ({} instead of {})",
                 properties ? FullTypeName(typeid(*properties)) : "", FullTypeName(typeid(T)));
        return false;
    }

    void Show(std::shared_ptr<IViewProperties> properties) override {
        // Null keeps the present properties; a wrong type stops the whole request before anything
        // has changed.
        if (properties && !CheckProperties(properties.get())) return;
        if (properties) SetProperties(std::static_pointer_cast<T>(properties));
        OnShowRequested();
        // Already shown or on its way in: nothing is replayed, but the caller still hears the
        // event.
        if (Owner().IsActive() && !_isHiding) return this->TransitionInFinished.Raise(this);

        _isHiding = false;
        // Stops a running out-transition, whose FinishHiding would otherwise deactivate the view
        // again later.
        CancelTransition();
        Owner().SetActive(true);
        // Activation can run code that calls Hide. The flag was cleared before it, so if it is set
        // now, the in-transition must not start.
        if (!_isHiding) Play(_transitionIn, {this, &ViewBehaviour::FinishShowing});
    }

    void Refresh(std::shared_ptr<IViewProperties> properties) override {
        // Unlike in Show, null is an error here.
        if (CheckProperties(properties.get())) SetProperties(std::static_pointer_cast<T>(properties));
    }

    void Hide(bool animate) override {
        OnHideRequested();
        _isHiding = true;
        CancelTransition();
        // Without a transition, FinishHiding runs before Hide returns.
        Play(animate ? _transitionOut : nullptr, {this, &ViewBehaviour::FinishHiding});
    }

protected:
    virtual void SetProperties(std::shared_ptr<T> properties) {
        _properties = std::move(properties);
        OnPropertiesSet();
    }

    // The first two run before a hidden view is activated, and so perhaps before it is created.
    virtual void OnPropertiesSet() {}
    virtual void OnShowRequested() {}
    virtual void OnHideRequested() {}

    /// A subclass that overrides it calls it too: its layer relies on it.
    void OnDestroy() override {
        // Raised while the listeners are still attached; the loop then clears this event with the
        // others.
        this->Destroyed.Raise(this);
        for (auto* event :
             {&this->TransitionInFinished, &this->TransitionOutFinished, &this->CloseRequest, &this->Destroyed})
            event->Clear();
        this->BlockRequest.Clear();
    }

private:
    void Play(Ref<TransitionComponent> transition, Callback<> finish) {
        _playing = std::move(transition);
        _playing ? _playing->Animate(GetRect(), std::move(finish)) : finish();
    }

    void CancelTransition() {
        // Emptied before Cancel runs, so the same transition cannot be cancelled twice.
        if (const auto playing = std::exchange(_playing, nullptr)) playing->Cancel(GetRect());
    }

    void FinishShowing() {
        _playing = nullptr;
        _isVisible = true;
        // Comes last, so a listener that calls Hide at once meets a settled state.
        this->TransitionInFinished.Raise(this);
    }

    void FinishHiding() {
        _playing = nullptr;
        _isVisible = _isHiding = false;
        // Deactivated before the event: a listener that calls Show again then finds an inactive
        // view and gets a full new start.
        Owner().SetActive(false);
        this->TransitionOutFinished.Raise(this);
    }

    mutable std::string _id;
    // Begins as a default record because Priority reads it unchecked, even before the first Show.
    std::shared_ptr<T> _properties = std::make_shared<T>();
    Ref<TransitionComponent> _transitionIn, _transitionOut, _playing;
    bool _isVisible = false;
    bool _isHiding = false;
};

template <std::derived_from<WindowProperties> T = WindowProperties>
class WindowBehaviour : public ViewBehaviour<T, IWindowBehaviour> {
public:
    static void Describe(Description<WindowBehaviour>& type) {
        type.Name("WindowBehaviour").template Extends<ViewBehaviour<T, IWindowBehaviour>>();
        type.Field("isLocked", &WindowBehaviour::_isLocked);
        type.Operation("RequestClose", &WindowBehaviour::RequestClose);
    }

    bool IsLocked() override { return _isLocked; }
    void RequestClose() override { OnCloseRequested(); }

protected:
    /// A window keeps the priority that it was placed with.
    void SetProperties(std::shared_ptr<T> properties) override {
        // Written into the incoming record, and before the base call, which replaces the old
        // record and then runs OnPropertiesSet.
        properties->Priority = this->Priority();
        ViewBehaviour<T, IWindowBehaviour>::SetProperties(std::move(properties));
    }

    // Show calls this before its early return, so showing a window that is already open also moves
    // it behind its siblings in order, as the last one.
    void OnShowRequested() override { this->Owner().SetAsLastSibling(); }
    // Hides nothing itself; it is up to the listeners to act on the request.
    virtual void OnCloseRequested() { this->CloseRequest.Raise(this); }

private:
    bool _isLocked = false;
};

template <std::derived_from<PanelProperties> T = PanelProperties>
class PanelBehaviour : public ViewBehaviour<T, IPanelBehaviour> {
public:
    static void Describe(Description<PanelBehaviour>& type) {
        type.Name("PanelBehaviour").template Extends<ViewBehaviour<T, IPanelBehaviour>>();
    }
};

}  // namespace kestu::ui
