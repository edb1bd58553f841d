#include "engine/render/Texture.h"

#include <algorithm>

namespace engine::render {

Texture::Texture(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

bool Texture::ReadPixels(std::vector<std::uint8_t>& out) const {
    out = pixels_;
    return true;
}

} // namespace engine::render
