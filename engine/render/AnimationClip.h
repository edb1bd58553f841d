#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine::render {

/// Local poses of named parts, as a clip gives them at one moment. Paths name children below the animated
/// object, joined by '/' ("Hips/LeftLeg"); the empty path is the animated object itself.
class AnimationPose {
public:
    struct Entry {
        std::string path;
        bool hasPosition = false;
        bool hasRotation = false;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    /// Sets the local position of a part (metres).
    void SetPosition(const std::string& path, const glm::vec3& position);
    /// Sets the local rotation of a part.
    void SetRotation(const std::string& path, const glm::quat& rotation);
    /// Euler degrees applied z, then x, then y, like Transform's.
    void SetEuler(const std::string& path, const glm::vec3& eulerDegrees);
    /// The entry of `path`, or nullptr when the pose says nothing about it.
    const Entry* Find(const std::string& path) const;
    /// Forgets every value (keeps the storage, so sampling each frame allocates nothing once warm).
    void Clear();
    const std::vector<Entry>& entries() const { return entries_; }

private:
    Entry& At(const std::string& path);
    std::vector<Entry> entries_;
    size_t used_ = 0;
};

/// A motion of an object's parts over time: keyframes of local position and rotation per part path (linear
/// and spherical interpolation between keys), and optionally a procedural function that adds to the pose.
class AnimationClip {
public:
    using Procedure = std::function<void(float time, AnimationPose& pose)>;

    /// An empty clip; add keys with Position and Rotation.
    explicit AnimationClip(std::string name = "Clip", bool loop = true);

    /// Adds a position key for `path` at `time` seconds (>= 0); keys are kept in time order.
    AnimationClip& Position(const std::string& path, float time, const glm::vec3& position);
    /// Adds a rotation key (Euler degrees, z then x then y) for `path` at `time` seconds.
    AnimationClip& Rotation(const std::string& path, float time, const glm::vec3& eulerDegrees);
    /// A function of the clip's time that writes parts of the pose after the keys (breathing, looking
    /// around); `length` seconds is the clip's length when it has no keys that long.
    AnimationClip& Procedural(Procedure procedure, float length);

    const std::string& name() const { return name_; }
    /// Seconds from the first to the last moment (the latest key or the procedural length).
    float length() const { return length_; }
    /// Looping clips wrap their time; others hold their last pose.
    bool loop() const { return loop_; }

    /// The pose at `time` seconds (wrapped or clamped); adds to `pose`.
    void Sample(float time, AnimationPose& pose) const;

private:
    struct PositionKey {
        float time;
        glm::vec3 value;
    };
    struct RotationKey {
        float time;
        glm::quat value;
    };
    struct Track {
        std::string path;
        std::vector<PositionKey> positions;
        std::vector<RotationKey> rotations;
    };
    Track& TrackOf(const std::string& path);

    std::string name_;
    bool loop_;
    float length_ = 0.0f;
    std::vector<Track> tracks_;
    Procedure procedure_;
};

} // namespace engine::render
