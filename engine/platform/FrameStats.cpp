/*
 * Keeps one work time for each frame added plus a running sum of real time, and derives rate,
 * percentiles and worst case when asked. Samples pile up until Clear, and a percentile query
 * copies and sorts them, so Summary suits the end of a stretch better than each frame. ProcessAge
 * is independent of the class and relies on Linux's /proc.
 */
#include "engine/platform/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine::platform {

void FrameStats::Add(double workSeconds, double frameSeconds) {
    work_.push_back(std::max(0.0, workSeconds));
    elapsed_ += std::max(0.0, frameSeconds);
}

void FrameStats::Clear() {
    work_.clear();
    elapsed_ = 0.0;
}

double FrameStats::framesPerSecond() const { return elapsed_ > 0.0 ? count() / elapsed_ : 0.0; }

double FrameStats::WorkPercentile(double fraction) const {
    if (work_.empty()) return 0.0;
    std::vector<double> sorted = work_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank, counted from 1: with five samples and 0.5, ceil(2.5) gives rank 3, so index 2,
    // the middle one. Fraction 0 gives rank 0, which the next line maps to the first sample.
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size()));
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

double FrameStats::worstWork() const { return work_.empty() ? 0.0 : *std::max_element(work_.begin(), work_.end()); }

std::string FrameStats::Summary() const {
    char line[160];
    std::snprintf(line, sizeof line, "%d frames in %.2f s (%.1f fps), work median %.1f ms, p99 %.1f ms, worst %.1f ms",
                  count(), elapsed_, framesPerSecond(), WorkPercentile(0.5) * 1000.0, WorkPercentile(0.99) * 1000.0,
                  worstWork() * 1000.0);
    return line;
}

double ProcessAge() {
    // Field 22 of /proc/self/stat is the start time in clock ticks since boot; the command name in field 2
    // may hold blanks and brackets, so the fields are counted from its last ')'.
    std::ifstream file("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    unsigned long long startTicks = 0;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) startTicks = std::strtoull(field.c_str(), nullptr, 10);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    // A stat line that is short or unreadable leaves startTicks at 0 and ends here too.
    if (startTicks == 0 || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
    const double uptime = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    // At 100 ticks per second, 12000 ticks is 120 s; an uptime of 123.5 s gives an age of 3.5 s.
    return uptime - static_cast<double>(startTicks) / static_cast<double>(ticksPerSecond);
}

} // namespace engine::platform
