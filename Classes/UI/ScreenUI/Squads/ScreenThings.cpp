// The detail screen: entry points, the frame, the button bar, the caller adjustments and
// the life cycle.
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/DailyRewards/SignIn/EverydayRewardLayer.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/data/ReturnDayRewardData.h"
#include "Classes/data/ReturnSevenDaysData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMProgressBar.h"
#include "framework/TMSound.h"

namespace {

using kt::json::intAt;
using kt::json::member;

// greyButton and applyCaller dim with this tint; restoreTabMenu undoes it on the tab menu with
// kWhite, which also colours the experience label.
const engine::Color3B kGreyTint(166, 166, 166);
const engine::Color3B kWhite(255, 255, 255);

// These kinds share one button layout in buildButtons: change, strengthen and take off, plus forge
// and skill buttons for a thing with an id.
bool isEquipmentKind(int kind) { return kind == 0 || kind == 1 || kind == 4 || kind == 33; }

// Kind 4 has a title of its own although isEquipmentKind counts it as equipment. Kinds without a
// case, such as 0, 1 and 33, share the equipment title.
const char* titleOf(int kind) {
    switch (kind) {
    case 2: return "cardThing.png";
    case 4: return "daojuxiangqing.png";
    case 9: return "bs_baoshixiangqing.png";
    default: return "equipThing.png";
    }
}

// The one picture serves both item states and is also the node's name, so swapping a picture
// renames the node too.
engine::MenuItem* item(const char* picture, ScreenThings* target, void (ScreenThings::*handler)(engine::Object*)) {
    engine::MenuItem* i = MyMenuItemSprite::create(picture, picture, target, engine::selector(handler));
    i->setName(picture);
    return i;
}

TMButton* button(const char* picture, ScreenThings* target, void (ScreenThings::*handler)(engine::Object*)) {
    TMButton* b = TMButton::buttonWithSpriteName(picture, 0, target, engine::selector(handler), 0.9f);
    b->setName(picture);
    return b;
}

// Changes the colour and the name, as in "jinshuBtn.png (grey)", but does not disable the button
// here. A tap can still reach the handler, so the handler has to deal with the unmet condition
// itself.
void greyButton(TMButton* b) {
    b->setColor(kGreyTint);
    b->setName(b->getName() + " (grey)");
}

}  // namespace

// The screen comes back empty and autoreleased: the caller has to run one of the entry points
// below to fill it, and add it to a parent or retain it to keep it alive.
ScreenThings* ScreenThings::create() {
    auto* s = new ScreenThings();
    s->init();
    s->autorelease();
    return s;
}

// One-by-one touches with swallowing, together with ccTouchBegan returning true, make the screen
// take a touch that reaches it, so layers underneath do not react.
bool ScreenThings::init() {
    if (!TMLayer::init()) return false;
    teamShow = false;
    equipSkillLocked = false;
    pvpGroup = 0;
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    return true;
}

// ---- entry points --------------------------------------------------------------------------

void ScreenThings::initScreenThings(int callerType, int thingKind, const Json::Value& record, bool, int,
                                    bool skillLocked, int group) {
    // The fields set here must be in place before initWith at the end, because the button bar and
    // applyCaller read them while the frame is built.
    caller = callerType;
    thing = record;
    equipSkillLocked = skillLocked;
    pvpGroup = group;
    // The squad number picks which position key is read: with squad 2 a hero's place comes from
    // "card_pos2", an equipment's from "props_pos2".
    const int g = ReturnBaseData::instance()->getCurrentSquad();
    std::string pos, id, index, level, exp;
    if (thingKind == 2) {
        pos = "card_pos" + std::to_string(g);
        id = "card_id", index = "card_index", level = "card_level", exp = "card_exp";
    } else if (thingKind == 9) {
        // A gem's level is looked up in the static table by its index and its experience is set to
        // 0. Both are written into the screen's own copy, so the caller's record is unchanged, and
        // before initWith hands that copy to the card picture. The object check matters because a
        // string key cannot be written into a Json array or number.
        if (thing.isObject()) {
            thing["gem_level"] = intAt(KTStatic::shared()->getGemJson(intAt(thing, "gem_index")), "level");
            thing["gem_exp"] = 0;
        }
        id = "gem_id", index = "gem_index", level = "gem_level", exp = "gem_exp";
    } else {
        equipSkillIndex = intAt(thing, "props_skillIdx");
        pos = "props_pos" + std::to_string(g);
        id = "props_id", index = "props_index", level = "props_level", exp = "props_exp";
    }
    // Gems leave the position key empty, so their squad position is 0.
    squadPos = pos.empty() ? 0 : intAt(thing, pos.c_str());
    thingId = intAt(thing, id.c_str());
    initWith(intAt(thing, index.c_str()), thingKind, intAt(thing, level.c_str()), intAt(thing, exp.c_str()));
}

