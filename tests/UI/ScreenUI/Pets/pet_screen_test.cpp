// The pet screen: the beast tab's gate, the selected pet's buttons and their checks, the
// mix countdown, the skin switch, the protection countdown and a collected mix.
#include <gtest/gtest.h>

#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterPopups.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterSplitsLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ScreenVIP.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/AudioEngine.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMProgressBar.h"
#include "tests/UI/ScreenUI/Pets/PetsTestKit.h"

namespace kt::test {
namespace {

// Drives the pet screen through the hub's tab and checks the selected pet's buttons, labels and
// requests against the pet record and the clock. open() stores a strip position and presses the
// tab; the tests then tap, let ticks pass or dispatch a reply, and read the outcome from the
// screen, the record and the shared ReturnUpdateSplitsData. That model holds the countdowns, so a
// running mix outlives the screen that showed it. A test that edits the record under an open
// screen calls updatePetInfor() to have it shown. Requests are "pu" to start a mix, "po" to
// collect it and "pc" to switch the skin.
const engine::Color3B kGrey(110, 110, 110);
// White marks a usable button or a born pet's card. The transform button is the exception: its
// grey state is read with isGrayScale(), not from its colour.
const engine::Color3B kWhite(255, 255, 255);

class PetScreenTest : public PetsTest {
protected:
    // The slot is stored before the tab is pressed because the screen selects its pet from it.
    // Returns null when the tab did not open; a gtest ASSERT cannot be used in a function that
    // returns a value, so the callers do the asserting.
    MonsterLayer* open(int position = 0) {
        root->set_cover_monsterSlotId(position);
        hub->monsterButtDown();
        stepFrames(1);
        auto* s = dynamic_cast<MonsterLayer*>(hub->getMainScreen());
        EXPECT_NE(s, nullptr);
        return s;
    }
};

TEST_F(PetScreenTest, BeastTabOpensFromItsLevel) {
    rec()->setLevel(4);
    // Pressed directly, since open() would record a failure when the tab is refused. Level 4 is
    // the last one refused and 5 the first let in.
    hub->monsterButtDown();
    EXPECT_EQ(dynamic_cast<MonsterLayer*>(hub->getMainScreen()), nullptr);
    EXPECT_TRUE(shows("Reach level 5 first"));
    rec()->setLevel(5);
    MonsterLayer* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getCells().size(), 3u);
    EXPECT_EQ(s->getBuildingLevel(), 2);
    EXPECT_NE(findByText(s, "1/3"), nullptr);  // one pet born of three
    EXPECT_NE(findByText(s, "9"), nullptr);    // all pieces of all pets
}

TEST_F(PetScreenTest, UnbornPetShowsGreyWithTheMixButton) {
    MonsterLayer* s = open(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getSelectedIndex(), kWolf);
    EXPECT_TRUE(s->mixButton->isVisible());
    EXPECT_FALSE(s->upgradeButton->isVisible());
    EXPECT_EQ(s->getCells()[1]->getCard()->getColor(), kGrey);
    EXPECT_EQ(s->getCells()[0]->getCard()->getColor(), kWhite);
    // Moved up by the exp background and the level label.
    const float up = 14 + s->getLevelLabel()->getContentSize().height;
    // An unborn pet has no exp bar or level to show, so its info block sits higher by their
    // height; the born pet's test expects it at its home position.
    EXPECT_TRUE(near(s->getInfoNode()->getPosition(), s->getInfoHome() + engine::Vec2(0, up)));
    // A piece at 0: grey, and a tap explains instead of sending.
    EXPECT_EQ(s->mixButton->getColor(), kGrey);
    SentFrames sent;
    tapNode(s->mixButton);
    EXPECT_TRUE(shows(tip(50017)));
    EXPECT_EQ(sent.count("pu"), 0u);
}

// Covers the upgrade with all pieces present, then again after one piece drops to 0.
TEST_F(PetScreenTest, BornPetUpgradesWhenEveryPieceIsThere) {
    MonsterLayer* s = open(0);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->mixButton->isVisible());
    EXPECT_TRUE(s->upgradeButton->isVisible());
    EXPECT_EQ(s->upgradeButton->getColor(), kWhite);
    EXPECT_TRUE(near(s->getInfoNode()->getPosition(), s->getInfoHome()));
    EXPECT_EQ(s->getLevelLabel()->getString(), "Lv:1");
    // Row 1's exp of 20, times 50; the record's 4, times 50.
    ASSERT_NE(s->getExpBar(), nullptr);
    EXPECT_EQ(s->getExpBar()->getProgressMax(), 1000);
    EXPECT_EQ(s->getExpBar()->getProgress(), 200);
    SentFrames sent;
    tapNode(s->upgradeButton);
    ASSERT_EQ(sentAs(sent, "pu").size(), 1u);
    EXPECT_EQ(sentAs(sent, "pu")[0], (std::vector<int>{userId(), kFox, 0}));

