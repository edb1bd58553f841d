#pragma once

#include "game/core/house/HouseFurnishing.h"
#include "game/core/house/HouseLayout.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::core {
class Transform;
}

namespace engine::render {
class Material;
}

namespace scripts::general {

class HouseParts;

/// The light of the house: the layout's lamps with a fitting per storey (caged bulbs in the cellars, brass
/// pendants on the ground floor, hanging oil lamps upstairs, bare bulbs in the attic), each flickering with
/// its room's circuit and its bulbs dimming with it; candles with embers, a few of them casting light; the
/// moon in the loft; and the night's fog and a low ambient term.
class HouseLighting {
public:
    HouseLighting(const HouseLayout& layout, HouseParts& parts, engine::core::Transform& lightsRoot,
                  const std::vector<HouseFurnishing::Candle>& candles);

    void Build();
    /// Fog, ambient light (the scene-wide settings).
    static void ApplyAtmosphere();

    int lightCount() const { return lights_; }

private:
    void Lamp(const HouseLayout::Light& light);
    void Candle(const HouseFurnishing::Candle& candle, int index);

    const HouseLayout& layout_;
    HouseParts& parts_;
    engine::core::Transform& root_;
    const std::vector<HouseFurnishing::Candle>& candles_;
    std::map<std::string, std::shared_ptr<engine::render::Material>> circuits_;
    int lights_ = 0;
};

} // namespace scripts::general
