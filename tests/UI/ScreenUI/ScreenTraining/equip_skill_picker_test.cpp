// The equipment-skill screen's piece picker through the scene graph: which pieces it lists
// and in which cells, the skill badge on every page, the empty list, and the choice handed
// to the skill screen that opened it (from the information panel's hand-over).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/EquipSkillIntroduce.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipSkillLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipSkillSelect.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipSkillData.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/AudioEngine.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/ScreenTraining/EquipSkillTestKit.h"
#include "tests/support/MessageLog.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {
namespace {

// Puts pieces into the player document, opens the picker in the hub and reads the outcome from its
// cells, badges and posted messages. The helpers have an order: addOf and openStar come before
// openPicker, which builds the list from what they set, while ids, badged and frameCentre need a
// cell that already exists. The tests go from the listing rule to the badges and the empty list,
// then make the whole trip from panel to skill screen to picker and back. That trip ends in the
// shared ReturnEquipSkillData, whose current piece is therefore zeroed before each test.
class EquipSkillPickerTest : public EquipSkillTest {
protected:
    // Zeroing the current piece keeps a choice made in one test out of the next. The player level
    // has to be high enough for the panel to open the skill screen in the last test.
    void SetUp() override {
        EquipSkillTest::SetUp();
        doc()["level"] = 30;
        ReturnEquipSkillData::shared()->currentItemId = 0;
        pictures.set("squadHeadBg_0.png", {50, 50});
        pictures.set("publicStarBar.png", {300, 20});
        pictures.set("publicStarBox.png", {40, 20});
        pictures.set("squadCellBg02.png", {60, 24});
        pictures.set("publicUpUI.png", {320, 40});
        pictures.set("publicDownUI.png", {320, 40});
        pictures.set("equipSelect.png", {80, 20});
    }
    // "itemtrain" "openstar" lowered (the rest of the fixture's config kept).
    void openStar(int star) {
        std::ifstream in(fixturePath("equipskill/localization_EN/static/config.json"));
        Json::Value config;
        in >> config;
        config["itemtrain"]["openstar"] = star;
        installStatic({{"config", config}});
    }
    // Goes through addPiece with an exp of 0, then sets type and star step. The reference it
    // returns lets a case add one more field in the same statement, as the worn piece 703 does
    // with "props_pos0".
    Json::Value& addOf(int id, int index, int type, int step, int skill = 0) {
        Json::Value& p = addPiece(id, index, skill, 0);
        p["props_type"] = type;
        p["starStep"] = step;
        return p;
    }
    // The picker is filled before it joins the hub. Moving the scroll container to the origin
    // afterwards makes the world positions from frameCentre independent of where the list was
    // scrolled.
    EquipSkillSelect* openPicker() {
        EquipSkillSelect* picker = EquipSkillSelect::create();
        picker->initScreen();
        hub->addScreenUiChild(picker);
        stepFrames(1);
        picker->frame.scrollView->getContainer()->setPosition(0, 0);
        return picker;
    }
    // Null both for an empty stack and for a top screen of another type, so one call checks which
    // screen is in front and gives access to it.
    template <class T>
    T* topScreen() {
        engine::Array* stack = hub->getScreenStack();
        return stack && stack->count() > 0 ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
    }
    static std::vector<int> ids(const PagedCardCell* cell) {
        std::vector<int> out;
        for (const Json::Value& r : cell->records) out.push_back(r["props_id"].asInt());
        return out;
    }
    // A child tagged k must exist. Slots behind the last record still have their frame, which is
    // how the last test can tap slot 2 of a group of two.
    static engine::Vec2 frameCentre(PagedCardCell* cell, int k) {
        return cell->convertToWorldSpace(cell->getChildByTag(k)->getPosition());
    }
    // Tags come in the order of the layer's children, so comparing with an ascending list also
    // fixes the order of the badges.
    static std::vector<int> badged(PagedCardCell* cell) {
        std::vector<int> out;
        for (engine::Node* n : cell->pageLayer->getChildren()) {
            if (n->getName() == "skillBadge") out.push_back(n->getTag());
        }
        return out;
    }
    // Counts since the last clearCalls, so a test clears the log before the presses it wants to
    // count.
    static size_t clicks() {
        size_t n = 0;
        for (const auto& c : engine::AudioEngine::shared()->calls())
            n += c.op == "playEffect" && c.file == "sound/otherSound/os_1.mp3";
        return n;
    }
};

// The threshold looks at the base stars, the grouping at stars plus step, highest total first.
// Piece 702 totals 6 but has base 4, so open star 5 leaves it out; open star 4 lets it join 701,
// whose 5+1 is also 6. The worn 703 leads with 7.
TEST_F(EquipSkillPickerTest, ListsEquipmentFromOpenStarGroupedByStarTotal) {
    struct Case {
        const char* name;
        int openStar;
        std::vector<std::vector<int>> cells;  // props ids per cell, in order
    };
    // 701 Halberd 5+1, 702 long-named weapon 4+2, 703 Halberd 5+2 (worn), 704 Plain Blade
    // 5+0, 705 Mail 3 (armour), 706 Ring 2 (accessory), 707 Soul 1 (a stacked item).
    const Case cases[] = {
        {"open star 5: exactly 5 is listed, 4 is not", 5, {{703}, {701}, {704}}},
        {"open star 4: 5+1 and 4+2 share a cell", 4, {{703}, {701, 702}, {704}}},
        {"open star 1: armour and accessories too, stacks never", 1, {{703}, {701, 702}, {704}, {705}, {706}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases add the same ids again, so each starts from a reset document.
        reset();
        addOf(701, 40201, 0, 1);
        addOf(702, 40102, 0, 2);
        addOf(703, 40201, 0, 2)["props_pos0"] = 1;
        addOf(704, 40202, 0, 0);
        addOf(705, 45101, 1, 0);
        addOf(706, 42101, 33, 0);
        // With one star the soul would pass the last case's threshold, so its absence there shows
        // that the type keeps it out and not the stars.
        addOf(707, 47149, 4, 0)["props_count"] = 3;
        openStar(c.openStar);
        EquipSkillSelect* picker = openPicker();
        ASSERT_EQ(picker->cells.size(), c.cells.size());
        EXPECT_EQ(picker->groupCount, static_cast<int>(c.cells.size()));
        for (size_t i = 0; i < c.cells.size(); ++i) {
            std::vector<int> got = ids(picker->cells[i].get());
            // Sorted because the order inside a cell is left open here; the order of the cells is
            // checked.
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, c.cells[i]) << "cell " << i;
        }
        EXPECT_EQ(picker->frame.emptyTip, nullptr);
        hub->closeScreenChildrens();
        stepFrames(2);
    }
}

// Thirteen equal pieces make one cell with pages of twelve and one. The skill goes to i = 0, 5 and
// 10, so at least two skilled pieces land on the first page whatever the order of the records. The
// expected slots are read from the records for the same reason.
TEST_F(EquipSkillPickerTest, SkilledPiecesCarryTheBadgeOnEveryPage) {
    for (int i = 0; i < 13; ++i) addOf(800 + i, 40201, 0, 0, i % 5 == 0 ? 8001 : 0);
    EquipSkillSelect* picker = openPicker();
    ASSERT_EQ(picker->cells.size(), 1u);
    EquipSkillSelectCell* cell = picker->cells[0].get();
    ASSERT_EQ(cell->pageCount, 2);
    std::vector<int> expected;
    for (int i = 0; i < 12; ++i) {
        if (cell->records[i]["props_skillIdx"].asInt() != 0) expected.push_back(i);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(badged(cell), expected);
    // Top right of its frame, over the face.
    const int k = expected[0];
    // The badge lies in the page layer and the frame in the cell, yet their positions are compared
    // directly. With anchor (1, 1) the offset places the badge's top right corner.
    for (engine::Node* n : cell->pageLayer->getChildren()) {
        if (n->getName() != "skillBadge" || n->getTag() != k) continue;
        const engine::Vec2 frame = cell->getChildByTag(k)->getPosition();
        EXPECT_FLOAT_EQ(n->getPositionX(), frame.x + 22);
        EXPECT_FLOAT_EQ(n->getPositionY(), frame.y + 22.5f);
        EXPECT_EQ(n->getAnchorPoint(), engine::Vec2(1, 1));
        EXPECT_FLOAT_EQ(n->getScale(), 0.8f);
        EXPECT_EQ(n->getZOrder(), 10);
    }
    cell->nextButtDown();
    // The second page holds record 12 alone, and its badge is tagged 12 and not 0: tags count
    // through the group, not within the page.
    const bool lastHasSkill = cell->records[12]["props_skillIdx"].asInt() != 0;
    EXPECT_EQ(badged(cell), lastHasSkill ? std::vector<int>{12} : std::vector<int>{});
    // Five static stars: the tutorial points at the first frame.
    EXPECT_EQ(cell->faceFrames[0]->getTutorialTag(), EquipSkillSelectCell::kTutorialTag);
}

TEST_F(EquipSkillPickerTest, EmptyListShowsOnlyItsTipAndTheButtonsDoNothing) {
    addOf(701, 40102, 0, 0);  // four stars: below "openstar"
    EquipSkillSelect* picker = openPicker();
    ASSERT_NE(picker->frame.emptyTip, nullptr);
    EXPECT_EQ(picker->frame.emptyTip->getString(), "No equipment can carry a skill");
    EXPECT_TRUE(picker->cells.empty());
    MessageLog log({kt::msg::kEquipSkillPieceChosen});
    engine::AudioEngine::shared()->clearCalls();
    picker->publicEquipButtDown();
    picker->publicThingButtDown();
    EXPECT_EQ(topScreen<EquipSkillSelect>(), picker);
    EXPECT_TRUE(findAll<ScreenThings>(picker).empty());
    // The extra reference keeps the picker alive once backDown has detached it, so its parent can
    // still be read.
    engine::RefPtr<EquipSkillSelect> held(picker);
    picker->backDown();
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_TRUE(log.ids.empty());
    // One click for each of the three presses, including the two that had no piece to act on.
    EXPECT_EQ(clicks(), 3u);
}

// The panel hands over 701 and the player picks 702, so the skill name and the pending line seen
// at the end can come only from the new choice.
TEST_F(EquipSkillPickerTest, PanelHandOverThenSlotThenChoiceRedrawsTheSkillScreen) {
    addPiece(701, 40202, 0, 0);             // no skill yet
    addPiece(702, 40201, 8001, 150, 8011);  // a skill and a rolled line pending
    EquipSkillIntroduce* panel = EquipSkillIntroduce::create();
    panel->initSkillIntroduce(701);
    hub->addScreenUiChild(panel);
    stepFrames(1);
    panel->washSkillButtDown();
    stepFrames(2);
    EquipSkillLayer* screen = topScreen<EquipSkillLayer>();
    ASSERT_NE(screen, nullptr);
    tapNode(findByName(screen->content, "itemSlot"));
    stepFrames(2);
    EquipSkillSelect* picker = topScreen<EquipSkillSelect>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->cells.size(), 1u);
    picker->frame.scrollView->getContainer()->setPosition(0, 0);
    EquipSkillSelectCell* cell = picker->cells[0].get();
    // The order inside the cell is not assumed: k is the slot of 702, and 1 - k that of 701.
    const int k = cell->records[0]["props_id"].asInt() == 702 ? 0 : 1;

    picker->publicEquipButtDown();  // nothing tapped: it stays
    EXPECT_EQ(topScreen<EquipSkillSelect>(), picker);
    tap(frameCentre(cell, k));
    EXPECT_EQ(picker->chosenItemId, 702);
    EXPECT_TRUE(cell->faceOf(k)->selectionFrame->isVisible());
    EXPECT_FALSE(cell->faceOf(1 - k)->selectionFrame->isVisible());
    tap(frameCentre(cell, 2));  // past the group's end: nothing changes
    EXPECT_EQ(picker->chosenItemId, 702);

    picker->publicThingButtDown();
    auto details = findAll<ScreenThings>(picker);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]->caller, 3);
    details[0]->removeFromParent();

    MessageLog log({kt::msg::kEquipSkillPieceChosen});
    engine::RefPtr<EquipSkillSelect> held(picker);
    picker->publicEquipButtDown();
    stepFrames(2);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kEquipSkillPieceChosen});
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(ReturnEquipSkillData::shared()->currentItemId, 702);
    // Compares pointers: the screen that opened the picker must be the one redrawn, not a new one
    // put in its place.
    ASSERT_EQ(topScreen<EquipSkillLayer>(), screen);
    EXPECT_EQ(textOf(findByName(screen->content, "skillName")), "Rend");
    bool washShown = false;
    engine::Array* popups = hub->getPopupStack();
    for (unsigned i = 0; popups && i < popups->count(); ++i)
        washShown |= dynamic_cast<ReturnEquipSkillWash*>(popups->objectAtIndex(i)) != nullptr;
    EXPECT_TRUE(washShown) << "the pending line comes back";
}

}  // namespace
}  // namespace kt::test
