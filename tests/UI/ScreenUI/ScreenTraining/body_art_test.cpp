// The body-art screen and its popups: the level cap, the checks before a training, what a
// card shows at each experience, the "hh" bytes and the trainings left counted off by the
// reply, the level-up popup, the critical banner, the card list and the squad screen's
// entrance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/MyFightNotice.h"
#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtInheritLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtPopups.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EvolutionLayer.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/TMProgressBar.h"
#include "tests/UI/ScreenUI/ScreenTraining/CardGrowthTestKit.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

using kt::services::Wire;
using kt::services::WireReader;

// Drives the body-art screen through its button handlers, answers its requests with dispatchReply,
// and reads the outcome from the card record, the screen's fields and the toasts, alerts and
// popups. A test puts its cards into the record before opening the screen. Tests that run several
// cases close every screen between them, because the hub and its stacks last for the whole test.
class BodyArtTest : public CardGrowthTest {
protected:
    void SetUp() override {
        CardGrowthTest::SetUp();
        // Both counters start equal and above zero, so a training isn't refused for its count and
        // a drop in the wrong counter shows.
        doc()["bodySkillTrainTimes"] = 3;
        doc()["bodySkillVipTrainTimes"] = 3;
    }
    // id is the owned card's key in the record and hero its index in the hero table. A second call
    // with the same id replaces the card, which the looped tests rely on with 9001.
    Json::Value& addTrained(int id, int hero, int exp, int step = 0, int renewals = 0) {
        Json::Value c = card(id, hero, 60, step);
        c["toughExp"] = exp;
        c["renewal_times"] = renewals;
        return addCard(c);
    }
    // With cardId 0 the screen keeps the card it picked by itself from the selected squad slot, or
    // none.
    BodyArtLayer* open(int cardId = 0) {
        BodyArtLayer* screen = BodyArtLayer::create();
        hub->addScreenUiChild(screen);
        stepFrames(2);
        if (cardId) screen->selectKeltoCard(cardId);
        return screen;
    }
    static std::string text(engine::Node* root, const std::string& name) { return textOf(findByName(root, name)); }
    // The body of a training reply: the card, its total experience after the training (not the
    // gain), then two fixed numbers that no test here reads back.
    static Wire hh(int card, int exp) { return Wire().ints({card, exp, 4000, 480}); }
};

TEST_F(BodyArtTest, CapComesFromRebirthsThenStarStepsThenTheHero) {
    struct Case {
        int renewals, step, cap;
    };
    // The first row is the hero's own cap of 8. Star step 1 gives 6, so a star step replaces the
    // hero's cap even when it is lower. The last row has both 2 rebirths and step 3 and gives 10,
    // not the 9 of step 3, so rebirths win.
    const Case cases[] = {{0, 0, 8}, {0, 1, 6}, {0, 3, 9}, {1, 0, 9}, {2, 3, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.renewals) + " rebirths, step " + std::to_string(c.step));
        // The qualifier is needed: the new variable's name already hides the fixture's card()
        // inside its own initializer.
        Json::Value card = BodyArtTest::card(1, 10101, 60, c.step);
        card["renewal_times"] = c.renewals;
        EXPECT_EQ(BodyArtLayer::capOf(card), c.cap);
    }
}

TEST_F(BodyArtTest, WhatACardShowsAtItsExperience) {
    struct Case {
        int exp;
        std::string level, value, next;
        int barValue, barMax;
    };
    // The bar counts from the start of the current level. Level 2 runs from 300 to 600, so 450
    // shows 150 of 300, and 50 is halfway through the 100 of level 0. The value is ten times the
    // level. At level 10 no row follows, so the bar is 0 of 0 and the text changes.
    const Case cases[] = {
        {450, "2", "20", "Next : 30", 150, 300},
        {5500, "10", "100", "Body art at its peak", 0, 0},
        {50, "0", "0", "Next : 10", 50, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        addTrained(9001, 10101, c.exp);
        BodyArtLayer* screen = open(9001);
        EXPECT_EQ(text(screen->cardHolder, "levelValue"), c.level);
        EXPECT_EQ(text(screen->cardHolder, "bodyValue"), c.value);
        EXPECT_EQ(text(screen->cardHolder, "nextLevel"), c.next);
        auto* bar = dynamic_cast<TMProgressBar*>(findByName(screen->cardHolder, "expBar"));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getProgressMax(), c.barMax);
        EXPECT_EQ(bar->getProgress(), c.barValue);
        hub->closeScreenChildrens();
        stepFrames(2);
    }
}

