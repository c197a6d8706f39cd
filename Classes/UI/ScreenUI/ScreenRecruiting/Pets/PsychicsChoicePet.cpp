/*
 * Builds the pet chooser of the seat screen and the popup that lists what the pet building's
 * levels give. In the chooser, a tap that did not turn into a drag is matched against the cards
 * above the divider; the hit shows the pet's text and stores its record id. The action button then
 * sends that id with the seat value and squad taken from PsychicsLayer, so nothing is sent while
 * that screen does not exist. Once the pet is placed, the seat screen is rebuilt before the
 * chooser closes. Both popups leave the hub's stack through the same helper in PetRules.
 */
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsChoicePet.h"

#include <algorithm>
#include <cmath>

#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PetRules.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
namespace pets = kt::pets;

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kGreyColour(110, 110, 110);
// Header and text colours in the building popup for levels the building has reached and for those
// still ahead.
const engine::Color3B kReached(180, 51, 0);
const engine::Color3B kNotReached(131, 131, 130);

std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }

// Falls back to squad 0 when no seat screen exists, so the cards can still be built.
int squadShown() {
    PsychicsLayer* seats = PsychicsLayer::existing();
    return seats ? seats->getSquad() : 0;
}

}  // namespace

// ---- grid cell ----------------------------------------------------------------------------------

PsychicsChoicePetCell* PsychicsChoicePetCell::create(int position, float viewWidth, float viewHeight, int squad) {
    // The sizes and the squad are set before initChoicePetCell because it lays out the card from
    // them. A cell that fails is deleted directly, as it has not been handed to the autorelease
    // pool yet.
    auto* c = new PsychicsChoicePetCell();
    c->viewWidth_ = viewWidth;
    c->viewHeight_ = viewHeight;
    c->squad_ = squad;
    if (!c->initChoicePetCell(position)) {
        delete c;
        return nullptr;
    }
    c->autorelease();
    return c;
}

// Whole rows count, even when the last is only partly filled: 7 pets make 3 rows, so with cards
// 100 high and plates 20 high the result is 360.
float PsychicsChoicePetCell::getAllPageHigh(int count, float cardHeight, float plateHeight) {
    return static_cast<float>(PsychicsChoicePet::rowsFor(count)) * (cardHeight + plateHeight);
}

bool PsychicsChoicePetCell::initChoicePetCell(int i) {
    if (!engine::Layer::init()) return false;
    const Json::Value& pet = pets::at(i);
    monsterIndex_ = intAt(pet, "monster_index");
    monsterLevel_ = intAt(pet, "monster_level");
    // Column and row count from 1: position 4 in three columns gives column 2, row 2.
    column_ = i % PsychicsChoicePet::kColumns + 1;
    row_ = i / PsychicsChoicePet::kColumns + 1;
    const bool skin = pets::isSkinActive(pet);
    // This card is built from the static id alone, with an empty record. It stays for a pet that
    // is not born; for a born one it only serves to measure the height before being replaced
    // below.
    card_ = PageOfCard::create(3, 2, Json::Value(), true, monsterIndex_, false, 0, PageOfCard::kNoGroup, true, false,
                               squad_, skin ? 1 : 0);
    if (!card_) return false;
    const float plateW = engine::Sprite::sizeOfFrame("setSquadNameBg.png").width;
    namePlate_ = engine::Sprite::createWithSpriteFrameName("setSquadNameBg.png");
    const float plateH = namePlate_->getContentSize().height;
    const float cardH = card_->getContentSize().height;
    // The three columns sit one plate width apart around the middle of the view: at -plateW, 0 and
    // +plateW. Rows go down from the top by one card plus one plate each.
    const engine::Vec2 at(static_cast<float>(column_ - 1) * plateW + (viewWidth_ / 2 - plateW),
                          viewHeight_ - 0.55f * cardH - static_cast<float>(row_ - 1) * (cardH + plateH));
    if (pets::isBorn(pet)) {
        PageOfCard* own =
            PageOfCard::create(3, 2, pet, true, 0, false, 0, PageOfCard::kNoGroup, true, false, squad_, skin ? 1 : 0);
        // The card made from the player's record takes over before anything is added as a child.
        // If it cannot be made, the plain card stays, without the grey tint.
        if (own) card_ = own;
        if (i == 0) card_->setTutorialTag(100047);
    } else {
        card_->setColor(kGreyColour);
    }
    card_->setTag(i);
    card_->setPosition(at);
    // The frame stays hidden until checkCollideByPet finds a tap on this card.
    if (card_->selectionFrame) card_->selectionFrame->setVisible(false);
    addChild(card_);
    namePlate_->setPosition(at.x, at.y - cardH / 2 - plateH / 2);
    // The name comes from the first static level row, so it is there for pets that are not born as
    // well.
    const std::string name = kt::json::stringAt(element(pets::rows(monsterIndex_), 0), "name");
    auto* label = BoFont::createStroke(name.c_str(), pets::kFont, 12, kWhite, 1, kBlack);
    label->setName("name");
    label->setPosition(namePlate_->getContentSize().width / 2, namePlate_->getContentSize().height / 2);
    namePlate_->addChild(label);
    addChild(namePlate_);
    return true;
}

