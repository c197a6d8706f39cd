// The sage-art picker: the cards it lists, its layout, the tap and the three buttons.
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenMagicSelect.h"

#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

constexpr const char* kClick = "sound/otherSound/os_1.mp3";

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

    kt::grid::PickerFrame::Spec spec;
    spec.emptyTip = 50844;
    spec.empty = eligibleCards.empty();
    spec.target = this;
    spec.back = engine::selector(&ScreenMagicSelect::backDown);
    spec.choose = engine::selector(&ScreenMagicSelect::publicEquipButtDown);
    spec.view = engine::selector(&ScreenMagicSelect::publicThingButtDown);
    frame.build(this, spec);
    topBar = frame.topBar;
    bottomBar = frame.bottomBar;
    backItem = frame.backItem;
    chooseItem = frame.chooseItem;
    viewItem = frame.viewItem;
    emptyTip = frame.emptyTip;
    scrollView = frame.scrollView;
    for (int i = 0; i < groupCount; ++i) {
        engine::RefPtr<MagicSelectCell> cell = engine::adopt(new MagicSelectCell());
        cell->initCell(i, this);
        cells.push_back(cell);
        scrollView->addChild(cell.get(), 0, 0);
    }
    frame.addMenus(this);
}

// ---- touches -----------------------------------------------------------------------------------

bool ScreenMagicSelect::ccTouchBegan(engine::Touch* t, engine::TouchEvent*) {
    touch.began(t);
    return true;
}

void ScreenMagicSelect::ccTouchMoved(engine::Touch* t, engine::TouchEvent*) { touch.movedBy(t); }

void ScreenMagicSelect::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    if (!touch.moved && frame.between(touch.start)) checkCollideByCellRect();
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
    kt::grid::closePicker(this);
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
    kt::grid::closePicker(this);
}

void ScreenMagicSelect::magicWashSuccess(engine::Object*) {
    engine::RefPtr<ScreenMagicSelect> keep(this);
    cardGroups = Json::Value(Json::arrayValue);
    chosenCard = Json::Value();
    cells.clear();
    removeAllChildrenWithCleanup(true);
    topBar = bottomBar = nullptr;
    frame = kt::grid::PickerFrame();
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
