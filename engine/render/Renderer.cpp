/*
 * Draws a frame with OpenGL: a shadow map, the enabled cameras, then the 2D canvas. RenderFrame
 * fixes size and quality first, lets RenderShadowMap pick one lamp and runs RenderCamera in order.
 * A camera with a solid clear colour draws through DrawScene into a pooled target, which post
 * effects or Blit carry to the output; others draw straight over it. Impl keeps the light and draw
 * lists as shared scratch that each pass refills, with raw pointers into the scene. Create needs a
 * current GL context and allows one renderer at a time.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CellCulling.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Font.h"
#include "engine/render/GlDevice.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/StoreyCulling.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine::render {
namespace {

// Set as the last step of Create and cleared by the destructor, so a renderer that is still being
// set up is not visible through Active.
Renderer* activeRenderer = nullptr;

/// What each quality level buys. Pixel shading is the cost on software GL, so the low level draws fewer
/// pixels with cheaper lighting.
struct QualitySettings {
    // Applies to each side, so 0.5 shades a quarter of the pixels: a 1280×720 output is drawn at
    // 640×360 and stretched by Blit. Cameras with a target texture ignore it.
    float resolutionScale;
    int lightsPerObject;
    int lightsPerFrame;
    bool specular;
    bool shadows;
    float particleEmission;
    /// Lay down depth first so the expensive shading runs once per pixel.
    bool depthPrepass;
};

// Indexed by the quality level clamped to 0..2, cheapest first. A further level needs a larger
// array and new clamps in RenderFrame and AdvanceEffects.
constexpr std::array<QualitySettings, 3> kQuality = {{
    {0.5f, 3, 8, false, false, 0.5f, false},
    {0.75f, 4, 12, true, false, 0.75f, true},
    {1.0f, 6, 16, true, true, 1.0f, true},
}};

constexpr int kShadowMapSize = 512;
// Sets the size of the per-object arrays in DrawMeshes, which cuts a larger lightsPerObject down
// to this.
constexpr int kMaxLightsPerObject = 8;
/// Share of the strongest light on a surface below which a further light is left out for it.
constexpr float kMinLightShare = 0.1f;

// One light as GatherLights prepared it for a viewpoint. The shader vectors are worked out here
// once, so DrawMeshes just copies them for each object the light reaches.
struct FrameLight {
    const Light* light;
    glm::vec3 position;
    glm::vec3 direction;
    glm::vec3 color; // × intensity
    float range;
    int type; // 0 directional, 1 point, 2 spot
    // Importance for the whole view; it orders the list and helps choose the shadow lamp.
    // DrawMeshes ranks the lights again for each object by its own measure.
    float score;
    // As the lit shader reads them: every light is a point with a cone (see the shader).
    glm::vec4 posRange;
    // xyz is the colour times intensity, w the cone scale; in dirCone xyz is the direction and w
    // the cosine of the outer half angle.
    glm::vec4 colorCone;
    glm::vec4 dirCone;
};

// One mesh to draw in the current pass. The pointers are borrowed, so the list must be rebuilt
// before each use. distance2 is the squared distance from the camera to the bounds, used for
// sorting; shadow casters are not sorted and leave it 0.
struct Drawable {
    const MeshRenderer* renderer;
    const Material* material;
    const GpuMesh* gpu;
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
    float distance2;
};

struct Plane {
    glm::vec3 normal;
    float d;
};

// A point is inside the clip volume when -w <= x <= w, and likewise for y and z, so each side
// gives one plane from the w row plus or minus another row. For an identity matrix r3 + r0 is (1,
// 0, 0, 1), which reads x + 1 >= 0. The rows are gathered by hand because glm indexes columns
// first.
std::array<Plane, 6> FrustumPlanes(const glm::mat4& m) {
    // Rows of the clip matrix combine into the six planes (inside: dot(n, p) + d >= 0).
    const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    const std::array<glm::vec4, 6> raw = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> planes{};
    for (size_t i = 0; i < 6; ++i) {
        // Normalising makes dot + d a distance in world units; the tiny minimum avoids dividing by
        // zero for a degenerate matrix.
        const float len = glm::length(glm::vec3(raw[i]));
        planes[i] = {glm::vec3(raw[i]) / std::max(len, 1e-12f), raw[i].w / std::max(len, 1e-12f)};
    }
    return planes;
}

// Tests just the corner furthest along each plane's normal: if that one is outside, the whole box
// is. With normal (1, 0, 0) and d = 1, a box from x = -3 to -2 gives -2 + 1 = -1 and is rejected.
// A box near a frustum edge may pass although it is out of view, which costs a draw but loses
// nothing visible.
bool BoxInFrustum(const std::array<Plane, 6>& planes, const glm::vec3& lo, const glm::vec3& hi) {
    for (const Plane& p : planes) {
        const glm::vec3 far{p.normal.x >= 0 ? hi.x : lo.x, p.normal.y >= 0 ? hi.y : lo.y,
                            p.normal.z >= 0 ? hi.z : lo.z};
        if (glm::dot(p.normal, far) + p.d < 0.0f) return false;
    }
    return true;
}

// Clamping the point to the box gives the nearest point of the box. A point inside gives 0; one at
// x = 5 beside a box that ends at x = 2 gives 9. Compare it with a squared range.
float BoxDistance2(const glm::vec3& p, const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 q = glm::clamp(p, lo, hi);
    const glm::vec3 d = p - q;
    return glm::dot(d, d);
}

/// View-projection of one face of a cube shadow map. Cube maps have a fixed face layout that is looked up
/// with plain world directions, so these faces use GL's own cube conventions; they never reach the screen.
glm::mat4 CubeFaceViewProjection(int face, const glm::vec3& pos, float farPlane) {
    static const std::array<glm::vec3, 6> dirs = {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0),
                                                  glm::vec3(0, 1, 0), glm::vec3(0, -1, 0),
                                                  glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)};
    static const std::array<glm::vec3, 6> ups = {glm::vec3(0, -1, 0), glm::vec3(0, -1, 0),
                                                 glm::vec3(0, 0, 1),  glm::vec3(0, 0, -1),
                                                 glm::vec3(0, -1, 0), glm::vec3(0, -1, 0)};
    // Six square views of 90 degrees cover all directions without gaps. The up vectors for the y
    // faces lie along z, because an up vector parallel to the view direction gives lookAt no
    // usable basis.
    const glm::mat4 proj = glm::perspectiveRH_NO(glm::radians(90.0f), 1.0f, 0.05f, farPlane);
    return proj * glm::lookAtRH(pos, pos + dirs[static_cast<size_t>(face)], ups[static_cast<size_t>(face)]);
}

// The shifts mix in the earlier state, so the result depends on order. The shadow keys accept
// that: the same casters in another order cost a redraw and nothing else.
std::uint64_t HashCombine(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}
std::uint64_t HashCombine(std::uint64_t h, const glm::vec4& v) {
    for (int i = 0; i < 4; ++i) {
        std::uint32_t bits = 0;
        // Hashing the raw bits makes the comparison exact, so the smallest move of a light changes
        // the hash input.
        std::memcpy(&bits, &v[i], sizeof bits);
        h = HashCombine(h, bits);
    }
    return h;
}
// Mixes in a pointer as an identity and then each further integer. The address is not followed.
template <class... Rest> std::uint64_t HashCombine(std::uint64_t h, const void* p, Rest... rest) {
    h = HashCombine(h, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
    ((h = HashCombine(h, static_cast<std::uint64_t>(rest))), ...);
    return h;
}

// One shared instance for renderers without a material. Being static, its address stays good for
// the Drawable lists that store it.
const Material& DefaultMaterial() {
    static const Material material;
    return material;
}

} // namespace

struct Renderer::Impl {
    ShaderLibrary shaders;
    Stats stats;
    // A single white pixel, bound where a material or canvas command has no texture and for
    // particles.
    Texture white{1, 1};
    // The core profile refuses to draw without a bound vertex array, even when no attribute is
    // read, as in Blit.
    GLuint emptyVao = 0;
    GLuint billboardVao = 0;
    GLuint billboardVbo = 0;
    GLuint canvasVao = 0;
    GLuint canvasVbo = 0;
    GLuint canvasIbo = 0;
    GLuint shadowCube = 0;
    GLuint shadowFbo = 0;
    std::shared_ptr<Shader> blitShader;

    struct PooledTarget {
        // Held by pointer so that references handed out by AcquireTarget stay valid when the
        // vector grows or is compacted.
        std::unique_ptr<RenderTexture> texture;
        bool inUse = false;
    };
    std::vector<PooledTarget> pool;

    /// Where a post effect's null destination goes: the running camera's output.
    struct Output {
        // 0 is the window itself. The rectangle is in GL pixels, with y counted from the bottom.
        GLuint framebuffer = 0;
        int x = 0;
        int y = 0;
        int width = 1;
        int height = 1;
        RenderTexture* target = nullptr;
    } output;

    Draw2D canvas;
    int frameWidth = 0;
    int frameHeight = 0;
    QualitySettings quality = kQuality[2];
    // Null or the address of shadowLightCopy. It must not point into lights, because GatherLights
    // refills that vector for each camera while the shadow map stays the same for the frame.
    const FrameLight* shadowLight = nullptr;
    FrameLight shadowLightCopy{};
    /// The lamp that cast shadows last frame: it keeps them until another is clearly stronger, so walking
    /// between two lamps does not redraw the shadow map back and forth.
    const Light* lastShadowLight = nullptr;
    bool shadowReady = false;
    /// What each cube face last drew (light and casters), so faces whose view did not change are kept.
    std::array<std::uint64_t, 6> shadowFaceKey{};
    // False until the face has been drawn once; before that a stored key says nothing about its
    // contents.
    std::array<bool, 6> shadowFaceValid{};

    // Scratch, kept between frames so a frame allocates nothing once warm.
    std::vector<Camera*> cameras;
    // Strongest first. Filled for the shadow map and again for each camera, so it describes the
    // latest GatherLights call only.
    std::vector<FrameLight> lights;
    // RenderShadowMap borrows this list for its casters; DrawScene clears and refills it
    // afterwards.
    std::vector<Drawable> opaque;
    std::vector<Drawable> transparent;
    std::vector<float> billboardData;
    std::vector<engine::core::Component*> effects;
    std::vector<ParticleSystem*> particleOrder;

    ~Impl();
    void Init();
    RenderTexture& AcquireTarget(int width, int height);
    void ReleaseTargets();
    void RenderCamera(Camera& camera);
    void DrawScene(const Camera& camera);
    void GatherLights(const glm::vec3& cameraPos, const std::array<Plane, 6>* frustum);
    void RenderShadowMap();
    void DrawMeshes(const std::vector<Drawable>& list, const glm::mat4& viewProj, const glm::vec3& cameraPos,
                    bool transparentPass);
    void DrawParticles(const glm::mat4& view, const glm::mat4& viewProj, const glm::vec3& cameraPos,
                       const std::array<Plane, 6>& frustum);
    void DrawTextMeshes(const glm::mat4& viewProj, const glm::vec3& cameraPos);
    void DrawSprites(const glm::mat4& viewProj, const glm::vec3& cameraPos,
                     const std::array<Plane, 6>& frustum);
    void DrawBillboardBatch(GLuint texture, int mode, bool additive, const glm::mat4& viewProj,
                            const glm::vec3& cameraPos);
    void DrawCanvas();
    void AdvanceEffects();
    bool Blit(const RenderTexture& source, RenderTexture* destination, const Material* material);
    void SetFog(GLint colorMode, GLint params, bool blackFog) const;
};

// Runs before GlDevice::EndContext, while the GL names can still be deleted. If the built-in
// shaders failed, Init has not run and the names are 0, which the glDelete calls ignore.
Renderer::Impl::~Impl() {
    pool.clear();
    if (GlDevice::generation() == 0) return;
    const GLuint vaos[] = {emptyVao, billboardVao, canvasVao};
    glDeleteVertexArrays(3, vaos);
    const GLuint buffers[] = {billboardVbo, canvasVbo, canvasIbo};
    glDeleteBuffers(3, buffers);
    if (shadowCube) glDeleteTextures(1, &shadowCube);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
}

// Creates the GL objects that last as long as the renderer. Create calls it once, after the shader
// library has started; the shadow cube is left for the first frame that needs it.
void Renderer::Impl::Init() {
    white.mutablePixels() = {255, 255, 255, 255};
    white.filterMode = FilterMode::Point;
    white.Apply();
    blitShader = Shader::Find("Hidden/Blit");
    glGenVertexArrays(1, &emptyVao);

    glGenVertexArrays(1, &billboardVao);
    glGenBuffers(1, &billboardVbo);
    glBindVertexArray(billboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
    // Nine floats, 36 bytes, per vertex: position from float 0, uv from 3, colour from 5.
    // PushBillboardVertex writes that order and DrawBillboardBatch divides by 9, so change all
    // three together.
    constexpr GLsizei bStride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, bStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, bStride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, bStride,
                          reinterpret_cast<const void*>(5 * sizeof(float)));

    glGenVertexArrays(1, &canvasVao);
    glGenBuffers(1, &canvasVbo);
    glGenBuffers(1, &canvasIbo);
    glBindVertexArray(canvasVao);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
    // The element buffer binding belongs to the bound vertex array, so it has to come after
    // canvasVao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvasIbo);
    constexpr GLsizei cStride = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, cStride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, cStride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, cStride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, color)));
    // Leaves no vertex array bound, so a later element buffer bind cannot alter canvasVao.
    glBindVertexArray(0);
}

// Hands out a free target of exactly this size or creates one, and marks it in use until
// ReleaseTargets. Contents are left over from earlier use, so the caller must clear it or cover it
// entirely.
RenderTexture& Renderer::Impl::AcquireTarget(int width, int height) {
    for (PooledTarget& t : pool) {
        if (!t.inUse && t.texture->width() == width && t.texture->height() == height) {
            t.inUse = true;
            return *t.texture;
        }
    }
    // Targets of sizes no longer used (after a resize) are dropped before growing the pool.
    pool.erase(std::remove_if(pool.begin(), pool.end(),
                              [&](const PooledTarget& t) {
                                  // Targets in use survive whatever their size, because the
                                  // running camera may still be reading from them.
                                  return !t.inUse &&
                                         (t.texture->width() != width || t.texture->height() != height);
                              }),
               pool.end());
    pool.push_back({std::make_unique<RenderTexture>(width, height), true});
    return *pool.back().texture;
}

// Called once at the end of a camera that used the pool; references obtained before must not be
// used after it. The textures themselves stay for the next camera or frame.
void Renderer::Impl::ReleaseTargets() {
    for (PooledTarget& t : pool)
        t.inUse = false;
}

// Uploads to the program bound at the moment, so glUseProgram must come first. Mode 0 means no
// fog; 1 to 3 follow the order of FogMode.
void Renderer::Impl::SetFog(GLint colorMode, GLint params, bool blackFog) const {
    int mode = 0;
    if (RenderSettings::fog) {
        switch (RenderSettings::fogMode) {
        case FogMode::Linear:
            mode = 1;
            break;
        case FogMode::Exponential:
            mode = 2;
            break;
        case FogMode::ExponentialSquared:
            mode = 3;
            break;
        }
    }
    // Additive sprites fade to black, which adds nothing. Fading them to the fog colour would add
    // that colour once more on top of the fogged background.
    const glm::vec3 c = blackFog ? glm::vec3(0.0f) : RenderSettings::fogColor;
    glUniform4f(colorMode, c.x, c.y, c.z, static_cast<float>(mode));
    glUniform3f(params, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                RenderSettings::fogDensity);
}

// Refills lights for one viewpoint: skips disabled, dark and hidden lamps, prepares the shader
// vectors, sorts by score and cuts the list to the frame limit. A null frustum keeps lamps outside
// the view, which the shadow pass uses.
void Renderer::Impl::GatherLights(const glm::vec3& cameraPos, const std::array<Plane, 6>* frustum) {
    lights.clear();
    const StoreyCulling::View storeys = StoreyCulling::From(cameraPos);
    for (const Light* l : Light::All()) {
        if (!l->isActiveAndEnabled() || l->intensity <= 0.0f) continue;
        const engine::core::Transform& t = l->transform();
        // A lamp on a storey out of sight lights nothing in view (the slabs are in the way).
        if (l->type != LightType::Directional && !storeys.SeesPoint(t.position())) continue;
        FrameLight f{};
        f.light = l;
        f.position = t.position();
        f.direction = t.forward();
        f.color = l->color * l->intensity;
        // The minimum keeps 1 / range² finite for a range of zero or less.
        f.range = std::max(l->range, 0.01f);
        f.type = l->type == LightType::Directional ? 0 : l->type == LightType::Point ? 1 : 2;
        // A cone that never closes for points and directional lights; a directional light is a point so far
        // away that its rays are parallel and its range never ends.
        float cosOuter = -2.0f;
        float coneScale = 1.0f;
        if (f.type == 2) {
            // spotAngle is the full cone, so half of it is used: 60 degrees gives cos 30 = 0.866
            // and a scale of 1 / (0.134 × 0.3), about 25. The clamp keeps the half angle below 90,
            // and the 1e-4 minimum limits the scale for very narrow cones.
            cosOuter = std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f));
            coneScale = 1.0f / std::max(1e-4f, (1.0f - cosOuter) * 0.3f);
        }
        // w holds one over the squared range; 0 stands for a range without end.
        f.posRange = f.type == 0 ? glm::vec4(-f.direction * 1e5f, 0.0f)
                                 : glm::vec4(f.position, 1.0f / (f.range * f.range));
        f.colorCone = glm::vec4(f.color, coneScale);
        f.dirCone = glm::vec4(f.direction, cosOuter);
        if (f.type == 0) {
            // The large factor puts directional lights ahead of lamps of ordinary intensity, so
            // the frame limit removes lamps first.
            f.score = 1e9f * l->intensity;
        } else {
            // Lights whose sphere lies outside the view light nothing that is drawn.
            if (frustum) {
                const glm::vec3 r(f.range);
                if (!BoxInFrustum(*frustum, f.position - r, f.position + r)) continue;
            }
            // Distance counts from the edge of the light's sphere, so a camera inside it gets the
            // full intensity. With intensity 2, range 5 and distance 8, d is 3 and the score 2 /
            // 10 = 0.2.
            const float d = std::max(0.0f, glm::distance(cameraPos, f.position) - f.range);
            f.score = l->intensity / (1.0f + d * d);
        }
        lights.push_back(f);
    }
    // A stable sort keeps lamps of equal score in their original order, so the cut below picks the
    // same ones from frame to frame.
    std::stable_sort(lights.begin(), lights.end(),
                     [](const FrameLight& a, const FrameLight& b) { return a.score > b.score; });
    if (static_cast<int>(lights.size()) > quality.lightsPerFrame)
        lights.resize(static_cast<size_t>(quality.lightsPerFrame));
}

// Picks one lamp from lights and redraws the cube faces whose light or casters changed.
// GatherLights must have run just before. With no suitable lamp it returns with shadowReady false,
// and DrawMeshes then uses programs without shadows.
void Renderer::Impl::RenderShadowMap() {
    shadowReady = false;
    shadowLight = nullptr;
    constexpr float kKeepShadowLight = 1.5f; // how much stronger another lamp must be to take the shadows
    const FrameLight* best = nullptr;
    const FrameLight* previous = nullptr;
    for (const FrameLight& f : lights) {
        if (f.type == 0 || !f.light->shadows) continue;
        // The list is sorted, so the first lamp that passes is the strongest. Directional lights
        // are left out, since a cube map needs a position to look out from.
        if (!best) best = &f;
        if (f.light == lastShadowLight) previous = &f;
    }
    // With the previous lamp at score 1.0, a rival at 1.4 does not take over but one at 1.6 does.
    // If no lamp qualifies, previous and best are both null, and so is the result.
    const FrameLight* chosen = previous && previous->score * kKeepShadowLight >= best->score ? previous : best;
    lastShadowLight = chosen ? chosen->light : nullptr;
    if (chosen) {
        shadowLightCopy = *chosen;
        shadowLight = &shadowLightCopy;
    }
    if (!shadowLight) return;
    if (!shadowCube) {
        glGenTextures(1, &shadowCube);
        glBindTexture(GL_TEXTURE_CUBE_MAP, shadowCube);
        for (int face = 0; face < 6; ++face)
            glTexImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GL_DEPTH_COMPONENT24,
                         kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
        // Compare mode makes a lookup return the result of a depth test instead of the stored
        // depth. Linear filtering then blends the test results of neighbouring texels, which
        // softens the edge.
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        shadowFaceValid.fill(false);
    }
    const glm::vec3 pos = shadowLight->position;
    const float farPlane = shadowLight->range;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    // The framebuffer has depth alone; without colour buffers to draw or read it counts as
    // complete in GL 3.3.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Both sides go into the map: thin props (planks, sheets) would otherwise let light through.
    glDisable(GL_CULL_FACE);
    glUseProgram(shaders.shadow);
    glUniform3f(shaders.shadowLightPos, pos.x, pos.y, pos.z);
    glUniform1f(shaders.shadowFar, farPlane);

    // Casters within reach of the light and on the storeys it can see, once for all six faces.
    const StoreyCulling::View storeys = StoreyCulling::From(pos);
    opaque.clear();
    for (const MeshRenderer* mr : MeshRenderer::All()) {
        if (!mr->castShadows || !mr->mesh || mr->mesh->indices.empty() || !mr->isActiveAndEnabled()) continue;
        const Material* mat = mr->sharedMaterial ? mr->sharedMaterial.get() : &DefaultMaterial();
        // Transparent and additive surfaces cast no shadow, since the map stores just one solid
        // depth per direction.
        if (mat->blendMode != BlendMode::Opaque) continue;
        glm::vec3 lo;
        glm::vec3 hi;
        mr->GetWorldBounds(lo, hi);
        // Range is the far plane of the faces, so a box beyond it could not appear in the map.
        if (BoxDistance2(pos, lo, hi) > farPlane * farPlane || !storeys.SeesBox(lo, hi)) continue;
        opaque.push_back({mr, mat, &GlDevice::MeshBuffers(*mr->mesh), lo, hi, 0.0f});
    }
    for (int face = 0; face < 6; ++face) {
        const glm::mat4 vp = CubeFaceViewProjection(face, pos, farPlane);
        const auto planes = FrustumPlanes(vp);
        // The key starts with lamp position, range and face, then adds the casters inside that
        // face's view. A caster that moves, enters or leaves therefore changes only the faces it
        // touches.
        std::uint64_t key = HashCombine(HashCombine(0x9e3779b97f4a7c15ull, glm::vec4(pos, farPlane)), face);
        for (const Drawable& d : opaque)
            if (BoxInFrustum(planes, d.boundsMin, d.boundsMax))
                key = HashCombine(key, d.renderer, d.renderer->transform().version(),
                                  d.renderer->mesh->revision());
        const auto f = static_cast<size_t>(face);
        // In a still scene all six faces are skipped, so zero shadow draw calls do not mean that
        // shadows are off.
        if (shadowFaceValid[f] && shadowFaceKey[f] == key) continue;
        shadowFaceKey[f] = key;
        shadowFaceValid[f] = true;
        // One framebuffer serves the six faces by swapping its depth attachment, which must happen
        // before the clear or the wrong face is erased.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                               static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), shadowCube, 0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUniformMatrix4fv(shaders.shadowViewProj, 1, GL_FALSE, glm::value_ptr(vp));
        for (const Drawable& d : opaque) {
            if (!BoxInFrustum(planes, d.boundsMin, d.boundsMax) || d.gpu->indexCount == 0) continue;
            glUniformMatrix4fv(shaders.shadowModel, 1, GL_FALSE, glm::value_ptr(d.renderer->localToWorld()));
            glBindVertexArray(d.gpu->vao);
            glDrawElements(GL_TRIANGLES, d.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats.shadowDrawCalls;
        }
    }
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    shadowReady = true;
}

// Draws a sorted list and chooses lights and a shader variant per object. The caller sets depth,
// blending and the framebuffer and must have run GatherLights for this view; only blend factors
// and face culling are set here.
void Renderer::Impl::DrawMeshes(const std::vector<Drawable>& list, const glm::mat4& viewProj,
                                const glm::vec3& cameraPos, bool transparentPass) {
    // The program bound last, so values shared by the view are uploaded only on a change. It
    // starts null on each call because another pass may have bound something else.
    const SceneProgram* current = nullptr;
    std::array<glm::vec4, kMaxLightsPerObject> posRange{};
    std::array<glm::vec4, kMaxLightsPerObject> colorCone{};
    std::array<glm::vec4, kMaxLightsPerObject> dirCone{};
    std::array<const FrameLight*, kMaxLightsPerObject> chosen{};
    std::array<float, kMaxLightsPerObject> chosenScore{};
    const int maxPerObject = std::min(quality.lightsPerObject, kMaxLightsPerObject);
    for (const Drawable& d : list) {
        if (d.gpu->indexCount == 0) continue;
        const Material& m = *d.material;
        const bool lit = !m.shader || m.shader->kind() == Shader::Kind::Lit;
        if (transparentPass) {
            // Additive leaves the target's alpha as it was. The other mode builds up coverage:
            // alpha 0.5 over 0.5 gives 0.5 + 0.5 × 0.5 = 0.75.
            if (m.blendMode == BlendMode::Additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        if (m.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);

        // The strongest lights that reach this object's bounds.
        int count = 0;
        bool shadowed = false;
        if (lit) {
            for (const FrameLight& f : lights) {
                float score = glm::length(f.color);
                // Lamps are measured to the nearest point of the object's bounds, so a long wall
                // counts as lit when one end is in reach. A lamp of range 4 at distance 2 keeps 1
                // - 4/16 = 0.75 of its strength. Directional lights have no falloff.
                if (f.type != 0) {
                    const float d2 = BoxDistance2(f.position, d.boundsMin, d.boundsMax);
                    if (d2 >= f.range * f.range) continue;
                    score = glm::length(f.color) * (1.0f - d2 / (f.range * f.range));
                }
                // Insertion into a short list kept strongest first. With three slots holding 5, 3,
                // 2 and a new score of 4, the 2 is replaced, the 3 moves back and the list becomes
                // 5, 4, 3. A score no better than the last is skipped when the list is full.
                int slot = count;
                if (count == maxPerObject) {
                    if (score <= chosenScore[static_cast<size_t>(count - 1)]) continue;
                    slot = count - 1;
                } else {
                    ++count;
                }
                while (slot > 0 && chosenScore[static_cast<size_t>(slot - 1)] < score) {
                    chosen[static_cast<size_t>(slot)] = chosen[static_cast<size_t>(slot - 1)];
                    chosenScore[static_cast<size_t>(slot)] = chosenScore[static_cast<size_t>(slot - 1)];
                    --slot;
                }
                chosen[static_cast<size_t>(slot)] = &f;
                chosenScore[static_cast<size_t>(slot)] = score;
            }
            // Lights that add under a tenth of the strongest one's light are not worth their cost per pixel.
            while (count > 1 && chosenScore[static_cast<size_t>(count - 1)] < kMinLightShare * chosenScore[0]) --count;
            // The shadowed light goes first (the shader shadows light 0 only); the rest keep their order.
            for (int i = 0; i < count; ++i) {
                // Compares the Light itself, because shadowLight is a copy made from an earlier
                // gathering. If the lamp does not reach this object or was dropped above, the
                // object uses a variant without shadows.
                if (shadowReady && shadowLight &&
                    chosen[static_cast<size_t>(i)]->light == shadowLight->light) {
                    // Moves entry i to the front and shifts the earlier ones back by one: A, B, S
                    // becomes S, A, B. chosenScore is not moved along and must not be read after
                    // this.
                    std::rotate(chosen.begin(), chosen.begin() + i, chosen.begin() + i + 1);
                    shadowed = true;
                    break;
                }
            }
            for (int i = 0; i < count; ++i) {
                const FrameLight& f = *chosen[static_cast<size_t>(i)];
                posRange[static_cast<size_t>(i)] = f.posRange;
                colorCone[static_cast<size_t>(i)] = f.colorCone;
                dirCone[static_cast<size_t>(i)] = f.dirCone;
            }
            // The exact light count is part of the variant, so the pixel shader does no work for
            // unused lights.
            const SceneProgram* p = shaders.Scene(SceneVariant{true, quality.specular, shadowed, count});
            if (!p) p = shaders.Scene(SceneVariant{true, false, false, 1});
            if (!p) continue;
            if (p != current) {
                current = p;
                glUseProgram(p->program);
                glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
                glUniform3f(p->cameraPos, cameraPos.x, cameraPos.y, cameraPos.z);
                glUniform3f(p->ambient, RenderSettings::ambientLight.x, RenderSettings::ambientLight.y,
                            RenderSettings::ambientLight.z);
                SetFog(p->fogColorMode, p->fogParams, false);
                glUniform1i(p->mainTex, 0);
                // The location is -1 in programs without a shadow map. Unit 1 keeps the cube
                // sampler apart from the 2D texture on unit 0, as GL forbids two sampler types on
                // one unit. The range passed is the far distance the map was drawn with.
                if (p->shadowMap >= 0) {
                    glUniform1i(p->shadowMap, 1);
                    glUniform2f(p->shadowParams, shadowLight ? shadowLight->range : 1.0f, 0.004f);
                }
            }
            if (count > 0) {
                glUniform4fv(p->lightPosRange, count, glm::value_ptr(posRange[0]));
                glUniform4fv(p->lightColorCone, count, glm::value_ptr(colorCone[0]));
                glUniform4fv(p->lightDirCone, count, glm::value_ptr(dirCone[0]));
                glUniform1f(p->gloss, std::clamp(m.HasFloat("_Glossiness") ? m.GetFloat("_Glossiness") : 0.2f,
                                                 0.0f, 1.0f));
            }
        } else {
            const SceneProgram* p = shaders.Scene(SceneVariant{false, false, false, 0});
            if (!p) continue;
            if (p != current) {
                current = p;
                glUseProgram(p->program);
                glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
                glUniform3f(p->cameraPos, cameraPos.x, cameraPos.y, cameraPos.z);
                glUniform3f(p->ambient, 0.0f, 0.0f, 0.0f);
                SetFog(p->fogColorMode, p->fogParams, false);
                glUniform1i(p->mainTex, 0);
            }
        }
        // Reports the largest number of lights on a single object in the frame, not a total.
        stats.lights = std::max(stats.lights, count);
        const glm::mat4& model = d.renderer->localToWorld();
        // The inverse transpose keeps normals at right angles to the surface under uneven scale;
        // the plain model matrix would tilt them.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix4fv(current->model, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(current->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(current->texST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                    m.mainTextureOffset.y);
        glUniform4f(current->color, m.color.x, m.color.y, m.color.z, m.color.w);
        const glm::vec3 e = m.emission();
        glUniform3f(current->emission, e.x, e.y, e.z);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, GlDevice::TextureName(m.mainTexture ? *m.mainTexture : white));
        if (shadowed) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_CUBE_MAP, shadowCube);
            glActiveTexture(GL_TEXTURE0);
        }
        glBindVertexArray(d.gpu->vao);
        glDrawElements(GL_TRIANGLES, d.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += d.gpu->indexCount / 3;
    }
}

// Sends the collected vertices as one draw call and empties billboardData for the next user.
// Vertices left from another batch would get this texture and blend mode, so flush before changing
// either. DrawScene has blending on and depth writes off at this point.
void Renderer::Impl::DrawBillboardBatch(GLuint texture, int mode, bool additive, const glm::mat4& viewProj,
                                        const glm::vec3& cameraPos) {
    if (billboardData.empty()) return;
    glUseProgram(shaders.billboard);
    glUniformMatrix4fv(shaders.billboardViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(shaders.billboardCameraPos, cameraPos.x, cameraPos.y, cameraPos.z);
    SetFog(shaders.billboardFogColorMode, shaders.billboardFogParams, additive);
    glUniform1i(shaders.billboardMode, mode);
    glUniform1i(shaders.billboardAdditive, additive ? 1 : 0);
    glUniform1i(shaders.billboardTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(billboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
    // Gives the buffer new storage for each batch, so the driver need not wait for an earlier draw
    // that still reads the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardData.size() * sizeof(float)),
                 billboardData.data(), GL_STREAM_DRAW);
    const auto vertices = static_cast<GLsizei>(billboardData.size() / 9);
    glDrawArrays(GL_TRIANGLES, 0, vertices);
    ++stats.drawCalls;
    stats.triangles += vertices / 3;
    billboardData.clear();
}

namespace {
void PushBillboardVertex(std::vector<float>& out, const glm::vec3& p, glm::vec2 uv, const glm::vec4& c) {
    out.insert(out.end(), {p.x, p.y, p.z, uv.x, uv.y, c.x, c.y, c.z, c.w});
}
// Corners run around the quad from uv (x, y), and the six indices split it into two triangles
// along the 0-2 diagonal. uv holds the first corner in xy and the opposite one in zw.
void PushBillboardQuad(std::vector<float>& out, const glm::vec3 corners[4], const glm::vec4& uv,
                       const glm::vec4& c) {
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    for (int k : {0, 1, 2, 0, 2, 3})
        PushBillboardVertex(out, corners[k], uvs[k], c);
}
} // namespace

// Builds camera-facing quads from each system's particles and draws one batch per system, since
// blending can differ between them. Particles inside a system keep their stored order; only whole
// systems are sorted.
void Renderer::Impl::DrawParticles(const glm::mat4& view, const glm::mat4& viewProj,
                                   const glm::vec3& cameraPos, const std::array<Plane, 6>& frustum) {
    // Camera right and up in world space face every sprite towards the camera.
    const glm::mat4 camToWorld = glm::inverse(view);
    // The columns of the inverse view matrix are the camera's axes in world space.
    const glm::vec3 right = glm::vec3(camToWorld[0]);
    const glm::vec3 up = glm::vec3(camToWorld[1]);
    particleOrder.clear();
    for (ParticleSystem* ps : ParticleSystem::All())
        if (ps->isActiveAndEnabled() && ps->particleCount() > 0) particleOrder.push_back(ps);
    // Smoke (covering) far to near first, then glowing effects, which need no order.
    std::stable_sort(particleOrder.begin(), particleOrder.end(), [&](ParticleSystem* a, ParticleSystem* b) {
        // Groups covering systems before additive ones; the distance below orders systems within
        // each group. Equal distances keep the original order, which avoids flicker.
        if (a->additive != b->additive) return !a->additive;
        return glm::distance(a->transform().position(), cameraPos) >
               glm::distance(b->transform().position(), cameraPos);
    });
    const GLuint whiteName = GlDevice::TextureName(white);
    for (ParticleSystem* ps : particleOrder) {
        glm::vec3 lo(1e30f);
        glm::vec3 hi(-1e30f);
        for (const ParticleSystem::Particle& p : ps->particles()) {
            lo = glm::min(lo, p.position);
            hi = glm::max(hi, p.position);
        }
        // Particle positions alone would cut off sprites at the screen edge. A corner lies at most
        // about 0.71 of the size from its centre, so a full sizeMax is enough as long as no start
        // size exceeds it. The larger of 1 and sizeOverLife covers both growing and shrinking
        // sprites.
        const glm::vec3 pad(ps->sizeMax * std::max(1.0f, ps->sizeOverLife));
        if (!BoxInFrustum(frustum, lo - pad, hi + pad)) continue;
        for (const ParticleSystem::Particle& p : ps->particles()) {
            const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            // A start size of 0.4 with sizeOverLife 3 is doubled at half life: half = 0.5 × 0.4 ×
            // 2 = 0.4.
            const float half = 0.5f * p.startSize * glm::mix(1.0f, ps->sizeOverLife, t);
            const glm::vec3 r = right * half;
            const glm::vec3 u = up * half;
            const glm::vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                          p.position - r + u};
            PushBillboardQuad(billboardData, corners, {0.0f, 0.0f, 1.0f, 1.0f}, ps->ColorAt(t));
        }
        DrawBillboardBatch(whiteName, 1, ps->additive, viewProj, cameraPos);
    }
}

// Turns glyph rectangles into world quads with the text's transform. The glyphs of one text can
// lie on several font pages, and a batch has one texture, so a batch ends wherever the page
// changes.
void Renderer::Impl::DrawTextMeshes(const glm::mat4& viewProj, const glm::vec3& cameraPos) {
    for (TextMesh* tm : TextMesh::All()) {
        if (!tm->isActiveAndEnabled() || tm->text.empty()) continue;
        const std::vector<TextMesh::GlyphQuad>& glyphs = tm->quads();
        if (glyphs.empty()) continue;
        const std::shared_ptr<Font> font = tm->font ? tm->font : Font::Default();
        if (!font) continue;
        const glm::mat4 m = tm->transform().localToWorldMatrix();
        int page = glyphs.front().page;
        // Runs one step past the end so the last batch is flushed by the same code. Pages 0, 0, 1
        // flush two quads at i = 2 and one at i = 3. The break has to come before glyphs[i] is
        // read.
        for (size_t i = 0; i <= glyphs.size(); ++i) {
            if (i == glyphs.size() || glyphs[i].page != page) {
                DrawBillboardBatch(GlDevice::TextureName(*font->pages()[static_cast<size_t>(page)]), 0, false,
                                   viewProj, cameraPos);
                if (i == glyphs.size()) break;
                page = glyphs[i].page;
            }
            const TextMesh::GlyphQuad& g = glyphs[i];
            const glm::vec3 corners[4] = {glm::vec3(m * glm::vec4(g.min.x, g.min.y, 0, 1)),
                                          glm::vec3(m * glm::vec4(g.max.x, g.min.y, 0, 1)),
                                          glm::vec3(m * glm::vec4(g.max.x, g.max.y, 0, 1)),
                                          glm::vec3(m * glm::vec4(g.min.x, g.max.y, 0, 1))};
            PushBillboardQuad(billboardData, corners, g.uv, tm->color);
        }
    }
}

// Draws each picture as a world-space quad that follows its transform and does not turn to the
// camera. Each has its own texture and therefore its own batch, in the order of the component
// list.
void Renderer::Impl::DrawSprites(const glm::mat4& viewProj, const glm::vec3& cameraPos,
                                 const std::array<Plane, 6>& frustum) {
    for (const SpriteRenderer* sr : SpriteRenderer::All()) {
        if (!sr->isActiveAndEnabled() || !sr->sprite || sr->color.w <= 0.0f) continue;
        const Texture& tex = *sr->sprite;
        const float ppu = std::max(sr->pixelsPerUnit, 1e-3f);
        // A 256-pixel side at 100 pixels per unit gives a half side of 1.28 units. The minimum on
        // ppu avoids dividing by zero.
        const glm::vec2 half =
            glm::vec2(static_cast<float>(tex.width()), static_cast<float>(tex.height())) * (0.5f / ppu);
        const glm::mat4 m = sr->transform().localToWorldMatrix();
        const glm::vec3 corners[4] = {
            glm::vec3(m * glm::vec4(-half.x, -half.y, 0, 1)), glm::vec3(m * glm::vec4(half.x, -half.y, 0, 1)),
            glm::vec3(m * glm::vec4(half.x, half.y, 0, 1)), glm::vec3(m * glm::vec4(-half.x, half.y, 0, 1))};
        glm::vec3 lo = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
        glm::vec3 hi = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
        if (!BoxInFrustum(frustum, lo, hi)) continue;
        PushBillboardQuad(billboardData, corners, {0.0f, 0.0f, 1.0f, 1.0f}, sr->color);
        DrawBillboardBatch(GlDevice::TextureName(tex), 2, false, viewProj, cameraPos);
    }
}

// Draws what one camera sees into the framebuffer and viewport that RenderCamera has bound. It
// gathers lights and visible meshes, lays down opaque surfaces and then draws the blended kinds on
// top. The shadow map is only read here.
void Renderer::Impl::DrawScene(const Camera& camera) {
    const glm::mat4 view = camera.worldToCameraMatrix();
    const glm::mat4 viewProj = camera.projectionMatrix() * view;
    const auto frustum = FrustumPlanes(viewProj);
    const glm::vec3 cameraPos = camera.transform().position();
    GatherLights(cameraPos, &frustum);
    const StoreyCulling::View storeys = StoreyCulling::From(cameraPos);
    const CellCulling::View rooms = CellCulling::From(cameraPos, viewProj);

    opaque.clear();
    transparent.clear();
    for (const MeshRenderer* mr : MeshRenderer::All()) {
        if (!mr->mesh || mr->mesh->indices.empty() || !mr->isActiveAndEnabled()) continue;
        // The & 31 keeps the shift inside the 32-bit mask; shifting by 32 or more is undefined.
        if (!(camera.cullingMask & (1u << static_cast<unsigned>(mr->gameObject().layer() & 31)))) continue;
        glm::vec3 lo;
        glm::vec3 hi;
        mr->GetWorldBounds(lo, hi);
        // The three tests are independent and each can hide the mesh; the cheap frustum test comes
        // first.
        if (!BoxInFrustum(frustum, lo, hi) || !storeys.SeesBox(lo, hi) || !rooms.SeesBox(lo, hi)) continue;
        const Material* mat = mr->sharedMaterial ? mr->sharedMaterial.get() : &DefaultMaterial();
        const Drawable d{mr, mat, &GlDevice::MeshBuffers(*mr->mesh), lo, hi, BoxDistance2(cameraPos, lo, hi)};
        (mat->blendMode == BlendMode::Opaque ? opaque : transparent).push_back(d);
    }
    // Near first lets the depth test skip shading hidden pixels, which is most of the cost in software GL.
    std::sort(opaque.begin(), opaque.end(),
              [](const Drawable& a, const Drawable& b) { return a.distance2 < b.distance2; });
    // Far to near, so nearer surfaces blend over those behind them. The order is per object, by
    // the nearest point of its bounds.
    std::sort(transparent.begin(), transparent.end(),
              [](const Drawable& a, const Drawable& b) { return a.distance2 > b.distance2; });

    glEnable(GL_DEPTH_TEST);
    // LEQUAL is required by the depth prepass: shading draws the same surfaces again at equal
    // depth, and LESS would reject them all.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    if (quality.depthPrepass) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glUseProgram(shaders.depthOnly);
        glUniformMatrix4fv(shaders.depthOnlyViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        for (const Drawable& d : opaque) {
            if (d.gpu->indexCount == 0) continue;
            // Culling must match DrawMeshes. A face that wrote depth here but is culled there
            // would leave a hole with nothing shaded.
            if (d.material->doubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            glUniformMatrix4fv(shaders.depthOnlyModel, 1, GL_FALSE,
                               glm::value_ptr(d.renderer->localToWorld()));
            glBindVertexArray(d.gpu->vao);
            glDrawElements(GL_TRIANGLES, d.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Depth is complete: shading only touches the nearest surface of each pixel.
        glDepthMask(GL_FALSE);
    }
    DrawMeshes(opaque, viewProj, cameraPos, false);
    glDepthMask(GL_TRUE);

    glEnable(GL_BLEND);
    // Blended surfaces are hidden by opaque ones but write no depth, so they do not cut off others
    // drawn later behind them.
    glDepthMask(GL_FALSE);
    DrawMeshes(transparent, viewProj, cameraPos, true);
    // DrawMeshes leaves culling as its last object needed it; the flat quads that follow must be
    // visible from both sides.
    glDisable(GL_CULL_FACE);
    DrawSprites(viewProj, cameraPos, frustum);
    DrawTextMeshes(viewProj, cameraPos);
    DrawParticles(view, viewProj, cameraPos, frustum);
    // glClear obeys the depth mask, so leaving it off would stop the next camera from clearing its
    // depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws one texture over a whole destination with a post effect or a plain copy. A null
// destination means the running camera's output, so that form belongs inside OnRenderImage or
// RenderCamera. Returns false if nothing was drawn.
bool Renderer::Impl::Blit(const RenderTexture& source, RenderTexture* destination, const Material* material) {
    // Reading a texture while drawing into it is undefined in GL.
    if (destination == &source) return false;
    // A null material, or one whose shader is not a post effect, uses the plain copy shader.
    const Shader* shader =
        material && material->shader && material->shader->kind() == Shader::Kind::PostEffect
            ? material->shader.get()
            : blitShader.get();
    GpuShader* program = GlDevice::PostProgram(*shader);
    if (!program) {
        // A post effect that does not compile passes the picture through.
        program = GlDevice::PostProgram(*blitShader);
        // The settings belong to the failed effect and must not be applied to the copy shader.
        material = nullptr;
        if (!program) return false;
    }
    GpuTexture& src = GlDevice::RenderTarget(source);
    if (destination) {
        GpuTexture& dst = GlDevice::RenderTarget(*destination);
        glBindFramebuffer(GL_FRAMEBUFFER, dst.framebuffer);
        glViewport(0, 0, destination->width(), destination->height());
        dst.drawn = true;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer);
        glViewport(output.x, output.y, output.width, output.height);
        // ReadRenderTexture refuses a target until this flag is set.
        if (output.target) GlDevice::RenderTarget(*output.target).drawn = true;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(program->program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, src.texture);
    glUniform1i(program->Uniform("_MainTex"), 0);
    if (material) {
        // Values whose name the program does not use have location -1 and are skipped.
        for (const auto& [name, value] : material->floats())
            if (const GLint loc = program->Uniform(name); loc >= 0) glUniform1f(loc, value);
        for (const auto& [name, value] : material->colors())
            if (const GLint loc = program->Uniform(name); loc >= 0)
                glUniform4f(loc, value.x, value.y, value.z, value.w);
        // Comes after the loop above, so the material's own colour wins over an entry of the same
        // name in colors().
        if (const GLint loc = program->Uniform("_Color"); loc >= 0)
            glUniform4f(loc, material->color.x, material->color.y, material->color.z, material->color.w);
    }
    // No vertex attribute is enabled; the shader has to place the three corners itself.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    return true;
}

void Renderer::Impl::RenderCamera(Camera& camera) {
    // Where this camera's picture ends up.
    if (camera.targetTexture) {
        GpuTexture& t = GlDevice::RenderTarget(*camera.targetTexture);
        const int tw = camera.targetTexture->width();
        const int th = camera.targetTexture->height();
        // rect.y is measured from the top and GL counts from the bottom, hence 1 - y - height. On
        // a 600-pixel-high target, y = 0 and height 0.25 give a bottom edge of 450.
        output = {
            t.framebuffer,
            static_cast<int>(std::lround(camera.rect.x * static_cast<float>(tw))),
            static_cast<int>(std::lround((1.0f - camera.rect.y - camera.rect.w) * static_cast<float>(th))),
            camera.pixelWidth(),
            camera.pixelHeight(),
            camera.targetTexture.get()};
        t.drawn = true;
    } else {
        const float fw = static_cast<float>(frameWidth);
        const float fh = static_cast<float>(frameHeight);
        const glm::vec4 r = glm::clamp(camera.rect, glm::vec4(0.0f), glm::vec4(1.0f));
        // The rectangle is cut to the window: x = 0.75 with width 0.5 leaves 0.25, or 200 of 800
        // pixels.
        output = {0,
                  static_cast<int>(std::lround(r.x * fw)),
                  static_cast<int>(std::lround((1.0f - std::min(r.y + r.w, 1.0f)) * fh)),
                  static_cast<int>(std::lround(std::min(r.z, 1.0f - r.x) * fw)),
                  static_cast<int>(std::lround(std::min(r.w, 1.0f - r.y) * fh)),
                  nullptr};
    }
    if (output.width < 1 || output.height < 1) return;

    if (camera.clearFlags != Camera::ClearFlags::SolidColor) {
        // Cameras that keep what is below draw straight over it, at full resolution and without post effects.
        glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer);
        glViewport(output.x, output.y, output.width, output.height);
        // glClear ignores the viewport, so without the scissor a camera covering part of the
        // output would clear all of its depth.
        glEnable(GL_SCISSOR_TEST);
        glScissor(output.x, output.y, output.width, output.height);
        if (camera.clearFlags == Camera::ClearFlags::Depth) {
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        DrawScene(camera);
        return;
    }

    // Cameras drawing into a texture keep its full size. For the screen, a 1281-pixel width at 0.5
    // rounds to 641; the minimum of 1 protects very thin outputs.
    const float scale = camera.targetTexture ? 1.0f : quality.resolutionScale;
    const int iw = std::max(1, static_cast<int>(std::lround(static_cast<float>(output.width) * scale)));
    const int ih = std::max(1, static_cast<int>(std::lround(static_cast<float>(output.height) * scale)));
    RenderTexture& scene = AcquireTarget(iw, ih);
    GpuTexture& sceneGpu = GlDevice::RenderTarget(scene);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneGpu.framebuffer);
    glViewport(0, 0, iw, ih);
    const glm::vec4 bg = camera.backgroundColor;
    glClearColor(bg.x, bg.y, bg.z, bg.w);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawScene(camera);
    sceneGpu.drawn = true;

    effects.clear();
    camera.gameObject().GetComponents<engine::core::Component>(effects);
    // Keeps just the enabled components that take part in post processing; effects then run in the
    // order GetComponents returned them.
    effects.erase(std::remove_if(effects.begin(), effects.end(),
                                 [](engine::core::Component* c) {
                                     return !c->HasRenderImage() || !c->isActiveAndEnabled();
                                 }),
                  effects.end());
    RenderTexture* source = &scene;
    for (size_t i = 0; i < effects.size(); ++i) {
        // With three effects the picture goes scene, A, B, output. Source and destination differ
        // at each step because every target taken so far is still marked in use. The last effect
        // gets null and must bring the picture to the output itself.
        RenderTexture* destination = i + 1 == effects.size() ? nullptr : &AcquireTarget(iw, ih);
        effects[i]->OnRenderImage(*source, destination);
        if (destination) source = destination;
    }
    // Without effects, nothing else moves the scene out of its pooled target.
    if (effects.empty()) Blit(scene, nullptr, nullptr);
    ReleaseTargets();
}

// Draws the 2D layers over the finished window at full resolution, whatever the quality scale. All
// layers share one vertex and one index buffer, and each command draws its own range with its own
// clip and texture.
void Renderer::Impl::DrawCanvas() {
    canvas.Begin(Screen::size());
    canvas.DrawLayers();
    if (canvas.commands().empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frameWidth, frameHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(shaders.canvas);
    const glm::vec2 size = canvas.canvasSize();
    glUniform2f(shaders.canvasSize, size.x, size.y);
    glUniform1i(shaders.canvasTex, 0);
    // Bound before the element buffer, because that binding would otherwise be stored in whichever
    // mesh's vertex array was bound last.
    glBindVertexArray(canvasVao);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvas.vertices().size() * sizeof(Vertex2D)),
                 canvas.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvasIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(canvas.indices().size() * sizeof(std::uint32_t)),
                 canvas.indices().data(), GL_STREAM_DRAW);
    const float sx = static_cast<float>(frameWidth) / size.x;
    const float sy = static_cast<float>(frameHeight) / size.y;
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    for (const DrawCommand2D& cmd : canvas.commands()) {
        if (cmd.indexCount == 0) continue;
        // Edges round outwards, so a partly covered pixel is kept. With a scale of 2/3, a clip
        // from 10 to 110 becomes 6 to 74 pixels.
        const int x0 = static_cast<int>(std::floor(cmd.clip.x * sx));
        const int y0 = static_cast<int>(std::floor(cmd.clip.y * sy));
        const int x1 = static_cast<int>(std::ceil((cmd.clip.x + cmd.clip.width) * sx));
        const int y1 = static_cast<int>(std::ceil((cmd.clip.y + cmd.clip.height) * sy));
        // Converts top-down canvas rows to GL's bottom-up ones: bottom edge 67 in a 720-pixel
        // frame gives 653. A negative size would be a GL error, so an empty clip becomes 0.
        glScissor(x0, frameHeight - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
        glBindTexture(GL_TEXTURE_2D, GlDevice::TextureName(cmd.texture ? *cmd.texture : white));
        // With an index buffer bound, the pointer argument is a byte offset: firstIndex 6 starts
        // at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(cmd.firstIndex) *
                                                     sizeof(std::uint32_t)));
        ++stats.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

// Order matters: Impl releases its GL objects first, and only then is the context marked as ended.
// The GL context must still be current here.
Renderer::~Renderer() {
    impl_.reset();
    if (activeRenderer == this) activeRenderer = nullptr;
    GlDevice::EndContext();
}

// Returns null and fills error on failure; error is left alone on success. The caller owns the
// result and must destroy it before creating another.
std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
    if (activeRenderer) {
        error = "RENDER: a renderer already exists";
        return nullptr;
    }
    // epoxy reports versions as major × 10 + minor, so 33 is 3.3. Both calls need a current
    // context.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        error = "RENDER: OpenGL 3.3 core is needed, the context offers " +
                std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION)
                                                              ? glGetString(GL_VERSION)
                                                              : reinterpret_cast<const GLubyte*>("none")));
        return nullptr;
    }
    GlDevice::BeginContext();
    std::unique_ptr<Renderer> renderer(new Renderer());
    std::string shaderError;
    if (!renderer->impl_->shaders.Init(shaderError)) {
        error = "RENDER: built-in shaders do not compile: " + shaderError;
        // The destructor also undoes BeginContext, so a later Create starts afresh.
        renderer.reset();
        return nullptr;
    }
    renderer->impl_->Init();
    activeRenderer = renderer.get();
    return renderer;
}

Renderer* Renderer::Active() {
    return activeRenderer;
}

const Renderer::Stats& Renderer::stats() const {
    return impl_->stats;
}

// glGetString can return null, for example without a current context; a question mark then takes
// its place.
std::string Renderer::DescribeContext() const {
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(r ? r : "?") + " | " + (v ? v : "?");
}

bool Renderer::Blit(const RenderTexture& source, RenderTexture* destination, const Material* material) {
    return impl_->Blit(source, destination, material);
}

// Moves particle systems on by one frame. It reads the quality table directly because SkipFrame
// does not refresh the stored quality.
void Renderer::Impl::AdvanceEffects() {
    const float emission =
        kQuality[static_cast<size_t>(std::clamp(engine::core::Application::qualityLevel(), 0, 2))].particleEmission;
    const float dt = engine::core::Time::deltaTime();
    for (ParticleSystem* ps : ParticleSystem::All())
        if (ps->isActiveAndEnabled()) ps->Simulate(dt, emission);
}

// For frames that are not drawn. RenderFrame already advances the effects, so calling both in one
// frame moves the particles twice.
void Renderer::SkipFrame() {
    impl_->AdvanceEffects();
}

// Order is essential: quality decides target sizes and light limits, effects move before they are
// drawn, and the shadow map is ready before the first camera. An empty window returns early with
// zeroed statistics, leaving effects and any screenshot request untouched.
void Renderer::RenderFrame(int width, int height) {
    Impl& s = *impl_;
    s.stats = {};
    if (width < 1 || height < 1) return; // minimised: nothing to draw into
    s.frameWidth = width;
    s.frameHeight = height;
    s.quality = kQuality[static_cast<size_t>(std::clamp(engine::core::Application::qualityLevel(), 0, 2))];
    s.stats.resolutionScale = s.quality.resolutionScale;

    s.AdvanceEffects();

    s.cameras.clear();
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) s.cameras.push_back(c);
    // Cameras that draw into textures go first, so screen cameras and the UI show this frame's pictures.
    std::stable_sort(s.cameras.begin(), s.cameras.end(), [](const Camera* a, const Camera* b) {
        // Texture cameras first, then ascending depth, so higher depths draw on top. Equal depths
        // keep their order in the camera list.
        if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr))
            return a->targetTexture != nullptr;
        return a->depth < b->depth;
    });

    // Reset each frame, so that a map from an earlier frame is not used when shadows are off or
    // there is no main camera.
    s.shadowReady = false;
    s.shadowLight = nullptr;
    if (s.quality.shadows) {
        const Camera* main = Camera::main();
        if (main && main->isActiveAndEnabled()) {
            // One map serves all cameras of the frame. Without a frustum the lamps are judged by
            // position alone, so turning the main camera on the spot does not change which one
            // casts shadows.
            s.GatherLights(main->transform().position(), nullptr);
            s.RenderShadowMap();
            s.stats.shadows = s.shadowReady;
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // Both the scissor and the depth mask limit glClear, so they are set first to clear the whole
    // window.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* c : s.cameras)
        s.RenderCamera(*c);
    s.DrawCanvas();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // Taken after the canvas, so the picture includes the UI. An empty path means that no
    // screenshot was asked for.
    const std::string shot = Screenshot::TakeRequest();
    if (!shot.empty()) {
        std::vector<std::uint8_t> pixels;
        int w = 0;
        int h = 0;
        if (ReadScreen(pixels, w, h)) ImageFile::SavePng(shot, w, h, pixels);
    }
}

// Blocks until GL has completed the commands issued so far.
void Renderer::Finish() const {
    glFinish();
}

// Copies the window as RGBA8, bottom row first, at the size of the last drawn frame. Width and
// height are written even when it returns false, which happens before any frame has been drawn.
bool Renderer::ReadScreen(std::vector<std::uint8_t>& out, int& width, int& height) const {
    width = impl_->frameWidth;
    height = impl_->frameHeight;
    if (width < 1 || height < 1) return false;
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // The window's alpha holds blending leftovers at best; without this a saved picture could come
    // out partly transparent.
    for (size_t i = 3; i < out.size(); i += 4)
        out[i] = 255;
    return true;
}

// Unlike ReadScreen, it keeps the alpha that was drawn. On failure out is left as it was.
bool Renderer::ReadRenderTexture(const RenderTexture& texture, std::vector<std::uint8_t>& out) const {
    const std::shared_ptr<GpuTexture>& gpu = texture.gpu();
    // GL names from an earlier context mean nothing in the current one, so the generation has to
    // match before the framebuffer is used.
    if (!gpu || gpu->generation != GlDevice::generation() || !gpu->drawn) return false;
    out.resize(static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu->framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

} // namespace engine::render
