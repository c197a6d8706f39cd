/*
 * Shows one map's difficulties for one side and passes the choice on through the shared practice
 * model. It takes currentType from the model, sets selectedMode in init and in changeBtnDown, and
 * stores currentDifficulty when a cell is accepted. makeScollView rebuilds the list from that
 * state, both when the side changes and after a fight or sweep. Difficulties count from 0 in cells
 * and in the model but from 1 in the task table's "difficult", so comparisons between them shift
 * by one.
 */
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskSelect.h"

#include <string>

#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeRedraw.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskSelectLevel.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/ReturnPracticeTaskData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelBMFont.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

namespace {

constexpr int kTipLevelTooLow = 50828;
// The first of three consecutive ids, one per map: currentType 0 to 2 gives 50829 to 50831. The
// next id is already kTipRunInProgress, so a fourth map could not simply continue the series.
constexpr int kTipFirstDescription = 50829;
constexpr int kTipRunInProgress = 50832;

// The last field is how far the entrance picture sits below the middle of its cell.
struct MapLook {
    const char* scene;
    const char* name;
    const char* entrance;
    float lowered;
};
constexpr MapLook kMaps[3] = {
    {"xl_nanduchangjing1.png", "xl_nandumiaomushan.png", "xl_nandurukouhama.png", 3},
    {"xl_nanduchangjing2.png", "xl_nandulongdidong.png", "xl_nandurukoudashe.png", 10},
    {"xl_nanduchangjing3.png", "xl_nandushigulin.png", "xl_nandurukouyukuo.png", 3},
};

ReturnPracticeTaskData* model() { return ReturnPracticeTaskData::shared(); }
// Looked up afresh on each call, so a redraw sees whatever the model holds by then.
const Json::Value& currentMap() { return element(model()->practiceTaskData, model()->currentType); }
const Json::Value& levels() { return member(KTStatic::shared()->getConfigJson("magicRaid"), "userlevel"); }
int difficulties() { return kt::json::size(levels()); }
int levelOf(int i) { return kt::json::toInt(element(levels(), i)); }
int playerLevel() { return ReturnBaseData::instance()->getLevel(); }
// The table is keyed by the id written as text.
const Json::Value& task(int id) { return member(KTStatic::shared()->table(KTTable::Magicraid), std::to_string(id)); }
void toast(int id) { MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(id).c_str(), 0); }
// A type outside 0 to 2 falls back to the first map's pictures, so the array is never read out of
// range.
const MapLook& look() {
    const int t = model()->currentType;
    return kMaps[t < 0 || t > 2 ? 0 : t];
}

}  // namespace

