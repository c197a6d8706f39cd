/*
 * Shows one chapter's missions: a bar of phases on top and, below it, a list with a panel for each
 * mission of the chosen phase and the boss panel last. shownPhase_ ties the parts together:
 * showPhase sets it, redraws bar and list, and the execute handlers send it. Handlers only check
 * and send; the display changes when the bus reports a closed mission reward, a fight or a
 * purchase. After a mission just the affected panels are updated, while a first win over a boss
 * moves to the next phase or closes the screen. The list owns its buttons and labels, so the
 * pointers kept to them last until the next drawMissionList.
 */
#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskLayer.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/KTTaskChoiceWay.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
// Mode argument of sendCommand for both kinds of boss fight started here.
constexpr int kStoryBossMode = 0;
constexpr int kDoubleRewardActivity = 6;
constexpr int kMissionTutorialTag = 100016;
constexpr int kBossTutorialTag = 100020;
// Up to and including this tutorial step, a finished mission refreshes the boss panel directly and
// leaves the next mission alone.
constexpr int kShortTutorialStep = 25;
const engine::Color3B kBrown{47, 17, 3};

ReturnTaskData* model() { return ReturnTaskData::shared(); }
KTStatic* statics() { return KTStatic::shared(); }
engine::Size win() { return engine::Director::shared()->getWinSize(); }
std::string word(const char* key) { return kt::json::stringAt(GameLayer::instance()->wordTable, key); }

// The parent keeps the label; the returned pointer is for adjusting it while the panel is built.
engine::LabelTTF* label(const std::string& text, engine::Node* parent, engine::Vec2 at,
                        engine::Color3B colour = engine::Color3B{255, 255, 255}) {
    engine::LabelTTF* l = engine::LabelTTF::create(text, kFont, 12);
    l->setColor(colour);
    l->setPosition(at);
    parent->addChild(l, 2);
    return l;
}

// The double-reward picture on a reward caption, bobbing.
void addDoubleMark(engine::LabelTTF* caption, float seconds) {
    engine::Sprite* twice = engine::Sprite::create("double.png");
    twice->setAnchorPoint(engine::Vec2(0, 0.5f));
    twice->setRotation(10);
    // Placed in the caption's own coordinates, at its right end, so the caption text must be set
    // first.
    twice->setPosition(caption->getContentSize().width, 0.2f * caption->getContentSize().height);
    twice->runAction(UIFactory::createUpDownAnimationAction(seconds));
    caption->addChild(twice);
}

// The kind a boss reward card shows; -1 for a reward kind it does not show.
int rewardKind(int k) {
    // Maps the table's reward kind to the card's kind: 0 becomes 2, 1 becomes 0, 2 becomes 1,
    // while 3, 4 and 33 stay as they are. The result serves both createCard and the detail view.
    switch (k) {
    case 0: return 2;
    case 1: return 0;
    case 2: return 1;
    case 3:
    case 4:
    case 33: return k;
    default: return -1;
    }
}

}  // namespace

