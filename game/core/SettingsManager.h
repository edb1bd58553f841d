#pragma once

namespace scripts::general {

/// The five player settings, read from and written to the preferences on every call.
class SettingsManager {
public:
    /// "pref_difficulty": 0 training, 1 normal (default), 2 hardcore.
    static int GetDifficulty();
    /// "pref_graphics": quality level 0 low, 1 medium, 2 ultra (default).
    static int GetGraphics();
    /// "pref_sound" equals 1 (default 1).
    static bool IsSoundEnabled();
    /// "pref_music" equals 1 (default 1).
    static bool IsMusicEnabled();
    /// "pref_sensitivity": multiplier of the look input (default 1.0).
    static float GetSensitivity();

    static void SetDifficulty(int difficulty);
    static void SetGraphics(int graphicsValue);
    static void SetSoundEnabled(bool enabled);
    static void SetMusicEnabled(bool enabled);
    static void SetSensitivity(float sens);
};

} // namespace scripts::general
