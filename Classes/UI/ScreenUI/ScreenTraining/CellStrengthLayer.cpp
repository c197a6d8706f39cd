/*
 * Builds and runs the screen on which the player picks a hero, one of that hero's four cells and a
 * set of materials to feed it. Opening a tab sets currentTab, and drawTab then clears the choice,
 * rebuilds the button row and lists the matching materials from the player's record, grouped by
 * stars. The choice is kept twice, as Json lists and as plain mirrors with running sums of
 * experience and silver, and both change together in the collection methods. followSources guards
 * those sums: it compares stamps of the record, the tables and the tab, and rereads what depends
 * on them when one differs, so it has to run before the mirrors are used. Choosing another hero or
 * cell drops the choice but keeps the listed materials where they would come out the same.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthLayer.h"

#include <algorithm>
#include <utility>

#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthPopups.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMProgressBar.h"

namespace {

using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBrown(47, 17, 3);
const engine::Color3B kGreen(157, 250, 0);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(166, 166, 166);

const ReturnBaseData* reader() { return ReturnBaseData::instance(); }

// Cell button places on the top panel, and the offsets of their pictures (subtracted).
const engine::Vec2 kCellAt[4] = {{33, 162}, {63, 77}, {160, 82}, {259, 81}};
const engine::Vec2 kLiquidOff[4] = {{-1, 9}, {-1, 9}, {0, 12}, {1, 12}};
const engine::Vec2 kFullOff[4] = {{-0.5f, 8}, {0, 8}, {0.5f, 10}, {1, 9}};
const engine::Vec2 kTagOff[4] = {{-5, 5}, {0, 4}, {3, 8}, {0, 8}};

// The props_type values that belong on the 100 tab; the other types are listed on the 4 tab.
// createScroll splits propsListJson by this test and staticStarOf picks an equipment entry's table
// by it, so both follow a change made here.
bool isEquipmentType(int type) { return type == 0 || type == 1 || type == 33; }

// Reads six numbered fields, for example card_pos0 to card_pos5 for the prefix card_pos. One value
// other than 0 means the entry is in use, and createScroll then does not offer it as material.
bool placedNowhere(const Json::Value& entry, const char* prefix) {
    for (int g = 0; g <= 5; ++g) {
        if (intAt(entry, (prefix + std::to_string(g)).c_str()) != 0) return false;
    }
    return true;
}

}  // namespace

CellStrengthLayer* CellStrengthLayer::create() { return engine::createAutoreleased<CellStrengthLayer>(); }

// Places are worked out from the frame first and then from panels already set, so the blocks below
// cannot be reordered freely. If the base layer fails, nothing is built.
bool CellStrengthLayer::init() {
    if (!KTLayer::init()) return false;
    // -1 stands for no hero and 0 for no cell: the hero checks test for <= 0, and cells are
    // numbered from 1.
    chosenCardId = -1;
    selectedCell = 0;
    silverCost = 0;
    levelBefore = 0;
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    // The plists come before any sprite, because sprites made by frame name need their frames
    // loaded already.
    use("TP/CellStrength.plist");
    use("TP/GEM.plist");
    _drawBg(BG_STYLE_1);
    _drawCloseBtn();
    const Frame f = frame();
    const float W = f.w;
    if (closeBtn) {
        const engine::Size c = closeBtn->getContentSize();
        closeBtn->setPosition(W - c.width / 2, f.h - 20 - c.height / 2);
    }
    // The lower edge of the notice bar. The top panel, the silver display and the help button all
    // hang from it.
    const float noticeLow = f.notice.y - f.noticeH / 2;

    bottomPanel = engine::Sprite::create("publicDownUI.png");
    // Sprites are placed by their centre, so the lowest 19% of this panel lies below the screen:
    // at a height of 100 it spans -19 to 81. createScroll takes the upper edge as the list's
    // floor.
    bottomPanel->setPosition(f.notice.x, 0.31f * bottomPanel->getContentSize().height);
    addChild(bottomPanel, 2);
    engine::Sprite* lower = engine::Sprite::create("squadDownUI.png");
    lower->setPosition(f.notice.x, lower->getContentSize().height / 2);
    addChild(lower, 2);
    topPanel = engine::Sprite::createWithSpriteFrameName("xb_shiyanchangjing.png");
    const engine::Size tp = topPanel->getContentSize();
    // The panel's top tucks behind the notice bar: at a height of 200 the centre is 82 below
    // noticeLow, which leaves the top edge 18 above it.
    topPanel->setPosition(f.notice.x, noticeLow - 0.41f * tp.height);
    addChild(topPanel, 1);
    const float panelLow = topPanel->getPositionY() - tp.height / 2;

    const char* tabs[4] = {"xb_renzhe.png", "xb_zhuangbei.png", "xb_baoshi.png", "xb_daoju.png"};
    // Each kind stands at the same place as its picture in tabs. It becomes the button's tag, then
    // currentTab, and is also the kind passed to the data lookups, so these numbers cannot be
    // changed alone.
    const int kinds[4] = {2, 100, 9, 4};
    for (int i = 0; i < 4; ++i) {
        TMButton* tab = TMButton::buttonWithSpriteFrameName(tabs[i], 0, this,
                                                            engine::selector(&CellStrengthLayer::onTabClick), 0.9f);
        tab->setTag(kinds[i]);
        tab->setName("tab" + std::to_string(kinds[i]));
        tab->setAnchorPoint(engine::Vec2(0.5f, 0));
        const float bw = tab->getContentSize().width;
        tab->setPosition(0.6f * bw + i * bw, panelLow - 7);
        addChild(tab, 2);
        tabButtons.push_back(tab);
    }
    engine::Sprite* strip = engine::Sprite::createWithSpriteFrameName("xb_anniutiao.png");
    strip->setPosition(W / 2, panelLow);
    addChild(strip, 1);

    // The button has no picture of its own, just a 50 by 100 touch size. headNode sits at its
    // middle (25, 50) as a holder, so onKeltoSelected can swap the portrait without touching the
    // button or its heartbeat label.
    chooseHeroButton = TMButton::buttonWithSize(engine::Size(50, 100), 0, this,
                                                engine::selector(&CellStrengthLayer::onChooseHeroClick), 1.f);
    chooseHeroButton->setName("chooseHero");
    chooseHeroButton->setAnchorPoint(engine::Vec2(0.5f, 0));
    chooseHeroButton->setPosition(topPanel->getPositionX(), topPanel->getPositionY() - 5);
    addChild(chooseHeroButton, 3);
    headNode = engine::Node::create();
    headNode->setName("head");
    headNode->setPosition(25, 50);
    chooseHeroButton->addChild(headNode);
    engine::Sprite* choose = engine::Sprite::createWithSpriteFrameName("xb_xuanzerenzhe.png");
    choose->setPosition(25, 50 + 1.5f * choose->getContentSize().height);
    choose->runAction(UIFactory::createHeartBeatAnimationAction());
    chooseHeroButton->addChild(choose);

    KTAttributeControl* silver = KTAttributeControl::createWithAttr(3, kBrown);
    silver->setPosition(0.7f * W, noticeLow - 58);
    addChild(silver, 3);
    TMButton* help = TMButton::buttonWithSpriteFrameName("ss_shuoming.png", 0, this,
                                                         engine::selector(&CellStrengthLayer::onHelpClick), 0.9f);
    help->setName("help");
    help->setAnchorPoint(engine::Vec2(0.5f, 1));
    help->setPosition(0.6f * help->getContentSize().width, noticeLow + 5);
    addChild(help, 3);
    if (BoFlash* bubbles = BoFlash::create("qipao2")) {
        bubbles->setPosition(topPanel->getPositionX() - 89, topPanel->getPositionY() + 25);
        bubbles->playTo("play", true);
        addChild(bubbles, 2);
    }

    for (int k = 0; k < kCells; ++k) {
        // Tags, names and selectedCell count cells from 1, while the arrays count from 0. Every
        // crossing between the two needs this step of one.
        const int cell = k + 1;
        TMButton* button = TMButton::buttonWithSize(engine::Size(47, 55), 0, this,
                                                    engine::selector(&CellStrengthLayer::onSelectCellClick), 1.f);
        button->setTag(cell);
        button->setName("cell" + std::to_string(cell));
        button->setPosition(kCellAt[k]);
        topPanel->addChild(button, 3);
        cellButtons[k] = button;
        const engine::Vec2 c(kCellAt[k].x, kCellAt[k].y);
        liquids[k] = engine::Sprite::createWithSpriteFrameName("xb_yieti" + std::to_string(cell) + ".png");
        // For cell 1 the centre (33, 162) minus (-1, 9) gives (34, 153): a negative offset moves
        // the picture right, a positive one down.
        liquids[k]->setPosition(c - kLiquidOff[k]);
        topPanel->addChild(liquids[k], 1);
        fullLiquids[k] = engine::Sprite::createWithSpriteFrameName("xb_yietifull" + std::to_string(cell) + ".png");
        fullLiquids[k]->setPosition(c - kFullOff[k]);
        fullLiquids[k]->setVisible(false);
        topPanel->addChild(fullLiquids[k], 1);
        engine::Sprite* nameTag = engine::Sprite::createWithSpriteFrameName("xb_tag" + std::to_string(cell) + ".png");
        // 23.5 and 27.5 are half of the 47 by 55 button, so the tag is measured from the button's
        // lower left corner. For cell 1 that corner is (9.5, 134.5), and the offset (-5, 5) brings
        // the tag to (14.5, 129.5).
        nameTag->setPosition(engine::Vec2(c.x - 23.5f, c.y - 27.5f) - kTagOff[k]);
        topPanel->addChild(nameTag, 2);
        arrows[k] = engine::Sprite::create("publicArrowIcon.png");
        arrows[k]->setRotation(90);
        arrows[k]->setVisible(false);
        arrows[k]->setPosition(c.x, c.y + 40);
        // The two moves cancel out, so the arrow bobs for ever without drifting from its place.
        arrows[k]->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(1, engine::Vec2(0, -10)), engine::MoveBy::create(1, engine::Vec2(0, 10))})));
        topPanel->addChild(arrows[k], 3);
        markers[k] = engine::Sprite::createWithSpriteFrameName("xb_saizi.png");
        markers[k]->setPosition(c.x, c.y + 27.5f - 5);
        topPanel->addChild(markers[k], 2);
        engine::Node* group = engine::Node::create();
        group->setPosition(nameTag->getPositionX() + nameTag->getContentSize().width, nameTag->getPositionY());
        group->addChild(engine::Sprite::create("common_icon_lv.png"));
        engine::LabelTTF* lv = BoFont::createStroke("0", kFont, 12, kGreen, 1, kBlack);
        lv->setTag(10);
        lv->setAnchorPoint(engine::Vec2(0, 0.5f));
        lv->setPosition(8, 0);
        group->addChild(lv);
        group->setVisible(false);
        topPanel->addChild(group, 2);
        levelGroups[k] = group;
        effectLabels[k] = engine::LabelTTF::create("0", kFont, 10);
        effectLabels[k]->setColor(kBrown);
        effectLabels[k]->setName("effect" + std::to_string(cell));
        // A quarter of the button's height below the centre, and 2 lower still for the first two
        // cells: cell 1 lands at 162 - 13.75 - 2 = 146.25, cell 3 at 82 - 13.75 = 68.25.
        effectLabels[k]->setPosition(c.x, c.y - 55 * 0.25f - (k < 2 ? 2.f : 0.f));
        effectLabels[k]->setVisible(false);
        topPanel->addChild(effectLabels[k], 2);
    }

    // Tabs are anchored at their lower edge, so y plus height is their top, in the layer's
    // coordinates.
    const float tabTop = tabButtons[0]->getPositionY() + tabButtons[0]->getContentSize().height;
    bar = TMProgressBar::progressBarWithBgAndSize(engine::Sprite::createWithSpriteFrameName("xb_pro1.png"),
                                                  engine::Sprite::createWithSpriteFrameName("xb_pro2.png"), nullptr,
                                                  kTMProgressBarStyleValue, kFont, 10, 0);
    bar->setName("bar");
    bar->setProgressLabelColor(engine::Color3B(250, 75, 255));
    bar->setAnchorPoint(engine::Vec2(0.5f, 0));
    // The bar is a child of topPanel, so the layer height is turned into the panel's own by taking
    // off the panel's lower edge. With the panel at 300, 200 high, and tabTop at 223, the result
    // is 223 - 4 - 300 + 100 = 19.
    bar->setPosition(tp.width / 2, tabTop - 4 - topPanel->getPositionY() + tp.height / 2);
    bar->setVisible(false);
    topPanel->addChild(bar, 3);
    // The MAX sign has the bar's anchor, place and background picture, so either can stand in for
    // the other. Both start hidden, as no hero is chosen yet.
    engine::Sprite* sign = engine::Sprite::createWithSpriteFrameName("xb_pro1.png");
    sign->setAnchorPoint(engine::Vec2(0.5f, 0));
    sign->setPosition(bar->getPosition());
    engine::LabelTTF* max = BoFont::createStroke("MAX", kFont, 10, kWhite, 1, kBlack);
    max->setPosition(sign->getContentSize().width / 2, sign->getContentSize().height / 2);
    sign->addChild(max);
    sign->setName("maxSign");
    sign->setVisible(false);
    topPanel->addChild(sign, 3);
    maxSign = sign;
    levelLabel = engine::LabelTTF::create("Lv0", kFont, 10);
    levelLabel->setName("barLevel");
    levelLabel->setColor(engine::Color3B(255, 34, 65));
    levelLabel->setPosition(bar->getPositionX() - 0.35f * sign->getContentSize().width,
                            bar->getPositionY() + sign->getContentSize().height / 2);
    levelLabel->setVisible(false);
    topPanel->addChild(levelLabel, 3);

    // This comes last because it colours tabButtons, hangs the button row on bottomPanel and
    // measures topPanel for the list, all of which must exist by then.
    openTab(2);
    return true;
}

void CellStrengthLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    // Each registration here has its match in onExit; a message added to one must be added to the
    // other. A refusal goes straight to drawTab, so it ends with an empty choice and a list read
    // anew.
    bus->registerObserver(kt::msg::kCardChosenForGrowth, this, &CellStrengthLayer::onKeltoSelected);
    bus->registerObserver(kt::msg::kCellStrengthened, this, &CellStrengthLayer::onStrengthSuccess);
    bus->registerObserver(kt::msg::kCellStrengthRefused, this, &CellStrengthLayer::drawTab);
}

void CellStrengthLayer::onExit() {
    // A hold in progress is ended first, then the observers go, so that these messages no longer
    // reach a layer that has left the stage.
    stopHold();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kCardChosenForGrowth, this, &CellStrengthLayer::onKeltoSelected);
    bus->unregisterObserver(kt::msg::kCellStrengthened, this, &CellStrengthLayer::onStrengthSuccess);
    bus->unregisterObserver(kt::msg::kCellStrengthRefused, this, &CellStrengthLayer::drawTab);
    KTLayer::onExit();
}

// The list and its taps reach up to the top panel's lower edge; the tabs stand over it.
float CellStrengthLayer::listTop() const { return topPanel->getPositionY() - topPanel->getContentSize().height / 2; }

const Json::Value& CellStrengthLayer::chosenCard() const { return reader()->getCardJson(2, chosenCardId); }

// ---- collections -------------------------------------------------------------------------------

// The lists the pages fill, with their plain mirrors: selectedIds keeps a material taken out
// as 0 until getNeedJson clears it, selectedIndexes never keeps one.
void CellStrengthLayer::collectionId(int mode, int id) {
    // Has to come first: it may rebuild chosenIds_ from selectedIds, and the code below relies on
    // both having the same entry at the same position.
    followSources();
    if (mode == 0) {
        // A material already chosen is not added twice, which would count its experience and
        // silver double.
        if (std::find(chosenIds_.begin(), chosenIds_.end(), id) != chosenIds_.end()) return;
        selectedIds.append(id);
        addChosen(id);
    } else if (mode == 1) {
        for (size_t i = 0; i < chosenIds_.size(); ++i) {
            if (chosenIds_[i] != id) continue;
            // The slot is zeroed, not erased, in both lists. Taking 12 out of 11, 12, 13 leaves
            // 11, 0, 13, so positions still match and the equal sizes do not make followSources
            // start over.
            selectedIds[static_cast<Json::ArrayIndex>(i)] = 0;
            gainSum_ -= chosenWorth_[i].exp;
            silverSum_ -= chosenWorth_[i].silver;
            chosenIds_[i] = 0;
            chosenWorth_[i] = Worth{};
            chosenHoles_ = true;
        }
    }
}

// Appends to the mirrors and sums; selectedIds is the caller's business. An id of 0 is a slot
// emptied earlier: it brings nothing, but is kept so positions match, and it marks the list for
// compacting.
void CellStrengthLayer::addChosen(int id) {
    const Worth w = id != 0 ? worthOf(id) : Worth{};
    chosenIds_.push_back(id);
    chosenWorth_.push_back(w);
    gainSum_ += w.exp;
    silverSum_ += w.silver;
    chosenHoles_ = chosenHoles_ || id == 0;
}

void CellStrengthLayer::collectionIndex(int mode, int index) {
    followSources();
    // 0 is what an emptied slot looks like, so it can never be taken as a real index.
    if (index == 0) return;
    const bool there = std::find(chosenIndexes_.begin(), chosenIndexes_.end(), index) != chosenIndexes_.end();
    if (mode == 0 && !there) {
        selectedIndexes.append(index);
        chosenIndexes_.push_back(index);
    } else if (mode == 1 && there) {
        chosenIndexes_.erase(std::remove(chosenIndexes_.begin(), chosenIndexes_.end(), index), chosenIndexes_.end());
        // The Json list is written again from the mirror after the erase, so the two keep the same
        // order and size and no gap is left, unlike in selectedIds.
        selectedIndexes = Json::Value(Json::arrayValue);
        for (int i : chosenIndexes_) selectedIndexes.append(i);
    }
}

void CellStrengthLayer::getNeedJson() {
    followSources();
    // Gaps are closed before the refresh, so what is shown next is worked out from a list without
    // zeros.
    if (chosenHoles_) compactChosen();
    refreshCurrentKeltoStatus();
}

void CellStrengthLayer::compactChosen() {
    selectedIds = KTStatic::finalJson(selectedIds);
    // Kept entries slide down over the zeros in their old order: 11, 0, 13 becomes 11, 13. The
    // sums need no change, because collectionId took off a material's share when it zeroed the
    // slot.
    size_t kept = 0;
    for (size_t i = 0; i < chosenIds_.size(); ++i) {
        if (chosenIds_[i] == 0) continue;
        chosenIds_[kept] = chosenIds_[i];
        chosenWorth_[kept] = chosenWorth_[i];
        ++kept;
    }
    chosenIds_.resize(kept);
    chosenWorth_.resize(kept);
    chosenHoles_ = false;
}

void CellStrengthLayer::clearChoice() {
    // Lists, mirrors and sums are emptied together. followSources compares sizes and not contents,
    // so clearing just one side would make it reread everything or leave old sums standing.
    selectedIds = Json::Value(Json::arrayValue);
    selectedIndexes = Json::Value(Json::arrayValue);
    chosenIds_.clear();
    chosenWorth_.clear();
    chosenIndexes_.clear();
    chosenHoles_ = false;
    gainSum_ = silverSum_ = 0;
}

// What the prediction keeps holds for one record, one load of the tables and one tab; when
// any of them changed (or the lists were written from outside), it is all read again and
// the choice's shares summed afresh.
void CellStrengthLayer::followSources() {
    // Cheap enough to run before every use of the mirrors: when nothing has moved, it costs a few
    // comparisons.
    const uint64_t record = reader()->baseDataJson.generation();
    const uint64_t tables = KTStatic::shared()->loadStamp();
    if (record == seenRecord_ && tables == seenTables_ && currentTab == seenTab_ &&
        chosenIds_.size() == selectedIds.size() && chosenIndexes_.size() == selectedIndexes.size())
        return;
    if (tables != seenTables_) {
        // The rows depend on the tables alone, so a changed record or tab does not make them load
        // again.
        rowExp_.clear();
        rowReach_.clear();
        const Json::Value& rows = KTStatic::shared()->table(KTTable::Snakehome);
        const int n = rows.isArray() ? static_cast<int>(rows.size()) : 0;
        for (int i = 0; i < n; ++i) {
            const long long exp = intAt(kt::json::element(rows, i), "exp");
            rowExp_.push_back(exp);
            // rowReach_ holds the highest threshold so far, so it never falls and levelAt can
            // search it by halves. Rows of 0, 100, 80, 300 give 0, 100, 100, 300.
            rowReach_.push_back(rowReach_.empty() ? exp : std::max(rowReach_.back(), exp));
        }
    }
    seenRecord_ = record;
    seenTables_ = tables;
    seenTab_ = currentTab;
    // The cached worths go before the choice is summed again below; otherwise addChosen would get
    // the old values back from worthOf.
    worthByStar_.clear();
    worthById_.clear();
    haveCardCells_ = false;
    // Marks the drawn state of the cells as out of date too, since it came from the sources that
    // have just changed.
    cellsDrawn_.valid = false;
    chosenIds_.clear();
    chosenWorth_.clear();
    gainSum_ = silverSum_ = 0;
    chosenHoles_ = false;
    for (const Json::Value& v : selectedIds) addChosen(kt::json::toInt(v));
    // Indexes carry no experience or silver, so they are read again just when their number no
    // longer matches.
    if (chosenIndexes_.size() != selectedIndexes.size()) {
        selectedIndexes = KTStatic::finalJson(selectedIndexes);
        chosenIndexes_.clear();
        for (const Json::Value& v : selectedIndexes) chosenIndexes_.push_back(kt::json::toInt(v));
    }
}

// What one material of the tab brings and costs, by its stars.
CellStrengthLayer::Worth CellStrengthLayer::worthOf(int id) {
    // Two caches: by id, which spares looking up the record, and by star, which spares reading the
    // tables, as materials of one tab with equal stars are worth the same. Both hold for one tab,
    // so followSources empties them when the tab changes.
    if (auto it = worthById_.find(id); it != worthById_.end()) return it->second;
    const int star = staticStarOf(currentTab, reader()->getCardJson(currentTab, id));
    auto it = std::find_if(worthByStar_.begin(), worthByStar_.end(), [star](const auto& s) { return s.first == star; });
    if (it == worthByStar_.end()) {
        // The ratio's place in expratio depends on the tab: 0 for tab 2, 2 for tab 9 and 1 for
        // tabs 4 and 100.
        const double k = kt::cardgrowth::configDouble("snakehome", "expratio",
                                                      currentTab == 2   ? 0
                                                      : currentTab == 9 ? 2
                                                                        : 1);
        // The tables count from 0 and stars from 1, so 3 stars read place 2. With fewer than 1
        // star the material brings and costs nothing.
        const double exp = star >= 1 ? kt::cardgrowth::configDouble("snakehome", "starexp", star - 1) : 0.0;
        const long long silver = star >= 1 ? kt::cardgrowth::configElement("snakehome", "stargold", star - 1) : 0;
        // The product is rounded down for each material and not over the sum: 15 at a ratio of 0.5
        // gives 7, so two of them give 14, not 15.
        worthByStar_.emplace_back(star, Worth{static_cast<long long>(std::floor(exp * k)), silver});
        // Appending can invalidate the old iterator, so it is taken afresh from the end.
        it = worthByStar_.end() - 1;
    }
    worthById_.emplace(id, it->second);
    return it->second;
}

const CellStrengthLayer::CardCells& CellStrengthLayer::cardCells() {
    // Kept for one hero until followSources drops it. The levels come from the rows followSources
    // loads, so that must have run first. The reference returned points at the member, which the
    // next hero overwrites.
    if (haveCardCells_ && cardCells_.card == chosenCardId) return cardCells_;
    cardCells_ = CardCells{};
    cardCells_.card = chosenCardId;
    for (int k = 0; k < kCells; ++k) cardCells_.exp[k] = reader()->getCardSnakeExpByTpe(chosenCardId, k + 1);
    // The same rule as in isCellLocked, stored as the first locked cell: a star total of 4 or less
    // gives 3, a total of 5 gives 4, and from 6 on kCells + 1, which no cell reaches. Change both
    // together.
    const long long u = std::min<long long>(6 - kt::cardgrowth::starTotal(chosenCard()), 2);
    cardCells_.lockedFrom = u > 0 ? 5 - u : kCells + 1;
    for (int k = 0; k < kCells; ++k) cardCells_.level[k] = levelAt(cardCells_.exp[k]);
    haveCardCells_ = true;
    return cardCells_;
}

// The first row whose threshold the experience does not reach; the row count when it
// reaches them all.
int CellStrengthLayer::levelAt(long long exp) const {
    // upper_bound finds the first entry above exp, so meeting a threshold exactly counts as
    // reaching it. With 0, 100, 100, 300 an exp of 99 gives 1, 100 gives 3 and 300 gives 4, the
    // row count.
    return static_cast<int>(std::upper_bound(rowReach_.begin(), rowReach_.end(), exp) - rowReach_.begin());
}

long long CellStrengthLayer::rowExpAt(int row) const {
    // Gives the row's own threshold, not the running highest that levelAt uses. A row outside the
    // table yields 0, so callers may ask one past the last level.
    return row < 0 || row >= static_cast<int>(rowExp_.size()) ? 0 : rowExp_[static_cast<size_t>(row)];
}

// ---- tabs and lists ----------------------------------------------------------------------------

void CellStrengthLayer::onTabClick(engine::Object* sender) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) openTab(node->getTag());
}

void CellStrengthLayer::openTab(int kind) {
    // Set before drawTab, which reads it throughout. Tapping the tab already open is not filtered
    // out, so it reloads the list and drops the choice.
    currentTab = kind;
    for (TMButton* tab : tabButtons) tab->setColor(tab->getTag() == kind ? kWhite : kGrey);
    drawTab();
}

void CellStrengthLayer::drawTab(engine::Object*) {
    // The order matters: createScroll may fire onItemClick for the first item, and that click has
    // to meet an empty choice, no old selected face, a count of 1 and the new button row.
    stopHold();
    clearChoice();
    // The lists are made again: what their materials bring is read again as they are chosen.
    seenTab_ = -1;
    groups = kt::grid::RecordGroups();
    groupCount = 0;
    cells.clear();
    selectedItemFace = nullptr;
    itemCount = 1;
    drawUpdateBtnLayer();
    createScroll();
    refreshCurrentKeltoStatus();
}

void CellStrengthLayer::drawUpdateBtnLayer() {
    if (buttonLayer) buttonLayer->removeFromParentAndCleanup(true);
    buttonLayer = engine::Layer::create();
    buttonLayer->setName("buttons");
    bottomPanel->addChild(buttonLayer);
    // These nodes went away with the old layer. They are made again on tab 4 alone and stay null
    // on the other tabs, so test them before use.
    countLabel = nullptr;
    plusSprite = minusSprite = nullptr;
    maxButton = nullptr;
    const engine::Size p = bottomPanel->getContentSize();
    strengthButton = TMButton::buttonWithSpriteFrameName("activeBtnBg.png", 0, this,
                                                         engine::selector(&CellStrengthLayer::onStrengthClick), 0.9f);
    strengthButton->setName("strengthen");
    const engine::Size b = strengthButton->getContentSize();
    strengthButton->setPosition(p.width / 2, p.height - 10 - b.height / 2);
    buttonLayer->addChild(strengthButton);
    engine::LabelTTF* enhance = BoFont::createStroke("Enhance", kFont, 12, kWhite, 1, kBlack);
    enhance->setAnchorPoint(engine::Vec2(0, 0.5f));
    enhance->setPosition(15, 0.55f * b.height);
    strengthButton->addChild(enhance);
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("common_silver.png");
    coin->setPosition(15 + enhance->getContentSize().width + 2 + coin->getContentSize().width / 2, 0.55f * b.height);
    strengthButton->addChild(coin);
    costLabel = engine::LabelTTF::create("0", kFont, 10);
    costLabel->setName("cost");
    costLabel->setColor(kBrown);
    costLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    costLabel->setPosition(coin->getPositionX() + coin->getContentSize().width / 2, coin->getPositionY());
    strengthButton->addChild(costLabel);
    if (currentTab != 4) return;
    // On the item tab the button moves to the right, which leaves the left of the row to the
    // count, minus, plus and MAX.
    strengthButton->setPositionX(p.width - 0.7f * b.width);
    const float W = GameLayer::instance()->winSize.width;
    countLabel = engine::LabelTTF::create(std::to_string(itemCount), kFont, 12);
    countLabel->setName("count");
    countLabel->setColor(kBrown);
    countLabel->setPosition(0.2f * W, strengthButton->getPositionY());
    buttonLayer->addChild(countLabel);
    minusSprite = engine::Sprite::createWithSpriteFrameName("bshc_jian.png");
    minusSprite->setName("minus");
    minusSprite->setPosition(countLabel->getPositionX() - 30, countLabel->getPositionY());
    buttonLayer->addChild(minusSprite);
    plusSprite = engine::Sprite::createWithSpriteFrameName("bshc_jia.png");
    plusSprite->setName("plus");
    plusSprite->setPosition(countLabel->getPositionX() + 30, countLabel->getPositionY());
    buttonLayer->addChild(plusSprite);
    maxButton = TMButton::buttonWithSpriteFrameName("bshc_MAX_1.png", 0, this,
                                                    engine::selector(&CellStrengthLayer::onItemSelectMax), 0.9f);
    maxButton->setName("max");
    maxButton->setPosition(plusSprite->getPositionX() + maxButton->getContentSize().width, countLabel->getPositionY());
    buttonLayer->addChild(maxButton);
}

// Stars come from the static tables, looked up through the index the entry carries. In the default
// case equipment uses its own props_type as the table's kind, and other types fall back to 100.
int CellStrengthLayer::staticStarOf(int kind, const Json::Value& entry) const {
    KTStatic* s = KTStatic::shared();
    switch (kind) {
    case 2: return s->getCardJsonByInt(2, intAt(entry, "card_index"), "star");
    case 9: return s->getCardJsonByInt(9, intAt(entry, "gem_index"), "star");
    case 4: return s->getCardJsonByInt(4, intAt(entry, "props_index"), "star");
    default: {
        const int type = intAt(entry, "props_type");
        return s->getCardJsonByInt(isEquipmentType(type) ? type : 100, intAt(entry, "props_index"), "star");
    }
    }
}

void CellStrengthLayer::createScroll() {
    const float W = GameLayer::instance()->winSize.width;
    const float low = bottomPanel->getPositionY() + bottomPanel->getContentSize().height / 2;
    const float high = listTop();
    // The room between the bottom panel's top edge and the top panel's lower edge; on a short
    // screen where they overlap it becomes 0 instead of negative.
    const float viewH = std::max(0.f, high - low);
    // The materials are read where the record keeps them; only the gems are copied, to carry
    // the level their faces show.
    std::vector<std::pair<long long, const Json::Value*>> keyed;
    Json::Value gems(Json::arrayValue);
    const Json::Value& base = kt::cardgrowth::baseRecord();
    if (currentTab == 4 || currentTab == 100) {
        const Json::Value& bag = member(base, "propsListJson");
        if (bag.isObject()) {
            for (const Json::Value& e : bag) {
                if (!e.isObject()) continue;
                const bool equipment = isEquipmentType(intAt(e, "props_type"));
                // A stack with a count of 0 can still be in the record, and is left out.
                if (currentTab == 4 && !equipment && intAt(e, "props_count") != 0)
                    keyed.emplace_back(staticStarOf(4, e), &e);
                if (currentTab == 100 && equipment && placedNowhere(e, "props_pos"))
                    keyed.emplace_back(static_cast<long long>(staticStarOf(100, e)) + intAt(e, "starStep"), &e);
            }
        }
    } else if (currentTab == 2) {
        for (const Json::Value* c : kt::cardgrowth::ownedCards()) {
            // The chosen hero must not be offered as material for itself. listStandsForHero relies
            // on this rule.
            if (placedNowhere(*c, "card_pos") && intAt(*c, "card_id") != chosenCardId)
                keyed.emplace_back(static_cast<long long>(staticStarOf(2, *c)) + intAt(*c, "starStep"), c);
        }
    } else if (currentTab == 9) {
        const Json::Value& owned = member(base, "gemListJson");
        if (owned.isObject() || owned.isArray()) {
            for (const Json::Value& g : owned) {
                // A gem is offered just while its gem_pos is negative.
                if (!g.isObject() || intAt(g, "gem_pos") >= 0) continue;
                Json::Value& copy = gems.append(g);
                copy["gem_level"] = KTStatic::shared()->getCardJsonByInt(9, intAt(g, "gem_index"), "level");
                keyed.emplace_back(staticStarOf(9, g), &copy);
            }
        }
    }
    // Each group sits at its star - 1 and the groups are read in that order, fewest stars
    // first; empty ones are dropped. A star below 1 joins the lowest group.
    for (auto& [star, entry] : keyed) star = std::max(star, 1LL);
    // Sorting by stars puts equal keys side by side, so the loop below cuts one group per run:
    // keys 1, 1, 3, 5 become three groups numbered 0, 1, 2.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    groups = currentTab == 9   ? kt::grid::RecordGroups::inOwnedList("gem_id")
             : currentTab == 2 ? kt::grid::RecordGroups(2, "card_id")
                               : kt::grid::RecordGroups(0, "props_id");
    std::vector<const Json::Value*> flat;
    for (size_t i = 0; i < keyed.size();) {
        size_t j = i;
        std::vector<const Json::Value*> g;
        while (j < keyed.size() && keyed[j].first == keyed[i].first) g.push_back(keyed[j++].second);
        ReturnBaseData::sortByIndex(currentTab, g);
        // The item tab shows one continuous grid, so its groups are also joined end to end, still
        // with the fewest stars first.
        if (currentTab == 4) flat.insert(flat.end(), g.begin(), g.end());
        groups.add(std::move(g));
        i = j;
    }
    groupCount = static_cast<int>(groups.size());
    // Noted before the early return below, so a grid that is kept also carries the stamp of the
    // record it now shows.
    listedTab_ = currentTab;
    listedAt_ = listStamp();
    if (currentTab == 4 && keepItemGrid(flat, viewH)) return;
    itemFaces.clear();
    itemsShown_.clear();
    if (scrollView) scrollView->removeFromParentAndCleanup(true);
    // The old cells, which pointed into the old copies, went with the old view.
    gemCopies_ = std::move(gems);
    scrollView = MyScrollView::create();
    scrollView->setName("materials");
    scrollView->setPosition(0, low);
    scrollView->setContentOffSize(engine::Size(W, viewH));
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    scrollView->layoutSign = -1;
    scrollView->dragOutside = true;
    scrollView->noSnap = true;
    scrollView->setIsSwallowTouch(false);
    addChild(scrollView, 1);
    if (groupCount == 0) return;
    if (currentTab == 4) {
        // Rounds up to whole rows of four: 9 items need 3 rows.
        const int rows = (static_cast<int>(flat.size()) + 3) / 4;
        const float content = std::max(viewH, 85.f * rows);
        scrollView->itemExtent = content;
        scrollView->itemTotal = 1;
        // Puts the top row at the top of the view. Three rows make 255; in a view 200 high the
        // offset is 200 - 255 = -55. Content is at least as high as the view, so the offset is
        // never above 0.
        scrollView->setContentOffset(engine::Vec2(0, viewH - content), false);
        for (int r = 0; r < rows; ++r) makeItemCell(flat, r);
        // Kept only when every entry has its face: the places are then the entries' order.
        if (itemFaces.size() != flat.size()) itemsShown_.clear();
        return;
    }
    // The material cells hang from the view's top at the content's origin, stacked by their
    // own places; the scroll runs upward.
    scrollView->layoutSign = 1;
    scrollView->itemExtent = viewH;
    scrollView->itemTotal = 1;
    for (int g = 0; g < groupCount; ++g) {
        engine::RefPtr<StrengthCell> cell(StrengthCell::create());
        cell->initStrengthCell(g, currentTab, this);
        cells.push_back(cell);
        scrollView->addChild(cell.get(), 0, 0);
    }
    // The front cell exists here, as an empty list has returned above.
    if (scrollView->itemTotal == 1) scrollView->itemExtent = cells.front()->getAllPageHigh(0);
    scrollView->setContentOffset(engine::Vec2(0, 0), false);
}

// Stamps the one list the tab reads, so a change elsewhere in the record does not force a redraw.
// followSources uses the stamp of the whole record instead. Tabs 4 and 100 share propsListJson.
uint64_t CellStrengthLayer::listStamp() const {
    const char* list = currentTab == 2 ? "cardListJson" : currentTab == 9 ? "gemListJson" : "propsListJson";
    return reader()->baseDataJson.changeGeneration(list);
}

// Must match the test createScroll uses on tab 2, apart from leaving out the chosen hero.
bool CellStrengthLayer::listsAsMaterial(int cardId) const {
    const Json::Value& card = reader()->getCardJson(2, cardId);
    return card.isObject() && placedNowhere(card, "card_pos");
}

// Whether the material cells shown still list what a redraw for the hero just chosen would:
// the record's list is as they read it, and on the hero tab neither hero is a free card (the
// chosen one is left out). The item tab is drawn afresh, as it chooses its first item.
bool CellStrengthLayer::listStandsForHero(int previous) const {
    if (!scrollView || listedTab_ != currentTab || currentTab == 4 || listedAt_ != listStamp()) return false;
    // A free previous hero would have to come back into the list and a free new one would have to
    // leave it. When both are placed somewhere, neither was listed nor will be, and the list can
    // stay.
    return currentTab != 2 || (!listsAsMaterial(previous) && !listsAsMaterial(chosenCardId));
}

void CellStrengthLayer::makeItemCell(const std::vector<const Json::Value*>& flat, int row) {
    const float W = GameLayer::instance()->winSize.width;
    // Rows are counted from the top but y grows upward: in content 255 high, row 0 stands at 170
    // and row 2 at 0.
    const float y = scrollView->itemExtent - 85.f * (row + 1);
    for (int i = 0; i < 4; ++i) {
        const int at = 4 * row + i;
        // The last row may be short: with 9 items, row 2 stops after its first.
        if (at >= static_cast<int>(flat.size())) return;
        const Json::Value& item = *flat[static_cast<size_t>(at)];
        engine::Sprite* plate = engine::Sprite::create("setSquadNameBg.png");
        plate->setPosition(W * (i + 0.5f) * 0.25f, y + plate->getContentSize().height / 2);
        scrollView->addChild(plate);
        const std::string name = KTStatic::shared()->getCardJsonByString(4, intAt(item, "props_index"), "name");
        engine::LabelTTF* label = BoFont::createStroke(name.c_str(), kFont, 12, kWhite, 1, kBlack);
        label->setPosition(plate->getPosition());
        scrollView->addChild(label);
        // Recorded before the face is made. If a face then fails, this list is longer than
        // itemFaces, which createScroll notices and so rules out keeping the grid later.
        itemsShown_.push_back({item, reader()->getItemCount(intAt(item, "props_index")), plate});
        PageOfCard* face = makeItemFace(item, plate);
        if (!face) continue;
        itemFaces.push_back(face);
        TMTouchableSpriteSimple* area = TMTouchableSpriteSimple::touchableLayerWithSize(
            face->getContentSize(), 0, this, engine::selector(&CellStrengthLayer::onItemClick));
        area->setTag(intAt(item, "props_id"));
        area->setPosition(face->getPositionX() - face->getContentSize().width / 2,
                          face->getPositionY() - face->getContentSize().height / 2);
        // The rectangle is the view's window, not its content, so that a face scrolled out under
        // the tabs or the button row does not take taps meant for them.
        area->setConditionalTouchRect(engine::Rect(scrollView->getPositionX(), scrollView->getPositionY(),
                                                   scrollView->getViewSize().width, scrollView->getViewSize().height));
        scrollView->addChild(area, 1);
        // The item tab never opens without a choice: the first item is chosen as if tapped.
        // keepItemGrid does the same with the face itself, so onItemClick gets either node; both
        // carry props_id as their tag.
        if (row == 0 && i == 0) onItemClick(area);
    }
}

// Makes the part of a grid place that can go out of date. Plate, name and touch area are left to
// makeItemCell, so keepItemGrid can change a face without rebuilding them. Returns null if no face
// could be made, and adds nothing then.
PageOfCard* CellStrengthLayer::makeItemFace(const Json::Value& item, engine::Node* plate) {
    PageOfCard* face = PageOfCard::create(4, 2, item, false, 0, true, 0, -2, true, false, -1, 0);
    if (!face) return nullptr;
    face->setPosition(plate->getPositionX(), plate->getPositionY() + face->getContentSize().height / 2 + 4);
    face->setTag(intAt(item, "props_id"));
    face->setName("item" + std::to_string(intAt(item, "props_id")));
    engine::Sprite* mark = engine::Sprite::create("publicMark.png");
    mark->setName("mark");
    mark->setVisible(false);
    mark->setPosition(face->getContentSize().width - mark->getContentSize().width / 2,
                      mark->getContentSize().height / 2);
    face->addChild(mark, 2);
    scrollView->addChild(face);
    return face;
}

// A redraw of the item grid that lists the same items in the same places (a strengthening
// that used some of one item) makes again only the faces whose entries or counts owned
// changed: a face shows the count owned of its item, which other stacks share. The rest
// comes out as a fresh grid: at the top, the first item chosen. A grid in motion is drawn
// afresh.
bool CellStrengthLayer::keepItemGrid(const std::vector<const Json::Value*>& flat, float viewH) {
    // False tells createScroll to build the grid from the start. An empty itemsShown_ means there
    // is no grid, or one in which some face was missing.
    if (!scrollView || itemsShown_.empty() || itemsShown_.size() != flat.size()) return false;
    // A different view height would change the content height and the place of every row.
    if (scrollView->getViewSize().height != viewH || scrollView->touching || scrollView->isGliding() ||
        scrollView->getContainer()->numberOfRunningActions() > 0)
        return false;
    // All places are checked before any face is touched, so a moved or replaced item leaves the
    // old grid whole.
    for (size_t i = 0; i < flat.size(); ++i) {
        const Json::Value& was = itemsShown_[i].entry;
        if (intAt(was, "props_id") != intAt(*flat[i], "props_id") ||
            intAt(was, "props_index") != intAt(*flat[i], "props_index"))
            return false;
    }
    for (size_t i = 0; i < flat.size(); ++i) {
        const Json::Value& now = *flat[i];
        // Two stacks of one item, 5 and 3, both show 8 owned. Using 2 of the first changes just
        // its own entry, but both faces must now show 6, so the count is compared as well.
        const int owned = reader()->getItemCount(intAt(now, "props_index"));
        ShownItem& shown = itemsShown_[i];
        if (shown.entry == now && shown.owned == owned) {
            // A face that stays may still carry the mark of the last choice, while a new one
            // starts with it hidden.
            if (engine::Node* mark = itemFaces[i]->getChildByName("mark")) mark->setVisible(false);
            continue;
        }
        PageOfCard* face = makeItemFace(now, shown.plate);
        // Stopping halfway does no harm to the result, as createScroll then drops the whole view
        // and both lists.
        if (!face) return false;
        itemFaces[i]->removeFromParentAndCleanup(true);
        itemFaces[i] = face;
        shown.entry = now;
        shown.owned = owned;
    }
    scrollView->currentPage = 0;
    // The number of items and the view height are unchanged, so itemExtent still fits and this is
    // the offset of a fresh grid.
    scrollView->setContentOffset(engine::Vec2(0, viewH - scrollView->itemExtent), false);
    onItemClick(itemFaces.front());
    return true;
}

// ---- the hero and the cells --------------------------------------------------------------------

void CellStrengthLayer::onChooseHeroClick(engine::Object*) {
    // Nothing is returned here: the hero chosen arrives later in onKeltoSelected, through the
    // message registered in onEnter.
    ScreenEquip* picker = ScreenEquip::create();
    picker->initScreenEquip(2, 6, 0, 0, nullptr, 0, 0, false, 0);
    ScreenUI::instance()->addScreenUiChild(picker);
}

void CellStrengthLayer::onKeltoSelected(engine::Object* chosen) {
    auto* id = dynamic_cast<engine::Integer*>(chosen);
    // Anything but an integer object naming a card in the record is ignored, and the present hero
    // stays.
    if (!id || !reader()->getCardJson(2, id->getValue()).isObject()) return;
    headNode->removeAllChildrenWithCleanup(true);
    // Kept before the overwrite, because listStandsForHero has to compare the old hero with the
    // new.
    const int previous = chosenCardId;
    chosenCardId = id->getValue();
    const int pid = kt::cardgrowth::pictureIdOf(intAt(chosenCard(), "card_index"));
    engine::Sprite* back = engine::Sprite::create("cardBgSmall.png");
    engine::Sprite* hero = engine::Sprite::createWithSpriteFrameName(std::to_string(pid) + "_small.png");
    hero->setScale(0.7f);
    hero->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
    back->addChild(hero);
    engine::Sprite* rim = engine::Sprite::create("squadRectNormal_0.png");
    rim->setPosition(hero->getPosition());
    back->addChild(rim);
    back->setName("hero" + std::to_string(chosenCardId));
    headNode->addChild(back);
    if (!listStandsForHero(previous)) return drawTab();
    // Only the choice goes, as on a change of cell.
    stopHold();
    // No tab has the kind -1, so the next followSources reads everything again even if the record
    // has not changed.
    seenTab_ = -1;
    cleanCollection();
}

bool CellStrengthLayer::isCellLocked(int cell) const {
    // With no hero nothing counts as locked, so callers must check for a hero themselves, as
    // selectCell does first.
    if (chosenCardId <= 0) return false;
    const long long s = kt::cardgrowth::starTotal(chosenCard());
    // Locks at most the last two cells: a star total of 4 gives u = 2 and locks 3 and 4, a total
    // of 5 gives u = 1 and locks 4, and 6 or more locks none. Cells 1 and 2 are always open.
    const long long u = std::min<long long>(6 - s, 2);
    return u > 0 && cell >= 5 - u;
}

void CellStrengthLayer::onSelectCellClick(engine::Object* sender) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) selectCell(node->getTag());
}

void CellStrengthLayer::selectCell(int cell) {
    if (chosenCardId <= 0) return kt::cardgrowth::toastTip(50952);
    // Tapping the selected cell again returns here, so it does not throw away the materials
    // already chosen.
    if (cell == selectedCell || cell < 1 || cell > kCells) return;
    if (isCellLocked(cell)) return kt::cardgrowth::toastTip(50961, {std::to_string(cell + 1)});
    // Set before cleanCollection, which ends by refreshing the display for the selected cell.
    selectedCell = cell;
    cleanCollection();
    // The last bubbles are removed first, so quick taps on several cells do not pile up
    // animations.
    if (engine::Node* old = topPanel->getChildByName("tapBubbles")) old->removeFromParentAndCleanup(true);
    if (BoFlash* tap = BoFlash::create("qipao1")) {
        tap->setName("tapBubbles");
        const engine::Vec2 at = cellButtons[cell - 1]->getPosition();
        tap->setPosition(at.x, at.y + 55.f / 2 - 5);
        tap->playTo("play");
        topPanel->addChild(tap, 2);
    }
}

void CellStrengthLayer::cleanCollection() {
    // Drops the choice but leaves the list standing: marks are hidden in place, and the button row
    // is made anew, which brings the count back to 1 and the cost to 0. The refresh comes last, to
    // work on the finished row.
    clearChoice();
    for (auto& cell : cells) {
        for (engine::Sprite* mark : cell->faceMarks) mark->setVisible(false);
        cell->selectAllMark->setVisible(false);
    }
    itemCount = 1;
    drawUpdateBtnLayer();
    refreshCurrentKeltoStatus();
}

void CellStrengthLayer::drawSelectCell() {
    for (int k = 0; k < kCells; ++k) {
        // Each cell shows either the arrow or the marker, never both. With selectedCell at 0 no
        // arrow shows and all markers do.
        arrows[k]->setVisible(selectedCell == k + 1);
        markers[k]->setVisible(selectedCell != k + 1);
    }
}

void CellStrengthLayer::onHelpClick(engine::Object*) {
    ScreenUI::instance()->addGameLayerChild(CellStrengthDetailLayer::create());
}
