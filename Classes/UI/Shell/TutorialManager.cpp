/*
 * Keeps the tutorial's place in the step table and drives the layer that shows it. Either start
 * makes a fresh layer and shows the intro dialog, if there is one, or the current step;
 * currentStateDone then moves on, and _callNext shows the following step a moment later through
 * the scheduler. A step marked as not continuing ends the phase, while a step past the table or
 * without its control ends the run. The step number, the running flag, the pending intro and the
 * layer are the shared state, and completions are ignored unless the flag is set.
 */
#include "Classes/UI/Shell/TutorialManager.h"

#include <optional>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/KTOpeners.h"
#include "Classes/UI/Shell/TutorialLayer.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

constexpr int kIntroTip = 50031;

// Where the home village scrolls before the step shows: step -> message.
std::optional<int> villageMessageFor(int step) {
    switch (step) {
    case 43: return kt::msg::kTutorialShowsEmptySite;
    case 48: return kt::msg::kTutorialShowsNoodleHouse;
    case 87:
    case 117:
    case 122: return kt::msg::kTutorialShowsTrainingHouse;
    case 96:
    case 139: return kt::msg::kTutorialShowsGemHouse;
    default: return std::nullopt;
    }
}

// These steps open directly when start() resumes on them; any other step is preceded by the intro
// dialog. start(int) does not ask and always shows the intro.
bool startsWithoutIntro(int step) { return step == 0 || step == 42 || step == 75 || step == 95; }

engine::Scheduler* scheduler() { return engine::Director::shared()->getScheduler(); }

}  // namespace

TutorialItem TutorialItem::fromJson(const Json::Value& step) {
    TutorialItem item;
    // Looking up a key is only valid on an object, so any other element becomes a default step,
    // which keeps the indexes of the later steps right.
    if (!step.isObject()) return item;
    const Json::Value& type = step["type"];
    if (type.isInt()) item.type = type.asInt();
    const Json::Value& control = step["controllerId"];
    if (control.isInt()) item.controllerId = control.asInt();
    // Accepted as a boolean or as a number, where 0 ends the phase and anything else continues.
    const Json::Value& more = step["isContinue"];
    if (more.isBool()) item.isContinue = more.asBool();
    else if (more.isInt()) item.isContinue = more.asInt() != 0;
    const Json::Value& texts = step["textId"];
    if (texts.isArray()) {
        for (const Json::Value& t : texts)
            if (t.isInt()) item.textId.push_back(t.asInt());
    }
    return item;
}

TutorialManager::~TutorialManager() = default;

bool TutorialManager::init() {
    step_ = 0;
    layer_.reset();
    running_ = false;
    intro_.reset();
    skip_ = false;
    _setupTutItems();
    return true;
}

void TutorialManager::_setupTutItems() {
    // Built from the static data once it is read, and again when it is read anew.
    KTStatic* data = KTStatic::_shared;
    // Without static data the list stays as it is. The stamp tells a new read of the data from the
    // one already used, so repeated starts do not rebuild.
    if (!data || (itemsBuilt_ && itemsStamp_ == data->loadStamp())) return;
    _setupTutItems(data->table(KTTable::Tut));
}

void TutorialManager::_setupTutItems(const Json::Value& table) {
    itemsBuilt_ = true;
    itemsStamp_ = KTStatic::_shared ? KTStatic::_shared->loadStamp() : 0;
    // This frees the old items, so pointers handed out by itemAt before must not be used
    // afterwards.
    items_.clear();
    if (!table.isArray()) return;
    for (const Json::Value& step : table)
        items_.push_back(std::make_unique<TutorialItem>(TutorialItem::fromJson(step)));
}

TutorialItem* TutorialManager::itemAt(int step) const {
    if (step < 0 || static_cast<size_t>(step) >= items_.size()) return nullptr;
    return items_[static_cast<size_t>(step)].get();
}

