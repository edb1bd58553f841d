#pragma once

#include "game/core/house/HouseLayout.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine::core {
class Transform;
}

namespace engine::render {
class Material;
}

namespace scripts::general {

class HouseParts;

/// The clues of the code puzzles, drawn at their places from the answers the layout chose: the corridor's
/// digits daubed in blood over a portrait, the child's crayon drawing of the bath valve's turns, the gas
/// counts scratched into the dissection table, the chalk by the lever panel. Text is 3D text; the drawn
/// strokes are part of the room's static geometry.
class HouseClues {
public:
    HouseClues(const HouseLayout& layout, HouseParts& parts, engine::core::Transform& cluesRoot);

    void Build();

    /// The texts shown, by clue object id, in the order they were made (for tests).
    struct Label {
        std::string clue;
        std::string text;
        glm::vec3 position{0.0f};
    };
    const std::vector<Label>& labels() const { return labels_; }

private:
    /// A clue's page: origin at the clue's place, x to the reader's right, y up the page, z away from him.
    struct Page {
        const HouseLayout::Object* object = nullptr;
        const std::string* room = nullptr;
        glm::mat4 frame{1.0f};
        glm::vec3 euler{0.0f};
    };

    Page PageOf(const HouseLayout::Object& object) const;
    void Stroke(const Page& page, const char* surface, glm::vec2 a, glm::vec2 b, float width,
                float lift = 0.004f);
    void Ring(const Page& page, const char* surface, glm::vec2 center, float radius, float width,
              bool spokes);
    void Disc(const Page& page, const char* surface, glm::vec2 center, float radius);
    void Sheet(const Page& page, const char* surface, glm::vec2 center, glm::vec2 size, float lift = 0.002f);
    void Text(const Page& page, const std::string& text, glm::vec2 at, float height, glm::vec4 color,
              bool bold = false);

    void Digits(const HouseLayout::Clue& clue, const Page& page);
    void ValveDrawing(const HouseLayout::Clue& clue, const Page& page);
    void GasScratches(const HouseLayout::Clue& clue, const Page& page);
    void LeverChalk(const HouseLayout::Clue& clue, const Page& page);

    const HouseLayout& layout_;
    HouseParts& parts_;
    engine::core::Transform& root_;
    std::vector<Label> labels_;
};

} // namespace scripts::general
