/*
 * Assembles screens from code by adding UI components to objects and filling in their fields.
 * Small helpers feed the larger ones: Node creates a child and places it with Rect, Fill is a Node
 * stretched over its parent, and Button and Slider combine them with Panel. Rect reuses a
 * rectangle that is already there, whereas Canvas, Panel and Label add a component on each call.
 */
#include "game/ui/UiKit.h"

#include "engine/core/SceneManager.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace scripts::ui {

using engine::core::GameObject;
using engine::core::SceneManager;

std::shared_ptr<engine::render::Font> UiKit::TitleFont() {
    // Filled on the first call and shared afterwards, so the file is tried once and a failed load
    // settles on the default font for the rest of the run.
    static const std::shared_ptr<engine::render::Font> font = [] {
        auto serif = engine::render::Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf");
        return serif ? serif : engine::render::Font::DefaultBold();
    }();
    return font;
}

namespace {
/// Keeps a canvas's match between width and height fitting the screen's shape.
class CanvasFit : public engine::core::Component {
protected:
    // Rechecked on every late update, so a rotated phone or resized window is picked up without an
    // event. 1920x1080 gives 1.0, the height alone; 1080x1920 gives 0.25, which leans towards the
    // width; a square counts as wide.
    void LateUpdate() override {
        auto* canvas = gameObject().GetComponent<engine::ui::Canvas>();
        if (!canvas) return;
        const glm::vec2 screen = engine::ui::RectTransform::canvasSize();
        canvas->matchWidthOrHeight = screen.x >= screen.y ? 1.0f : 0.25f;
    }
};
} // namespace

GameObject& UiKit::Canvas(GameObject& object, int sortingOrder) {
    object.AddComponent<engine::ui::RectTransform>();
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas.sortingOrder = sortingOrder;
    object.AddComponent<CanvasFit>();
    return object;
}

engine::ui::RectTransform& UiKit::Rect(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                       glm::vec2 position, glm::vec2 size, glm::vec2 pivot) {
    auto* rect = object.GetComponent<engine::ui::RectTransform>();
    // Lets the same call serve a bare object and one that already has a rectangle to be moved.
    if (!rect) rect = &object.AddComponent<engine::ui::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    rect->pivot = pivot;
    return *rect;
}

GameObject& UiKit::Node(GameObject& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 position, glm::vec2 size) {
    GameObject& go = SceneManager::CreateObject(name, &parent.transform());
    Rect(go, anchorMin, anchorMax, position, size);
    return go;
}

GameObject& UiKit::Fill(GameObject& parent, const std::string& name) {
    // With anchors at opposite corners, a size of zero means no difference from the parent's size.
    return Node(parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

engine::ui::Image& UiKit::Panel(GameObject& object, glm::vec4 color) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.color = color;
    return image;
}

engine::ui::Text& UiKit::Label(GameObject& object, const std::string& text, float size, glm::vec4 color,
                               bool centred) {
    auto& label = object.AddComponent<engine::ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.font = TitleFont();
    label.alignment = centred ? engine::ui::Text::Alignment::MiddleCenter : engine::ui::Text::Alignment::MiddleLeft;
    return label;
}

engine::ui::Button& UiKit::Button(GameObject& object, const std::string& text, float textSize,
                                  std::function<void()> onClick) {
    auto& plate = Panel(object, kBlood);
    auto& button = object.AddComponent<engine::ui::Button>();
    button.targetGraphic = &plate;
    button.colors.normal = glm::vec4(1.0f);
    button.colors.highlighted = glm::vec4(1.45f, 1.3f, 1.3f, 1.0f);
    button.colors.pressed = glm::vec4(0.6f, 0.5f, 0.5f, 1.0f);
    // A null function adds no listener, so one can be attached later through the returned
    // reference.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    // The text gets a child of its own, apart from the plate's image. Empty text creates no child.
    if (!text.empty()) Label(Fill(object, object.GetName() + "Label"), text, textSize, kBone);
    return button;
}

engine::ui::Button& UiKit::Clickable(GameObject& object, std::function<void()> onClick) {
    auto& button = object.AddComponent<engine::ui::Button>();
    // Looked up, not created: the image has to be on the object before this call, or the button
    // has no graphic to tint.
    button.targetGraphic = object.GetComponent<engine::ui::Image>();
    button.colors.highlighted = glm::vec4(1.45f, 1.3f, 1.3f, 1.0f);
    button.colors.pressed = glm::vec4(0.6f, 0.5f, 0.5f, 1.0f);
    if (onClick) button.onClick.AddListener(std::move(onClick));
    return button;
}

engine::ui::Slider& UiKit::Slider(GameObject& object, float minValue, float maxValue) {
    Panel(object, {0.12f, 0.1f, 0.1f, 0.9f});
    GameObject& fillArea = Node(object, object.GetName() + "Fill", {0, 0}, {0, 1}, {0, 0}, {0, 0});
    auto& fill = *fillArea.GetComponent<engine::ui::RectTransform>();
    // A pivot at x 0 holds the left edge in place while the fill changes width.
    fill.pivot = {0, 0.5f};
    Panel(fillArea, kBlood);
    // The anchors span the track's height, so 12 is added to it and the handle stands out 6 units
    // above and below; its width is 36.
    GameObject& handle = Node(object, object.GetName() + "Handle", {0, 0}, {0, 1}, {0, 0}, {36, 12});
    Panel(handle, kBone);
    auto& slider = object.AddComponent<engine::ui::Slider>();
    slider.minValue = minValue;
    slider.maxValue = maxValue;
    slider.fillRect = &fill;
    slider.handleRect = handle.GetComponent<engine::ui::RectTransform>();
    return slider;
}

} // namespace scripts::ui
