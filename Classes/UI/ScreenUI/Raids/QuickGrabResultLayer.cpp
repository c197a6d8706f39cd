/*
 * Builds the quick grab popup from two sources: quickResultData gives the robbery rows and drops,
 * quickGrabJson the header and the contrast lists. Creating the nodes also writes the gains to
 * ReturnBaseData, so drawing and crediting are one step. initQuickGrabResultLayer resets the
 * state, builds the results, then the header, and last the contrast panel, which starts hidden
 * with the hero tab chosen. The rows of that tab are put off through pendingRowsTab_ and filled by
 * a later action or by the first switch of panels, whichever comes first. Closing removes the
 * popup before messages are let out and other screens are told to refresh.
 */
#include "Classes/UI/ScreenUI/Raids/QuickGrabResultLayer.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Raids/QuickGrabContrastRows.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/ScreenUI/Raids/ReturnQuickGrabData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/TouchDispatcher.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

namespace {

constexpr int kTipAttackerTotal = 51228;
constexpr int kTipDefenderTotal = 51229;
constexpr int kCurrencyCard = 1000;
const engine::Color3B kLevelYellow(253, 213, 0);
const engine::Color3B kFragmentOrange(255, 127, 0);
const engine::Color3B kTabGrey(110, 110, 110);

ReturnQuickGrabData* quick() { return ReturnQuickGrabData::shared(); }
engine::Size winSize() { return GameLayer::instance()->winSize; }
const Json::Value& results() { return quick()->quickResultData; }
const Json::Value& userData() { return member(quick()->quickGrabJson, "user_data"); }

// The normal and the pressed state each need a sprite of their own, because a node can have only
// one parent. Both use the same picture, so a press does not change the image.
engine::MenuItemSprite* pictureItem(const char* picture, engine::Object* target, engine::SelMenuHandler handler) {
    return engine::MenuItemSprite::create(engine::Sprite::createWithName(picture),
                                          engine::Sprite::createWithName(picture), target, handler);
}

engine::LabelTTF* plain(const std::string& text, float size) {
    engine::LabelTTF* l = engine::LabelTTF::create(text, kt::raids::kFont, size);
    l->setColor(kt::raids::kBrown);
    return l;
}

// The first owned pet of that static index gets one more of the fragment; no pet, no credit.
void creditFragment(int petIndex, int fragment) {
    ReturnBaseData* player = ReturnBaseData::instance();
    const Json::Value& pets = member(player->readBaseDataJson(), "monsterListJson");
    for (int p = 0; p < kt::json::size(pets); ++p) {
        if (intAt(element(pets, p), "monster_index") != petIndex) continue;
        // The record is addressed by p, the pet's position in the owned list, and not by its
        // static index. The return after it keeps a second pet of the same index from being
        // credited too.
        player->setPetSplitsNum(p, fragment, player->getPetSplitsNum(p, fragment) + 1);
        return;
    }
}

}  // namespace

