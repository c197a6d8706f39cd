/*
 * Shows a running position battle to the attacking side and lets the player attack, follow the
 * progress and retreat. The fixed parts are built once in init, and updatelayer then fills the
 * list from the model's positionInfo. A position's index links everything: it is the attack
 * button's tag, the number sent with the attack and the place of its cell in the cells vector. A
 * win comes back as a message and is marked on the existing cell. The screen closes when the
 * battle-ended message arrives or when its own one-second clock runs out.
 */
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionAtkSoldiers.h"

#include <climits>
#include <string>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/NineSliceSprite.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::stringAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kVictory = "胜利条件：规定时间内占领敌方一半以上据点！";
// AlertViewButtDown acts on this tag alone. The answer to the no-right notice below leads to no
// request.
constexpr const char* kRetreatTag = "50646";
constexpr const char* kNoRightTag = "50647";
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kOrange(255, 127, 0);
const engine::Color3B kGrey(166, 166, 166);

ReturnCoalitionData* model() { return ReturnCoalitionData::shared(); }
std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }

engine::LabelTTF* text(engine::Node* parent, const std::string& s, const char* name, float size, engine::Vec2 at,
                       engine::Vec2 anchor, const engine::Color3B& fill = kBlack) {
    engine::LabelTTF* label = BoFont::create(s.c_str(), kFont, size, fill);
    label->setName(name);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

}  // namespace

KTCoalitionAtkSoldiers* KTCoalitionAtkSoldiers::create() {
    auto* layer = new KTCoalitionAtkSoldiers();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KTCoalitionAtkSoldiers::init() {
    if (!KTLayer::init()) return false;
    // The sheets are loaded before the first sprite is asked for by frame name.
    use("TP/VIP.plist");
    use("TP/CoalitionManger.plist");
    _drawCloseBtn();
    const Frame f = frame();

    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("vip_di.png");
    bg->setAnchorPoint(engine::Vec2(0, 0));
    addChild(bg);
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("kfz_leitaidi.png");
    panel->setAnchorPoint(engine::Vec2(0.5f, 1));
    panel->setPosition(f.w / 2, f.h);
    addChild(panel);
    const float ph = panel->getContentSize().height;
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("lj_fangyujudian.png");
    // The title sits a quarter of the panel's height below the top and the band starts at half of
    // it. On a screen 800 high with a panel of 200 that is 750 and 700.
    title->setPosition(f.w / 2, f.h - ph * 0.25f);
    addChild(title);
    engine::Sprite* band = engine::Sprite::create("sl_diwenxiaomoji.png");
    band->setAnchorPoint(engine::Vec2(0.5f, 1));
    band->setPosition(f.w / 2, f.h - ph / 2);
    addChild(band);
    // The band hangs from its top edge, so half its height is taken off to get its middle. The
    // retreat button and the time label are lined up on this y.
    const float bandY = band->getPositionY() - band->getContentSize().height / 2;
    engine::LabelTTF* victory = BoFont::createStroke(kVictory, kFont, 12, kOrange, 1, kBlack);
    victory->setName("victory");
    victory->setPosition(f.w / 2, band->getPositionY());
    addChild(victory, 1);
    cloud = engine::Sprite::createWithSpriteFrameName("lj_xiangyun.png");
    cloud->setScale(1.4f);
    cloud->setAnchorPoint(engine::Vec2(0.5f, 1));
    // The cloud's top edge meets the band's lower edge. As it is anchored at the top, its scale of
    // 1.4 makes it grow downwards and not over the band.
    cloud->setPosition(f.w / 2, band->getPositionY() - band->getContentSize().height);
    addChild(cloud);

    TMButton* retreat =
        TMButton::buttonWithSpriteFrameName("lj_chetuianniu.png", getTouchPriority(), this,
                                            engine::selector(&KTCoalitionAtkSoldiers::retreatButtDown), 0.9f);
    retreat->setName("retreat");
    retreat->setPosition(f.w / 2 + f.w / 4, bandY);
    addChild(retreat, 2);

    const float left = f.w / 2 - f.w / 2.5f;
    progressLabel =
        text(this, tip(51325) + ":", "progress", 12, engine::Vec2(left, bandY + 14.4f), engine::Vec2(0, 0.5f), kWhite);
    timeLabel =
        text(this, tip(51392) + ": --:--:--", "time", 12, engine::Vec2(left, bandY), engine::Vec2(0, 0.5f), kWhite);

    // The limit has to be read before updateTime runs, and the time label has to exist by then.
    timeLimit = intAt(model()->positionInfo, "times");
    schedule(engine::selector(&KTCoalitionAtkSoldiers::updateTime), 1.f);
    // Called once by hand so the clock shows a time before the first scheduled second. This call
    // counts as a tick, so a limit of 60 first shows 59 seconds.
    updateTime();
    // Comes last because it writes to progressLabel and takes the upper edge of the list from the
    // cloud.
    updatelayer();
    return true;
}

void KTCoalitionAtkSoldiers::onEnter() {
    KTLayer::onEnter();
    // Both handlers are tied to the screen being shown: what is registered here is taken back with
    // the same arguments in onExit.
    TMMessageManager::shared()->registerObserver(kt::msg::kCoalitionPositionWon, this,
                                                 &KTCoalitionAtkSoldiers::attackWinReturn);
    TMMessageManager::shared()->registerObserver(kt::msg::kCoalitionBattleEnded, this,
                                                 &KTCoalitionAtkSoldiers::battleEnded);
}

void KTCoalitionAtkSoldiers::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCoalitionPositionWon, this,
                                                   &KTCoalitionAtkSoldiers::attackWinReturn);
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCoalitionBattleEnded, this,
                                                   &KTCoalitionAtkSoldiers::battleEnded);
    KTLayer::onExit();
}

