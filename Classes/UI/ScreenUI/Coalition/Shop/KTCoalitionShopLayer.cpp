/*
 * Shows the coalition shop as a scrolling list with one exchange button per table row and keeps
 * each button in step with level, resources and cooldown. A one-second tick redraws the buttons
 * from row values copied when the cells were made. A press works out the state afresh, then either
 * explains the refusal or asks for confirmation, and a confirmed exchange only sends a request.
 * The price is taken and the purchase time renewed when the exchange message arrives, by way of
 * the model's lastExchangedEntry.
 */
#include "Classes/UI/ScreenUI/Coalition/Shop/KTCoalitionShopLayer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
// The card kind of every shop entry; picture, name and description must be looked up with the same
// one.
constexpr int kItemKind = 4;

ReturnCoalitionData* model() { return ReturnCoalitionData::shared(); }
const Json::Value& entries() { return KTStatic::shared()->table(KTTable::Unionshop); }
// Looks the row up in the static table each time; the reference is to table data and must not be
// changed.
const Json::Value& entry(int i) { return element(entries(), i); }

engine::LabelTTF* stroked(const std::string& s) {
    return BoFont::createStroke(s.c_str(), kFont, 12, kWhite, 1, kBlack);
}

std::string resourcesLine(int value) { return KTStatic::shared()->getTipByID(51397) + ": " + std::to_string(value); }

// The level text of tip 51398, a printf template with one integer: a template with any
// other conversion shows the bare number.
std::string levelText(int level) {
    // The template is inspected before use because printf would read an argument that was never
    // passed if it had a second conversion or one of another type.
    const std::string tip = KTStatic::shared()->getTipByID(51398);
    int conversions = 0;
    bool integer = false;
    for (size_t i = 0; i < tip.size(); ++i) {
        if (tip[i] != '%') continue;
        if (i + 1 < tip.size() && tip[i + 1] == '%') {
            // A doubled percent sign prints one and takes no argument, so both characters are
            // skipped.
            ++i;
            continue;
        }
        ++conversions;
        // Only d or i straight after the percent sign counts, so a template with a width such as
        // %3d falls back to the bare number.
        integer = i + 1 < tip.size() && (tip[i + 1] == 'd' || tip[i + 1] == 'i');
    }
    if (conversions != 1 || !integer) return std::to_string(level);
    // A longer result is cut to 255 characters.
    char buf[256];
    std::snprintf(buf, sizeof buf, tip.c_str(), level);
    return buf;
}

// The time kept in the model for this row, not the copy held by its button.
int boughtAt(int i) { return kt::json::toInt(element(model()->shopTimes, i)); }

// Seconds until a cooldown from time t ends at server time `now`; 0 for one never bought.
int secondsLeft(int t, int cd, int now) {
    // Without this test a time of 0 would be treated as a real purchase at second 0.
    if (t <= 0) return 0;
    // Bought at 1000 with a cooldown of 3600, the entry has 2600 seconds left at 2000 and -400 at
    // 5000. The sum is made in 64 bits so that large times cannot overflow, then limited to the
    // int range.
    const int64_t left = static_cast<int64_t>(t) + cd - now;
    return static_cast<int>(std::clamp<int64_t>(left, INT_MIN, INT_MAX));
}
int serverNow() { return ReturnBaseData::instance()->getCurrentServerTime(); }
// Works from the model and the table and is used for presses; the redraw passes its own copies to
// the other overload.
int secondsLeft(int i) { return secondsLeft(boughtAt(i), intAt(entry(i), "cd"), serverNow()); }

}  // namespace

