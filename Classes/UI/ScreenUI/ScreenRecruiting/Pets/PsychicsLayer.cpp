/*
 * Runs the seat screen: one horizontally scrolled page per seat for the squad picked on the tabs.
 * Regular seats come first and open with the pet building's level; the extra seats follow and are
 * bought in order. A page is linked to a pet through a seat value in the pet's "monster_pos" field
 * of that squad. initPsychicsLayer clears and rebuilds the whole screen, and needs the seat counts
 * before it draws the pages. Scrolling, the tabs and the jump to an extra seat store the page in
 * GameLayer, from where the chooser's request and a rebuild read it.
 */
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PetRules.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsChoicePet.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMProgressBar.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;
namespace pets = kt::pets;

namespace {

// The squad id behind each tab from top to bottom; the third tab, for example, is squad 4. The id
// travels as the button's tag.
constexpr int kTabSquads[] = {0, 1, 4, 5};
// Seat values from here on mean extra seats; regular ones count from 1.
constexpr int kExtraBase = 101;
// Applied to both the experience and the maximum, so the filled share stays the same: 30 of 100
// becomes 1500 of 5000.
constexpr int kExpScale = 50;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const std::string kTenSpaces(10, ' ');

const Json::Value& houseRows() { return KTStatic::shared()->getBuildingJson(pets::kPetHouse); }
// The first element of a level row's "effect" is the number of regular seats open at that building
// level.
int seatsOfRow(int row) { return kt::json::toInt(element(member(element(houseRows(), row), "effect"), 0)); }
std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }
void toast(const std::string& text) { MyMessageNotice::openMessageNotice(text.c_str(), 0); }
engine::Size win() { return GameLayer::instance()->winSize; }
ReturnBaseData* record() { return ReturnBaseData::instance(); }

}  // namespace

// ---- seat rules ---------------------------------------------------------------------------------

int PsychicsLayer::extraSeatCount() {
    return std::max(0, intAt(KTStatic::shared()->getConfigJson("pet"), "extraSlots"));
}

// Counts the seats that can exist at all, not those the player has: the last building row gives
// the regular ones, whatever the current level. A last row of 5 with 2 extra seats makes 7.
int PsychicsLayer::seatCount() {
    const int rows = kt::json::size(houseRows());
    const int regular = rows > 0 ? std::max(0, seatsOfRow(rows - 1)) : 0;
    return regular + extraSeatCount();
}

// Page to server value. With 7 seats of which 2 are extra, pages 0 to 4 give 1 to 5, page 5 gives
// 101 and page 6 gives 102. A page outside the range gives 0, which stands for no seat.
int PsychicsLayer::seatValueOfPage(int page, int seats, int extras) {
    const int regular = seats - extras;
    if (page < 0 || page >= seats) return 0;
    return page < regular ? page + 1 : kExtraBase + (page - regular);
}

// The inverse of seatValueOfPage, with -1 for values that match no seat. With 7 seats and 2 extra,
// 101 gives page 5, while 6 is refused because it would land on an extra page without being an
// extra value.
int PsychicsLayer::pageOfSeatValue(int value, int seats, int extras) {
    if (value <= 0) return -1;
    const int regular = seats - extras;
    const int page = value < kExtraBase ? value - 1 : regular + (value - kExtraBase);
    return page >= 0 && page < seats && (value < kExtraBase ? page < regular : true) ? page : -1;
}

// Row i belongs to building level i + 1, and page p needs more than p seats. If the rows give 1,
// 2, 2 and 3 seats, page 2 opens at level 4. The result is 0 when no level opens the page.
int PsychicsLayer::unlockLevelOfPage(int page) {
    for (int i = 0; i < kt::json::size(houseRows()); ++i) {
        if (seatsOfRow(i) > page) return i + 1;
    }
    return 0;
}

// Extra pages depend on how many seats were bought, regular ones on the building rows up to the
// current level. Without a building the level is 0, the loop does not run and the regular pages
// stay locked. The smaller of level and row count keeps the scan inside the table.
bool PsychicsLayer::checkThePageUnlock(int page) const {
    const int regular = seats_ - extras_;
    if (page < 0 || page >= seats_) return false;
    if (page >= regular) return isExtraSeatOpen(page - regular);
    for (int i = 0; i < std::min(buildLevel_, kt::json::size(houseRows())); ++i) {
        if (seatsOfRow(i) > page) return true;
    }
    return false;
}

// Extra seats open in order, so a single count describes them: with 1 bought, k = 0 is open and k
// = 1 is not.
bool PsychicsLayer::isExtraSeatOpen(int k) const { return k >= 0 && k < record()->getOtherPetSeatUnlockNum(); }

// Also true when there are no extra seats, which keeps the price button hidden in that case.
bool PsychicsLayer::getOtherSeatIsOpen() const {
    for (int k = 0; k < extras_; ++k) {
        if (!isExtraSeatOpen(k)) return false;
    }
    return true;
}

