/*
 * Converts points between world, viewport and screen space, and keeps the list of enabled cameras.
 * The pixel size, taken from the target texture or the screen, gives the aspect that shapes both
 * the projection and the conversions. The conversions work from the field of view and transform
 * directly, not from the matrices, so a change to the projection has to be made in both.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine::render {

// The list holds raw pointers, so a camera also leaves it here, not just in OnDisable.
Camera::~Camera() {
    RenderList<Camera>::Remove(this);
}
void Camera::OnEnable() {
    RenderList<Camera>::Add(this);
}
void Camera::OnDisable() {
    RenderList<Camera>::Remove(this);
}
const std::vector<Camera*>& Camera::allCameras() {
    return RenderList<Camera>::All();
}

Camera* Camera::main() {
    const auto& all = allCameras();
    for (Camera* c : all)
        if (c->gameObject().tag() == "MainCamera") return c;
    return all.empty() ? nullptr : all.front();
}

int Camera::pixelWidth() const {
    const int full = targetTexture ? targetTexture->width() : Screen::width();
    // At least one pixel, so aspect() cannot divide by zero. A 1920 pixel target with rect.z 0.5
    // gives 960.
    return std::max(1,
                    static_cast<int>(std::lround(static_cast<float>(full) * std::clamp(rect.z, 0.0f, 1.0f))));
}

int Camera::pixelHeight() const {
    const int full = targetTexture ? targetTexture->height() : Screen::height();
    return std::max(1,
                    static_cast<int>(std::lround(static_cast<float>(full) * std::clamp(rect.w, 0.0f, 1.0f))));
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const engine::core::Transform& t = transform();
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Equal planes would divide by zero in the projection, so far stays slightly beyond near.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    // Camera space is left-handed (+z ahead); the left-handed projection maps it onto GL's clip space with
    // depth growing away from the eye. This is the only conversion between the two conventions.
    return glm::perspectiveLH_NO(fov, aspect(), nearPlane, farPlane);
}

Ray Camera::ViewportPointToRay(glm::vec2 viewportPoint) const {
    // Half the picture's height at distance 1. At 90 degrees this is 1, so with aspect 2 the
    // viewport corner (1,0) gives local (2,1,1).
    const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    // Viewport y grows downwards; camera y grows upwards.
    const glm::vec3 local{(viewportPoint.x * 2.0f - 1.0f) * tanHalf * aspect(),
                          (1.0f - viewportPoint.y * 2.0f) * tanHalf, 1.0f};
    const engine::core::Transform& t = transform();
    return {t.position(), glm::normalize(t.rotation() * local)};
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    // Screen points count from the corner of the whole target, so the rect's offset comes off
    // first. On a 1920 pixel screen with rect.x and rect.z 0.5, x 1440 becomes (1440 - 960) / 960
    // = 0.5.
    const glm::vec2 origin{
        rect.x * static_cast<float>(targetTexture ? targetTexture->width() : Screen::width()),
        rect.y * static_cast<float>(targetTexture ? targetTexture->height() : Screen::height())};
    const glm::vec2 size{static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())};
    return ViewportPointToRay((screenPoint - origin) / size);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const engine::core::Transform& t = transform();
    const glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    const float z = local.z;
    // Keeps the division finite for points level with the eye. The unchanged z is returned, so
    // callers can reject points behind the camera, whose x and y come out mirrored.
    const float safeZ = std::abs(z) < 1e-6f ? (z < 0.0f ? -1e-6f : 1e-6f) : z;
    const float x = local.x / (safeZ * tanHalf * aspect());
    const float y = local.y / (safeZ * tanHalf);
    return {(x + 1.0f) * 0.5f, (1.0f - y) * 0.5f, z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const glm::vec2 origin{
        rect.x * static_cast<float>(targetTexture ? targetTexture->width() : Screen::width()),
        rect.y * static_cast<float>(targetTexture ? targetTexture->height() : Screen::height())};
    return {origin.x + v.x * static_cast<float>(pixelWidth()),
            origin.y + v.y * static_cast<float>(pixelHeight()), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    const Ray ray = ScreenPointToRay(glm::vec2(screenPoint));
    const glm::vec3 forward = transform().forward();
    // Depth runs along forward while the ray may slant, so it is divided by the cosine between
    // them: depth 4 at cosine 0.8 lies 5 along the ray.
    const float along = glm::dot(ray.direction, forward);
    return ray.origin + ray.direction * (screenPoint.z / std::max(along, 1e-6f));
}

} // namespace engine::render
