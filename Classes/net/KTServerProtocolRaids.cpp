// Request builders of the PvP raids, rankings and exchanges, the arena for teams of
// three and the world-war PvP. "cl", "gr" and "xe" keep what their replies apply: they
// are defined with the wars hub (Classes/UI/ScreenUI/Raids/RaidsRequests.cpp).
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"

// ---- PvP raids and rankings ------------------------------------------------------------

void KTServerProtocol::sendProtocol_sc(const char*) { KTRequest("sc").send(); }
// The unnamed first parameter is ignored: the code is "sr" whatever a caller passes there, and
// only the leaderboard number goes into the request.
void KTServerProtocol::sendProtocol_sr(const char*, int leaderboard) { KTRequest("sr").putInt(leaderboard).send(); }
void KTServerProtocol::sendProtocol_yi() { KTRequest("yi").send(); }
void KTServerProtocol::sendProtocol_xx() { KTRequest("xx").send(); }

// All three values are ints, put in the order opponent, pet, fragment. Arguments swapped at a call
// still compile and simply go out in the wrong places.
void KTServerProtocol::sendProtocol_ca(int opponentId, int petId, int fragment) {
    KTRequest("ca").putInt(opponentId).putInt(petId).putInt(fragment).send();
}

void KTServerProtocol::sendProtocol_cd(int opponentId) { KTRequest("cd").putInt(opponentId).send(); }
void KTServerProtocol::sendProtocol_4a() { KTRequest("4a").send(); }
void KTServerProtocol::sendProtocol_yo() { KTRequest("yo").send(); }

// ---- team arena and world-war PvP ------------------------------------------------------

void KTServerProtocol::sendProtocol_ya(const char* teamName) { KTRequest("ya").putString(teamName).send(); }
// Has the same shape as ye below, one player id, so the code alone tells the two requests apart.
void KTServerProtocol::sendProtocol_yb(int playerId) { KTRequest("yb").putInt(playerId).send(); }
void KTServerProtocol::sendProtocol_yc(const char* name) { KTRequest("yc").putString(name).send(); }
void KTServerProtocol::sendProtocol_yt() { KTRequest("yt").send(); }
void KTServerProtocol::sendProtocol_yd() { KTRequest("yd").send(); }
void KTServerProtocol::sendProtocol_yf() { KTRequest("yf").send(); }
void KTServerProtocol::sendProtocol_ye(int playerId) { KTRequest("ye").putInt(playerId).send(); }
void KTServerProtocol::sendProtocol_yn(int member, int position) {
    KTRequest("yn").putInt(member).putInt(position).send();
}

// The int goes before the string here, and yh keeps the same relative order with its extra fields
// in between and after.
void KTServerProtocol::sendProtocol_ym(int teamId, const char* serverName) {
    KTRequest("ym").putInt(teamId).putString(serverName).send();
}

void KTServerProtocol::sendProtocol_yg() { KTRequest("yg").send(); }

// Two ints come first, then three strings in the order server, zone, team. The compiler can't tell
// the strings apart, so a call has to keep this order. paid is put as the int it is, not reduced
// to 0 or 1.
void KTServerProtocol::sendProtocol_yh(int teamId, int paid, const char* serverName, const char* zoneName,
                                       const char* teamName) {
    KTRequest("yh").putInt(teamId).putInt(paid).putString(serverName).putString(zoneName).putString(teamName).send();
}

void KTServerProtocol::sendProtocol_yr() { KTRequest("yr").send(); }
void KTServerProtocol::sendProtocol_yk(int item) { KTRequest("yk").putInt(item).send(); }
// The row is put before the slot, and neither is checked against a range here.
void KTServerProtocol::sendProtocol_ys(int row, int slot) { KTRequest("ys").putInt(row).putInt(slot).send(); }
void KTServerProtocol::sendProtocol_4b() { KTRequest("4b").send(); }
void KTServerProtocol::sendProtocol_4c() { KTRequest("4c").send(); }
void KTServerProtocol::sendProtocol_4d(int cardId) { KTRequest("4d").putInt(cardId).send(); }
void KTServerProtocol::sendProtocol_4e() { KTRequest("4e").send(); }
// Requests whose codes begin with 3 are spread over the builder files: 3b, 3c, 3f and 3g are with
// the campaigns, 3a with the daily rewards.
void KTServerProtocol::sendProtocol_3d(int item) { KTRequest("3d").putInt(item).send(); }
