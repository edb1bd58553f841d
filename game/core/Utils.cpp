/*
 * Stateless helpers for delays, UI groups, object trees, vectors, numbers, text, textures and
 * paths. The ones that finish later, TriggerBool and UpdateTextAsync, hold their target by Ref and
 * test it again before touching it. For display, ToCount rounds a number, picks a suffix by its
 * digit count and leaves the decimals to FormatTwoDecimals.
 */
#include "game/core/Utils.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace scripts::util {

using engine::core::GameObject;
using engine::core::Log;
using engine::core::SceneManager;
using engine::core::Transform;

void Utils::Delayed(float delay, std::function<void()> action) {
    // With no delay the action runs before this call returns; otherwise the caller's next lines
    // run first.
    if (delay == 0.0f) {
        action();
        return;
    }
    engine::tween::Tweens().NewSequence().AppendInterval(delay).AppendCallback(std::move(action));
}

void Utils::TriggerBool(engine::render::Animator* controller, const std::string& parameter, bool value) {
    if (!controller) return;
    controller->SetBool(parameter, value);
    engine::core::Ref<engine::render::Animator> ref(controller);
    // After 0.1 seconds the parameter gets the opposite of `value`, whatever it held before the
    // call. The animator may be gone by then, hence the Ref.
    Delayed(0.1f, [ref, parameter, value] {
        if (auto* c = ref.Get()) c->SetBool(parameter, !value);
    });
}

void Utils::SetVisibleAndClickable(engine::ui::CanvasGroup* group, bool visible) {
    if (!group) return;
    group->alpha = visible ? 1.0f : 0.0f;
    SetClickable(group, visible);
}

void Utils::SetClickable(engine::ui::CanvasGroup* group, bool clickable) {
    if (!group) return;
    // Both flags change together, so a group that does not react also lets clicks through to what
    // lies behind it.
    group->interactable = clickable;
    group->blocksRaycasts = clickable;
}

void Utils::SetVisible(engine::ui::CanvasGroup* group) {
    if (group) group->alpha = 1.0f;
}

void Utils::SetInvisible(engine::ui::CanvasGroup* group) {
    if (group) group->alpha = 0.0f;
}

void Utils::DestroyAllChilds(Transform& transform) {
    // Destruction waits for the end of the frame, so the count stays fixed through the loop.
    for (int i = 0; i < transform.childCount(); ++i) SceneManager::Destroy(transform.GetChild(i).gameObject());
}

GameObject* Utils::GetChildWithName(GameObject& obj, const std::string& name) {
    // The object itself is tested first, then each child's whole subtree in turn, so a deep match
    // under the first child beats a direct second child.
    if (obj.GetName() == name) return &obj;
    for (Transform* child : obj.transform().children())
        if (GameObject* found = GetChildWithName(child->gameObject(), name)) return found;
    return nullptr;
}

void Utils::SetLayer(Transform& t, int layer) {
    t.gameObject().SetLayer(layer);
    for (Transform* child : t.children()) SetLayer(*child, layer);
}

engine::ui::RectTransform* Utils::GetRect(Transform& tr) {
    return tr.gameObject().GetComponent<engine::ui::RectTransform>();
}

void Utils::GuardNull(const engine::core::Component* component, std::string_view what) {
    // An object already due for destruction counts as missing. This only logs; the caller carries
    // on and must cope with the null itself.
    if (!component || component->IsDestroyRequested())
        Log::Error("UTILS: cannot find the " + std::string(what) + "; it is missing or destroyed");
}

// All three axes must agree, so these are not opposites: (2, 2, 0) is neither greater nor lesser
// than (1, 1, 1).
bool Utils::IsGreater(const glm::vec3& a, const glm::vec3& b) { return a.x > b.x && a.y > b.y && a.z > b.z; }
bool Utils::IsLesser(const glm::vec3& a, const glm::vec3& b) { return a.x < b.x && a.y < b.y && a.z < b.z; }
bool Utils::IsGreaterOrEqual(const glm::vec3& a, const glm::vec3& b) {
    return a.x >= b.x && a.y >= b.y && a.z >= b.z;
}
bool Utils::IsLesserOrEqual(const glm::vec3& a, const glm::vec3& b) {
    return a.x <= b.x && a.y <= b.y && a.z <= b.z;
}

