// The friends screen: five tabs (friends with the daily energy gifts and spar results,
// friend requests, enemies, blocked players, player search), each list drawn afresh from
// the friends model. The screen sends the friend actions and finishes each when the
// server's answer arrives as a message. The model opens it when an "fl" reply arrives
// while it is not open; its back button pops it.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/EditBox.h"
#include "engine/LabelTTF.h"

class DotNumber;
class MyScrollView;

class KTSocialLayer : public KTLayer, public engine::EditBoxDelegate, public MyAlertViewDelegate {
public:
    enum Tab { kFriends = 0, kRequests = 1, kEnemies = 2, kBlocked = 3, kSearch = 4 };
    static constexpr float kRowHeight = 100.f;
    static constexpr float kFriendRowHeight = 130.f;

    static KTSocialLayer* create();
    // The open screen, or null.
    static KTSocialLayer* existing();
    ~KTSocialLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void scrollViewDidScroll(MyScrollView* view) override;
    void scrollViewDidMove(MyScrollView* view) override;
    void AlertViewButtDown(MyAlertView* alert) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    // ---- tabs and lists ---------------------------------------------------------------------
    void onTabClick(engine::Object* sender);
    void onSearch(engine::Object* sender = nullptr);
    void openTab(int tab);
    void _updateTabStatus();
    void _updateTopInfo();
    void _drawTab(engine::Object* sender = nullptr);

    // ---- rows (KTSocialLayerCells.cpp) --------------------------------------------------------
    engine::Node* _makeFriendCell(int index);
    engine::Node* _makeRequestCell(int index);
    engine::Node* _makeEnemyCell(int index);
    engine::Node* _makeDefriendCell(int index);
    engine::Node* _makeSearchResultCell(int index);

    // ---- row actions ------------------------------------------------------------------------
    void onFriendCellClick(engine::Object* sender);
    void onZengsongBtnClick(engine::Object* sender);
    void onJieshouBtnClick(engine::Object* sender);
    void onEnemyCellClick(engine::Object* sender);
    void onRequestAccept(engine::Object* sender);
    void onRequestDecline(engine::Object* sender);
    void deleteDefriendBtnDown(engine::Object* sender);
    void onSendFriendRequestFromSearchResult(engine::Object* sender);
    void onLeaveMessage(engine::Object* sender);
    void onAutoGiveClick(engine::Object* sender = nullptr);
    void onAutoGetClick(engine::Object* sender = nullptr);

    // ---- answers ----------------------------------------------------------------------------
    void onSocialActionSuccess(engine::Object* sender = nullptr);
    void onReadAllRequestSuccess(engine::Object* sender = nullptr);
    void onTargetFriendsFull(engine::Object* sender = nullptr);
    void onMyFriendsFull(engine::Object* sender = nullptr);
    void onFightSuccess(engine::Object* sender = nullptr);
    void giveSuccess(engine::Object* sender = nullptr);
    void receiveSuccess(engine::Object* sender = nullptr);
    void autoGiveSuccess(engine::Object* sender = nullptr);
    void autoReceiveSuccess(engine::Object* sender = nullptr);

    // ---- read by tests and walks ------------------------------------------------------------
    int getCurrentTab() const { return currentTab_; }
    TMTouchableSpriteSimple* getTab(int i) const { return i >= 0 && i < 5 ? tabs_[i] : nullptr; }
    engine::LabelTTF* getCountLabel() const { return countLabel_; }
    MyScrollView* getList() const { return list_; }
    engine::EditBox* getSearchBox() const { return searchBox_; }
    TMButton* getSearchButton() const { return searchBtn_; }
    DotNumber* getRequestDot() const { return requestDot_; }
    engine::Node* getBottomPanel() const { return bottomPanel_; }
    TMButton* getGiveAllButton() const { return giveAllBtn_; }
    TMButton* getReceiveAllButton() const { return receiveAllBtn_; }
    engine::Node* getPullHint() const { return pullHint_; }
    engine::Node* getPullArrow() const { return pullArrow_; }
    bool isRefreshArmed() const { return isRefreshArmed_; }
    // The rows of the list in drawing order.
    std::vector<engine::Node*> rows() const;
    const std::vector<TMButton*>& acceptButtons() const { return acceptButtons_; }
    const std::vector<TMButton*>& declineButtons() const { return declineButtons_; }
    const std::vector<TMButton*>& applyButtons() const { return applyButtons_; }

    const char* typeName() const override { return "KTSocialLayer"; }

private:
    // The row's index from the touched node's tag; -1 when the sender carries none.
    static int indexOf(engine::Object* sender);
    // A row's common labels: name, VIP, level and rank, and the hero heads.
    void addPlayerLabels(engine::Node* row, const Json::Value& entry, engine::Vec2 name, engine::Vec2 vip,
                         float headsY);
    // A row button of sprite frames whose touch counts only inside the list.
    TMButton* rowButton(const char* frame, engine::SelCallFuncO selector, int index);
    void limitToList(TMTouchableSpriteSimple* node) const;
    // The friend entry of friendRow_, or null once it left the list.
    Json::Value* friendOfRow();

    TMTouchableSpriteSimple* tabs_[5] = {};
    engine::LabelTTF* countLabel_ = nullptr;
    MyScrollView* list_ = nullptr;
    engine::Node* enemyRow_ = nullptr;
    DotNumber* requestDot_ = nullptr;
    int pendingRow_ = -1;
    std::vector<TMButton*> acceptButtons_, declineButtons_, applyButtons_;
    engine::EditBox* searchBox_ = nullptr;
    TMButton* searchBtn_ = nullptr;
    engine::Node* pullArrow_ = nullptr;
    engine::Node* pullHint_ = nullptr;
    bool isRefreshArmed_ = false;
    int nameLengthMin_ = 0, nameLengthMax_ = 0;
    int currentTab_ = kFriends;
    int friendRow_ = -1;  // the index of the friends-tab row touched last
    engine::Node* bottomPanel_ = nullptr;
    TMButton* giveAllBtn_ = nullptr;
    TMButton* receiveAllBtn_ = nullptr;
    int blockedRow_ = -1;
};
