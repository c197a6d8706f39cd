// One star group of the handbook: a star bar and pages of up to nine faces in three rows
// of three, with previous and next buttons. A got face opens the thing's detail screen;
// an empty frame offers the shop.
#pragma once

#include "Classes/data/KTStatic.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"

class HandbookCell : public engine::Sprite, public MyAlertViewDelegate {
public:
    static constexpr int kPerPage = 9;
    static constexpr int kEventGroup = 6;
    static constexpr int kCommemorativeGroup = 7;

    static HandbookCell* create();
    // Stars 1-5, or group 6 (event cards) or 7 (commemorative cards) of the heroes; the
    // touch rectangle is the scroll view's, in world coordinates.
    virtual bool initWithStar(int stars, int kind, const engine::Size& cellSize, const engine::Rect& touchRect);
    void AlertViewButtDown(MyAlertView* alert) override;

    void drawPage(int page);
    void nextBtnDown(engine::Object* sender = nullptr);
    void preBtnDown(engine::Object* sender = nullptr);
    void cellTouched(engine::Object* sender);

    // The records of a group of a kind.
    static const KTRecordList& groupList(int group, int kind);

    const char* typeName() const override { return "HandbookCell"; }

    int group = 0;
    int kind = 0;
    int page = 0;
    engine::Size cellSize;
    engine::Rect touchRect;
    engine::Node* pageNode = nullptr;
    TMButton* prevButton = nullptr;
    TMButton* nextButton = nullptr;

private:
    TMButton* pageButton(float x, engine::SelCallFuncO handler, float arrowRotation, const char* caption, bool shown);
};
