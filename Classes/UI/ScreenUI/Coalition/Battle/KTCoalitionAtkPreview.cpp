/*
 * Builds a popup that sets the player's army against one target's, shows the score a win would
 * bring, and sends the challenge. The target is kept as an index only, and its data is read from
 * the shared coalition model whenever it is needed. A press on the button either sends the
 * challenge or, with no stamina left, asks whether to buy some, and the answer comes back through
 * AlertViewButtDown. The popup does not close itself after sending. It waits for the list-opening
 * message, which it observes between onEnter and onExit.
 */
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionAtkPreview.h"

#include <cstdlib>
#include <string>

#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::stringAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
// Ties the question to its answer: challengeButtDown opens the alert under this tag and
// AlertViewButtDown ignores every other one.
constexpr const char* kBuyTag = "50599";
const engine::Color3B kBlack(0, 0, 0);
// The gold shortage popup's kind.
constexpr int kGold = 3;

ReturnCoalitionData* model() { return ReturnCoalitionData::shared(); }
// The price in the question and the one in the gold check both come from here, so they read the
// same config key.
int buyPrice() { return intAt(KTStatic::shared()->getConfigJson("union"), "fightcoldcost"); }
// Looks the entry up by index on each call, so the index means the same target only while
// attackTargets keeps its order.
const Json::Value& target(int index) { return element(model()->attackTargets, index); }

engine::LabelTTF* label(engine::Node* parent, const std::string& s, const char* name, float size, engine::Vec2 at,
                        engine::Vec2 anchor) {
    engine::LabelTTF* l = BoFont::create(s.c_str(), kFont, size, kBlack);
    l->setName(name);
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    parent->addChild(l);
    return l;
}

// A score as the line shows it: its sign kept, so a negative score never reads as a gain.
std::string signedScore(int score) {
    // The widening comes before abs because the magnitude of INT_MIN does not fit an int. So
    // -2147483648 prints in full, -15 gives "-15" and 0 gives "+0", the same text as the fixed
    // loss line.
    return (score < 0 ? "-" : "+") + std::to_string(std::abs(static_cast<long long>(score)));
}

}  // namespace

// A popup whose init fails is deleted directly, as it has not been handed to the autorelease pool
// yet. One that succeeds belongs to the pool until a parent retains it.
KTCoalitionAtkPreview* KTCoalitionAtkPreview::create(int index) {
    auto* popup = new KTCoalitionAtkPreview();
    if (!popup->init(index)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KTCoalitionAtkPreview::init(int index) {
    if (!KTPopup::init(0)) return false;
    challenge = Json::Value(Json::objectValue);
    targetIndex = index;
    // Without a panel there is nothing to lay out on. The popup still counts as made, but has no
    // labels and no challenge button.
    if (!panel) return true;
    const engine::Size ps = panel->getContentSize();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("lj_tiaozhanjieguoyulan.png");
    title->setAnchorPoint(engine::Vec2(0.5f, 1));
    title->setPosition(ps.width / 2, ps.height);
    panel->addChild(title);
    engine::Sprite* versus = engine::Sprite::createWithSpriteFrameName("lj_vs.png");
    const engine::Size vs = versus->getContentSize();
    // Puts the top of the versus picture against the bottom of the title. With a panel 400 high, a
    // title of 40 and a picture of 60, the line is 400 - 40 - 30 = 330, so the picture spans 300
    // to 360.
    const float line = ps.height - title->getContentSize().height - vs.height / 2;
    versus->setPosition(ps.width / 2, line);
    panel->addChild(versus);
    engine::Sprite* attack = engine::Sprite::createWithSpriteFrameName("lj_gongji.png");
    // Attack is anchored at its right edge and defence at its left, so both touch the versus
    // picture whatever their widths.
    attack->setAnchorPoint(engine::Vec2(1, 0.5f));
    attack->setPosition(ps.width / 2 - vs.width / 2, line);
    panel->addChild(attack);
    engine::Sprite* defence = engine::Sprite::createWithSpriteFrameName("lj_fangyu.png");
    defence->setAnchorPoint(engine::Vec2(0, 0.5f));
    defence->setPosition(ps.width / 2 + vs.width / 2, line);
    panel->addChild(defence);
    const engine::Size es = attack->getContentSize();
    const float sides = line - es.height / 2 - 10;
    const std::string army = "@1的大军";
    label(panel, TMStringFromFormat(army, {ReturnBaseData::instance()->getPlayerName()}), "ownSide", 12,
          engine::Vec2(attack->getPositionX() - es.width / 2, sides), engine::Vec2(0.5f, 0.5f));
    label(panel, TMStringFromFormat(army, {stringAt(target(index), "creator")}), "targetSide", 12,
          engine::Vec2(defence->getPositionX() + defence->getContentSize().width / 2, sides), engine::Vec2(0.5f, 0.5f));

    engine::Sprite* separator = engine::Sprite::createWithSpriteFrameName("pub_dark_line.png");
    separator->setAnchorPoint(engine::Vec2(0.5f, 1));
    separator->setPosition(ps.width / 2, line - es.height * 0.6f - 12);
    panel->addChild(separator);
    const float left = ps.width / 2 - separator->getContentSize().width * 0.2f;
    // Lays out one result line around the x of left: the caption ends there, the icon starts there
    // and the value follows the icon. The value label gets the caption's name plus "Value", for
    // example "winValue".
    const auto outcome = [&](const char* caption, const std::string& value, const char* name, float y) {
        label(panel, caption, name, 18, engine::Vec2(left, y), engine::Vec2(1, 0.5f));
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("common_resource.png");
        icon->setAnchorPoint(engine::Vec2(0, 0.5f));
        icon->setPosition(left, y);
        panel->addChild(icon);
        label(panel, value, (std::string(name) + "Value").c_str(), 12,
              engine::Vec2(left + icon->getContentSize().width, y), engine::Vec2(0, 0.5f));
    };
    // This label is made only to measure a line of caption text and is not added to the panel.
    // With a height of 20 and the separator at 250, the win line sits at 210 and the loss line at
    // 170.
    const float h = BoFont::create("胜:", kFont, 18, kBlack)->getContentSize().height;
    const float first = separator->getPositionY() - 2 * h;
    outcome("胜:", signedScore(static_cast<int>(getRobbedScore())), "win", first);
    outcome("败:", "+0", "loss", first - 2 * h);

    TMButton* button =
        TMButton::buttonWithSpriteName("YL_challengeButt.png", getTouchPriority(), this,
                                       engine::selector(&KTCoalitionAtkPreview::challengeButtDown), 0.9f);
    button->setName("challenge");
    button->setPosition(ps.width / 2, ps.height / 2 - ps.height * 0.4f);
    panel->addChild(button);
    return true;
}

void KTCoalitionAtkPreview::onEnter() {
    KTPopup::onEnter();
    // The unregister call in onExit has to name the same message, object and handler as this one.
    TMMessageManager::shared()->registerObserver(kt::msg::kCoalitionBattleListOpening, this,
                                                 &KTCoalitionAtkPreview::returnLKsuccess);
}

void KTCoalitionAtkPreview::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCoalitionBattleListOpening, this,
                                                   &KTCoalitionAtkPreview::returnLKsuccess);
    KTPopup::onExit();
}

