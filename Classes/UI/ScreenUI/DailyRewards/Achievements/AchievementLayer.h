// The achievements window: one of three tabs (daily, growth and companion tasks) as a list
// of cells, and on the daily tab the day-score strip with its reward boxes. It reads the
// achievement model on every redraw, asks for a tab's list when the tab is chosen, and
// redraws on every achievement reply. Its cells claim tasks, preview rewards and, through
// the go-to router, take the player to where a task advances.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"

class AchievementCell;
class MyScrollView;
namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class AchievementLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kDailyTab = 0;
    static constexpr int kGrowthTab = 1;
    static constexpr int kCompanionTab = 2;
    static constexpr int kTitleTag = 10101;
    // A box button's tag from this on previews instead of claiming.
    static constexpr int kPreviewTag = 1000;

    static AchievementLayer* create();
    // The window in the scene, if there is one.
    static AchievementLayer* openWindow();
    ~AchievementLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView*) override {}

    void refreshUI(engine::Object* sender = nullptr);
    void btnDown(engine::Object* sender);
    void setBtn();
    void makeScrollCell();
    void updataUpUi(bool withStrip);
    void updateBtnPoint();
    void seeReward(engine::Object* sender);
    void CloseLayer();

    // The daily rows listed, finished ones first, each in table order (row indexes).
    static std::vector<int> dailyRowsListed();

    const char* typeName() const override { return "AchievementLayer"; }

    MyScrollView* list = nullptr;
    TMButton* growthTabButton = nullptr;
    TMButton* dailyTabButton = nullptr;
    TMButton* companionTabButton = nullptr;
    engine::Sprite* allDone = nullptr;
    engine::Sprite* badgeDot = nullptr;
    engine::LabelTTF* badgeLabel = nullptr;
    int currentTab = kDailyTab;
    float leftMargin = 0;
    engine::Sprite* leftPanel = nullptr;
    engine::Node* strip = nullptr;
    float listHeight = 0;
    std::vector<AchievementCell*> cells;
    // The box buttons and their plate labels on the strip, in box order.
    std::vector<TMButton*> boxButtons;
    std::vector<engine::LabelTTF*> boxLabels;
};

// One task of the achievements window: its picture, title, description and progress, and
// the go, claim and reward buttons.
class AchievementCell : public engine::Layer, public MyAlertViewDelegate {
public:
    static AchievementCell* create();
    ~AchievementCell() override;
    bool init() override;
    void initWithType(int tab, int rowIndex, const Json::Value& row, const engine::Rect& visible, bool allDone);
    void setMyParent(AchievementLayer* window) { window_ = window; }
    engine::Size getCellSize() const;
    void setBtnTouchRect(const engine::Rect& rect);
    engine::Node* makeCell(int faceIndex, int thingId);
    void cellBtnDown(engine::Object* sender);
    void receiveBtnDown(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;
    void seeRewardDown(engine::Object* sender = nullptr);
    void goToBtnDown(engine::Object* sender = nullptr);

    // What the progress label reads, "%d/%d".
    std::string progressText() const;
    // Whether the claim button is the one shown.
    bool finished() const;

    const char* typeName() const override { return "AchievementCell"; }

    int tab = 1;
    int rowIndex = 0;
    int taskId = 0;
    int chainType = 0;
    int target = 0;
    int progress = 0;
    TMButton* goButton = nullptr;
    TMButton* claimButton = nullptr;
    TMButton* rewardButton = nullptr;
    // The daily cell's invisible preview area over its left part.
    TMButton* previewArea = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* stamp = nullptr;
    engine::LabelTTF* progressLabel = nullptr;
    engine::LabelTTF* titleLabel = nullptr;
    engine::LabelTTF* descLabel = nullptr;
    // Companion faces: the touch areas and the "not collected" veils, by face.
    std::vector<TMButton*> faceButtons;
    std::vector<bool> faceCollected;
    MyScrollView* faceRow = nullptr;

private:
    void buildDaily(const Json::Value& row);
    void buildGrowth(const Json::Value& row, bool allDone);
    void buildCompanion(const Json::Value& row);
    void placeButtons(bool rewardShown);
    // The progress text on the brush, and the title on its plate at (x, y) of the background.
    void addProgressLabel(engine::Sprite* brush);
    void addTitlePlate(const Json::Value& row, float x, float y);
    void releaseButtons();
    bool buttonsHeld_ = false;
    AchievementLayer* window_ = nullptr;  // not retained
    engine::Rect visible_;
    std::string shownProgress_;
    bool finished_ = false;
    Json::Value collected_;
};
