// The gem and equipment picker: which owned things each form lists and in which star
// groups, the paged cells, taps and confirmation back to the controller, and the shop
// offer of an empty list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemCell.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemCompositeView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemInlayView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemRecastView.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSelect.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/PageOfCard.h"
#include "tests/UI/ScreenUI/ScreenGem/GemTestKit.h"

namespace kt::test {
namespace {

using Groups = std::vector<std::vector<int>>;

// Lists owned gems and equipment in the picker and follows a choice back to the screen that asked
// for it. A picker needs its owner screen open first, and the model's mode and already chosen gems
// decide what it lists. Entries are grouped by stars, one cell per group, and each cell pages
// through its group twelve at a time. A tap stores the chosen record in the picker's selection,
// and confirming hands it to the controller, which writes it to the model and drops the picker.
// Replies that change the gems rebuild the list of a picker that is still open.
class GemPickerTest : public GemTest {
protected:
    // The listed ids by group, in display order.
    static Groups listed(const KTGemSelect* picker) {
        Groups out;
        // Equipment records carry their id under a different key than gems, so the key follows the
        // picker's kind.
        const char* key = picker->kind == KTGemSelect::kEquipKind ? "props_id" : "gem_id";
        for (const GroupRecords g : picker->groups) {
            out.emplace_back();
            for (const Json::Value& e : g) out.back().push_back(e[key].asInt());
        }
        return out;
    }
    // The bag: gems of every colour and level, one set in piece 70.
    void fillBag() {
        // Piece 70 must exist for the inlay form, and it also holds gem 10, which therefore
        // appears in none of the expected gem lists.
        addPiece(70, {0, 1});
        addGem(1, 43101);
        addGem(2, 43101);
        addGem(3, 43102);
        addGem(4, 43201);
        addGem(5, 43202);
        addGem(6, 43301);
        addGem(7, 43402);
        addGem(8, 43702);
        addGem(9, 43109);
        addGem(10, 43101, 70, 0);  // set in a piece
    }
    // The controller is asked anew at each call, so the result turns null once a picker is closed.
    // Keep a copy only while the same picker stays open.
    KTGemSelect* picker() const { return gems()->selectView(); }
    // The frame number counts places on the visible page, starting at 0, not positions in the
    // whole group.
    void tapCard(KTGemCell* cell, int frame) {
        tapNode(cell->frames[static_cast<size_t>(frame)].get());
        stepFrames(1);
    }
};

struct ListCase {
    const char* name;
    int form;  // 0 composite slot 0, 1 composite slot 1, 2 inlay, 3 split, 4 fuse two, 5 fuse three, 6 equipment
    std::vector<int> composite;  // compositeGems
    // Goes to the two-gem or the three-gem array depending on the form; the other forms leave it
    // empty.
    std::vector<int> fuse;       // fuseTwoGems or fuseThreeGems
    // Read by the two fuse forms only. The composite forms use their form number as the slot, and
    // the inlay form passes a fixed 1.
    int slot;
    Groups expected;
};

class GemPickerLists : public GemPickerTest, public ::testing::WithParamInterface<ListCase> {};

// Worked case: with gem 1 as composite partner, only gems of its static id 43101 qualify, which
// are 1, 2 and 10. Gem 1 is the partner itself and gem 10 sits in a piece, so gem 2 alone remains.
// In the last fuse-three case the first filled slot holds gem 1, so level 1 counts although slot 1
// holds the level 2 gem 5; gems 1 and 2 share the kind already used, which leaves 4 and 6.
TEST_P(GemPickerLists, ListsItsCandidatesInStarGroups) {
    const ListCase& c = GetParam();
    fillBag();
    addPiece(71, {2}, 40102);
    addPiece(72, {});  // no slots
    // Neither this bag item nor piece 72 may turn up in the equipment form, which lists only 71
    // and 70.
    addBagItem(73, 47140, 2);
    KTGemModel& m = model();
    if (c.form == 2) {
        gems()->openInlayView(70);
    } else if (c.form == 6) {
        gems()->openRecastView();
    } else {
        gems()->openCompositeView(0);
        // The choices are written after the screen is opened, because opening it resets the
        // composite selection.
        for (size_t i = 0; i < c.composite.size(); ++i) m.compositeGems[i] = c.composite[i];
    }
    stepFrames(2);
    switch (c.form) {
    case 0:
    // The form number, 0 or 1, is also the composite slot to fill.
    case 1: gems()->openCompositeSelectView(c.form); break;
    case 2: gems()->openInlaySelectView(1); break;
    case 3:
        // The mode is set before the picker opens: 3 for split here, 1 for fuse two and 2 for fuse
        // three below.
        m.mode = 3;
        gems()->openSplitSelectView();
        break;
    case 4:
        m.mode = 1;
        for (size_t i = 0; i < c.fuse.size(); ++i) m.fuseTwoGems[i] = c.fuse[i];
        gems()->openFuseTwoSelectView(c.slot);
        break;
    case 5:
        m.mode = 2;
        for (size_t i = 0; i < c.fuse.size(); ++i) m.fuseThreeGems[i] = c.fuse[i];
        gems()->openFuseThreeSelectView(c.slot);
        break;
    case 6: gems()->openEquipSelectView(); break;
    }
    stepFrames(2);
    ASSERT_NE(picker(), nullptr);
    EXPECT_EQ(topScreen<KTGemSelect>(), picker());
    EXPECT_EQ(listed(picker()), c.expected);
    EXPECT_EQ(picker()->cells.size(), c.expected.size());
    // The shop offer appears only for an empty list, and every case here expects at least one
    // entry.
    EXPECT_EQ(openAlert("item"), nullptr);
}

// Groups by 6 - star: 43702 (5 stars) and 43109 (5), 43402 (3), 43102 and 43202 (2),
// the level 1 gems (1); each group by static level, then by static id.
INSTANTIATE_TEST_SUITE_P(
    Gems, GemPickerLists,
    ::testing::Values(ListCase{"composite_empty_lists_every_free_gem_below_the_cap",
                               0,
                               {0, 0},
                               {},
                               0,
                               Groups{{8}, {7}, {3, 5}, {1, 2, 4, 6}}},
                      ListCase{"composite_partner_kind_only_never_the_partner", 0, {0, 1}, {}, 0, Groups{{2}}},
                      ListCase{"composite_filled_slot_still_excludes_the_partner", 1, {2, 1}, {}, 0, Groups{{1}}},
                      ListCase{"inlay_lists_every_free_gem", 2, {}, {}, 0, Groups{{9, 8}, {7}, {3, 5}, {1, 2, 4, 6}}},
                      ListCase{"split_lists_mixed_gems", 3, {}, {}, 0, Groups{{8}, {7}}},
                      ListCase{"fuse_two_other_empty_any_primary", 4, {}, {0, 0}, 0, Groups{{9}, {3, 5}, {1, 2, 4, 6}}},
                      ListCase{"fuse_two_other_filled_same_level_other_kind", 4, {}, {1, 0}, 1, Groups{{4, 6}}},
                      ListCase{"fuse_three_level_of_first_filled_slot", 5, {}, {0, 3, 0}, 0, Groups{{5}}},
                      ListCase{"fuse_three_refilled_first_slot_sets_the_level", 5, {}, {1, 5, 0}, 1, Groups{{4, 6}}},
                      ListCase{"equipment_with_slots_by_star", 6, {}, {}, 0, Groups{{71}, {70}}}),
    [](const ::testing::TestParamInfo<ListCase>& i) { return std::string(i.param.name); });

TEST_F(GemPickerTest, ListingRewritesTheLevelOfEachListedGem) {
    addGem(1, 43103);
    // The stored level is made to disagree with the static id 43103. Listing the gem puts 3 back
    // into the player's record itself, not just into the picker's copy.
    doc()["gemListJson"]["1"]["gem_level"] = 7;
    gems()->openInlayView(0);
    stepFrames(2);
    gems()->openInlaySelectView(0);
    EXPECT_EQ(gem(1)["gem_level"].asInt(), 3);
}

TEST_F(GemPickerTest, PickersWithoutTheirScreenDoNothing) {
    fillBag();
    gems()->openCompositeSelectView(0);
    gems()->openInlaySelectView(0);
    gems()->openEquipSelectView();
    gems()->openFuseTwoSelectView(0);
    gems()->openFuseThreeSelectView(0);
    gems()->openSplitSelectView();
    stepFrames(2);
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(hub->getScreenStack()->count(), 0u);
}

TEST_F(GemPickerTest, TwelveFillOnePageThirteenMakeTwo) {
    addPiece(70, {0});
    for (int i = 1; i <= 12; ++i) addGem(i, 43201);   // group of 1 star
    // Thirteen is the smallest group that needs a second page, and the twelve gems above fill
    // exactly one.
    for (int i = 13; i <= 25; ++i) addGem(i, 43102);  // 13 gems of 2 stars, shown first
    gems()->openInlayView(70);
    stepFrames(2);
    gems()->openInlaySelectView(0);
    stepFrames(2);
    ASSERT_EQ(picker()->cells.size(), 2u);
    KTGemCell* big = picker()->cells[0].get();
    KTGemCell* twelve = picker()->cells[1].get();
    EXPECT_EQ(big->pageCount, 2);
    ASSERT_NE(big->nextItem, nullptr);
    EXPECT_EQ(textOf(findByName(big, "page")), "Page：1 / 2");
    EXPECT_EQ(twelve->pageCount, 1);
    EXPECT_EQ(twelve->nextItem, nullptr) << "twelve entries have no page bar";
    EXPECT_EQ(twelve->frames.size(), 12u);
    // The next header stands under the third grid row of the paged cell.
    EXPECT_LT(twelve->starBar->getPositionY(), big->frameAt(8)->getPositionY());
    // Vertical positions grow upwards, so a smaller value means lower on the screen. The next
    // group's header must clear the page bar as well as the grid.
    EXPECT_LT(twelve->starBar->getPositionY(), big->nextBackground->getPositionY());

    // Paging: Prev at the first page keeps it; Next twice ends on the last page.
    big->upButtDown(nullptr);
    // Pages count from 1, and going back from the first page is ignored. The darker colour marks a
    // button that can't go further.
    EXPECT_EQ(big->page, 1);
    EXPECT_EQ(big->prevItem->getColor(), engine::Color3B(110, 110, 110));
    big->nextButtDown(nullptr);
    big->nextButtDown(nullptr);
    // The first press moves from page 1 to 2, and the second finds no page 3 and changes nothing.
    EXPECT_EQ(big->page, 2);
    EXPECT_EQ(big->nextItem->getColor(), engine::Color3B(110, 110, 110));
    EXPECT_EQ(big->prevItem->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(textOf(findByName(big, "page")), "Page：2 / 2");
    EXPECT_EQ(findAll<PageOfCard>(big->contentLayer).size(), 1u) << "the second page holds the thirteenth";
    EXPECT_FALSE(big->frames[1]->isVisible());
    // A card's tag is built from its index in the whole group, so the thirteenth entry has 12
    // although it stands in the first frame of its page.
    EXPECT_NE(big->contentLayer->getChildByTag(KTGemCell::kFaceTagBase + 12), nullptr);
}

TEST_F(GemPickerTest, ATapSelectsAndConfirmFillsTheCompositeSlot) {
    addGem(1, 43101);
    addGem(2, 43101);
    addGem(3, 43102);
    addGem(4, 43201);
    addGem(6, 43301);
    gems()->openCompositeView(0);
    stepFrames(2);
    gems()->openCompositeSelectView(1);
    stepFrames(2);
    KTGemSelect* p = picker();
    ASSERT_NE(p, nullptr);
    // Confirm and details do nothing before a tap.
    p->publicEquipButtDown(nullptr);
    // Without a selection neither button may act: the picker stays open and no details view is
    // added.
    p->publicThingButtDown(nullptr);
    EXPECT_EQ(picker(), p);
    EXPECT_TRUE(findAll<ScreenThings>(p).empty());

    ASSERT_EQ(p->cells.size(), 2u);
    KTGemCell* lowest = p->cells.back().get();  // the level 1 gems: 1, 2, 4, 6
    tapCard(lowest, 2);
    // The lowest group is 1, 2, 4, 6, so frame 2 holds gem 4.
    EXPECT_EQ(p->selection["gem_id"].asInt(), 4);
    auto* face = dynamic_cast<PageOfCard*>(lowest->contentLayer->getChildByTag(KTGemCell::kFaceTagBase + 2));
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->selectionFrame, nullptr);
    EXPECT_TRUE(face->selectionFrame->isVisible());
    // A drag is no tap.
    drag(worldCenter(lowest->frames[0].get()), worldCenter(lowest->frames[0].get()) + engine::Vec2(0, 30));
    // The drag starts on the card of gem 1. If it counted as a tap, the selection would change
    // from 4 to 1.
    stepFrames(1);
    EXPECT_EQ(p->selection["gem_id"].asInt(), 4);

    p->publicThingButtDown(nullptr);
    EXPECT_EQ(findAll<ScreenThings>(p).size(), 1u);
    tapNode(p->confirmItem);
    stepFrames(2);
    // The picker was opened for slot 1, so the gem lands there and not in slot 0.
    EXPECT_EQ(model().compositeGems[1], 4);
    EXPECT_EQ(picker(), nullptr) << "confirmed, the picker closes and is forgotten";
    EXPECT_EQ(topScreen<KTGemCompositeView>(), gems()->compositeView());
}

TEST_F(GemPickerTest, ATapAfterTheGemsWereReplacedChoosesTheGemAsTheRecordNowHoldsIt) {
    addGem(1, 43101);
    addGem(2, 43101);
    gems()->openCompositeView(0);
    stepFrames(2);
    gems()->openCompositeSelectView(0);
    stepFrames(2);
    KTGemSelect* p = picker();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(listed(p), (Groups{{1, 2}}));
    // A reply replaces the gem list: the entries the picker was built over are freed.
    Json::Value now = ReturnBaseData::instance()->readBaseDataJson()["gemListJson"];
    // The new list differs in two ways: gem 2 has another level and gem 1 is gone. The cells were
    // built before that and aren't rebuilt here.
    now["2"]["gem_level"] = 5;
    now.removeMember("1");
    ReturnBaseData::instance()->baseDataJson["gemListJson"] = now;
    KTGemCell* cell = p->cells[0].get();
    tapCard(cell, 1);
    // The whole record is compared, so the selection must carry the new level 5. A tap has to look
    // the gem up by id in the current record instead of using the entry the cell was built from.
    EXPECT_EQ(p->selection, gem(2));
    // A gem gone from the record is no choice.
    p->selection = Json::Value();
    // The selection was emptied just before this tap; otherwise gem 2 from the earlier tap would
    // hide whether the missing gem was taken.
    tapCard(cell, 0);
    EXPECT_TRUE(p->selection.isNull());
}

TEST_F(GemPickerTest, ConfirmHandsTheChoiceToTheFormsController) {
    fillBag();
    gems()->openCompositeView(0);
    stepFrames(2);
    KTGemModel& m = model();
    m.mode = 1;
    gems()->openFuseTwoSelectView(1);
    // The selection is set directly, which skips the taps and tests only where a confirmation
    // goes. The model is updated within the call, so no frames are needed before the checks.
    picker()->selection = gem(4);
    picker()->publicEquipButtDown(nullptr);
    EXPECT_EQ(m.fuseTwoGems[1], 4);
    m.mode = 2;
    gems()->openFuseThreeSelectView(2);
    picker()->selection = gem(6);
    picker()->publicEquipButtDown(nullptr);
    EXPECT_EQ(m.fuseThreeGems[2], 6);
    m.mode = 3;
    gems()->openSplitSelectView();
    picker()->selection = gem(7);
    picker()->publicEquipButtDown(nullptr);
    EXPECT_EQ(m.splitGemId, 7);
    stepFrames(2);
    EXPECT_EQ(picker(), nullptr);

    addPiece(71, {2, 0, 1});
    gems()->openRecastView();
    stepFrames(2);
    gems()->openEquipSelectView();
    stepFrames(2);
    ASSERT_EQ(picker()->cells.size(), 1u);
    // Pieces 70 and 71 have the same number of stars and share the single cell, with 70 first, so
    // frame 1 is piece 71.
    tapCard(picker()->cells[0].get(), 1);
    EXPECT_EQ(picker()->selection["props_id"].asInt(), 71);
    tapNode(picker()->confirmItem);
    stepFrames(2);
    EXPECT_EQ(m.equipId, 71);
    EXPECT_EQ(std::vector<int>(m.slotColors, m.slotColors + 4), (std::vector<int>{2, 0, 1, -1}));
}

TEST_F(GemPickerTest, AnEmptyListOffersTheShop) {
    struct Case {
        int form;  // 0 inlay gems, 1 equipment, 2 fuse two
        std::string text;
    };
    for (const Case& c :
         {Case{0, "No gem to choose. Visit the shop?"}, Case{1, "No equipment with gem slots. Visit the shop?"},
          Case{2, "No gem to fuse. Visit the shop?"}}) {
        SCOPED_TRACE(c.form);
        // Pieces from the previous round are removed, or the equipment round would find the inlay
        // round's piece and have nothing to offer the shop for.
        doc()["propsListJson"] = Json::Value(Json::objectValue);
        if (c.form == 0) addPiece(70, {0});
        if (c.form == 0) gems()->openInlayView(70);
        if (c.form == 1) gems()->openRecastView();
        if (c.form == 2) gems()->openCompositeView(0);
        // The composite screen serves several forms, so the fuse-two round needs mode 1; the other
        // rounds use 0.
        model().mode = c.form == 2 ? 1 : 0;
        stepFrames(2);
        // Each round opens the picker twice, because cancelling and accepting the offer each need
        // an alert of their own.
        auto openPicker = [&] {
            if (c.form == 0) gems()->openInlaySelectView(0);
            if (c.form == 1) gems()->openEquipSelectView();
            if (c.form == 2) gems()->openFuseTwoSelectView(0);
            stepFrames(2);
        };
        openPicker();
        MyAlertView* alert = openAlert("item");
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->getMessages(), std::vector<std::string>{c.text});
        ASSERT_NE(picker(), nullptr);
        // Cancel leaves the empty picker open and sends nothing.
        SentFrames sent;
        pressAlert(alert, false);
        EXPECT_TRUE(sent.frames().empty());
        EXPECT_EQ(topScreen<KTGemSelect>(), picker());
        // Sure closes it and asks for the shop, whose reply opens it.
        openPicker();
        pressAlert(openAlert("item"), true);
        // Cancelling sent nothing, so the one frame counted here is the shop request made by
        // accepting.
        ASSERT_EQ(sent.frames().size(), 1u);
        EXPECT_EQ(sent.frames()[0].code, "xl");
        EXPECT_EQ(picker(), nullptr);
        // The shop request gets no reply in this test. The wait is closed, the controller reset
        // and the screens removed so that the next round starts without them.
        WaitForNetwork::closeAllNetwork();
        gems()->resetForTests();
        hub->closeScreenChildrens();
        stepFrames(2);
    }
}

TEST_F(GemPickerTest, RepliesRedrawAnOpenPicker) {
    fillBag();
    gems()->openCompositeView(0);
    stepFrames(2);
    gems()->openCompositeSelectView(0);
    ASSERT_EQ(listed(picker()).size(), 4u);
    // A split took gem 7 away and gave two gems back.
    doc()["gemListJson"].removeMember("7");
    // The reply adds gems 31 of kind 43202 and 32 of kind 43102. Record keys are sorted as text,
    // so "3" comes before "32" and "31" before "5", which gives 3, 32 for the first kind and 31, 5
    // for the second. Gem 7 was alone in its star group, so that group disappears and three
    // remain.
    reply("of", 0, Wire().i32(300).i32(1).i32(7).i32(2).i32(0).i32(31).i32(43202).i32(0).i32(32).i32(43102));
    // Kinds by static id, each kind in the record's key order.
    EXPECT_EQ(listed(picker()), (Groups{{8}, {3, 32, 31, 5}, {1, 2, 4, 6}}));
}

}  // namespace
}  // namespace kt::test
