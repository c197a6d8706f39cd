/*
 * Builds a horizontal pager of recipe cells and keeps the heading labels, the page mark and the
 * active cell in step with the page shown. init() lays everything out and draws the first cell,
 * then a self-renewing action draws the remaining cells, at most one per frame. Swipes arrive
 * through scrollViewDidScroll() and direct jumps through setPage(); both end in refreshUI(), which
 * makes one cell active and resets the others. While the screen is entered, a changed element is
 * passed on to the current cell.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/CombineLayer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/ChangeAttLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ChangeGodList.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CombineCell.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";

std::string onlineText(const char* key) { return kt::json::stringAt(GameLayer::instance()->onlineConfig, key); }

// Without an existing ScreenUI nothing is shown and the new screen is simply not added.
void push(engine::Layer* screen) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(screen);
}

// Binds a scene member of the expected type; any other is an assertion and stays null.
template <class T>
bool bindAs(engine::RefPtr<T>& slot, engine::Node* node, const char* memberName) {
    auto* typed = dynamic_cast<T*>(node);
    engine::logAssert(typed != nullptr, (std::string("synthesis member ") + memberName + " of the wrong type").c_str());
    // A failed cast stores null here, so code that uses a bound member has to test it first.
    slot = typed;
    return typed != nullptr;
}

}  // namespace

CombineLayer* CombineLayer::create() { return engine::createAutoreleased<CombineLayer>(); }

CombineLayer::~CombineLayer() = default;

bool CombineLayer::init() {
    if (!KTLayer::init()) return false;
    currentPage = -1;
    use("TP/Training.plist");
    _drawBg(BG_STYLE_3);
    _drawCurtain(false);
    _drawCloseBtn();
    const Frame f = frame();
    const float w = f.w;

    // Has to exist before refreshUI() runs, which empties it on every call. Its z-order of 4 keeps
    // it above the scene (3) and the pager (1).
    overlayNode = engine::Node::create();
    addChild(overlayNode, 4);
    engine::Sprite* title = engine::Sprite::create("sxhc_renzhehecheng.png");
    const engine::Size cs = curtain->getContentSize();
    title->setPosition(title->getContentSize().width * 0.5f, cs.height * 0.5f + 10);
    curtain->addChild(title);

    if (engine::Layer* scene = ccbReadLayer("ccb/combine.ccbi")) {
        addChild(scene, 3);
    } else {
        engine::log("assert: ccb/combine.ccbi cannot be read");
    }

    // The pager fills the space between the scene's bar and the curtain.
    const float y0 = bar ? bar->getPositionY() + bar->getContentSize().height * 0.5f : f.bottom.y + f.bottomH * 0.5f;
    const float h = std::max(1.f, curtain->getPositionY() - cs.height * 0.5f - y0);
    // Only "off" removes the fourth page, while the button further down needs exactly "on". Any
    // other value therefore gives four pages and no button.
    pageCount_ = onlineText("chengshen") == "off" ? 3 : 4;
    scrollView = MyScrollView::create();
    scrollView->setName("pager");
    scrollView->setContentOffset(engine::Vec2(0, 0), false);
    scrollView->setContentOffSize(engine::Size(w, h));
    scrollView->setPosition(0, y0);
    scrollView->scrollAxis = MyScrollView::kAxisHorizontal;
    scrollView->itemExtent = w;
    scrollView->itemTotal = pageCount_;
    scrollView->layoutSign = -1;
    scrollView->setIsSwallowTouch(false);
    scrollView->delegate = this;
    addChild(scrollView, 1);
    // The first page now, the others (out of the view) one a frame after: a page is drawn
    // before it is shown, whichever comes first.
    for (int i = 0; i < pageCount_; ++i) {
        engine::RefPtr<CombineCell> cell = CombineCell::create();
        if (i == 0) cell->initWithType(i, engine::Size(w, h), this);
        else cell->initLater(i, engine::Size(w, h), this);
        // Cells are placed by their centre: with w = 640, page 0 sits at x = 320 and page 1 at x =
        // 960.
        cell->setPosition(w * (i + 0.5f), h * 0.5f);
        scrollView->addChild(cell.get(), 0, i);
        cells.push_back(cell);
    }
    // Counts page 0 as this frame's build, so buildNextPage() cannot draw a second page in the
    // same frame.
    builtFrame_ = engine::Director::shared()->getTotalFrames();
    buildLater();

    float markY = f.h * 0.5f;
    if (name_label) {
        name_label->setFontName(kFont);
        name_label->setColor(engine::Color3B(0, 0, 0));
        name_label->setString("");
        markY = name_label->getPositionY() + name_label->getContentSize().height;
    }
    if (desc) {
        desc->setDimensions(engine::Size(w * 0.95f, 0));
        desc->setFontName(kFont);
        desc->setColor(engine::Color3B(0, 0, 0));
        desc->setString("");
    }
    engine::Sprite* probe = engine::Sprite::create("pageMarkBg.png");
    const engine::Size ms = probe->getContentSize();
    markY += 1.2f * ms.height;
    for (int j = 0; j < pageCount_; ++j) {
        engine::Sprite* mark = engine::Sprite::create("pageMarkBg.png");
        // Centres the row of marks: with w = 640, four pages and marks 20 wide, the centres are
        // 290, 310, 330 and 350.
        mark->setPosition(w * 0.5f - pageCount_ * ms.width * 0.5f + ms.width * 0.5f + j * ms.width, markY);
        addChild(mark, 1, kPageMarkTagBase + j);
    }
    pageMark = engine::Sprite::create("pageMark.png");
    pageMark->setName("pageMark");
    // Needs the tagged marks added above, because the highlight becomes a child of one of them.
    placePageMark(0);

    changeAttButton = TMButton::buttonWithSpriteName("ConvertAttribute.png", 0, this,
                                                     engine::selector(&CombineLayer::changeAttButtDown), 0.9f);
    changeAttButton->setTutorialTag(kChangeAttTutorialTag);
    changeAttButton->setName("changeAtt");
    changeAttButton->setPosition(30, markY + 15);
    addChild(changeAttButton, 1);
    if (onlineText("chengshen") == "on") {
        changeGodButton = TMButton::buttonWithSpriteName("BecomeGodKelto.png", getTouchPriority(), this,
                                                         engine::selector(&CombineLayer::changeGodBtnDown), 0.9f);
        changeGodButton->setName("changeGod");
        changeGodButton->setPosition(w - 30, changeAttButton->getPositionY());
        addChild(changeGodButton, 1);
    }
    // Comes last because it uses the cells, labels and overlay made above. It also calls reset()
    // on cells that are not built yet, so reset() must cope with that state.
    refreshUI(0);
    return true;
}

bool CombineLayer::onAssignCCBMemberVariable(engine::Object*, const char* memberName, engine::Node* node) {
    if (std::strcmp(memberName, "name_label") == 0) return bindAs(name_label, node, memberName);
    if (std::strcmp(memberName, "desc") == 0) return bindAs(desc, node, memberName);
    if (std::strcmp(memberName, "bar") == 0) return bindAs(bar, node, memberName);
    return false;
}

void CombineLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kElementChanged, this, &CombineLayer::updateHero);
}

void CombineLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kElementChanged, this, &CombineLayer::updateHero);
    KTLayer::onExit();
}

void CombineLayer::placePageMark(int page) {
    engine::Node* mark = getChildByTag(kPageMarkTagBase + page);
    if (!mark || !pageMark) return;
    // pageMark is a raw pointer kept alive by its parent mark. This reference holds the sprite
    // between leaving the old mark and joining the new one.
    engine::RefPtr<engine::Sprite> keep(pageMark);
    if (pageMark->getParent()) pageMark->removeFromParentAndCleanup(false);
    const engine::Size s = mark->getContentSize();
    pageMark->setPosition(s.width * 0.5f, s.height * 0.5f);
    mark->addChild(pageMark, 1);
}

void CombineLayer::setPage(int page) {
    if (page < 0 || page >= pageCount_) {
        engine::log("synthesis: no page %d of %d", page, pageCount_);
        return;
    }
    // Pages lie to the right, so the offset is negative: page 2 of a 640-wide view needs -1280.
    scrollView->setContentOffset(engine::Vec2(-page * scrollView->getViewSize().width, 0), false);
    scrollView->currentPage = page;
    refreshUI(page);
    placePageMark(page);
}

// Queues a single call of buildNextPage(), which queues the next one itself while unbuilt cells
// remain.
void CombineLayer::buildLater() {
    engine::Action* later = engine::CallFunc::create(this, engine::selector(&CombineLayer::buildNextPage));
    later->setTag(kBuildPagesAction);
    runAction(later);
}

void CombineLayer::buildNextPage() {
    const uint64_t frame = engine::Director::shared()->getTotalFrames();
    auto left = std::find_if(cells.begin(), cells.end(), [](const auto& c) { return !c->isBuilt(); });
    // Under another screen (the picker) no page shows: the frames it opens in are its own.
    ScreenUI* hub = ScreenUI::existing();
    engine::Array* stack = hub ? hub->getScreenStack() : nullptr;
    // Covered means the screen stack has entries and its top is not this screen. With no hub or an
    // empty stack, building goes on.
    const bool covered = stack && stack->count() > 0 && stack->lastObject() != this;
    // When the frame already had a build or the screen is covered, nothing is drawn, but the call
    // is queued again below, so the work is only postponed.
    if (left != cells.end() && frame != builtFrame_ && !covered) {
        builtFrame_ = frame;
        (*left)->build();
        // Searches again because refreshUI() may have built later cells out of order. Once none is
        // left, the chain of actions ends.
        left = std::find_if(left, cells.end(), [](const auto& c) { return !c->isBuilt(); });
    }
    if (left != cells.end()) buildLater();
}

void CombineLayer::refreshUI(int page) {
    if (page < 0 || page >= static_cast<int>(cells.size())) return;
    // A swipe or setPage() can reach a page before its turn in the queue, so it is built here
    // before its texts are read and it turns active.
    cells[static_cast<size_t>(page)]->build();
    currentPage = page;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        cells[static_cast<size_t>(i)]->setactive(false);
        // The shown page is left out, so refresh() does not reset the current cell.
        if (i != page) cells[static_cast<size_t>(i)]->reset();
    }
    CombineCell* cell = cells[static_cast<size_t>(page)].get();
    if (name_label) name_label->setString(cell->getKeltoName());
    if (desc) desc->setString(cell->getDesc());
    cell->setactive(true);
    overlayNode->removeAllChildrenWithCleanup(true);
}

void CombineLayer::refresh() { refreshUI(currentPage); }

// Hands the current cell its own main card again, as if just picked, so that it takes up the
// changed element. Slot tag 0 is set first, since the tag may still be that of another slot. A
// mainCardId of 0 means no card is chosen and ends the update.
void CombineLayer::updateHero(engine::Object*) {
    if (currentPage < 0 || currentPage >= static_cast<int>(cells.size())) return;
    CombineCell* cell = cells[static_cast<size_t>(currentPage)].get();
    cell->setSlotTag(0);
    if (cell->mainCardId == 0) return;
    engine::RefPtr<engine::Integer> id = engine::Integer::create(cell->mainCardId);
    cell->onKeltoSelected(id.get());
}

void CombineLayer::changeGodBtnDown(engine::Object*) { push(ChangeGodList::create()); }

void CombineLayer::changeAttButtDown(engine::Object*) {
    const int required = kt::json::intAt(KTStatic::shared()->getConfigJson("train"), "randomTypeLevelLimit");
    // The limit itself is enough: with a limit of 30, level 29 gets the message and level 30 opens
    // the screen.
    if (ReturnBaseData::instance()->getLevel() < required) {
        ReturnCommandData::toastText(
            TMStringFromFormat(KTStatic::shared()->getTipByID(50115), {std::to_string(required)}));
        return;
    }
    push(ChangeAttLayer::create());
}

void CombineLayer::scrollViewDidScroll(MyScrollView* view) {
    if (view != scrollView) return;
    const int p = std::clamp(view->currentPage, 0, pageCount_ - 1);
    placePageMark(p);
    // The mark is placed on every scroll event, but the refresh waits for a real page change.
    // Otherwise each small movement would reset the other cells and empty the overlay.
    if (p != currentPage) refreshUI(p);
}