// Call this once for each reply: the rows and the drops credit the player while they are built, so
// a second call on the same record would credit them again.
void QuickGrabResultLayer::initQuickGrabResultLayer(int mode) {
    removeAllChildrenWithCleanup(true);
    // The children were just removed, so these pointers must not outlive them. contrastList
    // matters most: chooseContrastTab detaches a non-null list from its parent before making the
    // new one.
    resultsPanel = contrastPanel = nullptr;
    contrastList = nullptr;
    contrastScroll = resultScroll = nullptr;
    exitItem = nullptr;
    // Cleared so that turnOutNextButt slides in the new exit button; left true from an earlier
    // build, it would return early and the button would stay hidden.
    exitShown_ = false;
    pendingRowsTab_ = -1;
    battleMode = mode;
    setTouchEnabled(true);
    if (!TutorialManager::shared()->inTut()) {
        // The layer is hidden while it shrinks to nothing, so its full size does not flash first.
        // It then grows to 1 in 0.2 s, overshoots to 1.1 and settles back, 0.4 s in all. During
        // the tutorial it appears at once.
        runAction(engine::Sequence::create({engine::Hide::create(), engine::ScaleTo::create(0.f, 0.f),
                                            engine::Show::create(), engine::ScaleTo::create(0.2f, 1.f),
                                            engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.f)}));
    }
    const engine::Size win = winSize();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), win.width, win.height);
    // Starts clear and waits 0.2 s, the length of the popup's first growth, before it darkens to
    // 150 of 255.
    dim->setOpacity(0);
    dim->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    addChild(dim);
    resultsPanel = engine::Layer::create();
    resultsPanel->setName("results");
    addChild(resultsPanel, 2);
    contrastPanel = engine::Layer::create();
    contrastPanel->setName("contrast");
    contrastPanel->setVisible(false);
    addChild(contrastPanel, 2);

    exitItem = pictureItem("zd_fanhuianniu.png", this, engine::selector(&QuickGrabResultLayer::closeAllOfWars));
    exitItem->setName("exit");
    const engine::Size es = exitItem->getContentSize();
    // With the menu at the origin this puts the button's centre half its width left of the screen
    // edge, just out of view. turnOutNextButt later moves it to plus half its width, flush with
    // the edge, at the same height.
    exitItem->setPosition(-es.width / 2, es.height / 2);
    exitItem->setVisible(false);
    exitMenu = engine::Menu::create({exitItem});
    exitMenu->setPosition(0, 0);
    exitMenu->setTouchPriority(kTouchPriority);
    addChild(exitMenu, 3);
    TMSound::shared()->playEffect("sound/otherSound/os_22.mp3");

    resultsBackground_ = engine::Sprite::createWithName("zd_shenglineirongdi.png");
    // Anchored at its top middle, so its y position is its top edge; bgTop and the offsets
    // measured down from it rely on that.
    resultsBackground_->setAnchorPoint(engine::Vec2(0.5f, 1));
    resultsBackground_->setPosition(win.width / 2, 0.66f * win.height);
    resultsPanel->addChild(resultsBackground_);
    const engine::Size bs = resultsBackground_->getContentSize();
    const float bgTop = resultsBackground_->getPositionY();
    engine::MenuItemSprite* toContrast =
        pictureItem("zd_anniu.png", this, engine::selector(&QuickGrabResultLayer::butt01Down));
    toContrast->setName("toContrast");
    // The button sits near the background's lower edge but never below the screen. With a top at
    // 300 and a height of 320 the sum gives -13.6, so a button 60 high is placed at 30 instead.
    toContrast->setPosition(win.width / 2,
                            std::max(toContrast->getContentSize().height / 2, bgTop - 0.98f * bs.height));
    engine::Menu* switchMenu = engine::Menu::create({toContrast});
    switchMenu->setPosition(0, 0);
    switchMenu->setTouchPriority(kTouchPriority);
    resultsPanel->addChild(switchMenu);
    engine::Sprite* caption = engine::Sprite::createWithName("zd_zhenrongduibi.png");
    caption->setPosition(toContrast->getPosition());
    resultsPanel->addChild(caption);
    // These go on the popup itself and not on a panel, so they stay in place when butt01Down
    // switches panels. Their z of 1 keeps them under both panels, which are at 2.
    for (const char* picture : {"zd_shenglimingzidi.png", "zd_shenglixiaoguo.png", "zhanbao.png"}) {
        engine::Sprite* s = engine::Sprite::createWithName(picture);
        s->setPosition(win.width / 2, bgTop + 0.1f * s->getContentSize().height);
        addChild(s, 1);
    }
    // The flash is optional: when it cannot be created, the title pictures above stand alone.
    if (BoFlash* victory = BoFlash::create("win")) {
        victory->setPosition(win.width / 2, bgTop + 40);
        victory->playTo("play");
        addChild(victory, 1);
    }

    const int n = kt::json::size(results());
    resultScroll = MyScrollView::create(engine::Size(std::max(0.f, bs.width - 36), 0.75f * bs.height), nullptr);
    resultScroll->setName("resultList");
    resultScroll->setPosition(win.width / 2 - resultScroll->getViewSize().width / 2, bgTop - 0.85f * bs.height);
    resultScroll->setIsSwallowTouch(false);
    resultScroll->setTouchPriority(kTouchPriority);
    resultScroll->scrollAxis = MyScrollView::kAxisVertical;
    resultScroll->layoutSign = 1;
    resultScroll->noSnap = true;
    resultScroll->dragOutside = false;
    const float viewW = resultScroll->getViewSize().width, viewH = resultScroll->getViewSize().height;
    for (int i = 0; i < n; ++i) {
        // The list places its children by their lower left corner.
        engine::Node* row = getQuickGrabCell(i);
        const engine::Size rs = row->getContentSize();
        // Row centres lie 50 + 65 * i below the top of the view: 50, 115 and 180 for the first
        // three. Half the row's size is then taken off to get from the centre to the corner.
        row->setPosition(viewW / 2 - rs.width / 2, viewH - (50 + kRowStep * static_cast<float>(i)) - rs.height / 2);
        resultScroll->addChild(row, 0, i);
    }
    engine::Node* drops = getQuickGrabDrop();
    // The content size leaves out the node's own scale, and the drops panel is enlarged to 1.3, so
    // the size is multiplied before it is used for centring.
    const engine::Size ds = drops->getContentSize() * drops->getScale();
    // With three rows the panel's centre is 65 * 4 + 20 = 280 below the top, which is 100 below
    // the centre of the last row at 180.
    drops->setPosition(viewW / 2 - ds.width / 2, viewH - (kRowStep * static_cast<float>(n + 1) + 20) - ds.height / 2);
    resultScroll->addChild(drops, 0, n);
    resultScroll->itemTotal = n + 1;
    // The rows and the drops panel differ in height, so the extent is an average that makes total
    // times extent equal the whole content. Three rows give (195 + 140) / 4 = 83.75, and four
    // entries of that make 335. An empty result list divides by 1.
    resultScroll->itemExtent = (kRowStep * static_cast<float>(n) + 140) / static_cast<float>(n + 1);
    resultsPanel->addChild(resultScroll, 2);

    addHeader();
    // Has to come last: it fills contrastPanel and ends by sliding in exitItem, so both must exist
    // by then.
    showContrastLayer();
}

