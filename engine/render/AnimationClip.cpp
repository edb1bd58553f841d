/*
 * Stores keyframes per part path and turns a moment in time into a pose. The builder calls keep
 * each track's keys sorted and stretch the clip's length, and Sample relies on both: it wraps or
 * clamps the time, finds the surrounding keys by binary search and writes the blend into an
 * AnimationPose. A pose is meant to be cleared and refilled, since sampling only adds to it.
 */
#include "engine/render/AnimationClip.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

// Searches the first used_ entries, then takes the next slot, reusing one left over from before
// Clear if there is one. The flags are reset because such a slot still holds old values. The
// reference is good only until a later call grows the vector.
AnimationPose::Entry& AnimationPose::At(const std::string& path) {
    for (size_t i = 0; i < used_; ++i)
        if (entries_[i].path == path) return entries_[i];
    if (used_ == entries_.size()) entries_.emplace_back();
    Entry& e = entries_[used_++];
    e.path = path;
    e.hasPosition = e.hasRotation = false;
    return e;
}

void AnimationPose::SetPosition(const std::string& path, const glm::vec3& position) {
    Entry& e = At(path);
    e.hasPosition = true;
    e.position = position;
}

void AnimationPose::SetRotation(const std::string& path, const glm::quat& rotation) {
    Entry& e = At(path);
    e.hasRotation = true;
    e.rotation = rotation;
}

void AnimationPose::SetEuler(const std::string& path, const glm::vec3& eulerDegrees) {
    SetRotation(path, engine::core::EulerToQuat(eulerDegrees));
}

const AnimationPose::Entry* AnimationPose::Find(const std::string& path) const {
    for (size_t i = 0; i < used_; ++i)
        if (entries_[i].path == path) return &entries_[i];
    return nullptr;
}

void AnimationPose::Clear() {
    used_ = 0;
}

AnimationClip::AnimationClip(std::string name, bool loop) : name_(std::move(name)), loop_(loop) {}

// One track holds both kinds of keys for a path. Adding a track can move the others, so use the
// reference before the next call.
AnimationClip::Track& AnimationClip::TrackOf(const std::string& path) {
    for (Track& t : tracks_)
        if (t.path == path) return t;
    tracks_.push_back({path, {}, {}});
    return tracks_.back();
}

AnimationClip& AnimationClip::Position(const std::string& path, float time, const glm::vec3& position) {
    time = std::max(0.0f, time);
    auto& keys = TrackOf(path).positions;
    // A key with the same time as an existing one goes after it. With keys at 0, 1, 1 and 2, the
    // motion blends towards the first key at 1 and jumps to the second on reaching it.
    keys.insert(std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const PositionKey& k) { return t < k.time; }),
                {time, position});
    length_ = std::max(length_, time);
    return *this;
}

AnimationClip& AnimationClip::Rotation(const std::string& path, float time, const glm::vec3& eulerDegrees) {
    time = std::max(0.0f, time);
    auto& keys = TrackOf(path).rotations;
    keys.insert(std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const RotationKey& k) { return t < k.time; }),
                {time, engine::core::EulerToQuat(eulerDegrees)});
    length_ = std::max(length_, time);
    return *this;
}

AnimationClip& AnimationClip::Procedural(Procedure procedure, float length) {
    procedure_ = std::move(procedure);
    // Only ever lengthens the clip: with keys up to 2 s, a length of 1 leaves it at 2.
    length_ = std::max(length_, std::max(0.0f, length));
    return *this;
}

namespace {

/// Index of the last key at or before `t` and the fraction towards the next one.
template <class Key> std::pair<size_t, float> Locate(const std::vector<Key>& keys, float t) {
    // The list must not be empty; Sample checks that before calling.
    if (t <= keys.front().time) return {0, 0.0f};
    if (t >= keys.back().time) return {keys.size() - 1, 0.0f};
    // The returns above leave `t` strictly between the first and last key, so both `i` and `i + 1`
    // exist. For keys at 0, 1 and 3 and t = 1.5, this gives index 1 and fraction 0.25.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const auto i = static_cast<size_t>(next - keys.begin()) - 1;
    const float span = keys[i + 1].time - keys[i].time;
    return {i, span > 0.0f ? (t - keys[i].time) / span : 0.0f};
}

} // namespace

void AnimationClip::Sample(float time, AnimationPose& pose) const {
    float t = std::max(0.0f, time);
    // With a length of 2, time 5 becomes 1 when looping and 2 otherwise. A looping clip wraps at
    // exactly 2 to 0 with no blend, so its last key should match its first. A zero length leaves
    // the time unbounded, which a procedure then receives.
    if (length_ > 0.0f) t = loop_ ? std::fmod(t, length_) : std::min(t, length_);
    for (const Track& track : tracks_) {
        if (!track.positions.empty()) {
            const auto [i, f] = Locate(track.positions, t);
            const glm::vec3 a = track.positions[i].value;
            // On the last key there is no next one, so it is blended with itself.
            const glm::vec3 b = track.positions[std::min(i + 1, track.positions.size() - 1)].value;
            pose.SetPosition(track.path, glm::mix(a, b, f));
        }
        if (!track.rotations.empty()) {
            const auto [i, f] = Locate(track.rotations, t);
            const glm::quat a = track.rotations[i].value;
            const glm::quat b = track.rotations[std::min(i + 1, track.rotations.size() - 1)].value;
            // Slerp takes the shorter way round: keys at 0 and 270 degrees about one axis turn 90
            // degrees backwards. Larger turns need keys in between.
            pose.SetRotation(track.path, glm::slerp(a, b, f));
        }
    }
    // Runs last, so it can replace what the keys wrote for the same path.
    if (procedure_) procedure_(t, pose);
}

} // namespace engine::render
