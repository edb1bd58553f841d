#include "engine/platform/OffscreenGl.h"

namespace engine::platform {

OffscreenGl OffscreenGl::Open(int width, int height) {
    OffscreenGl gl;
    Window::Options options;
    options.offscreen = true;
    options.width = width;
    options.height = height;
    options.vsync = false;
    gl.window = Window::Open(options, gl.error);
    if (gl.window) gl.renderer = render::Renderer::Create(gl.error);
    // A window without a renderer is no use to anyone: close it too.
    if (!gl.renderer) gl.window.reset();
    return gl;
}

} // namespace engine::platform