// Returns null when init fails. The layer is autoreleased, so the caller has to add it to a parent
// or retain it to keep it alive.
KTCoalitionShopLayer* KTCoalitionShopLayer::create() {
    auto* layer = new KTCoalitionShopLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Chooses the hour text from one hour up and the minute text below that, rounding down in both:
// 5400 seconds read as 1 hour, 1800 as 30 minutes, 59 as 0 minutes.
std::string KTCoalitionShopLayer::confirmText(int cost, const std::string& item, int cd) {
    const int hours = cd / 3600;
    if (hours >= 1)
        return TMStringFromFormat(KTStatic::shared()->getTipByID(50666),
                                  {std::to_string(cost), item, std::to_string(hours)});
    return TMStringFromFormat(KTStatic::shared()->getTipByID(50773),
                              {std::to_string(cost), item, std::to_string(cd / 60)});
}

// The order of the tests sets which reason wins. An entry above the coalition's level is locked
// even while it cools down, and a cooling entry is reported as cooling even if it is also too
// dear. Resources equal to the cost are enough.
int KTCoalitionShopLayer::stateOf(int level, int resources, int reqLevel, int cost, int left) {
    if (level < reqLevel) return kLocked;
    if (left > 0) return kCooling;
    if (resources < cost) return kTooDear;
    return kReady;
}

// Takes all values fresh from the model and the table, so a press is not judged by a button state
// that may be a tick old.
int KTCoalitionShopLayer::itemState(int i) const {
    const Json::Value& e = entry(i);
    return stateOf(intAt(model()->coalitionInfo, "factionLv"), intAt(model()->selfInfo, "personalRes"),
                   intAt(e, "reqLevel"), intAt(e, "cost"), secondsLeft(i));
}

// Builds the layer from top to bottom. The bag button comes before the two labels because they
// take their height from it.
bool KTCoalitionShopLayer::init() {
    if (!KTLayer::init()) return false;
    _drawBg(BG_STYLE_2);
    use("TP/SC.plist");
    use("TP/BX.plist");
    buttons.clear();
    const Frame f = frame();
    // The notice bar's lower edge is the top when it has a positive position, otherwise the full
    // frame height is used.
    const float top = f.notice.y > 0 ? f.notice.y : f.h;
    engine::Sprite* curtainPic = engine::Sprite::createWithSpriteFrameName("smeltCurtain.png");
    curtainPic->setAnchorPoint(engine::Vec2(0.5f, 1));
    curtainPic->setPosition(f.w / 2, top);
    addChild(curtainPic, 2);
    bagButton = TMButton::buttonWithSpriteFrameName("sc_beibaoanniu.png", getTouchPriority(), this,
                                                    engine::selector(&KTCoalitionShopLayer::onBagBtnClicked), 0.9f);
    bagButton->setName("bag");
    bagButton->setPosition(bagButton->getContentSize().width / 2 + 5, top - 45);
    addChild(bagButton, 5);
    engine::LabelTTF* level = stroked(KTStatic::shared()->getTipByID(51396) + ": " +
                                      std::to_string(intAt(model()->coalitionInfo, "factionLv")));
    level->setName("level");
    level->setAnchorPoint(engine::Vec2(0, 0.5f));
    level->setPosition(bagButton->getPositionX() + bagButton->getContentSize().width / 2 + 5,
                       bagButton->getPositionY());
    addChild(level, 2);
    // Has to come before the resources label, which is placed against the close button.
    _drawCloseBtn();
    personalResLabel = stroked(resourcesLine(intAt(model()->selfInfo, "personalRes")));
    personalResLabel->setName("personalRes");
    personalResLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
    // Without a close button the label ends at the right edge of the frame instead.
    const float closeLeft = closeBtn ? closeBtn->getPositionX() - closeBtn->getContentSize().width / 2 : f.w;
    personalResLabel->setPosition(closeLeft - 5, bagButton->getPositionY());
    addChild(personalResLabel, 2);
    _drawScroll();
    return true;
}

// The observer is tied to the time on stage and is taken off with the same arguments in onExit.
void KTCoalitionShopLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kCoalitionShopExchanged, this,
                                                 &KTCoalitionShopLayer::onBought);
}

// Without the removal the message manager could call a layer that has left the stage; the tick
// started in _drawScroll ends here as well.
void KTCoalitionShopLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCoalitionShopExchanged, this,
                                                   &KTCoalitionShopLayer::onBought);
    unscheduleAllSelectors();
    KTLayer::onExit();
}

void KTCoalitionShopLayer::_drawScroll() {
    const Frame f = frame();
    // The 50 is the left offset of 25 used below, taken on both sides.
    const engine::Size view(f.w - 50, f.h - 120);
    list = MyScrollView::create(view, nullptr);
    list->setName("list");
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    list->itemExtent = kRowHeight;
    const int count = kt::json::size(entries());
    list->itemTotal = count;
    list->setPosition(25, f.bottom.y + f.bottomH);
    addChild(list);
    // Sized in one go before the cells are made, because _makeCell writes to its own element by
    // index.
    buttons.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::Node* cell = _makeCell(i);
        // Rows run downwards from the top edge: with a view 300 high and rows of, say, 100, row 0
        // sits at 200, row 2 at 0, and row 3 at -100, out of view until scrolled.
        cell->setPosition(0, view.height - kRowHeight * static_cast<float>(i + 1));
        list->addChild(cell);
    }
    // Once a second matches the resolution of the countdown text.
    schedule(engine::selector(&KTCoalitionShopLayer::updateCellButtons), 1.f);
}

