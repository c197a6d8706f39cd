/*
 * Shows the group-buy event in three views: the tree screen, the list of reward tiers and the
 * rules popup. The first two take their figures from the one shared ReturnGrupBuyData, which they
 * read and do not change. ScreenGrupBuy builds its sprites in init and then calls updateCountDown
 * and updateProgress, which write to those sprites and so need them in place first. Its buttons
 * open the other two views through the ScreenUI hub, if there is one. Both screens listen for the
 * activity-closed message between onEnter and onExit, and close themselves when it names this
 * event.
 */
#include "Classes/UI/ScreenUI/Events/ScreenGrupBuy.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Events/ReturnGrupBuyData.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";

ReturnGrupBuyData* model() { return ReturnGrupBuyData::shared(); }

// Runs init on a freshly built object. If init fails the object is deleted here and the caller
// gets nullptr, which is why the button handlers test the result. On success the object is
// autoreleased, so it must be added to a parent or retained before the pool is drained.
template <class T>
T* made(T* p) {
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

// The message carries the ended activity as a node whose tag is the activity number. A null object
// or one that is not a node fails the cast and counts as some other activity, so the screens stay
// open.
bool isGroupBuy(engine::Object* ended) {
    auto* node = dynamic_cast<engine::Node*>(ended);
    return node && node->getTag() == ScreenGrupBuy::kActivity;
}

}  // namespace

// ---- the main screen ------------------------------------------------------------------------

ScreenGrupBuy* ScreenGrupBuy::create() { return made(new ScreenGrupBuy()); }

