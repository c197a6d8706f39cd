// The steps inside a phase, played frame by frame from one- and two-phase records that each
// isolate one rule: the final values, the steps taken and the frames spent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/MyKeltoSprite.h"
#include "Classes/widgets/MyRollingNumLabel.h"
#include "engine/LabelBMFont.h"
#include "tests/UI/ScreenUI/Battle/BattleTestKit.h"

namespace kt::test {
namespace {

// 3600 frames, a minute at 60 frames a second. It turns a playback that hangs into a failure
// instead of an endless loop.
constexpr int kFrameBudget = 60 * 60;

// Looks for the step anywhere in the trace. It says nothing about order or about how often the
// step was taken.
bool has(const std::vector<std::string>& trace, const std::string& step) {
    return std::find(trace.begin(), trace.end(), step) != trace.end();
}

// Drives a record through the real playback. `start` loads and begins it, `playUntil` advances it
// and copies what the tests compare, so the copies stay readable after the player layer is gone. A
// second `playUntil` continues the same playback from where the first stopped.
class StepsTest : public BattleScreenTest {
protected:
    // The assertions in here leave this helper, not the calling test, so after a failed start the
    // test goes on to its next line.
    void start(const BattleRecordSpec& r, int mode = 1) {
        root->battleMode = mode;
        ASSERT_TRUE(readBytes(recordBytes(r)));
        // The record is read directly instead of arriving as a reply, so the replay copy that
        // playback expects beside battleJson is made by hand.
        store->warsReplayMeta = store->battleJson;
        store->playWars();
        ASSERT_TRUE(playing());
    }
    // Plays until `step` has been taken (or the end when empty), keeping the values and the
    // trace as they stood then; returns the frames played.
    int playUntil(const std::string& step = "") {
        for (int frame = 1; frame <= kFrameBudget; ++frame) {
            stepFrames(1);
            // The layer can disappear during a frame. The trace and values from the last frame it
            // was there are kept.
            if (!playing()) return frame;
            // Copied after the frame has run, so the values include whatever else happened in the
            // frame that took the step.
            trace = player()->stepTrace;
            attackerValue = player()->attackerValueLabel->getNum();
            defenderValue = player()->defenderValueLabel->getNum();
            // With no step named, the result window is the end. Otherwise a step taken earlier in
            // the same playback also matches, and then this returns after one frame.
            if (step.empty() ? resultShown() : has(trace, step)) return frame;
        }
        // Does not stop the test, so the caller's own expectations still run and show how far the
        // values had come.
        ADD_FAILURE() << "not reached within " << kFrameBudget << " frames";
        return kFrameBudget;
    }
    std::vector<std::string> trace;
    // Both values start at -1, which no test expects, so a value that was not read cannot pass for
    // a real one.
    long attackerValue = -1;
    long defenderValue = -1;
};

// The single phase is also the last one, so equipment skills are not played in it. Tests that need
// them use two phases.
BattleRecordSpec onePhase(const BattlePhase& p) {
    BattleRecordSpec r = quietBattle(0);
    r.phases = {p};
    return r;
}

// A row changes a standard phase of 500 against 300 and states the two numbers shown at the end.
// Steps in `taken` must appear, in whatever order, and steps in `skipped` must not. The steps
// matter where two rules would end in the same numbers.
struct OnePhaseCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*shape)(BattlePhase&);
    int mode;
    long attacker;
    long defender;
    std::vector<std::string> taken;
    std::vector<std::string> skipped;
};

class OnePhaseTable : public StepsTest, public ::testing::WithParamInterface<OnePhaseCase> {};

