// The box-contents screen: one tab per box kind (gold, silver, copper) listing every
// reward that kind can give, each with its face, name and description.
#pragma once

#include <json/json.h>

#include <array>

#include "Classes/widgets/KTLayer.h"

class MyScrollView;

class KTBoxIntro : public KTLayer {
public:
    static constexpr float kRowHeight = 80;

    static KTBoxIntro* create();
    bool init() override;

    void onTabClick(engine::Object* sender);
    void _openTab(int kind);
    void _updateTabStatus();
    void _drawTab(int kind);
    engine::Node* _makeCell(const Json::Value& entry);

    const char* typeName() const override { return "KTBoxIntro"; }

    // Gold, silver, copper.
    std::array<TMButton*, 3> tabs{};
    MyScrollView* scrollView = nullptr;
    int openKind = 2;
};
