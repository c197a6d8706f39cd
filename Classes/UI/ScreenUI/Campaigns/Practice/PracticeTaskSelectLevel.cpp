/*
 * Draws one practice map as numbered stage buttons from the shared model's record of the chosen
 * map, and turns taps into a fight or a sweep request. init builds the fixed parts once and ends
 * in updateUI, which rebuilds the buttons and their two parallel vectors whenever the record may
 * have changed. Replies reach the screen as bus messages between onEnter and onExit, and both
 * kinds lead to a redraw on the next frame. The tap handlers read runs, stage and cost from the
 * record afresh; only enterable dates from the last redraw.
 */
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskSelectLevel.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeRedraw.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskBattleWin.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/ReturnPracticeTaskData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelBMFont.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

namespace {

constexpr int kTipRunsUsed = 50317;
constexpr int kTipNotThisStage = 50833;
constexpr int kTipNothingToSweep = 50834;
constexpr int kTipBestStage = 50835;
constexpr int kEnergy = 0;

struct MapLook {
    const char* background;
    const char* title;
};
// Indexed by mapIndex(), so the order must follow the model's currentType, as must the first
// dimension of kStageAt.
constexpr MapLook kMaps[3] = {{"xl_rumiaomushanbeijing.png", "xl_rumiaomushan.png"},
                              {"xl_rulongdidongbeijing.png", "xl_rulongdidong.png"},
                              {"xl_rushigulinbeijing.png", "xl_rushigulin.png"}};
// Stage centres in half-points, by map and stage.
constexpr float kStageAt[3][10][2] = {
    {{533, 182},
     {357, 198},
     {140, 260},
     {86, 430},
     {197, 537},
     {390, 482},
     {550, 536},
     {500, 699},
     {304, 756},
     {98, 783}},
    {{533, 182},
     {367, 250},
     {136, 208},
     {80, 400},
     {197, 530},
     {380, 482},
     {559, 540},
     {530, 715},
     {304, 726},
     {102, 690}},
    {{533, 182},
     {360, 300},
     {136, 229},
     {75, 415},
     {197, 527},
     {400, 490},
     {550, 536},
     {500, 699},
     {304, 756},
     {98, 770}},
};

ReturnPracticeTaskData* model() { return ReturnPracticeTaskData::shared(); }
// Clamped because the picture and position tables have three rows. The record itself is looked up
// with the raw currentType in currentMap().
int mapIndex() { return std::clamp(model()->currentType, 0, 2); }
const Json::Value& currentMap() { return element(model()->practiceTaskData, model()->currentType); }
const Json::Value& config() { return KTStatic::shared()->getConfigJson("magicRaid"); }
// Best stage ever cleared for the chosen mode and difficulty; "toplevel" is a list of modes, each
// a list by difficulty. Zero means nothing is cleared there yet.
int topLevel() {
    return kt::json::toInt(
        element(element(member(currentMap(), "toplevel"), model()->selectedMode), model()->currentDifficulty));
}
void toast(int id) { MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(id).c_str(), 0); }
// "currenttimes" counts upwards: 2 of 3 leaves a run, 3 of 3 leaves none.
bool runsLeft() { return intAt(currentMap(), "currenttimes") < intAt(currentMap(), "totaltimes"); }
// The stage counts from 1 here, while button tags count from 0.
int stageTask(int stage) {
    ReturnPracticeTaskData* m = model();
    return ReturnPracticeTaskData::taskId(m->currentType, m->selectedMode, m->currentDifficulty, stage);
}

}  // namespace

