/*
 * Runs the pet screen: a strip of pet cards, the selected pet's level and exp, pages of its
 * pieces, and the buttons to mix, upgrade, finish and transform. initMonsterLayer builds the
 * screen and can be called again to rebuild it; updatePetInfor is the point through which a
 * selection passes, setting position_, monsterIndex_ and monsterLevel_ that the buttons and timers
 * then read. Button handlers check the pet record and send requests. A finished mix enters through
 * returnMixPetSuccess, which writes the record and then redraws. Mix and avoid-war countdowns come
 * from the shared splits model and are polled each second.
 */
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterPopups.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterSplitsLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PetRules.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ScreenVIP.h"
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
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Sprite.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMProgressBar.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

using kt::json::intAt;
namespace pets = kt::pets;

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGreyColour(110, 110, 110);
// Stretches exp values for the bar. Maximum and progress are both multiplied by it, so the filled
// share stays true.
constexpr int kExpScale = 50;

ReturnUpdateSplitsData* model() { return ReturnUpdateSplitsData::shared(); }
int now() { return ReturnBaseData::instance()->getCurrentServerTime(); }

void toastTip(int id) { MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(id).c_str(), 0); }

}  // namespace

// ---- strip cell ------------------------------------------------------------------------------

MonsterCell* MonsterCell::create(int position) {
    auto* c = new MonsterCell();
    // Until autorelease the cell belongs to this function alone, so a failed init deletes it
    // directly.
    if (!c->initMonsterCell(position)) {
        delete c;
        return nullptr;
    }
    c->autorelease();
    return c;
}

bool MonsterCell::initMonsterCell(int position) {
    if (!engine::Layer::init()) return false;
    skin_ = false;
    position_ = 0;
    // The container stays for the cell's whole life and only the card inside it is exchanged. It
    // has to exist before updateMonsterCell, which starts by emptying it.
    container_ = engine::Node::create();
    addChild(container_);
    updateMonsterCell(position);
    return true;
}

void MonsterCell::updateMonsterCell(int position) {
    position_ = position;
    container_->removeAllChildrenWithCleanup(true);
    // The card was just removed with the container's children, so the pointer must not outlive it.
    // A position outside the list leaves the cell empty with a null card, which callers of getCard
    // have to expect.
    card_ = nullptr;
    if (position < 0 || position >= pets::count()) return;
    const Json::Value& pet = pets::at(position);
    skin_ = pets::isSkinActive(pet);
    card_ = PageOfCard::create(3, 1, pet, true, 0, false, 0, PageOfCard::kNoGroup, true, false, -1, skin_ ? 1 : 0);
    if (!card_) return;
    const float w = card_->getContentSize().width;
    // The cell is added to the strip without an offset, so the card carries the whole shift: with
    // cards 60 wide, position 2 is centred at 2 * 60 + 30 = 150. A cell therefore has to know its
    // list position.
    card_->setPosition(static_cast<float>(position) * w + w / 2, 45);
    card_->setTag(position);
    // A pet below level 1 is not born yet and is shown grey.
    if (intAt(pet, "monster_level") < 1) card_->setColor(kGreyColour);
    // A fresh card starts unselected, so whoever rebuilds the selected cell must run
    // updatePetInfor afterwards to bring the frame back.
    if (card_->selectionFrame) card_->selectionFrame->setVisible(false);
    container_->addChild(card_);
}

// ---- the record's side of the pet rules -------------------------------------------------------

bool MonsterLayer::isMonsterCanMix(int monsterIndex) {
    // True when no piece slot stands at zero: 2, 1, 3 passes, and 2, 0, 3 does not. An index that
    // is not in the list, like a pet with an empty slot list, has nothing at zero and also gives
    // true.
    const int i = pets::positionOf(monsterIndex);
    if (i < 0) return true;
    const Json::Value& splits = kt::json::member(pets::at(i), "monster_splits");
    for (int j = 0; j < kt::json::size(splits); ++j) {
        if (kt::json::toInt(kt::json::element(splits, j)) == 0) return false;
    }
    return true;
}

// Looks at the level alone, not at pieces or exp. Unlike isMonsterCanMix, an unknown index gives
// false here.
bool MonsterLayer::isMonsterCanUpgrade(int monsterIndex) {
    const int i = pets::positionOf(monsterIndex);
    return i >= 0 && intAt(pets::at(i), "monster_level") != 0;
}

