/*
 * Lays out what a tower fight brought in and books the cards and items into the player record.
 * init reads the battle result to place money, cards and counts, while credit goes back to the
 * same battleJson when the popup leaves, so that document has to stay in place until then. The
 * receive button and a plain onExit both run through credit, and credited_ turns the later call
 * into a no-op. After the button has closed the popup, the tower screen may come up on its buff
 * page.
 */
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/RewardBloodBattleGift.h"

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ScreenHardTraining.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "framework/TMUtils.h"

using kt::json::intAt;
using kt::json::member;

namespace {

constexpr int kDoubleActivity = 5;
constexpr int kTipHeader = 51346;
const engine::Color3B kOrange(255, 127, 0);
const engine::Color3B kBlack(0, 0, 0);

const Json::Value& items() { return member(ReturnWarsProcessData::shared()->battleJson, "items"); }

}  // namespace

// A failed init deletes the half-built layer and gives null. On success the popup is autoreleased,
// so a caller that wants to keep it must add it to a parent or retain it.
RewardBloodBattleGift* RewardBloodBattleGift::create() {
    auto* gift = new RewardBloodBattleGift();
    if (!gift->init()) {
        delete gift;
        return nullptr;
    }
    gift->autorelease();
    return gift;
}

bool RewardBloodBattleGift::init() {
    if (!KTLayer::init()) return false;
    // Sampled once, so the badges and the hero counts agree with each other even if the activity
    // ends while the popup is being built.
    doubleOn = ReturnActivityData::shared()->isActivityOn(kDoubleActivity);
    setTouchPriority(-1);
    const engine::Size win = GameLayer::instance()->winSize;
    const float W = win.width, H = win.height;

    // The layer starts hidden at scale 0. Show makes it visible and the scale then runs 0, 1, 1.1,
    // 1 within 0.4 s; without Show the popup would stay invisible.
    setVisible(false);
    setScale(0);
    runAction(engine::Sequence::create({engine::Show::create(), engine::ScaleTo::create(0.2f, 1),
                                        engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1)}));
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), W, H);
    dim->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    addChild(dim);

    engine::Sprite* panel = engine::Sprite::create("zd_shenglineirongdi.png");
    panel->setName("panel");
    panel->setPosition(W / 2, H / 2);
    addChild(panel);
    const engine::Size ps = panel->getContentSize();
    const float top = H / 2 + ps.height / 2, bottom = H / 2 - ps.height / 2;
    engine::Sprite* title = engine::Sprite::createWithName("sl_jiangli2.png");
    title->setPosition(W / 2, top);
    addChild(title, 1);
    engine::LabelTTF* header =
        BoFont::createStroke(KTStatic::shared()->getTipByID(kTipHeader).c_str(), "FZYHJW.ttf", 12, kOrange, 1, kBlack);
    header->setName("header");
    header->setScale(0.9f);
    // The title is centred on the panel's top edge, so half of it hangs inside. With top 400, a
    // title 40 high and a header 20 high, the header is centred at 370.
    const float headerY = top - title->getContentSize().height / 2 - header->getContentSize().height / 2;
    header->setPosition(W / 2, headerY);
    addChild(header, 1);
    receiveButton = TMButton::buttonWithSpriteFrameName(
        "sl_lingqujiangli.png", -1, this, engine::selector(&RewardBloodBattleGift::receiveButtDown), 0.9f);
    receiveButton->setName("receive");
    receiveButton->setPosition(W / 2, bottom - receiveButton->getContentSize().height);
    addChild(receiveButton, 1);

    const float moneyY = headerY - header->getContentSize().height;
    const std::pair<const char*, const char*> money[] = {{"common_silver.png", "get_silver"},
                                                         {"common_gold.png", "get_gold"}};
    const float moneyX[] = {W / 2 - ps.width / 4, W / 2 + 0.1f * ps.width};
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* icon = engine::Sprite::createWithName(money[i].first);
        icon->setAnchorPoint(engine::Vec2(0, 0.5f));
        icon->setPosition(moneyX[i], moneyY);
        addChild(icon, 1);
        engine::LabelBMFont* amount =
            engine::LabelBMFont::create(TMFormat("%i", intAt(items(), money[i].second)), "buld_qianhuangsezi.fnt");
        amount->setName(money[i].second);
        amount->setAnchorPoint(engine::Vec2(0, 0.5f));
        amount->setPosition(moneyX[i] + icon->getContentSize().width, moneyY);
        addChild(amount, 1);
    }

    const Json::Value cards = ReturnWarsProcessData::shared()->getRewardCards();
    const Json::Value& cells = KTStatic::shared()->getGameBaseJson("bloodRewardPos");
    const int count = static_cast<int>(cards.size());
    for (int i = 0; i < count; ++i) {
        const Json::Value& entry = cards[i];
        // A card is made when exactly one of the two ids is non-zero. An entry with both or
        // neither is skipped but still uses up its index, so later cards keep their cells and
        // their reward names.
        const int hero = intAt(entry, "hero_id"), prop = intAt(entry, "props_id");
        PageOfCard* card = nullptr;
        std::string text;
        if (hero != 0 && prop == 0) {
            card = PageOfCard::create(2, 2, Json::Value(), false, intAt(entry, "hero_index"), false, 0,
                                      intAt(entry, "hero_style"), true, false, -1, 0);
            text = doubleOn ? "x2" : "x1";
        } else if (hero == 0 && prop != 0) {
            card = PageOfCard::create(4, 2, Json::Value(), false, intAt(entry, "props_index"), false, 0, -2, true,
                                      false, -1, 0);
            text = TMFormat("x%i", intAt(entry, "props_count"));
        }
        if (!card) continue;
        card->setName(TMFormat("reward%d", i));
        const engine::Size cs = card->getContentSize();
        if (count == 1) {
            card->setPosition(W / 2, H / 2);
        } else {
            // Past the table's cells the cards go on along the last row.
            const Json::Value& cell = kt::json::element(cells, i);
            const int c = cell.isNull() ? i : kt::json::toInt(kt::json::element(cell, 0));
            const int r = cell.isNull() ? 0 : kt::json::toInt(kt::json::element(cell, 1));
            // Columns 0 to 5 lie evenly about the middle: with W 320 and cards 50 wide, column 0
            // is centred at 35 and column 5 at 285. A higher row number moves the card down by its
            // height.
            card->setPosition(W / 2 - 2.5f * cs.width + c * cs.width,
                              headerY - header->getContentSize().height + 1.5f * cs.height - r * cs.height);
        }
        addChild(card, 2);
        if (doubleOn) {
            engine::Sprite* badge = engine::Sprite::createWithName("double.png");
            badge->setName("double");
            badge->setAnchorPoint(engine::Vec2(1, 1));
            badge->setPosition(cs.width, cs.height);
            badge->setRotation(10);
            badge->runAction(UIFactory::createUpDownAnimationAction(0.5f));
            card->addChild(badge);
        }
        // The label hangs on the popup, not on the card, so it is placed from the card's position;
        // at z 3 it draws over the cards, which sit at 2.
        engine::LabelBMFont* label = engine::LabelBMFont::create(text, "buld_huangsezi.fnt");
        label->setName("count");
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(card->getPositionX() + cs.width / 2, card->getPositionY());
        addChild(label, 3);
    }
    return true;
}