void KTCoalitionAtkSoldiers::battleEnded(engine::Object*) {
    const engine::RefPtr<KTCoalitionAtkSoldiers> self(this);  // closing drops the stack's hold
    onClose();
}

void KTCoalitionAtkSoldiers::updateTime(float) {
    // Stops counting at the largest int, so the counter cannot overflow.
    if (tickCount < INT_MAX) ++tickCount;
    // A "times" at the int limits from the wire saturates instead of wrapping.
    const int remaining = kt::clamped::sub(timeLimit, tickCount);
    // Zero counts as over. With a limit of 90, tick 30 shows one minute and tick 90 falls through
    // to the closing part. Past this test the value is positive, which makes the cast to unsigned
    // below harmless.
    if (remaining > 0) {
        timeLabel->setString(tip(51392) + ":  " + TMStringFromSecondsClockStyle(static_cast<unsigned>(remaining)));
        return;
    }
    timeLabel->setString(tip(51392) + ": --:--:--");
    // A time already over when the screen is built closes it on the first tick after it
    // is shown, not from inside its own initialiser.
    if (isRunning()) {
        const engine::RefPtr<KTCoalitionAtkSoldiers> self(this);
        // The clock is stopped before closing, so no later tick can ask for a second close. The
        // reference above keeps the object alive through both calls.
        unschedule(engine::selector(&KTCoalitionAtkSoldiers::updateTime));
        onClose();
    }
}

// Throws the old list away and builds a new one from the model. The cells vector holds plain
// pointers to nodes that the container owns, so it has to be emptied together with the container.
void KTCoalitionAtkSoldiers::updatelayer() {
    if (listContainer) listContainer->removeFromParentAndCleanup(true);
    listContainer = engine::Node::create();
    listContainer->setName("listContainer");
    addChild(listContainer, 1);
    cells.clear();
    const Json::Value& info = model()->positionInfo;
    // Both lists are copied into the screen, so later changes to the model do not alter what is
    // shown. Anything that is not an array becomes an empty one, which gives a count of 0 and no
    // cells.
    hold = kt::json::member(info, "hold").isArray() ? info["hold"] : Json::Value(Json::arrayValue);
    targets = kt::json::member(info, "targets").isArray() ? info["targets"] : Json::Value(Json::arrayValue);
    countWords = tip(51325) + ": ";
    // Needs hold, targets and countWords, so it runs after all three are set.
    showProgress();

    const Frame f = frame();
    const float bottom = f.bottom.y + f.bottomH;
    // At the cloud's scale of 1.4 the two amounts add up to its full drawn height, so the list
    // begins at its lower edge. A cloud 100 high hanging from 500 gives 500 - 70 - 70 = 360.
    const float top = cloud->getPositionY() - cloud->getContentSize().height * cloud->getScale() / 2 -
                      cloud->getContentSize().height * 0.7f;
    // On a short screen the space left may be tiny or negative, so the view is kept at least one
    // cell high.
    const engine::Size view(f.w, std::max(top - bottom, kCellHeight));
    scroll = MyScrollView::create(view, nullptr);
    scroll->setName("positions");
    scroll->setContentOffset(engine::Vec2(0, 0), false);
    scroll->setPosition(0, bottom);
    scroll->scrollAxis = MyScrollView::kAxisVertical;
    // One cell of 90 plus the gap of 5 used in the loop below. A change to either has to be made
    // here too.
    scroll->itemExtent = 95;
    scroll->itemTotal = static_cast<int>(targets.size());
    scroll->setTouchPriority(0);
    scroll->delegate = this;
    listContainer->addChild(scroll);
    for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
        // cellImg reads the scroll view's rectangle, so the scroll view must already be made and
        // placed.
        engine::Node* cell = cellImg(i);
        const engine::Size cs = cell->getContentSize();
        // The list runs downwards from the top of the view. With a view 400 high, cell 0 gets y
        // 310 and cell 1 gets 215, and later cells go below zero.
        cell->setPosition((f.w - cs.width) / 2, view.height - static_cast<float>(i) * (cs.height + 5) - cs.height);
        scroll->addChild(cell);
        cells.push_back(cell);
    }
}