float Utils::GetDistanceBetweenTwoVector2(glm::vec2 v1, glm::vec2 v2) {
    // Doubles keep the squares in range: a difference of 1e20 squares to 1e40, which a float
    // cannot hold.
    const double dx = static_cast<double>(v1.x) - v2.x;
    const double dy = static_cast<double>(v1.y) - v2.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

bool Utils::IsInRange(int value, float minimum, float maximum) {
    // Both ends are included. Integers beyond 2^24 lose their last digits as floats, so 16777217
    // is compared as 16777216.
    return minimum <= static_cast<float>(value) && static_cast<float>(value) <= maximum;
}
bool Utils::IsInRange(float value, float minimum, float maximum) { return minimum <= value && value <= maximum; }

double Utils::Round(double number) {
    // nearbyint rounds halves to even in the default rounding mode; + 0.0 turns -0 into 0.
    return std::nearbyint(number) + 0.0;
}

glm::ivec3 Utils::RoundToInt(const glm::vec3& v) {
    // Halves go to the even neighbour: 0.5 gives 0 and 1.5 gives 2. The rounded values must fit an
    // int.
    return {static_cast<int>(Round(v.x)), static_cast<int>(Round(v.y)), static_cast<int>(Round(v.z))};
}

glm::vec3 Utils::RotateAroundPivot(const glm::vec3& point, const glm::vec3& pivot, const glm::vec3& angles) {
    // The offset from the pivot is turned and then put back, so the distance to the pivot is kept.
    return pivot + engine::core::EulerToQuat(angles) * (point - pivot);
}

namespace {

/// "0.00" formatting of the number as a reader expects it: the value taken to 15 significant digits, then
/// rounded half away from zero to two decimals (so 12.345 shows as 12.35, not as its binary 12.3449...).
std::string FormatTwoDecimals(double number) {
    // The digit work below needs a real exponent, so these values leave as words.
    if (!std::isfinite(number)) return std::isnan(number) ? "NaN" : (number > 0 ? "Infinity" : "-Infinity");
    char buf[64];
    // One digit before the point and 14 after make the 15 significant ones: 12.345 becomes
    // 1.23450000000000e+01.
    std::snprintf(buf, sizeof buf, "%.14e", number);
    // buf: [-]d.dddddddddddddde[+-]XX
    std::string s = buf;
    const bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    const size_t e = s.find('e');
    const int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2); // 15 digits, value = 0.digits * 10^(exponent+1)
    // Integer digits count = exponent + 1 (may be <= 0).
    int intDigits = exponent + 1;
    // Anything under 0.001 is too small to round up to 0.01.
    if (intDigits < -2) return "0.00";
    if (intDigits <= 0) {
        // Zeros in front give small values one integer digit: 0.005 becomes 0005..., whose fourth
        // digit then rounds it up to 0.01.
        digits.insert(0, static_cast<size_t>(-intDigits + 1), '0');
        intDigits = 1;
    }
    // Integer digits plus two decimals are kept and the next digit decides the rounding. For
    // 12.345 that keeps 1234, and the 5 after it makes 1235, shown as 12.35.
    const size_t keep = static_cast<size_t>(intDigits) + 2;
    // Large numbers have more places than the 15 digits: 1e20 needs 24 here, so zeros fill the
    // rest.
    if (digits.size() < keep + 1) digits.append(keep + 1 - digits.size(), '0');
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
        int i = static_cast<int>(keep) - 1;
        while (i >= 0) {
            // A nine turns to zero and carries to the left; the first other digit takes the carry
            // and ends it.
            if (digits[static_cast<size_t>(i)] == '9') {
                digits[static_cast<size_t>(i)] = '0';
                --i;
            } else {
                digits[static_cast<size_t>(i)]++;
                break;
            }
        }
        // The carry ran off the front: 99.995 leaves 0000, which becomes 10000 with three integer
        // digits, so 100.00.
        if (i < 0) {
            digits.insert(0, 1, '1');
            ++intDigits;
        }
    }
    std::string intPart = digits.substr(0, static_cast<size_t>(intDigits));
    const std::string fracPart = digits.substr(static_cast<size_t>(intDigits), 2);
    const size_t firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? "0" : intPart.substr(firstNonZero);
    // A negative value that rounds to nothing loses its sign: -0.001 shows as 0.00.
    const bool zero = intPart == "0" && fracPart == "00";
    return std::string(negative && !zero ? "-" : "") + intPart + "." + fracPart;
}

