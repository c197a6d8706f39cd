/*
 * Shows a business building's two harvests side by side, its income and its energy or stamina,
 * each with a countdown or a button to collect. Building a panel also stores the amounts and
 * periods that the text line and the button handlers use later, so the panels come first. A
 * handler notes which harvest was asked for and sends the request, directly or after a confirmed
 * alert. The reply does not say which one it was, so those notes decide which message is passed on
 * before the screen closes itself.
 */
#include "Classes/UI/ScreenUI/ScreenVillage/BizBuildDetailLayer.h"

#include <json/json.h>

#include "Classes/UI/ScreenUI/ScreenVillage/BuildDetailTopBar.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMapBuild.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

// Each serves as the timer's child tag and as its helper tag; SysTimeChange tells the two
// countdowns apart by the latter.
constexpr int kIncomeTimer = 1;
constexpr int kEffectTimer = 2;
constexpr long long kHourMs = 3600000;
// The tag of the one alert whose confirmation buys something. Plain notices use "0", so closing
// them sends nothing.
constexpr const char* kBuyAlert = "1";

int arrayAt(const Json::Value& row, const char* key, int i) {
    return kt::json::toInt(kt::json::element(kt::json::member(row, key), i));
}

// Packs the number into the pointer argument. No object stands behind it: a receiver must cast it
// back to an integer and never dereference it, and the value 0 arrives as null.
void postWithInt(int id, int value) {
    TMMessageManager::shared()->postMessage(id, reinterpret_cast<engine::Object*>(static_cast<intptr_t>(value)));
}

}  // namespace

BizBuildDetailLayer* BizBuildDetailLayer::create() { return engine::createAutoreleased<BizBuildDetailLayer>(); }

// Rounds up to started hours: 1 ms and 3600000 ms both give 1, 5400000 ms gives 2. Zero or
// negative periods give 0.
int BizBuildDetailLayer::periodHours(long long ms) {
    if (ms <= 0) return 0;
    return static_cast<int>((ms + kHourMs - 1) / kHourMs);
}

// Tens and units are printed apart, which pads to two digits: 3, 7, 42 gives "03:07:42". Hours of
// 100 and more still read right, as 123 prints 12 and then 3. The battle building's screen uses
// this too.
std::string BizBuildDetailLayer::clockText(int hours, int minutes, int seconds) {
    return TMFormat("%d%d:%d%d:%d%d", hours / 10, hours % 10, minutes / 10, minutes % 10, seconds / 10, seconds % 10);
}

// Looked up anew at each call, so it follows the building's current level.
const Json::Value& BizBuildDetailLayer::row() const {
    const Json::Value& building = ReturnBaseData::instance()->getBuildingValueByPosition(position_);
    return VillageMapBuild::levelRow(kt::json::intAt(building, "build_index"),
                                     kt::json::intAt(building, "build_level"));
}

void BizBuildDetailLayer::initWithPosition(int position) {
    incomeLabel_ = effectLabel_ = nullptr;
    position_ = position;
    setTouchEnabled(true);
    const Json::Value& building = ReturnBaseData::instance()->getBuildingValueByPosition(position_);
    const int type = kt::json::intAt(building, "build_index");
    _drawBg(BG_STYLE_2);
    _drawCurtain(false);
    use("TP/BizDetail.plist");
    BuildDetailTopBar::addTo(this, kt::json::intAt(building, "build_level"), TMFormat("biz_name_%d.png", type));
    panels_ = engine::Node::create();
    addChild(panels_);
    // Must run before the text below: it fills the hours, the income and the energy or stamina
    // amount that the lines quote.
    refreshUI();

    KTStatic* statics = KTStatic::shared();
    // A period under two hours uses a tip that takes no hour count; from two hours on, the count
    // goes in first. The effect line below follows the same rule.
    const std::string incomeLine = incomeHours_ < 2 ? TMSafeFormat(statics->getTipByID(51308), {income_})
                                                    : TMSafeFormat(statics->getTipByID(51309), {incomeHours_, income_});
    const int amount = isEnergy() ? energy_ : stamina_;
    const char* word = isEnergy() ? "Energy" : "Stamina";
    const std::string effectLine = effectHours_ < 2
                                       ? TMSafeFormat(statics->getTipByID(51310), {amount, word})
                                       : TMSafeFormat(statics->getTipByID(51311), {effectHours_, amount, word});
    const engine::Size win = GameLayer::instance()->winSize;
    engine::Sprite* box = engine::Sprite::createWithSpriteFrameName("biz_text_bg.png");
    box->setPosition(win.width / 2, win.height / 8);
    addChild(box);
    // Made once here, outside panels_, so a refresh leaves this text as it is.
    text_ = engine::LabelTTF::create(incomeLine + "\n" + effectLine, "FZYHJW.ttf", 15,
                                     engine::Size(win.width * 0.9f, 0), engine::TextHAlignment::Left);
    text_->setPosition(win.width / 2, win.height / 8);
    addChild(text_);
}