// Writes a mix's result into the player's record: level, exp, one piece less per slot, and the mix
// time cleared. The result tells whether the level changed, so a mix that brought only exp returns
// false. An unknown pet changes nothing.
bool MonsterLayer::applyMix(int monsterIndex, int level, int exp) {
    const int i = pets::positionOf(monsterIndex);
    if (i < 0) return false;
    ReturnBaseData* record = ReturnBaseData::instance();
    // A reference into the record itself, so the writes below change the stored pet and not a
    // copy.
    Json::Value& pet = record->baseDataJson.editMember("monsterListJson")[static_cast<Json::ArrayIndex>(i)];
    // Compared before the new level is written; afterwards the two would be equal in any case.
    const bool changed = intAt(pet, "monster_level") != level;
    pet["monster_level"] = level;
    pet["monster_exp"] = exp;
    // The smaller of the stated slot count and the real list length, so the loop stays inside the
    // list: a count of 5 with 4 entries handles 4. Slots holding 2, 1, 3 become 1, 0, 2.
    const int n = std::min(intAt(pet, "monster_splitsNum"), kt::json::size(kt::json::member(pet, "monster_splits")));
    for (int j = 0; j < n; ++j) record->setPetSplitsNum(i, j, record->getPetSplitsNum(i, j) - 1);
    model()->setThePetLastTimeFalse(monsterIndex);
    return changed;
}

// ---- building ----------------------------------------------------------------------------------

bool MonsterLayer::init() {
    if (!KTLayer::init()) return false;
    cells_.clear();
    use("TP/MonsterImg.plist");
    use("TP/BuildingUpgrade.plist");
    return true;
}

void MonsterLayer::onEnter() {
    KTLayer::onEnter();
    auto* bus = TMMessageManager::shared();
    // The records message has two handlers here, and each needs its own unregister call in onExit.
    bus->registerObserver(kt::msg::kPetRecordsRead, this, &MonsterLayer::updateMonsterSplits);
    bus->registerObserver(kt::msg::kPetRecordsRead, this, &MonsterLayer::onMixStarted);
    bus->registerObserver(kt::msg::kPetAvoidWarTimeChanged, this, &MonsterLayer::updateAvoidWarsTimeOnMessage);
    bus->registerObserver(kt::msg::kPetSkinChanged, this, &MonsterLayer::bianshenCallBack);
}

void MonsterLayer::onExit() {
    auto* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kPetRecordsRead, this, &MonsterLayer::updateMonsterSplits);
    bus->unregisterObserver(kt::msg::kPetRecordsRead, this, &MonsterLayer::onMixStarted);
    bus->unregisterObserver(kt::msg::kPetAvoidWarTimeChanged, this, &MonsterLayer::updateAvoidWarsTimeOnMessage);
    bus->unregisterObserver(kt::msg::kPetSkinChanged, this, &MonsterLayer::bianshenCallBack);
    KTLayer::onExit();
}

TMButton* MonsterLayer::addButton(const char* frame, void (MonsterLayer::*handler)(engine::Object*), engine::Vec2 at) {
    TMButton* b = TMButton::buttonWithSpriteFrameName(frame, 0, this, engine::selector(handler), 0.9f);
    // The frame name doubles as the node's name, by which the button can be found among the
    // layer's children. Order 3 puts buttons above the panels at 2 and below the labels at 4.
    b->setName(frame);
    b->setPosition(at);
    addChild(b, 3);
    return b;
}

