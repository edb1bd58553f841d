/*
 * Holds the scene-wide ambient light and fog values and puts them back to their defaults.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/CellCulling.h"
#include "engine/render/StoreyCulling.h"

namespace engine::render {

glm::vec3 RenderSettings::ambientLight{0.2f};
bool RenderSettings::fog = false;
glm::vec3 RenderSettings::fogColor{0.5f};
FogMode RenderSettings::fogMode = FogMode::Linear;
float RenderSettings::fogStartDistance = 0.0f;
float RenderSettings::fogEndDistance = 300.0f;
float RenderSettings::fogDensity = 0.01f;

// The values repeat the initialisers above, so change both together; the two Clear calls drop
// culling data kept outside this class.
void RenderSettings::Reset() {
    ambientLight = glm::vec3(0.2f);
    fog = false;
    fogColor = glm::vec3(0.5f);
    fogMode = FogMode::Linear;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    fogDensity = 0.01f;
    StoreyCulling::Clear();
    CellCulling::Clear();
}

} // namespace engine::render
