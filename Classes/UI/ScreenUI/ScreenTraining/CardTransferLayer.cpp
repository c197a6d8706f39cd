// The transfer screens' frame, panels, costs, checks, shop offer, success and rules popup.
#include "Classes/UI/ScreenUI/ScreenTraining/CardTransferLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/ScreenUI/ScreenTraining/HoneShowLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelBMFont.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/platform/TMResource.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

// Keeps two panels in step with two card ids that the subclass supplies by reference. Each chosen
// message runs updateLayer, which redraws the source first and the target second. Drawing the
// source leaves its value behind, and drawing the target leaves the costs and the preview;
// checkAndSend tests these stored numbers instead of working them out again. The done message runs
// transferSuccess, which shows the target, clears both ids and redraws. Each panel also remembers
// the picture sheet it took, so that the sheet can be given back once.
constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);

// Where one panel's parts stand, in screen widths.
struct Side {
    // Only the horizontal places differ between the panels; the heights are set in the drawing
    // methods for both. On a screen 400 wide, a back of 0.24 puts the card back's centre at 96.
    float back, caption, strip, picture, slot;
};
constexpr Side kLeft{0.24f, 0.15f, 0.25f, 0.22f, 0.25f};
constexpr Side kRight{0.8f, 0.68f, 0.75f, 0.78f, 0.75f};

engine::Size win() { return GameLayer::instance()->winSize; }
engine::Sprite* frameSprite(const std::string& name) { return engine::Sprite::createWithSpriteFrameName(name); }
const ReturnBaseData* reader() { return ReturnBaseData::instance(); }

engine::LabelTTF* label(const std::string& text, float size, const char* name) {
    engine::LabelTTF* l = engine::LabelTTF::create(text, kFont, size);
    l->setName(name);
    return l;
}

engine::LabelTTF* stroked(const std::string& text, const char* name) {
    engine::LabelTTF* l = BoFont::createStroke(text.c_str(), kFont, 14, kWhite, 1, kBlack);
    l->setName(name);
    return l;
}

// The picture id: the hero's, or the one its picture hero names in turn.
int pictureOf(int heroIndex) {
    const int p = kt::cardgrowth::pictureIdOf(heroIndex);
    const int next = kt::json::textToInt(member(KTStatic::shared()->getHeroJson(p), "pid"));
    // A 0 means that the picture hero names no other, so p stands. The chain is followed one step
    // only: if p is 120 and its pid reads 95, the result is 95, and the pid of hero 95 is not
    // looked at.
    return next != 0 ? next : p;
}

// The card back, the caption under it and the strip under the caption.
struct PanelFrame {
    engine::Sprite* back;
    engine::Sprite* caption;
    engine::Sprite* strip;
};

// Each part hangs from the one above by measured sizes, so moving the back moves the rest. With
// the back's bottom at 164, a caption 20 high is centred at 164 - 38 - 5 = 121, and a strip 30
// high at 121 - 10 - 15 = 96, its top touching the caption's bottom. The returned sprites belong
// to the panel and must not be used after it is replaced.
PanelFrame drawFrame(engine::Layer* panel, const Side& side) {
    const engine::Size w = win();
    PanelFrame f{};
    f.back = frameSprite("spsj_kapaidi.png");
    f.back->setPosition(side.back * w.width, 0.55f * w.height);
    f.back->setName("cardBack");
    panel->addChild(f.back);
    const float backBottom = f.back->getPositionY() - f.back->getContentSize().height / 2;
    f.caption = frameSprite("dangqian.png");
    const float captionH = f.caption->getContentSize().height;
    f.caption->setPosition(side.caption * w.width, backBottom - 1.9f * captionH - 5);
    panel->addChild(f.caption);
    f.strip = frameSprite("beijngwenli.png");
    f.strip->setPosition(side.strip * w.width,
                         f.caption->getPositionY() - captionH / 2 - f.strip->getContentSize().height / 2);
    panel->addChild(f.strip);
    return f;
}

void onStrip(engine::Layer* panel, const engine::Sprite* strip, const std::string& text, const char* font,
             const char* name) {
    engine::LabelBMFont* l = engine::LabelBMFont::create(text, font);
    l->setPosition(strip->getPosition());
    l->setName(name);
    panel->addChild(l, 1);
}

}  // namespace

// An empty name means that the panel never took a sheet. A panel that went back to its empty slot
// still holds the sheet of its last card, so this is where that one is released.
CardTransferLayer::~CardTransferLayer() {
    for (const std::string* sheet : {&leftPicturePlist, &rightPicturePlist})
        if (!sheet->empty()) TMResource::shared()->unuseResource(*sheet);
}

