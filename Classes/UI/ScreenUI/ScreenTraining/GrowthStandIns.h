// Popups and screens the growth screens open whose own content comes with their features:
// the success display of a strengthening or evolution, the skill-activation popup and the
// strengthen screen. Each remembers what it was opened with, so the roads that lead to
// them can be followed and tested before they are built.
#pragma once

#include <json/json.h>

#include "engine/Layer.h"

// The full-screen success display: kind 2 with value 1 (evolution), 2 (advance) or 0
// (general). Closing it (any tap) posts message 68.
class HoneShowLayer : public engine::Layer {
public:
    static constexpr int kMsgClosed = 68;
    static HoneShowLayer* create();
    void initHoneShowLayer(int kind, const Json::Value& record, int value);
    void onClose();
    void onEnter() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    const char* typeName() const override { return "HoneShowLayer"; }

    int kind = 0;
    int value = 0;
    Json::Value record;
};

// The popup announcing a skill switched on by a star advance.
class SkillActiveLayer : public engine::Layer {
public:
    static SkillActiveLayer* create(int skillId, int cardId);
    void onEnter() override;
    const char* typeName() const override { return "SkillActiveLayer"; }

    int skillId = 0;
    int cardId = 0;
};