// ---- chooser -----------------------------------------------------------------------------------

int PsychicsChoicePet::offeredCount() {
    int n = pets::count();
    const Json::Value& config = GameLayer::instance()->onlineConfig;
    // The check on n keeps an empty list at 0 instead of letting it drop to -1.
    if (n > 0 && kt::json::stringAt(config, "0wei") == "off") --n;
    return n;
}

// Looks through all owned records, not just the offered ones, and stops at the first born pet.
bool PsychicsChoicePet::isHadMonsterBorn() {
    for (int i = 0; i < pets::count(); ++i) {
        if (pets::isBorn(pets::at(i))) return true;
    }
    return false;
}

PsychicsChoicePet* PsychicsChoicePet::create() {
    PsychicsChoicePet* c = make();
    // init() only resets the cells and the touch settings; the panel and grid are built here, once
    // make() has returned the instance.
    if (c) c->initPsychicsChoicePet();
    return c;
}

bool PsychicsChoicePet::init() {
    if (!engine::Layer::init()) return false;
    cells_.clear();
    setTouchPriority(0);
    setSwallowsTouches(true);
    return true;
}

void PsychicsChoicePet::initPsychicsChoicePet() {
    setTouchEnabled(true);
    // The opening animation is left out while the tutorial runs.
    panel_ = pets::openPanel(this, "bg_yellow.png", !TutorialManager::shared()->inTut());
    const engine::Size p = panel_->getContentSize();

    TMButton* back = TMButton::buttonWithSpriteFrameName(
        "backButt.png", 0, this, engine::selector(&PsychicsChoicePet::closePsychicsChoicePet), 0.9f);
    back->setName("back");
    back->setPosition(0.8f * p.width, p.height - 25);
    panel_->addChild(back);
    auto* title = BoFont::createStroke(tip(51370).c_str(), pets::kFont, 17.5f, kWhite, 1, kBlack);
    title->setPosition(p.width / 2, p.height / 2 + 0.4f * p.height);
    panel_->addChild(title);
    divider_ = engine::Sprite::createWithSpriteFrameName("smeltLine.png");
    divider_->setScale(0.87f);
    divider_->setPosition(p.width / 2, p.height / 2);
    panel_->addChild(divider_);
    heading_ = BoFont::createStroke(tip(51219).c_str(), pets::kFont, 14.4f, kWhite, 1, kBlack);
    heading_->setAnchorPoint(engine::Vec2(0, 0.5f));
    heading_->setPosition(p.width / 2 - 0.4f * p.width, p.height / 2 - 20);
    panel_->addChild(heading_);
    // The text wraps at 80% of the panel width. Its top left corner is the anchor, so a longer
    // effect text grows downwards and the first line stays put under the heading.
    description_ = engine::LabelTTF::create(tip(51221), pets::kFont, 12, engine::Size(0.8f * p.width, 0),
                                            engine::TextHAlignment::Left);
    description_->setName("description");
    description_->setColor(kBlack);
    description_->setAnchorPoint(engine::Vec2(0, 1));
    description_->setPosition(heading_->getPositionX(), heading_->getPositionY() - 12);
    panel_->addChild(description_);

    // The grid gets the space between the panel's middle and the title. The lower bound of 0
    // avoids a negative view height when the title leaves no room.
    const float viewH = std::max(0.f, title->getPositionY() - title->getContentSize().height - p.height / 2);
    view_ = MyScrollView::create(engine::Size(p.width, viewH), nullptr);
    view_->setName("grid");
    view_->scrollAxis = MyScrollView::kAxisVertical;
    view_->layoutSign = 1;
    // The view does not keep touches to itself, because the chooser does its own hit test on the
    // cards when a touch ends.
    view_->setSwallowsTouches(false);
    view_->setPosition(0, p.height / 2);
    panel_->addChild(view_);
    const int n = offeredCount();
    const int squad = squadShown();
    for (int i = 0; i < n; ++i) {
        // The position doubles as the child tag. A cell that cannot be made is skipped, so an
        // index in cells_ can differ from the list position; the tap code therefore looks the pet
        // up by its static id.
        engine::RefPtr<PsychicsChoicePetCell> cell(PsychicsChoicePetCell::create(i, p.width, viewH, squad));
        if (!cell) continue;
        view_->addChild(cell, 0, i);
        cells_.push_back(cell);
    }
    // Rows rounded up, so a last row of one or two pets is still reachable; none without pets.
    const int rows = rowsFor(n);
    view_->itemTotal = rows;
    // One scroll step is the height of one row: the total height divided by the rows, such as 360
    // / 3 = 120. The test for rows and cells guards both the division and the use of the first
    // card.
    if (rows > 0 && !cells_.empty()) {
        const PageOfCard* card = cells_.front()->getCard();
        const float plateH = engine::Sprite::sizeOfFrame("setSquadNameBg.png").height;
        view_->itemExtent =
            PsychicsChoicePetCell::getAllPageHigh(n, card->getContentSize().height, plateH) / static_cast<float>(rows);
    }

    // The button offers a change when the chosen seat already holds a pet of the shown squad, and
    // a call when it is empty or no seat screen exists. openChooser must therefore set the chosen
    // seat before it creates this popup.
    PsychicsLayer* seats = PsychicsLayer::existing();
    const bool filled = seats && seats->checkThePageHavePet(seats->getChosenSeat()) >= 0;
    const char* frame = filled ? "changeButt.png" : "callButt.png";
    action_ =
        TMButton::buttonWithSpriteFrameName(frame, 0, this, engine::selector(&PsychicsChoicePet::callButtDown), 0.9f);
    action_->setName(frame);
    action_->setTutorialTag(100048);
    action_->setPosition(p.width / 2, 0.8f * action_->getContentSize().height);
    panel_->addChild(action_);
    // Set last, since ccTouchEnded uses the divider and the cells and ignores touches until this
    // is true.
    built_ = true;
}