// The sheets are taken before the first sprite is made, because frameSprite finds its pictures by
// frame name. The first draw at the end calls the subclass's pure virtual methods, so this work
// belongs here and cannot move into the constructor.
bool CardTransferLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/VIP.plist");
    use("TP/Inherit.plist");
    use("TP/RZJH.plist");
    leftPanel = rightPanel = nullptr;
    // A preview of 0 makes checkAndSend refuse until a target has been drawn and something can be
    // gained.
    sourceValue = itemId = itemCount = silverCost = preview = 0;
    const engine::Size w = win();

    engine::Sprite* ground = frameSprite("vip_di.png");
    ground->setPosition(w.width / 2, ground->getContentSize().height / 2);
    addChild(ground);
    engine::Sprite* title = frameSprite(look_.title);
    const float titleY = w.height - title->getContentSize().height / 2;
    title->setPosition(w.width / 2, titleY);
    addChild(title, 1);
    KTAttributeControl* silver = KTAttributeControl::createWithAttr(3, kWhite);
    silver->setPosition(10, titleY + 40);
    addChild(silver, 10);
    KTAttributeControl* gold = KTAttributeControl::createWithAttr(4, kWhite);
    gold->setPosition(10, titleY + 20);
    addChild(gold, 10);
    TMButton* rules = TMButton::buttonWithSpriteFrameName(look_.rulesButton, 0, this,
                                                          engine::selector(&CardTransferLayer::detailBtnDown), 0.9f);
    rules->setPosition(w.width / 2, titleY + rules->getContentSize().height / 2);
    rules->setName("rulesButton");
    addChild(rules, 1);
    _drawCloseBtn();
    // Comes before updateLayer because drawArea hands the layer's touch priority to the buttons it
    // creates.
    setTouchPriority(0);
    updateLayer();
    return true;
}

// Each registration here has its counterpart in onExit with the same message, object and method.
// Change them together, or the bus may go on calling a layer that has left.
void CardTransferLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(look_.chosenMessage, this, &CardTransferLayer::updateLayer);
    bus->registerObserver(look_.doneMessage, this, &CardTransferLayer::transferSuccess);
}

void CardTransferLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(look_.chosenMessage, this, &CardTransferLayer::updateLayer);
    bus->unregisterObserver(look_.doneMessage, this, &CardTransferLayer::transferSuccess);
    KTLayer::onExit();
}

// ---- the panels --------------------------------------------------------------------------------

void CardTransferLayer::updateLayer(engine::Object*) {
    // The target's preview reads the source's value.
    initLeft();
    initRight();
}

// Removes the old panel with everything drawn on it, so the drawing methods never have to delete
// single parts. The caller must store the result over its old pointer, which may be dead after the
// call; null is accepted for the first draw. Order 2 puts the panel over the ground and the title
// but under the silver and gold displays at 10.
engine::Layer* CardTransferLayer::newPanel(engine::Layer* old) {
    if (old) old->removeFromParentAndCleanup(true);
    engine::Layer* panel = engine::Layer::create();
    addChild(panel, 2);
    return panel;
}

void CardTransferLayer::initLeft() {
    leftPanel = newPanel(leftPanel);
    leftPanel->setName("sourcePanel");
    const PanelFrame f = drawFrame(leftPanel, kLeft);
    engine::Sprite* arrow = frameSprite("jiantou.png");
    arrow->setPosition(0.5f * win().width, f.strip->getPositionY());
    leftPanel->addChild(arrow);
    drawButtons(leftPanel, f.back);
    // Nothing is read from this reference until the next test passes. An id of 0, or an id whose
    // record is not an object, leads to the empty panel.
    const Json::Value& card = reader()->getCardJson(2, sourceId());
    if (sourceId() != 0 && card.isObject()) {
        sourceValue = drawCard(leftPanel, f.back, f.caption, card, kLeft.picture, leftPicturePlist);
        drawExtras(leftPanel, f.back, &card);
        onStrip(leftPanel, f.strip, "-" + std::to_string(sourceValue), "buld_hongsegongfang.fnt", "loss");
    } else {
        drawExtras(leftPanel, f.back, nullptr);
        // The source slot always prompts, since a source can be picked at any time.
        drawEmpty(leftPanel, 0.22f, true);
    }
    // Drawn for a filled panel as well as an empty one, so a card already chosen can be changed by
    // tapping it.
    drawArea(leftPanel, kLeft.slot, engine::selector(&CardTransferLayer::LeftBtnDown), "sourceArea");
}

