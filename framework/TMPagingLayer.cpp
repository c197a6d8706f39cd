/*
 * Builds a row of pages in the scrolling container and settles it on one of them. Swipes, taps on
 * marks and the end of a scroll all lead to moveToPage, which switches the marks, animates the
 * container and tells the callback. A flag cleared at touch begin and set by moveToPage keeps the
 * end-of-scroll snap from overriding a move made during the same touch. The marks are rebuilt on
 * every enter, since they depend on the number of pages pushed so far.
 */
#include "framework/TMPagingLayer.h"

#include <cmath>

#include "engine/Actions.h"

TMPagingLayer::~TMPagingLayer() { marks_.clear(); }

TMPagingLayer* TMPagingLayer::pagingLayerWithSize(const engine::Size& size, int priority, const char* offMarkFrame,
                                                  const char* onMarkFrame, float spacing, float markRowHeight) {
    auto* l = new TMPagingLayer();
    l->initWithSize(size, priority, offMarkFrame, onMarkFrame, spacing, markRowHeight);
    l->autorelease();
    return l;
}

bool TMPagingLayer::initWithSize(const engine::Size& size, int priority, const char* offMarkFrame,
                                 const char* onMarkFrame, float spacing, float markRowHeight) {
    // The bar is an empty sprite: a pager shows no scroll bar.
    if (!TMScrollLayer::initWithSize(true, size, priority, engine::Sprite::create(), true, true)) return false;
    pageCount_ = 0;
    currentPage_ = -1;
    marksContainer_ = nullptr;
    target_ = nullptr;
    selector_ = nullptr;
    offMark_ = offMarkFrame ? offMarkFrame : "";
    onMark_ = onMarkFrame ? onMarkFrame : "";
    spacing_ = spacing;
    markRowHeight_ = markRowHeight;
    return true;
}

void TMPagingLayer::setCallback(engine::Object* target, SelPage selector) {
    target_ = target;
    selector_ = selector;
}

engine::Vec2 TMPagingLayer::_getPagePosition(int index) const {
    return engine::Vec2(static_cast<float>(index) * contentSize_.width, 0);
}

// The page's index is the count before it is added, so with a width of 320 the third page lies at
// x = 640. The first page becomes current without a move or a callback; those follow in onEnter.
void TMPagingLayer::pushPage(engine::Node* page) {
    if (!page) return;
    page->setAnchorPoint(engine::Vec2(0, 0));
    page->setPosition(_getPagePosition(static_cast<int>(pageCount_)));
    container_->addChild(page);
    ++pageCount_;
    container_->setContentSize(engine::Size(static_cast<float>(pageCount_) * contentSize_.width, contentSize_.height));
    if (pageCount_ == 1) currentPage_ = 0;
}

void TMPagingLayer::moveToPage(int index) {
    if (index < 0 || static_cast<unsigned int>(index) >= pageCount_) return;
    // The old mark must go off before currentPage_ changes. The size check matters because marks_
    // stays empty until drawMarks has run, and for good without an off-mark frame.
    if (currentPage_ >= 0 && static_cast<size_t>(currentPage_) < marks_.size()) marks_[currentPage_]->switchOff();
    currentPage_ = index;
    pageMovedDuringTouch_ = true;
    container_->stopAllActions();
    // The container moves opposite to the page: page 2 at width 320 brings it to x = -640.
    container_->runAction(engine::MoveTo::create(kPageMoveTime, -_getPagePosition(index)));
    if (static_cast<size_t>(index) < marks_.size()) marks_[index]->switchOn();
    if (target_ && selector_) engine::invokeRetained(target_, selector_, index);
}

// A negative speed goes on to the next page, a positive one back. At either end nothing moves and
// the flag stays as it was, so _onScrollFinished can still snap.
void TMPagingLayer::_onSwipe(float speed) {
    if (speed < 0) {
        if (currentPage_ + 1 < static_cast<int>(pageCount_)) moveToPage(currentPage_ + 1);
    } else if (speed > 0) {
        if (currentPage_ > 0) moveToPage(currentPage_ - 1);
    }
}

bool TMPagingLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) {
    const bool taken = TMScrollLayer::ccTouchBegan(touch, event);
    if (taken) pageMovedDuringTouch_ = false;
    return taken;
}

void TMPagingLayer::_onScrollFinished() {
    if (pageMovedDuringTouch_) return;
    const float w = contentSize_.width;
    if (w <= 0.f) return;
    const float x = std::fabs(container_->getPositionX());
    // c is one more than the page at the left edge. With a width of 320, x = 400 gives c = 2 and
    // 80 points past page 1, so page 1 wins; x = 500 is 180 past it, more than 160, so page 2
    // does.
    const auto c = static_cast<unsigned int>(x / w + 1);
    if (std::fabs(x - static_cast<float>(c - 1) * w) > w / 2) moveToPage(static_cast<int>(c));
    else moveToPage(c == 0 ? 0 : static_cast<int>(c - 1));
}

void TMPagingLayer::drawMarks() {
    if (pageCount_ < 2 || !hasMarkFrames()) return;
    if (marksContainer_) marksContainer_->removeFromParentAndCleanup(true);
    // The pointers are not owned and their sprites belong to the container just removed, so both
    // go together.
    marks_.clear();
    marksContainer_ = engine::Node::create();
    const engine::Size markSize = engine::Sprite::createWithSpriteFrameName(onMark_)->getContentSize();
    for (unsigned int i = 0; i < pageCount_; ++i) {
        auto* mark = TMTouchableSpriteWithSwitch::switchSpriteWithFrameName(
            markSize, getTouchPriority(), onMark_, offMark_, this, engine::selector(&TMPagingLayer::onMarkTapped));
        mark->setTag(static_cast<int>(i));
        mark->setPosition(engine::Vec2(static_cast<float>(i) * markSize.width, 0));
        marksContainer_->addChild(mark);
        marks_.push_back(mark);
    }
    // Centres the row: three marks 20 wide in a view of 320 start at 160 - 30 = 130.
    marksContainer_->setPosition(engine::Vec2(
        contentSize_.width * 0.5f - static_cast<float>(pageCount_) * markSize.width * 0.5f, markRowHeight_));
    addChild(marksContainer_, kBarZ);
}

void TMPagingLayer::onMarkTapped(engine::Object* mark) {
    if (auto* node = dynamic_cast<engine::Node*>(mark)) moveToPage(node->getTag());
}

void TMPagingLayer::onEnter() {
    TMScrollLayer::onEnter();
    drawMarks();
    // Runs after drawMarks so that the current page's new mark exists when it is switched on.
    if (currentPage_ >= 0) moveToPage(currentPage_);
}
