/*
 * Shows the coalition battle entrance with its ways into attack, defence and the country war, plus
 * a button for the rules. Most buttons only send a request, and a screen for defence or country
 * war is added when the matching message reports that the data has been read. Stamina and the
 * number of defence positions are written by showFightBaseInfo, both at the start and after each
 * stamina message. A one-second tick counts down to the next recovery and then asks the server for
 * fresh data. The rules popup at the end needs no data from the server.
 */
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionBattleEntranceLayer.h"

#include <algorithm>
#include <climits>
#include <string>

#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionDefLayer.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryWarMapLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/BoFont.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kStaminaFont = "buld_huangsezi.fnt";
constexpr const char* kCountFont = "buld_lanbaiwaibian.fnt";
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

ReturnCoalitionData* model() { return ReturnCoalitionData::shared(); }
KTStatic* data() { return KTStatic::shared(); }
int unionConfig(const char* key) { return intAt(data()->getConfigJson("union"), key); }
// The level table's row of the coalition's level; a level without a row reads 0.
int levelValue(const char* key) {
    return intAt(element(data()->table(KTTable::Union), kt::clamped::row(intAt(model()->coalitionInfo, "factionLv"))),
                 key);
}
// Puts the number into the tip's placeholder, so the toast names the very limit that was missed.
void toastWith(int tip, int value) {
    ReturnCommandData::toastText(TMStringFromFormat(data()->getTipByID(tip), {std::to_string(value)}));
}

struct Observer {
    int id;
    void (KTCoalitionBattleEntranceLayer::*handler)(engine::Object*);
};
// onEnter and onExit both walk this table, so whatever is registered is also taken back. A new
// message needs only a new row here.
const Observer kObservers[] = {
    {kt::msg::kCoalitionDefenceRead, &KTCoalitionBattleEntranceLayer::getDefListSuccess},
    {kt::msg::kCoalitionStaminaChanged, &KTCoalitionBattleEntranceLayer::showFightBaseInfo},
    {kt::msg::kNationMapRead, &KTCoalitionBattleEntranceLayer::returnCountryBasedataScu},
};

}  // namespace

