#pragma once

#include "engine/ui/Graphic.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine::render {
class Font;
}

namespace engine::ui {

/// A text label of the UI, laid out inside its rectangle. Labels let pointers through unless
/// `raycastTarget` is switched on.
class Text : public Graphic {
public:
    /// Where the block of lines sits in the rectangle.
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    Text() { raycastTarget = false; }

    std::string text;
    /// Font size in canvas units.
    float fontSize = 32.0f;
    Alignment alignment = Alignment::UpperLeft;
    /// Breaks lines at spaces to fit the rectangle's width; otherwise lines run past it.
    bool wrap = true;
    /// Multiplier of the font's line height, > 0.
    float lineSpacing = 1.0f;
    /// nullptr: the default UI font.
    std::shared_ptr<engine::render::Font> font;
};

} // namespace engine::ui
