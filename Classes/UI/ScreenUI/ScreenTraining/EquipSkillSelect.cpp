// The equipment-skill picker: the pieces it lists, its frame, the tap and the three
// buttons.
#include "Classes/UI/ScreenUI/ScreenTraining/EquipSkillSelect.h"

#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipSkillData.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

constexpr const char* kClick = "sound/otherSound/os_1.mp3";

// Pieces of any other props_type are dropped by eligible() before the star check.
bool isEquipment(int type) { return type == 0 || type == 1 || type == 33; }

}  // namespace

// ---- the cell ----------------------------------------------------------------------------------

PagedCardStyle EquipSkillSelectCell::style() {
    PagedCardStyle s;
    s.facesPerPage = 12;
    s.kind = EquipSkillSelect::kKind;
    s.indexKey = "props_index";
    s.tutorialRule = PagedCardStyle::TutorialRule::FirstCardOfFiveStars;
    s.tutorialTag = kTutorialTag;
    return s;
}

// initScreen pushes a cell into owner->cells only after this returns, so back() is the cell of the
// group before and never this one. Group 0 finds the list empty and gets null for both first and
// previous.
bool EquipSkillSelectCell::initCell(int group, EquipSkillSelect* owner) {
    picker = owner;
    const PagedCardCell* first = owner->cells.empty() ? nullptr : owner->cells.front().get();
    const PagedCardCell* previous = owner->cells.empty() ? nullptr : owner->cells.back().get();
    return initPagedCell(style(), group, element(owner->groups, group), owner->frame.scrollView, first, previous);
}

void EquipSkillSelectCell::updateCell() {
    // The base redraw comes first because the loop below finds each face by tag and reads its size
    // and position.
    PagedCardCell::updateCell();
    // The name is qualified because plain style here means this class's static function, not the
    // field of the base.
    const int perPage = PagedCardCell::style.facesPerPage;
    // currentPage counts from 1. With 12 faces a page and 30 records, page 3 covers 24 to 29,
    // where size() ends the loop before 36.
    for (int i = (currentPage - 1) * perPage; i < size() && i < currentPage * perPage; ++i) {
        if (intAt(records[i], "props_skillIdx") == 0) continue;
        // A face's tag is its place on the page, not its list index: record 14 on page 2 is found
        // under tag 2.
        const engine::Node* frame = getChildByTag(i - (currentPage - 1) * perPage);
        const engine::Size f = frame->getContentSize();
        engine::Sprite* badge = engine::Sprite::create("skill_effect_icon.png");
        badge->setAnchorPoint(engine::Vec2(1, 1));
        badge->setScale(0.8f);
        badge->setPosition(frame->getPositionX() + f.width * 0.44f, frame->getPositionY() + f.height * 0.45f);
        badge->setName("skillBadge");
        badge->setTag(i);  // the list index of its piece
        pageLayer->addChild(badge, 10);
    }
}

// ---- the picker --------------------------------------------------------------------------------

EquipSkillSelect* EquipSkillSelect::create() {
    auto* s = new EquipSkillSelect();
    s->init();
    s->autorelease();
    return s;
}

EquipSkillSelect::~EquipSkillSelect() = default;

bool EquipSkillSelect::init() {
    if (!TMLayer::init()) return false;
    cells.clear();
    return true;
}

Json::Value EquipSkillSelect::eligible() {
    Json::Value out(Json::arrayValue);
    const Json::Value& bag = member(ReturnBaseData::instance()->readBaseDataJson(), "propsListJson");
    if (!bag.isObject() && !bag.isArray()) return out;
    const int openStar = intAt(KTStatic::shared()->getConfigJson("itemtrain"), "openstar");
    for (const Json::Value& piece : bag) {
        if (!piece.isObject() || !isEquipment(intAt(piece, "props_type"))) continue;
        // Only the static star counts towards the threshold. With an openstar of 5, a 4-star piece
        // stays out however many star steps it has.
        if (KTStatic::shared()->getCardJsonByInt(kKind, intAt(piece, "props_index"), "star") >= openStar)
            out.append(piece);
    }
    // append stores copies, so the picker works on a snapshot of the pieces and does not follow
    // later changes to the record.
    return out;
}