// Counts from the end: the number of pages from the first locked extra seat to the last page. With
// 7 seats and 2 extra the result is 2 when none is bought and 1 when one is; 0 means none is
// locked. The caller gets the page back as seats minus this value.
int PsychicsLayer::getOtherSeatIndex() const {
    for (int k = 0; k < extras_; ++k) {
        if (!isExtraSeatOpen(k)) return seats_ - (seats_ - extras_ + k);
    }
    return 0;
}

// Returns the pet's position in the owned list, not its id, or -1 for an empty seat.
int PsychicsLayer::checkThePageHavePet(int page) const {
    const int value = seatValueOfPage(page, seats_, extras_);
    // A page outside the range must stop here, because searching for 0 would match pets whose
    // field for this squad reads 0.
    if (value == 0) return -1;
    const std::string key = "monster_pos" + std::to_string(squad_);
    for (int i = 0; i < pets::count(); ++i) {
        if (intAt(pets::at(i), key.c_str()) == value) return i;
    }
    return -1;
}

// ---- building -----------------------------------------------------------------------------------

bool PsychicsLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/Psychics.plist");
    seats_ = extras_ = 0;
    chosenSeat_ = 0;
    return true;
}

void PsychicsLayer::openFromPetHouse() {
    const int limit = intAt(KTStatic::shared()->getConfigJson("pvp"), "splitBattleLevelLimit");
    // Below the required player level only a toast with that level appears, and the screen is
    // neither built nor shown.
    if (record()->getLevel() < limit) {
        toast(TMStringFromFormat(tip(50115), {std::to_string(limit)}));
        return;
    }
    // The screen is a single instance that may still be on display, so its old children are
    // cleared before it is built again for the stored page and the current squad.
    PsychicsLayer* seats = instance();
    if (seats->getParent()) seats->removeAllChildrenWithCleanup(true);
    seats->initPsychicsLayer(GameLayer::instance()->get_cover_psychicsSlotId(), record()->getCurrentSquad());
    ScreenUI::instance()->addScreenUiChild(seats);
}

