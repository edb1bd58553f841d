/*
 * Reads pictures into textures and writes PNGs through the stb libraries, whose code is compiled
 * into this source file as static functions. Both directions turn the rows over, since stb works
 * from the top row down.
 */
#include "engine/render/ImageFile.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstring>

namespace engine::render {

std::shared_ptr<Texture> ImageFile::Load(const std::string& path) {
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_set_flip_vertically_on_load(1); // textures keep their bottom row first
    // The 4 asks for RGBA whatever the file holds, so the copy below can count on four bytes per
    // pixel.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        engine::core::Log::Error("TEXTURE: cannot open " + path);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h);
    std::memcpy(texture->mutablePixels().data(), data, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    texture->Apply();
    return texture;
}

bool ImageFile::SavePng(const std::string& path, int width, int height,
                        const std::vector<std::uint8_t>& rgba) {
    // Sides of zero or less count as 0, so a negative one cannot turn into a huge size_t.
    const size_t expected =
        static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != expected) {
        engine::core::Log::Error("IMAGE: cannot write " + path + " (no picture of that size)");
        return false;
    }
    // A negative stride writes the last row in memory (the top of the picture) first.
    const int stride = width * 4;
    // For 2x3 pixels the stride is 8 and `top` is at byte 16; stb then reads rows at 16, 8 and 0.
    const unsigned char* top = rgba.data() + static_cast<size_t>(height - 1) * static_cast<size_t>(stride);
    if (stbi_write_png(path.c_str(), width, height, 4, top, -stride) == 0) {
        engine::core::Log::Error("IMAGE: cannot write " + path);
        return false;
    }
    return true;
}

} // namespace engine::render
