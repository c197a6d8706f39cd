// Geometry and colour value types shared by the whole engine.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

// Plain value type whose default is the zero vector. The two-argument constructor is implicit, so
// a braced pair such as {x, y} converts wherever a Vec2 is expected.
struct Vec2 {
    float x = 0.f;
    float y = 0.f;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison of both floats, so NaN never equals itself. Use fuzzyEquals for positions
    // that went through arithmetic.
    constexpr bool operator==(const Vec2& o) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    // Tests each axis on its own, so the tolerance is a square, not a circle. With the default
    // eps, points 0.00008 apart on both axes match although their distance is about 0.00011.
    bool fuzzyEquals(Vec2 o, float eps = 1e-4f) const { return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps; }
};
using Point = Vec2;

struct Size {
    float width = 0.f;
    float height = 0.f;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size& o) const = default;
};

// The origin is the minimum corner only while the size is not negative, and nothing here
// normalises it. With x 5 and width -2 the range runs from 5 to 3, and containsPoint rejects every
// point.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    // Edges count as inside, as the engine's hit tests have always done.
    constexpr bool containsPoint(Vec2 p) const {
        // A point on the edge shared by two adjacent rects is inside both, and a rect of zero size
        // still contains its own origin.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const {
        // Strict comparisons let rects that merely touch intersect, which agrees with
        // containsPoint: x ranges 0 to 10 and 10 to 20 overlap, since 10 < 10 is false.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const = default;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B& o) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

// The default is opaque white.
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color4B& o) const = default;
};

// Channels run on a scale where 1 is the default; nothing clamps them.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color4F& o) const = default;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
    // The defaults form the identity, which identity() and the fallback in inverted() rely on.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static constexpr AffineTransform identity() { return {}; }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after `first`: (this * first)(p) == this(first(p))
    constexpr AffineTransform concat(const AffineTransform& first) const {
        AffineTransform r;
        r.a = a * first.a + c * first.b;
        r.b = b * first.a + d * first.b;
        r.c = a * first.c + c * first.d;
        r.d = b * first.c + d * first.d;
        // The translation of `first` passes through this transform's linear part before its own is
        // added. Scaling by 2 after moving by 3 gives tx = 2 * 3 + 0 = 6; moving by 3 after
        // scaling by 2 gives 3.
        r.tx = a * first.tx + c * first.ty + tx;
        r.ty = b * first.tx + d * first.ty + ty;
        return r;
    }
    AffineTransform inverted() const {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as a scale of 0, has no inverse and yields the
        // identity. Only an exact zero is caught; a tiny determinant goes on to give very large
        // entries.
        if (det == 0.f) return {};
        float id = 1.f / det;
        AffineTransform r;
        r.a = d * id;
        r.b = -b * id;
        r.c = -c * id;
        r.d = a * id;
        // The translation is undone in the inverse's own scale. For a scale of 2 with tx 10, det
        // is 4 and id 0.25, so r.a is 0.5 and r.tx is -5; x = 10 maps back to 0.
        r.tx = (c * ty - d * tx) * id;
        r.ty = (b * tx - a * ty) * id;
        return r;
    }
    Rect applyToRect(const Rect& r) const;
};

// Returns the axis-aligned box around the four mapped corners. Under rotation it is larger than
// the shape itself, so applying the inverse afterwards does not restore the original rect. A
// mirroring transform still gives a size that is not negative: with a = -1, x from 0 to 10 becomes
// minX -10, width 10.
inline Rect AffineTransform::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    // Seeded from a real corner; starting at zero would stretch the box to the origin.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (auto& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

inline constexpr float degreesToRadians(float deg) { return deg * 0.01745329252f; }
inline constexpr float radiansToDegrees(float rad) { return rad * 57.29577951f; }

std::string toString(Vec2 v);
std::string toString(Size s);
std::string toString(const Rect& r);

}  // namespace engine
