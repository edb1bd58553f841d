#pragma once

// Private to engine/render: the GL objects behind textures, meshes and shaders.

#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace engine::render {

class Mesh;
class RenderTexture;
class Shader;

/// A texture's GL picture; for render textures also its framebuffer and depth buffer.
struct GpuTexture {
    GLuint texture = 0;
    GLuint framebuffer = 0;
    GLuint depth = 0;
    int generation = 0;
    unsigned revision = ~0u;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    /// A render texture that a camera or a blit has drawn into.
    bool drawn = false;
    ~GpuTexture();
};

/// A mesh's vertex array and buffers: position, normal, uv, colour interleaved.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    int generation = 0;
    unsigned revision = ~0u;
    ~GpuMesh();
};

/// A compiled post-effect program and its uniform locations by name.
struct GpuShader {
    GLuint program = 0;
    int generation = 0;
    bool failed = false;
    std::unordered_map<std::string, GLint> uniforms;
    GLint Uniform(const std::string& name);
    ~GpuShader();
};

/// Creates and refreshes the GL objects of engine resources on the current context. Each context gets a
/// new generation; objects of an older generation are rebuilt on use and never deleted through a context
/// that did not make them.
class GlDevice {
public:
    /// Generation of the live context; 0 when there is none.
    static int generation();
    static void BeginContext();
    static void EndContext();

    /// The texture's GL name, uploading CPU pixels when they changed since the last upload.
    static GLuint TextureName(const Texture& texture);
    /// The render texture's GL objects, created on first use.
    static GpuTexture& RenderTarget(const RenderTexture& texture);
    /// The mesh's GL objects, uploading the geometry when it changed.
    static const GpuMesh& MeshBuffers(const Mesh& mesh);
    /// A post effect's program ("Hidden/..." or a file), compiled on first use; nullptr when it failed (one
    /// line naming the shader was logged then).
    static GpuShader* PostProgram(const Shader& shader);

    /// Compiles and links a program; 0 and a one-line `error` naming `name` on failure.
    static GLuint Compile(const std::string& vertex, const std::string& fragment, const std::string& name,
                          std::string& error);
    static void ApplySampling(FilterMode filter, WrapMode wrap, bool hasMipmaps);
};

} // namespace engine::render
