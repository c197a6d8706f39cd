// The wars hub's pages: the door with its four entries, the list pages' tab buttons and
// upper strip, and the views of a list page with their list.
#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Raids/KTItemExchangeListCell.h"
#include "Classes/UI/ScreenUI/Raids/KeltoChangeCell.h"
#include "Classes/UI/ScreenUI/Raids/KeltoOpponentCells.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoItemListData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMoneyNumLabel.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

constexpr int kTipLocked = 51330;
constexpr int kTipRankScore = 51385;
constexpr int kTipRankInfo = 51334;
constexpr int kTipLooted = 51376;
constexpr int kTipFragmentInfo = 51386;
constexpr int kTipExchangeCaption = 51387;
constexpr int kTipCredit = 51388;
constexpr int kTipScore = 51380;
constexpr int kTipChallenges = 51378;
constexpr int kTipSilver = 51379;
constexpr int kTipPetFragment = 51231;
constexpr int kCountdownTag = 0;
// Start value, in seconds, of the countdown that buildRivalTop sets up next to the refresh button.
constexpr float kCooldownSeconds = 4;
// Tutorial steps at which the door's entries stand still at once.
constexpr int kStepDoorStill1 = 135;
constexpr int kStepDoorStill2 = 136;
// The door is only a backdrop while the pet-fragment list loads.
constexpr int kFragmentList = 2;
// Tint of the tabs that are not chosen. buildTabButtons gives it to all three, and buttDown then
// sets the chosen one to white.
const engine::Color3B kTabGrey(150, 150, 150);

ReturnBaseData* player() { return ReturnBaseData::instance(); }
GameLayer* root() { return GameLayer::instance(); }

// The returned label has no parent, name or position yet; the caller sets these and must add it to
// a node.
engine::LabelTTF* label(const std::string& text, float size) {
    engine::LabelTTF* l = engine::LabelTTF::create(text, kt::raids::kFont, size);
    l->setColor(kt::raids::kBrown);
    return l;
}

// Only the exact text "off" counts as closed; any other value leaves the entry open.
bool onlineOff(const char* key) { return kt::json::stringAt(root()->onlineConfig, key) == "off"; }

}  // namespace

// ---- pages -------------------------------------------------------------------------------------

void KeltoWarsLayer::clearViewParts() {
    // This only forgets pointers into the view and removes no node. Callers must take viewRoot off
    // its parent first, because afterwards nothing here can find it. The row vectors are not
    // touched: initKeltoWarsLayer and buildList empty them. refreshPressed and freeRefresh also
    // survive, as they carry a state from one view to the next.
    viewRoot = nullptr;
    refreshButton = nullptr;
    starBar = nullptr;
    infoLabels[0] = infoLabels[1] = nullptr;
    exchangeCaption = exchangeValueLabel = nullptr;
    challengeLabel = nameLabel = countdownLabel = nullptr;
    countdown = nullptr;
    list = nullptr;
    topRankPicture = nullptr;
    // Must fall back to false with starBar, because the enemies view builds no bar and both
    // buttDown and buildList test this flag.
    hasStarBar = false;
}

void KeltoWarsLayer::clearPageParts() {
    // The page's counterpart of clearViewParts, with the same condition: tabRoot must already be
    // off its parent. The level limits and referenceX_ are plain numbers and keep their last
    // values.
    tabRoot = nullptr;
    for (int i = 0; i < 3; ++i) {
        tabButtons[i] = nullptr;
        tabCaptions[i] = nullptr;
        upperValues[i] = nullptr;
    }
    for (int i = 0; i < 4; ++i) {
        doorEntries[i] = nullptr;
        doorPictures[i] = nullptr;
    }
    rankLabel = silverLabel = nullptr;
    petLabel = nullptr;
    rankingButton = nullptr;
    crossEntry = nullptr;
    backButton = nullptr;
    // Null here means that no header stands; buildList then falls back to a fixed share of the
    // screen height for the list's top.
    header_ = nullptr;
}

