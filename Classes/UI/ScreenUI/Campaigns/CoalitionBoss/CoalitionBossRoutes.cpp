// Reply branches of the coalition boss: the final ranking "va", the boss state "vb", the
// paid revive "vd" and the inspires "ve" ("vc", the fight, is a battle branch). The
// model's readers post the screens' messages; every branch closes its own wait.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/ReturnCoalitionBossData.h"
#include "Classes/net/ReturnCommandData.h"

namespace kt::routes {
namespace {

ReturnCoalitionBossData* model() { return ReturnCoalitionBossData::shared(); }

void ranking(const KTReply& r) {
    if (r.status == 0) model()->returnRankData(r.stream);
    ReturnCommandData::closeWait("va");
}

void bossState(const KTReply& r) {
    if (r.status == 0) model()->returnBossBaseData(r.stream);
    ReturnCommandData::closeWait("vb");
}

void revive(const KTReply& r) {
    if (r.status == 0) {
        model()->returnReviveData(r.stream);
    } else if (r.status == 300) {
        ReturnCommandData::toastText("钻石不足！");
    }
    ReturnCommandData::closeWait("vd");
}

void inspire(const KTReply& r) {
    switch (r.status) {
    case 0: model()->returnInspiring(r.stream); break;
    case 1: ReturnCommandData::toastText("已经超出最大鼓舞次数！"); break;
    case 2: ReturnCommandData::toastText("金币或钻石不足！"); break;
    case 200: ReturnCommandData::toastText("您已不在联军内！"); break;
    default: break;
    }
    ReturnCommandData::closeWait("ve");
}

}  // namespace

void installCoalitionBossRoutes() {
    ReturnCommandData::registerBranch("va", ranking);
    ReturnCommandData::registerBranch("vb", bossState);
    ReturnCommandData::registerBranch("vd", revive);
    ReturnCommandData::registerBranch("ve", inspire);
}

}  // namespace kt::routes
