// Leaving the battle: the result screen's buttons, the messages they post and where each
// battle mode leads.
#include "Classes/UI/Login/KTShareManager.h"
#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/RewardBloodBattleGift.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ScreenHardTraining.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMPhysics.h"
#include "framework/TMSound.h"

namespace {

// Modes whose exits differ from the common path through closeAllOfWars and close.
constexpr int kTrialTowerMode = 100;
constexpr int kTeamArenaMode = 105;
constexpr int kStageMode = 400;
constexpr int kWorldWarMode = 500;
constexpr int kFragmentListKind = 3;

ReturnWarsProcessData* store() { return ReturnWarsProcessData::shared(); }
void post(int id) { TMMessageManager::shared()->postMessage(id); }

}  // namespace

// The shared part of every leave button except share. It stops the battle player, takes the screen
// off the stack and only then posts the refresh messages. Callers that go on afterwards hold their
// own reference to this screen, since the one below ends with this method.
void KeltoWarsResultLayer::closeAllOfWars(engine::Object*) {
    const engine::RefPtr<KeltoWarsResultLayer> self(this);  // taken off the stack below
    TMSound::shared()->playEffect("sound/otherSound/os_1.mp3", false);
    TMSound::shared()->pushMusic("sound/state_game.mp3", 0);
    ReturnWarsProcessData* s = store();
    // replayButtDown has to set this to true again after the call.
    s->isReplay = false;
    setTouchEnabled(false);
    GameLayer* root = GameLayer::instance();
    if (root->isWarsPlaying) {
        if (KeltoWarsProcessLayer* player = KeltoWarsProcessLayer::existing()) player->closeWarsButtDown();
        root->isWarsPlaying = false;
    }
    const int mode = battleMode_;
    const bool replay = replayRequested != 0;
    // The hub removes the screen from its own stack; the plain removal serves when no hub exists.
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeGameLayerChild(this);
    } else if (getParent()) {
        removeFromParentAndCleanup(true);
    }
    if (KeltoWarsLayer* wars = KeltoWarsLayer::existing(); wars && wars->getParent()) wars->updateUIValue();
    // A replay goes straight back into a battle, so the tower's follow-up screens and the hub
    // refresh are left out.
    if (!replay) {
        if (mode == kTrialTowerMode) {
            ReturnHardTrainingData* tower = ReturnHardTrainingData::shared();
            ScreenUI* hub = ScreenUI::existing();
            // Waiting rewards come first; the buff purchase is opened only when there are none.
            if (s->isHaveRewards()) {
                RewardBloodBattleGift* gift = RewardBloodBattleGift::create();
                if (gift && hub) hub->addGameLayerChild(gift);
            } else if (kt::json::intAt(kt::json::member(tower->hardTraining, "current"), "buff_need_buying") != 0) {
                ScreenHardTraining* screen = ScreenHardTraining::instance();
                screen->initScreenHardTraining(1);
                // The training screen is shared and may already be on the hub, so it is added only
                // when it has no parent.
                if (hub && !screen->getParent()) hub->addScreenUiChild(screen);
            }
        } else {
            TMMessageManager::shared()->flushDelayedMessage();
            post(kt::msg::kWarsHubRefresh);
        }
    }
    // Posted on every exit, replays included.
    post(kt::msg::kPetsChanged);
    // Whichever way the screen goes, a shower's bodies and ground go with it and the
    // village gets its own ground back.
    if (groundAway) {
        // Cleared before the work, so a repeated call does not release the bodies or give the
        // ground back twice.
        groundAway = false;
        TMPhysics::shared()->unbindAll();
        post(kt::msg::kGroundBack);
        // Tells close that the message has gone out, so it does not post it again.
        groundBackPosted_ = true;
    }
}

