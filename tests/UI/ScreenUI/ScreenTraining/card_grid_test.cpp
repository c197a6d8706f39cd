// The paged card grids of the potential-training list and the sage-art picker: groups,
// cells, pages and stacking per member, the hit walk on later pages and empty places,
// the tap rule, the touch zones, and the picker's choose, view, back and rebuild.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenMagicSelect.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/UI/ScreenUI/ScreenTraining/TrainingTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

constexpr float kFrame = 50;      // "squadHeadBg_0.png" is 50 x 50
// The stacking checks count in this height: one reference is 74 points, one and a half is 111.
// SetUp below sets no size for that picture, so this number has to stay equal to the height the
// layout really reads.
constexpr float kReference = 74;  // the height of "squadRectNormal_0.png"

// Shared by the tests of both grids; TrainingListTest derives from it for the full training
// screen. Some tests build bare cells through build(), others open a whole screen, and both find
// their tap points through the frame helpers below.
class CardGridTest : public TrainingTest {
protected:
    const char* resourceRoot() const override { return "potential"; }
    void SetUp() override {
        // The base set-up runs first, then the sizes this suite relies on are added. Positions and
        // hit areas are worked out from picture sizes, so changing one here can shift the points
        // that the tests tap.
        TrainingTest::SetUp();
        pictures.set("squadHeadBg_0.png", {kFrame, kFrame});
        pictures.set("publicStarBar.png", {300, 20});
        pictures.set("publicStarBox.png", {40, 20});
        pictures.set("squadCellBg02.png", {60, 24});
        pictures.set("publicArrowIcon.png", {10, 10});
        pictures.set("publicUpUI.png", {320, 40});
        pictures.set("publicDownUI.png", {320, 40});
        pictures.set("smeltLine.png", {320, 4});
    }
    // A sage-art candidate: star step 2, level 60, style -1, `level` magic slots filled.
    static Json::Value sage(int id, int magicLevel, int index = 20104) {
        Json::Value c = card(id, index, 60, 2);
        c["card_style"] = -1;
        Json::Value magic(Json::arrayValue);
        // Filled slots come first: level 3 gives 5, 5, 5, -99 and level 0 gives four times -99.
        // The list has four entries whatever the level, which lets a test overwrite slot 3
        // directly.
        for (int i = 0; i < 4; ++i) magic.append(i < magicLevel ? 5 : -99);
        c["card_magic"] = magic;
        return c;
    }
    static std::vector<int> ids(const Json::Value& list) {
        std::vector<int> out;
        for (const Json::Value& c : list) out.push_back(c["card_id"].asInt());
        return out;
    }
    // Cells of a member built in a scroll view of height 300, as their screens build them.
    std::vector<engine::RefPtr<PagedCardCell>> build(const PagedCardStyle& style, const Json::Value& groups) {
        // The view is kept in the fixture because the cells are handed its bare pointer and the
        // tests read its extent after this returns. A second call replaces it, so cells from an
        // earlier call must not be used afterwards.
        view = MyScrollView::create(engine::Size(320, 300), nullptr);
        std::vector<engine::RefPtr<PagedCardCell>> out;
        for (Json::ArrayIndex g = 0; g < groups.size(); ++g) {
            engine::RefPtr<PagedCardCell> cell = engine::adopt(new PagedCardCell());
            // A cell receives the first cell and the one before it, which is how it can stack
            // itself below. Group 0 gets null for both; for group 1 both are the same cell.
            cell->initPagedCell(style, static_cast<int>(g), groups[g], view.get(),
                                out.empty() ? nullptr : out.front().get(), out.empty() ? nullptr : out.back().get());
            out.push_back(cell);
        }
        return out;
    }
    // The tag is the place on the page, not the index of the record: with 8 places, record 8
    // stands on tag 0 of page 2. The child is used unchecked, so k must be a place that has a
    // frame.
    static float frameY(PagedCardCell* cell, int k) { return cell->getChildByTag(k)->getPositionY(); }
    ScreenMagicSelect* openPicker() {
        ScreenMagicSelect* picker = ScreenMagicSelect::create();
        picker->initScreen();
        hub->addScreenUiChild(picker);
        stepFrames(1);
        return picker;
    }
    // The result holds only for the present scroll position. Tests that move the container ask
    // again before they tap.
    static engine::Vec2 frameCentre(PagedCardCell* cell, int k) {
        return cell->convertToWorldSpace(cell->getChildByTag(k)->getPosition());
    }
    static bool marked(PagedCardCell* cell, int index) {
        // faceOf gives null for a record that is not on the current page, so false means either an
        // unmarked face or one that is not shown. A test that expects false has to know which page
        // is open.
        PageOfCard* face = cell->faceOf(index);
        return face && face->selectionFrame && face->selectionFrame->isVisible();
    }
    // Direct children of that name.
    static size_t named(engine::Node* node, const std::string& name) {
        size_t n = 0;
        for (engine::Node* c : node->getChildren()) n += c->getName() == name;
        return n;
    }
    engine::RefPtr<MyScrollView> view;
};