// The level must be above the bound, not equal to it: step 60 is closed at level 6 and opens at 7.
// Steps up to 41 need no level, and from 109 on the gate stays closed at any level, so start()
// does nothing there.
bool TutorialManager::levelGateOpen(int step, int level) {
    if (step <= 41) return true;
    if (step <= 52) return level > 3;
    if (step <= 71) return level > 6;
    if (step <= 94) return level > 9;
    if (step <= 108) return level > 14;
    return false;
}

void TutorialManager::makeIntro() {
    intro_ = std::make_unique<TutorialItem>();
    intro_->type = TutorialItem::kText;
    intro_->textId = {kIntroTip};
    intro_->controllerId = 0;
    intro_->isContinue = true;
}

void TutorialManager::dropLayer() {
    // A step still waiting in the scheduler must not fire once its layer is gone.
    scheduler()->unscheduleAllForTarget(this);
    if (layer_) {
        // The member is cleared before the layer leaves the tree, so code run by the removal
        // already finds no tutorial layer. The local reference keeps the node alive until the
        // removal is finished.
        const engine::RefPtr<engine::Node> hold = layer_;
        layer_.reset();
        if (hold->getParent()) hold->removeFromParentAndCleanup(true);
    }
}

void TutorialManager::showNewLayer() {
    dropLayer();
    TutorialLayer* layer = TutorialLayer::create();
    if (!layer) return;
    layer_ = layer;
    GameLayer::instance()->addChild(layer, TutorialLayer::kZOrder);
}

// Returns true when step_ has no entry, after shutting the tutorial down. Callers must stop then,
// as the layer is gone. step_ itself is left unchanged.
bool TutorialManager::endPastTable() {
    if (itemAt(step_)) return false;
    engine::log("[TUT] no step %d in the table, the tutorial ends", step_);
    intro_.reset();
    dropLayer();
    running_ = false;
    return true;
}

void TutorialManager::start() {
    engine::log("[TUT] start");
    _setupTutItems();
    if (!levelGateOpen(step_, ReturnBaseData::instance()->getLevel())) return;
    if (!itemAt(step_)) return;  // nothing to show: the tutorial stays off
    running_ = true;
    // The new layer comes before the intro is reset, because the old layer may still point at the
    // old intro item.
    showNewLayer();
    intro_.reset();
    if (!startsWithoutIntro(step_)) makeIntro();
    _invoke();
}

// Goes to the given step without asking the level gate.
void TutorialManager::start(int step) {
    _setupTutItems();
    step_ = step;
    if (endPastTable()) return;
    makeIntro();
    running_ = true;
    showNewLayer();
    _invoke();
}

void TutorialManager::currentStateDone() {
    if (!running_) return;
    // The layer is held here too, so it survives being taken off the root layer and is put back
    // before the next step.
    if (layer_ && !layer_->getParent()) GameLayer::instance()->addChild(layer_, TutorialLayer::kZOrder);
    // The intro is no step of the table: closing it leaves step_ alone, so the step it preceded is
    // shown next.
    if (intro_) {
        intro_.reset();
        _callNext();
        return;
    }
    TutorialItem* item = itemAt(step_);
    if (item && !item->isContinue) {
        engine::log("[TUT] phase ended, show everyday reward");
        dropLayer();
        running_ = false;
        // The step is advanced, the layer dropped and the flag cleared before the opener runs, so
        // whatever it triggers finds the finished phase closed and step_ on the first step of the
        // next.
        ++step_;
        const int level = ReturnBaseData::instance()->getLevel();
        kt::shell::open("shell.tutorialPhaseEnded", level);
        return;
    }
    // With skip_ set, steps 19 to 23 are left out.
    if (skip_ && step_ == 18) {
        engine::log("[TUT] jump from %d to %d", step_, 24);
        step_ = 24;
    } else {
        engine::log("[TUT] next step be %d", step_ + 1);
        ++step_;
    }
    _callNext();
}

// Takes `step` as the one just finished: 10 leads to 11, or ends the phase if 10 is its last step.
// While the intro is still pending, 10 itself is shown next.
void TutorialManager::setStateDone(int step) {
    if (!running_) return;
    step_ = step;
    currentStateDone();
}

