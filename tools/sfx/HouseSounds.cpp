#include "tools/sfx/HouseSounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace tools::sfx {
namespace {

constexpr const char* kSounds = "assets/sounds";
constexpr const char* kMusic = "assets/music";
constexpr double kPi = std::numbers::pi;

// ---- Building blocks ----

/// A burst of white noise shaped by `env`, on its own, for filtering before it is mixed in.
Sound NoiseBurst(double seconds, const Envelope& env, Random& random, int rate = 22050) {
    Sound s = Silence(seconds, rate);
    AddNoise(s, 0.0, seconds, 1.0, env, random);
    return s;
}

/// A dull knock on wood or flesh: a sine falling in pitch and a muffled noise burst.
void Knock(Sound& s, double t, double hzFrom, double hzTo, double amplitude, double decay, Random& random) {
    AddTone(s, t, decay * 6.0, hzFrom, hzTo, Wave::Sine, amplitude, {0.002, decay, decay});
    Sound burst = NoiseBurst(decay * 3.0, {0.001, decay * 0.5, decay * 0.5}, random, s.rate);
    LowPass(burst, 450.0);
    LowPass(burst, 450.0);
    Mix(s, burst, t, amplitude * 1.4);
}

/// Struck iron: a noise tick and inharmonic partials that ring for `ring` seconds.
void Clink(Sound& s, double t, double amplitude, double pitch, double ring, Random& random) {
    Sound tick = NoiseBurst(0.005, {0.0003, 0.0012, 0.001}, random, s.rate);
    HighPass(tick, 2000.0);
    Mix(s, tick, t, amplitude);
    const double partials[] = {1.0, 2.76, 5.40, 8.93};
    for (int i = 0; i < 4; ++i)
        AddPing(s, t, 520.0 * pitch * partials[i], amplitude * 0.4 / (1.0 + i), ring / (1.0 + 0.6 * i));
}

/// Friction that sticks and slips (hinges, stone, rusty wheels): a train of small impulses whose rate and
/// loudness follow `rate(u)` and `level(u)` (u: 0..1 through the sound), with a little random drift.
Sound Friction(double seconds, double baseHz, const std::function<double(double)>& rate,
               const std::function<double(double)>& level, Random& random, int sampleRate = 22050) {
    Sound s = Silence(seconds, sampleRate);
    double drift = 0.0;
    for (double t = 0.0; t < seconds;) {
        const double u = t / seconds;
        drift += random.Signed() * 0.3 - drift * 0.05;
        const double hz = std::max(15.0, baseHz * rate(u) * (1.0 + 0.12 * drift));
        const std::size_t i = s.At(t);
        if (i < s.samples.size()) s.samples[i] += level(u) * (0.6 + 0.4 * random.Uniform());
        t += 1.0 / hz * (0.9 + 0.2 * random.Uniform());
    }
    return s;
}

/// Brown noise for rumble and grinding.
Sound Rumble(double seconds, Random& random, int rate = 22050) {
    Sound s = Silence(seconds, rate);
    double y = 0.0;
    for (double& x : s.samples) {
        y = 0.995 * y + 0.05 * random.Signed();
        x = y;
    }
    return s;
}

/// A room around the sound: three feedback echoes of a small stone room, mixed under the dry sound.
void Room(Sound& s, double wet) {
    Sound tail = s;
    for (double delay : {0.037, 0.053, 0.071}) {
        const std::size_t d = s.At(delay);
        Sound comb = s;
        for (std::size_t i = d; i < comb.samples.size(); ++i)
            comb.samples[i] += 0.55 * comb.samples[i - d];
        Mix(tail, comb, 0.0, 0.33);
    }
    LowPass(tail, 2500.0);
    for (std::size_t i = 0; i < s.samples.size(); ++i)
        s.samples[i] = s.samples[i] * (1.0 - wet) + tail.samples[i] * wet;
}

/// The nearest frequency that makes a whole number of cycles in `seconds`, so a looped tone has no seam.
double LoopHz(double hz, double seconds) {
    return std::round(hz * seconds) / seconds;
}

/// Folds everything after `seconds` back onto the start: notes ringing past the end of the loop go on at its
/// beginning, so the track repeats without a seam.
void FoldLoop(Sound& s, double seconds) {
    const std::size_t n = s.At(seconds);
    for (std::size_t i = n; i < s.samples.size(); ++i)
        s.samples[i % n] += s.samples[i];
    s.samples.resize(n);
}

/// A long echo (feedback delay), for music.
void Echo(Sound& s, double delay, double feedback, double wet) {
    const std::size_t d = s.At(delay);
    std::vector<double> line(s.samples.size(), 0.0);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double back = i >= d ? line[i - d] : 0.0;
        line[i] = s.samples[i] + feedback * back;
        s.samples[i] += wet * back;
    }
}

