/*
 * Describes a camera's fields to the data loader and converts between world space, clip space and
 * target pixels. `HalfView` is the shared basis: projection, `WorldToScreen` and `ScreenToWorld`
 * all take the view's extent from it, so drawing and picking agree.
 */
#include "engine/graphics/camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/data/description.h"
#include "engine/graphics/screen.h"
#include "engine/scene/world.h"

namespace kestu::inline engine {

void Camera::Describe(Description<Camera>& type) {
    type.Name("Camera");
    type.Field("main", &Camera::_main);
    type.Field("fieldOfView", &Camera::FieldOfView);
    type.Field("orthographicSize", &Camera::OrthographicSize);
    type.Field("nearPlane", &Camera::NearPlane);
    type.Field("farPlane", &Camera::FarPlane);
    type.Field("background", &Camera::Background);
    type.Field("depth", &Camera::Depth);
    type.Field("layers", [](Camera& camera, const std::vector<int>& layers) {
        // The list replaces the default mask of all layers: 0 and 3 give binary 1001, and an empty
        // list sees nothing.
        camera.Layers = 0;
        for (const int layer : layers) camera.Layers |= 1u << CheckedLayer(layer);
    });
}

Ref<Camera> Camera::Main() {
    for (const auto& camera : World::Current().FindAll<Camera>()) {
        if (camera->_main && camera->IsRunning()) return camera;
    }
    return nullptr;
}

Vector2 Camera::PixelSize() const {
    return Target ? Target->Size() : Screen::Current().Size();
}

Vector2 Camera::HalfView(float distance) const {
    // An orthographic view ignores the distance. Otherwise 90 degrees at distance 10 gives a half
    // height of 10, and on an 800 by 600 target a half width of 13.3.
    const float height = OrthographicSize.value_or(distance * std::tan(glm::radians(FieldOfView) / 2));
    return {height * Aspect.value_or(PixelSize().x / PixelSize().y), height};
}

Matrix4 Camera::ViewProjection() const {
    // A frustum is given by its extent on the near plane, hence this distance.
    const Vector2 half = HalfView(NearPlane);
    const auto project = OrthographicSize ? glm::orthoLH_NO<float> : glm::frustumLH_NO<float>;
    // The object's scale is left out: it would change how large everything looks.
    const Matrix4 view =
        glm::translate(glm::mat4_cast(glm::conjugate(GetTransform().Rotation())), -GetTransform().Position());
    return project(-half.x, half.x, -half.y, half.y, NearPlane, FarPlane) * view;
}

Vector3 Camera::WorldToScreen(Vector3 point) const {
    // The conjugate undoes a unit rotation. In perspective, a point behind the camera comes out
    // mirrored, with a negative z.
    const Vector3 seen = glm::conjugate(GetTransform().Rotation()) * (point - GetTransform().Position());
    return {(Vector2(seen) / HalfView(seen.z) + 1.f) * PixelSize() / 2.f, seen.z};
}

Vector3 Camera::ScreenToWorld(Vector3 point) const {
    const Vector3 seen((2.f * Vector2(point) / PixelSize() - 1.f) * HalfView(point.z), point.z);
    return GetTransform().Position() + GetTransform().Rotation() * seen;
}

Ray Camera::ScreenRay(Vector2 point) const {
    // Two points at the same pixel give the direction, which also holds for an orthographic
    // camera, whose rays are parallel.
    const Vector3 origin = ScreenToWorld({point, NearPlane});
    return {origin, glm::normalize(ScreenToWorld({point, FarPlane}) - origin)};
}

}  // namespace kestu::inline engine
