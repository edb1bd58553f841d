#include "game/core/house/HousePalette.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Shader.h"

#include <cstdio>

namespace scripts::general {
namespace {

using engine::render::Material;
using Kind = engine::render::ProceduralTextures::Kind;

/// A textured surface; `tilesPerMetre` repeats of the texture per metre of world-projected texture space.
std::shared_ptr<Material> Textured(Kind kind, float tilesPerMetre, glm::vec3 tint, float gloss,
                                   std::uint32_t seed = 1) {
    auto m = std::make_shared<Material>();
    m->mainTexture = engine::render::ProceduralTextures::Get(kind, 256, seed);
    m->mainTextureScale = glm::vec2(tilesPerMetre);
    m->color = glm::vec4(tint, 1.0f);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

std::shared_ptr<Material> Plain(glm::vec3 color, float gloss) {
    auto m = std::make_shared<Material>();
    m->color = glm::vec4(color, 1.0f);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

std::shared_ptr<Material> Glowing(glm::vec3 color, glm::vec3 emission) {
    auto m = std::make_shared<Material>();
    m->color = glm::vec4(color, 1.0f);
    m->EnableKeyword("_EMISSION");
    m->SetColor("_EmissionColor", glm::vec4(emission, 1.0f));
    return m;
}

} // namespace

HousePalette::HousePalette() {
    // Old boards, faded paper and damp plaster: everything is a little darker and browner than new.
    materials_["planks"] = Textured(Kind::WoodPlanks, 1.25f, {0.62f, 0.5f, 0.42f}, 0.3f);
    materials_["darkplanks"] = Textured(Kind::WoodPlanks, 1.1f, {0.38f, 0.3f, 0.26f}, 0.25f, 2);
    materials_["wallpaper"] = Textured(Kind::Wallpaper, 1.25f, {0.78f, 0.7f, 0.56f}, 0.1f);
    materials_["redwallpaper"] = Textured(Kind::Wallpaper, 1.25f, {0.72f, 0.36f, 0.32f}, 0.1f, 3);
    materials_["greenwallpaper"] = Textured(Kind::Wallpaper, 1.0f, {0.42f, 0.55f, 0.45f}, 0.1f, 4);
    materials_["plaster"] = Textured(Kind::Plaster, 0.5f, {0.62f, 0.6f, 0.54f}, 0.05f);
    materials_["stone"] = Textured(Kind::Stone, 0.6f, {0.55f, 0.54f, 0.52f}, 0.08f);
    materials_["tiles"] = Textured(Kind::Stone, 1.2f, {0.72f, 0.74f, 0.72f}, 0.45f, 5);
    materials_["metal"] = Textured(Kind::Metal, 1.0f, {0.55f, 0.56f, 0.6f}, 0.7f);
    materials_["rust"] = Textured(Kind::Rust, 0.7f, {0.7f, 0.6f, 0.55f}, 0.3f);
    materials_["wood"] = Textured(Kind::WoodPlanks, 2.0f, {0.55f, 0.4f, 0.3f}, 0.35f, 6);
    materials_["darkwood"] = Textured(Kind::WoodPlanks, 2.0f, {0.3f, 0.2f, 0.15f}, 0.4f, 7);
    materials_["fabric"] = Plain({0.32f, 0.1f, 0.1f}, 0.05f);
    materials_["linen"] = Plain({0.55f, 0.52f, 0.46f}, 0.05f);
    materials_["brass"] = Plain({0.6f, 0.45f, 0.2f}, 0.8f);
    materials_["iron"] = Textured(Kind::Metal, 2.0f, {0.25f, 0.25f, 0.27f}, 0.6f, 8);
    materials_["porcelain"] = Plain({0.75f, 0.74f, 0.7f}, 0.75f);
    materials_["canvas"] = Plain({0.35f, 0.3f, 0.22f}, 0.1f);
    materials_["paper"] = Plain({0.72f, 0.68f, 0.56f}, 0.05f);
    materials_["black"] = Plain({0.03f, 0.025f, 0.02f}, 0.1f);
    materials_["bone"] = Plain({0.6f, 0.56f, 0.46f}, 0.2f);
    materials_["wax"] = Plain({0.8f, 0.76f, 0.62f}, 0.3f);
    materials_["flame"] = Glowing({1.0f, 0.7f, 0.3f}, {1.0f, 0.62f, 0.22f});
    materials_["bulb"] = Glowing({1.0f, 0.85f, 0.6f}, {1.0f, 0.75f, 0.45f});
    materials_["moonglass"] = Glowing({0.08f, 0.1f, 0.16f}, {0.1f, 0.14f, 0.24f});
    materials_["ember"] = Glowing({0.3f, 0.08f, 0.02f}, {0.55f, 0.16f, 0.04f});
    materials_["earth"] = Plain({0.07f, 0.06f, 0.05f}, 0.02f);
    // Faint cold light added over whatever is behind it: the shafts under the windows.
    auto beam = std::make_shared<Material>(engine::render::Shader::Find("Unlit"));
    beam->color = {0.32f, 0.4f, 0.6f, 0.12f};
    beam->blendMode = engine::render::BlendMode::Additive;
    beam->doubleSided = true;
    materials_["moonbeam"] = beam;
    auto shade = Plain({0.42f, 0.22f, 0.12f}, 0.05f);
    shade->doubleSided = true;
    materials_["lampshade"] = shade;
    materials_["chalk"] = Glowing({0.75f, 0.75f, 0.7f}, {0.08f, 0.08f, 0.075f});
    materials_["greenchalk"] = Glowing({0.25f, 0.7f, 0.3f}, {0.03f, 0.1f, 0.04f});
    materials_["blood"] = Plain({0.42f, 0.03f, 0.02f}, 0.6f);
    materials_["crayonred"] = Plain({0.75f, 0.1f, 0.08f}, 0.05f);
    materials_["crayonblue"] = Plain({0.12f, 0.2f, 0.55f}, 0.05f);
    materials_["zinc"] = Plain({0.78f, 0.78f, 0.76f}, 0.3f);
}

const std::shared_ptr<Material>& HousePalette::Get(const std::string& surface) {
    const auto it = materials_.find(surface);
    if (it != materials_.end()) return it->second;
    engine::core::Log::Warning("HOUSE: unknown surface \"" + surface + "\", drawn as plaster");
    return materials_["plaster"];
}

const std::shared_ptr<Material>& HousePalette::Glow(glm::vec3 color) {
    char key[64];
    std::snprintf(key, sizeof key, "%.3f %.3f %.3f", color.x, color.y, color.z);
    auto& m = glows_[key];
    if (!m) m = Glowing(glm::min(color, glm::vec3(1.0f)), color);
    return m;
}

} // namespace scripts::general