// Makes the cell for one table row and fills the matching element of buttons, which must already
// exist. The button and its text belong to the node tree; the element only points at them.
engine::Node* KTCoalitionShopLayer::_makeCell(int i) {
    const Json::Value& e = entry(i);
    const int item = intAt(e, "itemid");
    KTStatic* s = KTStatic::shared();
    engine::Sprite* cell = engine::Sprite::createWithSpriteFrameName("bx_wenzitiao.png");
    cell->setName("entry" + std::to_string(i));
    cell->setAnchorPoint(engine::Vec2(0, 0));
    cell->setScaleY(1.25f);
    engine::Sprite* face = UIFactory::createCard(kItemKind, item, 1, 0, false, true);
    face->setPosition(45, 52);
    cell->addChild(face);
    engine::Sprite* plate = UIFactory::createFlagName(s->getCardJsonByString(kItemKind, item, "name").c_str());
    plate->setPosition(45, 20);
    cell->addChild(plate);
    engine::LabelTTF* desc = engine::LabelTTF::create(s->getCardJsonByString(kItemKind, item, "description"), kFont, 12,
                                                      engine::Size(170, 100), engine::TextHAlignment::Left);
    desc->setAnchorPoint(engine::Vec2(0, 1));
    desc->setPosition(85, 90);
    cell->addChild(desc);
    engine::LabelTTF* price = UIFactory::createIconWithValue("common_resource.png", intAt(e, "cost"));
    price->setName("price");
    price->setPosition(107, 22);
    cell->addChild(price);

    // Cost, required level and cooldown are copied so that the tick needs no table lookups.
    EntryButton& b = buttons[static_cast<size_t>(i)];
    b.button = TMButton::buttonWithSpriteFrameName("lj_duihuananniu.png", getTouchPriority(), this,
                                                   engine::selector(&KTCoalitionShopLayer::onExchangeBtnClicked), 0.9f);
    b.button->setName("exchange");
    // The tag is the row index, and it is all the press handler has to find the entry.
    b.button->setTag(i);
    b.button->setPosition(220, 22);
    b.face = b.button->getInternalImg();
    b.cost = intAt(e, "cost");
    b.reqLevel = intAt(e, "reqLevel");
    b.cd = intAt(e, "cd");
    // A copy that does not follow the model by itself; onBought renews it after an exchange.
    b.boughtAt = boughtAt(i);
    b.text = BoFont::create("", kFont, 12, kWhite);
    b.text->setName("buttonText");
    const engine::Size bs = b.button->getContentSize();
    b.text->setPosition(bs.width / 2, bs.height / 2);
    b.button->addChild(b.text, 1);
    cell->addChild(b.button);
    // The first draw sets picture and text at once instead of a second later, and is the one call
    // that shrinks a wide level text.
    drawButton(b, i, intAt(model()->coalitionInfo, "factionLv"), intAt(model()->selfInfo, "personalRes"), serverNow(),
               true);
    return cell;
}

// Compares the new state with the one stored in b and touches picture, text and visibility only on
// a change, so an idle tick costs little.
void KTCoalitionShopLayer::drawButton(EntryButton& b, int i, int level, int resources, int now, bool scaleLevelText) {
    const int left = secondsLeft(b.boughtAt, b.cd, now);
    const int state = stateOf(level, resources, b.reqLevel, b.cost, left);
    const bool changed = state != b.state;
    const bool disabled = state == kLocked || state == kCooling;
    // Locked and cooling entries share the disabled picture. One that is merely too dear keeps the
    // normal look, and the player learns the reason on pressing it.
    if (changed && b.face) b.face->setDisplayFrameWithName(disabled ? "bg_disable_btn.png" : "lj_duihuananniu.png");
    if (state == kCooling) {
        // The countdown is set again only when its second has moved or the state has just turned
        // to cooling.
        if (left != b.shownSeconds || changed) b.text->setString(TMStringFromSecondsClockStyle(left));
        b.shownSeconds = left;
    } else if (changed) {
        b.text->setString(state == kLocked ? levelText(b.reqLevel) : "");
        // Forgets the last countdown second, since no time is on show.
        b.shownSeconds = -1;
    }
    if (changed) {
        // Undoes the shrinking of a level text before another text takes its place.
        b.text->setScale(1);
        b.text->setVisible(disabled);
    }
    if (state == kLocked && scaleLevelText) {
        // The text may fill nine tenths of the button: with a button 100 wide and a text of 120
        // the scale is 90 / 120, so 0.75.
        const float width = b.button->getContentSize().width * 0.9f;
        if (b.text->getContentSize().width > width) b.text->setScale(width / b.text->getContentSize().width);
    }
    // Stored last, because the tests above compare against the previous state.
    b.state = state;
}

