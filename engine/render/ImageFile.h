#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

class Texture;

/// Reading pictures from files and writing PNGs.
class ImageFile {
public:
    /// A PNG, JPEG, TGA or BMP as a readable RGBA texture; nullptr and one "TEXTURE: cannot open PATH" line
    /// when the file is missing or not a picture.
    static std::shared_ptr<Texture> Load(const std::string& path);
    /// Writes RGBA8 pixels given bottom row first (as textures and GL keep them) as a PNG, top row first.
    /// False and one "IMAGE: cannot write PATH" line when the file cannot be written or the sizes disagree.
    static bool SavePng(const std::string& path, int width, int height,
                        const std::vector<std::uint8_t>& rgba);
};

} // namespace engine::render
