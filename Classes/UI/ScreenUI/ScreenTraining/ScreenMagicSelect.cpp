// The sage-art picker: the cards it lists, its layout, the tap and the three buttons.
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenMagicSelect.h"

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

constexpr const char* kClick = "sound/otherSound/os_1.mp3";

engine::Menu* menuOf(std::initializer_list<engine::MenuItem*> items) {
    engine::Menu* m = engine::Menu::create(items);
    m->setPosition(0, 0);
    m->setTouchPriority(0);
    return m;
}

}  // namespace

// ---- the cell ----------------------------------------------------------------------------------

PagedCardStyle MagicSelectCell::style() {
    PagedCardStyle s;
    s.facesPerPage = 12;
    s.magicStars = true;
    s.tutorialRule = PagedCardStyle::TutorialRule::FirstCardOfFiveStars;
    s.tutorialTag = kTutorialTag;
    return s;
}

bool MagicSelectCell::initCell(int group, ScreenMagicSelect* owner) {
    picker = owner;
    const PagedCardCell* first = owner->cells.empty() ? nullptr : owner->cells.front().get();
    const PagedCardCell* previous = owner->cells.empty() ? nullptr : owner->cells.back().get();
    return initPagedCell(style(), group, element(owner->cardGroups, group), owner->scrollView, first, previous);
}

// ---- the picker --------------------------------------------------------------------------------

ScreenMagicSelect* ScreenMagicSelect::create() {
    auto* s = new ScreenMagicSelect();
    s->init();
    s->autorelease();
    return s;
}

ScreenMagicSelect::~ScreenMagicSelect() = default;

bool ScreenMagicSelect::init() {
    if (!TMLayer::init()) return false;
    cells.clear();
    return true;
}

Json::Value ScreenMagicSelect::eligible() {
    Json::Value out(Json::arrayValue);
    const ReturnBaseData* r = ReturnBaseData::instance();
    const Json::Value& cards = member(r->getBaseDataJson(), "cardListJson");
    if (!cards.isObject()) return out;
    const int openStar = intAt(KTStatic::shared()->getConfigJson("skillStep"), "openStar");
    for (const Json::Value& card : cards) {
        const int style = intAt(card, "card_style");
        if (intAt(card, "starStep") == 2 &&
            KTStatic::shared()->getCardJsonByInt(2, intAt(card, "card_index"), "star") >= openStar &&
            intAt(card, "card_level") > 59 && (style == -1 || style == -3) && member(card, "card_magic").isArray() &&
            kt::json::toInt(element(member(card, "card_magic"), 3)) == -99)
            out.append(card);
    }
    return out;
}

void ScreenMagicSelect::initScreen() {
    setTouchEnabled(true);
    setSwallowsTouches(true);
    chosenCardId = 0;
    cardKind = 2;
    groupCount = 0;
    eligibleCards = eligible();
    cardGroups = kt::grid::groupByMagicLevel(eligibleCards);
    groupCount = static_cast<int>(cardGroups.size());

    const engine::Size win = GameLayer::instance()->winSize;
    ScreenUI* hub = ScreenUI::existing();
    const engine::Sprite* notice = hub ? hub->getNoticeBarBg() : nullptr;
    const engine::Sprite* strip = hub ? hub->getBarBg() : nullptr;
    const float noticeBottom = notice ? notice->getPositionY() - notice->getContentSize().height * 0.5f : win.height;
    const float stripTop = strip ? strip->getPositionY() + strip->getContentSize().height * 0.5f : 0;

    engine::Sprite* panel = engine::Sprite::create("setSquadBg.png");
    panel->setPosition(win.width * 0.5f, noticeBottom - panel->getContentSize().height * 0.5f);
    addChild(panel);
    topBar = MyMenuItemSprite::create("publicUpUI.png", "publicUpUI.png", nullptr, nullptr);
    topBar->setPosition(win.width * 0.5f, win.height - topBar->getContentSize().height * 0.5f);
    bottomBar = MyMenuItemSprite::create("publicDownUI.png", "publicDownUI.png", nullptr, nullptr);
    bottomBar->setPosition(win.width * 0.5f, bottomBar->getContentSize().height * 0.5f);
    engine::Sprite* title = engine::Sprite::create("renwuxuanze.png");
    title->setPosition(title->getContentSize().width * 0.5f, topBar->getPositionY());
    addChild(title, 1);

    backItem =
        MyMenuItemSprite::create("backButt.png", "backButt.png", this, engine::selector(&ScreenMagicSelect::backDown));
    backItem->setPosition(win.width - backItem->getContentSize().width * 0.6f,
                          noticeBottom - backItem->getContentSize().height * 0.6f);
    backItem->setName("back");
    chooseItem = MyMenuItemSprite::createWithSpriteFrameName("common_xuanze.png", "common_xuanze.png", this,
                                                             engine::selector(&ScreenMagicSelect::publicEquipButtDown));
    chooseItem->setPosition(win.width * 0.75f, stripTop + chooseItem->getContentSize().height * 0.6f);
    chooseItem->setName("choose");
    viewItem = MyMenuItemSprite::create("publicThingButt.png", "publicThingButt.png", this,
                                        engine::selector(&ScreenMagicSelect::publicThingButtDown));
    viewItem->setPosition(win.width * 0.25f, chooseItem->getPositionY());
    viewItem->setName("view");

    emptyTip = nullptr;
    if (eligibleCards.empty()) {
        emptyTip =
            BoFont::create(KTStatic::shared()->getTipByID(50844).c_str(), "FZYHJW.ttf", 15, engine::Color3B(255, 0, 0));
        emptyTip->setPosition(win.width * 0.5f, win.height * 0.5f + 20);
        emptyTip->setName("emptyTip");
        addChild(emptyTip, 1);
    }

    scrollView = MyScrollView::create();
    const float viewY = bottomBar->getContentSize().height * 0.96f;
    const float viewTop = topBar->getPositionY() - topBar->getContentSize().height * 0.4f;
    scrollView->setPosition(0, viewY);
    scrollView->setContentOffSize(engine::Size(topBar->getContentSize().width, std::max(0.f, viewTop - viewY)));
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    scrollView->layoutSign = 1;
    scrollView->setIsSwallowTouch(false);
    scrollView->dragOutside = true;
    scrollView->noSnap = true;
    scrollView->itemExtent = scrollView->getViewSize().height;
    scrollView->itemTotal = 1;
    addChild(scrollView);
    for (int i = 0; i < groupCount; ++i) {
        engine::RefPtr<MagicSelectCell> cell = engine::adopt(new MagicSelectCell());
        cell->initCell(i, this);
        cells.push_back(cell);
        scrollView->addChild(cell.get(), 0, 0);
    }
    addChild(menuOf({bottomBar}), 2);
    addChild(menuOf({topBar}), 2);
    addChild(menuOf({backItem, chooseItem, viewItem}), 3);
}

