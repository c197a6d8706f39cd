// The rebirth screen (which cards qualify, their heads before and after, the cost and the
// confirmation, the success) and the eight inner gates screen (gates open by their
// chaining, their help texts and the help panel's taps).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/GrowthPopups.h"
#include "Classes/UI/ScreenUI/ScreenTraining/KTEightInnerGatesLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/RenewalLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnRenewalData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "tests/UI/ScreenUI/ScreenTraining/CardGrowthTestKit.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

using kt::services::Wire;
using kt::services::WireReader;

// Fixture for the rebirth screen. Each test stores its cards and gold first, then opens the screen
// and drives it through selectKeltoCard, taps and startBtnDown. The chosen card's id is held in
// the shared ReturnRenewalData, so tests read the selection there rather than from the screen.
class RebirthTest : public CardGrowthTest {
protected:
    // All cards are the same hero and differ just in the fields the rebirth rule looks at. The
    // returned reference points at the stored record, so a test can change a field later and
    // select the card again to see the new values.
    Json::Value& addGod(int id, int level, int step, int style, int renewals) {
        Json::Value c = card(id, 10107, level, step);
        c["card_style"] = style;
        c["renewal_times"] = renewals;
        return addCard(c);
    }
    // The card list has to be arranged before this call, since the screen draws its cells from it
    // while opening.
    RenewalLayer* open() {
        RenewalLayer* screen = RenewalLayer::create();
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    // Keeps the order of the group, so comparing with a vector checks membership, count and order
    // at once.
    static std::vector<int> ids(const Json::Value& group) {
        std::vector<int> out;
        for (const Json::Value& c : group) out.push_back(c["card_id"].asInt());
        return out;
    }
};

// Cards 2 to 5 and 7 each break one condition while meeting the others, so a dropped check lets
// exactly one extra card through. Cards 1 and 6 remain, in groups by renewal count: count 2 first,
// then count 0. Count 1 has no cards and leaves no empty group, hence two groups and not three.
TEST_F(RebirthTest, OnlyGodCardsAtStepTwoAndLevelSixtyBelowTheLimit) {
    addGod(1, 60, 2, -3, 0);
    addGod(2, 59, 2, -3, 0);  // level 59
    addGod(3, 60, 1, -3, 0);  // step 1
    addGod(4, 60, 2, -1, 0);  // all elements, not god
    addGod(5, 60, 2, -3, 3);  // at the limit
    addGod(6, 70, 2, -3, 2);
    addGod(7, 60, 2, -3, -4);  // a count no group stands for
    const Json::Value groups = RenewalLayer::collectGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(ids(groups[0]), std::vector<int>{6});  // reborn most first
    EXPECT_EQ(ids(groups[1]), std::vector<int>{1});
    // With an empty card list the screen must still open, showing a text in place of the cells.
    doc()["cardListJson"] = Json::Value(Json::objectValue);
    RenewalLayer* empty = open();
    EXPECT_EQ(textOf(findByName(empty->scrollView, "noCards")), "No card can be reborn");
}

// The left head shows the card as it is, the right head as it would be with one more rebirth. From
// one rebirth to two the attack grows by a quarter: 1308 x 1.25 = 1635.
TEST_F(RebirthTest, HeadsShowBeforeAndAfterWithTheNextCoefficient) {
    Json::Value& god = addGod(1, 60, 2, -3, 1);
    RenewalLayer* screen = open();
    EXPECT_NE(findByName(screen->leftHead, "hint"), nullptr);
    EXPECT_EQ(screen->costLabel->getString(), "0");
    screen->selectKeltoCard(1);
    EXPECT_EQ(textOf(findByName(screen->leftHead, "attack")), "1308");
    EXPECT_EQ(textOf(findByName(screen->rightHead, "attack")), "1635");
    EXPECT_EQ(screen->costLabel->getString(), "200");
    EXPECT_EQ(screen->headSheet, "TP/10107_big.png.plist");
    // The attack shown loses trans_def and gains activate_atk: 1308 - 8 + 5 = 1305. The card must
    // be selected again, as editing the record alone does not redraw the head.
    god["trans_def"] = 8;
    god["activate_atk"] = 5;
    screen->selectKeltoCard(1);
    EXPECT_EQ(textOf(findByName(screen->leftHead, "attack")), "1305");
    // Counts and extremes never overflow what a head shows.
    god["trans_def"] = INT32_MIN;
    // Subtracting INT32_MIN already leaves the int range, and adding INT32_MAX brings the sum to
    // about 4.29 billion. It has to be computed wider than 32 bits and then capped at 2147483647.
    god["activate_atk"] = INT32_MAX;
    screen->selectKeltoCard(1);
    EXPECT_EQ(textOf(findByName(screen->leftHead, "attack")), std::to_string(INT32_MAX));
}

// Fixes the order of the checks: a card must be chosen, then the player confirms, and the gold is
// compared after that answer. With 150 gold the question for 200 therefore still appears.
TEST_F(RebirthTest, StartConfirmsThenChecksGoldThenSends) {
    addGod(1, 60, 2, -3, 1);
    RenewalLayer* screen = open();
    SentFrames sent;
    screen->startBtnDown();
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"Choose a card to rebirth"});
    screen->selectKeltoCard(1);
    doc()["gold"] = 150;
    screen->startBtnDown();
    MyAlertView* ask = lastAlert();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->alertTag, "51185");
    EXPECT_EQ(ask->getMessages().front(), "Rebirth for 200 gold?");
    // Button 0 confirms and button 1 cancels; the cancel further down sends nothing even though
    // the gold is enough.
    press(ask, 0);
    EXPECT_TRUE(sent.frames().empty());  // too little gold: the top-up question instead
    EXPECT_NE(lastAlert(), nullptr);
    lastAlert()->closeAlertView();
    doc()["gold"] = 500;
    screen->startBtnDown();
    press(lastAlert(), 1);
    EXPECT_TRUE(sent.frames().empty());
    screen->startBtnDown();
    press(lastAlert(), 0);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hi"});
    // The first integer of the payload is read past without a check; the second must be the id of
    // the chosen card.
    WireReader in(sent.frames()[0].payload);
    in.i32();
    EXPECT_EQ(in.i32(), 1);

    // The reply carries the new gold total (500 - 200 = 300), the card's style and its new renewal
    // count. These are final values to store, not differences to add.
    dispatchReply("hi", 0, Wire().ints({300, -3, 2}).bytes);
    EXPECT_EQ(rec()->getGold(), 300);
    EXPECT_EQ(cardOf(1)["renewal_times"].asInt(), 2);
    auto shown = popups<HoneShowLayer>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->kind, 2);
    EXPECT_EQ(shown[0]->record["card_id"].asInt(), 1);
    // Success clears the selection, so the left head returns to its hint. The card stays in the
    // list because its count of 2 is still below the limit of 3.
    EXPECT_EQ(ReturnRenewalData::shared()->renewalSelectId, 0);
    ASSERT_EQ(screen->cells.size(), 1u);
    EXPECT_EQ(screen->cells[0]->size(), 1);
    EXPECT_NE(findByName(screen->leftHead, "hint"), nullptr);
}