// Shows a thing from the static tables with no record behind it. The id of 0 keeps buildButtons
// from making the forge, skill, evolution and magic buttons. The caller field is left alone, so
// the wrappers below can set it first.
void ScreenThings::initScreenThingsForHandbook(int thingKind, int index) {
    thingId = squadPos = equipSkillIndex = pvpGroup = 0;
    equipSkillLocked = false;
    thing = Json::Value();
    initWith(index, thingKind, 0, 0);
}

// Caller 4 gives the view without action buttons and with the tab menu greyed; on leaving, onExit
// sends protocol "da" and asks for its reply to open the seven-day data.
void ScreenThings::initScreenThingForQiTianLe(int thingKind, int index) {
    caller = 4;
    initScreenThingsForHandbook(thingKind, index);
}

// Same view as caller 4, but onExit opens the day reward again.
void ScreenThings::initScreenThingsForYueQian(int thingKind, int index) {
    caller = 5;
    initScreenThingsForHandbook(thingKind, index);
}

// Same view again, but onExit posts the message that opens the monthly top-up.
void ScreenThings::initScreenThingsForMonthRacharge(int thingKind, int index) {
    caller = 6;
    initScreenThingsForHandbook(thingKind, index);
}

// A setter, despite its name: it stores the three values and rebuilds nothing.
void ScreenThings::isTeamShowLayer(bool flag, int slot, int group) {
    teamShow = flag;
    teamSlot = slot;
    teamGroup = group;
}

// ---- the frame -----------------------------------------------------------------------------

