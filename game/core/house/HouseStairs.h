#pragma once

#include "game/core/house/HouseLayout.h"

#include <glm/glm.hpp>

namespace scripts::general {

class HouseParts;

/// The stairs between storeys: two solid flights with a half landing, steps as boxes the character capsule
/// climbs (risers well under its step offset), balustrades wherever a flight or the landing has a drop
/// beside it, the gap to a wall close by filled instead, and a railing round the hole in the upper floor
/// except where the second flight arrives.
class HouseStairs {
public:
    HouseStairs(const HouseLayout& layout, HouseParts& parts);

    void Build();

private:
    /// One stair in its own terms: `run` along the flights (from the near end), `side` across them.
    struct Frame {
        char runAxis;
        char sideAxis;
        float nearRun; // where flight 1 starts and flight 2 arrives
        float farRun;  // the landing's far edge
        float dir;     // +1 or -1: the way flight 1 climbs along the run axis
        float side0;   // the footprint across the flights
        float side1;
        float sideMid;
        float flight1Side; // +1: flight 1 takes side mid..side1; -1: side0..mid

        glm::vec3 Point(float run, float side, float y) const {
            return runAxis == 'x' ? glm::vec3(run, y, side) : glm::vec3(side, y, run);
        }
        /// Box from run r0..r1, side s0..s1, height y0..y1 (any order).
        void Box(float r0, float r1, float s0, float s1, float y0, float y1, glm::vec3& center,
                 glm::vec3& size) const;
    };

    void BuildStair(const HouseLayout::Stair& stair);
    /// A sloped handrail with balusters and its collider from (run0, y0) to (run1, y1) along side `side`.
    void SlopedRail(const HouseLayout::Stair& stair, const Frame& f, float run0, float y0, float run1,
                    float y1, float side, int balusters);
    /// A level railing from a to b (plan points) standing on `y`.
    void LevelRail(const HouseLayout::Stair& stair, glm::vec2 a, glm::vec2 b, float y);

    const HouseLayout& layout_;
    HouseParts& parts_;
};

} // namespace scripts::general