// Runs on the tick and directly from onBought; the elapsed time is not used, so that call can pass
// 0.
void KTCoalitionShopLayer::updateCellButtons(float) {
    // The coalition's level and the resources are read once a tick; the entries' rows are kept.
    const int level = intAt(model()->coalitionInfo, "factionLv");
    const int resources = intAt(model()->selfInfo, "personalRes");
    const int now = serverNow();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].button) drawButton(buttons[i], static_cast<int>(i), level, resources, now, false);
    }
}

// Each refusal shows its own tip and ends there; only a ready entry gets as far as the
// confirmation.
void KTCoalitionShopLayer::onExchangeBtnClicked(engine::Object* sender) {
    auto* b = dynamic_cast<engine::Node*>(sender);
    if (!b) return;
    const int i = b->getTag();
    const Json::Value& e = entry(i);
    // Kept in world coordinates as the starting point of the flying icon, since the reply comes
    // after the press is over.
    pressedAt = b->getParent() ? b->getParent()->convertToWorldSpace(b->getPosition()) : b->getPosition();
    switch (itemState(i)) {
    case kTooDear: ReturnCommandData::toastTip(50578); return;
    case kCooling: ReturnCommandData::toastTip(50579); return;
    case kLocked:
        ReturnCommandData::toastText(
            TMStringFromFormat(KTStatic::shared()->getTipByID(50576), {std::to_string(intAt(e, "reqLevel"))}));
        return;
    default: break;
    }
    const std::string name = KTStatic::shared()->getCardJsonByString(kItemKind, intAt(e, "itemid"), "name");
    // The row index travels as the alert's tag text and is turned back into a number in
    // AlertViewButtDown.
    MyAlertView::openMyAlertView(std::to_string(i).c_str(), confirmText(intAt(e, "cost"), name, intAt(e, "cd")).c_str(),
                                 this, "sure", "cancel");
}

// Only the button with tag 0 goes on to the exchange. Nothing is deducted here: the price and the
// cooldown wait for the server's reply.
void KTCoalitionShopLayer::AlertViewButtDown(MyAlertView* alert) {
    if (!alert || alert->pressedTag != 0) return;
    exchanging = std::atoi(alert->alertTag.c_str());
    KTServerProtocol::unionShopExchange(exchanging);
}

void KTCoalitionShopLayer::onBought(engine::Object*) {
    // The reply names the entry it bought; a later confirmation may have changed ours.
    const int bought = model()->lastExchangedEntry;
    // The reply named no row of the shop table, so there is no price to take and no icon to show.
    if (bought < 0) return;
    const Json::Value& e = entry(bought);
    // The exchange reader leaves the player's coalition resources alone, so the price is taken
    // here, as a negative change; the returned figure goes into the label.
    const int left = model()->updatePersonalResourceWithDelta(-intAt(e, "cost"));
    personalResLabel->setString(resourcesLine(left));
    engine::Sprite* icon = UIFactory::createCard(kItemKind, intAt(e, "itemid"), 1, 0, false, true);
    icon->setName("flyingItem");
    icon->setScale(0.8f);
    icon->setPosition(pressedAt);
    addChild(icon, 4);
    const Frame f = frame();
    // The icon pulses for 0.73 seconds, then shrinks, flies to the bag and makes five full turns
    // within 0.3 seconds, and removes itself at 1.03.
    icon->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.17f, 0.96f), engine::ScaleTo::create(0.15f, 0.8f),
         engine::ScaleTo::create(0.13f, 0.88f), engine::ScaleTo::create(0.12f, 0.8f), engine::DelayTime::create(0.16f),
         engine::Spawn::create(
             {engine::ScaleTo::create(0.3f, 0.264f),
              engine::MoveTo::create(0.3f, engine::Vec2(bagButton->getContentSize().width / 2, f.h - 25)),
              engine::RotateBy::create(0.3f, 1800)}),
         engine::RemoveSelf::create()}));
    // The bag starts to swell at 0.9 seconds, shortly before the icon lands, and is back at its
    // normal size at 1.5.
    bagButton->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.9f), engine::ScaleTo::create(0.2f, 1.2f),
                                  engine::ScaleTo::create(0.2f, 0.8f), engine::ScaleTo::create(0.2f, 1.f)}));
    // The copies must be renewed before the redraw, or the bought entry would still be drawn from
    // its old purchase time.
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i].boughtAt = boughtAt(static_cast<int>(i));
    updateCellButtons(0);
    TMMessageManager::shared()->postMessage(kt::msg::kCoalitionChanged);
}

void KTCoalitionShopLayer::onBagBtnClicked(engine::Object*) {
    if (BagLayer* bag = BagLayer::instance()) ScreenUI::instance()->addScreenUiChild(bag);
}
