// The squad screen: its controls, its pages, the page of the selected slot, its buttons and
// its touches.
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/SquadHeadList.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/ScreenUI/Squads/ScreenSkillIntroduce.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyMoneyNumLabel.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMResource.h"

namespace {

using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kClick = "sound/otherSound/os_1.mp3";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kGrey(110, 110, 110);
const engine::Color3B kLightGrey(166, 166, 166);
const engine::Color3B kOrange(255, 127, 0);
const engine::Color3B kPlateTint(239, 237, 237);
// The order is weapon, armour, cowry, and slotButtons, namePlates and the three records in
// drawEquipment are walked with the same index, so a change of order here has to be made in all of
// them. The values are the props_type of a piece and the slotKind the handlers pass on. Kind 2,
// used by the hero pickers and details, is not an equipment slot.
const int kEquipKinds[3] = {0, 1, 33};

ReturnBaseData* record() { return ReturnBaseData::instance(); }

// The record read without marking it changed (a write would make the power rule's index
// find everything again).
const Json::Value& base() { return static_cast<const ReturnBaseData*>(ReturnBaseData::instance())->getBaseDataJson(); }

// A card or piece has one position field per squad: "card_pos" with squad 2 gives "card_pos2". The
// fields hold slot positions counted from 1, while slots in this file count from 0, hence the slot
// + 1 wherever one is compared.
std::string posKey(const char* prefix, int group) { return prefix + std::to_string(group); }

// The level table is read with level - 1, so level 1 takes row 0. The cells and the pages both
// take their slot count from here, which keeps them in step.
int heroSlotsOfLevel() { return intAt(KTStatic::shared()->getLevelJson(record()->getLevel() - 1), "heroSlots"); }

void toastTip(int tip, const std::string& fill = {}) {
    std::string text = KTStatic::shared()->getTipByID(tip);
    // Formatting is skipped for an empty fill, so a tip without a marker is shown exactly as it is
    // stored.
    if (!fill.empty()) text = TMStringFromFormat(text, {fill});
    MyMessageNotice::openMessageNotice(text.c_str(), 0);
}

int trainLevelLimit() { return intAt(KTStatic::shared()->getConfigJson("train"), "levellimt"); }

// The hero table's picture id: its "pid" when that is present and not 0.
int pictureIdOf(int heroIndex) {
    const int pid = kt::json::textToInt(member(KTStatic::shared()->getHeroJson(heroIndex), "pid"));
    return pid != 0 ? pid : heroIndex;
}

engine::LabelTTF* stroked(const std::string& text, float size) {
    return BoFont::createStroke(text.c_str(), kFont, size, kWhite, 1, kBlack);
}

// Scales a label down to the width when it is wider.
void fitWidth(engine::Node* label, float width) {
    // A label 140 wide with room for 70 gets scale 0.5, and one that already fits keeps its scale.
    // The w > 0 test guards the division when the given width is negative. The scale is set, not
    // multiplied, so call this before any other scaling of the label.
    const float w = label->getContentSize().width;
    if (w > width && w > 0) label->setScale(width / w);
}

// The same picture serves as the normal and the pressed state, so a press does not change the look
// of the button.
engine::MenuItem* slotItem(const char* file, SquadLayer* target, void (SquadLayer::*handler)(engine::Object*)) {
    return engine::MenuItemImage::create(file, file, target, engine::selector(handler));
}

}  // namespace

// ---- MaskLayer -----------------------------------------------------------------------------

MaskLayer* MaskLayer::create() {
    // The new layer starts with one reference, which autorelease below hands to the pool. The
    // caller has to add it to a parent or retain it before the pool drains, or the layer is gone.
    auto* layer = new MaskLayer();
    const engine::Size w = GameLayer::instance()->winSize;
    layer->initWithColor(engine::Color4B(0, 0, 0, 155), w.width, w.height);
    // Mode, priority and swallowing are settled before touches are switched on at the end.
    layer->setTouchMode(engine::TouchMode::OneByOne);
    layer->setTouchPriority(kTouchPriority);
    layer->setSwallowsTouches(true);
    layer->setTouchEnabled(true);
    layer->autorelease();
    return layer;
}

// Claiming each touch, together with the swallowing set in create, is what keeps the touch from
// reaching handlers that come after the mask.
bool MaskLayer::ccTouchBegan(engine::Touch*, engine::TouchEvent*) { return true; }

// ---- SquadCell -----------------------------------------------------------------------------

SquadCell::~SquadCell() {
    // Pairs with the useResource in initHead. A cell that drew no hero has an empty sheet_ and
    // took nothing, so it must give nothing back.
    if (!sheet_.empty()) TMResource::shared()->unuseResource(sheet_);
}

// Draws one page of the scroll view: a lock, a hero or an empty-slot picture. It reads the view
// size and the placed cards from the existing SquadLayer, so buildPages must have set pages and
// filled placedCards before it calls this. Without a screen the view counts as 0 by 0 and no hero
// is found.
bool SquadCell::initHead(int slot) {
    const bool ok = engine::Layer::init();
    SquadLayer* screen = SquadLayer::existing();
    const int slots = heroSlotsOfLevel();
    const int g = record()->getCurrentSquad();
    const engine::Size view = screen && screen->pages ? screen->pages->getViewSize() : engine::Size(0, 0);
    // Pages lie side by side, one view width each, and the picture sits in the middle of its own
    // page: with a view 256 wide, slot 2 is centred at x 640.
    const engine::Vec2 at((slot + 0.5f) * view.width, 0.55f * view.height);

    lock_ = engine::Sprite::create("squadLockIcon.png");
    lock_->setPosition(at);
    // The lock is made for every cell and merely hidden for an open slot. With 3 open slots, slots
    // 0 to 2 hide it and slot 3 shows it.
    lock_->setVisible(slot >= slots);
    addChild(lock_);

    (void)g;
    const Json::Value* placed = screen && slot >= 0 && static_cast<size_t>(slot) < screen->placedCards.size()
                                    ? screen->placedCards[static_cast<size_t>(slot)]
                                    : nullptr;
    if (placed) {
        {
            const Json::Value& card = *placed;
            lock_->setVisible(false);
            const std::string frame = std::to_string(pictureIdOf(intAt(card, "card_index"))) + "_big.png";
            // The name is kept in sheet_ for the destructor, and the sheet is taken into use
            // before the sprite is made, because the sprite looks its frame up by name. Picture id
            // 12 gives the frame "12_big.png" and the sheet "TP/12_big.png.plist".
            sheet_ = "TP/" + frame + ".plist";
            TMResource::shared()->useResource(sheet_);
            picture_ = engine::Sprite::createWithSpriteFrameName(frame);
            picture_->setPosition(at);
            picture_->setScale(GameLayer::instance()->winSize.height > 480 ? 1.5f : 1.4f);
            if (slot == GameLayer::instance()->get_currentSelectedKeltoSlot())
                picture_->setTutorialTag(kHeroTutorialTag);
            addChild(picture_);
            // Counts towards the filled/open label. buildPages sets the count to 0 before it makes
            // the cells and writes the label after the last one.
            if (screen) ++screen->filledCount;
            drawn_ = true;
        }
    }
    // An open slot without a hero gets a placeholder in picture_ as well, so checkCollideBigHead
    // finds something to hit and can open the hero picker.
    if (!drawn_ && slot < slots) {
        picture_ = engine::Sprite::create("noKelto.png");
        picture_->setPosition(at);
        picture_->setScale(1.3f);
        if (slot == 1) picture_->setTutorialTag(kEmptySlotTutorialTag);
        addChild(picture_);
        engine::Sprite* title = engine::Sprite::create("noKeltoTitle.png");
        const engine::Size ts = title->getContentSize();
        title->setPosition(at.x + ts.width / 2 - ts.width / 2, at.y + ts.height * 0.1f);
        title->setName("noKeltoTitle");
        title->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(1.5f), engine::ScaleTo::create(0.1f, 1.3f), engine::ScaleTo::create(0.2f, 1),
             engine::ScaleTo::create(0.1f, 1.3f), engine::ScaleTo::create(0.2f, 1)})));
        addChild(title);
    }
    return ok;
}

