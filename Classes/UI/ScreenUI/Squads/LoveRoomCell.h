// One love room on the formation screen: twelve positions bought one by one ("ra") once
// the level allows them, each holding a hero that adds a share of its power to the
// squad. An empty bought head opens the picker, a filled one the hero's detail screen.
// LoveRoomDetailPopup explains the rooms and lists each position's share.
#pragma once

#include <string>

#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/Layer.h"

class SetSquadLayer;
class MyScrollView;

class LoveRoomCell : public engine::Layer, public MyAlertViewDelegate {
public:
    static constexpr int kPositions = 12;
    static constexpr int kHeartItem = 47160;

    bool init() override;
    void initWithIdx(int room);
    void setIndex(int room, SetSquadLayer* formation);
    void setHeroIcon(int room);
    // Draws the room again over the same cell, as initWithIdx then setIndex and setHeroIcon
    // would; false (nothing done) when the room's squad became or stopped being the current
    // one, whose pictures only a new cell has.
    bool refresh(int room, SetSquadLayer* formation);
    void setBtnTouchRect(const engine::Rect& rect);
    void unLockLoveRoomSuccess();
    void setLock(int room);
    void setLoveRoomLock(int room);
    void setLabel(int room);
    void headBtnDown(engine::Object* button);
    void unlockBtnDown(engine::Object* button);
    void lockBtnDown(engine::Object* button);
    void AlertViewButtDown(MyAlertView* alert) override;
    std::string getUnlockTip(int position);

    int squadNumber = 0;
    engine::Sprite* background = nullptr;
    engine::Sprite* strip = nullptr;
    engine::LabelTTF* attackLabel = nullptr;
    engine::LabelTTF* defenceLabel = nullptr;
    engine::LabelTTF* countLabel = nullptr;
    engine::Sprite* headFrames[kPositions] = {};
    TMButton* headButtons[kPositions] = {};
    TMButton* unlockButtons[kPositions] = {};
    TMButton* lockButton = nullptr;
    engine::Sprite* title = nullptr;
    int levelIndex = 0;
    int unlockPosition = 0;
    int costKind = 0;
    int costAmount = 0;
    SetSquadLayer* formation = nullptr;
    int room = 0;

    const char* typeName() const override { return "LoveRoomCell"; }

private:
    engine::Node* faces_ = nullptr;
    bool current_ = false;
    // The heroes' faces and stars on the positions.
    void clearHeroIcons();
};

class LoveRoomDetailPopup : public KTPopup {
public:
    static LoveRoomDetailPopup* create();
    bool init() override;
    void onClickBg() override;
    engine::Sprite* background = nullptr;
    MyScrollView* list = nullptr;
    const char* typeName() const override { return "LoveRoomDetailPopup"; }

private:
    engine::Node* cellNode(int section);
};
