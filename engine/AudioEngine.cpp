/*
 * Keeps a written history of audio calls beside a small model of the device: the current music,
 * the loaded files and the looping effects. Public methods that act on the device append a Call
 * through record(), including calls that then change nothing, so the history shows what was asked
 * and the other members show what came of it. Effects are tied together by the id playEffect()
 * returns, which the stop, pause and resume methods look up in looping_.
 */
#include "engine/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/CallRecord.h"

namespace engine {

namespace {
float clampVolume(float v) {
    // Tested first because std::clamp would hand a NaN back unchanged. NaN > 0 is false, so NaN
    // and minus infinity give 0 and plus infinity gives 1.
    if (!std::isfinite(v)) return v > 0 ? 1.f : 0.f;  // NaN counts as silence
    return std::clamp(v, 0.f, 1.f);
}
}  // namespace

AudioEngine* AudioEngine::shared() {
    // Never deleted, so the pointer stays valid even while other static objects are being
    // destroyed at exit.
    static AudioEngine* instance = new AudioEngine();
    return instance;
}

// A looping playEffect of "a.ogg" with id 3 reads "playEffect a.ogg loop #3"; a call without file
// or id leaves those parts out.
std::string AudioEngine::Call::toString() const {
    std::string out = op;
    if (!file.empty()) out += " " + file;
    if (op == "setBackgroundMusicVolume" || op == "setEffectsVolume") {
        char buf[32];
        std::snprintf(buf, sizeof buf, " %g", value);
        out += buf;
    } else if (op == "playBackgroundMusic" || op == "playEffect") {
        out += flag ? " loop" : " once";
    } else if (op == "stopBackgroundMusic") {
        if (flag) out += " release";
    }
    if (id != 0) out += " #" + std::to_string(id);
    return out;
}

void AudioEngine::record(const char* op, const std::string& file, float value, bool flag, unsigned int id) {
    // The entry that arrives at 4096 records first drops the oldest 2048, leaving 2049, so
    // positions in calls_ are not stable over a long run.
    appendBoundedReserved(calls_, Call{op, file, value, flag, id});
}

std::vector<std::string> AudioEngine::callLog() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const Call& c : calls_) out.push_back(c.toString());
    return out;
}

// Returns copies, which stay valid when later calls trim or clear the record.
std::vector<AudioEngine::Call> AudioEngine::callsOf(const std::string& op) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.op == op) out.push_back(c);
    return out;
}

// ---- background music -----------------------------------------------------------------------
void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    record("preloadBackgroundMusic", file);
    if (!file.empty()) loadedMusic_.insert(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    record("playBackgroundMusic", file, 0.f, loop);
    // An empty name is recorded but leaves the music already playing untouched.
    if (file.empty()) return;
    loadedMusic_.insert(file);
    music_ = file;
    musicLoop_ = loop;
    musicPaused_ = false;
    ++musicStarts_;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    record("stopBackgroundMusic", {}, 0.f, releaseData);
    // Must come before music_ is cleared, since music_ names the entry to erase.
    if (releaseData && !music_.empty()) loadedMusic_.erase(music_);
    music_.clear();
    musicLoop_ = false;
    musicPaused_ = false;
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    if (!music_.empty()) musicPaused_ = true;
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    musicPaused_ = false;
}

void AudioEngine::rewindBackgroundMusic() {
    record("rewindBackgroundMusic");
    // The pause flag is left alone: rewinding paused music counts as a start but does not resume
    // it.
    if (!music_.empty()) ++musicStarts_;
}

bool AudioEngine::isBackgroundMusicPlaying() const { return !music_.empty() && !musicPaused_; }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Clamped before recording, so the history holds the volume in force: a request for 1.5 is
    // logged as 1.
    musicVolume_ = clampVolume(volume);
    record("setBackgroundMusicVolume", {}, musicVolume_);
}

// ---- effects ----------------------------------------------------------------------------------
void AudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect", file);
    if (!file.empty()) loadedEffects_.insert(file);
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop) {
    // Taken before recording so the entry carries the id. An empty name uses none up: after id 1,
    // an empty call returns 0 and the next effect gets 2.
    unsigned int id = file.empty() ? 0 : nextEffectId_++;
    record("playEffect", file, 0.f, loop, id);
    if (id == 0) return 0;
    loadedEffects_.insert(file);
    if (loop) looping_.push_back(PlayingEffect{id, file, false});
    return id;
}

// The pointer is into looping_, so use it before anything is added or removed. One-shot effects
// are never in the list, and their ids give null.
AudioEngine::PlayingEffect* AudioEngine::findLooping(unsigned int id) {
    for (PlayingEffect& e : looping_)
        if (e.id == id) return &e;
    return nullptr;
}

void AudioEngine::stopEffect(unsigned int effectId) {
    record("stopEffect", {}, 0.f, false, effectId);
    std::erase_if(looping_, [&](const PlayingEffect& e) { return e.id == effectId; });
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects");
    looping_.clear();
}

void AudioEngine::pauseEffect(unsigned int effectId) {
    record("pauseEffect", {}, 0.f, false, effectId);
    if (PlayingEffect* e = findLooping(effectId)) e->paused = true;
}

void AudioEngine::resumeEffect(unsigned int effectId) {
    record("resumeEffect", {}, 0.f, false, effectId);
    if (PlayingEffect* e = findLooping(effectId)) e->paused = false;
}

void AudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    for (PlayingEffect& e : looping_) e.paused = true;
}

void AudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    for (PlayingEffect& e : looping_) e.paused = false;
}

void AudioEngine::unloadEffect(const std::string& file) {
    record("unloadEffect", file);
    loadedEffects_.erase(file);
    // Matches by file, so every looping instance goes, whatever its id.
    std::erase_if(looping_, [&](const PlayingEffect& e) { return e.file == file; });
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    record("setEffectsVolume", {}, effectsVolume_);
}

bool AudioEngine::isEffectLooping(const std::string& file) const {
    return std::any_of(looping_.begin(), looping_.end(), [&](const PlayingEffect& e) { return e.file == file; });
}

void AudioEngine::reset() {
    calls_.clear();
    music_.clear();
    musicLoop_ = false;
    musicPaused_ = false;
    musicStarts_ = 0;
    musicVolume_ = 1.f;
    effectsVolume_ = 1.f;
    loadedMusic_.clear();
    loadedEffects_.clear();
    looping_.clear();
    // Ids start over here, so one kept from before the reset may name a different effect
    // afterwards.
    nextEffectId_ = 1;
}

}  // namespace engine
