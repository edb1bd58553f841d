#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <type_traits>

namespace engine::tween::detail {

/// The kinds of value a tween can drive; every kind travels packed in a vec4.
enum class ValueKind : std::uint8_t { Float, Vec2, Vec3, Vec4, Quat };

template <class T>
struct ValueTraits;

template <>
struct ValueTraits<float> {
    static constexpr ValueKind kKind = ValueKind::Float;
    static glm::vec4 Pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
    static float Unpack(const glm::vec4& v) { return v.x; }
};

template <>
struct ValueTraits<glm::vec2> {
    static constexpr ValueKind kKind = ValueKind::Vec2;
    static glm::vec4 Pack(const glm::vec2& v) { return {v.x, v.y, 0.0f, 0.0f}; }
    static glm::vec2 Unpack(const glm::vec4& v) { return {v.x, v.y}; }
};

template <>
struct ValueTraits<glm::vec3> {
    static constexpr ValueKind kKind = ValueKind::Vec3;
    static glm::vec4 Pack(const glm::vec3& v) { return {v.x, v.y, v.z, 0.0f}; }
    static glm::vec3 Unpack(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};

template <>
struct ValueTraits<glm::vec4> {
    static constexpr ValueKind kKind = ValueKind::Vec4;
    static glm::vec4 Pack(const glm::vec4& v) { return v; }
    static glm::vec4 Unpack(const glm::vec4& v) { return v; }
};

template <>
struct ValueTraits<glm::quat> {
    static constexpr ValueKind kKind = ValueKind::Quat;
    static glm::vec4 Pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
    static glm::quat Unpack(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
};

/// The tweened type for an end value of type T: plain numbers tween as float.
template <class T>
using ValueOf = std::conditional_t<std::is_arithmetic_v<T>, float, T>;

} // namespace engine::tween::detail
