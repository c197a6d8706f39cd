/*
 * Draws and runs one building slot of the village map, either a built house or an empty site, and
 * answers taps on it. A slot is set up from its position's record, which decides the movie, stars,
 * icons and countdowns; iconState_ then steers what a tap does and what the ring menu offers.
 * Collecting is a round trip: a tap sets a pending flag and sends a request, and the collected
 * message starts the coin or box rain and redraws the icons. Opening the ring menu takes the icons
 * away and closing it puts them back. Messages are received only between onEnter and onExit, and
 * menu buttons lead on to the detail, build, upgrade or feature screens.
 */
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMapBuild.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/RecruitingLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingEntranceLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/BattleBuildDetailLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/BizBuildDetailLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/BuildLossLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/BuildMenuLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageUpgradeLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "engine/NineSliceSprite.h"
#include "engine/Random.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMPhysics.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

constexpr int kRecruitingHouse = 92000;
constexpr int kPetSeatHouse = 92010;
constexpr int kGemHouse = 92020;
constexpr int kTrainingHouse = 92303;
constexpr int kLamianHouse = 92100;
// Puts the stars in front of the slot's other direct children, whose highest explicit order is 6
// for the drops.
constexpr int kStarZ = 10;
constexpr int kTutorialEmptySite = 100032;
constexpr float kItemWidth = 48;
constexpr int kInactiveTip = 51284;  // 51285-51288: modes 1-4
constexpr int kModeTextTip = 51289;
constexpr int kLockedSiteTip = 51280;
constexpr int kGateTip = 50115;
constexpr int kItemWaitingTip = 50001;
// These two strings are alert tags. AlertViewButtDown compares against them to learn which
// question was answered, so each must stay distinct from every other tag used with this class.
const char* const kUpgradeWarning = "111";
const char* const kFullWarning = "444";

// The frame may be a printf pattern, as in the last row, where layoutMenu fills in the building
// type. A tutorialTag of 0 means the button gets none.
struct MenuItemLook {
    const char* frame;
    void (VillageMapBuild::*action)(engine::Object*);
    int tutorialTag;
};
// Indexed directly by the menu item number in layoutMenu, so the rows must stay in the order of
// the kMenu constants.
const MenuItemLook kMenuLooks[] = {
    {"buildingEnter.png", &VillageMapBuild::enter, 100002},
    {"buildingBuild.png", &VillageMapBuild::build, 100033},
    {"buildingUpgrade.png", &VillageMapBuild::upgrade, 0},
    {"buildingChange.png", &VillageMapBuild::change, 0},
    {"build_income_icon_%d.png", &VillageMapBuild::getEffect, 0},
};

struct Observed {
    int id;
    void (VillageMapBuild::*handler)(engine::Object*);
};
// One table serves both onEnter and onExit, so a message added here is registered and unregistered
// alike.
const Observed kObserved[] = {
    {kt::msg::kPetsChanged, &VillageMapBuild::monsterChanged},
    {kt::msg::kIncomeCollected, &VillageMapBuild::getIncomeResult},
    {kt::msg::kBizTimerEnded, &VillageMapBuild::bizBuildStatusChanged},
    {kt::msg::kBizIncomeTaken, &VillageMapBuild::userGotIncomeImmediately},
    {kt::msg::kBizEffectTaken, &VillageMapBuild::userGotEffectImmediately},
};

// Reads a number carried in the pointer value itself; the pointer is never followed, and null
// gives 0.
int intOf(engine::Object* object) { return static_cast<int>(reinterpret_cast<intptr_t>(object)); }

int tutorialTagFor(int type) {
    switch (type) {
    case kRecruitingHouse: return 100001;
    case kLamianHouse: return 100035;
    case kTrainingHouse: return 100057;
    case kGemHouse: return 100063;
    default: return engine::Node::kInvalidTag;
    }
}

}  // namespace

VillageMapBuild::VillageMapBuild() = default;
VillageMapBuild::~VillageMapBuild() = default;

// Picks the picture stage in the movie name. Levels up to 3 give 1, 4 to 6 give 2, higher ones 3;
// only business types reach 4, from level 20. The level 20 test comes first because the later ones
// would answer 3.
int VillageMapBuild::stageFor(int type, int level) {
    if (level >= 20 && KTStatic::buildTypeIsBiz(type)) return 4;
    if (level <= 3) return 1;
    return level <= 6 ? 2 : 3;
}

// The training, recruiting and gem houses show three filled stars at any level; the others follow
// the level bands of stageFor without its fourth stage.
int VillageMapBuild::starsFor(int type, int level) {
    if (type == kTrainingHouse || type == kRecruitingHouse || type == kGemHouse) return 3;
    if (level <= 3) return 1;
    return level <= 6 ? 2 : 3;
}

