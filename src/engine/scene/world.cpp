/*
 * Runs the life cycle of the scene tree. Update and LateUpdate call the running components, each
 * after its first frame, through ForEachRunning, while destruction is queued until DestroyPending.
 * That retires what is doomed, then expires and frees it, and repeats while last steps queue more.
 */
#include "engine/scene/world.h"

#include <utility>

#include "engine/base/log.h"

namespace kestu::inline engine {

std::vector<SceneObject*> World::Objects(Among among) const {
    std::vector<SceneObject*> objects;
    for (const auto& root : _roots) root->AppendSubtree(objects, among);
    return objects;
}

Ref<SceneObject> World::Find(std::string_view name) const {
    for (SceneObject* object : Objects()) {
        if (object->Name() == name) return object;
    }
    return nullptr;
}

// A step may change the tree at will: nothing is freed before the end of the frame, and each turn checks again.
void World::ForEachRunning(auto step) const {
    for (const SceneObject* object : Objects()) {
        // The count is read anew each turn, so a component added to this object during its turn
        // can be visited too, while a new object waits for the next pass.
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component& component = *object->_components[i];
            if (component._running) Guarded([&] { step(component); });
        }
    }
}

void World::SetFocused(bool focused) {
    if (std::exchange(_focused, focused) == focused) return;
    ForEachRunning([&](Component& component) { component.OnApplicationFocus(focused); });
}

void World::SetPaused(bool paused) {
    if (std::exchange(_paused, paused) == paused) return;
    ForEachRunning([&](Component& component) { component.OnApplicationPause(paused); });
}

void World::RunFirstFrames() const {
    ForEachRunning([](Component& component) {
        // The flag is set before the call, so a failing first frame is not tried again.
        if (!std::exchange(component._hadFirstFrame, true)) component.OnFirstFrame();
    });
}

void World::Update() {
    RunFirstFrames();
    ForEachRunning([](Component& component) {
        // Skips what began running during this pass; LateUpdate gives it its first frame.
        if (component._hadFirstFrame) component.Update();
    });
}

void World::LateUpdate() {
    RunFirstFrames();  // So that nothing which appeared during this frame is drawn before it has set itself up.
    ForEachRunning([](Component& component) {
        if (component._hadFirstFrame) component.LateUpdate();
    });
}

std::vector<Ref<SceneObject>> World::DestroyScene(std::string_view scene) {
    std::vector<Ref<SceneObject>> doomed;
    for (const auto& root : _roots) {
        // Destroy only queues, so _roots holds still during the loop. Objects from
        // KeepAcrossScenes have an empty _scene, which the first test keeps from matching.
        if (!scene.empty() && root->_scene == scene) doomed.emplace_back(root.get())->Destroy();
    }
    return doomed;
}

void World::Retire(SceneObject& object) {
    // Makes the object count as inactive whatever its own switch says, so RefreshActivity turns
    // off the whole subtree.
    object._retired = true;
    object.RefreshActivity();
    // Again until nothing is left, because a last step may move more into the tree.
    for (bool again = true; std::exchange(again, false);) {
        for (Component* component : object.SubtreeComponents(Among::All)) again |= component->Retire();
    }
}

void World::Free(SceneObject& object) {
    for (Component* component : object.SubtreeComponents(Among::All)) component->Expire();
    for (SceneObject* each : object.Subtree()) each->Expire();
    // Dropping the returned owner destroys the tree, after everything in it has expired.
    object.Detach();
}

void World::DestroyPending() {
    while (!_doomedObjects.empty() || !_doomedComponents.empty()) {
        // Taken out first, because retiring may queue more, which the outer loop picks up.
        const auto objects = std::exchange(_doomedObjects, {});
        const auto components = std::exchange(_doomedComponents, {});

        for (const auto& component : components) {
            if (component) component->Retire();
        }
        for (const auto& object : objects) {
            if (object) Retire(*object);
        }

        for (const auto& doomed : components) {
            if (Component* component = doomed.Get()) {
                component->Expire();
                component->Owner().RemoveComponent(*component);
            }
        }
        for (const auto& object : objects) {
            // Checked again, since an ancestor freed earlier in this loop takes a queued child
            // with it.
            if (object) Free(*object);
        }
    }
}

void World::Shutdown() {
    ForEachRunning([](Component& component) { component.OnApplicationQuit(); });
    while (!_roots.empty()) {
        for (const auto& root : _roots) root->Destroy();
        DestroyPending();
    }
}

}  // namespace kestu::inline engine
