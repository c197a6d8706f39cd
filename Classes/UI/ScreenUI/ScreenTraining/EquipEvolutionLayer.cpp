// The forge screen: its list, the piece shown with its result, the checks and
// confirmations of both buttons, and what the replies' messages redraw.
#include "Classes/UI/ScreenUI/ScreenTraining/EquipEvolutionLayer.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "Classes/UI/ScreenUI/ScreenTraining/EquipDecomposeLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/GrowthPopups.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipOperationData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelTTF.h"
#include "engine/Touch.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGreen(0, 255, 0);

const ReturnBaseData* reader() { return ReturnBaseData::instance(); }
KTStatic* statics() { return KTStatic::shared(); }
std::string tip(int id) { return statics()->getTipByID(id); }
// The last star step a piece can reach, read from the "itemStep" configuration. The list, the star
// row, the advance button and the redraw after a reply all compare with this one value.
int starLimit() { return intAt(statics()->getConfigJson("itemStep"), "starlimit"); }
const Json::Value& itemOf(int index) { return statics()->getItemJson(index); }

engine::LabelTTF* plain(const std::string& text, float size, const engine::Color3B& colour, const char* name) {
    engine::LabelTTF* label = BoFont::create(text.c_str(), kFont, size, colour);
    label->setName(name);
    return label;
}

// The kinds this screen lists. collectGroups is the only place that filters by kind;
// selectKeltoCard accepts whatever owned id it is given.
bool listedKind(int type) { return type == 0 || type == 1 || type == 33; }

// "updateItems": [silver, -, [material, count]].
struct Cost {
    int silver = 0;
    int material = 0;
    int need = 0;
};
// The second entry is skipped. [5000, 0, [47198, 3]] gives silver 5000, material 47198 and need 3.
// emptyCard sends a null item through here by way of drawCost, so the lookups have to cope with
// missing entries.
Cost costOf(const Json::Value& item) {
    const Json::Value& items = member(item, "updateItems");
    const Json::Value& material = element(items, 2);
    return {kt::json::toInt(element(items, 0)), kt::json::toInt(element(material, 0)),
            kt::json::toInt(element(material, 1))};
}

// Decides between the two operations: a successor other than "0" means forging, while an absent,
// empty or "0" one means a star advance. The same field is read as a number in evoCard.
bool forges(const Json::Value& item) {
    const std::string next = kt::json::stringAt(item, "updateId");
    return !next.empty() && next != "0";
}

}  // namespace

// ---- EquipHead --------------------------------------------------------------------------------

EquipHead* EquipHead::create() {
    // The head comes back autoreleased and without content. The caller has to place or retain it,
    // and one of the other two init overloads draws it.
    auto* head = new EquipHead();
    head->engine::Node::init();
    head->autorelease();
    return head;
}

void EquipHead::init(bool hint) {
    // Both drawing overloads start from nothing, so the same head can be redrawn for one piece
    // after another without old labels remaining.
    removeAllChildrenWithCleanup(true);
    engine::Sprite* slot = engine::Sprite::create("noEquip.png");
    slot->setScale(1.2f);
    addChild(slot);
    // The result head passes false and shows just the slot; the pulsing line belongs to the left
    // head.
    if (!hint) return;
    engine::LabelTTF* label =
        engine::LabelTTF::create(tip(50784), kFont, 12, engine::Size(180, 0), engine::TextHAlignment::Center);
    label->setColor(kBlack);
    label->setPosition(8, 0);
    label->setName("hint");
    label->runAction(UIFactory::createHeartBeatAnimationAction());
    addChild(label);
}