PracticeTaskSelect* PracticeTaskSelect::create() {
    auto* layer = new PracticeTaskSelect();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The order matters towards the end: makeScollView needs listPanel to exist and selectedMode to be
// settled.
bool PracticeTaskSelect::init() {
    if (!KTLayer::init()) return false;
    use("TP/PracticeTaskselect.plist");
    _drawBg(BG_STYLE_1);
    const engine::Size win = GameLayer::instance()->winSize;
    const float w = win.width, h = win.height;
    const Frame f = frame();

    continueTaskId = intAt(currentMap(), "id");
    // A run in progress opens the screen on its own side, so its cell is visible at once;
    // otherwise the side starts at 0, attack. continueTaskId has to be read first, as it selects
    // the task whose mode is used.
    model()->selectedMode = intAt(currentMap(), "iscontinue") != 0 ? intAt(task(continueTaskId), "mode") : 0;
    topOffset = GameLayer::instance()->getScreenProportion() >= 1.7f ? 14.f : 0.f;

    // The top bar stands for the background picture the layout hangs from.
    const float bgH = topBar ? topBar->getContentSize().height : 0.f;
    // With a bar 110 high the middle is taken as 20 below the screen's top, and its lower edge,
    // from which title and scene are placed, as 75 below.
    const float bgY = h - bgH / 5.5f;
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("xl_nanduxiulianfuben.png");
    title->setScale(1.2f);
    const engine::Size ts = title->getContentSize();
    title->setPosition(ts.width / 2 + 20, bgY - bgH / 2 + ts.height / 2 + 20);
    addChild(title, 2);
    engine::Sprite* scene = engine::Sprite::createWithSpriteFrameName(look().scene);
    scene->setName("scene");
    scene->setPosition(0.28f * w, bgY - bgH / 2 - scene->getContentSize().height / 2 - 0.03f * h - topOffset);
    addChild(scene);
    engine::Sprite* textPanel = engine::Sprite::createWithName("publicIntroductionBg2.png");
    textPanel->setPosition(0.75f * w, scene->getPositionY());
    textPanel->setScaleX(1.3f);
    addChild(textPanel);
    const engine::Size tp = textPanel->getContentSize();
    engine::Sprite* name = engine::Sprite::createWithSpriteFrameName(look().name);
    name->setPosition(textPanel->getPositionX(), textPanel->getPositionY() + tp.height / 2 - topOffset);
    addChild(name, 1);
    const std::string description = KTStatic::shared()->getTipByID(kTipFirstDescription + model()->currentType);
    engine::LabelTTF* text = BoFont::createStrokeAndShadow(
        description.c_str(), engine::Size(1.5f * tp.width, 0), engine::TextHAlignment::Left,
        engine::TextVAlignment::Top, "FZYHJW.ttf", 10, engine::Color3B(0, 0, 0), 0, engine::Color3B(0, 0, 0), 0, 0);
    if (text) {
        text->setName("description");
        text->setPosition(textPanel->getPositionX() + 0.05f * tp.width, textPanel->getPositionY() - topOffset + 8);
        addChild(text, 1);
    }

    listPanel = engine::Sprite::createWithName("thing_zuhejinengdi.png");
    listPanel->setName("listPanel");
    const engine::Size ls = listPanel->getContentSize();
    // Leaves 40 plus topOffset between the bottom bar's height and the panel's lower edge.
    listPanel->setPosition(w / 2, f.bottomH + ls.height / 2 + 40 + topOffset);
    addChild(listPanel, 1);
    // Both arrows use one picture, turned by 180 degrees for the right side. They are added to the
    // layer and not to listPanel, because makeScollView empties the panel each time.
    for (int side = 0; side < 2; ++side) {
        engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("move_jiantou.png");
        const float aw = arrow->getContentSize().width;
        arrow->setPosition(side == 0 ? listPanel->getPositionX() - ls.width / 2 + aw / 2
                                     : listPanel->getPositionX() + ls.width / 2 - aw / 2,
                           listPanel->getPositionY() - 20 + topOffset);
        if (side == 1) arrow->setRotation(180);
        arrow->runAction(UIFactory::createHeartBeatAnimationAction());
        addChild(arrow, 2);
    }
    TMButton* change = TMButton::buttonWithSpriteFrameName("xl_qiehuan.png", getTouchPriority(), this,
                                                           engine::selector(&PracticeTaskSelect::changeBtnDown), 0.9f);
    change->setName("change");
    change->setPosition(0.7f * ls.width, listPanel->getPositionY() + ls.height / 2);
    addChild(change, 2);
    makeScollView();
    _drawCloseBtn();
    return true;
}

void PracticeTaskSelect::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    for (int id : {kt::msg::kPracticeFought, kt::msg::kPracticeSwept})
        bus->registerObserver(id, this, &PracticeTaskSelect::redrawSoon);
}

// Removes the same two observers that onEnter added, before the base class leaves the stage.
void PracticeTaskSelect::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    for (int id : {kt::msg::kPracticeFought, kt::msg::kPracticeSwept})
        bus->unregisterObserver(id, this, &PracticeTaskSelect::redrawSoon);
    KTLayer::onExit();
}

// Returns a count, not a position. With levels 10, 20, 30 and 40, a player at 9 gets 0, at 25 gets
// 2 and at 40 gets 4. The search relies on levels that rise with the index, since it keeps the
// last one reached.
int PracticeTaskSelect::getSelectIndex() const {
    const int n = difficulties();
    const int L = playerLevel();
    // Without this an empty level list would ask for the level at -1 on the next line.
    if (n == 0) return 0;
    if (L >= levelOf(n - 1)) return n;
    int reached = 0;
    for (int i = 1; i <= n; ++i)
        if (L >= levelOf(i - 1)) reached = i;
    return reached;
}

