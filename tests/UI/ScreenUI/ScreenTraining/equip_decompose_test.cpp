// The equipment decomposition on the forge fixtures: which pieces it lists in what groups,
// the choice by taps, select-all and page turns, the cost and yield texts, the request's
// ids and what its reply leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/EquipDecomposeLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipEvolutionLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/UI/ScreenUI/ScreenTraining/TrainingTestKit.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {
namespace {

using kt::services::Wire;
using kt::services::WireReader;

// Exercises the decomposition screen from the list it builds to the document its reply leaves
// behind. Pieces are written into the player document first, since open() builds the cells from
// what is there. Taps on faces then fill the chosen ids in the shared ReturnEquipOperationData,
// from which the texts, the cost and the request follow. A confirmed request waits for a reply
// dispatched by the test, which removes the pieces, adds the material and rebuilds the list.
// Because those ids live outside the screen, several tests check them as well as the marks.
class EquipDecomposeTest : public TrainingTest {
protected:
    const char* resourceRoot() const override { return "forge"; }
    // Makes a spare piece: all six position fields are 0, and a test that wants it worn sets one
    // of them. The assignment returns the stored entry, so changes through the result reach the
    // document.
    Json::Value& addPiece(int id, int index, int step = 0, int type = 0) {
        Json::Value p;
        p["props_id"] = id;
        p["props_index"] = index;
        p["props_type"] = type;
        p["props_level"] = 10;
        p["starStep"] = step;
        for (int g = 0; g <= 5; ++g) p["props_pos" + std::to_string(g)] = 0;
        return doc()["propsListJson"][std::to_string(id)] = p;
    }
    // The screen comes from instance(), not a create call, and the two frames let it build its
    // cells before a test touches them.
    EquipDecomposeLayer* open() {
        EquipDecomposeLayer* screen = EquipDecomposeLayer::instance();
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    // Hides the kit's press to add a frame, so whatever the answer opens or removes has settled
    // before the next check.
    void press(MyAlertView* alert, int button) {
        TrainingTest::press(alert, button);
        stepFrames(1);
    }
    // A face is found by its place on the page, 0 for the first, used as the child's tag. Its
    // position is relative to the cell and has to be turned into world space before the tap.
    static void tapFace(PagedCardCell* cell, int k) {
        tap(cell->convertToWorldSpace(cell->getChildByTag(k)->getPosition()));
    }
    // Reduces each group to its ids and keeps both orders, that of the groups and that within
    // them, so one comparison covers the whole list.
    static std::vector<std::vector<int>> ids(const Json::Value& groups) {
        std::vector<std::vector<int>> out;
        for (const Json::Value& g : groups) {
            out.emplace_back();
            for (const Json::Value& p : g) out.back().push_back(p["props_id"].asInt());
        }
        return out;
    }
    // Copies the ids out in the container's own order; comparing with a list such as {5} thus
    // checks content and order together.
    static std::vector<int> chosen() {
        const auto& s = ReturnEquipOperationData::shared()->chosenIds;
        return {s.begin(), s.end()};
    }
};

TEST_F(EquipDecomposeTest, ListsSparePiecesOfFourStarsUpFewestFirst) {
    addPiece(1, 40301)["props_pos4"] = 9;  // worn: never listed
    addPiece(2, 45301, 0, 1);              // 3 in all: not listed
    addPiece(3, 45301, 1, 1);              // 3 + 1: the first group
    addPiece(4, 40301);                    // 4
    addPiece(5, 40302);                    // 5
    addPiece(6, 40301, 1);                 // 4 + 1: shares the 5s' group
    addPiece(7, 42301, 0, 33);             // 6
    // Total stars are the item's own plus its steps, and 4 is the least that is listed. The item
    // index decides the order inside a group, not the id: 45301 puts piece 3 before piece 4, and
    // 40302 puts piece 5 before piece 6.
    addPiece(8, 46301, 0, 5);              // not equipment it takes
    // In a group: the higher item index first.
    EXPECT_EQ(ids(EquipDecomposeLayer::collectGroups()), (std::vector<std::vector<int>>{{3, 4}, {5, 6}, {7}}));

    EquipDecomposeLayer* screen = open();
    // Piece 5 has no step while piece 6 of the same group has one, so a badge here would mean the
    // header was taken from the wrong piece.
    ASSERT_EQ(screen->cells.size(), 3u);
    // The header is its first piece's: the Great Axe's, without a step badge.
    EXPECT_EQ(findByName(screen->cells[1].get(), "stepBadge"), nullptr);
    EXPECT_FALSE(screen->decomposeButton->isTouchEnabled());
    // Each header stands under the cell before.
    EXPECT_GT(screen->cells[0]->barY(), screen->cells[1]->barY());
    EXPECT_GT(screen->cells[1]->barY(), screen->cells[2]->barY());
}

TEST_F(EquipDecomposeTest, NothingToDecomposeSaysSo) {
    // Three stars in all, one below the limit, so the document holds a piece and the list is still
    // empty.
    addPiece(2, 45301, 0, 1);
    EquipDecomposeLayer* screen = open();
    EXPECT_TRUE(screen->cells.empty());
    EXPECT_EQ(textOf(findByName(screen->scrollView, "nothing")), "Nothing to decompose");
}

TEST_F(EquipDecomposeTest, CostAndYieldFollowTheChoice) {
    addPiece(4, 40301);         // 100 silver, Forge Iron 1-3
    addPiece(5, 40302);         // 200, Forge Gem 2-2
    addPiece(7, 42301, 0, 33);  // 300, another item
    EquipDecomposeLayer* screen = open();
    // One cell for each star total, 4, 5 and 6, so cells 0, 1 and 2 hold pieces 4, 5 and 7.
    ASSERT_EQ(screen->cells.size(), 3u);
    tapFace(screen->cells[0].get(), 0);
    EXPECT_EQ(screen->summaryLabel->getString(), "Chosen 1, silver 100");
    EXPECT_EQ(screen->yieldLabel->getString(), "Forge Iron 1~3, Forge Gem 0");
    EXPECT_TRUE(screen->decomposeButton->isTouchEnabled());
    tapFace(screen->cells[1].get(), 0);
    EXPECT_EQ(screen->yieldLabel->getString(), "Forge Iron 1~3, Forge Gem 2") << "equal sums show one number";
    tapFace(screen->cells[2].get(), 0);
    // The sum is 100 + 200 + 300 = 600. The third piece yields neither of the two named materials,
    // so the yield text must stay as it was.
    EXPECT_EQ(screen->summaryLabel->getString(), "Chosen 3, silver 600") << "another item adds its cost only";
    EXPECT_EQ(screen->yieldLabel->getString(), "Forge Iron 1~3, Forge Gem 2");
    // The shared cost must agree with the label.
    EXPECT_EQ(ReturnEquipOperationData::shared()->costSilver, 600);
    // A second tap on a face takes its piece out again, which has to bring the sums back to 0 and
    // lock the button.
    for (int c = 0; c < 3; ++c) tapFace(screen->cells[static_cast<size_t>(c)].get(), 0);
    EXPECT_TRUE(chosen().empty());
    EXPECT_EQ(screen->summaryLabel->getString(), "Chosen 0, silver 0");
    EXPECT_FALSE(screen->decomposeButton->isTouchEnabled());
}

TEST_F(EquipDecomposeTest, SelectAllAndPageTurns) {
    // A page holds twelve faces, so ids 10 to 23 fill one page and leave two pieces for the
    // second.
    for (int id = 10; id < 24; ++id) addPiece(id, 40301);  // 14 of four stars: two pages
    addPiece(5, 40302);
    EquipDecomposeLayer* screen = open();
    ASSERT_EQ(screen->cells.size(), 2u);
    EquipDecomposeCell* fours = screen->cells[0].get();
    ASSERT_EQ(fours->pageCount, 2);
    // Piece 5 belongs to the other group and stays chosen through all the steps below, showing
    // that select-all and page turns touch their own group only.
    tapFace(screen->cells[1].get(), 0);

    fours->allChoiceDown();
    EXPECT_EQ(chosen().size(), 13u) << "the page's twelve and the other group's one";
    EXPECT_TRUE(fours->allMark->isVisible());
    fours->allChoiceDown();
    EXPECT_EQ(chosen(), std::vector<int>{5}) << "again: none of the page";
    EXPECT_FALSE(fours->marks[0]->isVisible());

    // Unticking one piece hides select-all.
    fours->allChoiceDown();
    // From 13 chosen, one tap leaves 12: eleven of this page and piece 5.
    tapFace(fours, 3);
    EXPECT_FALSE(fours->allMark->isVisible());
    EXPECT_FALSE(fours->marks[3]->isVisible());
    EXPECT_EQ(chosen().size(), 12u);

    // A page turn drops the whole group; other groups keep theirs.
    fours->nextButtDown();
    EXPECT_EQ(fours->currentPage, 2);
    EXPECT_EQ(chosen(), std::vector<int>{5});
    // Piece 5 alone costs 200, so the summary was worked out anew after the page turn and not left
    // at the old sum.
    EXPECT_EQ(screen->summaryLabel->getString(), "Chosen 1, silver 200");
    // The second page has pieces in places 0 and 1 only, so this tap takes the last of the
    // fourteen.
    tapFace(fours, 1);
    EXPECT_EQ(chosen().size(), 2u);
    fours->upButtDown();
    EXPECT_EQ(chosen(), std::vector<int>{5}) << "all pages of the group";
    for (engine::Sprite* m : fours->marks) EXPECT_FALSE(m->isVisible());
    // An empty place of the last page does nothing.
    fours->nextButtDown();
    // Place 5 is beyond the two pieces of this page; the tap must neither choose anything nor read
    // past the group's end.
    tapFace(fours, 5);
    EXPECT_EQ(chosen(), std::vector<int>{5});
}

TEST_F(EquipDecomposeTest, OneStarGroupsCarryTheTutorialTags) {
    // Three steps lift a one-star item to a total of 4, just enough to be listed.
    addPiece(1, 40001, 3);
    addPiece(2, 40001, 3);
    EquipDecomposeLayer* screen = open();
    ASSERT_EQ(screen->cells.size(), 1u);
    EXPECT_EQ(screen->cells[0]->getChildByTag(0)->getTutorialTag(), 100023);
    // The tags count up with the place, 100023 + 2 = 100025. Only two pieces exist, so the third
    // place needs its node and tag even while it is empty.
    EXPECT_EQ(screen->cells[0]->getChildByTag(2)->getTutorialTag(), 100025);
}

TEST_F(EquipDecomposeTest, ConfirmsChecksSilverSendsAscendingAndRebuilds) {
    // Faces are tapped in cell order, by stars, which is 30, 4, 17. The request must carry 4, 17,
    // 30, so the order of the taps cannot leak into it.
    addPiece(30, 40301);
    addPiece(4, 40302);
    addPiece(17, 42301, 0, 33);
    addStack(900, 47198, 2);
    // A gem set in piece 17, which is about to go; it must be freed and not left pointing at a
    // missing item.
    Json::Value gem;
    gem["gem_id"] = 501;
    gem["gem_itemid"] = 17;
    gem["gem_pos"] = 1;
    doc()["gemListJson"]["501"] = gem;
    EquipDecomposeLayer* screen = open();
    for (auto& cell : screen->cells) tapFace(cell.get(), 0);
    SentFrames sent;
    screen->decomposeCard();
    EXPECT_EQ(lastAlert()->getMessages().front(), "Decompose for 600 silver?");
    press(lastAlert(), 1);
    // One silver short. The question still comes up, because silver is checked only after the
    // answer, and then nothing may be sent.
    doc()["silver"] = 599;
    screen->decomposeCard();
    press(lastAlert(), 0);
    EXPECT_TRUE(sent.frames().empty()) << "too little silver";
    EXPECT_EQ(chosen().size(), 3u);
    doc()["silver"] = 5000;
    screen->decomposeCard();
    press(lastAlert(), 0);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"io"});
    WireReader in(sent.frames()[0].payload);
    in.i32();
    // The payload gives the number of pieces first, after one leading number, then their ids.
    EXPECT_EQ(in.i32(), 3);
    EXPECT_EQ(in.i32(), 4);
    EXPECT_EQ(in.i32(), 17);
    EXPECT_EQ(in.i32(), 30);

