/*
 * Runs the recruiting screen: four houses to draw from, two continuous draw buttons and a strip of
 * recent results. A press checks card room, house status and money, then sends a request; the
 * result comes back later as a bus message that the layer observes only while it is entered. Each
 * result handler first writes the new house status to ReturnBaseData and then rebuilds the house
 * panel, because the panel reads its status from there. A single result goes on to fly a card or
 * fragment into the strip, and its landing frees the houses for the next press.
 */
#include "Classes/UI/ScreenUI/ScreenRecruiting/RecruitingLayer.h"

#include <cmath>
#include <string>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ContiniousRecruitingLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/RecruitingFragmentTile.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/RecruitingSlotLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnHRData.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

// The arrays below are indexed by house number, 0 to 3, the same number the house buttons carry as
// their tag.
constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kStarRange[] = {"1~2", "1~3", "2~4", "3~5"};
constexpr int kHouseTutorialTag[] = {100003, 100004, 100005, 100006};
// One fixed title per house.
constexpr const char* kHouseTitle[] = {"Novice", "Adept", "Veteran", "Master"};
// The layering counts on this order: house panel at 1, strip and fixed controls at 3, drawn cards
// one above them at 4, the enlarged card at 10.
constexpr int kStripZ = 3;

// A plain pointer that owns nothing. It is set in onEnter and cleared in onExit and in the
// destructor, so current() gives null while no house is entered.
RecruitingLayer* gCurrentHouse = nullptr;

engine::Size win() { return engine::Director::shared()->getWinSize(); }
int heroStar(int type) { return KTStatic::shared()->getCardJsonByInt(2, type, "star"); }

PageOfCard* smallFace(const Json::Value& card) {
    return PageOfCard::create(2, 2, card, false, 0, false, 0, PageOfCard::kNoGroup, true, false, -1, 0);
}

}  // namespace

// Gives null when init fails. Otherwise the layer is autoreleased, so the caller has to add it to
// a parent or retain it.
RecruitingLayer* RecruitingLayer::create() {
    auto* layer = new RecruitingLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

RecruitingLayer* RecruitingLayer::current() { return gCurrentHouse; }

RecruitingLayer::~RecruitingLayer() {
    // The comparison matters when a second layer has entered meanwhile: the old one going away
    // must not wipe the pointer to the new one.
    if (gCurrentHouse == this) gCurrentHouse = nullptr;
}

// Builds the fixed parts once and leaves the houses to refreshHrs, which runs again after every
// result. The positions hang on the top bar and the stage, and each has a fallback to the frame
// size if that node is absent.
bool RecruitingLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/Recruiting.plist");
    _drawBg(BG_STYLE_3);
    _drawCloseBtn();
    _drawCurtain(false);
    // The confirmations are kept per layer, so a newly created screen asks again before its first
    // paid draws.
    continuousConfirmed[0] = continuousConfirmed[1] = false;
    askBeforePaidDraw = true;
    const Frame f = frame();
    const float barY = topBar ? topBar->getPositionY() : f.h;
    const float barH = topBar ? topBar->getContentSize().height : 0.f;

    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("recruitingName.png");
    title->setPosition(0.7f * title->getContentSize().width, barY - barH / 2 - title->getContentSize().height / 2);
    addChild(title, kStripZ);

    cardStrip = engine::Sprite::createWithSpriteFrameName("recruitingHeadsBg.png");
    const float bgY = stage ? stage->getPositionY() : f.h / 2;
    const float bgH = stage ? stage->getContentSize().height : f.h;
    // With centred anchors this puts the strip's top edge one seventh of the stage height above
    // the stage's bottom edge: for a stage 126 high, 18 above it.
    cardStrip->setPosition(topBar ? topBar->getPositionX() : f.w / 2,
                           bgY + bgH * 18 / 126 - bgH / 2 - cardStrip->getContentSize().height / 2);
    cardStrip->setName("strip");
    addChild(cardStrip, kStripZ);
    hint = engine::Sprite::createWithSpriteFrameName("recruiting_hint.png");
    hint->setPosition(cardStrip->getContentSize().width / 2, cardStrip->getContentSize().height / 2);
    cardStrip->addChild(hint);

    KTAttributeControl* silver = KTAttributeControl::createWithAttr(3, engine::Color3B{255, 255, 255});
    silver->setPosition(f.w * 3 / 5, barY - silver->getContentSize().height / 2 - 20);
    addChild(silver, kStripZ);
    KTAttributeControl* gold = KTAttributeControl::createWithAttr(4, engine::Color3B{255, 255, 255});
    gold->setPosition(silver->getPositionX(), silver->getPositionY() - 20);
    addChild(gold, kStripZ);

    const char* frames[] = {"baiwan_recruiting.png", "qianwan_recruiting.png"};
    for (int kind = 0; kind < 2; ++kind) {
        TMButton* b = TMButton::buttonWithSpriteFrameName(
            frames[kind], 0, this, engine::selector(&RecruitingLayer::onMultyRecruitBtnClicked), 0.9f);
        // The tag is the kind of continuous draw, 0 or 1, which onMultyRecruitBtnClicked reads
        // back.
        b->setTag(kind);
        b->setName(kind == 0 ? "million" : "tenMillion");
        // Kind 0 is anchored at its bottom right corner and kind 1 at its top right, so they grow
        // away from each other. On a screen 520 high with a proportion below 1.7, kind 0 starts at
        // 208 and kind 1 hangs down from 200, leaving a gap of 8.
        b->setAnchorPoint(engine::Vec2(1, kind == 0 ? 0.f : 1.f));
        const float y =
            kind == 1 ? f.h / 2.6f : (GameLayer::instance()->getScreenProportion() >= 1.7f ? f.h / 2.3f : f.h / 2.5f);
        b->setPosition(f.w, y);
        addChild(b, kStripZ);
        continuousButtons[kind] = b;
    }
    housePanel = engine::Node::create();
    housePanel->setName("houses");
    addChild(housePanel, 1);
    // Needs housePanel to exist already, since it starts by emptying it.
    refreshHrs();
    return true;
}

