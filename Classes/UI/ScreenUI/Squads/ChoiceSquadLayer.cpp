/*
 * Shows another player's squad in two stages. init builds a fixed frame: the face strip, the
 * picture pager, the skill, bond and equipment places and the value labels. updateCardLayer then
 * fills a replaceable cardLayer for one member and takes its positions from that frame, so the
 * frame has to exist first. Both read the shared viewed-squad model, and names, limits and bonds
 * come from the static tables. A tap on a strip face redraws the page and moves the pager to
 * match, while a touch that begins outside the panel closes the view.
 */
#include "Classes/UI/ScreenUI/Squads/ChoiceSquadLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Classes/UI/ScreenUI/Squads/ReturnChoiceSquadData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";
constexpr int kTipNoEntry = 51374;
constexpr int kTipReduction = 50489;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kOrange(255, 127, 0);
const engine::Color3B kGrey(166, 166, 166);

ReturnChoiceSquadData* model() { return ReturnChoiceSquadData::shared(); }

engine::Sprite* sprite(const char* file) { return engine::Sprite::create(file); }

engine::LabelTTF* stroked(const std::string& text, float size = 12) {
    return BoFont::createStroke(text.c_str(), kFont, size, kWhite, 1, kBlack);
}

// Starts empty and gets its number from updateCardLayer. The left-middle anchor keeps the first
// digit beside its icon however long the number grows.
engine::LabelTTF* valueLabel() {
    engine::LabelTTF* l = BoFont::create("", kFont, 12, kBlack);
    l->setAnchorPoint(engine::Vec2(0, 0.5f));
    return l;
}

// The content size takes no account of a node's scale, so a caller placing something against a
// scaled node has to multiply by that scale itself, as the equipment plates and labels do with
// equipScale.
const engine::Size& sizeOf(engine::Node* n) { return n->getContentSize(); }

// A card carries one position field per squad group, and so does an equipment item. With group 2
// on view the fields are card_pos2 and props_pos2, and equal values in the two tie an item to its
// member.
std::string cardKey() { return "card_pos" + std::to_string(model()->viewedGroup); }
std::string propsKey() { return "props_pos" + std::to_string(model()->viewedGroup); }

}  // namespace

void ChoiceSquadLayer::sendCommand(int userId) { KTServerProtocol::sendProtocol_ct("ct", userId, 0); }

// Replaces an open view instead of stacking a second one. The argument is not read: the new view
// takes its data from the shared model, which therefore has to be filled before this call. An old
// view that has a parent but is not on the popup stack is detached directly.
void ChoiceSquadLayer::openOn(ReturnChoiceSquadData*) {
    ScreenUI* hub = ScreenUI::instance();
    if (ChoiceSquadLayer* open = existing()) {
        // The popup stack lets go of the old view first, so its bar and tint come back once.
        if (open->getParent()) {
            engine::Array* popups = hub->getPopupStack();
            if (popups && popups->containsObject(open)) {
                hub->removeGameLayerChild(open);
            } else {
                open->removeFromParentAndCleanup(true);
            }
        }
    }
    hub->addGameLayerChild(instance());
}

