// The battle player played frame by frame with the phase steps as hand-overs: the phase
// loop, the skip, the endings, the playback speed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/MyFightEffectNum.h"
#include "Classes/UI/ScreenUI/Battle/MyKeltoSprite.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/MyRollingNumLabel.h"
#include "engine/AudioEngine.h"
#include "framework/KTMessages.h"
#include "framework/TMSound.h"
#include "tests/UI/ScreenUI/Battle/BattleTestKit.h"

namespace kt::test {
namespace {

// Upper limit for a wait: 7200 frames, or two minutes at 60 frames a second.
constexpr int kFrameBudget = 60 * 120;

// Starts a recorded battle and steps it frame by frame until a condition holds. The tests look at
// the player's state, the running clouds and the logged sounds instead of counting on fixed times,
// so a changed animation length does not break them.
class PlaybackTest : public BattleScreenTest {
protected:
    // Reads the record as a raid fight's reply would and opens the player.
    void start(const BattleRecordSpec& r, int mode = 1) {
        root->battleMode = mode;
        store->battleJson = Json::Value(Json::objectValue);
        ASSERT_TRUE(readBytes(recordBytes(r)));
        // Copied after the record has been read, so the replay data holds the whole battle and not
        // the empty object from above.
        store->warsReplayMeta = store->battleJson;
        store->playWars();
        ASSERT_TRUE(playing());
        // From here on effects() lists what the phases play, without the sounds of the opening.
        engine::AudioEngine::shared()->clearCalls();
    }
    // Counts the cloud animations now under the player. A BoFlash may have no armature, so that is
    // checked before its name is read.
    int clouds() const {
        int n = 0;
        for (BoFlash* f : findAll<BoFlash>(player()))
            n += f->getArmature() && f->getArmature()->getArmatureName() == "skill_yun";
        return n;
    }
    // Frames until the predicate holds (a failure when it never does).
    template <class F>
    int runUntil(F done, int budget = kFrameBudget) {
        // Steps first and asks afterwards, so the smallest result is 1 and one frame passes even
        // if the condition held already. Running out of budget records a failure but does not stop
        // the test, so the lines after a wait must bear an unfinished state.
        for (int frame = 1; frame <= budget; ++frame) {
            stepFrames(1);
            if (done()) return frame;
        }
        ADD_FAILURE() << "not reached within " << budget << " frames";
        return budget;
    }
    bool musicIs(const std::string& file) const { return TMSound::shared()->getCurrentMusic() == file; }
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& c : engine::AudioEngine::shared()->callsOf("playEffect")) out.push_back(c.file);
        return out;
    }
};