KTTaskLayer* KTTaskLayer::createWithChapter(int chapter) {
    auto* layer = new KTTaskLayer();
    if (!layer->initWithChapter(chapter)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Builds the fixed parts and the phase bar. The mission list is not made here but in onEnter, once
// the phase to show is known.
bool KTTaskLayer::initWithChapter(int chapter) {
    if (!KTLayer::init()) return false;
    setTouchPriority(0);
    setTouchEnabled(true);
    // Together with ccTouchBegan, which accepts every touch, this keeps taps from reaching the
    // chapter buttons of the screen below.
    setIsSwallowTouch(true);
    use("TP/RW.plist");
    chapter_ = chapter;
    phases_ = statics()->getTaskPhasesByChapter(chapter);
    // Read once, so an activity that starts or ends while the screen is open does not change its
    // captions.
    doubleReward_ = ReturnActivityData::shared()->isActivityOn(kDoubleRewardActivity);
    _drawBg(BG_STYLE_1);
    addTaskAttributeBar(this);

    const float w = win().width, y = win().height - 90;
    engine::Sprite* barBg = engine::Sprite::createWithSpriteFrameName("rw_huadonganniudi.png");
    barBg->setPosition(w / 2, y);
    addChild(barBg, 2);
    for (bool flipped : {false, true}) {
        engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("rw_huadongfangxiang.png");
        const float aw = arrow->getContentSize().width;
        arrow->setPosition(flipped ? w - aw / 2 : aw / 2, y);
        arrow->setFlipX(flipped);
        addChild(arrow, 2);
    }
    const float barH = barBg->getContentSize().height;
    phaseBar_ = MyScrollView::create(engine::Size(w - 30, barH), nullptr);
    phaseBar_->setPosition(15, y - barH / 2);
    phaseBar_->scrollAxis = MyScrollView::kAxisHorizontal;
    phaseBar_->itemExtent = kPhaseWidth;
    phaseBar_->layoutSign = -1;
    phaseBar_->dragOutside = true;
    phaseBar_->noSnap = true;
    phaseBar_->delegate = this;
    phaseBar_->setTouchPriority(0);
    // The phase buttons do not swallow touches either, so a drag that begins on a button can still
    // scroll the bar.
    phaseBar_->setIsSwallowTouch(false);
    phaseBar_->setName("phaseBar");
    for (size_t i = 0; i < phases_.size(); ++i) {
        const std::string name = kt::json::stringAt(statics()->getTaskPhaseJson(phases_[i]), "phaseName");
        engine::Node* b = _makePhaseTitleBtn(name);
        // The tag is the phase id; a tap hands it to showPhase, and _updatePhaseStatus compares it
        // with the shown and the latest phase.
        b->setTag(phases_[i]);
        b->setPosition(5 + kPhaseWidth * static_cast<float>(i), 6);
        engine::log("draw phase %s, x:%f, y:%f", name.c_str(), b->getPositionX(), b->getPositionY());
        phaseBar_->addChild(b);
        // The cast holds because _makePhaseTitleBtn returns a TMButton, though its declared type
        // is Node.
        phaseButtons_.push_back(static_cast<TMButton*>(b));
    }
    phaseBar_->itemTotal = static_cast<int>(phases_.size());
    addChild(phaseBar_, 2);
    return true;
}

// The button is an empty area with the picture and the title as children. _updatePhaseStatus finds
// the picture by tag 100 to swap its frame, so that tag must stay the same in both places.
engine::Node* KTTaskLayer::_makePhaseTitleBtn(const std::string& name) {
    engine::Sprite* on = engine::Sprite::createWithSpriteFrameName("rw_xiaoguankaanniu.png");
    const engine::Size size = on->getContentSize();
    TMButton* button =
        TMButton::buttonWithSize(size, 0, this, engine::selector(&KTTaskLayer::onTaskPhaseBtnClick), 0.9f);
    on->setPosition(size.width / 2, size.height / 2);
    on->setTag(100);
    on->setName("switch");
    button->addChild(on);
    engine::LabelTTF* text =
        BoFont::createStroke(name.c_str(), kFont, 12, engine::Color3B{255, 255, 255}, 1, engine::Color3B{0, 0, 0});
    text->setPosition(size.width / 2 - 2, size.height / 2 + 2);
    button->addChild(text);
    button->setIsSwallowTouch(false);
    return button;
}

// Gives null outside the list, so callers may ask for the mission after the last one.
TMButton* KTTaskLayer::missionButton(int i) const {
    return i >= 0 && static_cast<size_t>(i) < missionButtons_.size() ? missionButtons_[static_cast<size_t>(i)]
                                                                     : nullptr;
}

engine::LabelTTF* KTTaskLayer::progressLabel(int i) const {
    return i >= 0 && static_cast<size_t>(i) < progressLabels_.size() ? progressLabels_[static_cast<size_t>(i)]
                                                                     : nullptr;
}

void KTTaskLayer::onEnter() {
    KTLayer::onEnter();
    ReturnBaseData* record = ReturnBaseData::instance();
    record->inTaskScreen = true;
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kMissionRewardClosed, this, &KTTaskLayer::onExecuteMissionSuccess);
    bus->registerObserver(kt::msg::kFightReplied, this, &KTTaskLayer::onExecuteBossMissionSucess);
    bus->registerObserver(kt::msg::kBossFightsBought, this, &KTTaskLayer::_updateBossMissionStatus);
    const int jump = record->taskPhaseToShow;
    // A taskPhaseToShow of -1 means no particular phase was asked for; the chapter's latest
    // unlocked phase is shown then.
    const int phase = jump != -1 ? jump : model()->getLatestUnlockedPhase(chapter_);
    showPhase(phase);
    scrollBarTo(phase, 0.2f);
    // The boss panel follows the missions, so its index equals their count: with 5 missions, 0 to
    // 4 are missions and 5 is the boss. An executable boss was already centred by
    // _updateBossMissionStatus during showPhase.
    if (jump != -1 && !model()->isBossMissionExecutable(phase) && missionList_)
        missionList_->showChildInCenter(statics()->getTaskPhaseMissionCount(phase), true);
}

// Mirrors onEnter: an observer added there must be removed here with the same message and method.
void KTTaskLayer::onExit() {
    ReturnBaseData::instance()->inTaskScreen = false;
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kMissionRewardClosed, this, &KTTaskLayer::onExecuteMissionSuccess);
    bus->unregisterObserver(kt::msg::kFightReplied, this, &KTTaskLayer::onExecuteBossMissionSucess);
    bus->unregisterObserver(kt::msg::kBossFightsBought, this, &KTTaskLayer::_updateBossMissionStatus);
    KTLayer::onExit();
}

