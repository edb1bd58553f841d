/*
 * Builds the GL objects of textures, render textures, meshes and post effects on first use, and
 * uploads textures and meshes again when they change. Each resource keeps a shared GPU object
 * stamped with the context generation that made it; a stamp other than the live one means a
 * rebuild, and a differing revision means a new upload. BeginContext must run before any of these
 * objects are requested, with the context current. The functions change GL bindings as they work,
 * so callers bind what they need afterwards.
 */
#include "engine/render/GlDevice.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <vector>

namespace engine::render {
namespace {

int liveGeneration = 0;
// Only grows, so a number is not reused: after begin, end and begin again the live generation is
// 2, and objects stamped 1 are recognised as stale.
int lastGeneration = 0;

// Needs no vertex buffer. Vertex ids 0, 1 and 2 give p = (0,0), (2,0), (0,2), hence corners
// (-1,-1), (3,-1), (-1,3); inside the viewport vUv runs from 0 to 1.
constexpr const char* kPostVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    // One triangle covering the viewport.
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Put in front of each effect's source, which therefore must not carry its own #version or declare
// these names again. The #line directive makes compile errors count lines from the effect's own
// text.
constexpr const char* kPostFragmentHeader = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D _MainTex;
#line 1
)";

// Cuts a driver's log to one line for the error messages; a log without a line break is taken
// whole.
std::string FirstLine(const std::string& log) {
    std::string line = log.substr(0, log.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

// Returns a shader the caller must delete, or 0 with `error` set and nothing left to free.
GLuint CompileStage(GLenum stage, const std::string& source, std::string& error) {
    const GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(s, length, nullptr, log.data());
        error = FirstLine(log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

// GL names are only meaningful in the context that made them; deleting an old name could destroy
// an unrelated object of the new context. The test for 0 is needed because an unstamped object
// would otherwise match the state without a context. The last owner must let go while the context
// is current.
GpuTexture::~GpuTexture() {
    if (generation != liveGeneration || generation == 0) return;
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (depth) glDeleteRenderbuffers(1, &depth);
    if (texture) glDeleteTextures(1, &texture);
}

// Follows the same generation rule as GpuTexture.
GpuMesh::~GpuMesh() {
    if (generation != liveGeneration || generation == 0) return;
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
}

GpuShader::~GpuShader() {
    if (generation != liveGeneration || generation == 0) return;
    if (program) glDeleteProgram(program);
}

// Absent uniforms are cached too, as -1, a location that glUniform calls silently ignore.
GLint GpuShader::Uniform(const std::string& name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    const GLint loc = glGetUniformLocation(program, name.c_str());
    uniforms.emplace(name, loc);
    return loc;
}

int GlDevice::generation() {
    return liveGeneration;
}
void GlDevice::BeginContext() {
    liveGeneration = ++lastGeneration;
}
// From here on, destructors of GPU objects make no GL calls, so resources may outlive the context.
void GlDevice::EndContext() {
    liveGeneration = 0;
}

// Acts on the texture bound to GL_TEXTURE_2D, so bind it first. Without mipmaps the Mipmapped mode
// falls back to linear, because a mipmap filter on a texture lacking those levels makes it
// incomplete. Magnification has no mipmap variants.
void GlDevice::ApplySampling(FilterMode filter, WrapMode wrap, bool hasMipmaps) {
    const GLint wrapGl = wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapGl);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapGl);
    GLint minFilter = GL_LINEAR;
    GLint magFilter = GL_LINEAR;
    if (filter == FilterMode::Point) minFilter = magFilter = GL_NEAREST;
    // The nearest mipmap level, not a blend of two: half the texture reads, which software GL feels.
    if (filter == FilterMode::Mipmapped && hasMipmaps) minFilter = GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
}

// Binds the texture only when something is out of date, so callers must bind the returned name
// themselves.
GLuint GlDevice::TextureName(const Texture& texture) {
    // The cast relies on isRenderTarget being true for RenderTexture objects only. Their picture
    // is made on the GPU, so the upload below does not apply.
    if (texture.isRenderTarget()) return RenderTarget(static_cast<const RenderTexture&>(texture)).texture;
    std::shared_ptr<GpuTexture> gpu = texture.gpu();
    if (!gpu || gpu->generation != liveGeneration) {
        gpu = std::make_shared<GpuTexture>();
        gpu->generation = liveGeneration;
        glGenTextures(1, &gpu->texture);
        texture.SetGpu(gpu);
    }
    // A new object's revision is ~0u, which differs from a texture's ordinary count and so forces
    // the first upload.
    if (gpu->revision != texture.revision() || gpu->filter != texture.filterMode ||
        gpu->wrap != texture.wrapMode) {
        glBindTexture(GL_TEXTURE_2D, gpu->texture);
        const bool mips = texture.filterMode == FilterMode::Mipmapped;
        if (gpu->revision != texture.revision()) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            const auto& px = texture.pixels();
            // The vector must hold exactly width * height * 4 bytes, 1048576 for 512x512.
            // Otherwise storage is allocated without data, as GL would read past the vector's end.
            const bool complete =
                px.size() == static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()) * 4;
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, std::max(texture.width(), 1),
                         std::max(texture.height(), 1), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         complete && !px.empty() ? px.data() : nullptr);
        }
        // Mipmaps follow new pixels, and a texture switched to mipmapped sampling gets them then.
        if (mips && (gpu->revision != texture.revision() || gpu->filter != texture.filterMode))
            glGenerateMipmap(GL_TEXTURE_2D);
        ApplySampling(texture.filterMode, texture.wrapMode, mips);
        // Recorded last, since the tests above compare against the previous upload's values.
        gpu->revision = texture.revision();
        gpu->filter = texture.filterMode;
        gpu->wrap = texture.wrapMode;
    }
    return gpu->texture;
}

