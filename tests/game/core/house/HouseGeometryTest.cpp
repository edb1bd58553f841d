/*
 * Checks the cutting of holes out of flat rectangles and of openings out of walls, and the reading
 * of a house layout with broken entries. The cutting is judged mostly by area and overlap, not by
 * a list of exact pieces, so the way a shape is split can change while what it covers stays the
 * same.
 */
#include "game/core/house/HouseGeometry.h"

#include "game/core/house/HouseLayout.h"

#include <gtest/gtest.h>

namespace scripts::general {
namespace {

using Rect = HouseGeometry::Rect;

// A part covered by two pieces counts twice, so a matching sum proves full cover only together
// with the overlap checks.
float Area(const std::vector<Rect>& rects) {
    float a = 0.0f;
    for (const Rect& r : rects)
        a += r.width() * r.depth();
    return a;
}

struct SubtractCase {
    const char* name;
    Rect rect;
    std::vector<Rect> holes;
    // Area expected to be left once the holes are cut out.
    float area;
};

class SubtractTest : public ::testing::TestWithParam<SubtractCase> {};

// The checks work together: pieces that stay inside the rectangle, miss the holes and each other,
// and add up to the expected area leave no gap. The small margins allow for float rounding at the
// edges.
TEST_P(SubtractTest, PiecesCoverTheRestOnceAndNeverTheHoles) {
    const SubtractCase& c = GetParam();
    const std::vector<Rect> pieces = HouseGeometry::Subtract(c.rect, c.holes);
    EXPECT_NEAR(Area(pieces), c.area, 1e-3f);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Rect& p = pieces[i];
        EXPECT_GE(p.x0, c.rect.x0 - 1e-5f);
        EXPECT_LE(p.x1, c.rect.x1 + 1e-5f);
        EXPECT_GE(p.z0, c.rect.z0 - 1e-5f);
        EXPECT_LE(p.z1, c.rect.z1 + 1e-5f);
        for (const Rect& h : c.holes)
            EXPECT_FALSE(p.Overlaps(h)) << "piece " << i << " covers a hole";
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(p.Overlaps(pieces[j])) << i << " and " << j;
    }
}

// Only the part of a hole inside the slab counts: {3, 1, 5, 2} is 2 wide but takes 1 from the 12.
// Overlapping holes are not subtracted twice: 1 + 1.5 - 0.25 leaves 9.75. The case names become
// test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Slabs, SubtractTest,
    ::testing::Values(SubtractCase{"NoHole", {0, 0, 4, 3}, {}, 12.0f},
                      SubtractCase{"HoleInTheMiddle", {0, 0, 4, 3}, {{1, 1, 2, 2}}, 11.0f},
                      SubtractCase{"HoleAcrossAnEdge", {0, 0, 4, 3}, {{3, 1, 5, 2}}, 11.0f},
                      SubtractCase{"StairwellInACorner", {0, 0, 4, 3}, {{-1, -1, 1, 1}}, 11.0f},
                      SubtractCase{
                          "TwoOverlappingHoles", {0, 0, 4, 3}, {{1, 1, 2, 2}, {1.5f, 1.5f, 3, 2.5f}}, 9.75f},
                      SubtractCase{"HoleOutside", {0, 0, 4, 3}, {{5, 5, 6, 6}}, 12.0f},
                      SubtractCase{"HoleCoversAll", {0, 0, 4, 3}, {{-1, -1, 5, 4}}, 0.0f}),
    [](const ::testing::TestParamInfo<SubtractCase>& info) { return info.param.name; });

