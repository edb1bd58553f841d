/*
 * Builds and samples piecewise cubic curves. Keys are kept sorted with one key per time, so
 * sampling can find the surrounding pair by binary search and divide by their distance. A linear
 * curve uses the same cubics, with slopes that make each piece straight.
 */
#include "engine/tween/Curve.h"

#include <algorithm>

namespace engine::tween {

Curve Curve::Linear(std::initializer_list<std::pair<float, float>> points) {
    Curve curve;
    for (const auto& [time, value] : points)
        curve.AddKey(time, value);
    // Each key's slopes are those of the straight pieces on either side of it.
    auto& keys = curve.keys_;
    // The slopes wait until all keys are in, because points may be given in any order.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const float slope = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    return curve;
}

Curve& Curve::AddKey(float time, float value, float inTangent, float outTangent) {
    const Key key{time, value, inTangent, outTangent};
    auto it =
        std::lower_bound(keys_.begin(), keys_.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == time)
        *it = key;
    else
        keys_.insert(it, key);
    return *this;
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The end checks above guarantee a key on both sides, so next - 1 and next are valid.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float h = b.time - a.time;
    const float s = (time - a.time) / h;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite basis.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Slopes are per unit time, so h rescales them to the piece. Linear keys (0, 0) and (2, 4)
    // have slope 2, and time 1 gives 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * h * a.outTangent + h01 * b.value + h11 * h * b.inTangent;
}

} // namespace engine::tween