// Can be called on a screen that is already showing: it removes everything and builds it anew. The
// page is the one to show first, the squad decides which pets the pages look up.
void PsychicsLayer::initPsychicsLayer(int page, int squad) {
    page_ = page;
    setTouchEnabled(true);
    unscheduleAllSelectors();
    removeAllChildrenWithCleanup(true);
    cells_.clear();
    tabs_.clear();
    unlocked_.clear();
    // These pointed at children that were just removed. drawMonsterTeam and updatePsychicsPage
    // would otherwise call a destroyed view or bar when they replace the old one.
    view_ = nullptr;
    expBar_ = nullptr;
    // Read before the pages are drawn, since their lock state depends on it.
    buildLevel_ = pets::buildingLevel();
    const engine::Size w = win();
    const float proportion = GameLayer::instance()->getScreenProportion();

    addChild(engine::LayerColor::create(engine::Color4B(253, 247, 231, 255), w.width, w.height), 0);
    auto* down = engine::Sprite::createWithSpriteFrameName("squadDownUI.png");
    down->setPosition(w.width / 2, down->getContentSize().height / 2);
    addChild(down, 1);
    auto* curtain = engine::Sprite::createWithSpriteFrameName("smeltCurtain.png");
    curtain->setPosition(w.width / 2, w.height - curtain->getContentSize().height / 2);
    addChild(curtain, 1);
    for (const char* deco : {"publicEffect01.png", "publicEffect02.png", "publicEffect03.png", "squadDownUI.png"}) {
        auto* s = engine::Sprite::createWithSpriteFrameName(deco);
        s->setPosition(w.width / 2, w.height / 2);
        addChild(s, 1);
    }
    auto* title = engine::Sprite::createWithSpriteFrameName("monsterTitle.png");
    title->setPosition(w.width / 2, w.height - 20);
    addChild(title, 3);
    TMButton* back =
        TMButton::buttonWithSpriteFrameName("backButt.png", 0, this, engine::selector(&PsychicsLayer::backDown), 0.9f);
    back->setName("back");
    back->setPosition(w.width - 30, w.height - 20);
    addChild(back, 4);
    auto* lvIcon = engine::Sprite::createWithSpriteFrameName("common_icon_lv.png");
    lvIcon->setPosition(20, w.height - 20);
    addChild(lvIcon, 3);
    auto* lv = BoFont::createStroke(TMFormat("%i", buildLevel_).c_str(), pets::kFont, 12, engine::Color3B(95, 185, 64),
                                    1, kBlack);
    lv->setName("buildLevel");
    lv->setPosition(36, w.height - 20);
    addChild(lv, 3);
    TMButton* intro = TMButton::buttonWithSpriteFrameName("psy_introduceButt.png", 0, this,
                                                          engine::selector(&PsychicsLayer::psyIntroduceButtDown), 0.9f);
    intro->setName("introduce");
    intro->setPosition(60, w.height - 20);
    addChild(intro, 4);
    auto* zhao = engine::Sprite::createWithSpriteFrameName("zhaoIcon.png");
    zhao->setPosition(w.width - 90, w.height - 50);
    addChild(zhao, 3);
    auto* starBar = engine::Sprite::createWithSpriteFrameName("publicStarBar.png");
    starBar->setPosition(w.width / 2, w.height - 50);
    addChild(starBar, 3);
    auto* starBox = engine::Sprite::createWithSpriteFrameName("publicStarBox.png");
    starBox->setPosition(starBar->getPosition());
    addChild(starBox, 3);
    for (int i = 0; i < 5; ++i) {
        auto* star = engine::Sprite::createWithSpriteFrameName("squadHeadStar.png");
        // Five stars 12 apart, centred on the bar: offsets -24, -12, 0, 12 and 24.
        star->setPosition(w.width / 2 - 24 + 12.f * static_cast<float>(i), w.height - 50);
        addChild(star, 3);
    }

    // Both counts must be set before openMonsterTeam, because the number of pages, their seat
    // values and the locks are computed from them.
    extras_ = extraSeatCount();
    seats_ = seatCount();

    auto* strip = engine::Sprite::createWithSpriteFrameName("psy_yieqian.png");
    tabStripWidth_ = strip->getContentSize().width;
    strip->setAnchorPoint(engine::Vec2(0, 0.5f));
    strip->setPosition(0, w.height / 2);
    addChild(strip, 2);
    float y = w.height - 90;
    for (int i = 0; i < 4; ++i) {
        TMButton* tab = TMButton::buttonWithSpriteFrameName(TMFormat("psy_team%d.png", i + 1), 0, this,
                                                            engine::selector(&PsychicsLayer::TeamBtnCicked), 0.9f);
        // The tag carries the squad id; TeamBtnCicked reads it on a press and updateTeamBtnStatus
        // compares it to find the active tab.
        tab->setTag(kTabSquads[i]);
        tab->setPosition(tabStripWidth_ / 2, y);
        const float h = tab->getContentSize().height;
        // Screens with a proportion below 1.7 get tighter tabs: a tab 60 high takes a step of 68
        // instead of 90.
        y -= proportion < 1.7f ? 0.95f * h + 11 : h + 30;
        addChild(tab, 3);
        tabs_.push_back(tab);
    }

    openMonsterTeam(squad);
    // A stored page may not exist, so it is limited to the pages there are: with 7 seats, 9
    // becomes 6 and a negative page becomes 0. The inner maximum keeps the range valid when there
    // are no seats.
    const int shown = std::clamp(page, 0, std::max(0, seats_ - 1));
    if (view_) view_->setContentOffset(engine::Vec2(-static_cast<float>(shown) * view_->itemExtent, 0), false);

    // Bar, level and name hang on one node around its origin, so updatePsychicsPage can slide them
    // in and out together.
    infoNode_ = engine::Node::create();
    infoNode_->setName("info");
    auto* expBg = engine::Sprite::createWithSpriteFrameName("publicExpBg.png");
    expBg->setName("publicExpBg.png");
    infoNode_->addChild(expBg);
    auto* lvWord = engine::LabelTTF::create("Lv:", pets::kFont, 12);
    lvWord->setPosition(-expBg->getContentSize().width / 2 - 20, 0);
    infoNode_->addChild(lvWord);
    levelLabel_ = engine::LabelTTF::create("", pets::kFont, 12);
    levelLabel_->setName("level");
    levelLabel_->setPosition(lvWord->getPositionX() + 16, 0);
    infoNode_->addChild(levelLabel_);
    auto* plate = engine::Sprite::createWithSpriteFrameName("psychicsNameBg.png");
    plate->setName("psychicsNameBg.png");
    plate->setPosition(0, expBg->getContentSize().height + plate->getContentSize().height / 2);
    infoNode_->addChild(plate);
    nameLabel_ = BoFont::createStroke("", pets::kFont, 25, kWhite, 1, kBlack);
    nameLabel_->setName("name");
    nameLabel_->setPosition(plate->getPosition());
    infoNode_->addChild(nameLabel_);
    // The resting place, centred in the area to the right of the tab strip. Slides are measured
    // from here and not from the current position, so interrupted moves do not add up.
    infoHome_ = engine::Vec2(w.width / 2 + tabStripWidth_ / 2, 90);
    infoNode_->setPosition(infoHome_);
    addChild(infoNode_, 4);

    pageMarks_ = engine::Node::create();
    pageMarks_->setName("pageMarks");
    const float markW = engine::Sprite::sizeOfFrame("pageMarkBg.png").width;
    // The marks are centred on their node: 7 marks 10 wide span 70, with the first at -30 and the
    // last at 30.
    const float rowW = markW * static_cast<float>(seats_);
    for (int i = 0; i < seats_; ++i) {
        auto* m = engine::Sprite::createWithSpriteFrameName("pageMarkBg.png");
        // The tag is the page number, by which movePageMark finds the mark.
        m->setTag(i);
        m->setPosition(-rowW / 2 + markW * (static_cast<float>(i) + 0.5f), 0);
        pageMarks_->addChild(m);
    }
    // An empty node covering the row of marks, there to give the tutorial a target of that size.
    auto* markArea = engine::Node::create();
    markArea->setContentSize(engine::Size(rowW, markW));
    markArea->setPosition(-rowW / 2, -markW / 2);
    markArea->setTutorialTag(100045);
    pageMarks_->addChild(markArea);
    pageMark_ = engine::Sprite::createWithSpriteFrameName("pageMark.png");
    pageMarks_->addChild(pageMark_, 1);
    pageMarks_->setPosition(w.width / 2 + tabStripWidth_ / 2, 40);
    addChild(pageMarks_, 4);
    movePageMark(shown);

    seatedLabel_ = engine::LabelTTF::create("", pets::kFont, 12);
    seatedLabel_->setName("seated");
    seatedLabel_->setPosition(zhao->getPositionX() + 24, zhao->getPositionY());
    addChild(seatedLabel_, 4);
    updateSeatMonsterNum();

    priceButton_ = TMButton::buttonWithSpriteFrameName("priceForPsychicsButt.png", 0, this,
                                                       engine::selector(&PsychicsLayer::LastSoltButtDown), 0.9f);
    priceButton_->setName("price");
    priceButton_->setPosition(w.width - 40, 40);
    priceButton_->setVisible(false);
    addChild(priceButton_, 4);
    if (view_) view_->currentPage = GameLayer::instance()->get_cover_psychicsSlotId();
    // Sets the button's first state; it was created hidden.
    showPriceButtonFor(view_ ? view_->currentPage : 0);
    // Touches are ignored until this point, and updatePsychicsPage needs the info node created
    // above.
    built_ = true;
    updatePsychicsPage(shown);
}

