/*
 * Builds GL programs from the GLSL strings embedded here. Init compiles four fixed programs,
 * stores their handles and uniform locations in public members, then tries one plain lit scene
 * variant. Scene builds other variants on demand by putting the lines from Header before shared
 * source, and keeps each result, failures included, in a map keyed by variant. Both need a current
 * GL context, and the fixed programs are usable only after Init succeeds.
 */
#include "engine/render/ShaderLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/GlDevice.h"

#include <tuple>

namespace engine::render {
namespace {

// Has no version line because Header supplies it. uTexST scales by xy and then shifts by zw: with
// (2, 2, 0.5, 0), u = 0.25 becomes 1.0.
constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
// Same expression as the depth pre-pass, so both passes land on exactly the same depths.
invariant gl_Position;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uTexST.xy + uTexST.zw;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// Fog modes: 0 none, 1 linear (start, end), 2 exponential, 3 exponential squared (density).
constexpr const char* kFogFunction = R"(
uniform vec4 uFogColorMode;
uniform vec3 uFogParams;
uniform vec3 uCameraPos;
float FogVisibility(vec3 world) {
    float d = length(world - uCameraPos);
    int mode = int(uFogColorMode.w + 0.5);
    if (mode == 1) return clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    if (mode == 2) return exp(-uFogParams.z * d);
    if (mode == 3) { float k = uFogParams.z * d; return exp(-k * k); }
    return 1.0;
}
)";

// Needs Header and kFogFunction in front, for the defines and FogVisibility. Light fades with the
// squared distance and reaches zero at the range: at half the range r = 1 - 0.25 = 0.75, so r * r
// gives about 0.56. The exponent runs from 4 at gloss 0 to 1024 at gloss 1. Shadow lookups start
// 0.03 units along the normal, which with the bias keeps a surface from shadowing itself. Emission
// is added after lighting but before fog, so fog hides it too.
constexpr const char* kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
#if LIGHT_COUNT > 0
// Every light is a point with a cone: directional lights sit far away, point lights have a cone that
// never closes. One code path without branches shades fastest on software GL.
uniform vec4 uLightPosRange[LIGHT_COUNT];  // position, 1 / range²
uniform vec4 uLightColorCone[LIGHT_COUNT]; // colour × intensity, 1 / (cosine inner - cosine outer)
uniform vec4 uLightDirCone[LIGHT_COUNT];   // direction the light shines, cosine of the outer half angle
uniform float uGloss;
#endif
#ifdef SHADOWS
// The shadowed light is always light 0.
uniform samplerCubeShadow uShadowMap;
uniform vec2 uShadowParams; // far distance, bias
#endif
void main() {
    vec4 albedo = texture(uMainTex, vUv) * uColor * vColor;
    vec3 c = albedo.rgb;
#ifdef LIT
    vec3 lightSum = uAmbient;
#if LIGHT_COUNT > 0
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
#ifdef SPECULAR
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 spec = vec3(0.0);
    float shininess = exp2(uGloss * 8.0 + 2.0);
#endif
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        vec3 d = uLightPosRange[i].xyz - vWorld;
        float dist2 = dot(d, d);
        vec3 l = d * inversesqrt(max(dist2, 1e-8));
        float r = clamp(1.0 - dist2 * uLightPosRange[i].w, 0.0, 1.0);
        float cone = clamp((dot(-l, uLightDirCone[i].xyz) - uLightDirCone[i].w) * uLightColorCone[i].w, 0.0, 1.0);
        float att = r * r * cone * cone;
#ifdef SHADOWS
        if (i == 0) {
            vec3 fromLight = vWorld + n * 0.03 - uLightPosRange[0].xyz;
            att *= texture(uShadowMap, vec4(fromLight, length(fromLight) / uShadowParams.x - uShadowParams.y));
        }
#endif
        float ndl = max(dot(n, l), 0.0);
        lightSum += uLightColorCone[i].rgb * (ndl * att);
#ifdef SPECULAR
        // Highlights from the two strongest lights only: the rest add little but cost as much.
        if (i < 2) {
            vec3 h = normalize(l + v);
            spec += uLightColorCone[i].rgb * (pow(max(dot(n, h), 0.0), shininess) * att * uGloss * step(1e-4, ndl));
        }
#endif
    }
#endif
    c = c * lightSum;
#if defined(SPECULAR) && LIGHT_COUNT > 0
    c += spec;
#endif
#endif
    c += uEmission;
    c = mix(uFogColorMode.rgb, c, FogVisibility(vWorld));
    fragColor = vec4(c, albedo.a);
}
)";

