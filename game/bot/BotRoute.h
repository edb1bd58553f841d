#pragma once

#include "game/bot/BotStep.h"

#include <vector>

namespace scripts::bot {

class BotHouseMap;

/// The walkthrough of the house: the steps from the cell to the front door in an order that keeps the
/// walking short, with the codes taken from the answers the clues show (the layout's `codes`).
class BotRoute {
public:
    static std::vector<BotStep> Build(const BotHouseMap& map);
};

} // namespace scripts::bot
