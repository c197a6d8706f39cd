// The equipment forge on the forge fixtures: which pieces it lists and in what groups, the
// two states a piece opens, the checks of both buttons in order, where the alerts lead,
// the bytes sent, and what the replies' messages redraw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/EquipDecomposeLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipEvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/GrowthPopups.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/UI/ScreenUI/ScreenTraining/TrainingTestKit.h"
#include "tests/support/NetHarness.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {
namespace {

using kt::services::Wire;
using kt::services::WireReader;

// Takes the forge screen through both of its operations, forging a piece into its successor and
// advancing it by a star step. Tests write pieces and material into the player document, open the
// screen on a piece id, and press its buttons by calling their handlers. A confirmed alert keeps
// the costs in the shared ReturnEquipOperationData and sends the request; the dispatched reply
// applies those values to the document, and the message that follows makes the screen redraw.
// Pieces must be in the document before openForge(), which builds the list and the choice from it.
class EquipForgeTest : public TrainingTest {
protected:
    const char* resourceRoot() const override { return "forge"; }
    // The defaults make a piece ready for both buttons: level 60, no step, two slots at -1 and
    // worn by nobody. The reference returned is the entry in the document.
    Json::Value& addPiece(int id, int index, int level = 60, int step = 0, int type = 0) {
        Json::Value p;
        p["props_id"] = id;
        p["props_index"] = index;
        p["props_type"] = type;
        p["props_level"] = level;
        p["starStep"] = step;
        p["props_slot"] = Json::Value(Json::arrayValue);
        p["props_slot"].append(-1);
        p["props_slot"].append(-1);
        for (int g = 0; g <= 5; ++g) p["props_pos" + std::to_string(g)] = 0;
        return doc()["propsListJson"][std::to_string(id)] = p;
    }
    // For pieces that exist: a lookup through the document's non-const operator[] adds a null
    // member when the id is missing, which would show up in later counts.
    const Json::Value& piece(int id) { return doc()["propsListJson"][std::to_string(id)]; }
    // An id of 0 opens the screen with no piece chosen.
    EquipEvolutionLayer* openForge(int id) {
        EquipEvolutionLayer* screen = EquipEvolutionLayer::createWithEquipId(id);
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    // Adds a frame to the kit's press, so a screen opened or closed by the answer is in place for
    // the next check.
    void press(MyAlertView* alert, int button) {
        TrainingTest::press(alert, button);
        stepFrames(1);
    }
    std::string alertText() {
        MyAlertView* a = lastAlert();
        return a ? a->getMessages().front() : "<none>";
    }
    // A template because only the shape is needed, a range of groups of JSON pieces, whatever
    // containers the screen uses.
    template <class Groups>
    static std::vector<std::vector<int>> ids(const Groups& groups) {
        std::vector<std::vector<int>> out;
        for (const auto& g : groups) {
            out.emplace_back();
            for (const Json::Value& p : g) out.back().push_back(p["props_id"].asInt());
        }
        return out;
    }
    static std::string shown(engine::Node* root, const std::string& name) {
        engine::Node* n = findByName(root, name);
        return n ? textOf(n) : std::string("<none>");
    }
    engine::Node* topOfStack() { return dynamic_cast<engine::Node*>(hub->getScreenStack()->lastObject()); }
};

TEST_F(EquipForgeTest, ListsWornPiecesByTotalStarHighestFirst) {
    // Worn pieces can be forged, unlike in the decomposition, where a position set keeps the piece
    // off the list.
    addPiece(1, 40301)["props_pos2"] = 1;  // worn, 4 stars: listed
    addPiece(2, 45301, 60, 0, 1);          // 3 in all: not listed
    addPiece(3, 45301, 60, 1, 1);          // 3 + 1
    // The last step depends on the item: 40302 is finished at 3, while piece 5 below is still
    // listed with 5 steps.
    addPiece(4, 40302, 60, 3);             // at the last step: not listed
    addPiece(5, 42301, 60, 5, 33);         // 6 + 5 = 11: before every other
    addPiece(6, 46301, 60, 0, 5);          // not equipment the forge takes
    addPiece(7, 40302, 60, 1);             // 5 + 1
    // In a group: the higher item index first.
    addStack(900, 47198, 2);
    // Totals run downwards: 11, then 5 + 1 = 6, then the two pieces at 4, where index 45301 comes
    // before 40301.
    EXPECT_EQ(ids(EquipEvolutionLayer::collectGroups()), (std::vector<std::vector<int>>{{5}, {7}, {3, 1}}));

    EquipEvolutionLayer* screen = openForge(0);
    ASSERT_EQ(screen->cells.size(), 3u);
    EXPECT_EQ(screen->cells[0]->faceFrames.size(), 1u);
    EXPECT_EQ(screen->cells[2]->faceFrames.size(), 2u);
    EXPECT_EQ(screen->cells[0]->faceFrames[0]->getTutorialTag(), EquipEvolutionCell::kTutorialTag);
    // Only the list's first face may carry the tag, or a search by tag could find the wrong one.
    EXPECT_NE(screen->cells[1]->faceFrames[0]->getTutorialTag(), EquipEvolutionCell::kTutorialTag);
    EXPECT_EQ(screen->scrollView->getTutorialTag(), EquipEvolutionLayer::kListTutorialTag);
    EXPECT_NE(findByTutorialTag(screen->actionPanel, EquipEvolutionLayer::kMarkTutorialTag), nullptr);
    EXPECT_NE(findByTutorialTag(screen->actionPanel, EquipEvolutionLayer::kCostTutorialTag), nullptr);

    // A tap on a face chooses its piece; only that face shows its choice frame.
    tap(screen->cells[2]->convertToWorldSpace(screen->cells[2]->faceFrames[1]->getPosition()));
    EXPECT_EQ(screen->selectedId, 1);
    tap(screen->cells[2]->convertToWorldSpace(screen->cells[2]->faceFrames[0]->getPosition()));
    EXPECT_EQ(screen->selectedId, 3);
    EXPECT_TRUE(screen->cells[2]->faceOf(0)->selectionFrame->isVisible());
    EXPECT_FALSE(screen->cells[2]->faceOf(1)->selectionFrame->isVisible());
}

TEST_F(EquipForgeTest, NothingToForgeSaysSo) {
    addPiece(2, 45301, 60, 0, 1);
    EquipEvolutionLayer* screen = openForge(0);
    EXPECT_TRUE(screen->cells.empty());
    EXPECT_EQ(shown(screen->scrollView, "noPieces"), "No piece to forge");
}

TEST_F(EquipForgeTest, APieceOpensTheForgeOrTheAdvanceByItsSuccessor) {
    addPiece(1, 40301, 42);
    addPiece(7, 40302, 60, 1);
    addStack(900, 47198, 2);
    EquipEvolutionLayer* screen = openForge(1);
    // Item 40301 has a successor, so the piece opens in the forge state. Level 42 does not prevent
    // this; the level is checked when the button is pressed.
    EXPECT_EQ(screen->mode, 0);
    EXPECT_EQ(shown(screen->currentHead, "level"), "42");
    EXPECT_EQ(shown(screen->resultHead, "name"), "Great Axe");
    EXPECT_EQ(shown(screen->resultHead, "level"), "60") << "the preview is at level 60";
    // Two of 47198 are held, but forging this piece needs 47199, so the count must read 0.
    EXPECT_EQ(shown(screen->actionPanel, "materialCount"), "0/2");
    EXPECT_EQ(shown(screen->actionPanel, "material"), "Forge Gem");
    EXPECT_EQ(shown(screen->actionPanel, "silverCost"), "500");
    EXPECT_NE(findByName(screen->actionPanel, "forgeButton"), nullptr);

    screen->selectKeltoCard(7);
    // 40302 has no successor, so the same screen changes to the advance state, where the stack of
    // 47198 does count, 2 of 3.
    EXPECT_EQ(screen->mode, 1);
    EXPECT_EQ(shown(screen->resultHead, "name"), "Great Axe");
    EXPECT_NE(findByPicture(screen->resultHead, "kp_2.png"), nullptr) << "one step more";
    EXPECT_NE(findByPicture(screen->currentHead, "kp_1.png"), nullptr);
    EXPECT_NE(findByPicture(screen->currentHead, "40301_small.png"), nullptr) << "the picture it borrows";
    EXPECT_EQ(shown(screen->actionPanel, "materialCount"), "2/3");
    EXPECT_EQ(shown(screen->actionPanel, "silverCost"), "800");
    EXPECT_NE(findByName(screen->actionPanel, "advanceButton"), nullptr);

    // Id 0 clears the choice; the panel has to show empty amounts and not those of piece 7.
    screen->selectKeltoCard(0);
    EXPECT_NE(findByName(screen->currentHead, "hint"), nullptr);
    EXPECT_EQ(shown(screen->actionPanel, "materialCount"), "0/0");
    // Opened again while it is up: the same screen, its choice kept.
    screen->selectKeltoCard(7);
    // The id passed is ignored while the screen is up, so a caller that wants another piece has to
    // choose it on the screen.
    EXPECT_EQ(EquipEvolutionLayer::createWithEquipId(1), screen);
    EXPECT_EQ(screen->selectedId, 7);
}

TEST_F(EquipForgeTest, ForgeChecksInOrderThenKeepsAndSends) {
    // Level 59 is one below what forging asks. The test clears one obstacle at a time, in the
    // order they are checked: choice, level, material, silver.
    addPiece(1, 40301, 59);
    EquipEvolutionLayer* screen = openForge(0);
    SentFrames sent;
    screen->evoBtnDown();
    EXPECT_EQ(alertText(), "Choose a piece first");
    // No delegate means that no answer to this alert leads anywhere; it only informs.
    EXPECT_EQ(lastAlert()->getDelegate(), nullptr);
    press(lastAlert(), 0);

    screen->selectKeltoCard(1);
    screen->evoBtnDown();
    EXPECT_EQ(lastAlert()->alertTag, "50779");
    EXPECT_EQ(alertText(), "Reach level 60 to forge");
    press(lastAlert(), 1);  // cancel: nothing
    EXPECT_EQ(topOfStack(), screen);

    // With the level reached and no 47199 held, the next obstacle is the material.
    doc()["propsListJson"]["1"]["props_level"] = 60;
    screen->evoBtnDown();
    EXPECT_EQ(lastAlert()->alertTag, "50780");
    press(lastAlert(), 0);  // the decomposition over the forge
    auto* over = dynamic_cast<EquipDecomposeLayer*>(topOfStack());
    ASSERT_NE(over, nullptr);
    // The decomposition was put over the forge, which stayed in the stack; removing it brings the
    // forge back with piece 1 still chosen.
    hub->removeScreenUIChild(over);
    stepFrames(1);

    addStack(900, 47199, 2);  // exactly the count asked
    // One silver below the price of 500, with the material now sufficient.
    doc()["silver"] = 499;
    screen->evoBtnDown();
    EXPECT_EQ(lastAlert(), nullptr) << "the silver popup instead";
    doc()["silver"] = 5000;
    screen->evoBtnDown();
    EXPECT_EQ(lastAlert()->alertTag, "50781");
    EXPECT_EQ(alertText(), "Forge this piece?");
    // The question alone must send nothing; the request belongs to the answer.
    EXPECT_TRUE(sent.frames().empty());
    press(lastAlert(), 0);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"in"});
    WireReader in(sent.frames()[0].payload);
    in.i32();
    EXPECT_EQ(in.i32(), 1);
    ReturnEquipOperationData* m = ReturnEquipOperationData::shared();
    // These values are stored at the confirmation because the reply brings no costs: it is applied
    // with what was agreed here, not with what the screen shows later.
    EXPECT_EQ(m->costSilver, 500);
    EXPECT_EQ(m->targetEquipId, 1);
    EXPECT_EQ(m->costItemIndex, 47199);
    EXPECT_EQ(m->costItemCount, 2);

