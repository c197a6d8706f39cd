// The formation screen's tabs (positions, squads, love rooms), their requests and replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsLayer.h"
#include "Classes/UI/ScreenUI/Squads/LoveRoomCell.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/ScreenUI/Squads/SetSquadLayer.h"
#include "Classes/UI/ScreenUI/Squads/SquadRequests.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyMoneyNumLabel.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/UI/ScreenUI/Squads/SquadsTestKit.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

using kt::services::Wire;
using kt::services::WireReader;

// Builds a hero from pairs of group and position. {{0, 1}, {4, 1}} puts it at position 1 in groups
// 0 and 4 and leaves the others at 0, so one hero can stand in several squads at once.
Json::Value hero(int id, int index, std::vector<std::pair<int, int>> groupPositions) {
    Json::Value c;
    c["card_id"] = id;
    c["card_index"] = index;
    c["card_level"] = 10;
    c["card_style"] = 0;
    c["skill0"] = 0;
    c["skill1"] = 0;
    for (int g = 0; g <= 5; ++g) c["card_pos" + std::to_string(g)] = 0;
    // Runs after all six keys have been set to 0, because it overwrites just the groups that are
    // named.
    for (auto [g, p] : groupPositions) c["card_pos" + std::to_string(g)] = p;
    return c;
}

// Reads n numbers of a request in the order they were written. The user id comes first in the
// payload and has to be read past, otherwise each expected value would be off by one place.
std::vector<int> payloadInts(const GameFrame& f, int n) {
    WireReader in(f.payload);
    in.i32();  // user id
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(in.i32());
    return out;
}

// Gives the formation tests a player without pets or bought love room positions. Screens are
// opened through open(), which chooses the tab the same way other screens do, by way of the static
// selectTab.
class FormationTest : public SquadsTest {
protected:
    void SetUp() override {
        SquadsTest::SetUp();
        // A static member outlives the test that set it, so it is put back before each one.
        SetSquadLayer::selectTab = 0;
        doc()["monsterListJson"] = Json::Value(Json::arrayValue);
        rec()->loveRoomUnlockStates = Json::Value(Json::arrayValue);
        rec()->squadOpenFlags[0] = rec()->squadOpenFlags[1] = true;
    }
    // Records are keyed by their id as text, so adding a second hero with the same id replaces the
    // first.
    void add(const Json::Value& c) { doc()["cardListJson"][std::to_string(c["card_id"].asInt())] = c; }
    // The tab has to be set before the screen is made and shown, since the screen takes it from
    // the static and puts that back to 0. A second open() must therefore name its tab again.
    SetSquadLayer* open(int tab) {
        SetSquadLayer::selectTab = tab;
        SetSquadLayer* screen = SetSquadLayer::create();
        hub->showScreen(screen);
        stepFrames(1);
        return screen;
    }
};

// The heroes are added out of order, at 4, 1 and 2, and the cells have to come sorted as 1, 2, 4.
// Position 100 and a place in another group both keep a hero off the list.
TEST_F(FormationTest, PositionsTabListsTheSquadInPositionOrder) {
    add(hero(1, 10101, {{0, 4}}));
    add(hero(2, 10102, {{0, 1}}));
    add(hero(3, 10103, {{0, 2}}));
    add(hero(4, 10104, {{0, 100}}));  // out of the squad
    add(hero(5, 10101, {{1, 3}}));    // another squad's
    SetSquadLayer* screen = open(0);
    ASSERT_EQ(screen->positionCells.size(), 3u);
    // Each cell's tag is the position as the record has it. The label shows one more, so tag 1
    // reads "Position 2".
    std::vector<int> tags;
    for (auto* c : screen->positionCells) tags.push_back(c->getTag());
    EXPECT_EQ(tags, (std::vector<int>{1, 2, 4}));
    // The tip shows the position one-based; the cells stack downwards.
    EXPECT_EQ(labelText(screen->positionCells[0], "position"), "Position 2");
    EXPECT_EQ(labelText(screen->positionCells[2], "name"), "Blade");
    EXPECT_GT(screen->positionCells[0]->getPositionY(), screen->positionCells[1]->getPositionY());
}

