/*
 * Draws the outcome of a guess from the shared ReturnCCKData, and a separate popup with three
 * paragraphs of rules. The result is built in one pass from top to bottom: panel, title, sentence,
 * money and button, then the reward cards, and later parts take their place from earlier ones, so
 * the order of the steps in init matters. Nothing is redrawn afterwards, so the shared data must
 * be filled before create is called. The receive button announces that the guess is over and takes
 * the popup away.
 */
#include "Classes/UI/ScreenUI/Events/CCKReward.h"

#include "Classes/UI/ScreenUI/Events/ReturnCCKData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;

namespace {

constexpr const char* kYellow = "buld_huangsezi.fnt";
// init of the rules popup walks this list up to kRuleCount, so the two must change together.
constexpr int kRuleTips[] = {50358, 50359, 50360};

ReturnCCKData* model() { return ReturnCCKData::shared(); }

}  // namespace

// ---- the result ---------------------------------------------------------------------------------

CCKReward* CCKReward::create() {
    auto* popup = new CCKReward();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

CCKReward::~CCKReward() = default;

// A won guess names the side that was picked, a lost one the opposite side, as there are just two.
// With guess 0 (单, odd) and winFlag 1 the sentence says odd and won; with guess 0 and winFlag 0 it
// says 双, even, and lost. Any flag other than 1 counts as lost.
std::string CCKReward::resultSentence(int winFlag, int guess) {
    if (winFlag == 1) return guess == 0 ? "这次的结果是：单 你胜了" : "这次的结果是：双 你胜了";
    return guess == 0 ? "这次的结果是：双 你输了" : "这次的结果是：单 你输了";
}

bool CCKReward::init() {
    if (!KTLayer::init()) return false;
    setTouchPriority(-1);
    const engine::Size win = GameLayer::instance()->winSize;
    // The layer starts hidden at scale 0 so that it does not flash up at full size before the
    // action runs. Show makes it visible, then it grows to 1 in 0.2 s, overshoots to 1.1 and
    // settles after 0.4 s.
    setVisible(false);
    setScale(0);
    runAction(engine::Sequence::create({engine::Show::create(), engine::ScaleTo::create(0.2f, 1.f),
                                        engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.f)}));
    auto* dark = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), win.width, win.height);
    dark->setOpacity(0);
    // The shade waits out the 0.2 s of growing, since as a child it scales with the layer and
    // would be seen as a small dark box. It then fades to 150 of 255, which leaves the screen
    // behind visible.
    dark->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    addChild(dark, 0);
    panel = engine::Sprite::create("zd_shenglineirongdi.png");
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel, 1);
    title = engine::Sprite::createWithSpriteFrameName("sl_jiangli2.png");
    title->setPosition(panel->getPositionX(), panel->getPositionY() + panel->getContentSize().height / 2);
    addChild(title, 2);
    // Has to run before updateMoreReward, which measures its rows from the sentence made here.
    // Both need the panel, and this one the title too.
    updateBaseReward();
    updateMoreReward();
    return true;
}

void CCKReward::updateBaseReward() {
    const float W = GameLayer::instance()->winSize.width;
    const engine::Size p = panel->getContentSize();
    const ReturnCCKData* m = model();
    // buttonId is the guess that was made, 0 or another value, as resultSentence reads it.
    sentence = engine::LabelBMFont::create(resultSentence(m->winFlag, intAt(m->popupValues, "buttonId")), kYellow);
    sentence->setName("sentence");
    sentence->setScale(0.9f);
    // The content size leaves the scale out, so the sentence's half height is multiplied by 0.9 by
    // hand to make its upper edge touch the title's lower edge.
    sentence->setPosition(W / 2, title->getPositionY() - title->getContentSize().height / 2 -
                                     0.9f * sentence->getContentSize().height / 2);
    addChild(sentence, 2);
    receiveButton = TMButton::buttonWithSpriteFrameName("sl_lingqujiangli.png", -1, this,
                                                        engine::selector(&CCKReward::receiveButtDown), 0.9f);
    receiveButton->setName("receive");
    receiveButton->setPosition(W / 2,
                               panel->getPositionY() - p.height / 2 - receiveButton->getContentSize().height / 2);
    addChild(receiveButton, 2);
    const float iconsY = sentence->getPositionY() - sentence->getContentSize().height - 6;
    // The second text of each pair is both the key in the money data and the name of the label
    // node.
    const std::pair<const char*, const char*> gains[] = {{"common_silver.png", "get_silver"},
                                                         {"common_gold.png", "get_gold"}};
    // Silver starts a quarter of the panel's width left of the centre, gold a tenth right of it.
    // Icons and amounts are anchored at their left edge, so a long number grows to the right.
    const float xs[] = {W / 2 - p.width / 4, W / 2 + p.width / 10};
    for (int i = 0; i < 2; ++i) {
        auto* icon = engine::Sprite::createWithSpriteFrameName(gains[i].first);
        icon->setAnchorPoint({0, 0.5f});
        icon->setPosition(xs[i], iconsY);
        addChild(icon, 2);
        auto* amount =
            engine::LabelBMFont::create(TMFormat("%i", intAt(m->money, gains[i].second)), "buld_qianhuangsezi.fnt");
        amount->setName(gains[i].second);
        amount->setAnchorPoint({0, 0.5f});
        amount->setPosition(xs[i] + icon->getContentSize().width, iconsY);
        addChild(amount, 2);
    }
}

