// The detail screen's frame: the buttons each kind and caller shows, their pictures, the
// tab menu greyed for the reward callers, and what closes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/DailyRewards/SignIn/EverydayRewardLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/ReturnDayRewardData.h"
#include "Classes/data/ReturnSevenDaysData.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/UI/ScreenUI/Squads/SquadsTestKit.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"
#include "tests/widgets/CardTestKit.h"

namespace kt::test {
namespace {

// Builds an owned hero that sits in group 0 at the given position. Level 60, style -3 and star
// step 2 are fixed, so in the button table the star 6 hero can show a lit sage art button while
// star 5 shows it grey and star 3 not at all: the star alone makes the difference.
Json::Value hero(int id, int index, int pos) {
    Json::Value c;
    c["card_id"] = id;
    c["card_index"] = index;
    c["card_level"] = 60;
    c["card_style"] = -3;
    c["starStep"] = 2;
    // All six group keys are written, so no group's position is absent from the record. With pos
    // 1, card_pos0 is 1 and card_pos1 to card_pos5 are 0.
    for (int g = 0; g <= 5; ++g) c["card_pos" + std::to_string(g)] = g == 0 ? pos : 0;
    return c;
}

// The equipment twin of hero(): type 0 is also the kind the tests pass to show() for these
// records, and the position again applies to group 0 alone.
Json::Value weapon(int id, int index, int pos) {
    Json::Value p;
    p["props_id"] = id;
    p["props_type"] = 0;
    p["props_index"] = index;
    p["props_level"] = 1;
    for (int g = 0; g <= 5; ++g) p["props_pos" + std::to_string(g)] = g == 0 ? pos : 0;
    return p;
}

class DetailScreenTest : public SquadsTest {
protected:
    // Opens the screen as a caller would: init first, then the hub, then two frames before
    // anything is checked. The pointer handed back is raw, so once the screen may have closed,
    // pass it to onStack() and do not read through it.
    ScreenThings* show(int caller, int kind, const Json::Value& record) {
        ScreenThings* s = ScreenThings::create();
        s->initScreenThings(caller, kind, record, false, 0, false, 0);
        hub->addScreenUiChild(s);
        stepFrames(2);
        return s;
    }
    bool onStack(engine::Node* n) const { return hub->getScreenStack()->containsObject(n); }
    // A null node and a hidden one both read "-", which lets one expected list cover buttons that
    // were not built and buttons that are merely not shown. The null test stands first so that a
    // missing button is not dereferenced.
    static std::string shownName(engine::Node* n) { return n && n->isVisible() ? n->getName() : std::string("-"); }
};

TEST_F(DetailScreenTest, ButtonPicturesByKindStarAndSlot) {
    struct Case {
        const char* label;
        int kind;
        Json::Value record;
        // Whether another weapon already holds the slot, which decides between the equip picture
        // and the change picture.
        bool slotTaken;
        std::vector<std::string> expected;  // change, evolution or forge, sage art
    };
    Json::Value star6 = hero(1, 10104, 0);
    Json::Value star3 = hero(2, 10102, 0);
    Json::Value star5 = hero(3, 10103, 0);
    std::vector<Case> cases = {
        {"star 6 hero, empty slot", 2, star6, false, {"publicOnSlotButt.png", "spsj_jinjie.png", "xiuliananniu.png"}},
        {"star 3 hero", 2, star3, false, {"publicOnSlotButt.png", "spsj_jinhua.png (grey)", "-"}},
        {"star 5 hero", 2, star5, false, {"publicOnSlotButt.png", "spsj_jinhua.png", "xiuliananniu.png (grey)"}},
        {"star 4 weapon, taken slot", 0, weapon(11, 40102, 0), true, {"changeButt.png", "equip_zhuzao.png", "-"}},
        {"star 3 weapon, empty slot",
         0,
         weapon(12, 40101, 0),
         false,
         {"publicEquipButt.png", "equip_zhuzao.png (grey)", "-"}},
    };
    for (Case& c : cases) {
        // Emptied on each pass: piece 99 from the taken-slot case would otherwise still hold the
        // slot in the next weapon case, which expects publicEquipButt.png.
        doc()["propsListJson"] = Json::Value(Json::objectValue);
        // Another id than the piece shown (11), at position 1 of group 0, so the slot is held by a
        // different weapon.
        if (c.slotTaken) doc()["propsListJson"]["99"] = weapon(99, 40101, 1);
        ScreenThings* s = show(2, c.kind, c.record);
        // Heroes evolve and equipment is forged, so the second expected picture is read from a
        // different member for each kind. The cast gives both branches one pointer type.
        engine::Node* second = c.kind == 2 ? static_cast<engine::Node*>(s->evolutionButton) : s->forgeButton;
        EXPECT_EQ((std::vector<std::string>{shownName(s->changeItem), shownName(second), shownName(s->magicButton)}),
                  c.expected)
            << c.label;
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

// The same weapon is opened from two callers, 1 for the bag and 3 for a picker, so any difference
// in the buttons comes from the caller and not from the record.
TEST_F(DetailScreenTest, CallersHideTheirButtons) {
    const Json::Value w = weapon(11, 40102, 0);
    ScreenThings* bag = show(1, 0, w);
    EXPECT_FALSE(bag->changeItem->isVisible());
    EXPECT_TRUE(bag->strengthenItem->isVisible());
    EXPECT_FALSE(bag->takeOffItem->isVisible());
    ScreenThings* picker = show(3, 0, w);
    EXPECT_FALSE(picker->strengthenItem->isVisible());
    EXPECT_FALSE(picker->forgeButton->isVisible());
    Json::Value gem;
    gem["gem_id"] = 3;
    gem["gem_index"] = 43205;
    ScreenThings* gemView = show(1, 9, gem);
    // For a gem the strengthen button is moved to a negative place, so its position is checked
    // here and not its visibility.
    EXPECT_EQ(gemView->strengthenItem->getPosition(), engine::Vec2(-200, -200));
    EXPECT_TRUE(gemView->compositeButton->isVisible());
    EXPECT_EQ(findByName(gemView, "expBar"), nullptr);
}

// The reward callers hold the tab menu while they are up. The test follows one whole round: greyed
// on opening, then enabled and white again after the close, with one "da" request sent.
TEST_F(DetailScreenTest, RewardCallersGreyTheTabsUntilTheyLeave) {
    engine::Menu* tabs = hub->getBarMenu();
    ASSERT_NE(tabs, nullptr);
    SentFrames sent;
    // Starts at false so that the true expected at the end can only come from opening or closing
    // this screen.
    ReturnSevenDaysData::shared()->set_isOpenOnReply(false);
    ScreenThings* s = ScreenThings::create();
    s->initScreenThingForQiTianLe(0, 40101);
    hub->addScreenUiChild(s);
    stepFrames(2);
    EXPECT_FALSE(tabs->isEnabled());
    EXPECT_EQ(tabs->getColor(), engine::Color3B(166, 166, 166));
    EXPECT_FALSE(s->changeItem->isVisible());
    TMMessageManager::shared()->postMessage(kt::msg::kSquadChanged);  // closes it
    stepFrames(2);
    EXPECT_TRUE(tabs->isEnabled());
    EXPECT_EQ(tabs->getColor(), engine::Color3B(255, 255, 255));
    // The whole list is compared, so a second "da" or any other request during the round fails the
    // test.
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"da"});
    EXPECT_TRUE(ReturnSevenDaysData::shared()->get_isOpenOnReply());
}

// A case of its own: the "da" above leaves its wait overlay up, which holds the tabs too.
TEST_F(DetailScreenTest, TheMonthlyTopUpCallerPosts167AndGivesTheTabsBack) {
    engine::Menu* tabs = hub->getBarMenu();
    ASSERT_NE(tabs, nullptr);
    // The log is given one id, so the comparison below proves that leaving posts this message
    // exactly once, whatever else is posted.
    MessageLog log({kt::msg::kMonthlyTopUpOpen});
    ScreenThings* month = ScreenThings::create();
    month->initScreenThingsForMonthRacharge(0, 40101);
    hub->addScreenUiChild(month);
    stepFrames(2);
    month->backDown();
    stepFrames(2);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kMonthlyTopUpOpen});
    // The grey is given back; the hub answers 167 with the monthly top-up popup, which holds
    // the tabs itself while it is open.
    EXPECT_EQ(tabs->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(DetailScreenTest, TheSignInCallerReopensTheCalendarWhenItLeaves) {
    // Set to true beforehand, so that the false at the end shows the flag was cleared on the way.
    ReturnDayRewardData::shared()->claimedToday = true;
    ScreenThings* s = ScreenThings::create();
    s->initScreenThingsForYueQian(0, 40101);
    hub->addScreenUiChild(s);
    stepFrames(2);
    // No popup may be open before the screen leaves, or the count of 1 below would not prove that
    // leaving opened it.
    EXPECT_EQ(hub->getPopupStack()->count(), 0u);
    s->backDown();
    stepFrames(2);
    engine::Array* popups = hub->getPopupStack();
    ASSERT_EQ(popups->count(), 1u);
    EXPECT_NE(dynamic_cast<EverydayRewardLayer*>(popups->lastObject()), nullptr) << "the calendar itself";
    EXPECT_FALSE(ReturnDayRewardData::shared()->claimedToday);
    EXPECT_EQ(hub->getBarMenu()->getColor(), engine::Color3B(255, 255, 255));
}

// Compares two ways out of the same detail. After kMagicKept the squad screen keeps the page it
// had; after backDown() it has drawn a new one. Both take the detail off the stack.
TEST_F(DetailScreenTest, Message84ClosesAndRedraws228ClosesOnly) {
    // The hero goes into the player's document before the squad screen is drawn, and the detail is
    // opened on that same record.
    doc()["cardListJson"]["1"] = hero(1, 10101, 1);
    SquadLayer* squad = SquadLayer::instance();
    squad->initSquadLayer(0);
    hub->showScreen(squad);
    stepFrames(2);
    ScreenThings* s = show(2, 2, doc()["cardListJson"]["1"]);
    engine::RefPtr<engine::Layer> pageBefore(squad->pageNode);  // held, so a new one cannot reuse its address
    TMMessageManager::shared()->postMessage(kt::msg::kMagicKept);
    stepFrames(2);
    EXPECT_FALSE(onStack(s));
    EXPECT_EQ(squad->pageNode, pageBefore.get());
    EXPECT_NE(pageBefore->getParent(), nullptr) << "the page is still on the squad screen";
    ScreenThings* again = show(2, 2, doc()["cardListJson"]["1"]);
    again->backDown();
    stepFrames(2);
    EXPECT_FALSE(onStack(again));
    EXPECT_NE(SquadLayer::existing()->pageNode, pageBefore.get());
    // The reference held above keeps the old page alive after its removal, so its parent can still
    // be asked for.
    EXPECT_EQ(pageBefore->getParent(), nullptr) << "the page drawn before has left the screen";
}

// The handbook opens the screen from a kind and a static index, with no owned record, hence the
// thing id of 0.
TEST_F(DetailScreenTest, StaticViewShowsNoActions) {
    ScreenThings* s = ScreenThings::create();
    s->initScreenThingsForHandbook(2, 10104);
    hub->addScreenUiChild(s);
    stepFrames(2);
    EXPECT_EQ(s->thingId, 0);
    EXPECT_FALSE(s->changeItem->isVisible());
    EXPECT_FALSE(s->strengthenItem->isVisible());
    // This button is not built at all, while the two above exist and are hidden. Code that touches
    // evolutionButton has to allow for null.
    EXPECT_EQ(s->evolutionButton, nullptr);
}

}  // namespace
}  // namespace kt::test
