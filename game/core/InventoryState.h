#pragma once

#include <cstdint>

namespace scripts::objects {

/// Whether the inventory panel is out (Visible) or tucked away (Hidden).
enum class InventoryState : std::int32_t { Visible = 0, Hidden = 1 };

} // namespace scripts::objects
