/*
 * Parses the two replies straight into ReturnBaseData in the order the stream carries them; the
 * fixed ints are checked before the first write, since what has been written is not rolled back.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/SynthesisReplies.h"

#include <algorithm>

#include "Classes/UI/ScreenUI/ScreenTraining/GrowthReplies.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"

namespace kt::growth {

bool readCombineReply(TMInputStream* s) {
    if (!hasInts(s, 2)) return false;
    ReturnBaseData* record = ReturnBaseData::instance();
    record->updateSquad(s);
    // Stops before the removals are read from a stream already past its end.
    if (s->isOverrun()) return false;
    record->updateRemovedCards(s);
    return !s->isOverrun();
}

bool readBecomeGodReply(TMInputStream* s) {
    if (!hasInts(s, 3)) return false;
    ReturnBaseData* record = ReturnBaseData::instance();
    const int item = s->readInt();
    const int count = s->readInt();
    record->updateItemCount(item, std::max(0, count));
    record->updateSquad(s);
    return !s->isOverrun();
}

}  // namespace kt::growth
