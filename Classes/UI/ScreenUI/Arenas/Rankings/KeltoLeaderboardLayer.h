// The player rankings: fame (the rank battle, "sr" 0), looting (the silver looted today,
// "sr" 1) and teams ("yi"). The top ten players of the fame tab and the top ten teams can
// be visited; a line at the bottom shows the player's own place. Every message 10 draws
// the current tab again from the ranking model.
#pragma once

#include <json/json.h>

#include <string>

#include "Classes/widgets/KTLayer.h"

class TMButton;
namespace engine {
class LabelTTF;
}

class KeltoLeaderboardLayer : public KTLayer {
public:
    static constexpr int kNoPlace = 101;
    static constexpr int kVisitedPlaces = 10;
    static constexpr float kRowHeight = 65.f;

    static KeltoLeaderboardLayer* create() { return engine::createAutoreleased<KeltoLeaderboardLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onClose() override;
    const char* typeName() const override { return "KeltoLeaderboardLayer"; }

    void _onZhanShenSwitchOn(engine::Object* = nullptr);
    void _onMingDaoSwitchOn(engine::Object* = nullptr);
    void _onZhanDuiSwitchOn(engine::Object* = nullptr);
    void _onGetLeaderboardSuccess(engine::Object* = nullptr);
    void showArenaManagerLayer(engine::Object* = nullptr);
    void _onVisitUser(engine::Object* sender);
    void _onVistiTeam(engine::Object* sender);
    void _drawTab(int type);

    // The 1-based place of the player's last row in a player ranking; 101 when absent.
    static int ownPlace(const Json::Value& rows, int userId);
    // The bottom line of a tab.
    static std::string ownLine(int type);

    engine::Sprite* titleSprite = nullptr;
    TMButton* fameButton = nullptr;
    TMButton* lootButton = nullptr;
    TMButton* teamButton = nullptr;
    int currentType = 0;
    engine::Node* myRankNode = nullptr;
    engine::LabelTTF* myRankLabel = nullptr;
    MyScrollView* listView = nullptr;
    int visitTeamIndex = 0;

private:
    void switchButtons();
    void requestLeaderboardData();
    void makeLeaderboardCell(int row, int rank, int userId, int level, const std::string& name, int looted);
    void makeTeamCell(int row);
    void addPlace(engine::Node* row, int rank);
    bool visitPending_ = false;
};
