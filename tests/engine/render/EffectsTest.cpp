/*
 * Checks visual effects by calling them directly and reading their state, without drawing
 * anything. Particle systems are stepped by hand with explicit time steps, and equal seeds make
 * their results comparable. Light flicker is sampled as a function of time, generated textures are
 * judged by statistics over their pixels, and text meshes by the bounds of their glyph quads. The
 * scene manager is shut down around each test so that no object carries over into the next.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/LightFlicker.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::render {
namespace {

using engine::core::SceneManager;

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override { SceneManager::Shutdown(); }
    void TearDown() override { SceneManager::Shutdown(); }
    // Places the effect away from the origin, so a particle that ignored its object's position
    // would show up in the distance check.
    ParticleSystem& Fire(std::uint32_t seed) {
        auto& go = SceneManager::CreateObject("Fire");
        go.transform().SetPosition({1, 0, 2});
        ParticleSystem& ps = go.AddComponent<ParticleSystem>(ParticleSystem::Preset::Fire);
        ps.seed = seed;
        return ps;
    }
};

TEST_F(EffectsTest, ParticlesEmitAtTheirRateLiveTheirLifeAndRepeatWithTheSeed) {
    ParticleSystem& a = Fire(5);
    ParticleSystem& b = Fire(5);
    ParticleSystem& other = Fire(6);
    EXPECT_TRUE(a.isPlaying()); // plays when enabled
    a.emissionRate = b.emissionRate = other.emissionRate = 30.0f;
    a.maxParticles = b.maxParticles = other.maxParticles = 1000;
    for (int i = 0; i < 15; ++i) { // a quarter second: no particle has died yet
        a.Simulate(1.0f / 60.0f);
        b.Simulate(1.0f / 60.0f);
        other.Simulate(1.0f / 60.0f);
    }
    // 30 particles per second over 0.25 s makes 7.5, so the count may fall on either side of that.
    EXPECT_NEAR(a.particleCount(), 7, 1);
    // Equal counts are required before the loop below indexes both lists with the same i.
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (int i = 0; i < a.particleCount(); ++i)
        EXPECT_EQ(a.particles()[static_cast<size_t>(i)].position,
                  b.particles()[static_cast<size_t>(i)].position);
    EXPECT_NE(a.particles().front().position, other.particles().front().position);
    // Fire rises from around its object.
    for (const auto& p : a.particles()) {
        EXPECT_GT(p.velocity.y, 0.0f);
        EXPECT_LT(glm::distance(p.position, glm::vec3(1, 0, 2)), 0.5f);
    }

    // A plain Stop ends emission but lets living particles run out their time, so they vanish only
    // through simulation.
    a.Stop();
    a.Simulate(0.5f);
    a.Simulate(0.5f); // longer than the longest fire particle lives
    EXPECT_EQ(a.particleCount(), 0);
    // Emit adds particles by hand even while the system is stopped; Stop(true) then removes them
    // at once.
    a.Emit(3);
    EXPECT_EQ(a.particleCount(), 3);
    a.Stop(true);
    EXPECT_EQ(a.particleCount(), 0);
    // Thinner emission at lower quality levels.
    b.Clear();
    // Clear empties the system without stopping it, and the second argument scales the rate: 30 *
    // 0.5 * 0.2 s = 3 particles.
    b.Simulate(0.2f, 0.5f);
    EXPECT_EQ(b.particleCount(), 3);
}

TEST_F(EffectsTest, AnInstantiatedEffectStartsEmptyAndPlays) {
    ParticleSystem& original = Fire(9);
    original.Simulate(0.3f);
    ASSERT_GT(original.particleCount(), 0);
    // The copy takes over settings such as the emission rate but not the live particles, and it
    // plays without being told to.
    auto& copy = SceneManager::Instantiate(original.gameObject());
    ParticleSystem* fire = copy.GetComponent<ParticleSystem>();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->particleCount(), 0);
    EXPECT_TRUE(fire->isPlaying());
    EXPECT_EQ(fire->emissionRate, original.emissionRate);
    fire->Simulate(0.3f);
    EXPECT_GT(fire->particleCount(), 0);
}

TEST_F(EffectsTest, ParticleCapAndColourOverLife) {
    ParticleSystem& ps = Fire(1);
    ps.maxParticles = 5;
    ps.Emit(50);
    EXPECT_EQ(ps.particleCount(), 5);
    // Colours blend linearly between neighbouring keys, alpha included. Life 0.25 is halfway from
    // red to green, and 0.75 is halfway from opaque green to transparent blue, hence alpha 0.5.
    // Values outside 0 to 1 take the nearest end key.
    ps.colorOverLife = {{0.0f, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}, {1.0f, {0, 0, 1, 0}}};
    EXPECT_EQ(ps.ColorAt(-1.0f), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(ps.ColorAt(0.25f), glm::vec4(0.5f, 0.5f, 0, 1));
    EXPECT_EQ(ps.ColorAt(0.75f), glm::vec4(0, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(ps.ColorAt(2.0f), glm::vec4(0, 0, 1, 0));
}

TEST_F(EffectsTest, FlickerStaysInItsBandAndDependsOnlyOnTime) {
    LightFlicker f;
    f.baseIntensity = 2.0f;
    f.amount = 0.4f;
    float lo = 1e9f;
    float hi = -1e9f;
    for (int i = 0; i < 2000; ++i) {
        // The samples span 20 s in steps of 0.01 s, and the time is passed in, so no clock is
        // involved.
        const float v = f.IntensityAt(i * 0.01);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Flicker only dims: the band reaches from 2 * (1 - 0.4) = 1.2 up to the base intensity of 2.
    EXPECT_GE(lo, 2.0f * 0.6f - 1e-4f);
    EXPECT_LE(hi, 2.0f + 1e-4f);
    EXPECT_GT(hi - lo, 0.2f); // it does flicker
    EXPECT_EQ(f.IntensityAt(3.25), f.IntensityAt(3.25));
}

TEST_F(EffectsTest, ProceduralTexturesAreRepeatableDistinctAndTile) {
    using Kind = ProceduralTextures::Kind;
    // Averages red, green and blue over the whole picture; pixels are four bytes each, and the
    // fourth is left out.
    auto mean = [](const Texture& t) {
        glm::dvec3 sum(0.0);
        for (size_t i = 0; i < t.pixels().size(); i += 4)
            sum += glm::dvec3(t.pixels()[i], t.pixels()[i + 1], t.pixels()[i + 2]);
        return glm::vec3(sum / static_cast<double>(t.pixels().size() / 4));
    };
    for (Kind kind :
         {Kind::WoodPlanks, Kind::Wallpaper, Kind::Plaster, Kind::Stone, Kind::Metal, Kind::Rust}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The same seed has to reproduce every pixel, while the next seed has to change the
        // picture.
        const auto a = ProceduralTextures::Generate(kind, 64, 3);
        const auto b = ProceduralTextures::Generate(kind, 64, 3);
        const auto c = ProceduralTextures::Generate(kind, 64, 4);
        ASSERT_EQ(a->width(), 64);
        EXPECT_EQ(a->pixels(), b->pixels());
        EXPECT_NE(a->pixels(), c->pixels());
        // Not a flat colour, and the left and right edges meet (as do top and bottom) so it tiles.
        const glm::vec3 m = mean(*a);
        double spread = 0.0;
        double seamX = 0.0;
        double seamInside = 0.0;
        const auto& px = a->pixels();
        // Reads channel k of a pixel from rows of 64 pixels with four bytes each.
        auto at = [&](int x, int y, int k) {
            return static_cast<double>(
                px[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4 + static_cast<size_t>(k)]);
        };
        for (int y = 0; y < 64; ++y) {
            for (int k = 0; k < 3; ++k) {
                // Column 10 is compared with the mean colour; a flat picture would sum to zero.
                spread += std::abs(at(10, y, k) - m[k]);
                seamX += std::abs(at(63, y, k) - at(0, y, k));
                // Two neighbouring columns in the middle show how much the pattern changes from
                // one pixel to the next anyway.
                seamInside += std::abs(at(31, y, k) - at(32, y, k));
            }
        }
        // 64 rows times 3 channels give 192 samples, so this asks for an average deviation of more
        // than 2 levels.
        EXPECT_GT(spread / 192.0, 2.0);
        // The step across the seam may be up to three times the inner one. The added 8 levels per
        // sample keep the limit usable where the inner columns are almost equal.
        EXPECT_LT(seamX, 3.0 * seamInside + 64.0 * 3.0 * 8.0);
    }
    // Wood is brown, metal grey.
    const glm::vec3 wood = mean(*ProceduralTextures::Generate(Kind::WoodPlanks, 64));
    const glm::vec3 metal = mean(*ProceduralTextures::Generate(Kind::Metal, 64));
    EXPECT_GT(wood.x, wood.y);
    EXPECT_GT(wood.y, wood.z);
    EXPECT_NEAR(metal.x, metal.z, 12.0f);
    EXPECT_EQ(ProceduralTextures::Get(Kind::Stone, 32, 1), ProceduralTextures::Get(Kind::Stone, 32, 1));
}

TEST_F(EffectsTest, TextMeshLaysOutInMetresAboutItsAnchor) {
    auto& go = SceneManager::CreateObject("Label");
    TextMesh& text = go.AddComponent<TextMesh>();
    text.text = "Exit";
    text.characterSize = 0.5f;
    const std::vector<TextMesh::GlyphQuad>& quads = text.quads();
    ASSERT_EQ(quads.size(), 4u);
    float lo = 1e9f;
    float hi = -1e9f;
    for (const auto& q : quads) {
        EXPECT_LT(q.min.x, q.max.x);
        EXPECT_LT(q.min.y, q.max.y);
        lo = std::min(lo, q.min.x);
        hi = std::max(hi, q.max.x);
        EXPECT_LT(q.max.y - q.min.y, 0.6f); // no glyph taller than about an em
    }
    // Centred text reaches equally far to both sides, so the left bound mirrors the right one.
    EXPECT_NEAR(lo, -hi, 0.05f); // centred on the object
    EXPECT_GT(hi - lo, 0.6f);
    text.alignment = TextAlign::Left;
    // A changed alignment or text shows in the next call to quads, with no separate rebuild.
    // Left-aligned text starts at the anchor, give or take a centimetre.
    EXPECT_GE(text.quads().front().min.x, -0.01f);
    text.text = "Exit!";
    EXPECT_EQ(text.quads().size(), 5u);
    text.text.clear();
    EXPECT_TRUE(text.quads().empty());
}

} // namespace
} // namespace engine::render
