// The monthly card's popups. The two offers order nothing themselves: their buttons post a
// message (53 the monthly card, 245 the forever card) that the top-up screen answers while
// it is on stage, and the purchase follows its road. The calendar shows the running card's
// days; any touch on it closes it.
#pragma once

#include "Classes/widgets/KTPopup.h"

// The running monthly card: one mark a day of "presentGot", today last.
class KTMonthlyRecharge : public KTPopup {
public:
    static constexpr int kMarksPerRow = 4;

    static KTMonthlyRecharge* create();
    bool init() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onClickBg() override;

    const char* typeName() const override { return "KTMonthlyRecharge"; }

    engine::Sprite* calendar = nullptr;
};

// The monthly card offer, its top-up button in the scene file's place for it.
class KTMonthlyRechargeInfoPopup : public KTPopup {
public:
    static constexpr int kButtonParentTag = 1000;
    static constexpr int kButtonPlaceTag = 999;

    static KTMonthlyRechargeInfoPopup* create();
    bool init() override;
    void onRechargeBtnClick(engine::Object* sender = nullptr);

    const char* typeName() const override { return "KTMonthlyRechargeInfoPopup"; }

    TMButton* rechargeButton = nullptr;
};

// The forever card offer.
class KTForeverRechargeInfoPopup : public KTPopup {
public:
    static KTForeverRechargeInfoPopup* create();
    bool init() override;
    void foreverCharge(engine::Object* sender = nullptr);

    const char* typeName() const override { return "KTForeverRechargeInfoPopup"; }

    TMButton* buyButton = nullptr;
};
