// Reply branches of the formation screen and the squad views: the squad switched ("hs")
// or opened ("he"), the love rooms' unlock states fetched ("rc") and a seat unlocked
// ("ra"), and another player's squad read for viewing ("ct").
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Squads/ReturnChoiceSquadData.h"
#include "Classes/UI/ScreenUI/Squads/SquadRequests.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace kt::routes {
namespace {

void post(int id) { TMMessageManager::shared()->postMessage(id); }

void squadSwitched(const KTReply& r) {
    ReturnBaseData* record = ReturnBaseData::instance();
    // Taken by a refusal too, so the next reply finds its own request's group.
    int group = record->pendingSquad;
    kt::squads::keptSquadSwitches().take(group);
    if (r.status == 0) {
        record->setCurrentSquad(group);
        GameLayer::instance()->set_cover_psychicsSlotId(0);
        post(kt::msg::kSkillsChangedOrSquadSwitched);
    }
    ReturnCommandData::closeWait("hs");
}

void squadOpened(const KTReply& r) {
    if (r.status == 0) {
        ReturnBaseData* record = ReturnBaseData::instance();
        record->updateSquad(r.stream);
        record->updateBag(r.stream);
        post(kt::msg::kSquadOpened);
    }
    ReturnCommandData::closeWait("he");
}

void loveRoomStates(const KTReply& r) {
    if (r.status == 0) {
        ReturnBaseData::instance()->loveRoomUnlockState(r.stream);
        post(kt::msg::kLoveRoomStatesRead);
    }
    ReturnCommandData::closeWait("rc");
}

void loveRoomUnlocked(const KTReply& r) {
    switch (r.status) {
    case 0: {
        TMInputStream* s = r.stream;
        ReturnBaseData::instance()->unLockLoveRoom(s);
        // A cut answer changed no money and unlocks nothing on this side either.
        if (s && !s->isOverrun()) {
            post(kt::msg::kLoveRoomUnlocked);
            post(kt::msg::kPlayerValuesChanged);
        }
        break;
    }
    case 200: ReturnCommandData::toastText("条件未满足!"); break;
    case 301: ReturnCommandData::toastText("您的等级不够!"); break;
    case 302: ReturnCommandData::toastText("您的金币不足!"); break;
    case 303: ReturnCommandData::toastText("您的钻石不足!"); break;
    case 304: ReturnCommandData::toastText("您的爱心之箭不足!"); break;
    default: break;
    }
    ReturnCommandData::closeWait("ra");
}

void otherSquad(const KTReply& r) {
    if (r.status == 0) ReturnChoiceSquadData::shared()->returnChoiceSquadDataSuccess(r.stream);
    ReturnCommandData::closeWait("ct");
}

}  // namespace

void installFormationRoutes() {
    ReturnCommandData::registerBranch("hs", squadSwitched);
    ReturnCommandData::registerBranch("he", squadOpened);
    ReturnCommandData::registerBranch("rc", loveRoomStates);
    ReturnCommandData::registerBranch("ra", loveRoomUnlocked);
    ReturnCommandData::registerBranch("ct", otherSquad);
}

}  // namespace kt::routes
