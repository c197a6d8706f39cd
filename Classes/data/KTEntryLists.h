// What ReturnBaseData::updateSquad and updateBag read, into a list of the caller's (made an
// object): the entries as those write them, the record untouched. A reply that replaces the
// lists reads them whole first.
#pragma once

#include <json/json.h>

class TMInputStream;

namespace kt::entries {

void readCardList(TMInputStream* stream, Json::Value& list);
void readItemList(TMInputStream* stream, Json::Value& list);

}  // namespace kt::entries
