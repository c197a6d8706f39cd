// The popup of one bracket entry: its side in the match, name and server, up to three
// heroes, the bet figure, a high and a low stake button (open only while the entry's round
// waits and no bet was placed), the line-up button (one's own formation, or the other
// player's squad) and the three replays of a finished match.
#pragma once

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"

class KTCsController;
class KTCsModel;

class KtCsArenaPlayerView : public KTLayer, public MyAlertViewDelegate {
public:
    virtual bool init(KTCsController* controller, KTCsModel* model);
    void AlertViewButtDown(MyAlertView* alert) override;
    void onEnter() override;
    void onExit() override;
    void onClose() override;
    const char* typeName() const override { return "KtCsArenaPlayerView"; }

    void makeXiaZhu();
    void makeHeros(engine::Object* = nullptr);
    std::vector<int> getNeedHeroList() const;
    void xiazhuButtonDown(engine::Object* sender);
    void zhengrongBtnDown(engine::Object*);
    void fightButtonDown(engine::Object* sender);
    void GambedFreshUI(engine::Object*);
    void hideSelf(engine::Object*) { setVisible(false); }
    void showSelf(engine::Object*) { setVisible(true); }
    void stateIntoFight(engine::Object*) { fightStarted = true; }
    void closeButtDown(engine::Object*) { onClose(); }

    // The stakes of a tier table for a level and a bracket round (0 outside the bracket).
    struct Stakes {
        int high = 0;
        int low = 0;
    };
    static Stakes stakesFor(int level, int state);
    static constexpr const char* kBetAlert = "50439";

    bool isOwn = false;
    bool fightStarted = false;
    bool roundCurrent = false;
    engine::Sprite* panel = nullptr;
    engine::Node* heroesNode = nullptr;
    engine::LabelTTF* betLabel = nullptr;
    TMButton* highButton = nullptr;
    TMButton* lowButton = nullptr;
    TMButton* lineupButton = nullptr;
    std::vector<TMButton*> replayButtons;

private:
    KTCsController* controller_ = nullptr;
    KTCsModel* model_ = nullptr;
};