void ScreenThings::initWith(int index, int thingKind, int level, int exp) {
    // Dropping the old children first lets the frame be built again on the same layer. Member
    // pointers to those children are stale from here on until they are reset or assigned again
    // below.
    removeAllChildrenWithCleanup(true);
    staticIndex = index;
    kind = thingKind;
    thingLevel = level;
    thingExp = exp;
    KTStatic* data = KTStatic::shared();
    // The star comes from the static table, not from the record. It has to be known before
    // buildButtons, which picks pictures and grey states by it.
    thingStar = data->getCardJsonByInt(kind, index, "star");
    setTouchEnabled(true);

    const engine::Size w = GameLayer::instance()->winSize;
    // The hub or its bars may be absent. The layout then falls back to the middle of the window
    // for x, the full height for the notice edge and 0 for the top of the tab bar.
    ScreenUI* hub = ScreenUI::existing();
    engine::Sprite* notice = hub ? hub->getNoticeBarBg() : nullptr;
    engine::Sprite* bar = hub ? hub->getBarBg() : nullptr;
    const float noticeX = notice ? notice->getPositionX() : w.width / 2;
    const float noticeBottom = notice ? notice->worldBoundingBox().getMinY() : w.height;
    const float barTop = bar ? bar->worldBoundingBox().getMaxY() : 0;

    addChild(engine::LayerColor::create(engine::Color4B(253, 247, 231, 255), w.width, w.height));
    engine::Sprite* top = engine::Sprite::create("publicUpUI.png");
    top->setPosition(noticeX, w.height - top->getContentSize().height / 2);
    engine::Sprite* bottom = engine::Sprite::create("squadDownUI.png");
    bottom->setPosition(noticeX, bottom->getContentSize().height / 2);
    // The sprite is placed by its centre, so half its height leads to the lower edge. In a window
    // 800 high, a picture 100 high sits at 750 and topLower is 700; the scroll view ends there.
    const float topLower = top->getPositionY() - top->getContentSize().height / 2;
    // These stay null for kinds that do not create them, and applyCaller relies on that when it
    // hides what exists.
    face = nullptr;
    forgeButton = equipSkillButton = evolutionButton = magicButton = compositeButton = nullptr;
    engine::Sprite* effect1 = engine::Sprite::create("publicEffect01.png");
    effect1->setPosition(noticeX, topLower);
    engine::Sprite* effect2 = engine::Sprite::create("publicEffect02.png");
    effect2->setPosition(noticeX, bottom->getContentSize().height);
    // The effects go in before the top and bottom pictures, so at equal depth they are drawn
    // beneath them.
    addChild(effect1);
    addChild(effect2);
    addChild(top);
    addChild(bottom);

    titleSprite = engine::Sprite::create(titleOf(kind));
    // A centre at 0.6 of the width leaves a left margin of a tenth of the title's width.
    titleSprite->setPosition(0.6f * titleSprite->getContentSize().width,
                             topLower + titleSprite->getContentSize().height);
    addChild(titleSprite);

    scrollView = MyScrollView::create();
    scrollView->setPosition(0, barTop);
    // The view fills the gap between tab bar and top picture, and its single item is exactly that
    // high.
    const float viewH = topLower - barTop;
    scrollView->setContentOffSize(engine::Size(w.width, viewH));
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    scrollView->itemExtent = viewH;
    scrollView->itemTotal = 1;
    scrollView->layoutSign = -1;
    scrollView->noSnap = true;
    scrollView->setIsSwallowTouch(false);
    addChild(scrollView);

    infoPanel = engine::Sprite::create("publicIntroductionBg2.png");
    const engine::Size ps = infoPanel->getContentSize();
    // Card, tap area, description and experience bar are placed relative to this panel, directly
    // or through the card, so moving it moves them all. With a view 600 high and a panel 100 high,
    // y is 480.
    infoPanel->setPosition(5, viewH - 1.2f * ps.height);
    scrollView->addChild(infoPanel, 0, 0);
    caption = BoFont::createStroke("Info", "FZYHJW.ttf", 18, engine::Color3B(255, 255, 0), 1, engine::Color3B(0, 0, 0));
    caption->setPosition(infoPanel->getPositionX() + caption->getContentSize().width,
                         infoPanel->getPositionY() + 0.9f * ps.height);
    scrollView->addChild(caption, 0, 0);

    // The card may be null. The parts hanging on it are then skipped, frameSize stays zero and
    // buildButtons measures from a face height of 0.
    PageOfCard* card = PageOfCard::create(kind, 0, thing, true, index, false, 0, -2, true, false, -1, 0);
    face = card;
    engine::Size frameSize(0, 0);
    if (card) {
        frameSize = card->frame ? card->frame->getContentSize() : card->getContentSize();
        card->setPosition(w.width / 2, infoPanel->getPositionY() + frameSize.height / 2);
        card->setName("thingFace");
        scrollView->addChild(card, 1, 0);
        // For these kinds a button of the frame's size lies over the card. It is added after the
        // card at the same depth so that it comes out on top; half the frame is subtracted because
        // its position is its lower left corner.
        if (kind == 0 || kind == 1 || kind == 2 || kind == 33 || kind == 100) {
            TMButton* tap =
                TMButton::buttonWithSize(frameSize, 0, this, engine::selector(&ScreenThings::dropBtnDown), 0.9f);
            tap->setPosition(card->getPositionX() - frameSize.width / 2, card->getPositionY() - frameSize.height / 2);
            scrollView->addChild(tap, 1, 0);
        }
        // The group badge takes precedence over the corner badge. The test uses the raw caller, so
        // callers 4 to 6 keep their badge although applyCaller later treats them like 0.
        engine::Node* badge = card->groupBadge ? static_cast<engine::Node*>(card->groupBadge) : card->cornerBadge;
        if (caller == 0 && badge) {
            badge->setVisible(false);
            engine::LabelTTF* unknown = engine::LabelTTF::create("??", "FZYHJW.ttf", 12);
            unknown->setName("unknownBadge");
            unknown->setPosition(badge->getPosition());
            card->addChild(unknown, 5);
        }
    }
    if (kind == 2) {
        // A mark of 1 or 2 gives the "liangzhounian" badge, 3 or more the "sanzhounian" one, and 0
        // or less none.
        const int mark = intAt(data->getHeroJson(index), "mark");
        if (mark >= 1) {
            engine::Sprite* badge = engine::Sprite::create(mark > 2 ? "sanzhounian.png" : "liangzhounian.png");
            badge->setName("anniversaryBadge");
            badge->setPosition(infoPanel->getPositionX() + 0.6f * ps.width,
                               infoPanel->getPositionY() + 0.75f * ps.height);
            scrollView->addChild(badge, 0, 0);
        }
    }
    engine::LabelTTF* desc =
        BoFont::create(data->getCardJsonByString(kind, index, kind == 9 ? "desc" : "description").c_str(), "FZYHJW.ttf",
                       10, engine::Color3B(0, 0, 0));
    desc->setAnchorPoint(engine::Vec2(0, 1));
    // With the upper left corner as anchor, a longer text grows downwards from just below the
    // panel instead of up into it.
    desc->setPosition(infoPanel->getPositionX() + 0.05f * ps.width, infoPanel->getPositionY() - 0.11f * ps.height);
    desc->setName("description");
    scrollView->addChild(desc, 0, 0);
    desc->setAnchorPoint(engine::Vec2(0, 1));  // the list set (0, 0) when it was added
    if (kind != 9 && card) {
        engine::Sprite* expBg = engine::Sprite::create("publicExpBg.png");
        expBg->setPosition(card->getPositionX() - expBg->getContentSize().width / 2,
                           card->getPositionY() - frameSize.height + 0.6f * expBg->getContentSize().height);
        expBg->setName("expBar");
        scrollView->addChild(expBg, 0, 0);
        // The floor of 0 keeps the range valid for std::clamp, which needs its lower bound not
        // above the upper. With a maximum of 100, an experience of 130 shows as 100, and -5 shows
        // as 0 instead of wrapping to a huge unsigned number.
        const int most = std::max(0, data->getCurrStarOfCardExp(kind, thingLevel, thingStar, 0));
        TMProgressBar* bar =
            TMProgressBar::progressBarWithBgAndSize(engine::Sprite::createWithSpriteFrameName("expBarBg2.png"),
                                                    engine::Sprite::createWithSpriteFrameName("expBar.png"), nullptr,
                                                    kTMProgressBarStyleValue, "FZYHJW.ttf", 10, most);
        bar->setName("expProgress");
        bar->setProgressLabelColor(kWhite);
        bar->setProgress(static_cast<unsigned int>(std::clamp(thingExp, 0, most)));
        const engine::Size barSize = bar->getBar() ? bar->getBar()->getContentSize() : bar->getContentSize();
        bar->setPosition(expBg->getPositionX() + 0.2f * barSize.width, expBg->getPositionY() + barSize.height);
        scrollView->addChild(bar, 0, 0);
    }

    backItem =
        MyMenuItemSprite::create("backButt.png", "backButt.png", this, engine::selector(&ScreenThings::backDown));
    // The back item has its own menu on the layer, outside the scroll view. It therefore stays put
    // while the content scrolls, and applyCaller does not hide it.
    backItem->setPosition(w.width - 0.6f * backItem->getContentSize().width,
                          noticeBottom - 0.6f * backItem->getContentSize().height);
    backItem->setName("thingsBack");
    backButton = backItem;
    engine::Menu* backMenu = engine::Menu::createWithItem(backItem);
    backMenu->setPosition(0, 0);
    backMenu->setTouchPriority(0);
    addChild(backMenu, 2);

    // The order matters: applyCaller uses the change and strengthen items without a null check, so
    // buildButtons must have made them.
    buildButtons();
    applyCaller();
    topBarLower_ = topLower;
    // Kinds other than heroes and gems, 4 and 100 included, get the equipment sections.
    if (kind == 2) buildHeroSections();
    else if (kind != 9) buildEquipSections();
}