bool VillageMapBuild::initBuilding(int position) {
    const Json::Value& record = ReturnBaseData::instance()->getBuildingValueByPosition(position);
    // A null record stands for an empty site, and -1 tells getRequiredLevel to look the level up
    // instead of taking a handed one. The record is passed by address, so it only has to outlive
    // this call.
    return initBuildingFrom(position, SlotFacts{record.isNull() ? nullptr : &record, -1});
}

// Builds the whole slot from the given facts, so a caller can supply a record and required level
// of its own. The icon, pet and drop holders are made first because the drawing methods below fill
// them.
bool VillageMapBuild::initBuildingFrom(int position, const SlotFacts& facts) {
    TMLayer::init();
    handedLevel_ = facts.requiredLevel;
    coinPending_ = boxPending_ = false;
    menu_ = nullptr;
    goldLabel_ = itemLabel_ = battleLabel_ = nullptr;
    pet_ = engine::Node::create();
    icons_ = engine::Node::create();
    addChild(icons_, 1);
    position_ = position;
    record_ = Json::Value();
    animation_ = nullptr;
    emptySite_ = nullptr;
    drops_ = engine::Sprite::create();
    addChild(drops_, 6);

    if (!facts.record || facts.record->isNull()) {
        drawEmptySite();
    } else {
        const Json::Value& record = *facts.record;
        const int level = kt::json::intAt(record, "build_level");
        type_ = kt::json::intAt(record, "build_index");
        buildId_ = kt::json::intAt(record, "build_id");
        // Keeps a copy, so build_loss and build_level read through record_ later are those of the
        // moment the slot was set up.
        record_ = record;
        // Type 92100 at level 5 is stage 2 and plays the movie "92100_2".
        const std::string movie = std::to_string(type_) + "_" + std::to_string(stageFor(type_, level));
        animation_ = BoFlash::create(movie.c_str());
        animation_->setName(movie);
        addChild(animation_);
        animation_->playTo("play", true);
        // body_ is the node that carries the pet and the ring menu: the movie for a building, a
        // plain node for an empty site.
        body_ = animation_;
        body_->addChild(pet_);
        // Needs type_ and animation_ set already, since it tests the one and places the pet by the
        // other.
        monsterChanged();
        setTutorialTag(tutorialTagFor(type_));
        drawStars(starsFor(type_, level));
        drawIncomeOrEffectIconsForBizBuild();
        drawEffectForBattleBuild();
        if (type_ == kLamianHouse) {
            setContentSize(engine::Size(148, 115));
        } else if (type_ == kRecruitingHouse) {
            setContentSize(engine::Size(148, 146));
        } else {
            setContentSize(engine::Size(158, 168));
        }
    }
    // The building branch has attached the pet holder already; this catches the empty site, whose
    // body_ exists only after drawEmptySite.
    if (!pet_->getParent()) body_->addChild(pet_);
    _startTimer();
    return true;
}

void VillageMapBuild::drawStars(int filled) {
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(i < filled ? "build_dengjibiaoji.png"
                                                                                    : "build_dengjibiaojicao.png");
        // Stars run downwards from y 90, each 0.6 of a star's height below the last, so neighbours
        // overlap. The filled ones are at the top.
        star->setPosition(-60, 90 - static_cast<float>(i) * star->getContentSize().height * 0.6f);
        addChild(star, kStarZ);
    }
}

void VillageMapBuild::drawEmptySite() {
    emptySite_ = engine::Sprite::createWithSpriteFrameName("needBuildPos.png");
    emptySite_->setAnchorPoint(engine::Vec2(0.5f, 0));
    emptySite_->setScale(0.7f);
    const engine::Size s = emptySite_->getContentSize();
    engine::Sprite* word = engine::Sprite::createWithSpriteFrameName("build_empty_font.png");
    word->setPosition(s.width / 2 - 18, s.height / 2 + 13);
    emptySite_->addChild(word);
    // Stored as well as drawn, because isAvailableEmptySlot and clicked compare the player's level
    // with it.
    requiredLevel_ = getRequiredLevel();
    engine::LabelBMFont* level =
        engine::LabelBMFont::create(std::to_string(requiredLevel_), "buld_huangsegongfang.fnt");
    level->setScale(0.83f);
    level->setAnchorPoint(engine::Vec2(1, 0.5f));
    level->setPosition(s.width / 2 - 2, s.height / 2 + 4);
    emptySite_->addChild(level);
    body_ = engine::Node::create();
    body_->addChild(emptySite_);
    addChild(body_);
    if (position_ == 4) setTutorialTag(kTutorialEmptySite);
}

