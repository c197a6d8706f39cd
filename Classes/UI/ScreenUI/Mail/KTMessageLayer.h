// The message box: five tabs (fight reports, normal messages paged eight to a page,
// coalition join applications with a batch refusal, country-war alliance proposals, arena
// team invitations), each a list of rows whose tap opens that kind of message's menu, and
// red dots with the unread or pending counts. Made anew by every mailbox reply.
//
// Mail texts and player names are other players' text: they are only ever filled into
// templates as arguments and shown as plain labels.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"

class DotNumber;
class MyScrollView;

class KTMessageLayer : public KTLayer, public MyAlertViewDelegate {
public:
    enum Tab { kFightTab = 0, kNormalTab = 1, kUnionTab = 2, kCountryWarTab = 3, kArenaTab = 4, kTabCount = 5 };
    static constexpr int kPerPage = 8;
    static constexpr float kRowHeight = 100;
    static constexpr int kHighlightTag = 123;

    static KTMessageLayer* create();
    bool init() override;
    ~KTMessageLayer() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void onTabClick(engine::Object* sender);
    void _openTab(int tab);
    void _drawTab(engine::Object* sender = nullptr);
    void _updateUnreadCnt(engine::Object* sender = nullptr);
    void updateNormalMessageIcons(engine::Object* sender = nullptr);
    void _onNextPage(engine::Object* sender = nullptr);
    void _onLastPage(engine::Object* sender = nullptr);
    void refuseBtnDown(engine::Object* sender = nullptr);

    void getUnionMemberApplicationsDataSuccess(engine::Object* sender = nullptr);
    void getCountryWarAllianceMesSuccess(engine::Object* sender = nullptr);
    void getArenaInviterMSG(engine::Object* sender = nullptr);
    void onUnionMemberActionSuccess(engine::Object* sender = nullptr);
    void onCountryWarActionSuccess(engine::Object* sender = nullptr);
    void onSocialActionSuccess(engine::Object* sender = nullptr);
    void onMyEnemiesFull(engine::Object* sender = nullptr);

    // ---- rows --------------------------------------------------------------------------
    engine::Node* _makeFightMessage(int index);
    engine::Node* _makeNormalMessage(int index);
    engine::Node* _makeUnionMessage(int index);
    engine::Node* _makeCountryWarMessage(int index);
    engine::Node* makeArenaMessgae(const Json::Value& invitation);

    // The text a row shows, from its template and the message's fields.
    static std::string fightMessageText(const Json::Value& message);
    static std::string normalMessageText(const Json::Value& message);
    // The type icon of a normal message; empty for a type without one.
    static std::string normalMessageIcon(int type);

    TMTouchableSpriteSimple* tabs[kTabCount] = {};
    DotNumber* badges[kTabCount] = {};
    MyScrollView* listView = nullptr;
    int currentTab = kFightTab;
    engine::Node* selectedRow = nullptr;
    int page = 0;
    int pageCount = 0;
    engine::Sprite* refusePanel = nullptr;
    std::vector<engine::Sprite*> rowIcons;
    engine::Node* pageLabel = nullptr;
    engine::Node* lastPageButton = nullptr;
    engine::Node* nextPageButton = nullptr;

    const char* typeName() const override { return "KTMessageLayer"; }

private:
    engine::Node* makeRow(int index, engine::SelCallFuncO onTap, bool limitTouch, float listHeight);
    bool select(engine::Object* sender);
    void onFightRowTap(engine::Object* sender);
    void onNormalRowTap(engine::Object* sender);
    void onUnionRowTap(engine::Object* sender);
    void onCountryWarRowTap(engine::Object* sender);
    void onArenaRowTap(engine::Object* sender);
    void observe(bool on);
    float listHeight_ = 0;
};
