#pragma once

namespace scripts::general {

/// Registers the game's component classes that scene files name, in the shared registry of scene files.
void RegisterGameComponents();

} // namespace scripts::general
