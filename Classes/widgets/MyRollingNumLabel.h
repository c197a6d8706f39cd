// A TrueType label for the changing values of fighters: values above 999999 are shown in
// thousands with a "K". It can roll the shown value toward a target one step at a time
// (roundFunction); nothing schedules that, so values change at once.
#pragma once

#include <cstdint>

#include "engine/LabelTTF.h"

class MyRollingNumLabel : public engine::LabelTTF {
public:
    static MyRollingNumLabel* create(long value, const char* font, float fontSize);

    // Shows the value; the target stays.
    virtual void setNum(long value);
    // Shows the value and makes it the target; a value of 0 or less becomes 1 unless
    // non-positive values are allowed.
    virtual void setRollingNum(long value, int allowNonPositive);
    virtual long getNum() const { return num_; }

    // One step of rolling the shown value toward the target.
    void roundFunction(float dt = 0.f);

    long getTargetNum() const { return target_; }
    void setStepBase(int32_t base) { stepBase_ = base; }
    void setRising(bool rising) { rising_ = rising ? 1 : 0; }

    const char* typeName() const override { return "MyRollingNumLabel"; }

private:
    void showShort();

    long num_ = 0;
    long target_ = 0;
    int32_t stepBase_ = 0;
    int32_t rising_ = 0;
};