bool ScreenGrupBuy::init() {
    if (!KTLayer::init()) return false;
    // Comes before the sprites below, which look up their pictures by frame name.
    use("TP/GrupBuy.plist");
    const Frame f = frame();
    const float W = f.w, H = f.h;
    // Common ground line: the background, the veil, both trees and the fill are anchored at their
    // bottom centre on this height.
    const float barY = f.bottom.y;
    const int priority = getTouchPriority();
    auto* bg = engine::Sprite::createWithSpriteFrameName("setSquadBg.png");
    bg->setAnchorPoint(engine::Vec2(0.5f, 0));
    bg->setPosition(W / 2, barY);
    bg->setScaleY(1.3f);
    addChild(bg);
    auto* veil = engine::Sprite::createWithSpriteFrameName("ss_bantoumingbeijing.png");
    veil->setAnchorPoint(engine::Vec2(0.5f, 0));
    veil->setPosition(W / 2, barY);
    veil->setScaleX(2);
    veil->setScaleY(2.6f);
    veil->setOpacity(180);
    addChild(veil);
    auto* glow = engine::Sprite::createWithSpriteFrameName("publicEffect04.png");
    glow->setPosition(W / 2, 0.4f * H);
    addChild(glow);
    auto* header = engine::Sprite::createWithSpriteFrameName("ss_xinxi.png");
    header->setAnchorPoint(engine::Vec2(0.5f, 1));
    header->setPosition(W / 2, H);
    addChild(header, 2);
    const float headerH = header->getContentSize().height;
    // Has to run before closeBtn is used on the next line.
    _drawCloseBtn();
    closeBtn->setName("back");
    rulesButton = TMButton::buttonWithSpriteFrameName("ss_shuoming.png", priority, this,
                                                      engine::selector(&ScreenGrupBuy::explainBtnDown), 0.9f);
    rulesButton->setName("rules");
    rulesButton->setPosition(0.15f * W, H - 0.6f * headerH);
    addChild(rulesButton, 3);

    // emptyTree, fullTree and fill share one anchor and one position, so they lie exactly over
    // each other. fullTree has the same z-order as emptyTree but is added later and covers it once
    // visible; fill is drawn above both.
    emptyTree = engine::Sprite::createWithSpriteFrameName("ss_shudonghua0.png");
    emptyTree->setName("tree");
    emptyTree->setAnchorPoint(engine::Vec2(0.5f, 0));
    emptyTree->setPosition(W / 2, barY);
    addChild(emptyTree, 1);
    // A child of the tree with a negative z-order, so it is drawn behind the trunk. Its position
    // is in the tree's own coordinates: centred, at 70% of the tree's height. updateProgress
    // decides whether it shows.
    halo = engine::Sprite::createWithSpriteFrameName("common_effectBg.png");
    halo->setName("halo");
    halo->setScale(1.5f);
    halo->setPosition(emptyTree->getContentSize().width / 2, 0.7f * emptyTree->getContentSize().height);
    emptyTree->addChild(halo, -1);
    fullTree = engine::Sprite::createWithSpriteFrameName("ss_shudonghua1.png");
    fullTree->setName("fullTree");
    fullTree->setAnchorPoint(engine::Vec2(0.5f, 0));
    fullTree->setPosition(W / 2, barY);
    fullTree->setVisible(false);
    addChild(fullTree, 1);
    fill = engine::Sprite::createWithSpriteFrameName("ss_shudonghua3.png");
    fill->setName("fill");
    fill->setAnchorPoint(engine::Vec2(0.5f, 0));
    fill->setPosition(W / 2, barY);
    addChild(fill, 2);

    auto* clock = engine::Sprite::createWithSpriteFrameName("ss_shijian.png");
    clock->setPosition(0.2f * W, H - headerH - 10);
    addChild(clock, 3);
    countdownLabel = engine::LabelBMFont::create("00:00", "buld_30tiandengluhuodong.fnt");
    countdownLabel->setName("countdown");
    countdownLabel->setScale(0.9f);
    countdownLabel->setPosition(clock->getPositionX(), clock->getPositionY() - 1.5f * clock->getContentSize().height);
    addChild(countdownLabel, 3);
    // The timer first fires after a full second, so the direct call below replaces the placeholder
    // text at once. The order matters: when the event is already over, that call also removes the
    // timer just set.
    schedule(engine::selector(&ScreenGrupBuy::updateCountDown), 1.0f);
    updateCountDown();

    rewardsButton = TMButton::buttonWithSpriteFrameName("ss_jiangli.png", priority, this,
                                                        engine::selector(&ScreenGrupBuy::rewardBtnDown), 0.9f);
    rewardsButton->setName("rewards");
    rewardsButton->setPosition(0.88f * W, H - headerH - 20);
    rewardsButton->runAction(UIFactory::createHeartBeatAnimationAction());
    addChild(rewardsButton, 3);
    // Needs fill, fullTree and halo, so it comes after all three have been created.
    updateProgress();
    return true;
}

void ScreenGrupBuy::onEnter() {
    KTLayer::onEnter();
    // Paired with the unregistering in onExit, so the message centre holds no pointer to this
    // screen once it has left the stage.
    TMMessageManager::shared()->registerObserver(kt::msg::kActivityClosed, this, &ScreenGrupBuy::activityFinished);
}

void ScreenGrupBuy::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kActivityClosed, this, &ScreenGrupBuy::activityFinished);
    KTLayer::onExit();
}

void ScreenGrupBuy::activityFinished(engine::Object* ended) {
    if (!isGroupBuy(ended)) return;
    // Keeps the object alive until this method returns, even if onClose drops the last other
    // reference to it.
    const engine::RefPtr<ScreenGrupBuy> self(this);
    onClose();
}

// Works the remaining time out afresh from the model's endTime on each tick, so missed or late
// ticks do not add up to an error. A negative result means the end has passed: the clock is set to
// zero and the timer stops for good. Exactly zero still counts as running, and the next tick ends
// it.
void ScreenGrupBuy::updateCountDown(float) {
    const long end = model()->endTime;
    const int s = ReturnBaseData::instance()->getCountDownSeconds(static_cast<int>(end));
    if (s < 0) {
        countdownLabel->setString(TMStringFromSecondsClockStyle(0));
        unschedule(engine::selector(&ScreenGrupBuy::updateCountDown));
        return;
    }
    // s is zero or more here, because negative values returned above, so the cast to unsigned
    // keeps its value.
    countdownLabel->setString(TMStringFromSecondsClockStyle(static_cast<unsigned int>(s)));
}