void KeltoWarsLayer::initKeltoWarsLayer(int newPage) {
    // The roots have to be removed before the two clear calls, which null the very pointers needed
    // to find them. The page and its view are separate children of the hub, so each is removed on
    // its own.
    if (tabRoot) tabRoot->removeFromParentAndCleanup(true);
    if (viewRoot) viewRoot->removeFromParentAndCleanup(true);
    clearPageParts();
    clearViewParts();
    // These vectors hold references of their own, so the old rows would outlive their view if they
    // were not emptied here.
    enemyCells.clear();
    exchangeCells.clear();
    backOnlyCloses = false;
    // After a negative page the hub is empty: both roots are null, while `page` still holds the
    // number of the last page built.
    if (newPage < 0) return;

    // Set before any part is built, since buildTabButtons, upLayerUI and the view builders all
    // read `page` to choose their content.
    page = newPage;
    const Frame f = frame();
    tabRoot = engine::Layer::create();
    tabRoot->setName("page");
    addChild(tabRoot, 1);
    engine::LayerColor* ground = engine::LayerColor::create(engine::Color4B(253, 247, 231, 255), f.w, f.h);
    tabRoot->addChild(ground, -1);
    engine::Sprite* down = engine::Sprite::createWithSpriteFrameName("squadDownUI.png");
    down->setAnchorPoint(engine::Vec2(0.5f, 0));
    down->setPosition(f.w / 2, 0);
    tabRoot->addChild(down);

    // Null when no HUD exists, hence the test before each use below.
    ScreenUI* hud = ScreenUI::existing();
    if (page == kDoor) {
        // On the door the header is a menu item without an action. It sits in a menu at layer 2,
        // as the plain header sprite of the list pages does.
        auto* head = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("publicUpUI.png"),
                                                    engine::Sprite::createWithSpriteFrameName("publicUpUI.png"));
        // The door uses only the height of this image. If the cast fails, header_ stays null and
        // decorY below counts a header height of 0.
        header_ = dynamic_cast<engine::Sprite*>(head->getNormalImage());
        engine::Menu* menu = engine::Menu::create({head});
        head->setPosition(f.w / 2, f.h - head->getContentSize().height / 2);
        menu->setPosition(0, 0);
        menu->setTouchPriority(0);
        tabRoot->addChild(menu, 2);
    } else {
        if (hud) hud->setButtEffectIsVisit(false);
        // Turned on for the list pages only; the door's branch does not ask for touches on the
        // layer itself and works through its buttons and touch areas.
        setTouchEnabled(true);
        header_ = engine::Sprite::createWithSpriteFrameName("publicUpUI_2.png");
        header_->setPosition(f.w / 2, f.h - header_->getContentSize().height / 2);
        tabRoot->addChild(header_, 2);
        // The header is placed by its centre, so half its height below that is its lower edge, on
        // which the tabs stand.
        buildTabButtons(tabRoot, header_->getPositionY() - header_->getContentSize().height / 2);
    }
    const float decorY = f.h - (header_ ? header_->getContentSize().height : 0);
    engine::Sprite* effects[3];
    const char* names[3] = {"publicEffect01.png", "publicEffect02.png", "publicEffect03.png"};
    for (int i = 0; i < 3; ++i) {
        effects[i] = engine::Sprite::createWithSpriteFrameName(names[i]);
        effects[i]->setPosition(f.w * (0.25f + 0.25f * i), decorY - 0.3f * f.h);
        // The formula would put the third picture at three quarters of the width; this moves it to
        // the middle. On a width of 320 the three stand at x = 80, 160 and 160.
        if (i == 2) effects[i]->setPositionX(f.w / 2);
        tabRoot->addChild(effects[i], 1);
    }
    // Has to be set before buildDoor, which derives the resting places of the four entries from
    // it. It equals half the screen width.
    referenceX_ = effects[2]->getPositionX();
    if (page == kDoor) {
        if (hud) hud->setButtEffectIsVisit(true);
        buildDoor(tabRoot);
    }
    upLayerUI(tabRoot);
    // The first view of a list page is opened through the handler of its first tab, the same
    // choice as in buildTabButtons. It runs last, when the header and the tabs exist, because
    // buttDown colours the tabs and buildList measures the header. viewRoot stays null until
    // buttDown has run.
    if (page == kFragmentPage) {
        splitsButtDown();
    } else if (page != kDoor) {
        fightButtDown();
    }
}

