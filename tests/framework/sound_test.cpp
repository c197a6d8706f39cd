/*
 * Drives the shared sound object and reads most results back from the shared audio engine: its
 * volumes, its current music and its record of calls. Both objects outlive a single test, so the
 * fixture resets the engine and then initialises the sound object before each case. The cases
 * cover the mute switches, the volumes, the stack of music and the preloading of effects.
 */
#include <gtest/gtest.h>

#include "engine/AudioEngine.h"
#include "framework/TMSound.h"
#include "tests/support/EngineTest.h"

namespace {

class Sound : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        audio = engine::AudioEngine::shared();
        audio->reset();
        sound = TMSound::shared();
        sound->init();  // as first made: the music stack an earlier test pushed is gone
    }
    engine::AudioEngine* audio = nullptr;
    TMSound* sound = nullptr;
};

TEST_F(Sound, StartsUnmutedAtFullVolumeWithNoMusic) {
    EXPECT_FALSE(sound->getIsMute());
    EXPECT_FALSE(sound->getIsMusicMute());
    EXPECT_FALSE(sound->getIsEffectMute());
    EXPECT_FLOAT_EQ(sound->getMusicVolume(), 1.f);
    EXPECT_FLOAT_EQ(sound->getEffectVolume(), 1.f);
    EXPECT_EQ(sound->getMusicCount(), 0u);
}

TEST_F(Sound, MutedEffectsAreNotPlayedAndUnmutingDoesNotReplayThem) {
    sound->setIsEffectMute(true);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.f);
    // A muted play returns 0 and never reaches the engine, which the empty call list below
    // confirms.
    EXPECT_EQ(sound->playEffect("sound/otherSound/os_1.mp3", false), 0u);
    sound->setIsEffectMute(false);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.f);
    EXPECT_TRUE(audio->callsOf("playEffect").empty());

    EXPECT_NE(sound->playEffect("sound/otherSound/os_1.mp3", false), 0u);
    ASSERT_EQ(audio->callsOf("playEffect").size(), 1u);
    EXPECT_EQ(audio->callsOf("playEffect")[0].file, "sound/otherSound/os_1.mp3");
}

TEST_F(Sound, MutedMusicKeepsPlayingAtVolumeZeroUntilUnmuted) {
    sound->setMusicVolume(0.8f);
    sound->setIsMusicMute(true);
    // Pushing while muted still starts the track, looping. Only the engine's volume tells the two
    // states apart: 0 while muted, the remembered 0.8 afterwards.
    sound->pushMusic("sound/state_login.mp3", 0);
    EXPECT_EQ(audio->currentMusic(), "sound/state_login.mp3");
    EXPECT_TRUE(audio->isMusicLooping());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.f);

    sound->setIsMusicMute(false);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.8f);
    EXPECT_EQ(audio->currentMusic(), "sound/state_login.mp3");
}

TEST_F(Sound, VolumeSetWhileMutedIsAppliedAtOnce) {
    sound->pushMusic("sound/state_game.mp3", 0);
    sound->setIsMusicMute(true);
    sound->setMusicVolume(0.5f);
    // The setter reaches the engine without regard to the mute, so the flag can still read true
    // while the music sounds at 0.5.
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.5f);
    EXPECT_TRUE(sound->getIsMusicMute());
}

TEST_F(Sound, MuteAllSetsBothSwitches) {
    sound->setIsMute(true);
    EXPECT_TRUE(sound->getIsMusicMute());
    EXPECT_TRUE(sound->getIsEffectMute());
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.f);
}

TEST_F(Sound, PopReturnsToTheOlderMusicFromItsStart) {
    sound->pushMusic("sound/state_game.mp3", 0);
    sound->pushMusic("sound/state_fight.mp3", 0);
    EXPECT_EQ(audio->currentMusic(), "sound/state_fight.mp3");
    // Taken before the pop: one start more afterwards means the older track was started anew and
    // not merely resumed.
    unsigned int starts = audio->musicStartCount();
    sound->popMusic();
    EXPECT_EQ(audio->currentMusic(), "sound/state_game.mp3");
    EXPECT_EQ(audio->musicStartCount(), starts + 1);
    EXPECT_TRUE(audio->isMusicLooping());

    sound->popMusic();  // the last one: silence
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(sound->getMusicCount(), 0u);
    sound->popMusic();  // empty: nothing happens
    EXPECT_EQ(sound->getMusicCount(), 0u);
}

TEST_F(Sound, PriorityIsStoredButTheNewestPushPlays) {
    sound->pushMusic("sound/state_fight.mp3", 9);
    // Priority 1 plays over 9 because it was pushed later. The stack keeps push order, with the
    // oldest entry at index 0.
    EXPECT_TRUE(sound->pushMusic("sound/state_login.mp3", 1));
    EXPECT_EQ(audio->currentMusic(), "sound/state_login.mp3");
    ASSERT_EQ(sound->getMusicStack().size(), 2u);
    EXPECT_EQ(sound->getMusicStack()[0].priority, 9);
    EXPECT_EQ(sound->getMusicStack()[1].priority, 1);
}

TEST_F(Sound, PushCopiesTheFileName) {
    std::string name = "sound/state_game.mp3";
    sound->pushMusic(name.c_str(), 0);
    sound->pushMusic("sound/state_fight.mp3", 0);
    // Changes the caller's string while the entry is still on the stack. Had only the pointer been
    // stored, the pop would ask for whatever the string holds now.
    name.assign("garbage");
    sound->popMusic();
    EXPECT_EQ(audio->currentMusic(), "sound/state_game.mp3");
}

TEST_F(Sound, PreloadsEveryListedEffect) {
    sound->preloadEffects("sound/otherSound/os_1.mp3", "sound/otherSound/os_2.mp3", nullptr);
    EXPECT_TRUE(audio->isEffectLoaded("sound/otherSound/os_1.mp3"));
    EXPECT_TRUE(audio->isEffectLoaded("sound/otherSound/os_2.mp3"));
    // Played as a loop so that stopAllEffects has something to remove from the looping list.
    sound->playEffect("sound/otherSound/os_2.mp3", true);
    sound->stopAllEffects();
    EXPECT_TRUE(audio->loopingEffects().empty());
}

}  // namespace
