#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine::nav {

/// A list of coloured line segments (world space) for drawing navigation in development runs.
class DebugLines {
public:
    struct Segment {
        glm::vec3 from;
        glm::vec3 to;
        glm::vec4 color; ///< RGBA, 0..1
    };

    void Add(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color) {
        segments_.push_back({from, to, color});
    }
    void Clear() { segments_.clear(); }
    const std::vector<Segment>& segments() const { return segments_; }

    /// Replaces `lines`' contents with the navigation mesh outlines and the paths of every active agent.
    static void CollectNavigation(DebugLines& lines);

private:
    std::vector<Segment> segments_;
};

} // namespace engine::nav