void KeltoWarsLayer::buildTabButtons(engine::Node* rootNode, float headerBottom) {
    const Frame f = frame();
    const char* pictures[3] = {"fight_butt01.png", "fight_butt02.png", "fight_butt03.png"};
    // The first tab shows the rivals on every list page, but the pet-fragment page has its own
    // handler for them. The order of the handlers must match that of the pictures, tutorial tags
    // and caption rows.
    const engine::SelMenuHandler actions[3] = {page == kFragmentPage ? engine::selector(&KeltoWarsLayer::splitsButtDown)
                                                                     : engine::selector(&KeltoWarsLayer::fightButtDown),
                                               engine::selector(&KeltoWarsLayer::enemyButtDown),
                                               engine::selector(&KeltoWarsLayer::changeButtDown)};
    const int tutorialTags[3] = {100052, 100053, 100054};
    // Row of the shared caption picture for each tab. Only the first tab's caption changes with
    // the page: row 0, 5 or 4 for pages 1, 2 and 3. A row starts at its number times a sixth of
    // the height, so in a picture 120 high row 5 starts at 100.
    const int rows[3] = {page == kRankPage ? 0 : page == kRobberyPage ? 5 : 4, 1, 3};
    const engine::Size font = engine::Sprite::sizeOfFrame("fight_buttFont.png");
    std::vector<engine::MenuItem*> items;
    for (int i = 0; i < 3; ++i) {
        auto* item =
            engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName(pictures[i]),
                                           engine::Sprite::createWithSpriteFrameName(pictures[i]), this, actions[i]);
        item->setName(TMFormat("tab%d", i));
        item->setTutorialTag(tutorialTags[i]);
        // Anchored at the bottom centre, so a tab keeps standing on the header's edge when
        // buttDown scales it down to 0.85.
        item->setAnchorPoint(engine::Vec2(0.5f, 0));
        item->setCascadeColorEnabled(true);
        const engine::Size is = item->getContentSize();
        // The tabs stand side by side around the middle: with a screen width of 320 and tabs 100
        // wide, their centres are at 60, 160 and 260.
        item->setPosition(f.w / 2 + (static_cast<float>(i) - 1) * is.width, headerBottom);
        // No tab is lit at first; buttDown lights one when it opens the first view.
        item->setColor(kTabGrey);
        // One of the six caption rows of equal height.
        engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName("fight_buttFont.png");
        caption->setTextureRect(engine::Rect(0, rows[i] * font.height / 6, font.width, font.height / 6));
        caption->setPosition(is.width / 2, is.height / 2);
        item->addChild(caption);
        // Kept for buttDown, which recolours and scales the tabs by index at each change of view.
        tabButtons[i] = item;
        tabCaptions[i] = caption;
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    menu->setTouchPriority(0);
    rootNode->addChild(menu, 3);
    if (page == kRobberyPage) {
        TMButton* mark = TMButton::buttonWithSpriteFrameName("fight_exchangeMark.png", getTouchPriority(), this,
                                                             engine::selector(&KeltoWarsLayer::exchangeMarkDown), 0.9f);
        mark->setName("exchangeRules");
        const engine::MenuItem* third = tabButtons[2];
        const engine::Size ms = mark->getContentSize();
        // Placed 4 points to the right of the third tab, so this must run after the loop that
        // fills tabButtons. The mark belongs to the robbery page alone.
        mark->setPosition(third->getPositionX() + third->getContentSize().width / 2 + ms.width / 2 + 4,
                          headerBottom + ms.height / 2);
        mark->runAction(UIFactory::createHeartBeatAnimationAction());
        rootNode->addChild(mark, 3);
        engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("publicArrowIcon.png");
        arrow->setFlipX(true);
        arrow->setPosition(mark->getPositionX() - ms.width / 2 - 6, mark->getPositionY());
        rootNode->addChild(arrow, 3);
    }
    if (page == kFragmentPage) {
        // Page 3 has no exchange. The tab is hidden rather than left out, so all three slots stay
        // filled and keep their indices for buttDown.
        tabButtons[2]->setVisible(false);
        const std::string pet =
            kt::json::stringAt(kt::json::element(KTStatic::shared()->getPetJson(root()->targetMonster), 0), "name");
        // targetMonsterSplit counts from 0 and is shown counting from 1: a stored 0 reads as 1.
        const std::string text =
            TMStringFromFormat(kt::raids::tip(kTipPetFragment), {pet, std::to_string(root()->targetMonsterSplit + 1)});
        petLabel = BoFont::createStroke(text.c_str(), kt::raids::kFont, 14.4f, kt::raids::kWhite, 1, kt::raids::kBlack);
        petLabel->setName("petLabel");
        petLabel->setPosition(f.w * 0.8f, headerBottom + 12);
        rootNode->addChild(petLabel, 3);
    }
}

