// The decomposition and evolution screens on the growth fixtures: their lists, choices,
// checks and alerts, the bytes they send and what they show when the reply comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/DecomposeLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/GrowthPopups.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/UI/ScreenUI/ScreenTraining/TrainingTestKit.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

using kt::services::Wire;
using kt::services::WireReader;

// Adds to TrainingTest a way to open either screen and helpers that turn nodes and card groups
// into plain values. Both screens attach to hub, and what they choose and what it costs is kept in
// ReturnTrainingData::shared(), so many checks read that shared record and not the screen itself.
// Tests set up the document with addCard and addStack before opening, because the screens build
// their lists from it.
class GrowthScreensTest : public TrainingTest {
protected:
    // Two frames are stepped after attaching, so that a test reaches into the cells and labels
    // only once the screen has had frames to build and lay them out. openEvolution does the same.
    DecomposeLayer* openDecompose() {
        DecomposeLayer* screen = DecomposeLayer::instance();
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    // A cardId of 0 opens the screen with nothing chosen; another id opens it with that card
    // already selected.
    EvolutionLayer* openEvolution(int cardId) {
        EvolutionLayer* screen = EvolutionLayer::createWithHeroId(cardId);
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    static std::string text(engine::Node* root, const std::string& name) {
        auto* label = dynamic_cast<engine::LabelTTF*>(findByName(root, name));
        return label ? label->getString() : std::string("<none>");
    }
    // A template because the two collectGroups functions return different types: a Json::Value for
    // decomposition, a RecordGroups for evolution. The ids keep the group's order, so comparing
    // them checks the sorting as well as the membership.
    template <class Group>
    static std::vector<int> ids(const Group& group) {
        std::vector<int> out;
        for (const Json::Value& c : group) out.push_back(c["card_id"].asInt());
        return out;
    }
};

// ---- decomposition ---------------------------------------------------------------------------

TEST_F(GrowthScreensTest, DecompositionListsFreeCardsOfFourStarsUp) {
    addCard(card(1, 10101));              // 4 stars
    addCard(card(2, 10102));              // 3 stars: never listed
    addCard(card(3, 10103));              // 5 stars
    // The same 10101 as card 1, so the squad place is all that can keep it out of the list.
    Json::Value placed = card(4, 10101);  // in a squad: never listed
    placed["card_pos4"] = 2;
    addCard(placed);
    // Also a 10101, but its star step counts towards the group: 4 + 1 = 5 puts it with card 3 and
    // not with card 1.
    addCard(card(5, 10101, 60, 1));  // 4 + 1 stars
    // Called before a screen is opened: the grouping works from the document alone.
    const Json::Value groups = DecomposeLayer::collectGroups();
    // The groups run upwards here, four stars and then five. The evolution screen sorts its groups
    // the other way round.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(ids(groups[0]), std::vector<int>{1});
    EXPECT_EQ(ids(groups[1]), (std::vector<int>{3, 5}));
    // Emptied before the screen opens, so that it is built with nothing to list and shows its
    // "noCards" node.
    doc()["cardListJson"] = Json::Value(Json::objectValue);
    DecomposeLayer* screen = openDecompose();
    EXPECT_NE(findByName(screen->scrollView, "noCards"), nullptr);
}

TEST_F(GrowthScreensTest, DecompositionSummaryTruncatesAfterEachCard) {
    addCard(card(1, 10101));
    addCard(card(2, 10101));
    DecomposeLayer* screen = openDecompose();
    ASSERT_EQ(screen->cells.size(), 1u);
    EXPECT_FALSE(screen->decomposeButton->isTouchEnabled());
    tapNode(screen->cells[0]->faces[0]);
    tapNode(screen->cells[0]->faces[1]);
    EXPECT_EQ(ReturnTrainingData::shared()->chosenIds, (std::set<int>{1, 2}));
    // Two cards at 100 silver each.
    EXPECT_EQ(ReturnTrainingData::shared()->costSilver, 200);
    EXPECT_EQ(screen->summaryLabel->getString(), "Chosen 2, silver 200");
    // (int)(1 x 1.5 + 0) = 1, (int)(1 x 1.5 + 1) = 2; (int)(3 x 1.5) = 4, (int)(3 x 1.5 + 4) = 8.
    EXPECT_EQ(screen->materialsLabel->getString(), "Shard 2~8, Core 0");
    EXPECT_TRUE(screen->decomposeButton->isTouchEnabled());
    tapNode(screen->cells[0]->faces[1]);  // a second tap takes it back
    EXPECT_EQ(ReturnTrainingData::shared()->chosenIds, std::set<int>{1});
}

TEST_F(GrowthScreensTest, DecompositionPagesChooseAllAndCap) {
    for (int id = 1; id <= 17; ++id) addCard(card(id, 10101));  // pages of 12 and 5
    addCard(card(30, 10103));
    DecomposeLayer* screen = openDecompose();
    ASSERT_EQ(screen->cells.size(), 2u);
    GrowthCardCell* fours = screen->cells[0].get();
    EXPECT_EQ(fours->pageCount, 2);
    // Card 30 is chosen in the five-star cell first, to show that paging and choosing all in the
    // four-star cell leave it alone.
    tapNode(screen->cells[1]->faces[0]);  // another group's choice stays
    tapNode(fours->faces[0]);
    // Turning the page drops the choice made on the page being left, so card 1 goes and 30 stays.
    fours->nextButtDown();
    EXPECT_EQ(ReturnTrainingData::shared()->chosenIds, std::set<int>{30});  // the group's choice went
    fours->allChoiceDown();                                                 // the last page holds 5
    // The five cards of the last page and card 30 make 6, which is just within the limit of one
    // request.
    EXPECT_EQ(ReturnTrainingData::shared()->chosenIds.size(), 6u);
    // A mark stands on every frame: the page's five show, the empty places' stay hidden.
    ASSERT_EQ(fours->marks.size(), 12u);
    for (size_t t = 0; t < fours->marks.size(); ++t) EXPECT_EQ(fours->marks[t]->isVisible(), t < 5) << t;
    // With the whole page chosen, the same button takes the page back. It touches its own group's
    // cards, so 30 is still there.
    fours->allChoiceDown();
    EXPECT_EQ(ReturnTrainingData::shared()->chosenIds, std::set<int>{30});
    // A request holds six cards at most: a seventh is not taken.
    fours->upButtDown();
    // Card 30 still counts towards the limit: the first five taps bring the choice to six, and the
    // two after them are refused. The refused face must not get a mark either, or the screen would
    // show a card that is not in the request.
    for (size_t j = 0; j < 7; ++j) tapNode(fours->faces[j]);
    EXPECT_EQ(ReturnTrainingData::shared()->chosenIds.size(), DecomposeLayer::kMostCards);
    EXPECT_FALSE(fours->marks[6]->isVisible());
}

// Both lists judge a tap by each move: three points in moves of one are a tap, in one
// move a drag.
TEST_F(GrowthScreensTest, DecompositionAndEvolutionJudgeATapByEachMove) {
    addCard(card(1, 10101));
    DecomposeLayer* decompose = openDecompose();
    ASSERT_FALSE(decompose->cells.empty());
    engine::Vec2 at = worldCenter(decompose->cells[0]->faces[0]);
    // The last argument is the number of moves the distance is split into. One move covers all
    // three points and counts as a drag; with 3, each move covers one point and the touch still
    // counts as a tap.
    drag(at, at + engine::Vec2(0, 3), 1);
    EXPECT_TRUE(ReturnTrainingData::shared()->chosenIds.empty());
    drag(at, at + engine::Vec2(0, 3), 3);
    EXPECT_EQ(ReturnTrainingData::shared()->chosenIds, std::set<int>{1});
    // The first screen is taken down so that the next touches land on the evolution screen.
    hub->removeScreenUIChild(decompose);
    stepFrames(1);

    // Opened without a card, so the change of selectedCardId from 0 to 1 can come only from the
    // tap.
    EvolutionLayer* evolution = openEvolution(0);
    ASSERT_FALSE(evolution->cells.empty());
    // Measured again, since the cells of this screen have their own places.
    at = worldCenter(evolution->cells[0]->faces[0]);
    drag(at, at + engine::Vec2(0, 3), 1);
    EXPECT_EQ(evolution->selectedCardId, 0);
    drag(at, at + engine::Vec2(0, 3), 3);
    EXPECT_EQ(evolution->selectedCardId, 1);
}

TEST_F(GrowthScreensTest, DecompositionConfirmsChecksSilverAndSendsAscending) {
    addCard(card(9, 10101));
    addCard(card(3, 10101));
    DecomposeLayer* screen = openDecompose();
    // The second face is tapped before the first. The ids are kept in a std::set, so they are sent
    // in ascending order whatever the order of the taps.
    tapNode(screen->cells[0]->faces[1]);
    tapNode(screen->cells[0]->faces[0]);
    SentFrames sent;
    tapNode(screen->decomposeButton);
    MyAlertView* alert = lastAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getMessages().front(), "Decompose for 200 silver?");
    // Button 1 cancels. The choice survives it, which is why decomposeCard can be called again
    // below without new taps.
    press(alert, 1);
    EXPECT_TRUE(sent.frames().empty());
    // Less than the 200 needed. The silver is checked after the player confirms, so the question
    // still comes up and has to be answered before the refusal shows.
    doc()["silver"] = 150;
    screen->decomposeCard();
    press(lastAlert(), 0);
    EXPECT_TRUE(sent.frames().empty());  // too little silver
    doc()["silver"] = 5000;
    screen->decomposeCard();
    press(lastAlert(), 0);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"ho"});
    WireReader in(sent.frames()[0].payload);
    // The first integer is skipped unchecked; then come the number of cards and their ids.
    in.i32();
    EXPECT_EQ(in.i32(), 2);
    EXPECT_EQ(in.i32(), 3);
    EXPECT_EQ(in.i32(), 9);
    // None of these numbers is the new silver. The 4800 expected below is 5000 less the 200 of the
    // request, so the cost is taken off on this side, and the two chosen cards are removed from
    // the document along with it.
    dispatchReply("ho", 0, Wire().i32(1).i32(0).i32(950).i32(47145).i32(4).bytes);
    stepFrames(2);
    EXPECT_TRUE(doc()["cardListJson"].empty());
    EXPECT_TRUE(screen->cells.empty());
    EXPECT_EQ(rec()->getSilver(), 4800);
}

