/*
 * Lets the player choose a pet for one seat of a squad: a scrolling grid of pets over a divider,
 * the description of the tapped one below it, and a button to confirm. create gives only a bare
 * layer, and initWorldWarPVPPetChoice must follow to build the contents. A tap is matched against
 * the cells by position and leaves its result in chosenPetId, which callButtDown sends to the
 * server with the seat and group from the shared model. When the server's agreement is announced,
 * returnPetOnSquadSuccess updates the local pet list, refreshes the squad editor and closes the
 * popup.
 */
#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPVPPetChoice.h"

#include <cmath>
#include <string>

#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPVPSquadLayer.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PetRules.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::raids::kBlack;
using kt::raids::kFont;
using kt::raids::kWhite;

namespace {

constexpr int kTipTitle = 51370;
constexpr int kTipHeading = 51219;
constexpr int kTipFirstText = 51221;
constexpr int kTipNoPet = 50027;
// Movement in one event beyond this, on either axis, turns the touch into a drag: a step of (1, 2)
// is still a tap, (0, 3) is not.
constexpr float kMoveLimit = 2;

ReturnWorldWarPVPData* model() { return ReturnWorldWarPVPData::shared(); }
// Each group has its own seat field on a pet, so group 2 reads and writes "monster_pos2". A pet
// can thus hold a seat in one group without affecting another.
std::string posKey() { return "monster_pos" + std::to_string(model()->currentGroup); }

// An unborn pet is drawn from a null value instead of its own data, so monsterIndex alone says
// whose face it is. The skin test still looks at the real entry.
PageOfCard* petFace(int monsterIndex, const Json::Value& pet) {
    const bool skin = kt::pets::isSkinActive(pet);
    const Json::Value& from = kt::pets::isBorn(pet) ? pet : Json::Value::nullSingleton();
    return PageOfCard::create(3, 2, from, true, monsterIndex, false, 0, model()->currentGroup, true, false, -1,
                              skin ? 1 : 0);
}

}  // namespace

// ---- a cell ------------------------------------------------------------------------------

bool WorldWarPVPPetChoiceCell::initChoicePetCell(int at, int col) {
    if (!engine::Layer::init()) return false;
    // Index in the pet list, also used as the face's tag below. Keep the two equal, since face()
    // looks the child up by this number.
    position = at;
    const Json::Value& pet = kt::pets::at(at);
    monsterIndex = intAt(pet, "monster_index");
    monsterLevel = intAt(pet, "monster_level");
    column = col;
    // Rows count from 1 with three cells in each: positions 0 to 2 are row 1, and position 7 is
    // row 3. The column comes from the caller, also counted from 1.
    row = at / 3 + 1;
    // Born pets show their own coloured face; unborn ones a grey face of the static pet.
    PageOfCard* face = petFace(monsterIndex, pet);
    if (monsterLevel < 1) face->setColor(engine::Color3B(110, 110, 110));
    face->setTag(at);
    face->setName("face");
    addChild(face);
    namePlate = engine::Sprite::createWithSpriteFrameName("setSquadNameBg.png");
    // The cell's origin is the centre of the face, so half of each height puts the plate directly
    // beneath it.
    namePlate->setPosition(0, -face->getContentSize().height / 2 - namePlate->getContentSize().height / 2);
    addChild(namePlate);
    const std::string name = kt::json::stringAt(element(KTStatic::shared()->getPetJson(monsterIndex), 0), "name");
    nameLabel = BoFont::createStroke(name.c_str(), kFont, 12, kWhite, 1, kBlack);
    nameLabel->setName("name");
    nameLabel->setPosition(namePlate->getPosition());
    addChild(nameLabel);
    return true;
}

// Gives null when no such child exists, for instance before initChoicePetCell has run; the callers
// test for that.
PageOfCard* WorldWarPVPPetChoiceCell::face() const { return dynamic_cast<PageOfCard*>(getChildByTag(position)); }

// ---- the popup ---------------------------------------------------------------------------