void ScreenThings::buildButtons() {
    const engine::Size w = GameLayer::instance()->winSize;
    ReturnBaseData* record = ReturnBaseData::instance();
    // isHaveCardOnSlot is asked with the slot number raised by one, while backDown passes the same
    // number unraised to updatePageData.
    const int selected = GameLayer::instance()->get_currentSelectedKeltoSlot() + 1;
    // A nonzero PvP group or an occupied slot gives the change picture; otherwise heroes get the
    // on-slot picture and other kinds the equip one. The handler is the same in all three cases.
    const char* changePicture = pvpGroup != 0 || record->isHaveCardOnSlot(kind, selected) ? "changeButt.png"
                                : kind == 2                                               ? "publicOnSlotButt.png"
                                                                                          : "publicEquipButt.png";
    changeItem = item(changePicture, this, &ScreenThings::changeButtDown);
    strengthenItem = item("publicStrengThenButt.png", this, &ScreenThings::strengThenButtDown);
    strengthenItem->setTutorialTag(kStrengthenTutorialTag);
    takeOffItem = nullptr;
    const float faceY = face ? face->getPositionY() : 0;
    const engine::Size cs = changeItem->getContentSize();
    const engine::Size ss = strengthenItem->getContentSize();
    if (isEquipmentKind(kind)) {
        changeItem->setPosition(w.width - 0.6f * cs.width, faceY + 1.5f * cs.height);
        strengthenItem->setPosition(changeItem->getPositionX(), changeItem->getPositionY() - ss.height);
        // An id of 0 means there is no owned thing to work on, as in the handbook views, so forge
        // and skill buttons are left out.
        if (thingId != 0) {
            forgeButton = button(thingStar > 5 ? "equip_duanzao.png" : "equip_zhuzao.png", this,
                                 &ScreenThings::equipEvolutionButtDown);
            // Half the item's width is taken off because the item is placed by its centre and the
            // button by its left edge.
            forgeButton->setPosition(strengthenItem->getPositionX() - ss.width / 2,
                                     strengthenItem->getPositionY() - 1.5f * forgeButton->getContentSize().height);
            // Stars up to 3 are greyed, 4 and 5 show the "zhuzao" picture, and from 6 on it is
            // "duanzao".
            if (thingStar <= 3) greyButton(forgeButton);
            scrollView->addChild(forgeButton, 0, 0);
            equipSkillButton = button("jinshuBtn.png", this, &ScreenThings::equipSkillButtDown);
            equipSkillButton->setPosition(forgeButton->getPositionX(),
                                          forgeButton->getPositionY() - equipSkillButton->getContentSize().height);
            if (thingStar < intAt(KTStatic::shared()->getConfigJson("itemtrain"), "openstar"))
                greyButton(equipSkillButton);
            scrollView->addChild(equipSkillButton, 0, 0);
        }
        takeOffItem = item("publicGetDownButt.png", this, &ScreenThings::getDownButtDown);
        // Three heights below the strengthen item leaves room for the forge and skill buttons in
        // between.
        takeOffItem->setPosition(strengthenItem->getPositionX(), strengthenItem->getPositionY() - 3 * ss.height);
    } else if (kind == 2) {
        changeItem->setPosition(w.width - 0.6f * cs.width, faceY + cs.height);
        strengthenItem->setPosition(changeItem->getPositionX(), changeItem->getPositionY() - ss.height);
        if (thingId != 0) {
            evolutionButton =
                button(thingStar > 5 ? "spsj_jinjie.png" : "spsj_jinhua.png", this, &ScreenThings::evolutionButtDown);
            evolutionButton->setPosition(
                strengthenItem->getPositionX() - 0.52f * ss.width,
                strengthenItem->getPositionY() - 1.5f * evolutionButton->getContentSize().height);
            scrollView->addChild(evolutionButton, 0, 0);
            // Heroes up to three stars get a greyed evolution button and no magic button at all;
            // magicButton then stays null.
            if (thingStar <= 3) {
                greyButton(evolutionButton);
            } else {
                magicButton = TMButton::buttonWithSpriteFrameName(
                    "xiuliananniu.png", 0, this, engine::selector(&ScreenThings::goToMagicLayer), 0.9f);
                magicButton->setName("xiuliananniu.png");
                magicButton->setPosition(evolutionButton->getPositionX() + 1,
                                         evolutionButton->getPositionY() - magicButton->getContentSize().height);
                const int style = intAt(thing, "card_style");
                // All conditions must hold together: a six-star hero of style -1 at starStep 2 is
                // still greyed at level 59 and opens at level 60.
                const bool open = !thing.isNull() && (style == -1 || style == -3) && thingStar > 5 &&
                                  intAt(thing, "starStep") == 2 && intAt(thing, "card_level") >= 60;
                if (!open) greyButton(magicButton);
                // The online switch hides the button but does not drop it, so the pointer stays
                // valid.
                if (kt::json::stringAt(GameLayer::instance()->onlineConfig, "xianshuxiulian") == "off")
                    magicButton->setVisible(false);
                scrollView->addChild(magicButton, 0, 0);
            }
        }
    } else if (kind == 9) {
        compositeButton = button("monsterMixButt.png", this, &ScreenThings::compositeButtDown);
        compositeButton->setPosition(w.width / 2 - compositeButton->getContentSize().width / 2,
                                     infoPanel->getPositionY() - infoPanel->getContentSize().height / 2 + 30);
        scrollView->addChild(compositeButton, 0, 0);
        // Moved off the screen rather than hidden, because applyCaller makes this item visible
        // again for caller 1.
        strengthenItem->setPosition(-200, -200);
    }
    // The take-off item exists for equipment kinds alone; the two forms keep a null out of the
    // menu.
    actionMenu = takeOffItem ? engine::Menu::create({changeItem, strengthenItem, takeOffItem})
                             : engine::Menu::create({changeItem, strengthenItem});
    actionMenu->setPosition(0, 0);
    actionMenu->setTouchPriority(0);
    scrollView->addChild(actionMenu, 0, 0);
}