void KeltoWarsLayer::buildDoor(engine::Node* rootNode) {
    const Frame f = frame();
    // Both limits are read again each time the door is built, and no clear function resets them,
    // so they remain readable after the door has gone.
    rankingLevelLimit = kt::raids::configInt("pvp", "rankingLevelLimit");
    lootingLevelLimit = kt::raids::configInt("pvp", "lootingLevelLimit");
    // Enlarges the entry pictures on long screens: from a proportion of 1.7 up, a picture scale of
    // 0.65 becomes 0.78. The touch areas keep their size of 220 by 60.
    const float scale = root()->getScreenProportion() >= 1.7f ? 1.2f : 1.f;
    const int level = player()->getLevel();
    const int priority = getTouchPriority();
    rankingButton = TMButton::buttonWithSpriteFrameName("fight_listButt.png", priority, this,
                                                        engine::selector(&KeltoWarsLayer::listDoorButtDown), 0.9f);
    rankingButton->setName("rankings");
    const engine::Size rb = rankingButton->getContentSize();
    // The lower edge of the ranking button, with 40 points between its top and the notice bar. The
    // contest entry is placed from the same edge, so the two stand level.
    const float topY = f.notice.y - f.noticeH / 2 - rb.height - 40;
    // Touch areas and buttons stand at their centres.
    rankingButton->setPosition(4 + rb.width / 2, topY + rb.height / 2);
    rootNode->addChild(rankingButton, 3);

    // The decoration under the header marks the entries' middle line.
    const float referenceX = referenceX_;
    // `height` is a share of the screen height, and `rest` is a factor on referenceX. With a
    // reference of 160, 0.8 rests at x = 128 and 1.2 at 192, so the entries alternate left and
    // right of the middle. `fromRight` names the side an entry slides in from, and a negative
    // tutorialTag means that none is set.
    struct Entry {
        const char* frame;
        float scale;
        float height;
        engine::SelCallFuncO action;
        int tutorialTag;
        float rest;
        bool fromRight;
        const char* name;
    };
    // The index is shared with `locks`, `closed`, doorEntries and doorPictures, and the loop gives
    // entries 0 and 1 their own captions by index. A change of order has to be made in all of
    // them.
    const Entry entries[4] = {
        {"listFightButt.png", 0.65f, 0.63f, engine::selector(&KeltoWarsLayer::listButtDown), 100051, 0.8f, true,
         "rankEntry"},
        {"robFightButt.png", 0.65f, 0.48f, engine::selector(&KeltoWarsLayer::robButtDown), 200014, 1.2f, false,
         "robberyEntry"},
        {"worldWarDoorBtn.png", 0.85f, 0.33f, engine::selector(&KeltoWarsLayer::worldWarButtDown), -1, 0.8f, true,
         "worldWarEntry"},
        {"jic_rukou.png", 0.85f, 0.17f, engine::selector(&KeltoWarsLayer::arenaButtDown), -1, 1.2f, false,
         "arenaEntry"},
    };
    const int locks[4] = {rankingLevelLimit, lootingLevelLimit, kt::raids::configInt("worldChallenge", "openlevel"),
                          kt::raids::configInt("arena", "openlevel")};
    // The first two entries cannot be switched off by the online configuration; the other two each
    // have a key of their own.
    const bool closed[4] = {false, false, onlineOff("zuiqiangcangmin"), onlineOff("renjiejinjichang")};
    TutorialManager* tut = TutorialManager::shared();
    // While this is set, the entries are put at their resting places without the slide, so a
    // tutorial step finds them where they will stay. The two step numbers count even when inTut()
    // is false.
    const bool still = tut->inTut() || tut->getTutState() == kStepDoorStill1 || tut->getTutState() == kStepDoorStill2;
    for (int i = 0; i < 4; ++i) {
        const Entry& e = entries[i];
        TMTouchableSpriteSimple* area =
            TMTouchableSpriteSimple::touchableLayerWithSize(engine::Size(220, 60), priority, this, e.action);
        area->setName(e.name);
        if (e.tutorialTag >= 0) area->setTutorialTag(e.tutorialTag);
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(e.frame);
        picture->setScale(e.scale * scale);
        // The middle of the 220 by 60 area, used again below for the caption and the lock.
        picture->setPosition(110, 30);
        area->addChild(picture);
        std::string text;
        // A level that is too low replaces the number with the lock text and changes nothing else:
        // the area still takes touches, so the handler is called. At a sufficient level, entries 2
        // and 3 keep a caption without text.
        if (level < locks[i]) {
            text = kt::raids::tipWith(kTipLocked, {locks[i]});
        } else if (i == 0) {
            text = TMFormat("%i", player()->getRank());
        } else if (i == 1) {
            text = TMFormat("%i", player()->getTodaySilver());
        }
        engine::LabelBMFont* caption = engine::LabelBMFont::create(text, kt::raids::kYellowDigits);
        caption->setName("caption");
        if (i >= 2) caption->setScale(0.8f);
        caption->setPosition(110, 30);
        area->addChild(caption, 1);
        // These two captions are stored even while their entry is locked by level. They then show
        // the lock text instead of a number, which matters to code that writes a new value into
        // them.
        if (i == 0) rankLabel = caption;
        if (i == 1) silverLabel = caption;
        // Unlike the level lock, an entry closed online gets a lock picture and takes no touches
        // at all.
        if (closed[i]) {
            engine::Sprite* lock = engine::Sprite::createWithSpriteFrameName("dasuo.png");
            lock->setName("lock");
            lock->setPosition(110, 30);
            area->addChild(lock, 2);
            area->setTouchEnabled(false);
        }
        const float y = e.height * f.h;
        const float restX = e.rest * referenceX;
        // Starts fully outside the screen: the area is 220 wide and placed by its centre, so at
        // 120 beyond the edge its near side is still 10 points away.
        area->setPosition(e.fromRight ? f.w + 120 : -120, y);
        rootNode->addChild(area, 3);
        doorEntries[i] = area;
        doorPictures[i] = picture;
        // The entry has been built and stored by now; it just stays off the screen, since neither
        // the placing nor the slide below is reached.
        if (fightListIndex == kFragmentList) continue;
        if (still) {
            area->setPosition(restX, y);
        } else {
            area->runAction(engine::MoveTo::create(0.2f, engine::Vec2(restX, y)));
        }
    }
    // Without this flag crossEntry stays null, and the ranking button takes the free place on the
    // right.
    if (kt::json::intAt(player()->readBaseDataJson(), "enableCrossBattle") != 0) {
        crossEntry = TMTouchableSpriteSimple::touchableLayerWithSize(engine::Size(110, 80), priority, this,
                                                                     engine::selector(&KeltoWarsLayer::crossButtDown));
        crossEntry->setName("contestEntry");
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("kfz_kuafuzhan.png");
        picture->setPosition(55, 40);
        crossEntry->addChild(picture);
        // The light is an extra: if its animation cannot be made, the entry still works with its
        // plain picture.
        if (BoFlash* light = BoFlash::create("kfz_light")) {
            light->setPosition(55, 40);
            light->playTo("play");
            crossEntry->addChild(light, 1);
        }
        // Half the area's size of 110 by 80, plus a margin of 4 on the right, gives the offsets 59
        // and 40.
        crossEntry->setPosition(f.w - 59, topY + 40);
        rootNode->addChild(crossEntry, 3);
    } else {
        rankingButton->setPosition(f.w - rb.width / 2 - 4, topY + rb.height / 2);
    }
}

