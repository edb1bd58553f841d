#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine::audio {
class AudioClip;
}

namespace engine::video {

/// The whole sound track of a video file as one clip (16-bit, mono or the first two channels), named `name`.
/// nullptr when the file has no sound track, or (with `error` set) when its sound cannot be decoded.
std::shared_ptr<engine::audio::AudioClip> LoadVideoSound(const std::filesystem::path& file,
                                                         const std::string& name, std::string& error);

} // namespace engine::video