    // The reply: the successor at level 1, slots from the reply, the forge title.
    dispatchReply("in", 0, Wire().i32(1).i32(7).bytes);
    stepFrames(1);
    EXPECT_EQ(piece(1)["props_index"].asInt(), 40302);
    EXPECT_EQ(piece(1)["props_level"].asInt(), 1);
    // The reply lists a single slot value, so only slot 0 gets one and slot 1 reads -1.
    EXPECT_EQ(piece(1)["props_slot"][0].asInt(), 7);
    EXPECT_EQ(piece(1)["props_slot"][1].asInt(), -1);
    // 5000 - 500, the cost kept at the confirmation.
    EXPECT_EQ(rec()->getSilver(), 4500);
    auto displays = onRoot<HoneShowLayer>();
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0]->kind, 0);
    EXPECT_EQ(displays[0]->value, 1);
    EXPECT_EQ(screen->selectedId, 1) << "still short of the last step";
    EXPECT_EQ(screen->mode, 1) << "the successor advances";
    EXPECT_EQ(shown(screen->currentHead, "level"), "1");
}

TEST_F(EquipForgeTest, AdvanceChecksSendsAndLeavesTheListAtTheLastStep) {
    // Two steps, one short of the last one for this item, so a single successful advance takes it
    // off the list.
    addPiece(7, 40302, 59, 2);
    EquipEvolutionLayer* screen = openForge(7);
    screen->advBtnDown();
    EXPECT_EQ(lastAlert()->alertTag, "50779");
    EXPECT_EQ(alertText(), "Reach level 60 to advance");
    // Sure: the forge gives way to the strengthen screen for that piece.
    engine::RefPtr<EquipEvolutionLayer> keep(screen);
    press(lastAlert(), 0);
    auto* hone = dynamic_cast<ScreenHone*>(topOfStack());
    ASSERT_NE(hone, nullptr);
    EXPECT_EQ(hone->target["props_id"].asInt(), 7);
    EXPECT_EQ(hone->mode, 0);
    EXPECT_FALSE(hub->getScreenStack()->containsObject(screen));
    hub->closeScreenChildrens();
    stepFrames(2);
    // Lets the old screen go before the next one is opened, since createWithEquipId() would hand
    // back a screen that is still up.
    keep = nullptr;
    stepFrames(1);

    doc()["propsListJson"]["7"]["props_level"] = 60;
    screen = openForge(7);
    screen->advBtnDown();
    EXPECT_EQ(lastAlert()->alertTag, "50780");
    // Declines the way to the decomposition; the missing material is added directly instead.
    press(lastAlert(), 1);
    // Exactly the three that this advance asks for.
    addStack(900, 47198, 3);
    SentFrames sent;
    screen->advBtnDown();
    EXPECT_EQ(lastAlert()->alertTag, "50783");
    press(lastAlert(), 0);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"iq"});
    WireReader in(sent.frames()[0].payload);
    in.i32();
    EXPECT_EQ(in.i32(), 7);
    EXPECT_EQ(in.i32(), 0);
    EXPECT_EQ(ReturnEquipOperationData::shared()->costSilver, 800);

    // This reply, unlike the forge's, carries the silver left and the new star step, and both must
    // arrive in the document as sent.
    dispatchReply("iq", 0, Wire().i32(4200).i32(3).bytes);
    stepFrames(1);
    EXPECT_EQ(piece(7)["starStep"].asInt(), 3);
    EXPECT_EQ(rec()->getSilver(), 4200);
    auto displays = onRoot<HoneShowLayer>();
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0]->value, 2);
    // Step 3 is the last for 40302, so the piece leaves the list and a choice of it could no
    // longer be shown there.
    EXPECT_EQ(screen->selectedId, 0) << "at the last step: no longer chosen";
    EXPECT_TRUE(screen->cells.empty());

    // Chosen at the last step anyway: the advance refuses.
    screen->selectKeltoCard(7);
    screen->advBtnDown();
    EXPECT_EQ(alertText(), "Highest star step");
    EXPECT_EQ(lastAlert()->getDelegate(), nullptr);
}