// Moving takes two steps: select the cell whose position is wanted, then press the button on the
// cell of the hero who should go there. The request names the pressed cell's hero and the selected
// cell's position.
TEST_F(FormationTest, MovingAHeroSendsTheOtherCellsHeroToTheSelectedPosition) {
    add(hero(1, 10101, {{0, 1}}));
    add(hero(2, 10102, {{0, 2}}));
    add(hero(3, 10103, {{0, 4}}));
    SetSquadLayer* screen = open(0);
    // Finds the move button by its tag, since the cell itself is passed around as a plain
    // switchable sprite.
    auto moveOf = [](TMTouchableSpriteWithSwitch* c) {
        return dynamic_cast<TMButton*>(c->getChildByTag(SetSquadLayer::kMoveButtonTag));
    };
    // With nothing selected there is no target position, so no cell offers a move.
    for (auto* c : screen->positionCells) EXPECT_FALSE(moveOf(c)->isVisible());
    // The handler is called directly with the cell. The selected cell hides its own button,
    // because its hero is already there, and the others show theirs.
    screen->_onSelectSquadCell(screen->positionCells[0]);
    EXPECT_TRUE(screen->positionCells[0]->getState());
    EXPECT_FALSE(moveOf(screen->positionCells[0])->isVisible());
    EXPECT_TRUE(moveOf(screen->positionCells[2])->isVisible());
    // Another selection switches the first off and gives it its move button.
    screen->_onSelectSquadCell(screen->positionCells[1]);
    EXPECT_FALSE(screen->positionCells[0]->getState());
    EXPECT_TRUE(moveOf(screen->positionCells[0])->isVisible());
    SentFrames sent;
    screen->_onChangeHeroPosition(moveOf(screen->positionCells[2]));
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hp"});
    EXPECT_EQ(payloadInts(sent.frames()[0], 3), (std::vector<int>{3, 2, 0}));  // hero 3 to position 2, group 0
}

// Positions and squads can be drawn from what the client has, but the love room tab asks the
// server first, and the tab changes when the reply arrives, not on the press.
TEST_F(FormationTest, TabButtonsTintAndTheCurrentTabIgnoresItsButton) {
    SetSquadLayer* screen = open(1);
    auto tint = [&](int i) { return screen->tabButtons[i]->getInternalImg()->getColor(); };
    EXPECT_EQ(tint(1), engine::Color3B(255, 255, 255));
    EXPECT_EQ(tint(0), engine::Color3B(166, 166, 166));
    // The static has been used up by the open and is back at 0.
    EXPECT_EQ(SetSquadLayer::selectTab, 0);
    engine::RefPtr<engine::Node> before(screen->squadCells[0].get());  // held, so a new one cannot reuse its address
    // A press on the button of the current tab must leave its cells alone; a redraw would replace
    // them, which the held pointer reveals.
    screen->onTabClick(screen->tabButtons[1]);
    EXPECT_EQ(screen->squadCells[0].get(), before.get());  // not redrawn
    SentFrames sent;
    screen->loveRoomBtnDown(screen->tabButtons[2]);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"rc"});
    EXPECT_EQ(screen->currentTab, 1);  // the tab waits for the reply
    dispatchReply("rc", 0, Wire().i32(1).i32(0).i32(0).i32(0).i32(0).bytes);
    // The reply brings both changes at once: the tab becomes current, and the first room's list of
    // opened positions now starts with position 0.
    EXPECT_EQ(screen->currentTab, 2);
    EXPECT_TRUE(screen->heart->isVisible());
    EXPECT_EQ(rec()->loveRoomUnlockStates[0][0].asInt(), 0);
}

