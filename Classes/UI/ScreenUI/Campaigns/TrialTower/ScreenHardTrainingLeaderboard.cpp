/*
 * Builds the ranking layer once in init and from then on replaces only the list, its rows being
 * read from the shared tower model. A tab press redraws at once from the lists already held, while
 * a change between normal and nightmare sends a request and leaves the redraw to the ranking
 * message. Both paths meet in _drawTab, which rebuilds the rows and then has updateModel shade the
 * buttons and show or hide the nightmare art. The message is observed only between onEnter and
 * onExit.
 */
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ScreenHardTrainingLeaderboard.h"

#include <string>

#include "Classes/UI/ScreenUI/Squads/ChoiceSquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kDigits = "buld_huangsezi.fnt";
constexpr int kTabs = 6;
constexpr float kRowHeight = 63;
constexpr int kTipStage = 51347;
constexpr int kTipStars = 51348;
constexpr int kTipClimbs = 51349;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(166, 166, 166);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kBrown(47, 17, 3);

ReturnHardTrainingData* tower() { return ReturnHardTrainingData::shared(); }
std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }

// Anchored at the left middle, so x is the left edge of the text whatever its length, and captions
// of different lengths line up.
engine::LabelTTF* small(const std::string& text, const engine::Color3B& colour, float x, float y) {
    engine::LabelTTF* l = engine::LabelTTF::create(text, kFont, 10);
    l->setColor(colour);
    l->setAnchorPoint(engine::Vec2(0, 0.5f));
    l->setPosition(x, y);
    return l;
}

}  // namespace

// Returns an autoreleased layer, so the caller must add it to a parent or retain it. A failed init
// deletes the object directly, which is right only because autorelease has not been called yet.
ScreenHardTrainingLeaderboard* ScreenHardTrainingLeaderboard::create() {
    auto* layer = new ScreenHardTrainingLeaderboard();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Everything updateModel and _updateTabStatus touch (both mode buttons, the three decorations, the
// tabs) must exist before the _openTab call near the end, because that call draws the first list.
bool ScreenHardTrainingLeaderboard::init() {
    if (!KTLayer::init()) return false;
    use("TP/XinShouLiBao.plist");
    use("TP/HardTraining.plist");
    use("TP/VIP.plist");
    viewType = tower()->hardTrainingType;
    const engine::Size win = GameLayer::instance()->winSize;
    const float W = win.width, H = win.height;
    const Frame f = frame();
    const int priority = getTouchPriority();

    engine::Sprite* normalBg = engine::Sprite::createWithSpriteFrameName("sl_diwen.png");
    normalBg->setAnchorPoint(engine::Vec2(0.5f, 1));
    normalBg->setPosition(W / 2, H);
    const float bgH = normalBg->getContentSize().height;
    engine::Sprite* vip = engine::Sprite::createWithSpriteFrameName("vip_di.png");
    vip->setAnchorPoint(engine::Vec2(0.5f, 1));
    // The panels start at half the header's height: with a header 200 high their top edge is at H
    // - 100, and the glow and mode buttons further down sit at H - 140.
    vip->setPosition(W / 2, H - bgH / 2);
    addChild(vip);
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("xslb_bg.png");
    panel->setAnchorPoint(engine::Vec2(0.5f, 1));
    panel->setPosition(W / 2, H - bgH / 2);
    engine::Sprite* nightmareBg = engine::Sprite::createWithSpriteFrameName("sl_diwen1.png");
    nightmareBg->setAnchorPoint(engine::Vec2(0.5f, 1));
    nightmareBg->setPosition(W / 2, H);
    engine::Sprite* overlay = engine::Sprite::createWithSpriteFrameName("sl_emxiaoguo.png");
    overlay->setAnchorPoint(engine::Vec2(0, 0));
    overlay->setPosition(0, f.bottom.y + f.bottomH / 2);
    // Sprites added with the same z-order draw in the order they are added. The nightmare panel
    // therefore covers this one, and the nightmare header the normal one, so a switch of mode only
    // has to show or hide the nightmare sprites.
    addChild(panel);
    addChild(overlay);
    addChild(normalBg);
    addChild(nightmareBg);
    // Plain pointers to children of this layer, which owns them; updateModel dereferences all
    // three without a check.
    nightmareDecorations[0] = panel;
    nightmareDecorations[1] = nightmareBg;
    nightmareDecorations[2] = overlay;

    engine::Sprite* effect = engine::Sprite::create("someBgEffect.png");
    effect->setPosition(W / 2, H - 0.7f * bgH);
    // Backgrounds stay at z-order 0, the list goes to 1, and the glow, mode buttons and tabs to 2.
    // The list is added anew on each redraw, and this keeps it below the tabs even so.
    addChild(effect, 2);
    normalButton = TMButton::buttonWithSpriteFrameName(
        "jiujianniu.png", priority, this, engine::selector(&ScreenHardTrainingLeaderboard::normolBtnDown), 0.9f);
    normalButton->setName("normal");
    normalButton->setPosition(0.35f * W, effect->getPositionY());
    addChild(normalButton, 2);
    nightmareButton = TMButton::buttonWithSpriteFrameName(
        "emengniu.png", priority, this, engine::selector(&ScreenHardTrainingLeaderboard::nightmareBtnDown), 0.9f);
    nightmareButton->setName("nightmare");
    nightmareButton->setPosition(0.67f * W, effect->getPositionY());
    addChild(nightmareButton, 2);

    // On a screen exactly 480 high the tabs overlap by a tenth of their height to save room: the
    // sixth starts 4.5 tab heights below the first instead of 5.
    const float M = H == 480 ? 0.9f : 1.f;
    for (int i = 0; i < kTabs; ++i) {
        TMButton* tab = TMButton::buttonWithSpriteFrameName(
            "sl_tab.png", priority, this, engine::selector(&ScreenHardTrainingLeaderboard::_onTabClick), 0.9f);
        // The tag is the tab's index; _onTabClick reads it back and _updateTabStatus compares it
        // with openTab.
        tab->setTag(i);
        tab->setName(TMFormat("tab%d", i));
        const engine::Size ts = tab->getContentSize();
        tab->setPosition(ts.width / 2, 0.65f * H - M * i * ts.height);
        // The i-th of six vertical slices of the group names.
        engine::Sprite* names = engine::Sprite::createWithSpriteFrameName("sl_tab_txt.png");
        const engine::Size ns = names->getContentSize();
        engine::Sprite* slice = engine::Sprite::createWithSpriteFrameName("sl_tab_txt.png");
        slice->setTextureRect(engine::Rect(0, i * ns.height / kTabs, ns.width, ns.height / kTabs));
        slice->setPosition(ts.width / 2, ts.height / 2);
        tab->addChild(slice);
        // Lets the grey or white set on the tab in _updateTabStatus also tint the caption slice,
        // which is its child.
        tab->setCascadeColorEnabled(true);
        addChild(tab, 2);
        tabButtons.push_back(tab);
    }
    _openTab(tower()->hardTrainingMode);
    _drawCloseBtn();
    return true;
}

void ScreenHardTrainingLeaderboard::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kTowerRankingRead, this,
                                                 &ScreenHardTrainingLeaderboard::_drawTab);
}

