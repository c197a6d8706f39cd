/*
 * Lays out one page per pet record side by side in a horizontal scroll view, and tests taps in
 * world coordinates against the pictures and piece cards on them. A page takes its data from the
 * record at its position: the piece count picks the ring spots, the spots place the cards, and the
 * picture is drawn last because it also switches the glow and the timer box made before it. A page
 * change is stored in GameLayer and passed on to the pet screen, and a rebuild reads the stored
 * page back. While a skin is active the page ticks once a second, and on expiry it brings back the
 * plain picture.
 */
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterSplitsLayer.h"

#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterPopups.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PetRules.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "framework/TMUtils.h"

using kt::json::intAt;
namespace pets = kt::pets;

namespace {

// A tap on a piece of this pet leads to the cross battle activity instead of the fight list.
constexpr int kContestPet = 80099;
// A tap on a piece of this pet only shows a tip.
constexpr int kNoFightPet = 80098;
// Below this tutorial state a tap on the picture counts as a hit but opens no introduction.
constexpr int kIntroStep = 67;
// Goes both into the fight screen's list index and into the "cl" request, so the two must stay the
// same.
constexpr int kPetPieceList = 2;
constexpr int kPetPieceKind = 3;
const engine::Color3B kGreyColour(110, 110, 110);

void toastTip(int id) { MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(id).c_str(), 0); }

// World-space box around the node's position, cut down to the given share of the size: a 200 x 100
// node with share 0.3 gives a box 60 wide and 30 high, from 30 left of and 15 below the centre.
// The position is in the parent's space, so the parent converts it and the node must have one.
engine::Rect centralBox(engine::Node* node, const engine::Size& s, float share) {
    const engine::Vec2 c = node->getParent()->convertToWorldSpace(node->getPosition());
    return engine::Rect(c.x - share / 2 * s.width, c.y - share / 2 * s.height, share * s.width, share * s.height);
}

}  // namespace

// ---- one page ---------------------------------------------------------------------------------

std::vector<MonsterSplitsCell::Spot> MonsterSplitsCell::spotsFor(int n) {
    // The order of each list is the piece order, clockwise from the first spot: with three pieces,
    // piece 0 sits at the top, 1 at the lower right and 2 at the lower left. An unexpected count
    // gives an empty list, and the page then has no cards.
    switch (n) {
    case 1: return {kTop};
    case 2: return {kTop, kBottom};
    case 3: return {kTop, kLowerRight, kLowerLeft};
    case 4: return {kUpperRight, kLowerRight, kLowerLeft, kUpperLeft};
    case 5: return {kTop, kUpperRight, kLowerRight, kLowerLeft, kUpperLeft};
    case 6: return {kTop, kUpperRight, kLowerRight, kBottom, kLowerLeft, kUpperLeft};
    default: return {};
    }
}

// Both sizes are stored before initSplitsCell runs, since it places everything from them. A page
// that fails to initialise is deleted directly, as it has not been autoreleased yet.
MonsterSplitsCell* MonsterSplitsCell::create(int position, float pageWidth, float viewHeight) {
    auto* c = new MonsterSplitsCell();
    c->pageWidth_ = pageWidth;
    c->viewHeight_ = viewHeight;
    if (!c->initSplitsCell(position)) {
        delete c;
        return nullptr;
    }
    c->autorelease();
    return c;
}

