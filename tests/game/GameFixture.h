/*
 * Gives game tests a common start by resetting the process-wide scene, tween, time, preference and
 * state managers, then loading an empty scene. Helpers add objects to it and advance it by fixed
 * steps. A derived fixture that overrides SetUp or TearDown has to call the version here as well,
 * or state leaks between tests.
 */
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/GameLoop.h"
#include "engine/tween/TweenEngine.h"
#include "game/core/GameStateManager.h"
#include "game/core/MenuStateManager.h"

#include <gtest/gtest.h>

/// A fresh process with an empty scene loaded: frames step at 60 Hz through the real game loop.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace engine::core;
        SceneManager::Shutdown();
        engine::tween::Tweens().KillAll();
        Time::Reset();
        Time::SetTimeScale(1.0f);
        Application::Reset();
        // Saved settings would otherwise carry over from one test to the next.
        Prefs::Shared().DeleteAll();
        scripts::general::GameStateManager::Reset();
        scripts::general::MenuStateManager::Reset();
        SceneManager::Register(9, "fixture", [](Scene&) { return true; });
        SceneManager::LoadSceneNow(9);
    }
    void TearDown() override {
        engine::core::SceneManager::Shutdown();
        engine::tween::Tweens().KillAll();
        engine::core::Time::SetTimeScale(1.0f);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::platform::GameLoop::Step(1.0f / 60.0f);
    }
    // Adding 0.5 rounds to the nearest whole frame: 0.99 s is 59.4 frames and runs 59.
    static void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    static engine::core::GameObject& Make(const char* name, engine::core::Transform* parent = nullptr) {
        return engine::core::SceneManager::CreateObject(name, parent);
    }
};
