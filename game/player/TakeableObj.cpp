/*
 * Carries one tap on a pickable item through to its removal from the scene. Interact hands the
 * item to the inventory, then has UpdateHints look its analytics name up in kItemHints. An absent
 * inventory or subtitles manager is skipped, so the pick-up still finishes without them.
 */
#include "game/player/TakeableObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/audio/AudioManager.h"
#include "game/inventory/InventoryItemInfo.h"
#include "game/inventory/InventoryManager.h"
#include "game/services/AdsManager.h"
#include "game/services/Analytics.h"
#include "game/story/HintsManager.h"
#include "game/story/SubtitlesManager.h"

#include <string_view>
#include <utility>

namespace scripts::objects {

namespace {

using Hint = history::hints::HintsManager::Hint;

/// The milestone each chain item's pick-up reaches, by analytics name.
constexpr std::pair<std::string_view, Hint> kItemHints[] = {
    {"Kitchen key", Hint::KitchenKey}, {"Brain", Hint::Brains},
    {"Crowbar", Hint::Crowbar},        {"Eye", Hint::Eye},
    {"Note", Hint::NoteWithPin},       {"Dagger", Hint::Dagger},
    {"Attic key", Hint::MorgueKey},    {"Cup", Hint::CupWithBlood},
    {"Exit key", Hint::VeskDeadKey},
};

/// A draw above this asks for an advertisement.
constexpr float kAdDraw = 0.8f;

} // namespace

void TakeableObj::Interact() {
    audio::AudioManager::PlayTakeObj();
    if (InventoryManager* inventory = InventoryManager::get()) inventory->AppendItem(itemInfo);
    if (history::SubtitlesManager* subtitles = history::SubtitlesManager::get())
        subtitles->AppendText("It will be useful", 0.0f);
    UpdateHints();
    // canShowAd and itemInfo are read after this call, so the method relies on Destroy leaving the
    // component readable until it returns.
    engine::core::SceneManager::Destroy(gameObject());
    // The flag is tested first, so no random number is drawn when it is off.
    if (canShowAd && engine::core::Random::value() > kAdDraw) util::AdsManager::ShowAd();
    util::Analytics::Log("Этап/Взят предмет " + (itemInfo ? itemInfo->analyticName : std::string()));
}

// Names in the table are unique, so at most one milestone is recorded; an unlisted item such as
// "Voodoo" records none.
void TakeableObj::UpdateHints() {
    if (!itemInfo) return;
    for (const auto& [name, hint] : kItemHints)
        if (itemInfo->analyticName == name) history::hints::HintsManager::PutProgress(hint);
}

} // namespace scripts::objects
