/*
 * Builds a scrolling sheet from a scene file and fills its labels from the player record. While
 * init reads the scene file, onAssignCCBMemberVariable collects the labels by name into labels_;
 * the bound texts are then written through set(), which looks them up there. The order in init
 * matters: read the file, shift the labels, then fill them. From then on a one-second timer
 * redraws the countdowns and, at times, the stamina and energy pairs, while a player-values
 * message redraws the name.
 */
#include "Classes/UI/ScreenUI/MyDetail/MyDetailLayer.h"

#include <algorithm>
#include <cstring>

#include "Classes/UI/Login/ResetNameLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ScreenVIP.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelBMFont.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

// From this level on the experience label reads MAX instead of current/needed; level 149 still
// shows the numbers.
constexpr int kMaxLevel = 150;
constexpr const char* kNoCountdown = "--:--:--";

// The labels the scene file binds, and how each is nudged from its place in the file.
struct Bound {
    const char* name;
    float dx;
    bool leftAnchor;
};
// A scene label whose name is not in this table is not bound, so set() on that name has no effect.
// dx is added to the x from the file, and leftAnchor pins the text by its left middle, so that
// longer values grow to the right.
constexpr Bound kLabels[] = {
    {"nameLabel", -10, true},        {"idLabel", 10, false},
    {"levelLabel", 0, false},        {"expLabel", 10, false},
    {"goldLabel", 0, false},         {"silverLabel", 10, false},
    {"staminaLabel", 0, false},      {"energyLabel", 0, true},
    {"attLabel", -10, true},         {"defLabel", -15, true},
    {"attCountLabel", 0, false},     {"attRateLabel", 0, false},
    {"defCountLabel", 0, false},     {"defRateLabel", 0, false},
    {"buildCountLabel", 0, false},   {"buildAttLabel", 0, false},
    {"buildAttOppLabel", 0, false},  {"buildSkillLabel", 0, false},
    {"buildDefLabel", 0, false},     {"buildDefOppLabel", 0, false},
    {"buildIncomeLabel", 0, false},  {"buildOneDayIncomeLabel", 0, false},
    {"squadLabel", 0, false},        {"monsterLabel", 0, false},
    {"monsterAttLabel", 0, false},   {"monsterDefLabel", 0, false},
    {"monsterSkillLabel", 0, false}, {"monsterIncomeLabel", 0, false},
    {"staminaNextLabel", 0, false},  {"staminaAllLabel", 0, false},
    {"energyNextLabel", 0, false},   {"energyAllLabel", 0, false},
};

ReturnBaseData* record() { return ReturnBaseData::instance(); }

std::string rate(int wins, int battles) {
    if (battles < 1) return "N/A";
    // The product is widened before multiplying, as wins above 21,474,836 times 100 would not fit
    // a 32-bit int. The division truncates: 2 wins in 3 battles give 200 / 3, shown as 66%.
    return TMFormat("%d%%", static_cast<int>(static_cast<long long>(wins) * 100 / battles));
}

// Expects a value already in percent: 12.5 prints as 12.50%, so a fraction such as 0.125 must be
// multiplied by 100 by the caller.
std::string percent(double v) { return TMFormat("%.2f%%", v); }

std::string clock(int seconds) { return TMStringFromSecondsClockStyle(static_cast<unsigned>(seconds)); }

}  // namespace

