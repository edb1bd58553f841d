/*
 * Draws the answers of the code puzzles at their clue objects: strokes, rings, discs and sheets go
 * into the room's batch, while text becomes objects under the clues root. Build takes the clues
 * one by one, turns the object into a page with PageOf and passes both to the drawing method
 * chosen by the clue's code. Those methods work in page coordinates measured from the page's
 * origin, so the same helpers serve a wall and a table top. Small lifts towards the reader decide
 * what covers what: paper lowest, then strokes, then text. A second Build would draw and label
 * everything again.
 */
#include "game/core/house/HouseClues.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "game/core/house/FurnitureKit.h"
#include "game/core/house/HouseParts.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace scripts::general {
namespace {

using engine::render::Primitives;

constexpr float kPi = 3.14159265358979f;
/// Digits and capitals stand about this fraction of the em tall.
constexpr float kCapHeight = 0.73f;

// Strokes are placed with this matrix while text objects get the raw angles in Page::euler, so
// both must describe the same turn or the writing would leave the plane of the drawing.
glm::mat4 Turn(glm::vec3 euler) {
    return glm::mat4_cast(engine::core::EulerToQuat(euler));
}

} // namespace

// Keeps references only, so the layout, the parts and the root must outlive this object. Nothing
// is drawn until Build.
HouseClues::HouseClues(const HouseLayout& layout, HouseParts& parts, engine::core::Transform& cluesRoot)
    : layout_(layout), parts_(parts), root_(cluesRoot) {}

// The page points into the layout, both at the object and at its room's name, so it is valid only
// while the layout stays unchanged. The room pointer is null when the object's room is not found,
// and the drawing helpers pass that null on to ForRoom.
HouseClues::Page HouseClues::PageOf(const HouseLayout::Object& o) const {
    Page page;
    page.object = &o;
    const HouseLayout::Room* room = layout_.FindRoom(o.room);
    page.room = room ? &room->name : nullptr;
    // Thickness alone decides between table and wall: an object up to 0.02 high counts as lying
    // flat.
    const bool flat = o.size.y <= 0.02f;
    if (flat) {
        // Lying on a table: read by someone standing where the hint camera looks from.
        float yaw = 0.0f;
        // The hint camera's yaw is snapped to the nearest quarter turn so the writing stays square
        // to the table: 100 becomes 90 and 140 becomes 180. With several hints for one object the
        // last wins, and with none the yaw stays 0.
        for (const HouseLayout::View& v : layout_.hints)
            if (v.target == o.id) yaw = std::round(v.rot.y / 90.0f) * 90.0f;
        page.euler = {90.0f, yaw, 0.0f};
    } else {
        // On a wall, facing the room: the page looks back at the reader.
        page.euler = {0.0f, o.rot.y + 180.0f, 0.0f};
    }
    // Turning comes first and moving second, so page coordinates are rotated about the clue's own
    // position and not about the world origin.
    page.frame = glm::translate(glm::mat4(1.0f), o.pos) * Turn(page.euler);
    return page;
}

void HouseClues::Stroke(const Page& page, const char* surface, glm::vec2 a, glm::vec2 b, float width,
                        float lift) {
    const glm::vec2 d = b - a;
    // The bar is lengthened by half a width at each end, so strokes that share an end point
    // overlap and leave no notch at the corner. Equal end points still give a small square of side
    // `width`.
    const float length = glm::length(d) + width;
    const glm::vec2 mid = (a + b) * 0.5f;
    // Page z runs away from the reader, so a positive lift becomes a negative z and brings the
    // stroke towards him. The bar is laid along x and then turned by the angle of b - a.
    const glm::mat4 m = page.frame * glm::translate(glm::mat4(1.0f), {mid.x, mid.y, -lift}) *
                        glm::rotate(glm::mat4(1.0f), std::atan2(d.y, d.x), glm::vec3(0, 0, 1));
    parts_.ForRoom(page.room).batch.Add(parts_.palette().Get(surface),
                                        Primitives::Box({length, width, 0.003f}), m);
}