void KeltoWarsLayer::upLayerUI(engine::Node* rootNode) {
    const Frame f = frame();
    engine::Sprite* strip = engine::Sprite::create("someBgEffect.png");
    // The strip hangs directly under the notice bar, and its centre line y is shared by the icons,
    // the numbers and the back button.
    const float y = f.notice.y - f.noticeH / 2 - strip->getContentSize().height / 2;
    strip->setPosition(f.w / 2, y);
    rootNode->addChild(strip, 4);
    const char* icons[3] = {"gongjiliIcon.png", "fangyuliIcon.png", "tilizhiIcon.png"};
    // A snapshot taken when the page is built; later changes reach the labels through
    // updateUIValue, by the same order of attack, defence and stamina.
    const long values[3] = {player()->getTotalAttack(), player()->getTotalDefense(), player()->getStamina()};
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(icons[i]);
        // On a width of 320 the icons stand at about 38, 122 and 205, which leaves the right end
        // of the strip to the back button.
        const float x = f.w * (0.12f + 0.26f * static_cast<float>(i));
        icon->setPosition(x, y);
        rootNode->addChild(icon, 4);
        upperValues[i] = MyMoneyNumLabel::create(values[i], kt::raids::kFont, 12);
        upperValues[i]->setName(i == 0 ? "attack" : i == 1 ? "defence" : "stamina");
        upperValues[i]->setColor(kt::raids::kBrown);
        // Anchored on the left, so a longer number grows away from its icon and not over it.
        upperValues[i]->setAnchorPoint(engine::Vec2(0, 0.5f));
        upperValues[i]->setPosition(x + icon->getContentSize().width / 2 + 2, y);
        rootNode->addChild(upperValues[i], 4);
    }
    // The door has no back button, so backButton is null there.
    if (page == kDoor) return;
    backButton = TMButton::buttonWithSpriteName("backButt.png", getTouchPriority(), this,
                                                engine::selector(&KeltoWarsLayer::backButtDown), 0.9f);
    backButton->setName("back");
    const engine::Size bs = backButton->getContentSize();
    backButton->setPosition(f.w - bs.width / 2 - 2, y);
    rootNode->addChild(backButton, 5);
}

// ---- views -------------------------------------------------------------------------------------

void KeltoWarsLayer::buttDown(int view) {
    // Each call builds the whole view anew, even when the same view is asked for again, so stored
    // pointers to its parts are good only until the next call. The page with its header and tabs
    // stays. The list is read from the model as it stands now; nothing is requested here.
    TMSound::shared()->playEffect(kt::raids::kClickSound);
    // Has to be set before buildList, which chooses the kind of rows by it.
    currentTab = view;
    // There are four views but only three tabs: both rival views, 0 and 3, light the first one.
    const int selected = view == kEnemies ? 1 : view == kExchange ? 2 : 0;
    for (int i = 0; i < 3; ++i) {
        // The slots are null on the door and after a page has been cleared.
        if (!tabButtons[i]) continue;
        tabButtons[i]->setColor(i == selected ? kt::raids::kWhite : kTabGrey);
        tabButtons[i]->setScale(i == selected ? 1.f : 0.85f);
    }
    // The old view must leave the hub before clearViewParts forgets it, or it would stay on screen
    // under the new one.
    if (viewRoot) viewRoot->removeFromParentAndCleanup(true);
    clearViewParts();
    viewRoot = engine::Layer::create();
    viewRoot->setName("view");
    addChild(viewRoot, 2);
    // The enemies view gets no top part, so it has no star bar and no refresh button, and its list
    // starts right above the bottom bar.
    if (view == kRivals || view == kFragmentRivals) {
        buildRivalTop();
    } else if (view == kExchange) {
        buildExchangeTop();
    }
    // The top part comes first because it sets hasStarBar and starBar. buildList comes last, as it
    // takes the list's lower edge from the bar.
    if (hasStarBar) buildStarBarTexts();
    buildList();
}

