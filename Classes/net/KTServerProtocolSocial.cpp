// Request builders of the social features (friends, mail, chat, battles between
// players), the event activities and the daily rewards, achievements and quiz.
#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"

namespace {

// Sub-commands of "fc".
enum FriendCommand {
    kSendRequest = 0,
    kAddEnemy = 1,
    kAcceptRequest = 2,
    kDeclineRequest = 3,
    kDeleteRequest = 4,
    kDeleteFriend = 5,
    kDeleteEnemy = 6,
    kDefriend = 7,
    kCancelDefriend = 8,
};

void sendFriendCommand(int command, int playerId) { KTRequest("fc").putInt(command).putInt(playerId).send(); }

// The friends screen finishes the action from what it finds here when the reply agrees.
void sendFriendAction(int command, int action, int playerId) {
    ReturnSocialData::shared()->actionType = action;
    sendFriendCommand(command, playerId);
}

int normalMessageId(int index) {
    ReturnMessageData* mail = ReturnMessageData::shared();
    mail->selectedIndex = index;
    return kt::json::intAt(kt::json::element(mail->normalMessages, index), "id");
}

}  // namespace

// ---- social, chat and mail -------------------------------------------------------------

void KTServerProtocol::sendProtocol_fc_sendRequest(int playerId) {
    sendFriendAction(kSendRequest, ReturnSocialData::kRequestSent, playerId);
}
void KTServerProtocol::sendProtocol_fc_addEnemy(int playerId) {
    sendFriendAction(kAddEnemy, ReturnSocialData::kEnemyAdded, playerId);
}
void KTServerProtocol::sendProtocol_fc_acceptRequest(int playerId) {
    sendFriendAction(kAcceptRequest, ReturnSocialData::kRequestAccepted, playerId);
}
void KTServerProtocol::sendProtocol_fc_declineRequest(int playerId) {
    sendFriendAction(kDeclineRequest, ReturnSocialData::kRequestDeclined, playerId);
}
void KTServerProtocol::sendProtocol_fc_deleteRequest(int playerId) {
    sendFriendAction(kDeleteRequest, ReturnSocialData::kRequestDeleted, playerId);
}
void KTServerProtocol::sendProtocol_fc_deleteFriend(int playerId) {
    sendFriendAction(kDeleteFriend, ReturnSocialData::kFriendDeleted, playerId);
}
void KTServerProtocol::sendProtocol_fc_deleteEnemy(int playerId) {
    sendFriendAction(kDeleteEnemy, ReturnSocialData::kEnemyDeleted, playerId);
}
void KTServerProtocol::sendProtocol_fc_defriend(int playerId) {
    sendFriendAction(kDefriend, ReturnSocialData::kBlocked, playerId);
}
// The friends screen records the unblocking itself before it calls this.
void KTServerProtocol::sendProtocol_fc_cancelDefriend(int playerId) { sendFriendCommand(kCancelDefriend, playerId); }

void KTServerProtocol::sendProtocol_fs() { KTRequest("fs").send(); }
void KTServerProtocol::sendProtocol_ff(int kind, const char* name) {
    KTRequest("ff").putInt(kind).putString(name).send();
}
void KTServerProtocol::sendProtocol_fm(int playerId, const char* text) {
    KTRequest("fm").putInt(playerId).putString(text).send();
}
void KTServerProtocol::sendProtocol_rk(int friendId) { KTRequest("rk").putInt(friendId).send(); }
void KTServerProtocol::sendProtocol_rl(int friendId) { KTRequest("rl").putInt(friendId).send(); }
void KTServerProtocol::sendProtocol_rp() { KTRequest("rp").send(); }
void KTServerProtocol::sendProtocol_rq() { KTRequest("rq").send(); }

void KTServerProtocol::sendProtocol_cb(const char*, int mode, int target, int extra1, int extra2, int extra3) {
    GameLayer* root = GameLayer::instance();
    root->battleMode = mode;
    root->battleTarget = target;
    ReturnBaseData* record = ReturnBaseData::instance();
    record->rankBeforeFight = record->getRank();
    KTRequest("cb").putInt(mode).putInt(target).putInt(extra1).putInt(extra2).putInt(extra3).send();
}

void KTServerProtocol::sendProtocol_ms(int box) {
    ReturnMessageData::shared()->readAllType = box;
    KTRequest("ms").putInt(box).send();
}

void KTServerProtocol::sendProtocol_md(int messageIndex) {
    KTRequest("md").putInt(normalMessageId(messageIndex)).send();
}