bool PsychicsChoicePet::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    tap_.began(touch);
    const int step = TutorialManager::shared()->getTutState();
    // During these two tutorial steps a touch outside the panel does not close the chooser.
    const bool tutorialHolds = TutorialManager::shared()->inTut() && (step == 71 || step == 72);
    if (!panel_->worldBoundingBox().containsPoint(tap_.start) && !tutorialHolds) {
        closePsychicsChoicePet();
        return true;
    }
    // The touch is claimed inside and outside the panel, so the moved and ended calls follow.
    return true;
}

void PsychicsChoicePet::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) { tap_.movedBy(touch); }

void PsychicsChoicePet::ccTouchEnded(engine::Touch* touch, engine::TouchEvent*) {
    // A drag is a scroll of the grid and must not pick a card.
    if (tap_.moved || !built_) return;
    const engine::Vec2 p = touch->getLocation();
    // Cards scrolled below the divider still have bounding boxes there, behind the description and
    // the button. Comparing in world space keeps touches in that lower half from choosing them.
    const float dividerY = divider_->getParent()->convertToWorldSpace(divider_->getPosition()).y;
    if (p.y > dividerY) checkCollideByPet(p);
}

// A single pass updates the frames of all cards: the first card containing the point gets its
// frame shown, the others get theirs hidden. It goes on after the hit so that the previous choice
// loses its frame.
bool PsychicsChoicePet::checkCollideByPet(const engine::Vec2& point) {
    bool hit = false;
    for (size_t i = 0; i < cells_.size(); ++i) {
        PageOfCard* card = cells_[i]->getCard();
        if (!card) break;
        const bool inside = !hit && card->worldBoundingBox().containsPoint(point);
        if (card->selectionFrame) card->selectionFrame->setVisible(inside);
        if (!inside) continue;
        hit = true;
        const int index = cells_[i]->getMonsterIndex();
        showPetIntroduce(index, cells_[i]->getMonsterLevel());
        if (i == 0) TutorialManager::shared()->currentStateDone();
        // What is kept is the id of the player's own record, which the server request needs, not
        // the static pet id the cell carries.
        chosenId_ = intAt(pets::at(pets::positionOf(index)), "monster_id");
    }
    return hit;
}

