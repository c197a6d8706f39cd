// The coalition and country-war models against the embedded game server's answers over a
// real socket: a player without a coalition lists, applies and founds one (its own state
// then names it, and the master gets the applications), opens its record and members,
// runs tasks and buys in the shop, sets a defender, challenges a coalition and takes its
// positions until the pushed result ends the battle; then the map of seven nations shows
// the own one, a declaration brings its strongholds, a won stronghold asks for them again,
// and the nation's resources and an alliance proposal are collected and answered.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "Classes/data/KTJson.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMTCPSocket.h"
#include "framework/platform/TMServerManager.h"
#include "host/services/Answers.h"
#include "tests/UI/ScreenUI/Coalition/CoalitionTestKit.h"
#include "tests/support/AnswersLoopback.h"
#include "tests/support/TestGameServer.h"
#include "tests/support/WaitUntil.h"

namespace kt::test {
namespace {

using P = KTServerProtocol;

class CoalitionLoopback : public CoalitionTest {
protected:
    void SetUp() override {
        CoalitionTest::SetUp();
        auto item = std::make_unique<TMServerItem>();
        item->id = "s1";
        TMServerManager::shared()->selectServer(item.get());
        TMServerManager::shared()->serverList.push_back(std::move(item));
        world.player.name = "Kit";
        ASSERT_TRUE(net.connect());
    }
    void TearDown() override {
        net.disconnect();
        TMServerManager::shared()->selectServer(nullptr);
        TMServerManager::shared()->serverList.clear();
        CoalitionTest::TearDown();
    }
    bool pump(const std::function<bool()>& done) { return net.pump(done); }
    // The request sent, then frames until its reply (and what it sends after) is done.
    bool answered(const std::function<void()>& send, const std::function<bool()>& done) {
        send();
        return pump(done);
    }

