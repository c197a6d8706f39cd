/*
 * Applies server confirmations to the player record. The two readers work in two passes: a dry run
 * over a copy of the remaining bytes, then the real read, which writes as it goes. A body-art
 * training instead keeps its kind when sent and takes it back when its reply arrives.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthReplies.h"

#include <algorithm>

#include "Classes/UI/ScreenUI/ScreenTraining/GrowthReplies.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTKeptRequests.h"
#include "framework/TMStream.h"

namespace kt::cardgrowth {
namespace {

ReturnBaseData* record() { return ReturnBaseData::instance(); }

KTKeptRequests<int> gTrainingKinds;

void applySilver(int silver) {
    Json::Value delta(Json::objectValue);
    delta["silver"] = silver;
    record()->updatePlayer(delta, false);
}

// Whether the rest of the reply reads whole, read on a copy of its bytes: the record is
// written only then, so a cut reply leaves it as it was without a copy of it kept aside.
template <class Shape>
bool readsWhole(const TMInputStream* s, Shape shape) {
    // The probe gets the bytes from the stream's current index on, and the stream itself does not
    // advance. The real read therefore starts at the same place.
    engine::RefPtr<TMInputStream> probe = engine::adopt(new TMInputStream());
    probe->join(s, s->getIndex(), static_cast<unsigned int>(s->getRemain()));
    shape(probe.get());
    return !probe->isOverrun();
}

// A list of ids: its count, then the ids.
void skipIds(TMInputStream* s) {
    const unsigned int n = s->readCount(4);
    for (unsigned int i = 0; i < n; ++i) s->readInt();
}

}  // namespace

bool readCellStrengthReply(TMInputStream* s) {
    if (!kt::growth::hasInts(s, 1)) return false;
    // The dry run must mirror the real read below field for field. A field added to one and not
    // the other would let a cut reply through or drop a whole one.
    const bool whole = readsWhole(s, [](TMInputStream* p) {
        p->readInt();
        ReturnBaseData::skipSquad(p);
        for (int list = 0; list < 3; ++list) skipIds(p);
        if (p->readInt() != 0) {
            p->readInt();
            p->readInt();
        }
    });
    if (!whole) return false;
    const int silver = s->readInt();
    ReturnBaseData* r = record();
    // Each update reads its own part from the stream, so these calls must keep the order of the
    // reply: squad, cards, items, gems.
    r->updateSquad(s);
    r->updateRemovedCards(s);
    r->updateRemovedItems(s);
    r->updateRemovedGems(s);
    const int flag = s->readInt();
    int item = 0, count = 0;
    if (flag != 0) {
        item = s->readInt();
        count = s->readInt();
    }
    // With a zero flag the reply carries no item, and no count is touched. A negative count is
    // stored as 0.
    if (flag != 0) r->updateItemCount(item, std::max(0, count));
    applySilver(silver);
    return true;
}

bool readElementChangeReply(TMInputStream* s) {
    if (!kt::growth::hasInts(s, 3)) return false;
    const bool whole = readsWhole(s, [](TMInputStream* p) {
        p->readInt();
        p->readInt();
        ReturnBaseData::skipSquad(p);
    });
    if (!whole) return false;
    const int silver = s->readInt();
    const int pills = s->readInt();
    record()->updateSquad(s);
    // The reply gives the number left, not the number spent, so it replaces the stored count.
    record()->setItemCount(kElementPill, std::max(0, pills));
    applySilver(silver);
    return true;
}

void keepBodyArtTraining(int kind) { gTrainingKinds.keep(kind); }

void settleBodyArtTraining(bool confirmed) {
    int kind = -1;
    // The kind is taken before the confirmation is looked at. With the tests swapped, a refused
    // training would leave its kind behind for a later reply to pick up.
    if (!gTrainingKinds.take(kind) || !confirmed) return;
    ReturnBaseData* r = record();
    if (kind == 0) {
        // Stops at 0: 3 left becomes 2, and 0 stays 0. A kind other than 0 or 1 changes neither
        // count.
        r->set_bodySkillTrainTimes(std::max(0, r->get_bodySkillTrainTimes() - 1));
    } else if (kind == 1) {
        r->set_bodySkillVipTrainTimes(std::max(0, r->get_bodySkillVipTrainTimes() - 1));
    }
}

}  // namespace kt::cardgrowth