// ---- Sound effects ----

Sound ItemWasTaken(Random& random) {
    // A hand closes on something cold: cloth rustle, a soft thump, and a dim minor-second shimmer.
    Sound s = Silence(0.7);
    Sound rustle = NoiseBurst(0.18, {0.02, 0.05, 0.08}, random);
    BandPass(rustle, 2200.0, 0.8);
    Mix(s, rustle, 0.0, 0.6);
    Knock(s, 0.05, 140.0, 80.0, 0.5, 0.03, random);
    const Envelope glow{0.01, 0.18, 0.15};
    AddTone(s, 0.08, 0.6, 659.3, 659.3, Wave::Sine, 0.3, glow, 5.0, 0.004);
    AddTone(s, 0.08, 0.6, 698.5, 698.5, Wave::Sine, 0.25, glow, 4.0, 0.004);
    AddTone(s, 0.08, 0.6, 329.6, 329.6, Wave::Triangle, 0.15, glow);
    Room(s, 0.3);
    Fade(s, 0.0, 0.05);
    return s;
}

Sound NextDay(Random& random) {
    // A far church bell tolls once: inharmonic bell partials over a low hum, struck with a dull clapper.
    Sound s = Silence(3.0);
    Knock(s, 0.0, 180.0, 120.0, 0.3, 0.02, random);
    struct Partial {
        double ratio, amplitude, decay;
    };
    const Partial bell[] = {{0.5, 0.5, 1.3},   {1.0, 0.45, 0.9}, {1.19, 0.3, 0.7}, {1.5, 0.22, 0.55},
                            {2.0, 0.18, 0.45}, {2.52, 0.1, 0.3}, {3.0, 0.07, 0.22}};
    for (const Partial& p : bell) {
        AddPing(s, 0.0, 196.0 * p.ratio, p.amplitude, p.decay);
        AddPing(s, 0.0, 196.0 * p.ratio * 1.003, p.amplitude * 0.5, p.decay); // the beating of a cast bell
    }
    LowPass(s, 3000.0);
    Room(s, 0.4);
    Fade(s, 0.0, 0.2);
    return s;
}

Sound Death(Random& random) {
    // A tearing slash, a heavy blow and the hero's voice falling away under a low rumble.
    Sound s = Silence(2.0);
    Sound slash = NoiseBurst(0.14, {0.005, 0.04, 0.06}, random);
    HighPass(slash, 1800.0);
    Mix(s, slash, 0.0, 1.0);
    Knock(s, 0.08, 70.0, 32.0, 1.0, 0.09, random);
    Sound voice = Silence(2.0);
    AddCurve(voice, 0.1, 1.3, {{0.0, 420.0}, {0.15, 520.0}, {1.3, 110.0}}, Wave::Saw, 0.35, {0.03, 0.0, 0.5},
             8.0, 0.04);
    AddCurve(voice, 0.1, 1.3, {{0.0, 426.0}, {0.15, 527.0}, {1.3, 112.0}}, Wave::Saw, 0.25, {0.03, 0.0, 0.5},
             7.0, 0.04);
    Drive(voice, 2.5);
    BandPass(voice, 900.0, 1.2);
    Mix(s, voice, 0.0, 1.2);
    Sound rumble = Rumble(2.0, random);
    LowPass(rumble, 120.0);
    Normalize(rumble, 0.4);
    for (std::size_t i = 0; i < rumble.samples.size(); ++i)
        rumble.samples[i] *= std::exp(-static_cast<double>(i) / rumble.rate / 0.8);
    Mix(s, rumble, 0.05, 1.0);
    Room(s, 0.35);
    Fade(s, 0.0, 0.3);
    return s;
}

