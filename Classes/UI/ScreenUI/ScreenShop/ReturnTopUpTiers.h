// What the three timed top-up replies ("xp", "xo", "an") share: each tier ends with three
// lists of reward things (a count, then that many entries of a skipped int, a thing id and
// a count), and each tier's things are kept as one list of [thing id, count] pairs.
#pragma once

#include <json/json.h>

class TMInputStream;

namespace kt::topup {

// Appends the pairs of the three lists to `pairs` (a JSON array); counts are capped by
// the bytes left, so a cut list reads what is there and leaves the stream overrun.
void readRewardLists(TMInputStream* s, Json::Value& pairs);
Json::Value pair(int id, int count);

}  // namespace kt::topup
