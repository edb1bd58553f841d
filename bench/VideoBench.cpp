#include "engine/render/Texture.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using engine::render::Texture;
using engine::video::VideoDecoder;
using engine::video::VideoWriter;

/// A 640x360 VP8 clip of 30 moving-gradient pictures in a temporary file, the size a tutorial clip shows at.
std::filesystem::path MakeClip() {
    const auto file =
        std::filesystem::temp_directory_path() / ("tarvix_bench_" + std::to_string(::getpid()) + ".webm");
    VideoWriter writer;
    writer.Open(file, {640, 360, 30, engine::video::VideoCodec::Vp8, 20, 0, 1});
    Texture picture(640, 360);
    for (int f = 0; f < 30; ++f) {
        auto& px = picture.mutablePixels();
        for (size_t i = 0; i < px.size(); i += 4) {
            const auto p = static_cast<int>(i / 4);
            px[i] = static_cast<std::uint8_t>(p % 640 + f * 4);
            px[i + 1] = static_cast<std::uint8_t>(p / 640 + f * 2);
            px[i + 2] = static_cast<std::uint8_t>(f * 8);
            px[i + 3] = 255;
        }
        writer.WriteFrame(picture);
    }
    writer.Close();
    return file;
}

/// Decoding one picture of a 640x360 VP8 clip and converting it into an RGBA texture of the same size.
void BM_VideoDecodeFrame(benchmark::State& state) {
    const auto file = MakeClip();
    VideoDecoder decoder;
    if (!decoder.Open(file)) {
        state.SkipWithError(decoder.error().c_str());
        return;
    }
    Texture target(640, 360);
    for (auto _ : state) {
        if (decoder.DecodeNext() < 0) {
            decoder.Rewind();
            decoder.DecodeNext();
        }
        decoder.CopyTo(target);
        benchmark::DoNotOptimize(target.pixels().data());
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_VideoDecodeFrame)->Unit(benchmark::kMicrosecond);

} // namespace
