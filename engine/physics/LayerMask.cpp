/*
 * Keeps one process-wide table of 32 layer names and translates between names, indices and mask
 * bits. Lookups and renames share that table, so a new name counts from the next lookup on, while
 * masks already built hold only bits and stay as they are.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"

#include <array>

namespace engine::physics {
namespace {

constexpr bool IsBuiltIn(int layer) {
    return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5;
}

// Built on first use, so it is ready even for code that runs during static initialisation. Slots
// not listed stay empty, which means unnamed.
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

} // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    std::uint32_t bits = 0;
    for (std::string_view name : layerNames) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            core::Log::Warning("PHYSICS: no layer named '" + std::string(name) + "'");
            continue;
        }
        // Layers 0 and 4 give 1 | 16 = 17.
        bits |= 1u << layer;
    }
    return LayerMask(bits);
}

int LayerMask::NameToLayer(std::string_view layerName) {
    // Without this test an empty name would match the first unnamed slot.
    if (layerName.empty()) return -1;
    const auto& names = Names();
    // If two layers share a name, the lowest index wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == layerName) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string kNone;
    if (layer < 0 || layer >= kLayerCount) return kNone;
    return Names()[static_cast<size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount || IsBuiltIn(layer)) {
        core::Log::Warning("PHYSICS: layer " + std::to_string(layer) + " cannot be renamed");
        return false;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

} // namespace engine::physics
