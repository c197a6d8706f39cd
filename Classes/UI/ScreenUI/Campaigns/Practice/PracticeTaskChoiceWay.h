// The practice maps' entry screen: the three maps with their open state (an animated
// button, or grey with a lock and its opening notice), the runs used of each, the rules
// and, behind an online switch, the practice shop. It reads every map from the practice
// model and sends nothing; fights and sweeps played deeper in the stack redraw it.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"

class PracticeTaskChoiceWay : public KTLayer {
public:
    // Builds the screen and pushes it on the hub's screen stack.
    static void open();
    static PracticeTaskChoiceWay* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void refreshUI(engine::Object* sender = nullptr);
    // After a fight or a sweep: the maps again on the next frame.
    void redrawSoon(engine::Object* sender = nullptr);
    void miaomushanBtnDown(engine::Object* sender = nullptr) { openMap(0); }
    void longdidongBtnDown(engine::Object* sender = nullptr) { openMap(1); }
    void shigulinBtnDown(engine::Object* sender = nullptr) { openMap(2); }
    void shopBtnDown(engine::Object* sender = nullptr);
    void shuomingCallBack(engine::Object* sender = nullptr);
    void setBtnStatus();
    void setTimes();
    void setLock();

    const char* typeName() const override { return "PracticeTaskChoiceWay"; }

    TMButton* mapButtons[3] = {};
    engine::Sprite* runsFrame = nullptr;
    engine::Node* lockContainer = nullptr;
    TMButton* shopButton = nullptr;
    float layoutScale = 1.f;

private:
    void openMap(int type);
    void redrawMaps();
};
