/*
 * Keeps the mute switches, volumes and a stack of music names, and passes their effects on to the
 * shared audio engine. The top of the stack is the music that was started last; pushing and
 * popping both restart playback through _playMusic.
 */
#include "framework/TMSound.h"

#include <cstdarg>

#include "engine/AudioEngine.h"

namespace {
engine::AudioEngine* audio() { return engine::AudioEngine::shared(); }
}  // namespace

TMSound* TMSound::shared() {
    static TMSound* instance = [] {
        auto* s = new TMSound();
        s->init();
        return s;
    }();
    return instance;
}

bool TMSound::init() {
    mute_ = musicMute_ = effectMute_ = false;
    musicVolume_ = effectVolume_ = 1.f;
    musics_.clear();
    return true;
}

// Overwrites both separate switches. Those do not write back to mute_, so it holds the last value
// given here.
void TMSound::setIsMute(bool mute) {
    mute_ = mute;
    setIsMusicMute(mute);
    setIsEffectMute(mute);
}

void TMSound::setIsMusicMute(bool mute) {
    musicMute_ = mute;
    // The stored volume is left alone while muted, so unmuting brings it back.
    audio()->setBackgroundMusicVolume(mute ? 0.f : musicVolume_);
}

void TMSound::setIsEffectMute(bool mute) {
    effectMute_ = mute;
    audio()->setEffectsVolume(mute ? 0.f : effectVolume_);
}

void TMSound::setMusicVolume(float volume) {
    musicVolume_ = volume;
    audio()->setBackgroundMusicVolume(volume);
}

void TMSound::setEffectVolume(float volume) {
    effectVolume_ = volume;
    audio()->setEffectsVolume(volume);
}

unsigned int TMSound::playEffect(const char* file, bool loop) {
    if (effectMute_ || !file) return 0;
    return audio()->playEffect(file, loop);
}

void TMSound::preloadEffects(const char* first, ...) {
    va_list ap;
    va_start(ap, first);
    // Reading stops only at the null pointer, so each call must end its list with one; a null
    // first name loads nothing.
    for (const char* f = first; f; f = va_arg(ap, const char*)) audio()->preloadEffect(f);
    va_end(ap);
}

void TMSound::stopAllEffects() { audio()->stopAllEffects(); }

void TMSound::_playMusic(const std::string& file) {
    audio()->stopBackgroundMusic(false);
    audio()->playBackgroundMusic(file, true);
}

bool TMSound::pushMusic(const char* file, int priority) {
    musics_.push_back(MusicHandler{file ? file : "", priority});
    _playMusic(musics_.back().file);
    return true;
}

void TMSound::popMusic() {
    if (musics_.empty()) return;
    // Also needed when the last entry goes, since no new music then replaces the one playing.
    audio()->stopBackgroundMusic(false);
    musics_.pop_back();
    if (!musics_.empty()) _playMusic(musics_.back().file);
}

std::string TMSound::getCurrentMusic() const { return musics_.empty() ? std::string() : musics_.back().file; }
