// Reply branches of the battle codes the dispatcher routes to the battle store: the common
// fight "cb" (raids, spars, revenges and the world boss, told apart by the battle mode),
// the replayed fight message "mr", the coalition boss "vc", the team-arena series "yh",
// and the trial tower's fights "cx" and "cy".
//
// A team series keeps every battle the reply announces (the series report walks them
// all) and plays, in order, only those that carry a record.
#include <string>

#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/Battle/BattleRequests.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/ReturnCoalitionBossData.h"
#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace kt::routes {
namespace {

enum BattleMode {
    kModeSpar = 4,
    kModeRevenge = 6,
    kModeFragmentRevenge = 8,
    kModeContest = 102,
    kModeWorldBoss = 101,
};

// The raid hub's rival lists and its enemy tab.
constexpr int kSilverRobberyList = 2;
constexpr int kFragmentRobberyList = 3;
constexpr int kEnemyTab = 1;

void post(int id) { TMMessageManager::shared()->postMessage(id); }
GameLayer* root() { return GameLayer::instance(); }

// The daily enemy-challenge limit, shown while the enemies tab is open.
void toastEnemyLimit() {
    const int limit = kt::json::intAt(KTStatic::shared()->getConfigJson("pvp"), "enemyChallengesPerDay");
    ReturnCommandData::toastText(TMStringFromFormat(KTStatic::shared()->getTipByID(50118), {kt::json::key(limit)}));
}

void fightFollowUps(int mode, int target) {
    ReturnWarsProcessData* store = ReturnWarsProcessData::shared();
    ReturnMessageData* mail = ReturnMessageData::shared();
    ReturnSocialData* social = ReturnSocialData::shared();
    switch (mode) {
    case kModeRevenge:
        mail->onEnemyRevenge(target);
        social->onEnemyRevenge(target);
        break;
    case kModeFragmentRevenge:
        if (store->isCanFightAgain()) {
            const Json::Value& drop = kt::json::member(store->battleJson, "drop");
            mail->onSplitRevenge(root()->revengeMessageId, kt::json::intAt(drop, "is_split_revenge"));
        } else {
            mail->onEnemyRevenge(target);
        }
        social->onEnemyRevenge(target);
        break;
    case kModeSpar:
        if (store->isLastFightWin()) {
            mail->onFriendFight(target);
            social->onFriendFight(target);
        }
        break;
    default: break;
    }
}

void fightRefused(int status, int mode) {
    KeltoWarsLayer* hub = KeltoWarsLayer::existing();
    const int listKind = hub ? hub->listKind : 0;
    const bool enemiesShown = hub && hub->currentTab == kEnemyTab;
    if (listKind == kSilverRobberyList) {
        if (enemiesShown) {
            toastEnemyLimit();
        } else {
            ReturnCommandData::toastTip(50034);
        }
        return;
    }
    if (listKind == kFragmentRobberyList) {
        if (!hub->getParent()) return;
        if (status == 1) post(kt::msg::kFragmentRivalGone);
        if (status == 202) ReturnCommandData::toastTip(50355);
        if (status == 2) ReturnCommandData::toastTip(50034);
        return;
    }
    if (mode == kModeWorldBoss) {
        if (status == 202) ReturnCommandData::toastText("出手太快，需要先复活！");
        return;
    }
    if (status == 3) {
        ReturnCommandData::toastTip(50362);
        if (enemiesShown) toastEnemyLimit();
        return;
    }
    if (enemiesShown) toastEnemyLimit();
    if (status == 202) ReturnCommandData::toastText("消息不存在或已复仇");
    if (status == 206) ReturnCommandData::toastText("BUG:未传递消息号");
}

void fight(const KTReply& r) {
    ReturnCommandData::closeWait("cb");
    // The mode, target and rank of this reply's own request (taken also by a refusal), for
    // the reader, the follow-ups and the playback after it.
    kt::battle::FightAsk ask;
    if (kt::battle::keptFights().take(ask)) {
        root()->battleMode = ask.mode;
        root()->battleTarget = ask.target;
        ReturnBaseData::instance()->rankBeforeFight = ask.rankBefore;
    }
    const int mode = root()->battleMode;
    if (r.status == 0) {
        ReturnWarsProcessData* store = ReturnWarsProcessData::shared();
        const bool whole = mode == kModeWorldBoss ? store->returnWarsProcessBossData(r.stream)
                                                  : store->returnWarsProcessDataSuccess(r.stream);
        // A cut reply tells nothing about the fight: the mail, the friends and every screen
        // waiting for the fight's answer keep theirs.
        if (!whole) return;
        fightFollowUps(mode, root()->battleTarget);
        post(kt::msg::kFightReplied);
        return;
    }
    if (r.status == 203) {
        if (mode == kModeWorldBoss) ReturnCommandData::toastText("世界Boss战还未开始，请稍待！");
        return;
    }
    switch (r.status) {
    case 1:
    case 2:
    case 3:
    case 202:
    case 206: fightRefused(r.status, mode); break;
    default: break;
    }
}

void messageReplay(const KTReply& r) {
    if (r.status == 0) {
        ReturnWarsProcessData* store = ReturnWarsProcessData::shared();
        if (root()->battleMode == kModeContest) {
            store->returnWarsProcessCrossData(r.stream, true, false);
        } else {
            store->returnWarsProcessDataSuccess(r.stream);
        }
    }
    ReturnCommandData::closeWait("mr");
}

void unionBoss(const KTReply& r) {
    switch (r.status) {
    case 0:
        // Set first: no ranking is asked for while the fight plays.
        ReturnCoalitionBossData::shared()->inFight = true;
        // A cut record plays nothing, so no fight's end would ever ask for the ranking.
        if (!ReturnWarsProcessData::shared()->returnWarsProcessUnionBossData(r.stream))
            ReturnCoalitionBossData::shared()->inFight = false;
        break;
    case 200: ReturnCommandData::toastText("出手太快，需要先复活！"); break;
    case 500: ReturnCommandData::toastText("BOSS已被消灭!"); break;
    default: break;
    }
    ReturnCommandData::closeWait("vc");
}

// The series: the arena's score head, the count, then every battle; a reply cut anywhere
// changes neither the arena's scores nor the series and plays nothing.
void teamSeries(TMInputStream* s) {
    ReturnArenaData* arena = ReturnArenaData::shared();
    const Json::Value scoreBefore = arena->teamUserScore;
    const Json::Value teamBefore = arena->teamInfo;
    const int personalBefore = ReturnBaseData::instance()->arenaScore;
    arena->returnTeamUserScore(s);

    ReturnWarsProcessData* store = ReturnWarsProcessData::shared();
    // Each battle takes at least its kind and its win flag.
    const int count = static_cast<int>(s->readCount(8));
    store->teamBattleCount = count;
    store->teamPlayableCount = count;
    store->teamBattleIndex = 0;
    store->teamBattles = Json::Value(Json::arrayValue);
    bool whole = !s->isOverrun();
    for (int i = 0; i < count && whole; ++i) whole = store->returnWarsProcessTeamData(s);
    if (!whole) {
        arena->teamUserScore = scoreBefore;
        arena->teamInfo = teamBefore;
        ReturnBaseData::instance()->arenaScore = personalBefore;
        store->teamBattleCount = store->teamPlayableCount = 0;
        store->teamBattles = Json::Value(Json::arrayValue);
        store->battleJson = Json::Value(Json::objectValue);
        MyMessageNotice::openMessageNotice(ReturnWarsProcessData::kCutRecordText, 0);
        return;
    }
    store->playTeamWars();
    post(kt::msg::kTeamChallengeRead);
    post(kt::msg::kTeamChallengeDone);
}

void teamChallenge(const KTReply& r) {
    switch (r.status) {
    case 0: teamSeries(r.stream); break;
    case 100: ReturnCommandData::toastTip(50761); break;
    case 200: ReturnCommandData::toastTip(50762); break;
    case 300: ReturnCommandData::toastTip(50763); break;
    case 400: ReturnCommandData::toastTip(50764); break;
    case 500: ReturnCommandData::toastTip(50369); break;
    case 800:
        ReturnCommandData::toastTip(50768);
        post(kt::msg::kTeamChallengeDone);
        break;
    case 900: ReturnCommandData::toastTip(50774); break;
    default: break;
    }
    ReturnCommandData::closeWait("yh");
}

void towerFight(const KTReply& r) {
    if (r.status == 0) ReturnWarsProcessData::shared()->returnBloodBattleData(r.stream);
    ReturnCommandData::closeWait(r.code);
}

}  // namespace

void installBattleRoutes() {
    ReturnCommandData::registerBranch("cb", fight);
    ReturnCommandData::registerBranch("mr", messageReplay);
    ReturnCommandData::registerBranch("vc", unionBoss);
    ReturnCommandData::registerBranch("yh", teamChallenge);
    ReturnCommandData::registerBranch({"cx", "cy"}, towerFight);
}

}  // namespace kt::routes
