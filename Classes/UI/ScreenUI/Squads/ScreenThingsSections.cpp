// The detail screen's sections below its buttons. Equipment: its equipment skill, the gem
// link that wakes its hidden attribute when every slot holds a gem of the slot's colour, the
// effects of its star steps (reached ones orange) and the heroes it suits. A hero: its two
// skills (locked below their card levels, glowing when active), its sage art and one panel
// per combination skill. Each section moves the list's length.
#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemSlotView.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipSkillData.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/ScreenUI/Squads/ThingSkillPanels.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/ParticleSystem.h"
#include "framework/TMButton.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kOrange(255, 127, 0);
const engine::Color3B kGrey(166, 166, 166);
const engine::Color3B kDarkGrey(110, 110, 110);

KTStatic* statics() { return KTStatic::shared(); }

// A null node counts as zero sized, so layout sums can go on without a check.
engine::Size sizeOf(const engine::Node* n) { return n ? n->getContentSize() : engine::Size(0, 0); }

// Loads a picture from its own file and names the node after it; callers that need to find the
// node by another name rename it afterwards.
engine::Sprite* picture(const std::string& name) {
    engine::Sprite* s = engine::Sprite::create(name);
    s->setName(name);
    return s;
}

// Like picture, but takes a frame out of a sprite atlas, which must already be loaded.
engine::Sprite* frame(const std::string& name) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(name);
    s->setName(name);
    return s;
}

engine::LabelTTF* stroked(const std::string& text, float size, const engine::Color3B& colour, float outline) {
    return BoFont::createStroke(text.c_str(), kFont, size, colour, outline, kBlack);
}

// Narrows a label to `limit` when its text is wider.
void fitWidth(engine::Node* label, float limit) {
    // Only the horizontal scale changes: a text 80 wide with a limit of 60 gets 0.75, while a
    // shorter text keeps its scale. The test for a positive width prevents a division by zero when
    // the limit is negative.
    const float width = sizeOf(label).width;
    if (width > limit && width > 0) label->setScaleX(limit / width);
}

// Starts the looped-in "play" label at once but attaches nothing; the caller adds the glow to a
// parent.
BoFlash* glowAt(engine::Vec2 at) {
    BoFlash* glow = BoFlash::create("jnjh");
    glow->playTo("play");
    glow->setPosition(at);
    return glow;
}

// A name on the rotated plate inside a skill icon, below its middle.
void namePlate(engine::Node* icon, const std::string& text, int tag) {
    // The node name matters: buildHeroSections fetches this label back with
    // getChildByName("name").
    engine::LabelTTF* name = stroked(text, 12, kWhite, 1);
    name->setName("name");
    name->setPosition(sizeOf(icon).width / 2, -10);
    engine::Sprite* plate = picture("xlw_mo.png");
    plate->setRotation(90);
    plate->setPosition(name->getPosition());
    // The plate is turned by 90 degrees, so its height is what runs along the text.
    fitWidth(name, sizeOf(plate).height * 1.2f);
    icon->addChild(plate);
    icon->addChild(name, 1, tag);
}

// Kinds that can show the equipment skill block. Kind 4 is not among them, though the drop popup
// looks it up as an item.
bool isPiece(int kind) { return kind == 0 || kind == 1 || kind == 33 || kind == 100; }

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again. The searched text must not be empty, or the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The second text of a star-step line: what the step adds, by the effect's type.
std::string stepGain(int type, int a, int b) {
    // The type picks a pair of tip texts, one for each value, and type 2 shows plain numbers
    // instead of percentages. Type 1 with 5 and 0 gives tip 50796 followed by "5% ", since a zero
    // value drops its half. An unknown type gives an empty text.
    int first = 0, second = 0;
    bool percent = true;
    switch (type) {
    case 1: first = 50796, second = 50797; break;
    case 2: first = 50796, second = 50797, percent = false; break;
    case 3: first = 50798, second = 50799; break;
    case 4: first = 50800, second = 50801; break;
    default: return std::string();
    }
    const std::string unit = percent ? "%" : "";
    std::string text;
    if (a != 0) text += statics()->getTipByID(first) + std::to_string(a) + unit + " ";
    if (b != 0) text += statics()->getTipByID(second) + std::to_string(b) + unit;
    return text;
}

