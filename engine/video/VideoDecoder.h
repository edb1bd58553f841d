#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine::render {
class Texture;
}

namespace engine::video {

/// Reads the pictures of one video file in order: any container and codec FFmpeg decodes. The first video
/// stream is used; other streams are skipped.
class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    /// Opens `file`. Returns false with error() set (and nothing open) when it holds no decodable video.
    bool Open(const std::filesystem::path& file);
    void Close();
    bool isOpen() const;
    /// Why the last Open failed, or what went wrong while decoding.
    const std::string& error() const { return error_; }

    /// Picture size in pixels.
    int width() const;
    int height() const;
    /// Frames per second (25 when the file does not say).
    double frameRate() const;
    /// Frames in the stream (counted at Open when the container does not say).
    int frameCount() const;
    /// frameCount / frameRate, seconds.
    double length() const;

    /// Decodes the next picture and answers its index (0 for the first), from its timestamp where it has one.
    /// -1 at the end of the stream; pictures that fail to decode are skipped (error() says so).
    int DecodeNext();
    /// Writes the picture DecodeNext answered into `target`: RGBA8, bottom row first, scaled to the target's
    /// size, then Apply(). False when there is no picture or the target keeps no pixels.
    bool CopyTo(engine::render::Texture& target);
    /// Back to the first picture.
    bool Rewind();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

} // namespace engine::video