// ---- evolution -------------------------------------------------------------------------------

TEST_F(GrowthScreensTest, EvolutionListsAndViews) {
    addCard(card(1, 10101));         // 4 stars: evolves
    addCard(card(2, 10103, 60, 1));  // 6: advances
    addCard(card(3, 10103, 60, 3));  // at the last step: not listed
    addCard(card(4, 10102));         // 3 stars: not listed
    addCard(card(5, 10104, 60, 5));  // 6 + 5 = 11: above 10, first
    // The groups run from the highest star sum down: 11, 6, 4. Cards 3 and 4 appear in none of
    // them.
    const kt::grid::RecordGroups groups = EvolutionLayer::collectGroups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(ids(groups[0]), std::vector<int>{5});
    EXPECT_EQ(ids(groups[1]), std::vector<int>{2});
    EXPECT_EQ(ids(groups[2]), std::vector<int>{1});

    EvolutionLayer* screen = openEvolution(1);
    EXPECT_FALSE(screen->isAdvanceMode);
    EXPECT_EQ(text(screen->rightHead, "name"), "Blade II");
    EXPECT_EQ(text(screen->rightHead, "level"), "60");
    EXPECT_EQ(text(screen->costNode, "silverCost"), "1000");
    // Owned over needed: no stack has been added, so 0 of the 3 items.
    EXPECT_EQ(text(screen->costNode, "materialCount"), "0/3");
    EXPECT_EQ(screen->leftHead->portraitSheet(), "TP/10101_big.png.plist");
    screen->selectKeltoCard(2);
    EXPECT_TRUE(screen->isAdvanceMode);
    // The cost is looked up by the steps the card has already taken. Card 2 has taken one, so the
    // second entry applies.
    EXPECT_EQ(text(screen->costNode, "silverCost"), "200");  // "starStepSilverCost"[1]
    EXPECT_NE(findByName(screen->rightHead, "starStep"), nullptr);
    // An id of 0 clears the choice, and the left side shows a hint in place of a card.
    screen->selectKeltoCard(0);
    EXPECT_NE(findByName(screen->leftHead, "hint"), nullptr);
    // Opened again while up: the same screen with its choice.
    EXPECT_EQ(EvolutionLayer::createWithHeroId(1), screen);
    // The id given on the second call is ignored: the choice stays at 0 and does not become 1.
    EXPECT_EQ(screen->selectedCardId, 0);
}