// Turns each entry of the reward list into a small card with its count. An entry is a hero card or
// an item, told by which of hero_id and props_id is not 0. If both or neither are set no face is
// made and the entry is passed over, but its index is still used up, so its place stays empty.
void CCKReward::updateMoreReward() {
    const Json::Value& list = model()->rewardList;
    const int n = kt::json::size(list);
    const Json::Value& layout = KTStatic::shared()->getGameBaseJson("bloodRewardPos");
    for (int i = 0; i < n; ++i) {
        const Json::Value& entry = element(list, i);
        const int hero = intAt(entry, "hero_id");
        const int props = intAt(entry, "props_id");
        PageOfCard* face = nullptr;
        std::string count;
        if (hero != 0 && props == 0) {
            face = PageOfCard::create(2, PageOfCard::kSmallCard, Json::Value(), false, intAt(entry, "hero_index"),
                                      false, 0, intAt(entry, "hero_style"), false, false, -1, 0);
            // A hero entry stands for one card, so the count is fixed; items carry theirs in
            // props_count.
            count = "x1";
        } else if (hero == 0 && props != 0) {
            face = PageOfCard::create(4, PageOfCard::kSmallCard, Json::Value(), false, intAt(entry, "props_index"),
                                      false, 0, PageOfCard::kNoGroup, false, false, -1, 0);
            count = TMFormat("x%i", intAt(entry, "props_count"));
        }
        if (!face) continue;
        face->setName("reward" + std::to_string(i));
        const engine::Size s = face->getContentSize();
        // A single reward goes to the middle of the panel and needs no layout place.
        if (n == 1) {
            face->setPosition(panel->getPosition());
        } else {
            // Past the layout table's places the rewards go on in rows of five.
            const Json::Value& place = element(layout, i);
            // The table gives column and row for an index. For an index it does not cover, 12 for
            // example, column 12 % 5 = 2 and row 12 / 5 = 2 are used.
            const float c =
                place.isNull() ? static_cast<float>(i % 5) : static_cast<float>(kt::json::toDouble(element(place, 0)));
            const float r =
                place.isNull() ? static_cast<float>(i / 5) : static_cast<float>(kt::json::toDouble(element(place, 1)));
            // Column and row count in whole card sizes: column 0 has its centre 2.5 card widths
            // left of the panel's centre, and each further row lies one card height lower.
            face->setPosition(
                panel->getPositionX() - 2.5f * s.width + c * s.width,
                (sentence->getPositionY() - sentence->getContentSize().height + 1.5f * s.height) - r * s.height);
        }
        addChild(face, 3);
        auto* label = engine::LabelBMFont::create(count, kYellow);
        label->setName("count");
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(s.width / 2, 0);
        face->addChild(label, 5);
    }
}

void CCKReward::receiveButtDown(engine::Object*) {
    // onClose takes the popup out of its parent, which may hold the last reference; this one keeps
    // the object until the method ends.
    const engine::RefPtr<CCKReward> self(this);
    TMMessageManager::shared()->postMessage(kt::msg::kCardRecycleGuessFree);
    onClose();
}

void CCKReward::onClose() {
    TMSound::shared()->playEffect(kCloseSound);
    // With a ScreenUI the popup leaves through it, so that its own record of children stays right.
    // Without one it is taken from its parent directly, and a popup that has no parent just plays
    // the sound.
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeGameLayerChild(this);
    } else if (getParent()) {
        removeFromParentAndCleanup(true);
    }
}

// ---- the rules -------------------------------------------------------------------------------------

CCKFilePopup* CCKFilePopup::create() {
    auto* popup = new CCKFilePopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

CCKFilePopup::~CCKFilePopup() = default;

bool CCKFilePopup::init() {
    if (!KTPopup::init(0)) return false;
    const engine::Size p = panel->getContentSize();
    auto* header = engine::Sprite::create("rzwhd_huodongshuoming2.png");
    header->setPosition(p.width / 2, 0.95f * p.height);
    panel->addChild(header, 1);
    for (int i = 0; i < kRuleCount; ++i) {
        // The width is fixed at 0.7 of the panel and the height of 0 lets the label grow with its
        // wrapped lines.
        auto* rule = engine::LabelTTF::create(KTStatic::shared()->getTipByID(kRuleTips[i]), "FZYHJW.ttf", 12,
                                              engine::Size(0.7f * p.width, 0), engine::TextHAlignment::Left);
        rule->setName("rule" + std::to_string(i));
        rule->setColor(engine::Color3B(47, 17, 3));
        rule->setAnchorPoint({0, 0});
        // The paragraphs stand at 250, 200 and 150. They are anchored at the lower left corner, so
        // extra lines grow upwards into the 50 points left to the paragraph above.
        rule->setPosition(30, 250 - 50.f * static_cast<float>(i));
        panel->addChild(rule, 1);
    }
    return true;
}

// A tap on the background closes the rules, which have no button of their own here.
void CCKFilePopup::onClickBg() { onClose(); }