bool MonsterSplitsCell::initSplitsCell(int position) {
    if (!TMLayer::init()) return false;
    transform_ = nullptr;
    picture_ = nullptr;
    skin_ = false;
    position_ = position;
    // The children carry the page's offset themselves: at position 2 with pages 320 wide, x0 is
    // 640 and the background is centred at 800. Whatever is added to the page later must include
    // the same offset.
    const float x0 = static_cast<float>(position) * pageWidth_;
    background_ = engine::Sprite::createWithSpriteFrameName("monsterMixBg.png");
    background_->setName("monsterMixBg.png");
    background_->setPosition(x0 + pageWidth_ / 2, viewHeight_ / 2);
    addChild(background_);

    timerBox_ = engine::Sprite::createWithSpriteFrameName("squadCellBg03.png");
    timerBox_->setName("skinTimer");
    timerBox_->setAnchorPoint(engine::Vec2(1, 0.5f));
    // The anchor is the box's right edge, so this leaves a gap of 0.68 box widths to the page's
    // right edge; a box 100 wide ends 68 before it.
    timerBox_->setPosition(pageWidth_ - 0.68f * timerBox_->getContentSize().width + x0, viewHeight_ - 30);
    timerBox_->setVisible(false);
    addChild(timerBox_, 2);
    timerLabel_ = engine::LabelTTF::create("", pets::kFont, 12);
    timerLabel_->setPosition(timerBox_->getContentSize().width / 2, timerBox_->getContentSize().height / 2);
    timerBox_->addChild(timerLabel_);

    BoFlash* circle = BoFlash::create("fazhen");
    circle->setPosition(background_->getPosition());
    circle->playTo("play");
    addChild(circle);
    glow_ = BoFlash::create("weishou_pifu_guang");
    glow_->setPosition(background_->getPosition() + engine::Vec2(0, -30));
    glow_->playTo("play");
    glow_->setVisible(false);
    addChild(glow_);

    // The index and the count must be read before the three calls below, which run in a fixed
    // order: spots, then cards on the spots, then the picture, which needs the glow and timer box
    // to exist.
    const Json::Value& pet = pets::at(position);
    monsterIndex_ = intAt(pet, "monster_index");
    pieceCount_ = intAt(pet, "monster_splitsNum");
    getCurrPetSplitsButtPos();
    drawPetSplitsButt();
    setPetImg();
    return true;
}

// Spots are measured from the background's centre, with the piece frame's size as inset. A card
// centre lies 0.45 of the frame inside the edge, so a card of that size sticks out by 0.05. With a
// background 400 high and a frame 60 high, the top spot is 200 - 27 = 173 above the centre and the
// upper side spots are 124 - 27 = 97 above it.
void MonsterSplitsCell::getCurrPetSplitsButtPos() {
    piecePositions_.clear();
    const engine::Vec2 c = background_->getPosition();
    const engine::Size b = background_->getContentSize();
    const engine::Size p = engine::Sprite::sizeOfFrame("monsterPieceBg.png");
    const float W = b.width, H = b.height, w = p.width, h = p.height;
    for (Spot spot : spotsFor(pieceCount_)) {
        engine::Vec2 at;
        switch (spot) {
        case kTop: at = {c.x, c.y + 0.5f * H - 0.45f * h}; break;
        case kUpperRight: at = {c.x + 0.5f * W - 0.45f * w, c.y + 0.31f * H - 0.45f * h}; break;
        case kLowerRight: at = {c.x + 0.5f * W - 0.45f * w, c.y - 0.31f * H + 0.45f * h}; break;
        case kBottom: at = {c.x, c.y - 0.5f * H + 0.45f * h}; break;
        case kLowerLeft: at = {c.x - 0.5f * W + 0.45f * w, c.y - 0.31f * H + 0.45f * h}; break;
        case kUpperLeft: at = {c.x - 0.5f * W + 0.45f * w, c.y + 0.31f * H - 0.45f * h}; break;
        }
        piecePositions_.push_back(at);
    }
}

void MonsterSplitsCell::drawPetSplitsButt() {
    pieces_.clear();
    // The page's own record, read once for all its pieces.
    const Json::Value& splits = kt::json::member(pets::at(position_), "monster_splits");
    // A count outside the ring's six spots places nothing.
    const int n = static_cast<int>(piecePositions_.size());
    // The index i ties everything together: the ring spot, the piece the card shows and the entry
    // of the owned counts. The tap test later sends a card's place in pieces_ as the piece number,
    // so the order must be kept.
    for (int i = 0; i < n; ++i) {
        PageOfCard* card = PageOfCard::create(8, 2, Json::Value(), false, monsterIndex_, false, i, PageOfCard::kNoGroup,
                                              true, false, -1, 0);
        if (!card) continue;
        card->setPosition(piecePositions_[i]);
        if (monsterIndex_ == pets::kThreeFillPet && i == 0) card->setTutorialTag(100038);
        const int owned = kt::json::toInt(kt::json::element(splits, i));
        // A piece the player has none of is greyed, and a single such piece is enough to report
        // the pet to the splits data.
        if (owned == 0) {
            card->setColor(kGreyColour);
            ReturnUpdateSplitsData::shared()->setThePetLastTimeFalse(monsterIndex_);
        }
        auto* count = engine::LabelBMFont::create(std::to_string(owned), "buld_daojufangjuwuqi.fnt");
        count->setName("count");
        const engine::Size s = card->getContentSize();
        count->setPosition(0.3f * s.width, 0.3f * s.height);
        card->addChild(count, 5);
        addChild(card, 3);
        pieces_.emplace_back(card);
    }
}

