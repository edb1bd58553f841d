/*
 * Accepts the eye, shows it, scans it with the laser and unlocks the door when the scan ends.
 * OnInteract starts ScanLaser after 0.3 seconds, and the `open` step there sets the flag that
 * LibraryDoorFirstInteractable reads. Until then a tap on the door is still refused.
 */
#include "game/puzzles/LibraryDoorFirstActionable.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "game/audio/AudioManager.h"
#include "game/core/Utils.h"
#include "game/puzzles/DoorMotion.h"
#include "game/puzzles/LibraryDoorFirstInteractable.h"
#include "game/services/Analytics.h"
#include "game/story/HintsManager.h"

namespace scripts::objects {

using history::hints::HintsManager;

void LibraryDoorFirstActionable::OnInteract(const InventoryItemInfo* itemInfo) {
    if (itemInfo != requiredItemInfo) {
        Say("I think it's wrong item");
        return;
    }
    OnSuccessInteract(itemInfo);
    if (eye) eye->SetActive(true);
    engine::core::Ref<LibraryDoorFirstActionable> self(this);
    util::Utils::Delayed(0.3f, [self] {
        if (auto* s = self.Get()) s->ScanLaser();
    });
    util::Analytics::Log("Этап/Открыта дверь с лазером");
    HintsManager::PutProgress(HintsManager::Hint::LaserDoor);
}

void LibraryDoorFirstActionable::ScanLaser() {
    engine::core::Ref<LibraryDoorFirstActionable> self(this);
    // Shared by both paths below. It sets unlocked as well as opening the door, so that the next
    // tap can toggle it.
    auto open = [self] {
        auto* s = self.Get();
        if (!s) return;
        if (s->laser) s->laser->SetActive(false);
        s->unlocked = true;
        if (auto* door = s->gameObject().GetComponent<LibraryDoorFirstInteractable>()) door->SetDoorOpened(true);
    };
    if (!laser) {
        // Without a beam the wait is the same as the sequence's: 0.6 + 0.6 + 1.2 + 0.3 + 0.5 = 3.2
        // seconds.
        util::Utils::Delayed(3.2f, open);
        return;
    }
    laser->SetActive(true);
    audio::AudioManager::PlayLaser(laser->transform().position());
    engine::core::Transform* t = &laser->transform();
    // Only the x scale changes; y and z are read afresh at each step. The link to the laser's life
    // guards the raw pointer t.
    auto scaleX = [t](float to, float seconds) {
        return engine::tween::Tweens()
            .To([t] { return t->localScale().x; },
                [t](float x) {
                    glm::vec3 s = t->localScale();
                    s.x = x;
                    t->SetLocalScale(s);
                },
                to, seconds)
            .SetTarget(t)
            .SetLink(t->gameObject().LifeToken());
    };
    engine::tween::Tweens()
        .NewSequence()
        .Append(scaleX(0.026f, 0.6f))
        .Append(scaleX(0.022f, 0.6f))
        .Append(scaleX(0.04f, 1.2f))
        .Append(scaleX(0.0f, 0.3f))
        .AppendInterval(0.5f)
        .OnComplete(open)
        .SetLink(LifeToken());
}

} // namespace scripts::objects
