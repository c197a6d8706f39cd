// The synthesis page against the embedded game server's answers over a real socket: a
// three-to-one synthesis ("hc") upgrades the main card, which keeps its squad place, and
// consumes both materials; a become-god ("3e") then takes the god's price from the fruit
// stack, and a second one with too little fruit left is refused and changes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "Classes/UI/ScreenUI/ScreenTraining/CombineCell.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CombineLayer.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMTCPSocket.h"
#include "host/services/Answers.h"
#include "host/services/answers/BecomeGod.h"
#include "tests/UI/ScreenUI/ScreenTraining/TrainingTestKit.h"
#include "tests/support/AnswersLoopback.h"
#include "tests/support/TestGameServer.h"
#include "tests/support/WaitUntil.h"

namespace kt::test {
namespace {

class SynthesisLoopback : public TrainingTest {
protected:
    void SetUp() override {
        TrainingTest::SetUp();
        engine::FileUtils::shared()->setResourceRoot(fixturePath("synthesis"));
        auto s = engine::adopt(new KTStatic());
        KTStatic::replaceShared(s);
        s->init();
        ASSERT_TRUE(net.connect());
    }
    void TearDown() override {
        net.disconnect();
        TrainingTest::TearDown();
    }
    bool pump(const std::function<bool()>& done) { return net.pump(done); }
    static void pick(int cardId) {
        engine::RefPtr<engine::Integer> id = engine::Integer::create(cardId);
        TMMessageManager::shared()->postMessage(kt::msg::kCardChosenForGrowth, id.get());
    }

    AnswersLoopback net{[this] { stepFrames(1); }};
    kt::services::World& world = net.world;
    TestGameServer& gameServer = net.gameServer;
};

TEST_F(SynthesisLoopback, ASynthesisAndABecomeGodComeBackApplied) {
    // The main card sits on position 1 of squad 0, as the squad answers know it.
    world.feature("squads")["cards"]["7003"]["0"] = 1;
    Json::Value main = card(7003, 10101);
    main["card_pos0"] = 1;
    addCard(main);
    addCard(card(7005, 10101));
    addCard(card(7006, 10101));
    namespace fruit = kt::services::becomegod;
    addStack(fruit::kFruitStack, CombineCell::kFruitItem, 9);
    // The server's count of the stack, where the item answers keep theirs.
    Json::Value& held = world.feature("items")["bag"][std::to_string(fruit::kFruitStack)]["count"];
    held = 9;
    CombineLayer* screen = CombineLayer::create();
    hub->addScreenUiChild(screen);
    stepFrames(2);
    CombineCell* page = screen->cells[0].get();
    page->onSelectBtnClicked();
    pick(7003);
    page->setSlotTag(1);
    pick(7005);
    page->setSlotTag(2);
    pick(7006);
    ASSERT_NE(page->combineButton, nullptr);
    page->combine();
    ASSERT_TRUE(pump([&] { return cardOf(7003)["card_style"].asInt() == 10; }));
    ASSERT_FALSE(gameServer.frames().empty());
    EXPECT_EQ(gameServer.frames().front().code, "hc") << "the synthesis is the first request the server sees";
    EXPECT_EQ(cardOf(7003)["card_pos0"].asInt(), 1);
    EXPECT_FALSE(doc()["cardListJson"].isMember("7005"));
    EXPECT_FALSE(doc()["cardListJson"].isMember("7006"));
    EXPECT_NE(findByName(page->cardNode, "result"), nullptr);

    // A card of all elements becomes a god with the fruit.
    world.feature("synthesis")["styles"]["7003"] = -1;
    doc()["cardListJson"]["7003"]["card_style"] = -1;
    doc()["cardListJson"]["7003"]["starStep"] = 2;
    world.feature("squads")["steps"]["7003"] = 2;
    doc()["cardListJson"]["7003"]["card_index"] = 10301;
    world.feature("squads")["heroes"]["7003"] = 10301;
    screen->setPage(3);
    CombineCell* god = screen->cells[3].get();
    god->onSelectBtnClicked();
    pick(7003);
    ASSERT_NE(god->combineButton, nullptr);
    god->combine();
    ASSERT_TRUE(pump([&] { return cardOf(7003)["card_style"].asInt() == -3; }));
    const std::string stack = std::to_string(fruit::kFruitStack);
    EXPECT_EQ(doc()["propsListJson"][stack]["props_count"].asInt(), 9 - fruit::kGodPrice);
    EXPECT_EQ(held.asInt(), 9 - fruit::kGodPrice);
    EXPECT_EQ(cardOf(7003)["card_pos0"].asInt(), 1);
    EXPECT_EQ(cardOf(7003)["starStep"].asInt(), 2) << "the god keeps the star step the server knows";
    EXPECT_EQ(cardOf(7003)["card_index"].asInt(), 10301);

    // Another card of all elements: the client holds enough for its own price, the server
    // has less than a god's price left and refuses; nothing changes on either side.
    held = fruit::kGodPrice - 1;
    world.feature("synthesis")["styles"]["7005"] = -1;
    Json::Value second = card(7005, 10301);
    second["card_style"] = -1;
    second["starStep"] = 2;
    addCard(second);
    doc()["propsListJson"][stack]["props_count"] = 9;
    screen->setPage(0);
    screen->setPage(3);
    god->onSelectBtnClicked();
    pick(7005);
    ASSERT_NE(god->combineButton, nullptr);
    const size_t sent = gameServer.frameCount();
    god->combine();
    ASSERT_TRUE(gameServer.waitForFrames(sent + 1, std::chrono::milliseconds(2000)));
    ASSERT_TRUE(gameServer.flush());
    EXPECT_EQ(gameServer.frames().back().code, "3e");
    EXPECT_EQ(held.asInt(), fruit::kGodPrice - 1);
    EXPECT_EQ(world.features["synthesis"]["styles"]["7005"].asInt(), -1);
    // With the fruit back the same choice goes through; its reply comes after the refusal's,
    // which left the client's stack as it was.
    held = 9;
    god->combine();
    ASSERT_TRUE(pump([&] { return cardOf(7005)["card_style"].asInt() == -3; }));
    EXPECT_EQ(doc()["propsListJson"][stack]["props_count"].asInt(), 9 - fruit::kGodPrice);
}

}  // namespace
}  // namespace kt::test
