#include "game/core/house/HouseLighting.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/LightFlicker.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "game/core/house/HouseParts.h"
#include "game/core/house/LampGlow.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace scripts::general {
namespace {

using engine::render::Primitives;

glm::mat4 At(glm::vec3 p) {
    return glm::translate(glm::mat4(1.0f), p);
}

/// The layout gives its lights in the designer's terms; the renderer's falloff (smooth to zero at the range)
/// needs them brighter and a little wider to light a 4.2 m room from its ceiling.
constexpr float kLampGain = 2.0f;
constexpr float kLampReach = 1.2f;
/// Every hanging lamp shines equally bright (colour length × intensity): each draw takes the lights nearest
/// to it first, and a room's own lamps (inside its bounds) then always win over equal lamps in the room
/// below. The designer's weaker bulbs reach less far instead.
constexpr float kLampBrightness = 2.4f;

std::uint32_t SeedOf(const std::string& name) {
    return static_cast<std::uint32_t>(std::hash<std::string>{}(name)&0x7fffffffu) + 1u;
}

} // namespace

HouseLighting::HouseLighting(const HouseLayout& layout, HouseParts& parts,
                             engine::core::Transform& lightsRoot,
                             const std::vector<HouseFurnishing::Candle>& candles)
    : layout_(layout), parts_(parts), root_(lightsRoot), candles_(candles) {}

void HouseLighting::ApplyAtmosphere() {
    using engine::render::RenderSettings;
    RenderSettings::ambientLight = {0.07f, 0.065f, 0.08f};
    RenderSettings::fog = true;
    RenderSettings::fogMode = engine::render::FogMode::ExponentialSquared;
    RenderSettings::fogColor = {0.018f, 0.018f, 0.026f};
    RenderSettings::fogDensity = 0.055f;
}

void HouseLighting::Build() {
    for (const HouseLayout::Light& l : layout_.lights)
        if (!l.ownedByObject) Lamp(l);
    for (size_t i = 0; i < candles_.size(); ++i)
        Candle(candles_[i], static_cast<int>(i));
    // Dust hanging in the lamplight of the attic and among the books.
    for (const HouseLayout::Room& room : layout_.rooms) {
        const bool dusty = (room.storey >= 15 && room.walls == "planks") ||
                           room.name.find("Reading") != std::string::npos ||
                           room.name.find("Archive") != std::string::npos;
        if (!dusty) continue;
        engine::core::GameObject& go = engine::core::SceneManager::CreateObject("Dust", &root_);
        const glm::vec2 c = room.rect.center();
        go.transform().SetPosition({c.x, room.floorY + 1.6f, c.y});
        auto& dust =
            go.AddComponent<engine::render::ParticleSystem>(engine::render::ParticleSystem::Preset::Embers);
        dust.shapeRadius = std::min(room.rect.width(), room.rect.depth()) * 0.4f;
        dust.emissionRate = 5.0f;
        dust.lifetimeMin = 6.0f;
        dust.lifetimeMax = 10.0f;
        dust.speedMin = 0.01f;
        dust.speedMax = 0.05f;
        dust.spreadAngle = 180.0f;
        dust.acceleration = {0.0f, -0.004f, 0.0f};
        dust.drag = 0.0f;
        dust.sizeMin = 0.008f;
        dust.sizeMax = 0.016f;
        dust.sizeOverLife = 1.0f;
        dust.maxParticles = 60;
        dust.colorOverLife = {{0.0f, {0.7f, 0.62f, 0.5f, 0.0f}},
                              {0.3f, {0.7f, 0.62f, 0.5f, 0.35f}},
                              {1.0f, {0.7f, 0.62f, 0.5f, 0.0f}}};
        dust.seed = SeedOf(room.name);
    }
}

