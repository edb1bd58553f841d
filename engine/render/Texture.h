#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::render {

struct GpuTexture;

/// How a texture is sampled between its pixels: nearest pixel, blended pixels, or blended pixels of the
/// mipmap level nearest the screen size (surfaces seen from afar stay calm).
enum class FilterMode { Point, Bilinear, Mipmapped };
/// What a texture shows outside 0..1.
enum class WrapMode { Repeat, Clamp };

/// A 2D picture of RGBA8 pixels, rows bottom-up. Readable textures keep their pixels on the CPU.
class Texture {
public:
    Texture(int width, int height);
    /// Copies the pixels and settings; the copy gets its own GPU picture.
    Texture(const Texture& other);
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture();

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
    /// True for pictures drawn by a camera (RenderTexture).
    virtual bool isRenderTarget() const { return false; }

    FilterMode filterMode = FilterMode::Mipmapped;
    WrapMode wrapMode = WrapMode::Repeat;

    /// The renderer's picture of this texture (created and owned by the renderer; null without one).
    const std::shared_ptr<GpuTexture>& gpu() const { return gpu_; }
    void SetGpu(std::shared_ptr<GpuTexture> gpu) const { gpu_ = std::move(gpu); }

protected:
    /// A texture whose pixels live only on the GPU (no CPU copy).
    struct GpuOnly {};
    Texture(int width, int height, GpuOnly);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    unsigned revision_ = 0;
    mutable std::shared_ptr<GpuTexture> gpu_;
};

} // namespace engine::render
