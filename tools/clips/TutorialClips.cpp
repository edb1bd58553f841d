#include "tools/clips/TutorialClips.h"

#include "tools/clips/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tools::clips {
namespace {

// The game's look: near-black rooms, bone-white lines and lettering, blood-red for what answers a touch.
constexpr Rgb kBlack{0.035f, 0.030f, 0.030f};
constexpr Rgb kWall{0.070f, 0.058f, 0.054f};
constexpr Rgb kFloor{0.050f, 0.040f, 0.036f};
constexpr Rgb kWood{0.150f, 0.095f, 0.070f};
constexpr Rgb kBone{0.890f, 0.860f, 0.780f};
constexpr Rgb kBlood{0.640f, 0.050f, 0.050f};
constexpr Rgb kLamp{0.300f, 0.230f, 0.160f};

float Smooth(float from, float to, float t) {
    const float x = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

Point Lerp(Point a, Point b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}

Point Add(Point a, float dx, float dy) {
    return {a.x + dx, a.y + dy};
}

/// Black over the first and last moments of a clip so it opens and closes softly.
void Fade(Canvas& c, float seconds, float length) {
    const float shown = Smooth(0.0f, 0.4f, seconds) * (1.0f - Smooth(length - 0.5f, length, seconds));
    if (shown < 1.0f)
        c.FillRect(0.0f, 0.0f, static_cast<float>(c.width()), static_cast<float>(c.height()), kBlack,
                   1.0f - shown);
}

/// A key lying flat: bow ring on the left, teeth under the right end. `size` 1 is about 50 pixels long.
void DrawKey(Canvas& c, Point centre, float size, Rgb colour, float alpha) {
    const Point bow = Add(centre, -17.0f * size, 0.0f);
    c.Ring(bow, 7.5f * size, 4.0f * size, colour, alpha);
    c.Line(Add(centre, -10.0f * size, 0.0f), Add(centre, 24.0f * size, 0.0f), 4.0f * size, colour, alpha);
    c.Line(Add(centre, 14.0f * size, 0.0f), Add(centre, 14.0f * size, 8.0f * size), 3.5f * size, colour,
           alpha);
    c.Line(Add(centre, 21.0f * size, 0.0f), Add(centre, 21.0f * size, 9.0f * size), 3.5f * size, colour,
           alpha);
}

/// An open hand, palm towards the viewer, about 40 pixels tall at `size` 1.
void DrawHand(Canvas& c, Point centre, float size, Rgb colour, float alpha) {
    c.FillRect(centre.x - 10.0f * size, centre.y - 4.0f * size, centre.x + 10.0f * size,
               centre.y + 15.0f * size, colour, alpha, 5.0f * size);
    const std::array<std::array<float, 2>, 4> fingers = {
        {{-7.5f, -14.0f}, {-2.5f, -19.0f}, {2.5f, -19.5f}, {7.5f, -15.0f}}};
    for (const auto& f : fingers)
        c.Line(Add(centre, f[0] * size, 0.0f), Add(centre, f[0] * size, f[1] * size), 4.6f * size, colour,
               alpha);
    c.Line(Add(centre, -8.0f * size, 8.0f * size), Add(centre, -17.0f * size, -1.0f * size), 5.0f * size,
           colour, alpha);
}

/// A fingertip on the glass: a pale disc with a rim, pressed smaller.
void DrawFinger(Canvas& c, Point at, float press, float alpha) {
    const float radius = Lerp(17.0f, 12.5f, press);
    c.Ring(at, radius + 2.0f, 2.0f, kBlack, 0.6f * alpha);
    c.FillCircle(at, radius, kBone, 0.22f * alpha);
    c.Ring(at, radius, 2.5f, kBone, 0.85f * alpha);
}

// ---- get_key: turn the view onto the key on the table, the hand lights up, tap it ----

constexpr float kGetKeyLength = 7.0f;

void DrawGetKey(Canvas& c, float t) {
    c.Clear(kBlack);
    // The view turns from the room's left towards the key; everything in the room moves by `pan`.
    const Point keyInRoom{470.0f, 258.0f};
    const float turn = Smooth(0.7f, 3.1f, t);
    const Point pan{Lerp(0.0f, 320.0f - keyInRoom.x, turn), Lerp(0.0f, 180.0f - keyInRoom.y, turn)};
    const auto At = [&](float x, float y) { return Point{x + pan.x, y + pan.y}; };

    const Point wallTop = At(-200.0f, 20.0f);
    const Point wallBottom = At(900.0f, 232.0f);
    c.FillRect(wallTop.x, wallTop.y, wallBottom.x, wallBottom.y, kWall);
    c.FillRect(wallTop.x, wallBottom.y, wallBottom.x, wallBottom.y + 400.0f, kFloor);
    c.Line(At(-200.0f, 232.0f), At(900.0f, 232.0f), 2.0f, kBone, 0.18f);
    for (int i = -6; i <= 7; ++i) {
        const float x = 320.0f + static_cast<float>(i) * 80.0f;
        c.Line(At(x, 232.0f), At(320.0f + static_cast<float>(i) * 260.0f, 640.0f), 1.5f, kBone, 0.07f);
    }
    // A doorway on the left and a picture frame over the table.
    const Point door0 = At(90.0f, 70.0f);
    const Point door1 = At(180.0f, 232.0f);
    c.FillRect(door0.x - 4.0f, door0.y - 4.0f, door1.x + 4.0f, door1.y, kBone, 0.16f);
    c.FillRect(door0.x, door0.y, door1.x, door1.y, kBlack);
    const Point frame0 = At(420.0f, 80.0f);
    const Point frame1 = At(520.0f, 160.0f);
    c.FillRect(frame0.x - 3.0f, frame0.y - 3.0f, frame1.x + 3.0f, frame1.y + 3.0f, kBone, 0.2f);
    c.FillRect(frame0.x, frame0.y, frame1.x, frame1.y, kBlack);
    c.Line(At(440.0f, 145.0f), At(470.0f, 110.0f), 2.0f, kBlood, 0.5f);
    c.Line(At(470.0f, 110.0f), At(500.0f, 145.0f), 2.0f, kBlood, 0.5f);
    c.Glow(At(470.0f, 215.0f), 230.0f, kLamp, 0.35f);

    // The table with the key on it.
    const std::array<Point, 4> top = {At(385.0f, 247.0f), At(560.0f, 247.0f), At(592.0f, 274.0f),
                                      At(352.0f, 274.0f)};
    for (const float legX : {366.0f, 576.0f}) {
        const Point a = At(legX - 5.0f, 272.0f);
        c.FillRect(a.x, a.y, a.x + 10.0f, a.y + 92.0f, kWood);
    }
    for (const float legX : {396.0f, 548.0f}) {
        const Point a = At(legX - 4.0f, 272.0f);
        c.FillRect(a.x, a.y, a.x + 8.0f, a.y + 62.0f, kWood, 0.7f);
    }
    c.FillPolygon(top, kWood);
    c.Line(top[3], top[2], 2.0f, kBone, 0.35f);
    const Point edge = At(352.0f, 274.0f);
    c.FillRect(edge.x, edge.y, edge.x + 240.0f, edge.y + 9.0f, kWood, 0.8f);

    // The key goes when the hand is tapped.
    const float taken = Smooth(4.25f, 4.5f, t);
    const Point key = At(keyInRoom.x, keyInRoom.y);
    if (taken < 1.0f) {
        c.Glow(key, 40.0f, kBone, 0.12f * (1.0f - taken));
        DrawKey(c, key, 0.8f * (1.0f - 0.4f * taken), kBone, 1.0f - taken);
    }
    if (taken > 0.0f && taken < 1.0f)
        c.Glow(key, 60.0f, kBone, 0.5f * std::sin(taken * std::numbers::pi_v<float>));

    // The centre dot turns red on what can be taken.
    const Point centre{320.0f, 180.0f};
    const float offKey = std::hypot(key.x - centre.x, key.y - centre.y);
    const float lit = std::clamp(1.0f - (offKey - 6.0f) / 16.0f, 0.0f, 1.0f) * (1.0f - taken);
    c.Ring(centre, Lerp(7.0f, 10.0f, lit), 1.6f, lit > 0.5f ? kBlood : kBone, Lerp(0.45f, 0.9f, lit));
    c.FillCircle(centre, 2.6f, kBone, 0.95f);

    // The hand button lights up while the dot is on the key; a finger taps it.
    const Point button{566.0f, 290.0f};
    const float press = Smooth(4.05f, 4.2f, t) * (1.0f - Smooth(4.3f, 4.5f, t));
    const float radius = 34.0f * (1.0f - 0.08f * press);
    c.Glow(button, 70.0f, kBlood, 0.35f * lit);
    c.FillCircle(button, radius, kBlood, 0.85f * lit);
    c.Ring(button, radius, 2.5f, kBone, Lerp(0.3f, 0.9f, lit));
    DrawHand(c, Add(button, 0.0f, 2.0f), 0.9f * (1.0f - 0.08f * press), kBone, Lerp(0.3f, 1.0f, lit));
    const float ripple = Smooth(4.2f, 4.8f, t);
    if (ripple > 0.0f && ripple < 1.0f)
        c.Ring(button, Lerp(radius, 64.0f, ripple), 3.0f, kBone, 0.7f * (1.0f - ripple));
    const float fingerIn = Smooth(3.45f, 4.05f, t);
    const float fingerOut = Smooth(4.5f, 5.1f, t);
    if (fingerIn > 0.0f && fingerOut < 1.0f) {
        const Point from{700.0f, 420.0f};
        const Point at = fingerOut > 0.0f ? Lerp(button, from, fingerOut) : Lerp(from, button, fingerIn);
        DrawFinger(c, Add(at, 4.0f, 6.0f), press, 1.0f - fingerOut);
    }

    // "+ KEY" rises over the dot once it is taken.
    const float caption = Smooth(4.4f, 4.9f, t);
    if (caption > 0.0f) {
        const float scale = 5.0f;
        const float width = Canvas::TextWidth("+ KEY", scale);
        const float y = Lerp(118.0f, 100.0f, caption);
        c.Text(320.0f - width * 0.5f + 18.0f, y, scale, "+ KEY", kBone, caption);
        DrawKey(c, {320.0f - width * 0.5f - 22.0f, y + 16.0f}, 0.7f, kBlood, caption);
    }
    c.Vignette(0.55f);
    Fade(c, t, kGetKeyLength);
}

// ---- open_door: drag the key from the inventory strip onto the door; it swings open ----

constexpr float kOpenDoorLength = 7.5f;

void DrawOpenDoor(Canvas& c, float t) {
    c.Clear(kBlack);
    c.FillRect(0.0f, 0.0f, 640.0f, 318.0f, kWall);
    c.FillRect(0.0f, 318.0f, 640.0f, 360.0f, kFloor);
    c.Line({0.0f, 318.0f}, {640.0f, 318.0f}, 2.0f, kBone, 0.18f);
    for (int i = -4; i <= 4; ++i)
        c.Line({270.0f + static_cast<float>(i) * 90.0f, 318.0f},
               {270.0f + static_cast<float>(i) * 160.0f, 360.0f}, 1.5f, kBone, 0.07f);
    c.Glow({280.0f, 150.0f}, 260.0f, kLamp, 0.3f);

    // The doorway: dark beyond, a red light growing as the door opens.
    const float hingeX = 206.0f;
    const float leafWidth = 148.0f;
    const float leafTop = 66.0f;
    const float leafBottom = 316.0f;
    const float open = Smooth(4.6f, 6.2f, t);
    c.FillRect(hingeX - 12.0f, leafTop - 12.0f, hingeX + leafWidth + 12.0f, leafBottom + 2.0f, kBone, 0.2f);
    c.FillRect(hingeX, leafTop, hingeX + leafWidth, leafBottom, {0.01f, 0.008f, 0.008f});
    c.Glow({hingeX + leafWidth * 0.55f, 250.0f}, 150.0f, kBlood, 0.45f * open);

    // The leaf swings towards the viewer on its left hinge: its free edge comes closer and grows.
    const float angle = open * 1.35f;
    const float freeX = hingeX + leafWidth * std::cos(angle);
    const float grow = 24.0f * std::sin(angle);
    const std::array<Point, 4> leaf = {Point{hingeX, leafTop}, Point{freeX, leafTop - grow},
                                       Point{freeX, leafBottom + grow}, Point{hingeX, leafBottom}};
    const float shade = 1.0f - 0.45f * open;
    c.FillPolygon(leaf, {kWood.r * shade, kWood.g * shade, kWood.b * shade});
    const auto OnLeaf = [&](float u, float v) {
        const float x = Lerp(hingeX, freeX, u);
        return Point{x, Lerp(Lerp(leafTop, leafTop - grow, u), Lerp(leafBottom, leafBottom + grow, u), v)};
    };
    for (const float v0 : {0.08f, 0.55f}) {
        const std::array<Point, 4> panel = {OnLeaf(0.15f, v0), OnLeaf(0.85f, v0), OnLeaf(0.85f, v0 + 0.37f),
                                            OnLeaf(0.15f, v0 + 0.37f)};
        for (size_t i = 0; i < panel.size(); ++i)
            c.Line(panel[i], panel[(i + 1) % panel.size()], 1.5f, kBone, 0.14f);
    }
    const Point knob = OnLeaf(0.88f, 0.54f);

    // Where the drag goes: from the key's slot to the lock.
    const Point slot{590.0f, 76.0f};
    const Point lock{hingeX + leafWidth * 0.86f, leafTop + (leafBottom - leafTop) * 0.54f};
    const float reach = Smooth(0.6f, 1.4f, t);
    const float press = Smooth(1.4f, 1.65f, t) * (1.0f - Smooth(4.1f, 4.3f, t));
    const float drag = Smooth(1.75f, 3.6f, t);
    const float lift = Smooth(4.4f, 5.0f, t);
    const Point start{480.0f, 390.0f};
    Point finger = Lerp(start, slot, reach);
    if (drag > 0.0f) {
        // An arc that sags a little below the straight line, the way a thumb drags.
        finger = Lerp(slot, lock, drag);
        finger.y += 60.0f * std::sin(drag * std::numbers::pi_v<float>);
    }
    if (lift > 0.0f) finger = Lerp(lock, Add(lock, 40.0f, 110.0f), lift);

    const bool released = t >= 4.1f;
    const float hover = released ? 0.0f : Smooth(3.2f, 3.6f, t);
    if (hover > 0.0f)
        for (size_t i = 0; i < leaf.size(); ++i)
            c.Line(leaf[i], leaf[(i + 1) % leaf.size()], 3.0f, kBlood, 0.9f * hover);
    c.FillCircle(knob, 5.0f, kBone, 0.8f);
    const float used = Smooth(4.1f, 4.4f, t);
    if (used > 0.0f && used < 1.0f)
        c.Glow(knob, 50.0f, kBone, 0.6f * std::sin(used * std::numbers::pi_v<float>));

    // The inventory strip with four slots; the key waits in the first.
    c.FillRect(556.0f, 36.0f, 624.0f, 292.0f, kBone, 0.22f, 8.0f);
    c.FillRect(558.0f, 38.0f, 622.0f, 290.0f, {0.045f, 0.038f, 0.036f}, 1.0f, 7.0f);
    for (int i = 0; i < 4; ++i) {
        const float y = 52.0f + static_cast<float>(i) * 60.0f;
        const bool keySlot = i == 0 && used < 1.0f;
        c.FillRect(566.0f, y, 614.0f, y + 48.0f, keySlot ? kBlood : kBone,
                   keySlot ? 0.25f + 0.6f * press : 0.12f, 5.0f);
        c.FillRect(568.0f, y + 2.0f, 612.0f, y + 46.0f, {0.06f, 0.05f, 0.048f},
                   keySlot ? 1.0f - 0.7f * press : 1.0f, 4.0f);
    }
    // Until the drag starts the key sits in its slot; then it rides under the finger until it is let go.
    if (drag <= 0.0f) {
        DrawKey(c, Add(slot, -2.0f, -2.0f), 0.72f, kBone, 1.0f);
    } else if (used < 1.0f) {
        const Point icon = released ? Lerp(finger, lock, used) : Add(finger, -26.0f, -22.0f);
        DrawKey(c, icon, Lerp(0.9f, 0.4f, used), kBone, 1.0f - used);
        if (!released) DrawKey(c, Add(slot, -2.0f, -2.0f), 0.72f, kBone, 0.15f);
    }

    if (reach > 0.0f && lift < 1.0f) DrawFinger(c, finger, press, 1.0f - lift);
    const float ripple = Smooth(4.1f, 4.6f, t);
    if (ripple > 0.0f && ripple < 1.0f)
        c.Ring(lock, Lerp(14.0f, 48.0f, ripple), 3.0f, kBone, 0.7f * (1.0f - ripple));

    c.Vignette(0.55f);
    Fade(c, t, kOpenDoorLength);
}

constexpr TutorialClip kClips[] = {
    {"get_key", static_cast<int>(kGetKeyLength* kTutorialFrameRate), DrawGetKey},
    {"open_door", static_cast<int>(kOpenDoorLength* kTutorialFrameRate), DrawOpenDoor},
};

} // namespace

std::span<const TutorialClip> TutorialClips() {
    return kClips;
}

} // namespace tools::clips