void BizBuildDetailLayer::refreshUI() {
    panels_->removeAllChildrenWithCleanup(true);
    // The old labels went with the panels. _createIncomeUI sets each one again only if its
    // countdown is still running.
    incomeLabel_ = effectLabel_ = nullptr;
    const engine::Size win = GameLayer::instance()->winSize;
    engine::Sprite* income = _createIncomeUI(true);
    income->setPosition(win.width / 4 + 4, win.height * 39 / 70);
    panels_->addChild(income);
    engine::Sprite* effect = _createIncomeUI(false);
    effect->setPosition(win.width * 3 / 4 - 4, win.height * 39 / 70);
    panels_->addChild(effect);
}

// Builds one panel, the income one for true and the energy or stamina one for false, and returns
// it without a parent; refreshUI places and adds it. As a side effect it stores the level and this
// harvest's hours and amount in the members.
engine::Sprite* BizBuildDetailLayer::_createIncomeUI(bool income) {
    ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value& building = record->getBuildingValueByPosition(position_);
    const int id = kt::json::intAt(building, "build_id");
    const int type = kt::json::intAt(building, "build_index");
    level_ = kt::json::intAt(building, "build_level");
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("biz_income_bg.png");
    panel->setName(income ? "incomePanel" : "effectPanel");
    const engine::Size ps = panel->getContentSize();
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("biz_icon_bg.png");
    frame->setPosition(ps.width / 2, ps.height * 2 / 3);
    panel->addChild(frame);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(
        income ? std::string("build_income_icon.png") : TMFormat("build_income_icon_%d.png", type));
    icon->setPosition(frame->getPosition());
    panel->addChild(icon);

    // A reference to the member itself, so the shared code below sets incomeLabel_ or effectLabel_
    // directly. It stays null when the harvest is ready, and SysTimeChange then skips it.
    engine::LabelTTF*& label = income ? incomeLabel_ : effectLabel_;
    label = nullptr;
    const int countdown = income ? record->getCountDownSecondsForBizBuildIncome(id)
                                 : record->getCountDownSecondsForBizBuildEffectOrBattleEffect(id);
    if (countdown >= 1) {
        label = engine::LabelTTF::create("", "FZYHJW.ttf", 12);
        label->setPosition(ps.width / 2, ps.height / 3);
        panel->addChild(label);
        SysTimeHelper* timer = SysTimeHelper::create();
        // Added to the layer and not to panels_, so when SysTimeClean empties the panels, the
        // timer that is calling is not removed under its own feet.
        addChild(timer, 0, income ? kIncomeTimer : kEffectTimer);
        timer->initWithDelegateTime(income ? kIncomeTimer : kEffectTimer, this, static_cast<float>(countdown),
                                    SysTimeHelperTypeDown, 1.f);
    }

    const Json::Value& level = row();
    const char* valueIcon = "taxFont.png";
    int amount = 0;
    // Layout of the level's "effect" array: 0 is the income period in ms, 1 the income, 2 the
    // effect period in ms, 3 the energy and 4 the stamina.
    if (income) {
        income_ = amount = arrayAt(level, "effect", 1);
        incomeHours_ = periodHours(static_cast<long long>(arrayAt(level, "effect", 0)));
    } else {
        effectHours_ = periodHours(static_cast<long long>(arrayAt(level, "effect", 2)));
        energy_ = arrayAt(level, "effect", 3);
        // Energy wins when it is not zero; only otherwise is the stamina entry read and stored.
        if (energy_ != 0) {
            amount = energy_;
            valueIcon = "energyFont.png";
        } else {
            stamina_ = amount = arrayAt(level, "effect", 4);
            valueIcon = "powerFont.png";
        }
    }
    engine::Sprite* value = engine::Sprite::createWithSpriteFrameName(valueIcon);
    value->setName("valueIcon");
    value->setPosition(ps.width / 2 - 20, ps.height / 5);
    panel->addChild(value);
    engine::LabelTTF* amountLabel = engine::LabelTTF::create(TMFormat(": %d", amount), "FZYHJW.ttf", 12);
    amountLabel->setPosition(ps.width / 2 + 10, ps.height / 5);
    panel->addChild(amountLabel);

    // The same limit as for the timer above, so a panel has either a running clock or a button
    // that collects at once, never both.
    const bool ready = countdown < 1;
    const bool energy = !income && energy_ != 0;
    std::string picture;
    // Picture and handler are chosen together from the harvest and its readiness, so that what the
    // button shows matches what a tap does.
    void (BizBuildDetailLayer::*handler)(engine::Object*) = nullptr;
    if (income) {
        picture = ready ? "biz_ready_to_get.png" : "biz_gold_to_get.png";
        handler = ready ? &BizBuildDetailLayer::getIncome : &BizBuildDetailLayer::immediateGetIncome;
    } else {
        picture = energy ? (ready ? "biz_jingli.png" : "biz_jingli_not_ready_to_get.png")
                         : (ready ? "biz_tili.png" : "biz_tili_not_ready_to_get.png");
        handler = ready ? &BizBuildDetailLayer::getEnergy : &BizBuildDetailLayer::immediateGetEnergy;
    }
    TMButton* button = TMButton::buttonWithSpriteFrameName(picture, 0, this, engine::selector(handler), 0.9f);
    button->setName("button");
    if (!ready) button->setTutorialTag(kTutorialTag);
    // Half its height below zero puts the button's top edge on the panel's bottom edge, so it
    // hangs under the panel.
    button->setPosition(ps.width / 2, -button->getContentSize().height / 2);
    panel->addChild(button);
    return panel;
}

