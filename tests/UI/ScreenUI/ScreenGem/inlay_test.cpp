// The inlay screen: the piece it opens with, its slots and small menu, taps on the list,
// the value texts, the hidden property and its activation, and the whole road of setting
// a gem through the picker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemCell.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemInlayView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemReadmeView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSelect.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSlotView.h"
#include "framework/TMComplexLabel.h"
#include "tests/UI/ScreenUI/ScreenGem/GemTestKit.h"

namespace kt::test {
namespace {

// Runs the inlay screen through its controller, from player data to drawn slots and sent requests.
// A test adds pieces and gems first, then opens the screen, since the opening step chooses the
// piece and builds the list from what is owned at that moment. Taps then change the model, the
// screen or the picker, and the model's current piece and slot index decide what a later
// confirmation sends. A set or take-out is checked in two steps: the request is read from the
// captured frames, then a reply is fed in and the slots are read again.
class GemInlayTest : public GemTest {
protected:
    // Passing 0 leaves the choice of piece to the screen. The view is fetched from the controller
    // after the frames have run, so a test that opens twice must use the newly returned pointer.
    KTGemInlayView* open(int equipId) {
        gems()->openInlayView(equipId);
        stepFrames(2);
        return gems()->inlayView();
    }
    static std::string pieceName(KTGemInlayView* v) { return textOf(findByName(v->equipContainer, "name")); }
    // Colours come back in slot order, with -1 for a slot the piece doesn't have.
    static std::vector<int> colours(KTGemInlayView* v) {
        std::vector<int> out;
        for (KTGemSlotView* s : v->slotViews) out.push_back(s->getColor());
        return out;
    }
};

TEST_F(GemInlayTest, OpensOnTheTopGroupsFirstPieceWithoutAnId) {
    addPiece(70, {0, 1, 2});   // spear, 3 stars
    addPiece(71, {2}, 40102);  // helm, 4 stars: the top group
    addPiece(72, {}, 40102);   // no slots: never listed
    KTGemInlayView* v = open(0);
    ASSERT_NE(v, nullptr);
    // The id given was 0, so 71 can only come from the screen's own choice, which it writes back
    // to the model.
    EXPECT_EQ(model().equipId, 71);
    EXPECT_EQ(pieceName(v), "Helm");
    // One cell stands for one star group: the 4-star helm and the 3-star spear make two, and piece
    // 72 adds none.
    EXPECT_EQ(v->cells.size(), 2u);
    EXPECT_EQ(colours(v), (std::vector<int>{2, -1, -1, -1}));

    // With an id the screen shows that piece; a missing slot ignores taps.
    v = open(70);
    EXPECT_EQ(pieceName(v), "Spear");
    EXPECT_EQ(colours(v), (std::vector<int>{0, 1, 2, -1}));
    tapSlot(v->slotViews[3]);
    stepFrames(2);
    EXPECT_EQ(gems()->selectView(), nullptr);
    EXPECT_FALSE(v->smallMenu->isVisible());
}

TEST_F(GemInlayTest, NoPieceWithSlotsLeavesTheDisplayEmpty) {
    addPiece(72, {});
    KTGemInlayView* v = open(0);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->cells.empty());
    EXPECT_TRUE(v->equipContainer->getChildren().empty());
    EXPECT_EQ(colours(v), (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(GemInlayTest, ValuesWithoutWorthShowQuestionMarks) {
    addPiece(70, {0});         // the spear has an attack
    addPiece(71, {0}, 40102);  // the helm has no value at all
    // The first value slot has a number for the spear and the third has none, so question marks
    // are decided value by value, not for the whole piece.
    KTGemInlayView* v = open(70);
    EXPECT_EQ(v->valueTexts[0], "12");
    EXPECT_EQ(v->valueTexts[2], "??");
    v = open(71);
    EXPECT_EQ(v->valueTexts, (std::vector<std::string>{"??", "??", "??", "??"}));
    EXPECT_EQ(textOf(findByName(v->equipContainer, "value0")), "??");
}

TEST_F(GemInlayTest, ATapOnTheListShowsThatPiece) {
    addPiece(70, {0});
    addPiece(71, {2, 1}, 40102);
    KTGemInlayView* v = open(70);
    ASSERT_EQ(v->cells.size(), 2u);
    // Groups run from the most stars down, so the first frame of the first cell is the helm,
    // although the screen was opened on the spear.
    tapNode(v->cells[0]->frames[0].get());
    stepFrames(2);
    EXPECT_EQ(model().equipId, 71);
    EXPECT_EQ(pieceName(v), "Helm");
    EXPECT_EQ(colours(v), (std::vector<int>{2, 1, -1, -1}));
}

TEST_F(GemInlayTest, SlotTapsOpenThePickerOrTheSmallMenu) {
    addPiece(70, {0, 1});
    // Gem 7 is placed in slot 0 of piece 70, while gem 8 is left free. This gives the test one
    // filled and one empty slot.
    addGem(7, 43101, 70, 0);
    addGem(8, 43201);
    KTGemInlayView* v = open(70);
    ASSERT_TRUE(v->slotViews[0]->isSet());
    // A filled slot: the small menu at the slot; take-out sends action 2 with its gem.
    tapSlot(v->slotViews[0]);
    stepFrames(2);
    EXPECT_TRUE(v->smallMenu->isVisible());
    EXPECT_EQ(v->smallMenu->getPosition(), v->slotViews[0]->getPosition());
    stepSeconds(0.3);
    EXPECT_EQ(v->changeItem->getPosition(), engine::Vec2(-25, 25));
    SentFrames sent;
    tapNode(v->demountItem);
    stepFrames(2);
    EXPECT_FALSE(v->smallMenu->isVisible());
    ASSERT_EQ(sent.frames().size(), 1u);
    // The fields after the user id are piece, slot, action and gem: piece 70, slot 0, action 2 for
    // take-out, gem 7.
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUserId).i32(70).i32(0).i32(2).i32(7).bytes);
    reply("oi", 0);
    EXPECT_FALSE(v->slotViews[0]->isSet());

    // A touch elsewhere closes the menu.
    model().slotGemIndexes[1] = 43201;
    // Only the model's static id for slot 1 was written, with no gem placed there in the record.
    // Redrawing from the model is enough to make the slot count as filled, so the next tap opens
    // the menu instead of the picker.
    v->updateSlot();
    tapSlot(v->slotViews[1]);
    stepFrames(1);
    ASSERT_TRUE(v->smallMenu->isVisible());
    const engine::Size win = GameLayer::instance()->winSize;
    tap(engine::Vec2(win.width / 2, win.height - 230));
    stepFrames(1);
    EXPECT_FALSE(v->smallMenu->isVisible());

    // An empty slot opens the inlay picker for its slot.
    tapSlot(v->slotViews[0]);
    // Slot 0 is empty again after the take-out reply, so the same tap that opened the menu earlier
    // now leads to the picker.
    stepFrames(2);
    ASSERT_NE(gems()->selectView(), nullptr);
    EXPECT_EQ(model().slotIndex, 0);
}

TEST_F(GemInlayTest, SettingAGemThroughThePicker) {
    addPiece(70, {1, 0});
    addGem(8, 43201);
    addGem(9, 43101);
    KTGemInlayView* v = open(70);
    tapSlot(v->slotViews[1]);
    stepFrames(2);
    KTGemSelect* picker = gems()->selectView();
    ASSERT_NE(picker, nullptr);
    // Both free gems are of the same star group, so they share one cell.
    ASSERT_EQ(picker->cells.size(), 1u);
    // Record order: gem 8, then 9; both level 1, the lower static id first.
    tapNode(picker->cells[0]->frames[0].get());
    stepFrames(1);
    EXPECT_EQ(picker->selection["gem_id"].asInt(), 9);
    SentFrames sent;
    tapNode(picker->confirmItem);
    stepFrames(2);
    ASSERT_EQ(sent.frames().size(), 1u);
    // Piece 70, slot 1, action 1 for setting, gem 9. The slot comes from the tap that opened the
    // picker, not from the picker itself.
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUserId).i32(70).i32(1).i32(1).i32(9).bytes);
    EXPECT_EQ(topScreen<KTGemInlayView>(), v);
    reply("oi", 0);
    EXPECT_EQ(placeOf(9), std::make_pair(70, 1));
    EXPECT_TRUE(v->slotViews[1]->isSet());
    EXPECT_EQ(textOf(v->slotViews[1]->getLevelLabel()), "1");
}