// The button leads to the first locked extra seat, so it shows only on regular pages and only
// while such a seat is left.
void PsychicsLayer::showPriceButtonFor(int page) {
    if (!priceButton_) return;
    const bool regular = page < seats_ - extras_;
    priceButton_->setVisible(regular && !getOtherSeatIsOpen());
}

void PsychicsLayer::movePageMark(int page) {
    if (!pageMark_ || !pageMarks_) return;
    // For a page without a mark the marker stays where it was.
    if (engine::Node* m = pageMarks_->getChildByTag(page)) pageMark_->setPosition(m->getPosition());
}

// The squad has to be stored first: the tab colours and the seat lookup of each new page both read
// squad_.
void PsychicsLayer::openMonsterTeam(int squad) {
    squad_ = squad;
    updateTeamBtnStatus();
    drawMonsterTeam();
}

void PsychicsLayer::updateTeamBtnStatus() {
    for (TMButton* tab : tabs_) tab->setColor(tab->getTag() == squad_ ? kWhite : engine::Color3B(166, 166, 166));
}

void PsychicsLayer::drawMonsterTeam() {
    if (view_) view_->removeFromParentAndCleanup(true);
    cells_.clear();
    // Sized before the cells are created, since each cell records its lock state here while it is
    // being built.
    unlocked_.assign(static_cast<size_t>(std::max(0, seats_)), 0);
    const engine::Size w = win();
    // The pages use the width beside the tab strip, and one scroll step is exactly one page.
    const float width = w.width - tabStripWidth_;
    view_ = MyScrollView::create(engine::Size(width, w.height), nullptr);
    view_->setName("pages");
    view_->scrollAxis = MyScrollView::kAxisHorizontal;
    view_->itemExtent = width;
    view_->itemTotal = seats_;
    view_->layoutSign = -1;
    view_->delegate = this;
    // Touches also have to reach this layer, which tests on its own whether a seat was tapped.
    view_->setSwallowsTouches(false);
    view_->setPosition(tabStripWidth_, 0);
    addChild(view_, 2);
    for (int i = 0; i < seats_; ++i) {
        engine::RefPtr<PsychicsCell> cell(PsychicsCell::create(i, width));
        if (!cell) continue;
        view_->addChild(cell, 0, i);
        cells_.push_back(cell);
    }
}

