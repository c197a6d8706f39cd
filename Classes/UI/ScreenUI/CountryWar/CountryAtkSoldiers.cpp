/*
 * Lists the selected country's strongholds or positions as rows with an attack button each, under
 * a countdown and a count of how many are held. Everything shown is read from the shared war
 * model, and the layer keeps no copy: init builds the fixed parts once, while updatelayer throws
 * the rows away and builds them anew. Two bus messages trigger that rebuild and a third closes the
 * layer, as does the countdown when it runs out. Taps travel the other way: a button's tag carries
 * the row index into a server request, and retreating first passes through an alert.
 */
#include "Classes/UI/ScreenUI/CountryWar/CountryAtkSoldiers.h"

#include <algorithm>
#include <climits>
#include <string>

#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryWarKit.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Layer.h"
#include "engine/NineSliceSprite.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

using namespace kt::countrywar;
using kt::json::element;
using kt::json::intAt;
using kt::json::stringAt;

namespace {

// The victory rule as the screen states it.
constexpr const char* kVictoryText =
    "\xE8\x83\x9C\xE5\x88\xA9\xE6\x9D\xA1\xE4\xBB\xB6\xEF\xBC\x9A\xE8\xA7\x84\xE5\xAE\x9A\xE6\x97\xB6\xE9\x97\xB4"
    "\xE5\x86\x85\xE5\x8D\xA0\xE9\xA2\x86\xE6\x95\x8C\xE6\x96\xB9\xE4\xB8\x80\xE5\x8D\x8A\xE4\xBB\xA5\xE4\xB8\x8A"
    "\xE6\x8D\xAE\xE7\x82\xB9\xEF\xBC\x81";

engine::LabelTTF* brown(const std::string& text, float size = 12) {
    return BoFont::create(text.c_str(), kFont, size, kBrown);
}

// Rows are indexed from 0 but numbered from 1 on screen, so index 0 ends in ": 1".
std::string numbered(int index) { return tip(51325) + ": " + std::to_string(index + 1); }

}  // namespace

