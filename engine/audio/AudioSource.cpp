/*
 * Plays one emitter's sounds as voices: at most one main clip and a list of one-shots, each with
 * its own clock kept here rather than read back from the device. Play and PlayOneShot register the
 * source with the audio system, create a voice and pass it to the device through StartVoice. From
 * then on each audio update calls Tick, which moves the clocks on, drops finished voices and sends
 * the device a new mix for the rest. A single pause flag holds the main clip and the one-shots
 * together.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {
namespace {

constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 4.0f;
constexpr glm::vec3 kAhead{0.0f, 0.0f, 1.0f};

// With minDistance 1 and maxDistance 5, a sound 3 away gets (5 - 3) / (5 - 1) = 0.5 when Linear
// and 1 / 3 when Logarithmic; at 20 away they give 0 and 1 / 5.
float Attenuation(AudioRolloff rolloff, float distance, float minDistance, float maxDistance) {
    // The floor of 0.01 keeps the logarithmic quotient from collapsing to zero for a minDistance
    // of 0, and far is never below near, so neither curve can turn upside down.
    const float near = std::max(minDistance, 0.01f);
    const float far = std::max(maxDistance, near);
    if (distance <= near) return 1.0f;
    if (rolloff == AudioRolloff::Linear)
        return far > near ? std::max(0.0f, (far - distance) / (far - near)) : 0.0f;
    return near / std::min(distance, far);
}

} // namespace

AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), volume(other.volume), pitch(other.pitch), loop(other.loop),
      playOnAwake(other.playOnAwake), spatialBlend(other.spatialBlend), minDistance(other.minDistance),
      maxDistance(other.maxDistance), rolloff(other.rolloff), music(other.music) {}

AudioSource::~AudioSource() {
    // Sources can outlive the audio system at program exit; then there is nothing left to stop.
    if (!AudioSystem::alive()) return;
    Stop();
    // The system holds a raw pointer to this source, so it must leave the list here if OnDisable
    // has not already taken it out.
    if (registered_) AudioSystem::Unregister(*this);
}

void AudioSource::OnEnable() {
    EnsureRegistered();
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (registered_) AudioSystem::Unregister(*this);
    registered_ = false;
}

// Register appends without looking for duplicates, and a source listed twice would be ticked twice
// an update and run at double speed. The flag prevents that whichever of OnEnable, Play or
// PlayOneShot comes first.
void AudioSource::EnsureRegistered() {
    if (registered_) return;
    AudioSystem::Register(*this);
    registered_ = true;
}

float AudioSource::SwitchGain() const {
    return (music ? AudioSystem::musicEnabled() : AudioSystem::soundEnabled()) ? 1.0f : 0.0f;
}

// Also used by AudioSystem::Startup to carry running voices over to a newly opened device, which
// is why it starts at voice.time instead of zero and applies the pause again.
void AudioSource::StartVoice(Voice& voice) {
    AudioDevice& device = AudioSystem::device();
    // The main voice is recognised by its address, so callers must pass main_ itself and not a
    // copy; only that voice may loop.
    const bool isMain = main_ && &voice == &*main_;
    const VoiceMix mix = Mix(AudioSystem::listenerPosition(), AudioSystem::listenerRotation(),
                             isMain ? 1.0f : voice.volumeScale, isMain && loop);
    voice.handle = device.Start(*voice.clip, mix, static_cast<float>(voice.time));
    // A one-shot started while the source is paused is held at its beginning until UnPause or
    // Play.
    if (paused_) device.SetPaused(voice.handle, true);
}

VoiceMix AudioSource::Mix(const glm::vec3& listenerPosition, const glm::quat& listenerRotation,
                          float volumeScale, bool loops) const {
    VoiceMix mix;
    mix.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    mix.loop = loops;
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    float distanceGain = 1.0f;
    if (blend > 0.0f) {
        // The conjugate of a unit rotation is its inverse, so this turns the world offset into the
        // listener's own frame: for a listener facing world +x, a source further along +x comes
        // out at +z, straight ahead.
        const glm::vec3 offset =
            glm::conjugate(listenerRotation) * (transform().position() - listenerPosition);
        const float distance = glm::length(offset);
        // A source on top of the listener has no direction, and dividing by a length near zero
        // would blow up, so it is heard from ahead.
        const glm::vec3 heard = distance > 1e-4f ? offset / distance : kAhead;
        // Part-2D sounds are pulled towards straight ahead, where both ears hear them alike.
        const glm::vec3 towards = kAhead + (heard - kAhead) * blend;
        const float towardsLength = glm::length(towards);
        // The pull can cancel out: a sound directly behind at blend 0.5 gives (0, 0, 1) + (0, 0,
        // -2) * 0.5 = 0, which has no direction either.
        mix.direction = towardsLength > 1e-4f ? towards / towardsLength : kAhead;
        // Blend scales only the loss over distance: an attenuation of 0.2 at blend 0.5 gives 1 -
        // 0.8 * 0.5 = 0.6.
        distanceGain = 1.0f + (Attenuation(rolloff, distance, minDistance, maxDistance) - 1.0f) * blend;
    }
    // volumeScale may exceed 1 to lift a quiet source, so volume 0.4 at scale 2 mixes at 0.8; the
    // outer limit caps the product at full gain.
    mix.gain = std::min(1.0f, std::clamp(volume, 0.0f, 1.0f) * volumeScale * distanceGain * SwitchGain());
    return mix;
}

void AudioSource::TraceSound(const AudioClip& played, float volumeScale) const {
    if (music) return;
    const glm::vec3 p = transform().position();
    engine::core::Trace::Shared().Write("sound", {{"path", played.name()},
                                                  // The volume asked for; the mix clamps it, the trace shows it.
                                                  {"volume", volume * volumeScale},
                                                  {"pos", {p.x, p.y, p.z}}});
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        engine::core::Log::Warning("AUDIO: " + GetName() +
                                   ": cannot play a source that is not active and enabled");
        return;
    }
    EnsureRegistered();
    AudioDevice& device = AudioSystem::device();
    // Only the previous main clip is cut off; one-shots already sounding carry on.
    if (main_) device.Stop(main_->handle);
    // Play restarts everything that was held.
    if (paused_) {
        // Must be cleared before StartVoice runs below, or the new voice would start held.
        paused_ = false;
        for (const Voice& shot : shots_)
            device.SetPaused(shot.handle, false);
    }
    main_ = Voice{clip, std::clamp<double>(pendingTime_, 0.0, clip->length()), 1.0f, 0, true};
    pendingTime_ = 0.0f;
    StartVoice(*main_);
    TraceSound(*clip, 1.0f);
}

void AudioSource::Stop() {
    // Sources can outlive the audio system at program exit; a closed device ignores the handles.
    AudioDevice& device = AudioSystem::device();
    if (main_) device.Stop(main_->handle);
    for (const Voice& shot : shots_)
        device.Stop(shot.handle);
    // pendingTime_ is left alone, so a start time set while stopped survives until the next Play
    // uses it.
    main_.reset();
    shots_.clear();
    paused_ = false;
    audible_ = 0.0f;
}

void AudioSource::Pause() {
    // Without a voice there is nothing to hold, so a pause cannot be set up ahead of a later Play.
    if (paused_ || (!main_ && shots_.empty())) return;
    paused_ = true;
    AudioDevice& device = AudioSystem::device();
    if (main_) device.SetPaused(main_->handle, true);
    for (const Voice& shot : shots_)
        device.SetPaused(shot.handle, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioDevice& device = AudioSystem::device();
    if (main_) device.SetPaused(main_->handle, false);
    for (const Voice& shot : shots_)
        device.SetPaused(shot.handle, false);
}

bool AudioSource::isPlaying() const {
    return !paused_ && (main_ || !shots_.empty());
}

float AudioSource::time() const {
    return main_ ? static_cast<float>(main_->time) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    // Written as a negated comparison so that NaN, like a negative time, becomes 0.
    if (!(seconds >= 0.0f)) seconds = 0.0f;
    if (!main_) {
        pendingTime_ = seconds;
        return;
    }
    // The last sample frame is the latest place a clip can be.
    const double last =
        std::max(0.0, static_cast<double>(main_->clip->frames() - 1) / main_->clip->sampleRate());
    // For 44100 frames at 44100 Hz, SetTime(5) lands on 44099 / 44100 s. The clock and the device
    // are moved together so that they stay in step.
    main_->time = std::min<double>(seconds, last);
    AudioSystem::device().Seek(main_->handle, static_cast<float>(main_->time));
}

bool AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!shot || !isActiveAndEnabled() || SwitchGain() == 0.0f) return false;
    EnsureRegistered();
    shots_.push_back(Voice{std::move(shot), 0.0, std::max(0.0f, volumeScale), 0, true});
    StartVoice(shots_.back());
    TraceSound(*shots_.back().clip, shots_.back().volumeScale);
    return true;
}

AudioSource* AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> shot, const glm::vec3& position,
                                          float volume) {
    if (!shot || !AudioSystem::soundEnabled()) return nullptr;
    engine::core::GameObject& object = engine::core::SceneManager::CreateObject("One shot audio");
    object.transform().SetPosition(position);
    auto& source = object.AddComponent<AudioSource>();
    // Keeps OnEnable from starting the clip in addition to the explicit Play below.
    source.playOnAwake = false;
    source.clip = std::move(shot);
    source.volume = volume;
    source.spatialBlend = 1.0f;
    // Tick destroys the object once no voice is left, also after an early Stop, so callers must
    // not keep the returned pointer beyond that.
    source.destroyWhenDone_ = true;
    source.Play();
    return &source;
}

bool AudioSource::Advance(AudioDevice& device, Voice& voice, float deltaSeconds, bool loops) {
    // The delta of the first update covers time from before the voice began, so it is not counted.
    if (voice.fresh) {
        voice.fresh = false;
        return true;
    }
    if (paused_) return true;
    // Uses the same pitch limits as Mix, so the clock runs at the speed the device was given: 0.02
    // s at pitch 2 adds 0.04 s.
    voice.time += static_cast<double>(deltaSeconds) * std::clamp(pitch, kMinPitch, kMaxPitch);
    const double length = voice.clip->length();
    if (voice.time < length) return true;
    if (loops) {
        // Keeps the overshoot so loops do not drift: 10.03 s into a 10 s clip becomes 0.03 s, even
        // if one long frame skips several rounds.
        voice.time = std::fmod(voice.time, length);
        return true;
    }
    device.Stop(voice.handle);
    voice.handle = 0;
    return false;
}

void AudioSource::Tick(AudioDevice& device, float deltaSeconds, const glm::vec3& listenerPosition,
                       const glm::quat& listenerRotation, float masterGain) {
    if (main_ && !Advance(device, *main_, deltaSeconds, loop)) main_.reset();
    // The predicate does the advancing as well as the test; erase_if calls it once per shot, so no
    // clock moves twice.
    std::erase_if(shots_, [&](Voice& shot) { return !Advance(device, shot, deltaSeconds, false); });

    if (!main_ && shots_.empty()) {
        audible_ = 0.0f;
        if (destroyWhenDone_) {
            // Cleared first so that another update before the object is gone does not ask for its
            // destruction again.
            destroyWhenDone_ = false;
            engine::core::SceneManager::Destroy(gameObject());
        }
        return;
    }

    if (main_) {
        const VoiceMix mix = Mix(listenerPosition, listenerRotation, 1.0f, loop);
        device.Update(main_->handle, mix);
        // Only the main clip counts here; a source with nothing but one-shots reports 0.
        audible_ = mix.gain * masterGain;
    } else {
        audible_ = 0.0f;
    }
    for (const Voice& shot : shots_)
        device.Update(shot.handle, Mix(listenerPosition, listenerRotation, shot.volumeScale, false));
}

} // namespace engine::audio