// ---- SquadLayer: building -------------------------------------------------------------------

bool SquadLayer::init() {
    // Touch handling is only configured here; buildPages switches it on once there is something to
    // touch.
    if (!TMLayer::init()) return false;
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    return true;
}

// Builds the whole screen from scratch and opens it on the given slot. Controls come before pages,
// because the strip is placed by topFrame and the page content is placed by the frames and plates
// that buildControls makes.
void SquadLayer::initSquadLayer(int slot) {
    // A reopened screen starts from nothing: no second set of controls over the first.
    clearOwed();
    // This removes the head strip too, so the pointer to it is dropped in the next line; otherwise
    // buildPages would call refreshCells on a strip that has left the screen.
    removeAllChildrenWithCleanup(true);
    headList = nullptr;
    buildControls();
    buildPages(slot);
}

// Makes the scroll view with one cell per open slot, then the content of the selected page. Both
// callers run clearOwed first and have taken the old nodes off the screen; the pointers set here
// simply replace the old ones.
void SquadLayer::buildPages(int slot) {
    openedOnSlot = slot;
    // A null pageNode makes updatePageData below draw at once, even if the slot, squad and record
    // generation match the last drawing or the screen is covered.
    pageNode = nullptr;
    setTouchEnabled(true);
    // The cells add to this count as they are built, so a rebuild has to start it from 0 or the
    // heroes would be counted twice.
    filledCount = 0;
    cells.clear();
    heroSlots = heroSlotsOfLevel();

    const engine::Size w = GameLayer::instance()->winSize;
    // The head strip shows the squad's heroes: its changed cells are redrawn in place, and
    // it is built again only when the open slot count changed.
    if (!headList || !headList->refreshCells()) buildStrip();

    pages = MyScrollView::create();
    pages->setPosition(0.1f * w.width, 0.19f * w.height);
    pages->setContentOffset(engine::Vec2(0, 0), false);
    pages->setContentOffSize(engine::Size(0.8f * w.width, 0.5f * w.height));
    pages->scrollAxis = MyScrollView::kAxisHorizontal;
    // One page is as wide as the view, 0.8 of the screen. showSlot multiplies this extent by the
    // slot, so it has to stay equal to the width used for the offset below.
    pages->itemExtent = 0.8f * w.width;
    pages->itemTotal = heroSlots;
    pages->layoutSign = -1;
    pages->dragOutside = true;
    pages->setIsSwallowTouch(false);
    pages->delegate = this;
    addChild(pages);
    // Pages to the right are reached by a negative offset: on a screen 320 wide a page is 256, so
    // slot 2 starts at -512. currentPage is set along with it so that the two agree.
    pages->setContentOffset(engine::Vec2(-slot * 0.8f * w.width, 0), false);
    pages->currentPage = slot;

    // Holds pointers to card entries, not copies, indexed by slot from 0, so that each cell finds
    // its hero without a search. The max keeps a negative slot count from turning into a huge
    // size.
    placedCards.assign(static_cast<size_t>(std::max(heroSlots, 0)), nullptr);
    for (const KTSquadIndex::Card& c : record()->placedCards(record()->getCurrentSquad())) {
        // Position 3 goes to index 2. A position past the open slots is dropped, since the list
        // has no room for it, and when two cards name the same position the first one stays.
        if (c.position <= heroSlots && !placedCards[static_cast<size_t>(c.position - 1)])
            placedCards[static_cast<size_t>(c.position - 1)] = c.entry;
    }
    for (int i = 0; i < heroSlots; ++i) {
        engine::RefPtr<SquadCell> cell = engine::adopt(new SquadCell());
        // Runs before the cell is added to pages, but after pages itself is set, because the cell
        // asks the screen for the size of its view. The slot doubles as the child's tag.
        cell->initHead(i);
        pages->addChild(cell.get(), 0, i);
        cells.push_back(cell);
    }
    // The pointers are needed only while the cells are built. Dropping them now means that none is
    // left to dangle when the record changes later.
    placedCards.clear();
    updatePageData(slot);
    updateHeroShangZhen();
}

// Replaces the head strip. An old one is taken off first, so there is never a second strip under
// the new one. The new strip is owned by the node tree once added; headList is only a plain
// pointer to it.
void SquadLayer::buildStrip() {
    if (headList) headList->removeFromParentAndCleanup(true);
    engine::RefPtr<SquadHeadList> strip = engine::adopt(new SquadHeadList());
    strip->init();
    const engine::Size stripBg = engine::Sprite::sizeOfImage("squadBg_1.png");
    strip->initSquadHeadList(
        1, engine::Vec2(topFrame->getPositionX(),
                        topFrame->getPositionY() - 0.55f * topFrame->getContentSize().height + 0.5f * stripBg.height));
    strip->setName("squadHeadList");
    headList = strip.get();
    addChild(headList, 1);
}