TEST_F(GrowthScreensTest, EvolutionChecksInOrderThenKeepsAndSends) {
    // One level short of the 60 needed. The test then removes one obstacle at a time, in the order
    // the button checks them: choice, level, material, silver, and last the confirmation.
    addCard(card(1, 10101, 59));
    EvolutionLayer* screen = openEvolution(0);
    screen->evoBtnDown();
    EXPECT_EQ(lastAlert()->getMessages().front(), "Choose a card first");
    // Closed so that the next lastAlert() is the one raised by the next press.
    lastAlert()->closeAlertView();
    screen->selectKeltoCard(1);
    screen->evoBtnDown();
    EXPECT_EQ(lastAlert()->alertTag, "50498");
    EXPECT_EQ(lastAlert()->getMessages().front(), "Reach level 60 first");
    lastAlert()->closeAlertView();
    // Changed in the document under the open screen: the button reads the card's record again at
    // each press.
    doc()["cardListJson"]["1"]["card_level"] = 60;
    screen->evoBtnDown();
    // The level passes now, and with none of the 3 items owned the material check answers.
    EXPECT_EQ(lastAlert()->alertTag, "50499");
    press(lastAlert(), 0);  // the decomposition screen over this one
    stepFrames(1);
    EXPECT_NE(dynamic_cast<DecomposeLayer*>(hub->getScreenStack()->lastObject()), nullptr);
    hub->removeScreenUIChild(DecomposeLayer::existing());
    addStack(900, 47140, 3);
    // One short of the 1000 it costs.
    doc()["silver"] = 999;
    screen->evoBtnDown();
    EXPECT_EQ(lastAlert(), nullptr);  // the silver popup instead
    // Stays at -1 as long as no request has gone out; a refusal sets it back to -1 as well.
    EXPECT_EQ(screen->pendingActiveSkills, -1);
    doc()["silver"] = 5000;
    // Created after the failed checks, so it holds just the confirmed request.
    SentFrames sent;
    screen->evoBtnDown();
    EXPECT_EQ(lastAlert()->alertTag, "50512");
    press(lastAlert(), 0);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hn"});
    ReturnTrainingData* m = ReturnTrainingData::shared();
    // The card and its costs are kept at sending, because the "hn" reply here has no body that
    // could name them.
    EXPECT_EQ(m->targetCardId, 1);
    EXPECT_EQ(m->costSilver, 1000);
    EXPECT_EQ(m->costItemIndex, 47140);
    EXPECT_EQ(m->costItemCount, 3);
    // The reply: the success display for an evolution, no skill after it.
    dispatchReply("hn", 0);
    stepFrames(1);
    auto shown = onRoot<HoneShowLayer>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->kind, 2);
    EXPECT_EQ(shown[0]->value, 1);
    // The id is still 1, but the record is already the evolved one, 10201 in place of 10101, so
    // the reply has been applied before the display is built.
    EXPECT_EQ(shown[0]->record["card_index"].asInt(), 10201);
    // A skill popup would come after the display is closed, so its absence is checked only then.
    shown[0]->onClose();
    stepFrames(1);
    EXPECT_TRUE(onRoot<SkillActiveLayer>().empty());
    // Success clears the choice; a refusal leaves it.
    EXPECT_EQ(screen->selectedCardId, 0);
}

