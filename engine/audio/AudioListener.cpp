/*
 * Registers the listener with the audio system while enabled, and removes it on disable and again
 * on destruction.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine::audio {

AudioListener::~AudioListener() {
    AudioSystem::RemoveListener(*this);
}

void AudioListener::OnEnable() {
    AudioSystem::AddListener(*this);
}

void AudioListener::OnDisable() {
    AudioSystem::RemoveListener(*this);
}

} // namespace engine::audio
