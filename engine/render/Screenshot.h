#pragma once

#include <string>

namespace engine::render {

class Texture;

/// PNG pictures of what the game shows.
class Screenshot {
public:
    /// Asks for the next frame the renderer draws (3D, post effects and UI) to be saved to `path` as a PNG.
    /// Without a renderer (headless runs) the request is refused with one line and false.
    static bool Request(const std::string& path);
    /// Saves a texture (a render texture reads back from the GPU). False with one line naming the file when
    /// it cannot be read or written.
    static bool SaveTexture(const Texture& texture, const std::string& path);
    /// The request waiting for the next frame, cleared by taking it; empty when none (the renderer asks).
    static std::string TakeRequest();
};

} // namespace engine::render