// Lays out both sides with one loop: side 0 is the attacker at 20% of the width, side 1 the
// defender at 80%. The nodes hang on the popup, so they show over either panel.
void QuickGrabResultLayer::addHeader() {
    const engine::Size win = winSize();
    attackLevel = intAt(userData(), "attack_level");
    defendLevel = intAt(userData(), "defend_level");
    const float y = 0.8f * win.height;
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? 0.2f * win.width : 0.8f * win.width;
        engine::Sprite* icon = engine::Sprite::createWithName("common_icon_lv.png");
        icon->setPosition(x - 30, y);
        addChild(icon, 1);
        const int level = side == 0 ? attackLevel : defendLevel;
        engine::LabelTTF* lv = BoFont::createStroke(level == 0 ? "??" : TMFormat("%i", level).c_str(), kt::raids::kFont,
                                                    18, kLevelYellow, 1, kt::raids::kBlack);
        lv->setName(side == 0 ? "attackLevel" : "defendLevel");
        lv->setPosition(x - 30 + icon->getContentSize().width, y);
        addChild(lv, 1);
        // The names are the players' own: shown as they are.
        engine::LabelTTF* name =
            plain(kt::json::stringAt(userData(), side == 0 ? "attack_name" : "defend_name"), 15.6f);
        name->setName(side == 0 ? "attackName" : "defendName");
        name->setPosition(x + 20, y);
        addChild(name, 1);
        const std::string total = TMStringFromFormat(kt::raids::tip(side == 0 ? kTipAttackerTotal : kTipDefenderTotal),
                                                     {std::to_string(quick()->getUserAllAttack(side))});
        engine::LabelTTF* attack = plain(total, 12);
        attack->setName(side == 0 ? "attackTotal" : "defendTotal");
        attack->setPosition(x + 20, y - 18);
        addChild(attack, 1);
    }
    engine::Sprite* vs = engine::Sprite::createWithName("zd_vs.png");
    vs->setPosition(win.width / 2, y);
    addChild(vs, 1);
}

// ---- the results panel ------------------------------------------------------------------------