// Runs again when a skin ends, so the old picture and name plate are removed first. Whether the
// skin is active is worked out afresh from the record each time, and skin_ keeps the answer for
// the introduction popup.
void MonsterSplitsCell::setPetImg() {
    if (picture_) picture_->removeFromParentAndCleanup(true);
    if (namePlate_) namePlate_->removeFromParentAndCleanup(true);
    const Json::Value& pet = pets::at(position_);
    skin_ = pets::isSkinActive(pet);
    const std::string frame = pets::pictureFrame(monsterIndex_, skin_);
    // The sheet is named before the sprite is made, because the sprite is looked up by its frame
    // name.
    use(pets::pictureSheet(frame));
    picture_ = engine::Sprite::createWithSpriteFrameName(frame);
    picture_->setName("picture");
    picture_->setPosition(background_->getPosition());
    // A slow swell that repeats every 21 seconds: 13 up to 1.3 times the size and 8 back.
    picture_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(13.f, 1.3f), engine::ScaleTo::create(8.f, 1.f)})));
    addChild(picture_, 1);
    namePlate_ = engine::Sprite::createWithSpriteFrameName("squadCellBg03.png");
    // The plate is centred on the picture's lower edge. The content size leaves out the scale, so
    // the plate stays put while the picture swells.
    namePlate_->setPosition(picture_->getPositionX(), picture_->getPositionY() - picture_->getContentSize().height / 2);
    const std::string name = kt::json::stringAt(kt::json::element(pets::rows(monsterIndex_), 0), "name");
    auto* label = BoFont::createStroke(name.c_str(), pets::kFont, 12, engine::Color3B(255, 255, 255), 1,
                                       engine::Color3B(0, 0, 0));
    label->setName("name");
    label->setPosition(namePlate_->getContentSize().width / 2, namePlate_->getContentSize().height / 2);
    namePlate_->addChild(label);
    addChild(namePlate_, 2);
    // An active skin starts the countdown, which shows the timer box itself. Otherwise the tick is
    // stopped as well as the box hidden, or the next tick would bring the box back.
    if (skin_) {
        glow_->setVisible(true);
        updateTiem();
    } else {
        unschedule(engine::selector(&MonsterSplitsCell::scheduleTime));
        glow_->setVisible(false);
        timerBox_->setVisible(false);
    }
}

void MonsterSplitsCell::updateTiem() {
    // Called once directly so that the time is there at once and not a second later.
    scheduleTime();
    schedule(engine::selector(&MonsterSplitsCell::scheduleTime), 1.f);
}

// One tick of the countdown. Zero seconds left is still shown; only a negative value counts as
// expired.
void MonsterSplitsCell::scheduleTime(float) {
    const int left = ReturnBaseData::instance()->getCountDownSeconds(intAt(pets::at(position_), "skinExpiredTime"));
    if (left < 0) {
        unschedule(engine::selector(&MonsterSplitsCell::scheduleTime));
        timerBox_->setVisible(false);
        // The pet screen may rebuild its pages during bianshenSuccess and let go of this one. The
        // reference keeps the page alive until the effect below has been started on it.
        const engine::RefPtr<MonsterSplitsCell> self(this);
        if (MonsterLayer* screen = MonsterLayer::existing(); screen && screen->isBuilt()) {
            screen->bianshenSuccess(false);
        } else {
            // Without a built pet screen the page redraws itself, now with the plain picture if
            // the record says the skin is over.
            setPetImg();
        }
        showBianshenAnima();
        return;
    }
    timerBox_->setVisible(true);
    timerLabel_->setString(TMStringFromSecondsClockStyle(static_cast<unsigned int>(left)));
}

