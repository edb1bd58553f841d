#include "engine/render/Shader.h"

#include "engine/core/Log.h"

#include <fstream>
#include <sstream>

namespace engine::render {
namespace {

// Post effects read the picture at vUv and write fragColor; the renderer adds the version line, the inputs
// and the uniforms every pass has.
constexpr const char* kBlitSource = R"(
void main() { fragColor = texture(_MainTex, vUv); }
)";

// Darkens towards the edges: brightness falls with the squared distance from the centre (1 at the corners),
// scaled by _VignettePower (0 leaves the picture as it is; 2 turns the corners black; 6 leaves a small
// lit circle).
constexpr const char* kVignetteSource = R"(
uniform float _VignettePower;
void main() {
    vec4 c = texture(_MainTex, vUv);
    vec2 d = (vUv - 0.5) * 2.0;
    float r2 = dot(d, d) * 0.5;
    float k = clamp(1.0 - max(_VignettePower, 0.0) * 0.5 * r2, 0.0, 1.0);
    fragColor = vec4(c.rgb * k * k, c.a);
}
)";

} // namespace

Shader::Shader(std::string name, Kind kind, std::string fragmentSource)
    : name_(std::move(name)), kind_(kind), fragmentSource_(std::move(fragmentSource)) {}

Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    static const std::shared_ptr<Shader> standard = std::make_shared<Shader>("Standard", Kind::Lit, "");
    static const std::shared_ptr<Shader> unlit = std::make_shared<Shader>("Unlit", Kind::Unlit, "");
    static const std::shared_ptr<Shader> particles =
        std::make_shared<Shader>("Particles", Kind::Particles, "");
    static const std::shared_ptr<Shader> text = std::make_shared<Shader>("Text", Kind::Text, "");
    static const std::shared_ptr<Shader> blit =
        std::make_shared<Shader>("Hidden/Blit", Kind::PostEffect, kBlitSource);
    static const std::shared_ptr<Shader> vignette =
        std::make_shared<Shader>("Hidden/Vignette", Kind::PostEffect, kVignetteSource);
    for (const auto* s : {&standard, &unlit, &particles, &text, &blit, &vignette})
        if ((*s)->name() == name) return *s;
    engine::core::Log::Error("SHADER: unknown shader " + std::string(name));
    return nullptr;
}

std::shared_ptr<Shader> Shader::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::core::Log::Error("SHADER: cannot open " + path);
        return nullptr;
    }
    std::ostringstream body;
    body << in.rdbuf();
    return std::make_shared<Shader>(path, Kind::PostEffect, body.str());
}

} // namespace engine::render
