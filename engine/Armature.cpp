/*
 * Reads armature descriptions from skeleton XML and plays their movements as clocks that report
 * events. The manager maps a registered name to its files, parses a skeleton file on first request
 * and keeps the result, which Armature::create() copies. Armature::update() drives
 * ArmatureAnimation::update(), and events come back through emit() and dispatchMovementEvent() to
 * the listener and then the callback. Either may call play() or stop() from inside an event, so a
 * generation counter tells the running update whether its movement is still the current one.
 */
#include "engine/Armature.h"

#include <tinyxml.h>

#include <cmath>
#include <cstring>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/XmlText.h"

namespace engine {

namespace {
// In seconds: a pass this close to its end counts as over, so rounding does not hold it back until
// the next update.
constexpr double kTimeEpsilon = 1e-5;
constexpr int kMaxPassesPerUpdate = 64;

// A positive, finite number from an attribute; false when absent or unusable.
bool positiveAttribute(const TiXmlElement* e, const char* name, double& out) {
    double v = 0;
    if (e->QueryDoubleAttribute(name, &v) != TIXML_SUCCESS) return false;
    // NaN is not <= 0, so without the isfinite test it would pass as a usable number. On failure
    // out is left untouched.
    if (!std::isfinite(v) || v <= 0) return false;
    out = v;
    return true;
}

double frameRateFor(const TiXmlElement* e) {
    // Climbs from the element towards the root, and the nearest usable rate wins. A movement
    // without one takes its armature's, then that of an enclosing element, then the default.
    for (const TiXmlNode* n = e; n; n = n->Parent()) {
        const TiXmlElement* el = n->ToElement();
        double rate = 0;
        if (el && positiveAttribute(el, "frameRate", rate)) return rate;
    }
    return ArmatureDataManager::kDefaultFrameRate;
}

bool loopAttribute(const TiXmlElement* e) {
    const char* v = e->Attribute("loop");
    if (!v) return true;
    // Only the exact texts "0" and "false" turn looping off; "False" or "no" still loop, as does a
    // missing attribute.
    return !(std::strcmp(v, "0") == 0 || std::strcmp(v, "false") == 0);
}

void readArmature(const TiXmlElement* el, std::vector<ArmatureData>& out) {
    const char* name = el->Attribute("name");
    if (!name || !*name) return;
    ArmatureData data;
    data.name = name;
    data.frameRate = static_cast<float>(frameRateFor(el));
    double w = 0, h = 0;
    // Both sides are needed: a width without a usable height gives the default size for both.
    if (positiveAttribute(el, "width", w) && positiveAttribute(el, "height", h))
        data.size = Size(static_cast<float>(w), static_cast<float>(h));
    else data.size = Size(ArmatureDataManager::kDefaultSize, ArmatureDataManager::kDefaultSize);
    for (const TiXmlElement* m = el->FirstChildElement("movement"); m; m = m->NextSiblingElement("movement")) {
        const char* mname = m->Attribute("name");
        // The first movement of a name wins. Skipped entries take no place in the list, so the
        // numbers used by playByIndex() count only those kept.
        if (!mname || !*mname || data.findMovement(mname)) continue;
        MovementData md;
        md.name = mname;
        double seconds = 0, frames = 0;
        // Seconds take precedence over a frame count. 45 frames at a rate of 30 make 1.5 s.
        if (positiveAttribute(m, "duration", seconds)) md.duration = static_cast<float>(seconds);
        else if (positiveAttribute(m, "frames", frames)) md.duration = static_cast<float>(frames / frameRateFor(m));
        else md.duration = ArmatureDataManager::kDefaultMovementDuration;
        // Checked again after narrowing: a positive double such as 1e-60 becomes 0 as a float.
        // ArmatureAnimation::update() relies on a length above zero to make progress.
        if (!(md.duration > 0) || !std::isfinite(md.duration))
            md.duration = ArmatureDataManager::kDefaultMovementDuration;
        md.loop = loopAttribute(m);
        data.movements.push_back(std::move(md));
    }
    out.push_back(std::move(data));
}

void collectArmatures(const TiXmlElement* el, std::vector<ArmatureData>& out) {
    for (const TiXmlElement* c = el->FirstChildElement(); c; c = c->NextSiblingElement()) {
        // Looks at any depth, but does not descend into an armature, so one nested in another is
        // not listed.
        if (c->ValueStr() == "armature") readArmature(c, out);
        else collectArmatures(c, out);
    }
}
}  // namespace

const MovementData* ArmatureData::findMovement(const std::string& movement) const {
    for (const MovementData& m : movements)
        if (m.name == movement) return &m;
    return nullptr;
}

// ---- ArmatureDataManager ----------------------------------------------------------------------
ArmatureDataManager* ArmatureDataManager::shared() {
    // Never deleted, so it stays usable while other static objects are being destroyed.
    static ArmatureDataManager* instance = new ArmatureDataManager();
    return instance;
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& armatureName, const std::string& imageFile,
                                              const std::string& atlasFile, const std::string& skeletonFile) {
    addArmatureFileInfo(armatureName, "", imageFile, atlasFile, skeletonFile);
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& armatureName, const std::string& sharedFileOwner,
                                              const std::string& imageFile, const std::string& atlasFile,
                                              const std::string& skeletonFile) {
    if (armatureName.empty()) return;
    // Registering a name again replaces its files. Armatures already created are unaffected, as
    // they hold their own data.
    files_[armatureName] = FileInfo{armatureName, sharedFileOwner, imageFile, atlasFile, skeletonFile};
}

// Removes just the registration; data parsed from the skeleton file stays until purge().
void ArmatureDataManager::removeArmatureFileInfo(const std::string& armatureName) { files_.erase(armatureName); }

const ArmatureDataManager::FileInfo* ArmatureDataManager::fileInfo(const std::string& armatureName) const {
    auto it = files_.find(armatureName);
    return it == files_.end() ? nullptr : &it->second;
}

std::vector<std::string> ArmatureDataManager::registeredArmatures() const {
    std::vector<std::string> out;
    for (const auto& [name, info] : files_) out.push_back(name);
    return out;
}

bool ArmatureDataManager::parseSkeleton(const std::string& xml, std::vector<ArmatureData>& out) {
    TiXmlDocument doc;
    if (!xml::parse(doc, xml) || !doc.RootElement()) return false;
    const TiXmlElement* root = doc.RootElement();
    if (root->ValueStr() == "armature") readArmature(root, out);
    else collectArmatures(root, out);
    // True means the XML could be read, even if it held no armature; out is then simply left
    // without additions.
    return true;
}

const ArmatureData* ArmatureDataManager::armatureData(const std::string& armatureName) {
    auto fail = [&](const char* why) -> const ArmatureData* {
        // insert() reports whether the name is new, so each armature is logged once until purge(),
        // even if it later fails for another reason.
        if (reported_.insert(armatureName).second) log("armature %s cannot be loaded: %s", armatureName.c_str(), why);
        return nullptr;
    };
    const FileInfo* info = fileInfo(armatureName);
    if (!info) return fail("not registered");
    // Keyed by file and not by armature, so armatures sharing a skeleton file are parsed together
    // once. Failures are not stored, so a later request tries the file again.
    auto it = parsed_.find(info->skeletonFile);
    if (it == parsed_.end()) {
        auto bytes = FileUtils::shared()->getFileData(info->skeletonFile, "rt");
        if (!bytes) return fail("skeleton file missing");
        std::vector<ArmatureData> armatures;
        if (!parseSkeleton(*bytes, armatures)) return fail("skeleton file unreadable");
        it = parsed_.emplace(info->skeletonFile, std::move(armatures)).first;
    }
    // The result points into parsed_ and is valid until purge(); copy the data to keep it longer.
    for (const ArmatureData& d : it->second)
        if (d.name == armatureName) return &d;
    return fail("no armature of that name in its skeleton file");
}

void ArmatureDataManager::purge() {
    files_.clear();
    parsed_.clear();
    reported_.clear();
}

// ---- ArmatureAnimation ---------------------------------------------------------------------------
void ArmatureAnimation::play(const std::string& movement, int durationTo, int durationTween, int loop,
                             int tweenEasing) {
    // Recorded before the lookup, so requests for unknown movements are listed too. Such a request
    // leaves the current movement running.
    plays_.push_back(PlayRecord{movement, durationTo, durationTween, loop, tweenEasing});
    const MovementData* md = owner_ ? owner_->data_.findMovement(movement) : nullptr;
    if (!md) {
        log("armature %s has no movement %s", owner_ ? owner_->name_.c_str() : "?", movement.c_str());
        return;
    }
    const double rate = owner_->data_.frameRate > 0 ? owner_->data_.frameRate : ArmatureDataManager::kDefaultFrameRate;
    // Tells an update() that is in the middle of an event that its movement has been replaced.
    ++generation_;
    movement_ = md->name;
    movementLoops_ = md->loop;
    // With kFromData the earlier loop_ stays, so a choice made through setLoop() carries over to
    // this movement. Otherwise positive means loop and 0 means once.
    if (loop != kFromData) loop_ = loop > 0 ? 1 : (loop == 0 ? 0 : kFromData);
    // Lengths are given in frames: 15 at a rate of 30 is 0.5 s. Zero or less keeps the movement's
    // own duration, or no lead-in for durationTo.
    duration_ = durationTween > 0 ? durationTween / rate : md->duration;
    leadIn_ = durationTo > 0 ? durationTo / rate : 0;
    time_ = 0;
    loops_ = 0;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    // The start event waits for the next update(), so play() itself never calls a listener.
    startReported_ = false;
}

void ArmatureAnimation::playByIndex(size_t index, int durationTo, int durationTween, int loop, int tweenEasing) {
    if (!owner_ || index >= owner_->data_.movements.size()) {
        log("armature %s has no movement number %zu", owner_ ? owner_->name_.c_str() : "?", index);
        return;
    }
    play(owner_->data_.movements[index].name, durationTo, durationTween, loop, tweenEasing);
}

void ArmatureAnimation::setLoop(int loop) { loop_ = loop > 0 ? 1 : (loop == 0 ? 0 : kFromData); }

bool ArmatureAnimation::willLoop() const { return loop_ == kFromData ? movementLoops_ : loop_ > 0; }

void ArmatureAnimation::pause() { paused_ = true; }
void ArmatureAnimation::resume() { paused_ = false; }

void ArmatureAnimation::stop() {
    // Makes an update() in progress give up after its current event. No completion event is sent,
    // and complete_ is left as it was.
    ++generation_;
    playing_ = false;
    paused_ = false;
}

std::vector<std::string> ArmatureAnimation::getMovementNames() const {
    std::vector<std::string> out;
    if (owner_)
        for (const MovementData& m : owner_->data_.movements) out.push_back(m.name);
    return out;
}

size_t ArmatureAnimation::getMovementCount() const { return owner_ ? owner_->data_.movements.size() : 0; }

float ArmatureAnimation::getMovementDuration(const std::string& movement) const {
    const MovementData* md = owner_ ? owner_->data_.findMovement(movement) : nullptr;
    return md ? md->duration : -1.f;
}

// NaN, infinity and negative values become 0, which freezes the clock; update() still sends a
// pending start event.
void ArmatureAnimation::setSpeedScale(float scale) { speed_ = std::isfinite(scale) && scale > 0 ? scale : 0.f; }

bool ArmatureAnimation::emit(const char* type, uint64_t generation) {
    events_.push_back(EventRecord{type, movement_});
    if (owner_) {
        std::string movement = movement_;  // the listener may replace it
        owner_->dispatchMovementEvent(type, movement);
    }
    // False when the listener called play() or stop(), or the owner is gone. The caller must then
    // return without touching the state, which may belong to a new movement.
    return generation == generation_ && owner_ != nullptr;
}

void ArmatureAnimation::finish(uint64_t generation) {
    // The state is final before the event goes out, so a listener sees a completed movement and
    // can call play() without having it overwritten afterwards.
    playing_ = false;
    complete_ = true;
    time_ = duration_;
    emit(MovementEvent::kComplete, generation);
}

void ArmatureAnimation::update(float dt) {
    if (!playing_ || paused_ || !owner_) return;
    // A listener may drop the last outside reference to the armature; these two keep both objects
    // alive until the method returns.
    RefPtr<Armature> keepOwner(owner_);
    RefPtr<ArmatureAnimation> keepSelf(this);
    const uint64_t gen = generation_;
    if (!startReported_) {
        startReported_ = true;
        if (!emit(MovementEvent::kStart, gen)) return;
    }
    const double step = static_cast<double>(dt) * speed_;
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!(step > 0)) return;
    time_ += step;
    int passes = 0;
    while (playing_ && time_ + kTimeEpsilon >= passLength()) {
        // Carries the surplus into the next pass: with a length of 1 s, a time of 2.5 becomes 1.5,
        // then 0.5, with one event each. The max() removes the tiny negative left when a pass ends
        // within the epsilon.
        time_ = std::max(0.0, time_ - passLength());
        // The lead-in belongs to the first pass only.
        leadIn_ = 0;
        ++loops_;
        if (!emit(MovementEvent::kLoopComplete, gen)) return;
        // Asked after the event, so a listener calling setLoop(0) there ends the movement with
        // this pass.
        if (!willLoop()) {
            finish(gen);
            return;
        }
        // A long step on a very short movement could otherwise send events almost without end. The
        // surplus is cut to less than one duration, and the passes dropped send no events and are
        // not counted in loops_.
        if (++passes >= kMaxPassesPerUpdate) {
            time_ = std::fmod(time_, duration_);
            break;
        }
    }
}