// The returned layer is autoreleased, so the caller must add it to a parent or retain it. A failed
// init deletes the object directly, which is correct only because autorelease has not been called
// yet.
CountryAtkSoldiers* CountryAtkSoldiers::create() {
    auto* layer = new CountryAtkSoldiers();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The open flag lives in the shared model and outlives the layer, so it is cleared here, whichever
// way the layer goes away. This also covers the delete after a failed init.
CountryAtkSoldiers::~CountryAtkSoldiers() { war()->atkSoldiersOpen = false; }

// Chooses the row builder in updatelayer: normalCellImg when true, cellImg when false. An own
// country id of 0 selects cellImg even outside phase 1.
bool CountryAtkSoldiers::showsPositions() { return war()->warPhase != 1 && war()->ownCountryId != 0; }

bool CountryAtkSoldiers::init() {
    if (!KTLayer::init()) return false;
    use("TP/VIP.plist");
    use("TP/CoalitionManger.plist");
    _drawCloseBtn();
    const Frame f = frame();
    const float w = f.w, h = f.h;
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("vip_di.png");
    bg->setAnchorPoint(engine::Vec2(0, 0));
    addChild(bg);
    engine::Sprite* top = engine::Sprite::create("kfz_leitaidi.png");
    top->setAnchorPoint(engine::Vec2(0.5f, 1));
    top->setPosition(w / 2, h);
    addChild(top);
    const float th = top->getContentSize().height;
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("gongdajudian.png");
    title->setPosition(w / 2, h - 0.25f * th);
    addChild(title);
    engine::Sprite* band = engine::Sprite::create("sl_diwenxiaomoji.png");
    const float bh = band->getContentSize().height;
    band->setPosition(w / 2, h - 0.5f * th - 0.5f * bh);
    addChild(band);
    engine::LabelTTF* rule = BoFont::createStroke(kVictoryText, kFont, 12, kOrange, 1, kBlack);
    rule->setName("victory");
    rule->setPosition(w / 2, band->getPositionY() + bh / 2);
    addChild(rule, 1);
    cloud = engine::Sprite::createWithSpriteFrameName("lj_xiangyun.png");
    cloud->setScale(1.4f);
    cloud->setPosition(w / 2, band->getPositionY() - 0.4f * bh - cloud->getContentSize().height / 2);
    addChild(cloud);

    ReturnCountryWarData* m = war();
    // Retreat is offered only when the country on view is the one the war is aimed at. Otherwise
    // no button is created here.
    if (m->warTargetCountryId == m->selectedCountryId) {
        retreatBtn = TMButton::buttonWithSpriteFrameName("lj_chetuianniu.png", getTouchPriority(), this,
                                                         engine::selector(&CountryAtkSoldiers::retreatButtDown), 0.9f);
        retreatBtn->setName("retreat");
        retreatBtn->setPosition(band->getPositionX() + w / 4, band->getPositionY());
        addChild(retreatBtn, 2);
    }
    progressLabel = BoFont::create((tip(51325) + ":").c_str(), kFont, 12, kWhite);
    progressLabel->setName("progress");
    progressLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    progressLabel->setPosition(band->getPositionX() - w / 2.5f, band->getPositionY() + 14.4f);
    addChild(progressLabel, 1);
    timeLabel = BoFont::create((tip(51392) + ": --:--:--").c_str(), kFont, 12, kWhite);
    timeLabel->setName("time");
    timeLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Subtracting the same 14.4 that was added for the progress label puts the countdown level
    // with the centre of the band. Change both numbers together.
    timeLabel->setPosition(progressLabel->getPositionX(), progressLabel->getPositionY() - 14.4f);
    addChild(timeLabel, 1);

    listBottom_ = f.bottom.y + f.bottomH;
    // The cloud is drawn at scale 1.4 but getContentSize gives the unscaled height, so 0.7 of it
    // is half the drawn height and the list starts at the cloud's lower edge. With a height of 50
    // and a centre at 300, the top is 300 - 35 = 265. A new scale needs a new factor. Both list
    // bounds must be set before updatelayer runs.
    listTop_ = cloud->getPositionY() - 0.7f * cloud->getContentSize().height;
    schedule(engine::selector(&CountryAtkSoldiers::updateTime), 1.f);
    // Called directly so that the label shows a time at once instead of dashes until the first
    // scheduled tick. It needs timeLabel to exist already.
    updateTime();
    updatelayer();
    return true;
}

void CountryAtkSoldiers::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kCountryWarViewsEnd, this, &CountryAtkSoldiers::closeViews);
    bus->registerObserver(kt::msg::kStrongholdsRead, this, &CountryAtkSoldiers::updateThisLayerData);
    bus->registerObserver(kt::msg::kNormalWarPositionsRead, this, &CountryAtkSoldiers::updateThisLayerData);
}

// Mirrors onEnter exactly: each message must be removed with the same handler it was registered
// with, so a new observer has to be added in both methods.
void CountryAtkSoldiers::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kCountryWarViewsEnd, this, &CountryAtkSoldiers::closeViews);
    bus->unregisterObserver(kt::msg::kStrongholdsRead, this, &CountryAtkSoldiers::updateThisLayerData);
    bus->unregisterObserver(kt::msg::kNormalWarPositionsRead, this, &CountryAtkSoldiers::updateThisLayerData);
    KTLayer::onExit();
}

void CountryAtkSoldiers::closeViews(engine::Object*) {
    // onClose may drop the last reference to this layer, so the local reference keeps it alive
    // until the call has returned.
    const engine::RefPtr<CountryAtkSoldiers> self(this);
    onClose();
}

// Takes one second off the model's counter, then shows it: 61 is shown as 60 seconds, while 1
// becomes 0, which shows dashes and closes the layer. Every call counts as a second, including the
// direct ones.
void CountryAtkSoldiers::updateTime(float) {
    ReturnCountryWarData* m = war();
    // The lower bound stops the decrement from overflowing a signed int.
    if (m->atkSecondsLeft > INT_MIN) --m->atkSecondsLeft;
    if (m->atkSecondsLeft > 0) {
        timeLabel->setString(tip(51392) + ":  " + clock(m->atkSecondsLeft));
        return;
    }
    timeLabel->setString(tip(51392) + ": --:--:--");
    closeViews();
}