// index picks the static item, while ownedId names the owned piece for the attack and defence
// lookup. preview changes nothing but the colour of the three values.
void EquipHead::init(int index, int level, int starStep, bool preview, int ownedId) {
    removeAllChildrenWithCleanup(true);
    const Json::Value& item = itemOf(index);
    // Finds the picture in at most two hops. Item 100 without a pid shows 100; with pid 200 it
    // shows 200, or 300 if item 200 has pid 300. A pid on item 300 is not followed.
    int picture = kt::json::textToInt(member(item, "pid"));
    if (picture == 0) picture = index;
    // A picture that itself borrows one shows that one.
    if (const int further = kt::json::textToInt(member(itemOf(picture), "pid")); further != 0) picture = further;
    engine::Sprite* portrait = engine::Sprite::createWithSpriteFrameName(std::to_string(picture) + "_small.png");
    portrait->setScale(1.2f);
    portrait->setName("portrait");
    addChild(portrait);
    engine::Sprite* back = engine::Sprite::create("spsj_kapaidi.png");
    back->setPosition(10, 0);
    addChild(back);
    // The head takes the size of its backing picture, so code that lays it out measures that and
    // not the portrait or labels.
    setContentSize(back->getContentSize());
    engine::LabelTTF* levelLabel = plain(std::to_string(level), 12, kWhite, "level");
    levelLabel->setPosition(43, 65);
    addChild(levelLabel);
    engine::LabelTTF* name = plain(kt::json::stringAt(item, "name"), 12, kWhite, "name");
    name->setPosition(0, -50);
    addChild(name);
    // The star count is cut to the range of icons that can be drawn, so unusual static data can't
    // ask for a negative or excessive number.
    kt::growthscreen::addStars(this, std::clamp(intAt(item, "star"), 0, PageOfCard::kMostIcons), "star");
    // Both are filled in by the call below, which takes the star step into account. The body value
    // is asked for by index and level alone, so a star advance by itself does not alter it.
    double attack = 0, defense = 0;
    statics()->getEquipmentStaticAttackAndDefenseByLevel(index, level, attack, defense, ownedId, starStep);
    const float body = statics()->getEquipTishuValue(index, level, 0);
    const int values[3] = {kt::clamped::toInt(attack), kt::clamped::toInt(defense),
                           kt::clamped::toInt(static_cast<double>(body))};
    // Parallel to values: the lambda below uses one index for both arrays, so their order must
    // stay the same.
    const char* names[3] = {"attack", "defense", "body"};
    const auto value = [&](int i) {
        engine::LabelTTF* label = plain(std::to_string(values[i]), 10, preview ? kGreen : kWhite, names[i]);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        return label;
    };
    kt::growthscreen::addStatRow(this, value, 0.4f);
    if (starStep == 0) return;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With a
    // limit of 5, a step of 7 is drawn as 5.
    kt::growthscreen::addStarStep(this, std::clamp(starStep, 0, std::max(starLimit(), 0)));
}

// ---- EquipEvolutionCell ----------------------------------------------------------------------

PagedCardStyle EquipEvolutionCell::style() {
    PagedCardStyle s;
    s.facesPerPage = 8;
    s.kind = 0;
    // The record field holding the static index, the same one that collectGroups and
    // selectKeltoCard use to find the item.
    s.indexKey = "props_index";
    s.everyCellSetsExtent = true;
    s.controlsInsideView = true;
    s.tutorialRule = PagedCardStyle::TutorialRule::FirstCellOnly;
    s.tutorialTag = kTutorialTag;
    return s;
}

bool EquipEvolutionCell::initEvolutionCell(int group, EquipEvolutionLayer* owner) {
    // Must run before this cell is added to owner->cells, or back() would be the cell itself. The
    // first cell gets null for both neighbours; the second gets the same cell as first and
    // previous.
    const PagedCardCell* first = owner->cells.empty() ? nullptr : owner->cells.front().get();
    const PagedCardCell* previous = owner->cells.empty() ? nullptr : owner->cells.back().get();
    return initPagedCell(style(), group, owner->groups[static_cast<size_t>(group)], owner->scrollView, first, previous);
}

// ---- EquipEvolutionLayer: building -------------------------------------------------------------

EquipEvolutionLayer* EquipEvolutionLayer::createWithEquipId(int id) {
    if (EquipEvolutionLayer* open = existing()) return open;
    EquipEvolutionLayer* screen = shared();
    // The choice comes after the screen is built, because selectKeltoCard draws into the heads and
    // the action panel. An id of 0 or one not owned ends in the empty state.
    screen->selectKeltoCard(id);
    return screen;
}

bool EquipEvolutionLayer::init() {
    if (!KTLayer::init()) return false;
    selectedId = 0;
    mode = 0;
    // The two members don't retain the heads, so they stay valid only while the node tree built
    // below holds them.
    currentHead = EquipHead::create();
    resultHead = EquipHead::create();
    const Parts parts = buildTwoHeads("zhuzaozhuangbei.png", "zhuzaoshuoming.png",
                                      engine::selector(&EquipEvolutionLayer::readmeBtnDown), currentHead, resultHead);
    parts.help->setName("rules");
    // Both pointers must be set before the two calls that follow: updateScrollView fills
    // scrollView and emptyCard draws into actionPanel.
    actionPanel = parts.costPanel;
    scrollView = parts.list;
    updateScrollView();
    emptyCard();
    return true;
}

void EquipEvolutionLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    // Registered on entering and removed in onExit with the same message, target and method. Keep
    // the pairs matched, or a message could reach a screen that has left the stage.
    bus->registerObserver(kt::msg::kEquipmentChanged, this, &EquipEvolutionLayer::updateLayer);
    bus->registerObserver(kt::msg::kEquipmentDecomposed, this, &EquipEvolutionLayer::decomposeSuccess);
}

void EquipEvolutionLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kEquipmentChanged, this, &EquipEvolutionLayer::updateLayer);
    bus->unregisterObserver(kt::msg::kEquipmentDecomposed, this, &EquipEvolutionLayer::decomposeSuccess);
    KTLayer::onExit();
}

// Filters the owned pieces by kind, star step and total, then hands the grouping to
// starTotalGroups. The result points into the player's record, so it has to be collected again
// after the record changes.
kt::grid::RecordGroups EquipEvolutionLayer::collectGroups() {
    // Pointers into the record: no piece is copied. Each piece's total is read once.
    std::vector<kt::grid::Totalled> listed;
    const int limit = starLimit();
    const Json::Value& pieces = member(reader()->getBaseDataJson(), "propsListJson");
    // Many pieces share a static index: each index's star is looked up once.
    std::unordered_map<int, int> starOf;
    if (pieces.isObject()) {
        for (const Json::Value& p : pieces) {
            if (!p.isObject() || !listedKind(intAt(p, "props_type"))) continue;
            const int step = intAt(p, "starStep");
            // A piece at the last step has nothing left to gain here and is left out.
            if (step == limit) continue;
            const int index = intAt(p, "props_index");
            auto star = starOf.find(index);
            if (star == starOf.end()) star = starOf.emplace(index, intAt(itemOf(index), "star")).first;
            const int total = kt::clamped::add(star->second, step);
            // The total must be at least 4: three stars with step 1 are listed, three stars with
            // step 0 are not.
            if (total > 3) listed.push_back({total, &p});
        }
    }
    return kt::grid::starTotalGroups(listed, 0, "props_id");
}

void EquipEvolutionLayer::updateScrollView() {
    // Holds a reference to the screen until the method returns, so that nothing released during
    // the rebuild can destroy it midway.
    engine::RefPtr<EquipEvolutionLayer> keep(this);
    // The old cells go before groups is replaced, because they were built from its entries.
    scrollView->removeAllChildrenWithCleanup(true);
    cells.clear();
    groups = collectGroups();
    const engine::Size view = scrollView->getViewSize();
    // Starting values for the scroll range, and the ones that stay when the list is empty: a
    // single item as high as the view.
    scrollView->itemExtent = view.height;
    scrollView->itemTotal = 1;
    if (groups.empty()) {
        kt::growthscreen::addNothingListed(scrollView, 50793, "noPieces");
        return;
    }
    for (size_t g = 0; g < groups.size(); ++g) {
        // adopt takes over the reference from new, so the cell is owned by the RefPtr and not
        // leaked. It is initialised first and added to cells afterwards, as initEvolutionCell
        // expects.
        engine::RefPtr<EquipEvolutionCell> cell = engine::adopt(new EquipEvolutionCell());
        cell->initEvolutionCell(static_cast<int>(g), this);
        cells.push_back(cell);
        scrollView->addChild(cell.get(), 0, 0);
    }
}

// ---- the piece shown ---------------------------------------------------------------------------

void EquipEvolutionLayer::selectKeltoCard(int id) {
    // The single way to change the piece shown: taps, replies and createWithEquipId all come
    // through here. It clears the panel, then goes to emptyCard, evoCard or advCard.
    selectedId = id;
    // evoCard and advCard only add to the panel, so the former material, cost and button must be
    // removed here.
    actionPanel->removeAllChildrenWithCleanup(true);
    const Json::Value& piece = reader()->getCardJson(0, id);
    if (id == 0 || !piece.isObject()) {
        // An id whose piece is no longer owned is dropped, so the buttons and later replies don't
        // work with a stale choice.
        selectedId = 0;
        mode = 0;
        emptyCard();
        return;
    }
    const Json::Value& item = itemOf(intAt(piece, "props_index"));
    // Forging comes first: a piece with a successor is not offered a star advance, whatever its
    // step.
    if (forges(item)) {
        evoCard(piece, item);
    } else {
        advCard(piece, item);
    }
}

