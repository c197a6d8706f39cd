// The readers of the strengthening and clear-out replies. A strengthened hero card ("hu")
// brings the new silver, the changed cards and the fed cards' ids; strengthened equipment
// ("iu") the new silver, the changed bag entries and the fed items' ids; a clear-out
// ("eq") only the silver it gained, added to what the player has (never past the int
// range). A reader refuses a body too short for its fixed part and then changes nothing;
// a list cut short keeps the entries read in full, removes nothing and leaves the silver
// alone, and is refused too.
#pragma once

class TMInputStream;

namespace kt::growth {

bool readHoneCardReply(TMInputStream* stream);
bool readHoneItemReply(TMInputStream* stream);
bool readClearOutReply(TMInputStream* stream);

}  // namespace kt::growth