engine::Node* QuickGrabResultLayer::getQuickGrabCell(int i) {
    // More than a getter: a won robbery that brought a fragment is credited to the player at the
    // end of this function, so ask for each row only once.
    const Json::Value& entry = element(results(), i);
    const Json::Value& result = member(entry, "result");
    const bool won = intAt(entry, "isWin") != 0;
    const int pet = intAt(result, "pet_index");
    engine::Sprite* row = engine::Sprite::createWithName("jinyanbeijing.png");
    row->setName(TMFormat("robbery%d", i));
    const engine::Size rs = row->getContentSize();
    const float cy = rs.height / 2;
    // Puts an icon centred at x and its text 2 points to the right of the icon, left aligned, so
    // longer numbers grow to the right and leave the icon in place.
    auto value = [&](const char* picture, const std::string& text, float x, const char* name) {
        engine::Sprite* icon = engine::Sprite::createWithName(picture);
        icon->setPosition(x, cy);
        row->addChild(icon);
        engine::LabelTTF* l = plain(text, 12);
        l->setName(name);
        l->setAnchorPoint(engine::Vec2(0, 0.5f));
        l->setPosition(x + icon->getContentSize().width / 2 + 2, cy);
        row->addChild(l);
    };
    value("common_exp.png", TMFormat("+%i", intAt(result, "exp")), 0.3f * rs.width, "exp");
    value("common_silver.png", TMFormat("%i", intAt(result, "silver")), 0.5f * rs.width, "silver");
    // The cost is a fixed text and is not read from the record.
    value("powerFont.png", "-1", 0.7f * rs.width, "stamina");
    // The pictures are numbered from 1, so row 0 loads 1ci.png; a longer result list needs a
    // picture for each further number.
    engine::Sprite* ordinal = engine::Sprite::createWithName(TMFormat("%dci.png", i + 1));
    ordinal->setName("ordinal");
    ordinal->setPosition(0.08f * rs.width, cy);
    row->addChild(ordinal);
    engine::Sprite* outcome = engine::Sprite::createWithName(won ? "shenglizi.png" : "shibaizi.png");
    outcome->setName("outcome");
    outcome->setPosition(0.18f * rs.width, cy);
    row->addChild(outcome);
    // A fragment counts only for a won robbery with a non-zero pet index. A lost one gets the
    // other picture and no credit, even when the record names a pet.
    const bool gotFragment = won && pet != 0;
    engine::Sprite* fragment =
        engine::Sprite::createWithName(gotFragment ? "qiangdaosuipian1.png" : "zd_meiqiangdao.png");
    fragment->setName("fragment");
    fragment->setPosition(0.9f * rs.width, cy);
    row->addChild(fragment);
    KeltoWarsLayer* hub = KeltoWarsLayer::shown();
    // While the hub shows its robbery page, the fragment picture is hidden and the ordinal and the
    // outcome move to 25% and 75% of the row. The credit below depends on gotFragment alone, not
    // on the page.
    if (hub && hub->page == KeltoWarsLayer::kRobberyPage) {
        fragment->setVisible(false);
        ordinal->setPositionX(rs.width / 2 - rs.width / 4);
        outcome->setPositionX(rs.width / 2 + rs.width / 4);
    }
    if (gotFragment) {
        // The fragment index counts from 0 in the record and is credited that way; only the label
        // adds 1, so index 0 reads as 1.
        const int split = intAt(result, "pet_split_index");
        engine::LabelTTF* name = BoFont::createStroke(KTStatic::shared()->getCardJsonByString(3, pet, "name").c_str(),
                                                      kt::raids::kFont, 12, kFragmentOrange, 1, kt::raids::kBlack);
        name->setName("petName");
        name->setScale(0.8f);
        name->setPosition(fragment->getPositionX(), cy + 12);
        row->addChild(name);
        engine::LabelBMFont* number = engine::LabelBMFont::create(TMFormat("%d", split + 1), kt::raids::kYellowDigits);
        number->setName("petFragment");
        number->setScale(0.8f);
        number->setPosition(fragment->getPositionX(), cy - 12);
        row->addChild(number);
        creditFragment(pet, split);
    }
    return row;
}

