// The equipment decomposition screen: its list, the choice with its cost and yield, and
// the request.
#include "Classes/UI/ScreenUI/ScreenTraining/EquipDecomposeLayer.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/Login/TutorialManager.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipOperationData.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/Touch.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

const ReturnBaseData* reader() { return ReturnBaseData::instance(); }
KTStatic* statics() { return KTStatic::shared(); }
ReturnEquipOperationData* model() { return ReturnEquipOperationData::shared(); }
const Json::Value& itemOf(int index) { return statics()->getItemJson(index); }

bool wornNowhere(const Json::Value& piece) {
    for (int g = 0; g <= 5; ++g) {
        if (intAt(piece, ("props_pos" + std::to_string(g)).c_str()) != 0) return false;
    }
    return true;
}

bool listedKind(int type) { return type == 0 || type == 1 || type == 33; }

std::string rangeText(int64_t low, int64_t high) {
    const int l = kt::clamped::toInt(low), h = kt::clamped::toInt(high);
    return l == h ? std::to_string(l) : std::to_string(l) + "~" + std::to_string(h);
}

int idOf(const PagedCardCell* cell, int index) { return intAt(element(cell->records, index), "props_id"); }

}  // namespace

// ---- EquipDecomposeCell ----------------------------------------------------------------------

PagedCardStyle EquipDecomposeCell::style() {
    PagedCardStyle s;
    s.facesPerPage = 12;
    s.kind = 0;
    s.indexKey = "props_index";
    s.everyCellSetsExtent = true;
    s.starBoxRight = true;
    s.firstBarDrop = 15;
    s.bottomMargin = 10;
    s.extentExtra = 20;
    s.choiceMarks = true;
    s.chooseAll = true;
    s.tutorialRule = PagedCardStyle::TutorialRule::FirstThreeOfOneStar;
    s.tutorialTag = kFirstTutorialTag;
    return s;
}

bool EquipDecomposeCell::initDecomposeCell(int group, EquipDecomposeLayer* screen) {
    owner = screen;
    const PagedCardCell* first = screen->cells.empty() ? nullptr : screen->cells.front().get();
    const PagedCardCell* previous = screen->cells.empty() ? nullptr : screen->cells.back().get();
    if (!initPagedCell(style(), group, element(screen->groups, group), screen->scrollView, first, previous))
        return false;
    // The marks of this grid sit over the middle of their frames.
    for (size_t k = 0; k < marks.size(); ++k) {
        if (engine::Node* frame = getChildByTag(static_cast<int>(k))) marks[k]->setPosition(frame->getPosition());
    }
    return true;
}

void EquipDecomposeCell::allChoiceDown(engine::Object*) {
    if (!owner || !allMark) return;
    const bool clear = allMark->isVisible();
    allMark->setVisible(!clear);
    for (int i = firstOnPage(); i < endOfPage(); ++i) {
        const size_t k = static_cast<size_t>(i - firstOnPage());
        if (k < marks.size()) marks[k]->setVisible(!clear);
        owner->collectionId(clear ? 1 : 0, idOf(this, i));
    }
    owner->getNeedJson();
}

void EquipDecomposeCell::closeCurrPageMark() {
    if (allMark) allMark->setVisible(false);
    if (owner) {
        for (int i = 0; i < size(); ++i) owner->collectionId(1, idOf(this, i));
        owner->getNeedJson();
    }
    PagedCardCell::closeCurrPageMark();
}

// ---- EquipDecomposeLayer ---------------------------------------------------------------------

