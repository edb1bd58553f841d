/*
 * Keeps one process-wide window size and full-screen state, shared by the static methods.
 * SetFullScreen only stores a request, so fullScreen() keeps its old answer until ReportFullScreen
 * records the window's state.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <utility>

namespace engine::render {
namespace {
struct ScreenState {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    // -1 means no request, 0 leave, 1 enter; a newer request replaces an untaken one.
    int request = -1;
};
ScreenState& S() {
    static ScreenState state;
    return state;
}
} // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
glm::vec2 Screen::size() {
    return {static_cast<float>(S().width), static_cast<float>(S().height)};
}
void Screen::SetSize(int width, int height) {
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}
bool Screen::fullScreen() {
    return S().fullScreen;
}
void Screen::SetFullScreen(bool fullScreen) {
    S().request = fullScreen ? 1 : 0;
}
void Screen::ReportFullScreen(bool fullScreen) {
    S().fullScreen = fullScreen;
}
int Screen::TakeFullScreenRequest() {
    return std::exchange(S().request, -1);
}

} // namespace engine::render
