/*
 * Stores each draw call as a Shape and answers questions about the stored list. The draw calls
 * turn negative widths and radii into 0, so the bounding box can grow points by them without
 * further checks.
 */
#include "engine/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

DrawNode* DrawNode::create() { return createAutoreleased<DrawNode>(); }

void DrawNode::drawPolygon(const std::vector<Vec2>& corners, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (corners.size() < 3) return;
    Shape s{ShapeKind::Polygon, corners, fill, std::max(0.f, borderWidth), borderColor, 0.f};
    shapes_.push_back(std::move(s));
}

void DrawNode::drawPolygon(const Vec2* corners, unsigned int count, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (!corners) return;
    // Copies the corners, so the caller's array may go away after the call; the other overload
    // rejects fewer than three.
    drawPolygon(std::vector<Vec2>(corners, corners + count), fill, borderWidth, borderColor);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    shapes_.push_back(Shape{ShapeKind::Segment, {from, to}, color, 0.f, Color4F(), std::max(0.f, radius)});
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color) {
    shapes_.push_back(Shape{ShapeKind::Dot, {centre}, color, 0.f, Color4F(), std::max(0.f, radius)});
}

void DrawNode::clear() { shapes_.clear(); }

Rect DrawNode::shapesBoundingBox() const {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Shape& s : shapes_) {
        const float grow = s.kind == ShapeKind::Polygon ? s.borderWidth : s.radius;
        for (const Vec2& p : s.points) {
            if (!any) {
                // The first point seeds the box, as starting from the zeros would stretch it to
                // the origin. A single dot at (10, 10) with radius 3 gives origin (7, 7) and size
                // 6 by 6.
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
            }
            minX = std::min(minX, p.x - grow);
            maxX = std::max(maxX, p.x + grow);
            minY = std::min(minY, p.y - grow);
            maxY = std::max(maxY, p.y + grow);
        }
    }
    return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
}

std::string DrawNode::describe() const {
    size_t polygons = 0, segments = 0, dots = 0;
    for (const Shape& s : shapes_) {
        if (s.kind == ShapeKind::Polygon) ++polygons;
        else if (s.kind == ShapeKind::Segment) ++segments;
        else ++dots;
    }
    std::ostringstream out;
    out << describeBase() << " polygons=" << polygons << " segments=" << segments << " dots=" << dots;
    return out.str();
}

}  // namespace engine
