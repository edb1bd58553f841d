/*
 * Gives each setting one key in the shared preferences and keeps no copy, so a getter reads
 * whatever was stored last. Setters store what they are given without checking its range, and they
 * notify nobody.
 */
#include "game/core/SettingsManager.h"

#include "engine/core/Prefs.h"

namespace scripts::general {
namespace {
// Getter and setter share these keys; a changed key leaves the stored value unread, and the
// setting falls back to its default.
constexpr const char* kDifficulty = "pref_difficulty";
constexpr const char* kGraphics = "pref_graphics";
constexpr const char* kSound = "pref_sound";
constexpr const char* kMusic = "pref_music";
constexpr const char* kSensitivity = "pref_sensitivity";
engine::core::Prefs& P() { return engine::core::Prefs::Shared(); }
} // namespace

int SettingsManager::GetDifficulty() { return P().GetInt(kDifficulty, 1); }
int SettingsManager::GetGraphics() { return P().GetInt(kGraphics, 2); }
// Switches are stored as integers, and any value other than 1 reads as off.
bool SettingsManager::IsSoundEnabled() { return P().GetInt(kSound, 1) == 1; }
bool SettingsManager::IsMusicEnabled() { return P().GetInt(kMusic, 1) == 1; }
float SettingsManager::GetSensitivity() { return P().GetFloat(kSensitivity, 1.0f); }

void SettingsManager::SetDifficulty(int difficulty) { P().SetInt(kDifficulty, difficulty); }
void SettingsManager::SetGraphics(int graphicsValue) { P().SetInt(kGraphics, graphicsValue); }
void SettingsManager::SetSoundEnabled(bool enabled) { P().SetInt(kSound, enabled ? 1 : 0); }
void SettingsManager::SetMusicEnabled(bool enabled) { P().SetInt(kMusic, enabled ? 1 : 0); }
void SettingsManager::SetSensitivity(float sens) { P().SetFloat(kSensitivity, sens); }

} // namespace scripts::general