// Reduces the buttons to what the opener allows. Cases fall through: caller 5 greys the tabs and
// becomes 0, 0 hides the composite button and becomes 3, and 3 hides the remaining action buttons.
// Caller 2 matches no case and keeps everything.
void ScreenThings::applyCaller() {
    // A local copy is changed, since onExit still needs the real caller to choose its follow-up.
    int effective = caller;
    if (caller >= 4 && caller <= 6) {
        ScreenUI* hub = ScreenUI::existing();
        if (engine::Menu* tabs = hub ? hub->getBarMenu() : nullptr) {
            tabs->setEnabled(false);
            tabs->setColor(kGreyTint);
            tabMenuGreyed_ = true;
        }
        effective = 0;
    }
    if (effective == 1) {
        // Caller 1 returns early, so forge, skill, evolution and magic buttons stay as
        // buildButtons left them.
        changeItem->setVisible(false);
        strengthenItem->setVisible(true);
        if (takeOffItem) takeOffItem->setVisible(false);
        return;
    }
    if (effective == 0) {
        if (compositeButton) compositeButton->setVisible(false);
        effective = 3;
    }
    if (effective == 3) {
        for (engine::Node* n :
             std::initializer_list<engine::Node*>{changeItem, strengthenItem, evolutionButton, forgeButton,
                                                  equipSkillButton, magicButton, takeOffItem}) {
            if (n) n->setVisible(false);
        }
    }
}

