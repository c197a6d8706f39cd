// What the element-change, body-art, cell, rebirth and gate screens share: tips shown as
// toasts (with their "@1" markers filled), the big picture of a hero and the sheet it lives
// in, a configuration number or list element, and the star groups their card lists use.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

namespace kt::cardgrowth {

// The tip as a toast; `fills` replace "@1", "@2", ... in order.
void toastTip(int tip, const std::vector<std::string>& fills = {});
// The tip's text with its markers filled.
std::string tipText(int tip, const std::vector<std::string>& fills = {});

// The hero's picture id: its "pid" when present and not 0, else the hero id.
int pictureIdOf(int heroId);
// "<picture>_big.png" and the sheet "TP/<frame>.plist" it comes in.
std::string bigFrameOf(int heroId);
std::string bigSheetOf(int heroId);

// configuration[feature][key] as an int (0 when missing), and element i of a list there.
int configInt(const char* feature, const char* key);
int configElement(const char* feature, const char* key, int i);
// The same, an index past the list's end reading its last element (0 for an empty list).
int configElementOrLast(const char* feature, const char* key, int i);
double configDouble(const char* feature, const char* key, int i);

// A card's hero star (the hero table's "star") and its total with the star step.
int heroStar(const Json::Value& card);
long long starTotal(const Json::Value& card);

// Groups indexed 10 - key (key from 0 to 10; other keys are not listed), empty groups
// dropped, each sorted as the card lists sort hero cards.
// Each record is copied once, into its group.
Json::Value groupsByTen(const std::vector<std::pair<long long, const Json::Value*>>& keyed);

// The record read without marking it changed.
const Json::Value& baseRecord();
// The owned cards, in record order, read in place: good until the record is written.
std::vector<const Json::Value*> ownedCards();

}  // namespace kt::cardgrowth
