#pragma once
// The engine's math vocabulary: GLM types under the names the game code uses.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

/// An RGBA colour with components in [0, 1] (values outside are allowed, e.g. HDR tints).
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }

    /// From 8-bit channels (0..255).
    static constexpr Color FromBytes(int r8, int g8, int b8, int a8 = 255) {
        return {r8 / 255.f, g8 / 255.f, b8 / 255.f, a8 / 255.f};
    }

    float& operator[](int i) { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }
    float operator[](int i) const { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }

    /// Unclamped linear interpolation.
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) { return x + (y - x) * t; }
    /// Linear interpolation with t clamped to [0, 1].
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, t < 0 ? 0 : (t > 1 ? 1 : t));
    }

    Vector4 ToVector4() const { return {r, g, b, a}; }
};

/// An axis-aligned rectangle: position of its minimum corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

/// Degrees to radians and back, in single precision.
inline constexpr float kDeg2Rad = 3.14159265358979f / 180.f;
inline constexpr float kRad2Deg = 180.f / 3.14159265358979f;

/// Euler angles in degrees (applied Z, then X, then Y, as the scene editor of the game expects) to a
/// rotation, and back; angles read back lie in [0, 360).
Quaternion QuaternionFromEuler(Vector3 degrees);
Vector3 EulerFromQuaternion(const Quaternion& q);

/// Angle in [0, 360).
float WrapDegrees(float degrees);

/// Whether every component is finite (no NaN, no infinity).
inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace engine
