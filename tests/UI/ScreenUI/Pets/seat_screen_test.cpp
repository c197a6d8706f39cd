// The seat screen and its popups: pages by seat and squad, the locks of the pet house and
// of the extra seats, buying an extra seat, the squad tabs' levels, the pet chooser and
// seating a pet through it, and the pet house's level list.
#include <gtest/gtest.h>

#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsChoicePet.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMapBuild.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "tests/UI/ScreenUI/Pets/PetsTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

// Text colours in the pet house's level list, for levels the house has reached and those still
// ahead.
const engine::Color3B kReached(180, 51, 0);
const engine::Color3B kNotReached(131, 131, 130);

class SeatScreenTest : public PetsTest {
protected:
    // Sets the page and squad directly on the shared instance and then adds it to the hub, so the
    // player level check of openFromPetHouse() plays no part. Calling it again in one test shows
    // the screen anew from the present data.
    PsychicsLayer* open(int page = 0, int squad = 0) {
        PsychicsLayer* s = PsychicsLayer::instance();
        s->initPsychicsLayer(page, squad);
        hub->addScreenUiChild(s);
        stepFrames(1);
        return s;
    }
};

TEST_F(SeatScreenTest, PagesFollowTheHouseAndTheBoughtSeats) {
    // House level 2: regular pages 0 and 1 open, page 2 locked until level 3; no extra
    // seat bought.
    setPets({{.id = 1, .index = kFox, .level = 2, .pos = {0, 102, 0, 0, 0, 0}, .splits = {1}},
             {.id = 2, .index = kWolf, .level = 1, .pos = {1, 0, 0, 0, 0, 0}, .splits = {1}}});
    // A pet's pos holds one entry per squad. The wolf's 1 in squad 0 is the first regular seat,
    // page 0; the fox's 102 in squad 1 is an extra seat. With 5 seats, 2 of them extra, that is
    // page 5 - 2 + 1 = 4.
    PsychicsLayer* s = open(0, 0);
    ASSERT_EQ(s->getSeats(), 5);
    ASSERT_EQ(s->getCells().size(), 5u);
    const std::vector<bool> open0 = {true, true, false, false, false};
    for (int p = 0; p < 5; ++p) EXPECT_EQ(s->checkThePageUnlock(p), open0[p]) << p;
    // The answer is the pet's position in the list, not its id: the wolf has id 2 but stands at
    // position 1. An empty seat gives -1.
    EXPECT_EQ(s->checkThePageHavePet(0), 1);
    EXPECT_EQ(s->getCells()[0]->getSeatedIndex(), kWolf);
    EXPECT_NE(findByName(s->getCells()[0], "changeButt.png"), nullptr);
    EXPECT_NE(findByText(s->getCells()[1], tip(51366)), nullptr);
    EXPECT_EQ(s->getCells()[2]->getLockLabel()->getString(), "Pet house level 3");
    // Extra seats carry their price in gold on the lock, where a regular page names the house
    // level it needs.
    EXPECT_EQ(s->getCells()[3]->getLockLabel()->getString(), "100");
    EXPECT_EQ(s->getCells()[4]->getLockLabel()->getString(), "200");
    // The total counts locked seats too: one pet seated out of five pages, though just two are
    // open.
    EXPECT_EQ(s->getSeatedLabel()->getString(), "1/5");
    EXPECT_TRUE(s->getPriceButton()->isVisible());

    // The fox sits in extra seat 1 of squad 1: page S - E + 1 once that seat is bought.
    doc()["extra_pet_slots"] = 2;
    // Opened again so that the cells are built with both extra seats bought. The fox is at list
    // position 0, and with nothing left to buy the price button is gone.
    s = open(0, 1);
    EXPECT_EQ(s->checkThePageHavePet(4), 0);
    EXPECT_EQ(s->getCells()[4]->getSeatedIndex(), kFox);
    EXPECT_FALSE(s->getPriceButton()->isVisible());
}