// Walks the results a second time and handles the drop of each robbery: the switch updates the
// player record where the type calls for it and picks the icon and the count. Like the rows, it
// must run once for each record.
engine::Node* QuickGrabResultLayer::getQuickGrabDrop() {
    engine::Sprite* panel = engine::Sprite::createWithName("wupingbeijing.png");
    panel->setName("drops");
    panel->setScale(1.3f);
    const engine::Size ps = panel->getContentSize();
    engine::Sprite* head = engine::Sprite::createWithName("huodewupin.png");
    head->setPosition(ps.width / 2, ps.height);
    panel->addChild(head);
    ReturnBaseData* player = ReturnBaseData::instance();
    // The panel is divided into three columns, one for each robbery. On a width of 300 the icons
    // sit at 50, 150 and 250; a fourth would land at 350, outside the panel.
    const float column = ps.width / 3;
    for (int i = 0; i < kt::json::size(results()); ++i) {
        const Json::Value& drop = member(element(results(), i), "drop");
        // The single-item types use just this first entry; type 8 goes through the whole list.
        const Json::Value& first = element(member(drop, "items"), 0);
        engine::Node* icon = nullptr;
        int shown = 0;
        switch (intAt(drop, "type")) {
        case 1:
            // Such a drop is always one card, so the count is fixed at 1 and no number is read.
            player->addCardData(2, intAt(first, "index"), intAt(first, "id"), 1, intAt(first, "style"));
            icon = UIFactory::createCard(2, intAt(first, "index"), 1, 0, true, false);
            shown = 1;
            break;
        case 2:
            player->appendItemData(intAt(first, "id"), intAt(first, "index"), intAt(first, "num"),
                                   member(first, "slots"));
            icon = UIFactory::createCard(4, intAt(first, "index"), 1, 0, true, false);
            shown = intAt(first, "num");
            break;
        case 4:
            player->addCardData(3, intAt(first, "index"), intAt(first, "split_id"), intAt(first, "num"), 0);
            // Mind the argument order: addCardData takes the fragment before the amount, while
            // createCard takes the amount before the fragment.
            icon = UIFactory::createCard(3, intAt(first, "index"), intAt(first, "num"), intAt(first, "split_id"), true,
                                         false);
            shown = intAt(first, "num");
            break;
        case 5:
            icon = UIFactory::createCard(kCurrencyCard, 1, 0, 0, true, false);
            shown = intAt(first, "num");
            break;
        // Here the position in the list is itself the fragment index of the one pet named by the
        // drop. Amounts 2, 0, 1 credit two of fragment 0 and one of fragment 2, and the single
        // icon shows x3. Zero entries are not credited but must stay in the list, since they hold
        // the places of those after them.
        case 8: {
            const Json::Value& items = member(drop, "items");
            const int petIndex = intAt(drop, "petIndex");
            long long sum = 0;
            for (int k = 0; k < kt::json::size(items); ++k) {
                const int num = intAt(element(items, k), "num");
                sum += num;
                if (num > 0) player->addCardData(3, petIndex, k, num, 0);
            }
            icon = UIFactory::createCard(kCurrencyCard, 2, 0, 0, true, false);
            // Summed in 64 bits and clamped, so large amounts cannot overflow the int that is
            // shown.
            shown = static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
            break;
        }
        default: break;
        }
        // An unlisted type has no icon and leaves its column empty; the later drops keep their own
        // columns because x comes from i.
        if (!icon) continue;
        const float x = column * (static_cast<float>(i) + 0.5f);
        icon->setName(TMFormat("drop%d", i));
        icon->setScale(0.7f);
        icon->setPosition(x, ps.height / 2 + 20);
        panel->addChild(icon);
        engine::LabelBMFont* count = engine::LabelBMFont::create(TMFormat("x%d", shown), kt::raids::kYellowDigits);
        count->setName(TMFormat("dropCount%d", i));
        count->setScale(0.6f);
        count->setPosition(x, ps.height / 2 - 10);
        panel->addChild(count);
    }
    return panel;
}

// ---- the contrast panel --------------------------------------------------------------------------