WorldWarPVPPetChoice* WorldWarPVPPetChoice::create() {
    auto* popup = new WorldWarPVPPetChoice();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

WorldWarPVPPetChoice::~WorldWarPVPPetChoice() = default;

bool WorldWarPVPPetChoice::init() {
    if (!engine::Layer::init()) return false;
    introNode = nullptr;
    return true;
}

// Observes the server's answer only while on stage. The registration is undone in onExit with the
// same message and method.
void WorldWarPVPPetChoice::onEnter() {
    engine::Layer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kWorldWarPetSeated, this,
                                                 &WorldWarPVPPetChoice::returnPetOnSquadSuccess);
}

void WorldWarPVPPetChoice::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kWorldWarPetSeated, this,
                                                   &WorldWarPVPPetChoice::returnPetOnSquadSuccess);
    engine::Layer::onExit();
}

void WorldWarPVPPetChoice::registerWithTouchDispatcher() {
    // Swallows touches. As ccTouchBegan accepts whatever it is given, a touch that gets here goes
    // no further to targets behind the popup.
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

// Builds the whole content around the centre of the panel, so the pieces are placed relative to
// it. owner is the editor to refresh once a pet has been seated, and may be null.
void WorldWarPVPPetChoice::initWorldWarPVPPetChoice(WorldWarPVPSquadLayer* owner) {
    setTouchEnabled(true);
    editor = owner;
    panel = kt::pets::openPanel(this, "bg_yellow.png", true);
    const engine::Size ps = panel->getContentSize();
    const engine::Vec2 centre = panel->getPosition();
    TMButton* close = TMButton::buttonWithSpriteName(
        "backButt.png", 0, this, engine::selector(&WorldWarPVPPetChoice::closeWorldWarPVPPetChoice), 0.9f);
    close->setName("close");
    close->setPosition(centre.x + ps.width / 2 - 15, centre.y + ps.height / 2 - 15);
    addChild(close, 3);
    engine::LabelTTF* title = BoFont::createStroke(kt::raids::tip(kTipTitle).c_str(), kFont, 17.5f, kWhite, 1, kBlack);
    title->setPosition(centre.x, centre.y + 0.4f * ps.height);
    addChild(title, 2);
    divider = engine::Sprite::create("smeltLine.png");
    divider->setScale(0.87f);
    divider->setPosition(centre);
    addChild(divider, 2);
    const float left = centre.x - 0.4f * ps.width;
    introHeading = BoFont::createStroke(kt::raids::tip(kTipHeading).c_str(), kFont, 14.4f, kWhite, 1, kBlack);
    introHeading->setAnchorPoint(engine::Vec2(0, 1));
    introHeading->setPosition(left, centre.y - 8);
    addChild(introHeading, 2);
    introText = engine::LabelTTF::create(kt::raids::tip(kTipFirstText), kFont, 12, engine::Size(0.8f * ps.width, 0),
                                         engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    introText->setName("introduction");
    introText->setAnchorPoint(engine::Vec2(0, 1));
    introText->setPosition(left, introHeading->getPositionY() - introHeading->getContentSize().height - 4);
    addChild(introText, 2);

    const float viewTop = title->getPositionY() - title->getContentSize().height / 2;
    // The list fills the space between the title's lower edge and the divider at the panel's
    // centre: 560 over 400 gives a height of 160. The max keeps the height from going negative on
    // a low panel.
    const engine::Size view(ps.width, std::max(0.f, viewTop - centre.y));
    scrollView = MyScrollView::create(view, nullptr);
    scrollView->setName("pets");
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    scrollView->layoutSign = 1;
    scrollView->noSnap = true;
    // The list has to let touches through, because picking a pet is done by this layer's own touch
    // methods and not by the cells.
    scrollView->setIsSwallowTouch(false);
    scrollView->setPosition(centre.x - ps.width / 2, centre.y);
    addChild(scrollView, 2);
    const float plateW = engine::Sprite::sizeOfFrame("setSquadNameBg.png").width;
    const float plateH = engine::Sprite::sizeOfFrame("setSquadNameBg.png").height;
    const int n = kt::pets::count();
    float faceH = 0;
    for (int i = 0; i < n; ++i) {
        // Cycles through 1, 2, 3 as i rises: 0 gives 1, 2 gives 3, and 3 starts the next row at 1.
        columnCounter = (i == 0 || i % 3 == 0) ? 1 : columnCounter + 1;
        auto cell = engine::adopt(new WorldWarPVPPetChoiceCell());
        cell->initChoicePetCell(i, columnCounter);
        // Measured from the finished cell because y below depends on it. A cell without a face
        // reuses the height of the one before.
        if (PageOfCard* f = cell->face()) faceH = f->getContentSize().height;
        // Column 2 sits in the middle, with columns 1 and 3 one plate width to either side, so
        // neighbouring name plates meet edge to edge.
        const float x = view.width / 2 + plateW * static_cast<float>(columnCounter - 2);
        // Rows run down from the top of the view. With a view 300 high, faces of 80 and plates of
        // 20, row 1 is centred at 256 and row 2 at 156.
        const float y = view.height - 0.55f * faceH - (faceH + plateH) * static_cast<float>(cell->row - 1);
        cell->setPosition(x, y);
        scrollView->addChild(cell.get());
        // Kept in a list as well as in the scroll view, so that checkCollideByPet can go through
        // the cells directly.
        cells.push_back(cell);
    }
    // Rounds up, so 7 pets need 3 rows. With no pets the scroll extent is 0.
    const int rows = (n + 2) / 3;
    scrollView->itemExtent = static_cast<float>(rows) * (faceH + plateH);
    scrollView->itemTotal = 1;

    // Chooses only the button's picture, change or call; both send the same request.
    const bool seated = model()->checkThePageHavePet(model()->currentPetPage);
    TMButton* call = TMButton::buttonWithSpriteFrameName(seated ? "changeButt.png" : "callButt.png", 0, this,
                                                         engine::selector(&WorldWarPVPPetChoice::callButtDown), 0.9f);
    call->setName("call");
    call->setPosition(centre.x, centre.y - ps.height / 2 + call->getContentSize().height / 2 + 8);
    addChild(call, 3);
    callButton = call;
}

void WorldWarPVPPetChoice::closeWorldWarPVPPetChoice(engine::Object*) {
    // Leaving the stack may drop the last reference to this popup. The local one keeps it alive
    // until the method returns, and methods that close the popup along the way take one of their
    // own for the same reason.
    const engine::RefPtr<WorldWarPVPPetChoice> self(this);
    kt::pets::leavePopupStack(this);
}

bool WorldWarPVPPetChoice::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    touchPoint = touch->getLocation();
    moved = false;
    // A touch outside the panel closes the popup at once, on the press and not on release. The
    // popup may be gone after this call, so no member is used beyond it.
    if (panel && !panel->worldBoundingBox().containsPoint(touchPoint)) closeWorldWarPVPPetChoice();
    return true;
}

void WorldWarPVPPetChoice::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    const engine::Vec2 d = touch->getDelta();
    if (std::fabs(d.x) > kMoveLimit || std::fabs(d.y) > kMoveLimit) moved = true;
}

