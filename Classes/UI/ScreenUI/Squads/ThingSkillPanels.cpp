/*
 * Builds two panels that explain skills: a strip for one combination skill of a hero, and a popup
 * for one skill of a card. Both come out of create() empty and get their content from a separate
 * init call, which has to follow. The strip picks a text template by the skill's kind, colours it
 * by whether the skill is active in the current squad, and takes the texts for its gaps from
 * fillsOf. The popup is laid out outwards from its background, and its buttons and outside touches
 * all end in closeThingSkillIntroduce.
 */
#include "Classes/UI/ScreenUI/Squads/ThingSkillPanels.h"

#include <algorithm>

#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/ScreenUI/Squads/SkillDescription.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "engine/Actions.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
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

KTStatic* statics() { return KTStatic::shared(); }

std::string tip(int id) { return statics()->getTipByID(id); }

// The first tip for 0, the second for 1, nothing otherwise.
std::string choice(int value, int first, int second) {
    // Any other value gives an empty string, which still takes its place among the fills, so the
    // texts after it don't shift; a missing bonus phrase cuts the list instead.
    return value == 0 ? tip(first) : value == 1 ? tip(second) : std::string();
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // word isn't replaced again: "a" to "aa" turns "aba" into "aabaa" and stops. The searched word
    // must not be empty, or the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

// ---- ThingSkillDescribe ----------------------------------------------------------------------

ThingSkillDescribe* ThingSkillDescribe::create() {
    auto* panel = new ThingSkillDescribe();
    panel->init();
    panel->autorelease();
    return panel;
}

// Words a bonus pair of which exactly one value is set: (0, 15) gives tip 51213 filled with "15",
// (15, 0) gives tip 51214 with the same number. Two zeros or two set values give no phrase, and
// only the zeros are logged.
std::optional<std::string> ThingSkillDescribe::getTwoOfa(int a, int b) {
    if (a == 0 && b != 0) return TMStringFromFormat(tip(51213), {std::to_string(b)});
    if (a != 0 && b == 0) return TMStringFromFormat(tip(51214), {std::to_string(a)});
    // A pair of zeros is a fault of the hero table, not the player's business.
    if (a == 0) engine::log("hero.json: a combination skill with no bonus");
    return std::nullopt;
}

// A skill entry holds its name at 0, the condition numbers at 1, led by the kind, and the bonus
// numbers at 2. The texts returned must stand in the order of the gaps in that kind's template. A
// new kind needs a case here and a wider range check in initThingSkillDescribe.
std::vector<std::string> ThingSkillDescribe::fillsOf(int heroId, int index) {
    const Json::Value& hero = statics()->getHeroJson(heroId);
    const Json::Value& entry = element(member(hero, "skill0"), index);
    const Json::Value& c = element(entry, 1);
    const Json::Value& bonus = element(entry, 2);
    auto n = [&](int i) { return kt::json::toInt(element(c, i)); };
    auto b = [&](int i) { return kt::json::toInt(element(bonus, i)); };
    const int kind = n(0);
    const std::string heroName = kt::json::stringAt(hero, "name");
    std::string names;
    // Starts at 1 because position 0 is the kind. Kind 9 nests an array at each position and its
    // first element is the id, so [9, [101, 5], [102, 5]] yields the names of 101 and 102, each in
    // angle brackets with nothing between them.
    for (int u = 1; u < kt::json::size(c); ++u) {
        const int id = kind == 9 ? kt::json::toInt(element(element(c, u), 0)) : n(u);
        names += "<" + statics()->getIndexName(id) + ">";
    }
    // Read by kind 5 alone; for the other kinds position 1 has another meaning and this text goes
    // unused.
    const std::string force = kt::json::toString(element(statics()->getGameBaseJson("heroCardForces"), n(1)));
    // Each item: a text, or a bonus phrase that may be missing and then ends the list.
    std::vector<std::optional<std::string>> items;
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 9: items = {names, getTwoOfa(b(0), b(1))}; break;
    case 3:
        items = {choice(n(3), 51211, 51212), std::to_string(n(2)), choice(n(1), 51215, 51216), getTwoOfa(b(0), b(1))};
        break;
    // The condition numbers are read from last to first: [4, 2, 1, 3, 0] gives tip 51211, "3", tip
    // 51212, "2" and then the bonus.
    case 4:
        items = {choice(n(4), 51211, 51212), std::to_string(n(3)), choice(n(2), 51211, 51212), std::to_string(n(1)),
                 getTwoOfa(b(0), b(1))};
        break;
    case 5: items = {force, heroName, getTwoOfa(b(0), b(1)), force, getTwoOfa(b(2), b(3))}; break;
    // One number picks both phrases, so they always match: 0 takes tips 51198 and 51217, 1 takes
    // 51197 and 51218.
    case 6:
        items = {std::to_string(n(3)), choice(n(2), 51198, 51197), heroName, choice(n(2), 51217, 51218), heroName,
                 getTwoOfa(b(0), b(1))};
        break;
    case 7: items = {std::to_string(n(1)), getTwoOfa(b(0), b(1))}; break;
    case 8: items = {choice(n(2), 51211, 51212), std::to_string(n(1)), heroName, getTwoOfa(b(0), b(1))}; break;
    default: break;
    }
    std::vector<std::string> fills;
    for (auto& item : items) {
        // Stops instead of skipping, so no later text slides into an earlier gap. Kind 5 with
        // bonuses 0, 10, 0, 0 returns four texts: force, hero name, the phrase for 10 and force
        // again.
        if (!item) break;
        fills.push_back(*item);
    }
    return fills;
}