// The item whose effects and suited heroes a piece shows: its picture id, else itself.
int effectIndexOf(int staticIndex) {
    const int pid = kt::json::textToInt(member(statics()->getItemJson(staticIndex), "pid"));
    return pid != 0 ? pid : staticIndex;
}

}  // namespace

// In the static hero record "skill0" is a list of combination skills, each with its name first.
// The same key on an owned card holds a single skill id, so the two must not be mixed up.
Json::Value ScreenThings::getHeroSkillsNameJson() const {
    Json::Value names(Json::arrayValue);
    const Json::Value& bonds = member(statics()->getHeroJson(staticIndex), "skill0");
    for (int i = 0; i < kt::json::size(bonds); ++i) names.append(kt::json::toString(element(element(bonds, i), 0)));
    return names;
}

// The field keeps the length as given, while the view gets at least 0. Before the view exists only
// the field is set.
void ScreenThings::setScrollLength(float length) {
    scrollLength = length;
    if (scrollView) scrollView->itemExtent = std::max(length, 0.f);
}

// ---- equipment and items ---------------------------------------------------------------------

void ScreenThings::buildEquipSections() {
    // The order is fixed, as each block is placed from the result of the one before. The first
    // returns a height to move down by, the next two return the y where the following section
    // starts, and relatedHeroes sets the final scroll length.
    const float skillBlockHeight = equipSkillBlock();
    float cursorY = gemLinkBlock(skillBlockHeight);
    cursorY = starStepBlock(cursorY);
    relatedHeroes(cursorY);
}

float ScreenThings::equipSkillBlock() {
    // Cleared before the early return, so a thing without this block does not keep the icon and
    // level of an earlier build.
    equipSkillIcon = nullptr;
    equipSkillLevel = 0;
    // The block needs an equipment kind, at least 4 stars and a caller from 1 to 3. In other cases
    // it takes no height.
    if (!isPiece(kind) || thingStar <= 3 || caller < 1 || caller > 3) return 0;
    const float w = GameLayer::instance()->winSize.width;
    engine::Sprite* title = picture("jinshuFont.png");
    title->setScale(1.7f);
    title->setPosition(caption->getPositionX(), infoPanel->getPositionY() - 0.4f * sizeOf(infoPanel).height);
    scrollView->addChild(title, 0, 0);

    // Index 0 means the piece has no equipment skill: the block is still drawn, with a grey icon
    // under a lock, an empty name, level 0 and no glow.
    const bool hasSkill = equipSkillIndex != 0;
    std::string name;
    std::string icon = "skillBg.png";
    if (hasSkill) {
        icon = "equipSkill_" + std::to_string(statics()->getCardJsonByInt(7, equipSkillIndex, "type")) + ".png";
        name = statics()->getCardJsonByString(7, equipSkillIndex, "name");
        // The skill level is not stored as such; it is worked out from the experience held in the
        // player's own entry for this thing, found by thingId and not by the static index.
        const Json::Value& owned =
            member(member(ReturnBaseData::instance()->readBaseDataJson(), "propsListJson"), std::to_string(thingId));
        equipSkillLevel = ReturnEquipSkillData::getSkillLevelWithExp(intAt(owned, "props_skillExp"));
    }
    equipSkillIcon =
        TMButton::buttonWithSpriteName(icon, 0, this, engine::selector(&ScreenThings::equipSkillDetail), 0.9f);
    equipSkillIcon->setName("equipSkillIcon");
    const engine::Size is = sizeOf(equipSkillIcon);
    equipSkillIcon->setPosition(w / 2 - is.width + 17,
                                title->getPositionY() - sizeOf(title).height / 2 - is.height / 2 - 10);
    equipSkillIcon->setScale(1.2f);
    // This flag is separate from having a skill: a piece without one stays touchable unless the
    // flag is set.
    if (equipSkillLocked) equipSkillIcon->setTouchEnabled(false);
    if (!hasSkill) {
        equipSkillIcon->setColor(engine::Color3B(100, 100, 100));
        engine::Sprite* lock = frame("squadLockIcon.png");
        // The lock is a child of the icon, so half the icon's size centres it, and it follows the
        // icon's scale.
        lock->setPosition(is.width / 2, is.height / 2);
        equipSkillIcon->addChild(lock);
    }
    scrollView->addChild(equipSkillIcon, 3, 0);
    const engine::Vec2 at = equipSkillIcon->getPosition();

    engine::Sprite* levelBg = picture("squadCellBg03.png");
    levelBg->setScale(0.65f);
    levelBg->setPosition(at.x + 5, at.y - is.height / 2 - 8);
    scrollView->addChild(levelBg, 2, 0);
    engine::Sprite* lv = frame("common_icon_lv.png");
    lv->setScale(0.85f);
    lv->setPosition(at.x + 15, levelBg->getPositionY() + 3);
    scrollView->addChild(lv, 2, 0);
    engine::LabelBMFont* level = engine::LabelBMFont::create(std::to_string(equipSkillLevel), "buld_qianhuangsezi.fnt");
    level->setName("equipSkillLevel");
    level->setScale(0.65f);
    level->setPosition(lv->getPositionX() + sizeOf(lv).width / 2 + 10, lv->getPositionY() - 3);
    scrollView->addChild(level, 2, 0);

    engine::Sprite* plate = picture("xlw_mo.png");
    plate->setRotation(90);
    plate->setPosition(at.x, at.y - is.height / 2 + 35);
    scrollView->addChild(plate, 3, 0);
    engine::LabelTTF* label = stroked(name, 10, kWhite, 1);
    label->setName("equipSkillName");
    label->setPosition(plate->getPosition());
    // As in namePlate, the plate is rotated and its height limits the text.
    fitWidth(label, sizeOf(plate).height * 1.2f);
    scrollView->addChild(label, 3, 0);

    if (hasSkill) {
        BoFlash* glow = glowAt(engine::Vec2(at.x + 0.6f * is.width, at.y + 0.6f * is.height));
        glow->setName("equipSkillGlow");
        glow->setScale(1.2f);
        scrollView->addChild(glow, 3, 0);
    }
    engine::Sprite* separator = picture("publicBgEffect.png");
    const engine::Size ss = sizeOf(separator);
    separator->setPosition(w / 2 - ss.width / 2, levelBg->getPositionY() - sizeOf(levelBg).height - ss.height + 13);
    scrollView->addChild(separator, 0, 0);
    // A fixed amount, not the measured height of what was drawn; gemLinkBlock lowers its panel by
    // it.
    return 100;
}