// Faces and records of a cell share their index. The expected id is read from records[1], so the
// test does not depend on how cards with equal counts are sorted.
TEST_F(RebirthTest, TappingAFaceChoosesIt) {
    addGod(1, 60, 2, -3, 0);
    addGod(2, 60, 2, -3, 0);
    RenewalLayer* screen = open();
    ASSERT_EQ(screen->cells.size(), 1u);
    ASSERT_EQ(screen->cells[0]->faces.size(), 2u);
    tapNode(screen->cells[0]->faces[1]);
    EXPECT_EQ(ReturnRenewalData::shared()->renewalSelectId, screen->cells[0]->records[1]["card_id"].asInt());
    EXPECT_EQ(screen->rightHead->getChildrenCount() > 2, true);
}

TEST_F(RebirthTest, TheLastRebirthTakesTheCardOffAndTheRightHeadCountsOneMore) {
    // The hero's picture is another hero's, whose picture is a third's.
    mergeTables({{"hero", json(R"({"10107": {"pid": 10108}, "10108": {"pid": 10111}})")}});
    addGod(1, 60, 2, -3, 2);  // one below the limit of 3
    RenewalLayer* screen = open();
    ASSERT_EQ(screen->cells.size(), 1u);
    tapNode(screen->cells[0]->faces[0]);
    ASSERT_EQ(ReturnRenewalData::shared()->renewalSelectId, 1);
    // Counts the children named "renewalIcon" by adding each comparison as 0 or 1. A head has one
    // icon per rebirth, so a card with two shows 2 on the left and 3 on the right.
    auto icons = [](engine::Node* head) {
        int n = 0;
        for (engine::Node* c : head->getChildren()) n += c->getName() == "renewalIcon";
        return n;
    };
    EXPECT_EQ(icons(screen->leftHead), 2);
    EXPECT_EQ(icons(screen->rightHead), 3);
    // The picture is found by following "pid" twice, 10107 to 10108 to 10111. Stopping after one
    // link would name the sheet of 10108.
    EXPECT_EQ(screen->headSheet, "TP/10111_big.png.plist");
    for (engine::Node* head : {screen->leftHead, screen->rightHead})
        EXPECT_NE(findByPicture(head, "10111_big.png"), nullptr);
    // The price rises with the count: 200 for a card reborn once, 300 for one reborn twice.
    EXPECT_EQ(screen->costLabel->getString(), "300");

    doc()["gold"] = 1000;
    SentFrames sent;
    screen->startBtnDown();
    press(lastAlert(), 0);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hi"});
    // 1000 - 300 leaves 700 gold. The count of 3 reaches the limit, so the card no longer
    // qualifies, its group vanishes and the screen falls back to the empty text.
    dispatchReply("hi", 0, Wire().ints({700, -3, 3}).bytes);
    EXPECT_TRUE(screen->cells.empty());
    EXPECT_EQ(textOf(findByName(screen->scrollView, "noCards")), "No card can be reborn");
}

