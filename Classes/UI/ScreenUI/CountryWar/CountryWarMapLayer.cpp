/*
 * Shows the draggable world map of the seven nations with their holders, running attacks and
 * countdowns, and opens the screens that a tap on a nation leads to. Taps send requests; the
 * answers come back as bus messages, whose handlers read the shared war model and redraw or open
 * something. Two one-second timers count that model down and refresh the texts. A declared war
 * rebuilds the picture, so pointers into it are valid only until the next updateMap. The file also
 * builds the rules popup with its nation table.
 */
#include "Classes/UI/ScreenUI/CountryWar/CountryWarMapLayer.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>

#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryAtkSoldiers.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryDescription.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryWarKit.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTKitShell.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/Actions.h"
#include "engine/Random.h"
#include "engine/Touch.h"
#include "framework/KTMessages.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using namespace kt::countrywar;
using kt::json::element;
using kt::json::intAt;
using kt::json::stringAt;

namespace {

// One nation's place on the map. The button size is in units, the three points are fractions of
// the whole picture. A slot's index also selects its entry in countryBtn, defenceHolder,
// defenceLabel and defenceSeconds.
struct Slot {
    int nation;
    engine::Size button;
    engine::Vec2 buttonAt, labelAt, markAt;
};
// Fractions of the picture, from its lower left corner.
const Slot kSlotTable[CountryWarMapLayer::kSlots] = {
    {900005, {180, 150}, {0.28f, 0.76f}, {0.28f, 0.73f}, {0.28f, 0.77f}},
    {900002, {200, 180}, {0.22f, 0.33f}, {0.19f, 0.30f}, {0.22f, 0.33f}},
    {900003, {190, 150}, {0.55f, 0.44f}, {0.55f, 0.45f}, {0.52f, 0.54f}},
    {900004, {150, 120}, {0.72f, 0.80f}, {0.71f, 0.76f}, {0.72f, 0.80f}},
    {900001, {180, 180}, {0.88f, 0.45f}, {0.88f, 0.53f}, {0.88f, 0.46f}},
    {900006, {100, 140}, {0.50f, 0.75f}, {0.50f, 0.80f}, {0.50f, 0.70f}},
    {900007, {100, 100}, {0.60f, 0.66f}, {0.60f, 0.70f}, {0.60f, 0.62f}},
};

// Turns a fraction into a point: on a picture of 1000 by 600, {0.28, 0.76} gives (280, 456).
engine::Vec2 at(const engine::Size& s, engine::Vec2 f) { return engine::Vec2(s.width * f.x, s.height * f.y); }

engine::LabelTTF* outlined(const std::string& text, float size, const engine::Color3B& fill,
                           const engine::Color3B& outline) {
    return BoFont::textAddStroke(text.c_str(), kFont, size, fill, 1, outline);
}

// The words in front of the clock depend on the phase: tip 51127 in phase 1, 51126 in any other.
std::string phaseText(int seconds) { return tip(war()->warPhase == 1 ? 51127 : 51126) + clock(seconds); }

}  // namespace