Sound CodeDigit(Random& random) {
    // A stiff brass key of a pad pressed down: a click and a small bright ring.
    Sound s = Silence(0.15);
    Clink(s, 0.0, 0.6, 2.2, 0.02, random);
    Knock(s, 0.0, 220.0, 140.0, 0.4, 0.01, random);
    Fade(s, 0.0, 0.02);
    return s;
}

Sound HeartBeatSound(Random& random) {
    // One heartbeat heard from inside: lub, then dub.
    Sound s = Silence(0.8);
    Knock(s, 0.0, 72.0, 40.0, 1.0, 0.05, random);
    Knock(s, 0.28, 66.0, 38.0, 0.7, 0.045, random);
    LowPass(s, 260.0);
    Fade(s, 0.0, 0.05);
    return s;
}

Sound Weights(Random& random) {
    // Something wet is laid in a brass pan; the pan's chains chink and the beam creaks as it settles.
    Sound s = Silence(1.0);
    Sound squelch = NoiseBurst(0.22, {0.01, 0.06, 0.08}, random);
    BandPass(squelch, 420.0, 2.0);
    Mix(s, squelch, 0.0, 1.2);
    AddTone(s, 0.0, 0.2, 210.0, 90.0, Wave::Sine, 0.5, {0.005, 0.05, 0.05});
    for (double t : {0.12, 0.19, 0.31, 0.42})
        Clink(s, t, 0.25, 1.4 + 0.3 * random.Uniform(), 0.05, random);
    Sound creak = Friction(
        0.45, 90.0, [](double u) { return 1.0 + 0.5 * u; }, [](double u) { return std::sin(kPi * u); },
        random);
    BandPass(creak, 950.0, 6.0);
    Mix(s, creak, 0.45, 2.0);
    Room(s, 0.25);
    Fade(s, 0.0, 0.05);
    return s;
}

Sound BigLock(Random& random) {
    // A big padlock: the key grinds round, the shackle springs free with a heavy iron clunk.
    Sound s = Silence(1.2);
    for (int i = 0; i < 4; ++i)
        Clink(s, 0.06 * i, 0.25, 1.0 + 0.04 * i, 0.02, random);
    Knock(s, 0.35, 110.0, 48.0, 1.0, 0.07, random);
    AddPing(s, 0.35, 310.0, 0.35, 0.25);
    AddPing(s, 0.35, 742.0, 0.22, 0.18);
    AddPing(s, 0.35, 1386.0, 0.12, 0.1);
    Room(s, 0.3);
    Fade(s, 0.0, 0.08);
    return s;
}

Sound Chains(Random& random) {
    // Heavy chains slither through their rings and pile up on the floor.
    Sound s = Silence(1.8);
    double t = 0.0;
    for (int i = 0; i < 34 && t < 1.35; ++i) {
        t += 0.015 + 0.05 * random.Uniform() * (1.0 + t);
        Clink(s, t, 0.35 * (0.5 + 0.5 * random.Uniform()), 0.8 + 0.6 * random.Uniform(), 0.04, random);
    }
    Knock(s, 1.32, 90.0, 45.0, 0.8, 0.06, random);
    for (double tail : {1.4, 1.47, 1.55})
        Clink(s, tail, 0.12, 0.9, 0.05, random);
    Room(s, 0.3);
    Fade(s, 0.0, 0.1);
    return s;
}