bool KTTaskLayer::ccTouchBegan(engine::Touch*, engine::TouchEvent*) { return true; }

// Takes away just this layer, so the chapter screen beneath it shows again.
void KTTaskLayer::onClose() { removeFromParentAndCleanup(true); }

void KTTaskLayer::scrollBarTo(int phase, float seconds) {
    const float index = static_cast<float>(kt::json::intAt(statics()->getTaskPhaseJson(phase), "index_in_chapter"));
    // The container moves left, so offsets are negative. Index 3 asks for three widths to the
    // left; if the bar can move only two, the larger value, minus two widths, wins and no gap
    // opens at the end.
    const float x = std::max(phaseBar_->minContainerOffset().x, -kPhaseWidth * index);
    if (seconds > 0) {
        phaseBar_->setContentOffsetInDuration(engine::Vec2(x, 0), seconds);
    } else {
        phaseBar_->setContentOffset(engine::Vec2(x, 0), false);
    }
}

// ---- phases ------------------------------------------------------------------------------------

void KTTaskLayer::showPhase(int phase) {
    // Set first, because _updatePhaseStatus picks the selected picture by it.
    shownPhase_ = phase;
    _updatePhaseStatus();
    _drawMissions(phase);
}

void KTTaskLayer::_updatePhaseStatus() {
    const int latest = model()->getLatestUnlockedPhase(chapter_);
    // The flash is made anew on each call, since the latest phase may have moved to another
    // button. If that phase has no button in this bar, none flashes.
    if (barHighlight_) {
        barHighlight_->removeFromParentAndCleanup(true);
        barHighlight_ = nullptr;
    }
    for (TMButton* b : phaseButtons_) {
        if (auto* on = dynamic_cast<engine::Sprite*>(b->getChildByTag(100)))
            on->setDisplayFrameWithName(b->getTag() == shownPhase_ ? "rw_xiaoguankaanniu.png"
                                                                   : "rw_xiaoguankaanniu2.png");
        // Locked phases turn grey and take no touch, so onTaskPhaseBtnClick does not test the lock
        // itself.
        setButtonState(b, model()->isPhaseUnlocked(b->getTag()));
        if (b->getTag() == latest) {
            barHighlight_ = BoFlash::create("skill_button");
            barHighlight_->playTo("play");
            if (engine::Node* on = b->getChildByTag(100)) barHighlight_->setPosition(on->getPosition());
            b->addChild(barHighlight_, 5);
        }
    }
}

void KTTaskLayer::onTaskPhaseBtnClick(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    showPhase(node->getTag());
    TutorialManager::shared()->currentStateDone();
}

// Grey look and touch change together, so a grey button set here cannot be pressed. A null button
// is accepted.
void KTTaskLayer::setButtonState(TMButton* button, bool on) {
    if (!button) return;
    button->setGrayScale(!on, true);
    button->setTouchEnabled(on);
}

// The flash is a child of a list button. It must be removed and forgotten before the list goes, or
// listHighlight_ would point at a freed node.
void KTTaskLayer::removeHighlight() {
    if (listHighlight_) listHighlight_->removeFromParentAndCleanup(true);
    listHighlight_ = nullptr;
    highlightOn_ = nullptr;
}

// Keeps at most one flash in the list by removing the old one first; a null button just clears it.
void KTTaskLayer::highlight(TMButton* button) {
    removeHighlight();
    if (!button) return;
    listHighlight_ = BoFlash::create("skill_button");
    listHighlight_->playTo("play");
    listHighlight_->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(listHighlight_, 5);
    highlightOn_ = button;
}

// ---- the mission list ---------------------------------------------------------------------------

void KTTaskLayer::_drawMissions(int phase) {
    // The progress and the table values of every mission, each read in one pass.
    const std::vector<ReturnTaskData::MissionState> states = model()->missionStates(phase);
    // One flat array with four entries per mission; missionView finds its own by index.
    const std::vector<const Json::Value*> fields = statics()->getTaskMissionFields(phase);
    const Json::Value& row = statics()->getTaskPhaseJson(phase);
    std::vector<MissionView> views;
    views.reserve(states.size());
    for (size_t i = 0; i < states.size(); ++i)
        views.push_back(missionView(static_cast<int>(i), states[i], row, fields));
    drawMissionList(phase, views);
}

