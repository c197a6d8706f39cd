// The coalition boss model through the dispatcher: the "vb" state and its changed flag,
// the message each origin posts, the final ranking and its killed flag, the inspire and
// revive totals, the failure toasts, and cut replies that change nothing.
#include <functional>

#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Campaigns/CoalitionBoss/CoalitionBossTestKit.h"

namespace kt::test {
namespace {

// Feeds encoded replies to the boss model through reply(), as the network would, then reads the
// model m, the player record and the messages posted meanwhile. posted() wraps one such reply and
// returns the ids it caused, so a test can check the stored data and the announcement together.
// Most tests send a "vb" reply first, because the later replies and the comparisons work on the
// state it stores.
class CoalitionBossModel : public CoalitionBossTest {
protected:
    // The model's messages posted while f runs, in order.
    std::vector<int> posted(const std::function<void()>& f) {
        std::vector<int> ids;
        // The handler receives an object but not the message id, so one tap is registered per id
        // and carries that id itself.
        struct Tap : engine::Object {
            std::vector<int>* out;
            int id;
            void on(engine::Object*) { out->push_back(id); }
        };
        // These references keep the taps alive until they are unregistered below. Only the five
        // listed ids are observed, so an empty result means none of these five was posted.
        std::vector<engine::RefPtr<Tap>> taps;
        for (int id :
             {kt::msg::kCoalitionBossOpenFight, kt::msg::kCoalitionBossRefreshed, kt::msg::kCoalitionBossRanking,
              kt::msg::kCoalitionBossRevived, kt::msg::kCoalitionBossInspired}) {
            auto t = engine::adopt(new Tap());
            t->out = &ids;
            t->id = id;
            TMMessageManager::shared()->registerObserver(id, t.get(), &Tap::on);
            taps.push_back(t);
        }
        f();
        // Each tap points at the local ids vector. One left registered would write into a dead
        // vector at the next post, so all are removed before returning.
        for (auto& t : taps) TMMessageManager::shared()->unregisterObserver(t->id, t.get(), &Tap::on);
        return ids;
    }
};

TEST_F(CoalitionBossModel, ConfigurationGivesPricesAndARefreshFloor) {
    EXPECT_EQ(m->revivePrice, 40);
    EXPECT_EQ(m->silverInspirePrice, 1500);
    EXPECT_EQ(m->goldInspirePrice, 25);
    EXPECT_EQ(m->refreshSeconds(), 5.f);
    // Zero and negative intervals fall back to 3 seconds, while 1 stays 1. The 3 is therefore a
    // replacement for values that are not positive, not a minimum.
    for (const auto& [interval, seconds] : std::vector<std::pair<int, float>>{{0, 3.f}, {-4, 3.f}, {1, 1.f}}) {
        m->refreshInterval = interval;
        EXPECT_EQ(m->refreshSeconds(), seconds) << interval;
    }
}

TEST_F(CoalitionBossModel, VbStoresTheStateAndFlagsOnlyANewValue) {
    VbReply vb;
    vb.live = {};
    reply("vb", 0, vb.bytes());
    EXPECT_EQ(state("boss_index"), 20001);
    EXPECT_EQ(state("end_time"), kNow + 600);
    EXPECT_EQ(state("spiring_value"), 10);
    EXPECT_TRUE(m->liveRanking.empty());
    EXPECT_FALSE(m->bossValueChanged) << "the first reply of a run never flags";
    // Only the ranking differs here. The list is replaced, yet the flag stays down because it
    // follows the boss value alone.
    vb.live = {{"S9", "Nine", 3}};
    reply("vb", 0, vb.bytes());
    EXPECT_FALSE(m->bossValueChanged) << "same value";
    EXPECT_EQ(m->liveRanking, (std::vector<CoalitionBossRank>{{"S9", "Nine", 3}}));
    // One point less raises the flag, and repeating the same reply lowers it again: the flag
    // describes the latest reply and does not stay up until someone reads it.
    vb.value -= 1;
    reply("vb", 0, vb.bytes());
    EXPECT_TRUE(m->bossValueChanged);
    reply("vb", 0, vb.bytes());
    EXPECT_FALSE(m->bossValueChanged);
}

TEST_F(CoalitionBossModel, VbPostsByItsOrigin) {
    // Origin 0 announces an opened fight and 1 a refresh. With 2 the reply posts none of the
    // observed messages.
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {kt::msg::kCoalitionBossOpenFight}}, {1, {kt::msg::kCoalitionBossRefreshed}}, {2, {}}};
    for (const auto& [origin, ids] : cases) {
        m->requestOrigin = origin;
        EXPECT_EQ(posted([&] { reply("vb", 0, VbReply().bytes()); }), ids) << origin;
    }
}