void HouseClues::Ring(const Page& page, const char* surface, glm::vec2 c, float radius, float width,
                      bool spokes) {
    // The quarter turn about x brings the ring from the xz plane into the plane of the page. Disc
    // uses the same turn.
    const glm::mat4 m = page.frame * glm::translate(glm::mat4(1.0f), {c.x, c.y, -0.004f}) *
                        glm::rotate(glm::mat4(1.0f), kPi * 0.5f, glm::vec3(1, 0, 0));
    parts_.ForRoom(page.room).batch.Add(parts_.palette().Get(surface),
                                        Primitives::Torus(radius, width * 0.5f, 24, 4), m);
    if (!spokes) return;
    // Three full diameters, 60 degrees apart, read as six spokes. The extra 0.3 radians keeps them
    // off the page's axes, and they are drawn at 0.7 of the rim's width.
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * kPi / 3.0f + 0.3f;
        const glm::vec2 r{std::cos(a) * radius, std::sin(a) * radius};
        Stroke(page, surface, c - r, c + r, width * 0.7f);
    }
}

void HouseClues::Disc(const Page& page, const char* surface, glm::vec2 c, float radius) {
    const glm::mat4 m = page.frame * glm::translate(glm::mat4(1.0f), {c.x, c.y, -0.004f}) *
                        glm::rotate(glm::mat4(1.0f), kPi * 0.5f, glm::vec3(1, 0, 0));
    parts_.ForRoom(page.room).batch.Add(parts_.palette().Get(surface),
                                        Primitives::Cylinder(radius, 0.004f, 20), m);
}

// The default lift of 0.002 lies below the 0.004 of strokes and rings, so a sheet forms the
// background. Coloured patches on top of a sheet pass 0.003 to sit between the two.
void HouseClues::Sheet(const Page& page, const char* surface, glm::vec2 c, glm::vec2 size, float lift) {
    const glm::mat4 m = page.frame * glm::translate(glm::mat4(1.0f), {c.x, c.y, -lift});
    parts_.ForRoom(page.room).batch.Add(parts_.palette().Get(surface),
                                        Primitives::Box({size.x, size.y, 0.003f}), m);
}

void HouseClues::Text(const Page& page, const std::string& text, glm::vec2 at, float height, glm::vec4 color,
                      bool bold) {
    engine::core::GameObject& go =
        engine::core::SceneManager::CreateObject(page.object->id + " text", &root_);
    // At 0.007 the text stands in front of strokes drawn at the default lift. The same point is
    // stored in the label, so labels report where the text really is.
    const glm::vec3 world = glm::vec3(page.frame * glm::vec4(at.x, at.y, -0.007f, 1.0f));
    go.transform().SetPosition(world);
    go.transform().SetEulerAngles(page.euler);
    auto& mesh = go.AddComponent<engine::render::TextMesh>();
    mesh.text = text;
    mesh.color = color;
    // `height` is the height wanted for a capital, while the character size measures the whole em.
    // A capital 0.35 tall therefore asks for 0.35 / 0.73, about 0.48.
    mesh.characterSize = height / kCapHeight;
    mesh.fontSize = 96;
    if (bold) mesh.font = engine::render::Font::DefaultBold();
    labels_.push_back({page.object->id, text, world});
}

// Clues whose object is missing or is of another kind are passed over without a message. A code
// that matches no branch is still shown, as the clue's plain text on a sheet, and logged.
void HouseClues::Build() {
    for (const HouseLayout::Clue& clue : layout_.clues) {
        const HouseLayout::Object* o = layout_.FindObject(clue.objectId);
        if (!o || o->kind != "clue") continue; // the note's code is written on the item itself
        const Page page = PageOf(*o);
        if (clue.code == "corridorPin")
            Digits(clue, page);
        else if (clue.code == "bathValve")
            ValveDrawing(clue, page);
        else if (clue.code == "gasValves")
            GasScratches(clue, page);
        else if (clue.code == "morgueLevers")
            LeverChalk(clue, page);
        else {
            engine::core::Log::Info("HOUSE: clue " + clue.objectId + " is written out as its text");
            // The larger of height and depth is taken as the sheet's height because a flat object
            // has its extent in z and a wall object in y.
            Sheet(page, "paper", {0, 0}, {o->size.x, std::max(o->size.y, o->size.z)});
            Text(page, clue.text, {0, 0}, 0.03f, {0.1f, 0.08f, 0.06f, 1});
        }
    }
}