void ThingSkillDescribe::initThingSkillDescribe(int index, const ScreenThings* detail) {
    const float w = GameLayer::instance()->winSize.width;
    const int heroId = detail ? detail->staticIndex : 0;
    const Json::Value& entry = element(member(statics()->getHeroJson(heroId), "skill0"), index);
    const int kind = kt::json::toInt(element(element(entry, 1), 0));
    engine::Sprite* back = engine::Sprite::create("thing_zuhejinengmiaoshudi.png");
    addChild(back);
    const engine::Size bs = back->getContentSize();
    std::string tmpl = kt::json::toString(element(statics()->table(KTTable::BaseSkillDesc), kind));
    // All marks go to grey first, and an active skill then turns every grey one orange, so the
    // template ends up in one state whatever mix of the two words it came with.
    replaceAll(tmpl, "ORANGE", "GRAY");
    active = false;
    if (detail && detail->caller != 0 && detail->squadPos > 0) {
        const ReturnBaseData* record = ReturnBaseData::instance();
        const std::string key = "card_pos" + std::to_string(record->getCurrentSquad());
        // The card counts only if its position in the current squad is above 0, read for squad 2
        // from "card_pos2"; otherwise 0 is handed to both checks below. Either check is enough to
        // light the skill.
        const int inSquad = record->getCardData(2, "card_id", detail->thingId, key.c_str()) > 0 ? detail->thingId : 0;
        active = record->isArmedHeroSkillActivated(inSquad, index) || record->isTeamHeroSkillActivated(inSquad, index);
    }
    if (active) replaceAll(tmpl, "GRAY", "ORANGE");
    engine::Sprite* plate = engine::Sprite::create("squadCellBg03.png");
    const engine::Size ps = plate->getContentSize();
    // The back picture stays at the layer's origin, so offsets run from there. With a 300 by 80
    // back and a 100 by 20 plate, the plate lands at (-90, 30) and the text below starts at (-40,
    // 22).
    plate->setPosition(back->getPositionX() - bs.width / 2 + 0.6f * ps.width,
                       back->getPositionY() + bs.height / 2 - ps.height / 2);
    addChild(plate);
    engine::LabelTTF* name = BoFont::createStroke(kt::json::toString(element(entry, 0)).c_str(), kFont, 12,
                                                  active ? kOrange : kWhite, 1, kBlack);
    const float nameW = name->getContentSize().width;
    // Long names are squeezed in width only, to 1.1 plate widths: on a 100 wide plate a 220 wide
    // name gets scale 0.5, while one of 110 or less keeps its shape.
    name->setScaleX(nameW > 1.1f * ps.width && nameW > 0 ? 1.1f * ps.width / nameW : 1.f);
    name->setPosition(plate->getPositionX() - 5, plate->getPositionY());
    name->setName("name");
    addChild(name);
    // fillsOf has no texts for a kind outside this range, so the strip then shows just its name.
    if (kind < 0 || kind > 9) return;
    // Has to run before the fills go in: a 9 inside a bonus number or a name must stay as it is.
    // The 12 equals the font size given to the label.
    replaceAll(tmpl, "9", "12");
    const std::vector<std::string> fills = fillsOf(heroId, index);
    TMComplexLabel* text = TMComplexLabel::labelTTFWithText(tmpl, kFont, 12, 0.6f * w, kBlack, "normal", 0, fills);
    if (!text) return;
    text->setAnchorPoint(engine::Vec2(0, 1));
    text->setPosition(plate->getPositionX() + ps.width / 2, plate->getPositionY() - 0.4f * ps.height);
    text->setName("text");
    addChild(text);
}