float ScreenThings::gemLinkBlock(float skillBlockHeight) {
    // The slots, the woken flag and the hidden values are reset before any return, so a thing
    // without a hidden attribute leaves none of them from an earlier build.
    for (KTGemSlotView*& slot : gemSlots) slot = nullptr;
    gemSlotsActivated = false;
    hiddenTip = hiddenValue = 0;
    const float faceY = face ? face->getPositionY() : 0;
    // Read from the item itself, whereas the star steps and the suited heroes follow the item's
    // pid.
    const Json::Value& hidden = member(statics()->getItemJson(staticIndex), "hideProperty");
    // The block needs an owned thing and exactly three hidden values, one for each possible
    // attribute.
    if (thing.isNull() || !hidden.isArray() || hidden.size() != 3) return faceY - 140;
    const float w = GameLayer::instance()->winSize.width;

    engine::Sprite* panel = picture("publicEffect03.png");
    scrollView->addChild(panel, 0, 0);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // With the face at 600 and a skill block of 100 the panel is centred at 600 - 210 - 100 = 290,
    // and the method returns 290 - 110 = 180 for the next section.
    panel->setPosition(w / 2, faceY - 210 - skillBlockHeight);
    const engine::Vec2 at = panel->getPosition();
    const engine::Size ps = sizeOf(panel);
    engine::Sprite* link = frame("baoshilian.png");
    link->setPosition(ps.width / 2, ps.height / 2 - 10);
    panel->addChild(link);

    // An equipment piece without slots counts as woken; slots past its own do not count.
    const Json::Value& colours = member(thing, "props_slot");
    const int n = kt::json::size(colours);
    // In both arrays -1 means nothing there: no such slot for the colour, no gem for the index.
    // With colours 1 and 3 and a gem only in the first slot, slotColour becomes 1, 3, -1, -1 and
    // the link is not woken.
    int slotColour[4], slotGem[4];
    bool activated = true;
    for (int i = 0; i < 4; ++i) {
        slotColour[i] = slotGem[i] = -1;
        if (i >= n) continue;
        slotColour[i] = kt::json::toInt(element(colours, i));
        const Json::Value& gem = ReturnBaseData::instance()->getGemByEquipPos(thingId, i);
        // An answer that is not an object means an empty slot, and a single one is enough to keep
        // the link asleep. The loop still goes on, because the remaining slots have to be drawn.
        if (!gem.isObject()) {
            activated = false;
            continue;
        }
        slotGem[i] = intAt(gem, "gem_index");
        // A gem can suit several colours, so the slot's colour is searched for in the gem's list
        // instead of being compared with one value.
        const std::vector<int> suits = KTStatic::getGemActivationColor(slotGem[i]);
        if (std::find(suits.begin(), suits.end(), slotColour[i]) == suits.end()) activated = false;
    }
    gemSlotsActivated = activated;

    static const char* const kOn[] = {"bs_jihuogong.png", "bs_jihuofang.png", "bs_jihuoshu.png"};
    static const char* const kOff[] = {"bs_weijihuogong.png", "bs_weijihuofang.png", "bs_weijihuoshu.png"};
    // The first positive value among the first two wins, else the third is taken unchecked. Values
    // 0, 12, 0 give which 1, hiddenValue 12 and tip 50428.
    int which = 2;
    if (kt::json::toInt(hidden[0]) > 0) which = 0;
    else if (kt::json::toInt(hidden[1]) > 0) which = 1;
    hiddenValue = kt::json::toInt(hidden[which]);
    hiddenTip = 50427 + which;
    std::string text = statics()->getTipByID(hiddenTip);
    // This edits the template before hiddenValue is filled in by the label, so a 9 within the
    // value itself is left alone.
    replaceAll(text, "9", "14");

    engine::Sprite* attribute = picture(activated ? kOn[which] : kOff[which]);
    attribute->setName("hiddenAttribute");
    if (activated) {
        // Ring, attribute and halo share one z order, so the order of the addChild calls decides
        // the stacking: the ring lies under the attribute and the halo over it.
        BoFlash* ring = BoFlash::create("zbxq_guangquan02");
        ring->setPosition(at);
        ring->playTo("play");
        scrollView->addChild(ring, 0, 0);
        ring->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        scrollView->addChild(attribute, 0, 0);
        attribute->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        attribute->setPosition(at);
        // One cycle lasts 4 seconds: 5 down in 1, 10 up in 2, 5 back in 1, so the speed is even.
        // It ends where it began, and the moves are to absolute points, so repeating adds neither
        // a jump nor a drift.
        attribute->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveTo::create(1, at + engine::Vec2(0, -5)), engine::MoveTo::create(2, at + engine::Vec2(0, 5)),
             engine::MoveTo::create(1, at)})));
        BoFlash* halo = BoFlash::create("zbxq_guangquan01");
        halo->setPosition(at);
        halo->playTo("play");
        scrollView->addChild(halo, 0, 0);
        // The holder stays at the origin, so the sparks can use list coordinates, and its z order
        // of 10 lifts them over the rest of the block.
        engine::Node* holder = engine::Node::create();
        engine::ParticleSystem* sparks = engine::ParticleSystem::create("dakuang.plist");
        sparks->setName("dakuang.plist");
        sparks->setBlendAdditive(false);
        sparks->setPosition(w / 2, at.y - 80);
        holder->addChild(sparks);
        scrollView->addChild(holder, 10, 0);
    } else {
        engine::Sprite* dim = picture("bs_weijihuodin.png");
        scrollView->addChild(dim, 0, 0);
        dim->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        dim->setPosition(at);
        scrollView->addChild(attribute, 0, 0);
        attribute->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        attribute->setPosition(at);
    }
    engine::Sprite* strip = frame("yicangshuxingdi.png");
    scrollView->addChild(strip, 0, 0);
    strip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    strip->setPosition(w / 2, at.y - 80);
    strip->setScaleY(0.85f);

    // The template carries its colours as words in the text, so the sleeping state needs this swap
    // as well as the white base colour passed below.
    if (!activated) replaceAll(text, "ORANGE", "GREEN");
    TMComplexLabel* words = TMComplexLabel::labelTTFWithText(text, kFont, 14, w, activated ? kWhite : kOrange, "normal",
                                                             0, {std::to_string(hiddenValue)});
    words->setName("hiddenText");
    // The label's width is taken as the sum of its pieces. If it exceeds 90% of the strip it is
    // squeezed: 300 wide with a limit of 270 gives scale 0.9, and the start moves left of the
    // middle by 300 * 0.9 / 2 = 135.
    float wide = 0;
    for (engine::Node* piece : words->getChildren()) wide += sizeOf(piece).width;
    const float limit = 0.9f * sizeOf(strip).width;
    const float scale = wide > limit ? limit / wide : 1;
    words->setScaleX(scale);
    scrollView->addChild(words, 0, 0);
    words->setPosition(w / 2 - wide * scale / 2, at.y - 88);

    // Slot order is upper left, upper right, lower left, lower right, measured from the panel's
    // centre.
    static const engine::Vec2 kSlotOffsets[] = {{-100, 50}, {100, 50}, {-100, -50}, {100, -50}};
    for (int i = 0; i < 4; ++i) {
        // Four views are made whatever the piece has; a slot it lacks is initialised with colour
        // -1 and shown empty.
        KTGemSlotView* slot = KTGemSlotView::create();
        slot->initSlot(slotColour[i]);
        if (slotGem[i] == -1) slot->emptyForThing();
        else slot->setImage(slotGem[i]);
        slot->setName("gemSlot" + std::to_string(i));
        slot->setPosition(at + kSlotOffsets[i]);
        scrollView->addChild(slot, 2, 0);
        gemSlots[i] = slot;
    }
    // One touch area serves the whole block, so onSlotButtonDown is not told by this control which
    // slot was meant.
    TMTouchableSpriteSimple* area = TMTouchableSpriteSimple::touchableLayerWithSize(
        engine::Size(260, 160), 0, this, engine::selector(&ScreenThings::onSlotButtonDown));
    area->setName("gemSlotArea");
    area->setPosition(30, at.y - ps.height / 2 + 15);
    scrollView->addChild(area, 0, 0);
    return at.y - 110;
}