// Creates the fixed parts of the screen and leaves them without squad data; drawPage and
// updateHeroShangZhen fill them in later. Most positions are derived from a control placed
// earlier, so the order of the blocks matters: moving one above the control it measures from would
// read a null or an unplaced node.
void SquadLayer::buildControls() {
    const engine::Size w = GameLayer::instance()->winSize;
    // A screen of 320 by 568 has a ratio of 1.775 and counts as tall; 320 by 480 has 1.5 and does
    // not. Tall screens get wider vertical gaps below.
    const bool tall = w.height >= 1.7f * w.width;
    ScreenUI* hub = ScreenUI::existing();
    // The lower edge of the hub's notice bar is the ceiling of this screen and the upper edge of
    // its bottom bar the floor. Without a hub or a bar, the screen's own edges, its height and 0,
    // take their place.
    const float topBarBottom = hub && hub->getNoticeBarBg() ? hub->getNoticeBarBg()->getPositionY() -
                                                                  hub->getNoticeBarBg()->getContentSize().height / 2
                                                            : w.height;
    const float bottomBarTop =
        hub && hub->getBarBg() ? hub->getBarBg()->getPositionY() + hub->getBarBg()->getContentSize().height / 2 : 0;

    addChild(engine::LayerColor::create(engine::Color4B(253, 247, 231, 255), w.width, w.height));
    topFrame = engine::Sprite::create("upUIBg.png");
    topFrame->setPosition(w.width / 2, topBarBottom - topFrame->getContentSize().height / 2);
    addChild(topFrame);
    engine::Sprite* bottomFrame = engine::Sprite::create("squadDownUI.png");
    bottomFrame->setPosition(w.width / 2, bottomBarTop);
    addChild(bottomFrame, 1);
    const engine::Size tf = topFrame->getContentSize();
    const float topFrameBottom = topFrame->getPositionY() - tf.height / 2;
    const float bottomFrameTop = bottomFrame->getPositionY() + bottomFrame->getContentSize().height / 2;
    // With the bar's bottom at 500 and a top frame 60 high, the frame's centre is at 470 and its
    // lower edge at 440. The three effects then sit at 440, at the upper edge of the bottom frame,
    // and at 500, where the frame meets the bar.
    const float effectY[3] = {topFrameBottom, bottomFrameTop,
                              (topBarBottom + topFrame->getPositionY() + tf.height / 2) / 2};
    for (int e = 0; e < 3; ++e) {
        engine::Sprite* effect = engine::Sprite::create("publicEffect0" + std::to_string(e + 1) + ".png");
        effect->setPosition(w.width / 2, effectY[e]);
        addChild(effect);
    }

    statsBar = engine::Sprite::create("someBgEffect.png");
    const engine::Size sb = statsBar->getContentSize();
    statsBar->setPosition(w.width / 2, topBarBottom - 1.3f * sb.height);
    addChild(statsBar);
    engine::Sprite* attackIcon = engine::Sprite::create("gongjiliIcon.png");
    attackIcon->setPosition(statsBar->getPositionX() - 0.38f * sb.width, statsBar->getPositionY());
    addChild(attackIcon);
    // The two totals start at 0 and get their values in updateUserInfo. Their left-centre anchor
    // lets a number grow to the right without running over its icon.
    totalAttackLabel = MyMoneyNumLabel::create(0, kFont, 12);
    totalAttackLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    totalAttackLabel->setPosition(attackIcon->getPositionX() + 0.6f * attackIcon->getContentSize().width,
                                  attackIcon->getPositionY());
    addChild(totalAttackLabel);
    engine::Sprite* defenseIcon = engine::Sprite::create("fangyuliIcon.png");
    defenseIcon->setPosition(attackIcon->getPositionX() + 0.3f * sb.width, attackIcon->getPositionY());
    addChild(defenseIcon);
    totalDefenseLabel = MyMoneyNumLabel::create(0, kFont, 12);
    totalDefenseLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    totalDefenseLabel->setPosition(defenseIcon->getPositionX() + 0.6f * defenseIcon->getContentSize().width,
                                   defenseIcon->getPositionY());
    addChild(totalDefenseLabel);
    engine::Sprite* filledIcon = engine::Sprite::create("shangzhenIcon.png");
    filledIcon->setPosition(defenseIcon->getPositionX() + 0.28f * sb.width, defenseIcon->getPositionY());
    addChild(filledIcon);
    filledLabel = engine::LabelTTF::create("", kFont, 12);
    filledLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    filledLabel->setPosition(filledIcon->getPositionX() + 0.6f * filledIcon->getContentSize().width,
                             filledIcon->getPositionY());
    addChild(filledLabel);

    engine::Sprite* skillHeader = engine::Sprite::create("renshu.png");
    const engine::Size sh = skillHeader->getContentSize();
    skillHeader->setPosition(1.2f * sh.width, topFrameBottom - sh.height - (w.height == 568 ? 20 : 0));
    addChild(skillHeader, 1);
    // The two skill buttons and the three equipment buttons share this menu. It sits at 0, 0 so
    // that the buttons can use the same coordinates as the layer's other children.
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->setTouchPriority(0);
    addChild(menu, 1);
    for (int j = 0; j < 2; ++j) {
        skillButtons[j] =
            slotItem("skillBg.png", this, j == 0 ? &SquadLayer::skillIconButt01Down : &SquadLayer::skillIconButt02Down);
        const engine::Size bs = skillButtons[j]->getContentSize();
        if (j == 0) {
            skillButtons[j]->setPosition(skillHeader->getPositionX(),
                                         skillHeader->getPositionY() - 0.75f * sh.height - bs.height / 2);
        } else {
            // The second button's centre lies half a button plus the gap below the first: for a
            // button 60 high that is 90 on a tall screen and 66 on others.
            const float gap = tall ? 1.0f : 0.6f;
            skillButtons[j]->setPosition(skillHeader->getPositionX(),
                                         skillButtons[0]->getPositionY() - bs.height / 2 - gap * bs.height);
        }
        skillButtons[j]->setTag(j + 1);
        menu->addChild(skillButtons[j]);
        skillPlates[j] = engine::Sprite::create("xlw_mo.png");
        // Turned by a quarter, so the plate's content height runs across the screen. drawHero
        // therefore fits the skill name to the height and not to the width.
        skillPlates[j]->setRotation(90);
        skillPlates[j]->setPosition(skillButtons[j]->getPositionX(),
                                    skillButtons[j]->getPositionY() - bs.height / 2 - 10);
        addChild(skillPlates[j], 1);
    }

    const char* slotPictures[3] = {"addEquitButt.png", "addArmorButt.png", "addEquitButt.png"};
    const char* slotWords[3] = {"addEquitFont.png", "addArmorFont.png", "addCowryFont.png"};
    // Same order as kEquipKinds: each handler passes on the kind that stands at its own index
    // there.
    void (SquadLayer::*slotHandlers[3])(engine::Object*) = {
        &SquadLayer::addEquiptButt01Down, &SquadLayer::addEquiptButt02Down, &SquadLayer::addCowryButt03Down};
    for (int k = 0; k < 3; ++k) {
        slotButtons[k] = slotItem(slotPictures[k], this, slotHandlers[k]);
        const engine::Size bs = slotButtons[k]->getContentSize();
        if (k == 0) {
            slotButtons[k]->setPosition(w.width - 0.8f * bs.width, topFrameBottom - 0.7f * bs.height);
        } else {
            // Each further button hangs from the one before it, so the first one alone decides
            // where the whole column stands.
            slotButtons[k]->setPosition(slotButtons[k - 1]->getPositionX(),
                                        slotButtons[k - 1]->getPositionY() - 1.4f * bs.height);
        }
        if (k == 2) {
            slotButtons[k]->setScale(0.9f);
            engine::Sprite* cowryFrame = engine::Sprite::create("squadBg03.png");
            const engine::Size cf = cowryFrame->getContentSize();
            cowryFrame->setPosition(slotButtons[k]->getPositionX() - 0.8f * cf.width,
                                    slotButtons[k]->getPositionY() - 0.9f * cf.height);
            addChild(cowryFrame, 1);
        }
        // Gives the tags 10, 11 and 43 for the three kinds, clear of the tags 1 and 2 that the
        // skill buttons have in the same menu.
        slotButtons[k]->setTag(10 + kEquipKinds[k]);
        menu->addChild(slotButtons[k]);
        engine::Sprite* word = engine::Sprite::create(slotWords[k]);
        word->setPosition(slotButtons[k]->getPosition());
        word->runAction(UIFactory::createHeartBeatAnimationAction());
        addChild(word, 1);
        // drawEquipment writes the name of the piece over this plate and puts its picture over the
        // button, both as children of the page, so the plate and the button stay when the page is
        // redrawn.
        namePlates[k] = engine::Sprite::create("squadCellBg03.png");
        namePlates[k]->setScale(0.8f);
        namePlates[k]->setPosition(slotButtons[k]->getPositionX(), slotButtons[k]->getPositionY() - 0.6f * bs.height);
        addChild(namePlates[k], 1);
        engine::Sprite* frame = engine::Sprite::create("squadRectLock_0.png");
        frame->setScale(0.9f);
        frame->setPosition(slotButtons[k]->getPosition());
        addChild(frame, 1);
    }

    const engine::Size skb = skillButtons[1]->getContentSize();
    // The anchor of the bond column: setJiBanPos measures the first plate from this title, so the
    // title has to be placed before that call.
    bondTitle = engine::Sprite::create("zuheji.png");
    bondTitle->setPosition(skillButtons[1]->getPositionX(),
                           skillButtons[1]->getPositionY() - (tall ? 1.0f : 0.8f) * skb.height - skb.height / 2);
    addChild(bondTitle, 1);
    for (int i = 0; i < kBondPlates; ++i) {
        bondPlates[i] = engine::Sprite::create("squadCellBg04.png");
        bondPlates[i]->setColor(kPlateTint);
        addChild(bondPlates[i], 1);
    }
    // Lays the plates out for the usual four rows now, because the detail button, the divider and
    // the hero's name plate below take their positions from them. They do not move when drawHero
    // lays the plates out again for another count.
    setJiBanPos(4);
    const engine::Size plate = bondPlates[0]->getContentSize();
    // One button covers four plate heights and is centred 1.5 heights below the first plate, so a
    // tap on the bond rows opens the hero's details.
    detailButton = TMButton::buttonWithSize(engine::Size(plate.width, 4 * plate.height), 0, this,
                                            engine::selector(&SquadLayer::thingButtDown), 0.9f);
    detailButton->setPosition(bondPlates[0]->getPositionX(), bondPlates[0]->getPositionY() - 1.5f * plate.height);
    addChild(detailButton, 1);
    engine::Sprite* divider = engine::Sprite::create("squad_fenge.png");
    divider->setPosition(bondPlates[0]->getPositionX() + 0.6f * plate.width,
                         bondPlates[1]->getPositionY() - plate.height);
    addChild(divider);

    // Not shown, yet its position and width place the style frame next to it, so it can't be
    // removed without moving that frame.
    pageFrame = engine::Sprite::create("squadCellBg01.png");
    pageFrame->setPosition(0.5f * w.width, topFrame->getPositionY() - (tall ? 0.8f : 0.7f) * tf.height);
    pageFrame->setVisible(false);
    addChild(pageFrame, 1);
    styleFrame = engine::Sprite::createWithSpriteFrameName("stylebg.png");
    styleFrame->setPosition(pageFrame->getPositionX() + pageFrame->getContentSize().width / 2,
                            pageFrame->getPositionY() - 3);
    addChild(styleFrame, 1);
    heroNamePlate = engine::Sprite::createWithSpriteFrameName("sdsj_renwumingchengdiwen.png");
    heroNamePlate->setPosition(0.55f * w.width, bondPlates[0]->getPositionY());
    addChild(heroNamePlate, 1);
    levelIcon = engine::Sprite::createWithSpriteFrameName("common_icon_lv.png");
    levelIcon->setAnchorPoint(engine::Vec2(0, 0.5f));
    levelIcon->setPosition(heroNamePlate->getPositionX() + 1.5f * heroNamePlate->getContentSize().width,
                           heroNamePlate->getPositionY() - 2);
    addChild(levelIcon, 1);

    // The training row hangs below the name plate and starts to the right of the divider. Its
    // icons, labels and mark are separate children of the screen placed by the button's position,
    // not children of the button.
    trainingButton =
        TMButton::buttonWithSpriteName("squadCellBg05.png", 0, this, engine::selector(&SquadLayer::trainingDown), 0.9f);
    trainingButton->setAnchorPoint(engine::Vec2(0, 0.5f));
    const engine::Size tb = trainingButton->getContentSize();
    trainingButton->setPosition(
        divider->getPositionX() + divider->getContentSize().width,
        heroNamePlate->getPositionY() - heroNamePlate->getContentSize().height / 2 - 0.6f * tb.height);
    trainingButton->setColor(kPlateTint);
    addChild(trainingButton);
    engine::Sprite* attackSmall = engine::Sprite::create("gongjiIcon.png");
    const engine::Size ai = attackSmall->getContentSize();
    attackSmall->setPosition(trainingButton->getPositionX() + ai.width - 8, trainingButton->getPositionY());
    addChild(attackSmall, 1);
    attackLabel = engine::LabelTTF::create("0", kFont, 12);
    attackLabel->setColor(kBlack);
    attackLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    attackLabel->setPosition(attackSmall->getPositionX() + ai.width / 2, attackSmall->getPositionY());
    addChild(attackLabel, 1);
    engine::Sprite* defenseSmall = engine::Sprite::create("fangyuIcon.png");
    defenseSmall->setPosition(attackSmall->getPositionX() + 0.3f * tb.width - 8, attackSmall->getPositionY());
    addChild(defenseSmall, 1);
    defenseLabel = engine::LabelTTF::create("0", kFont, 12);
    defenseLabel->setColor(kBlack);
    defenseLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    defenseLabel->setPosition(defenseSmall->getPositionX() + defenseSmall->getContentSize().width / 2,
                              defenseSmall->getPositionY());
    addChild(defenseLabel, 1);
    // Grey or white tells whether training is open: drawPage turns the mark grey and drawHero
    // turns it white when the player's level is high enough.
    trainingMark = engine::Sprite::create("addMark.png");
    trainingMark->setAnchorPoint(engine::Vec2(0, 0.5f));
    trainingMark->setPosition(defenseSmall->getPositionX() + 0.3f * tb.width - 8, defenseSmall->getPositionY());
    addChild(trainingMark, 1);

    // Repeats the training row one line lower, and its icon and number take their x from the row
    // above, so the two rows stay aligned when the upper one moves.
    bodyArtButton =
        TMButton::buttonWithSpriteName("squadCellBg05.png", 0, this, engine::selector(&SquadLayer::tishuDown), 0.9f);
    bodyArtButton->setAnchorPoint(engine::Vec2(0, 0.5f));
    bodyArtButton->setPosition(trainingButton->getPositionX(),
                               trainingButton->getPositionY() - tb.height / 2 - 0.6f * tb.height);
    bodyArtButton->setColor(kPlateTint);
    addChild(bodyArtButton);
    engine::Sprite* bodyIcon = engine::Sprite::createWithSpriteFrameName("common_bodyArt.png");
    bodyIcon->setPosition(attackSmall->getPositionX(), bodyArtButton->getPositionY());
    addChild(bodyIcon, 1);
    bodyLabel = engine::LabelTTF::create("0", kFont, 12);
    bodyLabel->setColor(kBlack);
    bodyLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    bodyLabel->setPosition(attackLabel->getPositionX(), bodyIcon->getPositionY());
    addChild(bodyLabel, 1);
    reductionLabel = engine::LabelTTF::create("", kFont, 12);
    reductionLabel->setColor(kBlack);
    reductionLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    reductionLabel->setPosition(bodyIcon->getPositionX() + 0.3f * tb.width - 20, bodyArtButton->getPositionY());
    addChild(reductionLabel, 1);
    bodyArtMark = engine::Sprite::create("addMark.png");
    bodyArtMark->setPosition(bodyArtButton->getPositionX() + tb.width - bodyArtMark->getContentSize().width,
                             bodyArtButton->getPositionY());
    addChild(bodyArtMark, 1);
}

