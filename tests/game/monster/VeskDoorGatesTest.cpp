#include "engine/nav/NavMeshAgent.h"
#include "game/monster/VeskDoorGates.h"
#include "tests/game/monster/MonsterWorld.h"

using scripts::vesk::VeskDoorGates;

namespace {

// Three gates: one whose door the player has not opened yet, one that can never open, and one already
// open. The monster walks with every area but those of the closed gates, and a gate stays open once its
// door has been opened, even if the door closes again.
TEST_F(MonsterWorld, TheMonsterWalksOnlyThroughTheGatesWhoseDoorsThePlayerOpened) {
    scripts::vesk::Vesk& vesk = MakeVesk({0.0f, 0.05f, 0.0f});
    bool kitchenOpen = false;
    auto& gates = Make("Gates").AddComponent<VeskDoorGates>();
    const int kitchen = gates.Add(3, [&] { return kitchenOpen; });
    const int hidden = gates.Add(4, {});
    const int attic = gates.Add(5, [] { return true; });
    Frames(1);
    ASSERT_NE(vesk.agent(), nullptr);
    const auto mask = static_cast<unsigned>(vesk.agent()->areaMask);
    EXPECT_TRUE(mask & 1u) << "the plain floor";
    EXPECT_FALSE(mask & (1u << 3)) << "the kitchen door is still shut";
    EXPECT_FALSE(mask & (1u << 4)) << "the hidden corridor is never the monster's";
    EXPECT_TRUE(mask & (1u << 5)) << "the attic door was opened";
    EXPECT_FALSE(gates.IsOpen(kitchen));
    EXPECT_TRUE(gates.IsOpen(attic));

    kitchenOpen = true;
    Frames(1);
    EXPECT_TRUE(gates.IsOpen(kitchen));
    kitchenOpen = false; // the door swings shut again: the way stays open
    Frames(1);
    EXPECT_TRUE(static_cast<unsigned>(vesk.agent()->areaMask) & (1u << 3));
    EXPECT_FALSE(gates.IsOpen(hidden));
    EXPECT_FALSE(gates.IsOpen(7)) << "no such gate";
}

} // namespace
