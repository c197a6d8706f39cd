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

// The record as it stood before a reply that may turn out cut.
class Rollback {
public:
    Rollback() : saved_(static_cast<const ReturnBaseData*>(record())->getBaseDataJson()) {}
    // False (and the record back as it was) when the stream ran dry.
    bool keepIf(const TMInputStream* s) {
        if (s && !s->isOverrun()) return true;
        record()->baseDataJson = saved_;
        return false;
    }

private:
    Json::Value saved_;
};

}  // namespace

bool readCellStrengthReply(TMInputStream* s) {
    if (!kt::growth::hasInts(s, 1)) return false;
    Rollback rollback;
    const int silver = s->readInt();
    ReturnBaseData* r = record();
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
    if (!rollback.keepIf(s)) return false;
    if (flag != 0) r->updateItemCount(item, std::max(0, count));
    applySilver(silver);
    return true;
}

bool readElementChangeReply(TMInputStream* s) {
    if (!kt::growth::hasInts(s, 3)) return false;
    Rollback rollback;
    const int silver = s->readInt();
    const int pills = s->readInt();
    record()->updateSquad(s);
    if (!rollback.keepIf(s)) return false;
    record()->setItemCount(kElementPill, std::max(0, pills));
    applySilver(silver);
    return true;
}

void keepBodyArtTraining(int kind) { gTrainingKinds.keep(kind); }

void settleBodyArtTraining(bool confirmed) {
    int kind = -1;
    if (!gTrainingKinds.take(kind) || !confirmed) return;
    ReturnBaseData* r = record();
    if (kind == 0) {
        r->set_bodySkillTrainTimes(std::max(0, r->get_bodySkillTrainTimes() - 1));
    } else if (kind == 1) {
        r->set_bodySkillVipTrainTimes(std::max(0, r->get_bodySkillVipTrainTimes() - 1));
    }
}

}  // namespace kt::cardgrowth
