// Reply branches of the village buildings: a building built or upgraded ("bu") and a
// building's income or effect collected ("bg"). Both carry the player's new amounts and
// the changed building.
#include <json/json.h>

#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace kt::routes {
namespace {

constexpr int kCollectStep = 51;

// The amounts and the changed building; a cut reply changes nothing.
bool applyBuilding(TMInputStream* s, bool post) {
    Json::Value values(Json::objectValue);
    for (const char* key : {"energy", "stamina", "silver", "gold"}) values[key] = s->readInt();
    if (s->isOverrun()) return false;
    ReturnBaseData::parseBuildingsData(values, s);
    if (s->isOverrun()) return false;
    ReturnBaseData* record = ReturnBaseData::instance();
    record->calculateBuildingCDTime();
    record->calculateAttackAndDefense();
    record->updatePlayer(values, false);
    record->updateBuilding(values, post);
    return true;
}

void built(const KTReply& r) {
    if (r.status == 0) applyBuilding(r.stream, true);
    TMMessageManager::shared()->postMessage(kt::msg::kBuildingUpgradeReplied,
                                            reinterpret_cast<engine::Object*>(static_cast<intptr_t>(r.status)));
    ReturnCommandData::closeWait("bu");
}

void collected(const KTReply& r) {
    if (r.status == 0 && applyBuilding(r.stream, false)) {
        TMMessageManager::shared()->postMessage(kt::msg::kIncomeCollected);
        TutorialManager::shared()->setStateDone(kCollectStep);
    }
    ReturnCommandData::closeWait("bg");
}

}  // namespace

void installVillageRoutes() {
    ReturnCommandData::registerBranch("bu", built);
    ReturnCommandData::registerBranch("bg", collected);
}

}  // namespace kt::routes
