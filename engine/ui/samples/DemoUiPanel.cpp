/*
 * Builds a small working UI from factory calls and wires its parts together with listeners. The
 * button and the slider push their changes into labels through callbacks, while the stick is
 * polled each frame by a component on the canvas. The callbacks and that component refer directly
 * to the labels, so the labels have to live as long as the controls that write to them.
 */
#include "engine/ui/samples/DemoUiPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include <cstdio>
#include <string>

namespace engine::ui {
namespace {

using engine::core::GameObject;

/// Writes the stick's direction into a label every frame.
class StickReadout : public engine::core::Component {
public:
    StickReadout(Joystick* stick, Text* label) : stick_(stick), label_(label) {}

protected:
    void Update() override {
        if (!stick_ || !label_) return;
        char line[48];
        // The plus flag prints a sign for positive values too: 0.5 and -1 give "+0.50  -1.00".
        std::snprintf(line, sizeof line, "%+.2f  %+.2f", stick_->Horizontal(), stick_->Vertical());
        label_->text = line;
    }

private:
    Joystick* stick_;
    Text* label_;
};

// With anchors and pivot on the same point, the position is the offset between the parent's corner
// and the element's own. The object must already have a RectTransform, as the result is used
// unchecked.
void PinToCorner(GameObject& go, glm::vec2 corner) {
    RectTransform& rect = *go.GetComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = corner;
}

} // namespace

void DemoUiPanel::AddTo(engine::core::Scene& scene) {
    GameObject& canvas = scene.CreateObject("DemoCanvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();

    GameObject& panel =
        UiFactory::CreatePanel(canvas, "DemoPanel", {40, 40}, {620, 330}, {0.05f, 0.05f, 0.07f, 0.7f});
    PinToCorner(panel, {0, 0});
    UiFactory::CreateLabel(panel, "DemoTitle", "User interface", {0, 120}, {560, 60}, 40.0f);

    Text& clicks =
        UiFactory::CreateLabel(panel, "DemoClicks", "Not pressed yet", {120, 35}, {300, 60}, 30.0f);
    Button& button = UiFactory::CreateButton(panel, "DemoButton", "Press", {-170, 35}, {220, 80});
    // The count is shared with the listener because clicks arrive after AddTo has returned.
    auto count = std::make_shared<int>(0);
    button.onClick.AddListener([count, &clicks] {
        ++*count;
        clicks.text = "Pressed " + std::to_string(*count) + (*count == 1 ? " time" : " times");
    });

    // The starting text matches what the listener would write for the slider's initial 0.5.
    Text& value = UiFactory::CreateLabel(panel, "DemoValue", "Value 0.50", {200, -85}, {180, 60}, 30.0f);
    Slider& slider = UiFactory::CreateSlider(panel, "DemoSlider", {-90, -85}, {380, 36}, 0.0f, 1.0f, 0.5f);
    slider.onValueChanged.AddListener([&value](float v) {
        char line[32];
        std::snprintf(line, sizeof line, "Value %.2f", v);
        value.text = line;
    });

    Joystick& stick = UiFactory::CreateJoystick(canvas, "DemoStick", {-80, 80}, 260.0f);
    PinToCorner(stick.gameObject(), {1, 0});
    Text& readout = UiFactory::CreateLabel(canvas, "DemoStickReadout", "", {-80, 360}, {260, 50}, 30.0f);
    PinToCorner(readout.gameObject(), {1, 0});
    readout.alignment = Text::Alignment::MiddleCenter;
    canvas.AddComponent<StickReadout>(&stick, &readout);
}

} // namespace engine::ui