void QuickGrabResultLayer::showContrastLayer() {
    // Builds the fixed frame of the panel. The background, the switch button, the tabs and the
    // glow must all be in place before a tab is chosen, because chooseContrastTab measures the
    // list from them and recolours the tabs.
    const engine::Size win = winSize();
    contrastBackground_ = engine::Sprite::createWithName("zd_zhenrongduibidi.png");
    contrastBackground_->setAnchorPoint(engine::Vec2(0.5f, 1));
    contrastBackground_->setPosition(win.width / 2, 0.74f * win.height);
    contrastPanel->addChild(contrastBackground_);
    const engine::Size bs = contrastBackground_->getContentSize();
    const float top = contrastBackground_->getPositionY();
    contrastSwitch_ = pictureItem("zd_anniu.png", this, engine::selector(&QuickGrabResultLayer::butt01Down));
    contrastSwitch_->setName("toResults");
    const float sh = contrastSwitch_->getContentSize().height;
    contrastSwitch_->setPosition(win.width / 2, std::max(sh / 2, top - 0.98f * bs.height));
    engine::Menu* switchMenu = engine::Menu::create({contrastSwitch_});
    switchMenu->setPosition(0, 0);
    switchMenu->setTouchPriority(kTouchPriority);
    contrastPanel->addChild(switchMenu);
    engine::Sprite* caption = engine::Sprite::createWithName("zd_fanhui.png");
    caption->setPosition(contrastSwitch_->getPosition());
    contrastPanel->addChild(caption);

    auto tab = [&](const char* picture, engine::SelMenuHandler handler, const char* name) {
        engine::MenuItemSprite* item = pictureItem(picture, this, handler);
        item->setName(name);
        // Anchored at the bottom middle, so a tab scaled down to 0.8 shrinks towards its base line
        // and the three stay level.
        item->setAnchorPoint(engine::Vec2(0.5f, 0));
        item->setColor(kTabGrey);
        return item;
    };
    heroTab = tab("zd_renzheanniu.png", engine::selector(&QuickGrabResultLayer::heroButtDown), "heroTab");
    petsTab = tab("zd_tonglingshouanniu.png", engine::selector(&QuickGrabResultLayer::petsButtDown), "petsTab");
    buildTab = tab("zd_zuozhanjianzhuanniu.png", engine::selector(&QuickGrabResultLayer::buildButtDown), "buildTab");
    const engine::Size ts = heroTab->getContentSize();
    const float tabY = top - bs.height / 4 - ts.height / 2;
    heroTab->setPosition(win.width / 2, tabY);
    petsTab->setPosition(win.width / 2 - ts.width, tabY);
    buildTab->setPosition(win.width / 2 + ts.width, tabY);
    tabMenu = engine::Menu::create({petsTab, heroTab, buildTab});
    tabMenu->setPosition(0, 0);
    tabMenu->setTouchPriority(kTouchPriority);
    // The tabs answer touches only while their panel is shown; butt01Down keeps the two in step
    // after this.
    tabMenu->setEnabled(contrastPanel->isVisible());
    contrastPanel->addChild(tabMenu);
    tabGlow_ = engine::Sprite::createWithName("YL_Effect.png");
    tabGlow_->setScale(1.2f);
    tabGlow_->setPosition(win.width / 2, tabY + 0.2f * ts.height - tabGlow_->getContentSize().height / 2);
    // A z of -1 puts the glow behind the tabs and the list.
    contrastPanel->addChild(tabGlow_, -1);
    // Behind the results panel the card rows can wait a frame: the open is heavy enough.
    chooseContrastTab(1, contrastPanel->isVisible());
    turnOutNextButt();
}

void QuickGrabResultLayer::setContrastButt(int tab) { chooseContrastTab(tab, true); }

void QuickGrabResultLayer::chooseContrastTab(int tab, bool rowsNow) {
    // Drops a fill still waiting for another tab. Its action cannot be taken back here, but it
    // finds -1 and does nothing, so the old tab's rows do not land in the new list.
    pendingRowsTab_ = -1;
    kt::raids::playClick();
    // The place in this array is the tab number. The keys table below and the branches in
    // fillContrastList use the same order, so change all three together.
    engine::MenuItem* tabs[3] = {petsTab, heroTab, buildTab};
    for (engine::MenuItem* t : tabs) {
        t->setColor(kTabGrey);
        t->setScale(0.8f);
    }
    // Takes the old scroll view and its rows along, so contrastScroll is stale from here until the
    // new one is stored below.
    if (contrastList) contrastList->removeFromParentAndCleanup(true);
    contrastList = engine::Layer::create();
    contrastList->setName("contrastRows");
    contrastPanel->addChild(contrastList);
    const float bottom = contrastSwitch_->getPositionY() + contrastSwitch_->getContentSize().height / 2;
    const float topEdge = tabGlow_->getPositionY() + 0.35f * tabGlow_->getContentSize().height;
    const float width = contrastBackground_->getContentSize().width;
    contrastScroll = MyScrollView::create(engine::Size(width, std::max(0.f, topEdge - bottom)), nullptr);
    contrastScroll->setPosition(contrastBackground_->getPositionX() - width / 2, bottom);
    contrastScroll->setContentOffset(engine::Vec2(0, 0), false);
    contrastScroll->setTouchPriority(kTouchPriority);
    contrastScroll->setIsSwallowTouch(false);
    contrastScroll->scrollAxis = MyScrollView::kAxisVertical;
    contrastScroll->layoutSign = 1;
    contrastScroll->dragOutside = true;
    contrastScroll->noSnap = true;
    contrastList->addChild(contrastScroll);
    // Checked only after the new empty scroll is in place, so even an unknown tab number leaves
    // contrastScroll pointing at a live view.
    if (tab < 0 || tab > 2) return;
    tabs[tab]->setColor(kt::raids::kWhite);
    tabs[tab]->setScale(1);
    static const char* const keys[3][2] = {{"attacker_pets", "defender_pets"},
                                           {"attacker_status", "defender_status"},
                                           {"attacker_buildings", "defender_buildings"}};
    const Json::Value& record = quick()->quickGrabJson;
    // The longer side decides: three pets against five make five rows, so nothing in the larger
    // line-up is cut off.
    contrastScroll->itemTotal =
        std::max(kt::json::size(member(record, keys[tab][0])), kt::json::size(member(record, keys[tab][1])));
    if (rowsNow) {
        fillContrastList(tab);
        return;
    }
    pendingRowsTab_ = tab;
    // An action waits for the next frame's step even when this is a step of its own.
    runAction(engine::CallFunc::create(this, engine::selector(&QuickGrabResultLayer::fillPendingRows)));
}

