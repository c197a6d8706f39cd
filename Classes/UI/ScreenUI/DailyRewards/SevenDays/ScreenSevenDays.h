// The seven-day reward popup: one row per day of the configuration "7dayhappy" with the
// day's reward faces and its claim button or stamp, in a list scrolled to the first day
// that can be claimed. A claim ("db") comes back as message 123; message 122 closes the
// popup. A tap on a face (not a drag) opens the thing's detail; a tap outside the list's
// band closes the popup.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyScrollViewDelegate.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class MyScrollView;
class ScreenSevenDays;
class TMButton;

// One day's row; init rebuilds it in place.
class SevenDaysCell : public engine::Layer {
public:
    static SevenDaysCell* create(int day, ScreenSevenDays* popup);
    virtual bool init(int day, ScreenSevenDays* popup);
    // The day's entries: gold, silver, then its hero cards and items, each
    // {"index", "count", "type"}.
    static Json::Value rewardJson(int day);
    void lingquButtDown(engine::Object* sender = nullptr);

    int getDay() const { return day_; }
    int getState() const { return state_; }
    engine::Layer* getContent() const { return content_; }
    engine::Sprite* getBackground() const { return background_; }
    TMButton* getClaimButton() const { return claimButton_; }
    engine::Sprite* getStamp() const { return stamp_; }
    // The faces, in entry order.
    const std::vector<engine::Node*>& getFaces() const { return faces_; }
    const Json::Value& getEntries() const { return entries_; }

    const char* typeName() const override { return "SevenDaysCell"; }

private:
    using engine::Layer::init;
    int day_ = 0;
    int state_ = 2;
    ScreenSevenDays* popup_ = nullptr;  // the popup holds the cell
    engine::Layer* content_ = nullptr;
    engine::Sprite* background_ = nullptr;
    TMButton* claimButton_ = nullptr;
    engine::Sprite* stamp_ = nullptr;
    std::vector<engine::Node*> faces_;
    Json::Value entries_;
};

class ScreenSevenDays : public KTPopup, public MyScrollViewDelegate {
public:
    static constexpr int kTouchPriority = -1;
    static constexpr float kRowExtent = 85;
    static constexpr float kDragSlop = 2;

    // A new popup on the popup stack (owned by it).
    static ScreenSevenDays* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onClose() override;
    void closeOn(engine::Object* sender = nullptr) { onClose(); }

    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    // Opens the detail of the face under the world point; false when none is there.
    bool checkCollide(const engine::Vec2& world);
    // Message 123: the claimed day is stamped, the configured gold and silver added and the
    // cards and items shown.
    void returnSucess(engine::Object* sender = nullptr);
    void scrollViewDidScroll(MyScrollView*) override {}

    MyScrollView* getList() const { return list_; }
    const std::vector<SevenDaysCell*>& getCells() const { return cells_; }
    engine::Sprite* getUpperLine() const { return upperLine_; }
    engine::Sprite* getLowerLine() const { return lowerLine_; }

    const char* typeName() const override { return "ScreenSevenDays"; }

private:
    using KTPopup::init;
    MyScrollView* list_ = nullptr;
    std::vector<SevenDaysCell*> cells_;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* upperLine_ = nullptr;
    engine::Sprite* lowerLine_ = nullptr;
    engine::Vec2 touchStart_;
    bool moved_ = false;
    bool closed_ = false;
};