// create() runs only init(), so the caller has to call this afterwards to get the list, the frame
// and the cells.
void EquipSkillSelect::initScreen() {
    setTouchEnabled(true);
    setSwallowsTouches(true);
    chosenItemId = 0;
    cardKind = kKind;
    groupCount = 0;
    const Json::Value listed = eligible();
    // A total above 10 has no place of its own: it is listed before the highest.
    groups = kt::grid::groupByStarTotal(listed, kKind, "props_index");
    // With no group the frame shows its empty tip and no cell is made, so chosenItem stays null
    // and the choose and view buttons do nothing but click.
    groupCount = static_cast<int>(groups.size());

    kt::grid::PickerFrame::Spec spec;
    spec.title = "equipSelect.png";
    spec.emptyTip = 50928;
    spec.empty = groupCount == 0;
    spec.target = this;
    spec.back = engine::selector(&EquipSkillSelect::backDown);
    spec.choose = engine::selector(&EquipSkillSelect::publicEquipButtDown);
    spec.view = engine::selector(&EquipSkillSelect::publicThingButtDown);
    frame.build(this, spec);
    // This picker's title stands on the top bar's lower edge.
    const engine::Size t = frame.title->getContentSize();
    frame.title->setPosition(t.width * 0.6f, frame.topBar->worldBoundingBox().getMinY() + t.height);
    // This runs after frame.build and the grouping, because initCell reads both frame.scrollView
    // and groups.
    for (int i = 0; i < groupCount; ++i) {
        engine::RefPtr<EquipSkillSelectCell> cell = engine::adopt(new EquipSkillSelectCell());
        cell->initCell(i, this);
        cells.push_back(cell);
        frame.scrollView->addChild(cell.get(), 0, 0);
    }
    frame.addMenus(this);
}

// ---- touches -----------------------------------------------------------------------------------

bool EquipSkillSelect::ccTouchBegan(engine::Touch* t, engine::TouchEvent*) {
    touch.began(t);
    return true;
}

void EquipSkillSelect::ccTouchMoved(engine::Touch* t, engine::TouchEvent*) { touch.movedBy(t); }

void EquipSkillSelect::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    // A drag never selects, and the test uses the point where the finger went down, not where it
    // was lifted.
    if (!touch.moved && frame.between(touch.start)) checkCollideByCellRect();
}

void EquipSkillSelect::checkCollideByCellRect() {
    std::vector<PagedCardCell*> list;
    for (auto& c : cells) list.push_back(c.get());
    const kt::grid::GridHit hit = kt::grid::walkSingleChoice(list, touch.start);
    // A tap that hits no record leaves the earlier choice in chosenItem.
    if (!hit.record) return;
    chosenItem = *hit.record;
    chosenItemId = intAt(chosenItem, "props_id");
}

// ---- buttons -----------------------------------------------------------------------------------

void EquipSkillSelect::publicEquipButtDown(engine::Object*) {
    TMSound::shared()->playEffect(kClick);
    if (chosenItem.isNull()) return;
    // Holds the picker until the function ends, since the message's observers and closePicker may
    // drop the last other reference to it.
    engine::RefPtr<EquipSkillSelect> keep(this);
    if (chosenItemId != 0) {
        // Set before the message goes out, so that an observer reading the model already finds the
        // new piece.
        ReturnEquipSkillData::shared()->currentItemId = chosenItemId;
        TMMessageManager::shared()->postMessage(kt::msg::kEquipSkillPieceChosen);
    }
    kt::grid::closePicker(this);
}

void EquipSkillSelect::publicThingButtDown(engine::Object*) {
    TMSound::shared()->playEffect(kClick);
    if (chosenItem.isNull()) return;
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThings(3, cardKind, chosenItem, false, 0, true, 0);
    addChild(detail, 5);
}

void EquipSkillSelect::backDown(engine::Object*) {
    TMSound::shared()->playEffect(kClick);
    kt::grid::closePicker(this);
}