void WorldWarPVPPetChoice::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    if (moved || !divider) return;
    // Only the part above the divider holds pets, so a touch on the description or the lower
    // button leaves the selection alone. The test uses the point where the touch began.
    if (touchPoint.y > divider->convertToWorldSpaceAR(engine::Vec2(0, 0)).y) checkCollideByPet();
}

void WorldWarPVPPetChoice::checkCollideByPet() {
    bool hit = false;
    for (const auto& cell : cells) {
        PageOfCard* face = cell->face();
        if (!face) continue;
        // The first face under the point wins. Once hit is set the remaining cells count as
        // missed, which also hides their frames, so one pass both marks the new choice and clears
        // the old one.
        const bool inside = !hit && face->worldBoundingBox().containsPoint(touchPoint);
        if (face->selectionFrame) face->selectionFrame->setVisible(inside);
        if (!inside) continue;
        hit = true;
        showPetIntroduce(cell->monsterIndex, cell->monsterLevel);
        // The request needs monster_id, while the cell knows only monsterIndex, so the pet is
        // looked up again in the list.
        chosenPetId = intAt(kt::pets::at(kt::pets::positionOf(cell->monsterIndex)), "monster_id");
    }
}

void WorldWarPVPPetChoice::showPetIntroduce(int monsterIndex, int level) {
    if (introNode) introNode->removeFromParentAndCleanup(true);
    introNode = engine::Node::create();
    addChild(introNode);
    // A level beyond the table shows the pet's first row's description.
    if (level >= 1 && level - 1 < kt::pets::rowCount(monsterIndex)) {
        const Json::Value& pet = kt::pets::at(kt::pets::positionOf(monsterIndex));
        introText->setString(kt::pets::effectText(monsterIndex, level - 1, kt::pets::isSkinActive(pet)));
    } else {
        // An unborn pet shows row 1 when there are at least two rows, and row 0 otherwise. A level
        // past the end of the table takes row 0.
        const int row = level >= 1 || kt::pets::rowCount(monsterIndex) < 2 ? 0 : 1;
        introText->setString(kt::json::stringAt(element(kt::pets::rows(monsterIndex), row), "description"));
    }
}