void KTTaskLayer::drawMissionList(int phase, const std::vector<MissionView>& views) {
    // Set here too, because _makeBossMissionDetail and _updateBossMissionStatus read it and this
    // method takes the phase as an argument.
    shownPhase_ = phase;
    removeHighlight();
    if (missionList_) missionList_->removeFromParentAndCleanup(true);
    // These pointers led into the list just removed. makeMissionPanel fills both arrays again from
    // index 0.
    missionButtons_.clear();
    progressLabels_.clear();
    bossButton_ = nullptr;
    bossFreeLabel_ = nullptr;
    const float listH = win().height - 145;
    missionList_ = MyScrollView::create(engine::Size(win().width, listH), nullptr);
    // Size and position come before the panels, because the buttons take their touch area from the
    // list's rectangle as they are made.
    missionList_->setPosition(0, 40);
    missionList_->scrollAxis = MyScrollView::kAxisVertical;
    missionList_->itemExtent = kPanelHeight;
    missionList_->layoutSign = 1;
    missionList_->dragOutside = true;
    missionList_->noSnap = true;
    missionList_->setTouchPriority(0);
    missionList_->setIsSwallowTouch(false);
    missionList_->setName("missions");
    addChild(missionList_, 1);
    const int n = static_cast<int>(views.size());
    // Looked up once and shared by all mission panels of this draw.
    const Captions captions{word("TASK_REQ"), word("TASK_REWARD"), word("TASK_COMPLETE")};
    for (int i = 0; i < n; ++i) {
        engine::Node* panel = makeMissionPanel(views[static_cast<size_t>(i)], captions);
        // Panels stack downwards: panel 0 has its top at listH, and each next one lies a panel
        // height lower. On a screen 568 high, listH is 423.
        panel->setPosition(0, listH - kPanelHeight * static_cast<float>(i + 1));
        missionList_->addChild(panel);
    }
    engine::Node* boss = _makeBossMissionDetail();
    boss->setPosition(0, listH - kPanelHeight * static_cast<float>(n + 1));
    missionList_->addChild(boss);
    missionList_->itemTotal = n + 1;
    // Needs the boss button and label made just above, and comes after itemTotal because it may
    // scroll to the boss panel.
    _updateBossMissionStatus();
    // For a phase still in progress, the last executable mission is marked and centred: with flags
    // true, true, false that is index 1. When none is executable, index 0 is taken. A cleared
    // phase gets no mark here.
    if (!model()->isBossMissionExecutable(phase) && !model()->isPhaseCompletedBefore(phase)) {
        int target = 0;
        for (int i = 0; i < n; ++i) {
            if (views[static_cast<size_t>(i)].executable) target = i;
        }
        highlight(missionButton(target));
        missionList_->showChildInCenter(target, true);
    }
}

// Builds the same view for a single mission from the single-value getters; a mission counts as
// completed once its progress reaches the required number.
KTTaskLayer::MissionView KTTaskLayer::missionView(int phase, int i) {
    ReturnTaskData::MissionState state;
    state.progress = model()->getMissionCompleteProgress(phase, i);
    state.required = kt::json::toInt(statics()->getTaskMissionField(phase, i, 0));
    state.completed = state.progress >= state.required;
    state.executable = model()->isMissionExecutable(phase, i);
    return missionView(i, state, statics()->getTaskPhaseJson(phase), statics()->getTaskMissionFields(phase));
}

KTTaskLayer::MissionView KTTaskLayer::missionView(int i, const ReturnTaskData::MissionState& state,
                                                  const Json::Value& phaseRow,
                                                  const std::vector<const Json::Value*>& fields) {
    // Read in place: the list redraws every mission of the phase on each change.
    auto field = [&](int f) -> const Json::Value& {
        // The four entries are 0 required runs, 1 energy, 2 text and 3 rewards, so the rewards of
        // mission 2 are at 4 * 2 + 3 = 11. A negative mission or an index past the end reads as a
        // null value instead of going out of bounds.
        const size_t at = 4 * static_cast<size_t>(i) + static_cast<size_t>(f);
        return i >= 0 && at < fields.size() ? *fields[at] : kt::json::null();
    };
    const Json::Value& rewards = field(3);
    MissionView v;
    v.index = i;
    v.label = KTStatic::taskMissionLabel(phaseRow, i);
    v.text = kt::json::toString(field(2));
    v.required = state.required;
    v.energy = kt::json::toInt(field(1));
    // In the rewards, element 1 is the experience and element 2 the silver; the boss row uses the
    // same order.
    v.exp = kt::json::toInt(kt::json::element(rewards, 1));
    v.silver = kt::json::toInt(kt::json::element(rewards, 2));
    v.progress = state.progress;
    v.completed = state.completed;
    v.executable = state.executable;
    return v;
}

