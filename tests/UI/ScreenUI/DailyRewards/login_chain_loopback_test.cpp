// The login's chain of daily popups against the embedded game server over a real socket:
// the main game asks for the activities ("al"), their reply for the seven-day state ("da"),
// whose login reply opens the calendar once and is followed by the monthly top-up rewards
// ("rn"); closing the calendar on a first login asks for the notices ("ma"). A make-up
// sign-in ("un") against the server's answer then stamps one more day.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "Classes/net/KTServer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMTCPSocket.h"
#include "host/services/Answers.h"
#include "tests/UI/ScreenUI/DailyRewards/DailyTestKit.h"
#include "tests/support/AnswersLoopback.h"
#include "tests/support/TestGameServer.h"
#include "tests/support/WaitUntil.h"

namespace kt::test {
namespace {

class LoginChain : public DailyTest {
protected:
    bool entersMainGame() const override { return false; }
    void SetUp() override {
        DailyTest::SetUp();
        ASSERT_TRUE(net.connect());
    }
    void TearDown() override {
        net.disconnect();
        DailyTest::TearDown();
    }
    bool pump(const std::function<bool()>& done) { return net.pump(done); }
    std::vector<std::string> seen() const {
        std::vector<std::string> codes;
        for (const auto& f : gameServer.frames()) codes.push_back(f.code);
        return codes;
    }
    static long at(const std::vector<std::string>& codes, const std::string& code) {
        return std::find(codes.begin(), codes.end(), code) - codes.begin();
    }

    AnswersLoopback net{[this] { stepFrames(1); }};
    kt::services::World& world = net.world;
    TestGameServer& gameServer = net.gameServer;
};

TEST_F(LoginChain, TheCalendarOpensOnceAndTheNoticesAndMonthlyRewardsFollowInOrder) {
    world.feature("daily")["offerSevenDays"] = 0;
    tenDays();
    // As the login answer leaves the game: a day signed just now, the first login of the day.
    ReturnDayRewardData::shared()->signInValue1 = 3;
    ReturnDayRewardData::shared()->signInValue2 = 2;
    ReturnDayRewardData::shared()->claimedToday = true;
    ReturnSevenDaysData::shared()->set_isWaitingForData(true);
    ReturnBaseData::instance()->setIsFirstLogin(1);
    ReturnBaseData::instance()->setGold(100);
    hub = enterMainGame();
    ASSERT_TRUE(pump([&] { return at(seen(), "rn") < static_cast<long>(seen().size()); }))
        << ::testing::PrintToString(seen());
    ASSERT_TRUE(pump([&] { return EverydayRewardLayer::instance() != nullptr; }));
    stepFrames(30);
    std::vector<std::string> codes = seen();
    EXPECT_LT(at(codes, "al"), at(codes, "da"));
    EXPECT_LT(at(codes, "da"), at(codes, "rn"));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "da"), 1);
    EXPECT_EQ(at(codes, "ma"), static_cast<long>(codes.size())) << "no notices while the calendar is open";
    int calendars = 0;
    for (unsigned i = 0; i < hub->getPopupStack()->count(); ++i)
        calendars += dynamic_cast<EverydayRewardLayer*>(hub->getPopupStack()->objectAtIndex(i)) ? 1 : 0;
    EXPECT_EQ(calendars, 1);
    EXPECT_TRUE(hub->isRewardChainStarted());
    EXPECT_EQ(popup<ScreenSevenDays>(), nullptr);

    // The day signed at login is revealed; its display is collected.
    KTRewardLayer* revealed = popup<KTRewardLayer>();
    ASSERT_NE(revealed, nullptr);
    EXPECT_EQ(revealed->getRewards().front().id, EverydayRewardLayer::instance()->getCells()[2]->getThingId());
    tapNode(revealed->collectButton);
    stepFrames(2);
    EXPECT_EQ(popup<KTRewardLayer>(), nullptr);

    // A make-up sign-in against the server's own answer: 30 gold, day 4 stamped.
    EverydayRewardLayer* calendar = EverydayRewardLayer::instance();
    tapNode(calendar->getMakeUpButton());
    MyAlertView* question = openAlert();
    ASSERT_NE(question, nullptr);
    tapNode(question->getConfirmButton());
    ASSERT_TRUE(pump([&] { return ReturnDayRewardData::shared()->signInValue1 == 4; }));
    EXPECT_EQ(ReturnDayRewardData::shared()->signInValue2, 1);
    EXPECT_EQ(ReturnBaseData::instance()->getGold(), world.player.gold);
    EXPECT_NE(EverydayRewardLayer::instance()->getCells()[3]->getStamp(), nullptr);

    calendar->onClose();
    ASSERT_TRUE(pump([&] { return at(seen(), "ma") < static_cast<long>(seen().size()); }));
    codes = seen();
    EXPECT_LT(at(codes, "rn"), at(codes, "ma"));
    EXPECT_EQ(EverydayRewardLayer::instance(), nullptr);
}

}  // namespace
}  // namespace kt::test
