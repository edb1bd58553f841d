#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::physics {

/// A set of the 32 object layers (bit i = layer i), used to pick what a query may hit.
/// Built-in layer names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI";
/// the others are free for the game to name with SetLayerName.
struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycastLayer = 2;
    /// Every layer.
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    /// What ray casts hit unless told otherwise: every layer but "Ignore Raycast".
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

    std::uint32_t value = kDefaultRaycastLayers;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}
    constexpr operator std::uint32_t() const { return value; }
    /// True when layer `layer` (0..31) is in the set; false for layers outside 0..31.
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value >> layer & 1u) != 0;
    }

    /// The mask of the named layers; unknown names are left out (with a warning).
    static LayerMask GetMask(std::initializer_list<std::string_view> layerNames);
    /// Index of the named layer (0..31), or -1 when no layer has that name.
    static int NameToLayer(std::string_view layerName);
    /// Name of layer 0..31, or "" for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    /// Names a user layer (3, 6..31); built-in layers keep their names. Returns false when refused.
    static bool SetLayerName(int layer, std::string name);
};

} // namespace engine::physics