void MonsterLayer::initMonsterLayer(int slot) {
    petSlot = slot;
    // Stops the timers of an earlier build before its nodes go. Without this, the schedule calls
    // at the end would come on top of ones already running.
    unscheduleAllSelectors();
    removeAllChildrenWithCleanup(true);
    cells_.clear();
    // These nodes were just removed with the layer's children. The null values matter: the timer
    // functions return early on a null label, and updatePetInfor removes an old counts node or exp
    // bar only when the pointer is set.
    strip_ = nullptr;
    expBar_ = nullptr;
    countsNode_ = nullptr;
    mixLabel_ = nullptr;
    avoidLabel_ = nullptr;
    // Kept for mixButtDown, which measures a pet's level against it. It is read again only when
    // the screen is rebuilt.
    buildLevel_ = pets::buildingLevel();
    const Frame f = frame();

    _drawBg(BG_STYLE_1);
    splitsContainer_ = engine::Layer::create();
    addChild(splitsContainer_, 1);

    auto* top = engine::Sprite::createWithSpriteFrameName("upUIBg.png");
    top->setPosition(f.w / 2, f.h - top->getContentSize().height / 2);
    addChild(top, 2);
    auto* lvIcon = engine::Sprite::createWithSpriteFrameName("common_icon_lv.png");
    lvIcon->setPosition(20, top->getPositionY());
    addChild(lvIcon, 2);
    auto* buildLabel = BoFont::createStroke(TMFormat("%i", buildLevel_).c_str(), pets::kFont, 12,
                                            engine::Color3B(95, 185, 64), 1, engine::Color3B(0, 0, 0));
    buildLabel->setName("buildLevel");
    buildLabel->setPosition(lvIcon->getPositionX() + 16, lvIcon->getPositionY());
    addChild(buildLabel, 2);

    auto* squadBg = engine::Sprite::createWithSpriteFrameName("squadBg_1.png");
    squadBg->setName("squadBg_1.png");
    // Stacks the panel directly under the top bar by subtracting half of each height: a bar
    // centred at 460 and 40 high with a panel 100 high gives 460 - 20 - 50 = 390.
    squadBg->setPosition(f.w / 2,
                         top->getPositionY() - top->getContentSize().height / 2 - squadBg->getContentSize().height / 2);
    addChild(squadBg, 2);
    auto* mark = engine::Sprite::createWithSpriteFrameName("squadBgMark_1.png");
    mark->setPosition(squadBg->getPosition());
    addChild(mark, 2);
    auto* title = engine::Sprite::createWithSpriteFrameName("monsterShowTitle.png");
    title->setPosition(f.w / 2, top->getPositionY());
    addChild(title, 1);

    auto* avoidIcon = engine::Sprite::createWithSpriteFrameName("monster_avoidWarIcon.png");
    avoidIcon->setPosition(f.w - 110, top->getPositionY());
    avoidIcon->runAction(UIFactory::createHeartBeatAnimationAction());
    addChild(avoidIcon, 2);
    avoidButton = addButton("squadCellBg03.png", &MonsterLayer::avoidButtDown, {f.w - 55, top->getPositionY()});
    avoidButton->setScale(1.3f);
    // Created empty; the updateAvoidWarsTime call at the end of the build fills it.
    avoidLabel_ = engine::LabelTTF::create("", pets::kFont, 15.6f);
    avoidLabel_->setName("avoidWar");
    avoidLabel_->setPosition(avoidButton->getPosition());
    addChild(avoidLabel_, 4);

    // The level and exp display is grouped around one origin, so updatePetInfor can shift it as a
    // whole. infoHome_ remembers its resting place below the panel.
    infoNode_ = engine::Node::create();
    infoNode_->setName("info");
    auto* expBg = engine::Sprite::createWithSpriteFrameName("publicExpBg.png");
    expBg->setName("publicExpBg.png");
    expBg->setFlipX(true);
    infoNode_->addChild(expBg);
    levelLabel_ = engine::LabelTTF::create("Lv:0", pets::kFont, 15.6f);
    levelLabel_->setPosition(-expBg->getContentSize().width / 2, 0);
    infoNode_->addChild(levelLabel_);
    infoHome_ = engine::Vec2(f.w / 2, squadBg->getPositionY() - squadBg->getContentSize().height / 2 - 12);
    infoNode_->setPosition(infoHome_);
    addChild(infoNode_, 1);

    strip_ = MyScrollView::create(engine::Size(f.w, 90), nullptr);
    strip_->setName("strip");
    // Used only for its width, which becomes the strip's step; it is never added to the screen.
    auto* head = engine::Sprite::createWithSpriteFrameName("squadHeadBg_1.png");
    strip_->scrollAxis = MyScrollView::kAxisHorizontal;
    strip_->itemExtent = head->getContentSize().width;
    strip_->itemTotal = pets::count();
    strip_->layoutSign = -1;
    strip_->setSwallowsTouches(false);
    strip_->setPosition(0, squadBg->getPositionY() - 45);
    strip_->setContentOffset(engine::Vec2(0, 0), false);
    addChild(strip_, 2);
    // Cells are made in list order, so cells_[position] is the cell of the pet at that position.
    // Other methods index by that after a range check.
    for (int i = 0; i < pets::count(); ++i) {
        // The screen holds each pet's picture sheet, so pages rebuilt on every pet message
        // take it from the cache instead of reading it again.
        const Json::Value& pet = pets::at(i);
        use(pets::pictureSheet(pets::pictureFrame(intAt(pet, "monster_index"), pets::isSkinActive(pet))));
        // The counted reference keeps the cell alive in cells_ independently of the strip that
        // also holds it.
        engine::RefPtr<MonsterCell> cell(MonsterCell::create(i));
        strip_->addChild(cell, 0, i);
        cells_.push_back(cell);
    }

    const float bottomY = f.bottom.y + f.bottomH / 2 + 30;
    callButton = addButton("pet_hz_zhaohuan.png", &MonsterLayer::callButtDown, {f.w * 0.15f, bottomY});
    callButton->setTutorialTag(100044);
    // Mix, upgrade and finish share one spot, and their visibility decides which of them the
    // player sees. Mix and upgrade also share a handler, which asks isVisible to choose its
    // message.
    mixButton = addButton("pet_hz_hecheng.png", &MonsterLayer::mixButtDown, {f.w * 0.38f, bottomY});
    mixButton->setTutorialTag(100042);
    upgradeButton = addButton("pet_hz_shengji.png", &MonsterLayer::mixButtDown, mixButton->getPosition());
    upgradeButton->setVisible(false);
    finishButton = addButton("pet_hz_wancheng.png", &MonsterLayer::mixOKDown, mixButton->getPosition());
    finishButton->setVisible(false);
    detailButton = addButton("pet_hz_mingxi.png", &MonsterLayer::monsterDatailButtDown, {f.w * 0.62f, bottomY});
    transformButton = addButton("pet_hz_bianshen.png", &MonsterLayer::bianshenButtDown, {f.w * 0.85f, bottomY});

    // Must be set before the next call, since returnUpdateLayer does nothing while the screen
    // counts as unbuilt. From here on messages may redraw it too.
    built_ = true;
    returnUpdateLayer(false);
    if (pets::isBorn(selected())) {
        mixButton->setVisible(false);
        upgradeButton->setVisible(true);
    }
    refreshTransform();

    // Created after the buttons because it is placed over the mix button, and before the direct
    // updateSplitsTime call below, which would return early without it.
    mixLabel_ = engine::LabelTTF::create("", pets::kFont, 15.6f);
    mixLabel_->setName("mixCountdown");
    mixLabel_->setPosition(mixButton->getPositionX() - 2, mixButton->getPositionY() + 2);
    addChild(mixLabel_, 4);

    // Each timer first fires after a second, so both functions are also called once directly to
    // show correct values from the start.
    schedule(engine::selector(&MonsterLayer::updateAvoidWarsTime), 1.f);
    schedule(engine::selector(&MonsterLayer::updateSplitsTime), 1.f);
    updateAvoidWarsTime();
    updateSplitsTime();
}

