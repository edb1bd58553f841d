/*
 * Sets up and copies a picture's CPU pixels; negative sizes become zero, and a GPU-only texture
 * starts with no bytes.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine::render {

// Widening to size_t before multiplying avoids int overflow: 32768 x 32768 x 4 is already 4 GiB.
Texture::Texture(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

Texture::Texture(int width, int height, GpuOnly) : width_(std::max(0, width)), height_(std::max(0, height)) {}

Texture::Texture(const Texture& other)
    : filterMode(other.filterMode), wrapMode(other.wrapMode), width_(other.width_), height_(other.height_),
      pixels_(other.pixels_), revision_(other.revision_) {}

Texture::~Texture() = default;

bool Texture::ReadPixels(std::vector<std::uint8_t>& out) const {
    out = pixels_;
    return true;
}

} // namespace engine::render