void CountryAtkSoldiers::updateThisLayerData(engine::Object*) {
    // Dropping and re-adding the timer restarts its interval, so the next tick comes a full second
    // after the update made below.
    unschedule(engine::selector(&CountryAtkSoldiers::updateTime));
    schedule(engine::selector(&CountryAtkSoldiers::updateTime), 1.f);
    const engine::RefPtr<CountryAtkSoldiers> self(this);
    updateTime();
    // updateTime may just have closed the layer. Without a parent there is nothing left to
    // rebuild, and the reference held above makes this check legal.
    if (getParent()) updatelayer();
}

void CountryAtkSoldiers::updatelayer() {
    const Frame f = frame();
    ReturnCountryWarData* m = war();
    // The list and its rows hang under one holder, so detaching it removes the whole previous
    // layout. The rows vector is emptied along with it so that it keeps no entries from the old
    // list.
    detach(listHolder);
    listHolder = engine::Layer::create();
    listHolder->setName("rows");
    addChild(listHolder, 1);
    rows.clear();

    // The normal war is every phase but 1, as the model counts it.
    int n = 0, held = 0;
    if (m->warPhase != 1) {
        n = nationHolds(m->selectedCountryId);
        held = kt::json::size(m->normalAtkOccupyJson);
    } else {
        n = kt::json::size(m->atkSoldiersJson);
        held = m->getOccupyNum();
    }
    // A negative count is treated as an empty list, which also keeps the target below at 1 or
    // more.
    n = std::max(n, 0);
    // The target is a strict majority using integer division: 5 rows need 3, 4 rows also need 3,
    // and an empty list shows 1.
    progressLabel->setString(tip(51325) + ": " + std::to_string(held) + "/" + std::to_string(n / 2 + 1));

    // The height is kept at 1 or more for screens where the header and the bottom strip leave no
    // room.
    const engine::Size view(f.w, std::max(listTop_ - listBottom_, 1.f));
    list = MyScrollView::create(view, nullptr);
    list->setName("list");
    list->setContentOffset(engine::Vec2(0, 0), false);
    list->setPosition(0, listBottom_);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->itemExtent = kRowHeight;
    list->itemTotal = n;
    list->layoutSign = 1;
    list->setTouchPriority(0);
    list->delegate = this;
    listHolder->addChild(list);
    const bool positions = showsPositions();
    // The list must be created and placed before this loop, because attackButton reads its
    // rectangle while each row is being built.
    for (int i = 0; i < n; ++i) {
        engine::Node* row = positions ? normalCellImg(i) : cellImg(i);
        const engine::Size rs = row->getContentSize();
        // Rows run downwards from the top edge with a gap of 5. With a view 400 high and rows of
        // 90, row 0 sits at 310, row 1 at 215 and row 2 at 120; later rows go below zero and are
        // reached by scrolling.
        row->setPosition((f.w - rs.width) / 2, view.height - static_cast<float>(i) * (rs.height + 5) - rs.height);
        list->addChild(row);
        rows.push_back(row);
    }
}

// Builds the part both row kinds share. The child name "bar" is how cellImg and normalCellImg find
// the header strip again, and the bottom-left anchor is what the row placement in updatelayer
// relies on. The label height of 18 is half of the bar's 36.
engine::Node* CountryAtkSoldiers::panel(int index, const char* name) {
    const float w = frame().w;
    engine::NineSliceSprite* outer = engine::NineSliceSprite::createWithSpriteFrameName("vip_keshensuodi_1.png");
    outer->setPreferredSize(engine::Size(0.9f * w, 90));
    outer->setAnchorPoint(engine::Vec2(0, 0));
    outer->setName(std::string(name) + std::to_string(index));
    engine::NineSliceSprite* inner = engine::NineSliceSprite::createWithSpriteFrameName("vip_keshensuodi_2.png");
    inner->setPreferredSize(engine::Size(0.85f * w, 36));
    inner->setName("bar");
    inner->setAnchorPoint(engine::Vec2(0.5f, 1));
    inner->setPosition(0.45f * w, 90 - 3);
    outer->addChild(inner);
    engine::LabelTTF* number = brown(numbered(index));
    number->setName("number");
    number->setAnchorPoint(engine::Vec2(0, 0.5f));
    number->setPosition(5, 18);
    inner->addChild(number);
    return outer;
}