void RecruitingLayer::onEnter() {
    KTLayer::onEnter();
    gCurrentHouse = this;
    TMMessageManager* bus = TMMessageManager::shared();
    // Each registration here has its matching removal in onExit; the pair must stay in step, or a
    // layer that has left the screen would still be called with results.
    bus->registerObserver(kt::msg::kSingleDrawRead, this, &RecruitingLayer::recruitResult);
    bus->registerObserver(kt::msg::kContinuousDrawRead, this, &RecruitingLayer::recruitResultBW);
    bus->postMessage(kt::msg::kRecruitingEntered);
}

void RecruitingLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kSingleDrawRead, this, &RecruitingLayer::recruitResult);
    bus->unregisterObserver(kt::msg::kContinuousDrawRead, this, &RecruitingLayer::recruitResultBW);
    bus->postMessage(kt::msg::kRecruitingLeft);
    if (gCurrentHouse == this) gCurrentHouse = nullptr;
    KTLayer::onExit();
}

bool RecruitingLayer::freeDrawsLeft() const {
    // The comparison is strict: with a limit of 3, counts 0, 1 and 2 still leave a free draw and a
    // count of 3 does not.
    return ReturnBaseData::instance()->getvipFreeHGCount() < KTStatic::shared()->getConfigData("freeSuperHR");
}

// ---- the house panel ------------------------------------------------------------------------