// A layer whose init fails is deleted directly, which is right only because autorelease has not
// been called yet; the caller then gets null.
CountryWarMapLayer* CountryWarMapLayer::create() {
    auto* layer = new CountryWarMapLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Takes both timers off, so neither can call into a destroyed layer; updateCountryWarTime may
// already have removed its own.
CountryWarMapLayer::~CountryWarMapLayer() {
    unschedule(engine::selector(&CountryWarMapLayer::timeUpdate));
    unschedule(engine::selector(&CountryWarMapLayer::updateCountryWarTime));
}

bool CountryWarMapLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/countryWarImg.plist");
    const Frame f = frame();
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("guozhanzisebeijing.png");
    bg->setPosition(f.w / 2, f.h / 2);
    // Stretches the picture to the window on each axis separately. The floor of 1 avoids a
    // division by zero for a picture without size.
    bg->setScaleX(f.w / std::max(bg->getContentSize().width, 1.f));
    bg->setScaleY(f.h / std::max(bg->getContentSize().height, 1.f));
    addChild(bg);

    mapHolder = engine::Node::create();
    mapHolder->setName("mapHolder");
    addChild(mapHolder);
    // Creates picture, whose size the starting position below is worked out from. recBtn is still
    // null at this point, so updateCloseBtn, called from there, leaves the collect button alone.
    updateMap();

    // The own nation in view.
    const engine::Size s = picture->getContentSize();
    const float W = f.w, H = f.h, w = s.width, h = s.height;
    engine::Vec2 centre(W / 2, H / 2);
    // The offsets bring the own nation to the middle where the map's edge allows it: 900002 lies
    // at 0.22 of the width, so the picture moves right by 0.28 of it. Nations near an edge instead
    // get the picture resting kMargin beyond the window on that side, which is where slideTarget
    // would leave it too. Without an own nation the map is centred.
    switch (war()->ownCountryId) {
    case 900001: centre = {W + kMargin - w / 2, h / 2 - kMargin}; break;
    case 900002: centre = {W / 2 + 0.28f * w, h / 2 - kMargin}; break;
    case 900003: centre = {W / 2 - 0.02f * w, H / 2}; break;
    case 900004: centre = {W / 2 - 0.22f * w, H + kMargin - h / 2}; break;
    case 900005: centre = {W / 2 + 0.22f * w, H + kMargin - h / 2}; break;
    case 900006: centre = {W / 2 - 20, H / 2 - 40}; break;
    case 900007: centre = {W / 2 - 70, H / 2 - 40}; break;
    default: break;
    }
    picture->setPosition(centre);

    cloudHolder = engine::Node::create();
    cloudHolder1 = engine::Node::create();
    addChild(cloudHolder, 1);
    addChild(cloudHolder1, 1);
    showCloudAni();
    showCloudAni1();

    // One picture serves two opposite edges, the second one flipped. Each pair is stretched only
    // along its edge, so its depth stays the same in any window.
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName("guozhanzhezhao2.png");
    engine::Sprite* bottom = engine::Sprite::createWithSpriteFrameName("guozhanzhezhao2.png");
    bottom->setFlipY(true);
    top->setAnchorPoint(engine::Vec2(0.5f, 1));
    top->setPosition(W / 2, H);
    bottom->setAnchorPoint(engine::Vec2(0.5f, 0));
    bottom->setPosition(W / 2, 0);
    for (engine::Sprite* edge : {top, bottom}) {
        edge->setScaleX(W / std::max(edge->getContentSize().width, 1.f));
        addChild(edge, 2);
    }
    engine::Sprite* left = engine::Sprite::createWithSpriteFrameName("guozhanzhezhao1.png");
    engine::Sprite* right = engine::Sprite::createWithSpriteFrameName("guozhanzhezhao1.png");
    right->setFlipX(true);
    left->setAnchorPoint(engine::Vec2(0, 0.5f));
    left->setPosition(0, H / 2);
    right->setAnchorPoint(engine::Vec2(1, 0.5f));
    right->setPosition(W, H / 2);
    for (engine::Sprite* edge : {left, right}) {
        edge->setScaleY(H / std::max(edge->getContentSize().height, 1.f));
        addChild(edge, 2);
    }

    const float barTop = f.bottom.y + f.bottomH;
    // A player who may not start a fight, or has no nation, gets neither button. recBtn and
    // recLabel then stay null, and the later code tests for that.
    if (ReturnCoalitionData::shared()->ableToStartAFight() && war()->ownCountryId != 0) {
        abandonBtn =
            TMButton::buttonWithSpriteFrameName("guozhanqiguo_btn.png", getTouchPriority(), this,
                                                engine::selector(&CountryWarMapLayer::abandonCountryBtnDown), 0.9f);
        abandonBtn->setName("abandon");
        const engine::Size a = abandonBtn->getContentSize();
        abandonBtn->setPosition(W - 0.6f * a.width, barTop + a.height / 2);
        addChild(abandonBtn, 2);
        // This sprite is only measured and never added to the layer; the button's place has to be
        // known before makeRecBtn builds it. recPos is kept so that updateCloseBtn can put a new
        // button in the same place.
        engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName("guozhan_lingquziyuan.png");
        const engine::Size c = probe->getContentSize();
        recPos = engine::Vec2(0.52f * c.width, barTop + c.height / 2 - 8);
        recBtn = makeRecBtn(recPos);
        recLabel = BoFont::create(clock(war()->collectSecondsLeft).c_str(), kFont, 10, kBlack);
        recLabel->setName("collectTime");
        recLabel->setPosition(recPos.x, recPos.y - c.height / 2 - 6);
        addChild(recLabel, 10);
    }

    const float topY = f.notice.y > 0 ? f.notice.y : H;
    // Without a notice line a height of 20 stands in for it: with topY 480 the phase line lies at
    // 480 - 30 = 450.
    const float noticeH = f.noticeH > 0 ? f.noticeH : 20;
    phaseLine = BoFont::create(phaseText(war()->phaseSecondsLeft).c_str(), kFont, 12, kWhite);
    phaseLine->setName("phase");
    phaseLine->setPosition(W / 2, topY - 1.5f * noticeH);
    addChild(phaseLine, 3);
    effectHolder = engine::Node::create();
    effectHolder->setName("effect");
    effectHolder->setPosition(0.28f * W, phaseLine->getPositionY() - 20);
    addChild(effectHolder, 3);
    targetHolder = engine::Node::create();
    targetHolder->setName("target");
    targetHolder->setPosition(W / 2, f.bottomH / 2 + 40);
    // Hidden until updateAtkCountry finds a target.
    targetHolder->setVisible(false);
    addChild(targetHolder, 3);

    updateRecBtn();
    // The first tick runs at once, so effect, defence and collect times are on the screen without
    // a second's wait. It also takes a second off them, as each later tick does.
    timeUpdate();
    updateAtkCountry();
    schedule(engine::selector(&CountryWarMapLayer::timeUpdate), 1.f);
    schedule(engine::selector(&CountryWarMapLayer::updateCountryWarTime), 1.f);
    return true;
}

