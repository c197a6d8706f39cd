// Reply branches of the team arena's codes and of the rankings ("sr", "yi"). The readers
// are the arena model's and the ranking model's; a cut reply is dropped whole and posts
// nothing. Every branch closes its code's wait, whatever the status. The challenge "yh"
// is the battle routes' (it plays the series).
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Arenas/Rankings/ReturnKeltoLeaderboardData.h"
#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/TeamArenaKit.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace kt::routes {
namespace {

void post(int id) { TMMessageManager::shared()->postMessage(id); }
ReturnArenaData* arena() { return ReturnArenaData::shared(); }
void dropped(const char* code) { engine::log("reply \"%s\" too short: dropped", code); }

// A reader's result: posts the message when the reply was whole.
void readThenPost(const KTReply& r, bool whole, int message) {
    if (whole) {
        post(message);
    } else {
        dropped(r.code);
    }
}

// The status tests are independent, and a status without a test only ends the wait. Status 100
// carries no data to read here: it goes out as its own message, and the reader is not run.
void teamInfo(const KTReply& r) {
    if (r.status == 0) readThenPost(r, arena()->updateTeamInfo(r.stream), kt::msg::kArenaTeamRead);
    if (r.status == 100) post(kt::msg::kArenaNoTeam);
    ReturnCommandData::closeWait("yo");
}

void teamCreated(const KTReply& r) {
    if (r.status == 0) {
        post(kt::msg::kArenaTeamCreated);
        const int gold = r.stream->readInt();
        // The overrun test comes after the read and before setGold, so a value from a reply that
        // ended too early never replaces the player's gold.
        if (!r.stream->isOverrun()) {
            ReturnBaseData::instance()->setGold(gold);
            post(kt::msg::kPlayerValuesChanged);
        } else {
            dropped("ya");
        }
    }
    if (r.status == 205) ReturnCommandData::alertTip(50752);
    if (r.status == 101) ReturnCommandData::alertTip(50753);
    ReturnCommandData::closeWait("ya");
}

// Shared by "yd" and "yf", which differ only in the message. The wait is closed through r.code,
// since a fixed code here would leave the other request waiting.
void leftOrDisbanded(const KTReply& r, int message) {
    if (r.status == 0) post(message);
    if (r.status == 403) ReturnCommandData::alertTip(50957);
    ReturnCommandData::closeWait(r.code);
}

void candidates(const KTReply& r) {
    if (r.status == 0) {
        // The search type comes from the model, where the invitation screen set it before sending,
        // and not from the reply. Type 0 announces a candidate list and type 1 a name search; with
        // another value the rows are stored but nothing is posted.
        const int type = arena()->get_seachType();
        if (!arena()->updateInvitersInfo(r.stream)) {
            dropped("yc");
        } else if (type == 0) {
            post(kt::msg::kArenaCandidatesRead);
        } else if (type == 1) {
            post(kt::msg::kArenaSearchRead);
        }
    }
    if (r.status == 100) {
        // The team is full: the management screen's list is refreshed.
        ReturnCommandData::toastTip(50745);
        arena()->teamViewMode = 2;
        KTServerProtocol::sendProtocol_ym(arena()->teamId(), kt::arena::selectedServerId().c_str());
    }
    ReturnCommandData::closeWait("yc");
}

void invited(const KTReply& r) {
    if (r.status == 0) ReturnCommandData::toastTip(50754);
    if (r.status == 100) ReturnCommandData::toastTip(50755);
    ReturnCommandData::closeWait("yb");
}

void invitations(const KTReply& r) {
    if (r.status == 0) readThenPost(r, arena()->updateInviteMessages(r.stream), kt::msg::kArenaInvitationsRead);
    if (r.status == 100) {
        // Status 100 empties the kept invitations and still posts the read message, so a screen
        // showing old rows gets to redraw without them.
        arena()->cleanInviteMessages();
        post(kt::msg::kArenaInvitationsRead);
    }
    ReturnCommandData::closeWait("yj");
}

void accepted(const KTReply& r) {
    if (r.status == 0) {
        ReturnCommandData::toastTip(50756);
    } else {
        // Among the refusals only 500 has its own text; each other non-zero status shows 50757.
        ReturnCommandData::toastTip(r.status == 500 ? 50767 : 50757);
    }
    // Success and refusal both continue here: the answer is announced and "yj" is sent again, so
    // the invitations are read anew from the server even when accepting failed.
    post(kt::msg::kArenaInvitationAnswered);
    KTServerProtocol::sendProtocol_yj();
    ReturnCommandData::closeWait("yp");
}

void refused(const KTReply& r) {
    // Unlike accepting, a failed refusal posts nothing and does not ask for the list again; it
    // only ends the wait.
    if (r.status == 0) {
        post(kt::msg::kArenaInvitationAnswered);
        KTServerProtocol::sendProtocol_yj();
    }
    ReturnCommandData::closeWait("yl");
}

void members(const KTReply& r) {
    if (r.status == 0) readThenPost(r, arena()->updateTeamMemberInfo(r.stream), kt::msg::kArenaMembersRead);
    ReturnCommandData::closeWait("ym");
}

// Serves "yn" and "ye", with the message chosen at registration.
void memberChange(const KTReply& r, int message) {
    if (r.status == 0) post(message);
    if (r.status == 200) ReturnCommandData::toastTip(50758);
    // The code is tested as well because "yn" passes through here too, and a 403 for it shows no
    // alert.
    if (r.status == 403 && r.is("ye")) ReturnCommandData::alertTip(50957);
    ReturnCommandData::closeWait(r.code);
}

// The exchange is announced only when the model could read the whole reply. The two refusals
// tested here show a toast and leave the model alone.
void exchanged(const KTReply& r) {
    if (r.status == 0) readThenPost(r, arena()->onExchangeGot(r.stream), kt::msg::kArenaExchangeDone);
    if (r.status == 100) ReturnCommandData::toastTip(50766);
    if (r.status == 202) ReturnCommandData::toastTip(50579);
    ReturnCommandData::closeWait("yk");
}

void opponents(const KTReply& r) {
    if (r.status == 0) readThenPost(r, arena()->updateBattleList(r.stream), kt::msg::kArenaOpponentsRead);
    ReturnCommandData::closeWait("yg");
}

void exchangeRows(const KTReply& r) {
    if (r.status == 0) readThenPost(r, arena()->returnExchangeTime(r.stream), kt::msg::kArenaExchangeRowsRead);
    ReturnCommandData::closeWait("yr");
}

void formations(const KTReply& r) {
    if (r.status == 0) {
        const int attack = r.stream->readInt();
        const int defence = r.stream->readInt();
        // Both numbers are read before the test, so the two squads change together or not at all.
        // If the reply holds only the attack squad, reading the defence squad overruns and neither
        // is stored.
        if (r.stream->isOverrun()) {
            dropped("ys");
        } else {
            ReturnBaseData::instance()->arenaAttackSquad = attack;
            ReturnBaseData::instance()->arenaDefenceSquad = defence;
            post(kt::msg::kArenaFormationsSet);
        }
    }
    ReturnCommandData::closeWait("ys");
}

void candidateLists(const KTReply& r) {
    if (r.status == 0) readThenPost(r, arena()->updateInvitersInfo_type(r.stream), kt::msg::kArenaCandidateListsRead);
    ReturnCommandData::closeWait("yt");
}

// The server took the player out of the team: out of the arena's screens, then the alert.
void pushedOut(const KTReply& r) {
    if (arena()->get_inArenaLayer()) {
        // The HUD may not exist at this moment, so it is looked up without being created and the
        // step is left out when there is none. The alert below appears either way.
        if (ScreenUI* hud = ScreenUI::existing()) hud->villageButtDown(false);
    }
    ReturnCommandData::alertTip(r.is("yy") ? 50759 : 50760);
    ReturnCommandData::closeWait(r.code);
}

void playerRanking(const KTReply& r) {
    // The reader stands behind the status test in the same condition, so after a refusal it does
    // not run and the rows kept earlier stay as they were.
    if (r.status == 0 && !ReturnKeltoLeaderboardData::shared()->readPlayerRows(r.stream)) dropped("sr");
    // Posted after a refusal too: the tab is drawn from what is kept.
    post(kt::msg::kLeaderboardRead);
    ReturnCommandData::closeWait("sr");
}

void teamRanking(const KTReply& r) {
    // As with the player ranking, a non-zero status skips the reader and the tab is redrawn from
    // the rows already held.
    if (r.status == 0 && !ReturnKeltoLeaderboardData::shared()->returnLeaderboardData(r.stream)) dropped("yi");
    post(kt::msg::kLeaderboardRead);
    ReturnCommandData::closeWait("yi");
}

}  // namespace