// ---- ThingSkillIntroduce ---------------------------------------------------------------------

ThingSkillIntroduce* ThingSkillIntroduce::create() {
    auto* popup = new ThingSkillIntroduce();
    popup->init();
    popup->autorelease();
    return popup;
}

void ThingSkillIntroduce::initThingSkillIntroduce(int slot, int cardLevel, int skillId) {
    const engine::Size w = GameLayer::instance()->winSize;
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // Grows from nothing to full size in 0.2 seconds, then swells to 1.1 and settles within
    // another 0.2.
    setScale(0);
    runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.0f), engine::ScaleTo::create(0.1f, 1.1f),
                                        engine::ScaleTo::create(0.1f, 1.0f)}));
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), w.width, w.height);
    // The dim layer starts opaque, waits for the popup to reach full size and then fades to 150,
    // letting the screen behind show through.
    dim->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    addChild(dim, -1);
    background = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    background->setPosition(w.width / 2, w.height / 2);
    addChild(background);
    const engine::Size bs = background->getContentSize();
    TMButton* back = TMButton::buttonWithSpriteName(
        "backButt.png", 0, this, engine::selector(&ThingSkillIntroduce::closeThingSkillIntroduce), 0.9f);
    back->setPosition(background->getPositionX() + bs.width / 2 - 0.9f * back->getContentSize().width,
                      background->getPositionY() + bs.height / 2 - 0.9f * back->getContentSize().height);
    addChild(back, 1);
    engine::Sprite* icon =
        engine::Sprite::create("buff_" + std::to_string(statics()->getCardJsonByInt(7, skillId, "type")) + ".png");
    const engine::Size is = icon->getContentSize();
    icon->setPosition(w.width / 2 - 1.5f * is.width, background->getPositionY() + 0.35f * bs.height);
    addChild(icon, 1);
    engine::Sprite* grade = engine::Sprite::create(
        "skillMark_" + std::to_string(intAt(statics()->getSkillMeta(skillId), "level")) + ".png");
    grade->setPosition(icon->getPositionX() + 0.19f * is.width, icon->getPositionY() - 0.32f * is.height);
    addChild(grade, 1);
    // The limit depends on the skill's slot, not on the skill. With a limit of 20, a level 19 card
    // gets the lock, a grey icon and "Lv:20"; at level 20 the skill counts as open.
    const int limit = kt::json::toInt(element(member(statics()->getConfigJson("skill"), "levelLimit"), slot));
    float lineX = background->getPositionX() + 2 * 30;
    if (cardLevel < limit) {
        engine::Sprite* lock = engine::Sprite::create("squadLockIcon.png");
        lock->setPosition(icon->getPosition());
        lock->setName("lock");
        addChild(lock, 2);
        icon->setColor(engine::Color3B(110, 110, 110));
        engine::LabelTTF* lv = BoFont::createStroke("Lv:", kFont, 14.4f, engine::Color3B(0, 255, 0), 1, kBlack);
        lv->setPosition(background->getPositionX() + 2 * lv->getContentSize().width, icon->getPositionY());
        addChild(lv, 1);
        // Starts the number at the right edge of "Lv:"; this works because the label below is
        // anchored at its left edge.
        lineX = lv->getPositionX() + lv->getContentSize().width / 2;
    }
    const std::string line = cardLevel < limit ? std::to_string(limit) : "已开启";
    engine::LabelTTF* level = BoFont::createStroke(line.c_str(), kFont, 14.4f, kBlack, 0.2f, kBlack);
    level->setAnchorPoint(engine::Vec2(0, 0.5f));
    level->setPosition(lineX, icon->getPositionY());
    level->setName("unlock");
    addChild(level, 1);
    engine::Sprite* plate = engine::Sprite::create("squadCellBg03.png");
    plate->setAnchorPoint(engine::Vec2(0, 0.5f));
    plate->setPosition(icon->getPositionX() + is.width / 2, icon->getPositionY());
    addChild(plate, 1);
    engine::LabelTTF* name =
        BoFont::createStroke(statics()->getCardJsonByString(7, skillId, "name").c_str(), kFont, 12, kWhite, 1, kBlack);
    name->setPosition(plate->getPositionX() + plate->getContentSize().width / 2, plate->getPositionY());
    name->setName("name");
    addChild(name, 2);
    closeItem = engine::MenuItemImage::create("publicCloseButt.png", "publicCloseButt.png", this,
                                              engine::selector(&ThingSkillIntroduce::closeThingSkillIntroduce));
    closeItem->setPosition(background->getPositionX(),
                           background->getPositionY() - bs.height / 2 + closeItem->getContentSize().height);
    closeMenu = engine::Menu::create({closeItem});
    closeMenu->setPosition(0, 0);
    closeMenu->setTouchPriority(0);
    addChild(closeMenu, 1);
    engine::Sprite* panel1 = engine::Sprite::create("SkillIntroduceBg.png");
    const engine::Size ps = panel1->getContentSize();
    // Leaves a tenth of a panel's height between the icon and the first panel. The second panel
    // hangs exactly one height lower, so the two touch.
    panel1->setPosition(background->getPositionX(), icon->getPositionY() - is.height / 2 - 0.6f * ps.height);
    addChild(panel1, 1);
    engine::Sprite* heading1 = engine::Sprite::createWithSpriteFrameName("text_jieshao.png");
    heading1->setPosition(panel1->getPositionX() - ps.width / 2 + heading1->getContentSize().width,
                          panel1->getPositionY() + ps.height / 2 - heading1->getContentSize().height / 2);
    addChild(heading1, 1);
    engine::LabelTTF* description =
        engine::LabelTTF::create(statics()->getCardJsonByString(7, skillId, "description"), kFont, 14.4f,
                                 engine::Size(0.9f * ps.width, ps.height), engine::TextHAlignment::Left);
    description->setColor(kBlack);
    description->setName("description");
    description->setPosition(panel1->getPositionX(), panel1->getPositionY() - 0.2f * ps.height);
    addChild(description, 1);
    engine::Sprite* panel2 = engine::Sprite::create("SkillIntroduceBg.png");
    panel2->setPosition(panel1->getPositionX(), panel1->getPositionY() - ps.height);
    addChild(panel2, 1);
    engine::Sprite* heading2 = engine::Sprite::createWithSpriteFrameName("text_zuoyong.png");
    heading2->setPosition(panel2->getPositionX() - ps.width / 2 + heading2->getContentSize().width,
                          panel2->getPositionY() + ps.height / 2 - heading2->getContentSize().height / 2);
    addChild(heading2, 1);
    // Without an effect label the second panel stays, with its heading alone.
    if (TMComplexLabel* effect = kt::skills::createDescriptionLabel(skillId, 14, 0.8f * ps.width)) {
        effect->setAnchorPoint(engine::Vec2(0, 1));
        effect->setPosition(panel2->getPositionX() - 0.45f * ps.width, panel2->getPositionY() + 0.1f * ps.height);
        effect->setName("effect");
        addChild(effect, 1);
    }
}

void ThingSkillIntroduce::closeThingSkillIntroduce(engine::Object*) {
    // Removal by the hub may drop the last reference to the popup, so this one keeps it alive
    // until the method, called from its own buttons and touch handler, has returned.
    engine::RefPtr<ThingSkillIntroduce> keep(this);
    setTouchEnabled(false);
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeGameLayerChild(this);
}

bool ThingSkillIntroduce::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    touchPoint = touch->getLocation();
    // A touch that begins outside the panel closes the popup; every touch is taken.
    if (background && !background->worldBoundingBox().containsPoint(touchPoint)) closeThingSkillIntroduce();
    return true;
}