void PracticeTaskSelect::redrawSoon(engine::Object*) {
    kt::practice::redrawNextFrame(this, &PracticeTaskSelect::redrawList);
}

void PracticeTaskSelect::redrawList() { makeScollView(); }

// Rebuilds everything inside listPanel: side badge, cells and scroll position. selectedMode is
// left alone, so the side the player switched to survives a redraw after a fight or sweep.
void PracticeTaskSelect::makeScollView(engine::Object*) {
    listPanel->removeAllChildrenWithCleanup(true);
    // The old list was removed with the panel's other children, so the pointer must not outlive
    // it.
    list = nullptr;
    const engine::Size ls = listPanel->getContentSize();
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(model()->selectedMode == 0 ? "xl_gongjifang.png"
                                                                                                 : "xl_fangyufang.png");
    badge->setName("modeBadge");
    badge->setPosition(0.6f * badge->getContentSize().width, ls.height);
    listPanel->addChild(badge);
    // Read again because the run may have changed since init; makeCell and selectBtnDown both rely
    // on this id.
    continueTaskId = intAt(currentMap(), "id");

    // These two sprites are made only to measure them and are never added to the screen.
    const engine::Size E = engine::Sprite::createWithSpriteFrameName("xl_nandurukou1.png")->getContentSize();
    const float P = engine::Sprite::createWithSpriteFrameName("level_bishua.png")->getContentSize().height;
    const int n = difficulties();
    const float item = 1.8f * E.width;
    // Cells and scroll offsets both use this whole number, so they stay aligned: a width of 101
    // gives 181.8 and a step of 181. itemExtent keeps the unrounded value.
    const int a = static_cast<int>(item);
    // The extra plate height makes room below the cells, as each level plate is centred on its
    // cell's lower edge.
    list = MyScrollView::create(engine::Size(ls.width - 22, 1.2f * E.height + P), nullptr);
    list->setName("difficulties");
    list->setPosition(10, 0.2f * ls.height - 15 - P);
    list->setContentOffset(engine::Vec2(0, 0), false);
    list->scrollAxis = MyScrollView::kAxisHorizontal;
    list->itemExtent = item;
    list->itemTotal = n;
    list->noSnap = true;
    list->delegate = this;
    for (int i = 0; i < n; ++i) {
        TMButton* cell = makeCell(i);
        cell->setPosition(5 + i * a, P);
        list->addChild(cell);
    }
    listPanel->addChild(list);

    float offset = 0;
    const Json::Value& run = task(continueTaskId);
    // The run decides the scroll position only on its own side; on the other side the player's
    // level does.
    if (intAt(currentMap(), "iscontinue") != 0 && intAt(run, "mode") == model()->selectedMode) {
        const int X = intAt(run, "difficult");
        // Puts difficulty X in the second place from the left, but stops once the last three are
        // in line. With six difficulties and a step of 100, X = 4 gives -200 and X = 6 gives -300,
        // which leaves the fourth at the left edge. Up to X = 2 the list stays at its start.
        if (X > 2) offset = static_cast<float>(X >= n - 1 ? (3 - n) * a : (2 - X) * a);
    } else {
        const int S = getSelectIndex();
        // The same rule with the tests swapped, applied to the highest difficulty the level has
        // reached.
        if (S > 2) offset = static_cast<float>(S < n - 1 ? (2 - S) * a : (3 - n) * a);
    }
    list->setContentOffset(engine::Vec2(offset, 0), false);
}