// Must be called in mission order, starting with empty arrays: it appends to progressLabels_ and
// missionButtons_, whose positions are later used as mission numbers.
engine::Node* KTTaskLayer::makeMissionPanel(const MissionView& v, const Captions& captions) {
    const int i = v.index;
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("rw_xiaorenwukuang.png");
    panel->setAnchorPoint(engine::Vec2(0, 0));
    panel->setName("mission" + std::to_string(i));
    const float w = win().width;
    label(std::to_string(i + 1), panel, engine::Vec2(w / 2, 232));
    engine::LabelTTF* index = label(v.label, panel, engine::Vec2(20, 200));
    index->setAnchorPoint(engine::Vec2(0, 0.5f));
    engine::LabelTTF* text = engine::LabelTTF::create(v.text.c_str(), kFont, 12, engine::Size(w - 40, kPanelHeight),
                                                      engine::TextHAlignment::Left);
    text->setAnchorPoint(engine::Vec2(0, 1));
    // Anchored at its top left, so a longer text grows downwards from just under the index label.
    text->setPosition(20, 200 - index->getContentSize().height);
    panel->addChild(text, 2);
    label(captions.required, panel, engine::Vec2(55, 120));
    engine::LabelTTF* reward = label(captions.reward, panel, engine::Vec2(160, 120));
    if (doubleReward_) addDoubleMark(reward, 1.f);
    engine::LabelTTF* complete = label(captions.complete, panel, engine::Vec2(262, 120));
    // The caption's height sets how far below it the values lie: at a height of 14, the energy is
    // at 120 - 14 - 5 = 101.
    const float h = complete->getContentSize().height;
    engine::LabelTTF* energy = UIFactory::createIconWithValue("common_energy.png", v.energy);
    energy->setPosition(70, 120 - h - 5);
    panel->addChild(energy, 2);
    engine::LabelTTF* exp = UIFactory::createIconWithValue("common_exp.png", v.exp);
    exp->setPosition(175, 120 - h - 2);
    panel->addChild(exp, 2);
    engine::LabelTTF* silver = UIFactory::createIconWithValue("common_silver.png", v.silver);
    silver->setPosition(170, 120 - exp->getContentSize().height - h - 4);
    panel->addChild(silver, 2);
    engine::LabelTTF* progress =
        label(std::to_string(v.progress) + "/" + std::to_string(v.required), panel, engine::Vec2(262, 120 - h));
    progress->setName("progress");
    progressLabels_.push_back(progress);

    TMButton* execute = TMButton::buttonWithSpriteFrameName("rw_putongzhixing.png", 0, this,
                                                            engine::selector(&KTTaskLayer::onExecuteMission), 0.9f);
    // onExecuteMission reads the mission number back from this tag.
    execute->setTag(i);
    execute->setTutorialTag(kMissionTutorialTag);
    execute->setName("execute");
    execute->setPosition(w / 2, 40);
    // Limits touches to the visible list, so a button scrolled out under the bars does not react
    // there.
    if (missionList_) execute->setConditionalTouchRect(missionList_->getRect());
    panel->addChild(execute, 3);
    // The picture follows completed while grey and touch follow executable, as these are two
    // separate states.
    if (v.completed) execute->getInternalImg()->setDisplayFrameWithName("rw_wanchenganniu.png");
    setButtonState(execute, v.executable);
    missionButtons_.push_back(execute);
    return panel;
}

