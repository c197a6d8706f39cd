// The daily sign-in calendar on the hub's popup stack: one face per day of the month's
// reward table, the days signed stamped, the day signed last revealed with the reward
// display while the model says a day was signed just now, and the make-up button with the
// make-ups left. It keeps nothing of its own: update() rebuilds the days and the labels
// from ReturnDayRewardData. At most one calendar is open (instance()).
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

class BoFlash;
class DotNumber;
class TMButton;

// One day: its face, a count label, the stamp or the grey marks, and an invisible button
// over the face.
class EverydayRewardCell : public engine::Node {
public:
    static EverydayRewardCell* create(int day);
    virtual bool initEverydayRewardCell(int day);

    // The index of the first element of the row's set (elements 0-3 in odd calendar months,
    // 4-7 in even ones) that holds a reward; the row's size when none does.
    static int getRewardType(const Json::Value& row, int month);
    // The month (1-12) of the current server time, in the device's local calendar.
    static int currentMonth();

    void thingButtDown(engine::Object* sender = nullptr);
    void getTodayNewReward();

    int getDay() const { return day_; }
    int getThingId() const { return thingId_; }
    int getCount() const { return count_; }
    engine::Node* getFace() const { return face_; }
    TMButton* getButton() const { return button_; }
    engine::Sprite* getStamp() const { return stamp_; }
    engine::LabelTTF* getCountLabel() const { return countLabel_; }
    engine::LabelTTF* getDayLabel() const { return dayLabel_; }
    const std::vector<engine::Sprite*>& getStars() const { return stars_; }

    const char* typeName() const override { return "EverydayRewardCell"; }

private:
    using engine::Node::init;
    int day_ = 0;
    int thingId_ = 0;
    int count_ = 0;
    engine::Node* face_ = nullptr;
    TMButton* button_ = nullptr;
    engine::Sprite* stamp_ = nullptr;
    engine::LabelTTF* countLabel_ = nullptr;
    engine::LabelTTF* dayLabel_ = nullptr;
    std::vector<engine::Sprite*> stars_;
};

class EverydayRewardLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kTouchPriority = -1;

    // A new calendar on the popup stack; one already open goes first.
    static EverydayRewardLayer* openDayReward();
    // The open calendar, or null.
    static EverydayRewardLayer* instance();

    ~EverydayRewardLayer() override;
    bool init() override;
    // Rebuilds the day cells, the signed-count label and the make-up button.
    using KTLayer::update;
    void update();

    void getRewardButtDown(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;
    void onEnter() override;
    void onExit() override;
    // A touch outside the panel closes the calendar; every touch is taken.
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    // Off the popup stack; on a first login the notices are asked for ("ma").
    void onClose() override;
    void closeOn(engine::Object* sender = nullptr) { onClose(); }

    engine::Sprite* getPanel() const { return panel_; }
    engine::LabelTTF* getSignedLabel() const { return signedLabel_; }
    engine::LabelTTF* getDateLabel() const { return dateLabel_; }
    TMButton* getMakeUpButton() const { return makeUpButton_; }
    BoFlash* getMakeUpAnimation() const { return makeUpAnimation_; }
    DotNumber* getMakeUpsDot() const { return makeUpsDot_; }
    const std::vector<EverydayRewardCell*>& getCells() const { return cells_; }

    const char* typeName() const override { return "EverydayRewardLayer"; }

private:
    engine::Sprite* panel_ = nullptr;
    engine::LabelTTF* dateLabel_ = nullptr;
    engine::LabelTTF* signedLabel_ = nullptr;
    TMButton* makeUpButton_ = nullptr;
    BoFlash* makeUpAnimation_ = nullptr;
    DotNumber* makeUpsDot_ = nullptr;
    engine::Node* cellsNode_ = nullptr;
    std::vector<EverydayRewardCell*> cells_;
    bool closed_ = false;
};
