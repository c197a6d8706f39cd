// A node of drawn primitives. Headless, it keeps the shapes it was asked to draw, with
// their colours and border widths, in order, until it is cleared.
#pragma once

#include <vector>

#include "engine/GLState.h"
#include "engine/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    enum class ShapeKind { Polygon, Segment, Dot };
    struct Shape {
        ShapeKind kind;
        std::vector<Vec2> points;  // polygon corners; segment ends; the dot's centre
        Color4F fill;              // polygon fill, segment and dot colour
        float borderWidth = 0.f;   // polygons only
        Color4F borderColor;       // polygons only
        float radius = 0.f;        // segments (half the line width) and dots
    };

    static DrawNode* create();

    // A polygon of at least three corners; fewer are ignored.
    void drawPolygon(const std::vector<Vec2>& corners, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    void drawPolygon(const Vec2* corners, unsigned int count, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    void clear();

    const std::vector<Shape>& shapes() const { return shapes_; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& f) { blend_ = f; }
    // The box around every shape, in the node's space (zero size when empty).
    Rect shapesBoundingBox() const;

    const char* typeName() const override { return "DrawNode"; }
    std::string describe() const override;

private:
    std::vector<Shape> shapes_;
    BlendFunc blend_ = BlendFunc::premultipliedAlpha();
};

}  // namespace engine
