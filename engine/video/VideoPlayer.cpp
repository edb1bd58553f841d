/*
 * Keeps a clock in seconds and makes both picture and sound follow it. Update advances the clock,
 * handles the end of the clip, then lets ShowFrameAt decode up to the picture due and SyncSound
 * correct the audio source. Prepare opens the clip on demand, and the playing and paused flags are
 * never both set. The decoder only moves forward, so each restart pairs a rewind with setting the
 * frame index back to -1.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoSound.h"

#include <algorithm>
#include <cmath>

namespace engine::video {
namespace {

using engine::core::Log;
using engine::core::Time;

/// How far the sound track may drift from the pictures before it is put back in step, seconds.
constexpr double kSoundDrift = 0.1;

} // namespace

VideoPlayer::VideoPlayer() = default;

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other), clipPath(other.clipPath), playOnAwake(other.playOnAwake), loop(other.loop),
      unscaledTime(other.unscaledTime), playbackSpeed(other.playbackSpeed), audioOutput(other.audioOutput) {}

VideoPlayer::~VideoPlayer() = default;

// Comparing the paths makes a changed clipPath count as unprepared, so the next Play opens the new
// clip.
bool VideoPlayer::isPrepared() const {
    return decoder_ && decoder_->isOpen() && openedPath_ == clipPath;
}
int VideoPlayer::frameCount() const {
    return decoder_ ? decoder_->frameCount() : 0;
}
double VideoPlayer::frameRate() const {
    return decoder_ ? decoder_->frameRate() : 0.0;
}
double VideoPlayer::length() const {
    return decoder_ ? decoder_->length() : 0.0;
}

bool VideoPlayer::Prepare() {
    if (isPrepared()) return true;
    if (failed_ && openedPath_ == clipPath) return false;
    // Stopping comes before the old decoder and sound are dropped, because Stop needs that sound
    // to recognise and silence its audio source.
    Stop();
    decoder_.reset();
    sound_.reset();
    openedPath_ = clipPath;
    // Marked as failed up front so that every early return leaves the mark; only reaching the end
    // clears it.
    failed_ = true;
    const auto file =
        engine::core::Resources::Resolve(clipPath, {".webm", ".mkv", ".avi", ".mp4", ".ogv", ".mov"});
    if (!file) {
        Log::Warning("VIDEO: no clip file for \"" + clipPath + "\"");
        return false;
    }
    auto decoder = std::make_unique<VideoDecoder>();
    if (!decoder->Open(*file)) {
        Log::Warning("VIDEO: " + file->string() + ": " + decoder->error());
        return false;
    }
    std::string soundError;
    sound_ = LoadVideoSound(*file, clipPath, soundError);
    if (!soundError.empty())
        Log::Warning("VIDEO: " + file->string() + ": " + soundError + ", playing it silent");
    // A texture that is already set is kept, including one made for an earlier clip.
    if (!targetTexture)
        targetTexture = std::make_shared<engine::render::Texture>(decoder->width(), decoder->height());
    decoder_ = std::move(decoder);
    failed_ = false;
    time_ = 0.0;
    frame_ = -1;
    return true;
}

void VideoPlayer::Play() {
    if (!Prepare()) return;
    if (paused_) {
        paused_ = false;
        playing_ = true;
        SyncSound(true);
        return;
    }
    if (playing_) return;
    // A rewind is needed only if a picture has been decoded since the last start.
    if (frame_ >= 0) decoder_->Rewind();
    time_ = 0.0;
    frame_ = -1;
    playing_ = true;
    startFrame_ = Time::frameCount();
    if (auto* out = audioOutput.Get(); out && sound_) {
        out->clip = sound_;
        // The source must not loop by itself, since Update restarts the sound together with the
        // pictures.
        out->loop = false;
        out->pitch = playbackSpeed;
        out->Play();
    }
    soundHeld_ = false;
    ShowFrameAt(0.0);
}

void VideoPlayer::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
    if (auto* out = audioOutput.Get(); out && sound_ && out->clip == sound_) out->Pause();
}

void VideoPlayer::Stop() {
    // Read before the flags are cleared, so an idle player does not stop a source it is not using.
    const bool wasRunning = playing_ || paused_;
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    if (decoder_ && frame_ >= 0) decoder_->Rewind();
    frame_ = -1;
    if (auto* out = audioOutput.Get(); wasRunning && out && sound_ && out->clip == sound_) out->Stop();
}

void VideoPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::Update() {
    if (!playing_ || Time::frameCount() == startFrame_) return;
    const double step = static_cast<double>(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) *
                        std::max(0.0f, playbackSpeed);
    time_ += step;
    const double length = decoder_->length();
    // A long step may cross the end more than once. In a 4 second clip, 3.98 plus a step of 0.05
    // gives 4.03, which wraps to 0.03, and the listener is called once per round.
    while (time_ >= length) {
        if (!loop) {
            time_ = length;
            ShowFrameAt(length);
            Finish();
            return;
        }
        time_ -= length;
        decoder_->Rewind();
        frame_ = -1;
        if (auto* out = audioOutput.Get(); out && sound_ && out->clip == sound_) out->Play();
        if (onFinished) onFinished(*this);
        if (!playing_) return; // the listener stopped or paused it
    }
    if (!ShowFrameAt(time_)) {
        // The stream ended before the frame count said: a damaged tail counts as the end.
        time_ = length;
        Finish();
        return;
    }
    // A step of zero, from a stopped time scale or a speed of zero, holds the sound too.
    SyncSound(step > 0.0);
}

bool VideoPlayer::ShowFrameAt(double seconds) {
    const int last = decoder_->frameCount() - 1;
    // The small addition catches products such as 0.29 * 100 that land just under a whole number.
    // The limit matters at the very end: 100 pictures at 25 per second give 100 at 4 seconds, but
    // the last index is 99.
    const int wanted = std::min(last, static_cast<int>(std::floor(seconds * decoder_->frameRate() + 1e-6)));
    bool decoded = false;
    // Pictures passed over must still be decoded in order, but only the newest is worth
    // converting.
    while (frame_ < wanted) {
        const int index = decoder_->DecodeNext();
        if (index < 0) {
            if (decoded) decoder_->CopyTo(*targetTexture);
            return false;
        }
        frame_ = index;
        decoded = true;
    }
    if (decoded) decoder_->CopyTo(*targetTexture);
    return true;
}

void VideoPlayer::Finish() {
    // The state is settled before the listener runs, so it may call Play again from inside the
    // callback.
    playing_ = false;
    paused_ = false;
    if (auto* out = audioOutput.Get(); out && sound_ && out->clip == sound_) out->Stop();
    if (onFinished) onFinished(*this);
}

void VideoPlayer::SyncSound(bool running) {
    auto* out = audioOutput.Get();
    // The source may have been given another clip in the meantime, which is then left alone.
    if (!out || !sound_ || out->clip != sound_) return;
    if (!running) {
        // Game time stands still: so does the sound.
        if (out->isPlaying()) {
            out->Pause();
            soundHeld_ = true;
        }
        return;
    }
    if (soundHeld_ || out->isPaused()) {
        out->UnPause();
        soundHeld_ = false;
    }
    // Small drift is tolerated to avoid constant jumps: at 2.00 seconds, sound at 2.15 is moved
    // and sound at 2.05 is not. A track shorter than the pictures is not sought past its end.
    if (time_ < sound_->length() && std::abs(out->time() - time_) > kSoundDrift)
        out->SetTime(static_cast<float>(time_));
}

} // namespace engine::video
