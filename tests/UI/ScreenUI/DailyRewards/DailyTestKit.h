// The daily rewards' fixture: the daily fixture set (the hub's tables with a month table of
// 30 days, the make-up price, the seven-day rows, the online-time steps, the welfare days,
// packs on levels 5 to 25 and the tips; tests/fixtures/daily/README.md), the main game
// entered, and the daily models fresh.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/DailyRewards/SevenDays/ScreenSevenDays.h"
#include "Classes/UI/ScreenUI/DailyRewards/SignIn/EverydayRewardLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/KTFuliShopLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/ReturnFuliShopData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/ReturnGotLevelupRewardData.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/data/ReturnDayRewardData.h"
#include "Classes/data/ReturnSevenDaysData.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/Object.h"
#include "tests/UI/ScreenUI/Hub/HubTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {

inline Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

// A month row whose odd-month and even-month sets are given.
inline Json::Value monthRow(const std::string& odd, const std::string& even) {
    Json::Value a = parse(odd), b = parse(even), row(Json::arrayValue);
    for (const Json::Value& v : a) row.append(v);
    for (const Json::Value& v : b) row.append(v);
    return row;
}

class DailyTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        engine::FileUtils::shared()->setResourceRoot(fixturePath("daily"));
        for (const char* name : {"monthsign", "config", "user", "tip", "item", "hero"}) tables[name] = fixture(name);
        installStatic(tables);
        pictures.set("bg_yellow.png", engine::Size(280, 300));
        pictures.set("cardBgSmall.png", engine::Size(44, 44));
        resetModels();
        if (entersMainGame()) hub = enterMainGame();
        sent.clear();
    }
    void TearDown() override {
        if (hub) {
            hub->removeAllGameLayerChildren();
            hub->closeScreenChildrens();
        }
        resetModels();
        HubTest::TearDown();
    }
    // The loopback test enters the main game itself, once it is connected.
    virtual bool entersMainGame() const { return true; }
    static void resetModels() {
        ReturnDayRewardData* d = ReturnDayRewardData::shared();
        d->signInValue1 = d->signInValue2 = 0;
        d->claimedToday = false;
        ReturnSevenDaysData* s = ReturnSevenDaysData::shared();
        s->set_isWaitingForData(false);
        s->set_isOpenOnReply(false);
        s->sevenDaysJson = Json::Value();
        s->rewardJson = Json::Value();
        s->selectedDay = 0;
        ReturnFuliShopData* f = ReturnFuliShopData::shared();
        f->goods = Json::Value(Json::arrayValue);
        f->dayMarks.fill(0);
        f->firstWeekDays = f->topUpDays = f->seventyShopEnd = f->fiftyShopEnd = 0;
        f->currentShop = f->buyingGoodId = 0;
        ReturnActivityData::shared()->activityFlags = Json::Value(Json::arrayValue);
    }
    // Ten days (two rows) keep the day faces clear of the make-up button on the test's
    // panel, which is smaller than the game's.
    void tenDays() {
        Json::Value ten(Json::arrayValue);
        for (int i = 0; i < 10; ++i) ten.append(tables["monthsign"][i]);
        tables["monthsign"] = ten;
        installStatic(tables);
    }
    // A table of the daily fixtures, for a test to change and install again.
    static Json::Value fixture(const std::string& name) {
        std::ifstream in(fixturePath("daily") + "/localization_EN/static/" + name + ".json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return parse(text);
    }
    static std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }
    // Server time in March (an odd month) or April, at noon UTC.
    void setServerMonth(int month) {
        const int march15 = 1710504000;  // 2024-03-15 12:00 UTC
        ReturnBaseData::instance()->set_serverSeconds(month == 3 ? march15 : march15 + 31 * 86400);
        ReturnBaseData::instance()->set_serverSecondsRecordTime(static_cast<int>(clock->uptime()));
    }
    void setServerNow(int now) {
        ReturnBaseData::instance()->set_serverSeconds(now);
        ReturnBaseData::instance()->set_serverSecondsRecordTime(static_cast<int>(clock->uptime()));
    }
    static void activity(int index, bool on) {
        Json::Value& flags = ReturnActivityData::shared()->activityFlags;
        for (int i = static_cast<int>(flags.size()); i <= index; ++i) flags.append(0);
        flags[index] = on ? 1 : 0;
    }
    template <class T>
    T* popup() const {
        engine::Array* s = hub->getPopupStack();
        for (unsigned i = 0; i < s->count(); ++i)
            if (auto* p = dynamic_cast<T*>(s->objectAtIndex(i))) return p;
        return nullptr;
    }
    MyAlertView* openAlert() const {
        for (MyAlertView* a : findAll<MyAlertView>(root))
            if (!a->isClosed()) return a;
        return nullptr;
    }
    // The ints after the user id of the last frame of that code.
    std::vector<int32_t> argsOf(const std::string& code) const { return sent.lastInts(code); }

    std::map<std::string, Json::Value> tables;
    ScreenUI* hub = nullptr;
    SentFrames sent;
};

}  // namespace kt::test
