#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

class Material;
class RenderTexture;

/// Draws the loaded scenes with OpenGL 3.3 core: every enabled camera (render-texture cameras first, then
/// screen cameras by depth), its post effects, then the 2D layers (Draw2D) over the whole window. Only the
/// window loop creates one, with the window's GL context current; headless runs never have one, and every
/// render component works without it. At most one exists at a time.
class Renderer {
public:
    /// Work of the last frame, for benchmarks and tests.
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int shadowDrawCalls = 0;
        /// Lights that lit something in the last frame.
        int lights = 0;
        /// Internal resolution of screen cameras relative to the window (quality level).
        float resolutionScale = 1.0f;
        bool shadows = false;
    };

    /// A renderer on the GL context current on this thread; nullptr and `error` (one line) when the context
    /// lacks OpenGL 3.3 core or the built-in shaders do not compile.
    static std::unique_ptr<Renderer> Create(std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Renders one frame into the default framebuffer of `width`×`height` pixels (the window's drawable
    /// size; sizes below 1 draw nothing). Particles advance by the frame's scaled delta time. A pending
    /// Screenshot request is saved after the frame is complete.
    void RenderFrame(int width, int height);
    /// A frame that is not drawn: only particles advance (headless runs drawing just their screenshot frame).
    void SkipFrame();
    /// Waits until the GL has finished drawing everything asked so far (benchmarks time whole frames).
    void Finish() const;
    /// The default framebuffer's pixels as the last frame left them, RGBA8 bottom row first, alpha 255.
    bool ReadScreen(std::vector<std::uint8_t>& out, int& width, int& height) const;
    /// Post-effect pass (Graphics::Blit forwards here).
    bool Blit(const RenderTexture& source, RenderTexture* destination, const Material* material);
    /// Reads a render texture back (RenderTexture::ReadPixels forwards here).
    bool ReadRenderTexture(const RenderTexture& texture, std::vector<std::uint8_t>& out) const;

    const Stats& stats() const;
    /// The GL renderer and version strings ("llvmpipe (LLVM 15...) | 4.5 (Core Profile) Mesa ...").
    std::string DescribeContext() const;

    /// The renderer of this run, or nullptr (headless, or before the window opened).
    static Renderer* Active();

private:
    struct Impl;
    Renderer();
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::render
