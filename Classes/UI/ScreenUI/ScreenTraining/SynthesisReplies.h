// The readers of the synthesis replies. Both bring back the changed cards; a synthesis
// ("hc") then lists the material cards the server consumed, a become-god ("3e") first
// gives the fruit stack's new count. A reader refuses a body too short for its fixed part
// and then changes nothing; a list cut short keeps the entries read in full and is
// refused too, so the screen shows no result it cannot trust.
#pragma once

class TMInputStream;

namespace kt::growth {

// Changed cards, then removed card ids.
bool readCombineReply(TMInputStream* stream);
// Item id and its new count (never below 0), then changed cards.
bool readBecomeGodReply(TMInputStream* stream);

}  // namespace kt::growth