    MessageLog log({kt::msg::kEquipmentDecomposed});
    dispatchReply("io", 0, Wire().i32(1).i32(0).i32(900).i32(47198).i32(3).bytes);
    stepFrames(2);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kEquipmentDecomposed});
    EXPECT_EQ(doc()["propsListJson"].size(), 1u) << "only the material stack is left";
    // The 3 from the reply are added to the 2 already in stack 900; they do not replace them.
    EXPECT_EQ(rec()->getItemCount(47198), 5);
    EXPECT_EQ(doc()["gemListJson"]["501"]["gem_itemid"].asInt(), -1);
    // 5000 less the 600 agreed to in the alert; the reply itself carries no silver.
    EXPECT_EQ(rec()->getSilver(), 4400);
    EXPECT_TRUE(screen->cells.empty());
    EXPECT_TRUE(chosen().empty());
}

TEST_F(EquipDecomposeTest, ARefusedRequestKeepsTheChoiceAndItsValuesGo) {
    addPiece(4, 40301);
    addPiece(5, 40302);
    EquipDecomposeLayer* screen = open();
    tapFace(screen->cells[0].get(), 0);
    screen->decomposeCard();
    press(lastAlert(), 0);
    dispatchReply("io", 503);
    EXPECT_EQ(chosen(), std::vector<int>{4});
    // A refusal must drop the values kept for that request, or the next reply would be matched
    // with them.
    EXPECT_EQ(ReturnEquipOperationData::shared()->pendingFor("io"), 0u);
    // The next request's reply takes its own pieces and cost, not the refused one's.
    tapFace(screen->cells[1].get(), 0);
    screen->decomposeCard();
    press(lastAlert(), 0);
    dispatchReply("io", 0, Wire().i32(0).bytes);
    stepFrames(1);
    EXPECT_TRUE(doc()["propsListJson"].empty());
    EXPECT_EQ(rec()->getSilver(), 4700);
}