// Lays the bond plates out in a chain below the title for up to four bonds or for five. It needs
// bondTitle and all plates to exist, and drawHero calls it again for each hero, as the number of
// bonds differs.
void SquadLayer::setJiBanPos(int bonds) {
    const bool five = bonds > 4;
    bondPlates[4]->setVisible(five);
    // Five rows are squeezed to take little more room than four. With plates 20 high, four rows
    // start 24 below the title with a step of 24, so the fourth is at 96; five start at 22 with a
    // step of 20, so the fifth is at 102.
    const float lift = five ? 2.f : 0.f;
    const float tighten = five ? 4.f : 0.f;
    const float h = bondPlates[0]->getContentSize().height;
    bondPlates[0]->setPosition(bondTitle->getPositionX(), bondTitle->getPositionY() - 1.2f * h + lift);
    // Each plate is measured from the one before it, so the loop has to run upwards and plate 0
    // has to be placed first.
    for (int i = 1; i < kBondPlates; ++i) {
        const engine::Vec2 prev = bondPlates[i - 1]->getPosition();
        const float hp = bondPlates[i - 1]->getContentSize().height;
        const float hn = bondPlates[i]->getContentSize().height;
        bondPlates[i]->setPosition(prev.x, prev.y - 0.5f * hp - 0.7f * hn + tighten);
    }
}

