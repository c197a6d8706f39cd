/*
 * Keeps one element per target, holding the slots of its running actions, with index_ and
 * elements_ pointing at the same elements. Callbacks may add or remove actions while update()
 * walks these lists, so a removal only empties a slot and raises needsCompact_. compact() later
 * erases the empty slots and frees elements left without actions; it must not run while stepping_
 * is set, because the walk holds element pointers and positions.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    if (!e) {
        // The paused argument counts only for a new element; a target already known keeps its own
        // flag. The retain here is paired with the release in compact().
        e = new Element{target, paused, {}};
        target->retain();
        target->everScheduled_ = true;
        elements_.push_back(e);
        index_[target] = e;
    }
    if (std::find(e->actions.begin(), e->actions.end(), action) != e->actions.end()) {
        logAssert(false, "action already running");
        return;
    }
    action->retain();
    // During update() the counter is already one ahead, which marks the action as too new for the
    // current frame.
    action->addedInStep = stepCounter_;
    e->actions.push_back(action);
    action->startWithTarget(target);
}

namespace {
// A removed action is told it stopped, so a sequence cut short inside one of its own
// callbacks runs no further steps.
void dropSlot(Action*& slot, bool& holes) {
    // The slot is emptied before stop(), so code called from there no longer finds the action. The
    // slot's reference keeps it alive until the release.
    holes = true;
    Action* old = slot;
    slot = nullptr;
    if (old->getTarget()) old->stop();
    old->release();
}
}  // namespace

void ActionManager::removeAllActions() {
    for (Element* e : elements_)
        for (Action*& a : e->actions)
            if (a) dropSlot(a, needsCompact_);
    if (!stepping_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (Action*& a : e->actions)
        if (a) dropSlot(a, needsCompact_);
    if (!stepping_) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    for (Action*& a : e->actions) {
        // addAction() refuses duplicates, so one match is enough.
        if (a == action) {
            dropSlot(a, needsCompact_);
            break;
        }
    }
    if (!stepping_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (Action*& a : e->actions) {
        // Only the first match in the order of adding is removed; others with the same tag run on.
        if (a && a->getTag() == tag) {
            dropSlot(a, needsCompact_);
            break;
        }
    }
    if (!stepping_) compact();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    return static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }));
}

bool ActionManager::runsShortAction(Node* target, float seconds) const {
    Element* e = find(target);
    if (!e) return false;
    return std::any_of(e->actions.begin(), e->actions.end(), [seconds](Action* a) {
        // The cast gives null both for an emptied slot and for an action that has no finite time.
        const auto* timed = dynamic_cast<const FiniteTimeAction*>(a);
        return timed && timed->getDuration() <= seconds && !timed->isDone();
    });
}

size_t ActionManager::totalRunningActions() const {
    size_t n = 0;
    for (Element* e : elements_)
        n += static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }));
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::compact() {
    // Only an emptied slot leaves anything to compact: a frame where every action runs on
    // walks no list.
    if (!needsCompact_) return;
    // Cleared before the releases below, so a slot emptied by one of them is not forgotten.
    needsCompact_ = false;
    std::vector<Node*> released;
    // One pass, keeping the order targets got their first action in.
    size_t kept = 0;
    for (Element* e : elements_) {
        e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
        if (e->actions.empty()) {
            index_.erase(e->target);
            released.push_back(e->target);
            delete e;
        } else {
            elements_[kept++] = e;
        }
    }
    elements_.resize(kept);
    // Targets are released last: a node that dies here and calls back finds lists already in
    // order.
    for (Node* n : released) n->release();
}

void ActionManager::update(float dt) {
    // With the counter at 5, thisStep is 5 and an action added by a callback is marked 6, so it is
    // skipped now and runs in the next frame.
    const unsigned long long thisStep = stepCounter_++;
    stepping_ = true;
    // Elements added during the loop wait for the next frame, as do their actions.
    const size_t count = elements_.size();
    for (size_t i = 0; i < count; ++i) {
        Element* e = elements_[i];
        for (size_t j = 0; j < e->actions.size(); ++j) {
            // Checked before each action, so a callback that pauses the target also holds back its
            // remaining actions this frame.
            if (e->paused) break;
            Action* a = e->actions[j];
            if (!a || a->addedInStep > thisStep) continue;
            // A callback may remove this very action; the extra reference keeps it valid for the
            // checks after the step.
            a->retain();
            a->step(dt);
            // Still ours after the step (a callback may have stopped it)?
            if (e->actions[j] == a && a->isDone()) {
                a->stop();
                // stop() can also lead to the slot being emptied, and its reference must not be
                // released twice.
                if (e->actions[j] == a) {
                    e->actions[j] = nullptr;
                    needsCompact_ = true;
                    a->release();
                }
            }
            a->release();
        }
    }
    stepping_ = false;
    compact();
}

}  // namespace engine
