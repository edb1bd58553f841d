#pragma once

#include <span>

namespace tools::clips {

class Canvas;

/// One of the game's one-time tutorial clips, drawn on the CPU frame by frame.
struct TutorialClip {
    const char* name; ///< File name under assets/clips/ without ".webm"; the game plays it as "clips/<name>".
    int frames;       ///< Pictures at kTutorialFrameRate.
    void (*draw)(Canvas& canvas, float seconds); ///< Paints the picture shown `seconds` into the clip.
};

inline constexpr int kTutorialWidth = 640;
inline constexpr int kTutorialHeight = 360;
inline constexpr int kTutorialFrameRate = 24;

/// "get_key" (look at the key, the hand lights up, tap it, "+ KEY") and "open_door" (drag the key from the
/// inventory onto the door, let go, the door swings open).
std::span<const TutorialClip> TutorialClips();

} // namespace tools::clips