    AnswersLoopback net{[this] { stepFrames(1); }};
    kt::services::World& world = net.world;
    TestGameServer& gameServer = net.gameServer;
};

TEST_F(CoalitionLoopback, AFoundedCoalitionLivesItsTasksShopAndBattles) {
    m->set_coaType(1);
    ASSERT_TRUE(answered([] { P::sendProtocol_ll(1, 20, 0, ""); }, [&] { return m->coalitionList.size() == 20; }));
    EXPECT_EQ(m->coalitionList[0]["factionName"].asString(), "Wolves");
    ASSERT_TRUE(
        answered([] { P::sendProtocol_le(302); }, [&] { return kt::json::size(m->selfInfo["applyFactionId"]) == 1; }));
    EXPECT_EQ(m->selfInfo["applyFactionId"][0].asInt(), 302);

    // Founding: the own state that follows names the coalition, and its master is given
    // the applications.
    ASSERT_TRUE(answered([] { P::sendProtocol_lc("Iron"); }, [&] { return m->applicationList.size() == 2; }));
    EXPECT_EQ(m->ownCoalitionId(), kPlayerId);
    EXPECT_EQ(m->selfDuty(), kDutyMaster);
    ASSERT_TRUE(answered([&] { P::sendProtocol_ln(m->ownCoalitionId()); },
                         [&] { return m->coalitionInfo["factionName"].asString() == "Iron"; }));
    EXPECT_EQ(m->coalitionInfo["factionMaster"].asString(), "Kit");
    EXPECT_EQ(m->coalitionInfo["factionViceMaster"].asString(), "Ava");
    EXPECT_EQ(m->coalitionInfo["factionMemberCnt"].asInt(), 7);
    ASSERT_TRUE(answered([] { P::sendProtocol_lq(); }, [&] { return m->memberSlots.isArray(); }));
    EXPECT_EQ(m->memberSlots[kDutyViceMaster][0]["memberName"].asString(), "Ava");
    EXPECT_EQ(m->memberSlots[kDutyMember].size(), 3u);
    EXPECT_EQ(m->getCivilianCnt(), 3);

    // Tasks: one child, then the rest at once for gold; the shop with what they earned.
    ASSERT_TRUE(answered([] { P::sendProtocol_jl(); }, [&] { return m->taskBoard.isMember("cdList"); }));
    ASSERT_TRUE(answered([] { P::sendProtocol_je(1, 0); }, [&] { return m->taskResult.isMember("drop_type"); }));
    EXPECT_EQ(m->taskResult["drop_data"]["card_type_id"].asInt(), 30001);
    EXPECT_EQ(rec()->getItemCount(30001), 1);
    // The server's player starts with 900 gold and its starting silver; each run pays 200 silver.
    rec()->setGold(900);
    ASSERT_TRUE(answered([] { P::sendProtocol_ja(); }, [&] { return m->taskResult.isMember("hero_get"); }));
    EXPECT_EQ(rec()->getGold(), 850) << "the one-key price as the server takes it";
    EXPECT_EQ(rec()->getSilver(), kt::services::World().player.silver + 200 * 5)
        << "one run, then the four left of task 1";
    ASSERT_TRUE(answered([] { P::unionShopExchange(0); }, [&] { return m->shopTimes[0].isInt(); }));
    ASSERT_TRUE(
        answered([] { P::getUnionShopData(); }, [&] { return !shell.closed.empty() && shell.closed.back() == "xm"; }));
    EXPECT_TRUE(m->shopTimes[0].isInt());

    // The defence and a battle: the challenge pushes the positions; the fourth is empty.
    ASSERT_TRUE(answered([] { P::setUnionDefPos(0, 5102); }, [&] { return m->defenceList.isArray(); }));
    EXPECT_EQ(m->defPosOfPlayer(5102), 1);
    ASSERT_TRUE(answered([] { P::sendProtocol_lf(""); }, [&] { return m->scoreList.size() == 12; }));
    EXPECT_EQ(m->attackTargets.size(), 12u) << "the coalitions of the other servers";
    ASSERT_TRUE(answered([] { P::sendProtocol_lk(302, "s2"); },
                         [&] { return kt::json::size(m->positionInfo["targets"]) == 4; }));
    EXPECT_EQ(m->coalitionInfo["factionStatminaCnt"].asInt(), 2) << "one point of fight stamina spent";
    root->battleMode = 103;
    ASSERT_TRUE(answered([] { P::sendProtocol_lz(3); }, [&] { return m->get_winThePos() == 3; }));
    EXPECT_EQ(m->get_isSuccessAtk(), 100) << "an empty position";
    ASSERT_TRUE(answered([] { P::sendProtocol_lz(1); }, [&] { return m->get_winThePos() == 1; }));
    EXPECT_EQ(m->get_isSuccessAtk(), 0) << "position 1 holds out once";
    ASSERT_TRUE(answered([] { P::sendProtocol_lz(0); }, [&] { return m->get_winThePos() == 0; }));
    ASSERT_TRUE(answered([] { P::sendProtocol_lz(1); }, [&] { return m->battleResult.isObject(); }));
    EXPECT_EQ(m->battleResult["result"].asInt(), 1) << "three of four positions";
    EXPECT_EQ(m->selfInfo["personalRes"].asInt(), 10 + 40 + 15 + 5 + 15 + 15) << "the tasks', then the positions'";

    // The country war: the own nation, a declaration and its strongholds, a won one.
    ASSERT_TRUE(answered([] { P::sendProtocol_5a(); }, [&] { return war->mapBaseJson.size() == 7; }));
    EXPECT_EQ(war->ownCountryId, 900003);
    EXPECT_EQ(war->warPhase, 1);
    war->selectedCountryId = 900001;
    ASSERT_TRUE(answered([] { P::sendProtocol_5b(900001); }, [&] { return war->countryJson.isObject(); }));
    EXPECT_EQ(war->countryJson["coalitionName"].asString(), "Bears");
    const int total = m->coalitionInfo["factionTotalRes"].asInt();
    ASSERT_TRUE(answered([] { P::sendProtocol_5c(900001); }, [&] { return war->atkSoldiersJson.size() == 6; }));
    EXPECT_EQ(war->warTargetCountryId, 900001);
    EXPECT_EQ(m->coalitionInfo["factionTotalRes"].asInt(), total - 200);
    root->battleMode = 600;
    ASSERT_TRUE(answered([] { P::sendProtocol_5e(900001, 0); }, [&] { return war->getOccupyNum() == 1; }))
        << "the list asked again after a win";
    ASSERT_TRUE(answered([] { P::sendProtocol_5j(); }, [&] { return war->collectSecondsLeft == 3600; }));
    ASSERT_TRUE(answered([] { P::sendProtocol_5m(); }, [&] { return war->allianceMessageJson.size() == 1; }));
    EXPECT_EQ(war->allianceMessageJson[0]["countryId"].asString(), "900007");
    ASSERT_TRUE(answered([] { P::sendProtocol_5n(900007, 1); },
                         [&] { return !shell.closed.empty() && shell.closed.back() == "5n"; }));
    ASSERT_TRUE(answered([] { P::sendProtocol_5a(); }, [&] { return war->isMyFriendWitnId(900007); }));
}

}  // namespace
}  // namespace kt::test