// Two different lists, the strongholds and the normal-war positions, lead to the same handler.
// Whatever is registered here must be taken off in onExit with the same message and method.
void CountryWarMapLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kNationDetailRead, this, &CountryWarMapLayer::returnCountryData);
    bus->registerObserver(kt::msg::kWarDeclared, this, &CountryWarMapLayer::updateMap);
    bus->registerObserver(kt::msg::kWarTargetChanged, this, &CountryWarMapLayer::updateAtkCountry);
    bus->registerObserver(kt::msg::kStrongholdsRead, this, &CountryWarMapLayer::showSoldiersLayer);
    bus->registerObserver(kt::msg::kNormalWarPositionsRead, this, &CountryWarMapLayer::showSoldiersLayer);
    bus->registerObserver(kt::msg::kCountryWarViewsEnd, this, &CountryWarMapLayer::closeViews);
    bus->registerObserver(kt::msg::kNationResourcesCollected, this, &CountryWarMapLayer::updateRecBtn);
}

void CountryWarMapLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kNationDetailRead, this, &CountryWarMapLayer::returnCountryData);
    bus->unregisterObserver(kt::msg::kWarDeclared, this, &CountryWarMapLayer::updateMap);
    bus->unregisterObserver(kt::msg::kWarTargetChanged, this, &CountryWarMapLayer::updateAtkCountry);
    bus->unregisterObserver(kt::msg::kStrongholdsRead, this, &CountryWarMapLayer::showSoldiersLayer);
    bus->unregisterObserver(kt::msg::kNormalWarPositionsRead, this, &CountryWarMapLayer::showSoldiersLayer);
    bus->unregisterObserver(kt::msg::kCountryWarViewsEnd, this, &CountryWarMapLayer::closeViews);
    bus->unregisterObserver(kt::msg::kNationResourcesCollected, this, &CountryWarMapLayer::updateRecBtn);
    KTLayer::onExit();
}

// Also reached from updateCountryWarTime, through the message it posts itself. The reference held
// here keeps the layer valid until onClose returns.
void CountryWarMapLayer::closeViews(engine::Object*) {
    const engine::RefPtr<CountryWarMapLayer> self(this);
    onClose();
}

// Runs from init and again whenever a war is declared. It throws the whole picture away and builds
// it from the model, so holders, allies and attack marks need no separate updates.
void CountryWarMapLayer::updateMap(engine::Object*) {
    const Frame f = frame();
    // The position is read before the old picture goes, so a rebuild does not throw the map back
    // to the middle. A slide under way stops where it is.
    const engine::Vec2 where = picture ? picture->getPosition() : engine::Vec2(f.w / 2, f.h / 2);
    if (picture) picture->stopAllActions();
    mapHolder->removeAllChildrenWithCleanup(true);
    // The countdown labels were children of the removed picture. Clearing them makes timeUpdate
    // create new ones instead of writing to freed labels; the button and holder arrays are
    // overwritten slot by slot in the loop.
    std::fill(std::begin(defenceLabel), std::end(defenceLabel), nullptr);
    defenceTip = tip(51085);
    picture = engine::Sprite::createWithSpriteFrameName("guozhanditu1.png");
    picture->setName("map");
    engine::Sprite* second = engine::Sprite::createWithSpriteFrameName("guozhanditu2.png");
    const engine::Size first = picture->getContentSize();
    // The map comes in two halves. The right one is attached to the left one's right edge, so both
    // move as one node.
    second->setAnchorPoint(engine::Vec2(0, 0.5f));
    second->setPosition(first.width, first.height / 2);
    picture->addChild(second);
    // The size is widened to cover both halves, because the slot fractions, the drag limits and
    // the centre position are measured on the whole map. With halves of 600 and 400 units, 0.28
    // means 280 and not 168.
    picture->setContentSize(engine::Size(first.width + second->getContentSize().width, first.height));
    picture->setPosition(where);
    mapHolder->addChild(picture);
    const engine::Size s = picture->getContentSize();

    for (int i = 0; i < kSlots; ++i) {
        const Slot& slot = kSlotTable[i];
        const Json::Value e = war()->getCountryDataFromId(slot.nation);
        const std::string id = std::to_string(slot.nation);
        TMButton* button = TMButton::buttonWithSize(slot.button, getTouchPriority(), this,
                                                    engine::selector(&CountryWarMapLayer::countryBtnDown), 1.f);
        button->setName("nation" + id);
        // The id travels in the tag; countryBtnDown reads it from there.
        button->setTag(slot.nation);
        // The touch is not swallowed, so a drag that starts on a nation can still move the map
        // under it.
        button->setIsSwallowTouch(false);
        button->setPosition(at(s, slot.buttonAt));
        picture->addChild(button);
        countryBtn[i] = button;
        // A copy of the time left, counted down here by timeUpdate. That method also raises the
        // model's common count, so the model can give the shortened time when a rebuild asks
        // again.
        defenceSeconds[i] = war()->defenceSecondsLeft(slot.nation);

        const std::string server = stringAt(e, "severId"), name = stringAt(e, "coalitionName");
        // A nation counts as held only when both the server and the coalition name are there; with
        // either one missing it shows tip 51080, and no ally mark even if the friend flag is set.
        const bool held = !server.empty() && !name.empty();
        engine::LabelTTF* holder = outlined(held ? serverTag(server) + name : tip(51080), 14, kWhite, kBlack);
        holder->setName("holder" + id);
        holder->setPosition(at(s, slot.labelAt));
        picture->addChild(holder, 1);
        // The label's height sets the line distance: the ally mark goes one line above the holder,
        // the countdown one line below.
        const float lh = holder->getContentSize().height;
        if (held && intAt(e, "isMyFriend") == 1) {
            engine::LabelTTF* ally = outlined("\xE3\x80\x90\xE7\x9B\x9F\xE5\x9B\xBD\xE3\x80\x91", 12, kWhite, kBlack);
            ally->setName("ally" + id);
            ally->setPosition(holder->getPositionX(), holder->getPositionY() + lh);
            picture->addChild(ally, 1);
        }
        if (intAt(e, "isAtk") != 0) {
            BoFlash* mark = BoFlash::create("guozhanshoulijian");
            mark->setName("attack" + id);
            mark->setPosition(at(s, slot.markAt));
            mark->playTo("play");
            picture->addChild(mark, 1);
        }
        // Starts empty and hidden. timeUpdate adds the label at the first tick that has time left
        // to show, so a nation without a defence period never gets one.
        engine::Node* countdown = engine::Node::create();
        countdown->setName("defence" + id);
        countdown->setPosition(holder->getPositionX(), holder->getPositionY() - lh);
        countdown->setVisible(false);
        picture->addChild(countdown, 1);
        defenceHolder[i] = countdown;
    }
    updateCloseBtn();
}

