// The card recycle's two popups: the result of a guess (CCKReward: whether it was won, the
// silver and gold gained and the cards and items gained) and the rules (CCKFilePopup).
#pragma once

#include <string>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"

namespace engine {
class LabelBMFont;
}

class CCKReward : public KTLayer {
public:
    static CCKReward* create();
    ~CCKReward() override;
    bool init() override;
    // The close sound, then off the popup stack.
    void onClose() override;
    // Message 100 (the guess buttons free again), then onClose.
    void receiveButtDown(engine::Object* sender = nullptr);
    // The sentence of a result: the guess (0 odd, else even) and the win flag.
    static std::string resultSentence(int winFlag, int guess);

    const char* typeName() const override { return "CCKReward"; }

    engine::Sprite* panel = nullptr;
    engine::Sprite* title = nullptr;
    engine::LabelBMFont* sentence = nullptr;
    TMButton* receiveButton = nullptr;

private:
    void updateBaseReward();
    void updateMoreReward();
};

class CCKFilePopup : public KTPopup {
public:
    // The paragraphs it shows ("rule0" ..).
    static constexpr int kRuleCount = 3;
    static CCKFilePopup* create();
    ~CCKFilePopup() override;
    bool init() override;
    void onClickBg() override;

    const char* typeName() const override { return "CCKFilePopup"; }
};