// Turns the buyer count into a picture. Below a full share the fill sprite is cropped to its
// lowest part and the halo is hidden; from a share of 1 the full tree appears with a turning halo.
void ScreenGrupBuy::updateProgress() {
    const float part = ReturnGrupBuyData::fillFraction(model()->buyerCount, model()->targetCount);
    const engine::Size fs = fill->getContentSize();
    const engine::Rect whole = fill->getTextureRect();
    // Falls back to the content size when the texture rectangle is empty, so the crop still has a
    // width and height to work with.
    const float w = whole.size.width > 0 ? whole.size.width : fs.width;
    const float h = whole.size.height > 0 ? whole.size.height : fs.height;
    if (part < 1.0f) {
        fullTree->setVisible(false);
        // Texture y runs downwards, so the lowest strip starts at h - h * part. With origin 0, h =
        // 400 and part = 0.25 the strip starts at 300 and is 100 high. The sprite is anchored at
        // its bottom, so the strip stays at the foot of the tree and grows upwards.
        fill->setTextureRect(engine::Rect(whole.origin.x, whole.origin.y + h - h * part, w, h * part));
        halo->stopAllActions();
        halo->setVisible(false);
        return;
    }
    fullTree->setVisible(true);
    halo->setVisible(true);
    // Stops an earlier rotation first; otherwise a second endless action would run beside it and
    // the halo would turn faster. One turn step is 50 degrees in a second, repeated for ever.
    halo->stopAllActions();
    halo->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 50)));
}

// The hub is looked up before the popup is created, so without a hub nothing is built. The popup
// goes into the game layer, while the tier list opened by rewardBtnDown goes in as a ScreenUI
// child.
void ScreenGrupBuy::explainBtnDown(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing())
        if (GrupBuyDetailPopup* popup = GrupBuyDetailPopup::create()) hub->addGameLayerChild(popup);
}

void ScreenGrupBuy::rewardBtnDown(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing())
        if (ScreenGrupBuyReward* tiers = ScreenGrupBuyReward::create()) hub->addScreenUiChild(tiers);
}

// ---- the tiers ------------------------------------------------------------------------------

ScreenGrupBuyReward* ScreenGrupBuyReward::create() { return made(new ScreenGrupBuyReward()); }

// The limits follow the three-cards-a-row grid in makeCell: up to 3 rewards need one row, 4 to 6
// need two, and 7 or more take the last frame. makeCell repeats these limits for its offsets, so
// the two must change together.
const char* ScreenGrupBuyReward::frameOf(int rewards) {
    if (rewards < 4) return "xs_zhongkuang.png";
    return rewards <= 6 ? "xs_zhongkuang1.png" : "xs_zhongkuang2.png";
}