bool ChoiceSquadLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = GameLayer::instance()->winSize;
    const float W = win.width, H = win.height;
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    // The view starts hidden at scale 0, then shows itself, grows to full size in 0.2 seconds and
    // overshoots to 1.1 and back in another 0.2. Node positions set below are in the view's own
    // space, so this scaling does not disturb them.
    setVisible(false);
    setScale(0);
    runAction(engine::Sequence::create({engine::Show::create(), engine::ScaleTo::create(0.2f, 1.0f),
                                        engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f)}));
    // Fully transparent at first, because the dimming would otherwise be seen growing along with
    // the view. It waits out the 0.2 seconds of growth and then fades to 150 of 255.
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), W, H);
    dim->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    addChild(dim);

    engine::Sprite* darkBg = engine::Sprite::createWithSpriteFrameName("bg_dark.png");
    darkBg->setPosition(W * 0.5f, H * 0.5f);
    addChild(darkBg);
    panel = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    panel->setPosition(darkBg->getPosition());
    panel->setName("panel");
    addChild(panel);
    engine::Sprite* effect = sprite("publicEffect03.png");
    effect->setPosition(panel->getPosition());
    effect->setScale(0.7f);
    addChild(effect);
    const engine::Vec2 pp = panel->getPosition();
    const engine::Size ps = sizeOf(panel);

    const Json::Value& members = member(model()->getChoiceSquadJson(), "cardListJson");
    // Held while an older view, not yet gone, lets go of it.
    engine::RefPtr<ChoiceSquadBigLayer> pages(ChoiceSquadBigLayer::instance());
    // The pager is shared between views and a node can have only one parent, so it must leave an
    // older view before it is added to this one.
    if (pages->getParent()) pages->removeFromParentAndCleanup(true);
    bigLayer = pages.get();
    bigLayer->initChoiceSquadBigLayer(0);
    addChild(bigLayer);

    backItem = engine::MenuItemImage::create("backButt.png", "backButt.png", this,
                                             engine::selector(&ChoiceSquadLayer::backButtDown));
    backItem->setPosition(pp.x + ps.width * 0.5f - sizeOf(backItem).width * 0.5f,
                          pp.y + ps.height * 0.5f - sizeOf(backItem).height * 0.5f);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->setTouchPriority(0);
    menu->addChild(backItem);
    addChild(menu, 1);

    // From here down each part is placed from one created earlier: the head bar from the panel,
    // the equipment column and the skill column from the head bar, the bonds from the skills and
    // the value bars from the bonds. Moving one part moves those after it, and the order of
    // creation cannot be changed freely.
    headBg = sprite("publicSmallHeadBg.png");
    headBg->setPosition(pp.x, pp.y + ps.height * 0.5f - sizeOf(headBg).height * 0.7f);
    addChild(headBg);
    const engine::Vec2 hp = headBg->getPosition();
    const engine::Size hs = sizeOf(headBg);
    leftMark = sprite("squadBgMark_0.png");
    rightMark = sprite("squadBgMark_0.png");
    leftMark->setPosition(hp.x - hs.width * 0.5f + sizeOf(leftMark).width * 0.5f, hp.y);
    rightMark->setPosition(hp.x + hs.width * 0.5f - sizeOf(rightMark).width * 0.5f, hp.y);
    leftMark->setScale(0.8f);
    rightMark->setScale(0.8f);
    addChild(leftMark);
    addChild(rightMark);

    weaponSlot = sprite("addEquitButt.png");
    armourSlot = sprite("addArmorButt.png");
    accessorySlot = sprite("addArmorButt.png");
    const engine::Size es = sizeOf(weaponSlot);
    weaponSlot->setPosition(hp.x + hs.width * 0.5f - es.width * 0.6f, hp.y - hs.height + 10);
    armourSlot->setPosition(weaponSlot->getPositionX(), weaponSlot->getPositionY() - es.height * 1.2f);
    accessorySlot->setPosition(weaponSlot->getPositionX(),
                               armourSlot->getPositionY() - sizeOf(armourSlot).height * 1.2f);
    const char* plates[3] = {"squadCellBg03.png", "squadCellBg02.png", "squadCellBg02.png"};
    engine::Sprite* slots[3] = {weaponSlot, armourSlot, accessorySlot};
    for (int i = 0; i < 3; ++i) {
        slots[i]->setScale(equipScale);
        addChild(slots[i], i == 2 ? 1 : 0);
        engine::Sprite* plate = sprite(plates[i]);
        plate->setScale(0.75f);
        // The plate hangs right below its slot. The slot is drawn at equipScale, so its lower edge
        // is that share of half its height away: a slot 60 high at scale 0.8 ends 24 below its
        // centre.
        plate->setPosition(
            slots[i]->getPositionX(),
            slots[i]->getPositionY() - equipScale * sizeOf(slots[i]).height * 0.5f - sizeOf(plate).height * 0.5f);
        addChild(plate, i == 2 ? 1 : 0);
        engine::Sprite* lock = sprite("squadRectLock_0.png");
        lock->setPosition(slots[i]->getPosition());
        lock->setScale(equipScale);
        addChild(lock);
    }

    engine::Sprite* renshu = sprite("renshu.png");
    renshu->setPosition(pp.x - ps.width * 0.5f + sizeOf(renshu).width * 1.48f,
                        hp.y - hs.height * 0.5f - sizeOf(renshu).height * 0.3f);
    addChild(renshu, 1);
    skillBg[0] = sprite("skillBg.png");
    skillBg[0]->setPosition(renshu->getPositionX(), renshu->getPositionY() - sizeOf(skillBg[0]).height * 0.6f);
    skillBg[1] = sprite("skillBg.png");
    skillBg[1]->setPosition(renshu->getPositionX(), skillBg[0]->getPositionY() - sizeOf(skillBg[0]).height * 0.5f -
                                                        sizeOf(skillBg[1]).height * 0.52f);
    for (engine::Sprite* s : skillBg) addChild(s, 1);
    engine::Sprite* bondTitle = sprite("zuheji.png");
    bondTitle->setPosition(renshu->getPositionX(), skillBg[1]->getPositionY() - sizeOf(skillBg[1]).height * 0.7f);
    addChild(bondTitle);
    // Five bars are built whatever the squad holds. Each sits 1.2 bar heights below the one
    // before, half a bar to the lower edge and 0.7 more to the next centre, if all have the same
    // height.
    for (int k = 0; k < 5; ++k) {
        bondBars[k] = sprite("squadCellBg04.png");
        const float barH = sizeOf(bondBars[k]).height;
        const float y = k == 0 ? bondTitle->getPositionY() - barH * 1.2f
                               : bondBars[k - 1]->getPositionY() - sizeOf(bondBars[k - 1]).height * 0.5f - barH * 0.7f;
        bondBars[k]->setPosition(bondTitle->getPositionX(), y);
        bondBars[k]->setColor(engine::Color3B(239, 237, 237));
        // The resting place is kept because setJiBanPos moves the bars for a member with five
        // bonds and has to be able to put them back for the next member.
        bondHome[k] = bondBars[k]->getPosition();
        addChild(bondBars[k]);
    }

    engine::Sprite* separator = sprite("squad_fenge.png");
    separator->setPosition(bondBars[0]->getPositionX() + sizeOf(bondBars[0]).width * 0.6f,
                           bondBars[1]->getPositionY() - sizeOf(bondBars[1]).height);
    addChild(separator);
    engine::Sprite* namePlate = engine::Sprite::createWithSpriteFrameName("sdsj_renwumingchengdiwen.png");
    namePlate->setPosition(W * 0.55f, bondBars[0]->getPositionY());
    namePlate->setScale(0.8f);
    addChild(namePlate, 1);
    levelIcon = engine::Sprite::createWithSpriteFrameName("common_icon_lv.png");
    levelIcon->setName("levelIcon");
    levelIcon->setAnchorPoint(engine::Vec2(0, 0.5f));
    levelIcon->setPosition(namePlate->getPositionX(), namePlate->getPositionY() - 2);
    addChild(levelIcon, 1);

    // Two stat bars: attack and defence on the first, body art and damage reduction on the
    // second, each value beside its icon.
    const auto statBar = [this](float x, float y) {
        engine::Sprite* bar = sprite("squadCellBg05.png");
        bar->setAnchorPoint(engine::Vec2(0, 0.5f));
        bar->setColor(engine::Color3B(239, 237, 237));
        bar->setPosition(x, y - sizeOf(bar).height * 0.6f);
        addChild(bar);
        return bar;
    };
    // The second bar is placed from the first, and the icons and labels below from both. The bars
    // are anchored at their left edge, so an icon's offset is measured from where the bar begins.
    statBars[0] = statBar(separator->getPositionX() + sizeOf(separator).width - 10,
                          namePlate->getPositionY() - sizeOf(namePlate).height * 0.5f);
    statBars[1] = statBar(statBars[0]->getPositionX(), statBars[0]->getPositionY() - sizeOf(statBars[0]).height * 0.5f);
    const engine::Size bar1 = sizeOf(statBars[0]);
    const engine::Size bar2 = sizeOf(statBars[1]);
    attackIcon = sprite("gongjiIcon.png");
    attackIcon->setPosition(statBars[0]->getPositionX() + sizeOf(attackIcon).width, statBars[0]->getPositionY());
    defenceIcon = sprite("fangyuIcon.png");
    defenceIcon->setPosition(attackIcon->getPositionX() + bar1.width * 0.3f, statBars[0]->getPositionY());
    bodyArtIcon = engine::Sprite::createWithSpriteFrameName("common_bodyArt.png");
    bodyArtIcon->setPosition(attackIcon->getPositionX(), statBars[1]->getPositionY());
    for (engine::Sprite* icon : {attackIcon, defenceIcon, bodyArtIcon}) addChild(icon, 1);
    attackLabel = valueLabel();
    defenceLabel = valueLabel();
    bodyArtLabel = valueLabel();
    reductionLabel = valueLabel();
    attackLabel->setPosition(attackIcon->getPositionX() + sizeOf(attackIcon).width * 0.5f, attackIcon->getPositionY());
    defenceLabel->setPosition(defenceIcon->getPositionX() + sizeOf(defenceIcon).width * 0.5f,
                              defenceIcon->getPositionY());
    bodyArtLabel->setPosition(attackLabel->getPositionX(), bodyArtIcon->getPositionY());
    reductionLabel->setPosition(bodyArtIcon->getPositionX() + bar2.width * 0.3f - 20, statBars[1]->getPositionY());
    for (engine::LabelTTF* l : {attackLabel, defenceLabel, bodyArtLabel, reductionLabel}) addChild(l, 1);

    // The strip: one small face per member.
    const float faceW = sizeOf(sprite("squadRectNormal_0.png")).width;
    strip = MyScrollView::create();
    strip->setName("strip");
    // The marks are drawn at scale 0.8, so 0.4 of their content width is their drawn half width.
    // The strip therefore starts at the inner edge of the left mark, and its width below ends at
    // the inner edge of the right one.
    strip->setPosition(leftMark->getPositionX() + sizeOf(leftMark).width * 0.4f,
                       leftMark->getPositionY() - sizeOf(leftMark).height * 0.5f);
    strip->setContentOffset(engine::Vec2(0, 0), false);
    strip->setContentOffSize(
        engine::Size(rightMark->getPositionX() - sizeOf(rightMark).width * 0.4f - strip->getPositionX(), hs.height));
    strip->scrollAxis = MyScrollView::kAxisHorizontal;
    // A step is a tenth shorter than a face, 45 for a face 50 wide. keepChosenFaceInView moves the
    // strip in multiples of this value.
    strip->itemExtent = faceW * 0.9f;
    strip->itemTotal = kt::json::size(members);
    strip->noSnap = true;
    // All faces fit: the strip lays them out from its start.
    strip->layoutSign = strip->itemTotal * faceW < hs.width - 2 * sizeOf(leftMark).width ? 1 : -1;
    // The strip must not keep touches to itself, because this layer's own handlers tell a tap from
    // a drag and look for the face under it.
    strip->setIsSwallowTouch(false);
    addChild(strip);
    for (int i = 0; i < kt::json::size(members); ++i) {
        ChoiceSquadCell* cell = ChoiceSquadCell::create(i);
        if (!cell) continue;
        strip->addChild(cell);
        stripCells.emplace_back(cell);
    }
    // An empty squad opens on its frame alone: there is no member 0 to show.
    if (!stripCells.empty()) updateCardLayer(0);
    return true;
}