// Eight faces fit on a page, so the ninth card stands alone on page two. Its frame 0 stands for
// records[8]; frame 1 would be records[9], past the end, and a tap there must choose nothing.
TEST_F(RebirthTest, AnEmptyFrameOfPageTwoChoosesNothing) {
    for (int id = 1; id <= 9; ++id) addGod(id, 60, 2, -3, 0);
    RenewalLayer* screen = open();
    ASSERT_EQ(screen->cells.size(), 1u);
    SelectableCardCell* cell = screen->cells[0].get();
    cell->nextButtDown();
    ASSERT_EQ(cell->currentPage, 2);
    // The tap goes to a point on the screen because this frame has no face node to tap.
    tap(worldCenter(cell->faceFrames[1]));
    EXPECT_EQ(ReturnRenewalData::shared()->renewalSelectId, 0);
    EXPECT_NE(findByName(screen->leftHead, "hint"), nullptr);
    tap(worldCenter(cell->faceFrames[0]));
    EXPECT_EQ(ReturnRenewalData::shared()->renewalSelectId, cell->records[8]["card_id"].asInt());
}

// Fixture for the eight gates, numbered 0 to 7 as in the screen's arrays. Which gates are open
// follows from the player's level and the body art of heroes in the squad.
class GatesTest : public CardGrowthTest {
protected:
    // Writes cards 1 and 2 anew on each call, so a later case replaces the heroes of the one
    // before. Position 0 means outside the squad. The totals are recalculated last, once both
    // cards are in place.
    void armTwo(int firstExp, int secondExp, bool secondInSquad) {
        Json::Value a = card(1, 10101);
        a["toughExp"] = firstExp;
        a["card_pos0"] = 1;
        addCard(a);
        Json::Value b = card(2, 10101);
        b["toughExp"] = secondExp;
        b["card_pos0"] = secondInSquad ? 2 : 0;
        addCard(b);
        rec()->calculateAttackAndDefense();
    }
    // Builds a fresh screen from the current state and returns the indexes of the open gates. For
    // each gate exactly one of the two buttons may be visible, and its line and ring must follow
    // the open button.
    std::vector<int> openGates() {
        KTEightInnerGatesLayer* screen = KTEightInnerGatesLayer::create();
        std::vector<int> open;
        for (int i = 0; i < 8; ++i) {
            EXPECT_NE(screen->openButtons[i]->isVisible(), screen->closedButtons[i]->isVisible());
            EXPECT_EQ(screen->openButtons[i]->isVisible(), screen->gateLines[i]->isVisible());
            EXPECT_EQ(screen->openButtons[i]->isVisible(), screen->rings[i]->isVisible());
            if (screen->openButtons[i]->isVisible()) open.push_back(i);
        }
        return open;
    }
};

