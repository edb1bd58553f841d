/*
 * Keeps one process-wide clock that BeginFrame moves on and the getters read, so code running in
 * the same frame reads the same times.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine::core {
namespace {
struct Clock {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    long long frames = 0;
    float scale = 1.0f;
};
Clock& C() {
    static Clock clock;
    return clock;
}
} // namespace

float Time::deltaTime() { return C().delta; }
float Time::unscaledDeltaTime() { return C().unscaledDelta; }
double Time::time() { return C().time; }
double Time::unscaledTime() { return C().unscaledTime; }
long long Time::frameCount() { return C().frames; }
float Time::timeScale() { return C().scale; }

void Time::SetTimeScale(float scale) {
    // A NaN or infinite scale falls back to 1, a negative one to 0.
    C().scale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
}

void Time::BeginFrame(float realDelta) {
    Clock& c = C();
    if (!std::isfinite(realDelta) || realDelta < 0.0f) realDelta = 0.0f;
    c.unscaledDelta = realDelta;
    // Uses the scale set before this call: 0.02 s at scale 0.5 gives a delta of 0.01.
    c.delta = realDelta * c.scale;
    ++c.frames;
    c.unscaledTime += c.unscaledDelta;
    c.time += c.delta;
}

void Time::Reset() { C() = Clock{}; }

} // namespace engine::core