// Slides the info node out for a locked or empty seat and back in for a seat with a pet, after
// which its contents are renewed.
void PsychicsLayer::updatePsychicsPage(int page) {
    if (!infoNode_) return;
    // A locked page counts as empty, so no pet is looked up for it.
    const int position = checkThePageUnlock(page) ? checkThePageHavePet(page) : -1;
    auto* expBg = dynamic_cast<engine::Sprite*>(infoNode_->getChildByName("publicExpBg.png"));
    auto* plate = dynamic_cast<engine::Sprite*>(infoNode_->getChildByName("psychicsNameBg.png"));
    // A quick scroll can start a new slide before the last one ends; stopping it first keeps two
    // moves from pulling at the node.
    infoNode_->stopAllActions();
    if (position < 0) {
        const float down = expBg->getContentSize().height + plate->getContentSize().height;
        infoNode_->runAction(engine::MoveTo::create(0.5f, infoHome_ - engine::Vec2(0, down)));
        return;
    }
    infoNode_->runAction(engine::MoveTo::create(0.5f, infoHome_));
    const Json::Value& pet = pets::at(position);
    const int index = intAt(pet, "monster_index");
    const int level = intAt(pet, "monster_level");
    // The bar takes its maximum when it is created, so each pet needs a new one.
    if (expBar_) expBar_->removeFromParentAndCleanup(true);
    // Rows count from 0, so row `level` is the one after the pet's own: a level 3 pet reads the
    // fourth row. Past the table the experience is 0 and so is the maximum.
    const int maximum = std::max(0, kExpScale * pets::rowExp(index, level));
    expBar_ = TMProgressBar::progressBarWithBgAndSize(engine::Sprite::createWithSpriteFrameName("expBarBg2.png"),
                                                      engine::Sprite::createWithSpriteFrameName("expBar.png"), nullptr,
                                                      kTMProgressBarStyleValue, pets::kFont, 10, maximum);
    expBar_->setName("expBar");
    expBar_->setProgressLabelColor(kWhite);
    // The product is formed in long long because 50 times a large experience value can exceed an
    // int. The limits keep it from going negative, which would wrap as unsigned, or past the end
    // of the bar.
    expBar_->setProgress(static_cast<unsigned int>(
        std::clamp<long long>(static_cast<long long>(kExpScale) * intAt(pet, "monster_exp"), 0, maximum)));
    infoNode_->addChild(expBar_);
    levelLabel_->setString(TMFormat("%i", level).c_str());
    nameLabel_->setString(kt::json::stringAt(element(pets::rows(index), 0), "name").c_str());
}

void PsychicsLayer::updateSeatMonsterNum() {
    if (!seatedLabel_) return;
    // The second number is the count of all seats, locked ones included.
    seatedLabel_->setString(TMFormat("%i/%i", record()->getCurrentOnSlotMonster(squad_), seats_).c_str());
}

// ---- actions -----------------------------------------------------------------------------------

void PsychicsLayer::scrollViewDidScroll(MyScrollView* view) {
    const int page = view->currentPage;
    // Stored on each change of page, because the chooser's request and rebuild() take their page
    // from here.
    GameLayer::instance()->set_cover_psychicsSlotId(page);
    movePageMark(page);
    updatePsychicsPage(page);
    if (page >= seats_ - extras_) {
        priceButton_->setVisible(false);
    } else if (!getOtherSeatIsOpen()) {
        priceButton_->setVisible(true);
    }
}

void PsychicsLayer::openChooser(int page) {
    // Must come before the chooser is created, which reads the chosen seat to decide between its
    // call and change buttons.
    chosenSeat_ = page;
    ScreenUI* hub = ScreenUI::instance();
    // A chooser still on the stack is taken off first, so that two are not stacked.
    if (PsychicsChoicePet* old = PsychicsChoicePet::existing(); old && old->getParent()) hub->removeGameLayerChild(old);
    if (PsychicsChoicePet* chooser = PsychicsChoicePet::create()) hub->addGameLayerChild(chooser);
}

// Returns true when the point lies on a seat's picture, even if nothing opens. An open seat brings
// up the chooser and a locked regular one an alert with the level it needs; a locked extra seat is
// left to its own unlock button.
bool PsychicsLayer::touchCallPetButt(const engine::Vec2& point) {
    for (const auto& cell : cells_) {
        engine::Sprite* bg = cell->getEffectBg();
        if (!bg) break;
        const engine::Vec2 c = bg->getParent()->convertToWorldSpace(bg->getPosition());
        const engine::Size s = bg->getContentSize();
        // Only the middle 80% of the picture counts: one of 300 by 400 reacts in a box of 240 by
        // 320 around its centre. The centre is taken in world space because the pages move with
        // the scroll view.
        const engine::Rect box(c.x - 0.4f * s.width, c.y - 0.4f * s.height, 0.8f * s.width, 0.8f * s.height);
        if (!box.containsPoint(point)) continue;
        const int page = cell->getPage();
        if (checkThePageUnlock(page)) {
            if (page == 0) TutorialManager::shared()->currentStateDone();
            openChooser(page);
        } else if (page < seats_ - extras_) {
            const std::string text = TMStringFromFormat(tip(50019), {std::to_string(unlockLevelOfPage(page))});
            lastAlert_ = MyAlertView::openMyAlertView("50019", text.c_str(), this, "cancel", nullptr);
        }
        return true;
    }
    return false;
}

// Two alerts follow each other. Whatever button closes the one about the building level, a second
// one is opened if an extra seat is still locked, and button 0 there scrolls to that seat.
void PsychicsLayer::AlertViewButtDown(MyAlertView* alert) {
    if (alert->alertTag == "50019") {
        if (!getOtherSeatIsOpen())
            lastAlert_ = MyAlertView::openMyAlertView("50267", tip(50267).c_str(), this, "sure", "cancel");
    } else if (alert->alertTag == "50267" && alert->pressedTag == 0) {
        scrollToFirstLockedExtra();
    }
}

