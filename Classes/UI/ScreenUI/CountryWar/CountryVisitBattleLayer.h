// Watching a nation's battle: the coalitions fighting over it, each with its server tag
// and name and the positions it holds now out of the nation's total ("5k"; a refresh
// button asks again). And helping an attack: the coalitions the nation's detail named, each
// with the nation it holds and a button that joins the normal-war attack on that nation's
// side ("5s"). Both close on 293.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "engine/LabelTTF.h"

class MyScrollView;

class CountryVisitBattleLayer : public KTLayer {
public:
    static constexpr int kRowHeight = 70;

    static CountryVisitBattleLayer* create();
    virtual bool initWithCountry(int nationId);
    void onEnter() override;
    void onExit() override;

    void refreshBtnDown(engine::Object* sender = nullptr);
    void _drawScroll(engine::Object* sender = nullptr);
    engine::Node* _makeCell(int index);
    void closeViews(engine::Object* sender = nullptr);

    int nationId = 0;
    MyScrollView* list = nullptr;
    engine::Sprite* bar = nullptr;
    engine::LabelTTF* emptyLabel = nullptr;

    const char* typeName() const override { return "CountryVisitBattleLayer"; }
};

class CountryWarHelpAtkLayer : public KTLayer {
public:
    static constexpr int kRowHeight = 70;

    static CountryWarHelpAtkLayer* create();
    virtual bool initWithCountry(int nationId);
    void onEnter() override;
    void onExit() override;

    void _drawScroll();
    engine::Node* _makeCell(int index);
    void atkBtnDown(engine::Object* sender);
    void closeViews(engine::Object* sender = nullptr);

    int nationId = 0;
    MyScrollView* list = nullptr;

    const char* typeName() const override { return "CountryWarHelpAtkLayer"; }
};