TEST_F(GrowthScreensTest, AdvanceAnnouncesTheSkillItSwitchedOn) {
    // activeSkills is read as bits. From 0 to 2 the second bit is new, giving 7002. From 0 to 3
    // both are new, and one popup names the first, 7001. From 1 to 1 nothing is new, so no popup
    // opens; skill 0 stands for that.
    struct Case {
        int before, after, skill;
    };
    for (const Case& c : {Case{0, 2, 7002}, Case{0, 3, 7001}, Case{1, 1, 0}}) {
        SCOPED_TRACE(c.after);
        // Displays and popups left on the root by the case before would spoil the counts below, so
        // the data, the layers and the screens are all cleared.
        reset();
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        stepFrames(2);
        Json::Value sage = card(2, 10103, 60, 1);
        sage["activeSkills"] = c.before;
        addCard(sage);
        addStack(901, 47141, 5);
        EvolutionLayer* screen = openEvolution(2);
        screen->advBtnDown();
        EXPECT_EQ(lastAlert()->alertTag, "50514");
        press(lastAlert(), 0);
        EXPECT_EQ(ReturnTrainingData::shared()->costSilver, 200);
        // The second integer is the card's activeSkills after the advance, to be compared with the
        // value held before the request.
        dispatchReply("hq", 0, Wire().i32(4800).i32(c.after).bytes);
        stepFrames(1);
        auto shown = onRoot<HoneShowLayer>();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->value, 2);
        shown[0]->onClose();
        stepFrames(1);
        auto popups = onRoot<SkillActiveLayer>();
        if (c.skill == 0) {
            EXPECT_TRUE(popups.empty());
        } else {
            ASSERT_EQ(popups.size(), 1u);
            EXPECT_EQ(popups[0]->skillId, c.skill);
            EXPECT_EQ(popups[0]->cardId, 2);
        }
    }
}

