/*
 * Sets a label's text from an amount and keeps the exact amount for getNum, since the shortened
 * text drops the remainder.
 */
#include "Classes/widgets/MyMoneyNumLabel.h"

#include "framework/TMUtils.h"

MyMoneyNumLabel* MyMoneyNumLabel::create(long value, const char* font, float fontSize) {
    auto* label = new MyMoneyNumLabel();
    label->initWithString("", font ? font : "", fontSize, engine::Size(0, 0), engine::TextHAlignment::Center,
                          engine::TextVAlignment::Top);
    label->autorelease();
    label->setNum(value);
    return label;
}

void MyMoneyNumLabel::setNum(long value) {
    // 99999 still shows in full, while 100999 shows "100K".
    num_ = value;
    setString(value > 99999 ? TMFormat("%ldK", value / 1000) : TMFormat("%ld", value));
}