TEST_F(BodyArtTest, ChecksBeforeATraining) {
    addTrained(1, 10101, 600);      // level 3, cap 8: trains
    addTrained(2, 10108, 5500);     // level 10 = cap 10 = every row
    addTrained(3, 10101, 3600);     // level 8 = cap 8
    addTrained(4, 10101, 4500, 3);  // level 9 = cap 9 at the top star step
    // Listens from before the screen opens, so the empty check further down covers every refused
    // attempt.
    SentFrames sent;
    BodyArtLayer* screen = open();
    screen->silverButtDown();
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"Choose a card first"});

    screen->selectKeltoCard(2);
    // Card 2 has no higher row to reach, so a toast ends the matter and no advance is offered.
    screen->silverButtDown();
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"Body art at its top"});

    screen->selectKeltoCard(4);
    screen->goldButtDown();
    MyAlertView* top = lastAlert();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getMessages().front(), "Body art at its top");
    // Card 4 is at its top star step, so there is nothing to advance to. Without a delegate the
    // alert's buttons start nothing.
    EXPECT_EQ(top->getDelegate(), nullptr);
    top->closeAlertView();

    screen->selectKeltoCard(3);
    screen->silverButtDown();
    MyAlertView* advance = lastAlert();
    ASSERT_NE(advance, nullptr);
    // Card 3 is at its cap but can still gain a star step, so this alert offers the advance;
    // button 0 accepts it.
    EXPECT_EQ(advance->alertTag, "50486");
    press(advance, 0);  // level 10, below 20
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"Reach level 20 first"});
    EXPECT_TRUE(sent.frames().empty());
    // Exactly the required level is enough.
    doc()["level"] = 20;
    screen->silverButtDown();
    press(lastAlert(), 0);
    stepFrames(2);
    EvolutionLayer* evolution = topScreen<EvolutionLayer>();
    ASSERT_NE(evolution, nullptr);
    EXPECT_EQ(evolution->selectedCardId, 3);
    // Accepting the advance takes the body-art screen off the stack instead of leaving it under
    // the evolution screen.
    for (unsigned i = 0; i < hub->getScreenStack()->count(); ++i)
        EXPECT_EQ(dynamic_cast<BodyArtLayer*>(hub->getScreenStack()->objectAtIndex(i)), nullptr);

    BodyArtLayer* again = open(1);
    again->goldButtDown();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hh"});
    // The first number is skipped. The two after it are both 1 for card 1 trained with the gold
    // button.
    WireReader in(sent.frames()[0].payload);
    in.i32();
    EXPECT_EQ(in.i32(), 1);
    EXPECT_EQ(in.i32(), 1);
}

