#pragma once

namespace engine::render {
class Draw2D;
}

namespace engine::ui {

/// Draws every shown canvas into `draw`, in the UI's draw order (canvases by sorting order, each depth
/// first, later siblings on top): images, raw images and texts with their colour times their widget's
/// tint times the canvas groups' alpha, turned and scaled like their rectangles, clipped by RectMasks
/// (scroll lists). Sliders and sticks show through the images of their parts, which they move. A
/// subtree whose alpha is 0 is skipped. Screen pixels map onto the draw canvas by the ratio of the two
/// sizes (1 when the renderer's canvas is the window, as it is).
void DrawCanvases(engine::render::Draw2D& draw);

/// Adds DrawCanvases as a 2D layer of the renderer, drawn over the 3D scene and its post effects
/// (Draw2D::AddLayer with `order`, default 0). Call once per run; returns the layer id.
int InstallCanvasLayer(int order = 0);

} // namespace engine::ui
