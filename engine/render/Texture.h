#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::render {

/// A 2D picture of RGBA8 pixels, rows bottom-up. Readable textures keep their pixels on the CPU.
class Texture {
public:
    Texture(int width, int height);
    virtual ~Texture() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    /// RGBA8, width*height*4 bytes, bottom row first; empty when the picture lives only on the GPU.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& mutablePixels() { return pixels_; }
    bool isReadable() const { return !pixels_.empty() || width_ * height_ == 0; }
    /// Marks the CPU pixels as changed; the renderer uploads them before the next draw.
    void Apply() { ++revision_; }
    unsigned revision() const { return revision_; }
    /// Reads the picture back into CPU pixels when it lives on the GPU; answers false when it cannot.
    virtual bool ReadPixels(std::vector<std::uint8_t>& out) const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    unsigned revision_ = 0;
};

} // namespace engine::render