// Both styles are taken to their page limit and one card past it: 8 and 9 for the training list,
// 12 and 13 for the picker. The second group always has one card, so its bar shows where the first
// cell ends.
TEST_F(CardGridTest, MembersGroupPageAndStackTheirCells) {
    struct Case {
        const char* name;
        bool training;  // else the sage-art picker's cell
        int firstGroup, secondGroup;
        int pages;
        bool controls;
        int onLastPage;
    };
    const Case cases[] = {
        {"training: 8 fill one page", true, 8, 1, 1, false, 8},
        {"training: 9 take two", true, 9, 1, 2, true, 1},
        {"picker: 12 fill one page", false, 12, 1, 1, false, 12},
        {"picker: 13 take two", false, 13, 1, 2, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PagedCardStyle style = c.training ? TrainingCell::style() : MagicSelectCell::style();
        Json::Value groups(Json::arrayValue);
        Json::Value first(Json::arrayValue), second(Json::arrayValue);
        for (int i = 0; i < c.firstGroup; ++i) first.append(card(100 + i, 20104));
        for (int i = 0; i < c.secondGroup; ++i) second.append(card(200 + i, 20102));
        groups.append(first);
        groups.append(second);
        auto cells = build(style, groups);
        PagedCardCell* cell = cells[0].get();
        EXPECT_EQ(cell->pageCount, c.pages);
        EXPECT_EQ(cell->pageMenu != nullptr, c.controls);
        EXPECT_EQ(cell->pageLabel != nullptr, c.controls);
        EXPECT_EQ(cell->faceFrames.size(), static_cast<size_t>(style.facesPerPage));
        // The next header: one reference height under the last face, or 1.5 under the last
        // row when page controls stand there.
        const int perPage = style.facesPerPage;
        // Rows hold four places, so perPage - 4 is the first place of the last row: place 4 for
        // training, 8 for the picker. With 9 training cards the next bar lies 111 below place 4;
        // with 8 cards it lies 74 below place 7.
        const float expected =
            c.controls ? frameY(cell, perPage - 4) - 1.5f * kReference : frameY(cell, c.firstGroup - 1) - kReference;
        EXPECT_FLOAT_EQ(cells[1]->barY(), expected);
        // The height spans the whole stack, from the first cell's bar down to one reference under
        // the last cell's only row, so it is asked of the last cell.
        EXPECT_FLOAT_EQ(cells[1]->getAllPageHigh(), cell->barY() - (frameY(cells[1].get(), 0) - kReference));
        // The training list's cells all set the extent; the picker's only after the first.
        EXPECT_EQ(view->itemTotal, 5);
        // The extent is the total height divided by the item total. A stack 600 high with 5 items
        // would give 120.
        EXPECT_FLOAT_EQ(view->itemExtent * 5, cells[1]->getAllPageHigh());
        // The second group of one card keeps only frame 0 to hit.
        EXPECT_EQ(cells[1]->faceFrames.size(), 1u);
        // With one page this call must change nothing, so currentPage is still 1; with two it
        // moves to 2. The same check on c.pages covers both.
        cell->nextButtDown();
        EXPECT_EQ(cell->currentPage, c.pages);
        int faces = 0;
        // Counts the records that have a face now. On page 2 of 9 cards just index 8 has one,
        // giving 1; a full single page of 8 still gives 8.
        for (int i = 0; i < c.firstGroup; ++i) faces += cell->faceOf(i) != nullptr;
        EXPECT_EQ(faces, c.onLastPage);
        if (c.controls) {
            // Record perPage is the first one on page 2 and takes place 0 again, so a face's
            // position depends on its place alone.
            EXPECT_EQ(cell->faceOf(perPage)->getPosition(), cell->getChildByTag(0)->getPosition());
            // The colon in the expected text is the full-width character; an ordinary one would
            // not compare equal.
            EXPECT_EQ(textOf(cell->pageLabel), "Page：2 / 2");
            EXPECT_EQ(cell->nextItem->getColor(), PagedCardCell::kGrey);
            EXPECT_EQ(cell->prevItem->getColor(), PagedCardCell::kWhite);
            cell->upButtDown();
            cell->upButtDown();  // Prev on page 1 keeps page 1, Prev grey
            EXPECT_EQ(cell->currentPage, 1);
            EXPECT_EQ(cell->prevItem->getColor(), PagedCardCell::kGrey);
        }
    }
}

TEST_F(CardGridTest, GroupingByStarTotalAndMagicLevel) {
    Json::Value cards(Json::objectValue);
    cards["1"] = card(1, 20104, 60, 2);  // 5 + 2 = 7
    cards["2"] = card(2, 20102, 60, 2);  // 3 + 2 = 5
    cards["3"] = card(3, 20104, 60, 2);  // 7
    cards["4"] = card(4, 20101, 60, 1);  // 4 + 1 = 5
    cards["5"] = card(5, 20104, 60, 9);  // 14: above 10, listed first
    // Stars are read from the record's card_index and the star step is added. The totals 14, 7 and
    // 5 come out in falling order, and cards with different stars can share a group: 3 + 2 and 4 +
    // 1 both make 5.
    const Json::Value groups = kt::grid::groupByStarTotal(cards, 2, "card_index");
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(ids(groups[0]), std::vector<int>{5});
    // Card 5 is alone in its group, so its id is checked exactly. For the pairs only the size is
    // checked, which leaves the order inside a group open.
    EXPECT_EQ(ids(groups[1]).size(), 2u);
    EXPECT_EQ(ids(groups[2]).size(), 2u);
    EXPECT_EQ(groups[1][0]["card_index"].asInt(), 20104);
    Json::Value sages(Json::arrayValue);
    for (const Json::Value& c : {sage(1, 0), sage(2, 3), sage(3, 0)}) sages.append(c);
    // The level is the number of filled slots, here 0, 3 and 0. The highest level leads, so card 2
    // comes first and the two cards without magic share the last group.
    const Json::Value byLevel = kt::grid::groupByMagicLevel(sages);
    ASSERT_EQ(byLevel.size(), 2u);  // the empty levels 2 and 1 leave no gap
    EXPECT_EQ(ids(byLevel[0]), std::vector<int>{2});
    EXPECT_EQ(ids(byLevel[1]).size(), 2u);
}

TEST_F(CardGridTest, HitWalkOnALaterPageAndAnEmptyPlace) {
    Json::Value groups(Json::arrayValue);
    Json::Value first(Json::arrayValue), second(Json::arrayValue);
    for (int i = 0; i < 9; ++i) first.append(card(100 + i, 20104));
    second.append(card(200, 20102));
    groups.append(first);
    groups.append(second);
    auto built = build(TrainingCell::style(), groups);
    // The walk takes bare pointers, so built has to live as long as this list. The order matters
    // too: cells are visited from the front and the walk stops at the first frame that is hit.
    std::vector<PagedCardCell*> cells = {built[0].get(), built[1].get()};
    built[0]->nextButtDown();
    // Page 2, frame 0: the ninth card.
    kt::grid::GridHit hit = kt::grid::walkSingleChoice(cells, frameCentre(cells[0], 0));
    ASSERT_NE(hit.record, nullptr);
    EXPECT_EQ(hit.cell, cells[0]);
    // The index runs over the whole group: one full page of 8 plus place 0 gives 8, and the ids
    // start at 100, so the record is 108.
    EXPECT_EQ(hit.index, 8);
    EXPECT_EQ((*hit.record)["card_id"].asInt(), 108);
    EXPECT_TRUE(marked(cells[0], 8));
    // The other cell's face, then an empty place of page 2: nothing chosen there, the
    // marks walked before it are handled.
    hit = kt::grid::walkSingleChoice(cells, frameCentre(cells[1], 0));
    EXPECT_EQ(hit.index, 0);
    EXPECT_FALSE(marked(cells[0], 8));
    EXPECT_TRUE(marked(cells[1], 0));
    // Place 1 of page 2 would be index 9, but the group has records 0 to 8. The frame is hit and
    // ends the walk, yet there is no record to return.
    hit = kt::grid::walkSingleChoice(cells, frameCentre(cells[0], 1));
    EXPECT_EQ(hit.record, nullptr);
    EXPECT_TRUE(marked(cells[1], 0));  // past the stop: left as it was
    // A tap on no face hides every mark.
    hit = kt::grid::walkSingleChoice(cells, engine::Vec2(-100, -100));
    EXPECT_EQ(hit.record, nullptr);
    EXPECT_FALSE(marked(cells[1], 0));
}

// ---- the potential-training list -------------------------------------------------------------

class TrainingListTest : public CardGridTest {
protected:
    TrainingLayer* openTraining() {
        TrainingLayer* screen = TrainingLayer::instance();
        screen->initTrainingLayer();
        hub->addScreenUiChild(screen);
        stepFrames(1);
        return screen;
    }
};

TEST_F(TrainingListTest, TotalsSevenAndFiveGiveTwoCellsSevenFirst) {
    addCard(card(1, 20102, 60, 2))["card_pos0"] = 1;                  // 5
    for (int i = 0; i < 9; ++i) addCard(card(10 + i, 20104, 60, 2));  // 7, two pages
    // Card 1 is stored first but has the lower total, so the order of the cells must come from the
    // grouping and not from the order of adding.
    TrainingLayer* screen = openTraining();
    ASSERT_EQ(screen->cells.size(), 2u);
    EXPECT_EQ(screen->cells[0]->records.size(), 9u);
    EXPECT_EQ(screen->cells[1]->records[0]["card_id"].asInt(), 1);
    EXPECT_EQ(findByTutorialTag(screen->cells[0].get(), TrainingCell::kTutorialTag), screen->cells[0]->faceFrames[0]);
    EXPECT_EQ(findByTutorialTag(screen->cells[1].get(), TrainingCell::kTutorialTag), nullptr);
    // The card that was given card_pos0 is the one selected on opening, although it stands in the
    // second cell.
    EXPECT_EQ(screen->selectedCard["card_id"].asInt(), 1);
}

TEST_F(TrainingListTest, TapOnPageTwoShowsAndMarksThatCardOnly) {
    addCard(card(1, 20102, 60, 2))["card_pos0"] = 1;
    for (int i = 0; i < 9; ++i) addCard(card(10 + i, 20104, 60, 2));
    TrainingLayer* screen = openTraining();
    TrainingCell* sevens = screen->cells[0].get();
    // Sets a known scroll position, so that the page button and the frames lie where a tap can
    // reach them.
    screen->listView->getContainer()->setPosition(0, 0);
    tapNode(sevens->nextItem);
    ASSERT_EQ(sevens->currentPage, 2);
    const engine::Vec2 at = frameCentre(sevens, 0);
    // Taps count only below the border line. This guards the test's own geometry: if the face
    // stood above it, the tap would be ignored and the later failure would point to the wrong
    // cause.
    ASSERT_LT(at.y, screen->listLine->getPositionY());
    tap(at);
    // The id is read from the cell's records, since the order within a group is not something this
    // test fixes. Index 8 is page 2, place 0.
    const int ninth = sevens->records[8]["card_id"].asInt();
    EXPECT_EQ(screen->selectedCard["card_id"].asInt(), ninth);
    EXPECT_TRUE(marked(sevens, 8));
    EXPECT_FALSE(marked(screen->cells[1].get(), 0));
    // Back to page 1: no mark there.
    tapNode(sevens->prevItem);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(marked(sevens, i));
    // Above the border line nothing is chosen: the list moved so a face stands above it.
    screen->listView->getContainer()->setPosition(0, 200);
    const engine::Vec2 above = frameCentre(sevens, 0);
    ASSERT_GT(above.y, screen->listLine->getPositionY());
    // Puts the selection back on card 1, which is in the other cell. A tap that was wrongly
    // accepted would then show up as a card from the sevens.
    screen->selectKeltoCard(1);
    tap(above);
    EXPECT_EQ(screen->selectedCard["card_id"].asInt(), 1);
}

TEST_F(TrainingListTest, SmallStepsStillTapALargeOneDoesNot) {
    addCard(card(1, 20102, 60, 2))["card_pos0"] = 1;
    addCard(card(2, 20104, 60, 2));
    TrainingLayer* screen = openTraining();
    screen->listView->getContainer()->setPosition(0, 0);
    TrainingCell* cell = screen->cells[0].get();
    engine::Vec2 at = frameCentre(cell, 0);
    // Every move event within 2 points: a tap, though the touch travelled 8.
    touchDown(at);
    // The moves land at 2, 4, 6 and 8 points from the start, so the steps are 2 each. Measuring
    // from the starting point instead would reject this gesture.
    for (int i = 1; i <= 4; ++i) touchMove(at + engine::Vec2(2.f * i, 0));
    touchUp(at + engine::Vec2(8, 0));
    EXPECT_EQ(screen->selectedCard["card_id"].asInt(), 2);
    screen->selectKeltoCard(1);
    // Position and tap point are set afresh, so the second gesture does not depend on what the
    // first did to the list.
    screen->listView->getContainer()->setPosition(0, 0);
    at = frameCentre(cell, 0);
    touchDown(at);
    // One step of 3 points is already too large. The finger then returns and lifts exactly at the
    // start, so the step in between is what rejects the tap: a move once noticed is not taken
    // back.
    touchMove(at + engine::Vec2(0, 3));
    touchMove(at);
    touchUp(at);
    EXPECT_EQ(screen->selectedCard["card_id"].asInt(), 1);
}

// ---- the sage-art picker ---------------------------------------------------------------------

TEST_F(CardGridTest, PickerListsOnlyEligibleCards) {
    // Each case alters one field of a card that is otherwise eligible, so a wrong result names its
    // rule. In the case with slot 3 filled the list reads 5, -99, -99, 1: the value in the last
    // slot is enough to bar the card, although two slots are still empty.
    struct Case {
        const char* name;
        std::function<void(Json::Value&)> change;
        bool listed;
    };
    const std::vector<Case> cases = {
        {"eligible", [](Json::Value&) {}, true},
        {"star step 3", [](Json::Value& c) { c["starStep"] = 3; }, false},
        {"level 59", [](Json::Value& c) { c["card_level"] = 59; }, false},
        {"style 0", [](Json::Value& c) { c["card_style"] = 0; }, false},
        {"style -3", [](Json::Value& c) { c["card_style"] = -3; }, true},
        {"four slots filled", [](Json::Value& c) { c["card_magic"][3] = 1; }, false},
        {"star 4 below openStar 5", [](Json::Value& c) { c["card_index"] = 20101; }, false},
        {"no magic list", [](Json::Value& c) { c.removeMember("card_magic"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse card id 1 and count the whole result, so records of the case before must
        // be gone.
        reset();
        Json::Value s = sage(1, 1);
        c.change(s);
        addCard(s);
        EXPECT_EQ(ScreenMagicSelect::eligible().size(), c.listed ? 1u : 0u);
    }
}

TEST_F(CardGridTest, PickerLevelsThreeAndZeroGiveTwoCells) {
    addCard(sage(1, 0));
    addCard(sage(2, 3));
    ScreenMagicSelect* picker = openPicker();
    ASSERT_EQ(picker->cells.size(), 2u);
    EXPECT_EQ(picker->cells[0]->records[0]["card_id"].asInt(), 2);
    // The header shows one star for each magic level of its group: three for level 3, none for
    // level 0.
    EXPECT_EQ(named(picker->cells[0].get(), "magicStar"), 3u);
    EXPECT_EQ(named(picker->cells[1].get(), "magicStar"), 0u);
    // Five static stars: the tutorial points at the first frame.
    EXPECT_EQ(picker->cells[0]->faceFrames[0]->getTutorialTag(), MagicSelectCell::kTutorialTag);
    EXPECT_EQ(picker->emptyTip, nullptr);
}

TEST_F(CardGridTest, PickerChoiceSurvivesPageTurnsAndIsHandedOverOnce) {
    // Thirteen cards of the same level make one cell with two pages, one card past the picker's
    // 12, so there are page buttons to turn with.
    for (int i = 0; i < 13; ++i) addCard(sage(1 + i, 1));
    ScreenMagicSelect* picker = openPicker();
    MagicSelectCell* cell = picker->cells[0].get();
    picker->scrollView->getContainer()->setPosition(0, 0);
    // Nothing tapped: choose and view do nothing.
    picker->publicEquipButtDown();
    picker->publicThingButtDown();
    EXPECT_TRUE(picker->getParent());
    EXPECT_TRUE(findAll<ScreenThings>(picker).empty());
    tap(frameCentre(cell, 1));
    const int chosen = cell->records[1]["card_id"].asInt();
    EXPECT_EQ(picker->chosenCardId, chosen);
    EXPECT_TRUE(marked(cell, 1));
    tapNode(cell->nextItem);
    tapNode(cell->prevItem);
    // Turning the page away and back drops the mark but not the choice. The detail opened next
    // proves that the card is still chosen while no face shows it.
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(marked(cell, i));
    // View: the detail, view-only, over the picker.
    picker->publicThingButtDown();
    auto details = findAll<ScreenThings>(picker);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]->caller, 3);
    details[0]->removeFromParent();
    MessageLog log({kt::msg::kSageArtCardChosen});
    // This object is shared and outlives the picker, so the field is cleared first; otherwise an
    // old value could pass for the handover.
    ReturnTrainingData::shared()->magicCardId = 0;
    // Choosing takes the picker off its parent, which may be the last to hold it. This reference
    // keeps it alive for the getParent check below.
    engine::RefPtr<ScreenMagicSelect> held(picker);
    picker->publicEquipButtDown();
    EXPECT_EQ(ReturnTrainingData::shared()->magicCardId, chosen);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kSageArtCardChosen});
    EXPECT_EQ(held->getParent(), nullptr);
}