TEST_F(GemInlayTest, UnloadAndHelpButtons) {
    addPiece(70, {0});
    addGem(7, 43101, 70, 0);
    KTGemInlayView* v = open(70);
    SentFrames sent;
    tapNode(findByName(v, "unload"));
    stepFrames(1);
    ASSERT_EQ(sent.frames().size(), 1u);
    EXPECT_EQ(sent.frames()[0].code, "og");
    reply("og", 0);
    // A gem that sits in no piece has -1 for both its piece and its slot.
    EXPECT_EQ(placeOf(7), std::make_pair(-1, -1));
    EXPECT_FALSE(v->slotViews[0]->isSet());

    tapNode(findByName(v, "help"));
    stepFrames(2);
    // The help view may hang on the root or below the hub, so both places are searched and the sum
    // must be one.
    EXPECT_EQ(onRoot<KTGemInlayReadmeView>().size() + findAll<KTGemInlayReadmeView>(hub).size(), 1u);
}

struct HiddenCase {
    const char* name;
    // One colour per slot the piece has; slots beyond the end of the list are missing ones.
    std::vector<int> slots;
    std::vector<int> gems;  // static id per slot, 0 for empty
    bool active;
};

class GemHiddenProperty : public GemInlayTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(GemHiddenProperty, ActiveWhenEverySlotMatchesItsGem) {
    const HiddenCase& c = GetParam();
    addPiece(71, c.slots, 40102);
    for (size_t i = 0; i < c.gems.size(); ++i) {
        // Gem ids start at 10 and follow the slot number. A 0 adds no gem, which leaves that slot
        // present but empty.
        if (c.gems[i]) addGem(10 + static_cast<int>(i), c.gems[i], 71, static_cast<int>(i));
    }
    KTGemInlayView* v = open(71);
    EXPECT_EQ(v->hiddenPropertyActive(), c.active);
    // A null pointer stands for no label, so the assertion below fails cleanly instead of the test
    // indexing an empty vector.
    TMComplexLabel* label = findAll<TMComplexLabel>(v->hiddenPropsContainer).empty()
                                ? nullptr
                                : findAll<TMComplexLabel>(v->hiddenPropsContainer)[0];
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getName(), c.active ? "active" : "inactive");
    // Both sides are booleans, so this checks that the glow exists when the property is active and
    // also that it is absent when it isn't.
    EXPECT_EQ(findByName(v->hiddenPropsContainer, "glow") != nullptr, c.active);
    EXPECT_NE(findByText(label, "Attack +30"), nullptr) << "the value fills the first marker";
}