int VillageMapBuild::getRequiredLevel() {
    // Zero counts as a handed level; only a negative value falls through to the static table.
    if (handedLevel_ >= 0) return handedLevel_;
    return KTStatic::shared()->getRequiredLevelForBuildingAtIndex(position_);
}

void VillageMapBuild::drawIncomeOrEffectIconsForBizBuild() {
    // Recomputes iconState_ from the countdowns and draws the matching icon. Income comes before
    // the item: with both ready only the income icon shows, and the item's turn comes at a redraw
    // after the income countdown has restarted. Other building types return before anything is
    // cleared, which keeps the battle display that shares icons_.
    if (!KTStatic::buildTypeIsBiz(type_)) return;
    icons_->removeAllChildrenWithCleanup(true);
    iconState_ = kNothingReady;
    ReturnBaseData* record = ReturnBaseData::instance();
    const char* picture = nullptr;
    if (record->getCountDownSecondsForBizBuildIncome(buildId_) <= 0) {
        picture = kt::json::intAt(record_, "build_loss") > 0 ? "build_income_icon_loss.png" : "build_income_icon.png";
        iconState_ = kIncomeReady;
    } else if (record->getCountDownSecondsForBizBuildEffectOrBattleEffect(buildId_) <= 0) {
        picture = "build_effect_icon.png";
        iconState_ = kItemReady;
    }
    if (!picture) return;
    TMButton* icon =
        TMButton::buttonWithSpriteFrameName(picture, 0, this, engine::selector(&VillageMapBuild::tapIcon), 0.9f);
    icon->setPosition(0, 140);
    // The two relative moves cancel out, so the icon bobs by 10 points without drifting away.
    icon->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.6f, engine::Vec2(0, 10)), engine::MoveBy::create(0.6f, engine::Vec2(0, -10))})));
    icons_->addChild(icon);
}

// ---- rows, reported position ---------------------------------------------------------------

const Json::Value& VillageMapBuild::levelRow(int type, int level) {
    // Levels count from 1 and rows from 0, so level 1 reads row 0.
    return kt::json::element(KTStatic::shared()->getBuildingJson(type), level - 1);
}

const char* VillageMapBuild::itemWord(int type) {
    const Json::Value& effect = kt::json::member(levelRow(type, 1), "effect");
    // Entry 4 of the effect list set and entry 3 zero means stamina; every other combination reads
    // as energy. The level 1 row is enough because only the kind of item is asked for, not its
    // amount.
    const bool stamina =
        kt::json::toInt(kt::json::element(effect, 4)) != 0 && kt::json::toInt(kt::json::element(effect, 3)) == 0;
    return stamina ? "Stamina" : "Energy";
}

engine::Vec2 VillageMapBuild::getReportedPosition() const {
    engine::Vec2 p = getPosition();
    // Shifts only the returned copy to the left; the slot itself stays where it is.
    p.x -= type_ == kRecruitingHouse ? 5 : 20;
    return p;
}

// ---- battle display and timers --------------------------------------------------------------

void VillageMapBuild::drawEffectForBattleBuild() {
    // Rebuilds the battle display from nothing. The tick is stopped and battleLabel_ cleared along
    // with the old children, so _updateTimer cannot write to a label that has been removed; the
    // tick is armed again only if a clock is drawn.
    if (!KTStatic::buildTypeIsBattle(type_)) return;
    icons_->removeAllChildrenWithCleanup(true);
    battleLabel_ = nullptr;
    unschedule(engine::selector(&VillageMapBuild::_updateTimer));
    ReturnBaseData* record = ReturnBaseData::instance();
    // For battle buildings this shared field holds the mode, with 0 for none chosen. It is read
    // afresh by position rather than from record_, so a mode changed since setup is seen.
    const int mode = kt::json::intAt(record->getBuildingValueByPosition(position_), "build_last_tax_time_or_mode");
    const int remaining = record->getCountDownSecondsForBizBuildEffectOrBattleEffect(buildId_);
    KTStatic* statics = KTStatic::shared();
    const std::string inactive = statics->getTipByID(kInactiveTip);
    std::string text = inactive;
    if (remaining > 0 && mode >= 1 && mode <= 4) text = statics->getTipByID(kInactiveTip + mode);
    const std::string shown = text == inactive ? "Inactive" : TMSafeFormat(statics->getTipByID(kModeTextTip), {text});
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("build_battle_effect_bg.png");
    bg->setPosition(0, 130);
    icons_->addChild(bg);
    const engine::Color3B black(0, 0, 0);
    // Only the clock is kept in battleLabel_ and ticked every second. The text in the other branch
    // does not change by itself, so it needs neither.
    if (remaining >= 0 && mode != 0) {
        battleLabel_ = BoFont::create(TMStringFromSecondsClockStyle(static_cast<unsigned int>(remaining)), "FZYHJW.ttf",
                                      17, black);
        battleLabel_->setPosition(0, 130);
        icons_->addChild(battleLabel_);
        schedule(engine::selector(&VillageMapBuild::_updateTimer), 1.f);
    } else {
        engine::LabelTTF* label = BoFont::create(shown.c_str(), "FZYHJW.ttf", 12, black);
        label->setPosition(0, 130);
        icons_->addChild(label);
    }
}