void TutorialManager::_callNext() {
    if (endPastTable()) return;
    clearMask();
    // Clears an earlier pending show, so two quick completions do not show a step twice.
    scheduler()->unscheduleAllForTarget(this);
    disableTouch();
    // Posted before the step is scheduled: the layer measures the control's box once, when it
    // shows the step, so the village has to be scrolled by then.
    if (const auto message = villageMessageFor(step_)) TMMessageManager::shared()->postMessage(*message);
    // Runs once, after 0.01 s, with touches held back until showItem releases them.
    scheduler()->schedule(engine::selector(&TutorialManager::invokeLater), this, 0.f, 0, 0.01f, false);
}

void TutorialManager::invokeLater(float) { _invoke(); }

void TutorialManager::_invoke() {
    TutorialLayer* layer = tutorialLayer();
    if (!layer) return;
    if (intro_) {
        layer->showItem(intro_.get());
        return;
    }
    if (endPastTable()) return;
    TutorialItem* item = itemAt(step_);
    layer->showItem(item);
    // Without its control the step could not be tapped, so the run ends here. step_ is kept, and a
    // later start() tries the same step again.
    if (!layer->lastShowFoundControl()) {
        engine::log("[TUT] no control %d for step %d, the tutorial ends", item->controllerId, step_);
        intro_.reset();
        dropLayer();
        running_ = false;
    }
}

// Only the flag changes; layer and step stay, but completions are ignored from now on.
void TutorialManager::setTutEnd() { running_ = false; }

// Maps the stored progress to the step where play resumes, mostly an earlier or later entry point
// rather than p itself. The first matching bound wins: 10 resumes at 9, 54 at 60. For 23 the
// result is 15 with skip_ set, so 15 to 18 are played and then 24. Above 104 it is 109, which the
// level gate never opens.
void TutorialManager::setProgressFromServer(int p) {
    skip_ = false;
    if (p <= 4) step_ = 0;
    else if (p <= 7) step_ = p;
    else if (p <= 14) step_ = 9;
    else if (p <= 20) step_ = 15;
    else if (p <= 25) {
        step_ = 15;
        skip_ = true;
    } else if (p <= 35) step_ = 27;
    else if (p <= 45) step_ = 42;
    else if (p <= 51) step_ = 48;
    else if (p <= 53) step_ = 53;
    else if (p <= 62) step_ = 60;
    else if (p <= 64) step_ = 64;
    else if (p <= 67) step_ = 66;
    else if (p <= 72) step_ = 75;
    else if (p <= 95) step_ = 95;
    else if (p <= 104) step_ = 104;
    else step_ = 109;
}

// Judged by step and level alone; whether the tutorial is running plays no part. Up to step 44 it
// is true at any level, while step 50 needs level 4 or more.
bool TutorialManager::inTut() const {
    const int level = ReturnBaseData::instance()->getLevel();
    if (step_ <= 44) return true;
    if (level > 3 && step_ <= 52) return true;
    if (level > 6 && step_ <= 71) return true;
    if (level > 9 && step_ <= 108) return true;
    return false;
}

bool TutorialManager::tutLayerIsShown() const { return layer_ && layer_->getParent(); }

void TutorialManager::setTutLayer(engine::Node* layer) { layer_ = layer; }

// Null both without a layer and when setTutLayer was given a node of another type; the callers
// below then do nothing.
TutorialLayer* TutorialManager::tutorialLayer() const { return dynamic_cast<TutorialLayer*>(layer_.get()); }

void TutorialManager::clearMask() {
    if (TutorialLayer* l = tutorialLayer()) l->clearMask();
}
void TutorialManager::enableTouch() {
    if (TutorialLayer* l = tutorialLayer()) l->enableTouch();
}
void TutorialManager::disableTouch() {
    if (TutorialLayer* l = tutorialLayer()) l->disableTouch();
}