/// An integer value without decimals, with the same 15 significant digits the two-decimal form shows.
std::string PlainInteger(double value) {
    const std::string fixed = FormatTwoDecimals(value);
    // Cuts off the point and the two decimals.
    return fixed.substr(0, fixed.size() - 3);
}

} // namespace

std::string Utils::ToCount(double number) {
    // Dropping ".00" from the length leaves the integer digits of a non-negative number: 12345
    // gives 5, picks "k" and shows as 12.35k.
    const int d = static_cast<int>(FormatTwoDecimals(number).size()) - 3;
    const double rounded = Round(number);
    struct Scale {
        int minDigits;
        int maxDigits;
        const char* suffix;
        double divisor;
    };
    static constexpr Scale scales[] = {
        {5, 6, "k", 1e3},     {7, 9, "m", 1e6},     {10, 12, "b", 1e9},   {13, 15, "t", 1e12},
        {16, 18, "aa", 1e15}, {19, 21, "ab", 1e18}, {22, 24, "ac", 1e21},
    };
    for (const Scale& s : scales)
        if (d >= s.minDigits && d <= s.maxDigits) return FormatTwoDecimals(rounded / s.divisor) + s.suffix;
    // Up to four digits, or past the last scale, the number is written out in full: 1234 stays
    // 1234.
    return PlainInteger(rounded);
}

bool Utils::IsNullOrBlank(const std::string* s) { return !s || IsNullOrBlank(std::string_view(*s)); }

bool Utils::IsNullOrBlank(std::string_view s) {
    // An empty text passes straight through and counts as blank. The cast is needed because
    // isspace is undefined for negative char values.
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

void Utils::SetAlpha(engine::render::SpriteRenderer& spriteRenderer, float alpha) {
    spriteRenderer.color.w = alpha;
}

// A chance of 0.25 is true for draws above 0.75.
bool Utils::RandomBool(float chanceOfTrue) { return engine::core::Random::value() > 1.0f - chanceOfTrue; }

glm::vec3 Utils::RandomVector3() {
    const float x = engine::core::Random::value();
    const float y = engine::core::Random::value();
    const float z = engine::core::Random::value();
    return {x, y, z};
}

void Utils::ShuffleSwapIndices(size_t count, const std::function<void(size_t, size_t)>& swap) {
    // A generator of its own, seeded from the clock, leaves the shared Random sequence untouched;
    // seeding that one does not make a shuffle repeatable.
    const auto seed = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::core::RandomGenerator generator(seed);
    // Works from the end: each round settles position n - 1 with a pick from the places not yet
    // settled. The pick may be n - 1 itself, so `swap` must accept equal indices. A count of 0 or
    // 1 calls nothing.
    for (size_t n = count; n >= 2; --n) {
        const auto k = static_cast<size_t>(generator.Range(0, static_cast<int>(n)));
        swap(n - 1, k);
    }
}

glm::vec2 Utils::SizeToParent(engine::ui::RawImage& image, float padding) {
    auto* imageRect = image.gameObject().GetComponent<engine::ui::RectTransform>();
    const Transform* parent = image.transform().parent();
    auto* parentRect = parent ? parent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!imageRect) return {0.0f, 0.0f};
    using Axis = engine::ui::RectTransform::Axis;
    // With nothing to show, the image shrinks to zero size.
    if (!image.texture) {
        imageRect->SetSizeWithCurrentAnchors(Axis::Horizontal, 0.0f);
        imageRect->SetSizeWithCurrentAnchors(Axis::Vertical, 0.0f);
        return imageRect->sizeDelta;
    }
    if (!parentRect) return imageRect->sizeDelta;
    glm::vec2 bounds = parentRect->size();
    {
        std::ostringstream line;
        line << "rect (x:0.00, y:0.00, width:" << bounds.x << ", height:" << bounds.y << ")";
        Log::Info(line.str());
    }
    const long zAngle = static_cast<long>(Round(image.transform().localEulerAngles().z));
    // 90 and 270 both leave 90 here: the image lies on its side, so the parent's width limits its
    // height.
    if (zAngle % 180 == 90) std::swap(bounds.x, bounds.y);
    // Only the height is fitted; the width follows the texture's proportions and may exceed the
    // parent. With padding 0.1, a bound of 200 and a 400 by 200 texture, h is 180 and w is 360.
    const float h = (1.0f - padding) * bounds.y;
    const float w = h * static_cast<float>(image.texture->width()) / static_cast<float>(image.texture->height());
    {
        std::ostringstream line;
        line << "h " << h << "  w " << w;
        Log::Info(line.str());
    }
    imageRect->SetSizeWithCurrentAnchors(Axis::Horizontal, w);
    imageRect->SetSizeWithCurrentAnchors(Axis::Vertical, h);
    return imageRect->sizeDelta;
}