void HouseLighting::Lamp(const HouseLayout::Light& l) {
    const HouseLayout::Room* room = layout_.FindRoom(l.room);
    const std::string groupName = room ? room->name : std::string("Outside");
    HouseParts::Group& g = parts_.ForRoom(room ? &room->name : nullptr);
    HousePalette& palette = parts_.palette();

    engine::core::GameObject& go = engine::core::SceneManager::CreateObject(l.id, &root_);
    go.transform().SetPosition(l.pos);
    auto& light = go.AddComponent<engine::render::Light>();
    light.type = engine::render::LightType::Point;
    light.color = l.colour;
    // A lamp hangs just under its room's ceiling; other lights (candles, glows, the moon) are set pieces.
    const bool isLamp = l.flickers && room != nullptr && room->ceilingY() - l.pos.y < 1.5f;
    if (isLamp) {
        light.intensity = kLampBrightness / std::max(glm::length(l.colour), 0.1f);
        light.range = l.range * kLampReach * std::clamp(std::sqrt(l.intensity / 0.9f), 0.92f, 1.1f);
    } else {
        light.intensity = l.intensity * kLampGain;
        light.range = l.range * kLampReach;
    }
    ++lights_;
    if (l.flickers) {
        auto& flicker = go.AddComponent<engine::render::LightFlicker>();
        flicker.baseIntensity = light.intensity;
        flicker.amount = l.flickerDepth;
        flicker.speed = l.flickerSpeed;
        // One circuit per room: its lamps dip together.
        flicker.seed = SeedOf(groupName);
    }
    if (!isLamp) {
        light.shadows = false;
        return;
    }
    // Shadows where something throws them across the room (the cell's bars, a stair's balusters), from one
    // lamp of the room, the one nearest its middle: the ultra quality's single shadowed light then stays put
    // instead of hopping between lamps that flicker, and its map is seldom redrawn.
    bool striking = false;
    for (const HouseLayout::Stair& s : layout_.stairs)
        striking |= s.lowerRoom == l.room || s.upperRoom == l.room;
    for (const HouseLayout::WallOverride& w : layout_.wallOverrides) {
        const glm::vec2 mid = (w.from + w.to) * 0.5f;
        const HouseLayout::Rect& r = room->rect;
        striking |= w.storey == room->storey && mid.x >= r.x0 - 0.01f && mid.x <= r.x1 + 0.01f &&
                    mid.y >= r.z0 - 0.01f && mid.y <= r.z1 + 0.01f;
    }
    light.shadows = striking;
    const glm::vec2 middle = room->rect.center();
    for (const HouseLayout::Light& other : layout_.lights)
        if (other.room == l.room && &other != &l &&
            glm::distance(glm::vec2(other.pos.x, other.pos.z), middle) <
                glm::distance(glm::vec2(l.pos.x, l.pos.z), middle))
            light.shadows = false;

    // The bulbs' glow belongs to the room's circuit: one material per room, dimmed by its first lamp (all
    // of the room's lamps flicker alike).
    std::shared_ptr<engine::render::Material>& circuit = circuits_[groupName];
    if (!circuit) {
        const glm::vec3 emission = glm::min(l.colour * 1.1f, glm::vec3(1.0f));
        circuit = std::make_shared<engine::render::Material>(*palette.Get("bulb").material);
        circuit->SetColor("_EmissionColor", glm::vec4(emission, 1.0f));
        auto& glow = go.AddComponent<LampGlow>();
        glow.light = &light;
        glow.baseIntensity = light.intensity;
        glow.material = circuit;
        glow.emission = emission;
    }
    const float ceilingY = room->ceilingY();
    const glm::vec3 p = l.pos;
    const float drop = ceilingY - p.y;
    const auto& iron = palette.Get("iron");
    const auto& brass = palette.Get("brass");
    // The cord or chain from the ceiling.
    if (drop > 0.05f)
        g.batch.Add(iron, Primitives::Cylinder(0.008f, drop, 4), At(p + glm::vec3(0.0f, drop * 0.5f, 0.0f)));
    if (room->storey <= 0) {
        // A bare bulb in a wire cage.
        g.batch.Add(circuit, Primitives::Sphere(0.05f, 10, 8), At(p));
        g.batch.Add(iron, Primitives::Cylinder(0.04f, 0.06f, 10), At(p + glm::vec3(0.0f, 0.07f, 0.0f)));
        for (const float y : {-0.04f, 0.02f})
            g.batch.Add(iron, Primitives::Torus(0.075f, 0.005f, 14, 4), At(p + glm::vec3(0.0f, y, 0.0f)));
        for (int i = 0; i < 4; ++i) {
            const float a = static_cast<float>(i) * 1.5708f;
            g.batch.Add(iron, Primitives::Box({0.008f, 0.16f, 0.008f}),
                        At(p + glm::vec3(std::cos(a) * 0.075f, -0.01f, std::sin(a) * 0.075f)));
        }
    } else if (room->storey < 10) {
        // A brass pendant with a dark fabric shade, open below.
        g.batch.Add(circuit, Primitives::Sphere(0.045f, 10, 8), At(p));
        g.batch.Add(brass, Primitives::Cylinder(0.03f, 0.08f, 10), At(p + glm::vec3(0.0f, 0.08f, 0.0f)));
        g.batch.Add(palette.Get("lampshade"), Primitives::Cone(0.24f, 0.22f, 18, false),
                    At(p + glm::vec3(0.0f, 0.05f, 0.0f)));
    } else if (room->storey < 15) {
        // A hanging oil lamp: brass font, a flame, four thin rods round it and a smoke cap.
        g.batch.Add(brass, Primitives::Sphere(0.07f, 12, 8), At(p - glm::vec3(0.0f, 0.1f, 0.0f)),
                    glm::vec4(1.0f));
        g.batch.Add(circuit, Primitives::Sphere(0.04f, 8, 6),
                    At(p) * glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.8f, 1.0f)));
        for (int i = 0; i < 4; ++i) {
            const float a = static_cast<float>(i) * 1.5708f + 0.785f;
            g.batch.Add(brass, Primitives::Box({0.008f, 0.24f, 0.008f}),
                        At(p + glm::vec3(std::cos(a) * 0.06f, 0.0f, std::sin(a) * 0.06f)));
        }
        g.batch.Add(brass, Primitives::Cone(0.08f, 0.06f, 12, false), At(p + glm::vec3(0.0f, 0.15f, 0.0f)));
    } else {
        g.batch.Add(circuit, Primitives::Sphere(0.04f, 10, 8), At(p));
        g.batch.Add(iron, Primitives::Cylinder(0.02f, 0.05f, 8), At(p + glm::vec3(0.0f, 0.055f, 0.0f)));
    }
}

