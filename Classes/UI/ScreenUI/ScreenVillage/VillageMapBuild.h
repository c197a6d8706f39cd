// One building slot of the village map: the building the player owns at that position
// (its animation by type and level stage, three level stars, the status icons of a
// business building, the bonus display of a battle building, the pet of the pet seat
// house) or an empty site showing the level that unlocks it. A tap collects a ready
// income or opens the ring menu, whose buttons enter the building's screen, build,
// upgrade, change the building or collect its energy or stamina item. A collection
// drops coins or boxes through the physics world onto the map's ground.
//
// A type or level without a row in the static building table reads 0 and empty texts.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/TMLayer.h"

class VillageMapBuild : public TMLayer, public MyAlertViewDelegate {
public:
    enum IconState { kNothingReady = 0, kIncomeReady = 1, kItemReady = 2 };
    // Ring menu items, in the order they can appear.
    enum MenuTag { kMenuEnter = 0, kMenuBuild = 1, kMenuUpgrade = 2, kMenuChange = 3, kMenuGetEffect = 4 };
    static constexpr int kDropTag = 100;
    static constexpr int kCoins = 20;
    static constexpr int kBoxes = 13;

    VillageMapBuild();
    ~VillageMapBuild() override;

    // What a slot is built from: its building in the player record (null: a free site) and
    // the level that opens it.
    struct SlotFacts {
        const Json::Value* record = nullptr;
        int requiredLevel = 0;
    };
    // Builds the slot for the position from the player record; true.
    virtual bool initBuilding(int position);
    // The same from facts the map has already worked out for every slot.
    bool initBuildingFrom(int position, const SlotFacts& facts);
    void AlertViewButtDown(MyAlertView* alert) override;
    virtual void _startTimer();
    virtual void drawIncomeOrEffectIconsForBizBuild();
    virtual void drawEffectForBattleBuild();
    virtual int getRequiredLevel();

    // The level stage of the animation: 1 to level 3, 2 to 6, 3 from 7; business
    // buildings from level 20 stage 4.
    static int stageFor(int type, int level);
    // Filled stars: 3 for the recruiting, gem and training houses, else the stage (at most 3).
    static int starsFor(int type, int level);
    // The static building table's row of a level (1-based); null when there is none.
    static const Json::Value& levelRow(int type, int level);
    // "Energy", or "Stamina" for a building whose first row says so.
    static const char* itemWord(int type);

    // Where the map centres on this slot: x less 20 (less 5 for the recruiting house).
    engine::Vec2 getReportedPosition() const;

    // ---- ring menu ----------------------------------------------------------------------
    void clicked();
    void removeMenu();
    void enter(engine::Object* sender);
    void build(engine::Object* sender);
    void upgrade(engine::Object* sender);
    void change(engine::Object* sender);
    void getEffect(engine::Object* sender);
    void _upgrade();
    bool ableToUpgrade() const;
    bool isAvailableEmptySlot() const;
    bool bizBuildCouldGetEffectItem() const { return iconState_ == kItemReady; }
    // The items the menu would show now, left to right.
    std::vector<int> menuItems() const;

    // ---- timers, pets, rains and messages ------------------------------------------------
    void _updateTimer(float dt);
    void _updateTimerForBiz(float dt);
    void monsterChanged(engine::Object* sender = nullptr);
    void emitCoin();
    void emitBox();
    void _emitCoin(float dt);
    void _emitBox(float dt);
    void removeCoin();
    void getIncomeResult(engine::Object* sender = nullptr);
    void userGotIncomeImmediately(engine::Object* buildId);
    void userGotEffectImmediately(engine::Object* buildId);
    void bizBuildStatusChanged(engine::Object* tagged);

    void onEnter() override;
    void onExit() override;

    int getSlotPosition() const { return position_; }
    int getBuildType() const { return type_; }
    int getBuildId() const { return buildId_; }
    int getIconState() const { return iconState_; }
    engine::Node* getBodyNode() const { return body_; }
    engine::Node* getIconNode() const { return icons_; }
    engine::Node* getDropLayer() const { return drops_; }
    engine::Node* getPetNode() const { return pet_; }
    BoFlash* getAnimation() const { return animation_; }
    engine::Sprite* getEmptySite() const { return emptySite_; }
    engine::Node* getMenu() const { return menu_; }
    engine::LabelTTF* getGoldLabel() const { return goldLabel_; }
    engine::LabelTTF* getItemLabel() const { return itemLabel_; }
    engine::LabelTTF* getBattleLabel() const { return battleLabel_; }
    bool isCoinPending() const { return coinPending_; }
    bool isBoxPending() const { return boxPending_; }
    const Json::Value& getRecord() const { return record_; }

    const char* typeName() const override { return "VillageMapBuild"; }

protected:
    int position_ = 0;
    int type_ = 0;
    int buildId_ = 0;
    int requiredLevel_ = 0;
    // Handed over by the map for a free site; -1: looked up in the level table.
    int handedLevel_ = -1;
    int iconState_ = kNothingReady;
    Json::Value record_;
    BoFlash* animation_ = nullptr;
    engine::Sprite* emptySite_ = nullptr;
    engine::Node* body_ = nullptr;
    engine::Node* pet_ = nullptr;
    engine::Node* icons_ = nullptr;
    engine::Node* drops_ = nullptr;
    engine::Node* menu_ = nullptr;
    engine::LabelTTF* goldLabel_ = nullptr;
    engine::LabelTTF* itemLabel_ = nullptr;
    engine::LabelTTF* battleLabel_ = nullptr;
    int coinsLeft_ = 0;
    int boxesLeft_ = 0;
    bool coinPending_ = false;
    bool boxPending_ = false;

private:
    void drawStars(int filled);
    void drawEmptySite();
    void layoutMenu(const std::vector<int>& items);
    void drawMenuPlates();
    // One falling coin or box from the drop layer.
    void dropPiece(const char* picture, float y);
    void pieceDone(engine::Node* piece);
    void tapIcon(engine::Object*) { clicked(); }
    // The recruiting, training, pet seat and gem screens.
    void enterFeature(int type);
};
