// The lucky wheel's details popup: a ranking tab (the top prize, the ranking of the
// current period and the player's shot count) and a lucky-list tab (the last hundred lucky
// winners). Each tab asks the server for its list when it is chosen ("ag", "ao") and draws
// it when the list arrives (104, 105); a late list of the other tab draws into the content
// shown. It keeps no data of its own.
#pragma once

#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyScrollViewDelegate.h"

class MyScrollView;

class BigWheelRank : public KTPopup, public MyScrollViewDelegate {
public:
    static constexpr int kRankingTab = 0;
    static constexpr int kLuckyTab = 1;
    // The lucky list shows at most this many of the newest entries.
    static constexpr int kLuckyShown = 100;

    static BigWheelRank* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void rankListBtnDown(engine::Object* sender = nullptr);
    void luckyListBtnDown(engine::Object* sender = nullptr);
    void makeContentByType(int type);
    void showRankList(engine::Object* sender = nullptr);
    void showLuckyList(engine::Object* sender = nullptr);
    engine::Node* rankCell(int k);
    engine::Node* luckyCell(int k);
    // The top-prize button: the handbook view of the prize, when there is one.
    void butt01Down(engine::Object* sender = nullptr);
    void openThing(int thingId);

    const char* typeName() const override { return "BigWheelRank"; }

    TMButton* rankTab = nullptr;
    TMButton* luckyTab = nullptr;
    TMButton* prizeButton = nullptr;
    engine::Node* content = nullptr;
    engine::Sprite* divider = nullptr;
    MyScrollView* list = nullptr;
    int shownTab = kRankingTab;

private:
    MyScrollView* makeList(float heightShare, int lines);
};