void EquipEvolutionLayer::emptyCard() {
    // Cleared here as well because init calls this method directly, without passing through
    // selectKeltoCard.
    actionPanel->removeAllChildrenWithCleanup(true);
    currentHead->init(true);
    resultHead->init(false);
    kt::growthscreen::addNoMaterial(actionPanel);
    // The forge button is present even with nothing chosen; pressing it then leads evoBtnDown to
    // show tip 50782.
    kt::growthscreen::addPanelButton(actionPanel,
                                     TMButton::buttonWithSpriteFrameName(
                                         "cast.png", 0, this, engine::selector(&EquipEvolutionLayer::evoBtnDown), 0.9f),
                                     "forgeButton", -30);
    // A null item draws the silver line and the tutorial target, without a material or a second
    // button.
    drawCost(Json::Value(), false);
}

void EquipEvolutionLayer::drawCost(const Json::Value& item, bool advance) {
    const Cost cost = costOf(item);
    if (item.isObject()) {
        PageOfCard* face = kt::growthscreen::addMaterialFace(actionPanel, cost.material);
        // A missing face counts as height 0. The name's top edge then sits at y 50; with a face
        // 100 high it sits at 55 - 45 - 5 = 5, just under the face.
        const float faceH = face ? face->getContentSize().height * 0.9f : 0;
        engine::LabelTTF* name =
            plain(statics()->getCardJsonByString(4, cost.material, "name"), 12, kBlack, "material");
        name->setAnchorPoint(engine::Vec2(0.5f, 1));
        name->setPosition(0, 55 - faceH * 0.5f - 5);
        actionPanel->addChild(name);
        kt::growthscreen::addMaterialCount(actionPanel, cost.material, cost.need);
        // The two buttons differ in picture and handler. The handler decides which confirmation
        // opens and so which request is sent.
        TMButton* button = advance ? TMButton::buttonWithSpriteFrameName(
                                         "forge.png", 0, this, engine::selector(&EquipEvolutionLayer::advBtnDown), 0.9f)
                                   : TMButton::buttonWithSpriteFrameName(
                                         "cast.png", 0, this, engine::selector(&EquipEvolutionLayer::evoBtnDown), 0.9f);
        kt::growthscreen::addPanelButton(actionPanel, button, advance ? "advanceButton" : "forgeButton", -30);
    }
    const engine::Size line = kt::growthscreen::addSilverLine(actionPanel, cost.silver);
    if (!item.isObject()) {
        // An invisible node laid over the silver line, giving the tutorial something to point at.
        // It exists only while no piece is chosen.
        engine::Node* tagged = engine::Node::create();
        tagged->setContentSize(line);
        tagged->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        tagged->setPosition(0, -65);
        tagged->setTutorialTag(kCostTutorialTag);
        actionPanel->addChild(tagged);
    }
}

void EquipEvolutionLayer::evoCard(const Json::Value& piece, const Json::Value& item) {
    mode = 0;
    const int id = intAt(piece, "props_id");
    const int step = intAt(piece, "starStep");
    currentHead->init(intAt(piece, "props_index"), intAt(piece, "props_level"), step, false, id);
    // The right head shows the successor item at level 60 with the star step unchanged. It still
    // passes the owned piece's id, since the successor is not owned yet.
    resultHead->init(kt::json::textToInt(member(item, "updateId")), 60, step, true, id);
    drawCost(item, false);
}

void EquipEvolutionLayer::advCard(const Json::Value& piece, const Json::Value& item) {
    mode = 1;
    const int id = intAt(piece, "props_id");
    const int index = intAt(piece, "props_index");
    const int step = intAt(piece, "starStep");
    currentHead->init(index, intAt(piece, "props_level"), step, false, id);
    // The item stays the same and only the step rises: a piece at step 2 is shown with 3 on the
    // right, at level 60.
    resultHead->init(index, 60, kt::clamped::add(step, 1), true, id);
    drawCost(item, true);
}

// ---- buttons -----------------------------------------------------------------------------------