// Mirrors onEnter: the observer is registered with a bare this, so it has to be removed before the
// layer can be destroyed.
void ScreenHardTrainingLeaderboard::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kTowerRankingRead, this,
                                                   &ScreenHardTrainingLeaderboard::_drawTab);
    KTLayer::onExit();
}

void ScreenHardTrainingLeaderboard::onClose() {
    // Removal from the parent may drop the last reference, so this one keeps the layer alive until
    // the function returns.
    const engine::RefPtr<ScreenHardTrainingLeaderboard> self(this);
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeScreenUIChild(this);
    } else if (getParent()) {
        removeFromParentAndCleanup(true);
    }
}

// Pressing the mode already chosen sends nothing. Otherwise only viewType changes here; shading
// and decorations follow at the next _drawTab, which calls updateModel.
void ScreenHardTrainingLeaderboard::normolBtnDown(engine::Object*) {
    if (viewType == 0) return;
    viewType = 0;
    KTServerProtocol::sendProtocol_hardTrainingLeaderBoard(0);
}

void ScreenHardTrainingLeaderboard::nightmareBtnDown(engine::Object*) {
    if (viewType == 1) return;
    viewType = 1;
    KTServerProtocol::sendProtocol_hardTrainingLeaderBoard(1);
}

void ScreenHardTrainingLeaderboard::_onTabClick(engine::Object* sender) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) _openTab(node->getTag());
}

// Sends no request, since the model holds a list for each group. Opening the current tab again
// simply rebuilds it.
void ScreenHardTrainingLeaderboard::_openTab(int tab) {
    openTab = tab;
    _drawTab();
    _updateTabStatus();
}

