#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

namespace engine::tween {

/// A keyframed easing curve drawn by a designer: keys of (time, value) with in and out slopes, joined by
/// cubic Hermite pieces. Used as a custom ease (time and value are fractions of the tween, usually in
/// [0, 1]); before the first key and after the last one the curve holds the end values.
class Curve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        /// Slope (value per unit time) arriving at the key and leaving it.
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    Curve() = default;
    /// Straight lines through the given (time, value) points.
    static Curve Linear(std::initializer_list<std::pair<float, float>> points);

    /// Adds a key, kept in time order; a key at the time of an existing one replaces it.
    Curve& AddKey(float time, float value, float inTangent = 0.0f, float outTangent = 0.0f);
    const std::vector<Key>& keys() const { return keys_; }

    /// The curve's value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;
    float operator()(float time) const { return Evaluate(time); }

private:
    std::vector<Key> keys_;
};

} // namespace engine::tween
