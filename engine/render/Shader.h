#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine::render {

struct GpuShader;

/// A shader as materials name it. Built-in shaders are found by name; post effects can also come from a
/// GLSL 330 fragment shader file that reads `uniform sampler2D _MainTex` at `in vec2 vUv`, writes
/// `out vec4 fragColor`, and may declare float and vec4 uniforms named like material properties.
class Shader {
public:
    enum class Kind {
        Lit,        ///< "Standard": lights, fog, texture, emission.
        Unlit,      ///< "Unlit": colour × texture, fog.
        Particles,  ///< "Particles": unlit, vertex colour, soft round sprites.
        Text,       ///< "Text": unlit, alpha from the font atlas.
        PostEffect, ///< Full-screen pass over a picture (Blit).
    };

    /// A built-in shader: "Standard", "Unlit", "Particles", "Text", "Hidden/Blit", "Hidden/Vignette".
    /// nullptr and one "SHADER: unknown shader NAME" line for other names.
    static std::shared_ptr<Shader> Find(std::string_view name);
    /// A post-effect fragment shader from a file; nullptr and one "SHADER: cannot open PATH" line when the
    /// file is missing. Compile errors are reported (one line naming the file) when it is first drawn, and
    /// the pass then copies the picture unchanged.
    static std::shared_ptr<Shader> LoadFile(const std::string& path);

    Shader(std::string name, Kind kind, std::string fragmentSource);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    /// Body of a post effect's fragment shader (built-in or from a file); empty for scene shaders.
    const std::string& fragmentSource() const { return fragmentSource_; }

    /// The renderer's compiled program (created and owned by the renderer; null without one).
    const std::shared_ptr<GpuShader>& gpu() const { return gpu_; }
    void SetGpu(std::shared_ptr<GpuShader> gpu) const { gpu_ = std::move(gpu); }

private:
    std::string name_;
    Kind kind_;
    std::string fragmentSource_;
    mutable std::shared_ptr<GpuShader> gpu_;
};

} // namespace engine::render