void HouseLighting::Candle(const HouseFurnishing::Candle& c, int index) {
    const HouseLayout::Room* room = nullptr;
    for (const HouseLayout::Room& r : layout_.rooms)
        if (c.base.y >= r.floorY - 0.1f && c.base.y < r.ceilingY() && r.rect.Contains(c.base.x, c.base.z))
            room = &r;
    HouseParts::Group& g = parts_.ForRoom(room ? &room->name : nullptr);
    HousePalette& palette = parts_.palette();
    const float height = 0.1f + 0.04f * static_cast<float>(index % 3);
    g.batch.Add(palette.Get("wax"), Primitives::Cylinder(0.02f, height, 8),
                At(c.base + glm::vec3(0.0f, height * 0.5f, 0.0f)));
    const glm::vec3 flame = c.base + glm::vec3(0.0f, height + 0.025f, 0.0f);
    g.batch.Add(palette.Get("flame"), Primitives::Sphere(0.012f, 8, 6),
                At(flame) * glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 2.2f, 1.0f)));

    engine::core::GameObject& go = engine::core::SceneManager::CreateObject("Candle", &root_);
    go.transform().SetPosition(flame);
    auto& embers =
        go.AddComponent<engine::render::ParticleSystem>(engine::render::ParticleSystem::Preset::Embers);
    embers.emissionRate = 2.5f;
    embers.shapeRadius = 0.01f;
    embers.sizeMin = 0.006f;
    embers.sizeMax = 0.014f;
    embers.speedMin = 0.05f;
    embers.speedMax = 0.2f;
    embers.maxParticles = 12;
    embers.seed = static_cast<std::uint32_t>(index + 11);
    if (!c.lit) return;
    auto& light = go.AddComponent<engine::render::Light>();
    light.color = {1.0f, 0.58f, 0.25f};
    light.intensity = 0.55f;
    light.range = 3.2f;
    light.shadows = false;
    auto& flicker = go.AddComponent<engine::render::LightFlicker>();
    flicker.baseIntensity = light.intensity;
    flicker.amount = 0.45f;
    flicker.speed = 7.0f;
    flicker.seed = static_cast<std::uint32_t>(index * 31 + 5);
    ++lights_;
}

} // namespace scripts::general