INSTANTIATE_TEST_SUITE_P(
    Gems, GemHiddenProperty,
    ::testing::Values(HiddenCase{"two_slots_filled_with_their_colours", {2, 0}, {43502, 43101}, true},
                      HiddenCase{"a_missing_slot_never_blocks", {1}, {43201}, true},
                      HiddenCase{"an_empty_slot_never_matches", {2, 0}, {43301, 0}, false},
                      HiddenCase{"a_gem_of_other_colours_does_not_match", {1, 0}, {43301, 43101}, false},
                      HiddenCase{"a_mixed_gem_matches_each_of_its_colours", {1, 2}, {43502, 43502}, true}),
    [](const ::testing::TestParamInfo<HiddenCase>& i) { return std::string(i.param.name); });

TEST_F(GemInlayTest, OnlyThreeEntriesMakeAHiddenProperty) {
    addPiece(73, {0}, 40103);  // four entries
    // Piece 73 has a slot and opens normally, so the empty container is due to its four entries
    // and not to a piece that failed to show.
    KTGemInlayView* v = open(73);
    EXPECT_TRUE(v->hiddenPropsContainer->getChildren().empty());
    addPiece(70, {0});  // no "hideProperty" at all
    v = open(70);
    EXPECT_TRUE(v->hiddenPropsContainer->getChildren().empty());
}

TEST_F(GemInlayTest, TheTipsMarkupSizeBecomesFourteenAndOrangeGreenWhenInactive) {
    const std::string tip = "{Attack +@1|ORANGE|normal|9} for 90 days";
    // Only the last field inside the braces changes, from 9 to 14. The marker @1 stays, because
    // filling in the value is a separate step.
    EXPECT_EQ(KTGemInlayView::hiddenPropertyText(tip, true), "{Attack +@1|ORANGE|normal|14} for 90 days");
    EXPECT_EQ(KTGemInlayView::hiddenPropertyText(tip, false), "{Attack +@1|GREEN|normal|14} for 90 days");
    // A brace group with too few fields is left alone, and so is a 9 outside braces. The next
    // check does the same for a group whose closing brace is missing.
    EXPECT_EQ(KTGemInlayView::hiddenPropertyText("plain 9 text {a|b}", true), "plain 9 text {a|b}");
    EXPECT_EQ(KTGemInlayView::hiddenPropertyText("cut {x|RED|n|9", true), "cut {x|RED|n|9");
}

}  // namespace
}  // namespace kt::test
