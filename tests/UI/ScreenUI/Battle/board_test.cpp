// The board around the fighters: counters, squads greyed from the dead list, stars, pets,
// server tags, the equipment damage numbers and the clash flash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Battle/MyPetSprite.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/ReturnCoalitionBossData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/AudioEngine.h"
#include "engine/LabelBMFont.h"
#include "tests/UI/ScreenUI/Battle/BattleTestKit.h"

namespace kt::test {
namespace {

// The tint a card out of the fight must carry. The tests compare it exactly with getColor(), so a
// change of shade in the player has to be made here as well.
const engine::Color3B kGrey(110, 110, 110);

// Opens a player on a small known record and reads its nodes back. The readers start from player()
// at each call and look the layers and cards up afresh, so a test can call them again after an
// update without holding a pointer to a card that has been replaced.
class BoardTest : public BattleScreenTest {
protected:
    // Attacker cards 1, 2, 3 (star steps 0, 2, 0), defender cards 101, 102; pets on
    // seats 1 and 2 of each side.
    KeltoWarsProcessLayer* open(int mode = 1) {
        BattleRecordSpec r;
        r.attackers = {{.id = 1, .index = 10101}, {.id = 2, .index = 10102, .starStep = 2}, {.id = 3, .index = 10103}};
        r.defenders = {{.id = 101, .index = 10101, .starStep = 1}, {.id = 102, .index = 10104}};
        r.attackerPets = {{.index = 30, .main = 1}, {.index = 31, .main = 2}};
        r.defenderPets = {{.index = 40, .main = 2}};
        r.phases = {quietPhase(1, 101, 500, 300), quietPhase(2, 102, 400, 200)};
        // The mode has to stand before the player opens, because server tags and pet rows depend
        // on it.
        root->battleMode = mode;
        // Starts from an empty object so that nothing from an earlier open in the same test mixes
        // with the new record; two tests below call open() in a loop.
        store->battleJson = Json::Value(Json::objectValue);
        // EXPECT rather than ASSERT, since a fatal assertion needs a function that returns void
        // and this one hands back the player.
        EXPECT_TRUE(readBytes(recordBytes(r)));
        store->playWars();
        // The squads and pets come the frame after the open.
        stepFrames(1);
        return player();
    }
    // A card's tag is its place in the row, counted from 0. The result is null when no card has
    // that tag. The squad layer itself must exist already, so a frame has to run after the open
    // before this is called.
    PageOfCard* card(int side, int index) const {
        engine::Layer* squad = side == 0 ? player()->attackerSquadLayer : player()->defenderSquadLayer;
        return dynamic_cast<PageOfCard*>(squad->getChildByTag(index));
    }
    // Walks the tags 0, 1, 2 and so on up to the first gap, so the ids come out in row order. The
    // list is as long as the unbroken run of tags, and a wrongly tagged card would show up as a
    // short list.
    std::vector<int> shownIds(int side) const {
        std::vector<int> ids;
        engine::Layer* squad = side == 0 ? player()->attackerSquadLayer : player()->defenderSquadLayer;
        for (int i = 0; squad->getChildByTag(i); ++i) ids.push_back(card(side, i)->get_cardValue()["card_id"].asInt());
        return ids;
    }
    // Joins the texts of the two labels as they stand. The slash in "3/3" is part of the labels'
    // own text and is not added here.
    std::string counter(int side) const {
        KeltoWarsProcessLayer* p = player();
        return side == 0 ? p->attackerAliveLabel->getString() + p->attackerTotalLabel->getString()
                         : p->defenderAliveLabel->getString() + p->defenderTotalLabel->getString();
    }
    // Seats count from 1 and sit directly on the half under tag 999 + seat, so seat 1 is tag 1000
    // and seat 2 is tag 1001. An absent sprite gives null, which the tests use to see that pets
    // have not been made yet.
    MyPetSprite* pet(int side, int seat) const {
        engine::Layer* half = side == 0 ? player()->attackerHalf : player()->defenderHalf;
        return dynamic_cast<MyPetSprite*>(half->getChildByTag(999 + seat));
    }
};

// Opens in mode 1, an ordinary fight, and checks the board before any update has touched it: row
// order equals record order, and with an empty dead list the alive and total counts agree.
TEST_F(BoardTest, SquadsCountersAndNamesAsTheRecordHasThem) {
    KeltoWarsProcessLayer* p = open();
    EXPECT_EQ(shownIds(0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(shownIds(1), (std::vector<int>{101, 102}));
    EXPECT_EQ(card(0, 0)->getScale(), 1.1f) << "the lead card";
    EXPECT_EQ(counter(0), "3/3");
    EXPECT_EQ(counter(1), "2/2");
    EXPECT_TRUE(findByText(p->attackerHalf, "Attacker"));
    EXPECT_TRUE(findByText(p->defenderHalf, "Defender"));
    EXPECT_FALSE(findByName(p, "attackerServerTag")) << "server tags belong to world-war fights";
    // The defender's row runs leftwards from its lead card, the attacker's rightwards.
    EXPECT_GT(card(1, 0)->getPositionX(), card(1, 1)->getPositionX());
    EXPECT_LT(card(0, 0)->getPositionX(), card(0, 1)->getPositionX());
}

// Opens the player by hand instead of through open(), because open() already runs the frame that
// builds squads and pets. What matters here is the state between playWars() and that first frame,
// and then the state just after it.
TEST_F(BoardTest, TheSquadsAndPetsComeTheFrameAfterTheOpenWhileTheHalvesAreOffScreen) {
    BattleRecordSpec r;
    r.attackers = {{.id = 1, .index = 10101}, {.id = 2, .index = 10102}};
    r.defenders = {{.id = 101, .index = 10101}};
    r.attackerPets = {{.index = 30, .main = 1}};
    r.defenderPets = {{.index = 40, .main = 1}};
    r.phases = {quietPhase(1, 101, 500, 300)};
    ASSERT_TRUE(readBytes(recordBytes(r)));
    store->playWars();
    KeltoWarsProcessLayer* p = player();
    ASSERT_TRUE(p);
    const engine::Size win = root->winSize;
    EXPECT_GE(p->defenderHalf->getPositionY(), win.height) << "the defender's half starts above the screen";
    EXPECT_LE(p->attackerHalf->getPositionY(), -win.height / 2) << "the attacker's half starts below it";
    // Both cards and pets are still missing here. shownIds() would follow this null pointer, so
    // the rows are read only after the frame below.
    EXPECT_EQ(p->attackerSquadLayer, nullptr);
    EXPECT_EQ(pet(0, 1), nullptr);
    // Works this early because the counter reads labels, not cards.
    EXPECT_EQ(counter(0), "2/2") << "the counters stand from the open";

    stepFrames(1);
    EXPECT_EQ(shownIds(0), (std::vector<int>{1, 2}));
    EXPECT_EQ(shownIds(1), (std::vector<int>{101}));
    // The avatar frames stand from the lead cards, the pets from the frames.
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        PageOfCard* lead = card(side, 0);
        // Stops the test before the lines below follow a null card or frame.
        ASSERT_TRUE(lead && lead->frame);
        const float leadH = lead->frame->getContentSize().height;
        // A height of 0 would put the expected positions on the screen edges, and the comparison
        // would say nothing about the lead card.
        ASSERT_GT(leadH, 0);
        engine::Sprite* frame = side == 0 ? p->attackerAvatarFrame : p->defenderAvatarFrame;
        ASSERT_TRUE(frame);
        // The lead card is drawn at scale 1.1, so the avatar frame stands 1.1 card heights from
        // its side's edge. With a card 100 high and a screen 480 high, that is 110 for the
        // attacker and 370 for the defender.
        EXPECT_FLOAT_EQ(frame->getPositionY(), side == 0 ? 1.1f * leadH : win.height - 1.1f * leadH);
        MyPetSprite* seat = pet(side, 1);
        ASSERT_TRUE(seat);
        const float fh = frame->getContentSize().height;
        // The pet lies on the side of the frame that faces the middle of the screen. With frames
        // 40 high at 110 and 370 and a pet 30 high, the attacker's pet is at 110 + 20 = 130 and
        // the defender's at 370 - 20 - 30 = 320; the pet's own height counts only on the
        // defender's side.
        EXPECT_FLOAT_EQ(seat->getPositionY(), side == 0
                                                  ? frame->getPositionY() + fh / 2
                                                  : frame->getPositionY() - fh / 2 - seat->getContentSize().height);
    }
}

// The battle data holds one attacker card and no names, defender list or phases. The player must
// still open, with the placeholder once for each side, and the labels are there before any frame
// has run.
TEST_F(BoardTest, NamelessSidesShowQuestionMarks) {
    store->battleJson = Json::Value(Json::objectValue);
    store->battleJson["attacker_status"] = json(R"([{"card_id": 1}])");
    store->playWars();
    EXPECT_EQ(findAllByText(player(), "?????").size(), 2u);
}

// The tag shows what follows the first underscore of the server id, so "east_7_b" gives "7_b" and
// not "b". The ids are set before the open, which is when the board is built.
TEST_F(BoardTest, WorldWarFightsTagBothServers) {
    ReturnWorldWarPVPData::shared()->attackServerId = "s_12";
    ReturnWorldWarPVPData::shared()->defendServerId = "east_7_b";
    KeltoWarsProcessLayer* p = open(500);
    EXPECT_EQ(textOf(findByName(p->attackerHalf, "attackerServerTag")), "[12]");
    EXPECT_EQ(textOf(findByName(p->defenderHalf, "defenderServerTag")), "[7_b]");
}

// Follows hero 2 out of the fight and back. Leaving moves the card to the end of the row, greys it
// and lowers the alive count; coming back undoes all three, so order, colour and counter have to
// change together.
TEST_F(BoardTest, HeroesLeaveGreyAndComeBack) {
    KeltoWarsProcessLayer* p = open();
    p->attackerHeroSkill = 21001;
    // Type -1 returns the hero skill of the side named by the first argument. The target may be a
    // bare number as well as a list, and the empty defender list has no effect.
    EXPECT_EQ(p->updateSquadList(0, -1, json(R"({"attacker": 2, "defender": []})")), 21001);
    EXPECT_EQ(shownIds(0), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(card(0, 2)->getColor(), kGrey);
    EXPECT_NE(card(0, 0)->getColor(), kGrey);
    EXPECT_EQ(counter(0), "2/3");
    EXPECT_TRUE(card(0, 2)->reviveEffect) << "the named card flashes";

    // Type 19 brings the hero back just behind the lead card, so 1, 3, 2 becomes 1, 2, 3.
    p->updateSquadList(0, 19, json(R"({"attacker": [2]})"));
    EXPECT_EQ(shownIds(0), (std::vector<int>{1, 2, 3}));
    EXPECT_NE(card(0, 1)->getColor(), kGrey);
    EXPECT_EQ(counter(0), "3/3");
}

// Types 93 and 99 put the named card ahead of the lead card itself, unlike a returning hero, who
// stays behind it. The side argument also picks the key that is read: "defender" for 1, "attacker"
// for 0.
TEST_F(BoardTest, EquipmentEffectsBringCardsToTheFront) {
    open();
    player()->updateSquadList(1, 93, json(R"({"defender": [102]})"));
    EXPECT_EQ(shownIds(1), (std::vector<int>{102, 101}));
    player()->updateSquadList(0, 99, json(R"({"attacker": [3]})"));
    EXPECT_EQ(shownIds(0), (std::vector<int>{3, 1, 2}));
}

TEST_F(BoardTest, UpdatesThatChangeNoSquad) {
    KeltoWarsProcessLayer* p = open();
    // Set behind the player's back after the open, so the rows were drawn with nobody dead.
    store->deadUserJson = json(R"({"attacker": [3]})");
    p->defenderHeroSkill = 26038;
    // An accepted type naming nobody: the dead list stays, the targets are replaced and
    // the side redrawn (now greyed from the dead list).
    EXPECT_EQ(p->updateSquadList(1, 44, json(R"({"defender": 0})")), 26038);
    // The targets are stored as they came, even though 0 names nobody.
    EXPECT_EQ(p->lastSquadTargets, json(R"({"defender": 0})"));
    EXPECT_EQ(store->deadUserJson, json(R"({"attacker": [3]})"));
    // A type that moves no hero leaves everything, the targets emptied.
    EXPECT_EQ(p->updateSquadList(0, 7, json(R"({"attacker": [1]})")), 0);
    EXPECT_EQ(p->lastSquadTargets, json("{}"));
    // Hero 3 is on the dead list, yet keeps his place: the order changes when an update names a
    // hero, not from the list alone.
    EXPECT_EQ(shownIds(0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->updateSquadList(3, -1, json(R"({"attacker": [1]})")), 0) << "no such side";
}

// The dead list holds 101 twice, three entries against a squad of two. getAliveHeroCount() returns
// the plain difference, 2 - 3 = -1, while the label stops at 0. Code that uses the count must
// therefore cope with a negative number.
TEST_F(BoardTest, DeadListLongerThanTheSquadShowsNoneAlive) {
    KeltoWarsProcessLayer* p = open();
    store->deadUserJson = json(R"({"defender": [101, 102, 101]})");
    p->showHeroSquadLifeNum();
    EXPECT_EQ(counter(1), "0/2");
    EXPECT_EQ(p->getAliveHeroCount(1), -1);
    // Side 0 acts, so the damage would fall on the defender, whose count is -1. That must give no
    // labels, just as a count of 0 would.
    p->actingSide = 0;
    p->attackerEquipEffect = json("[93, -40]");
    p->showThreeBom();
    EXPECT_TRUE(findAllByText(p, "-40").empty()) << "nobody left to hit";
}

// The number of labels is the smaller of 3 and the living heroes on the side opposite the acting
// one. Side 1 hits the three attackers, or two when one is dead; side 0 hits the two defenders. A
// damage of 0 or an acting side of 2 shows nothing.
TEST_F(BoardTest, EquipmentDamageOverAtMostThreeHeroes) {
    struct Row {
        int acting;
        int dead;  // heroes of the hit side out of the fight
        int value;
        size_t labels;
    };
    for (const Row row : {Row{1, 0, 55, 3}, Row{1, 1, 55, 2}, Row{0, 0, -30, 2}, Row{1, 0, 0, 0}, Row{2, 0, 55, 0}}) {
        SCOPED_TRACE(row.acting * 100 + row.dead * 10);
        KeltoWarsProcessLayer* p = open();
        // Written for both cases, so a dead hero from the row before cannot carry over into this
        // one.
        store->deadUserJson = row.dead ? json(R"({"attacker": [1]})") : json("{}");
        p->actingSide = row.acting;
        p->attackerEquipEffect = json("[93, " + std::to_string(row.value) + "]");
        // Both sides get the same effect, so the label count depends on who acts and not on which
        // field is read.
        p->defenderEquipEffect = p->attackerEquipEffect;
        p->showThreeBom();
        size_t n = 0;
        // Adds 1 for each direct child with the label's name, since a true comparison counts as 1.
        for (engine::Node* c : p->getChildren()) n += c->getName() == "equipDamage";
        EXPECT_EQ(n, row.labels);
        // Closes the player and runs a frame before the next row opens its own, so labels are
        // counted on a fresh player.
        p->closeWarsButtDown();
        stepFrames(1);
    }
}

// Seven sprites are expected: three stars for each fighter and one step mark for the defender.
// Card 2 has a step of 2 but is not fighting in the first phase, so it adds nothing.
TEST_F(BoardTest, StarsAndStarStepOfTheFighters) {
    KeltoWarsProcessLayer* p = open();
    stepSeconds(0.75);
    ASSERT_TRUE(p->starsLayer);
    // Attacker 1 is hero 10101 (three stars, step 0); defender 101 the same hero at step 1.
    EXPECT_EQ(findAll<engine::Sprite>(p->starsLayer).size(), 3u + 3u + 1u);
    EXPECT_FALSE(findByName(p->starsLayer, "attackerStarStep"));
    EXPECT_TRUE(findByName(p->starsLayer, "defenderStarStep"));
    EXPECT_TRUE(findByPicture(p->starsLayer, "kp_1.png"));
}

// In modes 101 and 104 one side's pet row is hidden: type 1 leaves the attacker's visible, while
// type 2 in mode 101 and type 0 in mode 104 leave the defender's. Mode 1 shows both rows.
TEST_F(BoardTest, PetRowsByBossType) {
    struct Row {
        int mode;
        int type;
        bool attackerShown;
        bool defenderShown;
    };
    for (const Row row : {Row{1, 1, true, true}, Row{101, 1, true, false}, Row{101, 2, false, true},
                          Row{104, 1, true, false}, Row{104, 0, false, true}}) {
        SCOPED_TRACE(row.mode * 10 + row.type);
        // The type goes to both boss stores, so that either boss mode finds this row's value.
        KTBossController::shared()->model()->bossType = row.type;
        ReturnCoalitionBossData::shared()->bossState = json("{\"boss_type\": " + std::to_string(row.type) + "}");
        open(row.mode);
        // The defender has no pet on seat 1, but the seat still gets a sprite, with the picture of
        // pet 0. Hidden rows are built too and differ in visibility alone.
        ASSERT_TRUE(pet(0, 1) && pet(1, 1));
        EXPECT_EQ(pet(0, 1)->isVisible(), row.attackerShown);
        EXPECT_EQ(pet(1, 2)->isVisible(), row.defenderShown);
        EXPECT_EQ(pet(1, 1)->getPicture()->getPictureName(), "0_fight.png") << "an empty seat";
        EXPECT_EQ(pet(0, 2)->getPicture()->getPictureName(), "31_fight.png");
        player()->closeWarsButtDown();
        stepFrames(1);
    }
}

// Type 95 seals pets of the other side, although its list stands under the acting side's key; type
// 92 revives the acting side's own. Sealing shows as a darker tint and reviving restores white.
TEST_F(BoardTest, EquipmentSkillsReviveOrSealPetsOnTheirSeats) {
    KeltoWarsProcessLayer* p = open();
    // The attacker seals the defender's pet 40 (seat 2); pet 99 has no seat and is skipped.
    p->updatePetList(0, 95, json(R"({"attacker": [40, 99, 1040]})"));
    stepSeconds(1);
    EXPECT_EQ(pet(1, 2)->getColor(), engine::Color3B(100, 100, 100));
    EXPECT_EQ(pet(0, 1)->getColor(), engine::Color3B(255, 255, 255));
    p->updatePetList(1, 92, json(R"({"defender": [40]})"));
    stepSeconds(1);
    EXPECT_EQ(pet(1, 2)->getColor(), engine::Color3B(255, 255, 255));
    // Type 93 moves cards, not pets, and side 5 does not exist, so pet 30 must stay white after
    // both calls.
    p->updatePetList(0, 93, json(R"({"attacker": [30]})"));
    p->updatePetList(5, 92, json(R"({"attacker": [30]})"));
    stepSeconds(1);
    EXPECT_EQ(pet(0, 1)->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(BoardTest, ClashFlashSoundsShakesAndGoes) {
    KeltoWarsProcessLayer* p = open();
    // Drops the sounds of the opening, so the one effect counted below belongs to the flash.
    engine::AudioEngine::shared()->clearCalls();
    p->showCompleteFlash();
    const auto sounds = engine::AudioEngine::shared()->callsOf("playEffect");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].file, "sound/otherSound/os_18.mp3");
    const std::vector<MyFlashHelp*> flashes = findAll<MyFlashHelp>(p);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->getAnimationName(), "22C");
    EXPECT_GT(root->numberOfRunningActions(), 0u) << "the screen shakes";
    // Taken before a frame runs, while the shake has not yet moved the screen, so it is the place
    // the screen must return to.
    const engine::Vec2 rest = root->getPosition();
    stepSeconds(1);
    EXPECT_TRUE(findAll<MyFlashHelp>(p).empty());
    EXPECT_EQ(root->getPosition(), rest) << "the shake adds up to nothing";
}

}  // namespace
}  // namespace kt::test
