// Request builders of the social features (friends, mail, chat, battles between
// players), the event activities and the daily rewards, achievements and quiz.
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"

// ---- social, chat and mail -------------------------------------------------------------

void KTServerProtocol::sendProtocol_fs() { KTRequest("fs").send(); }
// The kind is put before the name, and the name is passed on as given, so any check of what was
// typed belongs before the call.
void KTServerProtocol::sendProtocol_ff(int kind, const char* name) {
    KTRequest("ff").putInt(kind).putString(name).send();
}
void KTServerProtocol::sendProtocol_fm(int playerId, const char* text) {
    KTRequest("fm").putInt(playerId).putString(text).send();
}
// rk and rl each name one friend by id, while rp and rq put no field at all.
void KTServerProtocol::sendProtocol_rk(int friendId) { KTRequest("rk").putInt(friendId).send(); }
void KTServerProtocol::sendProtocol_rl(int friendId) { KTRequest("rl").putInt(friendId).send(); }
void KTServerProtocol::sendProtocol_rp() { KTRequest("rp").send(); }
void KTServerProtocol::sendProtocol_rq() { KTRequest("rq").send(); }

// Names no applicant, whereas lt and lw below carry exactly one each.
void KTServerProtocol::sendBatchRefuse_l3() { KTRequest("l3").send(); }
void KTServerProtocol::getUnionMemberApplications() { KTRequest("lv").send(); }
// Accepting and refusing send the same single field, so the code, "lt" or "lw", is all that
// carries the decision.
void KTServerProtocol::agreeMemberJoinUnion(int applicant) { KTRequest("lt").putInt(applicant).send(); }
void KTServerProtocol::refuseMemberJoinUnion(int applicant) { KTRequest("lw").putInt(applicant).send(); }
void KTServerProtocol::sendProtocol_yj() { KTRequest("yj").send(); }
// yp and yl both send just the invitation number; the code is the only difference between them.
void KTServerProtocol::sendProtocol_yp(int invitation) { KTRequest("yp").putInt(invitation).send(); }
void KTServerProtocol::sendProtocol_yl(int invitation) { KTRequest("yl").putInt(invitation).send(); }

// ---- event activities ------------------------------------------------------------------

void KTServerProtocol::sendProtocol_af(int spins) { KTRequest("af").putInt(spins).send(); }
void KTServerProtocol::sendProtocol_ag() { KTRequest("ag").send(); }
void KTServerProtocol::sendProtocol_ao() { KTRequest("ao").send(); }
void KTServerProtocol::sendProtocol_a3() { KTRequest("a3").send(); }

// Sent under "ae", which the method's name does not show. Room, card and guess are all ints, so
// their order at the call has to match this one.
void KTServerProtocol::sendProtocol_cckGuess(int room, int cardId, int guess) {
    KTRequest("ae").putInt(room).putInt(cardId).putInt(guess).send();
}

// The codes of this builder and the next are "eg" and "es". A reply branch has to be registered
// under the code, not under the method's name.
void KTServerProtocol::sendProtocol_GGK() { KTRequest("eg").send(); }
void KTServerProtocol::sendProtocol_eatLamian() { KTRequest("es").send(); }
void KTServerProtocol::sendProtocol_ks() { KTRequest("ks").send(); }
// Several draws are one request: a call with 10 sends a single "as" holding the number 10.
void KTServerProtocol::sendProtocol_as(int draws) { KTRequest("as").putInt(draws).send(); }
void KTServerProtocol::sendProtocol_at(int reward) { KTRequest("at").putInt(reward).send(); }
void KTServerProtocol::sendProtocol_re() { KTRequest("re").send(); }

// ---- daily rewards, achievements and quiz ----------------------------------------------

void KTServerProtocol::sendProtocol_un(const char* code) { KTRequest(code ? code : "un").send(); }
// The level is put as given; whether its reward may be claimed is not tested here.
void KTServerProtocol::sendProtocol_getLevelupRewards(int level) { KTRequest("ur").putInt(level).send(); }
void KTServerProtocol::sendProtocol_uf() { KTRequest("uf").send(); }
void KTServerProtocol::sendProtocol_xc() { KTRequest("xc").send(); }
void KTServerProtocol::sendProtocol_xd(int row) { KTRequest("xd").putInt(row).send(); }
// The day goes out unchanged, with no shift between counting from 0 and from 1, so the caller has
// to pass the number the server expects.
void KTServerProtocol::sendProtocol_db(int day) { KTRequest("db").putInt(day).send(); }
void KTServerProtocol::sendProtocol_wa() { KTRequest("wa").send(); }
void KTServerProtocol::sendProtocol_wc() { KTRequest("wc").send(); }
void KTServerProtocol::sendProtocol_we() { KTRequest("we").send(); }
void KTServerProtocol::sendProtocol_wb(int task) { KTRequest("wb").putInt(task).send(); }
// The only one of the task requests here with two fields: the series goes before the task, while
// wb and wf put a task alone.
void KTServerProtocol::sendProtocol_wd(int series, int task) { KTRequest("wd").putInt(series).putInt(task).send(); }
void KTServerProtocol::sendProtocol_wf(int task) { KTRequest("wf").putInt(task).send(); }
// The box number is sent unshifted, unlike in sendProtocol_openBox, where a payment with gold adds
// 3.
void KTServerProtocol::sendProtocol_wg(int box) { KTRequest("wg").putInt(box).send(); }
void KTServerProtocol::sendProtocol_3a() { KTRequest("3a").send(); }
void KTServerProtocol::sendProtocol_za() { KTRequest("za").send(); }
// Carries the answer alone, without saying which question it belongs to; zd below does name a
// question, after its kind.
void KTServerProtocol::sendProtocol_zb(int answer) { KTRequest("zb").putInt(answer).send(); }
void KTServerProtocol::sendProtocol_zc() { KTRequest("zc").send(); }
void KTServerProtocol::sendProtocol_zd(int kind, int question) { KTRequest("zd").putInt(kind).putInt(question).send(); }
void KTServerProtocol::sendProtocol_zf() { KTRequest("zf").send(); }
