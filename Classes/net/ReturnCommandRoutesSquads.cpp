// Reply branches of the squad placements: a hero ("hp") or a piece of equipment ("ip") put
// on a slot, and a hero seated in a love room ("rb", which reads nothing and applies the
// hero and seat kept when it was sent).
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/net/ReturnCommandRoutes.h"
#include "framework/TMMessageManager.h"

namespace kt::routes {
namespace {

constexpr int kMsgSquadChanged = 84;
constexpr int kMsgTeamHeroSet = 162;

void post(int id) { TMMessageManager::shared()->postMessage(id); }

void heroPlaced(const KTReply& r) {
    if (r.status == 0) {
        ReturnBaseData* record = ReturnBaseData::instance();
        record->updateSquad(r.stream);
        record->updateBag(r.stream);
        post(kMsgSquadChanged);
        record->calculateAttackAndDefense();
    }
    ReturnCommandData::closeWait("hp");
}

void equipmentPlaced(const KTReply& r) {
    if (r.status == 0) {
        ReturnBaseData* record = ReturnBaseData::instance();
        record->updateBag(r.stream);
        post(kMsgSquadChanged);
        record->calculateAttackAndDefense();
    }
    ReturnCommandData::closeWait("ip");
}

void teamHeroSet(const KTReply& r) {
    if (r.status == 0) {
        ReturnBaseData::instance()->setTeamHero();
        post(kMsgTeamHeroSet);
        post(kMsgSquadChanged);
    }
    ReturnCommandData::closeWait("rb");
}

}  // namespace

void installSquadRoutes() {
    ReturnCommandData::registerBranch("hp", heroPlaced);
    ReturnCommandData::registerBranch("ip", equipmentPlaced);
    ReturnCommandData::registerBranch("rb", teamHeroSet);
}

}  // namespace kt::routes
