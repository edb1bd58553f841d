#pragma once

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/GameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::physics::testing {

/// Records the trigger events its object receives as "Enter:Other" / "Exit:Other" into a journal that
/// outlives the object.
class TriggerProbe : public core::Component {
public:
    explicit TriggerProbe(std::vector<std::string>& journal) : journal_(&journal) {}
    void OnTriggerEnter(Collider& other) override { journal_->push_back("Enter:" + other.GetName()); }
    void OnTriggerExit(Collider& other) override { journal_->push_back("Exit:" + other.GetName()); }

private:
    std::vector<std::string>* journal_;
};

/// Builds small worlds of boxes in the scene of surviving objects and clears everything afterwards.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::SceneManager::Shutdown();
        platform::GameLoop::Reset();
        core::Time::Reset();
    }
    void TearDown() override {
        core::SceneManager::Shutdown();
        platform::GameLoop::Reset();
        Physics::queriesHitTriggers = true;
        EXPECT_EQ(Physics::colliderCount(), 0) << "colliders outlived their objects";
    }

    core::GameObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                          const glm::vec3& euler = glm::vec3(0.0f), int layer = 0) {
        core::GameObject& go = core::SceneManager::CreateObject(name);
        go.SetLayer(layer);
        go.transform().SetPosition(position);
        go.transform().SetEulerAngles(euler);
        go.AddComponent<BoxCollider>(glm::vec3(0.0f), size);
        return go;
    }
};

} // namespace engine::physics::testing