void PsychicsLayer::scrollToFirstLockedExtra() {
    const int index = getOtherSeatIndex();
    if (index == 0 || !view_) return;
    // With 7 seats and an index of 2 the target is page 5, and the offset below is -5 page widths.
    const int page = seats_ - index;
    view_->setContentOffset(engine::Vec2(static_cast<float>(index - seats_) * view_->itemExtent, 0), false);
    // The jump is not animated, and the page number, the stored page, the marker and the price
    // button are brought in line here by hand.
    view_->currentPage = page;
    GameLayer::instance()->set_cover_psychicsSlotId(page);
    movePageMark(page);
    priceButton_->setVisible(false);
}

void PsychicsLayer::LastSoltButtDown(engine::Object*) { scrollToFirstLockedExtra(); }

void PsychicsLayer::TeamBtnCicked(engine::Object* sender) {
    auto* tab = dynamic_cast<engine::Node*>(sender);
    if (!tab) return;
    const int team = tab->getTag();
    // Pressing the active tab does nothing, which keeps its scroll position.
    if (team == squad_) return;
    // Squads 1, 4 and 5 use elements 0, 1 and 2 of the "secondCardsLevel" list; squad 0 has no
    // gate. A level of 0 in the list means no limit either.
    const int gate = team == 1 ? 0 : team == 4 ? 1 : team == 5 ? 2 : -1;
    if (gate >= 0) {
        const int level = kt::json::toInt(
            element(member(KTStatic::shared()->getConfigJson("secondCards"), "secondCardsLevel"), gate));
        if (level > 0 && record()->getLevel() < level) {
            toast(TMSafeFormat(tip(51369), {level}));
            return;
        }
    }
    // The new squad starts at its first page. openMonsterTeam has to run before the info and the
    // seated count are updated, because both read squad_. Page 0 is not an extra page as long as
    // there are regular seats, so the price button depends on the locked seats alone.
    GameLayer::instance()->set_cover_psychicsSlotId(0);
    openMonsterTeam(team);
    priceButton_->setVisible(!getOtherSeatIsOpen());
    movePageMark(0);
    updatePsychicsPage(0);
    updateSeatMonsterNum();
}

void PsychicsLayer::psyIntroduceButtDown(engine::Object*) {
    ScreenUI* hub = ScreenUI::instance();
    // An old popup is removed first, and the new one is built for the building level read at the
    // last rebuild.
    if (PsychicsIntroduce* old = PsychicsIntroduce::existing(); old && old->getParent()) hub->removeGameLayerChild(old);
    if (PsychicsIntroduce* intro = PsychicsIntroduce::create(buildLevel_)) hub->addGameLayerChild(intro);
}

void PsychicsLayer::backDown(engine::Object*) {
    // Removing the screen from the hub may release the last reference, so this one holds it until
    // the method ends.
    const engine::RefPtr<PsychicsLayer> self(this);
    TMSound::shared()->playEffect("sound/otherSound/os_2.mp3");
    setTouchEnabled(false);
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeScreenUIChild(this);
    // Sent after the screen has left the hub, so listeners react without it on display.
    TMMessageManager::shared()->postMessage(kt::msg::kPetsChanged);
}

// `count` is the number of extra seats now open: with 7 seats, 2 extra and a count of 1, page 5 is
// redrawn. The page reads its lock state from the player record, so the record must hold the new
// count before this call.
void PsychicsLayer::returnOtherSlotsSuccess(int count) {
    const int page = seats_ - extras_ + count - 1;
    if (page >= 0 && page < static_cast<int>(cells_.size())) cells_[page]->updatePsychicsCell(page);
    if (getOtherSeatIsOpen() && priceButton_) priceButton_->setVisible(false);
}

// Draws the screen again after a placement, keeping the stored page and the current squad.
void PsychicsLayer::rebuild() {
    const int page = GameLayer::instance()->get_cover_psychicsSlotId();
    if (chosenSeat_ >= 0 && chosenSeat_ < static_cast<int>(cells_.size()))
        cells_[chosenSeat_]->updatePsychicsCell(chosenSeat_);
    initPsychicsLayer(page, squad_);
}

// ---- touches ------------------------------------------------------------------------------------

bool PsychicsLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    tap_.began(touch);
    // The touch must be claimed here for the moved and ended calls to arrive, which tell a tap
    // from a scroll.
    return true;
}

void PsychicsLayer::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) { tap_.movedBy(touch); }

void PsychicsLayer::ccTouchEnded(engine::Touch* touch, engine::TouchEvent*) {
    if (tap_.moved || !built_) return;
    // The tap can open popups and advance the tutorial; the reference keeps the layer alive
    // throughout.
    const engine::RefPtr<PsychicsLayer> self(this);
    touchCallPetButt(touch->getLocation());
}

// ---- a seat page --------------------------------------------------------------------------------

PsychicsCell* PsychicsCell::create(int page, float pageWidth) {
    auto* c = new PsychicsCell();
    if (!c->initPsychicsCell(page, pageWidth)) {
        delete c;
        return nullptr;
    }
    c->autorelease();
    return c;
}