// Shows filled over open slots, such as 3/5. filledCount is complete only after the cells are
// built, so this runs at the end of buildPages.
void SquadLayer::updateHeroShangZhen() {
    char text[32];
    std::snprintf(text, sizeof text, "%i/%i", filledCount, heroSlots);
    filledLabel->setString(text);
}

void SquadLayer::updateUserInfo(engine::Object*) {
    // A message can arrive before buildControls has made the labels; then there is nothing to
    // write to. The label set first stands for both.
    if (!totalAttackLabel) return;
    totalAttackLabel->setNum(record()->getTotalAttack());
    totalDefenseLabel->setNum(record()->getTotalDefense());
}

// The controls depend on the screen size and the hub only, so a change of the squad
// rebuilds the pages and the selected page and leaves them in place.
void SquadLayer::updateSquad(engine::Object*) {
    const int slot = GameLayer::instance()->get_currentSelectedKeltoSlot();
    // Without pages or controls there is nothing to rebuild in part, so the whole screen is built,
    // on the slot that is selected now.
    if (!pages || !filledLabel) {
        clearOwed();
        initSquadLayer(slot);
        return;
    }
    // Covered, nobody sees the squad until the screen over it closes: the redraw goes to
    // the next frame, apart from the covering screen's own work on the change.
    if (!isVisible()) return owe(Owed::Squad, slot);
    rebuildPages(slot);
}

void SquadLayer::rebuildPages(int slot) {
    // Has to come before buildPages. That ends in updatePageData, which answers a squad redraw
    // still owed by calling this method again, so a debt left standing would make the two call
    // each other without end.
    clearOwed();
    if (pageNode) pageNode->removeFromParentAndCleanup(true);
    pageNode = nullptr;
    pages->removeFromParentAndCleanup(true);
    pages = nullptr;
    cells.clear();
    // The scroll view and the cells are made anew, so the cells drop the sheets they used and pick
    // up heroes that moved. The head strip is kept if it can refresh itself.
    buildPages(slot);
}

// ---- the page of one slot ------------------------------------------------------------------

void SquadLayer::drawEquipment(int slot) {
    const int g = record()->getCurrentSquad();
    const std::string key = posKey("props_pos", g);
    const Json::Value& props = member(base(), "propsListJson");
    // Each record is emptied before the search, so a slot without a piece ends with a null record
    // and not with the piece of the slot shown before.
    Json::Value* records[3] = {&weaponRecord, &armourRecord, &cowryRecord};
    for (int k = 0; k < 3; ++k) {
        *records[k] = Json::Value();
        if (!props.isObject() && !props.isArray()) continue;
        for (const Json::Value& piece : props) {
            // A piece has to match in kind and in position. For squad 1 and slot 0 that is a piece
            // whose "props_pos1" is 1.
            if (intAt(piece, "props_type") != kEquipKinds[k] || intAt(piece, key.c_str()) != slot + 1) continue;
            PageOfCard* face = PageOfCard::create(kEquipKinds[k], 2, piece, true, 0, false, 0, -2, true, false, -1, 0);
            // The picture is optional: when none comes back, the name and the record are still
            // set, so the slot's buttons go on working.
            if (face) {
                face->setPosition(slotButtons[k]->getPosition());
                face->setName("equipFace" + std::to_string(kEquipKinds[k]));
                if (face->inUseMark) face->inUseMark->setVisible(false);
                // Marks a piece that carries a skill. The mark is a child of the face, so it moves
                // and disappears with it.
                if (intAt(piece, "props_skillIdx") != 0) {
                    engine::Sprite* mark = engine::Sprite::create("skill_effect_icon.png");
                    mark->setAnchorPoint(engine::Vec2(1, 1));
                    mark->setScale(0.8f);
                    const engine::Size fs = face->getContentSize();
                    mark->setPosition(fs.width / 2 + 0.44f * fs.width, fs.height / 2 + 0.45f * fs.height);
                    face->addChild(mark, 10);
                }
                pageNode->addChild(face);
            }
            engine::LabelTTF* name = BoFont::createStroke(
                KTStatic::shared()->getCardJsonByString(kEquipKinds[k], intAt(piece, "props_index"), "name").c_str(),
                kFont, 10, kWhite, 1, kBlack);
            name->setName("equipName" + std::to_string(kEquipKinds[k]));
            name->setPosition(namePlates[k]->getPosition());
            // The full-size plate is drawn at 0.8 scale, and a longer name is shrunk to 70 to stay
            // on it.
            fitWidth(name, 70);
            pageNode->addChild(name);
            *records[k] = piece;
            // The first match is taken, so a second piece with the same kind and position would
            // not be drawn.
            break;
        }
    }
}

