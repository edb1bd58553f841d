#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

/// Clips everything below its object to its rectangle (on screen, the rectangle's bounds), for drawing
/// and for pointers alike: what is cut away is neither shown nor pressed.
class RectMask : public engine::core::Component {};

} // namespace engine::ui