bool ScreenGrupBuyReward::init() {
    if (!KTLayer::init()) return false;
    for (const char* sheet : {"TP/XinShouLiBao.plist", "TP/GrupBuy.plist", "TP/LimitReward.plist"}) use(sheet);
    _drawRedBg(true);
    _drawCloseBtn();
    closeBtn->setName("back");
    const Frame f = frame();
    const float W = f.w, H = f.h;
    auto* title = engine::Sprite::createWithSpriteFrameName("ss_ziyangdajiang.png");
    title->setPosition(W / 2, H - 60);
    addChild(title, 5);
    // The notice hangs directly under the title: its middle is half of both heights below the
    // title's middle. The list below does not move for it.
    if (model()->noticeFlag != 0) {
        auto* notice = engine::Sprite::createWithSpriteFrameName("zy_huodongtishi.png");
        notice->setName("notice");
        notice->setPosition(
            W / 2, title->getPositionY() - title->getContentSize().height / 2 - notice->getContentSize().height / 2);
        addChild(notice, 5);
    }
    const float bottom = f.bottom.y + f.bottomH / 2;
    // Kept at 1 or more so that a low screen never gives the list a zero or negative height. With
    // H = 800 and bottomH = 100 it is 595.
    const float height = std::max(1.f, H - f.bottomH - 105);
    MyScrollView* view = MyScrollView::create(engine::Size(W, height), nullptr);
    view->setName("tiers");
    view->setPosition(0, bottom);
    view->scrollAxis = MyScrollView::kAxisVertical;
    view->layoutSign = 1;
    view->noSnap = true;
    view->itemTotal = model()->tierCount;
    // A provisional height; once the cells exist it is replaced by their mean, because the frames
    // differ in height.
    view->itemExtent = 148;
    addChild(view, 2);
    // Set before the loop, and after the view has its position, because makeCell reads this field
    // to limit the touch areas to the list's rectangle.
    list = view;
    float above = 0, sum = 0;
    for (int i = 0; i < model()->tierCount; ++i) {
        engine::Node* cell = makeCell(i);
        const float ch = cell->getContentSize().height;
        cell->setAnchorPoint(engine::Vec2(0, 0));
        // Stacks the cells downwards from the top edge of the view. With height 595, a first cell
        // of 150 sits at y = 445 and a second of 200 at 595 - 200 - 150 = 245. Later cells may get
        // a negative y and come into view by scrolling.
        cell->setPosition(0.01f * W, height - ch - above);
        view->addChild(cell, 1, i);
        above += ch;
        sum += ch;
        cells.push_back(cell);
    }
    // The mean makes itemExtent times itemTotal equal the real length: cells of 150, 200 and 250
    // give 200. With no tiers the provisional value stays, which avoids a division by zero.
    if (model()->tierCount > 0) view->itemExtent = sum / static_cast<float>(model()->tierCount);
    view->resetInset();
    return true;
}