    // Written straight into the record, so the screen has to be refreshed before its button turns
    // grey. The count of "pu" frames then stays at the one sent above.
    doc()["monsterListJson"][0]["monster_splits"][2] = 0;
    s->updatePetInfor(0);
    EXPECT_EQ(s->upgradeButton->getColor(), kGrey);
    tapNode(s->upgradeButton);
    EXPECT_TRUE(shows(tip(50018)));
    EXPECT_EQ(sent.count("pu"), 1u);
}

TEST_F(PetScreenTest, TopLevelSendsNothing) {
    doc()["monsterListJson"][0]["monster_level"] = 3;
    // The house stands above the pet's level 3, so the house cap cannot be what refuses the
    // upgrade; the tip checked below belongs to the top level alone.
    setHouseLevel(4);
    MonsterLayer* s = open(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->upgradeButton->getColor(), kGrey);
    // The top level has no row above it: an empty bar, no division by zero.
    EXPECT_EQ(s->getExpBar()->getProgressMax(), 0);
    SentFrames sent;
    tapNode(s->upgradeButton);
    EXPECT_TRUE(shows(tip(50263)));
    EXPECT_EQ(sent.count("pu"), 0u);
}

// A pet at level 2 in a house of level 2 is capped unless the VIP level lifts the cap. Only level
// 3 does so among the cases, not 4, so the rule is no simple minimum. The VIP screen is offered
// below 3, where rising would help, and not at 4, which is already past it.
TEST_F(PetScreenTest, HouseCapOffersTheVipScreenBelowTheFirstUnlockingLevel) {
    doc()["monsterListJson"][0]["monster_level"] = 2;
    struct Case {
        int vip;
        bool capped, offered;
    } cases[] = {{0, true, true}, {2, true, true}, {3, false, false}, {4, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vip);
        rec()->setvip_level(c.vip);
        MonsterLayer* s = open(0);
        ASSERT_NE(s, nullptr);
        SentFrames sent;
        tapNode(s->upgradeButton);
        // Uncapped, the request goes out at once and there is no alert to follow, so the case ends
        // here.
        EXPECT_EQ(sent.count("pu"), c.capped ? 0u : 1u);
        if (!c.capped) continue;
        ASSERT_NE(alert(), nullptr);
        EXPECT_EQ(alert()->alertTag, "50261");
        EXPECT_TRUE(shows("Raise the pet house to level 3 first"));
        press(0);
        stepFrames(1);
        // Confirming the cap alert leads either to the offer or to nothing, so a null pointer is a
        // valid result and is tested before the tag is read.
        MyAlertView* offer = alert();
        EXPECT_EQ(offer != nullptr && offer->alertTag == "50296", c.offered);
        if (!offer) continue;
        press(0);
        stepFrames(1);
        EXPECT_TRUE(hub->getScreenStack()->containsObject(ScreenVIP::existing()));
        hub->closeScreenChildrens();
    }
}

