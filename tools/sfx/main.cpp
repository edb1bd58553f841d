// tarvix_sfx: makes the game's sound files from the recipes in SoundRecipes.cpp, the same bytes every run.
//
//   tarvix_sfx                  write every sound under the source tree (assets/sounds/...)
//   tarvix_sfx --only a,b       write only these
//   tarvix_sfx --root DIR       write under DIR instead of the source tree
//   tarvix_sfx --check          rebuild in memory and compare with the files on disk (exit 1 on a difference)
//   tarvix_sfx --list           print the recipes
#include "tools/sfx/SoundFile.h"
#include "tools/sfx/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace {

using namespace tools::sfx;
namespace fs = std::filesystem;

Pcm ToPcm(const Sound& s) {
    Pcm pcm;
    pcm.rate = s.rate;
    pcm.channels = 1;
    pcm.samples.reserve(s.samples.size());
    for (double x : s.samples)
        pcm.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0, 1.0) * 32767.0)));
    return pcm;
}

double Decibels(double level) {
    return level > 0.0 ? 20.0 * std::log10(level) : -200.0;
}

void Measure(const Pcm& pcm, double& peak, double& rms) {
    double sum = 0.0;
    int loudest = 0;
    for (std::int16_t v : pcm.samples) {
        loudest = std::max(loudest, std::abs(static_cast<int>(v)));
        sum += static_cast<double>(v) * v;
    }
    peak = loudest / 32767.0;
    rms = pcm.samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(pcm.samples.size())) / 32767.0;
}

Pcm Build(const Recipe& r) {
    Random random(SeedOf(r.name));
    Sound s = r.build(random);
    Normalize(s, r.peak);
    return ToPcm(s);
}

fs::path FileOf(const fs::path& root, const Recipe& r) {
    return root / r.folder / (std::string(r.name) + (r.format == FileFormat::Ogg ? ".ogg" : ".wav"));
}

// A file matches when it has the same format and length and no sample is more than one step off (maths
// libraries may round the last bit differently).
bool Matches(const fs::path& file, const Pcm& built, std::string& why) {
    Pcm disk;
    if (!ReadWav(file, disk)) {
        why = "missing or not a WAV file";
        return false;
    }
    if (disk.rate != built.rate || disk.channels != built.channels ||
        disk.samples.size() != built.samples.size()) {
        why = "format or length differs";
        return false;
    }
    for (size_t i = 0; i < disk.samples.size(); ++i)
        if (std::abs(disk.samples[i] - built.samples[i]) > 1) {
            why = "sample " + std::to_string(i) + " differs";
            return false;
        }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    fs::path root = TARVIX_SOURCE_DIR;
    std::set<std::string> only;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else if (arg == "--only" && i + 1 < argc) {
            std::stringstream names(argv[++i]);
            for (std::string name; std::getline(names, name, ',');)
                only.insert(name);
        } else if (arg == "--check") {
            check = true;
        } else if (arg == "--list") {
            for (const Recipe& r : Recipes())
                std::printf("%-16s %-26s %5.2f s  %s\n", r.name, r.folder, r.intendedSeconds, r.what);
            return 0;
        } else {
            std::fprintf(stderr, "usage: tarvix_sfx [--root DIR] [--only NAME,...] [--check] [--list]\n");
            return 2;
        }
    }
    for (const std::string& name : only)
        if (std::none_of(Recipes().begin(), Recipes().end(),
                         [&](const Recipe& r) { return name == r.name; })) {
            std::fprintf(stderr, "tarvix_sfx: no recipe named %s\n", name.c_str());
            return 2;
        }

    int failures = 0;
    for (const Recipe& r : Recipes()) {
        if (!only.empty() && !only.count(r.name)) continue;
        const Pcm pcm = Build(r);
        const fs::path file = FileOf(root, r);
        double peak = 0.0;
        double rms = 0.0;
        Measure(pcm, peak, rms);
        if (std::abs(pcm.seconds() - r.intendedSeconds) > 0.01) {
            std::fprintf(stderr, "tarvix_sfx: %s lasts %.3f s, meant %.3f s\n", r.name, pcm.seconds(),
                         r.intendedSeconds);
            ++failures;
        }
        std::string error;
        if (check) {
            // Vorbis files are lossy and only written, never compared.
            if (r.format == FileFormat::Wav && !Matches(file, pcm, error)) {
                std::fprintf(stderr, "tarvix_sfx: %s: %s (run tarvix_sfx to regenerate)\n", file.c_str(),
                             error.c_str());
                ++failures;
            }
            continue;
        }
        fs::create_directories(file.parent_path());
        const bool written =
            r.format == FileFormat::Ogg ? WriteOgg(file, pcm, 0.3f, error) : WriteWav(file, pcm, error);
        if (!written) {
            std::fprintf(stderr, "tarvix_sfx: %s\n", error.c_str());
            ++failures;
            continue;
        }
        std::printf("%-16s %5.2f s  peak %6.1f dBFS  rms %6.1f dBFS  %7ju bytes  %s\n", r.name, pcm.seconds(),
                    Decibels(peak), Decibels(rms), static_cast<std::uintmax_t>(fs::file_size(file)),
                    file.c_str());
    }
    if (check && failures == 0) std::printf("tarvix_sfx: every sound file matches its recipe\n");
    return failures == 0 ? 0 : 1;
}
