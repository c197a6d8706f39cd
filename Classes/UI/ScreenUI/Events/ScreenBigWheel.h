// The lucky wheel's screen: the reward cells around the prize pool, the pool's gold, the
// time left, the price of a shot, the player's gold, the one-shot and ten-shot buttons,
// the details button (the rank popup) and the ticker of big wins.
//
// One shot spins a highlight around the cells, slow, fast, slow, for three to four laps,
// until it stops on the cell of the reward, then flies that cell's face into the centre;
// while it spins the three buttons and the hub's bottom menu are off. Ten shots open the
// result panel. The wheel's position is the model's, so a reopened screen shows the cell
// where the last spin ended. Made by the model's "ah" reader; one at a time.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"

class MyScrollView;
class PageOfCard;

class ScreenBigWheel : public KTLayer {
public:
    // The spin's pace: its three intervals are 0.6, 0.4 and 0.08 over it.
    static constexpr float kFactor = 4.0f;

    static ScreenBigWheel* create();
    // The wheel screen in the scene, if there is one.
    static ScreenBigWheel* openScreen();
    ~ScreenBigWheel() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void scrollViewDidScroll(MyScrollView* view) override;

    void startButtDown(engine::Object* sender = nullptr);
    void shilianfaButtDown(engine::Object* sender = nullptr);
    void rankButtDown(engine::Object* sender = nullptr);
    // A cell's info button, tagged with its thing id: the handbook view of the thing.
    void itemClicked(engine::Object* button);

    void startReceiveOk(engine::Object* sender = nullptr);
    void updatePoolGold(engine::Object* sender = nullptr);
    void updatePushInfor(engine::Object* sender = nullptr);
    // Message 158: the wheel's own activity closed (tag 2) closes the screen.
    void activityFinished(engine::Object* ended);
    void updateCountDownTime(float dt = 0);
    void wheelRunning(float dt = 0);
    // Another entry reply while open: the time left and the pool again.
    void refreshState();

    // Per cell [x, y] on the wheel layer, from the base table's [column, row] pairs.
    Json::Value getWheelCellPosJson() const;
    // Steps of a spin from cell `from` to cell `to` on a wheel of `cells` cells: three
    // laps and the way to the target (four laps less the way back when it lies behind).
    static int getNeedStepsToNext(int from, int to, int cells);
    int getNeedStepsToNext(int from, int to) const { return getNeedStepsToNext(from, to, cellCount()); }
    void getRewardIconFly();
    void showOneShotResult();
    engine::Node* pushCell(int line);

    // The count label of a thing's icon: "x%i", or thousands "x%ik" above 9999; none (empty)
    // for a count of one or less.
    static std::string countText(int count);

    int cellCount() const { return static_cast<int>(cells.size()); }
    bool isSpinning() const { return spinning; }

    const char* typeName() const override { return "ScreenBigWheel"; }

    // ---- state (read by the tests) ---------------------------------------------------------
    Json::Value cellPositions{Json::arrayValue};
    Json::Value cellRewards{Json::arrayValue};
    Json::Value tickerLines{Json::arrayValue};
    Json::Value tenShotRewards{Json::arrayValue};
    int pricePerShot = 0;
    int targetCell = -1;
    int startCell = 0;
    int stepsToRun = 0;
    int stepsDone = 0;
    // The cell whose selection frame shows; -1 for none.
    int shownCell = -1;
    float tickInterval = 0.f;
    long secondsLeft = 0;
    bool spinning = false;

    TMButton* oneShotButton = nullptr;
    TMButton* tenShotButton = nullptr;
    TMButton* detailsButton = nullptr;
    engine::Layer* wheelLayer = nullptr;
    engine::Layer* flyLayer = nullptr;
    engine::Layer* tickerHolder = nullptr;
    MyScrollView* tickerView = nullptr;
    engine::Sprite* tickerBackground = nullptr;
    engine::Sprite* centrePicture = nullptr;
    engine::LabelBMFont* poolLabel = nullptr;
    engine::LabelTTF* countdownLabel = nullptr;
    engine::LabelTTF* priceLabel = nullptr;
    std::vector<PageOfCard*> cells;

private:
    void buildCells();
    void highlight(int cell, bool pop);
    void setButtonsOn(bool on);
    void rescheduleSpin(float interval);
    void backToIdle();
    bool eventOver() const { return secondsLeft < 0; }
};