// Builds one tier as a single frame sprite carrying its heading, buyer range, silver and gold, and
// reward cards. The number of rewards picks the frame and the offsets. A tier already reached is
// dimmed and gets no touch areas.
engine::Node* ScreenGrupBuyReward::makeCell(int tier) {
    const Json::Value& t = element(model()->grupBuyBaseData, tier);
    const Json::Value& things = kt::json::member(t, "reward_item");
    const int r = kt::json::size(things);
    const float titleOffset = r < 4 ? 30.f : r <= 6 ? 35.f : 40.f;
    const float rowOffset = r < 4 ? 90.f : r <= 6 ? 95.f : 100.f;
    auto* frameSprite = engine::Sprite::createWithSpriteFrameName(frameOf(r));
    frameSprite->setName("tier" + std::to_string(tier));
    const engine::Size fs = frameSprite->getContentSize();
    auto* heading = engine::Sprite::createWithSpriteFrameName(tier == 0 ? "ss_zydj_wenzi1.png" : "ss_zydj_wenzi2.png");
    heading->setPosition(fs.width / 2, fs.height - titleOffset);
    frameSprite->addChild(heading, 1);
    // Adds a number on the heading's line; `at` is a share of the frame's width, not of the
    // heading's.
    const auto number = [&](long long v, float at, const char* name) {
        auto* n = engine::LabelBMFont::create(std::to_string(v), "buld_huangsezi.fnt");
        n->setName(name);
        n->setScale(0.6f);
        n->setPosition(at * fs.width, heading->getPositionY());
        frameSprite->addChild(n, 2);
    };
    // The first tier shows just its own limit. Later tiers show a range that starts one above the
    // previous limit: with limits 100 and 300, the second tier reads 101 and 300. The sum is done
    // in long long so that adding one cannot overflow an int.
    if (tier == 0) {
        number(model()->needOf(0), 0.51f, "need");
    } else {
        number(static_cast<long long>(model()->needOf(tier - 1)) + 1, 0.39f, "from");
        number(model()->needOf(tier), 0.625f, "need");
    }
    const float below = heading->getPositionY() - heading->getContentSize().height / 2 - 5;
    const engine::Size hs = heading->getContentSize();
    // Silver sits at 20% and gold at 80% of the heading's width. For a frame 300 wide and a
    // heading 200 wide that is x = 90 and x = 210. An amount of zero or less is left out, and so
    // is one for which no icon could be made.
    if (intAt(t, "rewardSilver") >= 1)
        if (engine::LabelTTF* silver = UIFactory::createIconWithValue("common_silver.png", intAt(t, "rewardSilver"))) {
            silver->setName("silver");
            silver->setAnchorPoint(engine::Vec2(0.5f, 1));
            silver->setPosition(fs.width / 2 - hs.width / 2 + 0.2f * hs.width, below);
            frameSprite->addChild(silver, 2);
        }
    if (intAt(t, "rewardGold") > 0)
        if (engine::LabelTTF* gold = UIFactory::createIconWithValue("common_gold.png", intAt(t, "rewardGold"))) {
            gold->setName("gold");
            gold->setAnchorPoint(engine::Vec2(0.5f, 1));
            gold->setPosition(fs.width / 2 - hs.width / 2 + 0.8f * hs.width, below);
            frameSprite->addChild(gold, 2);
        }
    const bool reached = model()->buyerCount >= intAt(t, "needNums");
    for (int k = 0; k < r; ++k) {
        const int id = kt::json::toInt(element(element(things, k), 0));
        const int count = kt::json::toInt(element(element(things, k), 1));
        PageOfCard* face = PageOfCard::create(KTStatic::getCardType(id), PageOfCard::kSmallCard, Json::Value(), false,
                                              id, false, 0, PageOfCard::kNoGroup, false, false, -1, 0);
        // A thing with no card picture still gets an empty card, so the rest of the cell has
        // something to be placed on.
        if (!face) face = PageOfCard::createEmptyCard(4);
        face->setName("reward" + std::to_string(k));
        // Three cards to a row, rows 80 apart. k = 4 is column 1 of row 1; in a frame 300 wide its
        // x is 69 + 80 = 149.
        face->setPosition(0.23f * fs.width + static_cast<float>(k % 3) * (0.8f * fs.width / 3),
                          fs.height - rowOffset - static_cast<float>(k / 3) * 80);
        frameSprite->addChild(face, 2);
        const engine::Size cs = face->getContentSize();
        auto* plate = engine::Sprite::createWithSpriteFrameName("setSquadNameBg.png");
        plate->setScaleX(1.05f);
        plate->setScaleY(0.8f);
        plate->setAnchorPoint(engine::Vec2(0, 1));
        plate->setPosition(-cs.width / 2 - 7, -cs.height / 2);
        face->addChild(plate, 1);
        auto* name = engine::LabelTTF::create(
            KTStatic::shared()->getCardJsonByString(KTStatic::getCardType(id), id, "name"), kFont, 12);
        name->setName("name");
        name->setScaleX(0.952f);
        name->setScaleY(1.25f);
        name->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2 - 3);
        plate->addChild(name);
        auto* badge = engine::Sprite::createWithSpriteFrameName("common_jiaobiao.png");
        badge->setPosition(0.3f * cs.width, 0.3f * cs.height);
        face->addChild(badge, 2);
        auto* countLabel = BoFont::createStroke(std::to_string(count).c_str(), kFont, 10,
                                                engine::Color3B(255, 255, 255), 1, engine::Color3B(0, 0, 0));
        countLabel->setName("count");
        countLabel->setPosition(badge->getPosition());
        face->addChild(countLabel, 3);
        if (!reached) {
            TMButton* touch = TMButton::buttonWithSize(cs, getTouchPriority(), this,
                                                       engine::selector(&ScreenGrupBuyReward::showHeroRewad), 0.9f);
            touch->setName("touch" + std::to_string(k));
            // The tag carries the thing's id to showHeroRewad, which has no other link to the
            // card.
            touch->setTag(id);
            touch->setPosition(face->getPosition());
            // A drag over a card still scrolls the list; a card scrolled out of it is not shown.
            touch->setIsSwallowTouch(false);
            if (auto* view = dynamic_cast<MyScrollView*>(list)) touch->setConditionalTouchRect(view->getRect());
            frameSprite->addChild(touch, 3);
        }
    }
    if (reached) {
        const float W = frame().w;
        // Drawn above everything else in the cell. It is wider than the frame and centred on it:
        // with W = 320 and a frame 300 wide it is 384 wide and starts at x = -42.
        auto* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), 1.2f * W, fs.height);
        dim->setName("dim");
        dim->setPosition(fs.width / 2 - 0.6f * W, 0);
        frameSprite->addChild(dim, 4);
    }
    return frameSprite;
}

