#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::ui {

/// The root of a screen-space UI: on a root object with a RectTransform, it covers the whole screen and
/// scales its tree from the reference resolution to the window. With the default, height-matched
/// scaling, a layout made for 1920x1080 keeps its vertical proportions on every screen and wider screens
/// simply show more room at the sides (edge-anchored widgets stay at the edges).
class Canvas : public engine::core::Component {
public:
    enum class ScaleMode {
        /// One canvas unit is `constantScale` pixels, whatever the screen size.
        ConstantPixelSize,
        /// Scaled from `referenceResolution` to the screen by `matchWidthOrHeight`.
        ScaleWithScreenSize,
    };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    /// The screen size the layout was made for, pixels (each side > 0).
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    /// 0 follows the width, 1 the height; in between blends the two on a logarithmic scale.
    float matchWidthOrHeight = 1.0f;
    /// Pixels per canvas unit in ConstantPixelSize mode (> 0).
    float constantScale = 1.0f;
    /// Canvases draw and catch pointers in ascending order; higher ones lie on top (ties: the one created
    /// later on top).
    int sortingOrder = 0;

    /// Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    /// The scale from `reference` to `screen`: match 0 follows the width, 1 the height, between blends
    /// 2^lerp(log2(w ratio), log2(h ratio), match).
    static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float match);

    /// Every enabled canvas on an active object, in no particular order (the UI walks sort them), so that
    /// drawing and pointer hits never search the scenes.
    static const std::vector<Canvas*>& enabledCanvases();

protected:
    /// A canvas needs a rectangle; one is added when the object has none.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::ui