void KeltoWarsLayer::buildRivalTop() {
    const Frame f = frame();
    starBar = engine::Sprite::create("publicStarBar.png");
    starBar->setName("starBar");
    const engine::Size ss = starBar->getContentSize();
    starBar->setPosition(f.w / 2, f.bottom.y + f.bottomH / 2 + ss.height / 2);
    viewRoot->addChild(starBar);
    // Tells buttDown to write the bar's texts and buildList to start the list above the bar.
    hasStarBar = true;
    auto* refresh = engine::MenuItemSprite::create(engine::Sprite::createWithName("publicUpdateButt.png"),
                                                   engine::Sprite::createWithName("publicUpdateButt.png"), this,
                                                   engine::selector(&KeltoWarsLayer::updateButtDown));
    refresh->setName("refresh");
    refresh->setCascadeColorEnabled(true);
    const engine::Size rs = refresh->getContentSize();
    refresh->setPosition(f.w - rs.width / 2 - 4, starBar->getPositionY() + ss.height / 2 + rs.height / 2);
    engine::Menu* menu = engine::Menu::create({refresh});
    menu->setPosition(0, 0);
    menu->setTouchPriority(0);
    viewRoot->addChild(menu, 2);
    refreshButton = refresh;

    const float infoY = starBar->getPositionY() + ss.height / 2 + 18;
    // Fills slot i of infoLabels. The two lines share a base height, and dy = 16 lifts the first
    // above the second.
    auto info = [&](const std::string& text, int i, float dy) {
        infoLabels[i] = label(text, 14.4f);
        infoLabels[i]->setName(i == 0 ? "info" : "info2");
        infoLabels[i]->setAnchorPoint(engine::Vec2(0, 0.5f));
        infoLabels[i]->setPosition(8, infoY + dy);
        viewRoot->addChild(infoLabels[i], 1);
    };
    if (page == kRankPage) {
        const int rank = player()->getRank();
        info(kt::raids::tipWith(kTipRankScore, {KTStatic::shared()->getCurrRankScore(rank)}), 0, 16);
        info(kt::raids::tipWith(kTipRankInfo, {rank}), 1, 0);
    } else if (page == kRobberyPage) {
        info(kt::raids::tipWith(kTipLooted, {player()->getTodaySilver()}), 0, 16);
        // The robbery page has no second text at this point, but the label is made so that
        // infoLabels[1] exists there as on page 1.
        info("", 1, 0);
    } else if (page == kFragmentPage) {
        // The pet-fragment page has one longer text in place of two lines. It is limited to 65
        // percent of the width, 208 on a screen of 320, which keeps it clear of the refresh button
        // on the right. infoLabels[1] stays null on this page.
        infoLabels[0] = BoFont::createStrokeAndShadow(
            kt::raids::tip(kTipFragmentInfo).c_str(), engine::Size(0.65f * f.w, 0), engine::TextHAlignment::Left,
            engine::TextVAlignment::Top, kt::raids::kFont, 12, kt::raids::kWhite, 1, kt::raids::kBlack, 1, 1);
        infoLabels[0]->setName("info");
        infoLabels[0]->setAnchorPoint(engine::Vec2(0, 0.5f));
        infoLabels[0]->setPosition(8, infoY + 8);
        viewRoot->addChild(infoLabels[0], 1);
    }
    countdownLabel = label("", 12);
    countdownLabel->setName("countdown");
    // Hidden unless a refresh led to this view; the branch at the end of this method shows it.
    countdownLabel->setVisible(false);
    countdownLabel->setPosition(refresh->getPositionX(), refresh->getPositionY() + rs.height / 2 + 8);
    viewRoot->addChild(countdownLabel, 2);
    countdown = SysTimeHelper::create();
    viewRoot->addChild(countdown);
    // The helper is set up in every rival view, also when no cool-down is due. This layer is its
    // delegate and gets its calls in SysTimeChange and SysTimeClean.
    countdown->initWithDelegateTime(kCountdownTag, this, kCooldownSeconds, SysTimeHelperTypeDown, 1);
    // The robbery page does not use the cool-down: its button is only tinted grey when the model
    // reports 1 and is not disabled here. On pages 1 and 3 a preceding refresh shows the countdown
    // and disables the button.
    if (page == kRobberyPage) {
        if (ReturnKeltoFightData::instance()->isRobUpdateButtLightorTodayRankTimes(1) == 1)
            refresh->setColor(kt::raids::kGrey);
    } else if (refreshPressed) {
        // Taken once, so that only the first view built after a refresh starts with a disabled
        // button, and not each later change of tab.
        refreshPressed = false;
        countdownLabel->setVisible(true);
        setRefreshEnabled(false, false);
    }
}