// Ties each reply code to its handler. Several handlers close their wait with a literal code, so
// the code registered here must match that literal: "yb" under another name would leave its own
// wait open.
void installTeamArenaRoutes() {
    ReturnCommandData::registerBranch("yo", teamInfo);
    ReturnCommandData::registerBranch("ya", teamCreated);
    // A branch receives only the reply, so the lambda supplies the message that tells disbanding
    // from leaving.
    ReturnCommandData::registerBranch("yd", [](const KTReply& r) { leftOrDisbanded(r, kt::msg::kArenaTeamDisbanded); });
    ReturnCommandData::registerBranch("yf", [](const KTReply& r) { leftOrDisbanded(r, kt::msg::kArenaTeamLeft); });
    ReturnCommandData::registerBranch("yc", candidates);
    ReturnCommandData::registerBranch("yb", invited);
    // The end of the login's activity chain; the launcher's badge counts them on 186.
    ReturnCommandData::registerBranch("yj", invitations);
    ReturnCommandData::registerBranch("yp", accepted);
    ReturnCommandData::registerBranch("yl", refused);
    ReturnCommandData::registerBranch("ym", members);
    ReturnCommandData::registerBranch("yn", [](const KTReply& r) { memberChange(r, kt::msg::kArenaMembersSwapped); });
    ReturnCommandData::registerBranch("ye", [](const KTReply& r) { memberChange(r, kt::msg::kArenaMemberRemoved); });
    ReturnCommandData::registerBranch("yk", exchanged);
    ReturnCommandData::registerBranch("yg", opponents);
    ReturnCommandData::registerBranch("yr", exchangeRows);
    ReturnCommandData::registerBranch("ys", formations);
    ReturnCommandData::registerBranch("yt", candidateLists);
    // One handler takes both codes and tells them apart by r.is: "yy" shows 50759 and "yq" shows
    // 50760.
    ReturnCommandData::registerBranch({"yy", "yq"}, pushedOut);
    ReturnCommandData::registerBranch("sr", playerRanking);
    ReturnCommandData::registerBranch("yi", teamRanking);
}

}  // namespace kt::routes
