#pragma once

#include "game/core/house/HouseSurface.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace scripts::general {

class HousePalette;
class HouseSolids;
class StaticBatch;

/// Furniture and fixtures made of primitives. A piece fills the box it is given: centre `pos`, `size`
/// along its own axes, turned by `rot` (Euler degrees); its front is its local +z (its back goes against
/// a wall) and it stands on the bottom of the box. Geometry goes into a StaticBatch and, for pieces one
/// walks round, colliders into HouseSolids.
class FurnitureKit {
public:
    FurnitureKit(HousePalette& palette, StaticBatch& batch, HouseSolids& solids);

    /// Builds the piece `type` ("table", "bed", "bookcase", ... see Build in the source); unknown types
    /// become a plain crate. `solid` adds a collider over the whole box (pieces with hollows add their own
    /// colliders instead). Returns false for an unknown type.
    bool Build(const std::string& type, glm::vec3 pos, glm::vec3 size, glm::vec3 rot, bool solid);
    /// The piece type of a layout object's id ("KitchenTable" is a "table"), or "" when none fits.
    static std::string TypeOf(const std::string& id);
    /// True for types whose back belongs against a wall (shelves, stoves, clocks).
    static bool StandsAgainstWall(const std::string& type);

private:
    /// A box in the piece's local space (metres from the piece's centre).
    void Box(const HouseSurface& surface, glm::vec3 center, glm::vec3 size, glm::vec4 tint = glm::vec4(1.0f),
             glm::vec3 euler = glm::vec3(0.0f));
    void Cylinder(const HouseSurface& surface, glm::vec3 center, float radius, float height,
                  int segments = 12, glm::vec3 euler = glm::vec3(0.0f), glm::vec4 tint = glm::vec4(1.0f));
    void Sphere(const HouseSurface& surface, glm::vec3 center, glm::vec3 scale,
                glm::vec4 tint = glm::vec4(1.0f));
    /// A collider over a local box.
    void Solid(glm::vec3 center, glm::vec3 size);
    const HouseSurface& M(const char* surface);

    void Table(bool heavy);
    void Chair();
    void Bed();
    void ChildCot();
    void Cot();
    void Shelves(bool books);
    void Cabinet();
    void Counter();
    void Stove();
    void Clock();
    void Sofa();
    void Armchairs();
    void Piano();
    void Bath();
    void Sink();
    void Fireplace();
    void Desk();
    void Bench();
    void Boiler();
    void CoalHeap();
    void Crate();
    void Trunks();
    void Bucket();
    void ToyChest();
    void RockingChair();
    void MorgueCabinet();
    void MetalTable();
    void Generator();
    void Panel();
    void Plate();
    void Painting();
    void Rug();
    void Barrel();
    void Candelabra();
    void CandleStand();
    void Shroud();
    void Stool();
    void Sack();
    void Blocks();

    HousePalette& palette_;
    StaticBatch& batch_;
    HouseSolids& solids_;
    glm::mat4 frame_{1.0f};
    glm::vec3 pos_{0.0f};
    glm::vec3 rot_{0.0f};
    glm::vec3 size_{1.0f};
    unsigned seed_ = 1;
};

} // namespace scripts::general
