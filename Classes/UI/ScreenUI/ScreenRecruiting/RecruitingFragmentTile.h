// The tile of a drawn fragment (the item 49116) that the recruiting house flies into its
// strip and the continuous result shows on top: the picture on a small card with the
// fragment's stars in a row at a quarter of the tile's height.
#pragma once

#include "engine/Sprite.h"

engine::Sprite* makeRecruitingFragmentTile();