void RecruitingLayer::refreshHrs() {
    housePanel->removeAllChildrenWithCleanup(true);
    const Json::Value hr = ReturnBaseData::instance()->getRecruitingHouseData();
    // House 0 is open whatever the record says; only the other three have a stored status.
    houseStatus[0] = 1;
    houseStatus[1] = kt::json::intAt(hr, "two");
    houseStatus[2] = kt::json::intAt(hr, "three");
    houseStatus[3] = kt::json::intAt(hr, "four");
    const Json::Value& prices = kt::json::member(KTStatic::shared()->getConfigJson("HR"), "silver");
    for (int i = 0; i < kHouses; ++i) silverPrice[i] = kt::json::toInt(kt::json::element(prices, i));
    const bool free = freeDrawsLeft();
    const float w = win().width, h = win().height;

    for (int i = 0; i < kHouses; ++i) {
        const bool open = houseStatus[i] == 1;
        // Houses 0 and 3 stand on the left, 1 and 2 on the right, with 0 and 1 in the upper row,
        // so the order runs round the screen: upper left, upper right, lower right, lower left.
        const bool mirrored = i == 0 || i == 3;
        std::string headFrame = open || i == 3 ? "recruitingActiveHeadBg" : "recruitingInactiveHeadBg";
        if (mirrored) headFrame += "FlipX";
        engine::Sprite* head = engine::Sprite::createWithSpriteFrameName(headFrame + ".png");
        head->setPosition(mirrored ? w / 4.3f : w * 0.7f, i < 2 ? h / 2 + 20 : h / 4 - 10);
        head->setName("head" + std::to_string(i));
        housePanel->addChild(head);
        const engine::Size hs = head->getContentSize();

        // House 3 also looks active while free draws are left, even if its status is closed.
        const bool active = open || (i == 3 && free);
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(
            TMFormat("recruiting_hr_%i_%s.png", i, active ? "active" : "inactive"));
        const float d = mirrored ? -15.f : 15.f;
        picture->setPosition(hs.width / 2 - d, hs.height / 2 + 24);
        picture->setName("picture");
        head->addChild(picture);

        engine::LabelTTF* title = engine::LabelTTF::create(kHouseTitle[i], kFont, 12);
        title->setColor(open || i == 3 ? engine::Color3B{254, 143, 34} : engine::Color3B{255, 255, 255});
        title->setPosition(mirrored ? 0.f : 64.f, 104.f);
        head->addChild(title);
        engine::LabelTTF* range = engine::LabelTTF::create(kStarRange[i], kFont, 9);
        range->setColor(engine::Color3B{0, 0, 0});
        range->setPosition(title->getPositionX() + 21, 50);
        head->addChild(range);

        engine::Node* button = nullptr;
        bool priced = true;
        // The order of the cases decides what house 3 shows: a free draw wins over its status,
        // then the closed form, which is still a button because it leads to the gold draw. Only
        // the plain open and closed forms carry a silver price.
        if (i == 3 && free) {
            button = TMButton::buttonWithSpriteFrameName("recruitingVIPBtnBg.png", 0, this,
                                                         engine::selector(&RecruitingLayer::recruitingBtnDown), 0.9f);
            priced = false;
        } else if (i == 3 && !open) {
            button = TMButton::buttonWithSpriteFrameName("recruitingCheatBtnBg.png", 0, this,
                                                         engine::selector(&RecruitingLayer::recruitingBtnDown), 0.9f);
            priced = false;
        } else if (open) {
            button = TMButton::buttonWithSpriteFrameName("recruitingActiveBtnBg.png", 0, this,
                                                         engine::selector(&RecruitingLayer::recruitingBtnDown), 0.9f);
        } else {
            // A closed house 0 to 2 gets a bare sprite without a selector, so it cannot be
            // pressed.
            button = engine::Sprite::createWithSpriteFrameName("recruitingInactiveBtnBg.png");
        }
        // recruitingBtnDown takes the house number from this tag.
        button->setTag(i);
        button->setName("button");
        button->setTutorialTag(kHouseTutorialTag[i]);
        button->setPosition(hs.width / 2, button->getContentSize().height / 2);
        head->addChild(button);
        if (priced) {
            engine::LabelTTF* price = engine::LabelTTF::create(TMFormat("%d", silverPrice[i]).c_str(), kFont, 12);
            price->setAnchorPoint(engine::Vec2(0, 0.5f));
            price->setColor(open ? engine::Color3B{0, 0, 0} : engine::Color3B{64, 64, 64});
            price->setPosition(42, button->getContentSize().height / 2 + 2);
            price->setName("price");
            button->addChild(price);
        }

        // Three arrows link four houses, each showing whether the house it starts from is open.
        if (i < 3) {
            engine::Sprite* arrow = nullptr;
            if (open) {
                arrow = engine::Sprite::create("publicArrowIcon.png");
                arrow->runAction(UIFactory::createHeartBeatAnimationAction());
            } else {
                arrow = engine::Sprite::createWithSpriteFrameName("recruitingArrowInactive.png");
            }
            // Turns of 0, 90 and 180 degrees for houses 0, 1 and 2 follow the ring. The middle
            // arrow lies between the two rows, the others between the two columns.
            arrow->setRotation(90.f * static_cast<float>(i));
            arrow->setPosition(i == 1 ? engine::Vec2(head->getPositionX(), 0.4f * h)
                                      : engine::Vec2(w / 2.15f, head->getPositionY()));
            arrow->setName("arrow" + std::to_string(i));
            housePanel->addChild(arrow);
        }
    }
}

// ---- a house press ------------------------------------------------------------------------------

