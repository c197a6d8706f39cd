// Small builders many screens share: value labels with an icon, a hero's small head, the
// red-dot counter, the number badge, the name plate, the icon of any reward or shop thing
// with its plate, the page buttons of paged lists, and ready-made actions (pulse,
// breathing, bobbing, shake, card flip).
//
// UIFactory keeps no state; every builder returns a new autoreleased object that the
// caller adds or runs.
#pragma once

#include <string>

#include "engine/Action.h"
#include "engine/LabelTTF.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

class TMButton;

// The red dot with a number (unread messages, rewards to collect).
class DotNumber : public engine::Node {
public:
    ~DotNumber() override;
    static DotNumber* create(int number);
    virtual bool init(int number);

    void setString(const std::string& text);
    void setLabelColor(const engine::Color3B& colour);
    engine::LabelTTF* getNumberLabel() const { return label_; }

    const char* typeName() const override { return "DotNumber"; }

private:
    using engine::Node::init;
    engine::LabelTTF* label_ = nullptr;
};

class UIFactory {
public:
    UIFactory() = delete;

    // The tag of a thing's icon inside the container createCard returns.
    static constexpr int kCardIconTag = 1024;

    // ---- widgets ------------------------------------------------------------------------
    // The value with an attack icon (type 1) or a defence icon (any other type).
    static engine::LabelTTF* createAtkAndDefWithValue(int type, int value);
    static engine::LabelTTF* createIconWithValue(const char* frameName, int value);
    // The hero's small picture in a frame; the second number is not read.
    static engine::Sprite* createHeadSmall(int heroId, int unused);
    static DotNumber* createDotNumber(int number);
    static engine::LabelTTF* createFlagNumber(int number);
    // The name on a plate; a name wider than the plate is squeezed to its width.
    static engine::Sprite* createFlagName(const char* name);
    // A thing's icon (types 0, 1, 2, 4, 9, 33 by kind, 3 pet piece, 5 currency, 7 skill,
    // 1000 other) with its name plate; the count is not read.
    static engine::Sprite* createCard(int type, int id, int count, int extra, bool showName, bool plateByPicture);
    static TMButton* makeLastPage(engine::Object* target, engine::SelCallFuncO selector);
    static TMButton* makeNextPage(engine::Object* target, engine::SelCallFuncO selector);
    // The node's position in world coordinates; (0, 0) for none.
    static engine::Vec2 getConvertToWorldSpace(engine::Node* node);

    // ---- actions ------------------------------------------------------------------------
    // The card turns over four times and once more, then the target's selector runs.
    static engine::FiniteTimeAction* makeBigCardAnimation(engine::Object* target, engine::SelCallFunc selector);
    static engine::Action* createHeartBeatAnimationAction();
    static engine::Action* createBreathAnimationAction(float baseScale);
    static engine::Action* createBreathAnimationActionWithData(float stepTime, float baseScale);
    static engine::Action* createUpDownAnimationAction(float stepTime);
    // A pause, then six moves of 0.05 s that bring the node back where it started.
    static engine::FiniteTimeAction* createShakeAnimationAction(int amplitude, float delay);

private:
    static TMButton* makePageButton(engine::Object* target, engine::SelCallFuncO selector, float rotation,
                                    const char* caption);
};
