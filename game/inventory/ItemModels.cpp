/*
 * Turns item recipes into a merged mesh, a painted icon and scene objects. BuildMesh collects the
 * parts, each with a matrix and a colour, merges them and centres the result; the icon and the
 * objects are made from that mesh. PaintIcon draws it in plain code, triangle by triangle, without
 * a camera. CreateTemplate makes the inactive close-up model and CreateLyingItem the object that
 * can be taken; both turn the mesh by an angle from the recipe and measure it in that pose.
 */
#include "game/inventory/ItemModels.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "game/inventory/InventoryItemInfo.h"
#include "game/player/ObjectHintLight.h"
#include "game/player/TakeableObj.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace scripts::objects {

namespace {

using engine::render::Mesh;
using engine::render::Primitives;

// Read right to left: scale, then turn, then move, so the scale acts along the part's own axes and
// the position is not scaled.
glm::mat4 PartMatrix(const glm::vec3& pos, const glm::vec3& rot, const glm::vec3& scale) {
    return glm::translate(glm::mat4(1.0f), pos) * glm::mat4_cast(engine::core::EulerToQuat(rot)) *
           glm::scale(glm::mat4(1.0f), scale);
}

/// Strokes of a seven-segment figure: top, upper right, lower right, bottom, lower left, upper left, middle.
constexpr std::uint8_t SegmentsOf(char c) {
    // The lowest bit belongs to the first stroke named above; AddDigits relies on this order for
    // its strokes table.
    switch (c) {
    case '0':
        return 0b0111111;
    case '1':
        return 0b0000110;
    case '2':
        return 0b1011011;
    case '3':
        return 0b1001111;
    case '4':
        return 0b1100110;
    case '5':
        return 0b1101101;
    case '6':
        return 0b1111101;
    case '7':
        return 0b0000111;
    case '8':
        return 0b1111111;
    case '9':
        return 0b1101111;
    case '-':
        return 0b1000000;
    default:
        // No strokes, but AddDigits still gives the character its place, so it reads as a blank.
        return 0;
    }
}

/// The strokes of `part.text` as boxes lying in the xz plane, tops towards +z, reading along +x.
void AddDigits(const ItemPart& part, const Mesh& unitBox, std::vector<Primitives::Part>& out) {
    const float h = part.height;
    const float w = 0.55f * h;
    const float t = 0.13f * h;
    const float pitch = w + 0.35f * h;
    const float thick = 0.001f;
    // Centres the row on the part's position. For "12" at height 0.01 the pitch is 0.009, so the
    // figures sit at -0.0045 and 0.0045. Empty text makes the size wrap round, but then the loop
    // never uses the value.
    const float first = -0.5f * pitch * static_cast<float>(part.text.size() - 1);
    const glm::mat4 frame = PartMatrix(part.pos, part.rot, part.scale);
    for (size_t i = 0; i < part.text.size(); ++i) {
        const std::uint8_t segments = SegmentsOf(part.text[i]);
        const float cx = first + pitch * static_cast<float>(i);
        struct Stroke {
            glm::vec2 at;   // x, z
            glm::vec2 size; // along x, along z
        };
        // In the order of the bits from SegmentsOf. Outer strokes are moved in by half their
        // thickness, which keeps the figure within w by h.
        const std::array<Stroke, 7> strokes{{
            {{cx, h / 2 - t / 2}, {w, t}},
            {{cx + w / 2 - t / 2, h / 4}, {t, h / 2}},
            {{cx + w / 2 - t / 2, -h / 4}, {t, h / 2}},
            {{cx, -h / 2 + t / 2}, {w, t}},
            {{cx - w / 2 + t / 2, -h / 4}, {t, h / 2}},
            {{cx - w / 2 + t / 2, h / 4}, {t, h / 2}},
            {{cx, 0.0f}, {w, t}},
        }};
        for (int s = 0; s < 7; ++s) {
            if (!(segments >> s & 1u)) continue;
            const Stroke& k = strokes[static_cast<size_t>(s)];
            const glm::mat4 m = frame * glm::translate(glm::mat4(1.0f), {k.at.x, 0.0f, k.at.y}) *
                                glm::scale(glm::mat4(1.0f), {k.size.x, thick, k.size.y});
            out.push_back({&unitBox, m, part.color});
        }
    }
}

/// Bounds of the mesh's positions turned by `rotation`.
void TurnedBounds(const Mesh& mesh, const glm::quat& rotation, glm::vec3& lo, glm::vec3& hi) {
    lo = glm::vec3(std::numeric_limits<float>::max());
    hi = -lo;
    for (const glm::vec3& p : mesh.positions) {
        const glm::vec3 q = rotation * p;
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    // No points would leave the corners inside out; a zero box is returned instead.
    if (mesh.positions.empty()) lo = hi = glm::vec3(0.0f);
}

} // namespace

std::shared_ptr<Mesh> ItemModels::BuildMesh(const ItemRecipe& recipe) {
    // Each shape once at unit size where it can be scaled, or at its own size where it cannot.
    std::vector<std::shared_ptr<Mesh>> keep;
    const std::shared_ptr<Mesh> unitBox = Primitives::Box(glm::vec3(1.0f));
    std::vector<Primitives::Part> parts;
    for (const ItemPart& part : recipe.parts) {
        std::shared_ptr<Mesh> shape;
        glm::vec3 scale = part.scale;
        switch (part.shape) {
        case ItemPart::Shape::Box:
            shape = unitBox;
            // The box is a unit cube, so its size goes into the scale: size (0.1, 0.02, 0.02) with
            // scale (1, 2, 1) becomes (0.1, 0.04, 0.02).
            scale *= part.size;
            break;
        case ItemPart::Shape::Cylinder:
            shape = Primitives::Cylinder(part.radius, part.height, 20);
            break;
        case ItemPart::Shape::Cone:
            shape = Primitives::Cone(part.radius, part.height, 20);
            break;
        case ItemPart::Shape::Sphere:
            shape = Primitives::Sphere(part.radius, 16, 12);
            break;
        case ItemPart::Shape::Capsule:
            shape = Primitives::Capsule(part.radius, part.height, 16, 8);
            break;
        case ItemPart::Shape::Torus:
            shape = Primitives::Torus(part.radius, part.minor, 24, 10);
            break;
        case ItemPart::Shape::Digits:
            AddDigits(part, *unitBox, parts);
            // Continues the loop over parts, not just the switch: the strokes are already in the
            // list and there is no shape to add below.
            continue;
        }
        // The part list holds bare pointers, so the shapes must stay alive here until Merge has
        // read them.
        keep.push_back(shape);
        parts.push_back({shape.get(), PartMatrix(part.pos, part.rot, scale), part.color});
    }
    // No parts, or only blank digits. Callers must take null as an item without a model.
    if (parts.empty()) return nullptr;
    std::shared_ptr<Mesh> mesh = Primitives::Merge(parts);
    // Moves the middle of the bounds to the origin, so a later turn or scale of the object leaves
    // the item in place.
    const glm::vec3 middle = (mesh->boundsMin() + mesh->boundsMax()) * 0.5f;
    for (glm::vec3& p : mesh->positions)
        p -= middle;
    mesh->name = "Item";
    mesh->Apply();
    return mesh;
}

std::shared_ptr<engine::render::Material> ItemModels::MaterialFor(const ItemRecipe& recipe) {
    auto material = std::make_shared<engine::render::Material>();
    material->color = glm::vec4(1.0f);
    material->SetFloat("_Glossiness", recipe.gloss);
    return material;
}

std::shared_ptr<engine::render::Texture> ItemModels::PaintIcon(const Mesh& mesh, const glm::vec3& view,
                                                               float gloss, int size) {
    // Drawn at twice the size and averaged down, for smooth edges.
    const int n = size * 2;
    const glm::quat turn = engine::core::EulerToQuat(view);
    std::vector<glm::vec3> p(mesh.positions.size());
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi = -lo;
    for (size_t i = 0; i < p.size(); ++i) {
        p[i] = turn * mesh.positions[i];
        lo = glm::min(lo, p[i]);
        hi = glm::max(hi, p[i]);
    }
    // Depth does not count, as it is not seen in the picture. The floor avoids a division by zero
    // when there is nothing to measure.
    const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1e-6f});
    // The longer side fills 84 percent: in a 64 pixel icon that is about 54 pixels, which leaves 5
    // on either side.
    const float scale = 0.84f * static_cast<float>(n) / extent;
    const glm::vec2 middle{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
    // Screen space: x right, y down; the camera looks along +z, so nearer is smaller z.
    for (glm::vec3& q : p) {
        q.x = (q.x - middle.x) * scale + 0.5f * static_cast<float>(n);
        q.y = (middle.y - q.y) * scale + 0.5f * static_cast<float>(n);
    }
    const glm::vec3 toLight = glm::normalize(glm::vec3(-0.45f, 0.7f, -0.55f));
    // Halfway between the light and the camera, which lies towards -z; a normal along it gives the
    // strongest shine.
    const glm::vec3 halfway = glm::normalize(toLight + glm::vec3(0.0f, 0.0f, -1.0f));
    const float shininess = 8.0f + 48.0f * gloss;
    std::vector<float> depth(static_cast<size_t>(n) * n, std::numeric_limits<float>::max());
    std::vector<glm::vec4> colour(static_cast<size_t>(n) * n, glm::vec4(0.0f));
    for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
        const std::uint32_t ia = mesh.indices[k], ib = mesh.indices[k + 1], ic = mesh.indices[k + 2];
        const glm::vec3 &a = p[ia], &b = p[ib], &c = p[ic];
        // Twice the signed area. The sign is divided out of the weights below, so triangles of
        // either winding are drawn. Slivers near zero are skipped, as the weights divide by it.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::abs(area) < 1e-9f) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // Each weight is the share of the triangle opposite its corner: 1 at the corner, 0
                // on the opposite edge, and negative beyond that edge. Together they are 1, so one
                // negative weight means outside.
                const float wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                const float wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                const float wc = 1.0f - wa - wb;
                if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
                const float z = wa * a.z + wb * b.z + wc * c.z;
                const size_t at = static_cast<size_t>(y) * n + x;
                if (z >= depth[at]) continue;
                depth[at] = z;
                // Normals are indexed like positions, so the mesh needs one for each vertex;
                // colours may be absent.
                glm::vec3 normal =
                    turn * (wa * mesh.normals[ia] + wb * mesh.normals[ib] + wc * mesh.normals[ic]);
                // Blended normals can cancel out, and normalising zero gives no direction; such a
                // point is taken to face the camera.
                normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : glm::vec3(0.0f, 0.0f, -1.0f);
                if (normal.z > 0.0f)
                    normal = -normal; // a back face seen through a gap shows as if lit in front
                glm::vec4 base(1.0f);
                if (!mesh.colors.empty())
                    base = wa * mesh.colors[ia] + wb * mesh.colors[ib] + wc * mesh.colors[ic];
                const float diffuse = std::max(0.0f, glm::dot(normal, toLight));
                const float shine =
                    0.45f * gloss * std::pow(std::max(0.0f, glm::dot(normal, halfway)), shininess);
                // Unlit surfaces keep 0.32 of their colour and fully lit ones reach 1.12, hence
                // the cut at 1.
                const glm::vec3 lit = glm::vec3(base) * (0.32f + 0.8f * diffuse) + glm::vec3(shine);
                colour[at] = glm::vec4(glm::min(lit, glm::vec3(1.0f)), 1.0f);
            }
    }
    auto icon = std::make_shared<engine::render::Texture>(size, size);
    std::vector<std::uint8_t>& out = icon->mutablePixels();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0.0f);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const glm::vec4& c = colour[static_cast<size_t>(2 * y + dy) * n + 2 * x + dx];
                    // Weighted by coverage, so empty black samples do not darken the rim: one red
                    // sample in four gives pure red with alpha 0.25, stored as 64.
                    sum += glm::vec4(glm::vec3(c) * c.w, c.w);
                }
            const glm::vec3 rgb = sum.w > 0.0f ? glm::vec3(sum) / sum.w : glm::vec3(0.0f);
            const float alpha = sum.w / 4.0f;
            // Texture rows run bottom-up; the picture was drawn top-down.
            const size_t at = (static_cast<size_t>(size - 1 - y) * size + x) * 4;
            out[at + 0] = static_cast<std::uint8_t>(std::lround(rgb.x * 255.0f));
            out[at + 1] = static_cast<std::uint8_t>(std::lround(rgb.y * 255.0f));
            out[at + 2] = static_cast<std::uint8_t>(std::lround(rgb.z * 255.0f));
            out[at + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    icon->wrapMode = engine::render::WrapMode::Clamp;
    icon->filterMode = engine::render::FilterMode::Bilinear;
    icon->Apply();
    return icon;
}

