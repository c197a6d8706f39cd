// A particle emitter of the headless build: it keeps the properties read from its particle
// file (a property list in the usual particle-file form) and runs its emission time, but
// makes no particles.
//
//  - The emitter starts when it enters the running scene; after `duration` seconds
//    (kDurationInfinity, or any negative duration, runs for ever) it stops emitting, and an
//    auto-removing emitter then removes itself (with clean-up) in that same frame: with no
//    particles made there is nothing left to fade out. A stopped auto-removing emitter goes
//    at its next update.
//  - A file that cannot be read gives an emitter that keeps the file name, has default
//    properties, runs for ever and is marked not loaded (logged once per name).
//  - Keys read: duration, maxParticles, particleLifespan(Variance), emissionRate (else
//    maxParticles / particleLifespan), emitterType, angle(Variance), speed(Variance),
//    gravityx/y, sourcePositionx/y (the emitter's position) and
//    sourcePositionVariancex/y, start/finishParticleSize(Variance) (a finish size of -1
//    means the start size), start/finishColor{Red,Green,Blue,Alpha} and their Variance
//    forms, blendFuncSource/Destination, positionType (0 free, 1 relative, 2 grouped),
//    textureFileName and textureImageData (kept as "has an embedded texture").
#pragma once

#include <string>

#include "engine/GLState.h"
#include "engine/Node.h"

namespace engine {

class PlistValue;

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1.f;
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };
    enum class EmitterMode { Gravity = 0, Radius = 1 };

    // From a particle file found through the file utilities; never null (see above).
    static ParticleSystem* create(const std::string& plistFile);
    // An emitter set up in code.
    static ParticleSystem* createWithTotalParticles(unsigned int totalParticles);

    const std::string& getFileName() const { return fileName_; }
    bool isLoaded() const { return loaded_; }

    // ---- properties -----------------------------------------------------------------------
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float r) { emissionRate_ = r; }
    unsigned int getTotalParticles() const { return totalParticles_; }
    void setTotalParticles(unsigned int n) { totalParticles_ = n; }
    PositionType getPositionType() const { return positionType_; }
    void setPositionType(PositionType t) { positionType_ = t; }
    EmitterMode getEmitterMode() const { return emitterMode_; }
    void setEmitterMode(EmitterMode m) { emitterMode_ = m; }

    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& f) { blend_ = f; }
    // Additive is (source alpha, one); switching it off gives the premultiplied-alpha blend.
    bool isBlendAdditive() const { return blend_ == BlendFunc::additive(); }
    void setBlendAdditive(bool additive);

    const Color4F& getStartColor() const { return startColor_; }
    void setStartColor(const Color4F& c) { startColor_ = c; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setStartColorVar(const Color4F& c) { startColorVar_ = c; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    const Color4F& getEndColorVar() const { return endColorVar_; }
    void setEndColorVar(const Color4F& c) { endColorVar_ = c; }
    float getStartSize() const { return startSize_; }
    void setStartSize(float s) { startSize_ = s; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setStartSizeVar(float s) { startSizeVar_ = s; }
    float getEndSize() const { return endSize_; }
    void setEndSize(float s) { endSize_ = s; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setEndSizeVar(float s) { endSizeVar_ = s; }
    float getLife() const { return life_; }
    void setLife(float l) { life_ = l; }
    float getLifeVar() const { return lifeVar_; }
    void setLifeVar(float l) { lifeVar_ = l; }
    float getAngle() const { return angle_; }
    void setAngle(float a) { angle_ = a; }
    float getAngleVar() const { return angleVar_; }
    void setAngleVar(float a) { angleVar_ = a; }
    float getSpeed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    float getSpeedVar() const { return speedVar_; }
    void setSpeedVar(float s) { speedVar_ = s; }
    const Vec2& getGravity() const { return gravity_; }
    void setGravity(const Vec2& g) { gravity_ = g; }
    const Vec2& getPosVar() const { return posVar_; }
    void setPosVar(const Vec2& v) { posVar_ = v; }
    // As written in the file; resolvedTexturePath() puts it beside the particle file.
    const std::string& getTextureFileName() const { return textureFile_; }
    void setTextureFileName(const std::string& name) { textureFile_ = name; }
    std::string resolvedTexturePath() const;
    bool hasEmbeddedTexture() const { return embeddedTexture_; }

    // ---- running ---------------------------------------------------------------------------
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    // Emitting: from (re)start until the duration is over or it is stopped.
    bool isActive() const { return active_; }
    // Seconds emitted since the last (re)start.
    double getElapsed() const { return elapsed_; }
    void stopSystem();
    void resetSystem();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    const char* typeName() const override { return "ParticleSystem"; }
    std::string describe() const override;

private:
    bool initWithFile(const std::string& plistFile);
    void readProperties(const PlistValue& dict);

    std::string fileName_;
    bool loaded_ = false;
    float duration_ = kDurationInfinity;
    float emissionRate_ = 0.f;
    unsigned int totalParticles_ = 0;
    PositionType positionType_ = PositionType::Free;
    EmitterMode emitterMode_ = EmitterMode::Gravity;
    BlendFunc blend_ = BlendFunc::premultipliedAlpha();
    Color4F startColor_{1, 1, 1, 1};
    Color4F startColorVar_{0, 0, 0, 0};
    Color4F endColor_{1, 1, 1, 1};
    Color4F endColorVar_{0, 0, 0, 0};
    float startSize_ = 0.f, startSizeVar_ = 0.f, endSize_ = 0.f, endSizeVar_ = 0.f;
    float life_ = 0.f, lifeVar_ = 0.f;
    float angle_ = 0.f, angleVar_ = 0.f;
    float speed_ = 0.f, speedVar_ = 0.f;
    Vec2 gravity_;
    Vec2 posVar_;
    std::string textureFile_;
    bool embeddedTexture_ = false;

    bool autoRemove_ = false;
    bool active_ = true;
    double elapsed_ = 0;
};

}  // namespace engine