TEST_F(BodyArtTest, AStarStepLevelOfAnotherTypeInAnUpdatedTableReadsAsNoLimit) {
    // A hot update may replace the configuration with anything; the advance asks no more.
    for (const char* value : {R"("20")", "[20]", "1e300", "-1e300"}) {
        SCOPED_TRACE(value);
        // Each round rebuilds the tables, so the value of the round before doesn't linger. The
        // fixture's player is at level 10, which decides what each limit does.
        mergeTables({{"config", json(std::string(R"({"starStepLimtLevel": )") + value + "}")}});
        addTrained(3, 10101, 3600);  // level 8 = cap 8
        BodyArtLayer* screen = open(3);
        screen->silverButtDown();
        MyAlertView* advance = lastAlert();
        ASSERT_NE(advance, nullptr);
        ASSERT_EQ(advance->alertTag, "50486");
        press(advance, 0);
        stepFrames(2);
        // The string and the array read as no limit, and -1e300 ends at the lowest int, which
        // level 10 passes. 1e300 ends at the highest int, which no level reaches, so that round
        // gets the toast and no evolution screen.
        const bool huge = std::string(value) == "1e300";
        EXPECT_EQ(topScreen<EvolutionLayer>() != nullptr, !huge);
        EXPECT_EQ(takeToasts().size(), huge ? 1u : 0u) << "a level past the int range saturates";
        hub->closeScreenChildrens();
        stepFrames(2);
    }
}

TEST_F(BodyArtTest, TrainingsLeftDropOnlyWhenTheReplyConfirmsTheKind) {
    addTrained(9001, 10101, 250);
    BodyArtLayer* screen = open(9001);
    SentFrames sent;
    doc()["silver"] = 50;  // the normal training costs 100
    screen->silverButtDown();
    // 50 silver against a cost of 100 opens the shortage popup, and nothing is sent.
    EXPECT_NE(NotEnoughLayer::existing(), nullptr);
    hub->removeAllGameLayerChildren();
    EXPECT_TRUE(sent.frames().empty());
    doc()["silver"] = 5000;
    screen->silverButtDown();
    EXPECT_EQ(rec()->get_bodySkillTrainTimes(), 3);  // not before the reply
    // A reply with a status other than 0 takes no training off, and the next request still goes
    // out.
    dispatchReply("hh", 1);
    EXPECT_EQ(rec()->get_bodySkillTrainTimes(), 3);
    screen->goldButtDown();
    dispatchReply("hh", 0, hh(9001, 260).bytes);
    // The reply body doesn't name the kind of training, yet the elite counter alone drops, from 3
    // to 2, because the gold button sent the request.
    EXPECT_EQ(rec()->get_bodySkillVipTrainTimes(), 2);
    EXPECT_EQ(rec()->get_bodySkillTrainTimes(), 3);
    EXPECT_EQ(textOf(screen->eliteCounter->getNumberLabel()), "2");
    doc()["bodySkillTrainTimes"] = 0;
    screen->silverButtDown();
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"No normal trainings left"});
    doc()["bodySkillVipTrainTimes"] = 0;
    screen->goldButtDown();
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"No elite trainings left"});
    // One silver request, which failed, and one gold request. The attempts stopped by the silver
    // check or an empty counter sent nothing.
    EXPECT_EQ(sent.count("hh"), 2u);
}

