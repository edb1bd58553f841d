/*
 * Synthesises each sound effect from tones, pings and filtered noise, and lists the results in one
 * table of recipes. Most recipe functions start from a silent buffer, render layers into it or
 * into scratch buffers, filter the scratch ones and mix them in at set times. Filters change a
 * whole buffer in place, so a layer that needs its own filtering is copied or rendered apart
 * first. Randomness comes from the generator passed in, so adding, removing or reordering draws
 * changes everything drawn afterwards in that sound.
 */
#include "tools/sfx/SoundRecipes.h"

#include "tools/sfx/HouseSounds.h"

#include <cmath>
#include <numbers>

namespace tools::sfx {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr const char* kSounds = "assets/sounds";
constexpr const char* kTestData = "tests/engine/audio/data";

// ---- Building blocks shared by several sounds ----

/// A small metal click: a sharp noise tick and a few inharmonic ringing partials.
void MetalClick(Sound& s, double t, double amplitude, Random& random, double pitch = 1.0) {
    // The tick has its own buffer because the high-pass would otherwise thin out everything
    // already in s. Pitch moves only the partials below, not this noise.
    Sound tick = Silence(0.006, s.rate);
    AddNoise(tick, 0.0, 0.006, 1.0, {0.0003, 0.0015, 0.001}, random);
    HighPass(tick, 2500.0);
    Mix(s, tick, t, amplitude);
    AddPing(s, t, 1530.0 * pitch, amplitude * 0.35, 0.012);
    AddPing(s, t, 2570.0 * pitch, amplitude * 0.25, 0.009);
    AddPing(s, t, 3710.0 * pitch, amplitude * 0.15, 0.006);
}

/// A dull thud: a low sine falling in pitch with a burst of muffled noise.
void Thud(Sound& s, double t, double hzFrom, double hzTo, double amplitude, double decay, Random& random) {
    // All lengths follow from decay: 0.07 gives a 0.42 s tone and a 0.21 s noise burst.
    AddTone(s, t, decay * 6.0, hzFrom, hzTo, Wave::Sine, amplitude, {0.002, decay, decay});
    Sound burst = Silence(decay * 3.0, s.rate);
    AddNoise(burst, 0.0, decay * 3.0, 1.0, {0.001, decay * 0.5, decay * 0.5}, random);
    // Two passes give a steeper cut than one, leaving only the dull part of the noise.
    LowPass(burst, 500.0);
    LowPass(burst, 500.0);
    Mix(s, burst, t, amplitude * 1.5);
}

/// Friction that sticks and slips: a train of tiny impulses at `rate` × rateShape(u) Hz (u: 0..1 through the
/// sound, with a little random drift), each as loud as envelope(u), ringing the resonances the caller filters
/// in.
Sound StickSlip(double seconds, int sampleRate, double rate, double (*rateShape)(double u),
                double (*envelope)(double u), Random& random) {
    // rateShape and envelope are plain function pointers, so lambdas passed for them cannot
    // capture anything.
    Sound s = Silence(seconds, sampleRate);
    double drift = 0.0;
    for (double t = 0.0; t < seconds;) {
        const double u = t / seconds;
        // A random walk pulled back by 5% each step, so the rate wanders without running away.
        drift += random.Signed() * 0.3 - drift * 0.05;
        // The 20 Hz floor keeps the step finite and positive even if rateShape returns zero;
        // otherwise t might never reach the end.
        const double hz = std::max(20.0, rate * rateShape(u) * (1.0 + 0.12 * drift));
        const std::size_t i = s.At(t);
        // The position may round to an index past the last sample, hence the check.
        if (i < s.samples.size()) s.samples[i] += envelope(u) * (0.6 + 0.4 * random.Uniform());
        // Each gap is 0.9 to 1.1 periods, so the train never settles into a steady buzz: at 70 Hz
        // that is about 12.9 to 15.7 ms.
        t += 1.0 / hz * (0.9 + 0.2 * random.Uniform());
    }
    return s;
}

/// Brown noise (integrated white noise, kept from drifting), for rumble, wind and flame.
Sound Brown(double seconds, int sampleRate, Random& random) {
    Sound s = Silence(seconds, sampleRate);
    double y = 0.0;
    for (double& x : s.samples) {
        // The 0.995 leak is what stops the drift; at 22050 Hz it flattens the spectrum below
        // roughly 18 Hz. The level depends on the random run, so callers normalise the result.
        y = 0.995 * y + 0.05 * random.Signed();
        x = y;
    }
    return s;
}

// ---- The sounds ----

Sound Pickup(Random&) {
    // The second note enters at 0.08 s while the first is still gliding up to the same pitch, so
    // the two join without a gap. The 2640 Hz tone is its octave, for brightness.
    Sound s = Silence(0.4);
    AddTone(s, 0.0, 0.12, 880.0, 1320.0, Wave::Sine, 0.6, {0.003, 0.05, 0.02});
    AddTone(s, 0.08, 0.32, 1320.0, 1320.0, Wave::Sine, 0.5, {0.003, 0.09, 0.06});
    AddTone(s, 0.08, 0.32, 2640.0, 2640.0, Wave::Sine, 0.12, {0.003, 0.05, 0.06});
    return s;
}

Sound DoorOpen(Random& random) {
    Sound s = Silence(1.4);
    MetalClick(s, 0.0, 0.7, random);
    // The hinge creaks: wood resonances excited by the sticking hinge pin.
    // The pin sticks slowly at first, squeals faster as the door swings, and slows again as it stops.
    Sound creak = StickSlip(
        1.1, s.rate, 70.0, [](double u) { return 1.0 + 1.6 * std::sin(std::numbers::pi * std::pow(u, 0.7)); },
        [](double u) { return std::sin(std::numbers::pi * u) * (0.75 + 0.25 * std::sin(17.0 * u)); }, random);
    // Both copies are taken from the raw impulses, so the two resonances ring side by side;
    // filtering one after the other would leave almost nothing.
    Sound low = creak;
    Sound high = creak;
    BandPass(low, 640.0, 3.0);
    BandPass(high, 1420.0, 4.0);
    Mix(s, low, 0.15, 4.0);
    Mix(s, high, 0.15, 2.5);
    // The creak runs from 0.15 to 1.25 s, and the door comes to rest just after it.
    Thud(s, 1.28, 90.0, 60.0, 0.25, 0.03, random);
    Fade(s, 0.0, 0.04);
    return s;
}

Sound DoorClose(Random& random) {
    Sound s = Silence(0.9);
    // The thud leads and the latch catches 20 ms later. The two clicks after it, at 0.12 and 0.06,
    // are much weaker, like metal settling.
    Thud(s, 0.03, 95.0, 45.0, 1.0, 0.07, random);
    MetalClick(s, 0.05, 0.45, random, 1.1);
    MetalClick(s, 0.13, 0.12, random, 1.3);
    MetalClick(s, 0.19, 0.06, random, 1.2);
    Fade(s, 0.0, 0.08);
    return s;
}

Sound DoorLocked(Random& random) {
    Sound s = Silence(0.6);
    // The handle is rattled; the bolt knocks against the strike plate each time.
    for (double t : {0.0, 0.09, 0.21, 0.30}) {
        // A new pitch factor of 0.9 to 1.1 for each knock keeps the four from sounding like one
        // repeated sample.
        MetalClick(s, t, 0.6, random, 0.9 + 0.2 * random.Uniform());
        AddTone(s, t, 0.08, 150.0, 100.0, Wave::Sine, 0.5, {0.001, 0.02, 0.02});
    }
    Fade(s, 0.0, 0.05);
    return s;
}

Sound Heartbeat(Random& random) {
    // One beat at 60 per minute, lub then dub; it loops.
    Sound s = Silence(1.0);
    // The buffer length sets the tempo, so changing it changes the pulse. The second thud is lower
    // and softer, and its tone is over by 0.54 s, leaving a rest before the loop restarts.
    Thud(s, 0.0, 75.0, 42.0, 1.0, 0.045, random);
    Thud(s, 0.30, 70.0, 40.0, 0.7, 0.04, random);
    LowPass(s, 300.0);
    Fade(s, 0.0, 0.05);
    return s;
}

Sound Footstep(Random& random) {
    // A shoe on a wooden floor.
    Sound s = Silence(0.35);
    // The scuff is muffled apart from the rest, so its low-pass leaves the floor's tone and pings
    // alone. The pings follow the contact by 2 and 4 ms.
    Sound scuff = Silence(0.08, s.rate);
    AddNoise(scuff, 0.0, 0.08, 1.0, {0.002, 0.02, 0.03}, random);
    LowPass(scuff, 1200.0);
    Mix(s, scuff, 0.0, 0.8);
    AddTone(s, 0.0, 0.15, 110.0, 60.0, Wave::Sine, 0.8, {0.002, 0.035, 0.04});
    AddPing(s, 0.002, 240.0, 0.18, 0.03);
    AddPing(s, 0.004, 515.0, 0.08, 0.02);
    Fade(s, 0.0, 0.05);
    return s;
}

Sound MonsterBreath(Random& random) {
    const double seconds = 2.2;
    Sound air = Silence(seconds);
    // Shapes white noise sample by sample. The inhale peaks at 0.45 midway, at 0.45 s; 0.9 to 1.0
    // s is silent. The exhale rises over its first eighth to about 0.82 near 1.14 s, where u is
    // 0.125 and 0.875 to the power 1.5 is 0.82, then falls to zero at 2.15 s.
    for (std::size_t i = 0; i < air.samples.size(); ++i) {
        const double t = static_cast<double>(i) / air.rate;
        double a = 0.0;
        if (t < 0.9) a = 0.45 * std::pow(std::sin(std::numbers::pi * t / 0.9), 2.0); // slow, wet inhale
        if (t > 1.0 && t < 2.15) {
            const double u = (t - 1.0) / 1.15;
            a = std::min(1.0, u * 8.0) * std::pow(1.0 - u, 1.5); // a heavy exhale
        }
        air.samples[i] = a * random.Signed();
    }
    // One breath feeds two band-passes, so both resonances follow the same noise and the same
    // loudness curve.
    Sound chest = air;
    Sound throat = air;
    BandPass(chest, 480.0, 2.5);
    BandPass(throat, 1150.0, 3.5);
    Sound s = Silence(seconds);
    Mix(s, chest, 0.0, 1.0);
    Mix(s, throat, 0.0, 0.6);
    // A growl rides on the exhale.
    Sound growl = Silence(seconds);
    // Runs from 1.02 to 2.07 s, inside the exhale. The saw supplies the harmonics and the two
    // low-passes keep only the deep ones.
    AddTone(growl, 1.02, 1.05, 68.0, 54.0, Wave::Saw, 0.35, {0.08, 0.0, 0.5}, 7.0, 0.08);
    LowPass(growl, 350.0);
    LowPass(growl, 350.0);
    Mix(s, growl, 0.0, 1.0);
    return s;
}

Sound MonsterScream(Random& random) {
    const double seconds = 1.6;
    Sound voice = Silence(seconds);
    const std::vector<PitchPoint> contour{{0.0, 300.0}, {0.28, 540.0}, {0.9, 430.0}, {1.6, 250.0}};
    const Envelope body{0.04, 0.0, 0.45};
    // Three copies 0.7% apart beat against each other and sound rough: at the 540 Hz peak the
    // outer two lie about 3.8 Hz from the middle one. The times repeat those in contour, so a
    // change there must be made here as well.
    for (double detune : {1.0, 1.007, 0.993})
        AddCurve(voice, 0.0, seconds,
                 {{0.0, contour[0].hz * detune},
                  {0.28, contour[1].hz * detune},
                  {0.9, contour[2].hz * detune},
                  {1.6, contour[3].hz * detune}},
                 Wave::Saw, 0.3, body, 9.0, 0.03);
    // A quieter voice about an octave up, slightly sharp after its start (1085 against 2 × 540).
    // Its points are written out by hand and do not follow contour.
    AddCurve(voice, 0.0, seconds, {{0.0, 600.0}, {0.28, 1085.0}, {0.9, 862.0}, {1.6, 502.0}}, Wave::Saw, 0.12,
             body, 9.0, 0.03);
    AddNoise(voice, 0.0, seconds, 0.35, body, random);
    // Applied to voices and noise together and before the filters, so both bands below are cut
    // from the driven sound.
    Drive(voice, 3.0);
    // Copied before voice is low-passed, so the mouth resonance is taken from the full spectrum.
    Sound mouth = voice;
    BandPass(mouth, 1100.0, 1.3);
    LowPass(voice, 2500.0);
    Sound s = Silence(seconds);
    Mix(s, voice, 0.0, 0.6);
    Mix(s, mouth, 0.0, 1.2);
    return s;
}

Sound Click(Random& random) {
    Sound s = Silence(0.06);
    // The noise lasts only 4 ms; the two pings carry the rest. Both lie well above the 300 Hz cut
    // below, which just removes low-end thump.
    AddNoise(s, 0.0, 0.004, 1.0, {0.0003, 0.001, 0.001}, random);
    AddPing(s, 0.0, 2200.0, 0.5, 0.006);
    AddPing(s, 0.0, 3400.0, 0.25, 0.004);
    HighPass(s, 300.0);
    return s;
}

Sound Valve(Random& random) {
    // A rusty hand wheel turned twice, a little water moving in the pipe, a clank as it stops.
    const double seconds = 1.2;
    Sound s = Silence(seconds);
    // The squared sine is zero at both ends, so each squeal starts and stops without a click.
    auto turn = [](double u) { return std::pow(std::sin(std::numbers::pi * u), 2.0); };
    for (double start : {0.05, 0.6}) {
        // Rendered anew inside the loop, so the second turn is not a copy of the first. The turns
        // cover 0.05 to 0.55 s and 0.6 to 1.1 s, with the slip rate rising from 55 to 82.5 Hz and
        // back.
        Sound squeal = StickSlip(
            0.5, s.rate, 55.0, [](double u) { return 1.0 + 0.5 * std::sin(std::numbers::pi * u); }, turn,
            random);
        Sound a = squeal;
        Sound b = squeal;
        // These bands are far narrower than the door's, so the impulses ring as a whistle-like
        // squeal.
        BandPass(a, 860.0, 14.0);
        BandPass(b, 1920.0, 18.0);
        Mix(s, a, start, 1.0);
        Mix(s, b, start, 0.6);
    }
    Sound water = Silence(seconds);
    AddNoise(water, 0.0, seconds, 0.08, {0.3, 0.0, 0.3}, random);
    BandPass(water, 3000.0, 0.7);
    Mix(s, water, 0.0, 1.0);
    // The clank lands 20 ms before the second turn ends, when its squeal has almost died away.
    AddPing(s, 1.08, 320.0, 0.25, 0.05);
    AddPing(s, 1.08, 780.0, 0.15, 0.04);
    AddPing(s, 1.08, 1460.0, 0.1, 0.025);
    Fade(s, 0.0, 0.03);
    return s;
}

Sound Lever(Random& random) {
    Sound s = Silence(0.8);
    // Five clicks from 0 to 0.28 s, each 5% of the base pitch higher, up to 1.2; then a short
    // pause before the clunk at 0.4 s.
    for (int i = 0; i < 5; ++i)
        MetalClick(s, 0.07 * i, 0.3, random, 1.0 + 0.05 * i);
    Thud(s, 0.4, 120.0, 55.0, 1.0, 0.06, random);
    AddPing(s, 0.4, 450.0, 0.25, 0.06);
    AddPing(s, 0.4, 1130.0, 0.15, 0.05);
    AddPing(s, 0.4, 2250.0, 0.08, 0.03);
    Fade(s, 0.0, 0.05);
    return s;
}

Sound Button(Random& random) {
    Sound s = Silence(0.2);
    MetalClick(s, 0.0, 0.7, random, 1.2);
    AddPing(s, 0.0, 180.0, 0.3, 0.02);
    // The release is half as loud as the press and pitched higher, which tells the two apart.
    MetalClick(s, 0.1, 0.35, random, 1.35);
    Fade(s, 0.0, 0.03);
    return s;
}

Sound Drawer(Random& random) {
    // Wood sliding on wood, then the drawer stops against its rail.
    const double seconds = 1.0;
    Sound s = Silence(seconds);
    // The slip rate goes from 126 to 234 Hz and back. The loudness rises over the first sixth,
    // holds, then falls over the last quarter, so the slide fades out at 0.75 s, just before the
    // bump at 0.78.
    Sound grain = StickSlip(
        0.75, s.rate, 180.0, [](double u) { return 0.7 + 0.6 * std::sin(std::numbers::pi * u); },
        [](double u) { return std::min(1.0, u * 6.0) * std::min(1.0, (1.0 - u) * 4.0); }, random);
    // Added before the copy below, so the hiss is in both the wood band and the low body.
    AddNoise(grain, 0.0, 0.75, 0.15, {0.05, 0.0, 0.15}, random);
    Sound body = grain;
    BandPass(grain, 950.0, 1.5);
    LowPass(body, 300.0);
    Mix(s, grain, 0.0, 1.0);
    Mix(s, body, 0.0, 1.5);
    Thud(s, 0.78, 100.0, 60.0, 0.7, 0.04, random);
    AddPing(s, 0.78, 230.0, 0.2, 0.03);
    AddPing(s, 0.78, 470.0, 0.1, 0.02);
    Fade(s, 0.0, 0.04);
    return s;
}

Sound Wrong(Random&) {
    Sound s = Silence(0.7);
    const Envelope buzz{0.005, 0.0, 0.04};
    // The second copy is 1% sharp, which makes the notes beat at about 2.3 and 1.7 Hz. The first
    // note stops at 0.28 s and the second starts at 0.32, so they stay separate.
    for (double detune : {1.0, 1.01}) {
        AddTone(s, 0.0, 0.28, 233.08 * detune, 233.08 * detune, Wave::Square, 0.3, buzz);
        AddTone(s, 0.32, 0.34, 174.61 * detune, 174.61 * detune, Wave::Square, 0.3, buzz);
    }
    LowPass(s, 1800.0);
    return s;
}

Sound Success(Random&) {
    Sound s = Silence(0.9);
    const double notes[] = {NoteHz(72), NoteHz(76), NoteHz(79), NoteHz(84)}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        // Each note lasts until 0.9 s, so the chord piles up: the first rings for 0.9 s, the last
        // for 0.6. The top note is quieter, as it sounds over the other three.
        const double t = 0.1 * i;
        const double amplitude = i == 3 ? 0.25 : 0.4;
        const Envelope bell{0.004, 0.22, 0.08};
        AddTone(s, t, 0.9 - t, notes[i], notes[i], Wave::Sine, amplitude, bell);
        AddTone(s, t, 0.9 - t, notes[i] * 2.0, notes[i] * 2.0, Wave::Sine, amplitude * 0.3, bell);
        AddTone(s, t, 0.9 - t, notes[i] * 3.0, notes[i] * 3.0, Wave::Sine, amplitude * 0.1, bell);
    }
    return s;
}

