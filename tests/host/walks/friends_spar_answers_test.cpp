// The friends' spar, called as the embedded server calls it: the side whose squad hits harder
// wins, the lists carry the result as the friend's "todayFight", a won friend is not fought
// again the same day, and the other fights keep the fight answers' rules.
#include <gtest/gtest.h>

#include <map>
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

constexpr int32_t kMira = 5101, kTomas = 5102;
constexpr int32_t kSpar = 4, kRaid = 1;

class FriendsSparAnswers : public ::testing::Test {
protected:
    void SetUp() override {
        kt::services::addAllAnswers(table);
        world.player.hasRole = true;
        world.player.name = "Ashwind";
    }
    // The reply's payload: its status, then its body.
    Bytes ask(const std::string& code, const std::vector<int32_t>& ints) {
        GameFrame f;
        f.code = code;
        Wire w;
        w.i32(world.player.userId);
        for (int32_t v : ints) w.i32(v);
        f.payload = w.bytes;
        const std::vector<Bytes> replies = table.answers().at(code)(f, world);
        if (replies.empty()) return {};
        const size_t at = kt::services::encodeGameFrame(code, {}).size() - 3;
        const Bytes& last = replies.back();
        return last.size() > at ? Bytes(last.begin() + static_cast<long>(at), last.end()) : Bytes();
    }
    // A fight's status and win flag (after the energy and the stamina); -1 when it has none.
    std::pair<int32_t, int32_t> fight(int32_t mode, int32_t target) {
        const Bytes payload = ask("cb", {mode, target, 0, 0, -1});
        WireReader in(payload);
        const int32_t status = in.i32();
        if (status != 0) return {status, -1};
        in.i32();
        in.i32();
        return {status, in.i32()};
    }
    // Each friend's "todayFight" in the lists, by id.
    std::map<int32_t, int32_t> todayFights() {
        const Bytes payload = ask("fl", {});
        WireReader in(payload);
        in.i32();
        std::map<int32_t, int32_t> out;
        const int32_t n = in.i32();
        for (int32_t i = 0; i < n && in.ok(); ++i) {
            in.i32();
            const int32_t id = in.i32();
            in.str();
            for (int k = 0; k < 4; ++k) in.i32();
            const int32_t heroes = in.i32();
            for (int32_t h = 0; h < heroes && in.ok(); ++h) in.i32();
            out[id] = in.i32();
            in.i32();
            in.i32();
        }
        EXPECT_TRUE(in.ok());
        return out;
    }

    kt::services::AnswerTable table;
    World world;
};

TEST_F(FriendsSparAnswers, TheHarderHittingSquadWinsAndTheListsCarryTheResult) {
    EXPECT_EQ(todayFights(), (std::map<int32_t, int32_t>{{kMira, 0}, {kTomas, 0}}));
    const int32_t silver = world.player.silver;
    struct Case {
        const char* name;
        int32_t target, win, todayFight;
    };
    for (const Case& c :
         {Case{"Mira's squad is the weaker", kMira, 1, 1}, Case{"Tomas's squad hits far harder", kTomas, 0, -1}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fight(kSpar, c.target), std::make_pair(0, c.win));
        const Json::Value& fought = world.features["battle"]["fights"][world.features["battle"]["fights"].size() - 1];
        EXPECT_EQ(fought["mode"].asInt(), kSpar);
        EXPECT_EQ(fought["target"].asInt(), c.target);
        EXPECT_EQ(fought["win"].asInt(), c.win);
        EXPECT_EQ(todayFights()[c.target], c.todayFight);
    }
    EXPECT_GT(world.player.silver, silver) << "the won spar pays";
    // A lost spar may be tried again; a won one is refused for the day.
    EXPECT_EQ(fight(kSpar, kTomas), std::make_pair(0, 0));
    EXPECT_NE(fight(kSpar, kMira).first, 0);
    EXPECT_EQ(todayFights(), (std::map<int32_t, int32_t>{{kMira, 1}, {kTomas, -1}}));
}

TEST_F(FriendsSparAnswers, OnlyAFriendStillOnTheListIsSparredAndOtherFightsKeepTheirRules) {
    // Not a friend, or one parted with.
    EXPECT_NE(fight(kSpar, 4242).first, 0);
    ask("fc", {5, kTomas});
    EXPECT_NE(fight(kSpar, kTomas).first, 0);
    EXPECT_EQ(world.features["friends"]["spars"].size(), 0u);
    // A raid against Tomas's id is the fight answers' scripted win, his lists untouched.
    EXPECT_EQ(fight(kRaid, kTomas), std::make_pair(0, 1));
    EXPECT_EQ(world.features["friends"]["spars"].size(), 0u);
}

}  // namespace