// Replaces the buttons that lie over the map, after each rebuild of it. The old ones are taken off
// first, so repeated calls do not stack buttons on one another.
void CountryWarMapLayer::updateCloseBtn() {
    const Frame f = frame();
    detach(readmeBtn);
    readmeBtn = TMButton::buttonWithSpriteFrameName("ss_shuoming.png", getTouchPriority(), this,
                                                    engine::selector(&CountryWarMapLayer::readmeBtnDown), 0.9f);
    readmeBtn->setName("rules");
    const engine::Size r = readmeBtn->getContentSize();
    // Below the hub's chat button, which would take its taps at the window's top.
    float top = f.h;
    if (ScreenUI* hub = ScreenUI::existing(); hub && hub->getChatItem()) {
        const engine::MenuItem* chat = hub->getChatItem();
        top = std::min(top, chat->getPositionY() - chat->getContentSize().height / 2);
    }
    // The lower of two heights wins. In a window of 480 with a 40-unit button it is 440 without a
    // chat button; a chat button whose lower edge is at 440 pushes it down to 418.
    readmeBtn->setPosition(r.width / 2 + 2, std::min(f.h - r.height, top - r.height / 2 - 2));
    addChild(readmeBtn, 10);
    if (closeBtn && closeBtn->getParent()) closeBtn->removeFromParentAndCleanup(true);
    _drawCloseBtn();
    // Passes over a player without a collect button. The new button starts out enabled, so
    // updateRecBtn has to grey it again if the wait is still running.
    if (recBtn) {
        detach(recBtn);
        recBtn = makeRecBtn(recPos);
        updateRecBtn();
    }
}

// Adds the button to the layer as well; the caller only stores the pointer. Used by init and by
// updateCloseBtn with the same recPos.
TMButton* CountryWarMapLayer::makeRecBtn(engine::Vec2 where) {
    TMButton* button = TMButton::buttonWithSpriteFrameName("guozhan_lingquziyuan.png", getTouchPriority(), this,
                                                           engine::selector(&CountryWarMapLayer::recBtnDown), 0.9f);
    button->setName("collect");
    button->setPosition(where);
    addChild(button, 2);
    return button;
}

// Greys the button and stops its touches while the wait runs, and undoes both at zero. It can be
// called at any time, also without a button.
void CountryWarMapLayer::updateRecBtn(engine::Object*) {
    if (!recBtn) return;
    const bool waiting = war()->collectSecondsLeft > 0;
    if (engine::Sprite* image = recBtn->getInternalImg()) image->setColor(waiting ? kGrey : kWhite);
    recBtn->setTouchEnabled(!waiting);
}

// Rebuilds the line from the model's target. An id below 1 means there is none: the holder is
// already emptied by then and is hidden.
void CountryWarMapLayer::updateAtkCountry(engine::Object*) {
    targetHolder->removeAllChildrenWithCleanup(true);
    const int target = war()->warTargetCountryId;
    if (target < 1) {
        targetHolder->setVisible(false);
        return;
    }
    engine::LabelTTF* line = outlined(tip(51086) + nationName(target), 12, kBlack, kWhite);
    line->setName("targetLine");
    targetHolder->addChild(line);
    targetHolder->setVisible(true);
}