engine::Node* KTTaskLayer::_makeBossMissionDetail() {
    const Json::Value& b = statics()->getTaskBossMissionJson(shownPhase_);
    // In an attack phase the panel shows the boss's defence, otherwise its attack. The caption,
    // the kind of value and the picture below all depend on this flag and must change together.
    const bool attack = statics()->isTaskPhaseTypeAttack(shownPhase_);
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("rw_bossrenwukuang.png");
    panel->setAnchorPoint(engine::Vec2(0, 0));
    panel->setName("boss");
    const float w = win().width;
    label("Final", panel, engine::Vec2(w / 2, 232));
    engine::LabelTTF* index = label(statics()->getTaskPhaseBossMissionIndex(shownPhase_), panel, engine::Vec2(20, 200));
    index->setAnchorPoint(engine::Vec2(0, 0.5f));
    engine::LabelTTF* text = engine::LabelTTF::create(kt::json::toString(kt::json::element(b, 1)).c_str(), kFont, 12,
                                                      engine::Size(w - 40, kPanelHeight), engine::TextHAlignment::Left);
    text->setAnchorPoint(engine::Vec2(0, 1));
    text->setPosition(20, 200 - index->getContentSize().height);
    panel->addChild(text, 2);
    label(word("TASK_REQ"), panel, engine::Vec2(55, 120));
    engine::LabelTTF* reward = label(word("TASK_REWARD"), panel, engine::Vec2(160, 120));
    if (doubleReward_) addDoubleMark(reward, 0.5f);
    engine::LabelTTF* side =
        label(word(attack ? "TASK_BOSS_DEF" : "TASK_BOSS_ATK"), panel, engine::Vec2(262, 120), kBrown);
    const float h = side->getContentSize().height;
    // Boss row elements read here: 0 energy, 1 text, 2 rewards, 6 the reward shown as a card
    // (kind, then id) and 8 the strength.
    const Json::Value& rewards = kt::json::element(b, 2);
    engine::LabelTTF* energy =
        UIFactory::createIconWithValue("common_energy.png", kt::json::toInt(kt::json::element(b, 0)));
    energy->setPosition(70, 120 - h - 5);
    panel->addChild(energy, 2);
    engine::LabelTTF* exp =
        UIFactory::createIconWithValue("common_exp.png", kt::json::toInt(kt::json::element(rewards, 1)));
    exp->setPosition(175, 120 - h - 2);
    panel->addChild(exp, 2);
    engine::LabelTTF* silver =
        UIFactory::createIconWithValue("common_silver.png", kt::json::toInt(kt::json::element(rewards, 2)));
    silver->setPosition(170, 120 - exp->getContentSize().height - h - 4);
    panel->addChild(silver, 2);
    engine::LabelTTF* strength =
        UIFactory::createAtkAndDefWithValue(attack ? 2 : 1, kt::json::toInt(kt::json::element(b, 8)));
    strength->setPosition(270, 120 - h);
    panel->addChild(strength, 2);

    const Json::Value& thing = kt::json::element(b, 6);
    const int kind = rewardKind(kt::json::toInt(kt::json::element(thing, 0)));
    // A reward kind without a card leaves the place empty; the rest of the panel is not affected.
    if (kind >= 0) {
        const int id = kt::json::toInt(kt::json::element(thing, 1));
        engine::Sprite* card = UIFactory::createCard(kind, id, 1, 0, false, true);
        card->setScale(0.8f);
        // Scaling leaves the content size as it was, so the touch area is given the shrunken size:
        // a card 100 wide gets an area 80 wide.
        const engine::Size cs(card->getContentSize().width * 0.8f, card->getContentSize().height * 0.8f);
        TMTouchableSpriteSimple* area = TMTouchableSpriteSimple::touchableLayerWithSize(
            cs, 0, this, engine::selector(&KTTaskLayer::onShowBossMissionRewardDetail));
        area->setConditionalTouchRect(missionList_->getRect());
        area->setTag(kind);
        // The kind travels in the tag and the id as text in the user object;
        // onShowBossMissionRewardDetail reads both back.
        area->setUserObject(engine::String::create(std::to_string(id)));
        area->setName("rewardCard");
        area->setPosition(w / 2 - 85 - cs.width / 2, 50 - cs.height / 2);
        card->setPosition(cs.width / 2, cs.height / 2);
        area->addChild(card);
        panel->addChild(area, 3);
    }
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(attack ? "rw_bossgong.png" : "rw_bossfang.png");
    picture->setPosition(w / 2 + 110, 45);
    panel->addChild(picture, 2);
    bossFreeLabel_ =
        label(std::to_string(model()->getBossMissionFreeTimes(shownPhase_)), panel, engine::Vec2(0.75f * w, 200));
    bossFreeLabel_->setAnchorPoint(engine::Vec2(0, 0.5f));
    bossFreeLabel_->setName("free");
    engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName("rw_shengyutiaozhancishu.png");
    caption->setAnchorPoint(engine::Vec2(1, 0.5f));
    // The caption ends where the number begins. As a child of the number's label it also hides and
    // shows with it.
    caption->setPosition(0, bossFreeLabel_->getContentSize().height / 2);
    bossFreeLabel_->addChild(caption);
    bossButton_ = TMButton::buttonWithSpriteFrameName("rw_bosszhixing.png", 0, this,
                                                      engine::selector(&KTTaskLayer::onExecuteBossMission), 0.9f);
    bossButton_->setTutorialTag(kBossTutorialTag);
    bossButton_->setName("bossButton");
    bossButton_->setPosition(w / 2 + 45, 45);
    bossButton_->setConditionalTouchRect(missionList_->getRect());
    panel->addChild(bossButton_, 3);
    return panel;
}

void KTTaskLayer::onShowBossMissionRewardDetail(engine::Object* sender) {
    auto* area = dynamic_cast<engine::Node*>(sender);
    auto* id = area ? dynamic_cast<engine::String*>(area->getUserObject()) : nullptr;
    // Without an id on the sender there is nothing to look up, so no detail view opens.
    if (!id) return;
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThingsForHandbook(area->getTag(), std::atoi(id->getCString()));
    ScreenUI::instance()->addScreenUiChild(detail);
}