// An opening is given as from, to, bottom and top, the first two measured along the wall.
TEST(HouseGeometryTest, ADoorwayLeavesJambsAndALintel) {
    // A 4 m wall, 3 m high, with a door 1 m wide and 2.1 m high from 1.5 m along, and a window 0.9..2.2 up.
    const auto pieces =
        HouseGeometry::CutOpenings(4.0f, 3.0f, {{1.5f, 2.5f, 0.0f, 2.1f}, {3.0f, 3.5f, 0.9f, 2.2f}});
    float area = 0.0f;
    for (const auto& p : pieces) {
        area += (p.to - p.from) * (p.top - p.bottom);
        // Nothing solid in either gap.
        EXPECT_FALSE(p.from < 2.5f && p.to > 1.5f && p.bottom < 2.1f) << p.from << ".." << p.to;
        EXPECT_FALSE(p.from < 3.5f && p.to > 3.0f && p.bottom < 2.2f && p.top > 0.9f)
            << p.from << ".." << p.to;
    }
    // The wall is 4 * 3 = 12, the door takes 1 * 2.1 and the window 0.5 * 1.3 = 0.65.
    EXPECT_NEAR(area, 12.0f - 2.1f - 0.65f, 1e-3f);
    // Over the door the wall goes on up to the ceiling.
    bool lintel = false;
    // One piece has to span the whole door, with its bottom and top exactly at 2.1 and 3. A change
    // that splits the lintel into several pieces fails here even if the area is right.
    for (const auto& p : pieces)
        lintel |= p.from <= 1.5f && p.to >= 2.5f && p.bottom == 2.1f && p.top == 3.0f;
    EXPECT_TRUE(lintel);
}

// A broken entry costs only itself: its neighbours in the same list are still read.
TEST(HouseLayoutTest, BrokenEntriesAreLeftOutAndCountedTheRestIsRead) {
    const auto json = nlohmann::json::parse(R"({
        "storeys": [{"y": 0}],
        "rooms": [
            {"name": "Good", "storey": 0, "rect": [0, 0, 4, 3], "floorY": 0, "ceiling": 3.0, "walls": "stone"},
            {"name": "NoRect", "storey": 0},
            {"name": "FlatRect", "storey": 0, "rect": [1, 1, 1, 5]},
            {"rect": [5, 5, 6, 6]}
        ],
        "doors": [
            {"name": "Through", "storey": 0, "kind": "arch", "wall": {"axis": "x", "at": 4}, "center": 1.5, "width": 1},
            {"name": "Nowhere", "storey": 0, "kind": "hinged"}
        ],
        "stairs": [{"name": "NoFootprint"}],
        "objects": [{"id": "Floating"}, {"id": "Chair", "kind": "furniture", "pos": [1, 0.5, 1], "size": [0.4, 1, 0.4]}],
        "lights": [{"id": "Dark"}],
        "codes": {"pin": {"clue": "Chair", "answer": [1, "x", 3]}}
    })");
    const HouseLayout layout = HouseLayout::Parse(json);
    ASSERT_EQ(layout.rooms.size(), 1u);
    EXPECT_EQ(layout.rooms[0].name, "Good");
    EXPECT_FLOAT_EQ(layout.rooms[0].ceilingY(), 3.0f);
    ASSERT_EQ(layout.doors.size(), 1u);
    EXPECT_EQ(layout.doors[0].axis, 'x');
    EXPECT_TRUE(layout.stairs.empty());
    ASSERT_EQ(layout.objects.size(), 1u);
    EXPECT_TRUE(layout.objects[0].IsScenery());
    EXPECT_TRUE(layout.lights.empty());
    ASSERT_EQ(layout.clues.size(), 1u);
    // The text "x" is dropped from the answer and the numbers around it keep their order.
    EXPECT_EQ(layout.clues[0].answer, (std::vector<int>{1, 3}));
    // Three rooms (no rectangle, zero width, no name), one door, one staircase, one object and one
    // light make 7. The dropped "x" does not add to the count.
    EXPECT_EQ(layout.problems, 7);
    // A root that is not an object counts as one problem and does not throw.
    EXPECT_EQ(HouseLayout::Parse(nlohmann::json::array()).problems, 1);
}

} // namespace
} // namespace scripts::general