KTCoalitionBattleEntranceLayer* KTCoalitionBattleEntranceLayer::create() {
    auto* layer = new KTCoalitionBattleEntranceLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KTCoalitionBattleEntranceLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/CoalitionMainInter.plist");
    use("TP/CoalitionBattle.plist");
    const Frame f = frame();
    const int prio = getTouchPriority();

    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("zd_beijing.png");
    bg->setPosition(f.w / 2, f.h / 2);
    // Scales the picture to the screen's height: one 600 high on a screen of 900 gets 1.5. The
    // test avoids a division by zero when the picture has no height.
    if (bg->getContentSize().height > 0) bg->setScale(f.h / bg->getContentSize().height);
    addChild(bg);
    engine::Sprite* header = engine::Sprite::createWithSpriteFrameName("lj_taitou.png");
    header->setAnchorPoint(engine::Vec2(0.5f, 1));
    header->setPosition(f.w / 2, f.h);
    addChild(header);
    const engine::Size hs = header->getContentSize();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("lj_zhanshi.png");
    title->setPosition(hs.width / 2, hs.height / 2);
    header->addChild(title);

    // Screens whose proportion is below kShortScreen get smaller tiles, so that the three entries
    // fit above each other.
    const float scale = GameLayer::instance()->getScreenProportion() < kShortScreen ? 0.8f : 1.f;
    // Makes a picture with a separate touch area over it, and stores the button in the member
    // passed by reference.
    const auto tile = [&](const char* frameName, float heightShare, const char* buttonName,
                          void (KTCoalitionBattleEntranceLayer::*handler)(engine::Object*), TMButton*& button) {
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frameName);
        picture->setScale(scale);
        picture->setPosition(f.w / 2, f.h * heightShare);
        addChild(picture);
        const engine::Size s = picture->getContentSize();
        // The button is not a child of the picture, so the scale has to be worked into its size.
        // It covers only 60 percent of the height: a picture of 300 by 200 at scale 0.8 gets a
        // button of 240 by 96.
        button = TMButton::buttonWithSize(engine::Size(s.width * scale, s.height * scale * 0.6f), prio, this,
                                          engine::selector(handler), 1.f);
        button->setName(buttonName);
        button->setPosition(picture->getPosition());
        addChild(button, 1);
        return picture;
    };
    attackTile = tile("lj_zhanshidi1.png", 0.57f, "attack", &KTCoalitionBattleEntranceLayer::atk, attackButton);
    defenceTile = tile("lj_zhanshidi2.png", 0.38f, "defence", &KTCoalitionBattleEntranceLayer::def, defenceButton);
    countryWarButton = TMButton::buttonWithSpriteFrameName(
        "gongdalinguo.png", prio, this, engine::selector(&KTCoalitionBattleEntranceLayer::countryWarBtnDown), 1.f);
    countryWarButton->setName("countryWar");
    countryWarButton->setScale(scale);
    countryWarButton->setPosition(f.w / 2, f.h * 0.19f);
    addChild(countryWarButton, 1);

    // The unscaled size is right here, because the labels are children of the tile and shrink
    // along with it.
    const engine::Size as = attackTile->getContentSize();
    staminaLabel = engine::LabelBMFont::create("", kStaminaFont);
    staminaLabel->setName("stamina");
    staminaLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    staminaLabel->setPosition(as.width * 0.7f, as.height * 0.63f);
    attackTile->addChild(staminaLabel);
    // Starts with the placeholder, as the first tick comes only a second after the screen is
    // built.
    countdownLabel = engine::LabelBMFont::create(kNoCountdown, kCountFont);
    countdownLabel->setName("countdown");
    countdownLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    countdownLabel->setPosition(as.width * 0.7f, as.height * 0.63f - 20);
    attackTile->addChild(countdownLabel);
    const engine::Size ds = defenceTile->getContentSize();
    defenceCaption = BoFont::createStroke(data()->getTipByID(51328).c_str(), kFont, 12, kBlack, 1, kWhite);
    defenceCaption->setName("defenceCaption");
    defenceCaption->setAnchorPoint(engine::Vec2(0, 0.5f));
    defenceCaption->setPosition(ds.width * 0.7f, ds.height * 0.63f);
    defenceTile->addChild(defenceCaption);
    defenceCountLabel = engine::LabelBMFont::create("", kCountFont);
    defenceCountLabel->setName("defenceCount");
    defenceCountLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The count begins where the caption ends, so it follows a caption of any length.
    defenceCountLabel->setPosition(defenceCaption->getPositionX() + defenceCaption->getContentSize().width,
                                   defenceCaption->getPositionY());
    defenceTile->addChild(defenceCountLabel);

    // Has to come after the labels, which it writes to, and before the first tick, which compares
    // the stamina count and limit it reads.
    showFightBaseInfo();
    schedule(engine::selector(&KTCoalitionBattleEntranceLayer::updateLastRecStaminaTime), 1.f);
    _drawCloseBtn();
    rulesButton = TMButton::buttonWithSpriteName(
        "fight_exchangeMark.png", 0, this, engine::selector(&KTCoalitionBattleEntranceLayer::readmeButtDown), 0.9f);
    rulesButton->setName("rules");
    // Measured from the header's left edge. With a screen 640 wide and a header of 600 the edge is
    // at 20, and 87 percent of 600 puts the button at 542.
    rulesButton->setPosition(f.w / 2 - hs.width / 2 + hs.width * 0.87f, f.h - hs.height * 0.6f);
    addChild(rulesButton, 2);
    return true;
}

void KTCoalitionBattleEntranceLayer::onEnter() {
    KTLayer::onEnter();
    for (const Observer& o : kObservers) TMMessageManager::shared()->registerObserver(o.id, this, o.handler);
}

void KTCoalitionBattleEntranceLayer::onExit() {
    for (const Observer& o : kObservers) TMMessageManager::shared()->unregisterObserver(o.id, this, o.handler);
    KTLayer::onExit();
}

void KTCoalitionBattleEntranceLayer::AlertViewButtDown(MyAlertView*) {}

// Reads the stamina and the number of defences from the model again and redraws both. It also
// tells refresh_ that data has arrived, which is the other half of the request made by the tick
// below.
void KTCoalitionBattleEntranceLayer::showFightBaseInfo(engine::Object*) {
    staminaCount = intAt(model()->coalitionInfo, "factionStatminaCnt");
    staminaLimit = unionConfig("fighttimeslimit");
    staminaLabel->setString(
        TMStringFromFormat(std::string("@1/@2"), {std::to_string(staminaCount), std::to_string(staminaLimit)}));
    defenceCountLabel->setString(std::to_string(levelValue("defs")));
    refresh_.answered();
}