// Reads the record through position_ at each call, so it reflects changes to the pet but also
// depends on position_ being set first.
const Json::Value& MonsterLayer::selected() const { return pets::at(position_); }

void MonsterLayer::setButtonState(TMButton* button, bool white, bool enabled) {
    // Colour and touch are set apart on purpose: a grey button may still accept taps, which lets
    // mixButtDown explain why the mix cannot start.
    button->setColor(white ? kWhite : kGreyColour);
    button->setTouchEnabled(enabled);
}

void MonsterLayer::refreshTransform() {
    if (!transformButton) return;
    // Grey from the very second of expiry: with an expiry of 1000 the button is coloured at 999
    // and grey at 1000. bianshenButtDown draws the line at the same place.
    transformButton->setGrayScale(now() >= intAt(selected(), "skinExpiredTime"), true);
}

// ---- selection --------------------------------------------------------------------------------

void MonsterLayer::updatePetInfor(int position) {
    if (!built_) return;
    // The two counters are rebuilt under a fresh node on each selection, so the previous one has
    // to go or the texts would overlap.
    if (countsNode_) countsNode_->removeFromParentAndCleanup(true);
    countsNode_ = engine::Node::create();
    countsNode_->setName("counts");
    addChild(countsNode_, 4);
    // Set before selected(), which reads it. The index and level taken next are what the buttons
    // and the mix timer work with until another pet is chosen.
    position_ = position;
    const Json::Value& pet = selected();
    monsterIndex_ = intAt(pet, "monster_index");
    monsterLevel_ = intAt(pet, "monster_level");

    // A nonzero time marks a mix that is running or waiting to be collected. It takes the place of
    // both other buttons until the time is cleared.
    const bool mixing = model()->getThePetLastTime(monsterIndex_) != 0;
    if (mixing) {
        mixButton->setVisible(false);
        upgradeButton->setVisible(false);
        finishButton->setVisible(true);
        // Ended means below zero. At exactly 0 the mix still counts as running, as in
        // updateSplitsTime, so the two never disagree about the finish button.
        const bool ended = model()->getCountDownSecondsToZeroBySplits(monsterIndex_) < 0;
        setButtonState(finishButton, ended, ended);
    } else {
        finishButton->setVisible(false);
        const bool born = pets::isBorn(pet);
        upgradeButton->setVisible(born);
        mixButton->setVisible(!born);
        // Coloured only when no piece slot is empty and the level is below the pet's number of
        // rows. Both buttons stay touchable either way.
        const bool white = isMonsterCanMix(monsterIndex_) && monsterLevel_ < pets::rowCount(monsterIndex_);
        setButtonState(mixButton, white, true);
        setButtonState(upgradeButton, white, true);
    }

    ReturnBaseData* record = ReturnBaseData::instance();
    const engine::Color3B black(0, 0, 0);
    auto* born = BoFont::createStroke(TMFormat("%i/%i", record->getHasMixPetNum(), pets::count()).c_str(), pets::kFont,
                                      12, kWhite, 1, black);
    born->setName("bornCount");
    born->setPosition(40, frame().h - 60);
    countsNode_->addChild(born);
    auto* pieces =
        BoFont::createStroke(TMFormat("%i", record->getAllPetSplits()).c_str(), pets::kFont, 12, kWhite, 1, black);
    pieces->setName("pieceCount");
    pieces->setPosition(frame().w - 40, frame().h - 60);
    countsNode_->addChild(pieces);

    // Found by the name initMonsterLayer gave it; the two strings must match, because the size is
    // read from the result.
    auto* expBg = dynamic_cast<engine::Sprite*>(infoNode_->getChildByName("publicExpBg.png"));
    if (monsterLevel_ < 1) {
        // An unborn pet has no level to show, so the display moves up towards the panel, which is
        // drawn over it with order 2 against 1.
        const float up = expBg->getContentSize().height + levelLabel_->getContentSize().height;
        infoNode_->setPosition(infoHome_ + engine::Vec2(0, up));
    } else {
        infoNode_->setPosition(infoHome_);
        levelLabel_->setString(TMFormat("Lv:%i", monsterLevel_).c_str());
        // The bar takes its maximum when it is created, so another pet or level needs a new one.
        if (expBar_) expBar_->removeFromParentAndCleanup(true);
        // The top level has no row above it: its bar stays empty.
        const int maximum = std::max(0, kExpScale * pets::rowExp(monsterIndex_, monsterLevel_));
        expBar_ = TMProgressBar::progressBarWithBgAndSize(engine::Sprite::createWithSpriteFrameName("expBarBg2.png"),
                                                          engine::Sprite::createWithSpriteFrameName("expBar.png"),
                                                          nullptr, kTMProgressBarStyleValue, pets::kFont, 10, maximum);
        expBar_->setName("expBar");
        expBar_->setProgressLabelColor(kWhite);
        // Multiplied in 64 bits and clamped before the unsigned cast, which would turn a negative
        // value into a huge one. If the row asks for 4 exp, the maximum is 200: an exp of 3 fills
        // 150, 9 stops at 200, and -1 gives 0.
        const long long value = static_cast<long long>(kExpScale) * intAt(pet, "monster_exp");
        expBar_->setProgress(static_cast<unsigned int>(std::clamp<long long>(value, 0, maximum)));
        infoNode_->addChild(expBar_);
    }

    // Goes over the whole strip, so the frame of the previously selected card is cleared in the
    // same pass that sets the new one.
    for (const auto& cell : cells_) {
        if (PageOfCard* card = cell->getCard(); card && card->selectionFrame)
            card->selectionFrame->setVisible(cell->getListPosition() == position_);
    }
    if (position_ >= 0 && position_ < static_cast<int>(cells_.size()) && cells_[position_]->getCard()) {
        PageOfCard* card = cells_[position_]->getCard();
        // The card's centre in screen coordinates, with the strip's current scroll included.
        const float x = card->getParent()->convertToWorldSpace(card->getPosition()).x;
        const float cellW = strip_->itemExtent;
        const float w = frame().w;
        engine::Vec2 offset = strip_->getContentOffset();
        if (cellW > 0 && x > w) {
            // Scrolls by whole cells until the centre is back inside. On a screen 320 wide with
            // cells of 60, a card at 390 gives 70 / 60 + 1, cut to 2 cells: the strip moves 120
            // left and the card lands at 270.
            offset.x -= cellW * static_cast<float>(static_cast<int>((x - w) / cellW + 1));
            strip_->setContentOffset(offset, false);
        } else if (x < w - strip_->getViewSize().width) {
            // Reached when the centre lies left of the strip's view. This side moves a single cell
            // per selection.
            offset.x += cellW;
            strip_->setContentOffset(offset, false);
        }
    }
    // Runs at once for the new monsterIndex_, so the countdown does not show the previous pet's
    // time until the next tick.
    updateSplitsTime();
    refreshTransform();
}