void VillageMapBuild::_startTimer() {
    // Runs for the business slot whether or not its menu is open; the tick itself returns early
    // while there are no labels to write.
    if (KTStatic::buildTypeIsBiz(type_)) schedule(engine::selector(&VillageMapBuild::_updateTimerForBiz), 1.f);
}

void VillageMapBuild::_updateTimer(float) {
    if (!KTStatic::buildTypeIsBattle(type_)) return;
    const int remaining = ReturnBaseData::instance()->getCountDownSecondsForBizBuildEffectOrBattleEffect(buildId_);
    // At the end of the countdown the whole display is rebuilt, which also decides whether the
    // tick goes on.
    if (remaining < 1) {
        drawEffectForBattleBuild();
    } else if (battleLabel_) {
        battleLabel_->setString(TMStringFromSecondsClockStyle(static_cast<unsigned int>(remaining)));
    }
}

void VillageMapBuild::_updateTimerForBiz(float) {
    // The labels exist only while the ring menu with its plates is open, so a closed menu makes
    // this tick do nothing.
    if (!KTStatic::buildTypeIsBiz(type_) || !goldLabel_ || !itemLabel_) return;
    ReturnBaseData* record = ReturnBaseData::instance();
    const int income = record->getCountDownSecondsForBizBuildIncome(buildId_);
    if (income > 0) goldLabel_->setString(TMFormat("Gold: %s", TMStringFromSecondsClockStyle(income)));
    const int item = record->getCountDownSecondsForBizBuildEffectOrBattleEffect(buildId_);
    if (item > 0) itemLabel_->setString(TMFormat("%s: %s", itemWord(type_), TMStringFromSecondsClockStyle(item)));
}

// ---- pet ------------------------------------------------------------------------------------

void VillageMapBuild::monsterChanged(engine::Object*) {
    // Also called from initBuildingFrom, not just by the message. The old pet is cleared before
    // any return, so the seat stays empty when there is no first pet; other building types never
    // show one.
    pet_->removeAllChildrenWithCleanup(true);
    if (type_ != kPetSeatHouse) return;
    ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value pet = record->getFirstMonster();
    if (!pet.isObject()) return;
    int index = kt::json::intAt(pet, "monster_index");
    // A skin counts only while its status is 1 and its end time lies ahead of the server clock. It
    // selects the picture 1000 higher: pet 12 then uses "1012_big.png" from the sheet
    // "TP/1012_big.png.plist".
    if (record->getPetSkinStatus(index) == 1 && record->getCurrentServerTime() < record->getPetSkinEndTime(index)) {
        index += 1000;
    }
    const std::string picture = TMFormat("%i_big.png", index);
    use(TMFormat("TP/%s.plist", picture.c_str()));
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(picture);
    sprite->setScale(0.4f);
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0));
    if (animation_) sprite->setPosition(animation_->getPosition() + engine::Vec2(0, -4));
    // ScaleTo goes to absolute sizes, so after the first growth from 0.4 the pet breathes between
    // 0.8 and 0.6.
    sprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(3.f, 0.8f), engine::ScaleTo::create(3.f, 0.6f)})));
    pet_->addChild(sprite);
}

// ---- coin and box rain ------------------------------------------------------------------------

void VillageMapBuild::emitCoin() {
    // Sets the number still to fall and lets the timer drop one every 0.1 s. A call during a
    // running rain starts the count again instead of adding to it.
    coinsLeft_ = kCoins;
    TMSound::shared()->playEffect("sound/otherSound/os_13.mp3");
    schedule(engine::selector(&VillageMapBuild::_emitCoin), 0.1f);
}

void VillageMapBuild::emitBox() {
    boxesLeft_ = kBoxes;
    TMSound::shared()->playEffect("sound/otherSound/os_14.mp3");
    schedule(engine::selector(&VillageMapBuild::_emitBox), 0.1f);
}

