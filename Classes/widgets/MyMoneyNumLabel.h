// A TrueType label for amounts of money: values above 99999 are shown in thousands
// with a "K" (123456 shows "123K").
#pragma once

#include "engine/LabelTTF.h"

class MyMoneyNumLabel : public engine::LabelTTF {
public:
    static MyMoneyNumLabel* create(long value, const char* font, float fontSize);
    virtual void setNum(long value);
    virtual long getNum() const { return num_; }

    const char* typeName() const override { return "MyMoneyNumLabel"; }

private:
    long num_ = 0;
};