void KTTaskLayer::_updateBossMissionStatus(engine::Object*) {
    // Nothing to update while no boss panel is drawn.
    if (!bossButton_ || !bossFreeLabel_) return;
    const int p = shownPhase_;
    const int free = model()->getBossMissionFreeTimes(p);
    const bool executable = model()->isBossMissionExecutable(p);
    const bool before = model()->isPhaseCompletedBefore(p);
    const int bossIndex = statics()->getTaskPhaseMissionCount(p);
    engine::Sprite* image = bossButton_->getInternalImg();
    // Three cases, tested in this order: the boss can be fought now, the phase was cleared before,
    // or the boss is still locked. A phase that is both cleared and executable takes the first and
    // shows one more than the stored count, so 2 free fights read as 3.
    if (executable) {
        // A cleared phase counts the fight in hand as well.
        bossFreeLabel_->setString(std::to_string(before ? free + 1 : free));
        bossFreeLabel_->setVisible(true);
        image->setDisplayFrameWithName("rw_bosszhixing.png");
        setButtonState(bossButton_, true);
        // The flash marks a boss not yet beaten; a repeat fight gets none.
        if (!before) highlight(bossButton_);
        missionList_->showChildInCenter(bossIndex, true);
    } else if (before) {
        bossFreeLabel_->setString(std::to_string(free));
        bossFreeLabel_->setVisible(true);
        // With no free fight left the picture changes but the button stays active, because the tap
        // then offers to buy more.
        image->setDisplayFrameWithName(free < 1 ? "rw_bosszhixing2.png" : "rw_bosszhixing.png");
        setButtonState(bossButton_, true);
    } else {
        bossFreeLabel_->setVisible(false);
        setButtonState(bossButton_, false);
    }
}

// Updates the mission last executed and the one after it in place, without rebuilding the list, so
// the scroll position stays unless the next mission opens. It relies on lastMission_ from
// onExecuteMission and on shownPhase_.
void KTTaskLayer::_updateMissionsStatus() {
    const int p = shownPhase_;
    const int i = lastMission_;
    const Json::Value m = statics()->getTaskMissionJson(p, i);
    if (engine::LabelTTF* l = progressLabel(i))
        l->setString(
            TMFormat("%i/%i", model()->getMissionCompleteProgress(p, i), kt::json::toInt(kt::json::element(m, 0))));
    if (TMButton* b = missionButton(i)) {
        const bool again = model()->isMissionExecutable(p, i);
        b->getInternalImg()->setDisplayFrameWithName(again ? "rw_putongzhixing.png" : "rw_wanchenganniu.png");
        setButtonState(b, again);
    }
    TutorialManager* tut = TutorialManager::shared();
    if (tut->inTut() && tut->getTutState() <= kShortTutorialStep) {
        _updateBossMissionStatus();
        return;
    }
    // The label for this index exists whenever the button does, since makeMissionPanel adds both;
    // that is why it is used without a test.
    if (TMButton* next = missionButton(i + 1)) {
        const Json::Value n = statics()->getTaskMissionJson(p, i + 1);
        progressLabel(i + 1)->setString(
            TMFormat("%i/%i", model()->getMissionCompleteProgress(p, i + 1), kt::json::toInt(kt::json::element(n, 0))));
        const bool executable = model()->isMissionExecutable(p, i + 1);
        setButtonState(next, executable);
        // While the next mission stays locked, the list neither scrolls nor moves its mark, so the
        // player can go on repeating the current one.
        if (executable) {
            missionList_->showChildInCenter(i + 1, true);
            removeHighlight();
            if (!model()->isPhaseCompletedBefore(p)) highlight(next);
        }
        return;
    }
    // Reached after the last mission, when the boss may have become available.
    _updateBossMissionStatus();
}

// ---- executing --------------------------------------------------------------------------------------

bool KTTaskLayer::openCardLimitAlert() {
    // Returns true when the alert was opened, and the caller must then stop. The alert's tag,
    // 50380, is what AlertViewButtDown uses to open the bag.
    if (!statics()->tooManyCards()) return false;
    const std::string text =
        TMFormat("%s%s", statics()->getTipByID(50378).c_str(), statics()->getTipByID(50380).c_str());
    MyAlertView::openMyAlertView("50380", text.c_str(), this, "sure", "cancel");
    return true;
}

int KTTaskLayer::bossPrice() const {
    const bool hero = ReturnBaseData::instance()->heroTaskMode != 0;
    return kt::json::intAt(statics()->getConfigJson("task"), hero ? "challengeCost2" : "challengeCost");
}

