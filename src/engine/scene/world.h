#pragma once

#include "engine/base/ambient.h"
#include "engine/scene/scene_object.h"

namespace kestu::inline engine {

/// The scene tree of all loaded scenes, and the life cycle of what is in it.
class World : public Ambient<World> {
public:
    /// The objects without a parent. A view, which adding or moving one invalidates.
    auto Roots() const { return _roots | std::views::transform(SceneObject::Dereference<SceneObject>); }
    /// Every object, in hierarchy order.
    std::vector<SceneObject*> Objects(Among among = Among::Active) const;
    /// The first active object of that name.
    Ref<SceneObject> Find(std::string_view name) const;

    /// The components that are a T, in hierarchy order.
    template <class T>
    std::vector<Ref<T>> FindAll(Among among = Among::Active) const {
        std::vector<Ref<T>> found;
        for (const SceneObject* object : Objects(among)) {
            if (T* component = object->FindComponent<T>()) found.emplace_back(component);
        }
        return found;
    }

    template <class T>
    Ref<T> FindFirst(Among among = Among::Active) const {
        const auto found = FindAll<T>(among);
        return found.empty() ? nullptr : found.front();
    }

    void SetFocused(bool focused);
    void SetPaused(bool paused);

    // For whoever loads scenes.

    /// The scene that objects made without a parent join.
    void SetMainScene(std::string scene) { _mainScene = std::move(scene); }
    static void MoveToScene(SceneObject& root, std::string scene) { root._scene = std::move(scene); }
    /// Returns the roots that go at the end of the frame.
    std::vector<Ref<SceneObject>> DestroyScene(std::string_view scene);
    /// Frees a tree at once. Only for one that has never been active and that nobody else has seen.
    static void Discard(SceneObject& root) { Free(root); }

    // The steps of a frame.

    void Update();
    void LateUpdate();
    void DestroyPending();
    /// Tells the components that the application quits, then destroys everything.
    void Shutdown();

private:
    friend class Component;
    friend class SceneObject;

    void DestroyLater(SceneObject& object) { _doomedObjects.emplace_back(&object); }
    void DestroyLater(Component& component) { _doomedComponents.emplace_back(&component); }
    void ForEachRunning(auto step) const;
    void RunFirstFrames() const;
    static void Retire(SceneObject& object);
    static void Free(SceneObject& object);

    SceneObject::List _roots;
    std::vector<Ref<SceneObject>> _doomedObjects;
    std::vector<Ref<Component>> _doomedComponents;
    std::string _mainScene;
    bool _focused = true;
    bool _paused = false;
};

}  // namespace kestu::inline engine
