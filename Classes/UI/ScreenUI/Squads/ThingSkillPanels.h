// Two small views that explain skills on the thing detail screen: the panel of one
// combination skill of a hero (its condition and bonus in words, orange when it is active
// in the squad, grey otherwise), and the popup introducing one of a card's two skills.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class ScreenThings;

class ThingSkillDescribe : public engine::Layer {
public:
    static ThingSkillDescribe* create();
    // The panel of combination skill `index` of the hero the detail screen shows.
    void initThingSkillDescribe(int index, const ScreenThings* detail);
    // The bonus phrase of a pair: tip 51213 for (0, b), 51214 for (a, 0); none for two
    // zeros (a data error, logged) or two non-zeros.
    static std::optional<std::string> getTwoOfa(int a, int b);
    // The markers' fill list of a combination skill of the hero (ends at a missing phrase).
    static std::vector<std::string> fillsOf(int heroId, int index);
    const char* typeName() const override { return "ThingSkillDescribe"; }

    bool active = false;
};

class ThingSkillIntroduce : public engine::Layer {
public:
    static ThingSkillIntroduce* create();
    // slot 0 the main skill, 1 the secondary.
    void initThingSkillIntroduce(int slot, int cardLevel, int skillId);
    void closeThingSkillIntroduce(engine::Object* sender = nullptr);
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    const char* typeName() const override { return "ThingSkillIntroduce"; }

    engine::Sprite* background = nullptr;
    engine::MenuItem* closeItem = nullptr;
    engine::Menu* closeMenu = nullptr;
    engine::Vec2 touchPoint;
};
