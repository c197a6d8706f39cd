// The own coalition's defenders of the selected nation, one row a position ("nationHolds"
// of the nation): the national war's (mode 0, "5f") or the normal war's (mode 1, "5p").
// A row shows the defender's name or "Empty" and level, views the defender's squad and,
// for a master or vice master, opens the choosing screen for the position (mode 1 asks
// for the candidates, "5q", first). 293 closes it.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTLayer.h"
#include "engine/LabelTTF.h"

class MyScrollView;

class CountryDefLayer : public KTLayer {
public:
    static constexpr int kRowHeight = 92;

    static CountryDefLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void countryDefBtnDown(engine::Object* sender = nullptr);
    void normalDefBtnDown(engine::Object* sender = nullptr);
    void _drawScroll(engine::Object* sender = nullptr);
    engine::Node* _makeCell(int pos);
    engine::Node* _makeCellWithNormalWar(int pos);
    void updateBtn();
    void viewMember(engine::Object* sender);
    void viewMemberWithNormal(engine::Object* sender);
    void exchangeMember(engine::Object* sender);
    void exchangeMemberWithNormal(engine::Object* sender);
    void getMemberListSuccess(engine::Object* sender = nullptr);
    void showNormalDefPosLayer(engine::Object* sender = nullptr);
    void closeViews(engine::Object* sender = nullptr);

    int mode = 0;
    MyScrollView* list = nullptr;
    engine::Sprite* title = nullptr;
    TMButton* nationalBtn = nullptr;
    TMButton* normalBtn = nullptr;
    int nationalPos = 0;
    int normalPos = 0;

    const char* typeName() const override { return "CountryDefLayer"; }

private:
    engine::Node* row(int pos, const Json::Value& entry, bool normal);
};

// The candidates for one defence position: the coalition's members in the national war
// (mode 0) or the normal war's candidates (mode 1), copied when it opens. A confirm sends
// "5g" (mode 0) or "5r" (mode 1); the server's answer (289, 304) or 293 closes it.
class CountrySetDefPosLayer : public KTLayer {
public:
    static constexpr int kRowHeight = 92;

    static CountrySetDefPosLayer* create();
    virtual bool initWithSlot(int position, int mode);
    void onEnter() override;
    void onExit() override;

    void changeBtnDown(engine::Object* sender);
    void normalChangeBtnDown(engine::Object* sender);
    void _drawScroll();
    engine::Node* _makeCell(const Json::Value& candidate, int index);
    engine::Node* _makeNormalCell(int index, const Json::Value& candidate);
    void closeViews(engine::Object* sender = nullptr);

    int position = 0;
    int mode = 0;
    Json::Value candidates;
    engine::Sprite* bar = nullptr;
    MyScrollView* list = nullptr;

    const char* typeName() const override { return "CountrySetDefPosLayer"; }

private:
    engine::Node* candidateRow(int index, const Json::Value& candidate, const std::string& text, int tag,
                               engine::SelCallFuncO handler);
};
