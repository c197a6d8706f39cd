// Request builders of the coalition, coalition battles and the country war.
#include "Classes/data/KTJson.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"

// ---- coalition -------------------------------------------------------------------------

void KTServerProtocol::sendProtocol_lc(const char* name) { KTRequest("lc").putString(name).send(); }

// ls, lu, lq and ly carry no values; the code string is the only thing that distinguishes these
// requests, so it must match the intended action exactly.
void KTServerProtocol::sendProtocol_ls() { KTRequest("ls").send(); }
void KTServerProtocol::sendProtocol_lu() { KTRequest("lu").send(); }
void KTServerProtocol::sendProtocol_lq() { KTRequest("lq").send(); }
void KTServerProtocol::sendProtocol_ly() { KTRequest("ly").send(); }
void KTServerProtocol::sendProtocol_lr(int member) { KTRequest("lr").putInt(member).send(); }

// The member leads here, whereas setUnionDefPos and 5g put the position before the member.
void KTServerProtocol::sendProtocol_ld(int member, int dutySlot, int position) {
    KTRequest("ld").putInt(member).putInt(dutySlot).putInt(position).send();
}

void KTServerProtocol::sendProtocol_lm(Json::Value& allocation) {
    // The array is indexed by duty; the master's share goes first, duty 0 gets none.
    KTRequest request("lm");
    // Counting down gives the order of the values: if allocatedRes is 10, 20, 30, 40, 50 for
    // duties 1 to 5, the request carries 50, 40, 30, 20, 10. No duty number is sent with an
    // amount, so changing the direction or bounds would assign amounts to other duties.
    for (int duty = 5; duty >= 1; --duty) {
        request.putInt(kt::json::intAt(kt::json::element(allocation, duty), "allocatedRes"));
    }
    // Sending waits until the loop is done, so all five amounts travel in one request.
    request.send();
}

// Nothing is returned, so the caller cannot read the notice from this call's result.
void KTServerProtocol::getCoalitionNotice_lo() { KTRequest("lo").send(); }
void KTServerProtocol::sendCoalitionNotice_lb(const char* notice) { KTRequest("lb").putString(notice).send(); }
void KTServerProtocol::sendProtocal_jm() { KTRequest("jm").send(); }
void KTServerProtocol::sendProtocol_jl() { KTRequest("jl").send(); }
void KTServerProtocol::sendProtocol_je(int group, int task) { KTRequest("je").putInt(group).putInt(task).send(); }
void KTServerProtocol::sendProtocol_ja() { KTRequest("ja").send(); }
void KTServerProtocol::sendProtocol_jr() { KTRequest("jr").send(); }
// The count comes from the caller; no tally is kept or advanced here.
void KTServerProtocol::sendProtocol_lx(int refreshCount) { KTRequest("lx").putInt(refreshCount).send(); }
void KTServerProtocol::getUnionShopData() { KTRequest("xm").send(); }
// Just the row number is sent, with no item or price, so it has to refer to the same list that the
// receiver uses.
void KTServerProtocol::unionShopExchange(int row) { KTRequest("xn").putInt(row).send(); }
void KTServerProtocol::sendProtocol_l8() { KTRequest("l8").send(); }

// ---- coalition battles -----------------------------------------------------------------

void KTServerProtocol::getUnionDefList() { KTRequest("jd").send(); }
// Position goes first, then member. Both are ints, so reversed arguments would compile and send
// the pair the wrong way round.
void KTServerProtocol::setUnionDefPos(int position, int member) {
    KTRequest("lp").putInt(position).putInt(member).send();
}
void KTServerProtocol::sendProtocol_lf(const char* name) { KTRequest("lf").putString(name).send(); }

// The server id is text and follows the numeric coalition id; 5r likewise ends with a server id
// string.
void KTServerProtocol::sendProtocol_lk(int coalitionId, const char* serverId) {
    KTRequest("lk").putInt(coalitionId).putString(serverId).send();
}

// The code here is "l#", which the method name does not show; search for the string when tracing
// this request.
void KTServerProtocol::sendProtocol_fightTimes() { KTRequest("l#").send(); }
void KTServerProtocol::sendProtocol_lj(int officer, const char* text) {
    KTRequest("lj").putInt(officer).putString(text).send();
}
void KTServerProtocol::sendProtocol_lh() { KTRequest("lh").send(); }

// ---- country war -----------------------------------------------------------------------

void KTServerProtocol::sendProtocol_5a() { KTRequest("5a").send(); }
void KTServerProtocol::sendProtocol_5b(int nation) { KTRequest("5b").putInt(nation).send(); }
void KTServerProtocol::sendProtocol_5i() { KTRequest("5i").send(); }
void KTServerProtocol::sendProtocol_5j() { KTRequest("5j").send(); }
void KTServerProtocol::sendProtocol_5c(int nation) { KTRequest("5c").putInt(nation).send(); }
void KTServerProtocol::sendProtocol_5l(int nation) { KTRequest("5l").putInt(nation).send(); }
void KTServerProtocol::sendProtocol_5o(int nation) { KTRequest("5o").putInt(nation).send(); }
void KTServerProtocol::sendProtocol_5m() { KTRequest("5m").send(); }
// The answer is passed on as a plain int, with no range check or mapping in this method.
void KTServerProtocol::sendProtocol_5n(int nation, int answer) { KTRequest("5n").putInt(nation).putInt(answer).send(); }
void KTServerProtocol::sendProtocol_5d(int nation) { KTRequest("5d").putInt(nation).send(); }
void KTServerProtocol::sendProtocol_5s(int nation, int target) { KTRequest("5s").putInt(nation).putInt(target).send(); }

void KTServerProtocol::sendProtocol_5e(int nation, int stronghold) {
    KTRequest("5e").putInt(nation).putInt(stronghold).send();
}

// Nation comes first, as in 5s and 5e, but position sits between it and the target. Turning a 5s
// call into this one means inserting a value, not appending it.
void KTServerProtocol::sendProtocol_5t(int nation, int position, int target) {
    KTRequest("5t").putInt(nation).putInt(position).putInt(target).send();
}

void KTServerProtocol::sendProtocol_5h(int nation) { KTRequest("5h").putInt(nation).send(); }
void KTServerProtocol::sendProtocol_5f() { KTRequest("5f").send(); }
// Same position and member order as setUnionDefPos, under a different code. No nation is sent,
// unlike in 5t.
void KTServerProtocol::sendProtocol_5g(int position, int member) {
    KTRequest("5g").putInt(position).putInt(member).send();
}
void KTServerProtocol::sendProtocol_5p() { KTRequest("5p").send(); }
void KTServerProtocol::sendProtocol_5q() { KTRequest("5q").send(); }

// This request starts with the position and carries no nation. The defender is followed by a
// server id, so the caller must supply both for the same opponent.
void KTServerProtocol::sendProtocol_5r(int position, int defender, const char* serverId) {
    KTRequest("5r").putInt(position).putInt(defender).putString(serverId).send();
}

void KTServerProtocol::sendProtocol_5k(int nation) { KTRequest("5k").putInt(nation).send(); }