void KTServerProtocol::sendProtocol_messageFetchAttachment(int messageIndex) {
    KTRequest("mi").putInt(normalMessageId(messageIndex)).send();
}

void KTServerProtocol::sendBatchRefuse_l3() { KTRequest("l3").send(); }
void KTServerProtocol::getUnionMemberApplications() { KTRequest("lv").send(); }
void KTServerProtocol::agreeMemberJoinUnion(int applicant) { KTRequest("lt").putInt(applicant).send(); }
void KTServerProtocol::refuseMemberJoinUnion(int applicant) { KTRequest("lw").putInt(applicant).send(); }
void KTServerProtocol::sendProtocol_yj() { KTRequest("yj").send(); }
void KTServerProtocol::sendProtocol_yp(int invitation) { KTRequest("yp").putInt(invitation).send(); }
void KTServerProtocol::sendProtocol_yl(int invitation) { KTRequest("yl").putInt(invitation).send(); }

// ---- event activities ------------------------------------------------------------------

void KTServerProtocol::sendProtocol_af(int spins) { KTRequest("af").putInt(spins).send(); }
void KTServerProtocol::sendProtocol_ag() { KTRequest("ag").send(); }
void KTServerProtocol::sendProtocol_ao() { KTRequest("ao").send(); }
void KTServerProtocol::sendProtocol_a3() { KTRequest("a3").send(); }
void KTServerProtocol::sendProtocol_cckStatus(int room) { KTRequest("ac").putInt(room).send(); }
void KTServerProtocol::sendProtocol_cckRefresh(int room) { KTRequest("ad").putInt(room).send(); }

void KTServerProtocol::sendProtocol_cckGuess(int room, int cardId, int guess) {
    KTRequest("ae").putInt(room).putInt(cardId).putInt(guess).send();
}

void KTServerProtocol::sendProtocol_GGK() { KTRequest("eg").send(); }
void KTServerProtocol::sendProtocol_eatLamian() { KTRequest("es").send(); }
void KTServerProtocol::sendProtocol_ks() { KTRequest("ks").send(); }
void KTServerProtocol::sendCellsCulture_aq(const char* indexId) { KTRequest("aq").putString(indexId).send(); }
void KTServerProtocol::sendProtocol_as(int draws) { KTRequest("as").putInt(draws).send(); }
void KTServerProtocol::sendProtocol_at(int reward) { KTRequest("at").putInt(reward).send(); }
void KTServerProtocol::sendProtocol_re() { KTRequest("re").send(); }

// ---- daily rewards, achievements and quiz ----------------------------------------------

void KTServerProtocol::sendProtocol_un(const char* code) { KTRequest(code ? code : "un").send(); }
void KTServerProtocol::sendProtocol_getLevelupRewards(int level) { KTRequest("ur").putInt(level).send(); }
void KTServerProtocol::sendProtocol_uf() { KTRequest("uf").send(); }
void KTServerProtocol::sendProtocol_xc() { KTRequest("xc").send(); }
void KTServerProtocol::sendProtocol_xd(int row) { KTRequest("xd").putInt(row).send(); }
void KTServerProtocol::sendProtocol_db(int day) { KTRequest("db").putInt(day).send(); }
void KTServerProtocol::sendProtocol_wa() { KTRequest("wa").send(); }
void KTServerProtocol::sendProtocol_wc() { KTRequest("wc").send(); }
void KTServerProtocol::sendProtocol_we() { KTRequest("we").send(); }
void KTServerProtocol::sendProtocol_wb(int task) { KTRequest("wb").putInt(task).send(); }
void KTServerProtocol::sendProtocol_wd(int series, int task) { KTRequest("wd").putInt(series).putInt(task).send(); }
void KTServerProtocol::sendProtocol_wf(int task) { KTRequest("wf").putInt(task).send(); }
void KTServerProtocol::sendProtocol_wg(int box) { KTRequest("wg").putInt(box).send(); }
void KTServerProtocol::sendProtocol_3a() { KTRequest("3a").send(); }
void KTServerProtocol::sendProtocol_za() { KTRequest("za").send(); }
void KTServerProtocol::sendProtocol_zb(int answer) { KTRequest("zb").putInt(answer).send(); }
void KTServerProtocol::sendProtocol_zc() { KTRequest("zc").send(); }
void KTServerProtocol::sendProtocol_zd(int kind, int question) { KTRequest("zd").putInt(kind).putInt(question).send(); }
void KTServerProtocol::sendProtocol_zf() { KTRequest("zf").send(); }