Sound AmbientHouse(Random& random) {
    // A low drone under the house: beating low tones and a muffled wind, looping every six seconds. Every
    // tone makes a whole number of cycles in the loop, so the seam is silent.
    const double seconds = 6.0;
    const double crossfade = 0.5;
    // Noise has no cycle to line up, so it is rendered 0.5 s longer and MakeLoop blends the seam.
    // The rate here must match that of s, because the two are later combined sample by sample.
    Sound wind = Brown(seconds + crossfade, 22050, random);
    LowPass(wind, 220.0);
    MakeLoop(wind, crossfade);
    Normalize(wind, 0.5);
    Sound s = Silence(seconds);
    // With no attack or release the tones keep their level up to both ends; any ramp would be
    // heard as a dip at each repeat.
    const Envelope steady{0.0, 0.0, 0.0};
    // Over six seconds these make 330, 333, 495 and 663 cycles. The first two differ by 0.5 Hz and
    // so beat three times per loop. A new frequency has to be a multiple of 1/6 Hz.
    AddTone(s, 0.0, seconds, 55.0, 55.0, Wave::Sine, 0.35, steady);
    AddTone(s, 0.0, seconds, 55.5, 55.5, Wave::Sine, 0.30, steady);
    AddTone(s, 0.0, seconds, 82.5, 82.5, Wave::Sine, 0.14, steady);
    AddTone(s, 0.0, seconds, 110.5, 110.5, Wave::Sine, 0.07, steady);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / s.rate;
        // One full swell per loop, so it also meets itself at the seam. The wind moves the other
        // way: when the tones are at 1.25 it is at 0.925, and at 0.75 it is at 1.075. wind must
        // hold at least as many samples as s.
        const double swell = 1.0 + 0.25 * std::sin(kTwoPi * t / seconds);
        s.samples[i] = s.samples[i] * swell + wind.samples[i] * (1.3 - 0.3 * swell);
    }
    return s;
}