// Fits the bond bars to the number of bonds. Four or fewer use the resting places with the fifth
// bar hidden; five or more show it and move the stack up to make room. The bars go home first, so
// repeated calls do not add up.
void ChoiceSquadLayer::setJiBanPos(int bonds) {
    for (int k = 0; k < 5; ++k) bondBars[k]->setPosition(bondHome[k]);
    bondBars[4]->setVisible(bonds >= 5);
    if (bonds < 5) return;
    const int lift[5] = {2, 3, 3, 3, 2};
    // Each bar is placed from the one above, which has already moved, so the lifts accumulate.
    // With bars of equal height the five end up 2, 5, 8, 11 and 13 above their resting places.
    for (int k = 0; k < 5; ++k) {
        const float barH = sizeOf(bondBars[k]).height;
        const float y =
            k == 0 ? bondHome[0].y + lift[0]
                   : bondBars[k - 1]->getPositionY() - sizeOf(bondBars[k - 1]).height * 0.5f - barH * 0.7f + lift[k];
        bondBars[k]->setPositionY(y);
    }
}

// Redraws everything that depends on the chosen member. What is drawn anew goes into a fresh
// cardLayer, so dropping the old layer clears the previous page at once; the bond bars, value
// labels and strip marks belong to the frame and are updated in place.
void ChoiceSquadLayer::updateCardLayer(int i) {
    const Json::Value& members = member(model()->getChoiceSquadJson(), "cardListJson");
    // An index outside the member list leaves the page on show as it was, with shownMember
    // unchanged.
    if (i < 0 || i >= kt::json::size(members)) return;
    const Json::Value& card = members[i];
    KTStatic* st = KTStatic::shared();
    shownMember = i;
    if (cardLayer) cardLayer->removeFromParentAndCleanup(true);
    cardLayer = engine::Layer::create();
    cardLayer->setName("cardLayer");
    addChild(cardLayer, 1);

    // Two numbers serve different lookups: card_id names this very card when the model is asked
    // for bonds and totals, while card_index finds the hero's entry in the static tables.
    const int cardId = intAt(card, "card_id");
    const int index = intAt(card, "card_index");
    const int level = intAt(card, "card_level");
    const Json::Value& hero = st->getHeroJson(index);
    shownName = kt::json::stringAt(hero, "name");
    engine::LabelTTF* name = stroked(shownName);
    name->setName("name");
    // The name ends just left of the level icon and the level number starts just right of it, so
    // both grow away from the icon and a long name cannot run into the number.
    name->setAnchorPoint(engine::Vec2(1, 0.5f));
    name->setPosition(levelIcon->getPositionX() - 4, levelIcon->getPositionY());
    cardLayer->addChild(name);
    engine::LabelBMFont* lv = engine::LabelBMFont::create(std::to_string(level), "buld_qianhuangsezi.fnt");
    lv->setName("level");
    lv->setAnchorPoint(engine::Vec2(0, 0.5f));
    lv->setPosition(levelIcon->getPositionX() + 20, levelIcon->getPositionY());
    cardLayer->addChild(lv);

    // Skills: the first from "skill0", the second from "skill1".
    const Json::Value& limits = member(st->getConfigJson("skill"), "levelLimit");
    // One bit per skill, lowest first: 1 makes the first glow, 2 the second and 3 both. The bit
    // matters only where a skill is present, as the glow hangs on its icon.
    const int active = intAt(card, "activeSkills");
    for (int s = 0; s < 2; ++s) {
        const int skill = intAt(card, s == 0 ? "skill0" : "skill1");
        // The placeholder text stands unless a skill is found. A skill number of 0 means an empty
        // place, which gets the text but no icon, level mark, lock or glow.
        std::string skillName = st->getTipByID(kTipNoEntry);
        if (skill != 0) {
            const std::string icon = "buff_" + std::to_string(st->getCardJsonByInt(7, skill, "type")) + ".png";
            engine::Sprite* buff = sprite(icon.c_str());
            buff->setName(s == 0 ? "skillIcon0" : "skillIcon1");
            buff->setPosition(skillBg[s]->getPosition());
            cardLayer->addChild(buff);
            const std::string mark = "skillMark_" + std::to_string(intAt(st->getSkillMeta(skill), "level")) + ".png";
            engine::Sprite* m = sprite(mark.c_str());
            m->setPosition(buff->getPositionX() + sizeOf(buff).width * 0.19f,
                           buff->getPositionY() - sizeOf(buff).height * 0.32f);
            cardLayer->addChild(m);
            // The limits list holds one card level per skill place. A card below the limit still
            // shows its skill, but greyed and with a lock; at exactly the limit the skill counts
            // as open.
            if (level < kt::json::toInt(element(limits, s))) {
                engine::Sprite* lock = sprite("squadLockIcon.png");
                lock->setName("lock");
                buff->addChild(lock);
                buff->setColor(engine::Color3B(110, 110, 110));
            }
            skillName = st->getCardJsonByString(7, skill, "name");
            if (active & (1 << s)) {
                BoFlash* glow = BoFlash::create("jnjh");
                glow->playTo("play");
                glow->setName("skillGlow");
                glow->setPosition(sizeOf(buff).width / 2, sizeOf(buff).height / 2);
                buff->addChild(glow);
            }
        }
        engine::LabelTTF* label = stroked(skillName);
        label->setPosition(skillBg[s]->getPositionX(),
                           skillBg[s]->getPositionY() - sizeOf(skillBg[s]).height * 0.5f - 10);
        cardLayer->addChild(label);
    }

    // Bonds.
    const Json::Value& bonds = member(hero, "skill0");
    const int b = kt::json::size(bonds);
    // Must come before the lines are made, since each line copies the position its bar has at that
    // moment.
    setJiBanPos(b);
    bondLines.clear();
    // At least four lines and at most five are written. Two bonds give two names and two
    // placeholders, none gives four placeholders, and a sixth bond is not shown. bondLines gets
    // one entry for each line drawn.
    for (int k = 0; k < std::max(b, 4) && k < 5; ++k) {
        engine::LabelTTF* line = nullptr;
        if (k < b) {
            const std::string text = kt::json::toString(element(element(bonds, k), 0));
            // A bond that is active for this card is orange with an outline, an inactive one plain
            // grey. The model is asked with the bond's place in the hero's list.
            line = model()->isHeroSkillActivated(cardId, k)
                       ? BoFont::createStroke(text.c_str(), kFont, 12, kOrange, 1, kBlack)
                       : BoFont::create(text.c_str(), kFont, 12, kGrey);
            bondLines.push_back(text);
        } else {
            line = BoFont::create(st->getTipByID(kTipNoEntry).c_str(), kFont, 12, kGrey);
            bondLines.push_back("-");
        }
        line->setPosition(bondBars[k]->getPosition());
        cardLayer->addChild(line);
    }

    // The strip marks the chosen face and keeps it in view.
    for (int k = 0; k < memberCount(); ++k) {
        PageOfCard* face = stripCells[static_cast<size_t>(k)]->face;
        if (face && face->selectionFrame) face->selectionFrame->setVisible(k == i);
    }
    keepChosenFaceInView(i);

    // Equipment on the member's position.
    const int p = intAt(card, cardKey().c_str());
    const std::string pk = propsKey();
    engine::Sprite* slots[3] = {weaponSlot, armourSlot, accessorySlot};
    int bodyArt = 0;
    // Cleared first because a slot without an item is skipped below and would otherwise keep the
    // previous member's equipment name.
    for (std::string& n : equipNames) n.clear();
    for (const Json::Value& item : member(model()->getChoiceSquadJson(), "propsListJson")) {
        if (intAt(item, pk.c_str()) != p) continue;
        const int type = intAt(item, "props_type");
        // Types 0, 1 and 33 go to the weapon, armour and accessory slots. Items of another type
        // are passed over even when they stand on this member's position.
        const int slot = type == 0 ? 0 : type == 1 ? 1 : type == 33 ? 2 : -1;
        if (slot < 0) continue;
        PageOfCard* face = PageOfCard::create(0, 2, item, true, 0, false, 0, -2, true, false, -1, 0);
        if (face) {
            face->setPosition(slots[slot]->getPosition());
            face->setScale(equipScale);
            if (face->inUseMark) face->inUseMark->setVisible(false);
            cardLayer->addChild(face);
        }
        equipNames[slot] = st->getCardJsonByString(0, intAt(item, "props_index"), "name");
        engine::LabelTTF* label = stroked(equipNames[slot]);
        // The name is centred 8 below the slot's drawn lower edge, so a slot 60 high at scale 0.8
        // has it 32 below its centre.
        label->setPosition(slots[slot]->getPositionX(),
                           slots[slot]->getPositionY() - equipScale * sizeOf(slots[slot]).height * 0.5f - 8);
        cardLayer->addChild(label);
        // Only the accessory adds to body art here. The value is cut to a whole number before it
        // joins the model's share for the card below.
        if (slot == 2)
            bodyArt =
                static_cast<int>(st->getEquipTishuValue(intAt(item, "props_index"), intAt(item, "props_level"), 0));
    }

    int attack = 0, defense = 0;
    model()->getHeroTotalAttackAndDefense(cardId, attack, defense);
    attackLabel->setString(std::to_string(attack));
    defenceLabel->setString(std::to_string(defense));
    const int total = bodyArt + model()->getTotalBodyArtValue(cardId);
    bodyArtLabel->setString(std::to_string(total));
    char rate[32];
    // The rate is looked up from the summed body art, so the total must be complete by now. It
    // comes as a fraction: 0.125 is written as 12.5 and set into the tip text.
    std::snprintf(rate, sizeof rate, "%.1f", 100 * st->getMianShangLvValue(total));
    reductionLabel->setString(TMStringFromFormat(st->getTipByID(kTipReduction), {rate}));
}

