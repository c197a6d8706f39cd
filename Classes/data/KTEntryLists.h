// What ReturnBaseData::updateSquad and updateBag read, into a list of the caller's (made an
// object): the entries as those write them, the record untouched. A reply that replaces the
// lists reads them whole first.
#pragma once

#include <json/json.h>

#include <vector>

class TMInputStream;

namespace kt::entries {

void readCardList(TMInputStream* stream, Json::Value& list);
void readItemList(TMInputStream* stream, Json::Value& list);

// An entry a reader made, by its id, in the list it was read into.
struct NotedEntry {
    int id;
    const Json::Value* entry;
};

// A gem a reader made, with the piece and slot it wrote into the entry.
struct NotedGem {
    int id;
    const Json::Value* entry;
    int itemId;
    int pos;
};

// As those, noting the cards that may be placed or seated in a squad and the pieces that
// may be worn, in the order read: every entry that is, and others besides. A list read
// into again notes an entry again.
void readCardList(TMInputStream* stream, Json::Value& list, std::vector<NotedEntry>& placed);
void readItemList(TMInputStream* stream, Json::Value& list, std::vector<NotedEntry>& worn);

}  // namespace kt::entries
