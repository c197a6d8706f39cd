// The display order of the player's lists (front ranges first, then the keys downward; see
// ReturnBaseData::showsBefore) applied to lists grouped by a class of their own, such as a
// star total: the pickers group hundreds to thousands of entries, so every entry's keys are
// read once into a plain row and one sort orders all the groups.
#pragma once

#include <json/json.h>

#include <vector>

namespace kt::display {

// The sort key and tie-break of a kind of list; false for a kind that is not sorted.
bool keysOf(int kind, const char*& key, const char*& tie);

struct Classed {
    int klass;
    const Json::Value* entry;
};
// The entries grouped by class, lowest class first (highest first when `highFirst`), each
// group in the display order of `kind` (in the order given for a kind not sorted); entries
// that compare equal keep the order given.
std::vector<std::vector<const Json::Value*>> groupInDisplayOrder(int kind, const std::vector<Classed>& entries,
                                                                 bool highFirst);

// The same for entries whose sort key and tie-break (the values at keysOf's keys) the caller
// has read already, in its own pass over each entry.
struct Keyed {
    int klass;
    int key;
    int tie;
    const Json::Value* entry;
};
std::vector<std::vector<const Json::Value*>> groupKeyedInDisplayOrder(const std::vector<Keyed>& entries,
                                                                      bool highFirst);

}  // namespace kt::display