TEST_F(SeatScreenTest, HouseLevelZeroLocksEveryRegularPage) {
    setHouseLevel(0);
    PsychicsLayer* s = open();
    // Pages 0 to 2 are the regular ones; page p opens at house level p + 1, so at level 0 even the
    // first is locked.
    for (int p = 0; p < 3; ++p) {
        EXPECT_FALSE(s->checkThePageUnlock(p)) << p;
        EXPECT_EQ(s->getCells()[p]->getLockLabel()->getString(), "Pet house level " + std::to_string(p + 1));
    }
    // A tap on a locked regular page names its level, then offers an extra seat.
    EXPECT_TRUE(s->touchCallPetButt(worldCenter(s->getCells()[0]->getEffectBg())));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->alertTag, "50019");
    EXPECT_TRUE(shows("Opens with the pet house at level 1"));
    // Confirming the first alert brings up a second one, and confirming that scrolls to page 3,
    // the first extra seat. The alert is asserted again in between because it is a new one.
    press(0);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->alertTag, "50267");
    press(0);
    EXPECT_EQ(s->getView()->currentPage, 3);
    EXPECT_FALSE(s->getPriceButton()->isVisible());
}

TEST_F(SeatScreenTest, ExtraSeatsAreBoughtInOrder) {
    PsychicsLayer* s = open();
    SentFrames sent;
    // Seat 4 is tried while seat 3 is still unbought: a tip appears, with no alert to confirm.
    tapNode(s->getCells()[4]->getUnlockButton());
    EXPECT_TRUE(shows(tip(50993)));
    EXPECT_EQ(alert(), nullptr);
    rec()->setGold(150);
    s->getCells()[3]->unlockButtDown();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->alertTag, "notice");
    press(0);
    ASSERT_EQ(sentAs(sent, "pb").size(), 1u);
    // The request carries nothing but the user id, so it does not say which seat is meant; the
    // purchase depends on the seats being taken in order.
    EXPECT_EQ(sentAs(sent, "pb")[0], (std::vector<int>{userId()}));
    // The reply gives the gold left and the number of extra seats owned: 150 - 100 = 50 and 1. The
    // second purchase follows the same pattern, 500 - 200 = 300 and 2.
    dispatchReply("pb", 0, Wire().i32(50).i32(1).bytes);
    EXPECT_TRUE(s->checkThePageUnlock(3));
    EXPECT_NE(findByText(s->getCells()[3], tip(51366)), nullptr);
    EXPECT_TRUE(s->getPriceButton()->isVisible());
    // The last seat: the price button goes once every extra seat is open.
    rec()->setGold(500);
    s->getCells()[4]->unlockButtDown();
    press(0);
    dispatchReply("pb", 0, Wire().i32(300).i32(2).bytes);
    EXPECT_TRUE(s->checkThePageUnlock(4));
    EXPECT_FALSE(s->getPriceButton()->isVisible());
    EXPECT_EQ(sent.count("pb"), 2u);
}