bool EquipDecomposeLayer::init() {
    if (!KTLayer::init()) return false;
    setTouchMode(engine::TouchMode::OneByOne);
    setSwallowsTouches(true);
    use("TP/RZFJ.plist");
    use("TP/VIP.plist");
    const engine::Size w = GameLayer::instance()->winSize;

    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("vip_di.png");
    background->setPosition(w.width * 0.5f, background->getContentSize().height * 0.5f);
    addChild(background);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("zhuangbeifenjie.png");
    title->setPosition(w.width * 0.5f, w.height - title->getContentSize().height * 0.5f);
    addChild(title, 1);
    KTAttributeControl* silver = KTAttributeControl::createWithAttr(3, kWhite);
    silver->setPosition(200, w.height - 60);
    addChild(silver, 1);
    if (BoFlash* flash = BoFlash::create("rzfj")) {
        flash->setPosition(title->getPositionX(), title->getPositionY() + 10);
        flash->playTo("play");
        addChild(flash, 1);
    }
    _drawCloseBtn();
    // The lower parts stand on the hub's bottom bar, whose tabs would take their taps.
    const Frame f = frame();
    const float floor = f.bottomH > 0 ? f.bottom.y + f.bottomH / 2 : 0;
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("spsj_zhezhao.png");
    const float panelH = panel->getContentSize().height;
    panel->setPosition(w.width * 0.5f, floor + panelH * 0.5f);
    addChild(panel, 1);
    summaryLabel = BoFont::create("", kFont, 12, kBlack);
    yieldLabel = BoFont::create("", kFont, 12, kBlack);
    summaryLabel->setName("summary");
    yieldLabel->setName("yield");
    for (engine::LabelTTF* label : {summaryLabel, yieldLabel}) {
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        addChild(label, 1);
    }
    summaryLabel->setPosition(10, panel->getPositionY() + 20);
    yieldLabel->setPosition(10, panel->getPositionY());
    decomposeButton = TMButton::buttonWithSpriteFrameName("spsj_fenjieanniu.png", 0, this,
                                                          engine::selector(&EquipDecomposeLayer::decomposeCard), 0.9f);
    decomposeButton->setScale(0.9f);
    decomposeButton->setPosition(w.width - decomposeButton->getContentSize().width * 0.5f + 10,
                                 panel->getPositionY() + 25);
    decomposeButton->setTouchEnabled(false);
    decomposeButton->setName("decompose");
    addChild(decomposeButton, 1);

    scrollView = MyScrollView::create();
    scrollView->setPosition(0, floor + panelH);
    const float viewH = std::max(0.f, title->getPositionY() - 10 - floor - panelH);
    scrollView->setContentOffSize(engine::Size(w.width, viewH));
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    scrollView->layoutSign = 1;
    scrollView->noSnap = true;
    scrollView->dragOutside = true;
    scrollView->itemExtent = viewH;
    scrollView->itemTotal = 1;
    scrollView->setIsSwallowTouch(false);
    addChild(scrollView);
    updateScrollView();
    return true;
}

void EquipDecomposeLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kMsgDecomposed, this, &EquipDecomposeLayer::updateScrollView);
}

void EquipDecomposeLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kMsgDecomposed, this, &EquipDecomposeLayer::updateScrollView);
    KTLayer::onExit();
}

Json::Value EquipDecomposeLayer::collectGroups() {
    // Group total - 1 by total: 4 stars first, then up.
    std::vector<Json::Value> byTotal;
    const Json::Value& pieces = member(reader()->getBaseDataJson(), "propsListJson");
    if (pieces.isObject()) {
        for (const Json::Value& p : pieces) {
            if (!p.isObject() || !wornNowhere(p) || !listedKind(intAt(p, "props_type"))) continue;
            const int64_t total =
                static_cast<int64_t>(intAt(itemOf(intAt(p, "props_index")), "star")) + intAt(p, "starStep");
            // Far past any star count the tables give: left out rather than made room for.
            if (total <= 3 || total > 100) continue;
            const auto at = static_cast<size_t>(total - 1);
            if (byTotal.size() <= at) byTotal.resize(at + 1, Json::Value(Json::arrayValue));
            byTotal[at].append(p);
        }
    }
    Json::Value out(Json::arrayValue);
    for (Json::Value& group : byTotal) {
        if (group.empty()) continue;
        out.append(std::move(group));
        ReturnBaseData::sortJsonByIndex(0, out, static_cast<int>(out.size()) - 1);
    }
    return out;
}

void EquipDecomposeLayer::updateScrollView(engine::Object*) {
    engine::RefPtr<EquipDecomposeLayer> keep(this);
    decomposeButton->setGrayScale(true, true);
    decomposeButton->setTouchEnabled(false);
    scrollView->removeAllChildrenWithCleanup(true);
    cells.clear();
    model()->chosenIds.clear();
    groups = collectGroups();
    const engine::Size view = scrollView->getViewSize();
    scrollView->itemExtent = view.height;
    scrollView->itemTotal = 1;
    if (groups.empty()) {
        engine::LabelTTF* none =
            BoFont::createStroke(statics()->getTipByID(50778).c_str(), kFont, 12, kWhite, 1, kBlack);
        none->setName("nothing");
        none->setPosition(view.width * 0.5f, view.height * 0.5f);
        scrollView->addChild(none);
        return;
    }
    for (Json::ArrayIndex g = 0; g < groups.size(); ++g) {
        engine::RefPtr<EquipDecomposeCell> cell = engine::adopt(new EquipDecomposeCell());
        cell->initDecomposeCell(static_cast<int>(g), this);
        cells.push_back(cell);
        scrollView->addChild(cell.get(), 0, 0);
    }
}

