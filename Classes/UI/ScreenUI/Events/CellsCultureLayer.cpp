/*
 * Shows the tasks of the player record's cells list as scrolling rows and sends a hand-in to the
 * server when a row asks for one. Messages about a hand-in, an ended task or a changed bag all
 * lead to makeScrollCell, which reads the list afresh instead of patching rows. A click arrives as
 * a position and is turned at once into the task's key, kept in currentTask so that the later
 * answer to a confirmation can find the same task. The rules popup at the end shares no state with
 * the tasks and takes its text from the static tips.
 */
#include "Classes/UI/ScreenUI/Events/CellsCultureLayer.h"

#include <algorithm>
#include <cstdint>

#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace {

constexpr int kTipSpecialCards = 50611;
constexpr int kTipActivityClosed = 50651;
const engine::Color3B kWhite(255, 255, 255);

// The window in the scene (one at a time: a second list reply rebuilds it).
CellsCultureLayer* gOpen = nullptr;

ReturnBaseData* record() { return ReturnBaseData::instance(); }
const Json::Value& tasks() { return record()->cellsCultureList; }

}  // namespace

CellsCultureLayer* CellsCultureLayer::create() {
    auto* l = new CellsCultureLayer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

// gOpen is set in init and cleared only by the destructor, so the parent check is what rules out a
// layer not yet added, or one already removed but still retained.
CellsCultureLayer* CellsCultureLayer::openWindow() { return gOpen && gOpen->getParent() ? gOpen : nullptr; }

CellsCultureLayer::~CellsCultureLayer() {
    // A newer window may have been built before this one dies; its init has then moved gOpen on,
    // and clearing it without the check would lose the newer window.
    if (gOpen == this) gOpen = nullptr;
}

// Scans from the front, so of two entries with the same key the first one counts.
int CellsCultureLayer::taskPosition(const std::string& indexId) {
    for (int i = 0; i < kt::json::size(tasks()); ++i) {
        if (kt::json::stringAt(kt::json::element(tasks(), i), "indexId") == indexId) return i;
    }
    return -1;
}

bool CellsCultureLayer::init() {
    if (!KTLayer::init()) return false;
    gOpen = this;
    use("TP/CellsCulture.plist");
    use("TP/XinShouLiBao.plist");
    _drawRedBg(true);
    _drawCloseBtn();
    closeBtn->setName("back");
    const Frame f = frame();
    const float W = f.w, H = f.h;
    auto* pattern = engine::Sprite::createWithSpriteFrameName("xbpy_diwen.png");
    pattern->setAnchorPoint({0.5f, 1});
    pattern->setPosition(W / 2, 0.93f * H);
    addChild(pattern, 1);
    auto* title = engine::Sprite::createWithSpriteFrameName("xbpy_xibaopeiyangbiaoti.png");
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(W / 2, H);
    addChild(title, 5);
    // Silver, gold and the rules button are children of the pattern, so they are placed by
    // fractions of its size, not of the window's.
    const engine::Size p = pattern->getContentSize();
    if (KTAttributeControl* silver = KTAttributeControl::createWithAttr(3, kWhite)) {
        silver->setName("silver");
        silver->setPosition(0.75f * p.width, 0.56f * p.height);
        pattern->addChild(silver);
    }
    if (KTAttributeControl* gold = KTAttributeControl::createWithAttr(4, kWhite)) {
        gold->setName("gold");
        gold->setPosition(0.75f * p.width, 0.45f * p.height);
        pattern->addChild(gold);
    }
    TMButton* rules = TMButton::buttonWithSpriteName("rzwhd_huodongshuoming.png", getTouchPriority(), this,
                                                     engine::selector(&CellsCultureLayer::rulesButtDown), 0.9f);
    rules->setName("rules");
    rules->setPosition(0.7f * p.width, 0.78f * p.height);
    pattern->addChild(rules);

    // The view is 240 lower than the window; in a frame with H = 200 it gets height 0 instead of
    // -40.
    list = MyScrollView::create(engine::Size(W, std::max(0.f, H - 240)), nullptr);
    list->setName("tasks");
    list->setPosition(0, f.bottom.y + f.bottomH / 2);
    list->setContentOffset({0, 0}, false);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    list->setSwallowsTouches(false);
    list->itemExtent = kRowHeight;
    // The first fill has to follow the list's setup: makeScrollCell uses the list without a null
    // check and reads its view size and rectangle.
    makeScrollCell();
    addChild(list, 2);
    return true;
}

void CellsCultureLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kCellsCultureHandedIn, this, &CellsCultureLayer::refreshUI);
    bus->registerObserver(kt::msg::kCellsCultureExpired, this, &CellsCultureLayer::makeScrollCell);
    bus->registerObserver(kt::msg::kBagChanged, this, &CellsCultureLayer::makeScrollCell);
    bus->registerObserver(kt::msg::kActivityClosed, this, &CellsCultureLayer::activityFinished);
}

// Mirrors onEnter pair by pair; an observer added there needs its counterpart here, or the layer
// stays registered after leaving the scene.
void CellsCultureLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kCellsCultureHandedIn, this, &CellsCultureLayer::refreshUI);
    bus->unregisterObserver(kt::msg::kCellsCultureExpired, this, &CellsCultureLayer::makeScrollCell);
    bus->unregisterObserver(kt::msg::kBagChanged, this, &CellsCultureLayer::makeScrollCell);
    bus->unregisterObserver(kt::msg::kActivityClosed, this, &CellsCultureLayer::activityFinished);
    KTLayer::onExit();
}