// ---- timers -----------------------------------------------------------------------------------

void MonsterLayer::updateSplitsTime(float) {
    if (!mixLabel_) return;
    // Follows the selected pet only, so the model's mixCounting flag speaks for that pet and not
    // for mixes of others.
    mixSeconds_ = model()->getCountDownSecondsToZeroBySplits(monsterIndex_);
    const bool hasEnd = model()->getThePetLastTime(monsterIndex_) != 0;
    // Still running, 0 included: the finish button is shown grey and deaf, with the time written
    // over it.
    if (hasEnd && mixSeconds_ >= 0) {
        model()->mixCounting = true;
        finishButton->setVisible(true);
        setButtonState(finishButton, false, false);
        mixButton->setVisible(false);
        upgradeButton->setVisible(false);
        mixLabel_->setVisible(true);
        mixLabel_->setString(TMStringFromSecondsClockStyle(static_cast<unsigned int>(mixSeconds_)));
        return;
    }
    // The time has passed but the mix is not collected yet, so the finish button lights up and
    // stays until the stored time is cleared. Without a stored time the buttons are left as
    // updatePetInfor set them.
    if (hasEnd) {
        mixButton->setVisible(false);
        upgradeButton->setVisible(false);
        finishButton->setVisible(true);
        setButtonState(finishButton, true, true);
    }
    mixLabel_->setVisible(false);
    model()->mixCounting = false;
}

