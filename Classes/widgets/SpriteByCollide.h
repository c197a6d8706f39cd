// The rectangle overlap test; rectangles that only touch collide.
#pragma once

#include "engine/Types.h"

class SpriteByCollide {
public:
    SpriteByCollide() = delete;
    static bool isRectCollide(const engine::Rect& a, const engine::Rect& b);
};