void EquipEvolutionLayer::alert(const char* tag, int tipId, int fill, bool withCancel) {
    std::string text = tip(tipId);
    // A negative fill means the tip is shown as it is; 0 or more is put into its placeholder.
    if (fill >= 0) text = TMStringFromFormat(text, {std::to_string(fill)});
    // Only alerts with a cancel button get this screen as delegate. Plain notices therefore never
    // reach AlertViewButtDown, and their tag can be empty.
    openAlert = MyAlertView::openMyAlertView(tag, text.c_str(), withCancel ? this : nullptr, "sure",
                                             withCancel ? "cancel" : nullptr);
}

// Checks level, then material, then silver, and stops at the first shortfall so that only one
// dialog opens.
bool EquipEvolutionLayer::levelAndMaterial(int levelTip) {
    const Json::Value& piece = reader()->getCardJson(0, selectedId);
    const int top = statics()->getMaxCardLevel();
    if (intAt(piece, "props_level") < top) {
        // levelTip changes the wording for each button, but the tag stays "50779", so
        // AlertViewButtDown handles both answers alike.
        alert("50779", levelTip, top, true);
        return false;
    }
    const Cost cost = costOf(itemOf(intAt(piece, "props_index")));
    if (reader()->getItemCount(cost.material) < cost.need) {
        alert("50780", 50780, -1, true);
        return false;
    }
    // The silver check opens its own notice, and its result becomes the result of the whole check.
    return NotEnoughLayer::openNotEnougnNotice(2, cost.silver);
}

void EquipEvolutionLayer::evoBtnDown(engine::Object*) {
    if (selectedId == 0 || !reader()->getCardJson(0, selectedId).isObject()) {
        alert("", 50782, -1, false);
        return;
    }
    if (!levelAndMaterial(50779)) return;
    // Nothing is sent yet. The tag "50781" tells AlertViewButtDown to send the forge request once
    // the player confirms.
    alert("50781", 50781, -1, true);
}

void EquipEvolutionLayer::advBtnDown(engine::Object*) {
    const Json::Value& piece = reader()->getCardJson(0, selectedId);
    if (selectedId == 0 || !piece.isObject()) {
        alert("", 50782, -1, false);
        return;
    }
    // Tested before level and cost, so a piece at the last step gets its own notice instead of
    // being sent off to gather material.
    if (intAt(piece, "starStep") >= starLimit()) {
        alert("", 50500, -1, false);
        return;
    }
    if (!levelAndMaterial(50789)) return;
    alert("50783", 50783, -1, true);
}

void EquipEvolutionLayer::AlertViewButtDown(MyAlertView* view) {
    // Only button tag 0 goes on; any other answer changes nothing.
    if (!view || view->pressedTag != 0) return;
    const std::string tag = view->alertTag;
    // A copy, not a reference, so the piece remains usable while screens are swapped and the
    // strengthen screen is set up from it.
    const Json::Value piece = reader()->getCardJson(0, selectedId);
    if (tag == "50779") {
        // Taking the screen out of the hub may release its last other reference, and this method
        // is still running.
        engine::RefPtr<EquipEvolutionLayer> keep(this);
        ScreenUI* hub = ScreenUI::existing();
        if (hub) hub->removeScreenUIChild(this);
        ScreenHone* hone = ScreenHone::instance();
        hone->initScreenHone(KTStatic::getCardType(intAt(piece, "props_index")), piece, false, 0);
        if (hub) hub->addScreenUiChild(hone);
    } else if (tag == "50780") {
        if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(EquipDecomposeLayer::instance());
    } else if ((tag == "50781" || tag == "50783") && piece.isObject()) {
        // The cost is worked out again from the current record, since the alert carries nothing
        // but its tag.
        const Cost cost = costOf(itemOf(intAt(piece, "props_index")));
        ReturnEquipOperationData* m = ReturnEquipOperationData::shared();
        m->costSilver = cost.silver;
        m->targetEquipId = selectedId;
        m->costItemIndex = cost.material;
        m->costItemCount = cost.need;
        // Set before sending, like the operation data above, so both are in place whenever the
        // answer comes. updateLayer or requestRefused clears it.
        awaitingReply = true;
        if (tag == "50781") {
            KTServerProtocol::sendProtocol_in(selectedId);
        } else {
            KTServerProtocol::sendProtocol_iq(selectedId, 0);
        }
    }
}

void EquipEvolutionLayer::readmeBtnDown(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(EquipEvolutionReadmeLayer::create());
}

// ---- replies -----------------------------------------------------------------------------------

void EquipEvolutionLayer::requestRefused() { awaitingReply = false; }

