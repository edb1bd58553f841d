#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::render {

class RenderTexture;

/// A half-line in world space; `direction` has unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A perspective camera looking along its object's forward (+z). Screen points are pixels with the origin
/// at the top-left (y down), as input events give them, and z the distance in metres along the camera's
/// forward; viewport points are the same divided by the picture's size ((0,0) top-left, (1,1) bottom-right).
/// Cameras draw in increasing `depth`, each into its target texture or onto the screen.
class Camera : public engine::core::Component {
public:
    enum class ClearFlags { SolidColor, Depth, Nothing };

    Camera() = default;
    Camera(const Camera& other) = default;
    ~Camera() override;

    /// Vertical field of view, degrees (1..179).
    float fieldOfView = 60.0f;
    /// Distances of the near and far clipping planes, metres (0 < near < far).
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;
    /// Drawing order; lower first, so a higher camera draws over a lower one.
    float depth = 0.0f;
    /// What the picture starts from: the background colour, or what lower cameras drew (keeping or clearing
    /// depth; such cameras draw at full resolution without post effects).
    ClearFlags clearFlags = ClearFlags::SolidColor;
    /// Colour behind everything with SolidColor, RGBA 0..1.
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Part of the picture drawn, normalised (x, y, width, height) from the top-left.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    /// Layers drawn (bit per layer).
    std::uint32_t cullingMask = 0xffffffffu;
    /// Draws into this texture instead of the screen (item close-ups); nullptr: the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    /// Size of the camera's picture in pixels: its rect of the target texture, or of the screen.
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height of the picture.
    float aspect() const;

    /// World to camera (view) matrix: left-handed, the camera looking along +z. Ignores scale.
    glm::mat4 worldToCameraMatrix() const;
    /// Camera to clip space: the one place where the left-handed world meets OpenGL's clip space.
    glm::mat4 projectionMatrix() const;

    /// A ray from the camera through a screen point (pixels, top-left origin; z ignored).
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;
    /// A ray from the camera through a viewport point ((0,0) top-left, (1,1) bottom-right).
    Ray ViewportPointToRay(glm::vec2 viewportPoint) const;
    /// Screen pixels of a world point (top-left origin) and its depth in metres in front of the camera
    /// (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// The same point in viewport units ((0,0) top-left, (1,1) bottom-right) and depth in metres.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    /// The world point at a screen point and a depth in metres along the camera's forward.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;

    /// The first enabled camera tagged "MainCamera", else the first enabled camera; nullptr when none.
    static Camera* main();
    /// Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::render