bool PsychicsCell::initPsychicsCell(int page, float pageWidth) {
    if (!TMLayer::init()) return false;
    page_ = page;
    pageWidth_ = pageWidth;
    // All pictures and labels go under this node, so a redraw can clear the page in one call.
    container_ = engine::Node::create();
    addChild(container_);
    updatePsychicsCell(page);
    return true;
}

// Draws the page from scratch for its current state: open with a pet, open and empty, locked by
// building level, or locked behind a price. It takes the seats and the squad from the existing
// seat screen and draws nothing without one, so that instance must exist before its pages are
// created.
void PsychicsCell::updatePsychicsCell(int page) {
    PsychicsLayer* screen = PsychicsLayer::existing();
    if (!screen) return;
    page_ = page;
    container_->removeAllChildrenWithCleanup(true);
    // Their targets went with the container's children. The branches below set only those that fit
    // the new state, so the rest must read as null.
    button_ = nullptr;
    unlockButton_ = nullptr;
    lockLabel_ = nullptr;
    monsterIndex_ = monsterLevel_ = 0;
    const engine::Size w = win();
    const float W = pageWidth_;
    // The cells are all added without a position of their own, so each draws at its page's place
    // in the scroll view: page 2 at a width of 300 is centred at 750.
    const float X = static_cast<float>(page) * W + W / 2;
    effectBg_ = engine::Sprite::createWithSpriteFrameName("effectBg.png");
    effectBg_->setName("effectBg.png");
    effectBg_->setPosition(X, w.height / 2);
    container_->addChild(effectBg_);
    const engine::Size bg = effectBg_->getContentSize();
    std::string description;
    const int regular = screen->getSeats() - screen->getExtras();
    const bool unlocked = screen->checkThePageUnlock(page);
    if (page >= 0 && page < static_cast<int>(screen->unlocked_.size())) screen->unlocked_[page] = unlocked ? 1 : 0;
    if (unlocked) {
        // Only the first seat carries the main pet title.
        if (page == 0) {
            auto* main = engine::Sprite::createWithSpriteFrameName("title_mainMonster.png");
            main->setPosition(X, w.height / 2 + bg.height / 2 - main->getContentSize().height / 2);
            container_->addChild(main, 2);
        }
        const int position = screen->checkThePageHavePet(page);
        const char* buttonFrame = "callButt.png";
        if (position >= 0) {
            const Json::Value& pet = pets::at(position);
            monsterIndex_ = intAt(pet, "monster_index");
            monsterLevel_ = intAt(pet, "monster_level");
            const bool skin = pets::isSkinActive(pet);
            const std::string frame = pets::pictureFrame(monsterIndex_, skin);
            // The picture's sheet has to be loaded before a sprite can be made from its frame.
            use(pets::pictureSheet(frame));
            auto* picture = engine::Sprite::createWithSpriteFrameName(frame);
            picture->setName("picture");
            picture->setPosition(X, w.height / 2);
            picture->runAction(engine::RepeatForever::create(
                engine::Sequence::create({engine::ScaleTo::create(10.f, 1.2f), engine::ScaleTo::create(8.f, 1.f)})));
            container_->addChild(picture, 1);
            // Level 1 is row 0 of the static table.
            description = pets::effectText(monsterIndex_, monsterLevel_ - 1, skin);
            buttonFrame = "changeButt.png";
        } else {
            auto* empty = BoFont::createStroke(tip(51366).c_str(), pets::kFont, 17.5f, kWhite, 1, kBlack);
            empty->setName("empty");
            empty->setPosition(X, w.height / 2);
            empty->runAction(engine::RepeatForever::create(
                engine::Sequence::create({engine::DelayTime::create(3.f), engine::ScaleTo::create(0.1f, 1.2f),
                                          engine::ScaleTo::create(0.2f, 1.f), engine::ScaleTo::create(0.1f, 1.2f),
                                          engine::ScaleTo::create(0.2f, 1.f)})));
            container_->addChild(empty, 1);
            description = kTenSpaces + tip(51367);
        }
        button_ = TMButton::buttonWithSpriteFrameName(buttonFrame, 0, this,
                                                      engine::selector(&PsychicsCell::callPetButtDown), 0.9f);
        button_->setName(buttonFrame);
        // The tag is set on the button of each open page, whether it calls or changes a pet.
        button_->setTutorialTag(100046);
        button_->setPosition(X + 0.52f * W - button_->getContentSize().width / 2, w.height / 2);
        container_->addChild(button_, 3);
    } else {
        auto* lock = engine::Sprite::createWithSpriteFrameName("squadLockIcon.png");
        lock->setPosition(X - bg.width / 4, w.height / 2 + bg.height / 4);
        container_->addChild(lock, 2);
        const char* picture = "effectSliverLock.png";
        // A regular seat shows the building level that opens it, an extra one its price and an
        // unlock button.
        if (page < regular) {
            lockLabel_ = BoFont::createStroke(
                TMFormat("%s%i", tip(51368).c_str(), PsychicsLayer::unlockLevelOfPage(page)).c_str(), pets::kFont, 25,
                engine::Color3B(250, 210, 0), 1, kBlack);
        } else {
            const int k = page - regular;
            const Json::Value& costs = member(KTStatic::shared()->getConfigJson("pet"), "extraSlotsCost");
            // Each extra seat has its own price, found by its place among the extra seats. It is
            // kept because the purchase alert and the balance check use it later.
            price_ = k < screen->getExtras() ? kt::json::toInt(element(costs, k)) : 0;
            auto* gold = engine::Sprite::createWithSpriteFrameName("common_gold.png");
            gold->setPosition(lock->getPositionX() + 30, lock->getPositionY());
            container_->addChild(gold, 2);
            lockLabel_ = BoFont::createStroke(TMFormat("%s%i", "", price_).c_str(), pets::kFont, 25, kBlack, 1, kWhite);
            unlockButton_ = TMButton::buttonWithSpriteFrameName("unlockButt.png", 0, this,
                                                                engine::selector(&PsychicsCell::unlockButtDown), 0.9f);
            unlockButton_->setName("unlockButt.png");
            unlockButton_->runAction(UIFactory::createHeartBeatAnimationAction());
            unlockButton_->setPosition(X, w.height / 2 - bg.height / 4);
            container_->addChild(unlockButton_, 3);
            picture = "effectGoldLock.png";
        }
        lockLabel_->setName("lock");
        // The anchor offset of half the label's width puts its left edge 60 to the right of the
        // lock, however many digits it has.
        lockLabel_->setPosition(lock->getPositionX() + 60 + lockLabel_->getContentSize().width / 2,
                                lock->getPositionY());
        container_->addChild(lockLabel_, 2);
        auto* lockPicture = engine::Sprite::createWithSpriteFrameName(picture);
        lockPicture->setName(picture);
        lockPicture->setPosition(X, w.height / 2);
        container_->addChild(lockPicture, 1);
        description = kTenSpaces + tip(51367);
    }
    heading_ = BoFont::createStroke(tip(51360).c_str(), pets::kFont, 14.4f, kWhite, 1, kBlack);
    heading_->setName("heading");
    heading_->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Heading and description share a left edge 25 inside the page.
    const float left = X - W / 2 + 25;
    const float headingY = w.height / 2 - bg.height / 2 - 20;
    heading_->setPosition(left, headingY);
    container_->addChild(heading_, 2);
    description_ =
        engine::LabelTTF::create(description, pets::kFont, 12, engine::Size(0.8f * W, 0), engine::TextHAlignment::Left);
    description_->setName("description");
    description_->setColor(kBlack);
    description_->setAnchorPoint(engine::Vec2(0, 1));
    float top = headingY - heading_->getContentSize().height / 2;
    // On screens with a proportion below 1.7 the heading is hidden and the description moves up
    // into its place: for a heading 20 high, the top goes from 10 below its centre to 10 above.
    if (GameLayer::instance()->getScreenProportion() < 1.7f) {
        heading_->setVisible(false);
        top = headingY + heading_->getContentSize().height / 2;
    }
    description_->setPosition(left, top);
    container_->addChild(description_, 2);
    // An empty node over the first 50 units of the description, as a target for the tutorial.
    auto* area = engine::Node::create();
    area->setContentSize(engine::Size(W - 50, 50));
    area->setPosition(left, top - 50);
    area->setTutorialTag(100049);
    container_->addChild(area);
}