void VillageMapBuild::dropPiece(const char* picture, float y) {
    engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName(picture);
    piece->setPosition(0, y);
    drops_->addChild(piece, 0, kDropTag);
    // The cast to int comes before the subtraction because the random number is unsigned and would
    // wrap below zero. Results run from -60 to 119 across and from 340 to 579 up.
    piece->setPosition(static_cast<float>(static_cast<int>(engine::Random::next32() % 180) - 60),
                       static_cast<float>(engine::Random::next32() % 240 + 340));
    // Bound only once the piece stands at its starting place. From here physics moves it, while
    // the action below ends its life after 3.5 s through pieceDone.
    TMPhysics::shared()->bindDynamicBodyOfCircle(piece, 6, engine::Vec2(0, 0), 5, 1, 0.5f);
    piece->runAction(
        engine::Sequence::create({engine::DelayTime::create(3.f), engine::FadeOut::create(0.5f),
                                  engine::CallFuncN::create(this, engine::selector(&VillageMapBuild::pieceDone))}));
}

void VillageMapBuild::pieceDone(engine::Node* piece) {
    // The body is released first, while the piece surely still exists; removal from the parent may
    // free it.
    TMPhysics::shared()->unbindNode(piece);
    piece->removeFromParentAndCleanup(true);
}

void VillageMapBuild::_emitCoin(float) {
    dropPiece("drop_coin.png", 130);
    // Counts after dropping, so the timer stops itself with the last coin.
    if (--coinsLeft_ <= 0) unschedule(engine::selector(&VillageMapBuild::_emitCoin));
}

void VillageMapBuild::_emitBox(float) {
    dropPiece("drop_box.png", 110);
    if (--boxesLeft_ <= 0) unschedule(engine::selector(&VillageMapBuild::_emitBox));
}

void VillageMapBuild::removeCoin() {
    if (!drops_) return;
    // Walks over a copy of the child list, so a change to the children during the loop could not
    // upset it. Pieces are recognised by kDropTag; they lose their bodies here but stay children
    // of drops_.
    for (engine::Node* child : std::vector<engine::Node*>(drops_->getChildren().begin(), drops_->getChildren().end())) {
        if (child->getTag() == kDropTag) TMPhysics::shared()->unbindNode(child);
    }
}

// ---- messages -----------------------------------------------------------------------------------

void VillageMapBuild::getIncomeResult(engine::Object*) {
    // The handler does not look at whose income was collected, so the pending flags set in clicked
    // and getEffect single out the slot that asked. iconState_ must be tested before the redraw
    // below replaces it.
    if (iconState_ == kIncomeReady && coinPending_) emitCoin();
    if (iconState_ == kItemReady && boxPending_) emitBox();
    coinPending_ = boxPending_ = false;
    removeMenu();
    // removeMenu redraws only if a menu was open, and collecting income opens none, so the icons
    // are refreshed here in any case.
    drawIncomeOrEffectIconsForBizBuild();
}

void VillageMapBuild::userGotIncomeImmediately(engine::Object* id) {
    // The message carries the building id in the pointer. Refusing id 0 keeps a slot without a
    // building from matching a null payload.
    if (buildId_ != 0 && intOf(id) == buildId_) emitCoin();
}

void VillageMapBuild::userGotEffectImmediately(engine::Object* id) {
    if (buildId_ != 0 && intOf(id) == buildId_) emitBox();
}

void VillageMapBuild::bizBuildStatusChanged(engine::Object* tagged) {
    // Here the payload is a node whose tag is the building id; null or another kind of object
    // fails the cast and is ignored.
    auto* node = dynamic_cast<engine::Node*>(tagged);
    if (node && KTStatic::buildTypeIsBiz(type_) && node->getTag() == buildId_) drawIncomeOrEffectIconsForBizBuild();
}

void VillageMapBuild::onEnter() {
    TMLayer::onEnter();
    for (const Observed& o : kObserved) TMMessageManager::shared()->registerObserver(o.id, this, o.handler);
}

void VillageMapBuild::onExit() {
    // The physics bodies are released before the slot leaves the scene. Dropping all schedules
    // below also ends a rain in progress and the countdown ticks.
    removeCoin();
    for (const Observed& o : kObserved) TMMessageManager::shared()->unregisterObserver(o.id, this, o.handler);
    unscheduleAllSelectors();
    TMLayer::onExit();
}

// ---- ring menu ----------------------------------------------------------------------------------

bool VillageMapBuild::ableToUpgrade() const {
    const Json::Value& building = ReturnBaseData::instance()->getBuildingValueByID(buildId_);
    // The type has one row per level, so the row count is the highest level: with 10 rows level 9
    // can be raised and level 10 cannot.
    return kt::json::intAt(building, "build_level") < kt::json::size(KTStatic::shared()->getBuildingJson(type_));
}