// At level 5 all four cells are drawn, but just the first squad is open. The others carry a lock
// that answers with the level they need.
TEST_F(FormationTest, SquadsBelowTheirLevelAreLockedAndTellTheLevel) {
    doc()["level"] = 5;
    add(hero(1, 10101, {{0, 1}}));
    SetSquadLayer* screen = open(1);
    ASSERT_EQ(screen->squadCells.size(), 4u);
    auto* current = dynamic_cast<TMButton*>(findByName(screen->squadCells[0].get(), "switch"));
    ASSERT_NE(current, nullptr);
    // The squad in use keeps its switch button, but grey and deaf to touches, so it cannot be
    // chosen again.
    EXPECT_TRUE(current->isGrayScale());
    EXPECT_FALSE(current->isTouchEnabled());
    for (int i = 1; i < 4; ++i) {
        auto* locked = findByName(screen->squadCells[i].get(), "locked");
        ASSERT_NE(locked, nullptr) << i;
        // The tag carries the cell's index, which is what lets one handler serve every lock.
        EXPECT_EQ(locked->getTag(), i);
    }
    // Cells 1, 2 and 3 open at levels 6, 8 and 10, the same steps at which roomCount() grows, so
    // tag 2 has to answer 8.
    screen->_onSecondSquadLocked(findByName(screen->squadCells[2].get(), "locked"));
    ASSERT_FALSE(shownToasts().empty());
    EXPECT_EQ(shownToasts().back(), "Opens at level 8");
}

TEST_F(FormationTest, SwitchingSquadsGreysTheNewOneAndRevivesTheOld) {
    doc()["level"] = 10;
    // Level 10 lifts all the locks. One hero stands in groups 0, 1 and 4, so the first three cells
    // have someone in them and the last has no one.
    add(hero(1, 10101, {{0, 1}, {1, 1}, {4, 1}}));
    SetSquadLayer* screen = open(1);
    // Looks the button up anew on each call, so it also works after a redraw, and gives null when
    // the cell does not have a button of that name.
    auto button = [&](int i, const char* name) {
        return dynamic_cast<TMButton*>(findByName(screen->squadCells[i].get(), name));
    };
    // Group 4 has a hero, so it switches; group 5 is empty and not yet opened.
    ASSERT_NE(button(2, "switch"), nullptr);
    ASSERT_NE(button(3, "open"), nullptr);
    SentFrames sent;
    screen->_onChangeSquad(button(1, "switch"));
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hs"});
    EXPECT_EQ(payloadInts(sent.frames()[0], 1), std::vector<int>{1});
    // The log starts after the request, so what it holds was posted by the reply.
    MessageLog log({kt::msg::kSkillsChangedOrSquadSwitched});
    dispatchReply("hs", 0);
    EXPECT_EQ(rec()->getCurrentSquad(), 1);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kSkillsChangedOrSquadSwitched});
    // The two buttons trade places: the squad now in use goes grey and deaf, and the one left
    // behind can be chosen again.
    EXPECT_TRUE(button(1, "switch")->isGrayScale());
    EXPECT_FALSE(button(1, "switch")->isTouchEnabled());
    EXPECT_FALSE(button(0, "switch")->isGrayScale());
    EXPECT_TRUE(button(0, "switch")->isTouchEnabled());
    // The open button asks for group 5; its reply redraws the tab.
    sent.clear();
    screen->_openSquad(button(3, "open"));
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"he"});
    // The request carries the group, not the cell: the fourth cell, index 3, stands for group 5.
    EXPECT_EQ(payloadInts(sent.frames()[0], 1), std::vector<int>{5});
    engine::RefPtr<engine::Node> before(screen->squadCells[3].get());  // held, so a new one cannot reuse its address
    MessageLog opened({kt::msg::kSquadOpened});
    dispatchReply("he", 0, Wire().i32(0).i32(0).bytes);
    EXPECT_EQ(opened.ids, std::vector<int>{kt::msg::kSquadOpened});
    EXPECT_NE(screen->squadCells[3].get(), before.get());
}