Sound Laser(Random& random) {
    // A beam switched on: a zap that falls into a mains hum with a buzzing edge and a little crackle.
    Sound s = Silence(1.2);
    AddTone(s, 0.0, 0.25, 2400.0, 300.0, Wave::Saw, 0.35, {0.002, 0.08, 0.05});
    const Envelope hum{0.08, 0.0, 0.3};
    AddTone(s, 0.05, 1.15, 120.0, 120.0, Wave::Saw, 0.3, hum);
    AddTone(s, 0.05, 1.15, 240.0, 240.0, Wave::Square, 0.08, hum);
    AddTone(s, 0.05, 1.15, 1800.0, 1750.0, Wave::Sine, 0.05, hum, 11.0, 0.01);
    LowPass(s, 4000.0);
    for (double c = 0.1; c < 1.0; c += 0.07 + 0.12 * random.Uniform()) {
        Sound spark = NoiseBurst(0.004, {0.0002, 0.001, 0.001}, random);
        HighPass(spark, 3000.0);
        Mix(s, spark, c, 0.4 * random.Uniform());
    }
    Fade(s, 0.0, 0.1);
    return s;
}

Sound Bath(Random& random) {
    // Thick water drains from an old bath: a hiss of flow, bubbles rising, a last gurgle in the pipe.
    Sound s = Silence(3.0);
    Sound flow = NoiseBurst(3.0, {0.3, 0.0, 0.6}, random);
    BandPass(flow, 700.0, 0.9);
    Mix(s, flow, 0.0, 0.25);
    for (double t = 0.05; t < 2.7; t += 0.03 + 0.09 * random.Uniform()) {
        const double hz = 280.0 + 500.0 * random.Uniform();
        const double len = 0.02 + 0.04 * random.Uniform();
        AddTone(s, t, len, hz, hz * 1.8, Wave::Sine, 0.25 * random.Uniform(), {0.002, len * 0.4, len * 0.3});
    }
    Sound gurgle = Silence(0.6);
    for (double t = 0.0; t < 0.55; t += 0.05 + 0.03 * random.Uniform())
        AddTone(gurgle, t, 0.06, 120.0, 260.0, Wave::Sine, 0.6, {0.004, 0.02, 0.02});
    LowPass(gurgle, 600.0);
    Mix(s, gurgle, 2.35, 1.0);
    Room(s, 0.4);
    Fade(s, 0.0, 0.15);
    return s;
}

Sound MorgueDoor(Random& random) {
    // A small steel locker door: its hinge squeals high and thin, then it bangs open against the next one.
    Sound s = Silence(1.6);
    Sound squeal = Friction(
        1.1, 60.0, [](double u) { return 1.0 + 1.2 * std::sin(kPi * u); },
        [](double u) { return std::sin(kPi * std::pow(u, 0.6)); }, random);
    Sound a = squeal;
    Sound b = squeal;
    BandPass(a, 1850.0, 14.0);
    BandPass(b, 2630.0, 16.0);
    Mix(s, a, 0.05, 2.5);
    Mix(s, b, 0.05, 1.6);
    Clink(s, 1.2, 0.8, 0.6, 0.2, random);
    Knock(s, 1.2, 120.0, 60.0, 0.5, 0.04, random);
    Room(s, 0.35);
    Fade(s, 0.0, 0.05);
    return s;
}

Sound DoorCantOpen(Random& random) {
    // The handle is wrenched up and down; a heavy bolt knocks in its keeper and will not give.
    Sound s = Silence(0.6);
    for (double t : {0.0, 0.12, 0.27}) {
        Clink(s, t, 0.4, 0.8 + 0.2 * random.Uniform(), 0.03, random);
        Knock(s, t + 0.01, 130.0, 70.0, 0.7, 0.03, random);
    }
    Room(s, 0.2);
    Fade(s, 0.0, 0.05);
    return s;
}