// Reached both from the delayed action and from butt01Down. The mark is cleared before filling, so
// whichever comes second finds -1 and the rows are not added twice.
void QuickGrabResultLayer::fillPendingRows() {
    const int tab = pendingRowsTab_;
    pendingRowsTab_ = -1;
    if (tab >= 0) fillContrastList(tab);
}

// Relies on the itemTotal that chooseContrastTab has just set. The row classes fetch
// contrastScroll through the popup, so it must already be the new view. A row that could not be
// made is skipped, and the rest still follow.
void QuickGrabResultLayer::fillContrastList(int tab) {
    const int n = contrastScroll->itemTotal;
    for (int i = 0; i < n; ++i) {
        engine::Node* row = nullptr;
        if (tab == 0) row = QuickGrabByPets::createRow(i);
        if (tab == 1) row = QuickGrabByHero::createRow(i);
        if (tab == 2) row = QuickGrabByBuild::createRow(i);
        if (row) contrastScroll->addChild(row);
    }
}

// Serves the switch buttons of both panels and takes the direction from what is visible now.
// Waiting rows are filled before the panel is shown, so a quick tap does not open an empty list.
void QuickGrabResultLayer::butt01Down(engine::Object*) {
    const bool toContrast = resultsPanel->isVisible();
    if (toContrast) fillPendingRows();
    resultsPanel->setVisible(!toContrast);
    contrastPanel->setVisible(toContrast);
    if (tabMenu) tabMenu->setEnabled(toContrast);
}

void QuickGrabResultLayer::turnOutNextButt() {
    // Lets the slide run once for each build; a repeated call would otherwise start a second
    // sequence on the same button.
    if (!exitItem || exitShown_) return;
    exitShown_ = true;
    exitItem->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.8f), engine::Show::create(),
         engine::MoveTo::create(0.2f, engine::Vec2(exitItem->getContentSize().width / 2, exitItem->getPositionY()))}));
}

void QuickGrabResultLayer::closeAllOfWars(engine::Object*) {
    kt::raids::playClick();
    // Removing the popup may drop the last reference to it while its own method is still running;
    // this one keeps it alive until the function returns.
    const engine::RefPtr<QuickGrabResultLayer> self(this);
    // With a hub the removal goes through it, since the popup was opened on its stack; without one
    // the layer is simply taken off its parent, if it has one.
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeGameLayerChild(this);
    } else if (getParent()) {
        removeFromParentAndCleanup(true);
    }
    TMMessageManager::shared()->flushDelayedMessage();
    if (KeltoWarsLayer* wars = KeltoWarsLayer::shown()) wars->updateUIValue();
    // Posted on every close, whether or not a fragment was credited, so listeners must cope with
    // an unchanged pet list.
    TMMessageManager::shared()->postMessage(kt::msg::kPetsChanged);
}

void QuickGrabResultLayer::registerWithTouchDispatcher() {
    // The last argument makes the delegate swallow the touches it claims. As ccTouchBegan claims
    // each one, they do not pass on to delegates that come after it.
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool QuickGrabResultLayer::ccTouchBegan(engine::Touch*, engine::TouchEvent*) { return true; }