// The reply does not say which group it is for, so each request's group is kept until its answer
// comes, first in, first out. The cases check that a refusal and a lost connection leave this
// order intact.
TEST_F(FormationTest, EachSquadSwitchReplyAppliesTheGroupItsOwnRequestAskedFor) {
    struct Case {
        const char* label = "";
        bool connectionEndsBetween = false;
        int firstStatus = 0;
        int afterFirst = 0, afterSecond = 0;
    };
    // Groups 1 and 2 are asked for in turn from squad 0. A refusal keeps squad 0 but still uses up
    // the kept 1, so the next reply applies 2. When the connection ends in between, the 1 is
    // dropped: the first reply applies 2 and the second finds nothing left to apply.
    const Case cases[] = {
        {"two switches, two replies", false, 0, 1, 2},
        {"the first refused", false, 1, 0, 2},
        {"the first sent on a connection that ended", true, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from squad 0, or the squad left by the case before could pass for a
        // result.
        rec()->setCurrentSquad(0);
        KTServerProtocol::sendProtocol_changeSquad(1);
        if (c.connectionEndsBetween) KTServer::shared()->disconnect();
        KTServerProtocol::sendProtocol_changeSquad(2);
        dispatchReply("hs", c.firstStatus);
        EXPECT_EQ(rec()->getCurrentSquad(), c.afterFirst);
        dispatchReply("hs", 0);
        EXPECT_EQ(rec()->getCurrentSquad(), c.afterSecond);
        // Nothing may stay queued, as a leftover would be matched with the next case's first
        // reply.
        EXPECT_EQ(kt::squads::keptSquadSwitches().pending(), 0u);
    }
}

// Drawing a cell needs the totals of a squad other than the current one. The test proves that
// working them out leaves the player's own squad, totals and armed heroes as they were, and that
// no value message goes out.
TEST_F(FormationTest, SquadCellsDrawTheirTotalsWithoutChangingTheCurrentSquad) {
    doc()["level"] = 10;
    add(hero(1, 10101, {{0, 1}}));
    add(hero(2, 10104, {{1, 1}}));
    add(hero(3, 10102, {{1, 2}}));
    Json::Value pets(Json::arrayValue);
    // The seats are given as 3, 1, 2 in list order, so the expected 902, 903, 901 can come from
    // sorting by seat and not from the order of the list.
    for (auto [index, seat] : std::vector<std::pair<int, int>>{{901, 3}, {902, 1}, {903, 2}}) {
        Json::Value p;
        p["monster_index"] = index;
        for (int g = 0; g <= 5; ++g) p["monster_pos" + std::to_string(g)] = g == 1 ? seat : 0;
        pets.append(p);
    }
    doc()["monsterListJson"] = pets;
    // Brings the totals up to date first, so the values kept here are the right ones to compare
    // with after the drawing.
    rec()->calculateAttackAndDefense();
    const int attack = rec()->getTotalAttack();
    const auto armed = rec()->getHerosArmed();
    // Made after the calculation above, so it watches the drawing alone.
    MessageLog log({kt::msg::kPlayerValuesChanged});
    SetSquadLayer* screen = open(1);
    EXPECT_EQ(rec()->getCurrentSquad(), 0);
    EXPECT_EQ(rec()->getTotalAttack(), attack);
    EXPECT_EQ(rec()->getHerosArmed(), armed);
    EXPECT_TRUE(log.ids.empty());
    EXPECT_EQ(labelText(screen->squadCells[1].get(), "filled"), "2/3");
    EXPECT_EQ(labelText(screen->squadCells[0].get(), "filled"), "1/3");
    std::vector<int> order;
    for (int k = 0; k < 3; ++k)
        order.push_back(findByName(screen->squadCells[1].get(), "pet" + std::to_string(k))->getTag());
    EXPECT_EQ(order, (std::vector<int>{902, 903, 901}));
    // The pets open the pet seats of that squad.
    auto petButton = findAll<TMButton>(findByName(screen->squadCells[1].get(), "pets"));
    ASSERT_EQ(petButton.size(), 1u);
    // Goes through the button found in the second cell, so the squad that opens has to come from
    // that cell and not from the current squad, which is still 0.
    screen->petBtnDown(petButton[0]);
    ASSERT_NE(PsychicsLayer::existing(), nullptr);
    EXPECT_EQ(PsychicsLayer::existing()->getSquad(), 1);
}

// The filled count is the squad's slots 1-99 only: neither the slot past the squad (100), a
// love-room seat nor a negative position counts, and the totals shown are the calculation's.
TEST_F(FormationTest, SquadCellsCountOnlySlotsAndShowTheCalculatedTotals) {
    // Of the five heroes in group 1, those at 1 and 99 count, the two ends of the range, which
    // gives 2/3. The hero in group 0 belongs to the first cell and gives 1/3 there.
    doc()["level"] = 10;
    add(hero(1, 10101, {{1, 1}}));
    add(hero(2, 10102, {{1, 99}}));
    add(hero(3, 10103, {{1, 100}}));
    add(hero(4, 10104, {{1, 101}}));
    add(hero(5, 10101, {{1, -1}}));
    add(hero(6, 10102, {{0, 1}}));
    std::vector<KTHero> heroes;
    int attack = 0, defense = 0;
    // The key names choose the group, so this works out squad 1 without switching to it. The
    // totals come back through the two references and serve as the expected labels.
    rec()->calculateAttackAndDefense(doc(), heroes, attack, defense, "card_pos1", "props_pos1", false);
    SetSquadLayer* screen = open(1);
    engine::Node* cell = screen->squadCells[1].get();
    EXPECT_EQ(labelText(cell, "filled"), "2/3");
    EXPECT_EQ(labelText(cell, "attack"), std::to_string(attack));
    EXPECT_EQ(labelText(cell, "defence"), std::to_string(defense));
    EXPECT_EQ(labelText(screen->squadCells[0].get(), "filled"), "1/3");
}

// One room exists from the start and one more comes at levels 6, 8 and 10. Level 9 still gives 3,
// and level 80 gives no more than 4.
TEST_F(FormationTest, RoomsFollowTheSquadLevels) {
    struct Case {
        int level;
        int rooms;
    };
    for (const Case& c : {Case{5, 1}, Case{6, 2}, Case{8, 3}, Case{9, 3}, Case{10, 4}, Case{80, 4}}) {
        doc()["level"] = c.level;
        EXPECT_EQ(SetSquadLayer::roomCount(), c.rooms) << c.level;
    }
}

TEST_F(FormationTest, LoveRoomPositionsByLevelAndUnlockList) {
    struct Case {
        int level;
        int levelIndex;
        bool lockShown;
        int visibleHeads;
        std::string count;
    };
    // The count's second number is the level index plus one. While the lock shows, one more head
    // is visible beneath it: level 7 has index 2, so three open heads and a fourth under the lock.
    // Level 4 is below the first step, so its one head is the locked one. At level 16 all 12 are
    // open and the lock is gone.
    for (const Case& c : {Case{4, 0, true, 1, "0/1"}, Case{5, 0, true, 2, "0/1"}, Case{7, 2, true, 4, "0/3"},
                          Case{16, 11, false, 12, "0/12"}}) {
        doc()["level"] = c.level;
        SetSquadLayer* screen = open(2);
        ASSERT_FALSE(screen->roomCells.empty());
        LoveRoomCell* cell = screen->roomCells[0].get();
        EXPECT_EQ(cell->levelIndex, c.levelIndex) << c.level;
        EXPECT_EQ(cell->lockButton->isVisible(), c.lockShown) << c.level;
        int heads = 0;
        // A bool adds 0 or 1, so this counts the visible frames.
        for (auto* f : cell->headFrames) heads += f->isVisible();
        EXPECT_EQ(heads, c.visibleHeads) << c.level;
        EXPECT_EQ(cell->countLabel->getString(), c.count) << c.level;
        // The next level needs a screen built afresh, so this one is closed first.
        hub->closeScreenChildrens();
        stepFrames(1);
    }
    // Bought positions open their heads; keys outside the room are ignored.
    doc()["level"] = 7;
    rec()->loveRoomUnlockStates = Json::Value(Json::arrayValue);
    Json::Value row(Json::arrayValue);
    // Two of the four keys are real positions. Using 40 or -3 as an index would reach outside the
    // cell's buttons.
    for (int p : {0, 1, 40, -3}) row.append(p);
    rec()->loveRoomUnlockStates.append(row);
    SetSquadLayer* screen = open(2);
    LoveRoomCell* cell = screen->roomCells[0].get();
    EXPECT_FALSE(cell->unlockButtons[0]->isVisible());
    EXPECT_TRUE(cell->headButtons[1]->isTouchEnabled());
    // Position 2 is open by level but not bought, so it shows its unlock button and its head takes
    // no touches.
    EXPECT_TRUE(cell->unlockButtons[2]->isVisible());
    EXPECT_FALSE(cell->headButtons[2]->isTouchEnabled());
    EXPECT_FALSE(cell->unlockButtons[3]->isVisible());  // under the lock
}

// A press shows the price and asks; the request goes out after agreement, and just when the player
// can pay. Gold 40 against a price of 40 sends, so having exactly enough is enough.
TEST_F(FormationTest, UnlockingAPositionChecksThePriceThenSendsAndCounts) {
    doc()["level"] = 16;
    doc()["silver"] = 150;
    doc()["gold"] = 40;
    struct Case {
        int position;
        int kind;
        int amount;
        bool sends;
    };
    // Row 0 silver 100 (enough), row 1 silver 200 (short), row 4 gold 40, row 5 gold 50
    // (short), row 8 one love arrow (none owned), row 11 all zeros (no offer).
    const std::vector<Case> cases = {{0, 0, 100, true}, {1, 0, 200, false}, {4, 1, 40, true},
                                     {5, 1, 50, false}, {8, 2, 1, false},   {11, 0, 0, false}};
    SetSquadLayer* screen = open(2);
    LoveRoomCell* cell = screen->roomCells[0].get();
    for (const Case& c : cases) {
        // Made anew for each case, so the counts below belong to a single press.
        SentFrames sent;
        const size_t before = onRoot<MyAlertView>().size();
        cell->unlockBtnDown(cell->unlockButtons[c.position]);
        EXPECT_EQ(cell->costKind, c.kind) << c.position;
        EXPECT_EQ(cell->costAmount, c.amount) << c.position;
        auto alerts = onRoot<MyAlertView>();
        if (c.amount == 0) {
            // A row of zeros sets the cost to 0 and opens no question, so there is nothing to
            // agree to and the case ends here.
            EXPECT_EQ(alerts.size(), before) << c.position;
            continue;
        }
        ASSERT_EQ(alerts.size(), before + 1);
        EXPECT_EQ(alerts.back()->getMessages()[0], "Pay " + std::to_string(c.amount) + " " +
                                                       (c.kind == 0   ? "Silver"
                                                        : c.kind == 1 ? "Gold"
                                                                      : "Love arrow") +
                                                       "?");
        // Tag 0 is the agreeing button. The tag is set by hand and the handler called directly, in
        // place of a tap on the alert.
        alerts.back()->pressedTag = 0;
        cell->AlertViewButtDown(alerts.back());
        alerts.back()->closeAlertView();
        stepFrames(1);
        EXPECT_EQ(sent.count("ra"), c.sends ? 1u : 0u) << c.position;
        if (c.sends) {
            // The position comes first and the room second; all presses here are in room 0.
            EXPECT_EQ(payloadInts(sent.frames()[0], 2), (std::vector<int>{c.position, 0}));
        }
    }
    EXPECT_EQ(screen->unlockingRoom, 0);
}

TEST_F(FormationTest, UnlockReplyAddsThePositionAndLowersArrowsOnlyOnSuccess) {
    doc()["level"] = 16;
    // Five love arrows in one stack, so that what the unlock takes can be read from the count.
    doc()["propsListJson"]["600"]["props_id"] = 600;
    doc()["propsListJson"]["600"]["props_index"] = 47160;
    doc()["propsListJson"]["600"]["props_type"] = 4;
    doc()["propsListJson"]["600"]["props_count"] = 5;
    SetSquadLayer* screen = open(2);
    LoveRoomCell* cell = screen->roomCells[0].get();
    // Works out the price of position 9 and keeps it in the cell. No request is sent here and the
    // reply holds two balances, so the position and the price applied below have to come from this
    // call.
    cell->getUnlockTip(9);  // two love arrows
    ASSERT_EQ(cell->costKind, 2);
    // Both refusals are answered first, and neither may take an arrow or open the position.
    for (int status : {302, 304}) dispatchReply("ra", status);
    EXPECT_EQ(rec()->getItemCount(47160), 5);
    MessageLog log({kt::msg::kLoveRoomUnlocked, kt::msg::kPlayerValuesChanged});
    dispatchReply("ra", 0, Wire().i32(70).i32(80).bytes);
    // The order matters here too: the unlock is announced before the changed player values.
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kLoveRoomUnlocked, kt::msg::kPlayerValuesChanged}));
    // Five arrows less the price of two. The heart's label below has to follow the same count.
    EXPECT_EQ(rec()->getItemCount(47160), 3);
    EXPECT_EQ(rec()->getSilver(), 70);
    EXPECT_EQ(rec()->loveRoomUnlockStates[0][0].asInt(), 9);
    EXPECT_FALSE(screen->roomCells[0]->unlockButtons[9]->isVisible());
    EXPECT_EQ(screen->heartCount->getString(), "3");
    // A cut answer posts nothing.
    MessageLog cut({kt::msg::kLoveRoomUnlocked});
    // One number where the reply needs two. Nothing may be applied from it, so the arrows stay at
    // 3.
    dispatchReply("ra", 0, Wire().i32(1).bytes);
    EXPECT_TRUE(cut.ids.empty());
    EXPECT_EQ(rec()->getItemCount(47160), 3);
}