void Utils::SetPivot(engine::ui::RectTransform* rect, glm::vec2 pivot) {
    if (!rect) return;
    const glm::vec2 size = rect->size();
    const glm::vec2 old = rect->pivot;
    rect->pivot = pivot;
    // Moving the pivot alone would shift the rectangle, so the position makes up for it. At width
    // 100, going from pivot 0 to 1 moves the position by +100 and the edges stay put if the
    // rectangle is neither scaled nor rotated.
    const glm::vec3 shift{size.x * (old.x - pivot.x), size.y * (old.y - pivot.y), 0.0f};
    rect->transform().SetLocalPosition(rect->transform().localPosition() - shift);
}

void Utils::UpdateTextAsync(engine::ui::Text& textObj, engine::core::Component& routineHost,
                            const std::string& text) {
    textObj.text = text;
    engine::core::Ref<engine::ui::Text> label(&textObj);
    // The text is set a second time at the end of the frame with a space added, so the label sees
    // a changed value; code that compares the text later must expect that space.
    SceneManager::RunAtEndOfFrame(routineHost, [label, text] {
        if (auto* t = label.Get()) t->text = text + " ";
    });
}

std::shared_ptr<engine::render::Texture> Utils::ToTexture2D(const engine::render::Texture& texture) {
    auto copy = std::make_shared<engine::render::Texture>(texture.width(), texture.height());
    std::vector<std::uint8_t> pixels;
    // Pixels are taken over only when their size fits the copy's own buffer; otherwise the caller
    // still gets a texture, never null.
    if (texture.ReadPixels(pixels) && pixels.size() == copy->mutablePixels().size())
        copy->mutablePixels() = std::move(pixels);
    else
        Log::Warning("UTILS: could not read the texture's pixels; the copy is blank");
    // Comes after the pixels are in place, so that it works on the final content.
    copy->Apply();
    return copy;
}

float Utils::GetPathLength(const engine::nav::NavMeshPath& path) {
    // No route also gives 0, so a caller must check the status before reading 0 as "already
    // there".
    if (path.status == engine::nav::PathStatus::Invalid || path.corners.size() < 2) return 0.0f;
    float length = 0.0f;
    // Adds up the straight legs: corners (0,0,0), (3,0,0) and (3,0,4) give 3 + 4 = 7.
    for (size_t i = 1; i < path.corners.size(); ++i) length += glm::distance(path.corners[i - 1], path.corners[i]);
    return length;
}

} // namespace scripts::util
