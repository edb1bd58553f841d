#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tools::sfx {

/// A mono sound being built: samples in [-1, 1] (more while mixing; Normalize brings it back).
struct Sound {
    int rate = 22050;
    std::vector<double> samples;

    /// Sample index of time `t` seconds (clamped to the sound).
    std::size_t At(double t) const;
    double seconds() const { return static_cast<double>(samples.size()) / rate; }
};

/// Silence of `seconds` at `rate` Hz.
Sound Silence(double seconds, int rate = 22050);

/// Deterministic noise: every run with the same seed gives the same numbers (xorshift64*).
class Random {
public:
    explicit Random(std::uint64_t seed);
    /// Uniform in [0, 1).
    double Uniform();
    /// Uniform in [-1, 1).
    double Signed() { return Uniform() * 2.0 - 1.0; }

private:
    std::uint64_t state_;
};

/// A seed made from a name, so each recipe has its own fixed noise.
std::uint64_t SeedOf(const char* name);

enum class Wave { Sine, Triangle, Saw, Square };

/// Amplitude over a note: rises linearly over `attack` seconds, then falls exponentially with time constant
/// `decay` seconds (0: holds), and fades linearly to 0 over the last `release` seconds.
struct Envelope {
    double attack = 0.002;
    double decay = 0.0;
    double release = 0.01;
    double At(double t, double length) const;
};

/// Adds a tone from `start` for `length` seconds whose frequency glides exponentially from `hzFrom` to
/// `hzTo`, with `vibratoHz`/`vibratoDepth` (fraction of the frequency) wobble.
void AddTone(Sound& s, double start, double length, double hzFrom, double hzTo, Wave wave, double amplitude,
             const Envelope& env, double vibratoHz = 0.0, double vibratoDepth = 0.0);
/// A point of a pitch curve: at `t` seconds (from the tone's start) the tone is at `hz`.
struct PitchPoint {
    double t;
    double hz;
};
/// Adds a tone that follows a pitch curve (exponential between the points, held after the last).
void AddCurve(Sound& s, double start, double length, const std::vector<PitchPoint>& curve, Wave wave,
              double amplitude, const Envelope& env, double vibratoHz = 0.0, double vibratoDepth = 0.0);
/// Adds white noise shaped by `env`.
void AddNoise(Sound& s, double start, double length, double amplitude, const Envelope& env, Random& random);
/// Adds a struck resonance: a decaying sine partial (for wood and metal hits).
void AddPing(Sound& s, double start, double hz, double amplitude, double decay);
/// Adds `other` into `s` from `start` seconds, scaled by `gain`.
void Mix(Sound& s, const Sound& other, double start, double gain);

/// One-pole low-pass and high-pass filters (gentle, 6 dB per octave).
void LowPass(Sound& s, double hz);
void HighPass(Sound& s, double hz);
/// A resonant band-pass (biquad, constant peak gain) around `hz` with quality `q`.
void BandPass(Sound& s, double hz, double q);
/// Soft saturation: tanh(drive · x) / tanh(drive).
void Drive(Sound& s, double drive);
/// Scales so that the loudest sample is `peak` (0..1).
void Normalize(Sound& s, double peak);
/// Linear fades at the ends.
void Fade(Sound& s, double fadeIn, double fadeOut);
/// Makes the end run seamlessly into the start: the last `crossfade` seconds are blended over the first ones
/// and cut off, so the sound can loop without a click.
void MakeLoop(Sound& s, double crossfade);

/// Frequency of a note in Hz: MIDI note numbers, 69 is A4 = 440 Hz.
double NoteHz(int midiNote);

} // namespace tools::sfx