// Skips the remaining time but sends the usual events in order: start if still pending, loop
// complete, complete. It ends looping movements as well, and works while paused.
void ArmatureAnimation::endCurrentMovementNow() {
    if (!playing_ || !owner_) return;
    RefPtr<Armature> keepOwner(owner_);
    RefPtr<ArmatureAnimation> keepSelf(this);
    const uint64_t gen = generation_;
    if (!startReported_) {
        startReported_ = true;
        if (!emit(MovementEvent::kStart, gen)) return;
    }
    leadIn_ = 0;
    ++loops_;
    if (!emit(MovementEvent::kLoopComplete, gen)) return;
    finish(gen);
}

// ---- Armature -------------------------------------------------------------------------------------
Armature::~Armature() {
    if (animation_) animation_->owner_ = nullptr;  // it may outlive the armature
}

Armature* Armature::create(const std::string& armatureName) {
    const ArmatureData* data = ArmatureDataManager::shared()->armatureData(armatureName);
    if (!data) return nullptr;
    auto* a = new Armature();
    if (!a->initWithData(*data)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

bool Armature::initWithData(const ArmatureData& data) {
    name_ = data.name;
    // A copy, so purge() does not pull the data from under a living armature.
    data_ = data;
    animation_ = adopt(new ArmatureAnimation(this));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(data.size);
    return true;
}

void Armature::setMovementEventCallback(Object* target, SelMovementEvent sel) {
    // Target and selector are kept as a pair: if either is null, both are cleared.
    eventTarget_ = sel ? target : nullptr;
    eventSel_ = target ? sel : nullptr;
}

void Armature::update(float dt) {
    if (animation_) animation_->update(dt);
}

void Armature::dispatchMovementEvent(const std::string& type, const std::string& movement) {
    // Keeps the armature alive while outside code runs, as a listener may release it.
    RefPtr<Armature> keep(this);
    if (ArmatureAnimationCallback* l = listener_) {
        // A listener need not be an Object. The cast then gives null and nothing is held, so its
        // owner must keep it alive during the call.
        RefPtr<Object> keepListener(dynamic_cast<Object*>(l));
        l->onMovementEvent(this, type, movement);
    }
    // Read after the listener has run, so a callback it has just changed or cleared takes effect
    // for this same event.
    if (eventTarget_ && eventSel_) invokeRetained(eventTarget_, eventSel_, this, type, movement);
}

std::string Armature::describe() const {
    std::ostringstream out;
    out << describeBase() << " armature=" << name_;
    // The movement part appears only once something has been played; before that the text ends
    // with the name.
    if (animation_ && !animation_->getCurrentMovementId().empty()) {
        out << " movement=" << animation_->getCurrentMovementId();
        if (animation_->isPlaying()) out << (animation_->willLoop() ? " looping" : " once");
        else if (animation_->isPaused()) out << " paused";
        else if (animation_->isComplete()) out << " complete";
        else out << " stopped";
    }
    return out.str();
}

}  // namespace engine
