/*
 * Records which milestones have been reached and turns the first open one into a camera viewpoint.
 * PutProgress sets flags; ShowHint picks the next hint, logs it, stores its position and rotation
 * as the targets and switches the game to Hint. All of this state is static, so it outlives any
 * scene and lasts until Reset.
 */
#include "game/story/HintsManager.h"

#include "engine/core/Trace.h"
#include "game/core/GameStateManager.h"
#include "game/services/Analytics.h"

#include <string>

namespace scripts::history::hints {
namespace {

// The name is what Parse matches and what the trace and analytics record, so renaming an entry
// changes all three.
struct Viewpoint {
    std::string_view name;
    glm::vec3 position;
    glm::vec3 rotation;
};

// Each viewpoint looks at its milestone's object or place in the house.
constexpr std::array<Viewpoint, HintsManager::kCount> kViewpoints = {{
    {"KitchenKey", {4.7f, 2.7f, -9.5f}, {38, -65, 0}},
    {"KitchenDoor", {0.6f, 8.2f, -7.5f}, {18, -281, 0}},
    {"Brains", {10, 7.5f, -4.2f}, {41, -270, 0}},
    {"BrainsWights", {2, 7.5f, 6.5f}, {31, -89, 0}},
    {"SofaRoomWardrobe", {-6.8f, 7.6f, 10.2f}, {10, -130, 0}},
    {"BathroomPinHint", {3.8f, 7.7f, 9.6f}, {0, -2, 0}},
    {"BathroomValve", {-9.8f, 7.5f, -10.5f}, {12, -74, 0}},
    {"BathroomValveHint", {-10, 11.6f, 0.5f}, {14, -95, 0}},
    {"Crowbar", {-10.8f, 7.2f, -11.7f}, {58, -120, 0}},
    {"SleepRoomBoxes", {-8, 12.8f, 11.5f}, {26, -140, 0}},
    {"Eye", {-7.3f, 7.6f, -10.5f}, {42, -224, 0}},
    {"LaserDoor", {5.8f, 12.6f, 6}, {6, -177, 0}},
    {"NoteWithPin", {16.5f, 13, -3.4f}, {26, -312, 0}},
    {"AltarPinPad", {8.7f, 12.9f, 13.5f}, {18, -259, 0}},
    {"VoodooToAltar", {-2.9f, 12.9f, -12}, {15, -51, 0}},
    {"LibraryGasWardrobe", {14.9f, 12.9f, -5.7f}, {11, -237, 0}},
    {"GasValvesHint", {-4.9f, 18.3f, -10.1f}, {38, -340, 0}},
    {"Dagger", {16.9f, 12.7f, -6.2f}, {38, -285, 0}},
    {"AtticLevers", {11.8f, 17.9f, -7.3f}, {10, -168, 0}},
    {"MorgueKey", {-3.6f, 18.2f, -10.8f}, {24, -74, 0}},
    {"AtticDoor", {-4, 18, 0.3f}, {10, -264, 0}},
    {"CupWithBlood", {5.5f, 17.2f, -0.4f}, {30, -266, 0}},
    {"Altar", {-8.6f, 12.9f, -11.3f}, {23, 0, 0}},
    {"VeskDeadKey", {-8.65f, 12, -11.7f}, {46, 50, 0}},
    {"ExitDoor", {5.5f, 8.2f, 11}, {13, -273, 0}},
}};

// The value indexes both usedHints and the viewpoint table without a bounds check, so the enum
// must run from 0 in the same order as the table's rows.
size_t Index(HintsManager::Hint hint) { return static_cast<size_t>(hint); }

} // namespace

std::array<bool, HintsManager::kCount> HintsManager::usedHints{};
glm::vec3 HintsManager::targetPos{0.0f};
glm::vec3 HintsManager::targetRot{0.0f};

// Reporting a milestone again leaves its flag set but writes another trace event.
void HintsManager::PutProgress(Hint hint) {
    usedHints[Index(hint)] = true;
    engine::core::Trace::Shared().Write("milestone", {{"name", std::string(Name(hint))}});
}

bool HintsManager::IsReached(Hint hint) { return usedHints[Index(hint)]; }

// The search follows enum order, not the order of play: with hints 0 and 2 reached, the answer is
// 1. Once all are reached it falls back to KitchenKey, so callers always get a valid hint.
HintsManager::Hint HintsManager::NextHint() {
    for (int i = 0; i < kCount; ++i)
        if (!usedHints[static_cast<size_t>(i)]) return static_cast<Hint>(i);
    return Hint::KitchenKey;
}

void HintsManager::ShowHint() {
    const Hint hint = NextHint();
    util::Analytics::Log("Игра/Подсказка", util::AnalyticsParameters{{"hint", std::string(Name(hint))}});
    // The targets are stored before the state changes, so code reacting to Hint finds the new
    // viewpoint and not the previous one.
    targetPos = Position(hint);
    targetRot = Rotation(hint);
    general::GameStateManager::UpdateState(general::GameState::Hint);
}

glm::vec3 HintsManager::Position(Hint hint) { return kViewpoints[Index(hint)].position; }
glm::vec3 HintsManager::Rotation(Hint hint) { return kViewpoints[Index(hint)].rotation; }
std::string_view HintsManager::Name(Hint hint) { return kViewpoints[Index(hint)].name; }

// The match is exact and case-sensitive; an unknown or empty name gives nullopt.
std::optional<HintsManager::Hint> HintsManager::Parse(std::string_view name) {
    for (size_t i = 0; i < kViewpoints.size(); ++i)
        if (kViewpoints[i].name == name) return static_cast<Hint>(i);
    return std::nullopt;
}

// Visits run in enum order and flags are read as the loop advances, so a later hint that the
// visitor marks is visited in the same pass.
void HintsManager::ForEachReached(const std::function<void(Hint)>& visit) {
    for (int i = 0; i < kCount; ++i)
        if (usedHints[static_cast<size_t>(i)]) visit(static_cast<Hint>(i));
}

// Clears progress and targets together, so NextHint starts over at the first hint; no trace event
// is written.
void HintsManager::Reset() {
    usedHints.fill(false);
    targetPos = targetRot = glm::vec3(0.0f);
}

} // namespace scripts::history::hints
