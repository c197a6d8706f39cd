// Selling and decomposing one entry from the bag's small buttons: the refusals, the
// questions and their answers, the requests, the silver check, the batch buttons and
// the detail and gem buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/ScreenTraining/DecomposeLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipOperationData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "tests/UI/ScreenUI/ScreenShop/BagTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

class SellTest : public BagTest {
protected:
    void TearDown() override {
        KTGemController::shared()->resetForTests();
        BagTest::TearDown();
    }
    // Opens the tab with the entry selected and its small buttons out (the touch replaces
    // the tab's first selection), done sliding.
    void selectOn(TMButton* BagLayer::*tab, int tabTag, int id) {
        openBag();
        pressTab(bag()->*tab);
        touchFace(tabTag, id);
        stepSeconds(0.3);
        ASSERT_TRUE(smallButtonsOut());
        sent->clear();
    }
};

TEST_F(SellTest, SellingAsksForCostlyThingsAndSellsTheRestAtOnce) {
    struct Row {
        const char* name;
        std::function<void(SellTest&)> own;
        TMButton* BagLayer::*tab;
        int tabTag;
        int id;
        std::string alert;     // the question, "" when none
        std::string question;  // its text
        std::string code;      // the sale sent (at once, or on "sure")
        std::string toast;     // a refusal
    };
    const Row rows[] = {
        {"a four-star card asks", [](SellTest& t) { t.addCard(1, 10101); }, &BagLayer::keltoTabButton,
         BagLayer::kTabHeroes, 1, "50384", "Sell this card?", "hm", ""},
        {"a three-star starting hero asks", [](SellTest& t) { t.addCard(1, 10102); }, &BagLayer::keltoTabButton,
         BagLayer::kTabHeroes, 1, "50384", "Sell this card?", "hm", ""},
        {"a two-star card goes at once", [](SellTest& t) { t.addCard(1, 10105); }, &BagLayer::keltoTabButton,
         BagLayer::kTabHeroes, 1, "", "", "hm", ""},
        {"a card in a squad is refused", [](SellTest& t) { t.addCard(1, 10101, 0, 3); }, &BagLayer::keltoTabButton,
         BagLayer::kTabHeroes, 1, "", "", "", "It is in a squad"},
        {"a three-star free gem goes at once", [](SellTest& t) { t.addGem(5, 43103); }, &BagLayer::gemTabButton,
         BagLayer::kTabGems, 5, "", "", "om", ""},
        {"an inlaid gem is refused", [](SellTest& t) { t.addGem(5, 43103, 20, 1); }, &BagLayer::gemTabButton,
         BagLayer::kTabGems, 5, "", "", "", "It is set in a piece"},
        {"a four-star piece asks", [](SellTest& t) { t.addPiece(20, 40102); }, &BagLayer::equipTabButton,
         BagLayer::kTabEquipment, 20, "50384", "Sell this piece?", "im", ""},
        {"a worn piece is refused", [](SellTest& t) { t.addPiece(20, 40101, 0, 2); }, &BagLayer::equipTabButton,
         BagLayer::kTabEquipment, 20, "", "", "", "It is in a squad"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        hub->closeScreenChildrens();
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) n->removeFromParent();
        for (MyAlertView* a : onRoot<MyAlertView>()) a->closeAlertView();
        stepFrames(2);
        for (const char* list : {"cardListJson", "gemListJson", "propsListJson"})
            doc()[list] = Json::Value(Json::objectValue);
        r.own(*this);
        selectOn(r.tab, r.tabTag, r.id);
        bag()->sellCard();
        stepFrames(1);
        EXPECT_FALSE(smallButtonsOut()) << "taken back";
        if (!r.alert.empty()) {
            ASSERT_EQ(alertTag(), r.alert);
            EXPECT_EQ(openAlert()->getMessages(), std::vector<std::string>{r.question});
            answerAlert(false);
            EXPECT_TRUE(sent->frames().empty()) << "cancel sends nothing";
            bag()->sellCard();
            stepFrames(1);
            answerAlert(true);
        } else {
            EXPECT_EQ(openAlert(), nullptr);
        }
        if (r.code.empty()) {
            EXPECT_TRUE(sent->frames().empty());
            EXPECT_EQ(toasts(), std::vector<std::string>{r.toast});
        } else {
            EXPECT_EQ(onlyRequest(r.code), (std::vector<int32_t>{1, r.id}));
        }
    }
}

TEST_F(SellTest, ASaleSendsOnlyRealIds) {
    Json::Value ids(Json::arrayValue);
    ids.append(0);
    ids.append(17);
    KTServerProtocol::sendProtocol_hm("hm", ids);
    EXPECT_EQ(onlyRequest("hm"), (std::vector<int32_t>{1, 17}));
}

TEST_F(SellTest, TheSaleReplyRedrawsTheTabWithoutTheCard) {
    addCard(1, 10105);
    addCard(2, 10105);
    selectOn(&BagLayer::keltoTabButton, BagLayer::kTabHeroes, 2);
    bag()->sellCard();
    reply("hm", 0, Wire().i32(9100).i32(1).i32(2));
    EXPECT_EQ(base()["silver"].asInt(), 9100);
    EXPECT_EQ(groupIds(BagLayer::kTabHeroes), (std::vector<std::vector<int>>{{1}}));
    EXPECT_EQ(selectedId("card_id"), 1);
}