bool VillageMapBuild::isAvailableEmptySlot() const {
    return emptySite_ != nullptr && ReturnBaseData::instance()->getLevel() >= requiredLevel_;
}

// The order here is the order of the buttons from left to right. A business slot with an item
// ready and levels to go offers get effect, enter, change, upgrade; an empty site offers only
// build.
std::vector<int> VillageMapBuild::menuItems() const {
    if (emptySite_) return {kMenuBuild};
    std::vector<int> items = {kMenuEnter};
    if (type_ == kPetSeatHouse) {
        if (ableToUpgrade()) items.push_back(kMenuUpgrade);
    } else if (type_ != kRecruitingHouse && type_ != kGemHouse && type_ != kTrainingHouse) {
        items.push_back(kMenuChange);
        if (ableToUpgrade()) items.push_back(kMenuUpgrade);
        if (iconState_ == kItemReady) items.insert(items.begin(), kMenuGetEffect);
    }
    return items;
}

// Answers a tap in order of priority: ready income is collected at once without a menu, a locked
// site only shows a notice, and anything else opens the ring menu.
void VillageMapBuild::clicked() {
    ReturnBaseData* record = ReturnBaseData::instance();
    if (iconState_ == kIncomeReady) {
        // Marks this slot as the one waiting, so that getIncomeResult rains coins here when the
        // answer comes.
        coinPending_ = true;
        const int loss = kt::json::intAt(record_, "build_loss");
        if (loss > 0) {
            const int type = kt::json::intAt(record_, "build_index");
            const Json::Value& row = levelRow(type, kt::json::intAt(record_, "build_level"));
            const int full = kt::json::toInt(kt::json::element(kt::json::member(row, "effect"), 1));
            // Reduces the full income by the loss percentage, rounding down: 505 with a loss of 20
            // gives 404. The product is formed in 64 bits because a hundredfold income could
            // overflow an int.
            const long long now = static_cast<long long>(full) * (100 - loss) / 100;
            BuildLossLayer* popup = BuildLossLayer::create();
            popup->initWithValue(full, static_cast<int>(now));
            ScreenUI::instance()->addGameLayerChild(popup);
        }
        // The second argument selects what is collected: 0 the income here, 1 the item in
        // getEffect.
        KTServerProtocol::sendProtocol_bg(position_, 0);
        return;
    }
    // Only the picture makes way for the menu. iconState_ stays kItemReady, and menuItems relies
    // on that to offer the get effect button.
    if (iconState_ == kItemReady) icons_->removeAllChildrenWithCleanup(true);
    if (KTStatic::buildTypeIsBattle(type_)) {
        // The tick has to stop with the display, or its redraw at the end of the countdown would
        // bring the display back behind the open menu.
        unschedule(engine::selector(&VillageMapBuild::_updateTimer));
        icons_->removeAllChildrenWithCleanup(true);
        battleLabel_ = nullptr;
    }
    // The detail screens opened by enter read this position, so it is set before any menu button
    // can be pressed.
    record->selectedBuildingPos = position_;
    // A second tap keeps the open menu instead of stacking another on it.
    if (menu_) return;
    if (emptySite_ && record->getLevel() < requiredLevel_) {
        MyMessageNotice::openMessageNotice(
            TMSafeFormat(KTStatic::shared()->getTipByID(kLockedSiteTip), {requiredLevel_}).c_str(), 0);
        return;
    }
    layoutMenu(menuItems());
    drawMenuPlates();
    // layoutMenu creates menu_ and drawMenuPlates adds to it, so it is attached only when
    // complete.
    body_->addChild(menu_);
    TutorialManager::shared()->currentStateDone();
}

void VillageMapBuild::layoutMenu(const std::vector<int>& items) {
    menu_ = engine::Node::create();
    menu_->setName("ringMenu");
    menu_->setPosition(body_->getContentSize().width / 2, 172);
    const int n = static_cast<int>(items.size());
    engine::NineSliceSprite* bg = engine::NineSliceSprite::createWithSpriteFrameName("buildingBg.png");
    const float width = n > 1 ? 53.f * static_cast<float>(n) : 68.9f;
    bg->setPreferredSize(engine::Size(width, bg->getContentSize().height));
    menu_->addChild(bg);
    // The room the buttons leave is split into two margins for each. Three items give a width of
    // 159, a gap of 2.5 and centres at 26.5, 79.5 and 132.5; a single one gives a gap of 10.45 and
    // sits at 34.45, the middle.
    const float gap = (width - kItemWidth * static_cast<float>(n)) / (2.f * static_cast<float>(n));
    for (int i = 0; i < n; ++i) {
        const int item = items[static_cast<size_t>(i)];
        const MenuItemLook& look = kMenuLooks[item];
        const std::string frame = item == kMenuGetEffect ? TMFormat(look.frame, type_) : std::string(look.frame);
        TMButton* button = TMButton::buttonWithSpriteFrameName(frame, 0, this, engine::selector(look.action), 0.9f);
        // The tag is the item number, so a button can be found by what it does rather than by its
        // place, which varies with the items.
        button->setTag(item);
        if (look.tutorialTag != 0) button->setTutorialTag(look.tutorialTag);
        button->setPosition((static_cast<float>(i) + 0.5f) * kItemWidth + gap * static_cast<float>(2 * i + 1),
                            bg->getContentSize().height / 2);
        bg->addChild(button);
    }
}