TEST_F(CoalitionBossModel, VaKeepsTheLastHitAsOneMoreEntry) {
    // Killed runs first, so the second pass also shows that the flag goes back to false and that
    // the ranking is replaced: it holds 4 entries again, not 8.
    for (const bool killed : {true, false}) {
        VaReply va;
        // A blank last hit stands for a boss that survived. It still takes the fourth place after
        // the three ranked entries, so index 3 exists in both cases.
        if (!killed) va.lastHit = {"", "", 0};
        EXPECT_EQ(posted([&] { reply("va", 0, va.bytes()); }), std::vector<int>{kt::msg::kCoalitionBossRanking});
        EXPECT_EQ(m->bossKilled, killed);
        ASSERT_EQ(m->finalRanking.size(), 4u);
        EXPECT_EQ(m->finalRanking[2]["union_name"].asString(), "Green");
        EXPECT_EQ(m->finalRanking[3]["sever_name"].asString(), killed ? "S2" : "");
        EXPECT_EQ(m->rewardTexts[4].asString(), "last");
        EXPECT_EQ(m->rankingEndTime, kNow + 60);
    }
}

TEST_F(CoalitionBossModel, InspireAndReviveCarryTotals) {
    reply("vb", 0, VbReply().bytes());
    EXPECT_EQ(posted([&] {
                  // The four numbers are the silver total, the gold total, the inspire value and
                  // the inspire count. The totals overwrite the record and are not added to it.
                  reply("ve", 0, Wire().ints({777, 12, 25, 1}).bytes);
              }),
              std::vector<int>{kt::msg::kCoalitionBossInspired});
    EXPECT_EQ(rec()->getSilver(), 777);
    EXPECT_EQ(rec()->getGold(), 12) << "a total, lower than before";
    EXPECT_EQ(state("spiring_value"), 25);
    EXPECT_EQ(state("spiring_times"), 1);
    VbReply cooling;
    // Puts a revive wait into the state first, so that the 0 read after "vd" comes from that
    // reply. Its single number is again a gold total: 12 becomes 5.
    cooling.revive = 30;
    reply("vb", 0, cooling.bytes());
    EXPECT_EQ(posted([&] { reply("vd", 0, Wire().i32(5).bytes); }), std::vector<int>{kt::msg::kCoalitionBossRevived});
    EXPECT_EQ(rec()->getGold(), 5);
    EXPECT_EQ(state("revive_time"), 0);
}

TEST_F(CoalitionBossModel, FailuresToastAndCloseTheirWait) {
    const struct {
        const char* code;
        int status;
        // A null toast skips the toast check for that row; it does not assert that no toast
        // appears.
        const char* toast;
    } cases[] = {
        {"vd", 300, "钻石不足！"},
        {"ve", 1, "已经超出最大鼓舞次数！"},
        {"ve", 2, "金币或钻石不足！"},
        {"ve", 200, "您已不在联军内！"},
        {"va", 5, nullptr},
        {"vb", 5, nullptr},
    };
    reply("vb", 0, VbReply().bytes());
    const Json::Value before = m->bossState;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.status));
        // The request goes out before its reply so that a wait can be pending under this code.
        // Without it the isPending check below would prove nothing.
        KTServer::shared()->sendData(c.code, TMOutputStream::create(), true);
        // The body has the shape of a successful "ve" reply, so for that code it is the status,
        // not a short body, that keeps the state unchanged.
        EXPECT_TRUE(posted([&] { reply(c.code, c.status, Wire().ints({1, 2, 3, 4}).bytes); }).empty());
        if (c.toast) {
            EXPECT_TRUE(toastShown(c.toast));
        }
        // existing() may return null, and having no wait object at all counts as closed too.
        EXPECT_FALSE(WaitForNetwork::existing() && WaitForNetwork::existing()->isPending(c.code));
        EXPECT_EQ(m->bossState, before);
    }
}

TEST_F(CoalitionBossModel, CutRepliesChangeNothing) {
    reply("vb", 0, VbReply().bytes());
    reply("va", 0, VaReply().bytes());
    const Json::Value state = m->bossState, ranking = m->finalRanking;
    const std::vector<CoalitionBossRank> live = m->liveRanking;
    const int gold = rec()->getGold();
    // Differs from the stored reply in its value and its live rows, so a partly applied "vb" would
    // show in the comparisons.
    VbReply big;
    big.value = 1;
    big.live.assign(3, {"S", "C", 1});
    const struct {
        const char* code;
        Bytes whole;
    } cases[] = {{"vb", big.bytes()},
                 {"va", VaReply().bytes()},
                 {"ve", Wire().ints({1, 2, 3, 4}).bytes},
                 {"vd", Wire().i32(9).bytes}};
    for (const auto& c : cases) {
        // Runs over every proper prefix, from no bytes to one byte short. The whole reply is never
        // sent, so no round may post or store anything.
        for (size_t cut = 0; cut < c.whole.size(); ++cut) {
            const Bytes part(c.whole.begin(), c.whole.begin() + static_cast<long>(cut));
            ASSERT_TRUE(posted([&] { reply(c.code, 0, part); }).empty()) << c.code << " cut at " << cut;
        }
        EXPECT_EQ(m->bossState, state) << c.code;
        EXPECT_EQ(m->liveRanking, live) << c.code;
        EXPECT_EQ(m->finalRanking, ranking) << c.code;
        EXPECT_EQ(rec()->getGold(), gold) << c.code;
    }
    // A count far beyond the bytes ends with them.
    Bytes huge = Wire().ints({1, 2, 3, 4, 5, 6, 7, 8, 9}).i32(INT32_MAX).bytes;
    EXPECT_TRUE(posted([&] { reply("vb", 0, huge); }).empty());
    EXPECT_EQ(m->liveRanking, live);
}

}  // namespace
}  // namespace kt::test
