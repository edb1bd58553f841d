#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

/// Keys the game reads. Names (for scripts and settings) are the enumerator names: "W", "Tab", "Escape".
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Return, Escape, Tab, Backspace, LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt,
    Up, Down, Left, Right,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

std::string_view KeyName(Key key);
std::optional<Key> ParseKey(std::string_view name);

/// A pointer (the mouse's left button or one touch) as the UI sees it, in screen pixels, top-left origin.
struct PointerEvent {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Down;
    glm::vec2 position{0.0f};
    int id = 0;
};

/// How the cursor is held: free, locked to the window's centre and hidden (mouse look), or kept inside the
/// window.
enum class CursorLockMode { None, Locked, Confined };

/// Buttons of a game controller the game knows. Pressing one presses a key (see ControllerKey).
enum class ControllerButton { A, B, X, Y, Back, Start };

/// The key a controller button presses: A → E (use), B → Escape (back), X → I (inventory),
/// Y → Tab, Back → Tab, Start → Escape (pause).
Key ControllerKey(ControllerButton button);

/// Keyboard, mouse, pointer and controller state of the running frame. The platform (window events or a
/// script) feeds events between frames; BeginFrame turns them into this frame's state.
class Input {
public:
    /// Mouse axis units per pixel of motion ("Mouse X"/"Mouse Y").
    static constexpr float kMouseAxisPerPixel = 0.1f;
    /// "Mouse X"/"Mouse Y" units per second a fully deflected right stick gives (as 600 pixels a second of
    /// mouse motion would).
    static constexpr float kStickLookPerSecond = 60.0f;
    /// Stick deflections below this (0..1) count as centred.
    static constexpr float kStickDeadZone = 0.2f;

    /// A named axis of this frame: "Horizontal" (A/D, Left/Right arrows and the left stick, -1..1, right
    /// positive), "Vertical" (W/S, Up/Down arrows and the left stick, -1..1, forward positive), "Mouse X" and
    /// "Mouse Y" (mouse motion × kMouseAxisPerPixel plus the right stick; x right and y up positive).
    /// Unknown names give 0.
    static float GetAxis(std::string_view name);
    /// Held down now.
    static bool GetKey(Key key);
    /// Went down during this frame.
    static bool GetKeyDown(Key key);
    /// Went up during this frame.
    static bool GetKeyUp(Key key);
    /// Mouse motion of this frame, pixels (x right, y down).
    static glm::vec2 mouseDelta();
    /// Last known pointer position, pixels.
    static glm::vec2 mousePosition();
    /// Pointer events of this frame, in the order they happened.
    static const std::vector<PointerEvent>& pointerEvents();
    /// Whether the cursor is locked to the window's centre (mouse look).
    static bool cursorLocked();
    static void SetCursorLocked(bool locked);
    static CursorLockMode cursorLockState();
    static void SetCursorLockState(CursorLockMode mode);
    /// Whether the system cursor shows over the window (a locked cursor never shows).
    static bool cursorVisible();
    static void SetCursorVisible(bool visible);
    /// Position of a controller stick after the dead zone, each axis -1..1 (x right, y up); 0 left, 1 right.
    static glm::vec2 stick(int index);

    // Feeding, by the platform.
    static void FeedKey(Key key, bool down);
    static void FeedMouseMove(glm::vec2 delta);
    static void FeedPointer(const PointerEvent& event);
    /// Where the mouse is now (pixels, top-left origin), without a pointer event (hovering).
    static void FeedMousePosition(glm::vec2 position);
    /// A controller stick's raw deflection, each axis -1..1 (x right, y up); 0 left stick, 1 right stick.
    static void FeedStick(int index, glm::vec2 value);
    static void FeedControllerButton(ControllerButton button, bool down);
    /// Turns what was fed since the last frame into this frame's state.
    static void BeginFrame();
    /// Everything released and forgotten; for scene changes in tests and focus loss.
    static void Reset();
};

} // namespace engine::input
