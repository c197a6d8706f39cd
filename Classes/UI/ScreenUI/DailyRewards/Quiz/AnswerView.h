// The quiz's question sheet: a paper on the quiz window with the current question and four
// of its options, shuffled so the right one is always among them; a pressed option is sent
// ("zb") and marked right or wrong when the server judges it; the hints that remove one
// wrong option or show the right one are applied here; then the next question, or after
// the tenth the finish button.
//
// The help popup of the quiz window is here too.
#pragma once

#include <json/json.h>

#include <array>

#include "Classes/widgets/KTPopup.h"
#include "engine/Layer.h"

class TMButton;
namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class AnswerView : public engine::Layer {
public:
    static constexpr int kRows = 4;
    static constexpr int kLabelTag = 100;
    static constexpr float kRowSpacing = 34;

    static AnswerView* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setAnswer(engine::Object* sender = nullptr);
    void resultBtnDown(engine::Object* sender);
    void answerDone(engine::Object* sender = nullptr);
    void useItemSuccess(engine::Object* sender = nullptr);
    void nextAnswerBtnDown(engine::Object* sender = nullptr);
    void doneBtnDown(engine::Object* sender = nullptr);

    // The display rows' positions in the question's "answer" array (0 the right option):
    // stage one picks three wrong options among all of them, stage two orders the four.
    static std::array<int, kRows> shuffledOrder(const Json::Value& options);

    const char* typeName() const override { return "AnswerView"; }

    engine::Sprite* paper = nullptr;
    TMButton* nextButton = nullptr;
    TMButton* finishButton = nullptr;
    int selectedRow = 0;
    std::array<int, kRows> optionIndex{0, 1, 2, 3};
    std::array<TMButton*, kRows> optionAreas{};
    engine::LabelTTF* question = nullptr;
    engine::Sprite* mark = nullptr;

private:
    engine::LabelTTF* rowLabel(int row) const;
    void lockRow(int row);
};

class AnswerDetailPopup : public KTPopup {
public:
    static constexpr int kRuleCount = 4;

    static AnswerDetailPopup* create();
    bool init() override;
    void onClickBg() override;

    const char* typeName() const override { return "AnswerDetailPopup"; }
};
