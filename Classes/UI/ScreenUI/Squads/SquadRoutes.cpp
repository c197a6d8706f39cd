// Reply branches of the squad placements: a hero ("hp") or a piece of equipment ("ip") put
// on a slot, and a hero seated in a love room ("rb", which reads nothing and applies the
// hero and seat kept when it was sent); and of the skill and sage-art commands ("hr",
// "hv", "hk", "1i", "1j"), whose readers are the skill model's.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Squads/ReturnSkillData.h"
#include "Classes/UI/ScreenUI/Squads/SquadRequests.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace kt::routes {
namespace {

void post(int id) { TMMessageManager::shared()->postMessage(id); }

void heroPlaced(const KTReply& r) {
    if (r.status == 0) {
        ReturnBaseData* record = ReturnBaseData::instance();
        record->updateSquad(r.stream);
        record->updateBag(r.stream);
        post(kt::msg::kSquadChanged);
        record->calculateAttackAndDefense();
    }
    ReturnCommandData::closeWait("hp");
}

void equipmentPlaced(const KTReply& r) {
    if (r.status == 0) {
        ReturnBaseData* record = ReturnBaseData::instance();
        record->updateBag(r.stream);
        post(kt::msg::kSquadChanged);
        record->calculateAttackAndDefense();
    }
    ReturnCommandData::closeWait("ip");
}

void teamHeroSet(const KTReply& r) {
    // Taken by a refusal too, so the next reply finds its own request's ask.
    kt::squads::TeamHeroAsk ask;
    const bool kept = kt::squads::keptTeamHeroes().take(ask);
    if (r.status == 0) {
        ReturnBaseData* record = ReturnBaseData::instance();
        if (kept) {
            record->setGroupAndIdx(ask.group, ask.seat);
            record->setTeamHeroId(ask.cardId);
        }
        record->setTeamHero();
        post(kt::msg::kTeamHeroSet);
        post(kt::msg::kSquadChanged);
    }
    ReturnCommandData::closeWait("rb");
}

ReturnSkillData* skills() { return ReturnSkillData::shared(); }

// A cut reply is dropped whole: the reader wrote nothing and nothing is announced.
void dropped(const char* code) { engine::log("reply \"%s\" too short: dropped", code); }

void skillRerolled(const KTReply& r) {
    if (r.status == 0 && !skills()->returnSkillChangeData(r.stream)) dropped("hr");
    ReturnCommandData::closeWait("hr");
}

void skillKept(const KTReply& r) {
    if (r.status == 0 && !skills()->returnSkillUpdateData(r.stream)) dropped("hv");
    ReturnCommandData::closeWait("hv");
}

void skillCancelled(const KTReply& r) {
    if (r.status == 0) {
        if (skills()->returnCancel(r.stream)) {
            post(kt::msg::kSkillRerollCancelled);
        } else {
            dropped("hk");
        }
    }
    ReturnCommandData::closeWait("hk");
}

void magicRerolled(const KTReply& r) {
    if (r.status == 0) {
        if (skills()->washMagicSuccess(r.stream)) {
            post(kt::msg::kPlayerValuesChanged);
            post(kt::msg::kBagChanged);
            post(kt::msg::kMagicRerolled);
        } else {
            dropped("1i");
        }
    }
    ReturnCommandData::closeWait("1i");
}

void magicKept(const KTReply& r) {
    if (r.status == 0) {
        if (skills()->changeMagicSuccess(r.stream)) {
            post(kt::msg::kSkillsChangedOrSquadSwitched);
            post(kt::msg::kPlayerValuesChanged);
            post(kt::msg::kMagicKept);
        } else {
            dropped("1j");
        }
    }
    ReturnCommandData::closeWait("1j");
}

}  // namespace

void installSquadRoutes() {
    ReturnCommandData::registerBranch("hr", skillRerolled);
    ReturnCommandData::registerBranch("hv", skillKept);
    ReturnCommandData::registerBranch("hk", skillCancelled);
    ReturnCommandData::registerBranch("1i", magicRerolled);
    ReturnCommandData::registerBranch("1j", magicKept);
    ReturnCommandData::registerBranch("hp", heroPlaced);
    ReturnCommandData::registerBranch("ip", equipmentPlaced);
    ReturnCommandData::registerBranch("rb", teamHeroSet);
}

}  // namespace kt::routes
