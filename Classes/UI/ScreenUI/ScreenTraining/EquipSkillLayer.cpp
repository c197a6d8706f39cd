/*
 * Runs the screen on which a piece gets a skill, has it rolled again or raises its level, along
 * with the popups for a rolled result and for the rules. The chosen piece is held as currentItemId
 * in the shared ReturnEquipSkillData, and upUI redraws everything changeable from that id and the
 * player's record. Button handlers only check conditions and send a request; the display changes
 * when a message comes back to the observers that onEnter registers. A screen must be created
 * first and then given its piece through initWithId. The helpers in kt::equipskill are shared with
 * the panel in EquipSkillIntroduce.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/EquipSkillLayer.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/EquipSkillSelect.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipSkillData.h"
#include "Classes/UI/ScreenUI/Squads/SkillDescription.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMMessageManager.h"
#include "framework/TMProgressBar.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;
using kt::json::toInt;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

KTStatic* statics() { return KTStatic::shared(); }
// State shared by the screen and its result popup: both read currentItemId from here when they
// send a request, so it has to stay on the same piece while a popup is open.
ReturnEquipSkillData* model() { return ReturnEquipSkillData::shared(); }
const ReturnBaseData* record() { return ReturnBaseData::instance(); }
const Json::Value& train() { return statics()->getConfigJson("itemtrain"); }
engine::Size win() { return GameLayer::instance()->winSize; }
std::string tip(int id) { return statics()->getTipByID(id); }
void toast(const std::string& text) { MyMessageNotice::openMessageNotice(text.c_str(), 0); }

engine::Sprite* frameSprite(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }

engine::LabelTTF* figure(const std::string& text, const engine::Color3B& colour, const char* name) {
    engine::LabelTTF* label = BoFont::create(text.c_str(), kFont, 12, colour);
    // Anchored at the left middle, so a longer number grows away from the icon in front of it.
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setName(name);
    return label;
}

// "opencost": [gold, [material, count]].
struct OpenCost {
    // The order of these fields matters, since openCost fills them by position.
    int gold = 0, material = 0, count = 0;
};
// A value of [500, [1201, 3]] gives gold 500, material 1201 and count 3.
OpenCost openCost() {
    const Json::Value& cost = member(train(), "opencost");
    const Json::Value& material = element(cost, 1);
    return {toInt(element(cost, 0)), toInt(element(material, 0)), toInt(element(material, 1))};
}

// Only the size field of a markup run "{text|colour|style|9}" becomes 14.
std::string sizedTemplate(const std::string& text) {
    // Copies the text piece by piece: "Hit {5|red|b|9} foes" becomes "Hit {5|red|b|14} foes", and
    // text outside the braces is left as it is.
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        const size_t close = open == std::string::npos ? std::string::npos : text.find('}', open);
        // With no further complete pair of braces, the rest is copied unchanged and the loop ends.
        if (close == std::string::npos) {
            out += text.substr(at);
            break;
        }
        // The run leaves out its closing brace, so that the size is the very end of the string;
        // the brace is put back when the run is appended.
        std::string run = text.substr(open, close - open);
        const size_t bar = run.rfind('|');
        // Exactly three bars and a last field of exactly "9" are required, so "{a|b|9}" and
        // "{a|b|c|19}" stay as they are. Counting first also means that bar is a real position by
        // the time it's used.
        if (std::count(run.begin(), run.end(), '|') == 3 && run.compare(bar + 1, std::string::npos, "9") == 0)
            run.replace(bar + 1, std::string::npos, "14");
        out += text.substr(at, open - at) + run + "}";
        at = close + 1;
    }
    return out;
}

void pushScreen(engine::Layer* layer) { ScreenUI::instance()->addScreenUiChild(layer); }

}  // namespace

namespace kt::equipskill {

// Takes the id of one exact level, not of the skill's first level, because x, y and z are read
// from that entry. The template comes from the type alone. The result is null when
// descriptionFills has nothing for the type, so callers must test it.
TMComplexLabel* skillLabel(int skillId, float width) {
    const Json::Value& skill = statics()->getSkillMeta(skillId);
    const int type = intAt(skill, "type");
    const auto fills = kt::skills::descriptionFills(type, intAt(skill, "x"), intAt(skill, "y"), intAt(skill, "z"));
    if (!fills) return nullptr;
    const std::string text = sizedTemplate(kt::json::toString(element(statics()->table(KTTable::SkillDesc), type)));
    engine::log("= %s", text.c_str());
    return TMComplexLabel::labelTTFWithText(text, kFont, 14, width, kBlack, "normal", 1, *fills);
}

// Returns a reference, not a copy. The callers read it within one function and don't store it,
// which matters because the record can change after a request.
const Json::Value& pieceOf(int itemId) { return member(member(record()->getBaseDataJson(), "propsListJson"), itemId); }

// More than a test: on refusal it also tells the player which level is needed. Reaching the level
// exactly is enough, so with openlevel 30 a player at 30 passes and one at 29 gets the message.
bool levelReached() {
    const int level = intAt(train(), "openlevel");
    if (record()->getLevel() >= level) return true;
    toast(TMStringFromFormat(tip(50929), {std::to_string(level)}));
    return false;
}

}  // namespace kt::equipskill

// ---- EquipSkillLayer ---------------------------------------------------------------------------

EquipSkillLayer* EquipSkillLayer::create() {
    // Returned autoreleased and without a piece. The caller adds it to the screen and then calls
    // initWithId.
    auto* screen = new EquipSkillLayer();
    screen->init();
    screen->autorelease();
    return screen;
}

// Builds the parts that stay for the whole life of the screen. upUI places its own nodes by
// scroll, itemFrame, expBg and inkBg, so these must exist before its first call.
bool EquipSkillLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/equipSkill.plist");
    content = nullptr;
    // Each new screen starts by asking for confirmation; the first yes turns the question off
    // until the screen is created again.
    needConfirm = true;
    _drawBg(BG_STYLE_1);
    _drawDownDescBg();
    _drawCloseBtn();
    if (topBar) topBar->setVisible(false);
    const engine::Size w = win();

    engine::Sprite* curtainArt = frameSprite("smeltCurtain.png");
    curtainArt->setPosition(w.width / 2, w.height - 0.8f * curtainArt->getContentSize().height);
    addChild(curtainArt, 3);
    const engine::Size cs = curtainArt->getContentSize();
    engine::Sprite* title = frameSprite("jx_jinshuming.png");
    // A child of curtainArt, so its position is relative to the curtain and not to the screen.
    title->setPosition(title->getContentSize().width / 2, 0.6f * cs.height);
    curtainArt->addChild(title);
    TMButton* rules = TMButton::buttonWithSpriteFrameName("ss_shuoming.png", getTouchPriority(), this,
                                                          engine::selector(&EquipSkillLayer::readMeBtnDown), 0.9f);
    rules->setName("rules");
    rules->setPosition(0.7f * rules->getContentSize().width, title->getPosition().y);
    curtainArt->addChild(rules);

    scroll = frameSprite("jx_juanzhudi.png");
    scroll->setPosition(w.width / 2, 0.62f * w.height);
    addChild(scroll, 2);
    textArt = frameSprite("jx_wenzi.png");
    textArt->setName("textArt");
    // The art, and after it the item frame, is placed relative to scroll, so moving scroll carries
    // the group along.
    textArt->setPosition(scroll->getPosition() + engine::Vec2(0, -45));
    addChild(textArt, 2);
    itemFrame = frameSprite("jx_daojukuang.png");
    itemFrame->setPosition(textArt->getPosition() + engine::Vec2(1, 0));
    addChild(itemFrame, 2);
    const float scrollBottom = scroll->getPosition().y - scroll->getContentSize().height / 2;
    expBg = frameSprite("publicExpBg.png");
    const engine::Size es = expBg->getContentSize();
    // Only a starting place: once a piece with a skill is shown, upUI moves the bar background to
    // the right of the skill's name.
    expBg->setPosition(w.width - (es.width - 30), scrollBottom - es.height / 2 + 30);
    addChild(expBg, 1);
    inkBg = frameSprite("effectFontInkBg.png");
    inkBg->setPosition(expBg->getPosition().x - es.width / 2,
                       expBg->getPosition().y - es.height / 2 + 0.3f * inkBg->getContentSize().height);
    addChild(inkBg, 1);
    engine::Sprite* intro = frameSprite("publicIntroductionBg.png");
    intro->setAnchorPoint(engine::Vec2(0.5f, 1));
    intro->setScale(1.6f);
    intro->setPosition(w.width / 2, expBg->getPosition().y - es.height / 2 - 30);
    addChild(intro);
    return true;
}

// An unsealed message has two observers, one to open the result popup and one to redraw the
// screen. Kept and cultivated messages only need the redraw.
void EquipSkillLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kEquipSkillPieceChosen, this, &EquipSkillLayer::selectEquipSuccess);
    bus->registerObserver(kt::msg::kEquipSkillUnsealed, this, &EquipSkillLayer::showWashLayer);
    bus->registerObserver(kt::msg::kEquipSkillUnsealed, this, &EquipSkillLayer::upUI);
    bus->registerObserver(kt::msg::kEquipSkillKept, this, &EquipSkillLayer::upUI);
    bus->registerObserver(kt::msg::kEquipSkillCultivated, this, &EquipSkillLayer::upUI);
}

// Mirrors onEnter pair by pair. An observer added there must be removed here too, or messages
// could still be sent to a screen that has gone.
void EquipSkillLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kEquipSkillPieceChosen, this, &EquipSkillLayer::selectEquipSuccess);
    bus->unregisterObserver(kt::msg::kEquipSkillUnsealed, this, &EquipSkillLayer::showWashLayer);
    bus->unregisterObserver(kt::msg::kEquipSkillUnsealed, this, &EquipSkillLayer::upUI);
    bus->unregisterObserver(kt::msg::kEquipSkillKept, this, &EquipSkillLayer::upUI);
    bus->unregisterObserver(kt::msg::kEquipSkillCultivated, this, &EquipSkillLayer::upUI);
    KTLayer::onExit();
}

// The id goes into the model first, because both calls after it read it from there. An id of 0 is
// accepted and shows the empty slot. The check for a waiting roll comes last, so its popup opens
// over a finished screen.
void EquipSkillLayer::initWithId(int itemId) {
    model()->currentItemId = itemId;
    upUI();
    checkHaveTmpSkill();
}

// Throws away the old content node and builds a new one, so no label has to be updated in place.
// It ends in one of three states: no piece chosen, a piece without a skill, or a piece with one.
// The first two return early, so anything needed in all states belongs before those returns.
void EquipSkillLayer::upUI(engine::Object*) {
    if (content) content->removeFromParentAndCleanup(true);
    content = engine::Node::create();
    content->setName("content");
    addChild(content, 10);
    expBar = nullptr;
    // These pointed into the content just removed. reunsealButton stays null unless the piece
    // already has a skill.
    unsealButton = reunsealButton = cultivateButton = nullptr;
    const engine::Size w = win();
    const Frame f = frame();

    expBar = TMProgressBar::progressBarWithBgAndSize(frameSprite("expBarBg2.png"), frameSprite("expBar.png"),
                                                     engine::Sprite::create(), kTMProgressBarStyleValue, kFont, 10, 0);
    expBar->setName("expBar");
    expBar->setProgressLabelColor(kWhite);
    // Takes x from expBg and y from inkBg, so it has to be set again whenever those two move.
    expBar->setPosition(expBg->getPosition().x, inkBg->getPosition().y);
    content->addChild(expBar);
    engine::LabelBMFont* levelLabel = engine::LabelBMFont::create("LV0", "buld_huangsegongfang.fnt");
    levelLabel->setName("level");
    levelLabel->setScale(0.6f);
    levelLabel->setPosition(inkBg->getPosition());
    content->addChild(levelLabel, 1);

    engine::Sprite* goldIcon = frameSprite("common_gold.png");
    goldIcon->setPosition(0.7f * w.width, w.height - 35);
    content->addChild(goldIcon);
    const float figureX = goldIcon->getPosition().x + goldIcon->getContentSize().width / 2;
    engine::LabelTTF* gold = figure(std::to_string(record()->getGold()), kWhite, "gold");
    gold->setPosition(figureX, goldIcon->getPosition().y);
    content->addChild(gold);
    engine::Sprite* soulIcon = frameSprite("jx_hunpo.png");
    soulIcon->setPosition(goldIcon->getPosition().x, goldIcon->getPosition().y - goldIcon->getContentSize().height);
    content->addChild(soulIcon);
    engine::LabelTTF* souls =
        figure(std::to_string(record()->getItemCount(ReturnEquipSkillData::kCultivationItem)), kWhite, "souls");
    souls->setPosition(figureX, soulIcon->getPosition().y);
    content->addChild(souls);

    // The touch area is 1.3 times the frame, so a frame 80 wide can be pressed over a width of
    // 104.
    const engine::Size slotSize(itemFrame->getContentSize().width * 1.3f, itemFrame->getContentSize().height * 1.3f);
    TMButton* slot = TMButton::buttonWithSize(slotSize, getTouchPriority(), this,
                                              engine::selector(&EquipSkillLayer::selectEquipBtnDown), 1.f);
    slot->setName("itemSlot");
    slot->setPosition(itemFrame->getPosition());
    content->addChild(slot);

    const float buttonY = f.bottom.y + f.bottomH + 55;
    unsealButton = TMButton::buttonWithSpriteFrameName("jx_jiefeng.png", getTouchPriority(), this,
                                                       engine::selector(&EquipSkillLayer::jiefengBtnDown), 0.9f);
    unsealButton->setName("unseal");
    unsealButton->setPosition(0.25f * w.width, buttonY);
    content->addChild(unsealButton);
    // Also used for the cultivate button's price row below, so both rows are offset by the same
    // amount.
    const engine::Size bs = unsealButton->getContentSize();
    engine::Sprite* priceIcon = frameSprite("common_gold.png");
    const engine::Size is = priceIcon->getContentSize();
    priceIcon->setPosition(unsealButton->getPosition().x - 0.3f * bs.width,
                           buttonY - bs.height / 2 + 5 - is.height / 2);
    content->addChild(priceIcon);
    engine::LabelTTF* price = figure("0", kBlack, "price");
    price->setPosition(priceIcon->getPosition().x + is.width / 2, priceIcon->getPosition().y);
    content->addChild(price);
    engine::Sprite* materialIcon = frameSprite("jx_hunpo.png");
    materialIcon->setName("materialIcon");
    // Created hidden: a material is asked for only at the first unseal, and the icon's place
    // depends on the width of a price that isn't known yet.
    materialIcon->setVisible(false);
    content->addChild(materialIcon);
    const OpenCost open = openCost();
    engine::LabelTTF* materialCount = figure(std::to_string(open.count), kBlack, "materialCount");
    materialCount->setVisible(false);
    content->addChild(materialCount);

    cultivateButton = TMButton::buttonWithSpriteFrameName("jx_xiulian.png", getTouchPriority(), this,
                                                          engine::selector(&EquipSkillLayer::xiulianBtnDown), 0.9f);
    cultivateButton->setName("cultivate");
    cultivateButton->setPosition(0.75f * w.width, buttonY);
    content->addChild(cultivateButton);
    engine::Sprite* useIcon = frameSprite("jx_hunpo.png");
    useIcon->setPosition(cultivateButton->getPosition().x - 0.3f * bs.width, priceIcon->getPosition().y);
    content->addChild(useIcon);
    // Fixed text, in step with the 1 that xiulianBtnDown passes in its request. Change both
    // together.
    engine::LabelTTF* useCount = figure("1", kBlack, "useCount");
    useCount->setPosition(useIcon->getPosition().x + useIcon->getContentSize().width / 2, useIcon->getPosition().y);
    content->addChild(useCount);

    // Colour and touch are switched together, so a button that looks disabled also ignores
    // presses.
    auto grey = [](TMButton* b) {
        b->setGrayScale(true, true);
        b->setTouchEnabled(false);
    };
    const int itemId = model()->currentItemId;
    // No piece is chosen: both actions are disabled and a pulsing hint marks the slot. The slot
    // button was added above and stays active, so the player can still pick a piece.
    if (itemId == 0) {
        engine::Sprite* hint = engine::Sprite::create("icon_shangzhen_hint.png");
        hint->setName("hint");
        hint->setPosition(itemFrame->getPosition());
        hint->runAction(UIFactory::createHeartBeatAnimationAction());
        content->addChild(hint, 1);
        grey(unsealButton);
        grey(cultivateButton);
        return;
    }
    const Json::Value& piece = kt::equipskill::pieceOf(itemId);
    const int index = intAt(piece, "props_index");
    const int first = intAt(piece, "props_skillIdx");
    const int exp = intAt(piece, "props_skillExp");
    // An item with a pid borrows that item's picture: index 1203 with pid 1100 loads
    // "1100_small.png", while a pid of 0 loads "1203_small.png".
    const int pid = kt::json::textToInt(kt::json::member(statics()->getItemJson(index), "pid"));
    engine::Sprite* small = engine::Sprite::create(std::to_string(pid != 0 ? pid : index) + "_small.png");
    small->setName("picture");
    small->setScale(0.6f);
    small->setPosition(itemFrame->getPosition());
    content->addChild(small, 1);

    // There's no skill to raise yet, so cultivation is disabled and the price shows gold and
    // material together.
    if (first == 0) {
        grey(cultivateButton);
        price->setString(std::to_string(open.gold));
        // Measured only after setString, because the material icon and its count follow the end of
        // the price text. A price at 100 and 40 wide ends at 140.
        const float priceEnd = price->getPosition().x + price->getContentSize().width;
        materialIcon->setPosition(priceEnd + 5 + materialIcon->getContentSize().width / 2, price->getPosition().y);
        materialIcon->setVisible(true);
        materialCount->setPosition(materialIcon->getPosition().x + materialIcon->getContentSize().width / 2,
                                   price->getPosition().y);
        materialCount->setVisible(true);
        return;
    }

    const int level = ReturnEquipSkillData::getSkillLevelWithExp(exp);
    // Costs are counted from 0, so level 1 uses getWashCost(0). jiefengBtnDown works out its price
    // in the same way, and the two must stay equal for the shown price to be the one that is
    // checked.
    price->setString(std::to_string(ReturnEquipSkillData::getWashCost(level - 1)));
    engine::LabelTTF* name = BoFont::createStroke(kt::json::stringAt(statics()->getSkillMeta(first), "name").c_str(),
                                                  kFont, 14, engine::Color3B(255, 255, 0), 1, kBlack);
    name->setName("skillName");
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(0.15f * w.width, inkBg->getPosition().y + 4);
    content->addChild(name, 3);
    const engine::Size es = expBg->getContentSize();
    const float scrollBottom = scroll->getPosition().y - scroll->getContentSize().height / 2;
    // The name is anchored at its left, so x plus width is its end; the bar background starts 30
    // beyond it. The steps must keep their order, as inkBg is placed by expBg and the bar by both.
    // The two backgrounds belong to the screen and not to content, so the move lasts into later
    // rebuilds.
    expBg->setPosition(name->getPosition().x + name->getContentSize().width + es.width / 2 + 30,
                       scrollBottom - es.height / 2 + 30);
    inkBg->setPosition(expBg->getPosition().x - es.width / 2,
                       expBg->getPosition().y - es.height / 2 + 0.3f * inkBg->getContentSize().height);
    expBar->setPosition(expBg->getPosition().x, inkBg->getPosition().y);
    if (level < intAt(train(), "maxlevel")) {
        // Clamped before the cast, since a negative number turned into an unsigned one would
        // become huge: -1 would be 4294967295.
        expBar->setProgressMax(static_cast<unsigned int>(std::max(0, ReturnEquipSkillData::getTotalExp(exp))));
        expBar->setProgress(static_cast<unsigned int>(std::max(0, ReturnEquipSkillData::getCurrentExp(exp))));
    } else {
        // At the highest level there's no next step to measure, so a second background covers the
        // bar at z order 1 and the MAX text lies over it at 2.
        engine::Sprite* cover = frameSprite("expBarBg2.png");
        cover->setPosition(expBar->getPosition());
        content->addChild(cover, 1);
        engine::LabelTTF* max = BoFont::createStroke("MAX", kFont, 12, kWhite, 1, kBlack);
        max->setName("max");
        max->setPosition(expBar->getPosition());
        content->addChild(max, 2);
    }
    // Placed again because inkBg has moved since the label was created.
    levelLabel->setPosition(inkBg->getPosition());
    levelLabel->setString("LV" + std::to_string(level));

    // Hidden, not removed, because the button that replaces it takes over its position.
    unsealButton->setVisible(false);
    unsealButton->setTouchEnabled(false);
    reunsealButton = TMButton::buttonWithSpriteFrameName("jx_zaijiefeng.png", getTouchPriority(), this,
                                                         engine::selector(&EquipSkillLayer::jiefengBtnDown), 0.9f);
    reunsealButton->setName("reunseal");
    reunsealButton->setPosition(unsealButton->getPosition());
    content->addChild(reunsealButton);

    // The label can be null for a type without fills, and then the screen simply shows no
    // description.
    if (TMComplexLabel* text = getSkill(ReturnEquipSkillData::getSkillIdxWithLevel(level, first), 0.82f * w.width)) {
        text->setName("description");
        text->setAnchorPoint(engine::Vec2(0.5f, 1));
        text->setPosition(w.width / 2 - 5, expBg->getPosition().y - 46);
        content->addChild(text, 2);
    }
}

// Nothing is returned from the picker; the screen goes on when the message for a chosen piece
// reaches selectEquipSuccess.
void EquipSkillLayer::selectEquipBtnDown(engine::Object*) {
    EquipSkillSelect* picker = EquipSkillSelect::create();
    picker->initScreen();
    pushScreen(picker);
}

// The message's object is ignored, so currentItemId must already hold the new piece when the
// message arrives.
void EquipSkillLayer::selectEquipSuccess(engine::Object*) {
    upUI();
    checkHaveTmpSkill();
}

// Serves both the first unseal and a repeated one. It checks the chosen piece, a running
// animation, the material, the gold and the confirmation, in that order. Nothing is deducted here;
// the request goes out only after the animation has ended.
void EquipSkillLayer::jiefengBtnDown(engine::Object*) {
    const int itemId = model()->currentItemId;
    if (itemId == 0 || washFlash) return;  // one unseal at a time
    const Json::Value& piece = kt::equipskill::pieceOf(itemId);
    const int first = intAt(piece, "props_skillIdx");
    const int level = ReturnEquipSkillData::getSkillLevelWithExp(intAt(piece, "props_skillExp"));
    int price = ReturnEquipSkillData::getWashCost(level - 1);
    const OpenCost open = openCost();
    // A first unseal replaces the level's price with the opening price and is the only case that
    // needs material. Material is checked before gold, so a player short of both hears about the
    // material.
    if (first == 0) {
        price = open.gold;
        if (record()->getItemCount(open.material) < open.count) return toast(tip(50963));
    }
    // Having exactly the price is enough: 500 gold pays for 500.
    if (record()->getGold() < price) {
        NotEnoughLayer::openNotEnougnNotice(3, price);
        return;
    }
    if (!needConfirm) return showWashFlash();
    if (first != 0) {
        // The alert's tag is the tip id as text, and AlertViewButtDown accepts only these two
        // tags. A new question needs its tag added there as well.
        MyAlertView::openMyAlertView("50950", TMStringFromFormat(tip(50950), {std::to_string(price)}).c_str(), this,
                                     "sure", "cancel");
    } else {
        MyAlertView::openMyAlertView(
            "50964", TMStringFromFormat(tip(50964), {std::to_string(price), std::to_string(open.count)}).c_str(), this,
            "sure", "cancel");
    }
}

void EquipSkillLayer::AlertViewButtDown(MyAlertView* alert) {
    // Only a pressedTag of 0 goes on. With another answer needConfirm stays set, so the next press
    // asks again.
    if (!alert || alert->pressedTag != 0) return;
    if (alert->alertTag != "50950" && alert->alertTag != "50964") return;
    // One yes covers both kinds of question for as long as this screen exists.
    needConfirm = false;
    showWashFlash();
}

// While washFlash is set it also acts as a lock: the unseal and cultivate handlers return at once.
// The screen's art is hidden meanwhile, and animationComplete has to undo both.
void EquipSkillLayer::showWashFlash() {
    if (washFlash) return;
    textArt->setVisible(false);
    washFlash = BoFlash::create("jinshu");
    washFlash->setName("jinshu");
    washFlash->setPosition(scroll->getPosition() + engine::Vec2(-6, -250));
    content->addChild(washFlash, 5);
    washFlash->playTo("play", false);
    washFlash->returnFunc(engine::CallFunc::create(this, engine::selector(&EquipSkillLayer::animationComplete)), false);
}

// Releases the lock, brings the art back and only then sends the request. The rolled skill isn't
// known yet; it arrives with the unsealed message, which runs showWashLayer.
void EquipSkillLayer::animationComplete() {
    if (washFlash) washFlash->removeFromParentAndCleanup(true);
    washFlash = nullptr;
    textArt->setVisible(true);
    KTServerProtocol::sendProtocol_if(model()->currentItemId);
}

// Expects the id of the level to be shown, so both callers convert the first-level id beforehand.
// The popup is filled before it's added, because its children depend on the skill.
void EquipSkillLayer::openWash(int skillId) {
    auto* popup = new ReturnEquipSkillWash();
    popup->initWithRewards(skillId);
    popup->autorelease();
    ScreenUI::instance()->addGameLayerChild(popup);
}

// The roll gives a first-level id and an experience total. The total is turned into a level, and
// level and id together select the entry whose numbers the popup shows.
void EquipSkillLayer::showWashLayer(engine::Object*) {
    const Json::Value& roll = model()->washResult;
    openWash(ReturnEquipSkillData::getSkillIdxWithLevel(
        ReturnEquipSkillData::getSkillLevelWithExp(intAt(roll, "equipSkillExp")), intAt(roll, "equipSkillIndex")));
}

// A nonzero props_tmpSkillIdx is a rolled skill still waiting for a decision, so the popup is
// opened again when the piece is shown. The roll has no experience of its own here and is
// displayed at the level the piece has already reached.
void EquipSkillLayer::checkHaveTmpSkill() {
    const int itemId = model()->currentItemId;
    if (itemId == 0) return;
    const Json::Value& piece = kt::equipskill::pieceOf(itemId);
    const int rolled = intAt(piece, "props_tmpSkillIdx");
    if (rolled == 0) return;
    openWash(ReturnEquipSkillData::getSkillIdxWithLevel(
        ReturnEquipSkillData::getSkillLevelWithExp(intAt(piece, "props_skillExp")), rolled));
}

// The highest level is tested before the item count, so a finished piece gives that message even
// when no items are left. The bar isn't touched here; it changes when the cultivated message
// triggers upUI.
void EquipSkillLayer::xiulianBtnDown(engine::Object*) {
    const int itemId = model()->currentItemId;
    if (itemId == 0 || washFlash) return;  // nothing else while an unseal plays
    const int exp = intAt(kt::equipskill::pieceOf(itemId), "props_skillExp");
    if (ReturnEquipSkillData::getSkillLevelWithExp(exp) >= intAt(train(), "maxlevel")) return toast(tip(50951));
    if (record()->getItemCount(ReturnEquipSkillData::kCultivationItem) <= 0) return toast(tip(50960));
    KTServerProtocol::sendProtocol_ij(itemId, 1);
}

void EquipSkillLayer::readMeBtnDown(engine::Object*) {
    ScreenUI::instance()->addGameLayerChild(EquipSkillDetailPopup::create());
}

// ---- ReturnEquipSkillWash ----------------------------------------------------------------------

ReturnEquipSkillWash* ReturnEquipSkillWash::initWithRewards(int skillId) {
    // Must be called once, right after construction, and returns the same object without
    // autoreleasing it, so that stays with the caller. shownSkillId and dim have to be set before
    // makeButton, which uses both.
    TMLayer::init();
    setTouchPriority(kTouchPriority);
    setTouchMode(engine::TouchMode::OneByOne);
    // Together with ccTouchBegan returning true, this keeps presses from reaching the screen
    // underneath.
    setSwallowsTouches(true);
    setTouchEnabled(true);
    shownSkillId = skillId;
    const engine::Size w = win();
    dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), w.width, w.height);
    dim->setName("dim");
    addChild(dim, -2);
    // The cover starts fully transparent, waits 0.2 seconds and then darkens to 150 of 255 within
    // 0.1 seconds.
    dim->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    makeTitle();
    engine::Sprite* halo = engine::Sprite::create("common_guangquan.png");
    halo->setPosition(w.width / 2, w.height / 2);
    halo->runAction(engine::RepeatForever::create(engine::RotateBy::create(10, 360)));
    addChild(halo);
    const Json::Value& skill = statics()->getSkillMeta(skillId);
    engine::Sprite* icon = engine::Sprite::create("equipSkill_" + std::to_string(intAt(skill, "type")) + ".png");
    icon->setName("icon");
    icon->setPosition(w.width / 2, w.height / 2);
    icon->runAction(UIFactory::createHeartBeatAnimationAction());
    addChild(icon, 1);
    engine::Sprite* plate = engine::Sprite::create("setSquadNameBg.png");
    // A child of the icon, so the name plate pulses along with it; the negative y puts it below
    // the icon's lower edge.
    plate->setPosition(icon->getContentSize().width / 2 + 3, -plate->getContentSize().height);
    icon->addChild(plate);
    engine::LabelTTF* name = BoFont::create(kt::json::stringAt(skill, "name").c_str(), kFont, 12, kWhite);
    name->setName("name");
    name->setPosition(plate->getContentSize().width / 2 - 3, plate->getContentSize().height / 2);
    plate->addChild(name);
    makeButton();
    return this;
}

void ReturnEquipSkillWash::makeTitle() {
    engine::Sprite* title = engine::Sprite::create("jx_jiefenwancheng.png");
    title->setPosition(win().width / 2, win().height / 2 + 75);
    addChild(title, 5);
}

void ReturnEquipSkillWash::makeButton() {
    const engine::Size w = win();
    // Lifts the whole popup by 40 and lowers the cover by the same 40, so the cover still matches
    // the screen. The shift is added to the current position, so a second call would move
    // everything again.
    setPosition(getPosition() + engine::Vec2(0, 40));
    dim->setPosition(dim->getPosition() + engine::Vec2(0, -40));
    engine::Sprite* panel = engine::Sprite::create("bg_yellow.png");
    panel->setPosition(w.width / 2, w.height / 2 - 45);
    addChild(panel, -1);
    keepButton = TMButton::buttonWithSpriteName("changeButt.png", kTouchPriority, this,
                                                engine::selector(&ReturnEquipSkillWash::changeSkill), 0.9f);
    keepButton->setName("keep");
    keepButton->setPosition(w.width / 2 - 60, w.height / 2 - 180);
    addChild(keepButton, 1);
    cancelButton = TMButton::buttonWithSpriteName("publicCancelButt.png", kTouchPriority, this,
                                                  engine::selector(&ReturnEquipSkillWash::cancelBtnDown), 0.9f);
    cancelButton->setName("cancel");
    cancelButton->setPosition(w.width / 2 + 60, w.height / 2 - 180);
    addChild(cancelButton, 1);
    engine::Sprite* board = engine::Sprite::create("SkillIntroduceBg.png");
    // This comes to 120 below the centre, which is 60 above the two buttons.
    board->setPosition(w.width / 2, w.height / 2 - 180 + 60);
    addChild(board);
    const engine::Size bs = board->getContentSize();
    engine::Sprite* heading = engine::Sprite::create("text_zuoyong.png");
    const engine::Size hs = heading->getContentSize();
    heading->setPosition(board->getPosition().x - bs.width / 2 + hs.width,
                         board->getPosition().y + bs.height / 2 - hs.height / 2);
    addChild(heading, 1);
    if (TMComplexLabel* text = getSkill(shownSkillId, 0.82f * bs.width)) {
        text->setName("description");
        text->setAnchorPoint(engine::Vec2(0, 1));
        text->setPosition(board->getPosition().x - 0.45f * bs.width, board->getPosition().y + 0.1f * bs.height);
        addChild(text, 1);
    }
}

// Either answer closes the popup: the roll was cancelled or it was kept. The buttons themselves
// don't close it, so it stays open until one of these messages arrives.
void ReturnEquipSkillWash::onEnter() {
    TMLayer::onEnter();
    TMSound::shared()->playEffect("sound/otherSound/os_8.mp3");
    TMMessageManager::shared()->registerObserver(kt::msg::kEquipSkillUnsealCancelled, this,
                                                 &ReturnEquipSkillWash::onClose);
    TMMessageManager::shared()->registerObserver(kt::msg::kEquipSkillKept, this, &ReturnEquipSkillWash::onClose);
}

// Both observers must go when the popup leaves, as onClose would otherwise be called on an object
// that may no longer exist.
void ReturnEquipSkillWash::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kEquipSkillUnsealCancelled, this,
                                                   &ReturnEquipSkillWash::onClose);
    TMMessageManager::shared()->unregisterObserver(kt::msg::kEquipSkillKept, this, &ReturnEquipSkillWash::onClose);
    TMLayer::onExit();
}

// Claims every touch, wherever it falls; without this the swallowing set up in initWithRewards
// would have no effect.
bool ReturnEquipSkillWash::ccTouchBegan(engine::Touch*, engine::TouchEvent*) { return true; }

// Sends the piece's id alone. The rolled skill isn't named, so the receiver has to know which roll
// is meant.
void ReturnEquipSkillWash::changeSkill(engine::Object*) { KTServerProtocol::sendProtocol_ii(model()->currentItemId); }

void ReturnEquipSkillWash::cancelBtnDown(engine::Object*) { KTServerProtocol::sendProtocol_ik(model()->currentItemId); }

void ReturnEquipSkillWash::onClose(engine::Object*) {
    // Removal can drop the last reference to this popup, so one is held until the function has
    // returned.
    engine::RefPtr<ReturnEquipSkillWash> keep(this);
    ScreenUI::instance()->removeGameLayerChild(this);
}

// ---- EquipSkillDetailPopup ---------------------------------------------------------------------

EquipSkillDetailPopup* EquipSkillDetailPopup::create() {
    auto* popup = new EquipSkillDetailPopup();
    popup->init();
    popup->autorelease();
    return popup;
}

bool EquipSkillDetailPopup::init() {
    if (!KTPopup::init(0)) return false;
    // Without a panel there's nothing to attach the rules to, and the popup still counts as
    // initialised.
    if (!panel) return true;
    engine::Node* board = panel;  // the frame's own panel, at the screen centre
    const engine::Size bs = board->getContentSize();
    engine::Sprite* title = engine::Sprite::create("ADXW_guizeshuoming.png");
    title->setPosition(bs.width / 2, 0.95f * bs.height);
    board->addChild(title);
    float sum = 0;
    for (int id : {50935, 50936, 50937}) {
        TMComplexLabel* text =
            TMComplexLabel::labelTTFWithText(tip(id), kFont, 12, 0.75f * bs.width, kBlack, "normal", 1, {});
        text->setName("rule" + std::to_string(id));
        text->setAnchorPoint(engine::Vec2(0, 0));
        // Each text is anchored at its bottom left, so its own height has to be in the sum before
        // it's placed. Heights of 20 and 30 put the bottoms 44 and then 98 below the starting
        // line, which leaves a gap of 24 between texts however long they are.
        sum += text->getContentSize().height + 24;
        text->setPosition(40, title->getPosition().y - title->getContentSize().height / 2 - 25 - sum);
        board->addChild(text);
    }
    return true;
}

// A press on the background closes the popup through the base class.
void EquipSkillDetailPopup::onClickBg() { KTPopup::onClose(); }
