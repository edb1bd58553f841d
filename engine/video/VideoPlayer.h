#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::render {
class Texture;
}
namespace engine::audio {
class AudioClip;
class AudioSource;
} // namespace engine::audio

namespace engine::video {

class VideoDecoder;

/// Plays a video clip into a texture: "clips/intro" reads assets/clips/intro.webm (or .mkv, .avi, .mp4, .ogv,
/// .mov). Pictures follow the clip's frame rate on game time (time scale 0 holds them) or, with
/// `unscaledTime`, on real time. A clip's sound plays through `audioOutput` when both exist; otherwise it is
/// ignored. A missing or broken file writes one "VIDEO:" log line naming it and the player stays idle.
class VideoPlayer : public engine::core::Component {
public:
    VideoPlayer();
    /// Copies the settings (not the listener, the texture or the playback position).
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    std::string clipPath;       ///< Resource path of the clip ("clips/intro").
    bool playOnAwake = false;   ///< Play when the component is enabled.
    bool loop = false;          ///< Start over at the end instead of stopping.
    bool unscaledTime = false;  ///< Run on real time instead of game time.
    float playbackSpeed = 1.0f; ///< Multiplier of the clip's own pace, >= 0.
    /// Where the pictures go; made at the clip's size when the clip opens and none was given (a given one
    /// keeps its size and gets the pictures scaled to it).
    std::shared_ptr<engine::render::Texture> targetTexture;
    /// Plays the clip's sound track, if it has one.
    engine::core::Ref<engine::audio::AudioSource> audioOutput;
    /// Called each time the clip reaches its end (every round when looping).
    std::function<void(VideoPlayer&)> onFinished;

    /// Opens the clip (Play does so when needed). Returns false, after one log line, when it cannot.
    bool Prepare();
    bool isPrepared() const;
    /// Starts from the beginning, or goes on after Pause. Shows the first picture at once.
    void Play();
    void Pause();
    /// Back to the start; the texture keeps the picture it shows.
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }

    /// Seconds into the clip.
    double time() const { return time_; }
    /// Index of the picture in the texture; -1 before the first.
    int frame() const { return frame_; }
    /// Pictures in the clip; 0 until it is prepared.
    int frameCount() const;
    /// Pictures per second; 0 until it is prepared.
    double frameRate() const;
    /// Duration in seconds; 0 until it is prepared.
    double length() const;
    /// The texture the pictures go to (targetTexture once prepared).
    const std::shared_ptr<engine::render::Texture>& texture() const { return targetTexture; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool ShowFrameAt(double seconds);
    void Finish();
    void SyncSound(bool running);

    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<engine::audio::AudioClip> sound_;
    std::string openedPath_;
    double time_ = 0.0;
    int frame_ = -1;
    long long startFrame_ = -1; // the frame Play was called in: time runs from the next one
    bool playing_ = false;
    bool paused_ = false;
    bool failed_ = false; // the clip could not be opened; not tried again until clipPath changes
    bool soundHeld_ = false;
};

} // namespace engine::video