TEST_F(CardGridTest, PickerTapOnTheBarEdgeIsIgnored) {
    addCard(sage(1, 1));
    ScreenMagicSelect* picker = openPicker();
    MagicSelectCell* cell = picker->cells[0].get();
    const float edge = picker->bottomBar->worldBoundingBox().getMaxY();
    // Frame 0 moved so its centre lies on the bottom bar's top edge.
    engine::Node* container = picker->scrollView->getContainer();
    // Shifts the list by the distance between the edge and the frame's centre. With the edge at 60
    // and the centre at 140 the container moves by -80.
    container->setPosition(0, container->getPositionY() + edge - frameCentre(cell, 0).y);
    const engine::Vec2 at = frameCentre(cell, 0);
    ASSERT_FLOAT_EQ(at.y, edge);
    // The end of the touch is judged from the stored start and moved flag, so the test fills them
    // in and passes null for the touch and event.
    picker->touch.start = at;
    picker->touch.moved = false;
    picker->ccTouchEnded(nullptr, nullptr);
    EXPECT_EQ(picker->chosenCardId, 0);
    // One point higher is above the bar and still well inside the 50-point frame, so the card is
    // chosen. The limit itself belongs to the bar.
    picker->touch.start = at + engine::Vec2(0, 1);
    picker->ccTouchEnded(nullptr, nullptr);
    EXPECT_EQ(picker->chosenCardId, 1);
}

