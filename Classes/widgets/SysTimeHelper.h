// A ticking timer node that counts down (or up) and tells its owner on every tick and at
// the end. The owner adds it as a child of one of its nodes, so it ticks while the owner
// is on screen. A delegate destroyed before the helper is not called.
#pragma once

#include "Classes/widgets/KTDelegateLife.h"
#include "engine/Layer.h"

class SysTimeHelper;

class SysTimeDelegate : public KTDelegateLife {
public:
    // Every tick, the first one at once.
    virtual void SysTimeChange(SysTimeHelper* helper) = 0;
    // When the total is reached (after that tick's SysTimeChange).
    virtual void SysTimeClean(SysTimeHelper* helper) = 0;
};

enum SysTimeHelperType {
    SysTimeHelperTypeDown = -1,
    SysTimeHelperTypeUp = 1,
};

class SysTimeHelper : public engine::Layer {
public:
    static SysTimeHelper* create();

    // Stores the values, ticks once at once, then every interval until the total is
    // reached.
    virtual bool initWithDelegateTime(int tag, SysTimeDelegate* delegate, float totalSeconds, int type, float interval);
    // Restarts with new values.
    void resetWithDelegateTime(int tag, SysTimeDelegate* delegate, float totalSeconds, int type, float interval);
    // One tick.
    void changeTime();

    // Counting down: whole seconds left; counting up: whole seconds passed; else 0.
    int getSurplusSecond() const;
    int getHour() const;
    int getMinute() const;
    int getSecond() const;

    int getHelperTag() const { return helperTag_; }
    int getType() const { return type_; }
    float getTotalSeconds() const { return total_; }
    float getElapsedSeconds() const { return elapsed_; }
    float getInterval() const { return interval_; }
    bool isTicking() const;

    const char* typeName() const override { return "SysTimeHelper"; }

private:
    void start(int tag, SysTimeDelegate* delegate, float totalSeconds, int type, float interval);
    void tick(float dt);
    int remainder() const;

    int helperTag_ = 0;
    KTWeakDelegate<SysTimeDelegate> delegate_;
    int type_ = SysTimeHelperTypeDown;
    float total_ = 0.f;
    float elapsed_ = 0.f;
    float interval_ = 1.f;
    bool finished_ = false;
};