Sound Wardrobe(Random& random) {
    // An old wardrobe door: a slow, low groan of dry wood and a soft knock.
    Sound s = Silence(1.2);
    Sound groan = Friction(
        0.9, 45.0, [](double u) { return 1.0 + 0.8 * std::sin(kPi * u); },
        [](double u) { return std::sin(kPi * u) * (0.8 + 0.2 * std::sin(23.0 * u)); }, random);
    Sound low = groan;
    Sound high = groan;
    BandPass(low, 420.0, 3.0);
    BandPass(high, 930.0, 4.0);
    Mix(s, low, 0.05, 3.5);
    Mix(s, high, 0.05, 1.8);
    Knock(s, 1.0, 150.0, 80.0, 0.35, 0.03, random);
    Room(s, 0.2);
    Fade(s, 0.0, 0.05);
    return s;
}

Sound KnifeInDoll(Random& random) {
    // A blade swung down into a straw doll: a swish, a thick dull stab and the straw crunching.
    Sound s = Silence(0.6);
    Sound swish = NoiseBurst(0.12, {0.1, 0.0, 0.015}, random);
    BandPass(swish, 3000.0, 1.5);
    Mix(s, swish, 0.0, 0.6);
    Knock(s, 0.12, 150.0, 70.0, 0.9, 0.035, random);
    Sound straw = Silence(0.3);
    for (double t = 0.0; t < 0.25; t += 0.006 + 0.01 * random.Uniform())
        AddNoise(straw, t, 0.003, 0.6 * (1.0 - t / 0.25) * random.Uniform(), {0.0003, 0.001, 0.001}, random);
    BandPass(straw, 2500.0, 1.0);
    Mix(s, straw, 0.12, 1.2);
    Fade(s, 0.0, 0.05);
    return s;
}

Sound DoorOpened(Random& random) {
    // The latch lifts, then the hinges creak long and low as the heavy door swings.
    Sound s = Silence(1.6);
    Clink(s, 0.0, 0.5, 1.1, 0.02, random);
    Sound creak = Friction(
        1.3, 55.0, [](double u) { return 1.0 + 1.5 * std::sin(kPi * std::pow(u, 0.7)); },
        [](double u) { return std::sin(kPi * u) * (0.75 + 0.25 * std::sin(13.0 * u)); }, random);
    Sound low = creak;
    Sound high = creak;
    BandPass(low, 520.0, 3.5);
    BandPass(high, 1150.0, 5.0);
    Mix(s, low, 0.12, 3.5);
    Mix(s, high, 0.12, 2.2);
    Knock(s, 1.45, 85.0, 55.0, 0.2, 0.03, random);
    Room(s, 0.25);
    Fade(s, 0.0, 0.05);
    return s;
}

Sound DoorClosed(Random& random) {
    // A heavy wooden door shuts: a deep thud and the latch falling in.
    Sound s = Silence(0.9);
    Knock(s, 0.02, 90.0, 42.0, 1.0, 0.07, random);
    Clink(s, 0.05, 0.4, 1.1, 0.03, random);
    Clink(s, 0.14, 0.12, 1.25, 0.02, random);
    Room(s, 0.3);
    Fade(s, 0.0, 0.08);
    return s;
}

Sound MetalDoorOpened(Random& random) {
    // An iron door: the bolt is drawn, then the door grinds open on dry hinges, ringing faintly.
    Sound s = Silence(1.8);
    Sound bolt = NoiseBurst(0.25, {0.02, 0.0, 0.05}, random);
    BandPass(bolt, 2400.0, 3.0);
    Mix(s, bolt, 0.0, 0.6);
    Clink(s, 0.25, 0.6, 0.7, 0.08, random);
    Sound hinge = Friction(
        1.2, 70.0, [](double u) { return 1.0 + std::sin(kPi * u); },
        [](double u) { return std::sin(kPi * u); }, random);
    Sound a = hinge;
    Sound b = hinge;
    BandPass(a, 1400.0, 12.0);
    BandPass(b, 3100.0, 14.0);
    Mix(s, a, 0.4, 2.2);
    Mix(s, b, 0.4, 1.0);
    AddPing(s, 0.4, 233.0, 0.15, 0.5);
    Room(s, 0.35);
    Fade(s, 0.0, 0.1);
    return s;
}

