// tarvix_clips: makes the video clips the engine's tests play, with the engine's own VideoWriter, the same
// bytes every run.
//
//   tarvix_clips              write them under the source tree (tests/engine/video/data/)
//   tarvix_clips --root DIR   write them under DIR instead
#include "engine/render/Texture.h"
#include "engine/video/VideoWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::render::Texture;
using engine::video::VideoCodec;
using engine::video::VideoWriter;

struct Colour {
    std::uint8_t r, g, b;
};

/// The colour of frame `i` of the test clips: red, green, blue, yellow, magenta, cyan, again and again.
Colour FrameColour(int i) {
    static const Colour colours[] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                     {255, 255, 0}, {255, 0, 255}, {0, 255, 255}};
    return colours[i % 6];
}

/// Frame `i`: its colour over the top half, white over the bottom half (tests see which way up it is).
void Paint(Texture& t, int i) {
    const Colour top = FrameColour(i);
    auto& px = t.mutablePixels();
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            // Rows are bottom-up: y = 0 is the bottom row.
            const bool upper = y >= t.height() / 2;
            const size_t at =
                (static_cast<size_t>(y) * static_cast<size_t>(t.width()) + static_cast<size_t>(x)) * 4;
            px[at + 0] = upper ? top.r : 255;
            px[at + 1] = upper ? top.g : 255;
            px[at + 2] = upper ? top.b : 255;
            px[at + 3] = 255;
        }
}

bool Write(const fs::path& file, const VideoWriter::Settings& settings, int frames, double toneHz) {
    VideoWriter writer;
    fs::create_directories(file.parent_path());
    if (!writer.Open(file, settings)) {
        std::fprintf(stderr, "tarvix_clips: %s: %s\n", file.c_str(), writer.error().c_str());
        return false;
    }
    Texture picture(settings.width, settings.height);
    for (int i = 0; i < frames; ++i) {
        Paint(picture, i);
        writer.WriteFrame(picture);
    }
    if (settings.soundRate > 0) {
        const int count = settings.soundRate * frames / settings.frameRate;
        std::vector<std::int16_t> tone(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            tone[static_cast<size_t>(i)] = static_cast<std::int16_t>(
                std::lround(12000.0 * std::sin(2.0 * std::numbers::pi * toneHz * i / settings.soundRate)));
        writer.WriteSound(tone);
    }
    if (!writer.Close()) {
        std::fprintf(stderr, "tarvix_clips: %s: %s\n", file.c_str(), writer.error().c_str());
        return false;
    }
    std::printf("%-24s %d frames  %ju bytes\n", file.filename().c_str(), frames,
                static_cast<std::uintmax_t>(fs::file_size(file)));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    fs::path root = TARVIX_SOURCE_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else {
            std::fprintf(stderr, "usage: tarvix_clips [--root DIR]\n");
            return 2;
        }
    }
    const fs::path data = root / "tests/engine/video/data";
    bool ok = true;
    // VP8 in WebM, as the game's clips are: twelve frames at 10 per second.
    ok &= Write(data / "colour_frames.webm", {64, 48, 10, VideoCodec::Vp8, 4, 0, 1}, 12, 0.0);
    // MJPEG in AVI with a 440 Hz sound track: four frames at 10 per second.
    ok &= Write(data / "with_sound.avi", {32, 32, 10, VideoCodec::Mjpeg, 2, 22050, 1}, 4, 440.0);
    return ok ? 0 : 1;
}
