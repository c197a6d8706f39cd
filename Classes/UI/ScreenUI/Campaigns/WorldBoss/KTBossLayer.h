// The world boss screens: the fight screen (KTBossLayerActive) and the waiting and
// exchange screen (KTBossLayerExchange), both on the hub's screen stack, and the result
// popups. Made, opened and closed only by KTBossController; whatever takes a screen off
// its parent tells the controller, so it never keeps a released screen.
#pragma once

#include <string>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"

class KTBossController;
class KTBossModel;
namespace engine {
class LabelTTF;
}

class KTBossLayer : public KTLayer {
public:
    virtual bool init(KTBossController* controller, KTBossModel* model);
    void removeFromParentAndCleanup(bool cleanup) override;

    // The boss's HP as shown: below a million as it is, from there in thousands ("1234k").
    static std::string hpText(int hp);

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

    // After each "ak" answer and each "er": the next poll in three seconds, one timer.
    void beatMonster();
    void updateLeaderBoard();
    void updateBuffer();
    void rebirthAtOnce();
    void updateRebirthState();

    // The attack button: a fight in mode 101 when the player may attack, else the revive.
    void attack();
    void inspire(int currency);
    int pollsSent = 0;

private:
    void poll(float dt);
};

class KTBossLayerExchange : public KTBossLayer {
public:
    bool init(KTBossController* controller, KTBossModel* model) override;
    const char* typeName() const override { return "KTBossLayerExchange"; }
    void finishExchange();
};

class KTBossPopup : public KTPopup {
public:
    virtual bool init(KTBossController* controller, KTBossModel* model);
    void onClickBg() override {}
    void onClose() override;

protected:
    KTBossController* controller_ = nullptr;
    KTBossModel* model_ = nullptr;
};

class KTBossPopupWin : public KTBossPopup {};
class KTBossPopupLose : public KTBossPopup {};