TEST_F(BodyArtTest, AReplyShowsOneLevelUpAndTheCriticalMultiple) {
    struct Case {
        int from, to;
        int popupLevel;        // 0: no popup
        std::string multiple;  // empty: no banner
    };
    // A training gives 50 experience and the multiple is the gain divided by 50, rounded down: 400
    // gives 8, 150 gives 3, 50 gives 1, and 49 gives 0, so no banner. Going from 250 to 650 passes
    // the starts of level 2 (300) and level 3 (600), yet one popup shows the level reached. 300 to
    // 450 stays in level 2.
    const Case cases[] = {{250, 650, 3, "8"}, {300, 450, 0, "3"}, {300, 349, 0, ""}, {300, 350, 0, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        addTrained(9001, 10101, c.from);
        BodyArtLayer* screen = open(9001);
        screen->silverButtDown();
        dispatchReply("hh", 0, hh(9001, c.to).bytes);
        EXPECT_EQ(cardOf(9001)["toughExp"].asInt(), c.to);
        EXPECT_EQ(screen->experience, c.to);
        auto levelUps = popups<BodyLevelUp>();
        // The count matters as much as the level: two levels gained at once must not stack two
        // popups.
        ASSERT_EQ(levelUps.size(), c.popupLevel ? 1u : 0u);
        if (c.popupLevel) {
            EXPECT_EQ(levelUps[0]->shownLevel, c.popupLevel);
            // Ten per level, so level 3 shows 30.
            EXPECT_EQ(textOf(findByName(levelUps[0], "newValue")), "30");
        }
        auto* banner = dynamic_cast<MyFightNotice*>(findByName(screen, "critical"));
        EXPECT_EQ(banner != nullptr, !c.multiple.empty());
        if (banner) {
            EXPECT_EQ(textOf(banner->getTitle()), c.multiple);
        }
        // popups() searches the whole popup stack, so a popup left from this round would spoil the
        // count of the next.
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        stepFrames(2);
    }
    // No experience a training: never a banner.
    mergeTables({{"config", json(R"({"bodySkill": {"onetimesExp": 0}})")}});
    addTrained(9001, 10101, 300);
    BodyArtLayer* screen = open(9001);
    screen->silverButtDown();
    // A gain of 600 would be a multiple of 12 at 50 a training. With 0 a training there is no
    // multiple to work out, and the reply must still be handled.
    dispatchReply("hh", 0, hh(9001, 900).bytes);
    EXPECT_EQ(findByName(screen, "critical"), nullptr);
}

TEST_F(BodyArtTest, ListGroupsPagesAndTaps) {
    // Cards are grouped by the hero's stars plus the star step, highest first. Hero 10103 has 5
    // stars and 10102 has 3, which gives groups of 9, 6 and 4 stars.
    for (int id = 1; id <= 9; ++id) addTrained(id, 10103, 0, 4);  // 5 + 4 = 9
    addTrained(20, 10103, 0, 1);                                  // 6
    addTrained(30, 10102, 0, 1);                                  // 3 + 1 = 4: listed, not picked
    addTrained(40, 10102, 0);                                     // 3: not listed
    BodyArtLayer* screen = open();
    ASSERT_EQ(screen->cells.size(), 3u);
    EXPECT_EQ(screen->cells[0]->size(), 9);
    // A page holds 8 faces, so nine cards need two pages and the second shows the one left over.
    EXPECT_EQ(screen->cells[0]->pageCount, 2);
    EXPECT_EQ(screen->cells[1]->size(), 1);
    EXPECT_EQ(screen->cells[2]->size(), 1);
    EXPECT_EQ(screen->cells[0]->faceFrames[0]->getTutorialTag(), 100059);
    screen->cells[0]->nextButtDown();
    EXPECT_EQ(screen->cells[0]->faces.size(), 1u);

    PageOfCard* low = screen->cells[2]->faces[0];
    // Hands the point straight to the hit test, past the touch dispatcher, so the rules for moving
    // fingers and the marker play no part here.
    screen->checkByCollideCard(worldCenter(low));
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"Four stars and up only"});
    // The refused card must not become the chosen one; 0 means none is chosen.
    EXPECT_EQ(screen->cardId, 0);
    PageOfCard* six = screen->cells[1]->faces[0];
    screen->checkByCollideCard(worldCenter(six));
    EXPECT_EQ(screen->cardId, 20);
    ASSERT_NE(six->getChildByName("selection"), nullptr);
    EXPECT_TRUE(six->getChildByName("selection")->isVisible());
}

