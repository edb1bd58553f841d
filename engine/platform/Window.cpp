/*
 * Wraps an SDL window with an OpenGL 3.3 core context and is where SDL events enter the engine.
 * Open builds the window step by step and returns null with a one-line error if a required step
 * fails. PollEvents then drains the queue, translating keys, mouse, touches and controllers for
 * the InputRouter, and afterwards applies pending full screen and cursor changes. Focus state and
 * its listeners are process-wide rather than per window. Screen and the UI canvas are given the
 * new size whenever the window's size is read again.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/InputRouter.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::platform {
namespace {

using engine::input::Key;

// Starts true, so hasFocus answers true even before a window has opened.
bool focused = true;
// Built on first use, so a listener may be added during static initialisation. The map is ordered
// by id, so listeners are told in the order they were added.
std::map<int, std::function<void(bool)>>& FocusListeners() {
    static std::map<int, std::function<void(bool)>> listeners;
    return listeners;
}
int nextListenerId = 1;

// Scancodes name physical key positions, so the mapping does not change with the keyboard layout.
// The range cases need the letters, Num1 to Num9 and F1 to F12 to be consecutive in Key:
// SDL_SCANCODE_C is A plus 2 and becomes Key::A plus 2. SDL places 0 after 9, so it has a case of
// its own.
std::optional<Key> MapScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
    case SDL_SCANCODE_0:
        return Key::Num0;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Return;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightCtrl;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    default:
        return std::nullopt;
    }
}

std::optional<engine::input::ControllerButton> MapButton(Uint8 b) {
    using engine::input::ControllerButton;
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        return ControllerButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return ControllerButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return ControllerButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return ControllerButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return ControllerButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return ControllerButton::Start;
    default:
        return std::nullopt;
    }
}

void SetFocus(bool now) {
    if (focused == now) return;
    // Set before the listeners run, so hasFocus already agrees with what they are told.
    focused = now;
    // Listeners may remove themselves while being told.
    const auto listeners = FocusListeners();
    // Because this walks a copy, a listener removed by an earlier one is still called in this
    // round.
    for (const auto& [id, listener] : listeners)
        listener(now);
}

} // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    InputRouter router;
    std::vector<SDL_GameController*> controllers;
    bool vsync = false;
    // The applied fields hold the cursor state last sent to SDL; ApplyCursorState compares against
    // them, so they must change together with SDL's state.
    bool appliedRelative = false;
    bool appliedGrab = false;
    bool appliedVisible = true;

    // Also runs for a window that Open gave up on halfway, hence the null checks. Controllers are
    // closed before their subsystem quits, and the context goes before the window it belongs to.
    ~Impl() {
        for (SDL_GameController* c : controllers)
            SDL_GameControllerClose(c);
        if (SDL_GetRelativeMouseMode()) SDL_SetRelativeMouseMode(SDL_FALSE);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void UpdateSizes() {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        engine::render::Screen::SetSize(w, h);
        // The canvas is kept at least 1 by 1, even if SDL reports a zero side.
        engine::ui::RectTransform::SetCanvasSize(
            {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))});
        // SDL_WINDOW_FULLSCREEN_DESKTOP contains the bit of SDL_WINDOW_FULLSCREEN, so a non-zero
        // result covers both kinds of full screen.
        engine::render::Screen::ReportFullScreen(
            (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
    }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
    // Listeners that were told of a focus loss hear that it is over. This runs before impl_ is
    // destroyed, so the SDL window still exists while they are called.
    SetFocus(true);
}

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
    // The driver hint has to be set before video starts, and that happens once per process, so it
    // has no effect on the driver in later calls.
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Touches arrive as touches only; the router makes pointers of them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL's video and the GL driver stay loaded for the rest of the process once a window has opened:
    // unloading the driver with each window costs a reload and leaves leak checkers looking at the unloaded
    // driver's memory. So the first window's video driver is the process's.
    static const bool videoReady = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    // The static remembers a failure as well: later calls end here without trying again.
    if (!videoReady) {
        error = std::string("no display for the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    // From here on an early return destroys w, which frees whatever has been created so far.
    std::unique_ptr<Window> w(new Window());
    // SDL falls back to its offscreen driver when there is no display; a window nobody can see is only
    // wanted when asked for (tests, screenshots).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // This also refuses a visible window after an offscreen one in the same process, since the
    // first driver stays loaded.
    if (!options.offscreen && driver && std::string_view(driver) == "offscreen" &&
        !(asked && std::string_view(asked) == "offscreen")) {
        error = "no display to open the window on (set DISPLAY, or SDL_VIDEODRIVER=offscreen to draw without "
                "one)";
        return nullptr;
    }
    // Not fatal: the window still works with keyboard, mouse and touch.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::core::Log::Warning(std::string("WINDOW: no game controllers: ") + SDL_GetError());

    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int width = std::clamp(options.width, 1, 16384);
    const int height = std::clamp(options.height, 1, 16384);
    w->impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, flags);
    if (!w->impl_->window) {
        error = std::string("cannot open a window with OpenGL (") + SDL_GetError() + ")";
        return nullptr;
    }
    w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
    if (!w->impl_->context) {
        error = std::string("no OpenGL 3.3 core context on this system (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Needs the context just made current by SDL_GL_CreateContext. epoxy reports major times 10
    // plus minor, so 33 is 3.3 and 21 would be printed as 2.1.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        error = "no OpenGL 3.3 core context on this system (got " + std::to_string(epoxy_gl_version() / 10) +
                "." + std::to_string(epoxy_gl_version() % 10) + ")";
        return nullptr;
    }
    // Records what the driver accepted, not what was asked for; vsyncActive returns this.
    w->impl_->vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    // Turned off explicitly, because a new context may start with a swap interval of 1.
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    // The size obtained can differ from the one requested, for example in full screen, so it is
    // read back from SDL.
    w->impl_->UpdateSizes();
    // Assigned directly rather than through SetFocus, so listeners are not called for a new
    // window.
    focused = true;
    return w;
}

// Returns false once a quit or close event was seen, but still handles the rest of the queue and
// leaves the window open; closing it is up to the caller.
bool Window::PollEvents() {
    Impl& s = *impl_;
    InputRouter& router = s.router;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                s.UpdateSizes();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                s.UpdateSizes();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                SetFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // The releases are fed before the listeners hear of the loss.
                router.FocusLost();
                SetFocus(false);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                open = false;
                break;
            default:
                break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // Without the repeat check, holding F11 would keep flipping the mode. The key is still
            // passed on to the router below.
            if (down && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11)
                SetFullScreen(!fullScreen());
            if (auto key = MapScancode(e.key.keysym.scancode)) router.Key(*key, down, e.key.repeat != 0);
            break;
        }
        case SDL_MOUSEMOTION:
            // Mouse events that SDL makes from touches are skipped, or one finger would act as
            // both pointer 0 and a touch pointer.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            router.MouseMotion({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                               {static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // The router knows the left button as 1; the others become 0, which it ignores.
            router.MouseButton(e.button.button == SDL_BUTTON_LEFT ? 1 : 0, e.type == SDL_MOUSEBUTTONDOWN,
                               {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const glm::vec2 size = engine::render::Screen::size();
            const InputRouter::TouchPhase phase = e.type == SDL_FINGERDOWN ? InputRouter::TouchPhase::Down
                                                  : e.type == SDL_FINGERUP ? InputRouter::TouchPhase::Up
                                                                           : InputRouter::TouchPhase::Move;
            // SDL gives touch positions as fractions of the window, so (0.5, 0.5) on a 1280 by 720
            // screen becomes (640, 360).
            router.Touch(static_cast<std::int64_t>(e.tfinger.fingerId), phase,
                         glm::vec2(e.tfinger.x, e.tfinger.y) * size);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is a device index; for a removed one it is an instance
            // id, so the removal below compares instance ids.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) s.controllers.push_back(c);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = s.controllers.begin(); it != s.controllers.end(); ++it) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    s.controllers.erase(it);
                    break;
                }
            }
            // The controllers share one pair of sticks. A stick held over while the last one is
            // unplugged would otherwise stay deflected, so the axes are centred.
            if (s.controllers.empty()) {
                for (auto axis : {InputRouter::StickAxis::LeftX, InputRouter::StickAxis::LeftY,
                                  InputRouter::StickAxis::RightX, InputRouter::StickAxis::RightY})
                    router.ControllerAxis(axis, 0.0f);
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // The raw range is -32768 to 32767, so full negative comes out slightly below -1 and
            // the router clamps it.
            const float v = static_cast<float>(e.caxis.value) / 32767.0f;
            switch (e.caxis.axis) {
            case SDL_CONTROLLER_AXIS_LEFTX:
                router.ControllerAxis(InputRouter::StickAxis::LeftX, v);
                break;
            case SDL_CONTROLLER_AXIS_LEFTY:
                router.ControllerAxis(InputRouter::StickAxis::LeftY, v);
                break;
            case SDL_CONTROLLER_AXIS_RIGHTX:
                router.ControllerAxis(InputRouter::StickAxis::RightX, v);
                break;
            case SDL_CONTROLLER_AXIS_RIGHTY:
                router.ControllerAxis(InputRouter::StickAxis::RightY, v);
                break;
            default:
                break;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto b = MapButton(e.cbutton.button))
                router.ControllerButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
        }
    }
    // A negative value means no request; 1 asks for full screen and other values for a window. A
    // request that matches the present state is skipped.
    const int request = engine::render::Screen::TakeFullScreenRequest();
    if (request >= 0 && (request == 1) != fullScreen()) SetFullScreen(request == 1);
    // Runs on each poll, after the events, so it picks up focus changes from this batch.
    ApplyCursorState();
    return open;
}

void Window::ApplyCursorState() {
    Impl& s = *impl_;
    using engine::input::CursorLockMode;
    using engine::input::Input;
    // Only a focused window holds the mouse; the lock comes back with the focus.
    const bool relative = focused && Input::cursorLockState() == CursorLockMode::Locked;
    const bool grab = focused && Input::cursorLockState() == CursorLockMode::Confined;
    const bool visible = Input::cursorVisible();
    // SDL is called just when the wanted state differs from the one last applied, not on each
    // frame.
    if (relative != s.appliedRelative) {
        SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
        s.appliedRelative = relative;
    }
    if (grab != s.appliedGrab) {
        SDL_SetWindowGrab(s.window, grab ? SDL_TRUE : SDL_FALSE);
        s.appliedGrab = grab;
    }
    if (visible != s.appliedVisible) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        s.appliedVisible = visible;
    }
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(impl_->window);
}

glm::ivec2 Window::size() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

// Real pixels, which can exceed size() on high-DPI displays. A minimized window gives 0 by 0.
glm::ivec2 Window::drawableSize() const {
    if (minimized()) return {0, 0};
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

bool Window::minimized() const {
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool Window::fullScreen() const {
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullScreen(bool on) {
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        engine::core::Log::Warning(std::string("WINDOW: cannot change full screen: ") + SDL_GetError());
    // Done after a failure too, so Screen reports the mode the window is really in.
    impl_->UpdateSizes();
}

bool Window::vsyncActive() const {
    return impl_->vsync;
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(impl_->window);
    // 0 stands for unknown, which is also what SDL reports for an unspecified rate.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

std::string Window::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

bool Window::hasFocus() {
    return focused;
}

// The listener hears changes only, not the present state; hasFocus gives that. Ids count up and
// are not reused after a removal.
int Window::AddFocusListener(std::function<void(bool)> listener) {
    const int id = nextListenerId++;
    FocusListeners().emplace(id, std::move(listener));
    return id;
}

void Window::RemoveFocusListener(int id) {
    FocusListeners().erase(id);
}

} // namespace engine::platform
