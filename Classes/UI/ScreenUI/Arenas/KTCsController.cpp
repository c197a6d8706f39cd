/*
 * Sends the contest's requests and turns each reply into a change of the one shared model,
 * followed by a screen or a message. A reply passes the code check, is read in readReply, and then
 * ends the wait for its code. The view and bet requests take the selected entry and the stake from
 * the same model, so both must be set there before sending. A reply that fails to parse into the
 * model opens no screen and posts no message.
 */
#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"

#include <cstring>

#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsActivityView.h"
#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsQuarterfinalView.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Squads/ReturnChoiceSquadData.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

using kt::json::stringAt;

namespace {

void toast(const char* text) { MyMessageNotice::openMessageNotice(text, 0); }
void post(int id) { TMMessageManager::shared()->postMessage(id); }

}  // namespace

KTCsController::KTCsController() = default;
KTCsController::~KTCsController() = default;

bool KTCsController::init() {
    model = engine::adopt(new KTCsModel());
    model->setParticipants({});
    activityView.reset();
    quarterfinalView.reset();
    model->placedBet = model->betTotal = model->pendingBet = 0;
    return true;
}

// Unlike init, this keeps the model object and empties it, so pointers handed out by getModel stay
// good across the login.
void KTCsController::clearForLogin() {
    activityView.reset();
    quarterfinalView.reset();
    model->clear();
}

void KTCsController::resetForTests() {
    releaseActivityView();
    releaseQuarterfinalsView();
    init();
}

int KTCsController::getStateIndex() const {
    const int r = KTCsModel::roundOfState(model->state);
    // States 3 and 4 share round 0 with every state outside the bracket.
    return r < 0 ? 0 : r;
}

// ---- requests ---------------------------------------------------------------------------

void KTCsController::sendRequestInit() { KTRequest("em").send(); }
void KTCsController::sendRequestChallengeList() { KTRequest("eb").send(); }
void KTCsController::sendRequestVisitList() { KTRequest("el").send(); }
void KTCsController::sendRequestInitArena() { KTRequest("eo").send(); }

void KTCsController::sendRequestChallenge(const std::string& playerId, int) {
    KTRequest("et").putString(playerId).send();
}

// The flag goes on the wire before the player id, so the order of the two puts matters.
void KTCsController::sendRequestVisit(const std::string& playerId, int flag) {
    KTRequest("en").putInt(flag).putString(playerId).send();
}

void KTCsController::sendRequestViewPlayer() {
    KTRequest("ec").putString(stringAt(model->selectedPlayer, "player_id")).send();
}

// The fields go out as entry id, stake, the player's level and bracket round. In state 6, for
// example, the last field is 1.
void KTCsController::sendRequestXiaZhu() {
    KTRequest("ep")
        .putString(stringAt(model->selectedPlayer, "player_id"))
        .putInt(model->pendingBet)
        .putInt(ReturnBaseData::instance()->getLevel())
        .putInt(getStateIndex())
        .send();
}

// ---- replies ----------------------------------------------------------------------------

void KTCsController::receiveRespose(const char* code, int status, TMInputStream* stream) {
    // A foreign code leaves before the wait is touched, so another feature's overlay stays up.
    if (!codes_.owns(code)) return;
    readReply(code, status, stream);
    // Reading is a separate method so that its many early returns, on a bad status or a short
    // stream, still end here and close the wait.
    WaitForNetwork::closeWaitForNetwork(code);
}

void KTCsController::showList() {
    if (quarterfinalView) quarterfinalView->updateCells(true);
    else openQuarterfinalsView();
}

void KTCsController::readReply(const char* code, int status, TMInputStream* s) {
    KTCsModel& m = *model;
    if (std::strcmp(code, "et") == 0) {
        // Has to come before the general status test, since 200 is itself a failure and would
        // otherwise return without the toast.
        if (status == kNoStaminaStatus) toast(kNoStaminaText);
        if (status != 0) return;
        ReturnWarsProcessData::shared()->returnWarsProcessCrossData(s, false, true);
        // The list is asked for again after the battle data is handed over, and its "eb" reply
        // redraws it.
        sendRequestChallengeList();
        return;
    }
    if (status != 0) return;
    if (std::strcmp(code, "em") == 0) {
        if (!m.init(s)) return;
        openActivityView();
        post(kt::msg::kContestReloaded);
    } else if (std::strcmp(code, "eb") == 0) {
        if (!m.challengeList(s)) return;
        showList();
        // The cast gives null both when no activity view is held and when it is of another kind,
        // so the rank is refreshed only on the quarterfinal one.
        if (auto* view = dynamic_cast<KTCsActivityQuarterfinalView*>(activityView.get())) view->updateRank();
    } else if (std::strcmp(code, "el") == 0) {
        if (!m.visitList(s)) return;
        showList();
    } else if (std::strcmp(code, "en") == 0) {
        ReturnChoiceSquadData::shared()->returnChoiceSquadDataSuccess(s);
    } else if (std::strcmp(code, "eo") == 0) {
        if (!m.initArena(s)) return;
        // An empty round 0 brings the new season toast instead of the bracket message.
        if (kt::json::size(m.round(0)) == 0) toast(kNewSeasonText);
        else post(kt::msg::kContestBracketRead);
    } else if (std::strcmp(code, "ec") == 0) {
        const int placed = s->readInt();
        const int total = s->readInt();
        // Both figures are read into locals first, so a truncated reply leaves the model's old
        // values whole.
        if (s->isOverrun()) return;
        m.placedBet = placed;
        m.betTotal = total;
        showPlayerView();
    } else if (std::strcmp(code, "ep") == 0) {
        const int placed = s->readInt();
        const int total = s->readInt();
        if (s->isOverrun()) return;
        m.placedBet = placed;
        ReturnBaseData* rec = ReturnBaseData::instance();
        // The stake is taken off the local gold here: 5000 gold and a placed figure of 1000 leave
        // 4000.
        rec->setGold(kt::clamped::sub(rec->getGold(), placed));
        KTStatic::statisticsGold2("竞猜下注", static_cast<float>(placed), 1, 1);
        post(kt::msg::kPlayerValuesChanged);
        // Set before the bet message goes out, so its observers find both bet figures new.
        m.betTotal = total;
        post(kt::msg::kContestBetPlaced);
    }
}