engine::core::GameObject& ItemModels::CreateTemplate(engine::core::GameObject& parent,
                                                     const std::string& name, const ItemRecipe& recipe,
                                                     std::shared_ptr<Mesh> mesh) {
    engine::core::GameObject& root = engine::core::SceneManager::CreateObject(name, &parent.transform());
    root.SetActive(false);
    if (!mesh) return root;
    glm::vec3 lo, hi;
    TurnedBounds(*mesh, engine::core::EulerToQuat(recipe.view), lo, hi);
    // The longest side in the viewing pose becomes kCloseUpSize: a model 0.05 long is scaled by
    // kCloseUpSize / 0.05. The floor of 0.0001 limits the factor for a tiny mesh.
    const float longest = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 1e-4f});
    root.transform().SetLocalEulerAngles(recipe.view);
    root.transform().SetLocalScale(glm::vec3(kCloseUpSize / longest));
    root.AddComponent<engine::render::MeshRenderer>(std::move(mesh), MaterialFor(recipe));
    return root;
}

engine::core::GameObject& ItemModels::CreateLyingItem(engine::core::Transform* parent,
                                                      const std::string& name, const InventoryItemInfo& item,
                                                      const ItemRecipe& recipe, std::shared_ptr<Mesh> mesh,
                                                      const glm::vec3& position, const glm::vec3& rotation) {
    engine::core::GameObject& root = engine::core::SceneManager::CreateObject(name, parent);
    root.transform().SetPosition(position);
    root.transform().SetEulerAngles(rotation);
    auto& takeable = root.AddComponent<TakeableObj>();
    // Only the address is taken, so the asset must outlive this object.
    takeable.itemInfo = &item;
    if (!mesh) return root;
    glm::vec3 lo, hi;
    // The lie turn sits on the child while the collider sits on the root, so the box is measured
    // in the turned pose. Each side is at least 0.05: 0.06 by 0.01 by 0.02 becomes 0.06 by 0.05 by
    // 0.05, about the same centre.
    TurnedBounds(*mesh, engine::core::EulerToQuat(recipe.lie), lo, hi);
    // Small things get a fuller box, so a look that grazes a key still finds it.
    root.AddComponent<engine::physics::BoxCollider>((lo + hi) * 0.5f, glm::max(hi - lo, glm::vec3(0.05f)));
    engine::core::GameObject& model = engine::core::SceneManager::CreateObject("Model", &root.transform());
    model.transform().SetLocalEulerAngles(recipe.lie);
    model.AddComponent<engine::render::MeshRenderer>(std::move(mesh), MaterialFor(recipe));
    if (recipe.glow) model.AddComponent<ObjectHintLight>();
    return root;
}

} // namespace scripts::objects