// Adds a heading with a separator under it and returns the separator, because the callers measure
// their content from that line. The heading is placed left of the face, and a missing face counts
// as position and width 0.
engine::Sprite* ScreenThings::sectionTitle(const char* title, float y) {
    const float w = GameLayer::instance()->winSize.width;
    const float faceX = face ? face->getPositionX() : 0;
    // The cast is unchecked, so face must be a PageOfCard whenever it is set.
    const float faceW = face ? sizeOf(static_cast<PageOfCard*>(face)->frame).width : 0;
    engine::Sprite* heading = picture(title);
    heading->setPosition(faceX - faceW - 30, y);
    scrollView->addChild(heading, 0, 0);
    engine::Sprite* separator = picture("publicBgEffect.png");
    const engine::Size ss = sizeOf(separator);
    separator->setPosition(w / 2 - ss.width / 2, heading->getPositionY() - sizeOf(heading).height - ss.height + 10);
    scrollView->addChild(separator, 0, 0);
    return separator;
}

float ScreenThings::starStepBlock(float cursorY) {
    const int effectIndex = effectIndexOf(staticIndex);
    const Json::Value& steps = member(statics()->getItemJson(effectIndex), "starStepEffect");
    // Without star steps no heading is drawn and the cursor goes back unchanged, so the next
    // section moves up into this place.
    if (!steps.isArray() || steps.empty()) return cursorY;
    const float w = GameLayer::instance()->winSize.width;
    engine::Sprite* separator = sectionTitle("kejicangmingcang.png", cursorY);
    const engine::Size ss = sizeOf(separator);
    // The cursor restarts from the separator and loses its fraction. With the separator at 300 and
    // 20 high it becomes 390; three lines with labels 14 high then take 2 * 14 each and leave 306.
    cursorY = static_cast<float>(static_cast<int>(separator->getPositionY() - ss.height / 2 + 100));

    // A thing the player does not own has thingId 0 and counts as having reached no step.
    const int stepsReached = thingId != 0 ? intAt(ReturnBaseData::instance()->getCardJson(0, thingId), "starStep") : 0;
    for (int n = 0; n < kt::json::size(steps); ++n) {
        const Json::Value& entry = element(steps, n);
        const int type = kt::json::toInt(element(entry, 0));
        engine::Sprite* icon = picture("kp_" + std::to_string(n + 1) + ".png");
        const float ih = sizeOf(icon).height;
        // Lines are spaced by 1.6 icon heights after a first gap of 1.2: icons 20 high lie 24, 56
        // and 88 below the starting point.
        icon->setPosition(0.08f * w, separator->getPositionY() + 0.8f * ss.height - 1.2f * ih - 1.6f * n * ih);
        scrollView->addChild(icon, 0, 0);
        const bool reached = n < stepsReached;
        const std::string head = statics()->getTipByID(type == 2 ? 50794 : 50795);
        // An entry is a type followed by two values, the form stepGain expects.
        const std::string gain = stepGain(type, kt::json::toInt(element(entry, 1)), kt::json::toInt(element(entry, 2)));
        engine::LabelTTF* first = stroked(head, 12, reached ? kOrange : kGrey, reached ? 1 : 0);
        first->setName("starStep" + std::to_string(n) + "a");
        first->setPosition(icon->getPositionX() + 1.5f * sizeOf(icon).width, icon->getPositionY());
        scrollView->addChild(first, 0, 0);
        engine::LabelTTF* second = stroked(gain, 12, reached ? kOrange : kGrey, reached ? 1 : 0);
        second->setName("starStep" + std::to_string(n) + "b");
        // The second text starts from the width of the first, so the first has to be created and
        // placed before it.
        second->setPosition(first->getPositionX() + sizeOf(first).width, first->getPositionY());
        scrollView->addChild(second, 0, 0);
        cursorY -= 2 * sizeOf(first).height;
    }
    return cursorY;
}