void PsychicsCell::callPetButtDown(engine::Object*) {
    TMSound::shared()->playEffect("sound/otherSound/os_1.mp3");
    // The chooser is opened before the tutorial step is closed, so the next step finds it on the
    // stack.
    if (PsychicsLayer* screen = PsychicsLayer::existing()) screen->openChooser(page_);
    TutorialManager::shared()->currentStateDone();
}

void PsychicsCell::unlockButtDown(engine::Object*) {
    PsychicsLayer* screen = PsychicsLayer::existing();
    if (!screen) return;
    const int k = page_ - (screen->getSeats() - screen->getExtras());
    // Extra seats are bought from left to right: the second one (k = 1) is refused with a toast
    // while the first is still locked.
    for (int earlier = 0; earlier < k; ++earlier) {
        if (!screen->isExtraSeatOpen(earlier)) {
            toast(tip(50993));
            return;
        }
    }
    // The alert's button shows the price itself as its text.
    MyAlertView::openMyAlertView("notice", tip(50011).c_str(), this, std::to_string(price_).c_str(), 0, nullptr);
}

void PsychicsCell::AlertViewButtDown(MyAlertView* alert) {
    if (alert->alertTag != "notice" || alert->pressedTag != 0) return;
    // The request goes out only if the check of the price returns true. It names no seat, so it
    // relies on unlockButtDown letting through just the first locked one.
    if (NotEnoughLayer::openNotEnougnNotice(3, price_)) KTServerProtocol::sendProtocol_pb("pb");
}