MyDetailLayer* MyDetailLayer::create() {
    auto* layer = new MyDetailLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool MyDetailLayer::onAssignCCBMemberVariable(engine::Object*, const char* memberName, engine::Node* node) {
    if (!memberName) return false;
    if (std::strcmp(memberName, "vip_info_tag_node") == 0) {
        vipTag_ = node;
        return true;
    }
    for (const Bound& b : kLabels) {
        if (std::strcmp(memberName, b.name) != 0) continue;
        // A name from the table bound to a node of another type is refused, so labels_ never holds
        // a null pointer.
        auto* l = dynamic_cast<engine::LabelTTF*>(node);
        if (!l) return false;
        labels_[b.name] = l;
        return true;
    }
    return false;
}

engine::LabelTTF* MyDetailLayer::label(const std::string& name) const {
    auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}

// A label the scene file lacks is skipped silently, so init can fill every name without checking
// what was bound.
void MyDetailLayer::set(const char* name, const std::string& text) {
    if (engine::LabelTTF* l = label(name)) l->setString(text);
}

bool MyDetailLayer::init() {
    if (!KTLayer::init()) return false;
    const engine::Size win = GameLayer::instance()->winSize;
    _drawBg(BG_STYLE_3);
    _drawCurtain(false);
    // The sheet leaves by the screens' back button.
    _drawCloseBtn();
    const Frame f = frame();
    const float barTop = f.bottom.y + f.bottomH / 2;
    // Without a curtain the list may reach up to the top of the window. The floor of 1 below keeps
    // the height positive when curtain and bar leave no room.
    const float curtainBottom = curtain ? curtain->getPositionY() - curtain->getContentSize().height / 2 : win.height;
    const float listH = std::max(curtainBottom - 33 - barTop, 1.f);
    list_ = MyScrollView::create(engine::Size(win.width, listH), nullptr);
    list_->setContentOffset(engine::Vec2(0, 0), false);
    list_->setPosition(0, barTop - 20);
    list_->scrollAxis = MyScrollView::kAxisVertical;
    list_->layoutSign = -1;
    list_->setIsSwallowTouch(false);
    list_->dragOutside = true;
    list_->noSnap = true;
    // The sheet is one child, yet the scroller is given four items. itemExtent below is a quarter
    // of the padded height, so four of them cover it: a sheet 967 high gives (967 + 33) / 4 = 250.
    list_->itemTotal = 4;
    addChild(list_, 1);
    use("TP/DETAIL.plist");

    auto* title = engine::Sprite::createWithSpriteFrameName("wdxq_biaoti.png");
    const float titleY = f.notice.y - f.noticeH / 2 - title->getContentSize().height / 2;
    title->setPosition(0.7f * title->getContentSize().width, titleY);
    addChild(title, 3);
    vipBtn_ = TMButton::buttonWithSpriteFrameName("vip_viptequananniu.png", getTouchPriority() - 1, this,
                                                  engine::selector(&MyDetailLayer::vipBtnClicked), 0.9f);
    vipBtn_->setPosition(win.width * 0.75f, titleY);
    addChild(vipBtn_, 3);

    if (engine::Layer* scene = ccbReadLayer("ccb/detail.ccbi")) {
        const engine::Size s = scene->getContentSize();
        list_->itemExtent = (s.height + 20 + 13) / 4;
        // Puts the sheet's top 13 under the top of the view, whatever its height: with listH 600
        // and a height of 967 it starts at -380 and ends at 587.
        scene->setPosition(0, listH - s.height - 13);
        list_->addChild(scene, 0, 0);
        renameBtn_ = TMButton::buttonWithSpriteFrameName("resetName_btn.png", getTouchPriority() - 1, this,
                                                         engine::selector(&MyDetailLayer::resetNameBtnClicked), 0.9f);
        renameBtn_->setPosition(s.width * 0.5f - 25, s.height - 40);
        scene->addChild(renameBtn_);
    }
    // The shift is relative to the current position, so this loop must run once per loaded scene;
    // a second pass would move the labels again.
    for (const Bound& b : kLabels) {
        engine::LabelTTF* l = label(b.name);
        if (!l) continue;
        if (b.leftAnchor) l->setAnchorPoint(engine::Vec2(0, 0.5f));
        l->setPositionX(l->getPositionX() + b.dx);
    }

    ReturnBaseData* r = record();
    const int level = r->getLevel();
    set("nameLabel", r->getPlayerName());
    set("idLabel", TMFormat("%d", GameLayer::instance()->getUserID()));
    set("levelLabel", TMFormat("%d", level));
    set("expLabel", level < kMaxLevel ? TMFormat("%d/%d", r->getExp(), r->getCurrentLevelMaxExp()) : "MAX");
    set("goldLabel", TMFormat("%d", r->getGold()));
    set("silverLabel", TMFormat("%d", r->getSilver()));
    set("attLabel", TMFormat("%d", r->getTotalAttack()));
    set("defLabel", TMFormat("%d", r->getTotalDefense()));
    set("attCountLabel", TMFormat("%d", r->getTotalAttBattles()));
    set("attRateLabel", rate(r->getAttBattleWins(), r->getTotalAttBattles()));
    set("defCountLabel", TMFormat("%d", r->getTotalDefensiveBattles()));
    set("defRateLabel", rate(r->getDefensiveBattleWins(), r->getTotalDefensiveBattles()));
    set("buildCountLabel", TMFormat("%d", ReturnBaseData::getCurrentBuildingCount()));
    const std::pair<const char*, int> builds[] = {{"buildAttLabel", 92200},    {"buildAttOppLabel", 92201},
                                                  {"buildSkillLabel", 92202},  {"buildDefLabel", 92210},
                                                  {"buildDefOppLabel", 92211}, {"buildIncomeLabel", 92212}};
    for (const auto& [name, type] : builds) set(name, percent(r->calculateBuildBuffByIndex(type)));
    set("buildOneDayIncomeLabel", TMFormat("%d", r->getMaxBuildIncomeIn24Hours()));
    set("squadLabel", TMFormat("%d/%d", r->getCurrentOnSlotHeros(), r->getCurrentLevelMaxHeroSlots()));
    set("monsterLabel",
        TMFormat("%d/%d", r->getCurrentOnSlotMonster(r->getCurrentSquad()), r->getCurrentMaxMonsterSlots()));
    double att = 0, def = 0, skill = 0, income = 0;
    r->calculateMonsterBuff(att, def, skill, income, false);
    set("monsterAttLabel", percent(att * 100));
    set("monsterDefLabel", percent(def * 100));
    set("monsterSkillLabel", percent(skill * 100));
    set("monsterIncomeLabel", percent(income * 100));
    _refreshStaminaAndEnergy();
    schedule(engine::selector(&MyDetailLayer::_updateTimer), 1.f);
    if (vipTag_) {
        auto* vip = engine::LabelBMFont::create(TMFormat("VIP: %d", r->getvip_level()), "buld_huangsezi.fnt");
        TMReplaceControlWithSamePosition(vip, vipTag_);
        vipTag_ = vip;
    }
    // Called once by hand so that the countdowns are filled at once; the scheduled call first
    // comes after a second.
    _updateTimer();
    return true;
}

void MyDetailLayer::onEnter() {
    KTLayer::onEnter();
    // Pairs with onExit, which must pass the same message, object and method to undo it.
    TMMessageManager::shared()->registerObserver(kt::msg::kPlayerValuesChanged, this, &MyDetailLayer::resetNameSuccess);
}

void MyDetailLayer::onExit() {
    unscheduleAllSelectors();
    TMMessageManager::shared()->unregisterObserver(kt::msg::kPlayerValuesChanged, this,
                                                   &MyDetailLayer::resetNameSuccess);
    KTLayer::onExit();
}

void MyDetailLayer::resetNameSuccess(engine::Object*) { set("nameLabel", record()->getPlayerName()); }

// Only opens the rename screen; the name on the sheet changes when resetNameSuccess gets its
// message.
void MyDetailLayer::resetNameBtnClicked(engine::Object*) { ResetNameLayer::creatLayerAndAddScreen(); }

void MyDetailLayer::vipBtnClicked(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(ScreenVIP::shared());
}

void MyDetailLayer::_refreshStaminaAndEnergy() {
    ReturnBaseData* r = record();
    set("staminaLabel", TMFormat("%d/%d", r->getStamina(), r->getCurrentLevelMaxStamina()));
    set("energyLabel", TMFormat("%d/%d", r->getEnergy(), r->getCurrentLevelMaxEnergy()));
}

void MyDetailLayer::_updateTimer(float) {
    ReturnBaseData* r = record();
    const int energyAll = r->getEnergyToFullCountDown();
    const int staminaAll = r->getStamniaToFullCountDown();
    // Below the maximum both countdowns show clock times; at or above it, for example at 12/10,
    // both show the placeholder.
    if (r->getEnergy() < r->getCurrentLevelMaxEnergy()) {
        set("energyNextLabel", clock(r->getCountDownSecondsToNextEnergyRecovery()));
        set("energyAllLabel", clock(energyAll));
    } else {
        set("energyNextLabel", kNoCountdown);
        set("energyAllLabel", kNoCountdown);
    }
    if (r->getStamina() < r->getCurrentLevelMaxStamina()) {
        set("staminaNextLabel", clock(r->getCountDownSecondsToNextStaminaRecovery()));
        set("staminaAllLabel", clock(staminaAll));
    } else {
        set("staminaNextLabel", kNoCountdown);
        set("staminaAllLabel", kNoCountdown);
    }
    // When either full countdown reads zero, both pairs are redrawn; this is the one call in the
    // class that updates them after init. With 0 for energy and 240 for stamina, the stamina pair
    // is redrawn too.
    if (staminaAll == 0 || energyAll == 0) _refreshStaminaAndEnergy();
}
