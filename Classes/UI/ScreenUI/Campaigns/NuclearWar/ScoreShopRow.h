// One row of the score shop that the nuclear war and the world-war PvP share ("3f" rows in
// ReturnNuclearWarData): the good's face with its count, its name plate and description, the
// score price and the buy button, tagged with the row, whose taps count only inside the
// list's view.
#pragma once

#include "engine/Object.h"
#include "engine/Types.h"

namespace engine {
class Node;
}

namespace kt::scoreshop {

engine::Node* makeRow(int row, const engine::Rect& viewRect, engine::Object* target, engine::SelCallFuncO onBuy,
                      int touchPriority);

}  // namespace kt::scoreshop