void MonsterSplitsCell::showBianshenAnima() {
    // A non-null transform_ means the effect is still playing, so a second call neither restarts
    // nor counts it. The callback at its end clears the pointer and allows the next play.
    if (transform_) return;
    ++transformPlays_;
    transform_ = BoFlash::create("weishou_pifu_texiao");
    transform_->setPosition(pageWidth_ / 2 + static_cast<float>(position_) * pageWidth_, viewHeight_ / 2 - 40);
    addChild(transform_, 10);
    transform_->playTo("play");
    transform_->returnFunc(engine::CallFunc::create(this, engine::selector(&MonsterSplitsCell::bianshenAnimaCallBack)),
                           false);
}

void MonsterSplitsCell::bianshenAnimaCallBack() {
    // The pointer is cleared after the removal, so a repeated callback finds null and does
    // nothing.
    if (!transform_) return;
    transform_->removeFromParentAndCleanup(true);
    transform_ = nullptr;
}

void MonsterSplitsCell::Particles() {
    auto* holder = engine::Node::create();
    holder->setName("mixParticles");
    engine::ParticleSystem* particles = engine::ParticleSystem::create("monsterMix.plist");
    particles->setAutoRemoveOnFinish(true);
    // Falls back to the background's centre while there is no picture. The holder's order of 11
    // puts the burst above the skin effect at 10.
    particles->setPosition(picture_ ? picture_->getPosition() : background_->getPosition());
    holder->addChild(particles);
    addChild(holder, 11);
}

// ---- the pages --------------------------------------------------------------------------------

bool MonsterSplitsLayer::init() {
    if (!engine::Layer::init()) return false;
    pages_.clear();
    return true;
}

// Fits the view between the hub bar's upper edge and the squad frame's lower edge. With the bar at
// y 30 and 60 high, the bottom is 60; with the frame at 440 and 40 high, the top is 420, which
// leaves 360. If the bar or the frame is absent, the window's own edge is used, and overlapping
// edges give a height of 0 and not a negative one.
void MonsterSplitsLayer::initMonsterSplitsLayer() {
    const engine::Size win = GameLayer::instance()->winSize;
    float bottom = 0;
    if (ScreenUI* hub = ScreenUI::existing(); hub && hub->getBarBg()) {
        engine::Sprite* bar = hub->getBarBg();
        bottom = bar->getPositionY() + bar->getContentSize().height / 2;
    }
    float top = win.height;
    MonsterLayer* screen = MonsterLayer::existing();
    if (screen) {
        if (auto* frame = dynamic_cast<engine::Sprite*>(screen->getChildByName("squadBg_1.png")))
            top = frame->getPositionY() - frame->getContentSize().height / 2;
    }
    const float height = std::max(0.f, top - bottom);
    view_ = MyScrollView::create(engine::Size(win.width, height), nullptr);
    view_->setName("pages");
    view_->scrollAxis = MyScrollView::kAxisHorizontal;
    view_->itemExtent = win.width;
    view_->itemTotal = pets::count();
    view_->layoutSign = -1;
    view_->setSwallowsTouches(false);
    view_->delegate = this;
    view_->setPosition(0, bottom);
    addChild(view_);
    const int selected = screen ? screen->getSelectedPosition() : 0;
    // This offset only holds until showPage below moves the view to the page kept in GameLayer.
    view_->setContentOffset(engine::Vec2(-static_cast<float>(selected) * win.width, 0), false);
    const int pages = pets::count();
    for (int i = 0; i < pages; ++i) {
        // Position i is at once the record read, the place in the row and the tag in the view.
        engine::RefPtr<MonsterSplitsCell> page(MonsterSplitsCell::create(i, win.width, height));
        if (!page) continue;
        view_->addChild(page, 0, i);
        pages_.push_back(page);
    }
    // The kept page survives a rebuild of this layer. The pet screen is given the same number, so
    // its information matches the page in view.
    const int kept = GameLayer::instance()->get_cover_monsterSlotId();
    showPage(kept);
    if (screen) screen->updatePetInfor(kept);
}