TEST_F(SellTest, DecomposingChecksTheSquadTheStarsAndTheSilver) {
    struct Row {
        const char* name;
        std::function<void(SellTest&)> own;
        TMButton* BagLayer::*tab;
        int tabTag;
        int id;
        int silver;
        std::string toast;
        std::string alert, question, code;
        bool notEnough;
    };
    const Row rows[] = {
        {"a card in a squad", [](SellTest& t) { t.addCard(1, 10101, 0, 1); }, &BagLayer::keltoTabButton,
         BagLayer::kTabHeroes, 1, 9000, "In a squad", "", "", "", false},
        {"a three-star card", [](SellTest& t) { t.addCard(1, 10102); }, &BagLayer::keltoTabButton, BagLayer::kTabHeroes,
         1, 9000, "Too few stars", "", "", "", false},
        {"a four-star card", [](SellTest& t) { t.addCard(1, 10101); }, &BagLayer::keltoTabButton, BagLayer::kTabHeroes,
         1, 9000, "", "50496", "Decompose for 1500 silver?", "ho", false},
        {"a worn piece", [](SellTest& t) { t.addPiece(20, 40102, 0, 4); }, &BagLayer::equipTabButton,
         BagLayer::kTabEquipment, 20, 9000, "Worn in a squad", "", "", "", false},
        {"a three-star piece", [](SellTest& t) { t.addPiece(20, 40101); }, &BagLayer::equipTabButton,
         BagLayer::kTabEquipment, 20, 9000, "Too few stars for that", "", "", "", false},
        {"a four-star piece", [](SellTest& t) { t.addPiece(20, 40102); }, &BagLayer::equipTabButton,
         BagLayer::kTabEquipment, 20, 9000, "", "decomposEquip", "Decompose it for 2000 silver?", "io", false},
        {"a four-star piece without the silver", [](SellTest& t) { t.addPiece(20, 40102); }, &BagLayer::equipTabButton,
         BagLayer::kTabEquipment, 20, 1500, "", "decomposEquip", "Decompose it for 2000 silver?", "", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) n->removeFromParent();
        for (MyAlertView* a : onRoot<MyAlertView>()) a->closeAlertView();
        stepFrames(2);
        for (const char* list : {"cardListJson", "gemListJson", "propsListJson"})
            doc()[list] = Json::Value(Json::objectValue);
        doc()["silver"] = r.silver;
        r.own(*this);
        selectOn(r.tab, r.tabTag, r.id);
        if (r.tabTag == BagLayer::kTabHeroes) {
            bag()->decomposeCard();
        } else {
            bag()->equipDecompostion();
        }
        stepFrames(1);
        if (!r.toast.empty()) {
            EXPECT_EQ(toasts(), std::vector<std::string>{r.toast});
            EXPECT_EQ(openAlert(), nullptr);
            continue;
        }
        ASSERT_EQ(alertTag(), r.alert);
        EXPECT_EQ(openAlert()->getMessages(), std::vector<std::string>{r.question});
        answerAlert(true);
        if (r.code.empty()) {
            EXPECT_TRUE(sent->frames().empty());
        } else {
            EXPECT_EQ(onlyRequest(r.code), (std::vector<int32_t>{1, r.id}));
        }
        EXPECT_EQ(NotEnoughLayer::existing() != nullptr && NotEnoughLayer::existing()->getParent() != nullptr,
                  r.notEnough);
    }
}

TEST_F(SellTest, BatchButtonsAndTheDetailOpenTheirScreens) {
    addCard(1, 10101);
    selectOn(&BagLayer::keltoTabButton, BagLayer::kTabHeroes, 1);
    bag()->makeIntroduce();
    stepFrames(1);
    auto* detail = topScreen<ScreenThings>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->kind, 2);
    EXPECT_EQ(detail->thing["card_id"].asInt(), 1);
    hub->removeScreenUIChild(detail);
    tapNode(bag()->batchDecomposeButton);
    stepFrames(1);
    EXPECT_EQ(topScreenName(), "DecomposeLayer");
    EXPECT_NE(topScreen<DecomposeLayer>(), nullptr) << "the decomposition screen itself, not a stand-in";
    hub->closeScreenChildrens();
    stepFrames(2);
    openBag();
    pressTab(bag()->equipTabButton);
    tapNode(bag()->batchDecomposeButton);
    stepFrames(1);
    EXPECT_EQ(topScreenName(), "EquipDecomposeLayer");
    hub->closeScreenChildrens();
    stepFrames(2);
    openBag();
    pressTab(bag()->gemTabButton);
    EXPECT_EQ(bag()->batchDecomposeButton, nullptr) << "gems have no batch decomposition";
    tapNode(bag()->multipleSellButton);
    stepFrames(1);
    EXPECT_EQ(topScreenName(), "ScreenHone");
}

TEST_F(SellTest, AGemAtTheTopLevelIsNotComposed) {
    addGem(5, 43109);
    addGem(6, 43101);
    selectOn(&BagLayer::gemTabButton, BagLayer::kTabGems, 5);
    bag()->composite();
    stepFrames(1);
    EXPECT_EQ(toasts(), std::vector<std::string>{"This gem is at its best"});
    EXPECT_EQ(KTGemController::shared()->compositeView(), nullptr);
    touchFace(BagLayer::kTabGems, 6);
    bag()->composite();
    stepFrames(1);
    ASSERT_NE(KTGemController::shared()->compositeView(), nullptr);
}

}  // namespace
}  // namespace kt::test