// What a room's cell shows, node by node: kind, name, place, whether shown and touchable,
// picture and text.
std::vector<std::string> shownBy(engine::Node* cell) {
    std::vector<std::string> out;
    // A std::function, because the walk calls itself for the children. Places are rounded to whole
    // points so that small float differences do not count as a change.
    std::function<void(engine::Node*, int)> walk = [&](engine::Node* n, int depth) {
        std::string line = std::to_string(depth) + " " + n->typeName() + " " + n->getName() + " z" +
                           std::to_string(n->getZOrder()) + " at " + std::to_string(std::lround(n->getPositionX())) +
                           "," + std::to_string(std::lround(n->getPositionY())) +
                           (n->isVisible() ? " shown" : " hidden");
        if (auto* layer = dynamic_cast<engine::Layer*>(n)) line += layer->isTouchEnabled() ? " touchable" : "";
        if (auto* sprite = dynamic_cast<engine::Sprite*>(n)) line += " " + sprite->getPictureName();
        if (auto* label = dynamic_cast<engine::LabelTTF*>(n)) line += " '" + label->getString() + "'";
        out.push_back(line);
        // Children are written in their order with their depth, so a node that moved to another
        // parent or another place among its siblings changes the text.
        for (engine::Node* c : n->getChildren()) walk(c, depth + 1);
    };
    // Starts below the cell, so the cell's own name, which the test changes as a mark, does not
    // enter the comparison.
    for (engine::Node* c : cell->getChildren()) walk(c, 0);
    return out;
}

