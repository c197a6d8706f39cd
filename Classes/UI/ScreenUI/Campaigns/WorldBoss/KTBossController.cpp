/*
 * Sends the world boss requests and turns each reply into a model update followed by a screen
 * refresh. The "ai" reply fills the model and opens one of two screens, depending on whether the
 * server time has reached the start; the other replies refresh a screen only while it is held.
 * windowState ties the result push to the battle playback: a result that comes during a battle is
 * parked as 2 and shown by endBattle. The model has to be read before a screen is told, because
 * the screens take their figures from it.
 */
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"

#include <cstring>
#include <string>

#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/Log.h"
#include "framework/TMSound.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace {

void toast(int tip) { MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(tip).c_str(), 0); }

bool is(const char* code, const char* name) { return std::strcmp(code, name) == 0; }

}  // namespace

KTBossController::KTBossController() = default;
KTBossController::~KTBossController() = default;

bool KTBossController::init() {
    model_ = engine::adopt(new KTBossModel());
    model_->loadFixedPart();
    activeLayer_.reset();
    exchangeLayer_.reset();
    popup_.reset();
    return true;
}

// The limit itself is enough: with a limit of 30, level 30 sends the request and level 29 gets the
// tip.
void KTBossController::joinActivity() {
    const int limit = kt::json::intAt(KTStatic::shared()->getConfigJson("worldBoss"), "levelLimit");
    if (ReturnBaseData::instance()->getLevel() < limit) {
        const std::string tip = KTStatic::shared()->getTipByID(50368);
        MyMessageNotice::openMessageNotice(TMStringFromFormat(tip, {std::to_string(limit)}).c_str(), 0);
        return;
    }
    sendRequestInit();
}

void KTBossController::sendRequestInit() { KTRequest("ai").send(); }
void KTBossController::sendRequestInspiring(int currency) { KTRequest("aw").putInt(currency).send(); }
void KTBossController::sendRequestRebirth() { KTRequest("aj").send(); }
void KTBossController::sendRequestBeatMonster() { KTRequest("ak").send(); }
void KTBossController::sendRequestExchange(int index) {
    // Noted before the send, so the "am" reply finds a request to answer.
    exchanges_.keep(index);
    KTRequest("am").putInt(index).send();
}

// In the conditions below the model read stands before the screen test, so the model is brought up
// to date even when no screen is held. Each code that is owned ends in closing its wait, whatever
// its status.
void KTBossController::receiveRespose(const char* code, int status, TMInputStream* s) {
    if (!codes_.owns(code)) return;
    KTBossModel* m = model_.get();
    if (is(code, "ai")) {
        if (status == 0 && m->init(s)) openBossWindow();
    } else if (is(code, "aw")) {
        if (status == 0) {
            if (m->updateBuffer(s) && activeLayer_) activeLayer_->updateBuffer();
        } else if (status == 1) {
            toast(51299);
        } else if (status == 2) {
            toast(51300);
        }
    } else if (is(code, "aj")) {
        if (status == 0) {
            if (m->updateRebirthTime(s) && activeLayer_) activeLayer_->rebirthAtOnce();
        } else if (status == 1) {
            toast(51301);
        }
    } else if (is(code, "ak")) {
        // A cut answer is a failed one: no next poll until "er".
        if (status == 0 && m->updateMonsterValue(s) && m->updateLeaderBoard(s) && activeLayer_) {
            activeLayer_->beatMonster();
            activeLayer_->updateLeaderBoard();
        }
    } else if (is(code, "am")) {
        int offer = 0;
        // Taken before the status is looked at, so a refused exchange uses up its note too and
        // cannot vouch for a later reply.
        const bool asked = exchanges_.take(offer);
        if (status == 0 && !asked) {
            engine::log("am: an exchange reply without its request, dropped");
        } else if (status == 0) {
            if (m->exchangeItem(s) && exchangeLayer_) exchangeLayer_->finishExchange();
        } else if (status == 1) {
            toast(51302);
        }
    } else if (is(code, "ce")) {
        if (status == 0 && m->activityResult(s) && activeLayer_) {
            // While startBattle has the fight screen hidden the state is 0, so the result is
            // parked for endBattle instead of covering the playback.
            if (windowState == 1) {
                openResultPopup();
            } else {
                windowState = 2;
            }
        }
    } else if (is(code, "er")) {
        if (activeLayer_) activeLayer_->beatMonster();
    }
    WaitForNetwork::closeWaitForNetwork(code);
}