void RecruitingLayer::openTooManyCardsAlert() {
    KTStatic* s = KTStatic::shared();
    const std::string text = s->getTipByID(50378) + s->getTipByID(50379);
    MyAlertView::openMyAlertView("toomanycards", text.c_str(), this, "sure", "cancel");
}

// Tries the ways to pay in a fixed order: a free draw at house 3, silver at an open house, gold at
// a closed house 3. The request is only sent here; the outcome is handled in recruitResult, which
// relies on currentHouse and startPoint as they are set below.
void RecruitingLayer::recruitingBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    // Tested before busy is set, so this early return leaves the houses free.
    if (KTStatic::shared()->tooManyCards()) {
        openTooManyCardsAlert();
        return;
    }
    // Stops a second press from replacing currentHouse and startPoint while a result is awaited or
    // its card is still flying.
    if (busy) return;
    busy = true;
    currentHouse = node->getTag();
    // The button sits inside a head inside the panel, so its position is turned into world
    // coordinates. The flying card later uses the point as a position in this layer.
    startPoint = node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();

    if (freeDrawsLeft() && currentHouse == 3) {
        KTServerProtocol::sendProtocol_hg("hg", 3);
        // Leaves busy set: _onCardAnimationEnd releases it once the card has landed.
        return;
    }
    if (currentHouse >= 0 && currentHouse < kHouses && houseStatus[currentHouse] == 1) {
        // A true answer means the draw can go ahead. On false no request goes out and no card will
        // land, so busy has to be released by hand.
        if (NotEnoughLayer::openNotEnougnNotice(2, silverPrice[currentHouse])) {
            engine::log("[RECRUITING] recruite %d", currentHouse);
            KTServerProtocol::sendProtocol_hg("hg", currentHouse);
        } else {
            busy = false;
        }
        return;
    }
    if (currentHouse == 3) {
        const int gold =
            kt::json::toInt(kt::json::element(kt::json::member(KTStatic::shared()->getConfigJson("HR"), "gold"), 4));
        if (NotEnoughLayer::openNotEnougnNotice(3, gold)) {
            if (!askBeforePaidDraw) {
                KTServerProtocol::sendProtocol_hg("hg", kGoldDraw);
            } else {
                // The flag drops as the question opens, not when it is answered, so the question
                // appears once per layer.
                askBeforePaidDraw = false;
                MyAlertView::openMyAlertView("", KTStatic::shared()->getTipByID(50021).c_str(), this,
                                             TMFormat("%d", gold).c_str(), 0, nullptr);
            }
        }
    }
    // While the gold question is open no request is under way, and cancelling it does not touch
    // busy, so the lock is dropped here; confirming takes it again.
    busy = false;
}

// Serves all three alerts this layer opens and tells them apart by alertTag. Any button other than
// the one tagged 0 changes nothing.
void RecruitingLayer::AlertViewButtDown(MyAlertView* alert) {
    if (!alert || alert->pressedTag != 0) return;
    if (alert->alertTag == "toomanycards") {
        BagLayer* bag = BagLayer::instance();
        bag->showKtTab();
        ScreenUI::instance()->addScreenUiChild(bag);
    } else if (alert->alertTag == "50406") {
        // Remembered per kind, so confirming one continuous draw does not skip the question for
        // the other.
        continuousConfirmed[continuousKind] = true;
        doContinousRecruting();
    } else {
        // Two of the alerts are matched by tag above, which leaves the gold question for this
        // branch.
        KTServerProtocol::sendProtocol_hg("hg", kGoldDraw);
        busy = true;
    }
}

// ---- a single result -----------------------------------------------------------------------------

void RecruitingLayer::applySingleDraw(int s[kHouses], int h, bool openNext) {
    if (openNext && h < 3 && h >= 0) s[h + 1] = 1;
    if (h >= 1 && h <= 3) {
        s[h] = 0;
        // House 3 has no next house, so the flag keeps it open instead. This must follow the line
        // that closes it.
        if (h == 3 && openNext) s[3] = 1;
    }
}

