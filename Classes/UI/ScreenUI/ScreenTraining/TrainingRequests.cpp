// Request builders of hero-card and equipment growth whose replies apply what the screen
// kept at send: each keeps its snapshot in the growth models, one per request.
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipOperationData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnPotentialData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnRenewalData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMStream.h"

// A null code sends "ht"; a given code changes only the command sent, as the snapshot is kept
// under "ht" either way.
void KTServerProtocol::sendProtocol_ht(const char* code, int cardId, int kind, int times) {
    ReturnTrainingData::shared()->keepFor("ht");
    KTRequest(code ? code : "ht").putInt(cardId).putInt(kind).putInt(times).send();
}

// The growth requests whose replies apply what the sender kept: a snapshot per request.
void KTServerProtocol::sendProtocol_hn(int cardId) {
    // The key has to equal the code of the reply's route, because a refusal calls dropOldestKept
    // with that code to discard the entry made here.
    ReturnTrainingData::shared()->keepFor("hn");
    KTRequest("hn").putInt(cardId).send();
}

void KTServerProtocol::sendProtocol_hq(int cardId, int second) {
    ReturnTrainingData::shared()->keepFor("hq");
    KTRequest("hq").putInt(cardId).putInt(second).send();
}

void KTServerProtocol::sendProtocol_hx(int sourceCardId, int targetCardId) {
    ReturnTrainingData::shared()->keepFor("hx");
    KTRequest("hx").putInt(sourceCardId).putInt(targetCardId).send();
}

void KTServerProtocol::sendProtocol_hi(int cardId) {
    ReturnRenewalData::shared()->keepSent(cardId);
    KTRequest("hi").putInt(cardId).send();
}

void KTServerProtocol::sendProtocol_in(int equipId) {
    ReturnEquipOperationData::shared()->keepFor("in");
    KTRequest("in").putInt(equipId).send();
}

void KTServerProtocol::sendProtocol_iq(int equipId, int second) {
    ReturnEquipOperationData::shared()->keepFor("iq");
    KTRequest("iq").putInt(equipId).putInt(second).send();
}

void KTServerProtocol::sendProtocol_1h(int cardId) {
    // Must come before the send: the "1h" route drops a successful reply when pendingFor("1h") is
    // 0, so a training sent without this entry would never be applied.
    ReturnTrainingData::shared()->keepFor("1h");
    KTRequest("1h").putInt(cardId).send();
}

void KTServerProtocol::sendProtocol_hw(int sourceCardId, int targetCardId, int kind) {
    ReturnTrainingData::shared()->keepFor("hw");
    KTRequest("hw").putInt(sourceCardId).putInt(targetCardId).putInt(kind).send();
}

// The kind is put before the card here and in "hy", while "ht" and "hw" put it after; the fields
// go out in the order of the puts, so keep it.
void KTServerProtocol::sendProtocol_hj(int cardId, const Json::Value& consumed, int kind) {
    ReturnPotentialData::shared()->keepConversion(cardId, consumed);
    KTRequest("hj").putInt(kind).putInt(cardId).putNonZeroIds(consumed).send();
}

void KTServerProtocol::sendProtocol_hy(int kind, int cardId) {
    ReturnPotentialData::shared()->keepActivation(cardId);
    KTRequest("hy").putInt(kind).putInt(cardId).send();
}

void KTServerProtocol::sendProtocol_ho(const std::set<int>& cardIds) {
    // Set before keepFor, so the choice is already in the model when the snapshot is taken. The
    // field is shared: a further "ho" overwrites it.
    ReturnTrainingData::shared()->chosenIds = cardIds;
    ReturnTrainingData::shared()->keepFor("ho");
    KTRequest("ho").putIdSet(cardIds).send();
}

void KTServerProtocol::sendProtocol_io(const std::set<int>& equipIds) {
    // As with "ho", the ids go in first; this set belongs to the equipment model, so the two
    // decompositions don't overwrite each other's choice.
    ReturnEquipOperationData::shared()->chosenIds = equipIds;
    ReturnEquipOperationData::shared()->keepFor("io");
    KTRequest("io").putIdSet(equipIds).send();
}