void MonsterLayer::updateAvoidWarsTime(float) {
    if (!avoidLabel_) return;
    avoidSeconds_ = model()->getCountDownSecondsToZeroByAvoidWar(0);
    // A negative countdown means no protection is active, and a tip text replaces the clock. The
    // model's flag is renewed on each call, so it can lag behind the real end by up to a tick.
    if (avoidSeconds_ < 0) {
        model()->avoidWarActive = false;
        avoidLabel_->setString(KTStatic::shared()->getTipByID(51355).c_str());
    } else {
        model()->avoidWarActive = true;
        avoidLabel_->setString(TMStringFromSecondsClockStyle(static_cast<unsigned int>(avoidSeconds_)));
    }
}

void MonsterLayer::updateAvoidWarsTimeOnMessage(engine::Object*) { updateAvoidWarsTime(); }

// ---- pages ------------------------------------------------------------------------------------

void MonsterLayer::rebuildSplits() {
    // Removes the current pages from whatever parent they have, then empties the container, so
    // only the new pages remain.
    if (MonsterSplitsLayer* old = MonsterSplitsLayer::existing()) old->removeFromParentAndCleanup(true);
    splitsContainer_->removeAllChildrenWithCleanup(true);
    MonsterSplitsLayer* pages = MonsterSplitsLayer::create();
    splitsContainer_->addChild(pages);
    pages->initMonsterSplitsLayer();
}

void MonsterLayer::returnUpdateLayer(bool full) {
    if (!built_) return;
    // Only a collected mix ends the countdown: a rebuilt screen keeps a mix that still runs.
    if (full) model()->setThePetLastTimeFalse(monsterIndex_);
    // Comes after the time is cleared, so the new pages are built from the updated model. A
    // partial update ends here and leaves the strip and the selection as they are.
    rebuildSplits();
    if (!full) return;
    // The cell gets a new card first, with its colour taken from the new level, and updatePetInfor
    // then restores the selection frame that a fresh card hides. In the opposite order the
    // selected pet would lose its frame.
    if (position_ >= 0 && position_ < static_cast<int>(cells_.size())) cells_[position_]->updateMonsterCell(position_);
    updatePetInfor(position_);
    if (MonsterSplitsLayer* pages = MonsterSplitsLayer::existing())
        if (MonsterSplitsCell* page = pages->pageAt(GameLayer::instance()->get_cover_monsterSlotId()))
            page->Particles();
}

void MonsterLayer::updateMonsterSplits(engine::Object*) {
    if (!built_) return;
    rebuildSplits();
}