// Fills the page for a slot that has a hero, and keeps what the buttons need later: heroRecord,
// star, cardLevel, skillIds and activeSkills. It relies on drawPage having recomputed attack and
// defence and having reset the controls, since it only turns marks on and never off.
void SquadLayer::drawHero(const Json::Value& card) {
    KTStatic* data = KTStatic::shared();
    const int limit = trainLevelLimit();
    const bool trained = record()->getLevel() >= limit;
    if (trained) trainingMark->setColor(kWhite);
    cardLevel = intAt(card, "card_level");
    const int index = intAt(card, "card_index");
    const int cardId = intAt(card, "card_id");
    int attack = 0, defense = 0;
    // attack and defense are filled in through references. They take the equipment into account
    // only as far as the last calculateAttackAndDefense, which drawPage runs just before.
    record()->getArmedHeroTotalAttackAndDefense(cardId, attack, defense);
    const Json::Value& hero = data->getHeroJson(index);
    star = intAt(hero, "star");
    // The body art mark asks for a hero of four stars or more on top of the player's level, in
    // line with the star test in tishuDown.
    if (star > 3 && trained) bodyArtMark->setColor(kWhite);
    // A copy, not a pointer into the record, so it stays usable when the record changes. From here
    // on selectedHasHero answers true.
    heroRecord = card;

    engine::LabelBMFont* level = engine::LabelBMFont::create(std::to_string(cardLevel), "buld_qianhuangsezi.fnt");
    level->setAnchorPoint(engine::Vec2(0, 0.5f));
    level->setPosition(levelIcon->getPositionX() + levelIcon->getContentSize().width, levelIcon->getPositionY());
    level->setName("heroLevel");
    pageNode->addChild(level);

    const int style = intAt(card, "card_style");
    if (KTStatic::getStyleType(style) == 1) {
        engine::Sprite* bg = engine::Sprite::create("kt_bg.png");
        bg->setPosition(styleFrame->getPosition());
        bg->setScale(1.5f);
        pageNode->addChild(bg);
    }
    engine::Sprite* styleIcon = engine::Sprite::create("kt_" + KTStatic::getKeltoGroupName(style) + ".png");
    styleIcon->setPosition(styleFrame->getPosition());
    styleIcon->setScale(1.5f);
    pageNode->addChild(styleIcon);
    // A card without an id is not looked up and shows no rebirth icons.
    const int rebirths = cardId != 0 ? intAt(record()->getCardJson(2, cardId), "renewal_times") : 0;
    // At most 10 icons are drawn, one icon height apart downwards; a hero with 13 rebirths shows
    // 10.
    for (int i = 0; i < std::min(rebirths, 10); ++i) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("renewalIcon.png");
        const engine::Size is = icon->getContentSize();
        icon->setPosition(styleIcon->getPositionX() + 1.3f * is.width,
                          styleIcon->getPositionY() - 1.5f * is.height - i * is.height);
        pageNode->addChild(icon);
    }

    engine::LabelTTF* name = stroked(kt::json::stringAt(hero, "name"), 12);
    name->setName("heroName");
    name->setPosition(heroNamePlate->getPositionX() - 0.1f * heroNamePlate->getContentSize().width,
                      heroNamePlate->getPositionY());
    pageNode->addChild(name);
    attackLabel->setString(std::to_string(attack));
    defenseLabel->setString(std::to_string(defense));

    // The two parts are added first and rounded down once: 12.6 and 3.7 give 16.3 and so 16, where
    // rounding each part would give 15.
    const int body =
        static_cast<int>(std::floor(record()->getTotalBodyArtValue(cardId) + record()->getEquipArtValue(cardId)));
    bodyLabel->setString(std::to_string(body));
    char rate[32];
    // The rate comes as a fraction and is shown in percent with one decimal, so 0.153 becomes
    // 15.3. It is worked out from the rounded body value, the same one that the label shows.
    std::snprintf(rate, sizeof rate, "%.1f", 100 * data->getMianShangLvValue(body));
    reductionLabel->setString(TMStringFromFormat(data->getTipByID(50489), {rate}));

    skillIds[0] = intAt(card, "skill0");
    skillIds[1] = intAt(card, "skill1");
    activeSkills = intAt(card, "activeSkills");
    // One card level per skill button, read with the button's index j. A hero below it still shows
    // the skill, but locked.
    const Json::Value& limits = member(data->getConfigJson("skill"), "levelLimit");
    for (int j = 0; j < 2; ++j) {
        const int k = skillIds[j];
        std::string skillName;
        if (k != 0) {
            engine::Sprite* buff =
                engine::Sprite::create("buff_" + std::to_string(data->getCardJsonByInt(7, k, "type")) + ".png");
            buff->setPosition(skillButtons[j]->getPosition());
            buff->setName("skillIcon" + std::to_string(j));
            pageNode->addChild(buff);
            const Json::Value& meta = data->getSkillMeta(k);
            engine::Sprite* levelMark =
                engine::Sprite::create("skillMark_" + std::to_string(intAt(meta, "level")) + ".png");
            const engine::Size bs = buff->getContentSize();
            levelMark->setPosition(buff->getPositionX() + 0.19f * bs.width, buff->getPositionY() - 0.32f * bs.height);
            pageNode->addChild(levelMark);
            // With a limit of 20, a card of level 19 gets the lock and a greyed icon, and one of
            // level 20 does not.
            if (cardLevel < kt::json::toInt(kt::json::element(limits, j))) {
                engine::Sprite* lock = engine::Sprite::create("squadLockIcon.png");
                lock->setPosition(buff->getPosition());
                lock->setName("skillLock" + std::to_string(j));
                pageNode->addChild(lock);
                buff->setColor(kLightGrey);
            }
            // Bit j stands for button j: 1 lights the first, 2 the second and 3 both. The glow is
            // optional and is left out when its flash can't be made.
            if (activeSkills & (1 << j)) {
                BoFlash* glow = BoFlash::create("jnjh");
                if (glow) {
                    glow->playTo("play");
                    glow->setPosition(buff->getPosition());
                    pageNode->addChild(glow);
                }
            }
            skillName = data->getCardJsonByString(7, k, "name");
        } else {
            // An empty skill place still gets a text, the same tip that fills unused bond rows
            // further down.
            skillName = data->getTipByID(51202);
        }
        engine::LabelTTF* label = stroked(skillName, 12);
        label->setName("skillName" + std::to_string(j));
        label->setPosition(skillPlates[j]->getPosition());
        // The plate is turned by 90 degrees, so its content height is its width on the screen.
        fitWidth(label, 1.1f * skillPlates[j]->getContentSize().height);
        pageNode->addChild(label);
    }

    const Json::Value& bonds = member(hero, "skill0");
    // A hero without a list of bonds counts as having none, and the rows are then filled with the
    // placeholder text.
    const int n = bonds.isArray() ? static_cast<int>(bonds.size()) : 0;
    setJiBanPos(n);
    // The bonds are tested on the armed list of this redraw's recomputation, with the
    // squad's love-room heroes gathered once for all of them.
    const std::vector<KTHero>& armed = record()->getHerosArmed();
    const int position = intAt(card, posKey("card_pos", record()->getCurrentSquad()).c_str());
    // The armed list is ordered by position, counted from 1, so position 2 is entry 1. A position
    // out of range leaves owner null, and then no bond is shown as active. The pointer leads into
    // the armed list, so nothing may change that list before the loop below is done.
    const KTHero* owner = position >= 1 && position <= 99 && position <= static_cast<int>(armed.size())
                              ? &armed[static_cast<size_t>(position - 1)]
                              : nullptr;
    std::vector<KTHero> loveRoom;
    // Gathered only if there is an owner and a bond to test; without them the loop below never
    // reads it.
    if (owner && n > 0) {
        const Json::Value team = record()->getTeamHero(record()->getCurrentSquad());
        for (Json::ArrayIndex t = 0; t < team.size(); ++t) loveRoom.emplace_back(static_cast<int32_t>(t), team[t]);
    }
    const Json::Value& pets = member(base(), "monsterListJson");
    // At least four rows are written and never more than there are plates: with 2 bonds, rows 0
    // and 1 show them and rows 2 and 3 the placeholder.
    for (int i = 0; i < std::min(std::max(n, 4), static_cast<int>(kBondPlates)); ++i) {
        engine::LabelTTF* label = nullptr;
        if (i < n) {
            const Json::Value& bond = kt::json::element(bonds, i);
            const std::string bondName = kt::json::toString(kt::json::element(bond, 0));
            const Json::Value& condition = kt::json::element(bond, 1);
            // The love-room test runs only when the first one fails, and neither runs without an
            // owner. Either one is enough to turn the name orange.
            const bool active = owner && (record()->isHeroSkillActivated(*owner, condition, pets, armed, false) ||
                                          record()->isTeamHeroSkillActivated(*owner, condition, armed, loveRoom));
            label = active ? BoFont::createStroke(bondName.c_str(), kFont, 12, kOrange, 1, kBlack)
                           : BoFont::create(bondName.c_str(), kFont, 12, kLightGrey);
        } else {
            label = BoFont::create(data->getTipByID(51202).c_str(), kFont, 12, kLightGrey);
        }
        label->setName("bond" + std::to_string(i));
        label->setPosition(bondPlates[i]->getPosition());
        fitWidth(label, 1.1f * bondPlates[i]->getContentSize().width);
        pageNode->addChild(label);
    }
}

