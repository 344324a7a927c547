/*
 * Finds where a world ray enters a collider. Raycast takes the ray into the object's space and
 * leaves the shape itself to Meet, then drops answers that are behind the ray or not finite.
 */
#include "engine/pointer/collider.h"

#include "engine/data/description.h"
#include "engine/scene/transform.h"

namespace kestu::inline engine {

void Collider::Describe(Description<Collider>& type) {
    type.Field("center", &Collider::_center);
}

std::optional<float> Collider::Raycast(const Ray& ray) const {
    // The direction is not normalised, so local answers are world ones too: at scale 2, a face 10
    // away is 5 away locally, and the step is 0.5 long, which gives 10 again.
    const Matrix4 toLocal = glm::inverse(GetTransform().LocalToWorld());
    const auto distance = Meet(TransformPoint(toLocal, ray.Origin) - _center, glm::mat3(toLocal) * ray.Direction);
    // An object that is scaled to nothing gives no number, and so is not met either.
    return distance && *distance > 0 && std::isfinite(*distance) ? distance : std::nullopt;
}

void BoxCollider::Describe(Description<BoxCollider>& type) {
    type.Name("BoxCollider", Access::Content).Extends<Collider>();
    type.Field("size", &BoxCollider::_size);
}

std::optional<float> BoxCollider::Meet(Vector3 origin, Vector3 step) const {
    // Along each axis the line is between two faces for a stretch, and it meets the box if the
    // stretches overlap. From z = -5 towards a unit box they are 4.5 to 5.5 in z and unbounded in
    // x and y, so it enters at 4.5.
    const Vector3 one = (-_size / 2.f - origin) / step, other = (_size / 2.f - origin) / step;
    const Vector3 in = glm::min(one, other), out = glm::max(one, other);
    const float enters = std::max({in.x, in.y, in.z});
    return enters <= std::min({out.x, out.y, out.z}) ? std::optional(enters) : std::nullopt;
}

void SphereCollider::Describe(Description<SphereCollider>& type) {
    type.Name("SphereCollider", Access::Content).Extends<Collider>();
    type.Field("radius", &SphereCollider::_radius);
}

std::optional<float> SphereCollider::Meet(Vector3 origin, Vector3 step) const {
    const float nearest = -glm::dot(origin, step) / glm::dot(step, step);
    const Vector3 miss = origin + step * nearest;
    const float inside = _radius * _radius - glm::dot(miss, miss);
    // Half the chord is a length, so it is divided by the step's length to count in steps.
    return inside >= 0 ? std::optional(nearest - std::sqrt(inside) / glm::length(step)) : std::nullopt;
}

}  // namespace kestu::inline engine