// A squad change redraws the rooms over their own cells, which then show what cells built
// for the changed record show: heroes moved and added, positions a higher level opens.
TEST_F(FormationTest, RoomsRedrawnInPlaceShowWhatNewCellsShow) {
    doc()["level"] = 10;
    add(hero(1, 10101, {{0, 1}}));
    add(hero(2, 10102, {{0, 102}}));
    SetSquadLayer* screen = open(2);
    ASSERT_EQ(screen->roomCells.size(), 4u);
    // Marks the cells drawn first. New cells would not have this name, so finding it later proves
    // they were kept.
    for (auto& cell : screen->roomCells) cell->setName("drawnBefore");
    const std::vector<std::string> before = shownBy(screen->roomCells[0].get());
    doc()["level"] = 16;
    // Hero 2 goes from room position 1 to position 4: love room seats start at 101. The unlock
    // list below gets position 4 as well, so the face lands on a bought place.
    doc()["cardListJson"]["2"]["card_pos0"] = 105;
    add(hero(3, 10101, {{0, 103}, {1, 101}}));
    Json::Value row(Json::arrayValue);
    row.append(4);
    rec()->loveRoomUnlockStates.append(row);
    TMMessageManager::shared()->postMessage(kt::msg::kTeamHeroSet);
    TMMessageManager::shared()->postMessage(kt::msg::kSquadChanged);
    ASSERT_EQ(screen->roomCells.size(), 4u);
    std::vector<std::vector<std::string>> inPlace;
    for (auto& cell : screen->roomCells) {
        EXPECT_EQ(cell->getName(), "drawnBefore") << "the same cells";
        // Kept as text, so it is still there after the screen with these cells has been closed.
        inPlace.push_back(shownBy(cell.get()));
    }
    // Makes sure the redraw changed something, since two untouched pictures would prove little.
    EXPECT_NE(inPlace[0], before);
    hub->closeScreenChildrens();
    stepFrames(1);
    SetSquadLayer* fresh = open(2);
    ASSERT_EQ(fresh->roomCells.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::string> built = shownBy(fresh->roomCells[i].get());
        EXPECT_EQ(inPlace[i].size(), built.size());
        // Runs to the shorter length. When the counts differ, the check above reports it and the
        // nodes that can be paired are still compared, which shows where the two part.
        for (size_t k = 0; k < std::min(inPlace[i].size(), built.size()); ++k)
            EXPECT_EQ(inPlace[i][k], built[k]) << "node " << k;
    }
}

