// The audio engine of the headless build: nothing is heard, but every call is recorded in
// order and the state a real device would be in (which music plays, paused or not, its
// volume, which effects are loaded and which loop) is kept for tests to read.
//
// Rules kept here:
//  - volumes are clamped to [0, 1]; a muted music (volume 0) keeps playing;
//  - playing a music replaces the current one and starts it from its beginning, unpaused;
//  - a one-shot effect has no length here, so it counts as finished as soon as it has
//    been started: only looping effects stay in the playing set until they are stopped;
//  - effect ids start at 1 and are not reused until reset(); 0 means "not played" (an
//    empty file name).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
public:
    static AudioEngine* shared();

    // ---- background music -----------------------------------------------------------------
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    // Keeps the music's data loaded unless asked to release it.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    // True while a music is started and not paused (also at volume 0).
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    // ---- effects ------------------------------------------------------------------------------
    void preloadEffect(const std::string& file);
    unsigned int playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned int effectId);
    void stopAllEffects();
    void pauseEffect(unsigned int effectId);
    void resumeEffect(unsigned int effectId);
    void pauseAllEffects();
    void resumeAllEffects();
    // Forgets a preloaded effect and stops its looping instances.
    void unloadEffect(const std::string& file);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    // ---- what tests read ---------------------------------------------------------------------
    struct Call {
        std::string op;       // the method name, e.g. "playBackgroundMusic"
        std::string file;     // empty when the call takes none
        float value = 0.f;    // the volume for the volume setters
        bool flag = false;    // loop, or release-data for stopBackgroundMusic
        unsigned int id = 0;  // effect id given or returned
        // "op file flag" in a compact, readable form; see calls() for the order.
        std::string toString() const;
    };
    const std::vector<Call>& calls() const { return calls_; }
    // calls() as text, one entry per call.
    std::vector<std::string> callLog() const;
    // Only the calls of one method, in order (e.g. every played effect file).
    std::vector<Call> callsOf(const std::string& op) const;
    void clearCalls() { calls_.clear(); }

    // The music now started (paused or not), empty when none.
    const std::string& currentMusic() const { return music_; }
    bool isMusicLooping() const { return musicLoop_; }
    bool isMusicPaused() const { return musicPaused_; }
    // How many times a music was (re)started from its beginning: plays and rewinds.
    unsigned int musicStartCount() const { return musicStarts_; }
    bool isMusicLoaded(const std::string& file) const { return loadedMusic_.count(file) != 0; }
    bool isEffectLoaded(const std::string& file) const { return loadedEffects_.count(file) != 0; }

    struct PlayingEffect {
        unsigned int id;
        std::string file;
        bool paused;
    };
    // Looping effects still playing, in the order they were started.
    const std::vector<PlayingEffect>& loopingEffects() const { return looping_; }
    bool isEffectLooping(const std::string& file) const;

    // Back to the state of a fresh device: nothing loaded, nothing playing, volumes 1,
    // no calls recorded.
    void reset();

private:
    AudioEngine() = default;
    void record(const char* op, const std::string& file = {}, float value = 0.f, bool flag = false,
                unsigned int id = 0);
    PlayingEffect* findLooping(unsigned int id);

    std::vector<Call> calls_;
    std::string music_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    unsigned int musicStarts_ = 0;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    std::set<std::string> loadedMusic_;
    std::set<std::string> loadedEffects_;
    std::vector<PlayingEffect> looping_;
    unsigned int nextEffectId_ = 1;
};

}  // namespace engine