// Notes a redraw to be done in a later frame. A squad redraw outranks a page redraw, since it
// draws the page too, so a page request never replaces it. Repeated calls leave one debt and one
// scheduled callback, however many messages arrive.
void SquadLayer::owe(Owed what, int slot) {
    if (what == Owed::Squad || owed_ == Owed::Nothing) owed_ = what;
    owedSlot_ = slot;
    // Noted on every call, so a change late in a frame is not drawn by a callback that comes round
    // in that same frame while the screen is covered.
    owedAt_ = engine::Director::shared()->getTotalFrames();
    if (!isScheduled(engine::selector(&SquadLayer::drawOwed))) schedule(engine::selector(&SquadLayer::drawOwed), 0);
}

// Forgets the debt and stops the callback together. Each path that draws calls this, so a drawing
// that has just been done isn't repeated a frame later.
void SquadLayer::clearOwed() {
    owed_ = Owed::Nothing;
    unschedule(engine::selector(&SquadLayer::drawOwed));
}

void SquadLayer::drawOwed(float) {
    // Not in the frame that was told, unless the screen over it has gone since: the frame
    // that shows the squad again shows it as it is.
    if (engine::Director::shared()->getTotalFrames() == owedAt_ && !isVisible()) return;
    // Read before clearOwed, which sets the field back to Nothing.
    const Owed what = owed_;
    clearOwed();
    // A squad redraw takes the slot selected now, as the selection may have moved while the screen
    // was covered; a page redraw takes the slot it was asked for.
    if (what == Owed::Squad && pages) rebuildPages(GameLayer::instance()->get_currentSelectedKeltoSlot());
    else if (what == Owed::Page) drawPage(owedSlot_);
}

// The gate in front of drawPage: it decides whether to draw now, later or not at all. Scrolling
// calls it over and over, so the case where nothing changed has to stay cheap.
void SquadLayer::updatePageData(int slot) {
    if (owed_ == Owed::Squad) {
        // A rebuild is owed: it draws the page too.
        if (isVisible() && pages) rebuildPages(slot);
        // While covered, the debt stands and the callback will draw the right page, so the request
        // can be dropped.
        return;
    }
    const ReturnBaseData* base = record();
    // The page on the screen is current when the slot, the squad and the generation of the record
    // are those of the last drawing. A change of any one of them forces a new one.
    if (pageNode && slot == drawnSlot_ && base->getCurrentSquad() == drawnSquad_ &&
        base->baseDataJson.generation() == drawnGeneration_) {
        return;
    }
    // A covered screen may keep its old page until the next frame. If it has no page yet, it is
    // drawn right away.
    if (!isVisible() && pageNode) return owe(Owed::Page, slot);
    drawPage(slot);
}

// Throws the old page away and draws the slot anew: equipment first, then defaults for an empty
// slot, then the hero over those defaults. What belongs to the slot is a child of pageNode, so
// removing that one node clears it.
void SquadLayer::drawPage(int slot) {
    // Has a name so that it lives until the end of the redraw, which spans the PageOfCard faces
    // made in drawEquipment.
    const PageOfCard::SharedPictures pictures;
    clearOwed();
    if (pageNode) pageNode->removeFromParentAndCleanup(true);
    activeSkills = 0;
    pageNode = engine::Layer::create();
    pageNode->setName("squadPage");
    addChild(pageNode, 1);
    // Comes before the drawing because drawHero reads the hero's totals and the armed list from
    // the result.
    record()->calculateAttackAndDefense();
    drawEquipment(slot);

    // What an empty slot shows. The controls outlive the page, so without this reset they would
    // keep the numbers and the white marks of the hero drawn before.
    attackLabel->setString("0");
    defenseLabel->setString("0");
    bodyLabel->setString("0");
    reductionLabel->setString(TMStringFromFormat(KTStatic::shared()->getTipByID(50489), {"0.0"}));
    trainingMark->setColor(kGrey);
    bodyArtMark->setColor(kGrey);
    // A null record is how the buttons know that the slot is empty.
    heroRecord = Json::Value();
    skillIds[0] = skillIds[1] = 0;
    star = cardLevel = 0;

    // Cards on other slots are passed over, and if none matches the defaults stay.
    for (const KTSquadIndex::Card& c : record()->placedCards(record()->getCurrentSquad())) {
        if (c.position == slot + 1) drawHero(*c.entry);
    }
    // One refresh of the totals per redraw, however many cards were looked at.
    runAction(engine::CallFunc::create(this, engine::selector(&SquadLayer::refreshTotals)));
    // Noted last, so that a change of the record's generation during the drawing counts as drawn
    // and doesn't set off another redraw.
    drawnSlot_ = slot;
    drawnSquad_ = record()->getCurrentSquad();
    drawnGeneration_ = record()->baseDataJson.generation();
}

// ---- buttons -------------------------------------------------------------------------------

bool SquadLayer::selectedHasHero() const { return !heroRecord.isNull(); }

void SquadLayer::thingButtDown(engine::Object*) {
    TMSound::shared()->playEffect(kClick);
    if (!selectedHasHero()) return;
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThings(2, 2, heroRecord, false, 0, false, 0);
    ScreenUI::instance()->addScreenUiChild(detail);
}

void SquadLayer::trainingDown(engine::Object*) {
    TMSound::shared()->playEffect(kClick);
    const int limit = trainLevelLimit();
    // The level is tested before the hero, so a player below the limit hears about the level even
    // on an empty slot.
    if (record()->getLevel() < limit) return toastTip(50115, std::to_string(limit));
    if (!selectedHasHero()) return toastTip(50255);
    TrainingLayer* training = TrainingLayer::instance();
    training->initTrainingLayer();
    ScreenUI::instance()->addScreenUiChild(training);
}

void SquadLayer::tishuDown(engine::Object*) {
    const Json::Value& online = GameLayer::instance()->onlineConfig;
    if (kt::json::stringAt(online, "tishuxiulian") == "off") {
        MyMessageNotice::openMessageNotice("Not Open Yet", 0);
        return;
    }
    if (!selectedHasHero()) return toastTip(50255);
    // star was stored by drawHero for the hero on the page, so the hero test has to come first: on
    // an empty slot it is 0.
    if (star < 4) return toastTip(50482);
    if (record()->getLevel() <= 9) return toastTip(50115, "10");
    ScreenUI::instance()->addScreenUiChild(BodyArtLayer::create());
}

// Opens the picker for heroes, kind 2. checkCollideBigHead calls it for a tap on an empty slot,
// which is also a step the tutorial waits for.
void SquadLayer::changeButtDown(engine::Object*) {
    TMSound::shared()->playEffect(kClick);
    slotKind = 2;
    ScreenEquip* picker = ScreenEquip::create();
    picker->initScreenEquip(2, 0, 0, 0, nullptr, 0, 0, false, 0);
    ScreenUI::instance()->addScreenUiChild(picker);
    TutorialManager::shared()->currentStateDone();
}

// Shared by the three equipment buttons. A slot without a hero can't take equipment and gets the
// tip that the button passed in; otherwise a worn piece opens its details and an empty place opens
// the picker.
void SquadLayer::equipmentSlotDown(int kind, int tip) {
    TMSound::shared()->playEffect(kClick);
    if (!selectedHasHero()) return toastTip(tip);
    // Has to be set before the calls below, which read it to choose the record and the kind of the
    // next screen.
    slotKind = kind;
    const int position = GameLayer::instance()->get_currentSelectedKeltoSlot() + 1;
    if (record()->isHaveCardOnSlot(kind, position)) {
        equiptIntroduceButtDown();
    } else {
        equiptChangeButtDown();
    }
}