TEST_F(BodyArtTest, OnlyAStillTapUnderTheMarkerChooses) {
    addTrained(20, 10103, 0, 1);
    BodyArtLayer* screen = open();
    ASSERT_EQ(screen->cells.size(), 1u);
    SelectableCardCell* cell = screen->cells[0].get();
    const engine::Vec2 face = worldCenter(cell->faces[0]);
    touchDown(face);
    // A move of 5 between press and release is enough to make the touch a drag, though it ends on
    // the same face.
    touchMove(face + engine::Vec2(0, 5));
    touchUp(face + engine::Vec2(0, 5));
    EXPECT_EQ(screen->cardId, 0);
    // The face lifted to the marker's height: a tap there is above the list.
    const float marker = worldCenter(screen->layoutMarker).y;
    const float at = cell->getPositionY();
    // Moves the cell so that the face's centre lies 1 above the marker. With the marker at 300 and
    // the face at 100 the cell rises by 201 and the face ends at 301.
    cell->setPositionY(at + marker + 1 - face.y);
    tap(worldCenter(cell->faces[0]));
    EXPECT_EQ(screen->cardId, 0);
    // Back in place, the same face takes the tap, so the refusal above came from its height alone.
    cell->setPositionY(at);
    tap(face);
    EXPECT_EQ(screen->cardId, 20);
}

TEST_F(BodyArtTest, OpensOnTheSelectedSlotsCard) {
    Json::Value placed = card(9001, 10101);
    // A card's position is stored as slot plus 1, with 0 for a card not placed: 2 here is slot 1,
    // and the weak card's 1 is slot 0. Squad group 0 is current in this fixture, so card_pos0 is
    // the field that counts.
    placed["card_pos0"] = 2;
    addCard(placed);
    Json::Value weak = card(9002, 10102);
    weak["card_pos0"] = 1;
    addCard(weak);
    root->set_currentSelectedKeltoSlot(1);
    EXPECT_EQ(open()->cardId, 9001);
    root->set_currentSelectedKeltoSlot(0);
    BodyArtLayer* none = open();
    // Slot 0 does hold a card, but its hero has 3 stars and no star step, so the screen opens with
    // none chosen and a training asks for one.
    EXPECT_EQ(none->cardId, 0);
    none->goldButtDown();
    EXPECT_EQ(takeToasts(), std::vector<std::string>{"Choose a card first"});
}

TEST_F(BodyArtTest, ClosingRedrawsTheSquadScreenOnlyWhileItIsOnStage) {
    addCard(card(9001, 10101));
    const engine::RefPtr<SquadLayer> squad(SquadLayer::instance());  // kept once it leaves the stage
    squad->initSquadLayer(0);
    hub->showScreen(squad.get());
    // The order matters: the first round ends by closing the squad screen, which sets up the
    // second.
    for (bool onStage : {true, false}) {
        SCOPED_TRACE(onStage ? "squad screen shown" : "squad screen off stage");
        stepFrames(2);
        ASSERT_EQ(squad->isRunning(), onStage);
        engine::RefPtr<engine::Layer> pageBefore(squad->pageNode);  // held, so a new one cannot reuse its address
        BodyArtLayer* screen = open();
        // What the screen did shows on the squad page: a page of the record as it was is kept.
        ReturnBaseData::instance()->setSilver(ReturnBaseData::instance()->getSilver() + 1);
        screen->onClose();
        stepFrames(2);
        // The page is built anew while the squad screen is running. Off stage the old page must
        // stay, though the silver changed there too.
        EXPECT_EQ(squad->pageNode != pageBefore.get(), onStage);
        // With the body-art screen gone the squad screen is the current one. The frames at the top
        // of the next round let it leave the stage before isRunning is checked.
        if (onStage) hub->closeCurrentScreen();
    }
}

