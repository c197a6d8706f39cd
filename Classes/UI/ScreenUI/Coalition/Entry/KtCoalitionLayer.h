// The coalition list: the coalitions of the player's own server (the zone page) and of
// every server (the world page), twenty a page, searched by name. Mode 0 is the join list
// the union tab pushes for a player without a coalition: its zone rows carry apply
// buttons and its found button opens the founding popup. Mode 1 is the ranking the
// coalition details push: a close button, the player's own coalition marked, no founding
// and no applying. Every page is an "ll" reply; the list redraws from the model on 126.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/EditBox.h"
#include "engine/Menu.h"

class MyScrollView;

class KtCoalitionLayer : public KTLayer, public MyAlertViewDelegate, public engine::EditBoxDelegate {
public:
    static constexpr int kPageSize = 20;
    static constexpr float kRowHeight = 75;
    static constexpr int kAppliedFaceTag = 10000;  // + the row

    static KtCoalitionLayer* create(int mode);
    virtual bool init(int mode);
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    void worldCoalitionButtDown(engine::Object* sender = nullptr);
    void zoneCoalitionButtDown(engine::Object* sender = nullptr);
    void nextButtDown(engine::Object* sender = nullptr);
    void upButtDown(engine::Object* sender = nullptr);
    void seachBtnDown(engine::Object* sender = nullptr);
    void applyButtDown(engine::Object* sender);
    void createCoalitionButtDown(engine::Object* sender = nullptr);
    // 126: a page (or the own state after it) arrived.
    void publicCoalitionZone(engine::Object* sender = nullptr);
    // 127: the application of the applied row was accepted.
    void updateCellButt(engine::Object* sender = nullptr);
    void setPageButtVisible(const engine::Color3B& prev, const engine::Color3B& next);

    int mode = 0;
    int worldOffset = 0;
    int zoneOffset = 0;
    int currentOffset = 0;
    int appliedRow = 0;
    float minNameLength = 0;
    Json::Value rows;
    Json::Value pending;
    std::vector<engine::Node*> cells;

    TMButton* foundButton = nullptr;
    TMButton* worldButton = nullptr;
    TMButton* zoneButton = nullptr;
    TMButton* searchButton = nullptr;
    engine::EditBox* searchBox = nullptr;
    engine::Sprite* explainPicture = nullptr;
    engine::Layer* listContainer = nullptr;
    MyScrollView* list = nullptr;
    engine::MenuItemLabel* nextItem = nullptr;
    engine::MenuItemLabel* prevItem = nullptr;
    engine::Sprite* nextArrow = nullptr;
    engine::Sprite* prevArrow = nullptr;

    const char* typeName() const override { return "KtCoalitionLayer"; }

private:
    engine::Node* cellImg(int row);
    void askPage(int kind, int offset, const char* name);
};
