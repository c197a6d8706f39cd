// The reward bundle the merit-credit claim ("gr") ends with, in the mail's layout: an int,
// the silver gained and its total, the gold gained and its total, hero cards (count; an
// int, card id, card index, style), an item list (count; an int, item id, item index,
// amount, a slot flag and, when it is set, a count and that many slots) and a gem list
// (count; an int, gem id, gem index).
#pragma once

class TMInputStream;

namespace kt::raids {

// The rest of the stream holds a whole bundle (checked on a copy; the stream stays).
bool bundleIsWhole(const TMInputStream* stream);
// Adds the bundle to the player: the totals, the toasts of the gold and silver gained, the
// cards, items and gems; the reward display only when asked. Nothing is reported to the
// gold statistics and no mail is marked. False, with nothing changed, when it is cut.
bool readRewardBundle(TMInputStream* stream, bool showRewards);

}  // namespace kt::raids