TEST_F(SeatScreenTest, SquadTabsKeepTheirLevels) {
    PsychicsLayer* s = open();
    // Tabs are found by tag because tag and position differ: there are four tabs, yet one has tag
    // 4. The cast on the null gives both returns the same type, which the lambda's deduced return
    // type needs.
    auto tab = [&](int squad) {
        for (TMButton* b : s->getTabs())
            if (b->getTag() == squad) return b;
        return static_cast<TMButton*>(nullptr);
    };
    ASSERT_EQ(s->getTabs().size(), 4u);
    // A squad above the player's level is refused with a message and the current squad stays
    // selected.
    s->TeamBtnCicked(tab(4));
    EXPECT_TRUE(shows("Squad opens at level 30"));
    EXPECT_EQ(s->getSquad(), 0);
    // A remembered page other than 0 is set first, to prove that changing the squad resets it.
    root->set_cover_psychicsSlotId(2);
    s->TeamBtnCicked(tab(1));
    EXPECT_EQ(s->getSquad(), 1);
    EXPECT_EQ(root->get_cover_psychicsSlotId(), 0);
    EXPECT_EQ(tab(1)->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(tab(0)->getColor(), engine::Color3B(166, 166, 166));
}

TEST_F(SeatScreenTest, ChooserSeatsThePetTapped) {
    setPets({{.id = 1, .index = kFox, .level = 2, .pos = {0, 0, 0, 0, 0, 0}, .splits = {1}},
             {.id = 2, .index = kWolf, .level = 1, .pos = {2, 0, 0, 0, 0, 0}, .splits = {1}},
             {.id = 3, .index = kCrane, .level = 0, .splits = {1}}});
    PsychicsLayer* s = open();
    s->openChooser(0);
    PsychicsChoicePet* chooser = popup<PsychicsChoicePet>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->getCells().size(), 3u);
    // The view counts rows, not pets, with three cards to a row: 3 pets make 1 row, and 10 or 11
    // make 4.
    EXPECT_EQ(chooser->getView()->itemTotal, 1);
    EXPECT_NE(findByName(chooser, "callButt.png"), nullptr);
    // Born pets show their own card, the others grey.
    EXPECT_EQ(chooser->getCells()[2]->getCard()->getColor(), engine::Color3B(110, 110, 110));
    EXPECT_EQ(chooser->getCells()[0]->getCard()->getTutorialTag(), 100047);
    // The wolf moves from seat 2 to seat 1.
    EXPECT_TRUE(chooser->checkCollideByPet(worldCenter(chooser->getCells()[1]->getCard())));
    // The chooser keeps the pet's id, unlike checkThePageHavePet(), which answers with a list
    // position.
    EXPECT_EQ(chooser->getChosenId(), 2);
    EXPECT_EQ(chooser->getDescription()->getString(), "Defence 3％ 1％ 2％ 3％");
    SentFrames sent;
    chooser->callButtDown();
    ASSERT_EQ(sentAs(sent, "pp").size(), 1u);
    // After the user id come the pet's id, the seat counted from 1 and the squad, so page 0 is
    // sent as seat 1.
    EXPECT_EQ(sentAs(sent, "pp")[0], (std::vector<int>{userId(), 2, 1, 0}));
    // The reply has no body, so the new seat must come from what was asked. The pet is moved, not
    // copied: its old seat on page 1 is empty afterwards.
    dispatchReply("pp", 0);
    EXPECT_EQ(pet(1)["monster_pos0"].asInt(), 1);
    EXPECT_EQ(popup<PsychicsChoicePet>(), nullptr);
    // The screen is looked up again after the reply instead of relying on the earlier pointer.
    s = PsychicsLayer::existing();
    EXPECT_EQ(s->checkThePageHavePet(0), 1);
    EXPECT_EQ(s->checkThePageHavePet(1), -1);
    EXPECT_EQ(s->getSeatedLabel()->getString(), "1/5");

    // An unborn pet tapped sends nothing.
    s->openChooser(1);
    chooser = popup<PsychicsChoicePet>();
    EXPECT_NE(findByName(chooser, "callButt.png"), nullptr);
    chooser->checkCollideByPet(worldCenter(chooser->getCells()[2]->getCard()));
    EXPECT_EQ(chooser->getDescription()->getString(), "");
    chooser->callButtDown();
    // Still the one frame from seating the wolf; the button added none for the unborn crane.
    EXPECT_EQ(sent.count("pp"), 1u);
}

