#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::render {

class Shader;
class Texture;

/// How a surface combines with what is behind it.
enum class BlendMode {
    Opaque,      ///< Writes depth, drawn first.
    Transparent, ///< Alpha blended, drawn back to front after opaque surfaces.
    Additive,    ///< Adds its colour (fire, glows), drawn with transparent surfaces.
};

/// Surface settings a renderer draws with: a shader, a colour, a texture and named properties.
/// Well-known names: "_Color" (the `color` field), "_MainTex" (`mainTexture`), "_EmissionColor" (added
/// light, used while the keyword "_EMISSION" is enabled), "_Glossiness" (0..1 highlight sharpness),
/// "_VignettePower" (the vignette's strength). Copies are independent instances.
class Material {
public:
    /// A material running `shader`; nullptr gives "Standard".
    explicit Material(std::shared_ptr<Shader> shader = nullptr);

    /// The program that draws the surface ("Standard", "Unlit", ... or a post effect for Blit).
    std::shared_ptr<Shader> shader;
    /// Base colour (straight alpha).
    glm::vec4 color{1.0f};
    /// Picture multiplied into the colour; nullptr: plain colour.
    std::shared_ptr<Texture> mainTexture;
    /// Texture coordinates are uv × scale + offset.
    glm::vec2 mainTextureScale{1.0f};
    glm::vec2 mainTextureOffset{0.0f};
    /// How the surface combines with what is behind it.
    BlendMode blendMode = BlendMode::Opaque;
    /// Draw both sides of each triangle.
    bool doubleSided = false;

    /// Sets a named float (adds it when new).
    void SetFloat(std::string_view name, float value);
    /// The float property's value; 0 for a name never set.
    float GetFloat(std::string_view name) const;
    /// Whether the float was ever set.
    bool HasFloat(std::string_view name) const;
    /// Sets a named colour, RGBA ("_Color" sets `color`).
    void SetColor(std::string_view name, glm::vec4 value);
    /// The colour property's value ("_Color" is `color`); black with alpha 0 for a name never set.
    glm::vec4 GetColor(std::string_view name) const;
    /// Whether the colour was ever set ("_Color" always is).
    bool HasColor(std::string_view name) const;
    /// Sets a named texture; only "_MainTex" (`mainTexture`) is drawn.
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    /// The named texture, or nullptr.
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    /// Switches a shader feature on ("_EMISSION") or off; unknown keywords are kept and do nothing.
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    /// Emission actually drawn: "_EmissionColor" while "_EMISSION" is enabled, else black.
    glm::vec3 emission() const;
    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
    const std::vector<std::pair<std::string, glm::vec4>>& colors() const { return colors_; }

private:
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, glm::vec4>> colors_;
    std::vector<std::string> keywords_;
};

} // namespace engine::render
