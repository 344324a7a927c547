#pragma once

#include <optional>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace kestu::inline engine {

/// A shape at which the main camera's pointers stop, so that an object that is on no canvas hears of them.
class Collider : public Component {
public:
    static void Describe(Description<Collider>& type);

    /// How far along the ray it is first met from outside.
    std::optional<float> Raycast(const Ray& ray) const;

protected:
    /// For a line from the shape's centre, in the object's space; the answer counts in lengths of `step`.
    virtual std::optional<float> Meet(Vector3 origin, Vector3 step) const = 0;

private:
    Vector3 _center;
};

class BoxCollider final : public Collider {
public:
    static void Describe(Description<BoxCollider>& type);

private:
    std::optional<float> Meet(Vector3 origin, Vector3 step) const override;

    Vector3 _size{1};
};

class SphereCollider final : public Collider {
public:
    static void Describe(Description<SphereCollider>& type);

private:
    std::optional<float> Meet(Vector3 origin, Vector3 step) const override;

    float _radius = 0.5f;
};

}  // namespace kestu::inline engine
