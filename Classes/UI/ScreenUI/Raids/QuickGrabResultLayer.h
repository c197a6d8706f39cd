// The popup of a quick grab's outcome, opened by the quick-grab reader: a results panel
// (one row per robbery: won or lost, the experience and silver gained, the stamina spent,
// a robbed pet fragment; then the drops) and a contrast panel (the two line-ups of the
// record, by heroes, pets or buildings), with the names, levels and total attacks of both
// sides over them. Building it credits the robbed fragments and the drops to the player
// record, once; hero and item drops are credited whatever the last battle mode was (the
// quick grab sets none). The exit button, which slides in after the contrast panel is
// built, closes the popup and lets the held-back player messages go.
//
// One instance while it is on the popup stack; it takes every touch while it is open.
#pragma once

#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "framework/KTShared.h"

class MyScrollView;

class QuickGrabResultLayer : public engine::Layer, public KTSharedScreen<QuickGrabResultLayer> {
public:
    static constexpr int kTouchPriority = -1;
    // Rows of the result list: 65 points apart, the drops after them.
    static constexpr float kRowStep = 65;

    static QuickGrabResultLayer* instance() { return shared(); }
    using KTSharedScreen<QuickGrabResultLayer>::existing;
    bool init() override { return engine::Layer::init(); }

    // Builds the whole popup; the caller opens it on the popup stack.
    void initQuickGrabResultLayer(int mode);
    engine::Node* getQuickGrabCell(int i);
    engine::Node* getQuickGrabDrop();
    // Results <-> contrast.
    void butt01Down(engine::Object* sender = nullptr);
    void showContrastLayer();
    // 0 pets, 1 heroes, 2 buildings; another value leaves every tab grey and lists nothing.
    void setContrastButt(int tab);
    void petsButtDown(engine::Object* sender = nullptr) { setContrastButt(0); }
    void heroButtDown(engine::Object* sender = nullptr) { setContrastButt(1); }
    void buildButtDown(engine::Object* sender = nullptr) { setContrastButt(2); }
    void turnOutNextButt();
    void closeAllOfWars(engine::Object* sender = nullptr);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;

    int battleMode = 0;
    engine::Layer* resultsPanel = nullptr;
    engine::Layer* contrastPanel = nullptr;
    engine::MenuItem* exitItem = nullptr;
    engine::Menu* exitMenu = nullptr;
    engine::MenuItem* petsTab = nullptr;
    engine::MenuItem* heroTab = nullptr;
    engine::MenuItem* buildTab = nullptr;
    engine::Menu* tabMenu = nullptr;
    engine::Layer* contrastList = nullptr;
    MyScrollView* contrastScroll = nullptr;
    MyScrollView* resultScroll = nullptr;
    int attackLevel = 0;
    int defendLevel = 0;

    const char* typeName() const override { return "QuickGrabResultLayer"; }

private:
    friend class KTShared<QuickGrabResultLayer, KTSharedKind::Screen>;
    QuickGrabResultLayer() = default;
    ~QuickGrabResultLayer() override = default;

    void addHeader();
    // The tab's list, with its rows now or on the next frame (a contrast still hidden).
    void chooseContrastTab(int tab, bool rowsNow);
    void fillContrastList(int tab);
    void fillPendingRows();
    // The tab whose rows wait for the next frame, or -1.
    int pendingRowsTab_ = -1;
    engine::Sprite* resultsBackground_ = nullptr;
    engine::Sprite* contrastBackground_ = nullptr;
    engine::MenuItem* contrastSwitch_ = nullptr;
    engine::Sprite* tabGlow_ = nullptr;
    bool exitShown_ = false;
};
