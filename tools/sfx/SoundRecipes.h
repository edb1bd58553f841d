#pragma once

#include "tools/sfx/Synth.h"

#include <vector>

namespace tools::sfx {

enum class FileFormat { Wav, Ogg };

/// How one sound file of the game is made. Adding a sound (or a music track) is adding one entry to the
/// table in SoundRecipes.cpp: its name, folder, format, loudness and the function that builds it.
struct Recipe {
    const char* name; ///< File name without extension; also the resource path's last part ("sounds/<name>").
    const char* folder; ///< Where the file goes, relative to the source tree.
    FileFormat format;
    double peak;             ///< Loudest sample after normalising, 0..1 (0.89 is -1 dBFS).
    double intendedSeconds;  ///< The duration the sound is designed for (checked after building).
    Sound (*build)(Random&); ///< Builds the sound; `Random` is seeded from the name.
    const char* what;        ///< One line on what it should sound like.
};

/// Every sound the tool makes, in the order it writes them.
const std::vector<Recipe>& Recipes();

} // namespace tools::sfx