void CountryAtkSoldiers::addFaces(engine::Node* outer, const Json::Value& cards) {
    const int count = kt::json::size(cards);
    for (int j = 0; j < count; ++j) {
        const int v = kt::json::toInt(element(cards, j));
        // A card value of 0 is an empty slot. The position uses the slot index rather than a
        // running count, so the gap stays: with a scaled width of 40, slots 0 and 2 land at 28 and
        // 108 and nothing moves into slot 1.
        if (v == 0) continue;
        PageOfCard* face = PageOfCard::create(2, 2, Json::Value(), false, v, false, 0, -2, false, false, -1, 0);
        if (!face) continue;
        face->setName("face" + std::to_string(j));
        face->setScale(0.9f);
        const engine::Size fs = face->getContentSize();
        const float fw = 0.9f * fs.width;
        face->setPosition(static_cast<float>(j) * fw + 0.7f * fw, 0.9f * fs.height / 2);
        outer->addChild(face);
    }
}

TMButton* CountryAtkSoldiers::attackButton(engine::Node* outer, int index, engine::SelCallFuncO handler) {
    TMButton* button =
        TMButton::buttonWithSpriteFrameName("lj_gongdaanniu.png", getTouchPriority(), this, handler, 0.9f);
    button->setName("fight");
    // The tag is the only link from the button back to its row; both attack handlers send it as
    // the target index.
    button->setTag(index);
    const engine::Size b = button->getContentSize();
    button->setPosition(outer->getContentSize().width - 0.6f * b.width, 0.6f * b.height);
    button->setConditionalTouchRect(list->getRect());
    outer->addChild(button, 2);
    return button;
}

// Must run after attackButton on the same panel, since it finds the button by the name "fight" and
// places the label relative to it. The label and stamp are always added, hidden at first, and an
// empty taker leaves them so with the button still usable. A named taker hides and disables the
// button instead. A negative takerNation means no nation is shown.
void CountryAtkSoldiers::markTaken(engine::Node* outer, const std::string& taker, float size, int takerNation) {
    auto* button = dynamic_cast<TMButton*>(outer->getChildByName("fight"));
    engine::LabelTTF* label = BoFont::create(taker.c_str(), kFont, size, kBlack);
    label->setTag(kTakerTag);
    label->setName("taker");
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    const engine::Size b = button->getContentSize();
    label->setPosition(button->getPositionX() - b.width / 2 - 10, button->getPositionY());
    label->setVisible(false);
    outer->addChild(label, 2);
    engine::Sprite* stamp = engine::Sprite::createWithSpriteFrameName("lj_zhan.png");
    stamp->setTag(kStampTag);
    stamp->setName("stamp");
    stamp->setAnchorPoint(engine::Vec2(1, 0));
    stamp->setPosition(outer->getContentSize().width, 0);
    stamp->setVisible(false);
    outer->addChild(stamp, 1);
    if (taker.empty()) return;
    if (engine::Sprite* image = button->getInternalImg()) image->setColor(kGrey);
    button->setTouchEnabled(false);
    button->setVisible(false);
    label->setVisible(true);
    stamp->setVisible(true);
    if (takerNation < 0) return;
    engine::LabelTTF* one =
        BoFont::create(ReturnCountryWarData::getCountryNameOneFontWithId(takerNation).c_str(), kFont, 13, kBlack);
    one->setName("takerNation");
    one->setAnchorPoint(engine::Vec2(1, 0.5f));
    // The name is anchored at its left edge and this label at its right, so sharing one position
    // puts the nation directly in front of the name.
    one->setPosition(label->getPosition());
    outer->addChild(one, 2);
}

