// Reply branches of the story campaign: a chapter's progress ("tt"), a mission executed
// ("te", which opens the reward roulette), a boss fought ("tl": the battle block, then the
// campaign block) and boss fights bought ("tb"). None shows a tip for a refusal; a reply
// cut short changes nothing. "te", "tl" and "tb" each read the phase their own request
// asked for, taken first, also by a refusal.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskRewardLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace kt::routes {
namespace {

constexpr int kChapterTutorialStep = 18;

void post(int id) { TMMessageManager::shared()->postMessage(id); }

void chapter(const KTReply& r) {
    if (r.status == 0 && ReturnTaskData::shared()->returnTaskData(r.stream)) {
        TutorialManager* tut = TutorialManager::shared();
        if (tut->inTut() && tut->getTutState() == kChapterTutorialStep) tut->currentStateDone();
    }
    // Also on a refusal: the mission screen opens over the phases it had.
    post(kt::msg::kChaptersRead);
    ReturnBaseData::instance()->taskPhaseToShow = -1;
    ReturnCommandData::closeWait("tt");
}

void missionExecuted(const KTReply& r) {
    if (!ReturnTaskData::shared()->takeMissionAsk()) {
        // It answers no mission sent on this connection (one written twice): applied, it would
        // give the mission's exp, silver and drop again and turn a second roulette.
        engine::log("te: a reply without its request, dropped");
        return;
    }
    if (r.status == 0 && ReturnTaskData::shared()->returnTaskMissionExecuteData(r.stream)) {
        ScreenUI::instance()->addGameLayerChild(KTTaskRewardLayer::create(KTTaskRewardLayer::kStoryMission));
        TutorialManager::shared()->clearMask();
    }
    ReturnCommandData::closeWait("te");
}

void bossFought(const KTReply& r) {
    ReturnTaskData::shared()->takeBossFightAsk();
    if (r.status == 0) {
        if (ReturnWarsProcessData::shared()->returnWarsProcessDataSuccess(r.stream)) {
            ReturnTaskData::shared()->returnTaskBossMissionExecuteData(r.stream);
        }
        TutorialManager* tut = TutorialManager::shared();
        tut->clearMask();
        tut->enableTouch();
        post(kt::msg::kFightReplied);
    }
    ReturnCommandData::closeWait("tl");
}

void bossFightsBought(const KTReply& r) {
    ReturnTaskData::shared()->takeBuyAsk();
    if (r.status == 0 && ReturnTaskData::shared()->returnTaskBuyBossFreeTimes(r.stream))
        post(kt::msg::kBossFightsBought);
    ReturnCommandData::closeWait("tb");
}

}  // namespace

void installCampaignRoutes() {
    ReturnCommandData::registerBranch("tt", chapter);
    ReturnCommandData::registerBranch("te", missionExecuted);
    ReturnCommandData::registerBranch("tl", bossFought);
    ReturnCommandData::registerBranch("tb", bossFightsBought);
}

}  // namespace kt::routes
