/*
 * Fills a table of named finishes, each pairing a material pointer with a tint. The constructor
 * makes the materials first and then hands the same pointer to several names, so changing one
 * material changes every name that uses it, while changing a tint affects one name alone. Get
 * looks names up and stores a plaster entry for a name it lacks, so the table can grow after
 * construction.
 */
#include "game/core/house/HousePalette.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Shader.h"

#include <set>

namespace scripts::general {
namespace {

using engine::render::Material;
using Kind = engine::render::ProceduralTextures::Kind;

/// A textured finish; `tilesPerMetre` repeats of the texture per metre of world-projected texture space.
std::shared_ptr<Material> Textured(Kind kind, float tilesPerMetre, float gloss, std::uint32_t seed = 1) {
    auto m = std::make_shared<Material>();
    m->mainTexture = engine::render::ProceduralTextures::Get(kind, 256, seed);
    // One number fills both axes, so the repeats are square: 1.25 per metre makes one repeat 0.8 m
    // wide.
    m->mainTextureScale = glm::vec2(tilesPerMetre);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// Has no texture, so finishes built on it differ by the tint stored beside them.
std::shared_ptr<Material> Plain(float gloss) {
    auto m = std::make_shared<Material>();
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// The colour sits in the material itself, which is why the entries using it carry a white tint.
std::shared_ptr<Material> Glowing(glm::vec3 color, glm::vec3 emission) {
    auto m = std::make_shared<Material>();
    m->color = glm::vec4(color, 1.0f);
    m->EnableKeyword("_EMISSION");
    m->SetColor("_EmissionColor", glm::vec4(emission, 1.0f));
    return m;
}

glm::vec4 Rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

} // namespace

HousePalette::HousePalette() {
    // Old boards, faded paper and damp plaster: everything a little darker and browner than new.
    const auto boards = Textured(Kind::WoodPlanks, 1.25f, 0.3f);
    // Same kind of texture as the boards but with its own seed, scale and gloss, so it needs a
    // separate material.
    const auto grain = Textured(Kind::WoodPlanks, 2.0f, 0.35f, 6);
    const auto paper = Textured(Kind::Wallpaper, 1.25f, 0.1f);
    const auto plaster = Textured(Kind::Plaster, 0.5f, 0.05f);
    const auto stone = Textured(Kind::Stone, 0.6f, 0.08f);
    const auto tiles = Textured(Kind::Stone, 1.2f, 0.45f, 5);
    const auto metal = Textured(Kind::Metal, 1.5f, 0.65f);
    const auto rust = Textured(Kind::Rust, 0.7f, 0.3f);
    const auto matte = Plain(0.12f);
    const auto glossy = Plain(0.75f);
    surfaces_["planks"] = {boards, Rgb(0.7f, 0.56f, 0.46f)};
    surfaces_["darkplanks"] = {boards, Rgb(0.45f, 0.35f, 0.3f)};
    surfaces_["wallpaper"] = {paper, Rgb(0.85f, 0.76f, 0.6f)};
    surfaces_["redwallpaper"] = {paper, Rgb(0.8f, 0.42f, 0.36f)};
    surfaces_["greenwallpaper"] = {paper, Rgb(0.5f, 0.64f, 0.52f)};
    surfaces_["plaster"] = {plaster, Rgb(0.7f, 0.68f, 0.6f)};
    surfaces_["stone"] = {stone, Rgb(0.62f, 0.6f, 0.57f)};
    surfaces_["tiles"] = {tiles, Rgb(0.78f, 0.8f, 0.78f)};
    surfaces_["metal"] = {metal, Rgb(0.62f, 0.63f, 0.67f)};
    surfaces_["iron"] = {metal, Rgb(0.3f, 0.3f, 0.32f)};
    surfaces_["rust"] = {rust, Rgb(0.75f, 0.65f, 0.6f)};
    surfaces_["wood"] = {grain, Rgb(0.62f, 0.46f, 0.34f)};
    surfaces_["darkwood"] = {grain, Rgb(0.36f, 0.25f, 0.19f)};
    surfaces_["fabric"] = {matte, Rgb(0.26f, 0.08f, 0.07f)};
    surfaces_["linen"] = {matte, Rgb(0.6f, 0.57f, 0.5f)};
    surfaces_["canvas"] = {matte, Rgb(0.38f, 0.33f, 0.25f)};
    surfaces_["paper"] = {matte, Rgb(0.78f, 0.74f, 0.62f)};
    surfaces_["black"] = {matte, Rgb(0.035f, 0.03f, 0.025f)};
    surfaces_["earth"] = {matte, Rgb(0.07f, 0.06f, 0.05f)};
    surfaces_["chalk"] = {matte, Rgb(0.85f, 0.85f, 0.8f)};
    surfaces_["greenchalk"] = {matte, Rgb(0.3f, 0.8f, 0.35f)};
    surfaces_["driedblood"] = {matte, Rgb(0.12f, 0.012f, 0.008f)};
    surfaces_["crayonred"] = {matte, Rgb(0.8f, 0.12f, 0.09f)};
    surfaces_["crayonblue"] = {matte, Rgb(0.14f, 0.22f, 0.6f)};
    surfaces_["brass"] = {glossy, Rgb(0.62f, 0.47f, 0.22f)};
    surfaces_["porcelain"] = {glossy, Rgb(0.78f, 0.77f, 0.72f)};
    surfaces_["bone"] = {glossy, Rgb(0.62f, 0.58f, 0.48f)};
    surfaces_["wax"] = {glossy, Rgb(0.82f, 0.78f, 0.64f)};
    surfaces_["zinc"] = {glossy, Rgb(0.78f, 0.78f, 0.76f)};
    surfaces_["blood"] = {glossy, Rgb(0.42f, 0.03f, 0.02f)};
    surfaces_["flame"] = {Glowing({1.0f, 0.7f, 0.3f}, {1.0f, 0.62f, 0.22f}), glm::vec4(1.0f)};
    // HouseLighting::Lamp copies this material for each room's circuit and replaces only the
    // emission colour, so the emission keyword has to be set here.
    surfaces_["bulb"] = {Glowing({1.0f, 0.85f, 0.6f}, {1.0f, 0.75f, 0.45f}), glm::vec4(1.0f)};
    surfaces_["moonglass"] = {Glowing({0.08f, 0.1f, 0.16f}, {0.1f, 0.14f, 0.24f}), glm::vec4(1.0f)};
    surfaces_["ember"] = {Glowing({0.3f, 0.08f, 0.02f}, {0.55f, 0.16f, 0.04f}), glm::vec4(1.0f)};
    // Faint cold light added over whatever is behind it: the shafts under the windows.
    auto beam = std::make_shared<Material>(engine::render::Shader::Find("Unlit"));
    beam->color = {0.32f, 0.4f, 0.6f, 0.12f};
    beam->blendMode = engine::render::BlendMode::Additive;
    beam->doubleSided = true;
    surfaces_["moonbeam"] = {beam, glm::vec4(1.0f)};
    auto shade = Plain(0.05f);
    // Lamp hangs the shade as a cone open below, so its inner faces can be seen. The setting
    // belongs to the material, hence one apart from the matte finish.
    shade->doubleSided = true;
    surfaces_["lampshade"] = {shade, Rgb(0.42f, 0.22f, 0.12f)};
}

// The reference points into a std::map, whose entries stay put when others are added. Lamp relies
// on this, holding "iron" and "brass" while it asks for more names.
const HouseSurface& HousePalette::Get(const std::string& name) {
    const auto it = surfaces_.find(name);
    if (it != surfaces_.end()) return it->second;
    engine::core::Log::Warning("HOUSE: unknown surface \"" + name + "\", drawn as plaster");
    // Storing the fallback under the unknown name makes the next lookup succeed, so the warning
    // comes once per name. It relies on the constructor having added "plaster".
    return surfaces_[name] = surfaces_["plaster"];
}

int HousePalette::materialCount() const {
    // Comparing pointers folds shared materials together: the constructor's 36 names give 16
    // materials. Fallback names add none, since they reuse plaster's pointer.
    std::set<const Material*> distinct;
    for (const auto& [name, s] : surfaces_)
        distinct.insert(s.material.get());
    return static_cast<int>(distinct.size());
}

} // namespace scripts::general
