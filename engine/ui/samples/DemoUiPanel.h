#pragma once

namespace engine::core {
class Scene;
}

namespace engine::ui {

/// The UI's sample: a screen canvas with a panel at the bottom left (a title, a button that counts its
/// clicks, a slider that shows its value) and a stick at the bottom right whose direction is shown above
/// it. Objects: "DemoCanvas", "DemoPanel", "DemoButton", "DemoSlider", "DemoStick".
class DemoUiPanel {
public:
    /// Adds the canvas to `scene` (for instance next to the renderer's sample room).
    static void AddTo(engine::core::Scene& scene);
};

} // namespace engine::ui