void KTCoalitionAtkSoldiers::showProgress() {
    // Positions held when the list arrived plus those won since. With 7 targets, 2 held and 1 won,
    // the label ends in "3/4", because (7 + 1) / 2 is 4.
    const int held = static_cast<int>(hold.size()) + wonCount;
    // Made on every won position: the words are read once a list.
    progressLabel->setString(countWords + std::to_string(held) + "/" + std::to_string(positionsNeeded()));
}

// Builds one position's cell: number, defender and level on the inner strip, then hero faces,
// attack button, holder name and stamp. A position already held is marked before the cell is
// returned, so the caller only has to place it.
engine::Node* KTCoalitionAtkSoldiers::cellImg(int index) {
    const Json::Value& defender = element(targets, index);
    const Frame f = frame();
    auto* cell = engine::NineSliceSprite::createWithSpriteFrameName("vip_keshensuodi_1.png");
    const engine::Size cs(f.w * 0.9f, kCellHeight);
    cell->setContentSize(cs);
    cell->setName("position" + std::to_string(index));
    auto* inner = engine::NineSliceSprite::createWithSpriteFrameName("vip_keshensuodi_2.png");
    const engine::Size is(f.w * 0.85f, 36);
    inner->setContentSize(is);
    inner->setAnchorPoint(engine::Vec2(0.5f, 1));
    inner->setPosition(cs.width / 2, cs.height - 3);
    cell->addChild(inner);
    // Players see positions counted from 1, while names, tags and requests use the index from 0.
    text(inner, TMSafeFormat("%s: %i", {tip(51325), index + 1}), "number", 12, engine::Vec2(5, is.height / 2),
         engine::Vec2(0, 0.5f));
    text(inner, stringAt(defender, "uName"), "defender", 12, engine::Vec2(is.width / 2, is.height / 2),
         engine::Vec2(0.5f, 0.5f));
    text(inner, TMSafeFormat("LV: %i", {intAt(defender, "level")}), "level", 12,
         engine::Vec2(is.width - 5, is.height / 2), engine::Vec2(1, 0.5f));

    const Json::Value& heros = kt::json::member(defender, "heros");
    // The faces share 60 percent of the cell's width, which leaves the right side to the button.
    // In a cell 300 wide each slot is 60, so the faces start at 10, 70 and 130.
    const float slotWidth = (cs.width * 0.6f) / kHeroSlots;
    for (int k = 0; k < kHeroSlots; ++k) {
        const int hero = kt::json::toInt(element(heros, k));
        // A 0 is an empty slot. It is skipped without moving the later faces, so each hero keeps
        // its own place.
        if (hero == 0) continue;
        PageOfCard* face =
            PageOfCard::create(2, 2, Json::Value(), false, hero, false, 0, PageOfCard::kNoGroup, false, false, -1, 0);
        if (!face) continue;
        face->setName("hero" + std::to_string(k));
        face->setScale(0.9f);
        face->setAnchorPoint(engine::Vec2(0, 0));
        face->setPosition(10 + slotWidth * static_cast<float>(k), 3);
        cell->addChild(face);
    }

    TMButton* attack =
        TMButton::buttonWithSpriteFrameName("lj_gongdaanniu.png", getTouchPriority(), this,
                                            engine::selector(&KTCoalitionAtkSoldiers::attackButtDown), 0.9f);
    attack->setName("attack");
    // The tag carries the position: attackButtDown sends it and markHeld finds the button by it.
    // It shares the cell's tags with the stamp (100) and the holder name (101).
    attack->setTag(index);
    const engine::Size as = attack->getContentSize();
    attack->setPosition(cs.width - as.width / 2 - 5, (cs.height - is.height) / 2);
    // Ties the button's touches to the visible list area, as cells can be scrolled out of it.
    attack->setConditionalTouchRect(scroll->getRect());
    cell->addChild(attack);
    engine::LabelTTF* holder =
        text(cell, "", "holder", 15, engine::Vec2(attack->getPositionX() - as.width / 2 - 10, attack->getPositionY()),
             engine::Vec2(0, 0.5f));
    holder->setTag(kHolderTag);
    // The name and the stamp are built for every cell but stay hidden until markHeld shows them. A
    // win therefore needs no new nodes.
    holder->setVisible(false);
    engine::Sprite* stamp = engine::Sprite::createWithSpriteFrameName("lj_zhan.png");
    stamp->setName("stamp");
    stamp->setTag(kStampTag);
    stamp->setAnchorPoint(engine::Vec2(1, 0.5f));
    stamp->setPosition(cs.width, cs.height / 2);
    stamp->setVisible(false);
    cell->addChild(stamp, 2);

    // Runs after the button, name and stamp have been added, because markHeld looks them up among
    // the cell's children. The first entry for this position decides the name shown.
    for (const Json::Value& h : hold) {
        if (intAt(h, "pos") == index) {
            markHeld(cell, index, stringAt(h, "holdName"));
            break;
        }
    }
    return cell;
}

