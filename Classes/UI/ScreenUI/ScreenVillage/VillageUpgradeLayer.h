// The upgrade popup of a village building: the next level's icon, title, price and
// effect, and a lock with the player level it needs (none with the VIP privilege). Its
// button checks the currency and sends "bu"; a successful reply replaces the building
// (message 8), which closes the popup.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"

class VillageUpgradeLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kTitleTip = 51282;
    static constexpr int kLockTip = 50030;
    static constexpr const char* kLockAlert = "222";

    static VillageUpgradeLayer* create();
    void initVillageUpgradeLayer(int buildId);
    void upgrade(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;
    void refreshUI(engine::Object* sender = nullptr);
    void onClose() override;
    void onEnter() override;
    void onExit() override;

    // The icon's stage for the level after `level`.
    static int nextStage(int type, int level);
    // The number the description's markers are filled with.
    static int descriptionNumber(int type, const Json::Value& row);

    int getSlotPosition() const { return position_; }
    bool isLocked() const { return locked_; }
    int getLimit() const { return limit_; }
    int getPrice() const { return price_; }
    bool paysSilver() const { return silver_ >= 1; }
    const std::string& getIconName() const { return iconName_; }
    engine::LabelTTF* getTitleLabel() const { return title_; }
    engine::LabelTTF* getDescriptionLabel() const { return description_; }
    engine::Node* getLock() const { return lock_; }

    const char* typeName() const override { return "VillageUpgradeLayer"; }

private:
    void close();

    int position_ = 0;
    bool locked_ = false;
    int limit_ = 0;
    int silver_ = 0;
    int gold_ = 0;
    int price_ = 0;
    std::string iconName_;
    engine::LabelTTF* title_ = nullptr;
    engine::LabelTTF* description_ = nullptr;
    engine::Node* lock_ = nullptr;
};