void KeltoWarsLayer::buildExchangeTop() {
    const Frame f = frame();
    starBar = engine::Sprite::create("publicStarBar.png");
    starBar->setName("starBar");
    const engine::Size ss = starBar->getContentSize();
    starBar->setPosition(f.w / 2, f.bottom.y + f.bottomH / 2 + ss.height / 2);
    viewRoot->addChild(starBar);
    hasStarBar = true;
    const float y = starBar->getPositionY() + ss.height / 2 + 16;
    exchangeCaption = label(kt::raids::tip(kTipExchangeCaption), 14.4f);
    exchangeCaption->setName("exchangeCaption");
    exchangeCaption->setAnchorPoint(engine::Vec2(0, 0.5f));
    exchangeCaption->setPosition(8, y + 16);
    viewRoot->addChild(exchangeCaption, 1);
    // Page 1 pays with merit credit. The other branch serves the robbery page, as the exchange tab
    // is hidden on page 3.
    const std::string value = page == kRankPage ? kt::raids::tipWith(kTipCredit, {player()->getCredit()})
                                                : kt::raids::tipWith(kTipScore, {player()->getscore()});
    exchangeValueLabel = label(value, 16.8f);
    exchangeValueLabel->setName("exchangeValue");
    exchangeValueLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    exchangeValueLabel->setPosition(8, y);
    viewRoot->addChild(exchangeValueLabel, 1);
    auto* refresh = engine::MenuItemSprite::create(engine::Sprite::createWithName("fight_updateZhanGong.png"),
                                                   engine::Sprite::createWithName("fight_updateZhanGong.png"), this,
                                                   engine::selector(&KeltoWarsLayer::updateButtDown));
    refresh->setName("refresh");
    refresh->setCascadeColorEnabled(true);
    const engine::Size rs = refresh->getContentSize();
    refresh->setPosition(f.w - rs.width / 2 - 4, y);
    // Hidden on the robbery page but still made, so refreshButton is set in this view on either
    // page.
    refresh->setVisible(page != kRobberyPage);
    engine::Menu* menu = engine::Menu::create({refresh});
    menu->setPosition(0, 0);
    menu->setTouchPriority(0);
    viewRoot->addChild(menu, 2);
    refreshButton = refresh;
}

void KeltoWarsLayer::buildStarBarTexts() {
    // Needs starBar, so it may run only after one of the two top builders; buttDown ensures this
    // with hasStarBar. The texts are placed from the bar's edges but belong to viewRoot, not to
    // the bar.
    const engine::Size ss = starBar->getContentSize();
    nameLabel = BoFont::createStroke(player()->getPlayerName().c_str(), kt::raids::kFont, 16.8f, kt::raids::kWhite, 1,
                                     kt::raids::kBlack);
    nameLabel->setName("playerName");
    nameLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    nameLabel->setPosition(starBar->getPositionX() - ss.width / 2 + 8, starBar->getPositionY());
    viewRoot->addChild(nameLabel, 1);
    // The pet-fragment page shows only the player's name, and challengeLabel stays null there.
    if (page != kRankPage && page != kRobberyPage) return;
    const std::string text = page == kRankPage ? kt::raids::tipWith(kTipChallenges, {player()->getTodayChallenged()})
                                               : kt::raids::tipWith(kTipSilver, {player()->getSilver()});
    // Holds the day's challenges on page 1 but the player's silver on page 2, so code that updates
    // it must look at the page. Anchored on the right, it grows towards the middle.
    challengeLabel = label(text, 14.4f);
    challengeLabel->setName("challenges");
    challengeLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
    challengeLabel->setPosition(starBar->getPositionX() + ss.width / 2 - 8, starBar->getPositionY());
    viewRoot->addChild(challengeLabel, 1);
}