TEST_P(OnePhaseTable, EndsWithItsValuesAndSteps) {
    const OnePhaseCase& c = GetParam();
    // Unchanged, this phase ends at 200 against 0, since the duel takes the smaller value, 300,
    // from both sides.
    BattlePhase p = quietPhase(1, 101, 500, 300);
    c.shape(p);
    start(onePhase(p), c.mode);
    const int frames = playUntil();
    EXPECT_LT(frames, kFrameBudget);
    EXPECT_EQ(attackerValue, c.attacker);
    EXPECT_EQ(defenderValue, c.defender);
    for (const std::string& s : c.taken) EXPECT_TRUE(has(trace, s)) << s;
    for (const std::string& s : c.skipped) EXPECT_FALSE(has(trace, s)) << s;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, OnePhaseTable,
    ::testing::Values(OnePhaseCase{"DuelTakesTheSmallerFromBoth",
                                   [](BattlePhase&) {},
                                   1,
                                   200,
                                   0,
                                   {"showHeroSkills", "showBasedOnMark", "showKeltoCompete", "duelOutcome",
                                    "resultOfWars", "defenderFalls", "showEquipSkills", "equipSKillEnd"},
                                   {"attackerSkill", "styleBadge", "attackerFalls"}},
                      OnePhaseCase{"EqualValuesStay",
                                   [](BattlePhase& p) {
                                       // The three stages are set alike so that the duel meets
                                       // equal values. With both results at 1 nothing is taken:
                                       // the labels stay at 300 rather than dropping to 0.
                                       p.init = p.buffed = p.afterStyle = {300, 300};
                                       p.result = {1, 1};
                                   },
                                   1,
                                   300,
                                   300,
                                   {"duelOutcome"},
                                   {"defenderFalls", "showEquipSkills"}},
                      OnePhaseCase{"PetKnockOutEndsThePhase",
                                   [](BattlePhase& p) {
                                       // The phase ends right after the pet step, so the hero
                                       // skills and the duel do not run and the values remain 500
                                       // and 300.
                                       p.petSkill = {30099, 0};
                                   },
                                   1,
                                   500,
                                   300,
                                   {"petAttackerCast", "petSkillAfter", "resultOfWars"},
                                   {"showHeroSkills", "showKeltoCompete"}},
                      OnePhaseCase{"PetKnockOutInTheCoalitionBossFightOnlyChangesValues",
                                   [](BattlePhase& p) {
                                       // In mode 104 the same skill lets the phase go on. Its
                                       // effect adds 20 to the attacker and takes 100 from the
                                       // defender, 520 against 200, and the duel leaves 320 and 0.
                                       p.petSkill = {30099, 0};
                                       p.petEffects.attacker = {20, 100};
                                   },
                                   104,
                                   320,
                                   0,
                                   {"petSkillAfter", "showHeroSkills", "duelOutcome"},
                                   {}},
                      OnePhaseCase{"PetKnockOutInTheWorldBossFightOnlyChangesValues",
                                   [](BattlePhase& p) {
                                       // The same numbers as in mode 104, because mode 101 has the
                                       // same exception and would otherwise end the phase here.
                                       p.petSkill = {30099, 0};
                                       p.petEffects.attacker = {20, 100};
                                   },
                                   101,
                                   320,
                                   0,
                                   {"petSkillAfter", "showHeroSkills", "duelOutcome"},
                                   {}},
                      OnePhaseCase{"PetKnockOutAgainstAShieldOnlyChangesValues",
                                   [](BattlePhase& p) {
                                       // The attacker's 30108 meets the defender's 30099, and the
                                       // phase goes on. The effect is the defender's: 350 for it
                                       // and 400 for the attacker, so the duel leaves 50 and 0.
                                       p.petSkill = {30108, 30099};
                                       p.petEffects.defender = {50, 100};
                                   },
                                   1,
                                   50,
                                   0,
                                   {"petAttackerCast", "petDefenderCast", "showHeroSkills", "duelOutcome"},
                                   {}},
                      OnePhaseCase{"PetEffectBelowOneShowsOne",
                                   [](BattlePhase& p) {
                                       // A pet effect's second number is subtracted from the
                                       // opponent. 300 less 1000 is shown as 1, and the duel then
                                       // takes that 1 from both: 499 and 0.
                                       p.petSkill = {30106, 0};
                                       p.petEffects.attacker = {0, 1000};
                                   },
                                   1,
                                   499,
                                   0,
                                   {"petSkillAfter", "duelOutcome"},
                                   {}},
                      OnePhaseCase{"AttackerSkillAppliesItsEffect",
                                   [](BattlePhase& p) {
                                       // A hero effect carries its sign, unlike the pet effect
                                       // above: 50 is added to the attacker and -100 to the
                                       // defender. 550 against 200 gives 350 and 0.
                                       p.heroSkill = {31001, 0};
                                       p.heroEffects.attacker = {50, -100};
                                   },
                                   1,
                                   350,
                                   0,
                                   {"attackerSkill", "applySkill", "showBasedOnMark"},
                                   {"defenderSkill"}},
                      OnePhaseCase{"BlockedSkillLetsATypeFifteenDefenderPlayItAsItsOwn",
                                   [](BattlePhase& p) {
                                       // The defender's 30108 blocks the attacker's skill, so its
                                       // 50 and -100 are not applied. The defender's own effect
                                       // is: 320 for the defender and 450 for the attacker,
                                       // leaving 130. Had both been applied, the duel would have
                                       // left 280.
                                       p.petSkill = {0, 30108};
                                       p.heroSkill = {31001, 31015};
                                       p.heroEffects.attacker = {50, -100};
                                       p.heroEffects.defender = {20, -50};
                                   },
                                   1,
                                   130,
                                   0,
                                   {"shieldBlocks", "delaySkillState_4", "defenderSkill", "applySkill"},
                                   {}},
                      OnePhaseCase{"PassiveTwoCopiesTheAttackersSkill",
                                   [](BattlePhase& p) {
                                       // No shield here, so both effects count, the attacker's
                                       // first: 500 against 200, then 460 against 210, and the
                                       // duel leaves 250.
                                       p.heroSkill = {31001, 31002};
                                       p.heroEffects.attacker = {0, -100};
                                       p.heroEffects.defender = {10, -40};
                                   },
                                   1,
                                   250,
                                   0,
                                   {"attackerSkill", "defenderSkill"},
                                   {"shieldBlocks"}},
                      OnePhaseCase{"KnockOutSkillAppliesItsValuesFirst",
                                   [](BattlePhase& p) {
                                       // The effect is applied before the phase ends, so the
                                       // defender shows 200 instead of 300. Without a duel the
                                       // attacker keeps its 500.
                                       p.heroSkill = {31099, 0};
                                       p.heroEffects.attacker = {0, -100};
                                   },
                                   1,
                                   500,
                                   200,
                                   {"applySkill", "resultOfWars"},
                                   {"showKeltoCompete", "showAfterSkills"}},
                      OnePhaseCase{"GreyedDefenderLetsTheAttackerFall",
                                   [](BattlePhase& p) {
                                       // Both results are 0 and the after-battle skill is on the
                                       // defender's side: the defender's fall step runs and the
                                       // attacker's does not.
                                       p.afterBattle = {0, 32010};
                                       p.result = {0, 0};
                                   },
                                   1,
                                   200,
                                   0,
                                   {"defenderAfterSkill", "applyAfterSkill", "defenderFalls"},
                                   {"attackerFalls"}},
                      OnePhaseCase{"BothFallenWithoutGreysTheAttackerFadesAndTheDefenderFalls",
                                   [](BattlePhase& p) {
                                       // With both results at 0 and no after-battle skill, the
                                       // fall step is the defender's as well.
                                       p.result = {0, 0};
                                   },
                                   1,
                                   200,
                                   0,
                                   {"resultOfWars", "defenderFalls", "showEquipSkills"},
                                   {"attackerFalls"}},
                      OnePhaseCase{"GreyedAttackerLetsTheDefenderFadeAndTheAttackerFall",
                                   [](BattlePhase& p) {
                                       // An after-battle skill on the attacker's side turns this
                                       // round: now the attacker's fall step runs and the
                                       // defender's does not. The numbers are the same in these
                                       // three rows, so the steps alone tell them apart.
                                       p.afterBattle = {32010, 0};
                                       p.result = {0, 0};
                                   },
                                   1,
                                   200,
                                   0,
                                   {"attackerAfterSkill", "applyAfterSkill", "attackerFalls"},
                                   {"defenderFalls"}},
                      OnePhaseCase{"EquipmentInTheLastPhaseIsNotPlayed",
                                   [](BattlePhase& p) {
                                       // The opening and closing steps of the equipment stage
                                       // still run, but the skill between them is left out because
                                       // no phase follows. The skipped steps are the evidence, as
                                       // the defender is at 0 already.
                                       p.equipSkill = {33096, 0};
                                       p.equipEffects.attacker = {0, -50};
                                   },
                                   1,
                                   200,
                                   0,
                                   {"showEquipSkills", "equipSKillEnd"},
                                   {"attackerEquipSkill", "applyEquipSkill"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Styles 4 and 5 have a badge in the fixture's rules: 4 against 5 the attacker's side
// prevails (the defender's 80103 cancels it), 5 against 4 the defender's (the attacker's
// 80103 cancels it).
struct BadgeCase {
    const char* name;
    int attackerStyle;
    int defenderStyle;
    // The attacker's pet skill comes first, the defender's second. Which side carries 30103
    // decides whether the badge is cancelled.
    Ints petSkill;
    bool shown;
};
void PrintTo(const BadgeCase& c, std::ostream* os) { *os << c.name; }

class BadgeTable : public StepsTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(BadgeTable, TheBadgeSetsTheStyledValuesUnlessTheOtherSideCancelsIt) {
    const BadgeCase& c = GetParam();
    BattleRecordSpec r = quietBattle(0);
    r.attackers[0].style = c.attackerStyle;
    r.defenders[0].style = c.defenderStyle;
    BattlePhase p = quietPhase(1, 101, 500, 300);
    p.petSkill = c.petSkill;
    // Both numbers differ from the 500 and 300 before them, so the labels reveal whether the
    // styled values were taken over.
    p.afterStyle = {600, 320};
    r.phases = {p};
    start(r);
    // Stops as the duel begins, before it has taken anything, to read the values the badge stage
    // left.
    playUntil("showKeltoCompete");
    EXPECT_EQ(has(trace, "styleBadge"), c.shown);
    EXPECT_EQ(attackerValue, c.shown ? 600 : 500);
    EXPECT_EQ(defenderValue, c.shown ? 320 : 300);
    playUntil();
    // 600 less 320 leaves 280 with the badge, 500 less 300 leaves 200 without it. The badge
    // therefore changes the outcome, not just the picture.
    EXPECT_EQ(attackerValue, c.shown ? 280 : 200) << "the duel takes the values the badge left";
    EXPECT_EQ(defenderValue, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Badges, BadgeTable,
    ::testing::Values(BadgeCase{"NoRuleNoBadge", 1, 2, {0, 0}, false}, BadgeCase{"Shown", 4, 5, {0, 0}, true},
                      BadgeCase{"CancelledByTheDefendersPet", 4, 5, {0, 30103}, false},
                      BadgeCase{"TheAttackersPetCannotCancelItsOwn", 4, 5, {30103, 0}, true},
                      BadgeCase{"DefenderFirstCancelledByTheAttackersPet", 5, 4, {30103, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StepsTest, AShieldedSideShowsTheShieldOnBothFightersWhenAKnockOutMeetsIt) {
    struct Case {
        Ints petSkill;
        bool shown;
    };
    // Shield then knock-out: shown; a knock-out without a shield ends the phase unshown.
    for (const Case& c : {Case{{30108, 30099}, true}, Case{{0, 30099}, false}}) {
        BattlePhase p = quietPhase(1, 101, 500, 300);
        p.petSkill = c.petSkill;
        start(onePhase(p));
        // The shields are gone again by the time the result shows, so the largest number seen in a
        // single frame is kept.
        size_t most = 0;
        for (int frame = 0; frame < kFrameBudget && !resultShown(); ++frame) {
            stepFrames(1);
            size_t shields = 0;
            // Comparing the found node with the one searched from counts the picture itself.
            // Otherwise its parents, which also find it below them, would be counted too.
            for (engine::Node* n : findAll<engine::Node>(engine::Director::shared()->getRunningScene()))
                shields += findByPicture(n, "zd_mianyi.png") == n;
            most = std::max(most, shields);
        }
        ASSERT_TRUE(resultShown());
        // Two means one shield for each fighter.
        EXPECT_EQ(most, c.shown ? 2u : 0u) << c.petSkill[0];
        // The old result must go before the next round. The loop ends as soon as a result is
        // shown, so a leftover one would end it with no frames played.
        result()->removeFromParentAndCleanup(true);
        player()->closeWarsButtDown();
        stepFrames(2);
    }
}

TEST_F(StepsTest, TypeNinetySixLeavesOneWhereTheHitWouldGoBelowZero) {
    struct Case {
        int hit;
        long defender;
    };
    for (const Case c : {Case{-400, 1}, Case{0, 0}}) {
        // Two phases are needed, because the equipment of the last phase is not played. The first
        // duel leaves 200 against 0, and the hit is then applied to that 0: -400 would go below
        // zero and shows 1, while a hit of 0 stays at 0.
        BattleRecordSpec r = quietBattle(0);
        BattlePhase first = quietPhase(1, 101, 500, 300);
        first.equipSkill = {33096, 0};
        first.equipEffects.attacker = {0, c.hit};
        r.phases = {first, quietPhase(1, 102, 200, 100)};
        start(r);
        // Read here, before the second phase brings in the next defender with values of its own.
        playUntil("equipSKillEnd");
        EXPECT_TRUE(has(trace, "applyEquipSkill"));
        EXPECT_EQ(defenderValue, c.defender) << c.hit;
        // Played to the end so that the result exists and can be removed before the next round.
        playUntil();
        ASSERT_TRUE(resultShown());
        result()->removeFromParentAndCleanup(true);
        player()->closeWarsButtDown();
        stepFrames(2);
    }
}

TEST_F(StepsTest, BuffsExpireByTheirCycle) {
    start(quietBattle(1));
    KeltoWarsProcessLayer* p = player();
    // Stops the running playback, so that the buffs change through the direct calls below and not
    // through its own steps.
    p->stopAllActions();
    // [2, 3]: the third phase result it lives through, whatever the side's result.
    p->attackerPetBuffs = json("[30105]");
    p->attackerPhaseResult = 1;
    // The count stands at 2 after two phase results and the buff is still there. The third result,
    // further down, ends it.
    for (int i = 0; i < 2; ++i) p->petAfterBuffFlash(2);
    EXPECT_EQ(p->attackerPetBuffs.size(), 1u);
    EXPECT_EQ(p->attackerBuffPhases, 2);
    // Set just before the last call, to show that the animation code is cleared together with the
    // expired buff.
    p->attackerPetAnime = 80105;
    p->petAfterBuffFlash(2);
    EXPECT_EQ(p->attackerBuffPhases, 0) << "ended: the count starts again";
    EXPECT_EQ(p->attackerPetAnime, 0);
    // [2, 0]: only a phase the side loses ends it.
    p->defenderPetBuffs = json("[30106]");
    p->defenderPhaseResult = 1;
    // A result of 1 leaves the buff in place. The same call with a result of 0 removes it.
    p->petAfterBuffFlash(2);
    EXPECT_EQ(p->defenderPetBuffs.size(), 1u);
    p->defenderPhaseResult = 0;
    p->petAfterBuffFlash(2);
    EXPECT_EQ(p->defenderPetBuffs.size(), 0u);
    // [0, x]: stage 0 clears the whole list; the other stages leave it.
    p->attackerPetBuffs = json("[30107, 30105]");
    // Stage 1 touches neither entry. Stage 0 removes both, including 30105, whose own cycle is not
    // over.
    p->petAfterBuffFlash(1);
    EXPECT_EQ(p->attackerPetBuffs.size(), 2u);
    p->petAfterBuffFlash(0);
    EXPECT_EQ(p->attackerPetBuffs.size(), 0u);
    // The upgraded code counts as its base code; expired entries no longer count.
    p->defenderPetBuffs = json("[30105]");
    // Side 1 is the defender, who has the buff. Side 0 had its list cleared above, and 2 is
    // neither side, so both answer no.
    EXPECT_TRUE(p->isHaveSkillId(1, 80105));
    EXPECT_FALSE(p->isHaveSkillId(0, 80105));
    EXPECT_FALSE(p->isHaveSkillId(2, 80105));
    // The equipment shield counts as holding 81108 although the attacker's buff list is empty.
    p->attackerEquipShield = true;
    EXPECT_TRUE(p->isHaveSkillId(0, 81108));
    // 81105 leads back to 80105, while a code without an upgraded form comes back unchanged.
    EXPECT_EQ(KeltoWarsProcessLayer::getPetSkillBuffId(81105), 80105);
    EXPECT_EQ(KeltoWarsProcessLayer::getPetSkillBuffId(70000), 70000);
}

TEST_F(StepsTest, BuffFlashesAreReleasedNewestFirstAndOnlyOnce) {
    start(quietBattle(1));
    KeltoWarsProcessLayer* p = player();
    p->stopAllActions();
    // Sets by hand what a cast would have left behind, so that petSkillAfter can be called on its
    // own for the attacker's side.
    p->attackerPetAnime = 80105;
    p->petActingSide = 0;
    p->attackerPetSkill = 30105;
    // Two casts leave two flashes; three releases take both and then nothing.
    p->petSkillAfter();
    p->petSkillAfter();
    // Keeps anything those two calls scheduled from changing the list before the releases are
    // counted.
    p->stopAllActions();
    ASSERT_EQ(p->attackerBuffFlashes.size(), 2u);
    // Kept to compare identity: the flash remaining after one release must be this one, which
    // proves that the newer one went first.
    MyFlashHelp* older = p->attackerBuffFlashes[0].get();
    p->releasePetAttackBuffFlash();
    ASSERT_EQ(p->attackerBuffFlashes.size(), 1u);
    EXPECT_EQ(p->attackerBuffFlashes[0].get(), older);
    p->releasePetAttackBuffFlash();
    p->releasePetAttackBuffFlash();
    EXPECT_TRUE(p->attackerBuffFlashes.empty());
    stepFrames(40);
    EXPECT_TRUE(findAll<MyFlashHelp>(p).empty() ||
                std::none_of(findAll<MyFlashHelp>(p).begin(), findAll<MyFlashHelp>(p).end(),
                             [](MyFlashHelp* f) { return f->getAnimationName() == "fight_buff80105"; }));
}

TEST_F(StepsTest, SkillTimesShowAsTenths) {
    start(quietBattle(1));
    KeltoWarsProcessLayer* p = player();
    // Zero adds no label at all, so the lookup by name finds nothing. 25 is shown as 2.5.
    p->showSkillTimes(0);
    EXPECT_EQ(p->getChildByName("skillTimes"), nullptr);
    p->showSkillTimes(25);
    auto* label = dynamic_cast<engine::LabelBMFont*>(p->getChildByName("skillTimes"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "x2.5");
}

TEST_F(StepsTest, NodesGrowOnlyByTheMultipliersThatStay) {
    // Four equal phases with both sides surviving, so the same fighters stay and growth between
    // phases can be put down to the skill. Its effect starts with 25, which produces one x2.5
    // label a phase.
    BattleRecordSpec r = quietBattle(0);
    for (int i = 0; i < 4; ++i) {
        BattlePhase p = quietPhase(1, 101, 500, 300, {1, 1});
        p.heroSkill = {21038, 0};
        p.heroEffects.attacker = {25, 0, -50};
        r.phases.push_back(p);
    }
    start(r);
    // Counted as each phase's steps begin, after the first (whose board is still coming in).
    std::vector<size_t> others;
    std::vector<size_t> multipliers;
    // The phase counted last, so that each phase is measured once although its steps last many
    // frames.
    int seen = -1;
    for (int frame = 0; frame < kFrameBudget && !resultShown(); ++frame) {
        stepFrames(1);
        KeltoWarsProcessLayer* p = player();
        if (!has(p->stepTrace, "showHeroSkills") || p->phaseIndex == seen) continue;
        // The trace runs on across phases. In phase index 1 it must hold two showHeroSkills, and
        // with just one the phase has been entered but its steps have not begun.
        const size_t count = std::count(p->stepTrace.begin(), p->stepTrace.end(), "showHeroSkills");
        if (static_cast<int>(count) != p->phaseIndex + 1) continue;
        seen = p->phaseIndex;
        size_t labels = 0;
        for (engine::Node* c : p->getChildren()) labels += c->getName() == "skillTimes";
        multipliers.push_back(labels);
        // The multipliers are taken out of the total and counted separately, so growth in the
        // remaining nodes is not hidden behind them.
        others.push_back(findAll<engine::Node>(p).size() - labels);
    }
    // Stops the test here if a phase was missed, since the lines below index into the list.
    ASSERT_EQ(others.size(), 4u);
    EXPECT_EQ(multipliers, (std::vector<size_t>{0, 1, 2, 3})) << "one x2.5 a phase, never removed";
    EXPECT_EQ(others[1], others[2]);
    EXPECT_EQ(others[2], others[3]);
}

TEST_F(StepsTest, ThreeQuietPhasesTakeTheirTimeAtEitherSpeed) {
    // The first two phases leave both sides standing, which leads to the one-second pause before
    // the next. The last has a loser and so includes the fall.
    BattleRecordSpec r = quietBattle(0);
    r.phases = {quietPhase(1, 101, 500, 300, {1, 1}), quietPhase(1, 101, 500, 300, {1, 1}),
                quietPhase(1, 101, 500, 300, {1, 0})};
    // 0.7 s slide-in; per phase 0.5 s cloud, 0.3 s, 1.8 s duel, 0.3 s; 1 s to the next
    // phase twice, then the fall's 1.32 s: 12.72 s.
    start(r);
    const int normal = playUntil();
    // About seven hand-overs a phase, each of which may land a frame late or early.
    EXPECT_NEAR(normal, 763, 21);
    result()->removeFromParentAndCleanup(true);
    player()->closeWarsButtDown();
    stepFrames(2);
    // The replay flag is what doubles the speed. It is set before `start`, and the record is the
    // same.
    store->isReplay = true;
    start(r);
    const int doubled = playUntil();
    // Half of a measured 763 is 381 frames. The expectation follows the measured run rather than
    // the calculated time, so a shift common to both speeds is not counted twice.
    EXPECT_NEAR(doubled, normal / 2, 11);
}

}  // namespace
}  // namespace kt::test