// Jumps without animation: page 3 with an extent of 320 gives the offset -960. currentPage is set
// by hand to match the jump. The position is not checked against the page count, and before the
// view is built the call does nothing.
void MonsterSplitsLayer::showPage(int position) {
    if (!view_) return;
    view_->setContentOffset(engine::Vec2(-static_cast<float>(position) * view_->itemExtent, 0), false);
    view_->currentPage = position;
}

MonsterSplitsCell* MonsterSplitsLayer::pageAt(int position) const {
    return position >= 0 && position < static_cast<int>(pages_.size()) ? pages_[position].get() : nullptr;
}

// The page is stored even when the pet screen is not built yet; only the update of its information
// has to wait for that.
void MonsterSplitsLayer::scrollViewDidScroll(MyScrollView* view) {
    const int page = view->currentPage;
    GameLayer::instance()->set_cover_monsterSlotId(page);
    if (MonsterLayer* screen = MonsterLayer::existing(); screen && screen->isBuilt()) screen->updatePetInfor(page);
}

// Only the middle 0.3 of the background in each direction counts as the picture, which leaves the
// ring around it to the piece test. A hit returns true even if no popup opens, so the caller can
// treat the tap as used.
bool MonsterSplitsLayer::checkCollideByPet(const engine::Vec2& point) {
    for (const auto& page : pages_) {
        engine::Sprite* bg = page->getBackground();
        if (!bg) break;
        if (!centralBox(bg, bg->getContentSize(), 0.3f).containsPoint(point)) continue;
        if (TutorialManager::shared()->getTutState() < kIntroStep) return true;
        MonsterByIntroduce* intro = MonsterByIntroduce::create(page->getListPosition(), page->hasSkin());
        if (intro) ScreenUI::instance()->addGameLayerChild(intro);
        return true;
    }
    return false;
}

// Uses 0.8 of each card's size, so a tap on a card's rim is no hit. The two special pets are dealt
// with first and never reach the fight request.
bool MonsterSplitsLayer::checkClollideByPetSplits(const engine::Vec2& point) {
    for (const auto& page : pages_) {
        const auto& pieces = page->getPieces();
        for (size_t j = 0; j < pieces.size(); ++j) {
            PageOfCard* card = pieces[j];
            if (!centralBox(card, card->getContentSize(), 0.8f).containsPoint(point)) continue;
            const int pet = intAt(pets::at(page->getListPosition()), "monster_index");
            if (pet == kContestPet) {
                if (intAt(ReturnBaseData::instance()->readBaseDataJson(), "enableCrossBattle") != 0)
                    KTCsController::shared()->joinActivity();
                else toastTip(50436);
                return true;
            }
            if (pet == kNoFightPet) {
                toastTip(51037);
                return true;
            }
            ScreenUI* hub = ScreenUI::instance();
            // An old fight screen still in the scene is taken out before instance() is asked for
            // one, and the list index is set before initKeltoWarsLayer runs.
            if (KeltoWarsLayer* old = KeltoWarsLayer::existing(); old && old->getParent())
                old->removeFromParentAndCleanup(true);
            KeltoWarsLayer* wars = KeltoWarsLayer::instance();
            wars->fightListIndex = kPetPieceList;
            wars->initKeltoWarsLayer(0);
            hub->showScreen(wars);
            wars->currentTab = kPetPieceKind;
            wars->listKind = kPetPieceKind;
            // The target is noted before the request goes out, so it is in place when the reply
            // arrives. A tap on the third piece notes and sends piece number 2.
            GameLayer* root = GameLayer::instance();
            root->targetMonster = pet;
            root->targetMonsterSplit = static_cast<int>(j);
            KTServerProtocol::sendProtocol_cl("cl", kPetPieceList, pet, static_cast<int>(j));
            TutorialManager::shared()->clearMask();
            return true;
        }
    }
    return false;
}
