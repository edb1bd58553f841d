#pragma once

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace engine::platform {

/// An offscreen window (SDL's offscreen driver over EGL, no display needed) with a renderer on its GL
/// context: what render tests and benchmarks draw with. Without a suitable context both are empty and
/// `error` says why in one line.
///
///     auto gl = OffscreenGl::Open(640, 360);
///     if (!gl.renderer) GTEST_SKIP() << gl.error;
struct OffscreenGl {
    std::unique_ptr<Window> window;
    std::unique_ptr<render::Renderer> renderer;
    std::string error;

    static OffscreenGl Open(int width, int height);
};

} // namespace engine::platform