// The flag makes a second call harmless and keeps this screen from enabling a tab menu that it did
// not grey itself.
void ScreenThings::restoreTabMenu() {
    if (!tabMenuGreyed_) return;
    tabMenuGreyed_ = false;
    ScreenUI* hub = ScreenUI::existing();
    if (engine::Menu* tabs = hub ? hub->getBarMenu() : nullptr) {
        tabs->setEnabled(true);
        tabs->setColor(kWhite);
    }
}

// ---- life cycle ----------------------------------------------------------------------------

bool ScreenThings::ccTouchBegan(engine::Touch*, engine::TouchEvent*) { return true; }

// The observers live as long as the screen is on the stage. Each one added here needs its match in
// onExit, or the manager would go on calling a screen that has left.
void ScreenThings::onEnter() {
    TMLayer::onEnter();
    TMMessageManager* m = TMMessageManager::shared();
    m->registerObserver(kt::msg::kSquadChanged, this, &ScreenThings::equipSuccess);
    m->registerObserver(kt::msg::kSkillsChangedOrSquadSwitched, this, &ScreenThings::refreshSkill);
    m->registerObserver(kt::msg::kMagicKept, this, &ScreenThings::closeThis);
}

// The follow-up sits here rather than in backDown, so it runs however the screen leaves the stage.
// The observers go first, so nothing sent or posted below comes back to this screen.
void ScreenThings::onExit() {
    TMMessageManager* m = TMMessageManager::shared();
    m->unregisterObserver(kt::msg::kSquadChanged, this, &ScreenThings::equipSuccess);
    m->unregisterObserver(kt::msg::kSkillsChangedOrSquadSwitched, this, &ScreenThings::refreshSkill);
    m->unregisterObserver(kt::msg::kMagicKept, this, &ScreenThings::closeThis);
    TMLayer::onExit();
    switch (caller) {
    case 4:
        ReturnDayRewardData::shared()->claimedToday = false;
        // Set before the request goes out, so the flag already stands when the reply comes.
        ReturnSevenDaysData::shared()->set_isOpenOnReply(true);
        KTServerProtocol::sendProtocol_da();
        restoreTabMenu();
        break;
    case 5:
        ReturnDayRewardData::shared()->claimedToday = false;
        EverydayRewardLayer::openDayReward();
        restoreTabMenu();
        break;
    case 6:
        ReturnDayRewardData::shared()->claimedToday = false;
        // The tabs are given back before the message goes out, so its receivers find them enabled.
        restoreTabMenu();
        TMMessageManager::shared()->postMessage(kt::msg::kMonthlyTopUpOpen);
        break;
    default: break;
    }
}

