/*
 * Reads strengthening and clear-out replies from the stream into ReturnBaseData. Cards and items
 * share one routine and differ only in the update methods called, and the silver of all three
 * replies goes through one setter.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/HoneReplies.h"

#include "Classes/UI/ScreenUI/ScreenTraining/GrowthReplies.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"

namespace kt::growth {
namespace {

void setSilver(int silver) {
    Json::Value totals(Json::objectValue);
    // This is the new total, not a gain, so a clear-out has to add its amount to the current
    // silver first.
    totals["silver"] = silver;
    ReturnBaseData::instance()->updatePlayer(totals, false);
}

// Silver, the changed entries, the removed ids; the silver is applied last, once the
// whole body was read.
bool readStrengthened(TMInputStream* s, bool cards) {
    if (!hasInts(s, 3)) return false;
    ReturnBaseData* record = ReturnBaseData::instance();
    const int silver = s->readInt();
    if (cards) record->updateSquad(s);
    else record->updateBag(s);
    if (s->isOverrun() || !hasInts(s, 1)) return false;
    if (cards) record->updateRemovedCards(s);
    else record->updateRemovedItems(s);
    if (s->isOverrun()) return false;
    setSilver(silver);
    return true;
}

}  // namespace

bool readHoneCardReply(TMInputStream* s) { return readStrengthened(s, true); }
bool readHoneItemReply(TMInputStream* s) { return readStrengthened(s, false); }

bool readClearOutReply(TMInputStream* s) {
    if (!hasInts(s, 1)) return false;
    const int gained = s->readInt();
    // The sum stops at the int limit: 2147483000 plus 1000 gives 2147483647, not a negative total.
    setSilver(kt::clamped::add(ReturnBaseData::instance()->getSilver(), gained));
    return true;
}

}  // namespace kt::growth
