#pragma once

#include "engine/core/Component.h"

namespace engine::audio {

/// The ears of the game: sounds are heard from this object's world position and turned with its rotation
/// (+x right, +z ahead). Put one on the camera that renders; with several enabled, the last one enabled
/// hears.
class AudioListener : public engine::core::Component {
public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : Component(other) {}
    ~AudioListener() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::audio
