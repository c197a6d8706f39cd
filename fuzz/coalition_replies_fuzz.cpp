// Arbitrary bytes as a reply of the coalition or the country war through the dispatcher.
//
// Input: the first two bytes name the code when they are one of the two models' codes
// (the dictionary holds them), else the first byte picks one; the rest is the payload
// from the status on. Every reader of both models is reached. A reply cut short (its
// stream overrun) must leave both models as they were; none may break them, and the
// models' rules and queries then read whatever the replies left.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/net/KTNetShell.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "fuzz/FuzzReplies.h"
#include "tests/support/CoalitionSnapshot.h"

namespace {

constexpr const char* kCodes[] = {
    "ll", "ls", "le", "lc", "ln", "lo", "lb", "lq", "lu", "ld", "lr", "ly", "lg", "l4", "lv", "lt", "lw", "l3", "jl",
    "jm", "je", "ja", "jr", "lx", "xm", "xn", "lm", "jd", "lp", "lf", "l8", "lj", "lk", "l#", "lz", "lh", "l0", "5a",
    "5b", "5c", "5d", "5e", "5f", "5g", "5h", "5i", "5j", "5k", "5l", "5m", "5n", "5o", "5p", "5q", "5r", "5s", "5t"};

bool setUp() {
    engine::setLogToStderr(false);
    static KTQuietNetShell shell;
    KTNetShell::install(&shell);
    ReturnCommandData::installRoutes();
    // The controllers read every reply after its branch; they have targets of their own.
    for (KTReplyController c : {KTReplyController::WorldBoss, KTReplyController::Gems, KTReplyController::Contest})
        ReturnCommandData::setReplyReader(c, nullptr);
    return true;
}

// A coalition with a record, members and a task board, at war, so every branch has
// something to change.
void reset() {
    ReturnCoalitionData* m = ReturnCoalitionData::shared();
    m->clearForLogin();
    m->set_coaType(1);
    m->selfInfo["factionId"] = 77;
    m->selfInfo["selfDuty"] = kDutyMaster;
    m->selfInfo["personalRes"] = 40;
    m->coalitionInfo["factionLv"] = 2;
    m->coalitionInfo["factionTotalRes"] = 1000;
    m->coalitionInfo["factionName"] = "Iron";
    for (int duty = 1; duty <= 5; ++duty) {
        Json::Value slot(Json::objectValue);
        slot["memberId"] = 10 + duty;
        slot["memberName"] = "M";
        slot["memberDuty"] = duty;
        slot["memberPosIndex"] = 0;
        m->memberSlots[duty].append(slot);
    }
    m->taskBoard["canFresh"] = 1;
    m->taskBoard["cdList"].append(Json::Value(Json::objectValue));
    ReturnCountryWarData* w = ReturnCountryWarData::shared();
    w->clearForLogin();
    w->selectedCountryId = 900001;
    w->ownCountryId = 900003;
    w->warPhase = 2;
    w->warTargetCountryId = 900001;
    w->normalWarDefJson.append(Json::Value(Json::objectValue));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size == 0) return 0;
    size_t skip = 0;
    const char* code = kt::fuzz::pickCode(kCodes, data, size, skip);
    reset();
    GameLayer* root = GameLayer::instance();
    root->battleMode = code[0] == '5' ? 600 : 103;
    const Json::Value before = kt::test::coalitionSnapshot();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + skip, static_cast<unsigned>(size - skip)));
    ReturnCommandData::returnCommandData(s.get(), code);
    if (s->isOverrun() && kt::test::coalitionSnapshot() != before) std::abort();

    // The rules and queries over whatever the reply left.
    ReturnCoalitionData* m = ReturnCoalitionData::shared();
    (void)m->getUnionTaskState();
    (void)m->getCleanTaskPrice();
    (void)m->getCivilianCnt();
    (void)m->defPosOfPlayer(11);
    (void)m->getMemberDataWithId(11);
    Json::Value cell(Json::objectValue);
    cell["cellDuty"] = static_cast<int>(data[0] % 7);
    cell["cellPos"] = static_cast<int>(data[size - 1]);
    m->adjustStaff(cell, m->getMemberDataWithId(10 + data[0] % 6));
    m->staffChanged(12);
    ReturnCountryWarData* w = ReturnCountryWarData::shared();
    (void)w->getOccupyNum();
    (void)w->getDefDataWithPos(0);
    (void)w->getNormalDefDataWithPos(0);
    (void)w->getNormalTargetDefWithPos(0);
    (void)w->getNormalOccupyWithPos(0);
    (void)w->getCountryDataFromId(900001);
    (void)w->getCountryIdWithCoalitionData("s1", 77);
    (void)ReturnCountryWarData::getCountryDatafromItemIndex(3);

    // A battle that starts playing and the toasts must not pile up into the next input.
    root->removeAllChildren();
    while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
    engine::AutoreleasePool::drain();
    return 0;
}
