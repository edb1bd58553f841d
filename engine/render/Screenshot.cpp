/*
 * Holds at most one pending screenshot path, which Request fills and TakeRequest empties, and
 * writes texture pixels to PNG on demand.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <utility>
#include <vector>

namespace engine::render {
namespace {
std::string& Pending() {
    static std::string path;
    return path;
}
} // namespace

bool Screenshot::Request(const std::string& path) {
    if (!Renderer::Active()) {
        engine::core::Log::Error("SCREENSHOT: cannot save " + path +
                                 ": nothing is drawn in this run (no renderer)");
        return false;
    }
    // A second request before the path is taken replaces the first, so one file is saved.
    Pending() = path;
    return true;
}

std::string Screenshot::TakeRequest() {
    return std::exchange(Pending(), std::string());
}

bool Screenshot::SaveTexture(const Texture& texture, const std::string& path) {
    std::vector<std::uint8_t> pixels;
    // A read that succeeds with no pixels also counts as failure and never reaches SavePng.
    if (!texture.ReadPixels(pixels) || pixels.empty()) {
        engine::core::Log::Error("SCREENSHOT: cannot read the picture for " + path);
        return false;
    }
    return ImageFile::SavePng(path, texture.width(), texture.height(), pixels);
}

} // namespace engine::render