// Until autorelease the layer belongs to this function, so a failed init deletes it directly.
// Afterwards the caller has to add it to a parent or retain it to keep it.
PracticeTaskSelectLevel* PracticeTaskSelectLevel::create() {
    auto* layer = new PracticeTaskSelectLevel();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PracticeTaskSelectLevel::init() {
    if (!KTLayer::init()) return false;
    use("TP/MW.plist");
    use("TP/PracticeTaskSelectLevel.plist");
    const engine::Size win = GameLayer::instance()->winSize;
    const float w = win.width, h = win.height;
    const Frame f = frame();
    // Screens with a proportion under 1.7 get the map 45 points lower. The stage buttons are
    // children of the map picture, so they move along and kStageAt needs no second set.
    const float d = GameLayer::instance()->getScreenProportion() < 1.7f ? 45.f : 0.f;

    mapBackground = engine::Sprite::createWithSpriteFrameName(kMaps[mapIndex()].background);
    mapBackground->setName("map");
    mapBackground->setAnchorPoint(engine::Vec2(0.5f, 0));
    mapBackground->setPosition(w / 2, f.bottomH / 2 - d);
    addChild(mapBackground);
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("MW_topbg.png");
    bar->setAnchorPoint(engine::Vec2(0.5f, 1));
    bar->setPosition(w / 2, h - 20);
    addChild(bar, 2);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(kMaps[mapIndex()].title);
    title->setPosition(w / 2, h - 50);
    addChild(title, 2);
    sweepButton = TMButton::buttonWithSpriteFrameName("xl_saodanganniu.png", getTouchPriority(), this,
                                                      engine::selector(&PracticeTaskSelectLevel::saodanBtnDown), 0.9f);
    sweepButton->setName("sweep");
    const engine::Size ss = sweepButton->getContentSize();
    sweepButton->setPosition(w - ss.width / 2 - 5, bar->getPositionY() - bar->getContentSize().height / 2 - 10);
    addChild(sweepButton, 3);
    // Created empty, like topLevelLabel; updateUI writes both texts.
    timesLabel = engine::LabelTTF::create("", "FZYHJW.ttf", 15);
    timesLabel->setName("runs");
    timesLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
    timesLabel->setPosition(sweepButton->getPositionX() - ss.width / 2 - 3, sweepButton->getPositionY());
    addChild(timesLabel, 3);
    // Set once, since the difficulty stays the same while this screen is open; updateUI does not
    // touch it.
    engine::LabelBMFont* level = engine::LabelBMFont::create(
        TMFormat("lv:%i", kt::json::toInt(element(member(config(), "userlevel"), model()->currentDifficulty))),
        "buld_huangsezi.fnt");
    level->setName("level");
    level->setAnchorPoint(engine::Vec2(0, 0.5f));
    level->setPosition(10, title->getPositionY() + 10);
    level->setScale(0.9f);
    addChild(level, 4);
    topLevelLabel = engine::LabelTTF::create("", "FZYHJW.ttf", 12);
    topLevelLabel->setName("best");
    topLevelLabel->setColor(engine::Color3B(255, 127, 0));
    topLevelLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    topLevelLabel->setPosition(10, title->getPositionY() - 10);
    topLevelLabel->setScale(0.8f);
    addChild(topLevelLabel, 4);
    // Has to follow the creation of the map picture and both labels, because updateUI uses all
    // three without checking them.
    updateUI();
    _drawCloseBtn();
    return true;
}

void PracticeTaskSelectLevel::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kPracticeSwept, this, &PracticeTaskSelectLevel::sweepSuccess);
    bus->registerObserver(kt::msg::kPracticeFought, this, &PracticeTaskSelectLevel::redrawSoon);
}

void PracticeTaskSelectLevel::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    // Mirrors onEnter pair for pair. A message added there needs its line here, or the bus would
    // keep an observer for a layer that has left the stage.
    bus->unregisterObserver(kt::msg::kPracticeSwept, this, &PracticeTaskSelectLevel::sweepSuccess);
    bus->unregisterObserver(kt::msg::kPracticeFought, this, &PracticeTaskSelectLevel::redrawSoon);
    KTLayer::onExit();
}

void PracticeTaskSelectLevel::redrawSoon(engine::Object*) {
    kt::practice::redrawNextFrame(this, &PracticeTaskSelectLevel::redrawStages);
}

// A pointer to a member function carries no default arguments, so updateUI cannot be passed where
// a handler without parameters is wanted; this wrapper can.
void PracticeTaskSelectLevel::redrawStages() { updateUI(); }

void PracticeTaskSelectLevel::updateUI(engine::Object*) {
    // The stage buttons are the map picture's only children, so this removes exactly them.
    // stageButtons holds plain pointers to them and must be emptied in the same step.
    mapBackground->removeAllChildrenWithCleanup(true);
    stageButtons.clear();
    enterable.clear();
    const Json::Value& m = currentMap();
    timesLabel->setString(TMFormat("%i/%i", intAt(m, "currenttimes"), intAt(m, "totaltimes")));
    topLevelLabel->setString(
        TMStringFromFormat(KTStatic::shared()->getTipByID(kTipBestStage), {std::to_string(topLevel())}));
    // With a run open and currentlevel 4, stages 1 to 3 are flagged, 4 pulses and can be fought,
    // and 5 to 10 are grey. At currentlevel 11 all ten are flagged and none can be fought. With no
    // run open only stage 1 is offered, whatever currentlevel says.
    const int c = intAt(m, "currentlevel");
    isContinue = intAt(m, "iscontinue");
    // kStageAt has ten places per map, so a larger stageCount must not get through.
    const int count = std::clamp(model()->stageCount, 0, 10);
    for (int i = 0; i < count; ++i) {
        TMButton* b =
            TMButton::buttonWithSpriteFrameName("xl_guankaanniu1.png", getTouchPriority(), this,
                                                engine::selector(&PracticeTaskSelectLevel::levelBtnDown), 0.9f);
        // The tag is the index into enterable; levelBtnDown adds 1 to get the stage.
        b->setTag(i);
        b->setName(TMFormat("stage%d", i));
        // The table is in half-points: stage 1 of the first map, {533, 182}, lands at 266.5, 91.
        b->setPosition(kStageAt[mapIndex()][i][0] / 2, kStageAt[mapIndex()][i][1] / 2);
        const engine::Size bs = b->getContentSize();
        engine::Sprite* number = engine::Sprite::createWithSpriteFrameName(TMFormat("xl_shuzi%i.png", i + 1));
        number->setPosition(bs.width / 2, bs.height / 2 + 5);
        b->addChild(number);
        engine::Sprite* flag = engine::Sprite::createWithSpriteFrameName("xl_zhanlign.png");
        flag->setName("cleared");
        flag->setAnchorPoint(engine::Vec2(0, 0));
        flag->setPosition(0.65f * bs.width, 0.45f * bs.height);
        flag->setTag(i);
        flag->setVisible(false);
        b->addChild(flag);
        int mark = 0;
        bool grey = true;
        if (isContinue != 0) {
            const int stage = i + 1;
            if (stage < c) {
                flag->setVisible(true);
                grey = false;
            } else if (stage == c) {
                grey = false;
                mark = 1;
                engine::Sprite* busy = engine::Sprite::createWithSpriteFrameName("xl_nandujinxinzhong.png");
                busy->setName("inProgress");
                busy->setPosition(bs.width / 2, 0.3f * bs.height);
                busy->runAction(UIFactory::createHeartBeatAnimationAction());
                b->addChild(busy);
            }
        } else if (i == 0) {
            grey = false;
            mark = 1;
        }
        // Grey is only the look. Whether a tap starts a fight is decided by mark: a cleared stage
        // is in colour and still has mark 0.
        b->setGrayScale(grey, true);
        mapBackground->addChild(b);
        stageButtons.push_back(b);
        // Pushed for each button, also the closed ones, so that enterable and stageButtons keep
        // the same indices.
        enterable.push_back(mark);
    }
}