void VillageMapBuild::drawMenuPlates() {
    // Cleared before the early return, so an empty site or a slot without a record leaves no
    // labels for the tick.
    goldLabel_ = itemLabel_ = nullptr;
    ReturnBaseData* record = ReturnBaseData::instance();
    if (record->getBuildingValueByID(buildId_).isNull() || emptySite_) return;
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("zjm_jianzhumingchengdiwen.png");
    plate->setPosition(-48, -150);
    menu_->addChild(plate);
    const std::string name = kt::json::stringAt(levelRow(type_, 1), "name");
    // These three houses show their name alone; the others get the level behind it, as in
    // "Namelv:5".
    const bool plain = type_ == kTrainingHouse || type_ == kRecruitingHouse || type_ == kGemHouse;
    const int level = kt::json::intAt(record->getBuildingValueByID(buildId_), "build_level");
    const std::string title = plain ? name : TMFormat("%slv:%d", name.c_str(), level);
    engine::LabelTTF* label = BoFont::createStroke(title.c_str(), "FZYHJW.ttf", 12, engine::Color3B(255, 127, 0), 1,
                                                   engine::Color3B(0, 0, 0));
    const engine::Size ps = plate->getContentSize();
    label->setPosition(ps.width / 2 - 6, ps.height / 2);
    label->setScale(0.65f);
    plate->addChild(label);
    if (!KTStatic::buildTypeIsBiz(type_)) return;
    // An elapsed countdown may be negative and is shown as zero.
    const int income = std::max(0, record->getCountDownSecondsForBizBuildIncome(buildId_));
    const int item = std::max(0, record->getCountDownSecondsForBizBuildEffectOrBattleEffect(buildId_));
    const std::string texts[2] = {TMFormat("Gold: %s", TMStringFromSecondsClockStyle(income)),
                                  TMFormat("%s: %s", itemWord(type_), TMStringFromSecondsClockStyle(item))};
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* countdown = engine::Sprite::createWithSpriteFrameName("zjm_daojishidiwen.png");
        countdown->setPosition(-48, i == 0 ? -37 : -57);
        menu_->addChild(countdown);
        engine::LabelTTF* text = engine::LabelTTF::create(texts[i], "FZYHJW.ttf", 11);
        const engine::Size cs = countdown->getContentSize();
        text->setPosition(cs.width / 2 - 8, cs.height / 2);
        // Hands the labels to _updateTimerForBiz, which rewrites them every second until
        // removeMenu clears them.
        countdown->addChild(text);
        (i == 0 ? goldLabel_ : itemLabel_) = text;
    }
}

void VillageMapBuild::removeMenu() {
    // Closing without an open menu does nothing, so callers need not check first.
    if (!menu_) return;
    menu_->removeFromParentAndCleanup(true);
    menu_ = nullptr;
    goldLabel_ = itemLabel_ = nullptr;
    // Brings back what clicked took away. Each of the two returns at once for a building that is
    // not of its kind, so both can be called.
    drawIncomeOrEffectIconsForBizBuild();
    drawEffectForBattleBuild();
}

