// The popup that announces a skill a star advance switched on: the skill's icon, level
// badge and name twice with an arrow between them (the animation on the right one), and
// a way to the card's skill screen. Only its two buttons close it: it claims every other
// touch at priority -1 and does nothing with it.
#pragma once

#include "Classes/widgets/KTPopup.h"

class SkillActiveLayer : public KTPopup {
public:
    static constexpr int kTouchPriority = -1;

    // new, init, autoreleased.
    static SkillActiveLayer* create(int skillId, int cardId);
    using KTPopup::init;
    virtual bool init(int skillId, int cardId);
    // Replaces the star-advance screen (when open) by the card's skill screen.
    void clickOk(engine::Object* sender = nullptr);
    void clickCancel(engine::Object* sender = nullptr);
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    const char* typeName() const override { return "SkillActiveLayer"; }

    int skillId = 0;
    int cardId = 0;
    engine::Sprite* content = nullptr;
    TMButton* okButton = nullptr;
    TMButton* cancelButton = nullptr;
};
