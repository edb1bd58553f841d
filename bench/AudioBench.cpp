#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using engine::audio::AudioClip;
using engine::audio::AudioOutput;
using engine::audio::AudioSource;
using engine::audio::AudioSystem;
using engine::core::SceneManager;

std::shared_ptr<AudioClip> Tone() {
    std::vector<std::int16_t> samples(22050);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(0.1254 * static_cast<double>(i)));
    return AudioClip::Create("tone", 1, 22050, std::move(samples));
}

/// `count` looping 3D sources spread around a listener, all playing.
void PlaceSources(int count) {
    auto& ears = SceneManager::CreateObject("Ears");
    ears.AddComponent<engine::audio::AudioListener>();
    const auto clip = Tone();
    for (int i = 0; i < count; ++i) {
        auto& object = SceneManager::CreateObject("Emitter");
        object.transform().SetPosition(
            {std::cos(i * 0.7f) * (2.0f + i % 9), 1.0f, std::sin(i * 0.7f) * (2.0f + i % 7)});
        auto& s = object.AddComponent<AudioSource>();
        s.clip = clip;
        s.loop = true;
        s.spatialBlend = 1.0f;
        s.Play();
    }
}

/// The audio step of one 60 Hz frame with `count` playing 3D sources and nothing mixed (headless runs).
void BM_AudioUpdateSimulated(benchmark::State& state) {
    SceneManager::Shutdown();
    AudioSystem::Shutdown();
    AudioSystem::Startup(AudioOutput::Simulated);
    PlaceSources(static_cast<int>(state.range(0)));
    for (auto _ : state)
        AudioSystem::Update(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    SceneManager::Shutdown();
    AudioSystem::Shutdown();
}
BENCHMARK(BM_AudioUpdateSimulated)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

/// One 60 Hz frame on a mixing device: the audio step plus OpenAL mixing that frame's 735 stereo samples at
/// 44.1 kHz for `count` playing 3D voices (the work a sound card's thread does in a windowed run).
void BM_AudioFrameMixed(benchmark::State& state) {
    SceneManager::Shutdown();
    AudioSystem::Shutdown();
    AudioSystem::Startup(AudioOutput::Loopback, 44100);
    PlaceSources(static_cast<int>(state.range(0)));
    std::vector<float> mix(2 * 735);
    for (auto _ : state) {
        AudioSystem::Update(1.0f / 60.0f);
        AudioSystem::Render(mix);
        benchmark::DoNotOptimize(mix.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    SceneManager::Shutdown();
    AudioSystem::Shutdown();
}
BENCHMARK(BM_AudioFrameMixed)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

/// Reading and decoding a sound file (the 6 s ambient loop, 265 KB) the first time it is asked for.
void BM_AudioClipLoad(benchmark::State& state) {
    engine::core::Resources::SetAssetsRoot(TARVIX_SOURCE_DIR "/assets");
    for (auto _ : state) {
        AudioClip::ClearCache();
        benchmark::DoNotOptimize(AudioClip::Load("sounds/ambient_house"));
    }
    AudioClip::ClearCache();
    engine::core::Resources::SetAssetsRoot({});
}
BENCHMARK(BM_AudioClipLoad)->Unit(benchmark::kMicrosecond);

} // namespace