// Scans the score list for the entry whose coalition id and server both match the target's,
// because the id alone does not say which server is meant. The first match wins. An empty list, or
// scores that have not come yet, gives 0, and init then shows "+0".
float KTCoalitionAtkPreview::getRobbedScore() const {
    const Json::Value& t = target(targetIndex);
    const Json::Value& scores = model()->scoreList;
    for (int i = 0; i < kt::json::size(scores); ++i) {
        const Json::Value& s = element(scores, i);
        if (intAt(s, "factionId") == intAt(t, "factionId") && stringAt(s, "factionSid") == stringAt(t, "serverid"))
            return static_cast<float>(intAt(s, "score"));
    }
    return 0;
}

void KTCoalitionAtkPreview::challengeButtDown(engine::Object*) {
    // With no stamina nothing is sent to the server here. The player sees the price and decides
    // first.
    if (intAt(model()->coalitionInfo, "factionStatminaCnt") == 0) {
        const std::string text =
            TMStringFromFormat(KTStatic::shared()->getTipByID(50599), {std::to_string(buyPrice())});
        MyAlertView::openMyAlertView(kBuyTag, text.c_str(), this, "sure", "cancel");
        return;
    }
    const Json::Value& t = target(targetIndex);
    // The id and server go out together, the same pair that getRobbedScore matches on.
    targetCoalitionId = intAt(t, "factionId");
    const std::string server = stringAt(t, "serverid");
    challenge["sid"] = server;
    KTServerProtocol::sendProtocol_lk(targetCoalitionId, server.c_str());
}

void KTCoalitionAtkPreview::AlertViewButtDown(MyAlertView* alert) {
    // Button 0 is the "sure" of the question, so cancelling ends here.
    if (!alert || alert->alertTag != kBuyTag || alert->pressedTag != 0) return;
    // The purchase is sent only when the gold check returns true. It does not send the challenge
    // as well, so the player has to press that button again afterwards.
    if (NotEnoughLayer::openNotEnougnNotice(kGold, buyPrice())) KTServerProtocol::sendProtocol_fightTimes();
}

void KTCoalitionAtkPreview::returnLKsuccess(engine::Object*) {
    const engine::RefPtr<KTCoalitionAtkPreview> self(this);  // closing drops the stack's hold
    onClose();
}