TEST_F(EquipForgeTest, AForgeReplyWithoutSlotsKeepsThePiecesOwn) {
    // A value other than -1, so that slots emptied by the reply could be told from slots that were
    // kept.
    addPiece(1, 40301)["props_slot"][0] = 3;
    addStack(900, 47199, 5);
    EquipEvolutionLayer* screen = openForge(1);
    screen->evoBtnDown();
    press(lastAlert(), 0);
    // A slot count of 0 means the reply says nothing about slots, not that the piece has none.
    dispatchReply("in", 0, Wire().i32(0).bytes);
    stepFrames(1);
    EXPECT_EQ(piece(1)["props_index"].asInt(), 40302);
    EXPECT_EQ(piece(1)["props_slot"][0].asInt(), 3);
    EXPECT_EQ(piece(1)["props_slot"].size(), 2u);
    // 5 held less the 2 kept at the confirmation.
    EXPECT_EQ(rec()->getItemCount(47199), 3) << "the count kept at the confirmation taken";
}

TEST_F(EquipForgeTest, AForgeReplyWrittenTwiceTakesTheSilverAndMaterialsOnce) {
    addPiece(1, 40301);
    addStack(900, 47199, 5);
    doc()["silver"] = 5000;
    EquipEvolutionLayer* screen = openForge(1);
    screen->evoBtnDown();
    press(lastAlert(), 0);
    dispatchReply("in", 0, Wire().i32(0).bytes);
    // The first reply used up the values kept for the request, so this one finds none to apply.
    // Paying twice would leave 4000 silver and 1 material.
    dispatchReply("in", 0, Wire().i32(0).bytes);
    stepFrames(1);
    EXPECT_EQ(rec()->getSilver(), 4500);
    EXPECT_EQ(rec()->getItemCount(47199), 3);
    EXPECT_EQ(piece(1)["props_index"].asInt(), 40302) << "forged once";
}

