#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine::core {
class GameObject;
class Transform;
} // namespace engine::core
namespace engine::render {
class Font;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
} // namespace engine::ui

namespace scripts::ui {

/// Building blocks for the game's screens made in code, in canvas units of the 1920x1080 reference layout.
/// The look: near-black panels, bone-white serif text, a dried-blood red for what can be pressed.
class UiKit {
public:
    static constexpr glm::vec4 kInk{0.02f, 0.015f, 0.015f, 0.92f};
    static constexpr glm::vec4 kBone{0.86f, 0.82f, 0.74f, 1.0f};
    static constexpr glm::vec4 kBlood{0.45f, 0.03f, 0.03f, 1.0f};
    static constexpr glm::vec4 kBloodLit{0.70f, 0.08f, 0.06f, 1.0f};
    static constexpr glm::vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};

    /// The serif face of titles and buttons (DejaVu Serif), falling back to the engine's default font.
    static std::shared_ptr<engine::render::Font> TitleFont();

    /// A screen-space canvas root with the reference resolution 1920x1080. It follows the height on wide
    /// screens and leans towards the width on a phone held upright, so nothing is cut off at the sides.
    static engine::core::GameObject& Canvas(engine::core::GameObject& object, int sortingOrder = 0);
    /// A rectangle under `parent` placed by anchors (0..1, y up), anchored position and size (canvas units).
    static engine::ui::RectTransform& Rect(engine::core::GameObject& object, glm::vec2 anchorMin,
                                           glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size,
                                           glm::vec2 pivot = {0.5f, 0.5f});
    /// A child object with a rectangle.
    static engine::core::GameObject& Node(engine::core::GameObject& parent, const std::string& name,
                                          glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                                          glm::vec2 size);
    /// A child that fills its parent.
    static engine::core::GameObject& Fill(engine::core::GameObject& parent, const std::string& name);
    static engine::ui::Image& Panel(engine::core::GameObject& object, glm::vec4 color);
    static engine::ui::Text& Label(engine::core::GameObject& object, const std::string& text, float size,
                                   glm::vec4 color = kBone, bool centred = true);
    /// A pressable button: a blood-red plate with a label, tinted on hover and press; `onClick` runs on click.
    static engine::ui::Button& Button(engine::core::GameObject& object, const std::string& text, float textSize,
                                      std::function<void()> onClick);
    /// Makes an object with a graphic pressable (tinted on hover and press) without adding a plate.
    static engine::ui::Button& Clickable(engine::core::GameObject& object, std::function<void()> onClick);
    /// A horizontal slider with a track, fill and handle.
    static engine::ui::Slider& Slider(engine::core::GameObject& object, float minValue, float maxValue);
};

} // namespace scripts::ui