// With a start time of 1000, server time 999 opens the waiting screen and 1000 the fight screen.
// The old screen and popup go first, so a failed init leaves no boss screen and state 0.
void KTBossController::openBossWindow() {
    releaseBossWindow();
    releasePopupWindow();
    ScreenUI* hub = ScreenUI::instance();
    if (ReturnBaseData::instance()->getCurrentServerTime() < model_->startTime) {
        auto screen = engine::adopt(new KTBossLayerExchange());
        if (!screen->init(this, model_.get())) return;
        exchangeLayer_ = screen;
        hub->addScreenUiChild(screen.get());
    } else {
        auto screen = engine::adopt(new KTBossLayerActive());
        if (!screen->init(this, model_.get())) return;
        activeLayer_ = screen;
        hub->addScreenUiChild(screen.get());
    }
    windowState = 1;
}

// The local reference keeps a screen alive while it is removed. The parent test covers a call from
// the screen's own removal, when it is already off.
void KTBossController::releaseBossWindow() {
    // Each field is let go before its screen is popped: the pop calls back here.
    if (engine::RefPtr<KTBossLayerActive> active = std::move(activeLayer_)) {
        if (active->getParent()) ScreenUI::instance()->removeScreenUIChild(active.get());
    }
    if (engine::RefPtr<KTBossLayerExchange> exchange = std::move(exchangeLayer_)) {
        if (exchange->getParent()) ScreenUI::instance()->removeScreenUIChild(exchange.get());
    }
    activeLayer_.reset();
    exchangeLayer_.reset();
    windowState = 0;
}

void KTBossController::releasePopupWindow() {
    if (engine::RefPtr<KTBossPopup> open = std::move(popup_)) {
        if (open->getParent()) ScreenUI::instance()->removeGameLayerChild(open.get());
    }
    popup_.reset();
}

// Any popup still open is closed first, even when the model holds neither a win (1) nor a loss
// (-1) and nothing new is shown.
void KTBossController::openResultPopup() {
    releasePopupWindow();
    engine::RefPtr<KTBossPopup> made;
    if (model_->result == 1) {
        made = engine::adopt<KTBossPopup>(new KTBossPopupWin());
    } else if (model_->result == -1) {
        made = engine::adopt<KTBossPopup>(new KTBossPopupLose());
    } else {
        return;
    }
    if (!made->init(this, model_.get())) return;
    popup_ = made;
    ScreenUI::instance()->addGameLayerChild(made.get());
}

void KTBossController::switchToExchangeWindow() {
    // Both switches only ask for fresh data; openBossWindow then picks the screen by server time.
    if (activeLayer_) sendRequestInit();
}

void KTBossController::switchToActiveWindow() {
    if (exchangeLayer_) sendRequestInit();
}

void KTBossController::startBattle(int deathTime, int damage) {
    model_->myDamage = damage;
    // Added in 64 bits and capped: 2147483000 plus 1000 would pass the int limit, so 2147483647 is
    // stored.
    const int64_t revive = static_cast<int64_t>(deathTime) + model_->diedTime;
    model_->reviveTime = revive > INT32_MAX ? INT32_MAX : static_cast<int>(revive);
    if (activeLayer_) {
        activeLayer_->updateRebirthState();
        activeLayer_->setVisible(false);
    }
    windowState = 0;
}

void KTBossController::endBattle() {
    // Tested before the state goes back to 1, or the parked result would be lost.
    if (windowState == 2) openResultPopup();
    windowState = 1;
    if (activeLayer_) activeLayer_->setVisible(true);
    TMSound::shared()->pushMusic("sound/state_game.mp3", 0);
}