// Gate 3 needs gate 1 but not gate 2, and gates 4 to 7 need gate 3. In the fourth case one hero is
// outside the squad, so gate 3 stays shut and holds gate 4 shut too, although VIP 2 is reached. In
// the last case both heroes qualify, but level 10 is below the 15 of gate 1.
TEST_F(GatesTest, GatesOpenByTheirConditionsAndChaining) {
    struct Case {
        const char* label;
        int level, firstExp, secondExp;
        bool secondInSquad;
        std::vector<int> open;
    };
    const Case cases[] = {
        // Level 20 is VIP 2 (the VIP table's free levels).
        {"level 10: the first gate", 10, 0, 0, true, {0}},
        {"level 15: the first two", 15, 0, 0, true, {0, 1}},
        {"two trained heroes: gate 3 without gate 2", 20, 600, 700, true, {0, 1, 3, 4, 5, 6, 7}},
        {"one of them outside the squad", 20, 600, 5000, false, {0, 1}},
        {"gate 1 closed closes 3 to 7", 10, 600, 700, true, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        doc()["level"] = c.level;
        armTwo(c.firstExp, c.secondExp, c.secondInSquad);
        EXPECT_EQ(openGates(), c.open);
    }
}

// One gate for each kind of condition: player level, heroes at a body art level, and VIP level.
// The texts come from static functions, so no screen is needed.
TEST_F(GatesTest, HelpTextsByConditionType) {
    struct Case {
        int gate;
        std::string condition, effect;
    };
    const Case cases[] = {{0, "Player level 10", "Hero attack +5%"},
                          {3, "2 heroes at body art 3", "Equipment defence +8%"},
                          {4, "VIP 2", "Hero attack +9%"}};
    for (const Case& c : cases) {
        EXPECT_EQ(EightInnerGatesReadMe::conditionText(c.gate), c.condition);
        EXPECT_EQ(EightInnerGatesReadMe::effectText(c.gate), c.effect);
    }
}

// A closed gate's button still takes taps, as that is how the player learns its condition.
TEST_F(GatesTest, EitherGateOpensTheSamePanelWhichClosesOnlyFromOutside) {
    KTEightInnerGatesLayer* screen = KTEightInnerGatesLayer::create();
    hub->addScreenUiChild(screen);
    stepFrames(2);
    ASSERT_TRUE(screen->closedButtons[3]->isVisible());
    tapNode(screen->closedButtons[3]);
    stepFrames(30);  // past the pop-in
    auto panels = popups<EightInnerGatesReadMe>();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(textOf(findByName(panels[0], "condition")), "2 heroes at body art 3");
    // The last hex escape ends at the G because G is no hex digit. A text starting with a digit or
    // a letter from A to F would be swallowed by it and would need a split literal.
    EXPECT_EQ(textOf(findByName(panels[0], "note")), "Note\xEF\xBC\x9AGates open in order");
    // A tap on the panel itself must leave it open; the tap near the corner of the screen falls
    // outside it and closes it.
    tapNode(panels[0]->yellowPanel);
    stepFrames(30);
    EXPECT_EQ(popups<EightInnerGatesReadMe>().size(), 1u);
    tap(engine::Vec2(2, 2));
    stepFrames(30);
    EXPECT_TRUE(popups<EightInnerGatesReadMe>().empty());
}

}  // namespace
}  // namespace kt::test