// A pet with a level shows the effect of that level, where level 1 is row 0. A pet at level 0 has
// no such row and shows the static description of row 1 instead.
void PsychicsChoicePet::showPetIntroduce(int monsterIndex, int level) {
    if (level > 0) {
        const Json::Value& pet = pets::at(pets::positionOf(monsterIndex));
        description_->setString(pets::effectText(monsterIndex, level - 1, pets::isSkinActive(pet)).c_str());
    } else {
        description_->setString(kt::json::stringAt(element(pets::rows(monsterIndex), 1), "description").c_str());
    }
}

void PsychicsChoicePet::callButtDown(engine::Object*) {
    TMSound::shared()->playEffect("sound/otherSound/os_1.mp3");
    // With no born pet at all, the alert offers the way to the pet screen, handled in
    // AlertViewButtDown. With nothing chosen yet, the button does nothing.
    if (!isHadMonsterBorn()) {
        lastAlert_ = MyAlertView::openMyAlertView("title", tip(50027).c_str(), this, "sure", "cancel");
        return;
    }
    if (chosenId_ == 0) return;
    for (int i = 0; i < pets::count(); ++i) {
        const Json::Value& pet = pets::at(i);
        // The chosen id must still belong to a born pet; tapping a card that is not born stores
        // its id too, but then the loop ends without sending.
        if (intAt(pet, "monster_id") != chosenId_ || !pets::isBorn(pet)) continue;
        PsychicsLayer* seats = PsychicsLayer::existing();
        if (!seats) return;
        const int page = GameLayer::instance()->get_cover_psychicsSlotId();
        // Turns the zero-based page into the value the server uses, for instance page 0 into 1 and
        // the first extra seat into 101.
        const int value = PsychicsLayer::seatValueOfPage(page, seats->getSeats(), seats->getExtras());
        TutorialManager::shared()->clearMask();
        // The placement is stored before the request goes out, with the same pet, seat value and
        // squad, so it is in place when the answer arrives.
        ReturnUpdateSplitsData::shared()->keepPlacement(chosenId_, value, seats->getSquad());
        KTServerProtocol::sendProtocol_pp("pp", chosenId_, value, seats->getSquad());
        return;
    }
}

void PsychicsChoicePet::AlertViewButtDown(MyAlertView* alert) {
    if (alert->alertTag != "title" || alert->pressedTag != 0) return;
    // Closing takes the popup off its parent, which may drop the last reference; this one keeps it
    // alive until the method returns.
    const engine::RefPtr<PsychicsChoicePet> self(this);
    closePsychicsChoicePet();
    if (ScreenUI* hub = ScreenUI::existing()) hub->monsterButtDown();
}