void ScreenGrupBuyReward::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kActivityClosed, this,
                                                 &ScreenGrupBuyReward::activityFinished);
}

void ScreenGrupBuyReward::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kActivityClosed, this,
                                                   &ScreenGrupBuyReward::activityFinished);
    KTLayer::onExit();
}

// Raises an alert before closing, which ScreenGrupBuy does not do, so a player with both screens
// open is told once. The local reference keeps the object alive through onClose.
void ScreenGrupBuyReward::activityFinished(engine::Object* ended) {
    if (!isGroupBuy(ended)) return;
    const engine::RefPtr<ScreenGrupBuyReward> self(this);
    MyAlertView::openMyAlertView("", KTStatic::shared()->getTipByID(50651).c_str(), nullptr, "sure", nullptr);
    onClose();
}

void ScreenGrupBuyReward::showHeroRewad(engine::Object* button) {
    auto* node = dynamic_cast<engine::Node*>(button);
    ScreenUI* hub = ScreenUI::existing();
    // Checked before the detail screen is created, so a sender that is not a node, or a missing
    // hub, has no effect.
    if (!node || !hub) return;
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThingsForHandbook(KTStatic::getCardType(node->getTag()), node->getTag());
    hub->addScreenUiChild(detail);
}

// ---- rules ----------------------------------------------------------------------------------

GrupBuyDetailPopup* GrupBuyDetailPopup::create() { return made(new GrupBuyDetailPopup()); }

bool GrupBuyDetailPopup::init() {
    if (!KTPopup::init(0)) return false;
    const engine::Size win = engine::Director::shared()->getWinSize();
    auto* bg = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    bg->setPosition(win.width / 2, win.height / 2);
    addChild(bg, 1);
    const engine::Size bs = bg->getContentSize();
    auto* title = engine::Sprite::createWithSpriteFrameName("rzwhd_huodongshuoming2.png");
    title->setPosition(bs.width / 2, 0.95f * bs.height);
    bg->addChild(title);
    // Each text hangs from its top left corner, and its height follows from the wrapped lines
    // because the label is given a height of 0. The next one starts 30 below the measured end:
    // after a text 45 high, 260 becomes 185.
    float top = 260;
    int k = 0;
    for (int tip : {50727, 50728, 50729}) {
        auto* text = engine::LabelTTF::create(KTStatic::shared()->getTipByID(tip), kFont, 12,
                                              engine::Size(0.7f * bs.width, 0), engine::TextHAlignment::Left);
        text->setName("rule" + std::to_string(k++));
        text->setAnchorPoint(engine::Vec2(0, 1));
        text->setPosition(50, top);
        bg->addChild(text, 1);
        top -= text->getContentSize().height + 30;
    }
    return true;
}

void GrupBuyDetailPopup::onClickBg() { onClose(); }
