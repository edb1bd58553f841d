/*
 * Plays clips as OpenAL sources, on the speakers or on a loopback device that mixes on request.
 * Open sets up a device and context and gives them a fresh generation number. Start uploads a
 * clip's samples the first time that device needs them and returns the source's name as the voice
 * handle, which the later calls take. Clips remember their buffer together with the generation, so
 * a buffer left from an earlier device is neither played nor freed by mistake. Without a device
 * impl_ is null and the voice calls do nothing.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine::audio {

using engine::core::Log;

struct AudioDevice::Impl {
    static Impl* open; // the device open now; a plain pointer so clips dying at program exit can still ask
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    int loopbackRate = 0;
    // Number stamped on clips uploaded to this device; a clip with another number is uploaded
    // again.
    unsigned generation = 0;
    // Both lists hold the OpenAL names still alive, so that Close can delete them.
    std::vector<ALuint> buffers;
    std::vector<ALuint> sources;
    bool warnedOutOfVoices = false;
};

AudioDevice::Impl* AudioDevice::Impl::open = nullptr;

namespace {

// Starts at 1 because a clip that was never uploaded carries 0.
unsigned gNextGeneration = 1;

// Our listener space is left-handed (+z ahead); OpenAL's is right-handed with the listener facing -z.
void SetDirection(ALuint source, const glm::vec3& d) {
    // Straight ahead, (0, 0, 1), becomes (0, 0, -1) for OpenAL; x and y keep their sign.
    alSource3f(source, AL_POSITION, d.x, d.y, -d.z);
}

void ApplyMix(ALuint source, const VoiceMix& mix) {
    SetDirection(source, mix.direction);
    alSourcef(source, AL_GAIN, std::clamp(mix.gain, 0.0f, 1.0f));
    // OpenAL accepts only a pitch above zero, so 0 or less plays at 0.01.
    alSourcef(source, AL_PITCH, std::max(mix.pitch, 0.01f));
    alSourcei(source, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
}

} // namespace

AudioDevice::AudioDevice() = default;

AudioDevice::~AudioDevice() {
    Close();
}

int AudioDevice::loopbackSampleRate() const {
    return impl_ ? impl_->loopbackRate : 0;
}

bool AudioDevice::Open(AudioOutput output, int loopbackSampleRate) {
    Close();
    // Close has already left impl_ null and output_ at Simulated, which is all this mode needs.
    if (output == AudioOutput::Simulated) return true;
    if (output == AudioOutput::Speakers) {
        ALCdevice* device = alcOpenDevice(nullptr);
        ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
        if (context && alcMakeContextCurrent(context)) {
            impl_ = std::make_unique<Impl>();
            impl_->device = device;
            impl_->context = context;
            output_ = AudioOutput::Speakers;
        } else {
            if (context) alcDestroyContext(context);
            if (device) alcCloseDevice(device);
            Log::Warning("AUDIO: no sound device could be opened, playing silently");
            // Changing the request here sends control into the loopback branch below.
            output = AudioOutput::Silent;
        }
    }
    if (output == AudioOutput::Silent || output == AudioOutput::Loopback) {
        if (!OpenLoopback(loopbackSampleRate)) {
            Log::Error("AUDIO: OpenAL cannot make a loopback device, sound is simulated only");
            return false;
        }
        output_ = output;
    }
    // Distance and Doppler are the audio system's business: OpenAL only pans and mixes.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    // A new number on each successful Open makes every clip's earlier buffer stamp stale.
    impl_->generation = gNextGeneration++;
    Impl::open = impl_.get();
    if (output_ == AudioOutput::Speakers) {
        const char* name = alcGetString(impl_->device, ALC_ALL_DEVICES_SPECIFIER);
        Log::Info(std::string("AUDIO: playing on \"") + (name ? name : "the default device") + "\"");
    }
    return true;
}

// Leaves impl_ untouched on failure, so the device stays Simulated; on success the new context is
// current, as the OpenAL calls in Open require.
bool AudioDevice::OpenLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !renderSamples) return false;
    ALCdevice* device = openLoopback(nullptr);
    if (!device) return false;
    // A request for 4000 Hz opens at 8000, and loopbackSampleRate reports the clamped rate.
    sampleRate = std::clamp(sampleRate, 8000, 192000);
    // Plain stereo panning (no head-related filters) so that left and right levels say where a sound is.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    impl_ = std::make_unique<Impl>();
    impl_->device = device;
    impl_->context = context;
    impl_->renderSamples = renderSamples;
    impl_->loopbackRate = sampleRate;
    return true;
}

void AudioDevice::Close() {
    if (impl_) {
        // Sources go before buffers, since OpenAL refuses to delete a buffer that a source still
        // uses. Both need the context current, so it is released and destroyed only afterwards,
        // and the device is closed last.
        if (!impl_->sources.empty())
            alDeleteSources(static_cast<ALsizei>(impl_->sources.size()), impl_->sources.data());
        if (!impl_->buffers.empty())
            alDeleteBuffers(static_cast<ALsizei>(impl_->buffers.size()), impl_->buffers.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(impl_->context);
        alcCloseDevice(impl_->device);
        if (Impl::open == impl_.get()) Impl::open = nullptr;
        impl_.reset();
    }
    output_ = AudioOutput::Simulated;
}

// Returns the clip's buffer on this device, uploading the samples on first use, or 0 on failure.
// Needs impl_ to be set. A failed upload leaves the clip unstamped, so the next Start tries again.
unsigned AudioDevice::EnsureBuffer(const AudioClip& clip) {
    if (clip.deviceGeneration_ == impl_->generation && clip.deviceBuffer_ != 0) return clip.deviceBuffer_;
    // Clears any older error, so the check below speaks only for alGenBuffers.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip.samples().data(),
                 static_cast<ALsizei>(clip.samples().size() * sizeof(std::int16_t)), clip.sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Warning("AUDIO: OpenAL refused the samples of " + clip.name());
        return 0;
    }
    impl_->buffers.push_back(buffer);
    clip.deviceBuffer_ = buffer;
    clip.deviceGeneration_ = impl_->generation;
    return buffer;
}

unsigned AudioDevice::Start(const AudioClip& clip, const VoiceMix& mix, float offsetSeconds) {
    if (!impl_) return 0;
    const ALuint buffer = EnsureBuffer(clip);
    if (buffer == 0) return 0;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        if (!impl_->warnedOutOfVoices)
            Log::Warning("AUDIO: OpenAL has no voice left, some sounds are not heard");
        // The flag lives in Impl, so the warning appears once per opened device.
        impl_->warnedOutOfVoices = true;
        return 0;
    }
    impl_->sources.push_back(source);
    // With a listener-relative position and no rolloff, the position acts purely as a direction,
    // and loudness comes from the mix's gain.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    ApplyMix(source, mix);
    // Set before playing, so the voice begins at the offset; an offset beyond the end is cut to
    // the clip's length.
    if (offsetSeconds > 0.0f) alSourcef(source, AL_SEC_OFFSET, std::min(offsetSeconds, clip.length()));
    alSourcePlay(source);
    return source;
}

void AudioDevice::Update(unsigned voice, const VoiceMix& mix) {
    if (impl_ && voice != 0) ApplyMix(voice, mix);
}

// Resuming relies on alSourcePlay continuing a paused source where it halted. On a source already
// playing, the same call starts it over from the beginning.
void AudioDevice::SetPaused(unsigned voice, bool paused) {
    if (!impl_ || voice == 0) return;
    if (paused)
        alSourcePause(voice);
    else
        alSourcePlay(voice);
}

void AudioDevice::Seek(unsigned voice, float offsetSeconds) {
    if (impl_ && voice != 0) alSourcef(voice, AL_SEC_OFFSET, std::max(0.0f, offsetSeconds));
}

void AudioDevice::Stop(unsigned voice) {
    if (!impl_ || voice == 0) return;
    ALuint source = voice;
    alSourceStop(source);
    // Detaching the buffer lets it be deleted later, when its clip dies.
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    // Keeps Close from deleting this name a second time.
    std::erase(impl_->sources, source);
}

void AudioDevice::SetMasterGain(float gain) {
    // The gain belongs to the current context, so it has to be set again after each Open.
    if (impl_) alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

int AudioDevice::Render(std::span<float> stereo) {
    if (!impl_ || output_ != AudioOutput::Loopback) return 0;
    // Two floats make a frame: a span of 1024 gives 512 frames, and an odd last float is left
    // unwritten.
    const auto frames = static_cast<ALCsizei>(stereo.size() / 2);
    if (frames > 0) impl_->renderSamples(impl_->device, stereo.data(), frames);
    return frames;
}

void AudioDevice::ReleaseBuffer(unsigned buffer, unsigned generation) {
    // OpenAL may give the same buffer number out again on a new device, so without the generation
    // check a clip from an earlier device could delete another clip's buffer.
    if (!Impl::open || buffer == 0 || generation != Impl::open->generation) return;
    ALuint b = buffer;
    alDeleteBuffers(1, &b);
    std::erase(Impl::open->buffers, b);
}

} // namespace engine::audio
