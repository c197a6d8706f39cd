// The VIP screen: the player's VIP level and the top-up towards the next level, the daily
// reward panel (a VIP player claims pet fragments once a day with "gs") and an accordion
// of one bar per VIP level; a tap on a bar unfolds its privileges and a top-up button.
// One instance while it is shown (made on first use, forgotten when the screen stack lets
// it go).
#pragma once

#include <vector>

#include "Classes/UI/ScreenUI/ScreenShop/VIPInforCell.h"
#include "Classes/widgets/KTLayer.h"
#include "engine/NineSliceSprite.h"
#include "framework/KTShared.h"
#include "framework/TMButton.h"
#include "framework/TMProgressBar.h"

class MyScrollView;

class ScreenVIP : public KTLayer, public KTSharedScreen<ScreenVIP> {
public:
    using KTSharedScreen<ScreenVIP>::shared;
    using KTSharedScreen<ScreenVIP>::existing;
    static constexpr float kItemSize = 85;
    // How far the bars under an unfolded one move down.
    static constexpr float kUnfoldShift = VIPInforCell::kUnfoldedHeight - VIPInforCell::kFoldedHeight;
    static constexpr float kDragSlop = 2;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    void receiveBg(engine::Object* sender = nullptr);
    void receiveButtDown(engine::Object* sender = nullptr);
    void checkTouchWhichBar();
    void updateBar();
    void priceButtDown(engine::Object* sender = nullptr);

    // The progress bar's maximum: the next level's threshold; at the top level, which has
    // no next one, the level's own, so the bar shows full.
    static int progressMaximum(int vipLevel);

    const char* typeName() const override { return "ScreenVIP"; }

    // Cell i shows VIP level i; cell 0 exists but stays hidden.
    std::vector<engine::RefPtr<VIPInforCell>> cells;
    engine::LabelBMFont* levelLabel = nullptr;
    TMProgressBar* progressBar = nullptr;
    engine::Layer* rewardLayer = nullptr;
    engine::NineSliceSprite* rewardPanel = nullptr;
    TMButton* claimButton = nullptr;
    MyScrollView* list = nullptr;
    int selectedBar = -1;
    int previousBar = 0;
    engine::Vec2 touchPoint;
    bool dragged = false;

private:
    friend class KTShared<ScreenVIP, KTSharedKind::Screen>;
    ScreenVIP() = default;
    ~ScreenVIP() override = default;
};
