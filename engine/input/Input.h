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

/// Keyboard, mouse and pointer state of the running frame. The platform (window events or a script) feeds
/// events between frames; BeginFrame turns them into this frame's state.
class Input {
public:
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

    // Feeding, by the platform.
    static void FeedKey(Key key, bool down);
    static void FeedMouseMove(glm::vec2 delta);
    static void FeedPointer(const PointerEvent& event);
    /// Turns what was fed since the last frame into this frame's state.
    static void BeginFrame();
    /// Everything released and forgotten; for scene changes in tests and focus loss.
    static void Reset();
};

} // namespace engine::input
