/*
 * Draws the training screen of one chosen hero card, with its four materials and its silver price,
 * sends the training request and follows the result. The chosen card's id lives in the
 * ReturnTrainingData model; updateLayer() reads it, rebuilds the nodes under contentNode and
 * stores the card, level, price and material state that the tap handlers use later. Messages drive
 * the rest: a new choice redraws, a finished training opens the result display, and closing that
 * display asks a question whose answer can open the card's introduction. The handlers are
 * registered in onEnter() and dropped in onExit(). A small popup with the rules stands at the end.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingMagicLayer.h"

#include <algorithm>

#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/ScreenUI/ScreenTraining/HoneShowLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenMagicSelect.h"
#include "Classes/UI/ScreenUI/Squads/ScreenMagicIntroduce.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/UIFactory.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/platform/TMResource.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";
// This image and the next three are loaded by file with Sprite::create(), while names passed to
// createWithSpriteFrameName() need their sheet loaded first. The two kinds can't be swapped.
constexpr const char* kSlotFrame = "squadHeadBg_1.png";
constexpr const char* kPlate = "squadCellBg02.png";
constexpr const char* kLock = "squadRectLock_0.png";
constexpr const char* kNoCard = "noKelto.png";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kSlotTint(230, 230, 230);
const engine::Color3B kRulesInk(47, 17, 3);

const ReturnBaseData* reader() { return ReturnBaseData::instance(); }
ReturnTrainingData* model() { return ReturnTrainingData::shared(); }

// The static record that names a material's icon and text, by its kind.
const Json::Value& recordOf(int id) {
    // The result is a reference, so a kind without a record gets one static null value that
    // outlives the call.
    const int type = KTStatic::getCardType(id);
    if (type == 2) return KTStatic::shared()->getHeroJson(id);
    if (type == 0 || type == 1 || type == 33) return KTStatic::shared()->getItemJson(id);
    static const Json::Value none;
    return none;
}

// A record may borrow another one's picture through "pid". With pid 1203, id 1207 gives
// "1203_small.png"; with pid 0 it gives "1207_small.png".
std::string iconOf(int id) {
    const int pid = kt::json::textToInt(member(recordOf(id), "pid"));
    return std::to_string(pid != 0 ? pid : id) + "_small.png";
}

// The name table of a material's hint; -1 for a kind with no hint.
int hintKind(int id) {
    // The two currencies are tested by id before the kind is looked up, and their names come from
    // the same table as kind 4.
    if (id == TrainingMagicLayer::kSilver || id == TrainingMagicLayer::kGold) return 4;
    switch (KTStatic::getCardType(id)) {
    case 0:
    case 1:
    case 33: return 0;
    case 2: return 2;
    case 4: return 4;
    default: return -1;
    }
}

}  // namespace

TrainingMagicLayer* TrainingMagicLayer::create() { return engine::createAutoreleased<TrainingMagicLayer>(); }

// A non-empty pictureSheet_ means one use of that sheet is still held, so it is given back here.
TrainingMagicLayer::~TrainingMagicLayer() {
    if (!pictureSheet_.empty()) TMResource::shared()->unuseResource(pictureSheet_);
}

// Silver and gold are answered from the player's balances, before the kind is asked for. Kinds 0,
// 1 and 33 share the count of table 0. An unknown kind counts as 0, which leaves its slot short
// whenever anything is needed.
int TrainingMagicLayer::ownedCount(int id) {
    if (id == kSilver) return reader()->getSilver();
    if (id == kGold) return reader()->getGold();
    switch (KTStatic::getCardType(id)) {
    case 0:
    case 1:
    case 33: return reader()->getNotUseCardCount(0, id);
    case 2: return reader()->getNotUseCardCount(2, id);
    case 4: return reader()->getItemCount(id);
    default: return 0;
    }
}

// Reads "magicStuff" as level, then slot, then an [id, count] pair. If the entry for level 1
// begins with [501, 3], then level 1 and k 0 give id 501 and count 3.
void TrainingMagicLayer::materialOf(int heroId, int level, int k, int& id, int& count) {
    const Json::Value& pair = element(element(member(KTStatic::shared()->getHeroJson(heroId), "magicStuff"), level), k);
    id = kt::json::toInt(element(pair, 0));
    count = kt::json::toInt(element(pair, 1));
}

// The order matters: the sheet is loaded before its frames are used, the curtain is drawn before
// its size is read, and background and contentNode must exist before the closing updateLayer()
// call, which measures one and fills the other.
bool TrainingMagicLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/TrainingMagic.plist");
    _drawCurtain(false);
    _drawCloseBtn();
    setTouchPriority(0);
    magicLevel = stepCost = lastTrainedCardId = shownCardId = 0;
    materialsReady = waitingForPlayerUpdate = false;
    const Frame f = frame();
    // On long screens the background sits 20 lower. A proportion of 1.78 gives 20 and 1.5 gives 0;
    // the slots follow, as slotAt() starts from the background's position.
    const float b = GameLayer::instance()->getScreenProportion() >= 1.7f ? 20 : 0;
    background = engine::Sprite::createWithSpriteFrameName("xianrenxiulianbeijin.png");
    background->setPosition(f.w / 2, f.h / 2 - b);
    addChild(background);
    if (BoFlash* master = BoFlash::create("xianshu")) {
        master->setName("master");
        master->setPosition(background->getPosition());
        master->playTo("play");
        addChild(master, 1);
    }
    const engine::Size cs = curtain->getContentSize();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("xianshuxiulianbiaoti.png");
    title->setPosition(cs.width / 2, cs.height / 2 + 10);
    curtain->addChild(title);
    TMButton* help = TMButton::buttonWithSpriteFrameName("ss_shuoming.png", 0, this,
                                                         engine::selector(&TrainingMagicLayer::shuomingCallBack), 0.9f);
    help->setName("help");
    const engine::Size hs = help->getContentSize();
    help->setPosition(10 + hs.width / 2, curtain->getPositionY() - cs.height / 2 - hs.height / 2);
    addChild(help, 10);
    KTAttributeControl* silver = KTAttributeControl::createWithAttr(3, kWhite);
    silver->setName("silver");
    silver->setPosition(20, curtain->getPositionY() + 10);
    addChild(silver, 10);
    KTAttributeControl* gold = KTAttributeControl::createWithAttr(4, kWhite);
    gold->setName("gold");
    gold->setPosition(20, curtain->getPositionY() - 10);
    addChild(gold, 10);
    // Holds what depends on the chosen card, so a redraw can clear it as a whole. At order 5 it
    // lies above the background and the animation, and below the help button and the balances at
    // 10.
    contentNode = engine::Node::create();
    contentNode->setName("content");
    addChild(contentNode, 5);
    updateLayer();
    return true;
}

namespace {

// The messages the screen follows while it is in the scene (also under the picker).
struct Observer {
    int id;
    void (TrainingMagicLayer::*handler)(engine::Object*);
};
// onEnter() and onExit() both walk this table, so a row added here is registered and unregistered
// together.
constexpr Observer kObservers[] = {
    {kt::msg::kSageArtCardChosen, &TrainingMagicLayer::updateLayer},
    {kt::msg::kSuccessDisplayClosed, &TrainingMagicLayer::honeShowLayerClosed},
    {kt::msg::kSageArtTrained, &TrainingMagicLayer::magicSuccess},
    {kt::msg::kPlayerValuesChanged, &TrainingMagicLayer::updateUserSuccess},
};

}  // namespace

void TrainingMagicLayer::onEnter() {
    KTLayer::onEnter();
    for (const Observer& o : kObservers) TMMessageManager::shared()->registerObserver(o.id, this, o.handler);
}

void TrainingMagicLayer::onExit() {
    for (const Observer& o : kObservers) TMMessageManager::shared()->unregisterObserver(o.id, this, o.handler);
    KTLayer::onExit();
}

// k must be 0 to 3. The x is a share of the background's width counted from the layer's left edge,
// the y an offset from the background's centre. With a 300 x 400 background at y 240, slot 0 is at
// (90, 260) and slot 2 at (75, 200).
engine::Vec2 TrainingMagicLayer::slotAt(int k) const {
    const engine::Size s = background->getContentSize();
    const float y = background->getPositionY();
    static constexpr float kX[] = {0.3f, 0.715f, 0.25f, 0.765f};
    static constexpr float kY[] = {0.05f, 0.05f, -0.1f, -0.1f};
    return engine::Vec2(kX[k] * s.width, y + kY[k] * s.height);
}

// The slot's frame, tinted as an empty one.
void TrainingMagicLayer::drawSlot(int k) {
    const engine::Vec2 at = slotAt(k);
    engine::Sprite* frame = engine::Sprite::create(kSlotFrame);
    frame->setName("slot" + std::to_string(k));
    frame->setScale(0.7f);
    frame->setColor(kSlotTint);
    frame->setPosition(at);
    contentNode->addChild(frame);
}

// Serves both as a message handler and as a direct call, and ignores its argument. Each call
// starts from an empty contentNode, so pointers to nodes of the last drawing are no longer valid
// after the first line.
void TrainingMagicLayer::updateLayer(engine::Object*) {
    contentNode->removeAllChildrenWithCleanup(true);
    const engine::Size bs = background->getContentSize();
    const float bx = background->getPositionX(), by = background->getPositionY();
    const Json::Value& card = reader()->getCardJson(2, model()->magicCardId);
    // Only levels 0 to 3 can be trained, since the level picks the price and the materials of the
    // next step. A card at level 4, or an id no longer in the record, gets the empty view, even
    // though the model still holds its id.
    const bool chosen = model()->magicCardId != 0 && card.isObject() && reader()->getCardMagicLevel(card) <= 3;
    // The tap handlers go by this id and not by the model's, so they act on the card that is
    // drawn; 0 makes them do nothing.
    shownCardId = chosen ? model()->magicCardId : 0;
    trainButton = nullptr;
    materialsReady = false;
    // This sprite is made only to be measured. With a frame 100 high, a plate's centre lies 40
    // below its slot's, just under the lower edge of the frame drawn at 0.7 scale (35 below).
    const float frameH = engine::Sprite::create(kSlotFrame)->getContentSize().height;
    auto plateFor = [&](int k) {
        engine::Sprite* plate = engine::Sprite::create(kPlate);
        plate->setName("plate" + std::to_string(k));
        plate->setScale(0.8f);
        plate->setPosition(slotAt(k) - engine::Vec2(0, 0.4f * frameH));
        contentNode->addChild(plate, 2);
        return plate;
    };
    auto lockFor = [&](int k) {
        engine::Sprite* lock = engine::Sprite::create(kLock);
        lock->setScale(0.85f);
        lock->setPosition(slotAt(k));
        contentNode->addChild(lock, 1);
    };
    if (!chosen) {
        // No picture is drawn in this view, so the sheet of the last card is given back.
        if (!pictureSheet_.empty()) TMResource::shared()->unuseResource(pictureSheet_);
        pictureSheet_.clear();
        engine::Sprite* none = engine::Sprite::create(kNoCard);
        none->setName("noCard");
        none->setAnchorPoint(engine::Vec2(0.5f, 0));
        none->setPosition(bx, by - 0.35f * bs.height);
        contentNode->addChild(none);
        const engine::Size ns = none->getContentSize();
        engine::LabelTTF* invite = engine::LabelTTF::create(kt::cardgrowth::tipText(50843), kFont, 12);
        invite->setName("invite");
        invite->setPosition(ns.width / 2 + 8, ns.height / 2 + 10);
        invite->runAction(UIFactory::createHeartBeatAnimationAction());
        none->addChild(invite);
        for (int k = 0; k < 4; ++k) {
            drawSlot(k);
            plateFor(k);
            lockFor(k);
        }
    } else {
        const int heroId = intAt(card, "card_index");
        const std::string sheet = kt::cardgrowth::bigSheetOf(heroId);
        // The new sheet is taken before the old one is given back. When the same card is redrawn
        // both are the same sheet, and the reverse order would let it go just before the picture
        // needs it.
        TMResource::shared()->useResource(sheet);
        if (!pictureSheet_.empty()) TMResource::shared()->unuseResource(pictureSheet_);
        pictureSheet_ = sheet;
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(kt::cardgrowth::bigFrameOf(heroId));
        picture->setName("picture");
        picture->setAnchorPoint(engine::Vec2(0.5f, 0));
        picture->setPosition(bx, by - 0.35f * bs.height - 15);
        picture->runAction(UIFactory::createBreathAnimationActionWithData(2.0f, 1.0f));
        contentNode->addChild(picture);
        magicLevel = reader()->getCardMagicLevel(card);
        const engine::Size w = GameLayer::instance()->winSize;
        trainButton = TMButton::buttonWithSpriteFrameName("xiuliananniu.png", getTouchPriority(), this,
                                                          engine::selector(&TrainingMagicLayer::magicBtnDown), 0.9f);
        trainButton->setName("train");
        trainButton->setPosition(0.78f * w.width, by - 0.3f * bs.height);
        contentNode->addChild(trainButton, 3);
        // Indexed by the current level, so a card at level 0 pays the first entry. The value is
        // kept because magicBtnDown() checks it against the player's silver.
        stepCost = kt::cardgrowth::configElement("skillStep", "stepcost", magicLevel);
        engine::Sprite* costPlate = engine::Sprite::create(kPlate);
        const float buttonBottom = trainButton->getPositionY() - trainButton->getContentSize().height / 2;
        costPlate->setPosition(trainButton->getPositionX(), buttonBottom - 2);
        contentNode->addChild(costPlate, 3);
        const engine::Size ps = costPlate->getContentSize();
        engine::LabelTTF* cost = BoFont::create(std::to_string(stepCost).c_str(), kFont, 12, kWhite);
        cost->setName("cost");
        cost->setPosition(ps.width / 2, ps.height / 2);
        costPlate->addChild(cost);
        engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("common_silver.png");
        coin->setAnchorPoint(engine::Vec2(1, 0.5f));
        coin->setPosition(cost->getPositionX() - cost->getContentSize().width / 2, ps.height / 2);
        costPlate->addChild(coin);
        // Starts true, and one short slot in the loop turns it false for the whole card.
        materialsReady = true;
        for (int k = 0; k < 4; ++k) {
            int id = 0, need = 0;
            materialOf(heroId, magicLevel, k, id, need);
            drawSlot(k);
            engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconOf(id));
            icon->setName("icon" + std::to_string(k));
            icon->setScale(0.65f);
            icon->setPosition(slotAt(k));
            contentNode->addChild(icon, 1);
            lockFor(k);
            engine::Sprite* plate = plateFor(k);
            const engine::Size fs = engine::Sprite::create(kSlotFrame)->getContentSize();
            // An invisible button as large as the frame at its 0.7 scale, laid over icon and lock.
            // Its tag carries the slot number to itemBtnDown().
            TMButton* tap =
                TMButton::buttonWithSize(engine::Size(0.7f * fs.width, 0.7f * fs.height), getTouchPriority(), this,
                                         engine::selector(&TrainingMagicLayer::itemBtnDown), 0.9f);
            tap->setName("material" + std::to_string(k));
            tap->setTag(k);
            tap->setPosition(slotAt(k));
            contentNode->addChild(tap, 4);
            const int owned = ownedCount(id);
            const bool short_ = owned < need;
            if (short_) materialsReady = false;
            engine::LabelTTF* count =
                engine::LabelTTF::create(std::to_string(std::min(owned, need)) + "/" + std::to_string(need), kFont, 12);
            count->setName("count");
            count->setColor(short_ ? kRed : kGreen);
            const engine::Size pls = plate->getContentSize();
            count->setPosition(pls.width / 2, pls.height / 2);
            plate->addChild(count);
        }
    }
    // The tap area for choosing a card has the size, anchor and place of the empty-card image in
    // both views. At order 2 it stays under the train button (3) and the material buttons (4),
    // which keep their own taps.
    const engine::Size picked = engine::Sprite::create(kNoCard)->getContentSize();
    TMButton* pick = TMButton::buttonWithSize(picked, getTouchPriority(), this,
                                              engine::selector(&TrainingMagicLayer::selectHeroBtnDown), 0.9f);
    pick->setName("pick");
    pick->setAnchorPoint(engine::Vec2(0.5f, 0));
    pick->setPosition(bx, by - 0.35f * bs.height);
    contentNode->addChild(pick, 2);
}

void TrainingMagicLayer::selectHeroBtnDown(engine::Object*) {
    ScreenMagicSelect* picker = ScreenMagicSelect::create();
    if (!picker) return;
    picker->initScreen();
    ScreenUI::instance()->addScreenUiChild(picker);
}

// Works out the material again from the drawn card, the stored level and the slot tag, then shows
// a toast with the needed count and the name. Kinds without a name table show nothing.
void TrainingMagicLayer::itemBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || shownCardId == 0) return;
    const int k = node->getTag();
    if (k < 0 || k > 3) return;
    int id = 0, count = 0;
    materialOf(intAt(reader()->getCardJson(2, shownCardId), "card_index"), magicLevel, k, id, count);
    const int kind = hintKind(id);
    if (kind < 0) return;
    kt::cardgrowth::toastTip(50603, {std::to_string(count), KTStatic::shared()->getCardJsonByString(kind, id, "name")});
}

// Silver is checked first, then materials, and only then is the request sent. Nothing changes on
// the screen here; that waits for the kSageArtTrained message.
void TrainingMagicLayer::magicBtnDown(engine::Object*) {
    if (shownCardId == 0) return;
    if (!NotEnoughLayer::openNotEnougnNotice(2, stepCost)) {
        // Lets the next change of the player's values redraw the screen once, so that counts and
        // readiness are read anew.
        waitingForPlayerUpdate = true;
        return;
    }
    if (!materialsReady) return kt::cardgrowth::toastTip(50849);
    KTServerProtocol::sendProtocol_1h(shownCardId);
}

// Uses the id the model kept for the finished training, not the card on display. If the record no
// longer has that card, the display is left out but the screen is still reset.
void TrainingMagicLayer::magicSuccess(engine::Object*) {
    const int id = model()->lastMagicCardId;
    const Json::Value& card = reader()->getCardJson(2, id);
    if (card.isObject()) {
        HoneShowLayer* shown = HoneShowLayer::create();
        // Passing this screen along lets honeShowLayerClosed() recognise its own display by the
        // sender.
        shown->initHoneShowLayer(2, card, 0, this);
        ScreenUI::instance()->addGameLayerChild(shown);
    }
    TMSound::shared()->playEffect(kSuccessSound);
    lastTrainedCardId = id;
    // Must come before updateLayer(), which would otherwise draw the trained card again instead of
    // the empty view.
    model()->magicCardId = 0;
    updateLayer();
}

// Player values also change for other reasons; without the flag each such message would rebuild
// the whole content.
void TrainingMagicLayer::updateUserSuccess(engine::Object*) {
    if (!waitingForPlayerUpdate) return;
    waitingForPlayerUpdate = false;
    updateLayer();
}

void TrainingMagicLayer::honeShowLayerClosed(engine::Object* sender) {
    // Other screens' displays close through the same message.
    if (sender != this || lastTrainedCardId == 0) return;
    // The question is about the trained card, so it isn't asked once the record has lost it.
    if (!reader()->getCardJson(2, lastTrainedCardId).isObject()) return;
    MyAlertView::openMyAlertView(kAlertTag, kt::cardgrowth::tipText(50848).c_str(), this, "sure", "cancel");
}

// Goes on only for this screen's own alert and button tag 0. The card is looked up again, because
// the record may have changed while the question was open.
void TrainingMagicLayer::AlertViewButtDown(MyAlertView* alert) {
    if (!alert || alert->pressedTag != 0 || alert->alertTag != kAlertTag) return;
    const Json::Value& card = reader()->getCardJson(2, lastTrainedCardId);
    if (!card.isObject()) return;
    ScreenMagicIntroduce* magic = ScreenMagicIntroduce::create();
    if (!magic) return;
    magic->initSkillIntroduce(card);
    ScreenUI::instance()->addScreenUiChild(magic);
}

void TrainingMagicLayer::shuomingCallBack(engine::Object*) {
    if (MagicDetailPopup* rules = MagicDetailPopup::create()) ScreenUI::instance()->addGameLayerChild(rules);
}

// ---- the rules -----------------------------------------------------------------------------------

MagicDetailPopup* MagicDetailPopup::create() { return engine::createAutoreleased<MagicDetailPopup>(); }

// Places four rule texts on the panel, each wrapped at 70% of its width with free height.
bool MagicDetailPopup::init() {
    if (!KTPopup::init(0)) return false;
    const engine::Size w = GameLayer::instance()->winSize;
    engine::Sprite* panelSprite = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    panelSprite->setName("panel");
    panelSprite->setPosition(w.width / 2, w.height / 2);
    addChild(panelSprite, 1);
    const engine::Size p = panelSprite->getContentSize();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("ADXW_guizeshuoming.png");
    title->setPosition(p.width / 2, 0.95f * p.height);
    panelSprite->addChild(title);
    const int tips[] = {50851, 50852, 50853, 50854};
    for (int i = 0; i < 4; ++i) {
        engine::LabelTTF* text = engine::LabelTTF::create(kt::cardgrowth::tipText(tips[i]), kFont, 12);
        text->setDimensions(engine::Size(0.7f * p.width, 0));
        text->setHorizontalAlignment(engine::TextHAlignment::Left);
        text->setColor(kRulesInk);
        text->setAnchorPoint(engine::Vec2(0, 0));
        // The texts start at 250, 200, 150 and 100. Their anchor is the lower left corner, so a
        // text of several lines grows upward from its position.
        text->setPosition(50, 250 - 50 * i);
        text->setTag(tips[i]);
        panelSprite->addChild(text);
    }
    return true;
}
