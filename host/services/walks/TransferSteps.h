// The steps the graft and the inheritance walks share: a side of a transfer screen chosen
// through its picker, and what the screen shows of the two cards before the request.
#pragma once

#include <string>

#include "host/services/walks/Walk.h"

class CardTransferLayer;

namespace kt::walks {

// Taps the side's card area ("sourceArea" or "targetArea"), the card's face in the picker
// that opens and its choose button, and waits for the screen again.
void pickTransferCard(Walker& w, CardTransferLayer* screen, const char* area, int cardId, const std::string& what);

// "-600 from card 7007, +300 onto card 7008 for 1000 silver and 3/3 <item>".
std::string transferPreview(CardTransferLayer* screen, int source, int target, const std::string& item);

}  // namespace kt::walks
