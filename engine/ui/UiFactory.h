#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine::core {
class GameObject;
}
namespace engine::render {
class Texture;
}

namespace engine::ui {

class Button;
class Joystick;
class ScrollView;
class Slider;
class Text;

/// Builds the standard widgets out of rectangles, images and texts, wired up and ready to press, for
/// code-built screens and samples. Every widget is centre-anchored in `parent` at `position` (canvas
/// units from the parent's centre) with `size`; the parts are children named as below.
class UiFactory {
public:
    /// A bare rectangle (no graphic) to group or place other widgets.
    static engine::core::GameObject& CreateRect(engine::core::GameObject& parent, const std::string& name,
                                                glm::vec2 position, glm::vec2 size);
    /// A light label, left-aligned and vertically centred in its rectangle; it lets pointers through.
    static Text& CreateLabel(engine::core::GameObject& parent, const std::string& name,
                             const std::string& text, glm::vec2 position, glm::vec2 size, float fontSize);
    /// A plain coloured panel (an Image).
    static engine::core::GameObject& CreatePanel(engine::core::GameObject& parent, const std::string& name,
                                                 glm::vec2 position, glm::vec2 size, glm::vec4 colour);
    /// A button: an Image that shows the hover and press tint, and a centred "Label" Text.
    static Button& CreateButton(engine::core::GameObject& parent, const std::string& name,
                                const std::string& label, glm::vec2 position, glm::vec2 size);
    /// A horizontal slider: the track (an Image), "Fill Area"/"Fill" and "Handle Slide Area"/"Handle".
    static Slider& CreateSlider(engine::core::GameObject& parent, const std::string& name, glm::vec2 position,
                                glm::vec2 size, float minValue, float maxValue, float value);
    /// A fixed stick: a round base `diameter` across and a round "Handle" half as wide.
    static Joystick& CreateJoystick(engine::core::GameObject& parent, const std::string& name,
                                    glm::vec2 position, float diameter);
    /// A vertical list: the viewport (an Image) and its "Content", `contentHeight` high, pinned to the top.
    static ScrollView& CreateScrollList(engine::core::GameObject& parent, const std::string& name,
                                        glm::vec2 position, glm::vec2 size, float contentHeight);

    /// A white disc with a soft edge on transparent ground, 64x64, made once.
    static std::shared_ptr<engine::render::Texture> CircleTexture();
};

} // namespace engine::ui
