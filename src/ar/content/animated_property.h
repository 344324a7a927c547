/*
 * Gives position, rotation, scale and fade one common static shape: a name, Get, Set and To. Code
 * templated on such a struct can read a value, set it at once or tween to it without knowing which
 * property it handles. The values are local to the parent, and no struct holds state; everything
 * lives on the object passed in.
 */
#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

// What the content components can animate on their object: each as three numbers, with a name for their settings.

namespace kestu::ar {

struct PositionProperty {
    static constexpr const char* kName = "Position";
    static Vector3 Get(const SceneObject& object) { return object.GetTransform().LocalPosition(); }
    static void Set(SceneObject& object, Vector3 value) { object.GetTransform().SetLocalPosition(value); }
    static Tween To(SceneObject& object, Vector3 end, float seconds) {
        return Tween::LocalPosition(object.GetTransform(), end, seconds);
    }
};

struct RotationProperty {
    static constexpr const char* kName = "Rotation";
    // Rotation is read and written as Euler angles, so that it fits the same three numbers as the
    // others.
    static Vector3 Get(const SceneObject& object) { return object.GetTransform().LocalEulerAngles(); }
    static void Set(SceneObject& object, Vector3 value) { object.GetTransform().SetLocalEulerAngles(value); }
    static Tween To(SceneObject& object, Vector3 end, float seconds) {
        return Tween::LocalRotation(object.GetTransform(), end, seconds);
    }
};

struct ScaleProperty {
    static constexpr const char* kName = "Scale";
    static Vector3 Get(const SceneObject& object) { return object.GetTransform().LocalScale(); }
    static void Set(SceneObject& object, Vector3 value) { object.GetTransform().SetLocalScale(value); }
    static Tween To(SceneObject& object, Vector3 end, float seconds) {
        return Tween::LocalScale(object.GetTransform(), end, seconds);
    }
};

/// x is the alpha of the object's canvas group, which is added if it has none.
struct FadeProperty {
    static constexpr const char* kName = "Fade";
    // Takes a mutable object, unlike the other structs, because even reading may add a canvas
    // group. Code meant to work with all four therefore needs a non-const object. An alpha of 0.4
    // reads as (0.4, 0, 0).
    static Vector3 Get(SceneObject& object) { return {GroupOf(object).Alpha(), 0, 0}; }
    static void Set(SceneObject& object, Vector3 value) { GroupOf(object).SetAlpha(value.x); }
    static Tween To(SceneObject& object, Vector3 end, float seconds) {
        // Just end.x counts; y and z are ignored, as in Set.
        return Tween::To(GroupOf(object), &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, end.x, seconds);
    }

private:
    static CanvasGroup& GroupOf(SceneObject& object) {
        auto* group = object.FindComponent<CanvasGroup>();
        return group ? *group : object.AddComponent<CanvasGroup>();
    }
};

}  // namespace kestu::ar