void KTCoalitionBattleEntranceLayer::updateLastRecStaminaTime(float) {
    // Full stamina has nothing to recover, so the tick neither counts nor asks the server.
    if (staminaCount >= staminaLimit) return;
    // The sum is made in long long because two large ints could overflow, and is then clamped back
    // to the int range. A recovery time of 1000 and a cooldown of 600 give 1600, while a sum above
    // 2147483647 stays at that value.
    const long long due = static_cast<long long>(intAt(model()->coalitionInfo, "factionStatminaRecoverTime")) +
                          unionConfig("fightcoldtime");
    const int remaining =
        ReturnBaseData::instance()->getCountDownSeconds(static_cast<int>(std::clamp<long long>(due, INT_MIN, INT_MAX)));
    if (remaining > 0) {
        countdownLabel->setString(TMStringFromSecondsClockStyle(static_cast<unsigned>(remaining)));
        refresh_.notDue();
        return;
    }
    countdownLabel->setString(kNoCountdown);
    // The tick comes every second, so once the time is up this test decides whether a request goes
    // out now. Without it one would be sent each second until the stamina changed.
    if (!refresh_.dueTick()) return;
    // The flag is set before the request is sent, so it is in place by the time a reply arrives.
    model()->set_timeOver(1);
    KTServerProtocol::sendProtocol_ln(model()->ownCoalitionId(), false);
}

// Splits by rank. Those who may start a battle ask for the list of targets and must pass the
// coalition level test first, then the one on their own value. Everyone else asks for the running
// battle's positions and needs only the value. With level 5 and value 200 required, an officer at
// level 4 is told about the 5, and one at level 5 with 150 is told about the 200.
void KTCoalitionBattleEntranceLayer::atk(engine::Object*) {
    const int value = intAt(model()->selfInfo, "factionValue");
    const int required = levelValue("reqValue");
    if (model()->ableToStartAFight()) {
        const int level = unionConfig("fightrequireunionlevel");
        if (intAt(model()->coalitionInfo, "factionLv") < level) {
            toastWith(50597, level);
        } else if (value >= required) {
            KTServerProtocol::sendProtocol_lf("");
        } else {
            toastWith(50629, required);
        }
        return;
    }
    if (value >= required) {
        KTServerProtocol::sendProtocol_lj(0, "");
    } else {
        toastWith(50629, required);
    }
}

// Only asks for the data. getDefListSuccess opens the screen once the defence message says it has
// been read.
void KTCoalitionBattleEntranceLayer::def(engine::Object*) { KTServerProtocol::getUnionDefList(); }

// Works the same way, with returnCountryBasedataScu opening the map when its message comes.
void KTCoalitionBattleEntranceLayer::countryWarBtnDown(engine::Object*) { KTServerProtocol::sendProtocol_5a(); }

void KTCoalitionBattleEntranceLayer::readmeButtDown(engine::Object*) {
    ScreenUI::instance()->addGameLayerChild(KTCoalitionBattleEntranceDetailPopup::create());
}

void KTCoalitionBattleEntranceLayer::getDefListSuccess(engine::Object*) {
    ScreenUI::instance()->addScreenUiChild(KTCoalitionDefLayer::create());
}

void KTCoalitionBattleEntranceLayer::returnCountryBasedataScu(engine::Object*) {
    ScreenUI::instance()->addScreenUiChild(CountryWarMapLayer::create());
}

// ---- the rules popup ------------------------------------------------------------------------

KTCoalitionBattleEntranceDetailPopup* KTCoalitionBattleEntranceDetailPopup::create() {
    auto* popup = new KTCoalitionBattleEntranceDetailPopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KTCoalitionBattleEntranceDetailPopup::init() {
    if (!KTPopup::init(0)) return false;
    // Without a panel the popup is still returned, only with no title and no rules.
    if (!panel) return true;
    const engine::Size ps = panel->getContentSize();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("rzwhd_huodongshuoming2.png");
    title->setPosition(ps.width / 2, ps.height * 0.95f);
    panel->addChild(title);
    float top = ps.height - 55;
    int n = 0;
    // Stacks the rules from top to bottom, each one starting 5 below the end of the one before. In
    // a panel 400 high the first starts at 345. If it is 40 high it is placed at 305, and the next
    // one starts at 300.
    for (int tip : {50640, 50641, 50642, 50643}) {
        engine::LabelTTF* paragraph = engine::LabelTTF::create(
            data()->getTipByID(tip), kFont, 12, engine::Size(ps.width * 0.7f, 0), engine::TextHAlignment::Left);
        paragraph->setName("rule" + std::to_string(++n));
        paragraph->setColor(kBlack);
        paragraph->setAnchorPoint(engine::Vec2(0, 0));
        const float h = paragraph->getContentSize().height;
        paragraph->setPosition(50, top - h);
        panel->addChild(paragraph);
        top -= h + 5;
    }
    return true;
}

// A tap on the background is enough to close the rules, as nothing in them has to be confirmed.
void KTCoalitionBattleEntranceDetailPopup::onClickBg() { onClose(); }