// One tick for three kinds of countdown: the running item effect, the seven defence periods and
// the wait for collecting. Each shows its value after the subtraction, so 0 stays visible for one
// tick and the next one hides it.
void CountryWarMapLayer::timeUpdate(float) {
    ReturnCountryWarData* m = war();
    if (!effectOver) {
        // At zero effectOver is set, and the later ticks skip the whole effect part.
        if (m->effectSecondsLeft < 1) {
            m->effectSecondsLeft = 0;
            effectOver = true;
            effectHolder->setVisible(false);
        } else if (m->effectItemIndex > 0) {
            --m->effectSecondsLeft;
            // The effect's description is looked up and formatted only when the item changes; on
            // the other ticks only the clock behind it is new.
            if (effectTextItem != m->effectItemIndex) {
                const Json::Value r = ReturnCountryWarData::getCountryDatafromItemIndex(m->effectItemIndex);
                const Json::Value& values = kt::json::member(r, "itemEffectValue");
                // The second entry of the value list is preferred, and the first is used when the
                // second is 0 or missing: [5, 20] gives 20, [5, 0] and [5] give 5.
                const int second = kt::json::toInt(element(values, 1));
                const int value = second != 0 ? second : kt::json::toInt(element(values, 0));
                effectText = TMStringFromFormat(stringAt(r, "itemEffectDes"), {std::to_string(value)});
                effectTextItem = m->effectItemIndex;
            }
            const std::string text = effectText + clock(m->effectSecondsLeft);
            if (effectLabel) {
                effectLabel->setString(text);
            } else {
                effectLabel = outlined(text, 10, kWhite, kBlack);
                effectLabel->setName("effectLine");
                effectLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
                effectHolder->addChild(effectLabel);
            }
        } else if (effectLabel) {
            // Time is left but no item is named: the line is removed and the pointer cleared, so
            // that a later item creates a new label.
            effectHolder->removeAllChildrenWithCleanup(true);
            effectLabel = nullptr;
        }
    }

    // The nations' defence periods count down in the model too, by one count for all.
    if (m->defenceSecondsCounted < INT_MAX) ++m->defenceSecondsCounted;
    // Works on the copies that updateMap filled, by slot index.
    for (int i = 0; i < kSlots; ++i) {
        engine::Node* holder = defenceHolder[i];
        if (!holder) continue;
        // Also covers nations that never had a period; visibility is changed only when it differs,
        // and the label stays for later use.
        if (defenceSeconds[i] < 1) {
            defenceSeconds[i] = 0;
            if (holder->isVisible()) holder->setVisible(false);
            continue;
        }
        // Example: 2 seconds left show as 1 on this tick, as 0 on the next, and the one after that
        // hides the holder.
        --defenceSeconds[i];
        const std::string text = defenceTip + clock(defenceSeconds[i]);
        if (engine::LabelTTF* label = defenceLabel[i]) {
            label->setString(text);
        } else {
            defenceLabel[i] = outlined(text, 10, kWhite, kBlack);
            defenceLabel[i]->setName("time");
            holder->addChild(defenceLabel[i]);
        }
        if (!holder->isVisible()) holder->setVisible(true);
    }

    // When the wait is over the label goes and the button is released through updateRecBtn. When a
    // collection has started a new wait, the same branch below brings the label back by itself.
    if (recBtn && recLabel) {
        if (m->collectSecondsLeft < 1) {
            m->collectSecondsLeft = 0;
            recLabel->setVisible(false);
            updateRecBtn();
        } else {
            --m->collectSecondsLeft;
            recLabel->setString(clock(m->collectSecondsLeft));
            if (!recLabel->isVisible()) recLabel->setVisible(true);
        }
    }
}

// Has its own timer because it ends with the screens: when the phase has run out it stops itself,
// tells the player and closes the country-war views.
void CountryWarMapLayer::updateCountryWarTime(float) {
    ReturnCountryWarData* m = war();
    if (m->phaseSecondsLeft < 1) {
        m->phaseSecondsLeft = 0;
        // Taken off before the message is posted, so the toast and the closing cannot happen a
        // second time.
        unschedule(engine::selector(&CountryWarMapLayer::updateCountryWarTime));
        ReturnCommandData::toastTip(m->warPhase == 1 ? 51128 : 51132);
        // This layer observes the message as well and closes itself inside postMessage. The
        // reference keeps it alive until the call comes back here.
        const engine::RefPtr<CountryWarMapLayer> self(this);
        TMMessageManager::shared()->postMessage(kt::msg::kCountryWarViewsEnd);
        // Without this return the count would go on to -1 and the text of a closed layer would be
        // set.
        return;
    }
    --m->phaseSecondsLeft;
    phaseLine->setString(phaseText(m->phaseSecondsLeft));
}

// Stores the nation before asking for its detail, because returnCountryData takes the id from the
// model and not from the answer. A sender that is not a node is ignored.
void CountryWarMapLayer::countryBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    war()->selectedCountryId = node->getTag();
    KTServerProtocol::sendProtocol_5b(node->getTag());
}

