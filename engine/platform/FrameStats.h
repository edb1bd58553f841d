#pragma once

#include <string>
#include <vector>

namespace engine::platform {

/// Frame timings of a windowed run, summed up over a stretch of real time: how many frames were shown,
/// at what rate, and what each frame's work (input, update, drawing, the swap) cost.
///
///     FrameStats stats;
///     stats.Add(workSeconds, frameSeconds);
///     if (stats.elapsed() >= 5.0) { Log::Info("FRAMES: " + stats.Summary()); stats.Clear(); }
class FrameStats {
public:
    /// One shown frame: the seconds its work took and the seconds since the frame before it.
    void Add(double workSeconds, double frameSeconds);
    void Clear();

    int count() const { return static_cast<int>(work_.size()); }
    /// Real seconds the added frames stood for.
    double elapsed() const { return elapsed_; }
    /// Frames shown per second of real time; 0 without frames.
    double framesPerSecond() const;
    /// The work time below which `fraction` (0..1) of the frames lie (nearest rank); 0 without frames.
    double WorkPercentile(double fraction) const;
    double worstWork() const;

    /// "300 frames in 5.00 s (60.0 fps), work median 9.1 ms, p99 14.2 ms, worst 15.0 ms"
    std::string Summary() const;

private:
    std::vector<double> work_;
    double elapsed_ = 0.0;
};

/// Seconds since this process was started by the system (before any of its own code ran); negative
/// where the system does not say.
double ProcessAge();

} // namespace engine::platform
