// The level gift screen: two linked horizontal lists over the levels 1-150 that carry a
// pack. Above, one pack icon per level, drawn larger the nearer it stands to the screen's
// middle; below, one card per pack with its contents and its state (locked, claimable,
// claimed). Scrolling either list brings the other to the same pack. Claiming sends "ur";
// its reply (message 46) shows what was received and rebuilds both lists on the claimed
// pack.
#pragma once

#include <json/json.h>

#include <string>

#include "Classes/widgets/KTLayer.h"
#include "engine/Sprite.h"

class MyScrollView;

// A pack icon of the upper list; every frame it scales with its distance from the
// screen's middle: 1.2 there, 0.7 at the edges and beyond.
class KTLevelupRewardUpperCell : public engine::Sprite {
public:
    static KTLevelupRewardUpperCell* create(const char* frameName);
    void update(float dt) override;
    // The scale of an icon whose left edge stands at world x, on a screen W wide.
    static float scaleAt(float worldX, float iconWidth, float screenWidth);

    const char* typeName() const override { return "KTLevelupRewardUpperCell"; }
};

class KTLevelupRewardLayer : public KTLayer {
public:
    static constexpr int kLevels = 150;
    static constexpr float kUpperExtent = 66;
    static constexpr float kLowerExtent = 160;
    enum State { kClaimed = 0, kClaimable = 1, kLocked = 2 };

    static KTLevelupRewardLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void scrollViewDidScroll(MyScrollView* view) override;

    // Rebuilds both lists from the level table and the player record.
    void refreshUI();
    // Locked while the player is below the level; claimable when the record offers the
    // pack (the same rule as the launcher's count); claimed otherwise.
    static int statusOfRewards(int level);
    // The claim button: the lists will open on this pack; "ur" with the level.
    void getReward(engine::Object* sender);
    // Message 46: the reward display (when something came), then the lists again.
    void userGotLevelupRewards(engine::Object* sender = nullptr);

    int getPackCount() const { return packCount; }
    int getPageIndex() const { return pageIndex; }
    MyScrollView* getUpperList() const { return upperList_; }
    MyScrollView* getLowerList() const { return lowerList_; }
    engine::Sprite* getHeader() const { return header_; }

    const char* typeName() const override { return "KTLevelupRewardLayer"; }

private:
    void addCellForUpperScrollView(int level, const Json::Value& reward);
    void addCellForBottomScrollView(int level, const Json::Value& reward);
    engine::Sprite* getUpperCell(int level);
    engine::Sprite* getBottomCell(int level, const Json::Value& reward);

    int packCount = 0;
    int pageIndex = 0;
    bool firstRefresh = true;
    std::string statusChars;
    engine::Sprite* header_ = nullptr;
    engine::Node* content_ = nullptr;
    MyScrollView* upperList_ = nullptr;
    MyScrollView* lowerList_ = nullptr;
    int firstPackLevel_ = 0;
    int lastPackLevel_ = 0;
};
