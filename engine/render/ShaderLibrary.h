#pragma once

// Private to engine/render: the renderer's built-in GL programs and their uniform locations.

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>

namespace engine::render {

/// Uniform locations of a scene program (lit or unlit surfaces).
struct SceneProgram {
    GLuint program = 0;
    GLint model = -1;
    GLint normalMatrix = -1;
    GLint viewProj = -1;
    GLint texST = -1;
    GLint mainTex = -1;
    GLint color = -1;
    GLint emission = -1;
    GLint ambient = -1;
    GLint cameraPos = -1;
    GLint fogColorMode = -1;
    GLint fogParams = -1;
    GLint lightPosRange = -1;
    GLint lightColorCone = -1;
    GLint lightDirCone = -1;
    GLint gloss = -1;
    GLint shadowMap = -1;
    GLint shadowParams = -1;
};

/// The variant of the scene program a surface needs.
struct SceneVariant {
    bool lit = true;
    bool specular = false;
    bool shadows = false;
    /// Lights summed per pixel, 0..8; each count is its own program so the loop unrolls.
    int lightCount = 0;
    bool operator<(const SceneVariant& o) const;
};

/// Built-in programs, compiled on first use on the current context.
class ShaderLibrary {
public:
    /// Compiles the programs every frame needs; false and a one-line `error` when one fails.
    bool Init(std::string& error);
    ~ShaderLibrary();

    /// The scene program for `variant`; nullptr when it failed to compile (logged once).
    const SceneProgram* Scene(const SceneVariant& variant);

    /// Particles and 3D text: world-space quads with vertex colour (aPos, aUv, aColor).
    GLuint billboard = 0;
    GLint billboardViewProj = -1;
    GLint billboardMode =
        -1; // 0: alpha from the texture (text), 1: round soft sprite (particles), 2: picture
    GLint billboardTex = -1;
    GLint billboardCameraPos = -1;
    GLint billboardFogColorMode = -1;
    GLint billboardFogParams = -1;
    GLint billboardAdditive = -1;

    /// 2D batch in canvas pixels.
    GLuint canvas = 0;
    GLint canvasSize = -1;
    GLint canvasTex = -1;

    /// Depth alone (the pre-pass of the costly shading).
    GLuint depthOnly = 0;
    GLint depthOnlyModel = -1;
    GLint depthOnlyViewProj = -1;

    /// Distance-to-light depth for the cube shadow map.
    GLuint shadow = 0;
    GLint shadowModel = -1;
    GLint shadowViewProj = -1;
    GLint shadowLightPos = -1;
    GLint shadowFar = -1;

private:
    std::map<SceneVariant, std::unique_ptr<SceneProgram>> scene_;
};

} // namespace engine::render
