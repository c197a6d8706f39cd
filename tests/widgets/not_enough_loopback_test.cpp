// The not-enough popup against the embedded game server's answers over a real socket: a
// recovery item bought ("ib") and then used ("ie"), each reply refreshing the popup.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMTCPSocket.h"
#include "host/services/Answers.h"
#include "tests/support/AnswersLoopback.h"
#include "tests/support/TestGameServer.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/Wire.h"
#include "tests/widgets/CardTestKit.h"

namespace kt::test {
namespace {

// Runs the popup against a server on a real connection, so replies arrive some frames after a tap.
// Tests must pump until the player data shows the result before they read the popup.
class NotEnoughLoopback : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        root->setGameState(GameLayer::kStateMainGame);
        Json::Value& d = doc();
        d["level"] = 1;
        d["energy"] = 20;
        // Takes the server's own gold figure, so the client starts from the balance the server
        // will charge.
        d["gold"] = world.player.gold;
        d["energy_recovery_item_used_today"] = 0;
        ReturnCommandData::installRoutes();
        // Connects last, once the reply routes and the starting values are in place.
        ASSERT_TRUE(net.connect(false));
    }
    void TearDown() override {
        // The connection goes first, so no late reply reaches a popup that is being removed.
        net.disconnect();
        ScreenUI::instance()->removeAllGameLayerChildren();
        stepFrames(2);
        CardTest::TearDown();
    }
    bool pump(const std::function<bool()>& done) { return net.pump(done); }
    static NotEnoughLayer* popup() { return NotEnoughLayer::existing(); }
    static std::string actionPicture() {
        auto* normal = dynamic_cast<engine::Sprite*>(popup()->actionItem->getNormalImage());
        return normal ? normal->getPictureName() : "";
    }
    MyAlertView* openAlert() const {
        for (MyAlertView* a : onRoot<MyAlertView>()) {
            if (!a->isClosed()) return a;
        }
        return nullptr;
    }

    // The loopback advances the game by one frame through this callback. It must be declared
    // before the two references below, which bind to its members in declaration order.
    AnswersLoopback net{[this] { stepFrames(1); }};
    kt::services::World& world = net.world;
    TestGameServer& gameServer = net.gameServer;
};

TEST_F(NotEnoughLoopback, BoughtThenUsedItemRefreshesThePopup) {
    ASSERT_FALSE(NotEnoughLayer::openNotEnougnNotice(0, 30));
    stepFrames(30);
    ASSERT_EQ(actionPicture(), "bg_goumai.png");
    tapNode(popup()->actionItem);
    ASSERT_NE(openAlert(), nullptr);
    tapNode(openAlert()->getConfirmButton());
    // Waits on the stored item count, then gives the popup two frames to follow it.
    ASSERT_TRUE(pump([&] { return rec()->getItemCount(47100) == 1; }));
    stepFrames(2);
    EXPECT_EQ(rec()->getGold(), 890);
    EXPECT_EQ(actionPicture(), "bg_shiyong.png");
    EXPECT_EQ(textOf(popup()->cellAt(0)->countLabel), "1");
    EXPECT_EQ(textOf(popup()->remainingLabel), "3");

    tapNode(popup()->actionItem);
    // The item adds 20 to the 20 energy held. Using it lowers the remaining uses from 3 to 2,
    // which buying did not.
    ASSERT_TRUE(pump([&] { return rec()->getEnergy() == 40; }));
    stepFrames(2);
    EXPECT_EQ(rec()->getItemCount(47100), 0);
    EXPECT_EQ(textOf(popup()->firstAmountLabel), "40/50");
    EXPECT_EQ(textOf(popup()->remainingLabel), "2");
    EXPECT_EQ(actionPicture(), "bg_goumai.png");

    const auto uses = gameServer.framesOf("ie");
    ASSERT_EQ(uses.size(), 1u);
    // The leading int is taken from the frame itself, since its value is not fixed by the test.
    // Use names the owned stack (9001) and a count of 1, whereas the purchase below names the item
    // kind, 47100.
    EXPECT_EQ(uses[0].payload, Wire().i32(uses[0].firstInt()).i32(9001).i32(1).bytes);
    EXPECT_EQ(gameServer.framesOf("ib")[0].payload, Wire().i32(uses[0].firstInt()).i32(47100).bytes);
}

}  // namespace
}  // namespace kt::test
