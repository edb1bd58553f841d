/*
 * Builds sounds by summing tones, noise and pings into a sample buffer, then reshaping that buffer
 * in place. Silence fixes the length first, because the adding functions never grow the buffer:
 * they turn seconds into indices through Sound::At and drop whatever falls past the end. The
 * filters, Drive and Fade work on everything mixed so far, so their place in the order of calls
 * changes the result. MakeLoop alone shortens the sound.
 */
#include "tools/sfx/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools::sfx {
namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Phase counts cycles, not radians, and only its fraction matters, so callers can let it grow. At
// phase 0 the sine starts at 0, but triangle and saw start at -1 and square at 1.
double Shape(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return std::sin(kTwoPi * p);
    case Wave::Triangle:
        return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    case Wave::Saw:
        return 2.0 * p - 1.0;
    case Wave::Square:
        return p < 0.5 ? 1.0 : -1.0;
    }
    return 0.0;
}
} // namespace

// Times past the end give samples.size(), which is not a valid index but serves as the exclusive
// end of a loop.
std::size_t Sound::At(double t) const {
    const double i = std::round(std::max(0.0, t) * rate);
    return std::min(samples.size(), static_cast<std::size_t>(i));
}

Sound Silence(double seconds, int rate) {
    Sound s;
    s.rate = rate;
    s.samples.assign(static_cast<std::size_t>(std::round(seconds * rate)), 0.0);
    return s;
}

// An xorshift state of 0 would stay 0 forever, so a zero seed is replaced.
Random::Random(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

double Random::Uniform() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
    // The top 53 bits, as many as a double holds exactly, are divided by 2^53, so 1.0 is never
    // reached.
    return static_cast<double>(r >> 11) * (1.0 / 9007199254740992.0);
}

// Hashes byte by byte; the unsigned cast gives the same seed whether char is signed or not.
std::uint64_t SeedOf(const char* name) {
    std::uint64_t h = 1469598103934665603ull;
    for (const char* c = name; *c; ++c)
        h = (h ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
    return h;
}

// The three stages multiply. With attack 0.1, decay 0.5, release 0.2 and length 1, t = 0.9 gives
// exp(-1.6) * 0.5, about 0.10.
double Envelope::At(double t, double length) const {
    if (t < 0.0 || t > length) return 0.0;
    double a = attack > 0.0 && t < attack ? t / attack : 1.0;
    if (decay > 0.0) a *= std::exp(-std::max(0.0, t - attack) / decay);
    if (release > 0.0 && t > length - release) a *= std::max(0.0, (length - t) / release);
    return a;
}

void AddTone(Sound& s, double start, double length, double hzFrom, double hzTo, Wave wave, double amplitude,
             const Envelope& env, double vibratoHz, double vibratoDepth) {
    const std::size_t from = s.At(start);
    const std::size_t to = s.At(start + length);
    double phase = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const double t = static_cast<double>(i - from) / s.rate;
        // Equal times give equal frequency ratios: 200 to 800 Hz passes 400 Hz halfway. Neither
        // end may be 0.
        double hz = hzFrom * std::pow(hzTo / hzFrom, t / length);
        if (vibratoHz > 0.0) hz *= 1.0 + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
        s.samples[i] += amplitude * env.At(t, length) * Shape(wave, phase);
        // Summing the phase step by step keeps the wave continuous while the frequency changes.
        phase += hz / s.rate;
    }
}

void AddCurve(Sound& s, double start, double length, const std::vector<PitchPoint>& curve, Wave wave,
              double amplitude, const Envelope& env, double vibratoHz, double vibratoDepth) {
    if (curve.empty()) return;
    const std::size_t from = s.At(start);
    const std::size_t to = s.At(start + length);
    double phase = 0.0;
    std::size_t segment = 0;
    for (std::size_t i = from; i < to; ++i) {
        const double t = static_cast<double>(i - from) / s.rate;
        // Several points may lie within one sample step, hence a loop. Afterwards t is below the
        // next point's time, so the division below never meets two equal times.
        while (segment + 1 < curve.size() && t >= curve[segment + 1].t)
            ++segment;
        double hz = curve[segment].hz;
        if (segment + 1 < curve.size() && t > curve[segment].t) {
            const PitchPoint& a = curve[segment];
            const PitchPoint& b = curve[segment + 1];
            hz = a.hz * std::pow(b.hz / a.hz, (t - a.t) / (b.t - a.t));
        }
        if (vibratoHz > 0.0) hz *= 1.0 + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
        s.samples[i] += amplitude * env.At(t, length) * Shape(wave, phase);
        phase += hz / s.rate;
    }
}

