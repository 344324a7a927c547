#pragma once

#include "engine/math/rotation.h"
#include "engine/scene/scene_object.h"

namespace kestu::inline engine {

/// Where an object is: local values are relative to its parent, the others are in world space.
class Transform : public Component {
public:
    static void Describe(Description<Transform>& type);

    Vector3 LocalPosition() const { return _position; }
    virtual void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return _rotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const { return ToEuler(_rotation); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    Vector3 LocalScale() const { return _scale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const { return LocalToWorld()[3]; }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }

    Vector3 Right() const { return Rotation() * kRight; }
    Vector3 Up() const { return Rotation() * kUp; }
    Vector3 Forward() const { return Rotation() * kForward; }

    const Matrix4& LocalToWorld() const;
    Vector3 ToWorld(Vector3 localPoint) const { return TransformPoint(LocalToWorld(), localPoint); }
    /// An axis that is scaled to nothing reads as 0.
    Vector3 ToLocal(Vector3 worldPoint) const;

    /// Whether its own placement or size has changed since `ClearChanged`.
    bool HasChanged() const { return _changed; }
    void ClearChanged() { _changed = false; }

protected:
    virtual void OnParentChanged() { InvalidateWorld(); }
    void MarkChanged();

private:
    friend class SceneObject;

    const Transform* ParentTransform() const;
    void InvalidateWorld();

    Vector3 _position;
    Quaternion _rotation;
    Vector3 _scale{1};
    mutable Matrix4 _localToWorld;
    mutable bool _worldIsStale = true;  // If so, it is for all descendants too.
    bool _changed = true;
};

}  // namespace kestu::inline engine
