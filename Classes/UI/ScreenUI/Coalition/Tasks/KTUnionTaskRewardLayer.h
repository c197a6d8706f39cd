// What one one-key completion of coalition tasks gave: the silver and personal resources
// gained, the hero cards and the equipment (grades 1 to 3 only counted, the others shown
// as faces) and the other items merged by kind with a count badge. A tap outside does
// nothing; the claim button closes it.
#pragma once

#include <json/json.h>

#include <array>
#include <vector>

#include "Classes/widgets/KTPopup.h"

class MyScrollView;

class KTUnionTaskRewardLayer : public KTPopup {
public:
    // The result sorted the way the popup shows it.
    struct Section {
        std::vector<Json::Value> faces;  // records of the grades above 3
        std::array<int, 4> counts{};     // counts[g]: cards of grade g (1 to 3)
    };
    struct Grouping {
        Section heroes;
        Section equips;
        // {props_id, props_index, props_count}, in order of first occurrence.
        std::vector<Json::Value> items;
    };
    static Grouping group(const Json::Value& result);

    static KTUnionTaskRewardLayer* create();
    bool init() override;
    void ccTouchEnded(engine::Touch*, engine::TouchEvent*) override {}
    void makeContent();
    void receiveButtDown(engine::Object* sender = nullptr);

    engine::Sprite* background = nullptr;
    TMButton* claimButton = nullptr;
    MyScrollView* scroll = nullptr;

    const char* typeName() const override { return "KTUnionTaskRewardLayer"; }

private:
    // Adds to the scroll view, then anchors: its addChild resets every anchor to (0, 0).
    void place(engine::Node* node, engine::Vec2 anchor = engine::Vec2(0.5f, 0.5f));
    float section(float y, const char* title, const Section& s, int kind);
};
