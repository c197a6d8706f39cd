// The own team's roster in battle order, with the formations of each member. The captain
// (the member whose id is the team's) changes the order, removes members, invites and
// disbands; any other member may leave. Everybody opens the personal formations.
#pragma once

#include <utility>
#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"

class TMButton;

// The handlers take an engine::Object* because buttons and the message manager call them through
// that signature; those with a default argument can also be called directly.
class KTArenaManageLayer : public KTLayer, public MyAlertViewDelegate {
public:
    // Checked only before an invitation is requested; makeContent draws as many rows as the data
    // holds.
    static constexpr int kMaxMembers = 3;

    static KTArenaManageLayer* create() { return engine::createAutoreleased<KTArenaManageLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;
    const char* typeName() const override { return "KTArenaManageLayer"; }

    void onTabClick(engine::Object* sender);
    void makeContent(engine::Object* = nullptr);
    void updateUpUI();
    void teamMemberOperate(engine::Object* sender);
    void exchangePostionBtnDown(engine::Object* sender);
    void removeMemberBtnDown(engine::Object* sender);
    void inviteBtnDown(engine::Object* sender);
    void deleteTeamBtnDown(engine::Object* sender);
    void existTeamBtnDown(engine::Object* sender);
    void personalManageBtnDown(engine::Object* sender);
    void ShowInviteLayer(engine::Object* = nullptr);
    void delteTeamDone(engine::Object* = nullptr);
    void existTeamDone(engine::Object* = nullptr);
    void exchangeMemberPosDone(engine::Object* = nullptr);
    void removeMemberDone(engine::Object* = nullptr);

    // Set in init, before any row or action button is made.
    bool isCaptain = false;
    int currentTab = 0;
    TMButton* attackTab = nullptr;
    TMButton* defenceTab = nullptr;
    TMButton* personalButton = nullptr;
    TMButton* inviteButton = nullptr;
    TMButton* deleteButton = nullptr;
    TMButton* leaveButton = nullptr;
    engine::Node* bannerNode = nullptr;
    engine::Sprite* titleBar = nullptr;
    engine::Sprite* buttonBar = nullptr;
    MyScrollView* listView = nullptr;
    // Filled for the captain only, one entry per row in row order. The pointers belong to nodes
    // inside listView and are valid until the next makeContent.
    std::vector<TMButton*> swapButtons;
    std::vector<engine::Node*> highlights;
    // Row number of the last tapped member, counted from 0.
    int selectedIndex = 0;
    int swapTarget = 0;
    // A player id, not a row; kept from the tap on remove until the server has confirmed.
    int removeId = 0;

private:
    void makePlayerCell(int row);
    // Selected row and target row of the last swap request, read when its answer arrives.
    std::pair<int, int> sentSwap_{0, 0};
};