void MonsterLayer::returnMixPetSuccess(int level, int exp, int monsterIndex) {
    // Set before returnUpdateLayer(true), which clears the mix time of whichever pet monsterIndex_
    // names.
    monsterIndex_ = monsterIndex;
    const bool levelChanged = applyMix(monsterIndex, level, exp);
    monsterLevel_ = level;
    // A mix that only added exp skips the sound and the level-up window but still refreshes the
    // screen below.
    if (levelChanged) {
        TMSound::shared()->playEffect("sound/otherSound/os_19.mp3");
        if (MonsterUpLevelLayer* up = MonsterUpLevelLayer::create(GameLayer::instance()->get_cover_monsterSlotId()))
            ScreenUI::instance()->addGameLayerChild(up);
    }
    const int position = pets::positionOf(monsterIndex);
    // Moves the selection to the mixed pet, which need not be the one on view. A pet not found in
    // the list leaves the selection alone.
    if (position >= 0) position_ = position;
    returnUpdateLayer(true);
}

void MonsterLayer::bianshenSuccess(bool animate) {
    if (!built_) return;
    // The pictures are exchanged inside the existing cells and pages, with no rebuild, so scroll
    // position and selection survive. The animation plays only on the selected pet's page and only
    // when asked for.
    for (const auto& cell : cells_) cell->setPetImg();
    MonsterSplitsLayer* pages = MonsterSplitsLayer::existing();
    if (pages) {
        for (const auto& page : pages->getPages()) page->setPetImg();
        if (animate)
            if (MonsterSplitsCell* page = pages->pageAt(position_)) page->showBianshenAnima();
    }
    updatePetInfor(position_);
}

// ---- buttons ----------------------------------------------------------------------------------

void MonsterLayer::mixButtDown(engine::Object*) {
    TMSound::shared()->playEffect(kClick);
    // The obstacles are tested in a fixed order: top level, then building level, then pieces. The
    // player hears of the first one only, so nobody is told to gather pieces for a pet that cannot
    // rise further.
    if (monsterLevel_ >= pets::rowCount(monsterIndex_)) {
        toastTip(50263);
        return;
    }
    // A pet may not pass the building's level unless "unlockPetLevel" is set. At level 5 with a
    // building of level 5 the mix is refused, and the text names level 6 as the one needed.
    if (monsterLevel_ >= buildLevel_ && KTStatic::shared()->getConfigData("unlockPetLevel") == 0) {
        const std::string text =
            TMStringFromFormat(KTStatic::shared()->getTipByID(50261), {std::to_string(buildLevel_ + 1)});
        lastAlert_ = MyAlertView::openMyAlertView("50261", text.c_str(), this, "sure", nullptr);
        return;
    }
    if (isMonsterCanMix(monsterIndex_)) {
        // Only asks the server; the record stays untouched until the result goes through applyMix.
        KTServerProtocol::sendProtocol_po("pu", monsterIndex_);
        TutorialManager::shared()->clearMask();
        return;
    }
    // Pieces are missing. Which of the two overlapping buttons is visible tells whether this would
    // have been a first mix or an upgrade, and the text follows.
    if (mixButton->isVisible()) {
        lastAlert_ = MyAlertView::openMyAlertView("title", KTStatic::shared()->getTipByID(50017).c_str(), this,
                                                  "cancel", nullptr);
    } else if (upgradeButton->isVisible()) {
        lastAlert_ = MyAlertView::openMyAlertView("title", KTStatic::shared()->getTipByID(50018).c_str(), this,
                                                  "cancel", nullptr);
    }
}

// Has no time check of its own: the finish button accepts touches only after the countdown has
// ended.
void MonsterLayer::mixOKDown(engine::Object*) { KTServerProtocol::sendProtocol_po("po", monsterIndex_); }

void MonsterLayer::AlertViewButtDown(MyAlertView* alert) {
    // Alerts are told apart by their tag. Closing the building-level notice leads to a second
    // question when the VIP level is too low: with a first unlocking level of 4, that means below
    // 5. Pressed tag 0 there opens the VIP screen. Alerts with other tags need no answer.
    if (alert->alertTag == "50261") {
        if (ReturnBaseData::instance()->getvip_level() < KTStatic::shared()->getFirstUnlockPetLevel() + 1) {
            lastAlert_ = MyAlertView::openMyAlertView("50296", KTStatic::shared()->getTipByID(50296).c_str(), this,
                                                      "sure", "cancel");
        }
    } else if (alert->alertTag == "50296" && alert->pressedTag == 0) {
        ScreenUI::instance()->addScreenUiChild(ScreenVIP::shared());
    }
}