void ScreenThings::relatedHeroes(float cursorY) {
    const float w = GameLayer::instance()->winSize.width;
    engine::Sprite* separator = sectionTitle("string_1.png", cursorY);

    const int effectIndex = effectIndexOf(staticIndex);
    // Looked up under the thing's kind but with the redirected index, so a piece with a pid shows
    // the heroes of that other item. If the list is not an array, only the heading remains.
    const Json::Value& heroes = statics()->getCardJsonByJson(kind, effectIndex, "para3");
    float lowest = separator->getPositionY();
    const int count = heroes.isArray() ? kt::json::size(heroes) : 0;
    for (int i = 0; i < count; ++i) {
        const int hero = kt::json::toInt(element(heroes, i));
        PageOfCard* card = PageOfCard::create(2, 2, Json::Value(), true, hero, false, 0, -2, true, false, -1, 0);
        // A card that cannot be made is skipped, but positions come from i, so its cell stays
        // empty and the others do not move up.
        if (!card) continue;
        card->setName("relatedHero" + std::to_string(i));
        const engine::Size fs = card->frame ? sizeOf(card->frame) : sizeOf(card);
        // Four cards to a row: i % 4 is the column and i / 4, an integer division, the row. Hero 5
        // lands in column 1 of row 1, which is 1.3 frame widths to the right and 1.5 frame heights
        // down from hero 0.
        card->setPosition(w / 2 - fs.width / 2 - 1.5f * fs.width + 1.3f * (i % 4) * fs.width,
                          separator->getPositionY() + fs.height / 2 - 1.5f * (i / 4) * fs.height);
        scrollView->addChild(card, 0, 0);
        engine::Sprite* plate = frame("setSquadNameBg.png");
        const engine::Size pl = sizeOf(plate);
        // Name plates advance by their own width, not by the card's, but take their height from
        // the card above them.
        plate->setPosition(w / 2 - pl.width / 2 - 1.5f * pl.width + (i % 4) * pl.width,
                           card->getPositionY() - 0.8f * fs.height);
        engine::LabelTTF* name = stroked(kt::json::stringAt(statics()->getHeroJson(hero), "name"), 12, kWhite, 1);
        name->setName("name");
        name->setPosition(pl.width / 2, pl.height / 2);
        plate->addChild(name);
        plate->setName("relatedName" + std::to_string(i));
        scrollView->addChild(plate, 0, 0);
        // Rows only go down, so the last plate placed is also the lowest; with no heroes the
        // separator's height stands in.
        lowest = plate->getPositionY();
    }
    // The length runs from the top bar to 10 short of the lowest plate's position: 700 and -150
    // give 840.
    setScrollLength(topBarLower_ - lowest - 10);
}