// Step two of a tap: the detail has been read, so the popup can be filled. It has to be told its
// nation before it is added to the screen.
void CountryWarMapLayer::returnCountryData(engine::Object*) {
    CountryDescription* popup = CountryDescription::create();
    popup->initWithCountryType(war()->selectedCountryId);
    ScreenUI::instance()->addGameLayerChild(popup);
}

// Opens the defender screen for either kind of list. The flag in the model stops a second screen
// when another list arrives while one is open.
void CountryWarMapLayer::showSoldiersLayer(engine::Object*) {
    ReturnCountryWarData* m = war();
    if (m->atkSoldiersOpen) return;
    // A list whose attack ends within the second would close its screen while it is still
    // being built: it opens none, and says the attack is over as a refused list does.
    if (m->atkSecondsLeft <= 1) {
        ReturnCommandData::toastTip(51110);
        return;
    }
    // Set before the screen is created and taken back if there is none; left set, it would block
    // each later attempt.
    m->atkSoldiersOpen = true;
    CountryAtkSoldiers* screen = CountryAtkSoldiers::create();
    if (!screen) {
        m->atkSoldiersOpen = false;
        return;
    }
    ScreenUI::instance()->addScreenUiChild(screen);
}

void CountryWarMapLayer::recBtnDown(engine::Object*) { KTServerProtocol::sendProtocol_5j(); }

// Asks first; nothing is sent until the alert reports back to AlertViewButtDown. The tag
// "abandonContry" ties the two together and must be spelled alike in both.
void CountryWarMapLayer::abandonCountryBtnDown(engine::Object*) {
    MyAlertView::openMyAlertView("abandonContry", tip(51079).c_str(), this, "sure", "cancel");
}

// Sends the request only for button 0 of this very alert. A null alert, another button or another
// alert's tag does nothing.
void CountryWarMapLayer::AlertViewButtDown(MyAlertView* alert) {
    if (alert && alert->pressedTag == 0 && alert->alertTag == "abandonContry") KTServerProtocol::sendProtocol_5i();
}

void CountryWarMapLayer::readmeBtnDown(engine::Object*) {
    ScreenUI::instance()->addGameLayerChild(CountryWarReadMe::create());
}

// ---- dragging -------------------------------------------------------------------------------

engine::Vec2 CountryWarMapLayer::clampDrag(engine::Vec2 c) const {
    // Limits a drag so that at most a gap of kMargin opens between the map and a window edge. With
    // a map 1000 wide in a window of 400 the centre may go from -100 - kMargin to 500 + kMargin.
    // Each axis is limited on its own, and the tests assume a map larger than the window, where
    // both edges cannot be inside at once.
    const Frame f = frame();
    const engine::Size s = picture->getContentSize();
    const float w = s.width, h = s.height;
    if (c.x - w / 2 - kMargin > 0) {
        c.x = w / 2 + kMargin;
    } else if (c.x + w / 2 + kMargin < f.w) {
        c.x = f.w - w / 2 - kMargin;
    }
    if (c.y - h / 2 - kMargin > 0) {
        c.y = h / 2 + kMargin;
    } else if (c.y + h / 2 + kMargin < f.h) {
        c.y = f.h - h / 2 - kMargin;
    }
    return c;
}

engine::Vec2 CountryWarMapLayer::slideTarget(engine::Vec2 c) const {
    // Where the map should come to rest after a drag. If a gap shows, the target lies kMargin past
    // the window's edge, not flush with it: with the same 1000 and 400, a centre above 500 goes to
    // 500 - kMargin and one below -100 to -100 + kMargin. Anything between stays as it is.
    const Frame f = frame();
    const engine::Size s = picture->getContentSize();
    const float w = s.width, h = s.height;
    if (c.x > w / 2) {
        c.x = w / 2 - kMargin;
    } else if (c.x < f.w - w / 2) {
        c.x = f.w - w / 2 + kMargin;
    }
    if (c.y > h / 2) {
        c.y = h / 2 - kMargin;
    } else if (c.y < f.h - h / 2) {
        c.y = f.h - h / 2 + kMargin;
    }
    return c;
}

// Claims each touch, but only the first finger drives the map; its id is kept and the other
// handlers compare against it.
bool CountryWarMapLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    if (dragging) return true;  // a second finger is taken and ignored
    // A slide still running would pull the map away from the finger.
    picture->stopAllActions();
    lastTouch = touch->getLocation();
    dragTouch_ = touch->getId();
    dragging = true;
    return true;
}

// Moves the map by the step since the last event and limits the result.
void CountryWarMapLayer::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    if (!dragging || touch->getId() != dragTouch_) return;
    const engine::Vec2 now = touch->getLocation();
    picture->setPosition(clampDrag(picture->getPosition() + (now - lastTouch)));
    // Follows the finger even while the limit holds the map, so the map turns back as soon as the
    // finger does, without first making up the distance it was held.
    lastTouch = now;
}