void HouseClues::Digits(const HouseLayout::Clue& clue, const Page& page) {
    // The code daubed in blood, drips running from each figure, over a faded family portrait.
    const glm::vec2 size{page.object->size.x, page.object->size.y};
    // The figures take at most 0.8 of the object's height and never exceed 0.35. Pitch is limited
    // by the width available and by 1.1 figure heights. With four digits on an object 2 wide and
    // 0.5 high, the height is 0.35, the pitch 0.385, and the centres lie at -0.5775, -0.1925,
    // 0.1925 and 0.5775.
    const float height = std::min(0.35f, size.y * 0.8f);
    const int n = static_cast<int>(clue.answer.size());
    const float pitch = n > 0 ? std::min(size.x / static_cast<float>(n), height * 1.1f) : 0.0f;
    const glm::vec4 blood{0.5f, 0.04f, 0.03f, 1.0f};
    // A fixed seed makes the drips identical on every run. The arithmetic is unsigned, so its
    // overflow wraps and is well defined.
    unsigned seed = 7;
    for (int i = 0; i < n; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * pitch;
        Text(page, std::to_string(clue.answer[static_cast<size_t>(i)] % 10), {x, 0.0f}, height, blood, true);
        for (int d = 0; d < 2; ++d) {
            seed = seed * 1103515245u + 12345u;
            // Drips start within a quarter of the figure's height to either side of its centre,
            // and run 0.08 to just under 0.38 down from near its foot.
            const float dx = (static_cast<float>((seed >> 8) % 100) / 100.0f - 0.5f) * height * 0.5f;
            const float len = 0.08f + static_cast<float>((seed >> 16) % 100) / 100.0f * 0.3f;
            Stroke(page, "blood", {x + dx, -height * 0.45f}, {x + dx, -height * 0.45f - len}, 0.012f, 0.003f);
        }
    }
    // The portrait under the figures.
    const glm::vec3 below = glm::vec3(page.frame * glm::vec4(0.0f, -height * 0.5f - 0.75f, 0.02f, 1.0f));
    FurnitureKit kit(parts_.palette(), parts_.ForRoom(page.room).batch, *parts_.ForRoom(page.room).solids);
    // A painting faces along its own forward direction, whereas the page's z points away from the
    // reader, hence the half turn.
    kit.Build("painting", below, {0.8f, 1.0f, 0.05f}, {0.0f, page.euler.y + 180.0f, 0.0f}, false);
}