void EquipDecomposeLayer::collectionId(int operation, int id) {
    if (operation == 0) {
        model()->chosenIds.insert(id);
    } else if (operation == 1) {
        model()->chosenIds.erase(id);
    }
}

void EquipDecomposeLayer::getNeedJson() {
    ReturnEquipOperationData* m = model();
    int64_t cost = 0, low1 = 0, high1 = 0, low2 = 0, high2 = 0;
    for (int id : m->chosenIds) {
        const Json::Value& item = itemOf(intAt(reader()->getCardJson(0, id), "props_index"));
        cost += intAt(item, "splitCost");
        const Json::Value& drop = member(item, "splitDrop");
        const int material = kt::json::toInt(element(drop, 0));
        const int low = kt::json::toInt(element(drop, 1)), high = kt::json::toInt(element(drop, 2));
        if (material == kFirstMaterial) {
            low1 += low;
            high1 += high;
        } else if (material == kSecondMaterial) {
            low2 += low;
            high2 += high;
        }
    }
    m->costSilver = kt::clamped::toInt(cost);
    summaryLabel->setString(TMStringFromFormat(statics()->getTipByID(50495),
                                               {std::to_string(m->chosenIds.size()), std::to_string(m->costSilver)}));
    yieldLabel->setString(TMStringFromFormat(
        statics()->getTipByID(50510), {kt::json::stringAt(itemOf(kFirstMaterial), "name"), rangeText(low1, high1),
                                       kt::json::stringAt(itemOf(kSecondMaterial), "name"), rangeText(low2, high2)}));
    const bool any = !m->chosenIds.empty();
    decomposeButton->setTouchEnabled(any);
    decomposeButton->setGrayScale(!any, true);
}

void EquipDecomposeLayer::decomposeCard(engine::Object*) {
    if (model()->chosenIds.empty()) return;
    const std::string text = TMStringFromFormat(statics()->getTipByID(50777), {std::to_string(model()->costSilver)});
    openAlert = MyAlertView::openMyAlertView("", text.c_str(), this, "sure", "cancel");
}

void EquipDecomposeLayer::AlertViewButtDown(MyAlertView* alert) {
    if (!alert || alert->pressedTag != 0) return;
    ReturnEquipOperationData* m = model();
    if (m->chosenIds.empty() || !NotEnoughLayer::openNotEnougnNotice(2, m->costSilver)) return;
    KTServerProtocol::sendProtocol_io(m->chosenIds);
}

// ---- touches -----------------------------------------------------------------------------------

bool EquipDecomposeLayer::ccTouchBegan(engine::Touch* t, engine::TouchEvent*) {
    touch_.began(t);
    return true;
}

void EquipDecomposeLayer::ccTouchMoved(engine::Touch* t, engine::TouchEvent*) { touch_.movedBy(t); }

void EquipDecomposeLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    if (touch_.moved) return;
    const float y = scrollView->getPositionY();
    if (touch_.start.y > y && touch_.start.y < y + scrollView->getViewSize().height) checkCollideByCellRect();
}

void EquipDecomposeLayer::checkCollideByCellRect() {
    for (size_t c = 0; c < cells.size(); ++c) {
        EquipDecomposeCell* cell = cells[c].get();
        for (size_t j = 0; j < cell->faceFrames.size(); ++j) {
            engine::Sprite* frame = cell->faceFrames[j];
            const engine::Vec2 centre = cell->convertToWorldSpace(frame->getPosition());
            const engine::Size s = frame->getContentSize();
            if (!engine::Rect(centre.x - s.width * 0.5f, centre.y - s.height * 0.5f, s.width, s.height)
                     .containsPoint(touch_.start))
                continue;
            if (c == 0 && j < 3) TutorialManager::shared()->currentStateDone();
            const int index = cell->indexOfFrame(static_cast<int>(j));
            if (index >= cell->size()) return;
            engine::Sprite* mark = j < cell->marks.size() ? cell->marks[j] : nullptr;
            if (mark && mark->isVisible()) {
                mark->setVisible(false);
                if (cell->allMark) cell->allMark->setVisible(false);
                collectionId(1, idOf(cell, index));
            } else {
                if (mark) mark->setVisible(true);
                collectionId(0, idOf(cell, index));
            }
            getNeedJson();
            return;
        }
    }
}
