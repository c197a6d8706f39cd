// Reply branches of the coalition: the list, the own state and the record, members and
// duties, applications, the notice, tasks, the shop, resources, the defence and coalition
// battles, and the pushes "lg", "l4", "l0" and "l8". A branch reads only on status 0,
// shows the failure tips of the other statuses, and closes its code's wait on every
// status (the push "l4" has none); a reply cut short changes nothing and posts nothing.
#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTNetShell.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace kt::routes {
namespace {

using Model = ReturnCoalitionData;
using kt::json::intAt;

// The item that founding a coalition uses up.
constexpr int kFoundingToken = 47150;

Model* model() { return Model::shared(); }
void post(int id) { TMMessageManager::shared()->postMessage(id); }
void toast(int tip) { ReturnCommandData::toastTip(tip); }
// Fills the tip's placeholder with one value that is already text; numbers have to be turned into
// strings by the caller, as unionConfig does.
void toastWith(int tip, const std::string& value) {
    ReturnCommandData::toastText(TMStringFromFormat(KTStatic::shared()->getTipByID(tip), {value}));
}
std::string unionConfig(const char* key) {
    return std::to_string(intAt(KTStatic::shared()->getConfigJson("union"), key));
}

// The tips of the failure statuses a branch names; any other shows `otherwise` (0: none).
struct StatusTip {
    int status;
    int tip;
};
// The first matching entry wins and ends the search. With the single entry {500, 50621} and 50644
// as the fallback, status 500 shows 50621 and status 201 shows 50644. Without a fallback an
// unnamed status shows nothing, so callers may pass status 0 as well.
void failureTip(int status, std::initializer_list<StatusTip> tips, int otherwise = 0) {
    for (const StatusTip& t : tips) {
        if (t.status == status) {
            toast(t.tip);
            return;
        }
    }
    if (otherwise != 0) toast(otherwise);
}

// A branch whose status 0 only runs the reader.
void readOnly(const char* code, bool (Model::*reader)(TMInputStream*)) {
    // The code and the reader are captured by value because the branch runs long after this
    // function has returned. The code is kept as a bare pointer, so it must be a string that
    // outlives the registration, such as a literal. The reader's result is dropped: nothing is
    // posted from here, even after a full read.
    ReturnCommandData::registerBranch(code, [code, reader](const KTReply& r) {
        if (r.status == 0) (model()->*reader)(r.stream);
        ReturnCommandData::closeWait(code);
    });
}

// A branch whose status 0 runs the reader and posts after it.
void readThenPost(const char* code, bool (Model::*reader)(TMInputStream*), int message) {
    ReturnCommandData::registerBranch(code, [code, reader, message](const KTReply& r) {
        // The reader runs only on status 0, and its true result is what allows the message. After
        // a refusal or a failed read the wait is still closed, but listeners hear nothing.
        if (r.status == 0 && (model()->*reader)(r.stream)) post(message);
        ReturnCommandData::closeWait(code);
    });
}

// ---- record, members and duties ---------------------------------------------------------

void ownState(const KTReply& r) {
    // The order matters: the right is checked after the reply has been read, so it is judged by
    // the new state. Only a player who may change defenders goes on to ask for the join
    // applications.
    if (r.status == 0 && model()->returnlsCommand(r.stream) && model()->ableToExchangeDefPosition())
        KTServerProtocol::getUnionMemberApplications();
    ReturnCommandData::closeWait("ls");
}

void applied(const KTReply& r) {
    // Fetched before the status is looked at, so the id kept by sendProtocol_le is taken up on
    // refusals too, though only status 0 uses it.
    const int coalition = model()->takeApplication();
    switch (r.status) {
    case 0:
        model()->returnleCommand(coalition);
        toast(50558);
        break;
    case 202: toast(50634); break;
    // This refusal and the next one put a number from the "union" configuration into the tip, so
    // the limit shown follows the configuration and not the reply.
    case 203: toastWith(50557, unionConfig("joinlevel")); break;
    case 204: toastWith(50625, unionConfig("applyoncetime")); break;
    case 205: {
        // Of the refusals, this is the one with a value in the stream. A value of -5 is shown as 0
        // seconds; cast directly to unsigned it would become 4294967291.
        const int seconds = r.stream->readInt();
        // A wait already over reads as none left, not as a wrapped-around age.
        if (!r.stream->isOverrun())
            toastWith(50623, TMStringHaveSecondsPlainStyle(static_cast<unsigned>(std::max(seconds, 0))));
        break;
    }
    default: break;
    }
    ReturnCommandData::closeWait("le");
}

void founded(const KTReply& r) {
    switch (r.status) {
    case 0: {
        model()->updateCoalitonId();
        ReturnBaseData* player = ReturnBaseData::instance();
        // The token is taken off the local count, as the reply brings no new one: 3 becomes 2, and
        // 0 stays 0. The count has to be stored before the bag message, so that listeners read the
        // reduced number.
        player->setItemCount(kFoundingToken, std::max(player->getItemCount(kFoundingToken) - 1, 0));
        post(kt::msg::kBagChanged);
        post(kt::msg::kCoalitionFounded);
        // The reply names no coalition; the own state does.
        KTServerProtocol::sendProtocol_ls();
        break;
    }
    // This status and 205 open an alert, whereas 201 shows a passing toast; other statuses close
    // the wait without a word.
    case 101: ReturnCommandData::alertTip(50551); break;
    case 205: ReturnCommandData::alertTip(50552); break;
    case 201: toast(50626); break;
    default: break;
    }
    ReturnCommandData::closeWait("lc");
}

void record(const KTReply& r) {
    if (r.status == 0) {
        // The result is not looked at and nothing is posted from this branch, so any announcement
        // of the new record has to come from the model.
        model()->returnFactionData(r.stream);
    } else if (r.status == 800) {
        toast(50657);
    }
    ReturnCommandData::closeWait("ln");
}

void levelUp(const KTReply& r) {
    if (r.status == 0) {
        // Nothing is read from the stream: success is a bare status, and the model works out the
        // new level's effects itself.
        model()->onLvUpSuccess();
    } else {
        failureTip(r.status, {{500, 50621}, {201, 50596}, {202, 50572}, {203, 50573}});
    }
    ReturnCommandData::closeWait("lu");
}

void appointed(const KTReply& r) {
    if (r.status == 0) {
        model()->onAppointScuccess(r.stream);
    } else {
        // Statuses 202 and 203 share one tip. A status missing from the table gives no tip at all,
        // because no fallback is passed.
        failureTip(r.status, {{500, 50621}, {202, 50596}, {203, 50596}, {201, 50644}});
    }
    ReturnCommandData::closeWait("ld");
}

void memberRemoved(const KTReply& r) {
    // Success changes nothing here apart from closing the wait. Every failure shows a tip: 50621
    // for 500 and 50644 for the rest.
    if (r.status != 0) failureTip(r.status, {{500, 50621}}, 50644);
    ReturnCommandData::closeWait("lr");
}

void left(const KTReply& r) {
    if (r.status == 0) {
        // The way of leaving is 1 for "ly" and 2 for "lg". It is set before onLeaveFaction so that
        // it is already in place when the model handles the departure.
        model()->set_leaveWay(r.is("ly") ? 1 : 2);
        model()->onLeaveFaction();
    } else if (r.status == 500) {
        toast(50621);
    }
    // Two codes share this handler, so the wait is closed under the code that came in; a fixed one
    // would leave the other's wait open.
    ReturnCommandData::closeWait(r.code);
}

void staffRemoved(const KTReply& r) {
    // Returning early is fine here because there is no wait to close. The member id is used only
    // after the overrun check, since a short stream yields no valid number.
    if (r.status != 0) return;
    const int member = r.stream->readInt();
    if (!r.stream->isOverrun()) model()->staffChanged(member);
}

void applications(const KTReply& r) {
    // Starts as true so that refusals are announced too. Status 202 empties the list first,
    // another failure leaves it as it was, and in both cases the message goes out; only a failed
    // read on status 0 holds it back.
    bool read = true;
    if (r.status == 0) {
        read = model()->returnUnionMemberApplicationsData(r.stream);
    } else if (r.status == 202) {
        model()->clearUnionMemberApplicationsData();
    }
    if (read) post(kt::msg::kJoinApplicationsRead);
    ReturnCommandData::closeWait("lv");
}

void applicationAnswered(const KTReply& r) {
    // Called without testing for success: status 0 is not in the table and there is no fallback,
    // so it shows nothing. The message follows on every status, so listeners learn that the answer
    // is settled even when it was turned down.
    failureTip(r.status, {{200, 50634}, {201, 50635}});
    post(kt::msg::kJoinApplicationAnswered);
    ReturnCommandData::closeWait(r.code);
}

void applicationsRefused(const KTReply& r) {
    if (r.status != 0) ReturnCommandData::toastText("拒绝失败！");
    // Posts the same message as the answer to a single application, so one listener covers both,
    // and it does so after a failure as well.
    post(kt::msg::kJoinApplicationAnswered);
    ReturnCommandData::closeWait("l3");
}

void noticeWritten(const KTReply& r) {
    std::string sent;
    // The text sent is taken back from the model before the status is known, because both failure
    // paths hand it to noticeRefused. The result tells whether there was such a text; on status 0
    // with a failed read and no text, nothing is shown.
    const bool typed = model()->takeNotice(sent);
    if (r.status == 0) {
        if (model()->getCoalitionNoticeData(r.stream)) {
            toast(50624);
        } else if (typed) {
            // Cut before the stored text: what was typed comes back as after a refusal.
            ReturnCommandData::toastText("公告发布失败");
            model()->noticeRefused(sent);
        }
    } else {
        ReturnCommandData::toastText("公告发布失败");
        model()->noticeRefused(sent);
    }
    ReturnCommandData::closeWait("lb");
}

// ---- tasks, shop and resources -----------------------------------------------------------

void cooldownsCleared(const KTReply& r) {
    if (r.status == 0) {
        const int cleared = r.stream->readInt();
        // Three outcomes on status 0: a nonzero number clears the task list and tells the
        // listeners, a zero shows the failure text, and a stream that ended early does neither.
        if (!r.stream->isOverrun() && cleared != 0) {
            model()->clearUserTaskList();
            post(kt::msg::kCoalitionCooldownsCleared);
        } else if (!r.stream->isOverrun()) {
            ReturnCommandData::toastText("刷新失败");
        }
    }
    ReturnCommandData::closeWait("jr");
}

void progressRefreshed(const KTReply& r) {
    if (r.status == 0) {
        if (model()->returnlxCommand(r.stream)) post(kt::msg::kCoalitionTasksRefreshed);
    } else if (r.status == 202 && model()->returnlxCommandOthersRefreshed(r.stream)) {
        toast(50660);
        post(kt::msg::kCoalitionTasksRefreshed);
    }
    ReturnCommandData::closeWait("lx");
}

void shopExchanged(const KTReply& r) {
    if (r.status == 0) {
        // The message depends on the reader's result, so listeners are not told of an exchange the
        // model has not taken in.
        if (model()->returnExchangeUnionShopItemData(r.stream)) post(kt::msg::kCoalitionShopExchanged);
    } else {
        failureTip(r.status, {{501, 51129}, {502, 51130}});
    }
    ReturnCommandData::closeWait("xn");
}

void allocated(const KTReply& r) {
    if (r.status == 0) {
        model()->onAllocatedResSuccess(r.stream);
    } else {
        // Three statuses have their own tips and any other failure shows 50644, so no refusal
        // passes silently.
        failureTip(r.status, {{500, 50621}, {201, 50637}, {202, 50575}}, 50644);
    }
    ReturnCommandData::closeWait("lm");
}

// ---- defence and coalition battles --------------------------------------------------------

void defenceList(const KTReply& r) {
    // On a refusal the reader is skipped, yet the message is still posted, so a listener waiting
    // for the list can carry on with what the model already holds. On status 0 it goes out only
    // after a successful read.
    if (r.status != 0 || model()->returnUnionDefListData(r.stream)) post(kt::msg::kCoalitionDefenceRead);
    ReturnCommandData::closeWait("jd");
}

void defenderSet(const KTReply& r) {
    if (r.status == 0) {
        // KTCoalitionDefLayer redraws and KTCoalitionSetDefPosLayer closes on this message, so it
        // must follow the model's update. A refusal posts nothing and leaves the choosing screen
        // open.
        if (model()->returnUnionSetDefPosData(r.stream)) post(kt::msg::kCoalitionDefenderSet);
    } else {
        failureTip(r.status, {{500, 50621}, {205, 50655}});
    }
    ReturnCommandData::closeWait("lp");
}

void targets(const KTReply& r) {
    if (r.status == 0) {
        // Like the next two branches, this hands the stream to the model and ignores the result;
        // what happens after a successful read is up to the model.
        model()->returnStartFightData(r.stream);
    } else if (r.status == 500) {
        toast(50621);
    }
    ReturnCommandData::closeWait("lf");
}

void positions(const KTReply& r) {
    if (r.status == 0) {
        model()->returnljData(r.stream);
    } else if (r.status == 200) {
        toast(50559);
    }
    ReturnCommandData::closeWait("lj");
}

void challengeStarted(const KTReply& r) {
    if (r.status == 0) {
        model()->returnUpdateInfo(r.stream);
    } else if (r.status == 200) {
        ReturnCommandData::toastText("没有权限");
    } else if (r.status == 500) {
        toast(50621);
    }
    ReturnCommandData::closeWait("lk");
}

void positionAttacked(const KTReply& r) {
    // True from the start, so a refused attack also posts the change and listeners redraw from the
    // state the model has. A failed read on status 0 is the one case that stays silent.
    bool read = true;
    if (r.status == 0) {
        read = model()->returnAttackPos(r.stream);
    } else {
        failureTip(r.status, {{404, 50639}, {400, 50654}, {401, 50656}});
    }
    if (read) post(kt::msg::kCoalitionChanged);
    ReturnCommandData::closeWait("lz");
}

void retreated(const KTReply& r) {
    if (r.status == 0) {
        // No data is read; the message is the same one battleResult posts last, so listeners
        // cannot tell a retreat from a decided battle by it.
        post(kt::msg::kCoalitionBattleEnded);
    } else {
        failureTip(r.status, {{201, 50639}, {200, 50647}});
    }
    ReturnCommandData::closeWait("lh");
}

void battleResult(const KTReply& r) {
    if (r.status == 0 && model()->getCoalitionBattleResult(r.stream)) {
        Model* m = model();
        const int won = intAt(m->battleResult, "result");
        const int score = intAt(m->battleResult, "score");
        // Read before the record is possibly replaced below, so both outcomes start from the total
        // held until now.
        const int total = intAt(m->coalitionInfo, "factionTotalRes");
        // Four tips for two questions: a win shows 50648 with a score and 50653 without, a loss
        // 50649 with a score and 50652 without. Only the two tips with a score go through the
        // formatter.
        const std::string tip =
            KTStatic::shared()->getTipByID(won != 0 ? (score != 0 ? 50648 : 50653) : (score != 0 ? 50649 : 50652));
        const std::string text = score != 0 ? TMStringFromFormat(tip, {std::to_string(score)}) : tip;
        // Writing a named field needs an object; any other kind of value is replaced by an empty
        // one first.
        if (!m->coalitionInfo.isObject()) m->coalitionInfo = Json::Value(Json::objectValue);
        // A win adds the score and a loss takes it off, but not below 0: from 100, a score of 30
        // gives 130 or 70, and losing 150 gives 0 instead of -50.
        m->coalitionInfo["factionTotalRes"] =
            won != 0 ? kt::clamped::add(total, score) : std::max(kt::clamped::sub(total, score), 0);
        post(kt::msg::kCoalitionChanged);
        // While the tutorial layer is up the alert is left out so that it does not cover it; the
        // total and both messages are handled all the same. The change is posted after the total
        // is stored, and the end of the battle comes last.
        if (!TutorialManager::shared()->tutLayerIsShown()) KTNetShell::current()->alert("alert", text, "sure", nullptr);
        post(kt::msg::kCoalitionBattleEnded);
    }
    ReturnCommandData::closeWait("l0");
}

}  // namespace