TEST_F(GrowthScreensTest, RefusedEvolutionShowsNothingOnALaterChange) {
    addCard(card(1, 10101));
    addStack(900, 47140, 3);
    EvolutionLayer* screen = openEvolution(1);
    screen->evoBtnDown();
    press(lastAlert(), 0);
    // A non-zero status refuses the request. Clearing pendingActiveSkills here is what keeps the
    // next cards message from being taken for the answer.
    dispatchReply("hn", 503);
    EXPECT_EQ(screen->pendingActiveSkills, -1);
    // A decomposition elsewhere posts 65: no success display.
    TMMessageManager::shared()->postMessage(kt::msg::kCardsChanged);
    stepFrames(1);
    EXPECT_TRUE(onRoot<HoneShowLayer>().empty());
    EXPECT_EQ(screen->selectedCardId, 1);
    // Nor does a 65 while a request is out that left the card as it was.
    screen->evoBtnDown();
    // A request is pending again, but a message posted by hand changes no record. The display
    // needs both a request that is out and a card that has changed.
    press(lastAlert(), 0);
    TMMessageManager::shared()->postMessage(kt::msg::kCardsChanged);
    stepFrames(1);
    EXPECT_TRUE(onRoot<HoneShowLayer>().empty());
}

}  // namespace
}  // namespace kt::test