void VillageMapBuild::enter(engine::Object*) {
    ReturnBaseData* record = ReturnBaseData::instance();
    KTStatic* statics = KTStatic::shared();
    // Returns true when the player is below the configured level, after showing the notice with
    // that level. Reaching the limit exactly is enough: with a limit of 10, level 9 is stopped and
    // level 10 goes in.
    auto gated = [&](const char* section, const char* key) {
        const int limit = kt::json::intAt(statics->getConfigJson(section), key);
        if (record->getLevel() >= limit) return false;
        MyMessageNotice::openMessageNotice(
            TMStringFromFormat(statics->getTipByID(kGateTip), {TMFormat("%i", limit)}).c_str(), 0);
        return true;
    };
    ScreenUI* hub = ScreenUI::instance();
    TutorialManager* tutorial = TutorialManager::shared();
    if (KTStatic::buildTypeIsBiz(type_)) {
        auto detail = engine::adopt(new BizBuildDetailLayer());
        detail->init();
        // Uses the position stored by clicked, not position_, so enter relies on a tap on this
        // slot having come first.
        detail->initWithPosition(record->selectedBuildingPos);
        hub->addScreenUiChild(detail);
        tutorial->currentStateDone();
    } else if (KTStatic::buildTypeIsBattle(type_)) {
        auto detail = engine::adopt(new BattleBuildDetailLayer());
        detail->init();
        detail->initWithPosition(record->selectedBuildingPos);
        hub->addScreenUiChild(detail);
    } else if (type_ == kRecruitingHouse) {
        enterFeature(type_);
        tutorial->currentStateDone();
    } else if (type_ == kTrainingHouse) {
        if (gated("train", "levellimt")) return;
        enterFeature(type_);
        tutorial->currentStateDone();
    } else if (type_ == kPetSeatHouse) {
        if (gated("pvp", "splitBattleLevelLimit")) return;
        enterFeature(type_);
    } else if (type_ == kGemHouse) {
        if (gated("gem", "levelLimit")) return;
        enterFeature(type_);
        tutorial->currentStateDone();
    }
}

void VillageMapBuild::build(engine::Object*) {
    auto menu = engine::adopt(new BuildMenuLayer());
    menu->init();
    // Also reached from change, where type_ is the building standing here.
    menu->initMenu(type_);
    ScreenUI::instance()->addScreenUiChild(menu);
    TutorialManager::shared()->currentStateDone();
}

void VillageMapBuild::upgrade(engine::Object*) {
    // An uncollected item brings up a question first; AlertViewButtDown carries on with _upgrade
    // if it is confirmed.
    if (bizBuildCouldGetEffectItem()) {
        MyAlertView::openMyAlertView(kUpgradeWarning, KTStatic::shared()->getTipByID(kItemWaitingTip).c_str(), this,
                                     "sure", "cancel");
        return;
    }
    _upgrade();
}

void VillageMapBuild::change(engine::Object*) {
    // Asks the same question as upgrade, but confirming it leads to the build menu.
    if (bizBuildCouldGetEffectItem()) {
        MyAlertView::openMyAlertView("", KTStatic::shared()->getTipByID(kItemWaitingTip).c_str(), this, "sure",
                                     "cancel");
        return;
    }
    build(nullptr);
}

void VillageMapBuild::_upgrade() {
    auto popup = engine::adopt(new VillageUpgradeLayer());
    popup->init();
    popup->initVillageUpgradeLayer(buildId_);
    ScreenUI::instance()->addGameLayerChild(popup);
}

void VillageMapBuild::getEffect(engine::Object*) {
    // Set before the request goes out, so getIncomeResult finds it when the answer arrives.
    boxPending_ = true;
    ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value& row = levelRow(type_, kt::json::intAt(record_, "build_level"));
    // Entry 3 of the effect list nonzero means the item gives energy, otherwise stamina. Being one
    // point below the maximum already counts as room.
    const bool energy = kt::json::toInt(kt::json::element(kt::json::member(row, "effect"), 3)) != 0;
    const bool room = energy ? record->getEnergy() < record->getCurrentLevelMaxEnergy()
                             : record->getStamina() < record->getCurrentLevelMaxStamina();
    if (room) {
        KTServerProtocol::sendProtocol_bg(position_, 1);
        return;
    }
    MyAlertView::openMyAlertView(kFullWarning, KTStatic::shared()->getTipByID(energy ? 50125 : 50126).c_str(), this,
                                 "sure", nullptr);
    // No request was sent, so the flag is taken back; left set, it could start a box rain when
    // another slot's collection is reported.
    boxPending_ = false;
}

void VillageMapBuild::AlertViewButtDown(MyAlertView* alert) {
    // Only the button with tag 0 confirms; any other one leaves the slot unchanged.
    if (alert->pressedTag != 0) return;
    if (alert->alertTag == kUpgradeWarning) {
        _upgrade();
    } else if (alert->alertTag != kFullWarning && alert->alertTag != "222") {
        build(nullptr);
    }
}

// Makes no level check of its own; enter applies the gates before calling it. A type outside these
// four does nothing.
void VillageMapBuild::enterFeature(int type) {
    ScreenUI* hub = ScreenUI::instance();
    if (type == kRecruitingHouse) {
        hub->addScreenUiChild(RecruitingLayer::create());
    } else if (type == kPetSeatHouse) {
        PsychicsLayer::openFromPetHouse();
    } else if (type == kTrainingHouse) {
        hub->addScreenUiChild(TrainingEntranceLayer::create());
    } else if (type == kGemHouse) {
        KTGemController::shared()->openMenuView();
    }
}