void KeltoWarsLayer::buildList() {
    const Frame f = frame();
    const float barH = engine::Sprite::sizeOfFrame(kt::raids::kRowBar).height;
    // The list starts at the upper edge of the star bar, or at that of the bottom bar when the
    // view has none.
    const float bottom = hasStarBar && starBar ? starBar->getPositionY() + starBar->getContentSize().height / 2
                                               : f.bottom.y + f.bottomH / 2;
    // Takes 0.46 of the header's height instead of half, so the list reaches slightly past the
    // header's lower edge: a header 100 high with its centre at 430 ends at 380, and the list ends
    // at 384.
    const float top = header_ ? header_->getPositionY() - 0.46f * header_->getContentSize().height : f.h - 0.15f * f.h;
    // On a very low screen the top could fall below the bottom; the height is then 0 and never
    // negative.
    list = MyScrollView::create(engine::Size(f.w, std::max(0.f, top - bottom)), nullptr);
    list->setName("list");
    list->setPosition(0, bottom);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    list->noSnap = true;
    list->setIsSwallowTouch(false);
    list->setContentOffset(engine::Vec2(0, 0), false);
    // One row takes the height of the row bar picture, so all kinds of rows must fit that height.
    list->itemExtent = barH;
    listBottom_ = bottom;
    viewRoot->addChild(list, 1);
    // The rows of the view before are still held here. Both vectors are emptied for every view, so
    // a rival view leaves no old enemy or exchange rows behind.
    enemyCells.clear();
    exchangeCells.clear();
    // The rows' faces are made in one go.
    const PageOfCard::SharedPictures pictures;
    // Collects the rows in list order without owning them. Enemy and exchange rows are also held
    // by their member vectors; rival rows are handed only to the list at the end.
    std::vector<engine::Layer*> rows;
    ReturnKeltoFightData* fights = ReturnKeltoFightData::instance();
    // The model counts its lists from 0, so page 3 reads slot 2. On the door this would be -1,
    // which is why the rival and enemy branches check the page first.
    const int slot = page - 1;
    if (currentTab == kEnemies) {
        if (page >= kRankPage && page <= kFragmentPage) {
            for (int i = 0; i < kt::json::size(fights->enemies(slot)); ++i) {
                // The cell gets the index of its entry in the model. If a cell cannot be made, its
                // entry is skipped and the rows close up: with entries 0 to 2 and a failure at 1,
                // the second row shows entry 2. A row's place in the list is therefore not always
                // its model index.
                if (KeltoEnemyCell* cell = KeltoEnemyCell::create(i)) {
                    enemyCells.emplace_back(cell);
                    rows.push_back(cell);
                }
            }
        }
    } else if (currentTab == kExchange) {
        if (page == kRankPage) {
            // One run of indices covers both kinds of tiers: 3 exchange tiers and 4 rank tiers
            // give cells 0 to 6.
            const int n = fights->exchangeTierCount() + fights->rankTierCount();
            for (int i = 0; i < n; ++i) {
                if (KeltoChangeCell* cell = KeltoChangeCell::create(i)) {
                    exchangeCells.emplace_back(cell);
                    rows.push_back(cell);
                }
            }
        } else if (page == kRobberyPage) {
            const int n = kt::json::size(ReturnKeltoItemListData::shared()->itemExchangeData);
            for (int i = 0; i < n; ++i) {
                if (KTItemExchangeListCell* cell = KTItemExchangeListCell::create(i)) {
                    exchangeCells.emplace_back(cell);
                    rows.push_back(cell);
                }
            }
        } else {
            // Page 3 ends up here if its exchange view is asked for in spite of the hidden tab;
            // the list then stays empty.
            engine::log("no exchange on page %d", page);
        }
    } else if (page >= kRankPage && page <= kFragmentPage) {
        // The rows read the model's plain values of the list when it keeps them.
        if (const std::vector<KeltoOpponent>* values = fights->rivalValues(slot)) {
            for (size_t i = 0; i < values->size(); ++i) {
                if (KeltoFightCell* cell = KeltoFightCell::create(static_cast<int>(i), (*values)[i]))
                    rows.push_back(cell);
            }
        } else {
            // Used when the model keeps no plain values for this list; the cells are then made
            // from the JSON entries.
            const Json::Value& rivals = fights->rivals(slot);
            const int n = kt::json::size(rivals);
            for (int i = 0; i < n; ++i) {
                if (KeltoFightCell* cell = KeltoFightCell::create(i, kt::json::element(rivals, i)))
                    rows.push_back(cell);
            }
        }
        // A player ranked first with no rival rows sees this picture instead of a blank list. With
        // any other rank an empty list stays blank, for example before the rivals have arrived.
        if (rows.empty() && page == kRankPage && player()->getRank() == 1) {
            topRankPicture = engine::Sprite::createWithSpriteFrameName("fight_num1.png");
            topRankPicture->setName("topRank");
            topRankPicture->setPosition(f.w / 2, f.h / 2);
            viewRoot->addChild(topRankPicture, 2);
        }
    }
    // Counts the rows that were made, not the entries of the model, so skipped entries leave no
    // empty space to scroll over.
    list->itemTotal = static_cast<int>(rows.size());
    for (engine::Layer* row : rows) list->addChild(row);
}
