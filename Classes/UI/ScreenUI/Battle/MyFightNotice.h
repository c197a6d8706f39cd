// A side's skill-name banner in the battle (kind 0 the attacker at 40 % of the screen
// height, kind 1 the defender at 60 %), or, for any other kind, the critical-experience
// notice of the body-art screen. The caller adds it; it removes itself.
#pragma once

#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class MyFightNotice : public engine::Layer {
public:
    static MyFightNotice* create(const char* text, int kind);
    ~MyFightNotice() override = default;
    bool init() override;

    void initMyFightNotice(const char* text, int kind);
    void closeNoticeStr();

    engine::Node* getTitle() const { return title_; }
    engine::Sprite* getBanner() const { return banner_; }

    const char* typeName() const override { return "MyFightNotice"; }

private:
    engine::Node* title_ = nullptr;
    engine::Sprite* banner_ = nullptr;
};