Sound Fire(Random& random) {
    // A fire in a stove: a soft roar and random crackles; loops every three seconds.
    const double seconds = 3.0;
    const double crossfade = 0.3;
    Sound roar = Brown(seconds + crossfade, 22050, random);
    LowPass(roar, 450.0);
    Normalize(roar, 0.35);
    Sound crackle = Silence(seconds + crossfade);
    for (double t = 0.0; t < seconds + crossfade;) {
        // Exponentially spread gaps make the crackles irregular, as independent events are: a draw
        // of 0.5 gives about 43 ms. Subtracting from 1 keeps a draw of zero away from log(0).
        t += -std::log(1.0 - random.Uniform()) / 16.0; // about 16 crackles a second
        // Cubing makes most crackles faint and a few loud: a draw of 0.5 gives 0.216, and the
        // range is 0.008 to 1.
        const double loudness = std::pow(0.2 + 0.8 * random.Uniform(), 3.0);
        const double length = 0.001 + 0.003 * random.Uniform();
        AddNoise(crackle, t, length, loudness, {0.0002, length * 0.3, 0.0005}, random);
        if (random.Uniform() < 0.25)
            AddPing(crackle, t, 500.0 + 400.0 * random.Uniform(), loudness * 0.3, 0.004);
    }
    // Filtered and levelled before mixing, so the roar keeps its low end and the balance does not
    // hang on how loud the random crackles came out.
    HighPass(crackle, 1200.0);
    Normalize(crackle, 0.9);
    Sound s = Silence(seconds + crossfade);
    Mix(s, roar, 0.0, 1.0);
    Mix(s, crackle, 0.0, 1.0);
    // Looped after mixing, so crackles near the seam are blended together with the roar.
    MakeLoop(s, crossfade);
    return s;
}

