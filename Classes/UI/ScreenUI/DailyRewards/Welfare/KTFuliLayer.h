// The welfare window: the first fourteen days with a tick on each day the player topped
// up, the entrances of the 70 % and the 50 % shop with what each still needs or whether it
// is open or closed, a countdown to each open shop's end, a top-up button and a help
// button. A new window for every "xa" reply; it reads the model only while it is built
// and on its one-second timer.
#pragma once

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Node.h"

class TMTouchableSpriteSimple;

// One day of the two rows.
class KTFuliDayCell : public engine::Node {
public:
    static KTFuliDayCell* create(int day, bool toppedUp);
    virtual bool init(int day, bool toppedUp);
    engine::Sprite* getTick() const { return tick_; }
    engine::LabelTTF* getLabel() const { return label_; }
    const char* typeName() const override { return "KTFuliDayCell"; }

private:
    using engine::Node::init;
    engine::Sprite* tick_ = nullptr;
    engine::LabelTTF* label_ = nullptr;
};

// The welfare help: five tips in a scrolling list.
class KTFuliReadmeView : public KTPopup {
public:
    static constexpr int kTips = 5;

    static KTFuliReadmeView* create();
    bool init() override;
    const char* typeName() const override { return "KTFuliReadmeView"; }

private:
    using KTPopup::init;
};

class KTFuliLayer : public KTLayer {
public:
    // The window, autoreleased; null (and nothing left behind) when it cannot be built.
    static KTFuliLayer* create();

    bool init() override;

    void rechargeButtDown(engine::Object* sender = nullptr);
    // The shop entrances: the model's current shop, then "xc".
    void sevenButtDown(engine::Object* sender = nullptr);
    void fiveButtDown(engine::Object* sender = nullptr);
    void readmeButtDown(engine::Object* sender = nullptr);
    // A shop's notice in the node, which is emptied first and takes its content's width:
    // with days still missing "50469, the days, 50476", else the open (50477) or closed
    // (50478) notice.
    static void makeTip(engine::Node* node, int missingDays, int endTime);
    // Every second: each running clock shows its shop's time left; a shop whose end has
    // passed loses its caption and clock and shows the closed notice.
    void coundDown(float dt = 0);

    // Each countdown's caption and clock exist only while that shop's countdown runs.
    engine::Node* seventyCaption = nullptr;
    engine::Node* fiftyCaption = nullptr;
    engine::LabelBMFont* seventyClock = nullptr;
    engine::LabelBMFont* fiftyClock = nullptr;
    engine::Node* seventyNotice = nullptr;
    engine::Node* fiftyNotice = nullptr;

    TMButton* getRechargeButton() const { return rechargeButton_; }
    TMTouchableSpriteSimple* getSeventyEntrance() const { return seventyEntrance_; }
    TMTouchableSpriteSimple* getFiftyEntrance() const { return fiftyEntrance_; }
    TMButton* getHelpButton() const { return helpButton_; }
    const std::vector<KTFuliDayCell*>& getDays() const { return days_; }

    const char* typeName() const override { return "KTFuliLayer"; }

private:
    // The entrance, its notice, and its caption and clock while the shop is open.
    TMTouchableSpriteSimple* makeShop(const char* picture, float y, int missingDays, int endTime,
                                      engine::SelCallFuncO action, engine::Node*& notice, engine::Node*& caption,
                                      engine::LabelBMFont*& clock);
    // Updates one clock; false once its shop has closed (caption and clock gone).
    bool tick(engine::Node*& caption, engine::LabelBMFont*& clock, engine::Node* notice, int endTime);

    TMButton* rechargeButton_ = nullptr;
    TMTouchableSpriteSimple* seventyEntrance_ = nullptr;
    TMTouchableSpriteSimple* fiftyEntrance_ = nullptr;
    TMButton* helpButton_ = nullptr;
    std::vector<KTFuliDayCell*> days_;
};