// ---- touches -----------------------------------------------------------------------------------

bool ScreenMagicSelect::ccTouchBegan(engine::Touch* t, engine::TouchEvent*) {
    touch.began(t);
    return true;
}

void ScreenMagicSelect::ccTouchMoved(engine::Touch* t, engine::TouchEvent*) { touch.movedBy(t); }

void ScreenMagicSelect::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    if (touch.moved || !topBar || !bottomBar) return;
    // Only strictly between the bars.
    const float top = topBar->worldBoundingBox().getMinY();
    const float bottom = bottomBar->worldBoundingBox().getMaxY();
    if (touch.start.y > bottom && touch.start.y < top) checkCollideByCellRect();
}

void ScreenMagicSelect::checkCollideByCellRect() {
    std::vector<PagedCardCell*> list;
    for (auto& c : cells) list.push_back(c.get());
    const kt::grid::GridHit hit = kt::grid::walkSingleChoice(list, touch.start);
    if (!hit.record) return;
    chosenCard = *hit.record;
    chosenCardId = intAt(chosenCard, "card_id");
}

// ---- buttons and the rebuild -------------------------------------------------------------------

void ScreenMagicSelect::publicEquipButtDown(engine::Object*) {
    TMSound::shared()->playEffect(kClick);
    if (chosenCard.isNull()) return;
    engine::RefPtr<ScreenMagicSelect> keep(this);
    if (chosenCardId != 0) {
        ReturnTrainingData::shared()->magicCardId = chosenCardId;
        TMMessageManager::shared()->postMessage(kMsgChosen);
    }
    setTouchEnabled(false);
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeScreenUIChild(this);
}

void ScreenMagicSelect::publicThingButtDown(engine::Object*) {
    TMSound::shared()->playEffect(kClick);
    if (chosenCard.isNull()) return;
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThings(3, cardKind, chosenCard, false, 0, false, 0);
    addChild(detail, 5);
}

void ScreenMagicSelect::backDown(engine::Object*) {
    TMSound::shared()->playEffect(kClick);
    engine::RefPtr<ScreenMagicSelect> keep(this);
    setTouchEnabled(false);
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeScreenUIChild(this);
}

void ScreenMagicSelect::magicWashSuccess(engine::Object*) {
    engine::RefPtr<ScreenMagicSelect> keep(this);
    cardGroups = Json::Value(Json::arrayValue);
    chosenCard = Json::Value();
    cells.clear();
    removeAllChildrenWithCleanup(true);
    topBar = bottomBar = nullptr;
    initScreen();
}

void ScreenMagicSelect::onEnter() {
    TMLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kMsgMagicChanged, this, &ScreenMagicSelect::magicWashSuccess);
}

void ScreenMagicSelect::onExit() {
    TMMessageManager::shared()->unregisterObserver(kMsgMagicChanged, this, &ScreenMagicSelect::magicWashSuccess);
    TMLayer::onExit();
}
