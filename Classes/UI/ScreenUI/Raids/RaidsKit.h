// What the wars hub's screens share: their tips, toasts and configuration reads, and the
// font and colours of their rows.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/Types.h"

namespace kt::raids {

inline constexpr const char* kFont = "FZYHJW.ttf";
inline constexpr const char* kYellowDigits = "buld_huangsezi.fnt";
inline constexpr const char* kClickSound = "sound/otherSound/os_1.mp3";
inline constexpr const char* kBackSound = "sound/otherSound/os_2.mp3";
inline constexpr const char* kRowBar = "setSquadBar.png";
inline const engine::Color3B kBrown(47, 17, 3);
inline const engine::Color3B kRed(255, 0, 0);
inline const engine::Color3B kWhite(255, 255, 255);
inline const engine::Color3B kBlack(0, 0, 0);
inline const engine::Color3B kGrey(110, 110, 110);

std::string tip(int id);
// A tip with numbers filled in, whichever way the tip marks them: its printf conversions
// through the safe formatter, then its "@1", "@2" markers.
std::string tipWith(int id, std::initializer_list<long long> values);
void toastTip(int id);
void toastText(const std::string& text);
void playClick();
// An int of a configuration feature (0 when absent).
int configInt(const char* feature, const char* key);

}  // namespace kt::raids

class MyScrollView;

namespace kt::raids {

// The open hub's list, or null.
MyScrollView* hubList();
// The centre height of row i of the hub's list, rows a bar high stacked down from its top.
float rowCentre(int row, float barHeight);
// The list's visible rectangle, the touch rectangle of every row button (empty: none).
engine::Rect rowTouchRect();

}  // namespace kt::raids