TEST_F(SeatScreenTest, ChooserCountsAndItsWayToThePetScreen) {
    std::vector<PetRow> eleven;
    for (int i = 0; i < 11; ++i) eleven.push_back({.id = 10 + i, .index = kWolf, .level = 0, .splits = {1}});
    setPets(eleven);
    PsychicsLayer* s = open();
    struct Case {
        const char* label;
        const char* zeroWei;
        // With eleven pets only "off" drops a card, leaving 10; a missing key acts like "on".
        size_t cells;
        int rows;
    } cases[] = {{"off", "off", 10, 4}, {"on", "on", 11, 4}, {"absent", nullptr, 11, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The configuration is replaced in each round, or the key of the round before would still
        // be there in the "absent" case.
        root->onlineConfig = Json::Value(Json::objectValue);
        if (c.zeroWei) root->onlineConfig["0wei"] = c.zeroWei;
        s->openChooser(0);
        PsychicsChoicePet* chooser = popup<PsychicsChoicePet>();
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->getCells().size(), c.cells);
        EXPECT_EQ(chooser->getView()->itemTotal, c.rows);
    }
    // No pet born: tip 50027, then the pet screen through the beast tab.
    popup<PsychicsChoicePet>()->callButtDown();
    ASSERT_NE(alert(), nullptr);
    EXPECT_TRUE(shows(tip(50027)));
    press(0);
    EXPECT_EQ(popup<PsychicsChoicePet>(), nullptr);
    EXPECT_NE(dynamic_cast<MonsterLayer*>(hub->getMainScreen()), nullptr);
}

TEST_F(SeatScreenTest, ChooserWithoutPetsHasNoRows) {
    // With an empty list the chooser still opens, with no cells and no rows.
    setPets({});
    PsychicsLayer* s = open();
    s->openChooser(0);
    PsychicsChoicePet* chooser = popup<PsychicsChoicePet>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->getCells().empty());
    EXPECT_EQ(chooser->getView()->itemTotal, 0);
}

TEST_F(SeatScreenTest, HouseIntroductionGreysTheLevelsNotReached) {
    setHouseLevel(3);
    PsychicsLayer* s = open();
    s->psyIntroduceButtDown();
    PsychicsIntroduce* intro = popup<PsychicsIntroduce>();
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(intro->getHeaders().size(), 4u);
    const std::vector<std::string> texts = {tip(51225), "One seat", "Two seats", "Three seats"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(intro->getHeaders()[i]->getString(), "Level " + std::to_string(i + 1));
        EXPECT_EQ(intro->getTexts()[i]->getString(), texts[i]);
        // Index i stands for level i + 1, so at house level 3 the first three lines are reached
        // and level 4 is not.
        EXPECT_EQ(intro->getTexts()[i]->getColor(), i < 3 ? kReached : kNotReached) << i;
    }
}

TEST_F(SeatScreenTest, PetHouseOpensItFromItsLevel) {
    rec()->setLevel(4);
    PsychicsLayer::openFromPetHouse();
    EXPECT_TRUE(shows("Reach level 5 first"));
    // Below level 5 the refusal must leave the screen stack untouched, not open a screen and close
    // it.
    EXPECT_EQ(hub->getScreenStack()->count(), 0u);
    rec()->setLevel(5);
    // On this way in, the page comes from the remembered slot and the squad from the player's
    // current one; both are set away from 0 so that a default would show.
    root->set_cover_psychicsSlotId(1);
    rec()->setCurrentSquad(1);
    PsychicsLayer::openFromPetHouse();
    stepFrames(1);
    PsychicsLayer* s = PsychicsLayer::existing();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(hub->getScreenStack()->containsObject(s));
    EXPECT_EQ(s->getPage(), 1);
    EXPECT_EQ(s->getSquad(), 1);
}

TEST_F(SeatScreenTest, LeavingAnnouncesThePets) {
    PsychicsLayer* s = open();
    // The log starts after the screen is open, so it holds just what leaving sends, and the
    // message must come exactly once.
    MessageLog log({kt::msg::kPetsChanged});
    s->backDown();
    EXPECT_FALSE(hub->getScreenStack()->containsObject(s));
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kPetsChanged}));
}

}  // namespace
}  // namespace kt::test