engine::Node* CountryAtkSoldiers::cellImg(int i) {
    const Json::Value& e = element(war()->atkSoldiersJson, i);
    engine::Node* outer = panel(i, "stronghold");
    auto* inner = outer->getChildByName("bar");
    const float bw = inner->getContentSize().width;
    engine::LabelTTF* name = brown(stringAt(e, "soldiersName"));
    name->setName("name");
    name->setPosition(bw / 2, 18);
    inner->addChild(name);
    engine::LabelTTF* level = brown("LV: " + std::to_string(intAt(e, "soldiersLevel")));
    level->setName("level");
    level->setAnchorPoint(engine::Vec2(1, 0.5f));
    level->setPosition(bw - 5, 18);
    inner->addChild(level);
    addFaces(outer, kt::json::member(e, "cardIndex"));
    attackButton(outer, i, engine::selector(&CountryAtkSoldiers::attackButtDown));
    // Stronghold rows show no nation for the taker, hence the -1.
    markTaken(outer, stringAt(e, "occupyName"), 15, -1);
    return outer;
}

engine::Node* CountryAtkSoldiers::normalCellImg(int i) {
    ReturnCountryWarData* m = war();
    const Json::Value d = m->getNormalTargetDefWithPos(i);
    const Json::Value o = m->getNormalOccupyWithPos(i);
    engine::Node* outer = panel(i, "position");
    auto* inner = outer->getChildByName("bar");
    const float bw = inner->getContentSize().width;
    // A country id of 0 means the position has no defender: the row then shows just its number,
    // but still gets an attack button and taker marks.
    if (intAt(d, "defCountryId") != 0) {
        engine::LabelTTF* name = brown(stringAt(d, "defPlayerName"));
        name->setName("name");
        name->setPosition(bw / 2, 18);
        inner->addChild(name);
        engine::LabelTTF* one = brown(ReturnCountryWarData::getCountryNameOneFontWithId(intAt(d, "defCountryId")));
        one->setName("nation");
        one->setAnchorPoint(engine::Vec2(1, 0.5f));
        // Ends where the centred name begins: with a bar 300 wide and a name 60 wide, the right
        // edge is at 150 - 30 = 120. The name label must therefore be created first.
        one->setPosition(bw / 2 - name->getContentSize().width / 2, 18);
        inner->addChild(one);
        engine::LabelTTF* level = brown("LV: " + std::to_string(intAt(d, "defPlayerLv")));
        level->setName("level");
        level->setAnchorPoint(engine::Vec2(1, 0.5f));
        level->setPosition(bw - 5, 18);
        inner->addChild(level);
        addFaces(outer, kt::json::member(d, "cardIndex"));
    }
    attackButton(outer, i, engine::selector(&CountryAtkSoldiers::normalAttackButtDown));
    const std::string taker = stringAt(o, "atkPlayerName");
    markTaken(outer, taker, 13, taker.empty() ? -1 : intAt(o, "atkCountryId"));
    return outer;
}

void CountryAtkSoldiers::attackButtDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    GameLayer::instance()->battleMode = kBattleMode;
    KTServerProtocol::sendProtocol_5e(war()->selectedCountryId, node->getTag());
}

void CountryAtkSoldiers::normalAttackButtDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    ReturnCountryWarData* m = war();
    GameLayer::instance()->battleMode = kBattleMode;
    // When the country on view is the war target, the player fights for their own country, and
    // that choice is written to the shared model. In other cases the helpCountryId already stored
    // there is sent unchanged.
    if (m->warTargetCountryId == m->selectedCountryId) m->helpCountryId = m->ownCountryId;
    KTServerProtocol::sendProtocol_5t(m->selectedCountryId, node->getTag(), m->helpCountryId);
}

void CountryAtkSoldiers::retreatButtDown(engine::Object*) {
    // The alert tag tells the two cases apart later: 50646 is a question with a cancel button,
    // 50647 a notice with a single button.
    if (ReturnCoalitionData::shared()->ableToStartAFight()) {
        MyAlertView::openMyAlertView("50646", tip(50646).c_str(), this, "sure", "cancel");
    } else {
        MyAlertView::openMyAlertView("50647", tip(50647).c_str(), this, "sure", nullptr);
    }
}

void CountryAtkSoldiers::AlertViewButtDown(MyAlertView* alert) {
    // Only the 50646 question answered with button 0 sends the retreat. The 50647 notice has this
    // same delegate, so the tag check is what keeps its button from triggering one.
    if (alert && alert->alertTag == "50646" && alert->pressedTag == 0)
        KTServerProtocol::sendProtocol_5h(war()->selectedCountryId);
}
