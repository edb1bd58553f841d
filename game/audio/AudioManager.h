#pragma once

#include <glm/glm.hpp>

namespace scripts::audio {

/// Every one-shot sound effect of the house, one operation each with its clip and loudness. Nothing plays
/// (and no clip is loaded) while sound effects are switched off in the settings. Doors, the jail and the
/// altar door are heard by how far the player would have to walk to them (CalculateVolume).
class AudioManager {
public:
    static void PlayTakeObj();
    static void PlayNextDay();
    static void PlayDeath();
    static void PlayCodeDigit();
    /// The heartbeat at the player, at `volume` as given.
    static void PlayHeartBeat(float volume);
    static void PlayBrainPlace(const glm::vec3& soundPos);
    static void PlayBigLock(const glm::vec3& soundPos);
    static void PlayChains(const glm::vec3& soundPos);
    static void PlayLaser(const glm::vec3& soundPos);
    static void PlaySleepRoomBox(const glm::vec3& soundPos);
    static void PlayValve(const glm::vec3& soundPos);
    static void PlayBathWater(const glm::vec3& soundPos);
    static void PlayMorgueDoor(const glm::vec3& soundPos);
    static void PlayDoorLocked(const glm::vec3& soundPos);
    static void PlayOpenWardrobe(const glm::vec3& soundPos);
    static void PlayLever(const glm::vec3& soundPos);
    static void PlayKnifeInDoll(const glm::vec3& soundPos);
    /// A wooden door opening or closing, at 1.5 × CalculateVolume.
    static void PlayDoorSound(bool opened, const glm::vec3& soundPos);
    /// A metal door opening or closing, at 1.5 × CalculateVolume.
    static void PlayLibraryDoorSound(bool opened, const glm::vec3& soundPos);
    static void PlayJailFree(const glm::vec3& soundPos);
    static void PlayAltarDoor(const glm::vec3& soundPos);

    /// Loudness 0..1 of a sound at `soundPos` by the walk to it: the navmesh path from the sound's storey to
    /// the player's (both heights snapped to the storey grid); full within 4 m of walking, 4 / length up to
    /// 15 m; beyond that (or without a path) 1 / distance in a straight line under 10 m, else silent.
    static float CalculateVolume(const glm::vec3& soundPos);
    /// A height on the storey grid: 5 × round(y / 5), halves to the even storey (12.5 → 10).
    static float SnapToStorey(float y);

private:
    static void Play(const char* path, const glm::vec3& at, float volume);
    static void PlayAtPlayer(const char* path, float volume);
    static void PlayByWalk(const char* path, const glm::vec3& soundPos, float factor);
    /// The player body's position (the listener's where there is no player).
    static glm::vec3 PlayerPosition();
};

} // namespace scripts::audio
