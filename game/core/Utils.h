#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <glm/glm.hpp>

#include <cassert>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::render {
class Animator;
class SpriteRenderer;
class Texture;
} // namespace engine::render
namespace engine::ui {
class CanvasGroup;
class RawImage;
class RectTransform;
class Text;
} // namespace engine::ui
namespace engine::nav {
struct NavMeshPath;
}

namespace scripts::util {

/// The game's toolbox of small stateless operations.
class Utils {
public:
    // Delays and animation pulses.
    /// Runs `action` after `delay` seconds of game time (at once when `delay` is exactly 0). The wait stands
    /// still while the time scale is 0 and is dropped, unrun, when every tween is killed (leaving the house).
    static void Delayed(float delay, std::function<void()> action);
    /// Sets the named boolean of `controller` to `value` now and to `!value` 0.1 seconds later.
    static void TriggerBool(engine::render::Animator* controller, const std::string& parameter, bool value);

    // UI groups.
    static void SetVisibleAndClickable(engine::ui::CanvasGroup* group, bool visible);
    static void SetClickable(engine::ui::CanvasGroup* group, bool clickable);
    static void SetVisible(engine::ui::CanvasGroup* group);
    static void SetInvisible(engine::ui::CanvasGroup* group);

    // Scene graph.
    /// Destroys the object of every direct child (at the end of the frame).
    static void DestroyAllChilds(engine::core::Transform& transform);
    /// The object itself or its first descendant (depth first, inactive included) named exactly `name`.
    static engine::core::GameObject* GetChildWithName(engine::core::GameObject& obj, const std::string& name);
    /// Sets the layer of the object of `t` and of all its descendants.
    static void SetLayer(engine::core::Transform& t, int layer);
    template <class T>
    static T* GetComponentHereOrFromChild(const engine::core::GameObject& obj);
    template <class T>
    static T* GetComponentHereOrFromParent(const engine::core::GameObject& obj);
    static engine::ui::RectTransform* GetRect(engine::core::Transform& tr);
    /// Logs an error when `component` is missing or destroyed; nothing else.
    static void GuardNull(const engine::core::Component* component, std::string_view what = "component");

    // Vectors, numbers and text.
    static bool IsGreater(const glm::vec3& local, const glm::vec3& other);
    static bool IsLesser(const glm::vec3& local, const glm::vec3& other);
    static bool IsGreaterOrEqual(const glm::vec3& local, const glm::vec3& other);
    static bool IsLesserOrEqual(const glm::vec3& local, const glm::vec3& other);
    static glm::vec2 ApplyX(glm::vec2 v, float x) { return {x, v.y}; }
    static glm::vec2 ApplyY(glm::vec2 v, float y) { return {v.x, y}; }
    static glm::vec3 ApplyX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
    static glm::vec3 ApplyY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
    static glm::vec3 ApplyZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
    /// Straight distance, computed in double precision.
    static float GetDistanceBetweenTwoVector2(glm::vec2 v1, glm::vec2 v2);
    /// minimum <= value <= maximum.
    static bool IsInRange(int value, float minimum, float maximum);
    static bool IsInRange(float value, float minimum, float maximum);
    /// Each component to the nearest integer, halves to the even neighbour.
    static glm::ivec3 RoundToInt(const glm::vec3& v);
    /// pivot + R(angles) * (point - pivot), angles in degrees in the engine's Euler order.
    static glm::vec3 RotateAroundPivot(const glm::vec3& point, const glm::vec3& pivot, const glm::vec3& angles);
    /// To an integer value, halves to the even neighbour.
    static double Round(double number);
    /// Short count text: 1234 → "1234", 12345 → "12.35k", 1000000 → "1.00m".
    static std::string ToCount(double number);
    static bool IsNullOrBlank(const std::string* s);
    static bool IsNullOrBlank(std::string_view s);
    static glm::vec4 SetAlpha(glm::vec4 color, float alpha) { return {color.x, color.y, color.z, alpha}; }
    static void SetAlpha(engine::render::SpriteRenderer& spriteRenderer, float alpha);

    // Random picks on the shared generator.
    /// True when a uniform draw in [0, 1] is greater than 1 - chanceOfTrue.
    static bool RandomBool(float chanceOfTrue);
    static glm::vec3 RandomVector3();
    /// An element at a uniform index; `items` must not be empty.
    template <class T>
    static const T& Random(const std::vector<T>& items);
    /// Shuffles in place with a fresh generator seeded from the clock.
    template <class T>
    static void Shuffle(std::vector<T>& items);

    // Layout, text, graphics and navigation.
    /// Fits a raw image into its parent's rectangle keeping the texture's aspect; answers its size delta.
    static glm::vec2 SizeToParent(engine::ui::RawImage& image, float padding);
    /// Moves the pivot without moving the rectangle on screen.
    static void SetPivot(engine::ui::RectTransform* rect, glm::vec2 pivot);
    /// Sets the text now and once more, with one blank appended, at the end of this frame (on `routineHost`).
    static void UpdateTextAsync(engine::ui::Text& textObj, engine::core::Component& routineHost,
                                const std::string& text);
    /// A readable RGBA8 copy of any texture, same size, no mip levels.
    static std::shared_ptr<engine::render::Texture> ToTexture2D(const engine::render::Texture& texture);
    /// 0 for an invalid path or fewer than two corners; else the sum of the corner-to-corner distances.
    static float GetPathLength(const engine::nav::NavMeshPath& path);

private:
    static void ShuffleSwapIndices(size_t count, const std::function<void(size_t, size_t)>& swap);
};

template <class T>
T* Utils::GetComponentHereOrFromChild(const engine::core::GameObject& obj) {
    if (T* here = obj.GetComponent<T>()) return here;
    for (engine::core::Transform* child : obj.transform().children())
        if (T* found = child->gameObject().GetComponentInChildren<T>(false)) return found;
    return nullptr;
}

template <class T>
T* Utils::GetComponentHereOrFromParent(const engine::core::GameObject& obj) {
    if (T* here = obj.GetComponent<T>()) return here;
    for (const engine::core::Transform* t = obj.transform().parent(); t; t = t->parent()) {
        const engine::core::GameObject& go = t->gameObject();
        if (!go.activeInHierarchy()) continue;
        if (T* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
const T& Utils::Random(const std::vector<T>& items) {
    assert(!items.empty() && "Random needs a list with at least one element");
    return items[static_cast<size_t>(engine::core::Random::Range(0, static_cast<int>(items.size())))];
}

template <class T>
void Utils::Shuffle(std::vector<T>& items) {
    ShuffleSwapIndices(items.size(), [&](size_t a, size_t b) { std::swap(items[a], items[b]); });
}

} // namespace scripts::util