// The mix ends at the very second the screen opens. Even so the button starts grey at 00:00 and a
// tap sends nothing; the next tick wakes it, hides the label and clears the shared mixCounting
// flag.
TEST_F(PetScreenTest, FinishWakesTheTickAfterTheCountdownEnds) {
    countdown(kFox, kNow);
    MonsterLayer* s = open(0);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->finishButton->isVisible());
    EXPECT_FALSE(s->upgradeButton->isVisible());
    EXPECT_EQ(s->finishButton->getColor(), kGrey);
    EXPECT_EQ(s->getMixLabel()->getString(), "00:00");
    EXPECT_TRUE(ReturnUpdateSplitsData::shared()->mixCounting);
    SentFrames sent;
    tapNode(s->finishButton);
    EXPECT_EQ(sent.count("po"), 0u);
    // Just over a second, enough for one tick.
    stepSeconds(1.05);
    EXPECT_EQ(s->finishButton->getColor(), kWhite);
    EXPECT_FALSE(s->getMixLabel()->isVisible());
    EXPECT_FALSE(ReturnUpdateSplitsData::shared()->mixCounting);
    tapNode(s->finishButton);
    ASSERT_EQ(sentAs(sent, "po").size(), 1u);
    EXPECT_EQ(sentAs(sent, "po")[0], (std::vector<int>{userId(), kFox, 0}));
}

// The "pu" reply carries the mix's end time, not its length. It is kept in the shared model, so
// leaving for the village and coming back finds the same end and the finish button again.
TEST_F(PetScreenTest, ReopenedScreenKeepsARunningMix) {
    MonsterLayer* s = open(0);
    ASSERT_NE(s, nullptr);
    dispatchReply("pu", 0, Wire().i32(1).i32(0).i32(kFox).i32(kNow + 30).bytes);
    stepSeconds(1.05);
    EXPECT_TRUE(s->finishButton->isVisible());
    hub->villageButtDown(false);
    // The first screen has been left, so the pointer is replaced and not used again.
    s = open(0);
    EXPECT_EQ(ReturnUpdateSplitsData::shared()->getThePetLastTime(kFox), kNow + 30);
    EXPECT_TRUE(s->finishButton->isVisible());
    EXPECT_FALSE(s->upgradeButton->isVisible());
}

TEST_F(PetScreenTest, CollectedMixRaisesTheLevelWithItsPopup) {
    // Already three seconds past its end, so the mix is ready to collect when the screen opens.
    countdown(kFox, kNow - 3);
    MonsterLayer* s = open(0);
    ASSERT_NE(s, nullptr);
    engine::RefPtr<MonsterSplitsLayer> before(
        MonsterSplitsLayer::existing());  // held, so a new one cannot reuse its address
    const KTRecordDocument& record = rec()->baseDataJson;
    const uint64_t whole = record.wholeGeneration();
    const uint64_t pets = record.memberGeneration("monsterListJson");
    // The reply gives the pet, its new level and its new exp. The pieces are not in it: the client
    // takes one from each slot itself, which leaves the last two at 0.
    dispatchReply("po", 0, Wire().i32(kFox).i32(2).i32(0).bytes);
    EXPECT_EQ(record.wholeGeneration(), whole) << "the mix writes the pet list alone";
    EXPECT_GT(record.memberGeneration("monsterListJson"), pets);
    EXPECT_EQ(pet(0)["monster_level"].asInt(), 2);
    EXPECT_EQ(pet(0)["monster_splits"], json("[1, 2, 0, 0]"));
    EXPECT_EQ(ReturnUpdateSplitsData::shared()->getThePetLastTime(kFox), 0);
    EXPECT_NE(popup<MonsterUpLevelLayer>(), nullptr);
    // The pieces pages are built anew after a mix; comparing with the held old layer proves it is
    // a different object.
    EXPECT_NE(MonsterSplitsLayer::existing(), before.get());
    EXPECT_EQ(before->getParent(), nullptr) << "the pieces pages drawn before have left the screen";
    EXPECT_EQ(s->getLevelLabel()->getString(), "Lv:2");
    EXPECT_TRUE(s->upgradeButton->isVisible());
    EXPECT_FALSE(s->finishButton->isVisible());
    EXPECT_NE(findByName(MonsterSplitsLayer::existing()->pageAt(0), "mixParticles"), nullptr);

    // The same level again: no popup.
    hub->removeAllGameLayerChildren();
    // The popup of the first reply was cleared above, so finding none here means none was made.
    // The level stays 2, but the exp of 7 is still written.
    dispatchReply("po", 0, Wire().i32(kFox).i32(2).i32(7).bytes);
    EXPECT_EQ(popup<MonsterUpLevelLayer>(), nullptr);
    EXPECT_EQ(pet(0)["monster_exp"].asInt(), 7);
}