// Draws one random number per sample written, so changing a length shifts all later noise from the
// same generator.
void AddNoise(Sound& s, double start, double length, double amplitude, const Envelope& env, Random& random) {
    const std::size_t from = s.At(start);
    const std::size_t to = s.At(start + length);
    for (std::size_t i = from; i < to; ++i) {
        const double t = static_cast<double>(i - from) / s.rate;
        s.samples[i] += amplitude * env.At(t, length) * random.Signed();
    }
}

void AddPing(Sound& s, double start, double hz, double amplitude, double decay) {
    const std::size_t from = s.At(start);
    // After seven time constants the ping is down to exp(-7), about -61 dB, so it can stop without
    // a click.
    const std::size_t to = s.At(start + decay * 7.0);
    for (std::size_t i = from; i < to; ++i) {
        const double t = static_cast<double>(i - from) / s.rate;
        s.samples[i] += amplitude * std::exp(-t / decay) * std::sin(kTwoPi * hz * t);
    }
}

// Pairs samples by index without resampling, so both sounds need the same rate.
void Mix(Sound& s, const Sound& other, double start, double gain) {
    const std::size_t from = s.At(start);
    for (std::size_t i = 0; i < other.samples.size() && from + i < s.samples.size(); ++i)
        s.samples[from + i] += gain * other.samples[i];
}

void LowPass(Sound& s, double hz) {
    const double a = 1.0 - std::exp(-kTwoPi * hz / s.rate);
    double y = 0.0;
    for (double& x : s.samples) {
        y += a * (x - y);
        x = y;
    }
}

// Subtracts a running low-pass from the input, leaving what changes faster than it follows.
void HighPass(Sound& s, double hz) {
    const double a = 1.0 - std::exp(-kTwoPi * hz / s.rate);
    double low = 0.0;
    for (double& x : s.samples) {
        low += a * (x - low);
        x -= low;
    }
}

void BandPass(Sound& s, double hz, double q) {
    const double w = kTwoPi * hz / s.rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    const double b0 = alpha / a0;
    const double b2 = -alpha / a0;
    const double a1 = -2.0 * std::cos(w) / a0;
    const double a2 = (1.0 - alpha) / a0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    for (double& x : s.samples) {
        // The x1 coefficient of this filter is zero, so that term is left out.
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        x = y;
    }
}

// Full scale stays at full scale while quieter samples rise: with drive 2, 0.5 becomes about 0.79.
// A drive of 0 would divide by zero.
void Drive(Sound& s, double drive) {
    const double norm = std::tanh(drive);
    for (double& x : s.samples)
        x = std::tanh(drive * x) / norm;
}

void Normalize(Sound& s, double peak) {
    double loudest = 0.0;
    for (double x : s.samples)
        loudest = std::max(loudest, std::abs(x));
    // Silence has no peak to scale from and stays as it is.
    if (loudest <= 0.0) return;
    const double g = peak / loudest;
    for (double& x : s.samples)
        x *= g;
}

void Fade(Sound& s, double fadeIn, double fadeOut) {
    const std::size_t n = s.samples.size();
    const std::size_t in = std::min(n, s.At(fadeIn));
    const std::size_t out = std::min(n, s.At(fadeOut));
    for (std::size_t i = 0; i < in; ++i)
        s.samples[i] *= static_cast<double>(i) / static_cast<double>(in);
    for (std::size_t i = 0; i < out; ++i)
        s.samples[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
}

void MakeLoop(Sound& s, double crossfade) {
    const std::size_t n = s.samples.size();
    // At most half the sound, so the head and tail being blended never overlap.
    const std::size_t fade = std::min(n / 2, s.At(crossfade));
    if (fade == 0) return;
    const std::size_t tail = n - fade;
    for (std::size_t i = 0; i < fade; ++i) {
        // Equal-power blend: the tail fades out over the head fading in.
        const double k = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        const double in = std::sin(0.5 * std::numbers::pi * k);
        const double out = std::cos(0.5 * std::numbers::pi * k);
        s.samples[i] = s.samples[i] * in + s.samples[tail + i] * out;
    }
    // With 1000 samples and a fade of 100, sample 899 is now followed by sample 0, which is almost
    // purely the old sample 900.
    s.samples.resize(tail);
}

double NoteHz(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

} // namespace tools::sfx
