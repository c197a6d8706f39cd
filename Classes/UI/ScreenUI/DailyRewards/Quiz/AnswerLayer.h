// The daily quiz's window: the runs left, the start (or resume) and extra-runs buttons
// while idle; the three hint buttons, the right answers and the questions left while a run
// is on, with the question sheet over the desk; the extra-reward button with its count.
// All state is the quiz model's; the window survives nothing of a run itself.
#pragma once

#include <array>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"

class AnswerView;
namespace engine {
class LabelTTF;
class Node;
class Sprite;
}  // namespace engine

class AnswerLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static AnswerLayer* create();
    // The window in the scene, if there is one.
    static AnswerLayer* openWindow();
    ~AnswerLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void startBtnDown(engine::Object* sender = nullptr);
    void rewardBtnDown(engine::Object* sender = nullptr);
    void shuomingCallBack(engine::Object* sender = nullptr);
    void buyTimesBtnDwon(engine::Object* sender = nullptr);
    void useItemBtnDwon(engine::Object* sender);
    void close(engine::Object* sender = nullptr);

    void updateAnswerNum(engine::Object* sender = nullptr);
    void updateBtn(engine::Object* sender = nullptr);
    void updateRewardBtn(engine::Object* sender = nullptr);
    void startAnswer(engine::Object* sender = nullptr);
    void setItemBtn();
    void answered(engine::Object* sender = nullptr);
    void useItemDone(engine::Object* sender = nullptr);
    void replyDone(engine::Object* sender = nullptr);
    void noBuyTimes(engine::Object* sender = nullptr);

    // The question sheet while a run is on, else null.
    AnswerView* sheet() const;

    const char* typeName() const override { return "AnswerLayer"; }

    TMButton* rewardButton = nullptr;
    engine::Sprite* bar = nullptr;
    engine::Node* counters = nullptr;
    engine::Node* buttons = nullptr;
    engine::Sprite* rewardDot = nullptr;
    engine::LabelTTF* rewardDotLabel = nullptr;
    TMButton* helpButton = nullptr;
    // Rebuilt with the button container.
    TMButton* startButton = nullptr;
    TMButton* buyButton = nullptr;
    std::array<TMButton*, 3> hintButtons{};
    // The numbers of the counter container: runs left, or right answers and questions left.
    engine::Node* runsLabel = nullptr;
    engine::Node* rightLabel = nullptr;
    engine::Node* leftLabel = nullptr;

private:
    void switchHint(int kind, bool on);
    float buttonRowY() const;
};