void HouseClues::ValveDrawing(const HouseLayout::Clue& clue, const Page& page) {
    // A child's crayon drawing pinned to the wall: the bath full of red with its red wheel, a round arrow per
    // turn numbered from 1, and what the child was told.
    const float w = page.object->size.x;
    const float h = page.object->size.y;
    Sheet(page, "paper", {0, 0}, {w, h});
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f})
            Disc(page, sy > 0 ? "crayonred" : "crayonblue",
                 {sx * (w * 0.5f - 0.03f), sy * (h * 0.5f - 0.03f)}, 0.012f);
    const float top = h * 0.5f;
    // The bath: a blue tub with red water, on four little feet.
    const glm::vec2 tub{-w * 0.28f, top - h * 0.27f};
    const float tw = w * 0.32f;
    const float th = h * 0.2f;
    Sheet(page, "crayonred", {tub.x, tub.y - th * 0.05f}, {tw - 0.03f, th * 0.55f}, 0.003f);
    Stroke(page, "crayonblue", {tub.x - tw * 0.5f, tub.y + th * 0.4f},
           {tub.x - tw * 0.42f, tub.y - th * 0.4f}, 0.014f);
    Stroke(page, "crayonblue", {tub.x + tw * 0.5f, tub.y + th * 0.4f},
           {tub.x + tw * 0.42f, tub.y - th * 0.4f}, 0.014f);
    Stroke(page, "crayonblue", {tub.x - tw * 0.42f, tub.y - th * 0.4f},
           {tub.x + tw * 0.42f, tub.y - th * 0.4f}, 0.014f);
    Stroke(page, "crayonblue", {tub.x - tw * 0.55f, tub.y + th * 0.4f},
           {tub.x + tw * 0.55f, tub.y + th * 0.4f}, 0.014f);
    for (const float fx : {-0.3f, 0.3f})
        Stroke(page, "crayonblue", {tub.x + fx * tw, tub.y - th * 0.4f},
               {tub.x + fx * tw * 1.2f, tub.y - th * 0.6f}, 0.012f);
    // The red wheel on the wall beside it, and a tall figure reaching for it.
    const glm::vec2 wheel{tub.x + tw * 0.5f + w * 0.1f, tub.y + th * 0.3f};
    Ring(page, "crayonred", wheel, h * 0.07f, 0.012f, true);
    const glm::vec2 head{wheel.x + w * 0.16f, top - h * 0.12f};
    Ring(page, "crayonblue", head, h * 0.035f, 0.01f, false);
    Stroke(page, "crayonblue", head - glm::vec2(0, h * 0.035f), head - glm::vec2(0, h * 0.2f), 0.012f);
    Stroke(page, "crayonblue", head - glm::vec2(0, h * 0.08f), wheel + glm::vec2(h * 0.07f, 0.0f), 0.01f);
    Stroke(page, "crayonblue", head - glm::vec2(0, h * 0.2f), head - glm::vec2(h * 0.06f, h * 0.3f), 0.01f);
    Stroke(page, "crayonblue", head - glm::vec2(0, h * 0.2f), head + glm::vec2(h * 0.06f, -h * 0.3f), 0.01f);
    Sheet(page, "crayonred", head + glm::vec2(0.0f, -h * 0.2f), {h * 0.12f, h * 0.12f}, 0.003f);
    // The turns, left to right: 0 is clockwise as the player sees the wheel, 1 counter-clockwise.
    const int n = static_cast<int>(clue.answer.size());
    const float span = w * 0.84f;
    const float arrowsY = -h * 0.1f;
    for (int i = 0; i < n; ++i) {
        // Each turn gets an equal slot and sits in its middle: with w = 1 and three turns, x is
        // -0.28, 0 and 0.28. An empty answer skips the loop, so there is no division by zero.
        const float x = -span * 0.5f + span * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        // Any value other than 0 is drawn as counter-clockwise.
        const bool clockwise = clue.answer[static_cast<size_t>(i)] == 0;
        Text(page, clockwise ? "\u21BB" : "\u21BA", {x, arrowsY}, h * 0.16f, {0.7f, 0.12f, 0.08f, 1});
        Text(page, std::to_string(i + 1), {x, arrowsY - h * 0.16f}, h * 0.06f, {0.12f, 0.2f, 0.5f, 1});
    }
    Text(page, "Mummy turns it like this\nand the red water goes away", {0.0f, -h * 0.38f}, h * 0.045f,
         {0.15f, 0.18f, 0.45f, 1});
}