// Positions arrive in world space, so there is no model matrix; vWorld is passed on for the fog
// distance.
constexpr const char* kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPos;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Mode 1 draws a disc without using the texture: halfway from centre to edge r = 0.5, so alpha is
// 0.25, and the corners clamp to 0. Nearly invisible pixels are discarded before the fog is
// computed.
constexpr const char* kBillboardFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform int uMode;
uniform int uAdditive;
void main() {
    vec4 tex = texture(uMainTex, vUv);
    float a;
    vec3 rgb = vColor.rgb;
    if (uMode == 0) {
        a = tex.a;
    } else if (uMode == 1) {
        float r = length(vUv - 0.5) * 2.0;
        a = clamp(1.0 - r, 0.0, 1.0);
        a *= a;
    } else {
        a = tex.a;
        rgb *= tex.rgb;
    }
    a *= vColor.a;
    if (a < 0.004) discard;
    float fog = FogVisibility(vWorld);
    // Additive light fades into the fog instead of taking its colour.
    vec3 c = uAdditive == 1 ? rgb * fog : mix(uFogColorMode.rgb, rgb, fog);
    fragColor = vec4(c, a);
}
)";

// Canvas y grows downwards while GL's grows upwards, hence the flipped sign: on a 1280×720 canvas
// (0, 0) maps to (-1, 1) and (640, 360) to (0, 0).
constexpr const char* kCanvasVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uCanvas;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uCanvas.x * 2.0 - 1.0, 1.0 - aPos.y / uCanvas.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kCanvasFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uMainTex;
void main() { fragColor = texture(uMainTex, vUv) * vColor; }
)";

// Keep the position expression and the invariant qualifier identical to kSceneVertex; otherwise
// depths may differ slightly and an equality depth test would drop pixels.
constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
}
)";

// Writes no colour; the rasteriser's own depth is stored.
constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Passes the world position rather than a distance, because distance does not vary linearly across
// a triangle.
constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
}
)";

// Stores distance divided by uFar instead of projected depth, so all cube faces share one scale: 5
// units away with uFar 20 gives 0.25. The scene shader divides by uShadowParams.x, which must hold
// the same far distance.
constexpr const char* kShadowFragment = R"(#version 330 core
in vec3 vWorld;
uniform vec3 uLightPos;
uniform float uFar;
void main() { gl_FragDepth = length(vWorld - uLightPos) / uFar; }
)";

// The version line must come first in GLSL. Unlit variants get LIGHT_COUNT 0, which removes the
// light arrays, as GLSL forbids arrays of size zero. A lit, shadowed variant with 3 lights yields
// LIT, SHADOWS and LIGHT_COUNT 3.
std::string Header(const SceneVariant& v) {
    std::string h = "#version 330 core\n";
    if (v.lit) h += "#define LIT\n";
    if (v.specular) h += "#define SPECULAR\n";
    if (v.shadows) h += "#define SHADOWS\n";
    h += "#define LIGHT_COUNT " + std::to_string(v.lit ? v.lightCount : 0) + "\n";
    return h;
}

} // namespace

// Orders the map keys. Every field that Header reads must be compared here, or different variants
// would share one program.
bool SceneVariant::operator<(const SceneVariant& o) const {
    return std::tie(lit, specular, shadows, lightCount) <
           std::tie(o.lit, o.specular, o.shadows, o.lightCount);
}

ShaderLibrary::~ShaderLibrary() {
    // Generation 0 skips all GL calls, which need a live context.
    if (GlDevice::generation() == 0) return;
    for (auto& [variant, program] : scene_)
        if (program && program->program) glDeleteProgram(program->program);
    for (GLuint p : {billboard, canvas, shadow, depthOnly})
        if (p) glDeleteProgram(p);
}