// The same handler serves both kinds of head and goes by what the position holds: an empty one
// opens the picker, a filled one the hero's detail.
TEST_F(FormationTest, HeadsOpenThePickerWhenEmptyAndTheDetailWhenFilled) {
    doc()["level"] = 16;
    add(hero(1, 10101, {{0, 1}}));
    add(hero(2, 10102, {{0, 102}}));  // love room of squad 0, position 1
    SetSquadLayer* screen = open(2);
    LoveRoomCell* cell = screen->roomCells[0].get();
    EXPECT_NE(findByName(cell->headFrames[1], "face"), nullptr);
    cell->headBtnDown(cell->headButtons[0]);
    stepFrames(1);
    auto* picker = dynamic_cast<ScreenEquip*>(hub->getScreenStack()->lastObject());
    ASSERT_NE(picker, nullptr);
    hub->closeScreenChildrens();
    stepFrames(1);
    // The first screen has been closed, so the screen is opened again and its cell fetched anew;
    // the earlier cell pointer must not be used from here on.
    screen = open(2);
    screen->roomCells[0]->headBtnDown(screen->roomCells[0]->headButtons[1]);
    stepFrames(1);
    EXPECT_STREQ(dynamic_cast<engine::Node*>(hub->getScreenStack()->lastObject())->typeName(), "ScreenThings");
}

}  // namespace
}  // namespace kt::test