void KTTaskLayer::onExecuteMission(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || openCardLimitAlert()) return;
    // Remembered because the later message tells _updateMissionsStatus nothing about which mission
    // was run.
    lastMission_ = node->getTag();
    const int energy = kt::json::toInt(kt::json::element(statics()->getTaskMissionJson(shownPhase_, lastMission_), 1));
    // A false result ends the tap before anything is sent.
    if (!NotEnoughLayer::openNotEnougnNotice(0, energy)) return;
    KTServerProtocol::sendProtocol_te(shownPhase_, ReturnBaseData::instance()->heroTaskMode);
    KTStatic::missionOnBegin(TMFormat("%d", shownPhase_).c_str());
}

void KTTaskLayer::onExecuteBossMission(engine::Object*) {
    if (openCardLimitAlert()) return;
    const int p = shownPhase_;
    const int energy = kt::json::toInt(kt::json::element(statics()->getTaskBossMissionJson(p), 0));
    // The fourth argument of sendCommand tells the two fights apart: 0 while the boss mission is
    // executable, 1 for another fight in a cleared phase.
    if (model()->isBossMissionExecutable(p)) {
        if (NotEnoughLayer::openNotEnougnNotice(0, energy)) {
            KeltoWarsProcessLayer::sendCommand(false, kStoryBossMode, p, 0, 0, -1);
            TutorialManager::shared()->clearMask();
        }
        return;
    }
    if (!model()->isPhaseCompletedBefore(p)) return;
    // With no free fight left the tap ends in an offer to buy. The fight does not start by itself
    // after the purchase; the reply just refreshes the count, and the player taps again.
    if (model()->getBossMissionFreeTimes(p) < 1) {
        const std::string times = std::to_string(kt::json::intAt(statics()->getConfigJson("task"), "challengeTimes"));
        const std::string text = TMStringFromFormat(statics()->getTipByID(50006), {times});
        // The price serves as the button's text, and the tag "buy" leads the answer to the
        // purchase in AlertViewButtDown.
        MyAlertView::openMyAlertView("buy", text.c_str(), this, std::to_string(bossPrice()).c_str(), 0, nullptr);
        return;
    }
    if (NotEnoughLayer::openNotEnougnNotice(0, energy)) {
        KeltoWarsProcessLayer::sendCommand(false, kStoryBossMode, p, 1, 0, -1);
        KTStatic::missionOnBegin(TMFormat("%d%s", p, "Boss").c_str());
    }
}

void KTTaskLayer::AlertViewButtDown(MyAlertView* alert) {
    // Only the button with tag 0 acts; any other answer changes nothing.
    if (!alert || alert->pressedTag != 0) return;
    if (alert->alertTag == "buy") {
        // Checks the price before sending; the first argument is 3 here and 0 where energy is
        // checked.
        if (NotEnoughLayer::openNotEnougnNotice(3, bossPrice()))
            KTServerProtocol::sendProtocol_buyFreeTimes(shownPhase_, ReturnBaseData::instance()->heroTaskMode);
    } else if (alert->alertTag == "50380") {
        BagLayer* bag = BagLayer::instance();
        bag->showKtTab();
        ScreenUI::instance()->addScreenUiChild(bag);
    }
}

// Runs when the reward is closed, not on the "te" reply, which opens the reward layer and posts no
// message of its own.
void KTTaskLayer::onExecuteMissionSuccess(engine::Object*) { _updateMissionsStatus(); }

void KTTaskLayer::onExecuteBossMissionSucess(engine::Object*) {
    // The answer opens the battle player over this screen: its frame is busy enough, and the
    // list cannot be touched until the player closes.
    fightAnswerPending_ = true;
    scheduleOnce(engine::selector(&KTTaskLayer::followFightAnswer), 0);
}

void KTTaskLayer::followFightAnswer(float) {
    // Clearing the flag makes several replies arriving before this call lead to a single refresh.
    if (!fightAnswerPending_) return;
    fightAnswerPending_ = false;
    // Done after a lost fight too, as the reply may have changed the number of fights left.
    _updatePhaseStatus();
    _updateBossMissionStatus();
    if (!ReturnWarsProcessData::shared()->isLastFightWin()) return;
    const int latest = model()->getLatestUnlockedPhase(chapter_);
    // When the latest phase belongs to another chapter, this one is finished and the screen
    // closes. The chapter screen beneath listens to the same fight message and has updated itself.
    if (kt::json::intAt(statics()->getTaskPhaseJson(latest), "chapterId") != chapter_) {
        onClose();
        return;
    }
    // Noted when the fight was sent, before its result was applied, so it tells a repeat win from
    // the first. A repeat stays on the phase and returns to the boss panel.
    if (model()->phaseWasCompleted) {
        _drawMissions(shownPhase_);
        missionList_->showChildInCenter(statics()->getTaskPhaseMissionCount(shownPhase_), false);
        return;
    }
    // A first win moves on to the newly unlocked phase and brings its button into view.
    showPhase(latest);
    scrollBarTo(latest, 0.2f);
}