// Stops at the first failure; handles compiled before it stay in the members for the destructor to
// delete.
bool ShaderLibrary::Init(std::string& error) {
    billboard = GlDevice::Compile(kBillboardVertex,
                                  std::string("#version 330 core\n") + kFogFunction + kBillboardFragment,
                                  "billboard shader", error);
    if (!billboard) return false;
    billboardViewProj = glGetUniformLocation(billboard, "uViewProj");
    billboardMode = glGetUniformLocation(billboard, "uMode");
    billboardTex = glGetUniformLocation(billboard, "uMainTex");
    billboardCameraPos = glGetUniformLocation(billboard, "uCameraPos");
    billboardFogColorMode = glGetUniformLocation(billboard, "uFogColorMode");
    billboardFogParams = glGetUniformLocation(billboard, "uFogParams");
    billboardAdditive = glGetUniformLocation(billboard, "uAdditive");

    canvas = GlDevice::Compile(kCanvasVertex, kCanvasFragment, "2D shader", error);
    if (!canvas) return false;
    canvasSize = glGetUniformLocation(canvas, "uCanvas");
    canvasTex = glGetUniformLocation(canvas, "uMainTex");

    shadow = GlDevice::Compile(kShadowVertex, kShadowFragment, "shadow shader", error);
    if (!shadow) return false;
    shadowModel = glGetUniformLocation(shadow, "uModel");
    shadowViewProj = glGetUniformLocation(shadow, "uViewProj");
    shadowLightPos = glGetUniformLocation(shadow, "uLightPos");
    shadowFar = glGetUniformLocation(shadow, "uFar");

    depthOnly = GlDevice::Compile(kDepthVertex, kDepthFragment, "depth shader", error);
    if (!depthOnly) return false;
    depthOnlyModel = glGetUniformLocation(depthOnly, "uModel");
    depthOnlyViewProj = glGetUniformLocation(depthOnly, "uViewProj");

    // The plainest lit variant must work, or nothing can be drawn.
    if (!Scene(SceneVariant{true, false, false, 1})) {
        // The compiler's own message has already gone to the log inside Scene.
        error = "the scene shader does not compile";
        return false;
    }
    return true;
}

const SceneProgram* ShaderLibrary::Scene(const SceneVariant& variant) {
    auto it = scene_.find(variant);
    // May return null: a variant that failed earlier is not compiled again.
    if (it != scene_.end()) return it->second.get();
    std::string error;
    const std::string header = Header(variant);
    const GLuint program = GlDevice::Compile(header + kSceneVertex, header + kFogFunction + kSceneFragment,
                                             "scene shader", error);
    if (!program) {
        engine::core::Log::Error("SHADER: " + error);
        // The null entry remembers the failure, so later draws neither recompile nor log it again.
        scene_.emplace(variant, nullptr);
        return nullptr;
    }
    auto p = std::make_unique<SceneProgram>();
    p->program = program;
    // Uniforms that this variant lacks or does not use give -1, a location glUniform calls
    // silently ignore.
    auto loc = [&](const char* name) { return glGetUniformLocation(program, name); };
    p->model = loc("uModel");
    p->normalMatrix = loc("uNormalMatrix");
    p->viewProj = loc("uViewProj");
    p->texST = loc("uTexST");
    p->mainTex = loc("uMainTex");
    p->color = loc("uColor");
    p->emission = loc("uEmission");
    p->ambient = loc("uAmbient");
    p->cameraPos = loc("uCameraPos");
    p->fogColorMode = loc("uFogColorMode");
    p->fogParams = loc("uFogParams");
    p->lightPosRange = loc("uLightPosRange");
    p->lightColorCone = loc("uLightColorCone");
    p->lightDirCone = loc("uLightDirCone");
    p->gloss = loc("uGloss");
    p->shadowMap = loc("uShadowMap");
    p->shadowParams = loc("uShadowParams");
    // Taken before the move empties p. Entries are never erased, so the pointer stays valid until
    // the library is destroyed.
    const SceneProgram* raw = p.get();
    scene_.emplace(variant, std::move(p));
    return raw;
}

} // namespace engine::render