Sound MetalDoorClosed(Random& random) {
    // An iron door slams: a hard blow and a long, dark metallic ring.
    Sound s = Silence(1.2);
    Knock(s, 0.0, 100.0, 45.0, 1.0, 0.06, random);
    const double ring[] = {221.0, 563.0, 1031.0, 1690.0};
    for (int i = 0; i < 4; ++i)
        AddPing(s, 0.0, ring[i], 0.35 / (1.0 + i), 0.35 / (1.0 + 0.5 * i));
    Clink(s, 0.02, 0.5, 0.6, 0.1, random);
    Room(s, 0.35);
    Fade(s, 0.0, 0.1);
    return s;
}

Sound JailFree(Random& random) {
    // The cell's barred door: the lock springs, the bars rattle and the door grinds aside to a clang.
    Sound s = Silence(1.8);
    Clink(s, 0.0, 0.7, 0.9, 0.08, random);
    Knock(s, 0.0, 120.0, 60.0, 0.6, 0.04, random);
    for (double t = 0.15; t < 0.6; t += 0.04 + 0.03 * random.Uniform())
        Clink(s, t, 0.2, 1.1 + 0.4 * random.Uniform(), 0.03, random);
    Sound grind = Friction(
        0.9, 80.0, [](double u) { return 1.0 + 0.6 * u; }, [](double u) { return std::sin(kPi * u); },
        random);
    BandPass(grind, 1700.0, 8.0);
    Mix(s, grind, 0.5, 2.0);
    Clink(s, 1.42, 0.9, 0.55, 0.25, random);
    Room(s, 0.35);
    Fade(s, 0.0, 0.08);
    return s;
}

Sound AltarDoor(Random& random) {
    // A slab of stone slides in its groove: a deep grinding rumble and a heavy settling thud.
    Sound s = Silence(3.0);
    Sound grind = Rumble(2.6, random);
    LowPass(grind, 300.0);
    Sound grit = Friction(
        2.6, 40.0, [](double u) { return 1.0 + 0.3 * std::sin(9.0 * u); },
        [](double u) { return std::min(1.0, u * 5.0) * std::min(1.0, (1.0 - u) * 5.0); }, random);
    BandPass(grit, 380.0, 2.0);
    Mix(grind, grit, 0.0, 2.0);
    for (std::size_t i = 0; i < grind.samples.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(grind.samples.size());
        grind.samples[i] *= std::min(1.0, u * 6.0) * std::min(1.0, (1.0 - u) * 8.0);
    }
    Mix(s, grind, 0.0, 1.0);
    Knock(s, 2.55, 60.0, 30.0, 0.9, 0.1, random);
    Room(s, 0.45);
    Fade(s, 0.0, 0.2);
    return s;
}

// ---- Music ----

constexpr double kMenuSeconds = 40.0;
constexpr double kThemeSeconds = 48.0;

