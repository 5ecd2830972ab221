/*
 * Supplies the value types and scalar helpers for 2D geometry with a separate depth. Vectors,
 * colours and maps are plain floats passed by value, with no shared state. Affine2 chains
 * placements: TRS builds one level, the product joins a parent to its child, and Inverse leads
 * back to local coordinates. Lengths and determinants near zero are caught before dividing and
 * give zero results instead of infinities.
 */
#pragma once
// Small vector, colour and affine types shared by every engine module.
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        // A length of 1e-5 or less gives the zero vector, so callers must not count on a
        // unit-length result.
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{0, 0};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when b lies counter-clockwise from a with y up: (1, 0) and (0, 1) give 1, swapped
    // they give -1.
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // Unsigned angle in degrees; 0 when either vector is (almost) zero.
    static float Angle(Vec2 a, Vec2 b) {
        float d = std::sqrt(a.SqrLength() * b.SqrLength());
        if (d < 1e-15f) return 0.0f;
        float c = Dot(a, b) / d;
        // Rounding can push the cosine of parallel vectors just past 1, where acos would return
        // NaN.
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        return std::acos(c) * kRad2Deg;
    }
    // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
inline Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 passed where a Vec3 is expected converts silently and gets depth 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-5f ? Vec3{x / l, y / l, z / l} : Vec3{};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
};
inline Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB
    static constexpr Color Hex(uint32_t rgb, float a = 1) {
        // Each byte is divided by 255, so 0xFF8000 gives r = 1, g = 128/255 (about 0.502) and b =
        // 0.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
    }
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: lower-left corner in world / canvas units
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both. A negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
};

// 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty). Depth is carried separately.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, since an offset between two points does not change when both are
    // moved.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The right-hand map is applied first, so a child's map goes on the right of its parent's.
    constexpr Affine2 operator*(const Affine2& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    Affine2 Inverse() const {
        float det = Determinant();
        // A map that flattens the plane, such as one with a zero scale, has no inverse; the
        // all-zero map returned here sends every point to the origin.
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The new translation is the old one run through the inverted linear part and negated.
        // With scale 2 and tx = 6, x = 2 maps to 10; the inverse has scale 0.5 and tx = -3, and 10
        // maps back to 2.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    static Affine2 TRS(Vec2 t, float rotDeg, Vec2 s) {
        float r = rotDeg * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        // Scales first, then rotates, then moves. With t = (5, 0), 90 degrees and s = (2, 1), the
        // point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
};

namespace mathf {
// NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute: neighbouring floats near 1000 are about 6e-5 apart, so at that size
// the default eps accepts only equal values.
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }
// Round half to even, as the engine rounds to nearest.
inline float RoundToEven(float v) { return std::nearbyint(v); }
// Ties go to even under the default rounding mode. The rounded value must fit an int, because the
// cast is undefined outside that range.
inline int RoundToEvenInt(double v) { return static_cast<int>(std::nearbyint(v)); }
// Angle into [0, 360).
inline float Wrap360(float deg) {
    // fmod keeps the sign of its input, so -450 gives -90, which the next line lifts to 270.
    float r = std::fmod(deg, 360.0f);
    return r < 0 ? r + 360.0f : r;
}
}  // namespace mathf

}  // namespace engine