// Creation leaves the new framebuffer bound and the clear colour changed, so callers must bind
// their own target and set their own clear colour after this call. The reference lives as long as
// the GPU object that the texture holds.
GpuTexture& GlDevice::RenderTarget(const RenderTexture& texture) {
    std::shared_ptr<GpuTexture> gpu = texture.gpu();
    if (!gpu || gpu->generation != liveGeneration) {
        gpu = std::make_shared<GpuTexture>();
        gpu->generation = liveGeneration;
        glGenTextures(1, &gpu->texture);
        glBindTexture(GL_TEXTURE_2D, gpu->texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        // Only the base level exists, so Mipmapped is applied as linear.
        ApplySampling(texture.filterMode, texture.wrapMode, false);
        glGenRenderbuffers(1, &gpu->depth);
        glBindRenderbuffer(GL_RENDERBUFFER, gpu->depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.width(), texture.height());
        glGenFramebuffers(1, &gpu->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, gpu->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu->texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu->depth);
        // Start black rather than with whatever the driver left in the memory.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gpu->filter = texture.filterMode;
        gpu->wrap = texture.wrapMode;
        texture.SetGpu(gpu);
    }
    return *gpu;
}

// Works in two stages: buffers and vertex layout once per context, then the data whenever the
// mesh's revision moves.
const GpuMesh& GlDevice::MeshBuffers(const Mesh& mesh) {
    std::shared_ptr<GpuMesh> gpu = mesh.gpu();
    if (!gpu || gpu->generation != liveGeneration) {
        gpu = std::make_shared<GpuMesh>();
        gpu->generation = liveGeneration;
        glGenVertexArrays(1, &gpu->vao);
        glGenBuffers(1, &gpu->vbo);
        glGenBuffers(1, &gpu->ibo);
        glBindVertexArray(gpu->vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
        // The vertex array remembers this binding, so it must be made while the array is bound.
        // The upload below relies on that and binds only the vertex array to reach the index
        // buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ibo);
        // 12 floats, 48 bytes, per vertex: position at byte 0, normal at 12, uv at 24, colour at
        // 32. The order must match the insertion into `data` below, and the locations 0 to 3 those
        // in the shaders.
        constexpr GLsizei stride = 12 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(8 * sizeof(float)));
        mesh.SetGpu(gpu);
    }
    if (gpu->revision != mesh.revision()) {
        const size_t n = mesh.positions.size();
        std::vector<float> data;
        data.reserve(n * 12);
        for (size_t i = 0; i < n; ++i) {
            const glm::vec3 p = mesh.positions[i];
            // Attribute arrays shorter than the positions are filled up: normal pointing up, uv
            // zero, colour white.
            const glm::vec3 nr = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
            const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
            const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
            data.insert(data.end(), {p.x, p.y, p.z, nr.x, nr.y, nr.z, uv.x, uv.y, c.x, c.y, c.z, c.w});
        }
        // Indices past the vertices would read outside the buffer; such a mesh draws nothing.
        bool valid = true;
        for (std::uint32_t i : mesh.indices)
            if (i >= n) valid = false;
        glBindVertexArray(gpu->vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        // Drops a trailing incomplete triangle: 8 indices draw 6.
        gpu->indexCount = valid ? static_cast<GLsizei>(mesh.indices.size() - mesh.indices.size() % 3) : 0;
        if (!valid)
            engine::core::Log::Warning("RENDER: mesh '" + mesh.name +
                                       "' has indices past its vertices; not drawn");
        // Stored for an invalid mesh too, so the warning comes once per revision rather than on
        // every draw.
        gpu->revision = mesh.revision();
    }
    return *gpu;
}

// A failed compile is kept on the shader like a good one, so it is neither retried nor logged
// again until a new context comes. The returned pointer is not the caller's to delete.
GpuShader* GlDevice::PostProgram(const Shader& shader) {
    std::shared_ptr<GpuShader> gpu = shader.gpu();
    if (!gpu || gpu->generation != liveGeneration) {
        gpu = std::make_shared<GpuShader>();
        gpu->generation = liveGeneration;
        std::string error;
        gpu->program =
            Compile(kPostVertex, kPostFragmentHeader + shader.fragmentSource(), shader.name(), error);
        if (!gpu->program) {
            gpu->failed = true;
            engine::core::Log::Error("SHADER: " + error);
        }
        shader.SetGpu(gpu);
    }
    return gpu->failed ? nullptr : gpu.get();
}

// The caller owns the returned program. On every failure path the objects made so far are deleted
// before returning 0.
GLuint GlDevice::Compile(const std::string& vertex, const std::string& fragment, const std::string& name,
                         std::string& error) {
    std::string stageError;
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, stageError);
    if (!vs) {
        error = name + " (vertex): " + stageError;
        return 0;
    }
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragment, stageError);
    if (!fs) {
        glDeleteShader(vs);
        error = name + ": " + stageError;
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL keeps attached shaders alive until the program goes, so deleting the program later frees
    // them as well.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        error = name + ": " + FirstLine(log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace engine::render