// Handles the result of a single draw: status first, then either the fragment or the card. How the
// card appears depends on house and stars: the slot layer for house 3, a direct flight below four
// stars, an enlarged card first from four stars up.
void RecruitingLayer::recruitResult(engine::Object*) {
    if (hint) {
        // The hint goes with the first result. The pointer is cleared because this handler runs
        // again for later draws.
        hint->removeFromParentAndCleanup(true);
        hint = nullptr;
    }
    ReturnHRData* model = ReturnHRData::shared();
    // Uses the house remembered from the press, so currentHouse must not change between request
    // and result.
    applySingleDraw(houseStatus, currentHouse, model->tierFlag);
    ReturnBaseData::instance()->updateHRStatus(houseStatus);
    refreshHrs();

    if (model->gotFragment) {
        engine::Sprite* tile = makeRecruitingFragmentTile();
        const engine::Size ts = tile->getContentSize();
        TMTouchableSpriteSimple* touch = TMTouchableSpriteSimple::touchableLayerWithSize(
            ts, 0, this, engine::selector(&RecruitingLayer::touchedJingHua));
        tile->addChild(touch);
        tile->setName("fragment");
        tile->setPosition(startPoint + engine::Vec2(0, ts.height));
        recuritedOneKelto(tile);
        // A fragment ends here: it flies into the strip like a card, but leaves drawnCard
        // untouched.
        return;
    }

    drawnCard = model->drawnCard;
    const int star = heroStar(kt::json::intAt(drawnCard, "card_index"));
    // Keeps makeCardAndRunAction from taking its start from an earlier enlarged card; with null it
    // starts above the pressed button.
    pendingBigCard = nullptr;
    if (currentHouse == 3) {
        RecruitingSlotLayer* slot = RecruitingSlotLayer::create();
        slot->initRecruitingSlotLayer(star, kt::json::intAt(drawnCard, "card_index"), drawnCard);
        ScreenUI::instance()->addGameLayerChild(slot);
        // The flight starts at once, without waiting for the slot layer just added.
        makeCardAndRunAction();
        TutorialManager::shared()->clearMask();
        return;
    }
    if (star < 4) {
        makeCardAndRunAction();
    } else {
        PageOfCard* big =
            PageOfCard::create(2, 0, drawnCard, false, 0, false, 0, PageOfCard::kNoGroup, true, false, -1, 0);
        big->setPosition(win().width / 2, win().height / 2);
        big->setScale(1.5f);
        big->setName("bigCard");
        addChild(big, 10);
        // The small card is not made yet: animationEnded does that when this animation calls back,
        // and busy stays set until that card lands.
        big->runAction(UIFactory::makeBigCardAnimation(this, engine::selector(&RecruitingLayer::animationEnded)));
        pendingBigCard = big;
        TMSound::shared()->playEffect("sound/otherSound/os_15.mp3");
    }
    TutorialManager::shared()->currentStateDone();
}

// ---- the card flight -----------------------------------------------------------------------------

void RecruitingLayer::makeCardAndRunAction() {
    PageOfCard* face = smallFace(drawnCard);
    face->setPosition(startPoint + engine::Vec2(0, face->getContentSize().height));
    if (pendingBigCard) {
        // The position has to be read before the enlarged card is removed, as removal may free it.
        face->setPosition(pendingBigCard->getPosition());
        pendingBigCard->removeFromParentAndCleanup(true);
        pendingBigCard = nullptr;
    }
    TMTouchableSpriteSimple* touch = TMTouchableSpriteSimple::touchableLayerWithSize(
        face->getContentSize(), 0, this, engine::selector(&RecruitingLayer::touchedKelto));
    // touchedKelto looks the card up by this id, so the tag must stay the card_id and not the
    // card_index.
    touch->setTag(kt::json::intAt(drawnCard, "card_id"));
    face->addChild(touch);
    face->setName("drawn");
    recuritedOneKelto(face);
}

