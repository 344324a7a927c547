#include "engine/math/vector.h"

#include <algorithm>
#include <cmath>

namespace kestu::inline engine {

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    smoothTime = std::max(smoothTime, 1e-4f);
    const float omega = 2 / smoothTime;

    Vector3 offset = current - target;
    const float reach = maxSpeed * smoothTime;
    if (const float distance = glm::length(offset); distance > reach) offset *= reach / distance;

    // The exact solution of x'' + 2 omega x' + omega^2 x = 0, so the result does not depend on the frame rate.
    const float decay = std::exp(-omega * deltaTime);
    const Vector3 drift = (velocity + omega * offset) * deltaTime;
    velocity = (velocity - omega * drift) * decay;
    const Vector3 next = current - offset + (offset + drift) * decay;

    if (glm::dot(target - current, next - target) <= 0) return next;
    velocity = {};
    return target;
}

}  // namespace kestu::inline engine
