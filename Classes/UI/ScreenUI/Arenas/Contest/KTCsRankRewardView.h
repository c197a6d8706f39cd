// The contest's two read-only views: what each stage reached in a season pays (one row
// per placing, from config "acrossServerBattle"), which closes itself whenever the
// contest state is reloaded; and the rules popup, the season's schedule in tip texts.
#pragma once

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "framework/TMButton.h"
#include "framework/TMLayer.h"

class KTCsModel;
class MyScrollView;

class KTCsRankRewardView : public KTLayer {
public:
    bool init() override;
    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "KTCsRankRewardView"; }

    void makeContent();
    engine::Node* makeCell(int row);
    engine::Node* makeCellCell(int id, int count);
    void typeBtnDown(engine::Object* sender);
    void setBtnState();
    void showItemDetail(engine::Object* sender);
    void closeOnReload(engine::Object*) { onClose(); }

    // The configuration keys of the rows of a reward set.
    static const std::vector<const char*>& rowKeys(int set);

    int rewardSet = 0;
    engine::Node* rewardList = nullptr;
    TMButton* setButtons[2] = {nullptr, nullptr};
    float cellsLeft = 0;
    float cellsWidth = 0;
    // Each row's sideways list, in row order.
    std::vector<MyScrollView*> rowLists;
};

class KTCsReadmeView : public TMLayer {
public:
    virtual bool init(KTCsModel* model);
    void onEnter() override;
    bool ccTouchBegan(engine::Touch*, engine::TouchEvent*) override { return true; }
    void onOkButtDown(engine::Object*);
    const char* typeName() const override { return "KTCsReadmeView"; }

    MyScrollView* scroll = nullptr;
    std::vector<engine::Node*> paragraphs;
};
