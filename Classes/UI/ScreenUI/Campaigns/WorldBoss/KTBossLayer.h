// The world boss screens: the fight screen (KTBossLayerActive) and the waiting and
// exchange screen (KTBossLayerExchange), both on the hub's screen stack, and the result
// popups. Made, opened and closed only by KTBossController; whatever takes a screen off
// its parent tells the controller, so it never keeps a released screen.
#pragma once

#include <string>
#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"

class KTBossController;
class KTBossModel;
namespace engine {
class LabelTTF;
}

class TMButton;

class KTBossLayer : public KTLayer, public MyAlertViewDelegate {
public:
    virtual bool init(KTBossController* controller, KTBossModel* model);
    void removeFromParentAndCleanup(bool cleanup) override;

    void AlertViewButtDown(MyAlertView*) override {}
    // The boss's HP as shown: below a million as it is, from there in thousands ("1234k").
    static std::string hpText(int hp);
    void updateMonsterValue();

protected:
    engine::LabelTTF* addText(const std::string& name, const std::string& text);
    void setText(const std::string& name, const std::string& text);

    KTBossController* controller_ = nullptr;
    KTBossModel* model_ = nullptr;
};

class KTBossLayerActive : public KTBossLayer {
public:
    static constexpr float kPollSeconds = 3.f;

    bool init(KTBossController* controller, KTBossModel* model) override;
    const char* typeName() const override { return "KTBossLayerActive"; }
    void AlertViewButtDown(MyAlertView* alert) override;

    // After each "ak" answer and each "er": the next poll in three seconds; a poll already
    // waiting stays the only one.
    void beatMonster();
    void updateLeaderBoard();
    void updateBuffer();
    void rebirthAtOnce();
    void updateRebirthState();

    void fightButtonDown(engine::Object* sender = nullptr);
    void rebirthButtonDown(engine::Object* sender = nullptr);
    void goldButtonDown(engine::Object* sender = nullptr);     // the silver inspire
    void diamondButtonDown(engine::Object* sender = nullptr);  // the gold inspire

    TMButton* fightButton = nullptr;
    TMButton* reviveButton = nullptr;
    engine::Node* leaderList = nullptr;
    int shakes = 0;

private:
    void requestBeatMonster(float dt);
    void updateCountDown(float dt);
    void updateRebirthButton(float dt);
    void inspire(int currency);
    bool pollPending_ = false;
};

class KTBossLayerExchange : public KTBossLayer {
public:
    bool init(KTBossController* controller, KTBossModel* model) override;
    const char* typeName() const override { return "KTBossLayerExchange"; }
    void AlertViewButtDown(MyAlertView* alert) override;

    void leaderButtonDown(engine::Object* sender = nullptr);
    void exchangeButtonDown(engine::Object* sender);
    // A cell's exchange button, by its place in the offer.
    void exchangeItem(int cell);
    void finishExchange();
    // The exchange buttons, in offer order: enabled when the credit reaches the price.
    std::vector<TMButton*> exchangeButtons;
    engine::Node* creditTable = nullptr;

private:
    void updateCountDown(float dt);
    void updateExchangeButtons();
    int selectedCell_ = -1;
};

class KTBossPopup : public KTPopup {
public:
    static constexpr int kRows = 8;
    virtual bool init(KTBossController* controller, KTBossModel* model);
    // A tap on the panel keeps the popup; the base closes it for a tap beside.
    void onClickBg() override {}
    void onClose() override;

protected:
    KTBossController* controller_ = nullptr;
    KTBossModel* model_ = nullptr;
};

class KTBossPopupWin : public KTBossPopup {
public:
    bool init(KTBossController* controller, KTBossModel* model) override;
};

class KTBossPopupLose : public KTBossPopup {
public:
    bool init(KTBossController* controller, KTBossModel* model) override;
};
