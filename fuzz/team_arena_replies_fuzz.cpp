// Arbitrary bytes as a reply of the team arena or the rankings through the dispatcher.
//
// Input: the first two bytes name the code when they are one of the arena's codes (the
// dictionary holds them), else the first byte picks one; the rest is the payload from
// the status on. Every new reader is reached. A reply cut short (its stream overrun) must
// leave both models as they were; none may break them, and the model's operations then
// work on whatever the replies left.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "Classes/UI/ScreenUI/Arenas/Rankings/ReturnKeltoLeaderboardData.h"
#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTNetShell.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "fuzz/FuzzReplies.h"

namespace {

constexpr const char* kCodes[] = {"yo", "ya", "yd", "yc", "yb", "yj", "yp", "yl", "yf", "ym", "yn",
                                  "ye", "yk", "yg", "yr", "ys", "yt", "yy", "yq", "sr", "yi"};

bool setUp() {
    engine::setLogToStderr(false);
    static KTQuietNetShell shell;
    KTNetShell::install(&shell);
    ReturnCommandData::installRoutes();
    for (KTReplyController c : {KTReplyController::WorldBoss, KTReplyController::Gems, KTReplyController::Contest})
        ReturnCommandData::setReplyReader(c, nullptr);
    return true;
}

// A team of two with opponents and exchange rows, so every reader has something to keep.
void reset(uint8_t seed) {
    ReturnArenaData* a = ReturnArenaData::shared();
    a->clearForLogin();
    a->teamInfo["teamId"] = 4242;
    a->teamInfo["teamName"] = "Lions";
    for (int id : {4242, 5001}) {
        Json::Value m(Json::objectValue);
        m["playerId"] = id;
        m["playerName"] = "M";
        a->teamInfo["teamPlayers"].append(m);
    }
    a->battleList.append(Json::Value(Json::objectValue));
    for (int i = 0; i < 2; ++i) {
        Json::Value r(Json::objectValue);
        r["lasttime"] = 0;
        a->exchangeTimes.append(r);
    }
    a->exchangeIndex = seed % 4;
    a->set_seachType(seed % 3);
    ReturnKeltoLeaderboardData* b = ReturnKeltoLeaderboardData::shared();
    b->rankingKind = seed % 2;
    b->playerRankingJson = b->secondRankingJson = b->teamRankingJson = Json::Value(Json::arrayValue);
    b->myTeamRank = 0;
}

Json::Value snapshot() {
    const ReturnArenaData* a = ReturnArenaData::shared();
    const ReturnKeltoLeaderboardData* b = ReturnKeltoLeaderboardData::shared();
    Json::Value all(Json::arrayValue);
    for (const Json::Value* doc : {&a->teamInfo, &a->battleList, &a->invitersInfo, &a->invitersFriends,
                                   &a->invitersCoalition, &a->inviteMessages, &a->exchangeTimes, &a->teamUserScore,
                                   &b->playerRankingJson, &b->secondRankingJson, &b->teamRankingJson})
        all.append(*doc);
    const ReturnBaseData* p = ReturnBaseData::instance();
    for (int v : {b->myTeamRank, p->arenaScore, p->arenaAttackSquad, p->arenaDefenceSquad}) all.append(v);
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size == 0) return 0;
    size_t skip = 0;
    const char* code = kt::fuzz::pickCode(kCodes, data, size, skip);
    reset(data[size - 1]);
    const Json::Value before = snapshot();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + skip, static_cast<unsigned>(size - skip)));
    ReturnCommandData::returnCommandData(s.get(), code);
    if (s->isOverrun() && snapshot() != before) std::abort();

    // The model's operations over whatever the reply left.
    ReturnArenaData* a = ReturnArenaData::shared();
    a->updateTeamMemberPos(data[0] % 4, data[size - 1] % 4);
    a->removeTeamMember(5001);
    (void)a->teamId();
    a->setInviteInfo(a->invitersFriends);

    GameLayer::instance()->removeAllChildren();
    while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
    engine::AutoreleasePool::drain();
    return 0;
}