TEST_F(EquipForgeTest, OnlyItsOwnRepliesShowTheSuccess) {
    addPiece(1, 40301);
    addStack(900, 47199, 2);
    EquipEvolutionLayer* screen = openForge(1);
    screen->evoBtnDown();
    press(lastAlert(), 0);
    dispatchReply("in", 503);
    // A refusal also ends the wait, or the next equipment message from elsewhere would be taken
    // for this screen's success.
    EXPECT_FALSE(screen->awaitingReply);
    EXPECT_EQ(ReturnEquipOperationData::shared()->pendingFor("in"), 0u) << "the refused request's values go";
    // Another screen's reply posts 66: a redraw, no display.
    TMMessageManager::shared()->postMessage(kt::msg::kEquipmentChanged);
    stepFrames(1);
    EXPECT_TRUE(onRoot<HoneShowLayer>().empty());
    EXPECT_EQ(screen->selectedId, 1);
    EXPECT_EQ(piece(1)["props_index"].asInt(), 40301);

    // A decomposition that took the chosen piece: no choice, the list rebuilt.
    doc()["propsListJson"].removeMember("1");
    TMMessageManager::shared()->postMessage(kt::msg::kEquipmentDecomposed);
    stepFrames(1);
    // The id must be dropped, since the panel and both buttons would otherwise work on a piece
    // that no longer exists.
    EXPECT_EQ(screen->selectedId, 0);
    EXPECT_TRUE(screen->cells.empty());
}

