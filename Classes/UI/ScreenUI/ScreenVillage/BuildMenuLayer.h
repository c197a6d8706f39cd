// The build menu: what to build on the selected village slot. Two tabs (business and
// battle buildings) list one cell per building type of the static table, never the type
// already standing on the slot. A cell shows the type's name, description, how many may be
// owned, its price and its level lock; its button sends "bu", after a confirmation where
// the building replaces another one or is bought before its level. A successful build or
// replacement (messages 9 and 8) closes the menu.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/Menu.h"
#include "framework/TMButton.h"

class BuildCell : public engine::Node, public MyAlertViewDelegate {
public:
    static constexpr int kTutorialTag = 100034;
    static constexpr const char* kConfirmAlert = "111";

    static BuildCell* create();
    void initWithBuildingMeta(const Json::Value& meta, const engine::Rect& touchRect, int currentType);
    void build(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;

    int getType() const { return type_; }
    bool isLocked() const { return locked_; }
    int getSilverPrice() const { return silver_; }
    int getGoldPrice() const { return gold_; }
    int getEarlyPrice() const { return early_; }
    TMButton* getButton() const { return button_; }
    const char* typeName() const override { return "BuildCell"; }

private:
    void send(int paid) const;

    Json::Value meta_;
    int type_ = 0;
    int currentType_ = 0;
    int limit_ = 0;
    int silver_ = 0;
    int gold_ = 0;
    int early_ = 0;
    bool locked_ = false;
    TMButton* button_ = nullptr;
};

class BuildMenuLayer : public KTLayer {
public:
    static constexpr float kRowHeight = 136;

    static BuildMenuLayer* create();
    bool init() override;
    void initMenu(int currentType);
    void bizBtnDown(engine::Object* sender = nullptr) { buttonDown(0); }
    void battleBtnDown(engine::Object* sender = nullptr) { buttonDown(1); }
    void buttonDown(int tab);
    void removeMe(engine::Object* sender = nullptr);
    void onEnter() override;
    void onExit() override;

    int getTab() const { return tab_; }
    MyScrollView* getScrollView() const { return scroll_; }
    std::vector<BuildCell*> getCells() const;
    engine::MenuItem* getTabItem(int tab) const { return tab == 0 ? bizTab_ : battleTab_; }

    const char* typeName() const override { return "BuildMenuLayer"; }

private:
    int currentType_ = 0;
    int tab_ = 0;
    engine::MenuItem* bizTab_ = nullptr;
    engine::MenuItem* battleTab_ = nullptr;
    MyScrollView* scroll_ = nullptr;
};
