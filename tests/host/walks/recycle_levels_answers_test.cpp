// The card recycle's levels, called as the embedded server calls them: a level opens by the VIP
// level the record pushes left, each shows its own offers on its own clock and counts its own
// resets, and a reset past the free ones costs gold, however many were made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/GameServer.h"

namespace {

using kt::services::Bytes;
using kt::services::GameFrame;
using kt::services::Wire;
using kt::services::WireReader;
using kt::services::World;

// A state answer as read: its status, then the gold, the resets and the offers.
struct State {
    int32_t status = -1;
    int32_t gold = 0, resets = 0;
    std::vector<int32_t> offers;
    int32_t refreshed = 0;
};

class RecycleLevelAnswers : public ::testing::Test {
protected:
    void SetUp() override {
        kt::services::addAllAnswers(table);
        world.player.hasRole = true;
        world.player.name = "Ashwind";
    }
    State ask(const std::string& code, int32_t level) {
        GameFrame f;
        f.code = code;
        f.payload = Wire().i32(world.player.userId).i32(level).bytes;
        const std::vector<Bytes> replies = table.answers().at(code)(f, world);
        const size_t at = kt::services::encodeGameFrame(code, {}).size() - 3;
        State s;
        if (replies.empty() || replies.back().size() < at + 4) return s;
        const Bytes payload(replies.back().begin() + static_cast<long>(at), replies.back().end());
        WireReader in(payload);
        s.status = in.i32();
        if (s.status != 0) return s;
        s.gold = in.i32();
        s.resets = in.i32();
        const int32_t n = in.i32();
        for (int32_t i = 0; i < n && in.ok(); ++i) s.offers.push_back(in.i32());
        s.refreshed = in.i32();
        EXPECT_TRUE(in.ok()) << code << " " << level;
        return s;
    }
    void vip(int level) { world.feature("record")["6"] = level; }

    kt::services::AnswerTable table;
    World world;
};

TEST_F(RecycleLevelAnswers, EachLevelOpensByTheVipLevelHeldAndShowsItsOwnOffers) {
    struct Case {
        const char* name;
        int vip;
        std::vector<bool> open;  // levels 1 to 3
    };
    for (const Case& c : {Case{"no VIP", 0, {true, false, false}}, Case{"VIP 2", 2, {true, false, false}},
                          Case{"VIP 3", 3, {true, true, false}}, Case{"VIP 5", 5, {true, true, false}},
                          Case{"VIP 6", 6, {true, true, true}}}) {
        SCOPED_TRACE(c.name);
        vip(c.vip);
        for (int32_t level = 0; level < 3; ++level) {
            for (const char* code : {"ac", "ad"}) {
                const State s = ask(code, level);
                EXPECT_EQ(s.status == 0, c.open[static_cast<size_t>(level)]) << code << " level " << level;
            }
        }
    }
    vip(6);
    const std::vector<std::vector<int32_t>> offers = {{3101, 3102, 3103}, {3104, 3105}, {3106, 3107, 3108, 3109}};
    for (int32_t level = 0; level < 3; ++level) {
        const State s = ask("ac", level);
        EXPECT_EQ(s.offers, offers[static_cast<size_t>(level)]) << "level " << level;
        EXPECT_EQ(world.features["luckyevents"]["level"].asInt(), level) << "the level last told";
    }
    // Levels out of range are refused.
    EXPECT_NE(ask("ac", 3).status, 0);
    EXPECT_NE(ask("ac", -1).status, 0);
}

TEST_F(RecycleLevelAnswers, EachLevelCountsItsOwnResetsAndPaysPastTheFreeOnes) {
    vip(6);
    world.player.gold = 100;
    EXPECT_EQ(ask("ad", 2).resets, 1);
    EXPECT_EQ(ask("ad", 2).resets, 2);
    EXPECT_EQ(ask("ac", 0).resets, 0) << "the first level's resets are its own";
    EXPECT_EQ(ask("ac", 1).resets, 0);
    // The third reset costs 10, the fourth 20.
    State paid = ask("ad", 2);
    EXPECT_EQ(paid.resets, 3);
    EXPECT_EQ(paid.gold, 90);
    paid = ask("ad", 2);
    EXPECT_EQ(paid.gold, 70);
    // Past what any purse holds the price stays a price: the reset is refused, nothing taken.
    world.feature("luckyevents")["levelResets"]["2"] = 40;
    world.player.gold = 2147483647;
    EXPECT_NE(ask("ad", 2).status, 0);
    EXPECT_EQ(world.player.gold, 2147483647);
    EXPECT_EQ(world.features["luckyevents"]["levelResets"]["2"].asInt(), 40);
}

}  // namespace
