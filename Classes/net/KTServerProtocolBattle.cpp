// Request builders of battle playback, squads and card views, hero-card growth and
// equipment growth.
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"

namespace {

// 0 stands for the squad group the player is on.
int squadGroupOrCurrent(int group) { return group != 0 ? group : ReturnBaseData::instance()->getCurrentSquad(); }

}  // namespace

// ---- battle playback -------------------------------------------------------------------

void KTServerProtocol::sendProtocol_cx(int door, int towerMode) {
    // Values go into the request without names, so their place in the chain is all that tells door
    // from towerMode. Both are ints: swapping the two puts would still compile but change what is
    // sent.
    KTRequest("cx").putInt(door).putInt(towerMode).send();
}

void KTServerProtocol::sendProtocol_lz(int soldier) { KTRequest("lz").putInt(soldier).send(); }

// ---- squads and card views -------------------------------------------------------------

void KTServerProtocol::sendProtocol_hp(const char*, int cardId, int slot, int squadGroup) {
    // A squadGroup of 0 is replaced when the call is made, so the request carries a concrete
    // group. With current squad 2, cardId 12, slot 3 and group 0 put 12, 3, 2. The unnamed string
    // is not read.
    KTRequest("hp").putInt(cardId).putInt(slot).putInt(squadGroupOrCurrent(squadGroup)).send();
}

void KTServerProtocol::sendProtocol_ip(const char*, int equipId, int kind, int slot, int squadGroup) {
    // The group follows the same 0 rule as in hp, but kind sits between the id and the slot, so
    // the two argument lists are not interchangeable.
    KTRequest("ip").putInt(equipId).putInt(kind).putInt(slot).putInt(squadGroupOrCurrent(squadGroup)).send();
}

void KTServerProtocol::sendProtocol_ct(const char*, int playerId, int second) {
    KTRequest("ct").putInt(playerId).putInt(second).send();
}

void KTServerProtocol::sendProtocol_hr(int cardId, int skillSlot) {
    KTRequest("hr").putInt(cardId).putInt(skillSlot).send();
}

void KTServerProtocol::sendProtocol_hv(int cardId) { KTRequest("hv").putInt(cardId).send(); }
void KTServerProtocol::sendProtocol_hk(int cardId) { KTRequest("hk").putInt(cardId).send(); }

void KTServerProtocol::sendProtocol_1i(int cardId, int magicSlot) {
    KTRequest("1i").putInt(cardId).putInt(magicSlot).send();
}

void KTServerProtocol::sendProtocol_1j(int cardId) { KTRequest("1j").putInt(cardId).send(); }

void KTServerProtocol::sendProtocol_tt(const char*, int chapterId, int mode) {
    KTRequest("tt").putInt(chapterId).putInt(mode).send();
}

// Unlike hp and ip, this one does not resolve 0 to the current squad: the group goes out exactly
// as the caller gave it.
void KTServerProtocol::sendProtocol_he(int squadGroup) { KTRequest("he").putInt(squadGroup).send(); }

void KTServerProtocol::sendUnlockLoveRoom(int seat, int room) { KTRequest("ra").putInt(seat).putInt(room).send(); }

// The card comes first, then seat and room in the same order as in sendUnlockLoveRoom.
void KTServerProtocol::sendChoiceHero(int cardId, int seat, int room) {
    KTRequest("rb").putInt(cardId).putInt(seat).putInt(room).send();
}

// ---- hero-card growth ------------------------------------------------------------------

void KTServerProtocol::sendProtocol_gl(const char*) { KTRequest("gl").send(); }

void KTServerProtocol::sendProtocol_hh(int cardId, int kind) { KTRequest("hh").putInt(cardId).putInt(kind).send(); }

void KTServerProtocol::sendProtocol_changeAtt(int cardId) { KTRequest("hd").putInt(cardId).send(); }

// Here recipe precedes the card, while hh and 3e start with the card. The materials go through
// putAllIds, whereas hz, hu and iu use putNonZeroIds; keep that difference when copying one
// builder from another.
void KTServerProtocol::sendProtocol_combineAtt(int recipe, int cardId, const Json::Value& materials) {
    KTRequest("hc").putInt(recipe).putInt(cardId).putAllIds(materials).send();
}

void KTServerProtocol::sendProtocol_3e(int cardId, int itemId) { KTRequest("3e").putInt(cardId).putInt(itemId).send(); }

// The four lists share one type, so the compiler cannot catch arguments passed in the wrong order.
// Each list gets its own put call, even when it is empty, in the order heroes, equipment, gems,
// items.
void KTServerProtocol::sendProtocol_hz(int cardId, int cellKind, const Json::Value& heroes,
                                       const Json::Value& equipment, const Json::Value& gems,
                                       const Json::Value& items) {
    KTRequest("hz")
        .putInt(cardId)
        .putInt(cellKind)
        .putNonZeroIds(heroes)
        .putNonZeroIds(equipment)
        .putNonZeroIds(gems)
        .putNonZeroIds(items)
        .send();
}

// ---- equipment and potential growth ----------------------------------------------------

void KTServerProtocol::sendProtocol_hu(const char*, int cardId, const Json::Value& materials) {
    // The target is stored before sending, so it is already set for whatever runs from send()
    // onwards. One value is kept: a second call replaces the first card's id.
    ReturnBaseData::instance()->honeTargetId = cardId;
    KTRequest("hu").putInt(cardId).putNonZeroIds(materials).send();
}

void KTServerProtocol::sendProtocol_iu(const char*, int kind, int equipId, const Json::Value& materials) {
    // Equipment has its own field, so this call leaves the card id stored by hu untouched. Note
    // that kind goes before equipId here, the reverse of ip.
    ReturnBaseData::instance()->honeTargetId2 = equipId;
    KTRequest("iu").putInt(kind).putInt(equipId).putNonZeroIds(materials).send();
}

void KTServerProtocol::sendProtocol_eq(int kind, int star) { KTRequest("eq").putInt(kind).putInt(star).send(); }

// hf takes a card id, while if, ii and ik below take an equipment id. All are plain ints, so a
// mix-up compiles.
void KTServerProtocol::sendProtocol_hf(int cardId) { KTRequest("hf").putInt(cardId).send(); }
void KTServerProtocol::sendProtocol_if(int equipId) { KTRequest("if").putInt(equipId).send(); }
void KTServerProtocol::sendProtocol_ii(int equipId) { KTRequest("ii").putInt(equipId).send(); }
void KTServerProtocol::sendProtocol_ik(int equipId) { KTRequest("ik").putInt(equipId).send(); }

void KTServerProtocol::sendProtocol_ij(int equipId, int second) {
    KTRequest("ij").putInt(equipId).putInt(second).send();
}