void PracticeTaskSelectLevel::levelBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int t = node->getTag();
    // A cleared stage, a later one and a tag outside the present buttons all get the same answer.
    if (t < 0 || t >= static_cast<int>(enterable.size()) || enterable[static_cast<size_t>(t)] == 0) {
        toast(kTipNotThisStage);
        return;
    }
    const int id = stageTask(t + 1);
    const int E = intAt(config(), "energycostoncetime");
    // Only opening a new run needs one left. A run already open may go on at 3 of 3.
    if (intAt(currentMap(), "iscontinue") == 0 && !runsLeft()) {
        toast(kTipRunsUsed);
        return;
    }
    // False means the energy does not suffice, and the tap ends here with nothing sent.
    if (!NotEnoughLayer::openNotEnougnNotice(kEnergy, E)) return;
    // Set before the request, so the mode is in place whenever the reply starts the battle.
    GameLayer::instance()->battleMode = kPracticeBattleMode;
    KTServerProtocol::sendProtocol_1b(id);
}

// Energy for the stages from the reached one to the best, both included: best 8, reached 5 and 6
// energy a stage give 8 - 5 + 1 = 4 stages, so 24. A reached stage past the last one is charged as
// a full ten. When the best lies below the reached stage, the price of one stage is the floor.
int PracticeTaskSelectLevel::sweepCost() const {
    const int c = intAt(currentMap(), "currentlevel");
    const int T = topLevel();
    const int E = intAt(config(), "energycostoncetime");
    const int stages = model()->stageCount;
    if (c > stages) return kt::clamped::mul(E, 10);
    const int left = kt::clamped::add(kt::clamped::sub(T, c), 1);
    return left >= 1 ? kt::clamped::mul(E, left) : E;
}

void PracticeTaskSelectLevel::saodanBtnDown(engine::Object*) {
    const int I = intAt(currentMap(), "iscontinue");
    const int c = intAt(currentMap(), "currentlevel");
    const int T = topLevel();
    // Nothing to sweep when no stage was ever cleared, or when the open run is already past the
    // best, such as best 3 and reached 5. The test on stageCount lets a run that has finished its
    // last stage through.
    if (T == 0 || (T < c && c <= model()->stageCount && I != 0)) {
        toast(kTipNothingToSweep);
        return;
    }
    const int cost = sweepCost();
    // As with a fight, a sweep outside an open run uses up a new one.
    if (I == 0 && !runsLeft()) {
        toast(kTipRunsUsed);
        return;
    }
    if (!NotEnoughLayer::openNotEnougnNotice(kEnergy, cost)) return;
    // The id names map, mode and difficulty; its stage is always 1, wherever the run stands. The
    // reply says where the sweep started.
    KTServerProtocol::sendProtocol_1d(stageTask(1));
}

void PracticeTaskSelectLevel::sweepSuccess(engine::Object*) {
    // Under the result that opens now.
    redrawSoon();
    PracticeTaskBattleWin* result = PracticeTaskBattleWin::create();
    ScreenUI* hub = ScreenUI::existing();
    // With no hub on screen the result is not shown, but the redraw above still takes place.
    if (result && hub) hub->addGameLayerChild(result);
}