// Reads where the chosen face's mark stands now and shifts the strip only if that lies beyond an
// end mark; otherwise the strip stays still. It does nothing without a mark or with a step of
// zero, which could not be divided by below.
void ChoiceSquadLayer::keepChosenFaceInView(int i) {
    if (i < 0 || i >= memberCount() || !strip || !leftMark || !rightMark) return;
    PageOfCard* face = stripCells[static_cast<size_t>(i)]->face;
    engine::Node* mark = face ? static_cast<engine::Node*>(face->selectionFrame) : nullptr;
    const float item = strip->itemExtent;
    if (!mark || item <= 0) return;
    // The mark's x in this view's own space: the screen's once the view stands unscaled.
    engine::Vec2 at = mark->getPosition();
    // Climbs from the mark through its parents and stops before this view's own transform. The
    // result is therefore right even in init, where the view itself is still at scale 0.
    for (engine::Node* n = mark->getParent(); n && n != this; n = n->getParent())
        at = n->nodeToParentTransform().apply(at);
    const float rightEdge = rightMark->getPositionX() - sizeOf(rightMark).width * 0.5f;
    const float leftEdge = leftMark->getPositionX() + sizeOf(leftMark).width * 0.5f;
    engine::Vec2 offset = strip->getContentOffset();
    // Counts the steps needed to bring the mark back inside. With a step of 50 and the edge at
    // 300, a mark at 320 moves one step to 270 and one at 360 moves two to 260. A mark exactly on
    // the edge does not move.
    if (at.x > rightEdge) {
        offset.x -= item * (std::floor((at.x - rightEdge) / item) + 1);
    } else if (at.x < leftEdge) {
        // On this side the strip moves one step, with the fraction dropped: 45.9 becomes 45.
        offset.x += std::trunc(item);
    } else {
        return;
    }
    strip->setContentOffset(offset, false);
}

