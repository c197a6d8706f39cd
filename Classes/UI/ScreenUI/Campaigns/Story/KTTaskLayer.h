// The mission screen of one chapter, laid over the chapter screen: a bar of the chapter's
// phases and, below it, a panel per mission of the shown phase and a last one for its
// boss. Missions are executed ("te"; the roulette's close, 12, refreshes them), the boss
// is fought in battle mode 0 (its reply, 14, refreshes the phase, and a clear moves on to
// the next phase or, in the next chapter, closes this screen), and boss fights are bought
// ("tb", 13). It takes every touch that reaches it.
#pragma once

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"
#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"

class BoFlash;
class MyScrollView;
class TMButton;

class KTTaskLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr float kPhaseWidth = 110.f;
    static constexpr float kPanelHeight = 250.f;

    // What a mission panel shows, from the phase table and the progress.
    struct MissionView {
        int index = 0;
        std::string label, text;
        int required = 0, energy = 0, exp = 0, silver = 0, progress = 0;
        bool completed = false, executable = false;
    };

    static KTTaskLayer* createWithChapter(int chapter);
    static MissionView missionView(int phase, int i);
    // The same from what a list of every mission reads once: the state, the phase's row
    // and its mission values (KTStatic::getTaskMissionFields).
    static MissionView missionView(int i, const ReturnTaskData::MissionState& state, const Json::Value& phaseRow,
                                   const std::vector<const Json::Value*>& fields);
    // The list of the phase's missions from their views, and its boss panel.
    void drawMissionList(int phase, const std::vector<MissionView>& views);
    virtual bool initWithChapter(int chapter);
    void AlertViewButtDown(MyAlertView* alert) override;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onClose() override;

    void showPhase(int phase);
    void onTaskPhaseBtnClick(engine::Object* sender);
    void onExecuteMission(engine::Object* sender);
    void onExecuteBossMission(engine::Object* sender = nullptr);
    void onShowBossMissionRewardDetail(engine::Object* sender = nullptr);
    void onExecuteMissionSuccess(engine::Object* sender = nullptr);
    // The fight's answer: the screen follows it on the next frame, once however many come.
    void onExecuteBossMissionSucess(engine::Object* sender = nullptr);
    bool isFightAnswerPending() const { return fightAnswerPending_; }
    void _updateBossMissionStatus(engine::Object* sender = nullptr);

    int getShownPhase() const { return shownPhase_; }
    int getChapter() const { return chapter_; }
    const std::vector<int>& getPhases() const { return phases_; }
    MyScrollView* phaseBar() const { return phaseBar_; }
    MyScrollView* missionList() const { return missionList_; }
    TMButton* missionButton(int i) const;
    engine::LabelTTF* progressLabel(int i) const;
    TMButton* bossButton() const { return bossButton_; }
    engine::LabelTTF* bossFreeLabel() const { return bossFreeLabel_; }
    // The execute button the list highlight sits on, or null.
    engine::Node* highlightedButton() const { return highlightOn_; }

    const char* typeName() const override { return "KTTaskLayer"; }

private:
    engine::Node* _makePhaseTitleBtn(const std::string& name);
    void _drawMissions(int phase);
    // The captions every panel shows, looked up once a list.
    struct Captions {
        std::string required, reward, complete;
    };
    engine::Node* makeMissionPanel(const MissionView& view, const Captions& captions);
    engine::Node* _makeBossMissionDetail();
    void _updatePhaseStatus();
    void _updateMissionsStatus();
    void followFightAnswer(float dt);
    void setButtonState(TMButton* button, bool on);
    void highlight(TMButton* button);
    void removeHighlight();
    void scrollBarTo(int phase, float seconds);
    bool openCardLimitAlert();
    int bossPrice() const;

    int chapter_ = 0;
    std::vector<int> phases_;
    int shownPhase_ = 0;
    int lastMission_ = 0;
    bool doubleReward_ = false;
    bool fightAnswerPending_ = false;
    MyScrollView* phaseBar_ = nullptr;
    std::vector<TMButton*> phaseButtons_;
    MyScrollView* missionList_ = nullptr;
    std::vector<TMButton*> missionButtons_;
    std::vector<engine::LabelTTF*> progressLabels_;
    engine::LabelTTF* bossFreeLabel_ = nullptr;
    TMButton* bossButton_ = nullptr;
    BoFlash* barHighlight_ = nullptr;
    BoFlash* listHighlight_ = nullptr;
    engine::Node* highlightOn_ = nullptr;
};
