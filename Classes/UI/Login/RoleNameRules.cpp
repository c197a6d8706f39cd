/*
 * Measures role names against the configured limits and builds the input box they are typed in.
 */
#include "Classes/UI/Login/RoleNameRules.h"

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "engine/EditBox.h"
#include "engine/NineSliceSprite.h"
#include "framework/TMUtils.h"

namespace kt::names {

// With the section missing both limits are 0, and every name of positive length is too long.
Limits configuredLimits() {
    const Json::Value& limits = KTStatic::shared()->getConfigJson("nameLength");
    return {kt::json::intAt(limits, "min"), kt::json::intAt(limits, "max")};
}

// Case matters: "m1" matches, while "M1", "ma" and a lone "m" do not.
bool beginsWithMAndDigit(const std::string& name) {
    return name.size() >= 2 && name[0] == 'm' && name[1] >= '0' && name[1] <= '9';
}

float displayLength(const std::string& name) { return TMCalcStringLength(name.c_str()); }

bool tooLong(const std::string& name, const Limits& limits) {
    return displayLength(name) > static_cast<float>(limits.max);
}

bool tooShort(const std::string& name, const Limits& limits) {
    return displayLength(name) < static_cast<float>(limits.min);
}

// Truncation matters only at the maximum. With limits 2 and 4, "abc" plus one longer character
// measures 4.5: tooLong says yes, but the whole length 4 counts as inside. Below the minimum it
// agrees with tooShort, as the limits are integers.
bool wholeLengthOutside(const std::string& name, const Limits& limits) {
    const int whole = static_cast<int>(displayLength(name));
    return whole < limits.min || whole > limits.max;
}

engine::EditBox* makeNameBox(int touchPriority, engine::EditBoxDelegate* delegate, int placeholderTip) {
    engine::NineSliceSprite* frame = engine::NineSliceSprite::create("lj_shurukuang.png");
    engine::EditBox* box = engine::EditBox::create(frame->getContentSize(), frame);
    box->setTouchPriority(touchPriority);
    box->setFont("FZYHJW.ttf", 15);
    box->setInputMode(engine::EditBoxInputMode::EmailAddress);
    box->setDelegate(delegate);
    box->setPlaceHolder(KTStatic::shared()->getTipByID(placeholderTip));
    return box;
}

}  // namespace kt::names