// Finds the face under a tap and shows that member. The point must be in screen coordinates,
// because the faces are measured by their world boxes, which already include the strip's
// scrolling.
void ChoiceSquadLayer::checkCollideByTouch(const engine::Vec2& point) {
    for (int i = 0; i < memberCount(); ++i) {
        PageOfCard* face = stripCells[static_cast<size_t>(i)]->face;
        if (!face || !face->picture) return;
        engine::Rect r = face->picture->worldBoundingBox();
        // Only the middle 80 percent of a picture counts, so a tap near the border between two
        // faces picks neither. A picture from 100 to 150 answers between 105 and 145.
        const float w = r.size.width * 0.8f, h = r.size.height * 0.8f;
        engine::Rect inner(r.getMidX() - w / 2, r.getMidY() - h / 2, w, h);
        if (inner.containsPoint(point)) {
            updateCardLayer(i);
            if (MyScrollView* pager = bigLayer ? bigLayer->pager : nullptr) {
                // The pager is moved by hand to the same member. Pages lie side by side, so page 3
                // at a width of 400 needs an offset of -1200, and currentPage is set with it to
                // keep the two in step.
                pager->setContentOffset(engine::Vec2(-i * pager->itemExtent, 0), false);
                pager->currentPage = i;
            }
            return;
        }
        if (face->selectionFrame) face->selectionFrame->setVisible(false);
    }
}

// Serves both the close button and a touch outside the panel, which passes no sender. It asks for
// an existing hub, so closing does not create one.
void ChoiceSquadLayer::backButtDown(engine::Object*) {
    TMSound::shared()->playEffect("sound/otherSound/os_2.mp3");
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeGameLayerChild(this);
}

// Closes on the press, not on the release. The touch is claimed in either case, so one outside the
// panel does not go on to what lies beneath the popup.
bool ChoiceSquadLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    tap_.began(touch);
    if (!panel->worldBoundingBox().containsPoint(tap_.start)) backButtDown();
    return true;
}

void ChoiceSquadLayer::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) { tap_.movedBy(touch); }

void ChoiceSquadLayer::ccTouchEnded(engine::Touch* touch, engine::TouchEvent*) {
    const engine::Vec2 at = touch->getLocation();
    // A drag is left to the strip. Only a still tap above the head bar's lower edge is tested
    // against the faces, so taps on the page below cannot change the member.
    if (!tap_.moved && at.y > headBg->getPositionY() - sizeOf(headBg).height * 0.5f) checkCollideByTouch(at);
}
