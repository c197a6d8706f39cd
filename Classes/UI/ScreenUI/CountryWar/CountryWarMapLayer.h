// The country-war map: the seven nations on a picture the finger drags (it never leaves
// more than 5 points of the window uncovered and slides back to overlap every edge by 5
// points on release), each with its holder, its ally mark, its attack mark and the
// countdown of its defence period. Above it the phase countdown, the effect that runs and
// the war target; a master or vice master of a coalition holding a nation gets the collect
// and the abandon buttons. A tap on a nation asks for its detail ("5b") and opens the
// detail popup on 288; a list of a running attack (292, 305) opens the attack screen once.
// Message 293 closes it, and the map posts 293 itself when the phase runs out.
#pragma once

#include <string>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"

class CountryWarMapLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kSlots = 7;
    static constexpr float kMargin = 5.f;
    static constexpr float kSlideSeconds = 0.1f;

    static CountryWarMapLayer* create();
    ~CountryWarMapLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void countryBtnDown(engine::Object* sender);
    void returnCountryData(engine::Object* sender = nullptr);
    void updateMap(engine::Object* sender = nullptr);
    void updateAtkCountry(engine::Object* sender = nullptr);
    void showSoldiersLayer(engine::Object* sender = nullptr);
    void updateRecBtn(engine::Object* sender = nullptr);
    void recBtnDown(engine::Object* sender = nullptr);
    void abandonCountryBtnDown(engine::Object* sender = nullptr);
    void readmeBtnDown(engine::Object* sender = nullptr);
    void closeViews(engine::Object* sender = nullptr);
    void timeUpdate(float dt = 0);
    void updateCountryWarTime(float dt = 0);
    void inspactMapPos();
    void updateCloseBtn();
    void showCloudAni();
    void cloudMoveEnd();
    void showCloudAni1();
    void cloudMoveEnd1();

    // Where the picture's centre may stand while dragged, and where a release slides it.
    engine::Vec2 clampDrag(engine::Vec2 centre) const;
    engine::Vec2 slideTarget(engine::Vec2 centre) const;

    engine::Node* mapHolder = nullptr;
    engine::Sprite* picture = nullptr;
    bool dragging = false;
    engine::Vec2 lastTouch;
    TMButton* countryBtn[kSlots] = {};
    engine::Node* defenceHolder[kSlots] = {};
    // Each holder's countdown label, made on its first second; the tick only sets their texts.
    engine::LabelTTF* defenceLabel[kSlots] = {};
    int defenceSeconds[kSlots] = {};
    TMButton* readmeBtn = nullptr;
    TMButton* recBtn = nullptr;
    TMButton* abandonBtn = nullptr;
    engine::LabelTTF* recLabel = nullptr;
    engine::LabelTTF* phaseLine = nullptr;
    engine::Node* effectHolder = nullptr;
    engine::Node* targetHolder = nullptr;
    engine::Node* cloudHolder = nullptr;
    engine::Node* cloudHolder1 = nullptr;
    bool effectOver = false;
    // The effect line's text before its clock, made for the item index beside it (0: none yet).
    int effectTextItem = 0;
    std::string effectText;
    engine::LabelTTF* effectLabel = nullptr;
    std::string defenceTip;  // the countdowns' text before the clock, read with the map

    const char* typeName() const override { return "CountryWarMapLayer"; }

private:
    TMButton* makeRecBtn(engine::Vec2 at);
    engine::Vec2 recPos;
    int dragTouch_ = 0;
};

// The map's rules: six paragraphs and the nations' table in slot order (name, positions,
// yield per hour). A tap on the panel closes it; it sends nothing.
class CountryWarReadMe : public KTPopup {
public:
    static CountryWarReadMe* create();
    bool init() override;
    void onClickBg() override;
    engine::Node* cellNode(int section);

    engine::Sprite* bg = nullptr;

    const char* typeName() const override { return "CountryWarReadMe"; }
};