// Serves both as a direct call and as the message handler, and ignores its argument. The old list
// is removed whole, so no row outlives the data it was made from.
void ScreenHardTrainingLeaderboard::_drawTab(engine::Object*) {
    if (listView) listView->removeFromParentAndCleanup(true);
    const engine::Size win = GameLayer::instance()->winSize;
    const float W = win.width, H = win.height;
    // A tab past the lists of the reply shows an empty list.
    const std::vector<ReturnHardTrainingData::RankList>& lists = tower()->rankData;
    // Static because rows is a reference and must still have something to refer to when the tab
    // has no list; neither branch copies the rows.
    static const ReturnHardTrainingData::RankList kNone;
    const ReturnHardTrainingData::RankList& rows =
        openTab >= 0 && openTab < static_cast<int>(lists.size()) ? lists[static_cast<size_t>(openTab)] : kNone;
    const int count = static_cast<int>(rows.size());
    stageCaption_ = tip(kTipStage);
    starsCaption_ = tip(kTipStars);
    climbsTemplate_ = tip(kTipClimbs);
    listView = MyScrollView::create(engine::Size(W - 45, H - 190), nullptr);
    listView->setName("list");
    listView->setPosition(45, 25);
    listView->setContentOffset(engine::Vec2(0, 0), false);
    listView->scrollAxis = MyScrollView::kAxisVertical;
    listView->setTouchPriority(0);
    listView->itemExtent = kRowHeight;
    listView->itemTotal = count;
    listView->delegate = this;
    for (int i = 0; i < count; ++i) {
        engine::Node* cell = _makeLeaderboardCell(i, rows[static_cast<size_t>(i)], W - 45);
        // Rows are placed by their bottom edge, downwards from the top of the view. With H = 480
        // the view is 290 high, so row 0 sits at 227, row 1 at 164, and row 4 at -25, partly below
        // the lower edge.
        cell->setPosition(0, H - 190 - kRowHeight * (i + 1));
        listView->addChild(cell);
    }
    addChild(listView, 1);
    updateModel();
}

void ScreenHardTrainingLeaderboard::updateModel() {
    const bool nightmare = viewType == 1;
    normalButton->setColor(nightmare ? kGrey : kWhite);
    nightmareButton->setColor(nightmare ? kWhite : kGrey);
    for (engine::Sprite* s : nightmareDecorations) s->setVisible(nightmare);
}

void ScreenHardTrainingLeaderboard::_updateTabStatus() {
    for (TMButton* tab : tabButtons) tab->setColor(tab->getTag() == openTab ? kWhite : kGrey);
}

// Relies on _drawTab having already set the three captions and the new listView, whose rectangle
// is read for the squad button.
engine::Node* ScreenHardTrainingLeaderboard::_makeLeaderboardCell(int index, const ReturnHardTrainingData::RankRow& row,
                                                                  float) {
    engine::Sprite* cell = engine::Sprite::createWithSpriteFrameName("sl_paimingdiwen.png");
    cell->setName(TMFormat("row%d", index));
    cell->setAnchorPoint(engine::Vec2(0, 0));
    // The rank shown is the row's place in the list plus one, so it is only as good as the order
    // of the rows in the model.
    engine::LabelBMFont* rank = engine::LabelBMFont::create(std::to_string(index + 1), kDigits);
    rank->setName("rank");
    rank->setPosition(10, 50);
    cell->addChild(rank);
    engine::LabelTTF* name = small(row.userName, kBlack, 35, 48);
    name->setName("name");
    cell->addChild(name);
    engine::LabelBMFont* level = engine::LabelBMFont::create(TMFormat("Lv%i", row.userLevel), kDigits);
    level->setName("level");
    level->setPosition(180, 48);
    cell->addChild(level);
    engine::LabelTTF* stage = small(TMFormat("%s:%i", stageCaption_.c_str(), row.userStairs), kBrown, 28, 32);
    stage->setName("stage");
    cell->addChild(stage);
    engine::LabelTTF* stars = small(TMFormat("%s:%i", starsCaption_.c_str(), row.userStars), kBrown, 110, 32);
    stars->setName("stars");
    cell->addChild(stars);
    // Unlike the two captions above, this tip is a whole template, and the number of climbs is
    // filled in where the text asks for it.
    engine::LabelTTF* climbs = small(TMSafeFormat(climbsTemplate_, {row.userOnboardTimes}), kBrown, 28, 15);
    climbs->setName("climbs");
    cell->addChild(climbs);
    TMButton* squad =
        TMButton::buttonWithSpriteFrameName("sl_zhenronganniu.png", getTouchPriority(), this,
                                            engine::selector(&ScreenHardTrainingLeaderboard::_onViewSquad), 0.9f);
    squad->setName("squad");
    // Carries the player's id instead of the row index, so _onViewSquad can request the squad
    // without looking at the list again.
    squad->setTag(row.userId);
    squad->setPosition(220, 22);
    squad->setConditionalTouchRect(listView->getRect());
    cell->addChild(squad);
    return cell;
}

void ScreenHardTrainingLeaderboard::_onViewSquad(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    engine::log("visit user:%d", node->getTag());
    ChoiceSquadLayer::sendCommand(node->getTag());
}