/// A plain 440 Hz tone for the engine's Ogg decoding test.
Sound TestTone(Random&) {
    Sound s = Silence(0.5);
    AddTone(s, 0.0, 0.5, 440.0, 440.0, Wave::Sine, 0.5, {0.01, 0.0, 0.01});
    return s;
}

} // namespace

// The table is built on the first call and kept for the whole run, so the reference stays valid.
// HouseRecipes() must return the same vector on both calls, since its begin and end are taken
// separately, and it must not call Recipes(), whose static is still being initialised then.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = [] {
        // The second number in each row equals the length in seconds that its function delivers,
        // so change both together; fire renders 3.3 s but is listed at its looped 3.0.
        std::vector<Recipe> table{
            {"pickup", kSounds, FileFormat::Wav, 0.8, 0.4, Pickup,
             "bright two-note chime when an item is taken"},
            {"door_open", kSounds, FileFormat::Wav, 0.8, 1.4, DoorOpen, "latch click and a long hinge creak"},
            {"door_close", kSounds, FileFormat::Wav, 0.85, 0.9, DoorClose, "heavy wooden thud and the latch"},
            {"door_locked", kSounds, FileFormat::Wav, 0.8, 0.6, DoorLocked,
             "handle rattled against a locked bolt"},
            {"heartbeat", kSounds, FileFormat::Wav, 0.85, 1.0, Heartbeat,
             "one lub-dub beat at 60 bpm, loops"},
            {"footstep", kSounds, FileFormat::Wav, 0.8, 0.35, Footstep, "a shoe on a wooden floor"},
            {"monster_breath", kSounds, FileFormat::Wav, 0.8, 2.2, MonsterBreath,
             "wet inhale, growling exhale"},
            {"monster_scream", kSounds, FileFormat::Wav, 0.85, 1.6, MonsterScream, "rising, tearing howl"},
            {"click", kSounds, FileFormat::Wav, 0.8, 0.06, Click, "short tick for UI and switches"},
            {"valve", kSounds, FileFormat::Wav, 0.8, 1.2, Valve, "rusty hand wheel turned twice, clank"},
            {"lever", kSounds, FileFormat::Wav, 0.85, 0.8, Lever, "ratchet clicks and a heavy clunk"},
            {"button", kSounds, FileFormat::Wav, 0.8, 0.2, Button, "mechanical press and release"},
            {"drawer", kSounds, FileFormat::Wav, 0.8, 1.0, Drawer, "wooden drawer sliding open, bump"},
            {"wrong", kSounds, FileFormat::Wav, 0.7, 0.7, Wrong, "two falling buzzer notes"},
            {"success", kSounds, FileFormat::Wav, 0.75, 0.9, Success, "rising C major arpeggio"},
            {"ambient_house", kSounds, FileFormat::Wav, 0.5, 6.0, AmbientHouse, "low drone with wind, loops"},
            {"fire", kSounds, FileFormat::Wav, 0.75, 3.0, Fire, "stove fire roar and crackle, loops"},
            {"tone_a440", kTestData, FileFormat::Ogg, 0.5, 0.5, TestTone,
             "440 Hz test tone (Ogg decoding test)"},
        };
        // ---- The house's effects and its two music tracks (HouseSounds.cpp) ----
        table.insert(table.end(), HouseRecipes().begin(), HouseRecipes().end());
        // ---- end of the house ----
        return table;
    }();
    return recipes;
}

} // namespace tools::sfx
