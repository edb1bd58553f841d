#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace scripts::history::hints {

/// The chain of puzzle milestones, the viewpoint that shows each, and the choice of the next hint.
/// Reached milestones stay reached for the whole run of the program (also across retries).
class HintsManager {
public:
    enum class Hint : std::int32_t {
        KitchenKey = 0,
        KitchenDoor,
        Brains,
        BrainsWights,
        SofaRoomWardrobe,
        BathroomPinHint,
        BathroomValve,
        BathroomValveHint,
        Crowbar,
        SleepRoomBoxes,
        Eye,
        LaserDoor,
        NoteWithPin,
        AltarPinPad,
        VoodooToAltar,
        LibraryGasWardrobe,
        GasValvesHint,
        Dagger,
        AtticLevers,
        MorgueKey,
        AtticDoor,
        CupWithBlood,
        Altar,
        VeskDeadKey,
        ExitDoor,
    };
    static constexpr int kCount = 25;

    /// Marks `hint` reached (again: no change) and reports the milestone to the trace.
    static void PutProgress(Hint hint);
    static bool IsReached(Hint hint);
    /// The first unreached milestone in chain order, or KitchenKey when all are reached.
    static Hint NextHint();
    /// Chooses the hint, reports it, sets targetPos/targetRot and enters the Hint state.
    static void ShowHint();

    /// Viewpoint of a milestone: world position and Euler angles in degrees.
    static glm::vec3 Position(Hint hint);
    static glm::vec3 Rotation(Hint hint);
    static std::string_view Name(Hint hint);
    static std::optional<Hint> Parse(std::string_view name);

    /// Where the hint being shown looks from (read by the cut-scene camera).
    static glm::vec3 targetPos;
    static glm::vec3 targetRot;

    /// Reached milestones, in chain order (for the trace's end event).
    static void ForEachReached(const std::function<void(Hint)>& visit);
    /// Forgets every milestone; a fresh program. For tests.
    static void Reset();

private:
    static std::array<bool, kCount> usedHints;
};

} // namespace scripts::history::hints
