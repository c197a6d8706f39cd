// Arbitrary bytes as a reply of the wars hub: the opponent lists ("cl"), the rank rewards
// and the merit credit ("gl", "sc", "gr"), the score exchange ("xx", "xe") and the quick
// grabs ("ca", "cd"). The input starts with the code's two letters (any other start picks
// a code by its first byte), the rest is the payload from the status on. A reply that is
// cut must leave the hub's models and the player's silver and gold as they were; none may
// break them.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoItemListData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnQuickGrabData.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTNetShell.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "fuzz/FuzzReplies.h"

namespace {

constexpr const char* kCodes[] = {"cl", "gl", "sc", "gr", "xx", "xe", "ca", "cd"};

struct Snapshot {
    Json::Value lists, rewards, offers, goods, grab, results;
    int silver = 0, gold = 0;

    static Snapshot take() {
        ReturnKeltoFightData* fights = ReturnKeltoFightData::instance();
        ReturnKeltoItemListData* exchange = ReturnKeltoItemListData::shared();
        ReturnQuickGrabData* grab = ReturnQuickGrabData::shared();
        ReturnBaseData* player = ReturnBaseData::instance();
        return {fights->keltoFightJson, fights->rankRewardJson, exchange->itemExchangeData, exchange->exchangeResult,
                grab->quickGrabJson,    grab->quickResultData,  player->getSilver(),        player->getGold()};
    }
    bool operator==(const Snapshot&) const = default;
};

// A small standing state: one stored rival list, two rank tiers, one offer.
void reset() {
    ReturnKeltoFightData* fights = ReturnKeltoFightData::instance();
    fights->clearOpponentLists();
    fights->keltoFightJson["0"]["rival"][0]["id"] = 9001;
    fights->rankRewardJson["bets_rank"] = 40;
    fights->rankRewardJson["rewards_status"][0] = 0;
    fights->rankRewardJson["rewards_status"][1] = 1;
    fights->claimedTierIndex = 0;
    ReturnKeltoItemListData* exchange = ReturnKeltoItemListData::shared();
    exchange->clearExchange();
    exchange->itemExchangeData[0]["id"] = 1;
    exchange->set_updateCellId(0);
    ReturnQuickGrabData::shared()->clearQuickGrab();
    ReturnBaseData::instance()->setSilver(5000);
    ReturnBaseData::instance()->setGold(900);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The dispatcher's own branches only: no stand-in reads what a branch left.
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
    ReturnKeltoFightData* fights = ReturnKeltoFightData::instance();
    for (int cell = 0; cell < fights->exchangeTierCount() + fights->rankTierCount(); ++cell)
        (void)fights->tierCode(cell);
    (void)ReturnQuickGrabData::shared()->getUserAllAttack(0);
    (void)ReturnQuickGrabData::shared()->getUserAllAttack(1);
    while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
    engine::AutoreleasePool::drain();
    return 0;
}
