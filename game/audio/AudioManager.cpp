/*
 * Plays one-shot effects: each public Play method pairs a clip path with a loudness and hands both
 * to one of three helpers. Play sounds at a given point, PlayAtPlayer at the player's position,
 * and PlayByWalk at a point with its loudness scaled by CalculateVolume. Each helper returns
 * before loading the clip when sound is off. The class keeps no state of its own, so there is no
 * set-up or call order to observe.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"
#include "game/core/SettingsManager.h"
#include "game/core/Utils.h"
#include "game/player/Player.h"

#include <algorithm>

namespace scripts::audio {

namespace {

// The distance rule: full volume within this walk, fading as kFullWithin / length up to kWalkLimit; past it
// only sounds closer than kStraightLimit in a straight line are heard.
constexpr float kFullWithin = 4.0f;
// Just under this limit the walk still gives about 4 / 15 = 0.27; from here on the straight-line
// rule decides.
constexpr float kWalkLimit = 15.0f;
constexpr float kStraightLimit = 10.0f;
constexpr float kStorey = 5.0f;
// Applied after CalculateVolume's cap, so a near door is played at 1.5 and one 12 m of walking
// away at 1.5 * 4 / 12 = 0.5.
constexpr float kDoorFactor = 1.5f;

} // namespace

// The 2.0 is passed on as it stands; the helpers do not cap a volume at 1.
void AudioManager::PlayTakeObj() {
    PlayAtPlayer("sounds/item_was_taken", 2.0f);
}
void AudioManager::PlayNextDay() {
    PlayAtPlayer("sounds/next_day", 0.5f);
}
void AudioManager::PlayDeath() {
    PlayAtPlayer("sounds/death", 0.05f);
}
void AudioManager::PlayCodeDigit() {
    PlayAtPlayer("sounds/code_digit", 0.7f);
}
void AudioManager::PlayHeartBeat(float volume) {
    PlayAtPlayer("sounds/heart_beat", volume);
}
void AudioManager::PlayBrainPlace(const glm::vec3& soundPos) {
    Play("sounds/weights", soundPos, 0.2f);
}
void AudioManager::PlayBigLock(const glm::vec3& soundPos) {
    Play("sounds/big_lock", soundPos, 0.7f);
}
void AudioManager::PlayChains(const glm::vec3& soundPos) {
    Play("sounds/chains", soundPos, 0.5f);
}
void AudioManager::PlayLaser(const glm::vec3& soundPos) {
    Play("sounds/laser", soundPos, 0.15f);
}
void AudioManager::PlaySleepRoomBox(const glm::vec3& soundPos) {
    Play("sounds/item_was_taken", soundPos, 0.5f);
}
void AudioManager::PlayValve(const glm::vec3& soundPos) {
    Play("sounds/valve", soundPos, 0.3f);
}
void AudioManager::PlayBathWater(const glm::vec3& soundPos) {
    Play("sounds/bath", soundPos, 0.5f);
}
void AudioManager::PlayMorgueDoor(const glm::vec3& soundPos) {
    Play("sounds/morgue_door", soundPos, 0.2f);
}
void AudioManager::PlayDoorLocked(const glm::vec3& soundPos) {
    Play("sounds/door_cant_open", soundPos, 0.5f);
}
void AudioManager::PlayOpenWardrobe(const glm::vec3& soundPos) {
    Play("sounds/wardrobe", soundPos, 0.5f);
}
void AudioManager::PlayLever(const glm::vec3& soundPos) {
    Play("sounds/lever", soundPos, 0.5f);
}
void AudioManager::PlayKnifeInDoll(const glm::vec3& soundPos) {
    Play("sounds/knife_in_doll", soundPos, 0.3f);
}

void AudioManager::PlayDoorSound(bool opened, const glm::vec3& soundPos) {
    PlayByWalk(opened ? "sounds/door_opened" : "sounds/door_closed", soundPos, kDoorFactor);
}

void AudioManager::PlayLibraryDoorSound(bool opened, const glm::vec3& soundPos) {
    PlayByWalk(opened ? "sounds/metal_door_opened" : "sounds/metal_door_closed", soundPos, kDoorFactor);
}

void AudioManager::PlayJailFree(const glm::vec3& soundPos) {
    PlayByWalk("sounds/jail_free", soundPos, 1.0f);
}
void AudioManager::PlayAltarDoor(const glm::vec3& soundPos) {
    PlayByWalk("sounds/altar_door", soundPos, 1.0f);
}

// 7.4 / 5 = 1.48 rounds to 1 and gives 5; 7.6 / 5 = 1.52 rounds to 2 and gives 10.
float AudioManager::SnapToStorey(float y) {
    return kStorey * static_cast<float>(util::Utils::Round(static_cast<double>(y) / kStorey));
}

float AudioManager::CalculateVolume(const glm::vec3& soundPos) {
    const glm::vec3 player = PlayerPosition();
    const glm::vec3 source{soundPos.x, SnapToStorey(soundPos.y), soundPos.z};
    // Lowering the player by 1 before snapping keeps a raised position on its own storey: at y =
    // 3.2, 2.2 / 5 = 0.44 snaps to 0, while 3.2 / 5 = 0.64 would snap to 5 and the path would be
    // sought one storey higher.
    const glm::vec3 below = player - glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 target{below.x, SnapToStorey(below.y), below.z};
    engine::nav::NavMeshPath path;
    if (engine::nav::NavMesh::CalculatePath(source, target, engine::nav::NavMesh::kAllAreas, path)) {
        const float length = util::Utils::GetPathLength(path);
        // A length of 0 divides to infinity, which the cap turns into full volume.
        if (length < kWalkLimit) return std::min(kFullWithin / length, 1.0f);
    }
    // Reached without a path or when the walk is 15 m or more. It uses the unsnapped positions: a
    // sound 4 m away behind a 20 m detour gets 1 / 4 = 0.25. The cap covers distances below 1 m,
    // including 0.
    const float straight = glm::distance(player, source);
    return straight < kStraightLimit ? std::min(1.0f / straight, 1.0f) : 0.0f;
}

void AudioManager::Play(const char* path, const glm::vec3& at, float volume) {
    if (!general::SettingsManager::IsSoundEnabled()) return;
    engine::audio::AudioSource::PlayClipAtPoint(engine::audio::AudioClip::Load(path), at, volume);
}

void AudioManager::PlayAtPlayer(const char* path, float volume) {
    if (!general::SettingsManager::IsSoundEnabled()) return;
    engine::audio::AudioSource::PlayClipAtPoint(engine::audio::AudioClip::Load(path), PlayerPosition(),
                                                volume);
}

// Testing the setting first also saves the path search in CalculateVolume.
void AudioManager::PlayByWalk(const char* path, const glm::vec3& soundPos, float factor) {
    if (!general::SettingsManager::IsSoundEnabled()) return;
    auto clip = engine::audio::AudioClip::Load(path);
    engine::audio::AudioSource::PlayClipAtPoint(std::move(clip), soundPos,
                                                factor * CalculateVolume(soundPos));
}

glm::vec3 AudioManager::PlayerPosition() {
    if (const player::Player* p = player::Player::get()) return p->transform().position();
    return engine::audio::AudioSystem::listenerPosition();
}

} // namespace scripts::audio