// Only the finger that began the drag can end it; lifting another one changes nothing.
void CountryWarMapLayer::ccTouchEnded(engine::Touch* touch, engine::TouchEvent*) {
    if (!dragging || touch->getId() != dragTouch_) return;
    dragging = false;
    inspactMapPos();
}

void CountryWarMapLayer::ccTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) {
    // A cancelled touch ends like a lifted one. Otherwise dragging would stay true and each later
    // touch would count as a second finger.
    ccTouchEnded(touch, event);
}

// Slides the map back over any gap left by the drag. When the target equals the position no action
// is started.
void CountryWarMapLayer::inspactMapPos() {
    picture->stopAllActions();
    const engine::Vec2 now = picture->getPosition();
    const engine::Vec2 target = slideTarget(now);
    if (target.x != now.x || target.y != now.y) picture->runAction(engine::MoveTo::create(kSlideSeconds, target));
}

// ---- clouds ---------------------------------------------------------------------------------

void CountryWarMapLayer::showCloudAni() {
    // One pass of the upper cloud and its shadow, from left to right. cloudMoveEnd calls it again,
    // so it loops for as long as the layer runs, with a new speed each time.
    const Frame f = frame();
    // Clears the two sprites of the pass before; without it they would pile up outside the window.
    cloudHolder->removeAllChildrenWithCleanup(true);
    // At least 15 seconds plus a random share of 20: a random value of 0.5 gives 25.
    const float seconds = 15.f + 20.f * static_cast<float>(engine::Random::unit());
    engine::Sprite* cloud = engine::Sprite::createWithSpriteFrameName("guozhanyun1.png");
    const engine::Size c = cloud->getContentSize();
    const float y = f.h - c.height / 2;
    // The centre starts a full cloud width left of the window and ends as far beyond its right
    // side, so the cloud neither appears nor vanishes in view.
    cloud->setPosition(-c.width, y);
    cloudHolder->addChild(cloud, 1);
    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName("guozhanyunying2.png");
    const float sy = y - 1.6f * shadow->getContentSize().height;
    // The shadow uses the cloud's width for its start and end, not its own, so both cover the same
    // distance in the same time and stay together.
    shadow->setPosition(-c.width, sy);
    cloudHolder->addChild(shadow);
    // Both moves end together; the cloud's end starts the next pass.
    shadow->runAction(engine::MoveTo::create(seconds, engine::Vec2(f.w + c.width, sy)));
    cloud->runAction(engine::Sequence::create(
        {engine::MoveTo::create(seconds, engine::Vec2(f.w + c.width, y)),
         engine::CallFunc::create(this, engine::selector(&CountryWarMapLayer::cloudMoveEnd))}));
}

void CountryWarMapLayer::cloudMoveEnd() { showCloudAni(); }

// The lower cloud runs a loop of its own, in its own holder, so that restarting one cloud does not
// remove the other. It has no shadow.
void CountryWarMapLayer::showCloudAni1() {
    const Frame f = frame();
    cloudHolder1->removeAllChildrenWithCleanup(true);
    const float seconds = 12.f + 25.f * static_cast<float>(engine::Random::unit());
    engine::Sprite* cloud = engine::Sprite::createWithSpriteFrameName("guozhanyun3.png");
    const engine::Size c = cloud->getContentSize();
    const float y = 0.6f * c.height;
    cloud->setPosition(-c.width, y);
    cloudHolder1->addChild(cloud);
    cloud->runAction(engine::Sequence::create(
        {engine::MoveTo::create(seconds, engine::Vec2(f.w + c.width, y)),
         engine::CallFunc::create(this, engine::selector(&CountryWarMapLayer::cloudMoveEnd1))}));
}

void CountryWarMapLayer::cloudMoveEnd1() { showCloudAni1(); }

// ---- the rules popup ------------------------------------------------------------------------

CountryWarReadMe* CountryWarReadMe::create() {
    auto* popup = new CountryWarReadMe();
    popup->init();
    popup->autorelease();
    return popup;
}

// bg must be in place before cellNode is called, since the text width is taken from it. The panel
// is a child of the popup, and so is the list, which is therefore placed in window coordinates.
bool CountryWarReadMe::init() {
    if (!KTPopup::init(0)) return false;
    use("TP/Strategy.plist");
    const engine::Size win = KTKitShell::current()->winSize();
    bg = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    bg->setName("rulesPanel");
    bg->setPosition(win.width / 2, win.height / 2);
    addChild(bg);
    const engine::Size p = bg->getContentSize();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("ADXW_guizeshuoming.png");
    title->setPosition(p.width / 2, 0.95f * p.height);
    bg->addChild(title);

    const engine::Size view(win.width, 0.65f * p.height);
    MyScrollView* scroll = MyScrollView::create(view, nullptr);
    scroll->setName("rules");
    scroll->scrollAxis = MyScrollView::kAxisVertical;
    scroll->layoutSign = 1;
    scroll->setTouchPriority(getTouchPriority());
    // The panel's lower edge is half its height under the window's centre, so the list covers it
    // from 0.15 to 0.80 of its height and stays clear of the title at 0.95.
    scroll->setPosition(0, win.height / 2 - 0.35f * p.height);
    addChild(scroll);
    // The panel's left edge plus 64, because the list is as wide as the window and not as the
    // panel.
    const float x = win.width / 2 - p.width / 2 + 64;
    engine::Node* rules = cellNode(0);
    engine::Node* nations = cellNode(1);
    // Both sections are built before either is placed, because the second hangs below the measured
    // height of the first. For a view of 300 and heights of 100 and 80 they lie at 182 and 84.
    const float h0 = rules->getContentSize().height, h1 = nations->getContentSize().height;
    rules->setPosition(x, view.height - 18 - h0);
    nations->setPosition(x, view.height - 18 - h0 - 18 - h1);
    scroll->addChild(rules);
    scroll->addChild(nations);
    // The two sections of different height are given to the list as a single item, so it scrolls
    // them as one piece.
    scroll->itemExtent = h0 + h1 + 10;
    scroll->itemTotal = 1;
    return true;
}

