// The sage-art training screen: the chosen card ("magicCardId" of the growth model, 0 for
// none) with the silver and the four materials of its next magic level, each owned count
// against its need. Training checks silver, then the materials, then sends "1h"; the
// reply's success shows the trained card on the success display and leaves the screen
// empty, and when that display closes the player is offered the card's magic screen.
//
// Only the display this screen opened leads to the offer (68 carries its opener), and
// only while a card trained here still exists. The card's big picture is one sheet use,
// given back when the picture changes or goes and when the screen goes.
#pragma once

#include <json/json.h>

#include <string>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"

class TrainingMagicLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kSilver = 49108;
    static constexpr int kGold = 49113;
    static constexpr const char* kSuccessSound = "sound/otherSound/os_11.mp3";
    static constexpr const char* kAlertTag = "honeLayerClosed";

    static TrainingMagicLayer* create();
    ~TrainingMagicLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void updateLayer(engine::Object* sender = nullptr);
    void selectHeroBtnDown(engine::Object* sender = nullptr);
    void magicBtnDown(engine::Object* sender = nullptr);
    // The sender's tag is the slot (0-3).
    void itemBtnDown(engine::Object* sender);
    void magicSuccess(engine::Object* sender = nullptr);
    void updateUserSuccess(engine::Object* sender = nullptr);
    void honeShowLayerClosed(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;
    void shuomingCallBack(engine::Object* sender = nullptr);

    // What the player owns of a material: silver, gold, free cards and equipment, items;
    // 0 for any other kind.
    static int ownedCount(int materialId);
    // [id, count] of slot k of a hero's next level ("magicStuff"[level][k]); zeros when missing.
    static void materialOf(int heroId, int level, int k, int& id, int& count);

    const char* typeName() const override { return "TrainingMagicLayer"; }

    int magicLevel = 0;
    int stepCost = 0;
    bool materialsReady = false;
    bool waitingForPlayerUpdate = false;
    int lastTrainedCardId = 0;
    // The card drawn by the last redraw (0: the empty state).
    int shownCardId = 0;
    engine::Sprite* background = nullptr;
    engine::Node* contentNode = nullptr;
    TMButton* trainButton = nullptr;

private:
    void drawSlot(int k);
    engine::Vec2 slotAt(int k) const;
    std::string pictureSheet_;
};

// The sage-art rules: four paragraphs on a panel; a tap on it closes it.
class MagicDetailPopup : public KTPopup {
public:
    using KTPopup::init;
    static MagicDetailPopup* create();
    bool init() override;
    void onClickBg() override { onClose(); }
    const char* typeName() const override { return "MagicDetailPopup"; }
};