Sound MenuTrack(Random& random) {
    // A slow, cold lullaby in D minor: a low drone that breathes every ten seconds and a music box playing
    // a few notes far away, echoing. Every drone tone fits the loop, so it repeats without a seam.
    const double seconds = kMenuSeconds;
    const double tail = 6.0;
    Sound s = Silence(seconds + tail);
    const Envelope steady{0.0, 0.0, 0.0};
    const double drone[] = {LoopHz(73.42, seconds), LoopHz(73.7, seconds), LoopHz(110.0, seconds),
                            LoopHz(87.31, seconds)};
    const double level[] = {0.3, 0.25, 0.14, 0.08};
    Sound pad = Silence(seconds);
    for (int i = 0; i < 4; ++i)
        AddTone(pad, 0.0, seconds, drone[i], drone[i], Wave::Saw, level[i], steady);
    LowPass(pad, 320.0);
    LowPass(pad, 320.0);
    for (std::size_t i = 0; i < pad.samples.size(); ++i) {
        const double t = static_cast<double>(i) / pad.rate;
        pad.samples[i] *= 0.7 + 0.3 * std::sin(2.0 * kPi * t / 10.0);
    }
    Mix(s, pad, 0.0, 1.0);
    Sound air = Rumble(seconds + 1.0, random);
    LowPass(air, 200.0);
    MakeLoop(air, 1.0);
    Normalize(air, 0.12);
    Mix(s, air, 0.0, 1.0);
    // The music box: D minor with its raised seventh, one note every 2.5 seconds, some left out.
    const int melody[] = {74, 77, 76, 73, 74, 69, 0, 70, 69, 77, 76, 0, 74, 73, 70, 69};
    Sound box = Silence(seconds + tail);
    for (int i = 0; i < 16; ++i) {
        if (melody[i] == 0) continue;
        const double t = 2.5 * i + 0.01 * random.Signed();
        const double hz = NoteHz(melody[i]);
        const Envelope pluck{0.002, 0.9, 1.2};
        AddTone(box, t, 3.5, hz, hz, Wave::Sine, 0.22, pluck);
        AddTone(box, t, 2.0, hz * 3.0, hz * 3.0, Wave::Sine, 0.05, {0.002, 0.25, 0.5});
        AddTone(box, t, 3.5, hz * 1.003, hz * 1.003, Wave::Triangle, 0.06, pluck);
    }
    Echo(box, 0.62, 0.45, 0.5);
    Mix(s, box, 0.0, 1.0);
    FoldLoop(s, seconds);
    return s;
}

Sound HouseTheme(Random& random) {
    // The house at night: a slow heartbeat of low drums, a tritone ostinato in the cellar register, and a
    // high string cluster that swells and sours every twelve seconds; now and then something scrapes.
    const double seconds = kThemeSeconds;
    const double tail = 4.0;
    const double beat = 0.75; // 80 beats a minute, 64 beats in the loop
    Sound s = Silence(seconds + tail);
    const int beats = static_cast<int>(std::round(seconds / beat));
    Sound drums = Silence(seconds + tail);
    for (int b = 0; b < beats; ++b) {
        const double t = b * beat;
        if (b % 4 == 0) Knock(drums, t, 62.0, 34.0, 1.0, 0.09, random);
        if (b % 4 == 2) Knock(drums, t, 58.0, 32.0, 0.6, 0.08, random);
    }
    LowPass(drums, 220.0);
    Mix(s, drums, 0.0, 0.9);
    Sound bass = Silence(seconds + tail);
    for (int b = 0; b < beats; ++b) {
        const double hz = (b / 2) % 2 == 0 ? NoteHz(38) : NoteHz(44); // D2 and G#2
        AddTone(bass, b * beat, beat * 1.4, hz, hz, Wave::Saw, 0.22, {0.01, 0.25, 0.2});
    }
    LowPass(bass, 400.0);
    LowPass(bass, 400.0);
    Mix(s, bass, 0.0, 1.0);
    Sound strings = Silence(seconds);
    const double cluster[] = {LoopHz(NoteHz(74), seconds), LoopHz(NoteHz(75), seconds),
                              LoopHz(NoteHz(81), seconds), LoopHz(NoteHz(74) * 1.004, seconds)};
    for (double hz : cluster)
        AddTone(strings, 0.0, seconds, hz, hz, Wave::Saw, 0.06, {0.0, 0.0, 0.0});
    LowPass(strings, 2200.0);
    for (std::size_t i = 0; i < strings.samples.size(); ++i) {
        const double t = static_cast<double>(i) / strings.rate;
        const double swell = 0.5 - 0.5 * std::cos(2.0 * kPi * t / 12.0);
        strings.samples[i] *= swell * swell;
    }
    Mix(s, strings, 0.0, 1.0);
    for (double t : {9.3, 21.1, 33.7, 44.2}) {
        Sound scrape = Friction(
            1.4, 30.0, [](double u) { return 1.0 + u; }, [](double u) { return std::sin(kPi * u); }, random);
        BandPass(scrape, 1300.0, 5.0);
        Mix(s, scrape, t, 0.9);
    }
    Echo(s, 0.375, 0.3, 0.25);
    FoldLoop(s, seconds);
    return s;
}

} // namespace

