// The timed-event tests' fixture: the timed-events fixture set on the events fixture (hub,
// fresh player record, server clock, the replies as the server writes them), fresh timed
// event models, and the lottery ticket in the bag.
#pragma once

#include "Classes/UI/ScreenUI/Events/ReturnChristmasData.h"
#include "Classes/UI/ScreenUI/Events/ReturnGGKData.h"
#include "Classes/UI/ScreenUI/Events/ReturnGrupBuyData.h"
#include "Classes/UI/ScreenUI/Events/ReturnShipMasterData.h"
#include "Classes/UI/ScreenUI/Events/ReturnZhaoCaiMaoData.h"
#include "framework/TMPhysics.h"
#include "tests/UI/ScreenUI/Events/LuckyEventsTestKit.h"

namespace kt::test {

// "as": tickets left, score, then the draw records.
inline Bytes drawReply(int tickets, int score, const std::vector<Bundle>& draws) {
    Wire w;
    w.ints({tickets, score, static_cast<int32_t>(draws.size())});
    for (const Bundle& b : draws) b.write(w);
    return w.bytes;
}

// "av": the group buy with tiers of (need, silver, gold, things).
struct Tier {
    int need = 0, silver = 0, gold = 0;
    std::vector<std::pair<int, int>> things{};
};
inline Bytes groupBuyReply(int notice, int buyers, int endTime, const std::vector<Tier>& tiers) {
    Wire w;
    w.ints({notice, buyers, endTime, static_cast<int32_t>(tiers.size())});
    for (const Tier& t : tiers) {
        w.ints({0, t.need, 0, t.silver, t.gold});
        w.i32(static_cast<int32_t>(t.things.size()));
        for (auto [id, count] : t.things) w.ints({0, id, count});
        w.ints({0, 0});
    }
    return w.bytes;
}

// "re": rows of (server id, server name, uid, name, score).
struct RankRow {
    std::string serverInfo, serverName;
    int uid = 0;
    std::string userName;
    int score = 0;
};
inline Bytes rankReply(const std::vector<RankRow>& rows) {
    Wire w;
    w.i32(static_cast<int32_t>(rows.size()));
    for (const RankRow& r : rows) w.i32(0).str(r.serverInfo).str(r.serverName).i32(r.uid).str(r.userName).i32(r.score);
    return w.bytes;
}

class TimedEventsTest : public EventsTest {
public:
    static constexpr int kTicketBagId = 9001;
    // The lottery ticket's item id, written out: the client's own constant could drift.
    static constexpr int kTicketItem = 47190;

protected:
    const char* fixtureSet() const override { return "timedevents"; }
    void SetUp() override {
        EventsTest::SetUp();
        ReturnChristmasData* lottery = ReturnChristmasData::shared();
        lottery->init();
        lottery->chrestmasRewardData = Json::Value();
        lottery->receiveJson = Json::Value();
        ReturnShipMasterData::shared()->init();
        ReturnShipMasterData::shared()->clearData();
        ReturnGrupBuyData::shared()->init();
        ReturnGGKData::shared()->waitingForCard = false;
        ReturnZhaoCaiMaoData* cat = ReturnZhaoCaiMaoData::instance();
        cat->init();
        cat->endTime = kNow + 3600;
        for (int& v : cat->introValues) v = 0;
        rec()->appendItemData(kTicketBagId, kTicketItem, 12, Json::Value());
        TMPhysics::shared()->unbindAll();
        TMPhysics::shared()->setGravity(engine::Vec2(0, -30));
    }
    void TearDown() override {
        TMPhysics::shared()->unbindAll();
        EventsTest::TearDown();
    }
    static ReturnChristmasData* lottery() { return ReturnChristmasData::shared(); }
    int tickets() { return rec()->getItemCount(kTicketItem); }
};

}  // namespace kt::test