// Ties each reply code to its branch, and has to run before replies with these codes are
// dispatched. Handlers for a single code name it again when they close its wait, so changing a
// code means changing it in both places; the shared handlers use the code of the reply.
void installCoalitionRoutes() {
    readOnly("ll", &Model::returnllCommand);
    ReturnCommandData::registerBranch("ls", ownState);
    ReturnCommandData::registerBranch("le", applied);
    ReturnCommandData::registerBranch("lc", founded);
    ReturnCommandData::registerBranch("ln", record);
    readThenPost("lo", &Model::getCoalitionNoticeData, kt::msg::kCoalitionNoticeRead);
    ReturnCommandData::registerBranch("lb", noticeWritten);
    readOnly("lq", &Model::returnMemberData);
    ReturnCommandData::registerBranch("lu", levelUp);
    ReturnCommandData::registerBranch("ld", appointed);
    ReturnCommandData::registerBranch("lr", memberRemoved);
    ReturnCommandData::registerBranch({"ly", "lg"}, left);
    ReturnCommandData::registerBranch("l4", staffRemoved);
    ReturnCommandData::registerBranch("lv", applications);
    ReturnCommandData::registerBranch({"lt", "lw"}, applicationAnswered);
    ReturnCommandData::registerBranch("l3", applicationsRefused);
    readOnly("jl", &Model::returnjlCommand);
    readOnly("jm", &Model::returnEventsData);
    readOnly("je", &Model::returnjeCommand);
    readOnly("ja", &Model::returnjaCommand);
    ReturnCommandData::registerBranch("jr", cooldownsCleared);
    ReturnCommandData::registerBranch("lx", progressRefreshed);
    readThenPost("xm", &Model::returnUnionShopData, kt::msg::kCoalitionShopRead);
    ReturnCommandData::registerBranch("xn", shopExchanged);
    ReturnCommandData::registerBranch("lm", allocated);
    ReturnCommandData::registerBranch("jd", defenceList);
    ReturnCommandData::registerBranch("lp", defenderSet);
    ReturnCommandData::registerBranch("lf", targets);
    readOnly("l8", &Model::returnl8Data);
    ReturnCommandData::registerBranch("lj", positions);
    ReturnCommandData::registerBranch("lk", challengeStarted);
    readOnly("l#", &Model::returnFightTimes);
    ReturnCommandData::registerBranch("lz", positionAttacked);
    ReturnCommandData::registerBranch("lh", retreated);
    ReturnCommandData::registerBranch("l0", battleResult);
}

}  // namespace kt::routes