void EquipEvolutionLayer::updateLayer(engine::Object*) {
    // Guards against the screen being released while the display is added and the list rebuilt.
    engine::RefPtr<EquipEvolutionLayer> keep(this);
    const Json::Value& piece = reader()->getCardJson(0, selectedId);
    // Read and cleared before anything else, so one request opens at most one success display and
    // later messages only redraw.
    const bool ours = awaitingReply;
    awaitingReply = false;
    if (selectedId != 0 && piece.isObject()) {
        const int step = intAt(piece, "starStep");
        if (ours) {
            HoneShowLayer* display = HoneShowLayer::create();
            // The display's kind follows the step the piece has now: step 0 gives 1, step 1 or
            // higher gives 2.
            display->initHoneShowLayer(0, piece, step <= 0 ? 1 : 2, this);
            if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(display);
        }
        // A piece that has just reached the last step is deselected, in line with collectGroups,
        // which no longer lists it. With a limit of 5, step 4 stays chosen and step 5 clears the
        // heads.
        selectKeltoCard(step < starLimit() ? selectedId : 0);
    } else {
        selectKeltoCard(0);
    }
    // Needed even if the choice is unchanged, because the groups point into a record that the
    // reply has altered.
    updateScrollView();
}

void EquipEvolutionLayer::decomposeSuccess(engine::Object*) {
    engine::RefPtr<EquipEvolutionLayer> keep(this);
    // The chosen piece may be among those broken up; then the screen empties. Otherwise choosing
    // it again redraws the material count. awaitingReply is left alone, as this message does not
    // answer a forge request.
    selectKeltoCard(reader()->getCardJson(0, selectedId).isObject() ? selectedId : 0);
    updateScrollView();
}

// ---- touches -----------------------------------------------------------------------------------

bool EquipEvolutionLayer::ccTouchBegan(engine::Touch* t, engine::TouchEvent*) {
    touch_.began(t);
    // Claims the touch, so that the moved and ended events follow.
    return true;
}

void EquipEvolutionLayer::ccTouchMoved(engine::Touch* t, engine::TouchEvent*) { touch_.movedBy(t); }

void EquipEvolutionLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    // A drag scrolls the list and must not choose a piece.
    if (touch_.moved) return;
    const float y = scrollView->getPositionY();
    // Tests where the touch began, by height only and without the edges: for a list at y 100 and
    // 200 high, 101 counts but 100 and 300 don't.
    if (touch_.start.y > y && touch_.start.y < y + scrollView->getViewSize().height) checkByCollideCard();
}

void EquipEvolutionLayer::checkByCollideCard() {
    const Json::Value* record = kt::growthscreen::tappedRecord(cells, touch_.start);
    // A tap between faces keeps the present choice and does not advance the tutorial.
    if (!record) return;
    selectKeltoCard(intAt(*record, "props_id"));
    TutorialManager::shared()->currentStateDone();
}

// ---- rules -------------------------------------------------------------------------------------

EquipEvolutionReadmeLayer* EquipEvolutionReadmeLayer::create() {
    auto* layer = new EquipEvolutionReadmeLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool EquipEvolutionReadmeLayer::init() {
    if (!KTPopup::init(0)) return false;
    const kt::growthscreen::HelpFrame frame = kt::growthscreen::addHelpTitle(this, "spsj_zhuangbeizhuzaoshuoming.png");
    const engine::Vec2 p = frame.centre;
    const engine::Size ps = frame.size;
    // top is the upper edge of the next paragraph, starting below the title.
    float top = frame.title->getPositionY() - 30;
    for (int id : {50790, 50791, 50792, 50802}) {
        // Fixed width with height 0 lets the text wrap and grow downwards, so its height is known
        // only once the label is made.
        engine::LabelTTF* text = engine::LabelTTF::create(tip(id), kFont, 12, engine::Size(ps.width * 0.8f, 0),
                                                          engine::TextHAlignment::Left);
        text->setColor(kBlack);
        // Anchored at the upper left, so that top can be used directly as the y position.
        text->setAnchorPoint(engine::Vec2(0, 1));
        text->setPosition(p.x - ps.width * 0.5f + 40, top);
        text->setName("rule");
        addChild(text, 1);
        // Moves down by the paragraph's real height and a gap of 20: from 300, a text 40 high puts
        // the next one at 240.
        top -= text->getContentSize().height + 20;
    }
    return true;
}
