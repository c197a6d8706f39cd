// Arbitrary bytes as a reply of the daily rewards ("un", "da", "db", "uf", "ur", "xa",
// "xc", "xd"; the first byte picks the code, the rest is the payload from the status on).
// A reply that is cut must leave the sign-in, seven-day, welfare and level-gift models and
// the player record as they were; none may break them.
//
// The root layer is built before the first input, as the game builds it before any reply:
// made on first use inside a reply (the "rn" request that follows every "da" asks it for
// the user id), its login state would clear the seven-day state and lay the login
// screen's village over the record, a change the reply did not make. The quiet shell
// keeps waits and alerts from one input out of the next.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/DailyRewards/Welfare/ReturnFuliShopData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/ReturnGotLevelupRewardData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/data/ReturnDayRewardData.h"
#include "Classes/data/ReturnSevenDaysData.h"
#include "Classes/net/KTNetShell.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace {

struct Snapshot {
    int signedDays = 0, makeUps = 0;
    bool claimed = false;
    Json::Value seven, goods, record, got;
    int topUps = 0, firstWeek = 0;

    static Snapshot take() {
        Snapshot s;
        const ReturnDayRewardData* d = ReturnDayRewardData::shared();
        s.signedDays = d->signInValue1;
        s.makeUps = d->signInValue2;
        s.claimed = d->claimedToday;
        s.seven = ReturnSevenDaysData::shared()->sevenDaysJson;
        s.goods = ReturnFuliShopData::shared()->goods;
        s.topUps = ReturnFuliShopData::shared()->topUpDays;
        s.firstWeek = ReturnFuliShopData::shared()->firstWeekDays;
        s.record = ReturnBaseData::instance()->baseDataJson.edit();
        s.got = ReturnGotLevelupRewardData::shared()->gotItems;
        return s;
    }
    bool operator==(const Snapshot& o) const {
        return signedDays == o.signedDays && makeUps == o.makeUps && claimed == o.claimed && seven == o.seven &&
               goods == o.goods && topUps == o.topUps && firstWeek == o.firstWeek && record == o.record && got == o.got;
    }
};

void reset() {
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["gold"] = 100;
    d["silver"] = 2000;
    ReturnDayRewardData* signIn = ReturnDayRewardData::shared();
    signIn->signInValue1 = 3;
    signIn->signInValue2 = 1;
    signIn->claimedToday = false;
    ReturnSevenDaysData* seven = ReturnSevenDaysData::shared();
    seven->set_isWaitingForData(false);
    seven->set_isOpenOnReply(false);
    Json::Value days(Json::objectValue);
    days["disPlay"] = 1;
    days["days"].append(1);
    seven->sevenDaysJson = days;
    ReturnFuliShopData* welfare = ReturnFuliShopData::shared();
    Json::Value good(Json::objectValue);
    good["id"] = 1;
    good["discount"] = 70;
    good["maxbuytimes"] = 2;
    welfare->goods = Json::Value(Json::arrayValue);
    welfare->goods.append(good);
    welfare->buyingGoodId = 1;
    welfare->topUpDays = 2;
    welfare->firstWeekDays = 1;
}

bool setUp() {
    engine::setLogToStderr(false);
    static KTQuietNetShell shell;
    KTNetShell::install(&shell);
    (void)GameLayer::instance();
    ReturnCommandData::installRoutes();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size < 1) return 0;
    static const char* const kCodes[] = {"un", "da", "db", "uf", "ur", "xa", "xc", "xd"};
    const char* code = kCodes[data[0] % 8];
    reset();
    const Snapshot before = Snapshot::take();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
    ReturnCommandData::returnCommandData(s.get(), code);
    if (s->isOverrun() && !(Snapshot::take() == before)) std::abort();
    (void)ReturnSevenDaysData::shared()->getHaveDays();
    (void)ReturnSevenDaysData::shared()->getCurrGetIndex();
    (void)ReturnFuliShopData::shared()->returnTabItem(0);
    (void)ReturnFuliShopData::shared()->getShopItem(1);
    (void)ReturnBaseData::instance()->userUngetLevelupRewards();
    while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
    engine::AutoreleasePool::drain();
    return 0;
}
