/*
 * Shows a number and can step it toward a target. setRollingNum sets both at once; roundFunction
 * moves num_ toward target_ and writes it in full, without the "K" the setters use.
 */
#include "Classes/widgets/MyRollingNumLabel.h"

#include "framework/TMUtils.h"

MyRollingNumLabel* MyRollingNumLabel::create(long value, const char* font, float fontSize) {
    auto* label = new MyRollingNumLabel();
    label->initWithString("", font ? font : "", fontSize, engine::Size(0, 0), engine::TextHAlignment::Center,
                          engine::TextVAlignment::Top);
    label->autorelease();
    label->setNum(value);
    return label;
}

void MyRollingNumLabel::showShort() {
    setString(num_ > 999999 ? TMFormat("%liK", num_ / 1000) : TMFormat("%li", num_));
}

void MyRollingNumLabel::setNum(long value) {
    num_ = value;
    showShort();
}

void MyRollingNumLabel::setRollingNum(long value, int allowNonPositive) {
    // Checked before anything is stored, so num_ and target_ both get the 1.
    if (allowNonPositive == 0 && value <= 0) value = 1;
    num_ = value;
    target_ = value;
    showShort();
}

void MyRollingNumLabel::roundFunction(float) {
    long step = 2;
    // With a step base of 250 the step is 25 while num_ is at most 250, and 2 above that.
    if (stepBase_ > 100) {
        const long tenth = stepBase_ / 10;
        step = num_ <= tenth * 10 ? tenth : 2;
    }
    long next = num_;
    if (target_ < num_) {
        next = num_ - step;
    } else if (target_ > num_) {
        next = num_ + step;
    } else {
        next = target_;
    }
    // Stops the last step from passing the target: falling from 76 to 75 by 2 gives 74, which
    // becomes 75.
    if (rising_ == 0) {
        if (target_ >= next) next = target_;
    } else {
        if (target_ <= next) next = target_;
    }
    num_ = next;
    setString(TMFormat("%li", num_));
}
