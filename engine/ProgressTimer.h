// Shows part of a sprite by a percentage: a sweep around the midpoint (radial) or a bar
// growing from the midpoint along the change rate (bar). Headless it keeps the settings
// and can tell which part of a bar is shown.
#pragma once

#include "engine/Action.h"
#include "engine/Sprite.h"

namespace engine {

enum class ProgressTimerType { Radial, Bar };

class ProgressTimer : public Node {
public:
    ProgressTimer();
    static ProgressTimer* create(Sprite* sprite);
    virtual bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }
    void setType(ProgressTimerType t) { type_ = t; }
    ProgressTimerType getType() const { return type_; }
    // Clamped to 0 .. 100.
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    // Each coordinate clamped to 0 .. 1.
    void setMidpoint(const Vec2& p);
    const Vec2& getMidpoint() const { return midpoint_; }
    // Bar only: how much each axis grows with the percentage (1 grows, 0 stays whole).
    void setBarChangeRate(const Vec2& r);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseProgress(bool r) { reverse_ = r; }
    bool isReverseProgress() const { return reverse_; }

    // Bar: the shown part of the sprite in the timer's own space.
    Rect visibleBarRect() const;

    const char* typeName() const override { return "ProgressTimer"; }
    std::string describe() const override;

private:
    RefPtr<Sprite> sprite_;
    ProgressTimerType type_ = ProgressTimerType::Radial;
    float percentage_ = 0.f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.f, 1.f};
    bool reverse_ = false;
};

// Moves a progress timer's percentage over time.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float from, float to);
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void update(float t) override;

protected:
    float from_ = 0, to_ = 0;
};

class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float to);
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
};

}  // namespace engine
