// The one way the game plays sound: short effects and one looping background music at a
// time, with mute switches and volumes for each. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"

// One pushed background music. The name is copied, so callers need not keep it.
struct MusicHandler {
    std::string file;
    int priority = 0;
};

class TMSound : public engine::Object {
public:
    // The instance, created on first use; never destroyed.
    static TMSound* shared();

    virtual bool init();

    // Sets all three switches at once.
    void setIsMute(bool mute);
    bool getIsMute() const { return mute_; }
    // Muted music keeps playing at volume 0, so unmuting makes it audible again.
    void setIsMusicMute(bool mute);
    bool getIsMusicMute() const { return musicMute_; }
    // Muted effects are not started at all.
    void setIsEffectMute(bool mute);
    bool getIsEffectMute() const { return effectMute_; }

    // Stored and applied at once, also while muted.
    void setMusicVolume(float volume);
    float getMusicVolume() const { return musicVolume_; }
    void setEffectVolume(float volume);
    float getEffectVolume() const { return effectVolume_; }

    // The audio engine's effect id, 0 when nothing was played.
    unsigned int playEffect(const char* file, bool loop = false);
    // A list of files ended by a null pointer.
    void preloadEffects(const char* first, ...);
    void stopAllEffects();

    // Pushes the music and plays it from its start. The priority is only stored: the
    // newest push always plays.
    bool pushMusic(const char* file, int priority = 0);
    // Drops the newest music and plays the one below it, if any, from its start.
    void popMusic();
    size_t getMusicCount() const { return musics_.size(); }
    // The file of the newest pushed music, empty when none.
    std::string getCurrentMusic() const;
    const std::vector<MusicHandler>& getMusicStack() const { return musics_; }

private:
    TMSound() = default;
    void _playMusic(const std::string& file);

    bool mute_ = false;
    bool musicMute_ = false;
    bool effectMute_ = false;
    float musicVolume_ = 1.f;
    float effectVolume_ = 1.f;
    std::vector<MusicHandler> musics_;  // newest last
};
