// A running coalition position battle seen from the attacking side, pushed by the position
// list reply ("lj"): the attacked coalition's defence positions with defender, level and up
// to three hero faces, the positions already held, the progress towards half of them, the
// time left, and the retreat. Each attack is a server-decided battle ("lz", battle mode
// 103); a won position is marked in place (message 154) without rebuilding the list, so the
// hero faces are built once per list. A retreat ("lh") or the pushed result closes it (155).
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelTTF.h"

class KTCoalitionAtkSoldiers : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr float kCellHeight = 90;
    static constexpr int kStampTag = 100;
    static constexpr int kHolderTag = 101;
    static constexpr int kHeroSlots = 3;
    // The battle mode of a position attack.
    static constexpr int kPositionMode = 103;

    static KTCoalitionAtkSoldiers* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void updatelayer();
    engine::Node* cellImg(int index);
    void attackButtDown(engine::Object* sender);
    void attackWinReturn(engine::Object* sender = nullptr);
    void retreatButtDown(engine::Object* sender = nullptr);
    void updateTime(float dt = 1.f);

    // Half the positions, rounded up.
    int positionsNeeded() const { return (static_cast<int>(targets.size()) + 1) / 2; }

    Json::Value targets;
    Json::Value hold;
    std::vector<engine::Node*> cells;
    engine::Node* listContainer = nullptr;
    MyScrollView* scroll = nullptr;
    engine::Sprite* cloud = nullptr;
    engine::LabelTTF* progressLabel = nullptr;
    engine::LabelTTF* timeLabel = nullptr;
    int timeLimit = 0;
    int tickCount = 0;
    int wonCount = 0;
    std::string countWords;  // the count's words and their colon, read with the list

    const char* typeName() const override { return "KTCoalitionAtkSoldiers"; }

private:
    void showProgress();
    void battleEnded(engine::Object* sender);
    void markHeld(engine::Node* cell, int index, const std::string& holder);
};