void CardTransferLayer::initRight() {
    rightPanel = newPanel(rightPanel);
    rightPanel->setName("targetPanel");
    const PanelFrame f = drawFrame(rightPanel, kRight);
    engine::Sprite* slot = engine::Sprite::create("squadHeadBg_1.png");
    slot->setScale(0.7f);
    slot->setPosition(costSlotAt(f.back, slot->getContentSize().height));
    slot->setName("costSlot");
    rightPanel->addChild(slot);
    engine::Sprite* lock = engine::Sprite::create("squadRectLock_0.png");
    lock->setScale(0.85f);
    lock->setPosition(slot->getPosition());
    rightPanel->addChild(lock, 3);
    const Json::Value& card = reader()->getCardJson(2, targetId());
    if (targetId() != 0 && card.isObject()) {
        drawCosts(rightPanel, slot, card);
        const int value = drawCard(rightPanel, f.back, f.caption, card, kRight.picture, rightPicturePlist);
        drawExtras(rightPanel, f.back, &card);
        // Needs the target's value from drawCard just above and the sourceValue left by initLeft.
        // It is stored as well as shown, because checkAndSend decides by it.
        preview = previewFor(sourceValue, value, capOf(card));
        onStrip(rightPanel, f.strip, "+" + std::to_string(preview), "buld_lvsegongfang.fnt", "gain");
    } else {
        drawExtras(rightPanel, f.back, nullptr);
        // The prompt appears only once a source is chosen, matching rightBtnDown, which ignores
        // taps before that.
        drawEmpty(rightPanel, 0.78f, sourceId() != 0);
        // The costs and the preview keep their values: the checks refuse before reading them.
        engine::Sprite* icon = frameSprite("common_silver.png");
        const engine::Size is = icon->getContentSize();
        icon->setPosition(slot->getPositionX() - 0.5f * is.width, slot->getPositionY() + silverIconDy() * is.height);
        rightPanel->addChild(icon);
        engine::LabelTTF* zero = stroked("0", "silverCost");
        zero->setAnchorPoint(engine::Vec2(0, 0.5f));
        zero->setPosition(icon->getPositionX() + 0.6f * is.width, icon->getPositionY());
        rightPanel->addChild(zero);
    }
    drawArea(rightPanel, kRight.slot, engine::selector(&CardTransferLayer::rightBtnDown), "targetArea");
}

