/*
 * Accepts three items on the altar and, on the third, plays a scripted scene through the second
 * camera. OnInteract picks the slot by analytics name, CheckItem confirms the item by pointer and
 * counts it in successCount, and ShowRitual builds one tween sequence whose last callback is
 * EndRitual, which brings the game back to the Main state. A movement step whose object is absent
 * becomes an interval of equal length, so the scene keeps its timing. Some effects run on delays
 * or tweens of their own, which the sequence's easing does not stretch.
 */
#include "game/puzzles/AltarActionable.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameStateManager.h"
#include "game/core/Utils.h"
#include "game/inventory/InventoryItemInfo.h"
#include "game/monster/Vesk.h"
#include "game/monster/Vignette.h"
#include "game/player/Player.h"
#include "game/puzzles/AltarInteractable.h"
#include "game/puzzles/DoorMotion.h"
#include "game/services/Analytics.h"
#include "game/story/HintsManager.h"
#include "game/story/SecondCameraManager.h"

namespace scripts::objects {

using engine::core::GameObject;
using engine::core::Ref;
using engine::core::SceneManager;
using engine::tween::Ease;
using engine::tween::Tweens;
using history::hints::HintsManager;
namespace tw = engine::tween;

// The name only chooses the slot; an item with any other name gets no reply. Null stops here, so
// CheckItem can read checkItem without testing it.
void AltarActionable::OnInteract(const InventoryItemInfo* itemInfo) {
    if (!itemInfo) return;
    if (itemInfo->analyticName == "Voodoo") CheckItem(voodooItem, itemInfo, voodoo);
    if (itemInfo->analyticName == "Cup") CheckItem(cupItem, itemInfo, cup);
    if (itemInfo->analyticName == "Dagger") CheckItem(daggerItem, itemInfo, dagger);
}

// Compares addresses, so the refusal is reached by an item that has a slot's name but is not the
// record assigned to that slot.
void AltarActionable::CheckItem(const InventoryItemInfo* neededItem, const InventoryItemInfo* checkItem,
                                GameObject* obj) {
    if (checkItem == neededItem) {
        if (obj) obj->SetActive(true);
        OnSuccessInteract(checkItem);
        ++successCount;
        util::Analytics::Log("Этап/На алтарь поставлен " + checkItem->analyticName);
        HintsManager::PutProgress(HintsManager::Hint::VoodooToAltar);
    } else {
        Say("I think it's wrong item");
    }
    // successCount goes 1, 2, 3 as items are accepted, so this first holds on the third, whichever
    // item that is.
    if (successCount > 2) {
        HintsManager::PutProgress(HintsManager::Hint::Altar);
        Say("I need to do something with these items");
        ShowRitual();
    }
}

namespace {

/// A tween of the proximity vignette's strength, from its current value, through the player.
tw::Tween VignetteTo(float power, float seconds) {
    // The player is looked up again on each read and write, so a missing player is tolerated:
    // reads give 0 and writes do nothing. When reading, the first vignette stands for the whole
    // set.
    return Tweens()
        .To(
            [] {
                const auto* p = player::Player::get();
                return p && !p->vignettes.empty() && p->vignettes.front() ? p->vignettes.front()->vignettePower : 0.0f;
            },
            [](float v) {
                if (auto* p = player::Player::get()) p->SetVignettesPower(v);
            },
            power, seconds);
}

/// Fades an emitter's volume to `to` over `seconds`.
tw::Tween FadeVolume(engine::audio::AudioSource& source, float to, float seconds) {
    // Both accessors hold this raw pointer, so the tween is linked to the source's life token and
    // must not outlive it.
    engine::audio::AudioSource* s = &source;
    return Tweens()
        .To([s] { return s->volume; }, [s](float v) { s->volume = v; }, to, seconds)
        .SetTarget(s)
        .SetLink(source.LifeToken());
}

} // namespace

// Builds the whole scene up front and returns at once. The nominal step lengths add up to
// kRitualSeconds: steps 1 to 8 take 1 + 2 + 2 + 1 + 0.5 + 0.8 = 7.3 s, and step 31 ends at 27.5 s.
// The in-out sine clock is slow at both ends, so the opening 1 s pause really lasts about 3.4 s.
void AltarActionable::ShowRitual() {
    general::GameStateManager::UpdateState(general::GameState::Ritual);

    Ref<GameObject> figure(vesk);
    // This delay counts from the start of the method, outside the sequence: the figure appears at
    // 7.6 s and its 3.5 s move ends at 11.1 s, whatever step the eased sequence has reached. After
    // changing step lengths, match this number by hand.
    util::Utils::Delayed(7.6f, [figure] {
        GameObject* f = figure.Get();
        if (!f) return;
        f->SetActive(true);
        if (auto* animator = f->GetComponentInChildren<engine::render::Animator>()) animator->speed = 0.6f;
        tw::DoMove(f->transform(), {-4.58f, 9.92f, -10.559f}, 3.5f).SetEase(Ease::Linear);
    });

    auto* cameraManager = history::SecondCameraManager::get();
    // Null is allowed here; camTurn then only waits.
    engine::core::Transform* cam = cameraManager && cameraManager->cam ? &cameraManager->cam->transform() : nullptr;
    // The callbacks run seconds later, when an object may already be destroyed (the dagger goes at
    // step 15), so they hold Refs and check them instead of using the raw members.
    Ref<GameObject> voodooRef(voodoo), daggerRef(dagger), pentoRef(pento), keyRef(key), veskFireRef(veskFire);
    GameObject* fireObject = fire ? &fire->gameObject() : nullptr;
    Ref<GameObject> fireRef(fireObject);

    auto seq = Tweens().NewSequence();
    auto camTurn = [&](glm::vec3 euler, float seconds) {
        if (cam) seq.Append(tw::DoLocalRotate(*cam, euler, seconds).SetEase(Ease::InOutSine));
        else seq.AppendInterval(seconds);
    };
    // Plays two tweens side by side as one step. Callers must test the object themselves, because
    // their tween arguments dereference it before this body runs.
    auto pair = [&](GameObject* obj, tw::Tween a, tw::Tween b, float seconds) {
        if (obj) seq.Append(a).Join(b);
        else seq.AppendInterval(seconds);
    };

    seq.AppendInterval(1.0f);                                                                     // 1
    seq.AppendCallback([] { audio::AudioManager::PlayTakeObj(); });                               // 2
    if (voodoo)                                                                                   // 3
        pair(voodoo, tw::DoLocalMove(voodoo->transform(), {-0.03f, 0.63f, 0.005f}, 2).SetEase(Ease::InOutSine),
             tw::DoLocalRotate(voodoo->transform(), {351, 117, 315}, 2), 2);
    else
        seq.AppendInterval(2);
    seq.AppendCallback([] { audio::AudioManager::PlayTakeObj(); });                               // 4
    if (dagger)                                                                                   // 5
        pair(dagger, tw::DoLocalMove(dagger->transform(), {0.422f, 0.409f, -0.01f}, 2).SetEase(Ease::OutBack),
             tw::DoLocalRotateQuaternion(dagger->transform(), glm::quat(0.608f, 0.731f, 0.206f, -0.228f), 2), 2);
    else
        seq.AppendInterval(2);
    camTurn({5, 104, 0}, 1);                                                                      // 6
    // Joined to the 1 s camera turn and shorter than it, so it adds nothing to the total length.
    seq.Join(VignetteTo(2.0f, 0.5f));
    seq.AppendInterval(0.5f);                                                                     // 7
    camTurn({21, 0, 0}, 0.8f);                                                                    // 8
    // Used before both dagger strokes. The sound comes 0.2 s after the step begins, and the
    // position is read at that moment, so it follows the blade already in motion.
    auto knife = [daggerRef] {
        util::Utils::Delayed(0.2f, [daggerRef] {
            if (auto* d = daggerRef.Get()) audio::AudioManager::PlayKnifeInDoll(d->transform().position());
        });
    };
    seq.AppendCallback(knife);                                                                    // 9
    if (dagger)                                                                                   // 10
        pair(dagger, tw::DoLocalMove(dagger->transform(), {0.135f, 0.605f, 0}, 1).SetEase(Ease::InCirc),
             tw::DoLocalRotateQuaternion(dagger->transform(), glm::quat(0.439f, 0.651f, 0.346f, 0.512f), 1), 1);
    else
        seq.AppendInterval(1);
    seq.AppendInterval(0.5f);                                                                     // 11
    seq.AppendCallback(knife);                                                                    // 12
    // The two moves last 0.7 s and 1 s; the fallback waits for their sum, 1.7 s.
    if (dagger) {                                                                                 // 13, 14
        pair(dagger, tw::DoLocalMove(dagger->transform(), {0.315f, 0.565f, -0.016f}, 0.7f).SetEase(Ease::InOutElastic),
             tw::DoLocalRotateQuaternion(dagger->transform(), glm::quat(0.439f, 0.651f, 0.346f, 0.512f), 0.7f), 0.7f);
        pair(dagger, tw::DoLocalMove(dagger->transform(), {0.308f, -0.5f, -1.27f}, 1).SetEase(Ease::InOutSine),
             tw::DoLocalRotate(dagger->transform(), {0, 180, 0}, 1), 1);
    } else {
        seq.AppendInterval(1.7f);
    }
    // The steps that move the dagger are all behind this point, so destroying it leaves no later
    // step without a target.
    seq.AppendCallback([daggerRef] {                                                              // 15
        if (daggerRef) SceneManager::Destroy(*daggerRef);
    });
    if (voodoo)                                                                                   // 16
        pair(voodoo, tw::DoLocalMove(voodoo->transform(), {-0.03f, 0.101f, 0.005f}, 1).SetEase(Ease::InOutSine),
             tw::DoLocalRotate(voodoo->transform(), {349, 137, 285}, 1), 1);
    else
        seq.AppendInterval(1);
    seq.AppendInterval(0.5f);                                                                     // 17
    seq.AppendCallback([fireRef, pentoRef] {                                                      // 18
        if (fireRef) fireRef->SetActive(true);
        if (pentoRef) pentoRef->SetActive(true);
    });
    seq.AppendInterval(1.0f);                                                                     // 19
    // This callback and the next share one point in the sequence: the death animation is set at
    // once, and the figure's fire follows half a second later.
    seq.AppendCallback([veskFireRef] {                                                            // 20
        util::Utils::Delayed(0.5f, [veskFireRef] {
            if (veskFireRef) veskFireRef->SetActive(true);
        });
    });
    seq.AppendCallback([figure] {
        if (!figure) return;
        if (auto* animator = figure->GetComponentInChildren<engine::render::Animator>(true)) animator->SetBool("death", true);
    });
    camTurn({5, 104, 0}, 1);                                                                      // 21
    // The object behind fire is destroyed only when its 0.7 s fade ends, so its sound is not cut
    // off; without an audio source it goes at once. The figure's fire is only silenced here and
    // stays in the scene.
    seq.AppendCallback([veskFireRef, fireRef] {                                                   // 22
        if (veskFireRef)
            if (auto* s = veskFireRef->GetComponent<engine::audio::AudioSource>()) FadeVolume(*s, 0.0f, 1.0f);
        if (fireRef) {
            if (auto* s = fireRef->GetComponent<engine::audio::AudioSource>())
                FadeVolume(*s, 0.0f, 0.7f).OnComplete([fireRef] {
                    if (fireRef) SceneManager::Destroy(*fireRef);
                });
            else
                SceneManager::Destroy(*fireRef);
        }
    });
    seq.AppendInterval(1.0f);                                                                     // 23
    // Brings the vignette down from the 2.0 reached in step 6.
    seq.Append(VignetteTo(0.4f, 0.5f));                                                           // 24
    seq.AppendInterval(3.0f).AppendInterval(5.0f);                                                // 25
    camTurn({20, 110, 0}, 1);                                                                     // 26
    seq.AppendInterval(0.5f);                                                                     // 27
    camTurn({25, 113, 0}, 1);                                                                     // 28
    if (vesk)                                                                                     // 29
        seq.Append(tw::DoLocalMoveY(vesk->transform(), -1.0f, 1.0f));
    else
        seq.AppendInterval(1.0f);
    // The whole sequence runs on an in-out sine clock; the last two callbacks come after the easing is set.
    seq.SetEase(Ease::InOutSine);
    // The key is placed first and then slides 0.229 units along x on a tween of its own. The
    // nominal 0.5 s that follows lasts about 2.4 s at the slow end of the sine clock, so the slide
    // is over before EndRitual runs.
    seq.AppendCallback([keyRef] {                                                                 // 30
        GameObject* k = keyRef.Get();
        if (!k) return;
        k->SetActive(true);
        k->transform().SetPosition({-6.574f, 9.991f, -10.026f});
        tw::DoMove(k->transform(), {-6.803f, 9.991f, -10.026f}, 0.5f).SetEase(Ease::OutCubic);
    });
    seq.AppendInterval(0.5f);                                                                     // 31
    Ref<AltarActionable> self(this);
    seq.AppendCallback([self] {                                                                   // 32
        if (auto* s = self.Get()) s->EndRitual();
    });
    // Ties the sequence to the altar's life, since its steps are meant to end in a call on this
    // object.
    seq.SetLink(LifeToken());
}

// The camera flies to where the player's eyes are now; the target is read once and not followed
// during the second of flight. If either camera is absent, a plain 1 s delay leads to the same
// state change and event, so the game still leaves the Ritual state. Neither callback captures the
// altar.
void AltarActionable::EndRitual() {
    Say("I'm not sure. But i think she's dead.");
    auto* cameraManager = history::SecondCameraManager::get();
    const auto* p = player::Player::get();
    if (cameraManager && cameraManager->cam && p && p->cam) {
        engine::core::Transform& cam = cameraManager->cam->transform();
        const auto& eyes = p->cam->transform();
        Tweens()
            .NewSequence()
            .Append(tw::DoMove(cam, eyes.position(), 1.0f).SetEase(Ease::InOutSine))
            .Join(tw::DoRotate(cam, eyes.eulerAngles(), 1.0f, tw::RotateMode::Fast).SetEase(Ease::InOutSine))
            .OnComplete([] {
                general::GameStateManager::UpdateState(general::GameState::Main);
                util::Analytics::Log("Этап/Смерть веск");
            });
    } else {
        util::Utils::Delayed(1.0f, [] {
            general::GameStateManager::UpdateState(general::GameState::Main);
            util::Analytics::Log("Этап/Смерть веск");
        });
    }
    // Both removals are requested now, not after the camera's return, so the tap answer and the
    // live monster do not wait for the Main state.
    if (auto* tap = gameObject().GetComponent<AltarInteractable>()) SceneManager::Destroy(*tap);
    if (auto* live = SceneManager::FindObjectOfType<vesk::Vesk>(true)) SceneManager::Destroy(live->gameObject());
}

} // namespace scripts::objects