const std::vector<Recipe>& HouseRecipes() {
    static const std::vector<Recipe> recipes{
        {"item_was_taken", kSounds, FileFormat::Wav, 0.8, 0.7, ItemWasTaken,
         "cloth rustle and a dim shimmer"},
        {"next_day", kSounds, FileFormat::Wav, 0.85, 3.0, NextDay, "one far church-bell toll"},
        {"death", kSounds, FileFormat::Wav, 0.9, 2.0, Death, "slash, blow and a falling cry"},
        {"code_digit", kSounds, FileFormat::Wav, 0.8, 0.15, CodeDigit, "brass pad key pressed"},
        {"heart_beat", kSounds, FileFormat::Wav, 0.85, 0.8, HeartBeatSound, "one heartbeat, lub-dub"},
        {"weights", kSounds, FileFormat::Wav, 0.8, 1.0, Weights, "wet weight in a brass pan, chains"},
        {"big_lock", kSounds, FileFormat::Wav, 0.85, 1.2, BigLock, "padlock turned, heavy clunk"},
        {"chains", kSounds, FileFormat::Wav, 0.85, 1.8, Chains, "heavy chains falling to the floor"},
        {"laser", kSounds, FileFormat::Wav, 0.75, 1.2, Laser, "zap into an electric hum"},
        {"bath", kSounds, FileFormat::Wav, 0.8, 3.0, Bath, "thick water draining, gurgle"},
        {"morgue_door", kSounds, FileFormat::Wav, 0.8, 1.6, MorgueDoor, "steel locker door squeal and bang"},
        {"door_cant_open", kSounds, FileFormat::Wav, 0.8, 0.6, DoorCantOpen, "handle wrenched, bolt holds"},
        {"wardrobe", kSounds, FileFormat::Wav, 0.8, 1.2, Wardrobe, "low groan of a wardrobe door"},
        {"knife_in_doll", kSounds, FileFormat::Wav, 0.85, 0.6, KnifeInDoll, "swish and a stab into straw"},
        {"door_opened", kSounds, FileFormat::Wav, 0.8, 1.6, DoorOpened, "latch and a long low creak"},
        {"door_closed", kSounds, FileFormat::Wav, 0.85, 0.9, DoorClosed, "heavy wooden door shuts"},
        {"metal_door_opened", kSounds, FileFormat::Wav, 0.8, 1.8, MetalDoorOpened, "bolt drawn, iron hinges"},
        {"metal_door_closed", kSounds, FileFormat::Wav, 0.85, 1.2, MetalDoorClosed, "iron door slam, ring"},
        {"jail_free", kSounds, FileFormat::Wav, 0.85, 1.8, JailFree, "cell lock, bars rattle and clang"},
        {"altar_door", kSounds, FileFormat::Wav, 0.85, 3.0, AltarDoor, "stone slab grinding aside"},
        {"menu", kMusic, FileFormat::Ogg, 0.7, kMenuSeconds, MenuTrack,
         "slow D minor drone and music box, loops"},
        {"house_theme", kMusic, FileFormat::Ogg, 0.75, kThemeSeconds, HouseTheme,
         "low drums, tritone ostinato, souring strings, loops"},
    };
    return recipes;
}

} // namespace tools::sfx