bool WorldWarPVPPetChoice::isHadMonsterBorn() {
    for (int i = 0; i < kt::pets::count(); ++i)
        if (intAt(kt::pets::at(i), "monster_level") > 0) return true;
    return false;
}

void WorldWarPVPPetChoice::callButtDown(engine::Object*) {
    kt::raids::playClick();
    // With no born pet there is nothing to seat, so the player is asked instead whether to go to
    // the pets; AlertViewButtDown handles the answer.
    if (!isHadMonsterBorn()) {
        MyAlertView::openMyAlertView(kNoPetTag, kt::raids::tip(kTipNoPet).c_str(), this, "sure", "cancel");
        return;
    }
    for (int i = 0; i < kt::pets::count(); ++i) {
        const Json::Value& pet = kt::pets::at(i);
        // Lets only the chosen pet through, and only if it is in the list with a level above 0.
        // With nothing chosen, or an unborn pet chosen, the loop ends without a request and the
        // popup stays open.
        if (chosenPetId == 0 || intAt(pet, "monster_id") != chosenPetId || intAt(pet, "monster_level") <= 0) continue;
        // The model works in pages but the server is told a seat, hence seatOfPage. The popup
        // stays open until the answer arrives.
        KTServerProtocol::sendProtocol_pp("pp", chosenPetId, model()->seatOfPage(model()->currentPetPage),
                                          model()->currentGroup);
        return;
    }
}

void WorldWarPVPPetChoice::AlertViewButtDown(MyAlertView* alert) {
    // Goes on only for button 0 of the no-pet alert. The popup is closed before the hub is told to
    // open the next screen.
    if (!alert || alert->pressedTag != 0 || alert->alertTag != kNoPetTag) return;
    const engine::RefPtr<WorldWarPVPPetChoice> self(this);
    closeWorldWarPVPPetChoice();
    if (ScreenUI* hub = ScreenUI::existing()) hub->monsterButtDown();
}

void WorldWarPVPPetChoice::returnPetOnSquadSuccess(engine::Object*) {
    // Closing at the end may release this popup, while the editor and the pet list are handled
    // before that point.
    const engine::RefPtr<WorldWarPVPPetChoice> self(this);
    const int seat = model()->seatOfPage(model()->currentPetPage);
    const std::string key = posKey();
    ReturnBaseData* base = ReturnBaseData::instance();
    if (kt::json::member(base->baseDataJson.read(), "monsterListJson").isArray()) {
        Json::Value& pets = base->baseDataJson.editMember("monsterListJson");
        for (Json::Value& pet : pets) {
            // The seat is emptied before the chosen pet takes it. In the other order this loop
            // could find the newly seated pet and clear it again. If pet A holds seat 2 and B is
            // chosen, A goes to 0 and B to 2; choosing A again sets it to 0 and back to 2.
            if (intAt(pet, key.c_str()) == seat) {
                pet[key] = 0;
                break;
            }
        }
        for (Json::Value& pet : pets)
            if (intAt(pet, "monster_id") == chosenPetId) pet[key] = seat;
    }
    // Comes after the list has been changed, so the editor is refreshed with the new seat already
    // stored.
    if (editor) editor->updatePageWithHeroUp();
    closeWorldWarPVPPetChoice();
}
