// The qualifier list: an entrant's opponents with challenge buttons, or a watcher's
// standings with visit buttons, rebuilt from the model on every "eb" or "el" reply. After
// each refreshed build the refresh button rests for three seconds; the list closes itself
// (and every popup) when the qualifier's countdown ends.
#pragma once

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsModel.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"
#include "framework/TMLayer.h"

class KTCsController;
class MyScrollView;
class KTCsQuarterfinalView;

class KTCsQuarterfinalCellView : public engine::Node {
public:
    bool init(const Participants& p, const engine::Rect& listRect, bool entrant);
    void onChallengeButtDown(engine::Object*);
    void onVisitButtDown(engine::Object*);

    KTCsQuarterfinalView* listView = nullptr;
    std::string playerId;
    int rank = 0;
    TMButton* actionButton = nullptr;
    std::vector<engine::Node*> faces;
    engine::Node* badge = nullptr;
};

class KTCsQuarterfinalView : public TMLayer {
public:
    const char* typeName() const override { return "KTCsQuarterfinalView"; }
    virtual bool init(KTCsController* controller, KTCsModel* model);
    void updateCells(bool refreshed);
    void updateCountDown(float = 0);
    void updateButtonCountDown(float = 0);
    void onRefreshButtDown(engine::Object*);
    void challengePlayer(const std::string& playerId, int rank);
    void visitPlayer(const std::string& playerId);
    void onClose(engine::Object* = nullptr);
    bool ccTouchBegan(engine::Touch*, engine::TouchEvent*) override { return true; }
    void removeFromParentAndCleanup(bool cleanup) override;

    MyScrollView* scrollView = nullptr;
    TMButton* refreshButton = nullptr;
    engine::LabelTTF* coolDownLabel = nullptr;
    int refreshCoolDownEnd = 0;
    engine::LabelTTF* staminaLabel = nullptr;
    engine::LabelTTF* rankLabel = nullptr;
    engine::Node* countDownLabel = nullptr;
    engine::Node* emptyPicture = nullptr;
    std::vector<KTCsQuarterfinalCellView*> cells;

    static constexpr int kRefreshRestSeconds = 3;

private:
    KTCsController* controller_ = nullptr;
    KTCsModel* model_ = nullptr;
};
