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

// As those, noting the ids of the cards that may be placed or seated in a squad and of the
// pieces that may be worn, in the order read: every entry that is, and others besides.
void readCardList(TMInputStream* stream, Json::Value& list, std::vector<int>& placed);
void readItemList(TMInputStream* stream, Json::Value& list, std::vector<int>& worn);

}  // namespace kt::entries