// Places everything relative to back and caption, so drawFrame must have run on the same panel.
// The sheet argument is the panel's own name string and is updated in place. As each panel passes
// its own, two panels showing the same picture each take and release the sheet separately.
int CardTransferLayer::drawCard(engine::Layer* panel, const engine::Node* back, const engine::Node* caption,
                                const Json::Value& card, float pictureX, std::string& sheet) {
    const engine::Size w = win();
    const int index = intAt(card, "card_index");
    const Json::Value& hero = KTStatic::shared()->getHeroJson(index);
    const std::string frame = std::to_string(pictureOf(index)) + "_big.png";
    const std::string plist = "TP/" + frame + ".plist";
    // Taken before the old one goes, so a sheet shown again is not unloaded in between.
    TMResource::shared()->useResource(plist);
    if (!sheet.empty()) TMResource::shared()->unuseResource(sheet);
    sheet = plist;
    engine::Sprite* picture = frameSprite(frame);
    picture->setPosition(pictureX * w.width, 0.555f * w.height);
    picture->setName("bigPicture");
    panel->addChild(picture);

    const engine::Vec2 at = back->getPosition();
    const engine::Size bs = back->getContentSize();
    engine::LabelTTF* level = label(std::to_string(intAt(card, "card_level")), 12, "level");
    level->setPosition(at.x + bs.width / 2 - 26, at.y + bs.height / 2 - 12);
    panel->addChild(level, 1);
    engine::LabelTTF* name = label(kt::json::stringAt(hero, "name"), 12, "name");
    name->setPosition(at.x - 10, at.y - 0.32f * bs.height);
    panel->addChild(name, 1);
    const int style = intAt(card, "card_style");
    const engine::Vec2 badgeAt(name->getPositionX() + 50, name->getPositionY() + 10);
    // Styles of type 1 get a ground behind the element icon. It is added first because both have
    // order 1, where the later child is drawn on top.
    if (KTStatic::getStyleType(style) == 1) {
        engine::Sprite* ground = engine::Sprite::create("kt_bg.png");
        ground->setPosition(badgeAt);
        panel->addChild(ground, 1);
    }
    engine::Sprite* element = engine::Sprite::create("kt_" + KTStatic::getKeltoGroupName(style) + ".png");
    element->setPosition(badgeAt);
    element->setName("element");
    panel->addChild(element, 1);

    const engine::Size ps = picture->getContentSize();
    // Keeps the loop within the number of icons a card can show, whatever the hero table says; a
    // negative number draws none.
    const int stars = std::clamp(intAt(hero, "star"), 0, PageOfCard::kMostIcons);
    for (int i = 0; i < stars; ++i) {
        engine::Sprite* star = engine::Sprite::create("squadHeadStar.png");
        // The column starts 0.3 of the picture's height above its centre and runs downwards. For a
        // picture 400 high centred at 300 and stars 20 high, the first star is at 420 and the
        // third at 380.
        star->setPosition(picture->getPositionX() - 0.45f * ps.width,
                          picture->getPositionY() + 0.3f * ps.height - i * star->getContentSize().height);
        star->setName("star");
        panel->addChild(star, 1);
    }
    const int step = intAt(card, "starStep");
    if (step > 0) {
        // Only the badge is limited, not the card's record. With a configured maximum of 5, a card
        // at step 7 shows kp_5.png.
        const int shown = std::min(step, kt::cardgrowth::configInt("randomSkill", "starStepMax"));
        engine::Sprite* plate = engine::Sprite::create("kp.png");
        plate->setPosition(at.x - 0.3f * bs.width, at.y - 0.2f * bs.height + 5);
        panel->addChild(plate, 1);
        engine::Sprite* badge = engine::Sprite::create("kp_" + std::to_string(shown) + ".png");
        badge->setPosition(plate->getPositionX(), plate->getPositionY() - 2);
        badge->setName("stepBadge");
        panel->addChild(badge, 1);
    }
    engine::LabelTTF* capCaption = label(kt::cardgrowth::tipText(look_.capTip), look_.capFont, "capCaption");
    capCaption->setPosition(at.x + look_.capCaptionDx, at.y - 0.42f * bs.height - 2);
    panel->addChild(capCaption, 1);
    engine::LabelTTF* cap = label(std::to_string(capOf(card)), look_.capFont, "capValue");
    cap->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Starts the number at the caption's right edge plus a gap of 2, so a longer tip text pushes
    // it along. A caption 40 wide centred at 100 puts the number's left edge at 122. The value
    // label further down is placed the same way, with a gap of 3.
    cap->setPosition(capCaption->getPositionX() + capCaption->getContentSize().width / 2 + 2,
                     capCaption->getPositionY());
    panel->addChild(cap, 1);

    // The number on the label is also the one returned, so the loss and the preview are based on
    // what the player sees.
    const int value = valueOf(card);
    engine::LabelTTF* current = label(std::to_string(value), 21, "value");
    current->setAnchorPoint(engine::Vec2(0, 0.5f));
    current->setPosition(caption->getPositionX() + caption->getContentSize().width / 2 + 3, caption->getPositionY());
    panel->addChild(current, 1);
    return value;
}

// The prompt is a child of the slot, so its position counts from the slot's lower left corner and
// not from the screen's. Its repeated animation goes when newPanel removes the panel with cleanup.
void CardTransferLayer::drawEmpty(engine::Layer* panel, float x, bool prompt) {
    engine::Sprite* slot = engine::Sprite::create("noKelto.png");
    slot->setPosition(x * win().width, 0.56f * win().height);
    slot->setName("emptySlot");
    panel->addChild(slot);
    if (!prompt) return;
    engine::LabelTTF* text = label(kt::cardgrowth::tipText(50843), 12, "prompt");
    const engine::Size ss = slot->getContentSize();
    text->setPosition(ss.width / 2 + 8, ss.height / 2 + 10);
    text->runAction(UIFactory::createHeartBeatAnimationAction());
    slot->addChild(text);
}

