#pragma once

namespace scripts::vesk {

/// The player's heartbeat: faster and louder as the monster's walking distance shrinks, and racing during
/// the ritual. Runs from the player's start for as long as the scene lives.
class HeartBeat {
public:
    /// Schedules the next beat; each beat schedules the one after it.
    static void DoBeat();
    /// Seconds to the next beat: 0.5 in the ritual, else the monster distance / 15 within [0.5, 1].
    static float CalculateDelay();
    /// Loudness of a beat (passed to the heartbeat sound): base / CalculateDelay(), the base 0.9 in the
    /// ritual, else 0.4 nearer than 10 metres and 0.2 farther.
    static float CalculateVolume();
};

} // namespace scripts::vesk
