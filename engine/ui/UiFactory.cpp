/*
 * Assembles ready-made widgets as small trees of game objects under a given parent. The file-local
 * helpers create an object with its rectangle, stretch it over its parent or give it an image; the
 * public methods combine them, add the widget component and point it at its parts. Callers get
 * references to the created objects or components and can go on adjusting them. Round parts share
 * one texture, built on first use.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

using engine::core::GameObject;

// The anchors are left at the RectTransform's defaults; callers that need others change them on
// the returned object, which is certain to have a RectTransform.
GameObject& MakeRect(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    GameObject& go = engine::core::SceneManager::CreateObject(name, &parent.transform());
    RectTransform& rect = go.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return go;
}

/// A child covering its parent, inset by `inset` canvas units on each side.
GameObject& MakeStretched(GameObject& parent, const std::string& name, glm::vec2 inset) {
    // With the anchors spread over the parent, sizeDelta is the difference from the parent's size,
    // hence the negative sign: an inset of (8, 4) gives (-16, -8), so a 200x50 parent yields
    // 184x42.
    GameObject& go = MakeRect(parent, name, glm::vec2(0.0f), -2.0f * inset);
    RectTransform& rect = *go.GetComponent<RectTransform>();
    rect.anchorMin = glm::vec2(0.0f);
    rect.anchorMax = glm::vec2(1.0f);
    return go;
}

Image& AddImage(GameObject& go, glm::vec4 colour) {
    Image& image = go.AddComponent<Image>();
    image.color = colour;
    return image;
}

// Colours shared by the widgets below, as red, green, blue and alpha.
constexpr glm::vec4 kTrack{0.12f, 0.12f, 0.14f, 0.85f};
constexpr glm::vec4 kFill{0.72f, 0.62f, 0.42f, 1.0f};
constexpr glm::vec4 kLight{0.95f, 0.93f, 0.88f, 1.0f};
constexpr glm::vec4 kKnob{0.92f, 0.9f, 0.86f, 1.0f};

} // namespace

GameObject& UiFactory::CreateRect(GameObject& parent, const std::string& name, glm::vec2 position,
                                  glm::vec2 size) {
    return MakeRect(parent, name, position, size);
}

Text& UiFactory::CreateLabel(GameObject& parent, const std::string& name, const std::string& text,
                             glm::vec2 position, glm::vec2 size, float fontSize) {
    // The Text constructor has already switched raycastTarget off, so a label does not take
    // presses from what lies behind it.
    Text& label = MakeRect(parent, name, position, size).AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = Text::Alignment::MiddleLeft;
    label.color = kLight;
    return label;
}

GameObject& UiFactory::CreatePanel(GameObject& parent, const std::string& name, glm::vec2 position,
                                   glm::vec2 size, glm::vec4 colour) {
    GameObject& go = MakeRect(parent, name, position, size);
    AddImage(go, colour);
    return go;
}

Button& UiFactory::CreateButton(GameObject& parent, const std::string& name, const std::string& label,
                                glm::vec2 position, glm::vec2 size) {
    GameObject& go = MakeRect(parent, name, position, size);
    AddImage(go, {0.25f, 0.22f, 0.2f, 0.95f});
    Button& button = go.AddComponent<Button>();
    // The label covers the button's image, but being a Text it lets the pointer through to it.
    Text& text = MakeStretched(go, "Label", glm::vec2(8.0f, 4.0f)).AddComponent<Text>();
    text.text = label;
    // Follows the button's height within limits: 40 high gives 18, 20 high would give 9 and is
    // raised to 12, 200 high would give 90 and is cut to 64.
    text.fontSize = std::clamp(size.y * 0.45f, 12.0f, 64.0f);
    text.alignment = Text::Alignment::MiddleCenter;
    text.color = kLight;
    return button;
}

Slider& UiFactory::CreateSlider(GameObject& parent, const std::string& name, glm::vec2 position,
                                glm::vec2 size, float minValue, float maxValue, float value) {
    GameObject& go = MakeRect(parent, name, position, size);
    AddImage(go, kTrack);
    // Insets the fill by 30% of the height above and below: a track 40 high shows a bar 16 high.
    GameObject& fillArea = MakeStretched(go, "Fill Area", glm::vec2(0.0f, size.y * 0.3f));
    GameObject& fill = MakeStretched(fillArea, "Fill", glm::vec2(0.0f));
    AddImage(fill, kFill);
    // The knob's centre travels from one end of the track to the other; the area keeps it inside.
    const float knob = size.y * 1.2f;
    // Half a knob is taken off each end, so at the lowest and highest values the knob's edge, not
    // its centre, meets the end of the track.
    GameObject& handleArea = MakeStretched(go, "Handle Slide Area", glm::vec2(knob * 0.5f, 0.0f));
    // The slider stretches the handle over the area's height, to which sizeDelta adds 0.2 of it.
    // That makes 1.2 times the height, the same as the width, so the disc stays round: 48x48 on a
    // track 40 high.
    GameObject& handle = MakeRect(handleArea, "Handle", glm::vec2(0.0f), {knob, size.y * 0.2f});
    Image& knobImage = AddImage(handle, kKnob);
    knobImage.texture = CircleTexture();

    Slider& slider = go.AddComponent<Slider>();
    slider.minValue = minValue;
    slider.maxValue = maxValue;
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.handleRect = handle.GetComponent<RectTransform>();
    // Left empty, Selectable::Awake would pick the graphic on the slider's own object, which is
    // the track, and tint that instead of the knob.
    slider.targetGraphic = &knobImage;
    // Comes last because it clamps to the range and moves the parts. Set before maxValue, a 5
    // meant for 0 to 10 would be cut to the default maximum of 1.
    slider.SetValueWithoutNotify(value);
    return slider;
}

Joystick& UiFactory::CreateJoystick(GameObject& parent, const std::string& name, glm::vec2 position,
                                    float diameter) {
    GameObject& go = MakeRect(parent, name, position, glm::vec2(diameter));
    AddImage(go, {1.0f, 1.0f, 1.0f, 0.25f}).texture = CircleTexture();
    GameObject& handle = MakeRect(go, "Handle", glm::vec2(0.0f), glm::vec2(diameter * 0.5f));
    Image& knob = AddImage(handle, {1.0f, 1.0f, 1.0f, 0.6f});
    knob.texture = CircleTexture();
    // Presses on the knob fall through to the base, the object that carries the Joystick.
    knob.raycastTarget = false;
    Joystick& stick = go.AddComponent<Joystick>();
    stick.handle = handle.GetComponent<RectTransform>();
    stick.handleRange = 0.5f;
    return stick;
}

ScrollView& UiFactory::CreateScrollList(GameObject& parent, const std::string& name, glm::vec2 position,
                                        glm::vec2 size, float contentHeight) {
    GameObject& go = MakeRect(parent, name, position, size);
    AddImage(go, {0.0f, 0.0f, 0.0f, 0.35f});
    ScrollView& list = go.AddComponent<ScrollView>();
    GameObject& content = MakeRect(go, "Content", glm::vec2(0.0f), {0.0f, contentHeight});
    RectTransform& rect = *content.GetComponent<RectTransform>();
    // Both anchors lie on the parent's top edge and span its width, so a sizeDelta of (0,
    // contentHeight) means full width and a fixed height.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    // With the pivot on the top edge, a later change of height grows the content downwards and
    // leaves its top in place.
    rect.pivot = {0.5f, 1.0f};
    list.content = &rect;
    return list;
}

std::shared_ptr<engine::render::Texture> UiFactory::CircleTexture() {
    // Initialised once and handed to every caller, so a change to its pixels would show in all the
    // widgets that use it.
    static const std::shared_ptr<engine::render::Texture> circle = [] {
        constexpr int kSize = 64;
        auto texture = std::make_shared<engine::render::Texture>(kSize, kSize);
        auto& pixels = texture->mutablePixels();
        const float radius = kSize * 0.5f;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Measured from the pixel's centre, hence the 0.5. Pixel (63, 32) lies about 31.5
                // from the middle, which gives a coverage near 0.496 and an alpha of 126; the
                // corners, about 44.5 away, get 0.
                const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
                // One pixel of soft edge, so the disc is not jagged when scaled.
                const float coverage = std::clamp(radius - d, 0.0f, 1.0f);
                const size_t i = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4;
                // Colour stays white even where alpha is 0, so blending between neighbouring
                // pixels does not darken the rim.
                pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
                pixels[i + 3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
            }
        }
        texture->Apply();
        return texture;
    }();
    return circle;
}

} // namespace engine::ui
