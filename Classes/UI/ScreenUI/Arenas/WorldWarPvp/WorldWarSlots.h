// The world-war squads read straight from the player's card list, each in one walk of it and
// without a copy of any card: the card on each slot of a group, whether both squads are
// full, and the attack squad's first fallen hero. The squad table of the player's record
// holds the same, but making it copies every squad card of every group.
#pragma once

#include <json/json.h>

namespace kt::worldwar {

// The slots a group's row of the squad table can hold.
constexpr int kRowSlots = 99;

// The cards of a group by slot (0-based): the last card listed on a slot holds it, as in the
// squad table; `size` is one past the highest slot held, the table row's length.
struct GroupCards {
    const Json::Value* at[kRowSlots] = {};
    int size = 0;
};
GroupCards groupCards(const Json::Value& cards, int group);

// True when every slot from 1 to `slots` of groups 2 and 3 holds a card.
bool bothSquadsFull(const Json::Value& cards, int slots);

// Whether a card the row holds has fallen.
bool anyFallen(const Json::Value& cards, const GroupCards& row);
// The first place of the row whose card has fallen (a place with no card stands for card
// id 0, as an empty place of the squad table reads); -1 when none has.
int firstFallen(const Json::Value& cards, const GroupCards& row);

// The first place of the row holding card `cardId` (a place with no card holds id 0); 0 when
// none does.
int placeOf(const GroupCards& row, int cardId);

}  // namespace kt::worldwar