// Two clouds at once mark the start of a phase. The set keeps one entry per phase however many
// frames the clouds last, and the largest count shows that no cloud outlives its phase into the
// next. At the end phaseIndex is 3, one past the last phase.
TEST_F(PlaybackTest, EveryPhaseStartsWithItsCloudsAndTheLastOpensTheResult) {
    start(quietBattle(3));
    EXPECT_TRUE(musicIs("sound/state_fight.mp3"));
    EXPECT_TRUE(root->isWarsPlaying);
    EXPECT_EQ(timeScale(), 1.0f);
    std::set<int> phasesWithClouds;
    int mostClouds = 0;
    runUntil([&] {
        const int c = clouds();
        mostClouds = std::max(mostClouds, c);
        if (c == 2) phasesWithClouds.insert(player()->phaseIndex);
        return resultShown();
    });
    EXPECT_EQ(phasesWithClouds, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(mostClouds, 2) << "one cloud a side, none left over";
    EXPECT_EQ(result()->getBattleMode(), 1);
    EXPECT_EQ(hub->getPopupStack()->count(), 2u) << "the result lies above the player";
    EXPECT_TRUE(playing());
    EXPECT_EQ(player()->phaseIndex, 3);
}

TEST_F(PlaybackTest, FightersChangeWhenTheyFall) {
    BattleRecordSpec r = quietBattle(0);
    // The last pair says who survives. Attacker 1 beats 101, so 102 comes on; then 1 falls and 2
    // comes on to meet 102.
    r.phases = {quietPhase(1, 101, 500, 300, {1, 0}), quietPhase(1, 102, 200, 400, {0, 1}),
                quietPhase(2, 102, 100, 50, {1, 1})};
    start(r);
    // Waits for the sprite as well as the index, so that the phase's fighters are on stage before
    // the values are read.
    runUntil([&] { return player()->phaseIndex == 1 && player()->attackerSprite; });
    EXPECT_EQ(player()->phaseFighters, json(R"({"attacker": 1, "defender": 102})"));
    EXPECT_EQ(player()->attackerValueLabel->getNum(), 200);
    EXPECT_EQ(player()->defenderValueLabel->getNum(), 400);
    runUntil([&] { return resultShown(); });
    // Without an equipment surplus to carry, both fighters come on at every phase start.
    size_t entrances = 0;
    for (const std::string& e : effects()) entrances += e == "sound/otherSound/ac_1.mp3";
    // Three phases with two fighters each give six entrance sounds, even for a fighter who won the
    // phase before.
    EXPECT_EQ(entrances, 6u);
}

// Sets up the start of phase 1 by hand, because the quiet battle leaves no equipment surplus.
// Fighters who carry one keep their sprites, play no entrance and show the surplus as a difference
// to the number on their label.
TEST_F(PlaybackTest, FightersWithACarriedSurplusStayAndShowTheDifference) {
    start(quietBattle(2));
    runUntil([&] { return clouds() == 2; });
    KeltoWarsProcessLayer* p = player();
    MyKeltoSprite* attacker = p->attackerSprite;
    MyKeltoSprite* defender = p->defenderSprite;
    // Stops the steps already queued, so that showCloud() below is the only thing driving the
    // player.
    p->stopAllActions();
    engine::AudioEngine::shared()->clearCalls();
    // Both survived phase 0 with their equipment surplus; the labels still show 500 / 300.
    p->attackerPhaseResult = p->defenderPhaseResult = 1;
    // Against the 500 and 300 still on the labels, 520 gives +20 for the attacker and 280 gives
    // -20 for the defender.
    p->attackerEquipSurplus = 520;
    p->defenderEquipSurplus = 280;
    p->phaseIndex = 1;
    p->showCloud();
    // The same pointers prove that the fighters were kept and not built anew.
    EXPECT_EQ(p->attackerSprite, attacker);
    EXPECT_EQ(p->defenderSprite, defender);
    EXPECT_TRUE(effects().empty()) << "no entrance";
    for (BoFlash* cloud : {p->attackerCloud, p->defenderCloud}) EXPECT_FALSE(cloud->isVisible());
    const std::vector<MyFightEffectNum*> numbers = findAll<MyFightEffectNum>(p);
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_TRUE(findByText(numbers[0], "-DEF20")) << "the defender's first";
    EXPECT_TRUE(findByText(numbers[1], "+ATK20"));
    EXPECT_EQ(p->attackerValueLabel->getNum(), 500) << "phase 1's values, set at once";
}

// With no phases the fight must still reach its result rather than wait for a first phase; 60
// frames is one second.
TEST_F(PlaybackTest, RecordWithoutPhasesEndsAtOnce) {
    start(quietBattle(0));
    const int frames = runUntil([&] { return resultShown(); });
    EXPECT_LE(frames, 60) << "the slide-in, then the end";
}

TEST_F(PlaybackTest, AMissingCloudAnimationHoldsNoPhaseUp) {
    start(quietBattle(2));
    // The clouds are made at each phase start, from here on without their files.
    engine::FileUtils::shared()->setResourceRoot(fixturePath("battle") + "/absent");
    // Armatures already loaded would still be served from memory, so the cache has to be emptied
    // for the files to be really missing.
    engine::ArmatureDataManager::shared()->purge();
    runUntil([&] { return resultShown(); });
    EXPECT_EQ(player()->phaseIndex, 2);
}

// Skipping opens the result within the tap itself, while steps of the running phase are still
// queued. Those must neither start another phase nor open a second result.
TEST_F(PlaybackTest, SkipAfterTheFirstDuelEndsAtOnceAndTheRestStops) {
    start(quietBattle(3));
    // The button turns active once the first duel is over, while phaseIndex is still 0.
    runUntil([&] { return player()->skipItem->isEnabled(); });
    EXPECT_EQ(player()->phaseIndex, 0);
    EXPECT_FALSE(resultShown());
    tapNode(player()->skipItem);
    EXPECT_TRUE(resultShown()) << "at once";
    EXPECT_FALSE(player()->skipItem->isEnabled());
    EXPECT_EQ(timeScale(), 1.0f);
    const std::vector<std::string> played = effects();
    EXPECT_NE(std::find(played.begin(), played.end(), "sound/otherSound/os_1.mp3"), played.end());

    // The pending steps play the last phase's data under the result and stop at the next
    // hand-over.
    KeltoWarsResultLayer* shown = result();
    // Ten seconds give the queued steps time to run out before the state is checked again.
    stepSeconds(10);
    // The same pointer as before the wait, so no second result replaced the first.
    EXPECT_EQ(result(), shown);
    EXPECT_EQ(hub->getPopupStack()->count(), 2u);
    // The skip moves the index to the number of phases, 3, though one duel was played, so the next
    // hand-over finds nothing left to start.
    EXPECT_EQ(player()->phaseIndex, 3);
    EXPECT_EQ(clouds(), 0) << "no phase started under the result";
}

// A tap before the duel ends must do nothing. The grey tint and the disabled state go together,
// and both are lifted when the duel is over.
TEST_F(PlaybackTest, SkipIsGreyUntilTheDuelEnds) {
    start(quietBattle(2));
    runUntil([&] { return clouds() == 2; });
    tapNode(player()->skipItem);
    EXPECT_FALSE(resultShown());
    EXPECT_EQ(player()->skipItem->getColor(), engine::Color3B(110, 110, 110));
    runUntil([&] { return player()->skipItem->isEnabled(); });
    EXPECT_EQ(player()->skipItem->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(PlaybackTest, TouchesBelowThePlayerAreSwallowed) {
    start(quietBattle(1));
    int taps = 0;
    struct Counter : engine::Layer {
        int* n = nullptr;
        // Counts the touch and claims it, so a single tap that got past the player would show as
        // 1.
        bool ccTouchBegan(engine::Touch*, engine::TouchEvent*) override { return ++*n, true; }
    };
    auto* below = new Counter();
    below->init();
    below->n = &taps;
    below->setTouchPriority(0);
    below->setTouchEnabled(true);
    hub->addScreenUiChild(below);
    // The hub holds its own reference once the layer is added, so the one from new is given back
    // here.
    below->release();
    tap(engine::Vec2(160, 240));
    EXPECT_EQ(taps, 0);
}

struct BossCase {
    const char* name;
    int mode;
    bool skip;
};
void PrintTo(const BossCase& c, std::ostream* os) { *os << c.name; }

// Boss fights end without a result layer: the player closes itself and the boss screen returns.
// Each boss is played to the end and skipped, as both ways must leave the same state.
class BossEndingTest : public PlaybackTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossEndingTest, NoResultTheGameMusicAndTheBossScreenBack) {
    const BossCase& c = GetParam();
    // Listens from before the start, so an end message posted too early or twice would be caught
    // too.
    MessageLog posts({kt::msg::kCoalitionBossFightEnded});
    start(quietBattle(2), c.mode);
    store->isReplay = false;
    if (c.skip) {
        // In these modes the player goes away at the end, so the pointer is checked before it is
        // followed.
        runUntil([&] { return player() && player()->skipItem->isEnabled(); });
        tapNode(player()->skipItem);
    } else {
        runUntil([&] { return !player(); });
    }
    EXPECT_FALSE(player()) << "forgotten";
    // Two more frames give a result or popup opened late the chance to appear before its absence
    // is checked.
    stepFrames(2);
    EXPECT_FALSE(resultShown());
    EXPECT_EQ(hub->getPopupStack()->count(), 0u);
    EXPECT_TRUE(musicIs("sound/state_game.mp3"));
    EXPECT_FALSE(root->isWarsPlaying) << "nothing else would clear it";
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(KTBossController::shared()->windowState, c.mode == 101 ? 1 : 0) << "the boss screen is back";
    // Mode 104 posts its end message exactly once and mode 101 posts none.
    EXPECT_EQ(posts.ids, c.mode == 104 ? std::vector<int>{kt::msg::kCoalitionBossFightEnded} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossEndingTest,
                         ::testing::Values(BossCase{"WorldBoss", 101, false}, BossCase{"WorldBossSkipped", 101, true},
                                           BossCase{"CoalitionBoss", 104, false},
                                           BossCase{"CoalitionBossSkipped", 104, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaybackTest, ReplaysAndMessageReplaysPlayAtDoubleSpeed) {
    // Plays the battle once at normal speed and keeps the number of frames as the measure for the
    // replay.
    const int normal = [&] {
        start(quietBattle(2));
        return runUntil([&] { return resultShown(); });
    }();
    root->setGameState(GameLayer::kStateMainGame);
    // Entering the main game again brings a new screen, so the old pointer must not be used any
    // more.
    hub = ScreenUI::existing();

    // Has to be set before the start, since the speed is already expected to be double right after
    // the opening.
    store->isReplay = true;
    start(quietBattle(2));
    EXPECT_EQ(timeScale(), 2.0f);
    const int replay = runUntil([&] { return resultShown(); });
    EXPECT_EQ(timeScale(), 1.0f) << "the result opens at normal speed";
    // A battle of 600 frames must replay in 296 to 304; the margin covers steps that end between
    // two frames.
    EXPECT_NEAR(replay, normal / 2.0, 4) << "frames " << replay << " against " << normal;

    root->setGameState(GameLayer::kStateMainGame);
    store->isReplay = false;
    // Mode 15 doubles the speed by itself, with the replay flag off.
    start(quietBattle(2), 15);
    EXPECT_EQ(timeScale(), 2.0f);
}

// The time scale is shared by the whole game, so a replay left halfway would make the login screen
// run at double speed. It is set back during the state change itself, while the player may take
// one more frame to go.
TEST_F(PlaybackTest, LeavingTheMainGameMidReplayGoesBackToNormalSpeed) {
    store->isReplay = true;
    start(quietBattle(3));
    stepSeconds(1);
    EXPECT_EQ(timeScale(), 2.0f);
    root->setGameState(GameLayer::kStateLogin);
    EXPECT_EQ(timeScale(), 1.0f);
    stepFrames(1);
    EXPECT_FALSE(player());
}

// Closing clears the stored player at once, before any frame runs. If the old pointer stayed, the
// next battle could not open a player of its own.
TEST_F(PlaybackTest, ClosingFromTheResultForgetsThePlayer) {
    start(quietBattle(1));
    KeltoWarsProcessLayer* p = player();
    p->closeWarsButtDown();
    EXPECT_FALSE(player());
    EXPECT_EQ(hub->getPopupStack()->count(), 0u);
    stepFrames(1);
    // A new battle builds a new player.
    start(quietBattle(1));
    EXPECT_TRUE(playing());
}

}  // namespace
}  // namespace kt::test