TEST_F(EquipForgeTest, PagesOfEightAndTheRules) {
    // Nine equal pieces, one more than the eight a page holds, so page 2 has a piece in its first
    // place only.
    for (int id = 1; id <= 9; ++id) addPiece(id, 40301);
    EquipEvolutionLayer* screen = openForge(0);
    ASSERT_EQ(screen->cells.size(), 1u);
    EquipEvolutionCell* cell = screen->cells[0].get();
    EXPECT_EQ(cell->pageCount, 2);
    // Frames are made for the places of a page, not for the nine pieces of the group.
    EXPECT_EQ(cell->faceFrames.size(), 8u);
    cell->nextButtDown();
    EXPECT_EQ(cell->currentPage, 2);
    tap(cell->convertToWorldSpace(cell->faceFrames[0]->getPosition()));
    EXPECT_EQ(screen->selectedId, 9);
    // Cleared first, so a tap that wrongly chose something would show as an id other than 0.
    screen->selectKeltoCard(0);
    tap(cell->convertToWorldSpace(cell->faceFrames[1]->getPosition()));
    EXPECT_EQ(screen->selectedId, 0) << "an empty place of the last page";

    screen->readmeBtnDown();
    stepFrames(1);
    auto rules = onRoot<EquipEvolutionReadmeLayer>();
    ASSERT_EQ(rules.size(), 1u);
    std::vector<std::string> texts;
    // Starts above any real position, so the first rule passes and each later one must stand lower
    // than the rule before it.
    float last = 1e9f;
    for (engine::Node* n : rules[0]->getChildren()) {
        if (n->getName() != "rule") continue;
        texts.push_back(textOf(n));
        EXPECT_LT(n->getPositionY(), last);
        last = n->getPositionY();
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Forging makes the next piece", "Advancing adds a star step",
                                               "Both need the top level", "Material comes from decomposition"}));
}

}  // namespace
}  // namespace kt::test