// Leaves silverCost, itemId and itemCount for checkAndSend, so the price checked is the price
// shown. The owned count is not kept; the check asks for it again, as it can change while the
// panel stands.
void CardTransferLayer::drawCosts(engine::Layer* panel, const engine::Node* slot, const Json::Value& target) {
    // A target of a star the list has no row for costs nothing.
    const Json::Value& rows = member(KTStatic::shared()->getConfigJson("inherit"), look_.costKey);
    // The list begins with heroes of 4 stars: 4 gives row 0 and 5 gives row 1. The clamped
    // addition keeps an extreme star value from wrapping round into a valid row.
    const Json::Value& row = element(rows, kt::clamped::add(kt::cardgrowth::heroStar(target), -4));
    // A row holds the silver and then a pair of item id and count. From [20000, [301, 5]] come a
    // silverCost of 20000, an itemId of 301 and an itemCount of 5.
    silverCost = kt::json::toInt(element(row, 0));
    itemId = kt::json::toInt(element(element(row, 1), 0));
    itemCount = kt::json::toInt(element(element(row, 1), 1));

    const engine::Vec2 at = slot->getPosition();
    engine::Sprite* item = frameSprite(std::to_string(itemId) + "_small.png");
    item->setScale(0.7f);
    item->setPosition(at);
    item->setName("itemPicture");
    panel->addChild(item, 1);
    const int owned = reader()->getItemCount(itemId);
    engine::LabelTTF* count =
        stroked(std::to_string(std::min(owned, itemCount)) + "/" + std::to_string(itemCount), "itemCount");
    count->setPosition(at.x, at.y - 0.35f * slot->getContentSize().height - 8);
    panel->addChild(count, 4);
    engine::Sprite* icon = frameSprite("common_silver.png");
    const engine::Size is = icon->getContentSize();
    icon->setPosition(at.x - 1.3f * is.width, at.y + silverIconDy() * is.height);
    panel->addChild(icon);
    engine::LabelTTF* silver = stroked(std::to_string(silverCost), "silverCost");
    // Anchored at its left edge, so a longer price grows away from the icon instead of over it.
    silver->setAnchorPoint(engine::Vec2(0, 0.5f));
    silver->setPosition(icon->getPositionX() + is.width / 2, icon->getPositionY());
    panel->addChild(silver);
}

void CardTransferLayer::drawArea(engine::Layer* panel, float x, engine::SelCallFuncO handler, const char* name) {
    // This sprite is made only to measure the empty slot's picture and is never added to the
    // panel. The tap area therefore has the same size whether a card or the empty slot is shown.
    const engine::Size size = engine::Sprite::create("noKelto.png")->getContentSize();
    TMButton* area = TMButton::buttonWithSize(size, getTouchPriority(), this, handler, 0.9f);
    area->setPosition(x * win().width, 0.55f * win().height);
    area->setName(name);
    // Order 5 puts the area above the panel's other parts, the highest of which in the common
    // drawing is the item count at 4.
    panel->addChild(area, 5);
}

// ---- choosing, checking, sending ---------------------------------------------------------------

void CardTransferLayer::LeftBtnDown(engine::Object*) { openPicker(0); }

void CardTransferLayer::rightBtnDown(engine::Object*) {
    // A target is chosen once a source is.
    if (sourceId() != 0) openPicker(1);
}

void CardTransferLayer::detailBtnDown(engine::Object*) {
    // A subclass may return null for no rules, and then nothing opens. The popup goes on the game
    // layer and not on this screen's panels, so a redraw does not remove it.
    if (KTPopup* rules = createRules()) ScreenUI::instance()->addGameLayerChild(rules);
}

// With a target at 900, a gain of 300 and a cap of 1000, the sum 1200 is too high and the gain
// becomes 100. With a target already at 1050 the room is -50, and the result is 0. The sum is made
// in long long because two large int values could overflow an int.
int CardTransferLayer::cutToCap(long long gain, int targetValue, int cap) {
    if (static_cast<long long>(targetValue) + gain > cap) gain = static_cast<long long>(cap) - targetValue;
    // The upper limit matters when the target value is negative: the room below a very high cap
    // can then be more than an int holds.
    return gain < 0 ? 0 : static_cast<int>(std::min<long long>(gain, INT32_MAX));
}

