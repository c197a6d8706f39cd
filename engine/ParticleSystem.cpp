/*
 * Fills an emitter from a property list and runs its emission clock. create goes through
 * initWithFile to readProperties, where missing or unusable values fall back to defaults, so a
 * partial file still loads. After onEnter has scheduled it, update advances elapsed_ while active_
 * is set, clears active_ at the end of the duration and then removes an auto-removing emitter.
 * stopSystem and resetSystem only change that shared state, and the next update acts on it.
 */
#include "engine/ParticleSystem.h"

#include <cmath>
#include <set>
#include <sstream>

#include "engine/Log.h"
#include "engine/PropertyList.h"

namespace engine {

namespace {
// Slack for summed frame times: with a duration of 1, an elapsed 0.999995 already counts as
// finished instead of costing one more frame.
constexpr double kTimeEpsilon = 1e-5;

// A finite number from the dictionary, or the default.
float number(const PlistValue& dict, const char* key, float def) {
    const PlistValue* v = dict.find(key);
    // Strings are accepted because a property list may hold its numbers as text.
    if (!v || !(v->isNumber() || v->isString())) return def;
    const double d = v->asDouble(def);
    return std::isfinite(d) ? static_cast<float>(d) : def;
}

Color4F colour(const PlistValue& dict, const std::string& prefix, const Color4F& def) {
    return Color4F(number(dict, (prefix + "Red").c_str(), def.r), number(dict, (prefix + "Green").c_str(), def.g),
                   number(dict, (prefix + "Blue").c_str(), def.b), number(dict, (prefix + "Alpha").c_str(), def.a));
}

unsigned int blendFactor(const PlistValue& dict, const char* key, unsigned int def) {
    const float v = number(dict, key, static_cast<float>(def));
    // The range is tested before the cast, since converting a negative float to unsigned is
    // undefined. A value of -1 or 70000 gives the default, and 1.7 is cut to 1.
    return v >= 0 && v <= 0xFFFF ? static_cast<unsigned int>(v) : def;
}

std::string colourText(const Color4F& c) {
    std::ostringstream out;
    out << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
    return out.str();
}
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    // The result is not needed here: after a failed load the emitter is still returned, with
    // loaded_ left false.
    p->initWithFile(plistFile);
    p->autorelease();
    return p;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned int totalParticles) {
    auto* p = new ParticleSystem();
    p->totalParticles_ = totalParticles;
    p->loaded_ = true;
    p->autorelease();
    return p;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    // Stored before loading so that the name survives a failure; resolvedTexturePath also takes
    // the folder from it.
    fileName_ = plistFile;
    std::string error;
    auto root = PropertyList::load(plistFile, &error);
    if (!root || !root->isDict()) {
        // Shared by all emitters, so creating the same unreadable effect repeatedly logs one line.
        static std::set<std::string> reported;
        if (reported.insert(plistFile).second)
            log("particle file %s cannot be read%s%s", plistFile.c_str(), error.empty() ? "" : ": ", error.c_str());
        return false;
    }
    readProperties(*root);
    loaded_ = true;
    return true;
}

void ParticleSystem::readProperties(const PlistValue& d) {
    duration_ = number(d, "duration", kDurationInfinity);
    const float maxParticles = number(d, "maxParticles", 0.f);
    // The bounds keep the cast in range. A count outside them becomes 0 and is not clamped to the
    // nearest limit.
    totalParticles_ = maxParticles > 0 && maxParticles < 1e7f ? static_cast<unsigned int>(maxParticles) : 0;
    // Must be read before the emission rate, whose default divides by it: 200 particles living 2
    // seconds give 100 per second.
    life_ = number(d, "particleLifespan", 0.f);
    lifeVar_ = number(d, "particleLifespanVariance", 0.f);
    // The rate that keeps the pool full; a lifespan of 0 gives no rate rather than a division by zero.
    emissionRate_ = number(d, "emissionRate", life_ > 0 ? static_cast<float>(totalParticles_) / life_ : 0.f);
    emitterMode_ = number(d, "emitterType", 0.f) == 1.f ? EmitterMode::Radius : EmitterMode::Gravity;
    const float pt = number(d, "positionType", 0.f);
    // Any number other than 1 or 2 falls back to Free.
    positionType_ = pt == 1.f ? PositionType::Relative : pt == 2.f ? PositionType::Grouped : PositionType::Free;
    angle_ = number(d, "angle", 0.f);
    angleVar_ = number(d, "angleVariance", 0.f);
    speed_ = number(d, "speed", 0.f);
    speedVar_ = number(d, "speedVariance", 0.f);
    gravity_ = Vec2(number(d, "gravityx", 0.f), number(d, "gravityy", 0.f));
    // With neither key the node keeps its position; with just one, the other coordinate becomes 0.
    if (d.has("sourcePositionx") || d.has("sourcePositiony"))
        setPosition(Vec2(number(d, "sourcePositionx", 0.f), number(d, "sourcePositiony", 0.f)));
    posVar_ = Vec2(number(d, "sourcePositionVariancex", 0.f), number(d, "sourcePositionVariancey", 0.f));
    startSize_ = number(d, "startParticleSize", 0.f);
    startSizeVar_ = number(d, "startParticleSizeVariance", 0.f);
    // Needs startSize_ to be read already, as an absent finish size takes its value, just as -1
    // does on the next line.
    endSize_ = number(d, "finishParticleSize", startSize_);
    if (endSize_ == -1.f) endSize_ = startSize_;
    endSizeVar_ = number(d, "finishParticleSizeVariance", 0.f);
    // The current colour serves as the default for each channel, so a file may give only some of
    // them.
    startColor_ = colour(d, "startColor", startColor_);
    startColorVar_ = colour(d, "startColorVariance", startColorVar_);
    endColor_ = colour(d, "finishColor", endColor_);
    endColorVar_ = colour(d, "finishColorVariance", endColorVar_);
    blend_.src = blendFactor(d, "blendFuncSource", blend_.src);
    blend_.dst = blendFactor(d, "blendFuncDestination", blend_.dst);
    textureFile_ = d.get("textureFileName").asString();
    embeddedTexture_ = !d.get("textureImageData").asString().empty();
}

void ParticleSystem::setBlendAdditive(bool additive) {
    blend_ = additive ? BlendFunc::additive() : BlendFunc::premultipliedAlpha();
}

std::string ParticleSystem::resolvedTexturePath() const {
    // An absolute path is used as it stands, and an empty name stays empty instead of turning into
    // a folder.
    if (textureFile_.empty() || textureFile_[0] == '/') return textureFile_;
    const size_t slash = fileName_.rfind('/');
    // The cut keeps the slash: "fx/fire.plist" with "spark.png" gives "fx/spark.png". A particle
    // file without a folder leaves the texture name unchanged.
    return slash == std::string::npos ? textureFile_ : fileName_.substr(0, slash + 1) + textureFile_;
}

void ParticleSystem::stopSystem() { active_ = false; }

void ParticleSystem::resetSystem() {
    active_ = true;
    // Without this an expired emitter would stop again at its next update.
    elapsed_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // active_ and elapsed_ are left alone, so an emitter that re-enters continues its emission
    // time where it left off.
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    // Not kept by the scheduler while it is off the stage.
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    if (active_) {
        elapsed_ += dt;
        // A negative duration fails the first test and never ends; a duration of 0 ends at the
        // first update.
        if (duration_ >= 0 && elapsed_ + kTimeEpsilon >= duration_) active_ = false;
    }
    // Kept as the last statement because removal can drop the last reference to this object. It
    // also catches emitters stopped by stopSystem, since the test lies outside the active_ branch.
    if (!active_ && autoRemove_ && getParent()) removeFromParentAndCleanup(true);
}

std::string ParticleSystem::describe() const {
    std::ostringstream out;
    out << describeBase() << " file=" << (fileName_.empty() ? "-" : fileName_);
    if (!loaded_) out << " missing";
    out << " duration=" << duration_ << " total=" << totalParticles_;
    if (isBlendAdditive()) out << " additive";
    else out << " blend=" << blend_.src << "/" << blend_.dst;
    if (!textureFile_.empty()) out << " texture=" << textureFile_;
    out << " start=" << colourText(startColor_) << " end=" << colourText(endColor_);
    out << (active_ ? " active" : " stopped");
    if (autoRemove_) out << " auto-remove";
    return out.str();
}

}  // namespace engine