void BizBuildDetailLayer::SysTimeChange(SysTimeHelper* helper) {
    engine::LabelTTF* label = helper->getHelperTag() == kIncomeTimer ? incomeLabel_ : effectLabel_;
    if (label) label->setString(clockText(helper->getHour(), helper->getMinute(), helper->getSecond()));
}

// Rebuilds both panels whichever timer ended; the finished one then gets its collecting button.
void BizBuildDetailLayer::SysTimeClean(SysTimeHelper*) { refreshUI(); }

// The two flags are set before sending because getIncomeResult has nothing else to tell the
// harvests apart. In "bg" the second value is 0 for ready income, 1 for the ready effect and 2 for
// income ahead of time.
void BizBuildDetailLayer::getIncome(engine::Object*) {
    incomeCollected_ = true;
    effectCollected_ = false;
    KTServerProtocol::sendProtocol_bg(position_, 0);
}

void BizBuildDetailLayer::getEnergy(engine::Object*) {
    incomeCollected_ = false;
    effectCollected_ = true;
    ReturnBaseData* record = ReturnBaseData::instance();
    // Collecting needs the current value to be below the level's maximum: at 49 of 50 the request
    // goes out, at 50 of 50 only a notice opens.
    const bool room = isEnergy() ? record->getEnergy() < record->getCurrentLevelMaxEnergy()
                                 : record->getStamina() < record->getCurrentLevelMaxStamina();
    if (room) {
        KTServerProtocol::sendProtocol_bg(position_, 1);
        return;
    }
    MyAlertView::openMyAlertView("0", KTStatic::shared()->getTipByID(isEnergy() ? 50125 : 50126).c_str(), this, "sure",
                                 nullptr);
}

void BizBuildDetailLayer::immediateGetIncome(engine::Object*) {
    incomeCollected_ = true;
    effectCollected_ = false;
    // In this tutorial step the income is requested at once, without the daily limit, the price
    // check or the alert.
    if (TutorialManager::shared()->getTutState() == kCollectStep) {
        KTServerProtocol::sendProtocol_bg(position_, 2);
        return;
    }
    const Json::Value& building = ReturnBaseData::instance()->getBuildingValueByPosition(position_);
    const Json::Value& level = row();
    // "rate" entry 0 is the daily limit on early collections. With a limit of 3, the third is
    // still offered, as 2 were used; after that only the notice opens.
    if (kt::json::intAt(building, "build_tax_accelerated_times_today") >= arrayAt(level, "rate", 0)) {
        MyAlertView::openMyAlertView("0", KTStatic::shared()->getTipByID(50029).c_str(), this, "sure", nullptr);
        return;
    }
    const int price = arrayAt(level, "rate", 1);
    // The price, "rate" entry 1, is checked before the offer opens, so a failed check shows no
    // purchase alert.
    if (!NotEnoughLayer::openNotEnougnNotice(3, price)) return;
    MyAlertView::openMyAlertView(kBuyAlert, KTStatic::shared()->getTipByID(50028).c_str(), this,
                                 TMFormat("%d", price).c_str(), 0, nullptr);
}

void BizBuildDetailLayer::AlertViewButtDown(MyAlertView* alert) {
    // Both tests are needed: the first button of a plain notice may report 0 as well, but its tag
    // is "0" and not the buying one.
    if (alert->pressedTag == 0 && alert->alertTag == kBuyAlert) KTServerProtocol::sendProtocol_bg(position_, 2);
}

void BizBuildDetailLayer::getIncomeResult(engine::Object*) {
    const int id = kt::json::intAt(ReturnBaseData::instance()->getBuildingValueByPosition(position_), "build_id");
    // Kept until the pop below has finished with it.
    engine::RefPtr<BizBuildDetailLayer> keep(this);
    // getIncome, getEnergy and immediateGetIncome each set one flag and clear the other, so after
    // any of them just one of these messages goes out, carrying the building's id.
    if (incomeCollected_) postWithInt(kt::msg::kBizIncomeTaken, id);
    if (effectCollected_) postWithInt(kt::msg::kBizEffectTaken, id);
    // existing() is used so that a reply arriving without a hub does not build a new one; the
    // screen is then simply not popped.
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeScreenUIChild(this);
}

void BizBuildDetailLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kIncomeCollected, this,
                                                 &BizBuildDetailLayer::getIncomeResult);
}

void BizBuildDetailLayer::onExit() {
    // Ends the registration made in onEnter; from here on replies no longer reach this screen.
    TMMessageManager::shared()->unregisterObserver(kt::msg::kIncomeCollected, this,
                                                   &BizBuildDetailLayer::getIncomeResult);
    KTLayer::onExit();
}
