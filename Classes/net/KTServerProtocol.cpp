/*
 * Turns each request into bytes and hands it to KTServer::sendData. A builder makes a temporary
 * KTRequest, whose constructor writes the leading int, chains the put calls in the order the
 * fields go out, and ends with send(). Since every put appends to the same stream, the order of
 * the chain is the wire format: swapping two calls changes the request without any compile error.
 * Nothing is returned to the caller; replies come back separately through KTServer's dispatcher.
 */
#include "Classes/net/KTServerProtocol.h"

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTNetShell.h"
#include "Classes/net/KTServer.h"
#include "framework/TMStream.h"

// ---- the common form -------------------------------------------------------------------

KTRequest::KTRequest(const char* code) : KTRequest(code, KTNetShell::current()->userId()) {}

// The first int is written here, so it precedes any field whatever the builder puts later. The
// RefPtr holds the stream until the request is destroyed.
KTRequest::KTRequest(const char* code, int first) : code_(code ? code : ""), payload_(TMOutputStream::create()) {
    payload_->writeInt(first);
}

KTRequest& KTRequest::putInt(int value) {
    payload_->writeInt(value);
    return *this;
}

KTRequest& KTRequest::putString(const char* text) {
    payload_->writeUTF(text);
    return *this;
}

KTRequest& KTRequest::putString(const std::string& text) {
    payload_->writeUTF(text);
    return *this;
}

// The filtered array is a temporary that lives until putAllIds has returned. The count is taken
// after filtering: [5, 0, 7] goes out as 2, 5, 7, where putAllIds alone would write 3, 5, 0, 7.
KTRequest& KTRequest::putNonZeroIds(const Json::Value& array) { return putAllIds(KTStatic::finalJson(array)); }

KTRequest& KTRequest::putAllIds(const Json::Value& array) {
    const int n = kt::json::size(array);
    payload_->writeInt(n);
    for (int i = 0; i < n; ++i) payload_->writeInt(kt::json::toInt(kt::json::element(array, i)));
    return *this;
}

// The set gives ascending order without duplicates; an empty one still writes its count, 0.
KTRequest& KTRequest::putIdSet(const std::set<int>& ids) {
    payload_->writeInt(static_cast<int>(ids.size()));
    for (int id : ids) payload_->writeInt(id);
    return *this;
}

void KTRequest::send(bool wait) {
    if (sent_) return;
    // Set before the hand-over. A second pass would queue another frame and, for a counted code,
    // raise its in-flight count again.
    sent_ = true;
    KTServer::shared()->sendData(code_.c_str(), payload_.get(), wait);
}

// ---- heartbeat and login ---------------------------------------------------------------

namespace {

std::string deviceId() { return KTNetShell::current()->deviceId(); }

}  // namespace

// KTServer lists "hb" among the codes also written unasked, so beats are not counted in flight.
void KTServerProtocol::sendProtocol_heartBeat() { KTRequest("hb").send(); }

void KTServerProtocol::sendProtocol_ul(int mergeFlag, const char* channelUser) {
    KTRequest("ul").putInt(mergeFlag).putString(channelUser).putString(deviceId()).send();
}

void KTServerProtocol::login(int mergeFlag, const char* mergedRoleCode, const char* accountName, const char* password) {
    KTRequest("ua", 0)
        .putInt(mergeFlag)
        .putString(mergedRoleCode)
        .putString(accountName)
        .putString(password)
        .putString(deviceId())
        .send();
}

void KTServerProtocol::sendProtocol_ud(const char* accountName, const char* password, const char* roleCode) {
    KTRequest("ud").putString(accountName).putString(password).putString(roleCode).send();
}

void KTServerProtocol::sendProtocol_createRole(const char* roleName, int initialHero) {
    // Stored before sending, and left in the record whatever the server answers. The null test
    // keeps a null pointer out of the assignment.
    ReturnBaseData::instance()->roleName = roleName ? roleName : "";
    KTRequest("ui").putInt(initialHero).putString(roleName).send();
}

void KTServerProtocol::sendResetName_u0(const char* name) { KTRequest("u0").putString(name).send(); }

// ---- shell and home hub ----------------------------------------------------------------

void KTServerProtocol::sendProtocol_useCdkey(const char* giftCode) { KTRequest("gc").putString(giftCode).send(); }
void KTServerProtocol::sendProtocol_kt() { KTRequest("kt").send(); }
void KTServerProtocol::sendCellsCultureData_ap() { KTRequest("ap").send(); }
void KTServerProtocol::sendProtocol_av() { KTRequest("av").send(); }

void KTServerProtocol::sendProtocol_ib(const char* code, int itemId) {
    // Only null falls back to "ib"; an empty code is sent as it is, and sendData does not count it
    // in flight.
    KTRequest(code ? code : "ib").putInt(itemId).send();
}

void KTServerProtocol::sendProtocol_ew() { KTRequest("ew").send(); }

void KTServerProtocol::sendProtocol_bu(const char*, int position, int paid, int buildingType) {
    KTRequest("bu").putInt(position).putInt(paid).putInt(buildingType).send();
}

void KTServerProtocol::sendProtocol_bg(int position, int action) {
    KTRequest("bg").putInt(position).putInt(action).send();
}

void KTServerProtocol::sendProtocol_fl() { KTRequest("fl").send(); }
void KTServerProtocol::sendProtocol_ml() { KTRequest("ml").send(); }
void KTServerProtocol::sendProtocol_getNotice() { KTRequest("ma").putString("").send(); }
void KTServerProtocol::sendProtocol_xa() { KTRequest("xa").send(); }
void KTServerProtocol::sendProtocol_activityStatus() { KTRequest("al").send(); }
void KTServerProtocol::sendProtocol_recruitingFestivalStatus() { KTRequest("aa").send(); }
void KTServerProtocol::sendProtocol_ah() { KTRequest("ah").send(); }
void KTServerProtocol::sendProtocol_da() { KTRequest("da").send(); }
// Without the wait the heartbeat is not paused either, but the request still counts in flight, so
// its reply is accepted.
void KTServerProtocol::sendProtocol_ln(int coalitionId, bool wait) { KTRequest("ln").putInt(coalitionId).send(wait); }
void KTServerProtocol::sendProtocol_rd() { KTRequest("rd").send(); }
void KTServerProtocol::sendProtocol_rn() { KTRequest("rn").send(); }
// Not counted in flight, so requestsInFlight("xo") stays 0 even after this call.
void KTServerProtocol::sendProtocol_xo() { KTRequest("xo").send(); }
void KTServerProtocol::sendProtocol_ze() { KTRequest("ze").send(); }
void KTServerProtocol::sendProtocol_an() { KTRequest("an").send(); }
void KTServerProtocol::sendProtocol_ug() { KTRequest("ug").send(); }
void KTServerProtocol::sendProtocol_xp() { KTRequest("xp").send(); }