// Turns an open position into a taken one: the button goes, the stamp and the holder's name
// appear. It serves both positions held from the start and those won later. Each part is looked up
// by tag and skipped if it is not there.
void KTCoalitionAtkSoldiers::markHeld(engine::Node* cell, int index, const std::string& holder) {
    if (auto* attack = dynamic_cast<TMButton*>(cell->getChildByTag(index))) {
        attack->getInternalImg()->setColor(kGrey);
        attack->setTouchEnabled(false);
        attack->setVisible(false);
    }
    if (engine::Node* stamp = cell->getChildByTag(kStampTag)) stamp->setVisible(true);
    if (auto* label = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(kHolderTag))) {
        label->setString(holder);
        label->setVisible(true);
    }
}

// Only sends the attack for the position in the button's tag. The cell is not changed here, since
// the outcome arrives later in attackWinReturn.
void KTCoalitionAtkSoldiers::attackButtDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    KeltoWarsProcessLayer::sendCommand(false, kPositionMode, node->getTag(), 0, 0, -1);
}

void KTCoalitionAtkSoldiers::attackWinReturn(engine::Object*) {
    // The message's own argument is not used. The position is read from the model, so it has to be
    // stored there before the message goes out.
    const int p = model()->get_winThePos();
    // A position this screen does not show has no cell to mark and counts for nothing.
    if (p < 0 || p >= static_cast<int>(cells.size())) return;
    // The holder shown is the player's own name, and the win is added to wonCount, not to the hold
    // list.
    markHeld(cells[static_cast<size_t>(p)], p, ReturnBaseData::instance()->getPlayerName());
    ++wonCount;
    showProgress();
}

void KTCoalitionAtkSoldiers::retreatButtDown(engine::Object*) {
    // Only the officers who start battles may end them.
    if (model()->ableToStartAFight()) {
        MyAlertView::openMyAlertView(kRetreatTag, tip(50646).c_str(), this, "sure", "cancel");
    } else {
        MyAlertView::openMyAlertView(kNoRightTag, tip(50647).c_str(), this, "sure", nullptr);
    }
}

void KTCoalitionAtkSoldiers::AlertViewButtDown(MyAlertView* alert) {
    // Button 0 is the "sure" of the retreat question. Only the request is sent here, and the
    // screen stays open until the battle-ended message comes.
    if (alert && alert->alertTag == kRetreatTag && alert->pressedTag == 0) KTServerProtocol::sendProtocol_lh();
}