void HouseClues::GasScratches(const HouseLayout::Clue& clue, const Page& page) {
    // Scratched into the zinc: the three wheels left to right, an arrow from the first to the last, the
    // count of turns under each, and what it is for.
    const float w = page.object->size.x;
    // The object lies flat, so its z size is what runs up the page.
    const float d = page.object->size.z;
    // At least one wheel is drawn, which keeps the divisions valid and xs non-empty for the
    // front() and back() calls of the arrow.
    const int n = std::max(1, static_cast<int>(clue.answer.size()));
    const float span = w * 0.75f;
    const float wheelsY = d * 0.2f;
    // The radius is capped at 0.3 of a slot so neighbouring wheels stay apart. With w = 2 and
    // three wheels the slots are 0.5 wide, the cap is 0.15, and 0.06 is used.
    const float r = std::min(0.06f, span / static_cast<float>(n) * 0.3f);
    std::vector<float> xs;
    for (int i = 0; i < n; ++i)
        xs.push_back(-span * 0.5f + span * (static_cast<float>(i) + 0.5f) / static_cast<float>(n));
    const glm::vec4 scratch{0.82f, 0.82f, 0.8f, 1.0f};
    for (int i = 0; i < n; ++i) {
        Ring(page, "chalk", {xs[static_cast<size_t>(i)], wheelsY}, r, 0.008f, true);
        const int count = i < static_cast<int>(clue.answer.size()) ? clue.answer[static_cast<size_t>(i)] : 0;
        // The count is a tally, so 3 reads "III". Negative values are clamped first, because
        // converted to size_t they would ask for an enormous string.
        Text(page, std::string(static_cast<size_t>(std::max(0, count)), 'I'),
             {xs[static_cast<size_t>(i)], wheelsY - r - 0.07f}, 0.05f, scratch);
    }
    const float arrowY = wheelsY + r + 0.05f;
    Stroke(page, "chalk", {xs.front(), arrowY}, {xs.back(), arrowY}, 0.007f);
    Stroke(page, "chalk", {xs.back(), arrowY}, {xs.back() - 0.035f, arrowY + 0.02f}, 0.007f);
    Stroke(page, "chalk", {xs.back(), arrowY}, {xs.back() - 0.035f, arrowY - 0.02f}, 0.007f);
    Text(page, "to put her fire out", {0.0f, -d * 0.2f}, 0.03f, scratch);
}

void HouseClues::LeverChalk(const HouseLayout::Clue& clue, const Page& page) {
    // Chalk on the wall: every lamp green, the levers drawn under them and the ones never to pull crossed
    // out, and the rule written below.
    const float w = page.object->size.x;
    const float h = page.object->size.y;
    const int count = 4;
    std::vector<bool> pulled(count, false);
    // The answer lists the zero-based levers to pull. Indices outside the four are ignored and
    // repeats do no harm. For {1, 3}, levers 0 and 2 get crossed out.
    for (const int lever : clue.answer)
        if (lever >= 0 && lever < count) pulled[static_cast<size_t>(lever)] = true;
    const float span = w * 0.8f;
    for (int i = 0; i < count; ++i) {
        const float x = -span * 0.5f + span * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        Disc(page, "greenchalk", {x, h * 0.28f}, std::min(0.05f, span / 10.0f));
        Ring(page, "chalk", {x, h * 0.28f}, std::min(0.055f, span / 9.0f), 0.006f, false);
        Stroke(page, "chalk", {x - 0.03f, h * 0.02f}, {x + 0.03f, h * 0.02f}, 0.008f);
        Stroke(page, "chalk", {x, h * 0.02f}, {x, h * 0.14f}, 0.008f);
        Disc(page, "chalk", {x, h * 0.15f}, 0.014f);
        if (!pulled[static_cast<size_t>(i)]) {
            // The larger lift of 0.006 brings the red cross in front of the chalk lever, whose
            // parts are drawn at 0.004.
            Stroke(page, "crayonred", {x - 0.06f, h * -0.04f}, {x + 0.06f, h * 0.2f}, 0.01f, 0.006f);
            Stroke(page, "crayonred", {x - 0.06f, h * 0.2f}, {x + 0.06f, h * -0.04f}, 0.01f, 0.006f);
        }
    }
    bool firstNever = !pulled[0];
    Text(page, "ALL GREEN.", {0.0f, -h * 0.18f}, h * 0.07f, {0.8f, 0.82f, 0.78f, 1}, true);
    // The sentence depends on the answer, so it appears just when lever 0 is among the crossed
    // ones and cannot contradict the drawing above it.
    if (firstNever)
        Text(page, "NEVER THE FIRST.", {0.0f, -h * 0.34f}, h * 0.07f, {0.8f, 0.82f, 0.78f, 1}, true);
}

} // namespace scripts::general
