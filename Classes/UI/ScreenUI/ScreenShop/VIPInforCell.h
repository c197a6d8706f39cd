// One bar of the VIP screen's accordion: the privileges of one VIP level. Folded it shows
// the level, its free level and, on the next level's bar, how much more top-up reaches it;
// unfolded it lists the level's privileges and a top-up button.
#pragma once

#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"

class VIPInforCell : public engine::Layer {
public:
    static constexpr float kFoldedHeight = 70;
    static constexpr float kUnfoldedHeight = 240;
    static constexpr float kFoldedBox = 30;
    static constexpr float kUnfoldedBox = 200;
    // More lines than this shrink the privilege text.
    static constexpr int kRoomyLines = 7;

    // Null when init fails. The screen is the top-up button's target (not retained: the
    // screen owns the list that holds the cell).
    static VIPInforCell* create(int vipLevel, engine::Node* screen);
    virtual bool init(int vipLevel, engine::Node* screen);

    // 1 unfolds, 0 folds.
    void changeBarInfor(int unfold);
    void drawVipInfor();
    bool isUnfolded() const { return bar && bar->getContentSize().height > kFoldedHeight; }

    const char* typeName() const override { return "VIPInforCell"; }

    engine::NineSliceSprite* bar = nullptr;
    int vipLevel = 0;
    engine::Node* screen = nullptr;
    engine::Sprite* giftIcon = nullptr;
    engine::LabelBMFont* levelLabel = nullptr;
    engine::LabelTTF* freeLevelText = nullptr;
    engine::LabelTTF* nextLevelText = nullptr;
    engine::NineSliceSprite* detailsBox = nullptr;
    engine::LabelTTF* hint = nullptr;
    engine::Layer* detailsLayer = nullptr;
    engine::MenuItem* topUpItem = nullptr;

private:
    void place();
};