TMButton* PracticeTaskSelect::makeCell(int i) {
    TMButton* b = TMButton::buttonWithSpriteFrameName(TMFormat("xl_nandurukou%i.png", i + 1), getTouchPriority(), this,
                                                      engine::selector(&PracticeTaskSelect::selectBtnDown), 0.9f);
    // The tag is how selectBtnDown learns which difficulty was tapped. The frame names count from
    // 1, hence i + 1 above.
    b->setTag(i);
    b->setName(TMFormat("difficulty%d", i));
    // Lets the touch through to the scroll view, so a drag that starts on a cell can still move
    // the list.
    b->setSwallowsTouches(false);
    b->setScale(1.2f);
    const engine::Size bs = b->getContentSize();
    engine::Sprite* entrance = engine::Sprite::createWithSpriteFrameName(look().entrance);
    entrance->setPosition(bs.width / 2, bs.height / 2 - look().lowered);
    b->addChild(entrance);
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("level_bishua.png");
    plate->setPosition(bs.width / 2 + 5, 0);
    // Cancels the cell's own scale of 1.2, since 1.2 times 5/6 is 1, and shows the plate at its
    // natural size. The recommendation mark does the same.
    plate->setScale(5.f / 6);
    b->addChild(plate);
    engine::LabelBMFont* level = engine::LabelBMFont::create(TMFormat("LV%i", levelOf(i)), "buld_huangsezi.fnt");
    level->setName("level");
    level->setPosition(plate->getPositionX() - 5, plate->getPositionY());
    level->setScale(0.7f);
    b->addChild(level);
    const int L = playerLevel(), n = difficulties();
    // Marks the one cell whose level is reached while the next is not, or the last cell once its
    // level is reached. With levels 10, 20 and 30, a player at 25 gets cell 1, at 35 cell 2 and at
    // 5 none. Testing i < n - 1 first keeps i + 1 inside the list.
    const bool recommended = L < levelOf(n - 1) ? (i < n - 1 && L < levelOf(i + 1) && levelOf(i) <= L) : i == n - 1;
    if (recommended) {
        engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("xl_nandutuijian.png");
        mark->setName("recommended");
        mark->setAnchorPoint(engine::Vec2(0, 0));
        mark->setScale(5.f / 6);
        mark->setPosition(bs.width - 20, 0.4f * bs.height);
        b->addChild(mark, -1);
    }
    const Json::Value& run = task(continueTaskId);
    // The table counts difficulties from 1, so a run with "difficult" 3 marks cell 2, and only
    // while its own side is shown.
    if (intAt(currentMap(), "iscontinue") != 0 && intAt(run, "mode") == model()->selectedMode &&
        intAt(run, "difficult") - 1 == i) {
        engine::Sprite* busy = engine::Sprite::createWithSpriteFrameName("xl_nandujinxinzhong.png");
        busy->setName("inProgress");
        busy->setPosition(bs.width / 2, bs.height / 2);
        busy->runAction(UIFactory::createHeartBeatAnimationAction());
        b->addChild(busy);
    }
    // Grey, yet still answering with the reason.
    if (L < levelOf(i)) b->setGrayScale(true, true);
    return b;
}

// Checks the level first and the run second, so a cell that fails both reports the level. Each
// refusal shows a tip and leaves the model unchanged.
void PracticeTaskSelect::selectBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int b = node->getTag();
    const bool reached = playerLevel() >= levelOf(b);
    if (!reached) {
        toast(kTipLevelTooLow);
        return;
    }
    if (intAt(currentMap(), "iscontinue") != 0) {
        const Json::Value& run = task(continueTaskId);
        // During a run just the cell with the same side and difficulty gets through, which is how
        // the player returns to it.
        if (intAt(run, "mode") != model()->selectedMode || intAt(run, "difficult") != b + 1) {
            toast(kTipRunInProgress);
            return;
        }
    }
    // Stored from 0, unlike the table's "difficult", and before the next screen is created, so the
    // choice is in place while that screen is built.
    model()->currentDifficulty = b;
    PracticeTaskSelectLevel* map = PracticeTaskSelectLevel::create();
    ScreenUI* hub = ScreenUI::existing();
    if (map && hub) hub->addScreenUiChild(map);
}

// Switches between 0 and 1 and redraws at once. The button sits on the layer, outside listPanel,
// so it is not destroyed by the rebuild it starts.
void PracticeTaskSelect::changeBtnDown(engine::Object*) {
    model()->selectedMode = model()->selectedMode == 0 ? 1 : 0;
    makeScollView();
}
