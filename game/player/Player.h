#pragma once

#include "engine/core/Object.h"
#include "engine/nav/NavMeshPath.h"
#include "game/core/ComponentWithGet.h"
#include "game/core/IOnGameStateChanged.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::render {
class Camera;
}
namespace scripts::vesk {
class Vesk;
class Vignette;
} // namespace scripts::vesk

namespace scripts::player {

/// The player as a living person: his first-person camera, the lives left and where he woke up. The camera
/// renders only in free play, in an item close-up and during a video tutorial.
class Player : public general::ComponentWithGet<Player>, public bindings::IOnGameStateChanged {
public:
    /// The first-person camera, a child of the body.
    engine::render::Camera* cam = nullptr;
    /// The proximity vignettes (on the first-person camera).
    std::vector<vesk::Vignette*> vignettes;
    /// Lives left: 1 until the body starts, then 3 (1 in hardcore); one less per kill.
    int lives = 1;
    /// Walking distance from the monster to the player, metres; 500 while no path is known.
    float distanceToVesk = 500.0f;

    /// The maximum lives of the stored difficulty: 1 in hardcore, else 3.
    static int MaxLives();
    /// Adds `delta` to the lives (a kill passes -1) and reports the new count to the trace.
    void ChangeLives(int delta);
    /// Back to the pose the body had when the scene started.
    void ResetPos();
    /// Sets the strength of every vignette in `vignettes`.
    void SetVignettesPower(float power);
    void OnGameStateChanged(general::GameState state) override;

    const glm::vec3& startPosition() const { return startPos; }

protected:
    void Start() override;
    /// Measures the monster's walking distance in free play, hiding and waking.
    void Update() override;

private:
    /// The monster, looked up at start; empty once it has been removed.
    engine::core::Ref<vesk::Vesk> vesk;
    /// Reused for the per-frame path query.
    engine::nav::NavMeshPath veskPath;
    glm::vec3 startPos{0.0f};
    glm::vec3 startRot{0.0f};
};

} // namespace scripts::player