// The return button's exit: after the common part it advances the tutorial, reopens the tower, or
// moves a team series on to its next battle.
void KeltoWarsResultLayer::close(engine::Object*) {
    const engine::RefPtr<KeltoWarsResultLayer> self(this);
    closeAllOfWars();
    TutorialManager* tut = TutorialManager::shared();
    // Tutorial states up to 36, and 59, finish with this battle. State 36 moves on here, while 37
    // to 58 are left alone.
    if (tut->inTut() && (tut->getTutState() <= 36 || tut->getTutState() == 59)) tut->currentStateDone();
    ReturnWarsProcessData* s = store();
    const bool won = s->isLastFightWin();
    const int mode = battleMode_;
    if (mode == kTrialTowerMode) ScreenHardTraining::instance()->initScreenHardTraining(won ? 2 : 0);
    TMPhysics::shared()->unbindAll();
    // Without a shower closeAllOfWars posted nothing, so the message is sent from here.
    if (!groundBackPosted_) post(kt::msg::kGroundBack);
    // Counted in every mode, but only the team arena acts on it. With three playable battles,
    // leaving index 0 starts index 1, and leaving index 2 gives 3 and ends the series.
    ++s->teamBattleIndex;
    if (mode == kTeamArenaMode && s->teamBattleIndex < s->teamPlayableCount) {
        s->isReplay = false;
        s->playTeamWars();
    }
    if (mode == kStageMode && !won) post(kt::msg::kNuclearWarFightLost);
    if (mode == kWorldWarMode) {
        // Both flags are set before the request goes out, so they are in place when its answer
        // arrives.
        ReturnWorldWarPVPData::shared()->backFromFight = 1;
        ReturnWorldWarPVPData::shared()->isRefreshOnly = true;
        KTServerProtocol::sendProtocol_4a();
    }
}

void KeltoWarsResultLayer::replayButtDown(engine::Object*) {
    const engine::RefPtr<KeltoWarsResultLayer> self(this);
    // Must come before closeAllOfWars, which reads it to skip the follow-up screens.
    replayRequested = 1;
    closeAllOfWars();
    ReturnWarsProcessData* s = store();
    // Set after closeAllOfWars, which clears it, and before playWars starts the recorded battle.
    s->isReplay = true;
    s->battleJson = s->get_warsReplayMeta();
    s->playWars();
}

// Stays on this screen until the victory reward has been drawn, then closes it and sends a new
// attack on the target still held by GameLayer.
void KeltoWarsResultLayer::robAgainButtDown(engine::Object*) {
    if (!rewardDrawn) {
        robAgainAlert =
            MyAlertView::openMyAlertView("title", "Master ~ Please Draw Victory Reward!", this, nullptr, nullptr);
        return;
    }
    // Checked before anything is closed, so a refusal leaves the result screen as it was.
    if (!NotEnoughLayer::openNotEnougnNotice(1, 1)) return;
    const engine::RefPtr<KeltoWarsResultLayer> self(this);
    closeAllOfWars();
    GameLayer* root = GameLayer::instance();
    // A fresh wars hub knows no list yet, and its kind 0 would ask for a task-boss fight:
    // without a hub that chose one, the robbery is the pet-fragment list's.
    KeltoWarsLayer* wars = KeltoWarsLayer::existing();
    const int kind = wars && wars->listKind != 0 ? wars->listKind : kFragmentListKind;
    KeltoWarsProcessLayer::sendCommand(false, kind, root->battleTarget, root->targetMonster, root->targetMonsterSplit,
                                       -1);
}

// Closes the battle and asks the server for the shop data.
void KeltoWarsResultLayer::openBagButtDown(engine::Object*) {
    const engine::RefPtr<KeltoWarsResultLayer> self(this);
    const bool won = store()->isLastFightWin();
    const int mode = battleMode_;
    closeAllOfWars();
    // Only a lost climb resets the training screen here; a won one has had its follow-up in
    // closeAllOfWars.
    if (mode == kTrialTowerMode && !won) ScreenHardTraining::instance()->initScreenHardTraining(0);
    KTServerProtocol::sendProtocol_getShopData();
}

void KeltoWarsResultLayer::bianqiangButtDown(engine::Object*) {
    const engine::RefPtr<KeltoWarsResultLayer> self(this);
    closeAllOfWars();
    // Without a hub the button simply closes the battle.
    if (ScreenUI* hub = ScreenUI::existing()) hub->squadButtDownAndStrengthen();
}

void KeltoWarsResultLayer::shareButtDown(engine::Object*) {
    if (shareItem) {
        // Hidden before the capture is asked for, so the button can stay out of the picture, and
        // disabled against a second press.
        shareItem->setVisible(false);
        shareItem->setEnabled(false);
    }
    KTShareManager::shared()->shareScreenShot(nullptr);
}