// ---- hero cards ------------------------------------------------------------------------------

void ScreenThings::buildHeroSections() {
    // Draws from top to bottom: skill icons, sage art, then the combination panels. Positions hang
    // on caption and infoPanel, so both must have been placed before this runs.
    const float w = GameLayer::instance()->winSize.width;
    engine::Sprite* title = picture("renshu.png");
    title->setScale(1.7f);
    title->setPosition(caption->getPositionX(), infoPanel->getPositionY() - 0.4f * sizeOf(infoPanel).height);
    scrollView->addChild(title, 0, 0);

    const int style = intAt(thing, "card_style");
    // Sage art needs an owned card of style -1 or -3 with more than 5 stars and a star step of
    // exactly 2.
    const bool sageArt =
        !thing.isNull() && (style == -1 || style == -3) && thingStar > 5 && intAt(thing, "starStep") == 2;
    // With a third icon in the row, the two skills move 50 to the left to make room for it.
    const float shift = sageArt ? 50 : 0;
    // Loaded only for its size, which sets the spacing of the icons; the second place is two
    // widths to the right of the first.
    const engine::Size place = sizeOf(engine::Sprite::create("thing_skillBg.png"));
    const engine::Vec2 places[2] = {
        {title->getPositionX() + 1.5f * place.width - shift, title->getPositionY() - place.height / 2},
        {title->getPositionX() + 1.5f * place.width - shift + 2 * place.width,
         title->getPositionY() - place.height / 2}};

    engine::Sprite* block = picture("thing_zuhejinengdi.png");
    const engine::Size bs = sizeOf(block);
    block->setPosition(w / 2 - bs.width / 2, places[0].y - bs.height - place.height);
    scrollView->addChild(block, 0, 0);
    engine::Sprite* blockTitle = picture("thing_zuhejineng.png");
    blockTitle->setPosition(block->getPositionX() + 0.4f * sizeOf(blockTitle).width,
                            block->getPositionY() + 0.9f * bs.height);
    scrollView->addChild(blockTitle, 0, 0);

    // A skill the card was never given is its hero's; only the copy learns it.
    const Json::Value& hero = statics()->getHeroJson(thingId != 0 ? intAt(thing, "card_index") : staticIndex);
    activeSkillFlags = 0;
    // The keys are offset by one: skill0 and skill1 of the card match skill1 and skill2 of the
    // hero record. A card with skill0 at 0 whose hero has skill1 at 305 therefore gets 305.
    // Without an owned card the hero's skills are shown and no activity flag is set.
    if (thingId != 0) {
        skill1Id = intAt(thing, "skill0");
        skill2Id = intAt(thing, "skill1");
        if (skill1Id == 0) thing["skill0"] = skill1Id = intAt(hero, "skill1");
        if (skill2Id == 0) thing["skill1"] = skill2Id = intAt(hero, "skill2");
        activeSkillFlags = intAt(thing, "activeSkills");
    } else {
        skill1Id = intAt(hero, "skill1");
        skill2Id = intAt(hero, "skill2");
    }

    // Icons start hidden, and the loop below shows only those whose skill id is not 0. The picture
    // is chosen by the skill's type, so skills of one type look alike and are told apart by their
    // name plates.
    auto icon = [&](int skill, void (ScreenThings::*handler)(engine::Object*), const std::string& name) {
        const std::string pictureName =
            "buff_" + std::to_string(statics()->getCardJsonByInt(7, skill, "type")) + ".png";
        engine::MenuItem* item =
            MyMenuItemSprite::create(pictureName.c_str(), pictureName.c_str(), this, engine::selector(handler));
        item->setName(name);
        item->setVisible(false);
        return item;
    };
    skill1Icon = icon(skill1Id, &ScreenThings::skillIconButt01Down, "skillIcon0");
    skill2Icon = icon(skill2Id, &ScreenThings::skillIconButt02Down, "skillIcon1");
    skill1Icon->setPosition(places[0]);
    skill2Icon->setPosition(places[1]);
    skillIconMenu = engine::Menu::create({skill1Icon, skill2Icon});

    // Cleared first, so that a card without sage art does not keep the item of an earlier build.
    sageArtItem = nullptr;
    if (sageArt) {
        sageArtItem = MyMenuItemSprite::create("magic_default.png", "magic_default.png", this,
                                               engine::selector(&ScreenThings::magicButtDown));
        sageArtItem->setName("sageArt");
        const engine::Size ms = sizeOf(sageArtItem);
        sageArtItem->setPosition(places[1].x + 2 * ms.width, places[1].y);
        const int level = ReturnBaseData::instance()->getCardMagicLevel(thing);
        engine::Sprite* mark = picture("skillMark_" + std::to_string(level) + ".png");
        mark->setName("sageArtMark");
        mark->setPosition(sageArtItem->getPositionX() + 0.1f * ms.width,
                          sageArtItem->getPositionY() - 0.45f * ms.height);
        scrollView->addChild(mark, 3, 0);
        // Below level 1 the art is shown in grey without a glow, but it is still added to the
        // menu.
        if (level < 1) {
            sageArtItem->setColor(kGrey);
        } else {
            BoFlash* glow = glowAt(sageArtItem->getPosition());
            glow->setName("sageArtGlow");
            scrollView->addChild(glow, 3, 0);
        }
        namePlate(sageArtItem, statics()->getTipByID(50845), 0);
        skillIconMenu->addChild(sageArtItem);
    }
    // With the menu at the origin, item positions are also list positions. The marks, locks and
    // glows rely on this, as they are added to the list and not to the menu.
    skillIconMenu->setPosition(0, 0);
    skillIconMenu->setTouchPriority(0);
    scrollView->addChild(skillIconMenu, 0, 0);

    const Json::Value& limits = member(statics()->getConfigJson("skill"), "levelLimit");
    engine::MenuItem* icons[2] = {skill1Icon, skill2Icon};
    const int ids[2] = {skill1Id, skill2Id};
    for (int i = 0; i < 2; ++i) {
        // A hero may lack a skill; its icon then stays hidden and gets no name, mark, lock or
        // glow.
        if (ids[i] == 0) continue;
        engine::MenuItem* item = icons[i];
        const engine::Size is = sizeOf(item);
        // Each skill has its own minimum level: with limits 10 and 30, a card of level 20 has only
        // the second one locked. Locking adds a picture and darkens the icon; it does not disable
        // the menu item here.
        if (thingLevel < kt::json::toInt(element(limits, i))) {
            engine::Sprite* lock = picture("squadLockIcon.png");
            lock->setName("skillLock" + std::to_string(i));
            lock->setPosition(item->getPositionX() - sizeOf(lock).width / 2,
                              item->getPositionY() - sizeOf(lock).height / 2);
            scrollView->addChild(lock, 0, 0);
            item->setColor(kDarkGrey);
        }
        item->setVisible(true);
        // This has to come before the name label is stored, because it creates the child called
        // "name" that is looked up next.
        namePlate(item, statics()->getCardJsonByString(7, ids[i], "name"), 0);
        (i == 0 ? skill1NameLabel : skill2NameLabel) = item->getChildByName("name");
        engine::Sprite* mark =
            picture("skillMark_" + std::to_string(intAt(statics()->getSkillMeta(ids[i]), "level")) + ".png");
        mark->setName("skillMark" + std::to_string(i));
        mark->setPosition(item->getPositionX() + 0.1f * is.width, item->getPositionY() - 0.45f * is.height);
        scrollView->addChild(mark, 0, 0);
        (i == 0 ? skill1Mark : skill2Mark) = mark;
        // Bit 0 stands for the first skill and bit 1 for the second, so flags of 2 light only the
        // second and 3 lights both.
        if (activeSkillFlags & (1 << i)) {
            BoFlash* glow = glowAt(places[i]);
            glow->setName("skillGlow" + std::to_string(i));
            scrollView->addChild(glow, 0, 0);
        }
    }

    // Only the number of names is used here; each panel gets its index and this screen to fill
    // itself from.
    const int panels = static_cast<int>(getHeroSkillsNameJson().size());
    // The picture is loaded only for its height, which is the step between panels; it does not
    // join the list.
    engine::RefPtr<engine::Sprite> measure(engine::Sprite::create("thing_zuhejinengmiaoshudi.png"));
    const float panelHeight = sizeOf(measure.get()).height;
    float lastY = 0;
    for (int i = 0; i < panels; ++i) {
        ThingSkillDescribe* panel = ThingSkillDescribe::create();
        panel->initThingSkillDescribe(i, this);
        panel->setName("combination" + std::to_string(i));
        // Panels go down from just above the middle of the block: with the block at 100 and 200
        // high, panels 90 high are placed at 210, 120 and 30.
        lastY = block->getPositionY() + 0.55f * bs.height - i * panelHeight;
        panel->setPosition(w / 2, lastY);
        scrollView->addChild(panel, 0, 0);
    }
    // The length reaches down to the last panel's position: a top bar at 700 and a last panel at
    // 30 give 670. Without panels lastY stays 0 and the length equals topBarLower_.
    setScrollLength(topBarLower_ - lastY);
}
