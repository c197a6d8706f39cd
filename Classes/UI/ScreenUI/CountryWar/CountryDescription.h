// The popup of one nation on the map: its picture, description, holder, the holder's
// resources less the protected part, and its income. The own nation offers the defence
// list; any other the attack (help an attack, declare war, or the list of the running
// attack) and, for a master or vice master, an alliance or its end when the nation has a
// holder. Every action closes it, and so does message 293.
#pragma once

#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"

class CountryDescription : public KTPopup, public MyAlertViewDelegate {
public:
    static CountryDescription* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void initWithCountryType(int nationId);
    void attackBtnDown(engine::Object* sender = nullptr);
    void defenceBtnDown(engine::Object* sender = nullptr);
    void visitBattleBtnDown(engine::Object* sender = nullptr);
    void groupBtnDown(engine::Object* sender = nullptr);
    void disbandBtnDown(engine::Object* sender = nullptr);
    void closeViews(engine::Object* sender = nullptr);

    TMButton* attackBtn = nullptr;
    TMButton* defenceBtn = nullptr;
    engine::LabelTTF* holderLabel = nullptr;
    engine::LabelTTF* resourceLabel = nullptr;
    engine::LabelTTF* incomeLabel = nullptr;
    engine::Sprite* bg = nullptr;

    const char* typeName() const override { return "CountryDescription"; }

private:
    // Closes, keeping the popup alive to the end of the caller.
    void closeHere();
};