void PsychicsChoicePet::returnPetOnSquadSuccess() {
    const engine::RefPtr<PsychicsChoicePet> self(this);
    // The seat screen is rebuilt first, so the new pet is already on its page when the popup goes.
    // A screen that was never built is left alone.
    if (PsychicsLayer* seats = PsychicsLayer::existing(); seats && seats->isBuilt()) seats->rebuild();
    closePsychicsChoicePet();
}

void PsychicsChoicePet::closePsychicsChoicePet(engine::Object*) { pets::leavePopupStack(this); }

// ---- the pet building's levels ------------------------------------------------------------------

bool PsychicsIntroduce::init(int level) {
    if (!engine::Layer::init()) return false;
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    panel_ = pets::openPanel(this, "bg_yellow.png", true);
    const engine::Size p = panel_->getContentSize();
    TMButton* back = TMButton::buttonWithSpriteFrameName("backButt.png", 0, this,
                                                         engine::selector(&PsychicsIntroduce::closeShowBg), 0.9f);
    back->setPosition(0.8f * p.width, p.height - 25);
    panel_->addChild(back);
    auto* title = engine::LabelTTF::create(tip(51224), pets::kFont, 15.6f);
    title->setColor(engine::Color3B(47, 17, 3));
    title->setPosition(p.width / 2, p.height - 31.2f);
    panel_->addChild(title);

    const Json::Value& rows = KTStatic::shared()->getBuildingJson(pets::kPetHouse);
    // The running top edge of the next block; each header and body lowers it by its own height,
    // plus a gap of 5 after the body.
    float y = title->getPositionY() - title->getContentSize().height;
    auto block = [&](int levelNumber, const std::string& text, const engine::Color3B& colour) {
        auto* header =
            engine::LabelTTF::create(TMStringFromFormat(tip(51226), {std::to_string(levelNumber)}), pets::kFont, 14.4f);
        header->setColor(colour);
        header->setAnchorPoint(engine::Vec2(0, 1));
        header->setPosition(20, y);
        panel_->addChild(header);
        y -= header->getContentSize().height;
        // The wrapped height is only known once the label exists, so the next position is taken
        // from its measured size.
        auto* body = engine::LabelTTF::create(text, pets::kFont, 10.8f, engine::Size(0.8f * p.width, 0),
                                              engine::TextHAlignment::Left);
        body->setColor(colour);
        body->setAnchorPoint(engine::Vec2(0, 1));
        body->setPosition(20, y);
        panel_->addChild(body);
        y -= body->getContentSize().height + 5;
        headers_.push_back(header);
        texts_.push_back(body);
    };
    // Level 1 has its text among the tips and counts as reached whatever level was passed in.
    block(1, tip(51225), kReached);
    // Row q describes what level q + 2 gives. With 3 rows and a building at level 2, row 0 becomes
    // level 2 in the reached colour and row 1 becomes level 3 in grey; the last row is not listed.
    for (int q = 0; q + 2 <= kt::json::size(rows); ++q) {
        block(q + 2, kt::json::stringAt(element(rows, q), "description"), q + 2 <= level ? kReached : kNotReached);
    }
    TMButton* close = TMButton::buttonWithSpriteFrameName("publicCloseButt.png", 0, this,
                                                          engine::selector(&PsychicsIntroduce::closeShowBg), 0.9f);
    close->setName("close");
    close->setPosition(p.width / 2, close->getContentSize().height);
    panel_->addChild(close);
    return true;
}

bool PsychicsIntroduce::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    // A touch outside the panel closes the popup, and the touch is still claimed so that it does
    // not go on to the screen below.
    if (!panel_->worldBoundingBox().containsPoint(touch->getLocation())) closeShowBg();
    return true;
}

void PsychicsIntroduce::closeShowBg(engine::Object*) {
    TMSound::shared()->playEffect("sound/otherSound/os_1.mp3");
    pets::leavePopupStack(this);
}
