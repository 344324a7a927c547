#pragma once

#include <map>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "ui/api/view_contract.h"

namespace kestu::ui {

/// Keeps the views of one kind by id, and decides which are shown. Misuse is logged and ignored.
template <std::derived_from<IViewBehaviour> T>
class ViewLayerController : public Component {
public:
    using Record = std::shared_ptr<IViewProperties>;

    /// True asks for all input to be blocked.
    Event<bool> RequestScreenBlock;

    virtual void Initialize() { _registeredViews.clear(); }

    virtual void RegisterView(const std::string& id, T& view) {
        if (IsViewRegistered(id)) return LogError("Screen ID: {} is already registered in this layer.", id);
        view.SetId(id);
        _registeredViews[id] = &view;
        view.CloseRequest.Add(this, &ViewLayerController::CloseRequestHandler);
        view.BlockRequest.Add(this, &ViewLayerController::ScreenBlockRequestHandler);
        view.Destroyed.Add(this, &ViewLayerController::DestroyedHandler);
    }

    virtual void UnregisterView(const std::string& id, T& view) {
        if (!IsViewRegistered(id)) return LogError("Screen ID: {} isn't registered in this layer.", id);
        view.CloseRequest.Remove(this, &ViewLayerController::CloseRequestHandler);
        view.BlockRequest.Remove(this, &ViewLayerController::ScreenBlockRequestHandler);
        view.Destroyed.Remove(this, &ViewLayerController::DestroyedHandler);
        _registeredViews.erase(id);
    }

    bool IsViewRegistered(const std::string& screenId) const { return static_cast<bool>(Find(screenId)); }
    /// Moves the view's object to where its priority belongs.
    virtual void ReparentView(IViewBehaviour& view, SceneObject& object) = 0;

    virtual void Show(T& view, Record properties) = 0;
    virtual void Hide(T& view) = 0;
    void Refresh(T& view, Record properties) { view.Refresh(std::move(properties)); }

    // By id. Each returns the view, or does nothing if there is none.
    Ref<T> Show(const std::string& id, Record properties = {}) {
        return With(id, [&](T& view) { Show(view, std::move(properties)); });
    }
    Ref<T> Refresh(const std::string& id, Record properties) {
        return With(id, [&](T& view) { Refresh(view, std::move(properties)); });
    }
    Ref<T> Hide(const std::string& id) {
        return With(id, [&](T& view) { Hide(view); });
    }

    /// Goes straight to the views: what the layer remembers of them stays as it is.
    void HideAll(bool shouldAnimateWhenHiding) {
        const auto views = _registeredViews;
        for (const auto& [id, view] : views) {
            if (view) view->Hide(shouldAnimateWhenHiding);
        }
    }

protected:
    virtual void ScreenBlockRequestHandler(bool block) { RequestScreenBlock.Raise(block); }

    Ref<T> Find(const std::string& id) const {
        const auto found = _registeredViews.find(id);
        return found == _registeredViews.end() ? nullptr : found->second;
    }

    Ref<T> With(const std::string& id, auto action) {
        const Ref<T> view = Find(id);
        if (view) action(*view);
        return view;
    }

private:
    void CloseRequestHandler(const Ref<IViewBehaviour>& view) { Hide(static_cast<T&>(*view)); }

    void DestroyedHandler(const Ref<IViewBehaviour>& view) {
        if (IsViewRegistered(view->Id())) UnregisterView(view->Id(), static_cast<T&>(*view));
    }

    std::map<std::string, Ref<T>> _registeredViews;
};

}  // namespace kestu::ui
