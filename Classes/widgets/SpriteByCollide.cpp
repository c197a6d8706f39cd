/*
 * Rejects two rectangles when either axis shows a strict gap, otherwise reports a collision.
 */
#include "Classes/widgets/SpriteByCollide.h"

bool SpriteByCollide::isRectCollide(const engine::Rect& a, const engine::Rect& b) {
    if (a.getMaxX() < b.getMinX() || a.getMinX() > b.getMaxX()) return false;
    if (a.getMaxY() < b.getMinY() || a.getMinY() > b.getMaxY()) return false;
    return true;
}
