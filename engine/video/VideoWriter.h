#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace engine::render {
class Texture;
}

namespace engine::video {

/// Picture codecs a VideoWriter can write (those Debian's FFmpeg encodes).
enum class VideoCodec {
    Vp8,   ///< For .webm and .mkv.
    Vp9,   ///< For .webm and .mkv.
    Mjpeg, ///< For .avi and .mkv.
};

/// Writes a video file from textures (our tools make clips with it). The container follows the file's
/// extension. The same pictures and settings give the same bytes.
class VideoWriter {
public:
    struct Settings {
        int width = 0;      ///< Pixels, even, > 0.
        int height = 0;     ///< Pixels, even, > 0.
        int frameRate = 30; ///< Pictures per second, 1..240.
        VideoCodec codec = VideoCodec::Vp8;
        int quality = 10;      ///< 0 best .. 63 worst (VP8/VP9 quantiser; MJPEG maps it onto its own scale).
        int soundRate = 0;     ///< Hz of a sound track (16-bit PCM, for .mkv and .avi); 0 for none.
        int soundChannels = 1; ///< 1 or 2.
    };

    VideoWriter();
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    /// Creates `file`. False with error() set when the settings or the file do not work.
    bool Open(const std::filesystem::path& file, const Settings& settings);
    /// Adds one picture (RGBA8 bottom row first, scaled to the clip's size when it differs).
    bool WriteFrame(const engine::render::Texture& picture);
    /// Adds sound samples (interleaved when stereo) to the sound track.
    bool WriteSound(std::span<const std::int16_t> samples);
    /// Flushes the encoders and finishes the file. False when anything went wrong since Open.
    bool Close();

    const std::string& error() const { return error_; }
    int framesWritten() const { return frames_; }

private:
    struct Impl;
    bool Fail(std::string why);

    std::unique_ptr<Impl> impl_;
    std::string error_;
    int frames_ = 0;
};

} // namespace engine::video
