#pragma once

#include "game/core/house/HouseLayout.h"
#include "game/core/house/HouseShell.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace scripts::general {

class HouseParts;

/// The furniture: the layout's own furniture and fixtures, each in its place, and a few pieces more per
/// room (chairs at the tables, paintings, rugs, a cabinet or crates, candles) that keep clear of doorways,
/// stairs, windows, everything the puzzles, the monster and the player use, and the hint cameras' views.
class HouseFurnishing {
public:
    /// A candle put on a piece of furniture (the lighting lights it).
    struct Candle {
        glm::vec3 base{0.0f};
        /// This one gets a real flickering light (a few do).
        bool lit = false;
    };
    /// A box the furniture keeps out of (world axis-aligned, metres).
    struct KeepOut {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
    };

    HouseFurnishing(const HouseLayout& layout, HouseParts& parts,
                    const std::vector<HouseShell::Window>& windows);

    void Build();

    const std::vector<Candle>& candles() const { return candles_; }
    /// Added pieces (not the layout's), as world boxes; for tests that check what they must not cover.
    const std::vector<KeepOut>& added() const { return added_; }
    /// Pieces of the layout built, and pieces added.
    int layoutPieces() const { return layoutPieces_; }

    /// The Euler angles a layout piece is built with: pieces that stand against a wall are turned so that
    /// their back is the side nearer to a wall of their room.
    static glm::vec3 FacingFromWall(const HouseLayout::Room* room, const std::string& type, glm::vec3 pos,
                                    glm::vec3 rot);

private:
    void LayoutPieces();
    void Chairs(const HouseLayout::Object& table);
    void Paintings(const HouseLayout::Room& room);
    void Extras(const HouseLayout::Room& room);
    /// Old blood on the floors where the house's worst happened, damp on the cellar walls.
    void Stains(const HouseLayout::Room& room);
    /// True when a box (world centre, size, yaw) keeps clear of every keep-out and of the room's walls.
    bool Clear(const HouseLayout::Room& room, glm::vec3 center, glm::vec3 size, float yaw) const;
    bool Place(const HouseLayout::Room& room, const std::string& type, glm::vec3 center, glm::vec3 size,
               float yaw, bool solid);
    void KeepOuts();

    const HouseLayout& layout_;
    HouseParts& parts_;
    const std::vector<HouseShell::Window>& windows_;
    std::vector<KeepOut> keepOuts_;
    /// Segments that must stay in view: hint cameras' flights and their lines to the targets.
    std::vector<std::pair<glm::vec3, glm::vec3>> sightLines_;
    std::vector<KeepOut> added_;
    std::vector<Candle> candles_;
    int layoutPieces_ = 0;
};

} // namespace scripts::general
