// What the country-war screens share: the font and colours, the nations' static records
// and pictures, the server tag of a holder, the position text of a defender, and the
// one-second clock text.
#pragma once

#include <json/json.h>

#include <string>

#include "engine/Types.h"

class MyScrollView;
class ReturnCountryWarData;
namespace engine {
class Node;
}

namespace kt::countrywar {

constexpr const char* kFont = "FZYHJW.ttf";
inline const engine::Color3B kWhite(255, 255, 255);
inline const engine::Color3B kBlack(0, 0, 0);
inline const engine::Color3B kGrey(166, 166, 166);
inline const engine::Color3B kDarkGrey(50, 50, 50);
inline const engine::Color3B kOrange(255, 127, 0);
inline const engine::Color3B kBrown(47, 17, 3);

ReturnCountryWarData* war();
std::string tip(int id);
// The nation's record of the static nation table (null when it has none).
const Json::Value& nation(int id);
std::string nationName(int id);
int nationHolds(int id);
// The nation's title picture; any other id gets the fire nation's.
const char* nationPicture(int id);
// "[tag]" of a server id, the part after its first underscore.
std::string serverTag(const std::string& serverId);
// The text of tip 51250 with the 1-based position, "" for a negative one. The tip is a
// printf template with one integer; a template with any other conversion shows the bare
// number.
std::string positionText(int pos);
// The clock text of a countdown.
std::string clock(int seconds);
// A decimal text read as an int, 0 for anything else.
int decimal(const std::string& text);
// A screen's list: vertical, of count rows of the height, free stopping, going on with a
// drag that leaves it, not swallowing touches.
MyScrollView* makeList(const engine::Size& view, int count, int rowHeight, int priority);
// Removes a node from its parent when it has one.
void detach(engine::Node* node);

}  // namespace kt::countrywar
