#include "engine/tween/TweenEngine.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::tween {

using detail::kNoNode;
using detail::Node;
using detail::SequenceItem;
using detail::ValueKind;

namespace {

constexpr std::uint32_t kChunkShift = 8;
constexpr std::uint32_t kChunkSize = 1u << kChunkShift;
// A sequence that wraps round more loops than this in one step skips ahead instead of replaying each.
constexpr int kMaxLoopsPerStep = 64;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// End of the node's timeline (delay and every loop), infinite when it loops forever.
double Total(const Node& n) {
    return n.loops < 0 ? kInfinity : n.delay + n.duration * n.loops;
}

float EaseOf(const Node& n, float t) {
    return n.hasCustomEase ? n.customEase(t) : Evaluate(n.ease, t);
}

bool IsOddLoop(double loop) {
    return (static_cast<std::int64_t>(loop) & 1) != 0;
}

/// Progress through the current loop (0..1, already turned round on the backward half of a yoyo) at
/// `u` >= 0 seconds after the delay.
float LoopFraction(const Node& n, double u) {
    const double d = n.duration;
    if (d <= 0.0) return 1.0f;
    const double cycles = u * n.inverseDuration;
    if (n.loops == 1) return static_cast<float>(std::min(cycles, 1.0));
    // u >= 0, so truncation is the floor.
    double loop = static_cast<double>(static_cast<std::int64_t>(cycles));
    double fraction = cycles - loop;
    if (n.loops >= 0 && loop >= n.loops) {
        loop = n.loops - 1;
        fraction = 1.0;
    }
    if (n.loopType == LoopType::Yoyo && IsOddLoop(loop)) fraction = 1.0 - fraction;
    return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

void Apply(Node& n, float fraction) {
    const float e = EaseOf(n, fraction);
    glm::vec4 v;
    if (e == 0.0f)
        v = n.startValue;
    else if (e == 1.0f)
        v = n.endValue;
    else if (n.kind == ValueKind::Quat)
        v = detail::ValueTraits<glm::quat>::Pack(
            glm::slerp(detail::ValueTraits<glm::quat>::Unpack(n.startValue),
                       detail::ValueTraits<glm::quat>::Unpack(n.endValue), e));
    else
        v = n.startValue + (n.endValue - n.startValue) * e;
    n.set(v);
}

/// Eased position on a sequence's timeline for time `u` (after its delay) inside loop `loop`.
double SequencePosition(const Node& n, double loop, double u) {
    const double d = n.duration;
    double p = std::clamp(u - loop * d, 0.0, d);
    if (n.loopType == LoopType::Yoyo && IsOddLoop(loop)) p = d - p;
    return d * EaseOf(n, static_cast<float>(p / d));
}

} // namespace

/// Defers freeing while callbacks may run, so that records stay where they are until the outermost
/// operation has finished.
class TweenEngine::BusyScope {
public:
    explicit BusyScope(TweenEngine& engine) : engine_(engine) { ++engine_.busy_; }
    ~BusyScope() {
        --engine_.busy_;
        engine_.SweepIfIdle();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TweenEngine& engine_;
};

TweenEngine::TweenEngine() : alive_(std::make_shared<int>(0)) {}

TweenEngine::~TweenEngine() = default;

Node& TweenEngine::At(std::uint32_t index) const {
    return chunks_[index >> kChunkShift][index & (kChunkSize - 1)];
}

Node* TweenEngine::Resolve(std::uint32_t index, std::uint32_t generation) const {
    if ((index >> kChunkShift) >= chunks_.size()) return nullptr;
    Node& n = At(index);
    return n.inUse && !n.dead && n.generation == generation ? &n : nullptr;
}

NodeHandle TweenEngine::HandleOf(std::uint32_t index) {
    return NodeHandle(*this, index, At(index).generation);
}

std::uint32_t TweenEngine::Allocate() {
    if (free_.empty()) {
        const auto base = static_cast<std::uint32_t>(chunks_.size() << kChunkShift);
        chunks_.push_back(std::make_unique<Node[]>(kChunkSize));
        // Hand out low indices first, so that records of tweens made together sit together.
        for (std::uint32_t k = kChunkSize; k-- > 0;)
            free_.push_back(base + k);
    }
    const std::uint32_t index = free_.back();
    free_.pop_back();
    At(index).inUse = true;
    roots_.push_back(index);
    return index;
}

Tween TweenEngine::CreateTween(ValueKind kind, std::function<glm::vec4()> getter,
                               std::function<void(const glm::vec4&)> setter, const glm::vec4& endValue,
                               float duration) {
    const std::uint32_t index = Allocate();
    Node& n = At(index);
    n.kind = kind;
    n.get = std::move(getter);
    n.set = std::move(setter);
    n.endValue = endValue;
    n.duration = duration > 0.0f ? duration : 0.0;
    n.inverseDuration = n.duration > 0.0 ? 1.0 / n.duration : 0.0;
    return Tween(HandleOf(index));
}

Sequence TweenEngine::NewSequence() {
    const std::uint32_t index = Allocate();
    Node& n = At(index);
    n.isSequence = true;
    n.ease = Ease::Linear;
    return Sequence(HandleOf(index));
}

void TweenEngine::Update(float scaledDelta, float unscaledDelta) {
    BusyScope busy(*this);
    // Tweens created by callbacks during this update are appended behind `count` and wait for the next.
    const size_t count = roots_.size();
    for (size_t k = 0; k < count; ++k) {
        Node& n = At(roots_[k]);
        if (n.dead || n.parent != kNoNode || !n.inUse) continue;
        const double dt = static_cast<double>(n.unscaled ? unscaledDelta : scaledDelta) * n.timeScale;
        if (!(dt > 0.0)) continue;
        if (n.hasLink && n.link.expired()) {
            MarkDead(n);
            continue;
        }
        n.elapsed += dt;
        const double total = Total(n);
        Goto(n, std::min(n.elapsed, total), true);
        if (!n.dead && n.elapsed >= total) MarkDead(n);
    }
}

void TweenEngine::Goto(Node& n, double time, bool fire) {
    if (n.isSequence)
        GotoSequence(n, time, fire);
    else
        GotoTween(n, time, fire);
}

void TweenEngine::GotoTween(Node& n, double time, bool fire) {
    const double prev = n.lastTime;
    n.lastTime = time;
    if (n.hasLink && n.link.expired()) return;
    if (time < n.delay) {
        // Played back into its delay by a sequence: hold the start value.
        if (n.started) Apply(n, LoopFraction(n, 0.0));
        return;
    }
    if (!n.started) {
        n.started = true;
        if (!n.fromSet && n.get) n.startValue = n.get();
        if (fire && n.onStart) {
            n.onStart();
            if (n.dead) return;
        }
    }
    Apply(n, LoopFraction(n, time - n.delay));
    if (fire && n.onUpdate) {
        n.onUpdate();
        if (n.dead) return;
    }
    const double total = Total(n);
    if (fire && time >= total && prev < total && n.onComplete) n.onComplete();
}

void TweenEngine::GotoSequence(Node& n, double time, bool fire) {
    const double prev = n.lastTime;
    n.lastTime = time;
    if (n.hasLink && n.link.expired()) return;
    const double u = time - n.delay;
    if (!n.started) {
        if (u < 0.0) return;
        n.started = true;
        // Equal start times keep the order in which the items were added.
        std::stable_sort(n.items.begin(), n.items.end(),
                         [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
        if (fire && n.onStart) {
            n.onStart();
            if (n.dead) return;
        }
        Walk(n, 0.0, u, true, fire);
    } else {
        Walk(n, std::max(prev - n.delay, 0.0), std::max(u, 0.0), false, fire);
    }
    if (n.dead) return;
    if (fire && n.onUpdate) {
        n.onUpdate();
        if (n.dead) return;
    }
    const double total = Total(n);
    if (fire && time >= total && prev < total && n.onComplete) n.onComplete();
}

// Moves a sequence's playhead from `from` to `to` (seconds after its delay), loop by loop, so that
// every callback passed fires and every nested tween passes through its end before a loop restarts.
// `open`: the playhead has just (re)entered the timeline, so callbacks sitting exactly at `from` fire too.
void TweenEngine::Walk(Node& n, double from, double to, bool open, bool fire) {
    const double d = n.duration;
    if (d <= 0.0) {
        // A timeline of length 0 plays all at once.
        if (open) Segment(n, 0.0, 0.0, true, fire);
        return;
    }
    const double span = n.loops < 0 ? kInfinity : d * n.loops;
    const double lastLoop = n.loops < 0 ? kInfinity : n.loops - 1;
    from = std::min(from, span);
    to = std::min(to, span);
    if (from == to && !open) return;
    const bool forward = to >= from;
    // A playhead standing exactly on a loop boundary belongs to the loop it came from.
    double loop = forward ? (from > 0.0 ? std::ceil(from / d) - 1.0 : 0.0) : std::floor(from / d);
    loop = std::clamp(loop, 0.0, lastLoop);
    double u = from;
    int wraps = 0;
    while (true) {
        const double loopStart = loop * d;
        const double segmentEnd = forward ? std::min(to, loopStart + d) : std::max(to, loopStart);
        Segment(n, SequencePosition(n, loop, u), SequencePosition(n, loop, segmentEnd), open, fire);
        if (n.dead) return;
        open = false;
        if (forward ? segmentEnd >= to : segmentEnd <= to) return;
        const double before = SequencePosition(n, loop, segmentEnd);
        if (++wraps > kMaxLoopsPerStep)
            loop = std::clamp(forward ? std::ceil(to / d) - 1.0 : std::floor(to / d), 0.0, lastLoop);
        else
            loop += forward ? 1.0 : -1.0;
        u = forward ? loop * d : (loop + 1.0) * d;
        const double after = SequencePosition(n, loop, u);
        if (after != before) {
            // A restarting loop jumps back to its beginning without playing the way in between.
            Segment(n, before, after, false, false);
            if (n.dead) return;
            open = true;
        }
    }
}

// Brings the items of a sequence from eased position `from` to `to`: callbacks in between fire, nested
// tweens go to their time at `to`. Items are visited in the direction of travel, so that where two
// nested tweens drive the same value, the one later on the timeline wins going forward.
void TweenEngine::Segment(Node& n, double from, double to, bool open, bool fire) {
    const bool forward = to >= from;
    const size_t count = n.items.size();
    for (size_t k = 0; k < count; ++k) {
        SequenceItem& item = n.items[forward ? k : count - 1 - k];
        if (item.node == kNoNode) {
            if (!fire || !item.callback) continue;
            const double c = item.start;
            const bool passed = forward ? (c <= to && (open ? c >= from : c > from))
                                        : (c >= to && (open ? c <= from : c < from));
            if (passed) {
                item.callback();
                if (n.dead) return;
            }
            continue;
        }
        Node& child = At(item.node);
        if (child.dead) continue;
        if (to < item.start) {
            if (child.lastTime > 0.0) Goto(child, 0.0, fire);
        } else {
            const double childTime = std::min(to - item.start, Total(child));
            if (childTime != child.lastTime) Goto(child, childTime, fire);
        }
        if (n.dead) return;
    }
}

void TweenEngine::Place(std::uint32_t sequence, const NodeHandle& child, Sequence::Placement placement,
                        double atTime) {
    Node& seq = At(sequence);
    if (seq.started || seq.elapsed > 0.0 || seq.parent != kNoNode) {
        core::Log::Warning("TWEEN: a sequence cannot change once it has started or been nested");
        return;
    }
    Node* item = child.engine() == this ? child.Resolve() : nullptr;
    if (!item) {
        core::Log::Warning("TWEEN: cannot add a finished, killed or foreign tween to a sequence");
        return;
    }
    const std::uint32_t childIndex = child.index();
    bool cycle = false;
    for (std::uint32_t p = sequence; p != kNoNode; p = At(p).parent)
        cycle = cycle || p == childIndex;
    if (cycle || item->parent != kNoNode || item->started || item->elapsed > 0.0) {
        core::Log::Warning(
            "TWEEN: cannot add a tween that is running, nested already, or holds the sequence");
        return;
    }
    if (item->loops < 0) {
        core::Log::Warning("TWEEN: endless loops inside a sequence play once");
        item->loops = 1;
    }
    double at = seq.duration;
    if (placement == Sequence::Placement::Join) at = seq.lastStart;
    if (placement == Sequence::Placement::Insert) at = std::max(atTime, 0.0);
    seq.lastStart = at;
    item->parent = sequence;
    seq.items.push_back(SequenceItem{at, childIndex, {}});
    seq.duration = std::max(seq.duration, at + Total(*item));
    // The child leaves the list of top-level tweens at the next sweep.
    needsSweep_ = true;
    SweepIfIdle();
}

void TweenEngine::KillNode(std::uint32_t index, bool complete) {
    BusyScope busy(*this);
    Node& n = At(index);
    if (complete && n.parent == kNoNode)
        Finish(n);
    else
        MarkDead(n);
}

int TweenEngine::KillAll(bool complete) {
    BusyScope busy(*this);
    int killed = 0;
    const size_t count = roots_.size();
    for (size_t k = 0; k < count; ++k) {
        Node& n = At(roots_[k]);
        if (n.dead || n.parent != kNoNode || !n.inUse) continue;
        ++killed;
        if (complete)
            Finish(n);
        else
            MarkDead(n);
    }
    return killed;
}

int TweenEngine::Kill(const void* target, bool complete) {
    BusyScope busy(*this);
    int killed = 0;
    const size_t count = roots_.size();
    for (size_t k = 0; k < count; ++k) {
        Node& n = At(roots_[k]);
        if (n.dead || n.parent != kNoNode || !n.inUse || n.target != target) continue;
        ++killed;
        if (complete)
            Finish(n);
        else
            MarkDead(n);
    }
    return killed;
}

int TweenEngine::ActiveCount() const {
    int count = 0;
    for (const std::uint32_t index : roots_) {
        const Node& n = At(index);
        if (n.inUse && !n.dead && n.parent == kNoNode) ++count;
    }
    return count;
}

// Completes a top-level node (an endless one finishes its current loop), then kills it.
void TweenEngine::Finish(Node& n) {
    if (!n.dead && !(n.hasLink && n.link.expired())) {
        if (n.loops >= 0) {
            const double total = Total(n);
            if (n.lastTime < total) Goto(n, total, true);
        } else {
            const double d = n.duration;
            const double u = std::max(n.lastTime - n.delay, 0.0);
            const double end = n.delay + (d > 0.0 ? std::max(std::ceil(u / d), 1.0) * d : 0.0);
            Goto(n, end, true);
            if (!n.dead && n.onComplete) n.onComplete();
        }
    }
    MarkDead(n);
}

void TweenEngine::MarkDead(Node& n) {
    if (n.dead) return;
    n.dead = true;
    needsSweep_ = true;
    for (const SequenceItem& item : n.items)
        if (item.node != kNoNode) MarkDead(At(item.node));
}

void TweenEngine::Free(std::uint32_t index) {
    Node& n = At(index);
    for (const SequenceItem& item : n.items)
        if (item.node != kNoNode) Free(item.node);
    const std::uint32_t generation = n.generation + 1;
    n = Node{};
    n.generation = generation;
    free_.push_back(index);
}

void TweenEngine::Sweep() {
    needsSweep_ = false;
    size_t kept = 0;
    for (const std::uint32_t index : roots_) {
        Node& n = At(index);
        if (!n.inUse || n.parent != kNoNode) continue;
        if (n.dead) {
            Free(index);
            continue;
        }
        roots_[kept++] = index;
    }
    roots_.resize(kept);
}

void TweenEngine::SweepIfIdle() {
    if (busy_ == 0 && needsSweep_) Sweep();
}

TweenEngine& Tweens() {
    static TweenEngine engine;
    return engine;
}

} // namespace engine::tween
