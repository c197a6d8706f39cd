// A horizontal scroll layer over a row of pages one view wide, snapping to the nearest
// page, with optional page marks that can be tapped.
#pragma once

#include <string>
#include <vector>

#include "framework/TMButton.h"
#include "framework/TMScrollLayer.h"

class TMPagingLayer : public TMScrollLayer {
public:
    // Receives the new page index.
    using SelPage = void (engine::Object::*)(int);
    static constexpr float kPageMoveTime = 0.2f;

    ~TMPagingLayer() override;

    // Mark frames may be null: without an off-mark frame no marks are drawn. The spacing
    // is kept but the marks lie edge to edge; the mark row stands markRowHeight above the
    // bottom.
    static TMPagingLayer* pagingLayerWithSize(const engine::Size& size, int priority, const char* offMarkFrame,
                                              const char* onMarkFrame, float spacing, float markRowHeight);
    virtual bool initWithSize(const engine::Size& size, int priority, const char* offMarkFrame, const char* onMarkFrame,
                              float spacing, float markRowHeight);
    using TMScrollLayer::initWithSize;
    virtual void cancel() {}

    // Called with the page index whenever a page is shown (also again on every enter).
    void setCallback(engine::Object* target, SelPage selector);
    void pushPage(engine::Node* page);
    // Shows the page (a 0.2 s move); an index without a page is ignored.
    void moveToPage(int index);
    engine::Vec2 _getPagePosition(int index) const;

    int getCurrentPage() const { return currentPage_; }
    unsigned int getPageCount() const { return pageCount_; }
    const std::vector<TMTouchableSpriteWithSwitch*>& getMarks() const { return marks_; }
    engine::Node* getMarksContainer() const { return marksContainer_; }

    void _onSwipe(float speed) override;
    // Snaps to the nearest page, unless something under the finger (a mark, a button on
    // a page) already moved to a page during this touch: those are asked before the pager.
    void _onScrollFinished() override;
    void onEnter() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;

    const char* typeName() const override { return "TMPagingLayer"; }

private:
    void drawMarks();
    void onMarkTapped(engine::Object* mark);
    bool hasMarkFrames() const { return !offMark_.empty(); }

    int currentPage_ = -1;
    unsigned int pageCount_ = 0;
    std::vector<TMTouchableSpriteWithSwitch*> marks_;  // children of the marks container
    std::string offMark_;
    std::string onMark_;
    float spacing_ = 0.f;
    float markRowHeight_ = 0.f;
    engine::Node* marksContainer_ = nullptr;
    engine::Object* target_ = nullptr;
    SelPage selector_ = nullptr;
    bool pageMovedDuringTouch_ = false;
};
