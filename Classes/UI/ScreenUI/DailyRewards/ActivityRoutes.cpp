// Reply branches of the activity codes and of a small event whose reader lives in the
// player record, with the activity model's: the activity list and the recruiting festival
// ("al", "aa", "ab"), the chain the activity list starts ("da", whose branch is the daily
// rewards', then "rn", then "yj") and the noodle meal ("es").
//
// The chain: each branch sends its follow-up before it closes its own wait, so the wait
// overlay stays up from "al" to the last reply; "rn" asked for by the chain (or by the
// "rs" push) refreshes the monthly rewards without message 167.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/Login/LoginRoutes.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace kt::routes {
namespace {

void post(int id) { TMMessageManager::shared()->postMessage(id); }

void activityList(const KTReply& r) {
    if (r.status == 0) {
        ReturnActivityData::shared()->returnActivityData(r.stream);
        post(kt::msg::kActivityListRead);
    }
    KTServerProtocol::sendProtocol_da();
    ReturnCommandData::closeWait("al");
}

void festivalStatus(const KTReply& r) {
    if (r.status == 0) {
        ReturnActivityData::shared()->returnRecruitingFestivalData(r.stream);
        post(kt::msg::kFestivalStatusRead);
    }
    ReturnCommandData::closeWait("aa");
}

void festivalDraw(const KTReply& r) {
    if (r.status == 0) {
        ReturnActivityData::shared()->returnRecruitingFestivalChouQu(r.stream);
        post(kt::msg::kFestivalDrawn);
    }
    ReturnCommandData::closeWait("ab");
}

void monthRewards(const KTReply& r) {
    ReturnMonthRachargeData* rewards = ReturnMonthRachargeData::shared();
    if (r.status == 0) {
        rewards->returnRewardsListData(r.stream);
        if (!rewards->autoRefresh) post(kt::msg::kMonthlyTopUpOpen);
        post(kt::msg::kMonthlyTopUpRead);
    }
    // The arena team invitations: a request of the user id alone.
    KTRequest("yj").send();
    rewards->autoRefresh = false;
    ReturnCommandData::closeWait("rn");
}

void noodleEaten(const KTReply& r) {
    if (r.status == 0) {
        ReturnBaseData::instance()->returnEatLamian(r.stream);
        post(kt::msg::kNoodleEaten);
    }
    ReturnCommandData::closeWait("es");
}

}  // namespace

void installActivityRoutes() {
    ReturnCommandData::registerBranch("al", activityList);
    ReturnCommandData::registerBranch("aa", festivalStatus);
    ReturnCommandData::registerBranch("ab", festivalDraw);
    ReturnCommandData::registerBranch("rn", monthRewards);
    // The end of the chain, "yj", is the team arena's branch.
    ReturnCommandData::registerBranch("es", noodleEaten);
}

}  // namespace kt::routes
