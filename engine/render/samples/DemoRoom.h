#pragma once

namespace engine::core {
class Scene;
}

namespace engine::render {

/// The renderer's sample scene: a small lit room with a plank floor, wallpapered walls, a flickering warm
/// lamp, fog, a glowing hint object, a fire with embers and smoke, a 3D label and the vignette.
class DemoRoom {
public:
    /// Where the camera stands and what it looks at (the render test checks the picture from here).
    static constexpr float kCameraPosition[3] = {0.0f, 1.6f, -2.6f};
    /// Position of the lamp's bulb.
    static constexpr float kLampPosition[3] = {-0.9f, 1.55f, 1.2f};

    /// Fills `scene` with the room; always succeeds.
    static bool Build(engine::core::Scene& scene);
};

} // namespace engine::render