void MonsterLayer::monsterDatailButtDown(engine::Object*) {
    TMSound::shared()->playEffect(kClick);
    ScreenUI* hub = ScreenUI::instance();
    // Takes an open detail window off the screen before making a new one, so repeated taps do not
    // stack them.
    if (MonsterDetail* old = MonsterDetail::existing(); old && old->getParent()) hub->removeGameLayerChild(old);
    if (MonsterDetail* detail = MonsterDetail::create(monsterIndex_, monsterLevel_, pets::isSkinActive(selected())))
        hub->addGameLayerChild(detail);
}

void MonsterLayer::callButtDown(engine::Object*) {
    TMSound::shared()->playEffect(kClick);
    PsychicsLayer* seats = PsychicsLayer::instance();
    // The seats layer is a shared instance used again each time. If it is still attached, its old
    // children are cleared before it is filled anew for the current slot and squad.
    if (seats->getParent()) seats->removeAllChildrenWithCleanup(true);
    seats->initPsychicsLayer(GameLayer::instance()->get_cover_psychicsSlotId(),
                             ReturnBaseData::instance()->getCurrentSquad());
    ScreenUI::instance()->addScreenUiChild(seats);
    TutorialManager::shared()->currentStateDone();
}

void MonsterLayer::bianshenButtDown(engine::Object*) {
    // The request goes out only while the skin's time runs; from the expiry second on the player
    // gets a tip instead.
    if (now() < intAt(selected(), "skinExpiredTime")) {
        KTServerProtocol::sendProtocol_pc(monsterIndex_);
        return;
    }
    lastAlert_ =
        MyAlertView::openMyAlertView("", KTStatic::shared()->getTipByID(50992).c_str(), nullptr, "sure", nullptr);
}

void MonsterLayer::avoidButtDown(engine::Object*) {
    NotEnoughLayer* offer = NotEnoughLayer::instance();
    offer->initNotEnoughLayer(4);
    ScreenUI::instance()->addGameLayerChild(offer);
}

// ---- touches ----------------------------------------------------------------------------------

bool MonsterLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    tap_.began(touch);
    // Claims the touch, without which the moved and ended calls would not arrive.
    return true;
}

void MonsterLayer::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) { tap_.movedBy(touch); }

void MonsterLayer::ccTouchEnded(engine::Touch* touch, engine::TouchEvent*) {
    // A finger that moved was scrolling the strip or the pages, so lifting it selects nothing.
    if (tap_.moved || !built_) return;
    // Keeps the layer alive to the end of this function, even if a handler below takes it off the
    // screen.
    const engine::RefPtr<MonsterLayer> self(this);
    const engine::Vec2 p = touch->getLocation();
    // One tap does one thing: the strip is asked first, then the pet on the page, then its pieces,
    // and the first hit ends the search.
    if (checkCoiildePet(p)) return;
    MonsterSplitsLayer* pages = MonsterSplitsLayer::existing();
    if (!pages) return;
    if (pages->checkCollideByPet(p)) return;
    pages->checkClollideByPetSplits(p);
}

bool MonsterLayer::checkCoiildePet(const engine::Vec2& point) {
    bool hit = false;
    for (const auto& cell : cells_) {
        PageOfCard* card = cell->getCard();
        if (!card) break;
        const engine::Vec2 c = card->getParent()->convertToWorldSpace(card->getPosition());
        const engine::Size s = card->getContentSize();
        // Covers the middle 80 percent of the card around its centre. A card 60 wide reacts over
        // 48, which leaves 12 between neighbours, so a tap on the border picks neither.
        const engine::Rect box(c.x - 0.4f * s.width, c.y - 0.4f * s.height, 0.8f * s.width, 0.8f * s.height);
        // At most one card is chosen per tap. The check on hit matters because updatePetInfor may
        // scroll the strip, which can bring a later card under the same point while the loop is
        // still running.
        if (!hit && box.containsPoint(point)) {
            hit = true;
            const int position = cell->getListPosition();
            // The slot id, the selection and the visible page are changed together, so strip and
            // pages keep showing the same pet. returnUpdateLayer later uses this id to find the
            // page for its particles.
            GameLayer::instance()->set_cover_monsterSlotId(position);
            updatePetInfor(position);
            if (MonsterSplitsLayer* pages = MonsterSplitsLayer::existing()) pages->showPage(position);
        } else if (card->selectionFrame) {
            card->selectionFrame->setVisible(false);
        }
    }
    return hit;
}
