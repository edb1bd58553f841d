/*
 * Checks how materials store named values and how renderers share or copy them, then how image,
 * shader and screenshot files load, save and fail. The material tests set values by name and read
 * them back through both the named getters and plain fields. The renderer test gives one material
 * to two objects and follows what happens once one of them asks for its own. The file tests call
 * loaders and savers with paths that cannot work, with the log captured by a helper, and send a
 * small picture to disk and back.
 */
#include "engine/render/Material.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ImageFile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine::render {
namespace {

TEST(MaterialTest, NamedPropertiesKeywordsAndEmission) {
    Material m;
    ASSERT_NE(m.shader, nullptr);
    EXPECT_EQ(m.shader->name(), "Standard");
    EXPECT_FALSE(m.HasFloat("_VignettePower"));
    EXPECT_EQ(m.GetFloat("_VignettePower"), 0.0f);
    // Setting the same name twice must replace the value, not add a second entry, so the list
    // below still has one float.
    m.SetFloat("_VignettePower", 0.4f);
    m.SetFloat("_VignettePower", 2.0f);
    EXPECT_EQ(m.GetFloat("_VignettePower"), 2.0f);
    EXPECT_EQ(m.floats().size(), 1u);

    m.SetColor("_Color", {0.5f, 0.25f, 0.125f, 1.0f});
    // "_Color" is the material's own `color` field under another name, so a write by name shows up
    // in the field.
    EXPECT_EQ(m.color, glm::vec4(0.5f, 0.25f, 0.125f, 1.0f));
    EXPECT_EQ(m.GetColor("_EmissionColor"), glm::vec4(0.0f));

    // Emission shows only while its keyword is on, as hint glows expect.
    m.SetColor("_EmissionColor", {0.2f, 0.9f, 0.5f, 1.0f});
    EXPECT_EQ(m.emission(), glm::vec3(0.0f));
    m.EnableKeyword("_EMISSION");
    // Enabled twice but disabled once below, and it must then be off: keywords are on or off, not
    // counted.
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m.emission(), glm::vec3(0.2f, 0.9f, 0.5f));
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m.emission(), glm::vec3(0.0f));
}

TEST(MaterialTest, RendererMaterialIsItsOwnCopyAndTheSharedOneStaysUnchanged) {
    engine::core::SceneManager::Shutdown();
    auto shared = std::make_shared<Material>();
    shared->color = {1, 1, 1, 1};
    auto& a =
        engine::core::SceneManager::CreateObject("A").AddComponent<MeshRenderer>(Primitives::Box(), shared);
    auto& b =
        engine::core::SceneManager::CreateObject("B").AddComponent<MeshRenderer>(Primitives::Box(), shared);
    // The first call to material() gives `a` a copy of its own and puts it in a.sharedMaterial.
    // `b` and `shared` still point at the original, so neither change here reaches them.
    a.material().SetColor("_EmissionColor", {1, 0, 0, 1});
    a.material().color = {0, 0, 0, 1};
    EXPECT_EQ(shared->color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(b.sharedMaterial, shared);
    EXPECT_NE(a.sharedMaterial, shared);
    // Asking again gives the same instance, not a fresh copy that would drop the changes.
    EXPECT_EQ(&a.material(), &a.material());
    EXPECT_EQ(a.material().color, glm::vec4(0, 0, 0, 1));
    // An instantiated copy gets its own instance too.
    auto& copy = engine::core::SceneManager::Instantiate(a.gameObject());
    MeshRenderer* copied = copy.GetComponent<MeshRenderer>();
    ASSERT_NE(copied, nullptr);
    // If the copy held the same pointer as `a`, recolouring one object would recolour the other.
    // The next check shows that the values were still carried over.
    EXPECT_NE(copied->sharedMaterial, a.sharedMaterial);
    EXPECT_EQ(copied->sharedMaterial->GetColor("_EmissionColor"), glm::vec4(1, 0, 0, 1));
    engine::core::SceneManager::Shutdown();
}

/// Collects the log lines written while `body` runs (stderr stays quiet).
std::vector<std::string> LinesOf(const std::function<void()>& body) {
    std::vector<std::string> lines;
    // The view handed to a sink may not outlive the call, so each line is copied into a string.
    const int sink = engine::core::Log::AddSink(
        [&](engine::core::LogLevel, std::string_view l) { lines.emplace_back(l); });
    engine::core::Log::SetStderrEnabled(false);
    body();
    engine::core::Log::SetStderrEnabled(true);
    // The sink refers to the local `lines`, so it has to go before this function returns.
    engine::core::Log::RemoveSink(sink);
    return lines;
}

TEST(RenderFilesTest, MissingFilesFailWithOneLineNamingThem) {
    struct Case {
        const char* what;
        std::function<bool()> load;
        const char* expected;
    };
    // Each `load` returns true when the operation failed as it should, so the loop can treat
    // loaders that return null and savers that return false alike.
    const Case cases[] = {
        {"texture", [] { return ImageFile::Load("/nonexistent/planks.png") == nullptr; },
         "TEXTURE: cannot open /nonexistent/planks.png"},
        {"shader", [] { return Shader::LoadFile("/nonexistent/fx.frag") == nullptr; },
         "SHADER: cannot open /nonexistent/fx.frag"},
        {"unknown shader", [] { return Shader::Find("Legacy/Bumped") == nullptr; },
         "SHADER: unknown shader Legacy/Bumped"},
        {"screenshot without renderer", [] { return !Screenshot::Request("/tmp/x.png"); },
         "SCREENSHOT: cannot save /tmp/x.png"},
        {"unwritable png",
         [] {
             // One pixel of four bytes matches the 1 x 1 size, which leaves the missing directory
             // as the only reason to fail.
             return !ImageFile::SavePng("/nonexistent/dir/x.png", 1, 1, {1, 2, 3, 4});
         },
         "IMAGE: cannot write /nonexistent/dir/x.png"},
    };
    for (const Case& c : cases) {
        bool failed = false;
        const auto lines = LinesOf([&] { failed = c.load(); });
        EXPECT_TRUE(failed) << c.what;
        // This must stop the test when it fails, because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find(c.expected), std::string::npos) << lines[0];
    }
}

TEST(RenderFilesTest, PngRoundTripKeepsTheBottomRowFirst) {
    Texture t(2, 2);
    // Bottom row red, green; top row blue, white.
    t.mutablePixels() = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "roundtrip.png").string();
    ASSERT_TRUE(Screenshot::SaveTexture(t, path));
    const auto loaded = ImageFile::Load(path);
    ASSERT_NE(loaded, nullptr);
    // The two rows differ, so a flip in only the save or only the load would swap the first eight
    // bytes with the last eight.
    EXPECT_EQ(loaded->pixels(), t.pixels());
    // A 3 x 1 picture needs 12 bytes, while the 2 x 2 texture holds 16.
    EXPECT_FALSE(ImageFile::SavePng(path, 3, 1, t.pixels())); // sizes disagree
}

} // namespace
} // namespace engine::render