// An end time equal to the current time already counts as expired, so the tap shows a tip and
// sends no "pc". Ten seconds in the future make the button usable again.
TEST_F(PetScreenTest, ExpiredSkinGreysTheTransformButton) {
    doc()["monsterListJson"][0]["skinExpiredTime"] = kNow;
    MonsterLayer* s = open(0);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->transformButton->isGrayScale());
    SentFrames sent;
    tapNode(s->transformButton);
    EXPECT_TRUE(shows(tip(50992)));
    EXPECT_EQ(sent.count("pc"), 0u);
    alert()->closeAlertView();
    stepFrames(1);
    doc()["monsterListJson"][0]["skinExpiredTime"] = kNow + 10;
    s->updatePetInfor(0);
    EXPECT_FALSE(s->transformButton->isGrayScale());
    tapNode(s->transformButton);
    ASSERT_EQ(sentAs(sent, "pc").size(), 1u);
    // Unlike "pu" and "po", this request ends after the pet index.
    EXPECT_EQ(sentAs(sent, "pc")[0], (std::vector<int>{userId(), kFox}));
}

// The 65 seconds left read 01:05 and set avoidWarActive. Once the time lies in the past, the label
// turns into a tip and the flag is cleared.
TEST_F(PetScreenTest, ProtectionCountdownSetsTheFlag) {
    ReturnUpdateSplitsData* m = ReturnUpdateSplitsData::shared();
    m->set_lastRecoveryTime(kNow + 65);
    MonsterLayer* s = open(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getAvoidLabel()->getString(), "01:05");
    EXPECT_TRUE(m->avoidWarActive);
    m->set_lastRecoveryTime(kNow - 1);
    // The message alone makes the screen read the new time; no tick is stepped in between.
    TMMessageManager::shared()->postMessage(kt::msg::kPetAvoidWarTimeChanged);
    EXPECT_EQ(s->getAvoidLabel()->getString(), tip(51355));
    EXPECT_FALSE(m->avoidWarActive);
}

TEST_F(PetScreenTest, StripTapSelectsAndRemembers) {
    MonsterLayer* s = open(0);
    ASSERT_NE(s, nullptr);
    PageOfCard* card = s->getCells()[2]->getCard();
    ASSERT_NE(card, nullptr);
    // The strip is hit-tested with a world position and returns true when a card was hit. One tap
    // must move three things together: the selected pet, the stored slot and the page of the
    // pieces view.
    EXPECT_TRUE(s->checkCoiildePet(worldCenter(card)));
    EXPECT_EQ(s->getSelectedIndex(), kCrane);
    EXPECT_EQ(root->get_cover_monsterSlotId(), 2);
    EXPECT_EQ(MonsterSplitsLayer::existing()->getView()->currentPage, 2);
    // Reopened, the screen lands on the same pet.
    hub->villageButtDown(false);
    // open() overwrites the stored slot, so the remembered value is passed back in; the default of
    // 0 would select the fox instead of the crane.
    s = open(root->get_cover_monsterSlotId());
    EXPECT_EQ(s->getSelectedIndex(), kCrane);
}

}  // namespace
}  // namespace kt::test
