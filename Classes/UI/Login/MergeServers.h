// The login road's list popup over the root layer, in four modes:
//   0 the player's roles on merged servers (the record's "mergeServer"): a tap chooses the
//     role for the login (merge index, then message 4, or 5 during an own-account sign-in);
//   1 the merge notices ("title", "content");
//   2 the roles bound to this device (the record's device role list): a tap chooses the
//     role to bind (message 237);
//   3 (and any other value) the account-binding explanation ("content").
// Choosing a role leaves it open; the close button, a tap outside the panel and message
// 239 close it.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/TMButton.h"

class MergeServers : public KTLayer {
public:
    enum Mode { kMergedRoles = 0, kNotices = 1, kDeviceRoles = 2, kBindingExplanation = 3 };

    // The list is copied (modes 1 and 3; modes 0 and 2 read the player record). Null when
    // the initialisation fails.
    static MergeServers* create(int mode, const Json::Value& list);
    virtual bool initWithMode(int mode, const Json::Value& list);

    void buttDown(engine::Object* sender);
    void roleBtnDown(engine::Object* sender);
    void closeButtDown(engine::Object* sender);
    engine::Node* cellImg(int row);
    engine::Node* cellRole(int row);
    engine::Node* cellTTF(int row);
    engine::Node* cellBindingTTF(int row);

    void onEnter() override;
    void onExit() override;
    void ccTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getMode() const { return mode_; }
    TMTouchableSpriteSimple* getPanel() const { return panel_; }
    MyScrollView* getList() const { return list_; }
    TMButton* getCloseButton() const { return close_; }
    const Json::Value& getRows() const { return rows_; }

    const char* typeName() const override { return "MergeServers"; }

private:
    engine::Node* roleBar(int row, engine::SelCallFuncO action);
    void fillRoles(const Json::Value& roles, engine::SelCallFuncO action);
    void fillNotices();
    void fillExplanation();
    void onCloseMessage(engine::Object*);

    int mode_ = 0;
    TMTouchableSpriteSimple* panel_ = nullptr;
    MyScrollView* list_ = nullptr;
    TMButton* close_ = nullptr;
    float runningHeight_ = 0.f;
    float entryHeight_ = 0.f;
    Json::Value rows_;
};