void CountryWarReadMe::onClickBg() { onClose(); }

// Builds the rules text for section 0 and the nation table for any other. y walks downwards for
// the next child while total gathers the height, which is known only at the end.
engine::Node* CountryWarReadMe::cellNode(int section) {
    const engine::Size p = bg->getContentSize();
    // Children hang from the top edge (y 0 and down); the node is lifted by its height.
    engine::Node* node = engine::Node::create();
    node->setName(section == 0 ? "rulesText" : "nationTable");
    engine::Node* content = engine::Node::create();
    node->addChild(content);
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("gl_xiaobiaoti.png");
    const engine::Size b = bar->getContentSize();
    bar->setAnchorPoint(engine::Vec2(0, 1));
    content->addChild(bar);
    engine::LabelTTF* heading = outlined(tip(section == 0 ? 50920 : 51134), 13.2f, kWhite, kBlack);
    heading->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The text starts at 0.3 of the bar's width plus 3, and at 0.6 of its height below the top:
    // for a bar of 200 by 30 that is (63, -18).
    heading->setPosition(b.width / 2 - 0.2f * b.width + 3, -b.height / 2 - 0.1f * b.height);
    content->addChild(heading);
    float total = b.height, y = -b.height;
    const float left = 5;
    if (section == 0) {
        for (int id : {51081, 51082, 51083, 51084, 51150, 51151}) {
            TMComplexLabel* text =
                TMComplexLabel::labelTTFWithText(tip(id), kFont, 12, 0.78f * p.width, kBlack, "normal", 0, {});
            text->setName("rule" + std::to_string(id));
            text->setAnchorPoint(engine::Vec2(0, 1));
            text->setPosition(left, y);
            content->addChild(text);
            // The height is known only after the text has been wrapped to 0.78 of the panel's
            // width, so each rule is placed from the measured height of the one before it, with 18
            // units between them.
            const float h = static_cast<float>(text->getHeight());
            y -= h + 18;
            total += h + 18;
        }
    } else {
        // The limit keeps r between 0 and 6 as an index into kNationOrder, however many records
        // the table has.
        const int rows = std::min(kt::json::size(KTStatic::shared()->table(KTTable::WarBetweenNations)), 7);
        // Pass -1 draws the header with the same row picture, so its columns line up with the
        // numbers below.
        for (int r = -1; r < rows; ++r) {
            engine::Sprite* row = engine::Sprite::createWithSpriteFrameName("guozhan_exchangeBar.png");
            row->setName(r < 0 ? "header" : "row" + std::to_string(r));
            row->setAnchorPoint(engine::Vec2(0, 1));
            row->setPosition(left, y);
            content->addChild(row);
            const engine::Size rs = row->getContentSize();
            std::string cells[3];
            if (r < 0) {
                cells[0] = tip(51389);
                cells[1] = tip(51390);
                cells[2] = tip(51391);
            } else {
                // The rows follow kNationOrder and not the order of the table; an id without a
                // record would show an empty name and zeros.
                const int id = ReturnCountryWarData::kNationOrder[r];
                cells[0] = nationName(id);
                cells[1] = std::to_string(nationHolds(id));
                cells[2] = std::to_string(intAt(nation(id), "benifitPerHour"));
            }
            const float xs[3] = {0.18f, 0.5f, 0.8f};
            for (int c = 0; c < 3; ++c) {
                engine::LabelTTF* cell = BoFont::create(cells[c].c_str(), kFont, 12, kBlack);
                cell->setName("col" + std::to_string(c));
                cell->setPosition(xs[c] * rs.width, rs.height / 2);
                row->addChild(cell);
            }
            // Each row overlaps the one above it by 3 units, so that their borders meet.
            y -= rs.height - 3;
            total += rs.height;
        }
    }
    // Lifts the children by the full height: what was hung from 0 downwards now fills the node
    // from total down to 0. The caller reads the same height from the node's content size to place
    // it.
    content->setPosition(0, total);
    node->setContentSize(engine::Size(0, total));
    return node;
}
