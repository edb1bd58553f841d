#pragma once

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/GameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::ui::testing {

using engine::core::GameObject;
using engine::core::SceneManager;
using engine::input::Input;
using engine::input::PointerEvent;

/// What the probes heard, as "object:Event" in order.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// Hears clicks only, so that other events bubble past it.
class ClickProbe : public engine::core::Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { Journal().push_back(GetName() + ":Click"); }
};

/// Hears every pointer event and keeps the drag deltas and positions it was given.
class PointerProbe : public engine::core::Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData& data) override {
        Note("Drag");
        deltas.push_back(data.delta);
        positions.push_back(data.position);
    }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }

    std::vector<glm::vec2> deltas;
    std::vector<glm::vec2> positions;

private:
    void Note(const char* what) { Journal().push_back(GetName() + ":" + what); }
};

/// A 1920x1080 screen (canvas scale 1, so canvas units are pixels and screen y = 1080 - canvas y) with
/// the UI event system in the frame loop.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Shutdown();
        engine::platform::GameLoop::Reset();
        engine::core::Time::Reset();
        engine::core::Application::Reset();
        Input::Reset();
        EventSystem::Reset();
        RectTransform::SetCanvasSize({1920.0f, 1080.0f});
        Journal().clear();
        engine::platform::GameLoop::AddSystem(engine::platform::GameLoop::Phase::Input,
                                              [] { Input::BeginFrame(); });
        EventSystem::Install();
    }
    void TearDown() override {
        SceneManager::Shutdown();
        engine::platform::GameLoop::Reset();
        EventSystem::Reset();
        Input::Reset();
    }

    GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject& go = SceneManager::CreateObject(name);
        go.AddComponent<RectTransform>();
        go.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return go;
    }
    /// A centre-anchored rectangle at `position` (canvas units from the parent's centre) of `size`.
    GameObject& MakeRect(const std::string& name, GameObject& parent, glm::vec2 position, glm::vec2 size) {
        GameObject& go = SceneManager::CreateObject(name, &parent.transform());
        RectTransform& rect = go.AddComponent<RectTransform>();
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return go;
    }
    /// As MakeRect, with an Image that catches pointers.
    GameObject& MakeImage(const std::string& name, GameObject& parent, glm::vec2 position, glm::vec2 size) {
        GameObject& go = MakeRect(name, parent, position, size);
        go.AddComponent<Image>();
        return go;
    }
    static RectTransform& RectOf(GameObject& go) { return *go.GetComponent<RectTransform>(); }
    /// Screen pixel of a canvas point given from the screen's centre (y up), at scale 1.
    static glm::vec2 Screen(glm::vec2 fromCentre) { return {960.0f + fromCentre.x, 540.0f - fromCentre.y}; }

    static void Feed(PointerEvent::Phase phase, glm::vec2 screen, int id = 0) {
        Input::FeedPointer({phase, screen, id});
    }
    static void Frame() { engine::platform::GameLoop::Step(1.0f / 60.0f); }
    /// A press and a release at one screen point, in one frame.
    static void Tap(glm::vec2 screen, int id = 0) {
        Feed(PointerEvent::Phase::Down, screen, id);
        Feed(PointerEvent::Phase::Up, screen, id);
        Frame();
    }
    static std::vector<std::string> TakeJournal() {
        std::vector<std::string> out;
        out.swap(Journal());
        return out;
    }
};

} // namespace engine::ui::testing
