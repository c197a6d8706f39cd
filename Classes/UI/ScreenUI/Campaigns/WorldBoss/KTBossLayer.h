// The world boss screens: the fight screen (KTBossLayerActive) and the waiting and
// exchange screen (KTBossLayerExchange), both on the hub's screen stack over one common
// header (KTBossLayer: background, the player's gold and silver, the boss with its kind,
// name plate and HP), and the result popups. Made, opened and closed only by
// KTBossController; whatever takes a screen off its parent tells the controller, so it
// never keeps a released screen.
#pragma once

#include <string>
#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"

class BoFlash;
class KTBossController;
class KTBossModel;
class MyScrollView;
class TMButton;

class KTBossLayer : public KTLayer, public MyAlertViewDelegate {
public:
    virtual bool init(KTBossController* controller, KTBossModel* model);
    void removeFromParentAndCleanup(bool cleanup) override;

    void AlertViewButtDown(MyAlertView*) override {}
    // The boss's HP as shown: below a million as it is, from there in thousands ("1234k").
    static std::string hpText(int hp);
    static std::string getFormatValue(int value) { return hpText(value); }
    void updateMonsterValue();

    engine::Sprite* bossSprite = nullptr;
    engine::Vec2 bossRestPosition;
    engine::LabelBMFont* hpLabel = nullptr;

protected:
    // The boss's name plate, for the screens that lay themselves out under it.
    engine::Sprite* plate_ = nullptr;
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

    engine::LabelBMFont* countdownLabel = nullptr;
    MyScrollView* leaderList = nullptr;
    engine::LabelTTF* damageLabel = nullptr;
    TMButton* fightButton = nullptr;
    TMButton* reviveButton = nullptr;
    engine::LabelTTF* reviveCountLabel = nullptr;
    engine::LabelTTF* buffLabel = nullptr;
    engine::LabelTTF* buffTimesLabel = nullptr;
    BoFlash* hitEffect = nullptr;
    int shakes = 0;

private:
    void requestBeatMonster(float dt);
    void updateCountDown(float dt);
    void updateRebirthButton(float dt);
    void stopBeatEffect(engine::Node* node);
    void inspire(int currency);
    bool pollPending_ = false;
};

class KTBossLayerExchange;

// One offer of the exchange list: the thing's card face (a tap opens its detail), its
// count, name and price, and the exchange button, grey while the credit is short.
class KTBossExchangeItem : public engine::Node {
public:
    static KTBossExchangeItem* create(int index, int price, int count, const engine::Rect& clip,
                                      KTBossLayerExchange* owner);
    virtual bool init(int index, int price, int count, const engine::Rect& clip);
    virtual int getItemIndex() const { return itemIndex; }
    virtual int getItemCredit() const { return itemCredit; }
    virtual int getItemCount() const { return itemCount; }
    virtual const std::string& getItemName() const { return itemName; }

    void exchangeButtonDown(engine::Object* sender = nullptr);
    void clickIcon(engine::Object* sender = nullptr);
    void updateExchangeButt(int credit);

    int itemIndex = 0;
    int itemCredit = 0;
    int itemCount = 0;
    std::string itemName;
    KTBossLayerExchange* owner = nullptr;
    TMButton* exchangeButton = nullptr;

    const char* typeName() const override { return "KTBossExchangeItem"; }
};

class KTBossLayerExchange : public KTBossLayer {
public:
    bool init(KTBossController* controller, KTBossModel* model) override;
    const char* typeName() const override { return "KTBossLayerExchange"; }
    void AlertViewButtDown(MyAlertView* alert) override;

    void leaderButtonDown(engine::Object* sender = nullptr);
    void exchangeItem(KTBossExchangeItem* cell);
    // A cell, by its place in the offer.
    void exchangeItem(int cell);
    void finishExchange();

    engine::LabelBMFont* countdownLabel = nullptr;
    engine::LabelBMFont* creditLabel = nullptr;
    MyScrollView* creditTable = nullptr;
    MyScrollView* exchangeList = nullptr;
    std::vector<engine::RefPtr<KTBossExchangeItem>> cells;
    // The cells' exchange buttons, in offer order.
    std::vector<TMButton*> exchangeButtons;

private:
    void updateCountDown(float dt);
    engine::RefPtr<KTBossExchangeItem> selectedCell_;
};

class KTBossPopup : public KTPopup {
public:
    static constexpr int kRows = 8;
    virtual bool init(KTBossController* controller, KTBossModel* model);
    // A tap on the panel keeps the popup; the base closes it for a tap beside.
    void onClickBg() override {}
    void onClose() override;

protected:
    // The panel's top and bottom edges and its centre x, in the popup's space.
    float panelTop() const;
    float panelBottom() const;
    float panelX() const;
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