void ScreenThings::backDown(engine::Object*) {
    // Removal from the parent may drop the last reference; this one keeps the object alive for the
    // lines after it, which still use its members.
    engine::RefPtr<ScreenThings> keep(this);
    TMSound::shared()->playEffect("sound/otherSound/os_2.mp3");
    // The squad page is refreshed only while that layer is on the stage and has a page node;
    // otherwise there is nothing to update.
    SquadLayer* squad = SquadLayer::existing();
    if (squad && squad->isRunning() && squad->pageNode)
        squad->updatePageData(GameLayer::instance()->get_currentSelectedKeltoSlot());
    setTouchEnabled(false);
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeScreenUIChild(this);
    // Opened inside another screen (the picker's detail), it leaves its parent.
    if (getParent() && getParent() != ScreenUI::existing()) removeFromParentAndCleanup(true);
}

// A squad change closes the screen the same way as the back button, including its sound and the
// refresh of the squad page.
void ScreenThings::equipSuccess(engine::Object*) { backDown(); }

// Closes without the sound and without refreshing the squad page, and leaves the removal to the
// hub alone. The reference holds the screen until the handler has returned.
void ScreenThings::closeThis(engine::Object*) {
    engine::RefPtr<ScreenThings> keep(this);
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeScreenUIChild(this);
}
