/*
 * Turns local position, rotation and scale into world space, through the parents. The matrix is
 * built on demand in LocalToWorld and kept until _worldIsStale is set, which the local setters do
 * through MarkChanged. InvalidateWorld stops at a transform that is already stale, because
 * everything below it is stale as well.
 */
#include "engine/scene/transform.h"

#include "engine/data/description.h"

namespace kestu::inline engine {

void Transform::Describe(Description<Transform>& type) {
    type.Name("Transform", Access::Content);
    type.Field("position", &Transform::SetLocalPosition);
    type.Field("rotation", &Transform::SetLocalEulerAngles);
    type.Field("scale", &Transform::SetLocalScale);
}

void Transform::SetLocalPosition(Vector3 position) {
    if (std::exchange(_position, position) != position) MarkChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    if (rotation == _rotation) return;
    // Unit length is what lets SetRotation and ToLocal use the conjugate as the inverse.
    _rotation = glm::normalize(rotation);
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (std::exchange(_scale, scale) != scale) MarkChanged();
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = ParentTransform();
    // The virtual call lets a RectTransform bring its anchored position along.
    SetLocalPosition(parent ? parent->ToLocal(position) : position);
}

Quaternion Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->Rotation() * _rotation : _rotation;
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = ParentTransform();
    SetLocalRotation(parent ? glm::conjugate(parent->Rotation()) * rotation : rotation);
}

const Matrix4& Transform::LocalToWorld() const {
    if (std::exchange(_worldIsStale, false)) {
        Matrix4 local = glm::mat4_cast(_rotation);
        // Scales the columns, so scaling comes before rotation.
        for (int axis = 0; axis < 3; ++axis) local[axis] *= _scale[axis];
        local[3] = Vector4(_position, 1);
        const Transform* parent = ParentTransform();
        // Asking the parent refreshes it too, so a fresh matrix does not sit below a stale one,
        // which InvalidateWorld relies on.
        _localToWorld = parent ? parent->LocalToWorld() * local : local;
    }
    return _localToWorld;
}

// Undoes one level at a time: the matrix has no inverse once any scale is 0, as z often is for flat things.
Vector3 Transform::ToLocal(Vector3 worldPoint) const {
    const Transform* parent = ParentTransform();
    Vector3 point = glm::conjugate(_rotation) * ((parent ? parent->ToLocal(worldPoint) : worldPoint) - _position);
    // With position 10, scale 2 and no rotation, world 14 gives (14 - 10) / 2 = 2.
    for (int axis = 0; axis < 3; ++axis) point[axis] = _scale[axis] == 0 ? 0 : point[axis] / _scale[axis];
    return point;
}

const Transform* Transform::ParentTransform() const {
    const SceneObject* parent = Owner().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::MarkChanged() {
    // Descendants turn stale but are not marked as changed.
    _changed = true;
    InvalidateWorld();
}

void Transform::InvalidateWorld() {
    if (std::exchange(_worldIsStale, true)) return;
    for (const SceneObject& child : Owner().Children()) child.GetTransform().InvalidateWorld();
}

}  // namespace kestu::inline engine