// Adds heroes one apiece and items with their props_count and slots; silver and gold are not
// touched here. The flag is set before the work, so a second call returns at once. A list that is
// missing or not an array is passed over.
void RewardBloodBattleGift::credit() {
    if (credited_) return;
    credited_ = true;
    ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value& heroes = member(items(), "heros");
    for (int i = 0; heroes.isArray() && i < static_cast<int>(heroes.size()); ++i) {
        const Json::Value& h = heroes[i];
        record->addCardData(2, intAt(h, "hero_index"), intAt(h, "hero_id"), 1, intAt(h, "hero_style"));
    }
    const Json::Value& props = member(items(), "props");
    for (int i = 0; props.isArray() && i < static_cast<int>(props.size()); ++i) {
        const Json::Value& p = props[i];
        record->appendItemData(intAt(p, "props_id"), intAt(p, "props_index"), intAt(p, "props_count"),
                               member(p, "slots"));
    }
}

void RewardBloodBattleGift::onExit() {
    // Gone without the button (the popup stack emptied): the rewards still count, once.
    credit();
    KTLayer::onExit();
}

// Removal can drop the last reference to the popup, so self keeps it alive until the method
// returns. Without a hub, a popup that has a parent detaches itself.
void RewardBloodBattleGift::onClose() {
    const engine::RefPtr<RewardBloodBattleGift> self(this);
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeGameLayerChild(this);
    } else if (getParent()) {
        removeFromParentAndCleanup(true);
    }
}

// credit runs first, so the rewards are booked before removal starts and the onExit that follows
// finds nothing left to do. self holds the popup until the handler ends.
void RewardBloodBattleGift::receiveButtDown(engine::Object*) {
    const engine::RefPtr<RewardBloodBattleGift> self(this);
    credit();
    onClose();
    if (intAt(member(ReturnHardTrainingData::shared()->hardTraining, "current"), "buff_need_buying") == 0) return;
    ScreenHardTraining* screen = ScreenHardTraining::instance();
    // The page is rebuilt in either case; the screen is added to the hub just when it has no
    // parent yet.
    screen->initScreenHardTraining(ScreenHardTraining::kBuffPage);
    ScreenUI* hub = ScreenUI::existing();
    if (hub && !screen->getParent()) hub->addScreenUiChild(screen);
}