// Flies a new node to the strip's first place and makes room for it. The nodes are children of
// this layer and not of cardStrip, so their positions are layer coordinates.
void RecruitingLayer::recuritedOneKelto(engine::Node* node) {
    addChild(node, kStripZ + 1);
    const engine::Vec2 to(46, cardStrip->getPositionY() + 5);
    // Move and spin run together, -1440 degrees being four full turns. The landing callback comes
    // before the two scale steps, so the houses are free again while the card still pulses.
    node->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveTo::create(0.32f, to), engine::RotateBy::create(0.32f, -1440)}),
         engine::CallFunc::create(this, engine::selector(&RecruitingLayer::_onCardAnimationEnd)),
         engine::ScaleTo::create(0.12f, 1.25f), engine::ScaleTo::create(0.19f, 1.0f)}));
    // The distance between neighbouring cards: a window 320 wide gives 76.19, rounded down to 76.
    const float step = std::floor(win().width / 4.2f);
    for (size_t i = 0; i < history.size();) {
        // Keeps at most kStripSize - 1 old nodes, since the new one goes in front afterwards. With
        // a full strip the last node is removed and the rest move one step right.
        if (i >= kStripSize - 1) {
            history[i]->removeFromParentAndCleanup(true);
            history.erase(history.begin() + static_cast<std::ptrdiff_t>(i));
            // Erasing shifts the following entries down, so the index stays where it is.
            continue;
        }
        history[i]->runAction(engine::MoveBy::create(0.2f, engine::Vec2(step, 0)));
        ++i;
    }
    history.insert(history.begin(), engine::RefPtr<engine::Node>(node));
}

void RecruitingLayer::animationEnded() { makeCardAndRunAction(); }

// The normal end of a single draw, for cards and fragments alike, as both pass through
// recuritedOneKelto.
void RecruitingLayer::_onCardAnimationEnd() { busy = false; }

// ---- continuous draws ------------------------------------------------------------------------------

bool RecruitingLayer::canMillion() const {
    const int vip = ReturnBaseData::instance()->getvip_level();
    if (vip <= 0) return false;
    const Json::Value& row = kt::json::element(KTStatic::shared()->table(KTTable::Vip), vip - 1);
    return kt::json::intAt(row, continuousKind == 0 ? "autoHeroOpen" : "autoHeroOpen10") != 0;
}

int RecruitingLayer::continuousPrice(int kind) const {
    return kt::json::intAt(KTStatic::shared()->getConfigJson("HR"), kind == 0 ? "continuous" : "continuoustentimes");
}

// The checks run from the cheapest refusal to the question: VIP right, card room, silver, then
// confirmation. The silver check is repeated on every press, even after the kind has been
// confirmed.
void RecruitingLayer::onMultyRecruitBtnClicked(engine::Object* button) {
    auto* node = dynamic_cast<engine::Node*>(button);
    // A sender that is not a node, or has a tag other than 1, counts as kind 0.
    continuousKind = node && node->getTag() == 1 ? 1 : 0;
    if (!canMillion()) {
        MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(continuousKind == 0 ? 50405 : 50973).c_str(),
                                           0);
        return;
    }
    if (KTStatic::shared()->tooManyCards()) {
        openTooManyCardsAlert();
        return;
    }
    const int price = continuousPrice(continuousKind);
    if (!NotEnoughLayer::openNotEnougnNotice(2, price)) return;
    if (continuousConfirmed[continuousKind]) {
        doContinousRecruting();
        return;
    }
    const std::string text = TMStringFromFormat(KTStatic::shared()->getTipByID(50406), {std::to_string(price)});
    MyAlertView::openMyAlertView("50406", text.c_str(), this, "sure", "cancel");
}

void RecruitingLayer::doContinousRecruting() { KTServerProtocol::sendProtocol_ha(continuousKind); }

// Handles the result of a continuous draw. Many draws may have opened and closed houses, so the
// final status is copied from the model instead of being worked out by applySingleDraw.
void RecruitingLayer::recruitResultBW(engine::Object*) {
    ReturnHRData* model = ReturnHRData::shared();
    for (int i = 0; i < kHouses; ++i) houseStatus[i] = model->houseStatus[i];
    ReturnBaseData::instance()->updateHRStatus(houseStatus);
    refreshHrs();
    ContiniousRecruitingLayer* list = ContiniousRecruitingLayer::create();
    // The kind is still the one from the button press, which the result list is given along with
    // the draws.
    list->initLayer(model->sharedDraw(), continuousKind);
    ScreenUI::instance()->addGameLayerChild(list);
}

// ---- the strip ------------------------------------------------------------------------------------

void RecruitingLayer::touchedKelto(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    ScreenThings* detail = ScreenThings::create();
    // The card is fetched by id at the moment of the touch, so the detail shows its present record
    // and not the copy it was drawn with.
    detail->initScreenThings(0, 2, ReturnBaseData::instance()->getCardJson(2, node->getTag()), false, 0, false, 0);
    ScreenUI::instance()->addScreenUiChild(detail);
}

void RecruitingLayer::touchedJingHua(engine::Object*) { KTGemController::shared()->openCompositeView(0); }
