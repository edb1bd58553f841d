#pragma once

// Private to engine/tween: the record the engine keeps for each tween and sequence.

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine::tween::detail {

inline constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;

/// One entry on a sequence's timeline: a nested tween or sequence, or a callback.
struct SequenceItem {
    double start = 0.0;
    std::uint32_t node = kNoNode;
    std::function<void()> callback;
};

/// A tween or a sequence. Times are in seconds of the node's own timeline, which starts with its delay.
/// The fields read every frame come first.
struct Node {
    double elapsed = 0.0;   // clock of a top-level node, delay included
    double lastTime = -1.0; // time last applied; -1 before the first
    double delay = 0.0;
    double duration = 0.0;        // one loop
    double inverseDuration = 0.0; // 1 / duration of a tween with a duration, read every frame
    float timeScale = 1.0f;
    int loops = 1; // -1 endless
    std::uint32_t generation = 0;
    std::uint32_t parent = kNoNode;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    ValueKind kind = ValueKind::Float;
    bool inUse = false;
    bool dead = false; // killed or completed; freed at the next sweep
    bool started = false;
    bool isSequence = false;
    bool unscaled = false;
    bool hasLink = false;
    bool hasCustomEase = false;
    bool fromSet = false; // start value given by From(), not read at start
    glm::vec4 startValue{0.0f};
    glm::vec4 endValue{0.0f};
    std::function<void(const glm::vec4&)> set;
    std::weak_ptr<void> link;
    const void* target = nullptr;

    std::function<glm::vec4()> get;
    std::function<float(float)> customEase;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::vector<SequenceItem> items;
    double lastStart = 0.0; // where Join places the next item
};

} // namespace engine::tween::detail
