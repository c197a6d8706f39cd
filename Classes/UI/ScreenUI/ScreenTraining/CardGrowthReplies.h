// Readers of the cell-strengthening ("hz") and element-change ("hd") confirmations. Each
// reads its whole reply before it keeps any of it: a cut reply (or one whose counts run
// past its payload) leaves the player record exactly as it was and returns false.
#pragma once

class TMInputStream;

namespace kt::cardgrowth {

// The element pills an element change spends.
constexpr int kElementPill = 47136;

// "hz": silver, the strengthened card (a squad update), the cards, items and gems fed
// (removed), then a flag; a non-zero flag is followed by an item's props id and the
// count left of it.
bool readCellStrengthReply(TMInputStream* stream);
// "hd": silver, the element pills left, the changed card (a squad update).
bool readElementChangeReply(TMInputStream* stream);

// The kind (0 normal, 1 elite) of a body-art training about to be sent ("hh"). Its reply
// settles it: a confirmed training counts one off that kind's trainings left; a refused
// or cut one leaves them as they are.
void keepBodyArtTraining(int kind);
void settleBodyArtTraining(bool confirmed);

}  // namespace kt::cardgrowth
