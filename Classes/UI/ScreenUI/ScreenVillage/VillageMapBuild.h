// One building slot of the village map: the building the player owns at that position
// (its animation by type and level stage, three level stars, the status icons of a
// business building) or an empty site showing the level that unlocks it.
//
// This build draws the slot and a business building's status icons; the timers, the
// battle buildings' effect display, the pet, the coin and box rain and the ring menu come
// with the village itself.
#pragma once

#include <json/json.h>

#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/Sprite.h"
#include "framework/TMLayer.h"

class VillageMapBuild : public TMLayer, public MyAlertViewDelegate {
public:
    enum IconState { kNothingReady = 0, kIncomeReady = 1, kItemReady = 2 };

    VillageMapBuild();
    ~VillageMapBuild() override;

    // Builds the slot for the position from the player record; true.
    virtual bool initBuilding(int position);
    void AlertViewButtDown(MyAlertView* alert) override {}
    virtual void _startTimer() {}
    virtual void drawIncomeOrEffectIconsForBizBuild();
    virtual void drawEffectForBattleBuild() {}
    virtual int getRequiredLevel();

    // The level stage of the animation: 1 to level 3, 2 to 6, 3 from 7; business
    // buildings from level 20 stage 4.
    static int stageFor(int type, int level);
    // Filled stars: 3 for the recruiting, gem and training houses, else the stage (at most 3).
    static int starsFor(int type, int level);

    int getSlotPosition() const { return position_; }
    int getBuildType() const { return type_; }
    int getBuildId() const { return buildId_; }
    int getIconState() const { return iconState_; }
    engine::Node* getBodyNode() const { return body_; }
    engine::Node* getIconNode() const { return icons_; }
    BoFlash* getAnimation() const { return animation_; }
    engine::Sprite* getEmptySite() const { return emptySite_; }
    const Json::Value& getRecord() const { return record_; }

    const char* typeName() const override { return "VillageMapBuild"; }

protected:
    int position_ = 0;
    int type_ = 0;
    int buildId_ = 0;
    int requiredLevel_ = 0;
    int iconState_ = kNothingReady;
    Json::Value record_;
    BoFlash* animation_ = nullptr;
    engine::Sprite* emptySite_ = nullptr;
    engine::Node* body_ = nullptr;
    engine::Node* pet_ = nullptr;
    engine::Node* icons_ = nullptr;
    engine::Node* drops_ = nullptr;

private:
    void drawStars(int filled);
    void drawEmptySite();
};