// The numbers tested come from the last drawing of a target, so the ids are tested first: an empty
// target panel leaves the numbers of an earlier card in place. Silver is tested last, so its popup
// opens only when nothing else stands in the way.
bool CardTransferLayer::checkAndSend(int kind) {
    if (sourceId() == 0 || targetId() == 0) {
        MyAlertView::openMyAlertView("50865", kt::cardgrowth::tipText(look_.bothCardsTip).c_str(), nullptr, "sure",
                                     nullptr);
        return false;
    }
    if (reader()->getItemCount(itemId) < itemCount) {
        const std::string text = kt::cardgrowth::tipText(50875, {KTStatic::shared()->getIndexName(itemId)});
        // The only alert here that passes this as its delegate, because its answer matters.
        // AlertViewButtDown recognises it by the same tag text, so the two must change together.
        MyAlertView::openMyAlertView("50875", text.c_str(), this, "sure", "cancel");
        return false;
    }
    // Stops a request that would spend the item and the silver for no gain, such as one for a
    // target already at its cap, where cutToCap gives 0.
    if (preview <= 0) {
        MyAlertView::openMyAlertView(look_.nothingTag, kt::cardgrowth::tipText(look_.nothingTip).c_str(), nullptr,
                                     "sure", nullptr);
        return false;
    }
    // Short of silver: the silver popup is open already.
    if (!NotEnoughLayer::openNotEnougnNotice(2, silverCost)) return false;
    send(kind);
    return true;
}

// Answers only a pressedTag of 0 on the alert that checkAndSend opens when the item is short;
// other buttons and other alerts change nothing.
void CardTransferLayer::AlertViewButtDown(MyAlertView* alert) {
    if (!alert || alert->pressedTag != 0 || alert->alertTag != "50875") return;
    // Keeps the layer alive to the end of the method, as onClose may release the last other
    // reference to it.
    engine::RefPtr<CardTransferLayer> keep(this);
    KTServerProtocol::sendProtocol_getShopData();
    onClose();
}

void CardTransferLayer::transferSuccess(engine::Object*) {
    // Read before the ids are cleared below, since targetId() is the only link to the card to be
    // shown. If its record is not an object, the display is left out, but the sound, the clearing
    // and the redraw still take place.
    const Json::Value& target = reader()->getCardJson(2, targetId());
    if (target.isObject()) {
        HoneShowLayer* display = HoneShowLayer::create();
        display->initHoneShowLayer(2, target, 0);
        ScreenUI::instance()->addGameLayerChild(display);
    }
    TMSound::shared()->playEffect(kSuccessSound);
    // The accessors return references, so these assignments clear the stored ids themselves. They
    // have to come before updateLayer, which would otherwise draw the same two cards again.
    sourceId() = 0;
    targetId() = 0;
    updateLayer();
}

// ---- the rules ---------------------------------------------------------------------------------

bool CardTransferRules::initRules(const int (&tips)[4]) {
    if (!KTPopup::init(0)) return false;
    const engine::Size w = win();
    engine::Sprite* board = frameSprite("bg_yellow.png");
    board->setPosition(w.width / 2, w.height / 2);
    board->setName("rulesBoard");
    addChild(board, 1);
    const engine::Size bs = board->getContentSize();
    engine::Sprite* title = frameSprite("ADXW_guizeshuoming.png");
    title->setPosition(bs.width / 2, 0.95f * bs.height);
    board->addChild(title);
    const float box = 0.7f * bs.width;
    // Estimates the letters in a line by taking each as wide as the font size of 12: a box 240
    // wide holds 20. The lower limit of 1 keeps a very narrow board from causing a division by
    // zero or by a tiny number.
    const float perLine = std::max(1.f, box / 12);
    const float titleBottom = title->getPositionY() - title->getContentSize().height / 2;
    float sum = 0;
    for (int i = 0; i < 4; ++i) {
        const std::string text = kt::cardgrowth::tipText(tips[i]);
        // Counts letters and not bytes, since a Chinese character takes three bytes in UTF-8 and a
        // byte count would make the paragraph far too high.
        const int letters = KTStatic::GetUtf8LetterNumber(text.c_str());
        // One spare line is added in case wrapping needs more room than the estimate. At 20
        // letters a line, 45 letters need 3 lines, so the height is 4 * 12 = 48.
        const float height = (std::ceil(letters / perLine) + 1) * 12;
        engine::LabelTTF* paragraph =
            engine::LabelTTF::create(text, kFont, 12, engine::Size(box, height), engine::TextHAlignment::Left);
        paragraph->setAnchorPoint(engine::Vec2(0, 0));
        paragraph->setColor(engine::Color3B(47, 17, 3));
        sum += height;
        // The anchor is the lower left corner, so sum must already include this paragraph's own
        // height. With heights of 48 and 36, the first bottom lies 58 below the title and the
        // second 104, which leaves a gap of 10 between the two boxes.
        paragraph->setPosition(50, titleBottom - 10 - 10.f * i - sum);
        paragraph->setName("rule" + std::to_string(i));
        board->addChild(paragraph);
    }
    return true;
}

void CardTransferRules::onClickBg() { onClose(); }