void SquadLayer::addEquiptButt01Down(engine::Object*) { equipmentSlotDown(0, 50089); }
void SquadLayer::addEquiptButt02Down(engine::Object*) { equipmentSlotDown(1, 50090); }
void SquadLayer::addCowryButt03Down(engine::Object*) { equipmentSlotDown(33, 50731); }

void SquadLayer::equiptChangeButtDown(engine::Object*) {
    ScreenEquip* picker = ScreenEquip::create();
    picker->initScreenEquip(slotKind, 0, 0, 0, nullptr, 0, 0, false, 0);
    ScreenUI::instance()->addScreenUiChild(picker);
}

void SquadLayer::equiptIntroduceButtDown(engine::Object*) {
    // Uses the copies made by drawEquipment. Any kind other than 0 and 1 falls through to the
    // cowry.
    const Json::Value& thing = slotKind == 1 ? armourRecord : slotKind == 0 ? weaponRecord : cowryRecord;
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThings(2, slotKind, thing, false, 0, false, 0);
    ScreenUI::instance()->addScreenUiChild(detail);
}

void SquadLayer::equiptStrengThenButtDown(engine::Object*) {
    // Only an equipment slot, and only with a piece on it: the strengthen screen needs a
    // target of the slot's own kind.
    if (slotKind != 0 && slotKind != 1 && slotKind != 33) return;
    const Json::Value& thing = slotKind == 1 ? armourRecord : slotKind == 0 ? weaponRecord : cowryRecord;
    if (!thing.isObject()) return;
    ScreenHone* hone = ScreenHone::instance();
    hone->openScreenHone(slotKind, thing, 0);
    ScreenUI::instance()->addScreenUiChild(hone);
}

void SquadLayer::skillIconButt01Down(engine::Object*) {
    // Stored before skillIntroduce, which uses it as the index into skillIds.
    chosenSkillButton = 0;
    skillIntroduce();
}

void SquadLayer::skillIconButt02Down(engine::Object*) {
    chosenSkillButton = 1;
    skillIntroduce();
}

void SquadLayer::skillIntroduce() {
    TMSound::shared()->playEffect(kClick);
    // An empty skill place gives the click sound and nothing else.
    if (skillIds[chosenSkillButton] == 0 || !selectedHasHero()) return;
    ScreenSkillIntroduce* screen = ScreenSkillIntroduce::create();
    screen->initSkillIntroduce(heroRecord);
    ScreenUI::instance()->addScreenUiChild(screen);
}

// ---- touches and pages ---------------------------------------------------------------------

bool SquadLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    tap_.began(touch);
    return true;
}

void SquadLayer::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) { tap_.movedBy(touch); }

void SquadLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    // A drag belongs to the scroll view and must not select a head or open a screen when the
    // finger lifts.
    if (tap_.moved) return;
    if (headList) {
        GameLayer* root = GameLayer::instance();
        // A hit on the strip is recognised by the selected slot being different afterwards.
        // Tapping the head that is already selected changes nothing and so redraws nothing.
        const int before = root->get_currentSelectedKeltoSlot();
        headList->checkTouchSquadHead(tap_.start);
        const int after = root->get_currentSelectedKeltoSlot();
        if (after != before) showSlot(after);
    }
    // The big pictures are tested with the same starting point, whether or not the strip changed
    // the slot.
    checkCollideBigHead(tap_.start);
}

// Jumps to a page without a drag: offset, currentPage and page content are set together so that
// they name the same slot. With pages 256 wide, slot 3 means an offset of -768.
void SquadLayer::showSlot(int slot) {
    if (!pages) return;
    pages->setContentOffset(engine::Vec2(-slot * pages->itemExtent, 0), false);
    pages->currentPage = slot;
    updatePageData(slot);
}

// Finds the big picture under the point and opens the hero's details, or the picker if the drawn
// page has no hero. The loop index is the slot, as buildPages adds the cells in slot order.
void SquadLayer::checkCollideBigHead(const engine::Vec2& point) {
    const int g = record()->getCurrentSquad();
    for (size_t i = 0; i < cells.size(); ++i) {
        engine::Sprite* picture = cells[i]->bigPicture();
        if (!picture) return;
        const engine::Rect box = picture->worldBoundingBox();
        const engine::Size size = picture->getContentSize();
        const engine::Vec2 centre(box.getMidX(), box.getMidY());
        // The hit area is centred on the drawn picture but measured by its unscaled size: a
        // picture 200 wide reacts within 80 on either side, even though it is drawn larger. The
        // edges are left free.
        const bool inside = point.x >= centre.x - 0.4f * size.width && point.x <= centre.x + 0.4f * size.width &&
                            point.y >= centre.y - 0.4f * size.height && point.y <= centre.y + 0.4f * size.height;
        if (!inside) continue;
        if (!selectedHasHero()) {
            changeButtDown();
            continue;
        }
        const std::string key = posKey("card_pos", g);
        const Json::Value& cards = member(base(), "cardListJson");
        if (!cards.isObject() && !cards.isArray()) return;
        for (const Json::Value& card : cards) {
            // Cell 0 looks for the card with position 1 in the current squad.
            if (intAt(card, key.c_str()) != static_cast<int>(i) + 1) continue;
            slotKind = 2;
            ScreenThings* detail = ScreenThings::create();
            detail->initScreenThings(2, 2, card, false, 0, false, 0);
            ScreenUI::instance()->addScreenUiChild(detail);
            // The tutorial moves on only if the hero tapped is the selected one, the same cell
            // that got the tutorial tag in initHead.
            if (static_cast<int>(i) == GameLayer::instance()->get_currentSelectedKeltoSlot())
                TutorialManager::shared()->currentStateDone();
            return;
        }
        return;
    }
}

void SquadLayer::scrollViewDidScroll(MyScrollView* view) {
    if (view != pages) return;
    // With 5 slots, pages -1 and 5 become 0 and 4. The inner max keeps the upper bound at 0 when
    // there are no slots, as std::clamp needs a range that isn't reversed.
    const int p = std::clamp(view->currentPage, 0, std::max(heroSlots - 1, 0));
    if (headList) headList->getCurrHeadRectEffect(p);
    // Cheap while the page stays the same, since updatePageData returns when nothing changed. The
    // strip, the page and the shared selected slot are all given the same clamped page.
    updatePageData(p);
    GameLayer::instance()->set_currentSelectedKeltoSlot(p);
}

// Observing is tied to being on the stage. A covered screen is still on it, so it goes on hearing
// of changes and turns them into owed redraws.
void SquadLayer::onEnter() {
    TMLayer::onEnter();
    TMMessageManager* m = TMMessageManager::shared();
    m->registerObserver(kt::msg::kBuildingUpgradeReplied, this, &SquadLayer::updateUserInfo);
    m->registerObserver(kt::msg::kSquadChanged, this, &SquadLayer::updateSquad);
    m->registerObserver(kt::msg::kSkillsChangedOrSquadSwitched, this, &SquadLayer::updateSquad);
}

// Undoes onEnter with the same three pairs of message and handler, before the base class leaves
// the stage. An observer added there needs its counterpart here, or a message could still reach
// this screen after it has gone.
void SquadLayer::onExit() {
    TMMessageManager* m = TMMessageManager::shared();
    m->unregisterObserver(kt::msg::kBuildingUpgradeReplied, this, &SquadLayer::updateUserInfo);
    m->unregisterObserver(kt::msg::kSquadChanged, this, &SquadLayer::updateSquad);
    m->unregisterObserver(kt::msg::kSkillsChangedOrSquadSwitched, this, &SquadLayer::updateSquad);
    TMLayer::onExit();
}