TEST_F(CardGridTest, PickerBackHandsNothingAndRebuildsOnMagicChange) {
    addCard(sage(1, 1));
    ScreenMagicSelect* picker = openPicker();
    picker->scrollView->getContainer()->setPosition(0, 0);
    tap(frameCentre(picker->cells[0].get(), 0));
    EXPECT_EQ(picker->chosenCardId, 1);
    // A magic value changed: a second card is listed and the choice is gone.
    addCard(sage(2, 2));
    // The rebuild happens within this call: the checks follow without a frame in between. The one
    // scroll view found below shows that the former list was removed and not covered by the new
    // one.
    TMMessageManager::shared()->postMessage(kt::msg::kMagicKept);
    EXPECT_EQ(picker->chosenCardId, 0);
    EXPECT_TRUE(picker->chosenCard.isNull());
    EXPECT_EQ(picker->cells.size(), 2u);
    EXPECT_EQ(findAll<MyScrollView>(picker).size(), 1u);
    // Logging starts after the rebuild, so an empty log speaks for the back button alone.
    MessageLog log({kt::msg::kSageArtCardChosen});
    ReturnTrainingData::shared()->magicCardId = 0;
    engine::RefPtr<ScreenMagicSelect> held(picker);
    picker->backDown();
    EXPECT_TRUE(log.ids.empty());
    EXPECT_EQ(ReturnTrainingData::shared()->magicCardId, 0);
    EXPECT_EQ(held->getParent(), nullptr);
    // Off the stage it no longer rebuilds.
    TMMessageManager::shared()->postMessage(kt::msg::kMagicKept);
    EXPECT_EQ(held->cells.size(), 2u);
}

TEST_F(CardGridTest, PickerWithoutCandidatesShowsItsTip) {
    addCard(card(1, 20104, 10));
    ScreenMagicSelect* picker = openPicker();
    ASSERT_NE(picker->emptyTip, nullptr);
    EXPECT_EQ(picker->emptyTip->getString(), "No card meets the sage-art conditions");
    EXPECT_TRUE(picker->cells.empty());
    // With no candidate there is nothing to choose, so the button must neither close the picker
    // nor fail.
    picker->publicEquipButtDown();
    EXPECT_TRUE(picker->getParent());
}

}  // namespace
}  // namespace kt::test
