/*
 * Holds the process-wide sound state and drives it once per frame. Startup opens the device and
 * adds a step to the game loop; that step calls Update, which reads the listener's pose and then
 * ticks each registered source with it. Sources and listeners are kept as raw pointers, so they
 * must be taken out before they die. Voice clocks live in the sources, which lets Startup and
 * Shutdown replace the device underneath them without losing their places.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/GameLoop.h"

#include <algorithm>
#include <vector>

namespace engine::audio {
namespace {

using engine::platform::GameLoop;

// Set while the state below exists: sources dying during program exit must not reach a state already gone.
bool gStateAlive = false;

// Lives as a static inside S(), so it is destroyed at program exit, possibly before the last
// sources. The flag drops first in the destructor, and code that may run that late must check it
// before calling S().
struct AudioState {
    AudioState() { gStateAlive = true; }
    ~AudioState() {
        gStateAlive = false;
        if (loopSystem != 0) GameLoop::RemoveSystem(loopSystem);
    }
    AudioDevice device;
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;
    glm::vec3 listenerPosition{0.0f};
    // glm takes w first, so this is the identity rotation.
    glm::quat listenerRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float volume = 1.0f;
    bool muted = false;
    bool soundEnabled = true;
    bool musicEnabled = true;
    bool started = false;
    int loopSystem = 0;
};

AudioState& S() {
    static AudioState state;
    return state;
}

float MasterGain() {
    return S().muted ? 0.0f : S().volume;
}

} // namespace

// Can be called again while running to switch outputs. If opening fails it still installs the
// frame step and counts as started, so clip times keep running.
bool AudioSystem::Startup(std::optional<AudioOutput> output, int loopbackSampleRate) {
    AudioState& s = S();
    const AudioOutput wanted = output.value_or(
        engine::core::Application::isHeadless() ? AudioOutput::Simulated : AudioOutput::Speakers);
    // Voices of the old device die with it; their sources restart them on the new one.
    for (AudioSource* source : s.sources) {
        // Handles were given out by the old device and mean nothing to the next one, so they are
        // cleared before Open.
        if (source->main_) source->main_->handle = 0;
        for (auto& shot : source->shots_)
            shot.handle = 0;
    }
    const bool opened = s.device.Open(wanted, loopbackSampleRate);
    // Set before the voices restart, so they begin at the current volume and mute state.
    s.device.SetMasterGain(MasterGain());
    for (AudioSource* source : s.sources) {
        // StartVoice resumes at the voice's stored time and holds it again if its source is
        // paused.
        if (source->main_) source->StartVoice(*source->main_);
        for (auto& shot : source->shots_)
            source->StartVoice(shot);
    }
    // A second step would advance each clock twice a frame, so a repeated Startup keeps the one it
    // has.
    if (s.loopSystem == 0)
        s.loopSystem = GameLoop::AddSystem(GameLoop::Phase::Render,
                                           [] { Update(engine::core::Time::unscaledDeltaTime()); });
    s.started = true;
    return opened;
}

// Sources keep their voices and times with cleared handles, and listeners stay listed, so a later
// Startup picks the clips up where they stood.
void AudioSystem::Shutdown() {
    AudioState& s = S();
    for (AudioSource* source : s.sources) {
        if (source->main_) source->main_->handle = 0;
        for (auto& shot : source->shots_)
            shot.handle = 0;
    }
    s.device.Close();
    if (s.loopSystem != 0) GameLoop::RemoveSystem(s.loopSystem);
    s.loopSystem = 0;
    s.started = false;
    s.volume = 1.0f;
    s.muted = false;
    s.soundEnabled = true;
    s.musicEnabled = true;
    s.listenerPosition = glm::vec3(0.0f);
    s.listenerRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

bool AudioSystem::isStarted() {
    return S().started;
}
AudioOutput AudioSystem::output() {
    return S().device.output();
}

void AudioSystem::SetVolume(float volume) {
    S().volume = std::clamp(volume, 0.0f, 1.0f);
    S().device.SetMasterGain(MasterGain());
}
float AudioSystem::volume() {
    return S().volume;
}
void AudioSystem::SetMuted(bool muted) {
    S().muted = muted;
    S().device.SetMasterGain(MasterGain());
}
bool AudioSystem::muted() {
    return S().muted;
}
// Nothing is sent to the device here; running clips pick the switch up through their gain at the
// next Update.
void AudioSystem::SetSoundEnabled(bool enabled) {
    S().soundEnabled = enabled;
}
bool AudioSystem::soundEnabled() {
    return S().soundEnabled;
}
void AudioSystem::SetMusicEnabled(bool enabled) {
    S().musicEnabled = enabled;
}
bool AudioSystem::musicEnabled() {
    return S().musicEnabled;
}

void AudioSystem::Update(float deltaSeconds) {
    AudioState& s = S();
    // With no listener left, the last pose stays in use instead of jumping to the origin.
    if (!s.listeners.empty()) {
        const engine::core::Transform& t = s.listeners.back()->transform();
        s.listenerPosition = t.position();
        s.listenerRotation = t.rotation();
    }
    // A negative delta would wind the clip clocks backwards.
    const float dt = std::max(0.0f, deltaSeconds);
    const float master = MasterGain();
    // Ticks never add or remove sources (a finished one-shot only asks for its object's destruction).
    for (AudioSource* source : s.sources)
        source->Tick(s.device, dt, s.listenerPosition, s.listenerRotation, master);
}

int AudioSystem::Render(std::span<float> stereo) {
    return S().device.Render(stereo);
}

glm::vec3 AudioSystem::listenerPosition() {
    return S().listenerPosition;
}
glm::quat AudioSystem::listenerRotation() {
    return S().listenerRotation;
}
int AudioSystem::sourceCount() {
    return static_cast<int>(S().sources.size());
}

AudioDevice& AudioSystem::device() {
    return S().device;
}
bool AudioSystem::alive() {
    return gStateAlive;
}

void AudioSystem::EnsureStarted() {
    if (!S().started) Startup();
}

void AudioSystem::Register(AudioSource& source) {
    EnsureStarted();
    S().sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    if (gStateAlive) std::erase(S().sources, &source);
}

// Removing first moves a listener that is already listed to the back, where Update looks: with A
// and B listed, adding A again gives B, A and A hears.
void AudioSystem::AddListener(AudioListener& listener) {
    EnsureStarted();
    RemoveListener(listener);
    S().listeners.push_back(&listener);
}

// When the hearing listener leaves, the one enabled before it takes over at the next Update.
void AudioSystem::RemoveListener(AudioListener& listener) {
    if (gStateAlive) std::erase(S().listeners, &listener);
}

} // namespace engine::audio
