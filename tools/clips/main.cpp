// tarvix_clips: makes the game's video clips, and the ones the engine's tests play, with the engine's own
// VideoWriter, the same bytes every run.
//
//   tarvix_clips              write them under the source tree (assets/clips/, tests/engine/video/data/)
//   tarvix_clips --root DIR   write them under DIR instead
//   tarvix_clips --check      make them in a scratch folder and compare with the committed files (exit 1 on a
//                             difference)
#include "engine/render/Texture.h"
#include "engine/video/VideoWriter.h"
#include "tools/clips/Canvas.h"
#include "tools/clips/TutorialClips.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::render::Texture;
using engine::video::VideoCodec;
using engine::video::VideoWriter;
using tools::clips::Canvas;
using tools::clips::TutorialClip;

struct Colour {
    std::uint8_t r, g, b;
};

/// The colour of frame `i` of the test clips: red, green, blue, yellow, magenta, cyan, again and again.
Colour FrameColour(int i) {
    static const Colour colours[] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                     {255, 255, 0}, {255, 0, 255}, {0, 255, 255}};
    return colours[i % 6];
}

/// Frame `i` of a test clip: its colour over the top half, white over the bottom half (tests see which way
/// up it is).
void PaintTestFrame(Texture& t, int i) {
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

/// One file this tool makes: where it goes under the root, how it is encoded and what it shows.
struct Clip {
    fs::path file;
    VideoWriter::Settings settings;
    int frames;
    std::function<void(Texture&, int)> paint;
    double toneHz = 0.0;
};

std::vector<Clip> Clips() {
    std::vector<Clip> clips;
    // VP8 in WebM, as the game's clips are: twelve frames at 10 per second.
    clips.push_back({"tests/engine/video/data/colour_frames.webm",
                     {64, 48, 10, VideoCodec::Vp8, 4, 0, 1},
                     12,
                     PaintTestFrame});
    // MJPEG in AVI with a 440 Hz sound track: four frames at 10 per second.
    clips.push_back({"tests/engine/video/data/with_sound.avi",
                     {32, 32, 10, VideoCodec::Mjpeg, 2, 22050, 1},
                     4,
                     PaintTestFrame,
                     440.0});
    for (const TutorialClip& tutorial : tools::clips::TutorialClips()) {
        const auto draw = tutorial.draw;
        clips.push_back({fs::path("assets/clips") / (std::string(tutorial.name) + ".webm"),
                         {tools::clips::kTutorialWidth, tools::clips::kTutorialHeight,
                          tools::clips::kTutorialFrameRate, VideoCodec::Vp8, 12, 0, 1},
                         tutorial.frames,
                         [draw](Texture& picture, int i) {
                             Canvas canvas(picture.width(), picture.height());
                             draw(canvas, static_cast<float>(i) / tools::clips::kTutorialFrameRate);
                             canvas.CopyTo(picture);
                         }});
    }
    return clips;
}

bool Write(const fs::path& file, const Clip& clip) {
    VideoWriter writer;
    fs::create_directories(file.parent_path());
    if (!writer.Open(file, clip.settings)) {
        std::fprintf(stderr, "tarvix_clips: %s: %s\n", file.c_str(), writer.error().c_str());
        return false;
    }
    Texture picture(clip.settings.width, clip.settings.height);
    for (int i = 0; i < clip.frames; ++i) {
        clip.paint(picture, i);
        writer.WriteFrame(picture);
    }
    const int rate = clip.settings.soundRate;
    if (rate > 0) {
        const int count = rate * clip.frames / clip.settings.frameRate;
        std::vector<std::int16_t> tone(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            tone[static_cast<size_t>(i)] = static_cast<std::int16_t>(
                std::lround(12000.0 * std::sin(2.0 * std::numbers::pi * clip.toneHz * i / rate)));
        writer.WriteSound(tone);
    }
    if (!writer.Close()) {
        std::fprintf(stderr, "tarvix_clips: %s: %s\n", file.c_str(), writer.error().c_str());
        return false;
    }
    return true;
}

std::vector<char> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv) {
    fs::path root = TARVIX_SOURCE_DIR;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else if (arg == "--check") {
            check = true;
        } else {
            std::fprintf(stderr, "usage: tarvix_clips [--root DIR] [--check]\n");
            return 2;
        }
    }
    const fs::path scratch = fs::temp_directory_path() / ("tarvix_clips_check_" + std::to_string(getpid()));
    int failures = 0;
    for (const Clip& clip : Clips()) {
        const fs::path target = root / clip.file;
        const fs::path file = check ? scratch / clip.file : target;
        if (!Write(file, clip)) {
            ++failures;
            continue;
        }
        if (check) {
            if (!fs::exists(target) || ReadBytes(file) != ReadBytes(target)) {
                std::fprintf(stderr, "tarvix_clips: %s differs from what the tool draws (run tarvix_clips)\n",
                             target.c_str());
                ++failures;
            }
            continue;
        }
        std::printf("%-24s %3d frames  %8ju bytes\n", file.filename().c_str(), clip.frames,
                    static_cast<std::uintmax_t>(fs::file_size(file)));
    }
    if (check) {
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
        if (failures == 0) std::printf("tarvix_clips: every clip matches what the tool draws\n");
    }
    return failures == 0 ? 0 : 1;
}
