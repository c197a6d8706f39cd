// The contest bracket: six columns side by side (the 32 entrants, the last 16, 8, 4, the
// two finalists and the champion) on a content node that pages sideways and scrolls up
// and down. It opens on the column of the current round with the player's own entry
// marked and scrolled towards mid-screen, counts down to the end of the state and then
// asks for the bracket again ("eo") -- held back while the entry popup is open.
//
// Paging: pages 0, 1, 2 and 4 (page p puts column p at the left); page 3 is never shown,
// a swipe from page 2 goes to 4 and back.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"

class KTCsController;
class KTCsModel;

class KtCsArenaLayerCell : public engine::Node {
public:
    // The column of round r built from the round's entries (the model's, read in place).
    bool initCell(const Json::Value& entries, KTCsController* controller, KTCsModel* model, int r, float columnX,
                  float titleY, float rowSpacing, float pageWidth, const engine::Rect& touchRect);
    void updatePlayerWinState(int r);
    void MakeLeftView();
    // The own entry k marked; how far the content must move up to bring it to mid-screen.
    float getPosYNeedMove(int k);
    void onItemClicked(engine::Object* sender);

    // Entry i as the column shows it: the model's entry with its "player_win"; null once
    // the model's bracket was replaced after this column was built.
    Json::Value entryAt(int i) const;
    int entryCount() const;
    // Per entry: -1 unknown, 0 lost, 1 won.
    std::vector<int> wins;
    int count = 0;
    int round = 0;
    bool clickable = false;
    float columnX = 0;
    float runningY = 0;
    float rowSpacing = 0;
    float pageWidth = 0;
    engine::Node* title = nullptr;
    engine::Node* entriesNode = nullptr;
    std::vector<TMButton*> buttons;
    engine::Node* marker = nullptr;

private:
    // The round's entries where the model keeps them, valid while the stamp is the model's:
    // every rebuild reads them, none copies them.
    const Json::Value& source() const;
    const Json::Value* source_ = nullptr;
    uint64_t stamp_ = 0;
    KTCsController* controller_ = nullptr;
    KTCsModel* model_ = nullptr;
    engine::Rect touchRect_;
};

class KtCsArenaLayer : public KTLayer {
public:
    KtCsArenaLayer(KTCsController* controller, KTCsModel* model) : controller_(controller), model_(model) {}
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;
    const char* typeName() const override { return "KtCsArenaLayer"; }

    void updateDec();
    void updateUI(engine::Object* = nullptr);
    void refreshView();
    void autoSetPositon();
    void HorizontalMoveTo(int page, bool withScroll);
    void setCountDownWay();
    void updateCountDown(float = 0);
    void inPlayerView(engine::Object*);
    void outPLayerView(engine::Object* = nullptr);
    void onCloseBtnDown(engine::Object*);

    static constexpr float kDragFactor = 0.8f;

    engine::Node* content = nullptr;
    std::vector<engine::RefPtr<KtCsArenaLayerCell>> columns;
    engine::RefPtr<engine::Sprite> measure;
    engine::Sprite* headerBase = nullptr;
    engine::LabelTTF* titleLabel = nullptr;
    engine::LabelTTF* countDownLabel = nullptr;
    TMButton* backButton = nullptr;
    engine::Rect touchRect;
    float pageWidth = 0;
    int currentPage = 0;
    float contentX = 0;
    int dragMode = 0;
    engine::Vec2 touchStart, lastTouch;
    bool isMoving = false;
    float maxScrollY = 0;
    int startPage = 0;
    int ownRound = 0;
    float ownEntryScrollY = 0;
    bool playerViewOpen = false;
    bool refreshPending = false;
    bool isWaitingState = false;

private:
    void finishMove();
    void resetY();
    void endDrag();

    KTCsController* controller_ = nullptr;
    KTCsModel* model_ = nullptr;
};