TEST_F(EquipDecomposeTest, TheForgeSendsItOnTopAndFollowsItsReply) {
    addPiece(4, 40301);
    addPiece(5, 40302);
    // The forge checks the level before the material, so below 60 its alert would be 50779 and the
    // way to the decomposition would not open.
    doc()["propsListJson"]["4"]["props_level"] = 60;
    EquipEvolutionLayer* forge = EquipEvolutionLayer::createWithEquipId(4);
    hub->addScreenUiChild(forge);
    stepFrames(2);
    forge->evoBtnDown();
    ASSERT_EQ(lastAlert()->alertTag, "50780");
    press(lastAlert(), 0);
    EquipDecomposeLayer* screen = EquipDecomposeLayer::existing();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(hub->getScreenStack()->lastObject(), screen);
    tapFace(screen->cells[1].get(), 0);  // the Great Axe
    screen->decomposeCard();
    press(lastAlert(), 0);
    // Material 47199 is the one the forge needs for piece 4, and the 2 delivered are exactly what
    // it asks.
    dispatchReply("io", 0, Wire().i32(1).i32(0).i32(901).i32(47199).i32(2).bytes);
    stepFrames(2);
    EXPECT_EQ(forge->selectedId, 4) << "the forge's piece is still there";
    EXPECT_EQ(textOf(findByName(forge->actionPanel, "materialCount")), "2/2");
    // Two star totals gave the forge two groups; with piece 5 gone only the four-star group is
    // left, so the forge rebuilt its list underneath.
    EXPECT_EQ(forge->cells.size(), 1u);
}

}  // namespace
}  // namespace kt::test