TEST_F(BodyArtTest, InheritanceStartsEmptyAndSendsOnlyWithBothCards) {
    addTrained(1, 10101, 600);
    addTrained(2, 10101, 0);
    BodyArtLayer* screen = open(2);
    // A source left over from an earlier visit; opening the inheritance screen must clear it, or a
    // card nobody chose here could be used.
    ReturnTrainingData::shared()->inheritSourceId = 7;
    screen->bodyArtInheritBtnDown();
    stepFrames(2);
    BodyArtInheritLayer* inherit = topScreen<BodyArtInheritLayer>();
    ASSERT_NE(inherit, nullptr);
    EXPECT_EQ(ReturnTrainingData::shared()->inheritSourceId, 0);
    SentFrames sent;
    addStack(50, 47150, 3);  // the inheritance item a 4-star target takes
    inherit->chooseSource(1);
    // A source without a target is refused, and the codes checked below show that nothing was sent
    // for it.
    EXPECT_FALSE(inherit->checkAndSend(0));
    inherit->chooseTarget(2);
    EXPECT_TRUE(inherit->checkAndSend(0));
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"hx"});
    dispatchReply("hx", 0, Wire().ints({4000, 47140, 0, 600}).bytes);
    EXPECT_EQ(ReturnTrainingData::shared()->inheritSourceId, 0);
    EXPECT_EQ(ReturnTrainingData::shared()->inheritTargetId, 0);
    // Card 2 takes over the 600 that card 1 had, which is also the last number of the reply. Both
    // choices are cleared, so a second send needs new ones.
    EXPECT_EQ(cardOf(2)["toughExp"].asInt(), 600);
    // The body-art screen lies under the inheritance screen with card 2 chosen and must follow the
    // change without being opened again.
    EXPECT_EQ(screen->experience, 600);
}

TEST_F(BodyArtTest, HelpPopupStacksItsTextsAndIgnoresTapsOnItsPanel) {
    BodyArtLayer* screen = open();
    tapNode(screen->helpButton);
    stepFrames(30);  // past the pop-in
    auto helps = popups<BodyArtThing>();
    ASSERT_EQ(helps.size(), 1u);
    BodyArtThing* help = helps[0];
    engine::Node* texts[3] = {findByTag(help->panel, 0), findByTag(help->panel, 1), findByTag(help->panel, 2)};
    for (engine::Node* t : texts) ASSERT_NE(t, nullptr);
    EXPECT_GT(texts[1]->getPositionY(), texts[2]->getPositionY());
    const float h0 = texts[0]->getContentSize().height, h1 = texts[1]->getContentSize().height;
    const float panelH = help->panel->getContentSize().height;
    // The texts stack down from 85% of the panel's height, each by its own height plus 10, and the
    // second is raised by 20. With a panel of 400 and texts 60 and 40 high, the first is at 340 -
    // 70 = 270 and the second at 270 - 50 + 20 = 240.
    EXPECT_FLOAT_EQ(texts[0]->getPositionY(), 0.85f * panelH - (h0 + 10));
    EXPECT_FLOAT_EQ(texts[1]->getPositionY(), 0.85f * panelH - (h0 + 10) - (h1 + 10) + 20);
    tapNode(help->panel);
    // Long enough for a closing popup to be gone, so finding it still there means that the tap on
    // the panel was ignored.
    stepFrames(30);
    EXPECT_EQ(popups<BodyArtThing>().size(), 1u);
    // A point near the screen's corner, outside the panel, where a tap closes the popup.
    tap(engine::Vec2(2, 2));
    stepFrames(30);
    EXPECT_TRUE(popups<BodyArtThing>().empty());
}

TEST_F(BodyArtTest, LevelUpPopupTakesTheHerosOwnPictureWithoutPid) {
    struct Case {
        int hero;
        std::string frame;
    };
    // Hero 10102 has a picture id of its own, 1203, and the file is named after that. The other
    // two have none and fall back to the hero index.
    const Case cases[] = {{10101, "10101_big.png"}, {10102, "1203_big.png"}, {10103, "10103_big.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        engine::RefPtr<BodyLevelUp> popup = engine::adopt(new BodyLevelUp());
        // The popup is built by itself, without the hub or a reply. Level 4 makes the new value 40
        // whichever hero is shown.
        ASSERT_TRUE(popup->init(4, 1, c.hero));
        auto* picture = dynamic_cast<engine::Sprite*>(findByName(popup.get(), "bigPicture"));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getPictureName(), c.frame);
        EXPECT_EQ(textOf(findByName(popup.get(), "newValue")), "40");
    }
}

}  // namespace
}  // namespace kt::test
