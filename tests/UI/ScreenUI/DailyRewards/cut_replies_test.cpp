// Replies of the daily rewards cut short, fed to the dispatcher as the server connection
// hands them over (the status and what follows): the sign-in, seven-day, welfare and
// level-gift models and the player record stay as they were. The first two are the fuzz
// target's findings.
#include <gtest/gtest.h>

#include "Classes/net/ReturnCommandData.h"
#include "framework/TMStream.h"
#include "tests/UI/ScreenUI/DailyRewards/DailyTestKit.h"

namespace kt::test {
namespace {

struct DailyState {
    int signedDays = 0, makeUps = 0, topUps = 0, firstWeek = 0;
    bool claimed = false;
    Json::Value seven, goods, record, got;

    static DailyState take() {
        DailyState s;
        const ReturnDayRewardData* d = ReturnDayRewardData::shared();
        s.signedDays = d->signInValue1;
        s.makeUps = d->signInValue2;
        s.claimed = d->claimedToday;
        s.seven = ReturnSevenDaysData::shared()->sevenDaysJson;
        s.goods = ReturnFuliShopData::shared()->goods;
        s.topUps = ReturnFuliShopData::shared()->topUpDays;
        s.firstWeek = ReturnFuliShopData::shared()->firstWeekDays;
        s.record = ReturnBaseData::instance()->getBaseDataJson();
        s.got = ReturnGotLevelupRewardData::shared()->gotItems;
        return s;
    }
};

void expectSame(const DailyState& a, const DailyState& b) {
    EXPECT_EQ(a.signedDays, b.signedDays);
    EXPECT_EQ(a.makeUps, b.makeUps);
    EXPECT_EQ(a.claimed, b.claimed);
    EXPECT_EQ(a.seven, b.seven);
    EXPECT_EQ(a.goods, b.goods);
    EXPECT_EQ(a.topUps, b.topUps);
    EXPECT_EQ(a.firstWeek, b.firstWeek);
    EXPECT_EQ(a.record, b.record);
    EXPECT_EQ(a.got, b.got);
}

struct CutReply {
    const char* code;
    Bytes payload;  // from the status on
    bool cut;       // read past its end (a refused one is not read at all)
};

using CutReplies = DailyTest;

TEST_F(CutReplies, ACutSevenDayStateOrClaimChangesNothingOfThePlayer) {
    const CutReply cases[] = {
        // Status 0, then two bytes where "disPlay" and the count belong.
        {"da", {0, 0, 0, 0, 0, 0}, true},
        // Refused (a status other than 0) with what looks like the start of a claim.
        {"db", {0x66, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 3, 0xe8, 0, 0, 0, 0x50}, false},
        // Status 0 and a claim of four heroes of which one is there.
        {"db", {0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0x27, 0x76, 0, 0, 0, 0}, true},
    };
    ReturnDayRewardData::shared()->signInValue1 = 3;
    ReturnDayRewardData::shared()->signInValue2 = 1;
    ReturnSevenDaysData::shared()->sevenDaysJson = parse(R"({"disPlay": 1, "days": [1, 2]})");
    ReturnFuliShopData::shared()->goods = parse(R"([{"id": 1, "discount": 70, "maxbuytimes": 2}])");
    ReturnFuliShopData::shared()->topUpDays = 2;
    ReturnFuliShopData::shared()->firstWeekDays = 1;
    ReturnBaseData::instance()->setSilver(2000);
    for (const CutReply& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " of " + std::to_string(c.payload.size()) + " bytes");
        const DailyState before = DailyState::take();
        sent.clear();
        engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(c.payload));
        ReturnCommandData::returnCommandData(s.get(), c.code);
        EXPECT_EQ(s->isOverrun(), c.cut);
        stepFrames(1);
        expectSame(DailyState::take(), before);
        EXPECT_EQ(popup<ScreenSevenDays>(), nullptr);
        EXPECT_EQ(popup<KTRewardLayer>(), nullptr);
        // The monthly top-up rewards still follow a seven-day reply.
        EXPECT_EQ(sent.count("rn"), std::string(c.code) == "da" ? 1u : 0u);
    }
}

}  // namespace
}  // namespace kt::test