// Drops the old rows and builds new ones, so a row pointer kept from before must not be used after
// this call.
void CellsCultureLayer::makeScrollCell(engine::Object*) {
    list->removeAllChildrenWithCleanup(true);
    const int n = kt::json::size(tasks());
    list->itemTotal = n;
    const float W = frame().w;
    const float height = list->getViewSize().height;
    for (int i = 0; i < n; ++i) {
        CellsCultureCell* cell = CellsCultureCell::create();
        // A row that can't be created leaves a gap; the others keep their own index and place.
        if (!cell) continue;
        cell->setName("task" + std::to_string(i));
        // Row 0 is the highest: with a view height of 300, rows 0, 1 and 2 get y 255, 170 and 85.
        cell->setPosition(W / 2, height + 40 - kRowHeight * static_cast<float>(i + 1));
        cell->setIndex(i, this);
        cell->setBtnTouchRect(list->getRect());
        list->addChild(cell, 0, i);
    }
}

// The reply has counted the hand-in on its task already (and message 35 rebuilt the rows).
void CellsCultureLayer::refreshUI(engine::Object*) { makeScrollCell(); }

void CellsCultureLayer::cellsCutureBtnClicked(int i) {
    const Json::Value& task = kt::json::element(tasks(), i);
    if (task.isNull()) return;
    // Stored before the checks because the confirmation is answered later, in AlertViewButtDown,
    // where the position i is no longer known.
    currentTask = kt::json::stringAt(task, "indexId");
    ReturnBaseData* r = record();
    for (const Json::Value& asked : kt::json::member(task, "item")) {
        const int index = kt::json::intAt(asked, "index");
        // Only things of type 2 are checked for special cards; the others go to the server without
        // a question.
        if (ReturnBaseData::getItemType(index) != 2) continue;
        const int plain = r->getNotAttendHeroCardCount(index);
        const int special = r->notAttendHeroHaveSuperHero(index);
        // With 3 asked, 4 free cards of which 2 are special leave 2 plain ones, so the player is
        // asked; 5 free cards leave 3 and raise no question. Without special cards a shortage is
        // not questioned either. The first hero that falls short asks for the whole task.
        if (static_cast<int64_t>(plain) - special < kt::json::intAt(asked, "num") && special > 0) {
            MyAlertView::openMyAlertView("", KTStatic::shared()->getTipByID(kTipSpecialCards).c_str(), this, "sure",
                                         "cancel");
            return;
        }
    }
    handIn(currentTask);
}

// Only pressedTag 0 leads to the hand-in. The task is looked up by key, as its position may have
// shifted since the click.
void CellsCultureLayer::AlertViewButtDown(MyAlertView* alert) {
    // The task may have ended while the question stood.
    if (alert && alert->pressedTag == 0 && taskPosition(currentTask) >= 0) handIn(currentTask);
}

void CellsCultureLayer::handIn(const std::string& indexId) { KTServerProtocol::sendCellsCulture_aq(indexId.c_str()); }

void CellsCultureLayer::rulesButtDown(engine::Object*) {
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return;
    if (CellsCultureDetailPopup* rules = CellsCultureDetailPopup::create()) hub->addGameLayerChild(rules);
}

// The message carries a node whose tag is the index of the ended activity; other activities are
// ignored.
void CellsCultureLayer::activityFinished(engine::Object* ended) {
    auto* node = dynamic_cast<engine::Node*>(ended);
    if (!node || node->getTag() != kActivity) return;
    // Closing may release the last other reference, so this one keeps the layer alive until the
    // method returns. The notice gets no delegate, since it can outlast the window.
    const engine::RefPtr<CellsCultureLayer> self(this);
    MyAlertView::openMyAlertView("", KTStatic::shared()->getTipByID(kTipActivityClosed).c_str(), nullptr, "sure",
                                 nullptr);
    KTLayer::onClose();
}

// ---- the rules ---------------------------------------------------------------------------------

CellsCultureDetailPopup* CellsCultureDetailPopup::create() {
    auto* p = new CellsCultureDetailPopup();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

CellsCultureDetailPopup::~CellsCultureDetailPopup() = default;

bool CellsCultureDetailPopup::init() {
    if (!KTPopup::init(0)) return false;
    const engine::Size p = panel->getContentSize();
    auto* header = engine::Sprite::create("rzwhd_huodongshuoming2.png");
    header->setPosition(p.width / 2, 0.95f * p.height);
    panel->addChild(header, 1);
    float offset = 30;
    for (int i = 0; i < kRuleCount; ++i) {
        // With kRuleCount at 5 these are tips 50604 to 50608; a higher count runs on into the ids
        // that follow.
        auto* rule = engine::LabelTTF::create(KTStatic::shared()->getTipByID(50604 + i), "FZYHJW.ttf", 12,
                                              engine::Size(0.7f * p.width, 0), engine::TextHAlignment::Left);
        rule->setName("rule" + std::to_string(i));
        rule->setColor(engine::Color3B(47, 17, 3));
        rule->setAnchorPoint({0, 0});
        // The anchor is the lower left corner, so a rule's own height is added before it is
        // placed. In a panel 400 high, a first rule of height 20 makes the offset 60 and lands at
        // y 340; a second of height 30 lands at 300.
        offset += rule->getContentSize().height + 10;
        rule->setPosition(50, p.height - offset);
        panel->addChild(rule, 1);
    }
    return true;
}

void CellsCultureDetailPopup::onClickBg() { onClose(); }
