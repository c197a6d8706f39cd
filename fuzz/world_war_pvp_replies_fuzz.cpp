// Arbitrary bytes as a reply of the world-war PvP: the entry state ("4a"), a fight and its
// battle ("4b"), the ranking ("4c"), a revive ("4d") and the daily box ("4e"). The input
// starts with the code's two letters (any other start picks a code by its first byte), the
// rest is the payload from the status on. A reply that is cut must leave the model, the
// player's cards and gold as they were; none may break them, and the queries the screens
// ask afterwards must hold up.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTNetShell.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "fuzz/FuzzReplies.h"

namespace {

constexpr const char* kCodes[] = {"4a", "4b", "4c", "4d", "4e"};

struct Snapshot {
    Json::Value cards, props, ranks;
    int cups = 0, rank = 0, progress = 0, box = 0, revives = 0, change = 0, gold = 0;
    std::string attack, defend;

    static Snapshot take() {
        const ReturnWorldWarPVPData* m = ReturnWorldWarPVPData::shared();
        const ReturnBaseData* p = ReturnBaseData::instance();
        const Json::Value& r = p->getBaseDataJson();
        return {r["cardListJson"], r["propsListJson"], m->rankList,       m->cups,
                m->myRank,         m->todayProgress,   m->boxTaken,       m->reviveTimes,
                m->lastCupChange,  p->getGold(),       m->attackServerId, m->defendServerId};
    }
    bool operator==(const Snapshot&) const = default;
};

// Two cards on the squads (one fallen) and one piece of equipment.
void reset() {
    ReturnWorldWarPVPData* m = ReturnWorldWarPVPData::shared();
    m->clearForLogin();
    m->isRefreshOnly = true;
    ReturnBaseData* p = ReturnBaseData::instance();
    Json::Value& r = p->getBaseDataJson();
    r["cardListJson"] = Json::Value(Json::objectValue);
    r["cardListJson"]["7001"]["card_id"] = 7001;
    r["cardListJson"]["7001"]["card_pos2"] = 1;
    r["cardListJson"]["7001"]["pvp_isDead"] = 1;
    r["cardListJson"]["7002"]["card_id"] = 7002;
    r["cardListJson"]["7002"]["card_pos3"] = 1;
    r["propsListJson"] = Json::Value(Json::objectValue);
    r["propsListJson"]["501"]["props_type"] = 0;
    p->setGold(900);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static KTQuietNetShell shell;
    static const bool ready =
        (engine::setLogToStderr(false), KTNetShell::install(&shell), ReturnCommandData::installRoutes(), true);
    (void)ready;
    if (size < 1) return 0;
    size_t skip = 1;
    const char* code = kt::fuzz::pickCode(kCodes, data, size, skip);
    reset();
    const Snapshot before = Snapshot::take();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + skip, static_cast<unsigned>(size - skip)));
    ReturnCommandData::returnCommandData(s.get(), code);
    if (s->isOverrun() && !(Snapshot::take() == before)) std::abort();
    ReturnWorldWarPVPData* m = ReturnWorldWarPVPData::shared();
    (void)m->checkAtkSquadHaveDeadHero();
    (void)m->getDeadHeroFirstPage();
    (void)ReturnWorldWarPVPData::checkSquandSlot();
    (void)m->getIdxWithHeroId(7001);
    for (const Json::Value& row : m->rankList) (void)ReturnWorldWarPVPData::getServerId(row["serverName"].asString());
    (void)ReturnWorldWarPVPData::getServerId(m->attackServerId);
    while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
    engine::AutoreleasePool::drain();
    return 0;
}
