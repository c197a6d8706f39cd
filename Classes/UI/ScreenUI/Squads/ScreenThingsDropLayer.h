// Where a hero card or an item can be obtained: one row per entry of its static record's
// "dropSource" ([source type, parameter]). Rows of a story phase (type 1 ordinary, 2 hero
// mode) carry a "go" button that opens that phase's chapter and asks for its progress
// ("tt"); other rows show their pictures and two texts.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTLayer.h"

class MyScrollView;

class ScreenThingsDropLayer : public KTLayer {
public:
    static ScreenThingsDropLayer* create();
    bool init() override;
    void initWithData(int thingKind, int staticId);
    void closeLayer(engine::Object* sender = nullptr);
    void heroBtnDown(engine::Object* sender);
    void ordinaryBtnDown(engine::Object* sender);
    engine::Node* makeContent(int row);
    const char* typeName() const override { return "ScreenThingsDropLayer"; }

    int thingKind = 0;
    int recordId = 0;
    Json::Value record;
    MyScrollView* scrollView = nullptr;

private:
    void go(int phase, bool heroMode);
};
