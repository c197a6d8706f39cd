// The recruiting festival's window: the player's score, the countdown to the next free
// draw, the time left of the festival, the gold price of a draw, the reward draws the
// score buys, the festival's best reward and the top of its leaderboard; a free draw, a
// gold or reward draw and the rules popup. Built from its scene file
// ("ccb/recruitingFestival.ccbi", whose named members it binds) when the festival state
// has arrived; closed by its close button or by the festival's end.
#pragma once

#include <string>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"

class DotNumber;
class MyScrollView;
class TMButton;
namespace engine {
class LabelBMFont;
class LabelTTF;
class Sprite;
}  // namespace engine

class KTRecruitingFestivalLayer : public KTLayer {
public:
    static KTRecruitingFestivalLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;

    void onFreeChouQu(engine::Object* = nullptr);
    void onZuanShiChouQu(engine::Object* = nullptr);
    void onDetailBtn(engine::Object* = nullptr);
    void onBestRewardDetail(engine::Object* = nullptr);
    void onChouQu(engine::Object* = nullptr);
    void activityFinished(engine::Object* node);

    void _onTimer(float dt = 0);
    void _updateStatus();
    void _drawLeaderBoard();
    engine::Node* _makePaiMingCell(int index, const Json::Value& entry);

    // The bound members (null until the scene file named them).
    engine::Node* member(const std::string& name) const;
    TMButton* getFreeButton() const { return freeButton_; }
    TMButton* getDrawButton() const { return drawButton_; }
    const std::string& getDrawFrame() const { return drawFrame_; }
    DotNumber* getRedDot() const { return redDot_; }
    engine::LabelTTF* getDeadlineLabel() const { return deadline_; }
    MyScrollView* getLeaderBoard() const { return board_; }
    engine::Node* getRoot() const { return root_; }
    const char* typeName() const override { return "KTRecruitingFestivalLayer"; }

private:
    void setDrawButton(const char* frame);
    void readFestivalEnd();

    engine::RefPtr<engine::Node> root_;
    engine::RefPtr<engine::Sprite> brannocMouth_, brannocEye_, heartImg_, mianfeiBtnImg_, zuanshiBtnImg_, paimingBg_,
        detailBtnImg_, qiqiu1_, qiqiu2_, goldAttr_;
    engine::RefPtr<engine::LabelBMFont> currentScoreLbl_, deadlineMonthLbl_, deadlineDayLbl_;
    engine::RefPtr<engine::LabelTTF> timerLbl_, goldLbl_, freeTimesLbl_;
    engine::RefPtr<engine::Node> jiangpinPos_;
    TMButton* freeButton_ = nullptr;
    TMButton* drawButton_ = nullptr;
    std::string drawFrame_;
    DotNumber* redDot_ = nullptr;
    TMButton* detailButton_ = nullptr;
    engine::LabelTTF* deadline_ = nullptr;
    MyScrollView* board_ = nullptr;
    // The server time the festival ends: each tick shows what the clock leaves of it.
    int endsAt_ = 0;
};

class KTRecruitingFestivalDetailPopup : public KTPopup {
public:
    static KTRecruitingFestivalDetailPopup* create();
    bool init() override;
    void onClickBg() override { onClose(); }
    const char* typeName() const override { return "KTRecruitingFestivalDetailPopup"; }
};
