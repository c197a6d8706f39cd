/*
 * Drives the shared AudioEngine through music, effect and volume calls and checks what it reports
 * back. Two kinds of evidence are compared: state queries such as isBackgroundMusicPlaying, and
 * the recorded calls read through callLog, calls and callsOf. The engine is one shared object, so
 * the fixture resets it before each test, and start counts, effect ids and call records are
 * expected to begin afresh.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/AudioEngine.h"
#include "tests/support/EngineTest.h"

using engine::AudioEngine;
using ::testing::ElementsAre;

class AudioTest : public kt::test::EngineTest {
protected:
    // The base fixture is set up first and the engine is reset after it. Without the reset, exact
    // expectations such as effect id 1 or one music start would depend on which tests ran earlier.
    void SetUp() override {
        EngineTest::SetUp();
        audio()->reset();
    }
    static AudioEngine* audio() { return AudioEngine::shared(); }
};

TEST_F(AudioTest, MutedMusicKeepsPlayingAtVolumeZeroAndComesBackAtTheNewVolume) {
    audio()->playBackgroundMusic("sound/state_game.mp3", true);
    // Volume 0 must stay distinct from pause and stop: the music still counts as playing and keeps
    // its name.
    audio()->setBackgroundMusicVolume(0.f);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->currentMusic(), "sound/state_game.mp3");
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.f);

    audio()->setBackgroundMusicVolume(0.5f);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.5f);
    // The music was never restarted by the volume changes.
    EXPECT_EQ(audio()->musicStartCount(), 1u);
}

TEST_F(AudioTest, MusicChangeKeepsTheOrderOfCallsAndTheOldMusicLoaded) {
    audio()->playBackgroundMusic("sound/state_login.mp3", true);
    // The argument false stops the music but keeps its file loaded, which is checked at the end of
    // this block; stopping with true further down unloads it. The argument does not show in the
    // call log.
    audio()->stopBackgroundMusic(false);
    audio()->playBackgroundMusic("sound/state_game.mp3", true);
    EXPECT_THAT(audio()->callLog(), ElementsAre("playBackgroundMusic sound/state_login.mp3 loop", "stopBackgroundMusic",
                                                "playBackgroundMusic sound/state_game.mp3 loop"));
    EXPECT_EQ(audio()->currentMusic(), "sound/state_game.mp3");
    EXPECT_TRUE(audio()->isMusicLooping());
    EXPECT_TRUE(audio()->isMusicLoaded("sound/state_login.mp3"));

    // Going back to the older music starts it again from its beginning.
    audio()->stopBackgroundMusic(true);
    EXPECT_FALSE(audio()->isMusicLoaded("sound/state_game.mp3"));
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->playBackgroundMusic("sound/state_login.mp3", true);
    // Three starts: login, game, then login again. Having stayed loaded does not save the login
    // music from counting as a new start.
    EXPECT_EQ(audio()->musicStartCount(), 3u);
    EXPECT_EQ(audio()->calls().back().toString(), "playBackgroundMusic sound/state_login.mp3 loop");
}

TEST_F(AudioTest, PauseResumeAndRewindChangeOnlyWhatTheyName) {
    audio()->pauseBackgroundMusic();  // nothing plays: nothing to pause
    EXPECT_FALSE(audio()->isMusicPaused());

    audio()->playBackgroundMusic("sound/state_fight.mp3");
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio()->isMusicPaused());
    EXPECT_EQ(audio()->currentMusic(), "sound/state_fight.mp3");
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->rewindBackgroundMusic();
    // The play and the rewind count as one start each; pause and resume add none.
    EXPECT_EQ(audio()->musicStartCount(), 2u);

    // A new music starts unpaused even when the old one was paused.
    audio()->pauseBackgroundMusic();
    audio()->playBackgroundMusic("sound/state_game.mp3", true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

TEST_F(AudioTest, OnlyLoopingEffectsStayPlayingUntilStopped) {
    const unsigned click = audio()->playEffect("sound/otherSound/os_1.mp3", false);
    const unsigned reel = audio()->playEffect("sound/otherSound/os_5.mp3", true);
    const unsigned spin = audio()->playEffect("sound/otherSound/os_3.mp3", true);
    EXPECT_EQ(click, 1u);
    EXPECT_EQ(reel, 2u);
    EXPECT_EQ(spin, 3u);
    // An empty file name gives id 0, which is never the id of a started effect here, as those
    // begin at 1.
    EXPECT_EQ(audio()->playEffect("", false), 0u);

    // An assertion rather than an expectation, because the entries are indexed below. They stand
    // in starting order: reel at 0, spin at 1.
    ASSERT_EQ(audio()->loopingEffects().size(), 2u);
    EXPECT_TRUE(audio()->isEffectLooping("sound/otherSound/os_5.mp3"));
    EXPECT_FALSE(audio()->isEffectLooping("sound/otherSound/os_1.mp3"));

    audio()->pauseAllEffects();
    EXPECT_TRUE(audio()->loopingEffects()[0].paused);
    audio()->resumeEffect(reel);
    EXPECT_FALSE(audio()->loopingEffects()[0].paused);
    EXPECT_TRUE(audio()->loopingEffects()[1].paused);

    audio()->stopEffect(reel);
    EXPECT_FALSE(audio()->isEffectLooping("sound/otherSound/os_5.mp3"));
    // Unloading a file also ends the loop that plays it, so spin disappears without a stopEffect
    // call.
    audio()->unloadEffect("sound/otherSound/os_3.mp3");
    EXPECT_TRUE(audio()->loopingEffects().empty());
    EXPECT_FALSE(audio()->isEffectLoaded("sound/otherSound/os_3.mp3"));
    EXPECT_TRUE(audio()->isEffectLoaded("sound/otherSound/os_1.mp3"));

    audio()->playEffect("sound/otherSound/os_5.mp3", true);
    audio()->stopAllEffects();
    EXPECT_TRUE(audio()->loopingEffects().empty());
    // Refused requests are recorded too: three effects, the one with the empty name and the
    // restarted os_5 make five.
    EXPECT_EQ(audio()->callsOf("playEffect").size(), 5u);
}

TEST_F(AudioTest, VolumesAreClampedToTheUnitRange) {
    audio()->setBackgroundMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 1.f);
    audio()->setEffectsVolume(-0.2f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.f);
    // NaN compares false with any bound, so a plain pair of comparisons could let it through. The
    // getter must still give a number in range, here 0.
    audio()->setEffectsVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.f);
    audio()->setEffectsVolume(0.8f);
    EXPECT_EQ(audio()->calls().back().toString(), "setEffectsVolume 0.8");
}
