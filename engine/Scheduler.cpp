/*
 * Runs per-frame updates and interval timers for objects that it retains while they are scheduled.
 * Updates sit in a list sorted by priority and timers in a list grouped by target, each with an
 * index that finds a target's live entry. Removal marks an entry dead and takes it out of the
 * index; compact() erases it later and releases the target. During a frame this waits for the
 * outermost update() to end, so the entry pointers its loops hold stay good when a callback
 * unschedules something.
 */
#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Float steps of 1/60 s add up to a hair under a whole second; treat that as reached.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    unscheduleAll();
    compact();
}

Scheduler::TimerTarget* Scheduler::findTimers(Object* target) const {
    auto it = timerIndex_.find(target);
    return it == timerIndex_.end() ? nullptr : it->second;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(Object* target) const {
    auto it = updateIndex_.find(target);
    return it == updateIndex_.end() ? nullptr : it->second;
}

void Scheduler::schedule(SelSchedule sel, Object* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
    if (!target || !sel) return;
    TimerTarget* tt = findTimers(target);
    if (!tt) {
        auto owned = std::make_unique<TimerTarget>();
        owned->target = target;
        // A target already known to be paused stays paused.
        if (UpdateEntry* u = findUpdate(target)) paused = u->paused;
        owned->paused = paused;
        tt = owned.get();
        // One reference for each timer group, however many timers it has; compact() gives it back.
        // An update entry holds another of its own.
        target->retain();
        target->everScheduled_ = true;
        timerTargets_.push_back(std::move(owned));
        timerIndex_[target] = tt;
    }
    for (Timer& t : tt->timers) {
        // Scheduling a live selector again changes only its interval. The time already run, the
        // repeat count and the delay stay as they were. A dead timer is passed over, so a new one
        // is added.
        if (!t.dead && t.sel == sel) {
            t.interval = interval;
            return;
        }
    }
    Timer t{sel, interval, delay, 0.0, repeat, 0, delay > 0.f};
    tt->timers.push_back(t);
}

void Scheduler::unschedule(SelSchedule sel, Object* target) {
    TimerTarget* tt = findTimers(target);
    if (!tt) return;
    bool any = false;
    for (Timer& t : tt->timers) {
        if (t.sel == sel) t.dead = true;
        // After the loop, any tells whether a live timer is left; if none is, the whole group
        // goes.
        any = any || !t.dead;
    }
    if (!any) {
        tt->dead = true;
        timerIndex_.erase(target);
    }
    needsCompact_ = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(SelSchedule sel, Object* target) const {
    TimerTarget* tt = findTimers(target);
    if (!tt) return false;
    return std::any_of(tt->timers.begin(), tt->timers.end(), [&](const Timer& t) { return !t.dead && t.sel == sel; });
}

void Scheduler::scheduleUpdate(Object* target, int priority, bool paused) {
    if (!target) return;
    // An object that isn't Updatable is ignored, as it has no update() to call.
    auto* hook = dynamic_cast<Updatable*>(target);
    if (!hook) return;
    if (UpdateEntry* u = findUpdate(target)) {
        // Already updating: keep its place and state.
        (void)u;
        return;
    }
    if (TimerTarget* tt = findTimers(target)) paused = tt->paused;
    auto owned = std::make_unique<UpdateEntry>(UpdateEntry{target, hook, priority, paused});
    UpdateEntry* raw = owned.get();
    target->retain();
    target->everScheduled_ = true;
    // upper_bound puts the entry after those of equal priority, so lower numbers run first and
    // equal ones in the order they were added.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    updates_.insert(pos, std::move(owned));
    updateIndex_[target] = raw;
}

void Scheduler::unscheduleUpdate(Object* target) {
    UpdateEntry* u = findUpdate(target);
    if (!u) return;
    u->dead = true;
    updateIndex_.erase(target);
    needsCompact_ = true;
    if (!updating_) compact();
}

bool Scheduler::hasUpdate(Object* target) const { return findUpdate(target) != nullptr; }

void Scheduler::unscheduleAllForTarget(Object* target) {
    if (TimerTarget* tt = findTimers(target)) {
        for (Timer& t : tt->timers) t.dead = true;
        tt->dead = true;
        timerIndex_.erase(target);
        needsCompact_ = true;
    }
    unscheduleUpdate(target);
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& u : updates_) u->dead = true;
    for (auto& tt : timerTargets_) {
        tt->dead = true;
        for (Timer& t : tt->timers) t.dead = true;
    }
    updateIndex_.clear();
    timerIndex_.clear();
    needsCompact_ = true;
    if (!updating_) compact();
}

void Scheduler::pauseTarget(Object* target) {
    // A target that isn't scheduled has no flag to set, so pausing it has no effect on a later
    // schedule.
    if (TimerTarget* tt = findTimers(target)) tt->paused = true;
    if (UpdateEntry* u = findUpdate(target)) u->paused = true;
}

void Scheduler::resumeTarget(Object* target) {
    if (TimerTarget* tt = findTimers(target)) tt->paused = false;
    if (UpdateEntry* u = findUpdate(target)) u->paused = false;
}

bool Scheduler::isTargetPaused(Object* target) const {
    if (TimerTarget* tt = findTimers(target)) return tt->paused;
    if (UpdateEntry* u = findUpdate(target)) return u->paused;
    return false;
}

void Scheduler::compact() {
    if (!needsCompact_) return;
    // Cleared first, because the releases at the end may unschedule more and start another
    // compact().
    needsCompact_ = false;
    std::vector<Object*> toRelease;
    for (auto it = updates_.begin(); it != updates_.end();) {
        if ((*it)->dead) {
            toRelease.push_back((*it)->target);
            it = updates_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = timerTargets_.begin(); it != timerTargets_.end();) {
        TimerTarget& tt = **it;
        tt.timers.erase(std::remove_if(tt.timers.begin(), tt.timers.end(), [](const Timer& t) { return t.dead; }),
                        tt.timers.end());
        if (tt.dead || tt.timers.empty()) {
            // A dead group left the index when it was marked. The index may by now hold a newer
            // group for the same target, which erasing here would lose.
            if (!tt.dead) timerIndex_.erase(tt.target);
            toRelease.push_back(tt.target);
            it = timerTargets_.erase(it);
        } else {
            ++it;
        }
    }
    // Release last: a destructor may call back into the scheduler.
    for (Object* o : toRelease) o->release();
}

void Scheduler::update(float rawDt) {
    ++frames_;
    const float dt = rawDt * timeScale_;
    // A frame run from inside a callback takes a list of its own.
    const bool nested = updating_;
    updating_ = true;

    // Per-frame updates. Entries added during the loop wait for the next frame. The list
    // is kept from frame to frame, so a frame allocates nothing for it.
    std::vector<UpdateEntry*> own;
    // The outer frame is still walking snapshot_, so a nested one must not clear it.
    std::vector<UpdateEntry*>& snapshot = nested ? own : snapshot_;
    snapshot.clear();
    for (auto& u : updates_) snapshot.push_back(u.get());
    for (UpdateEntry* u : snapshot) {
        // Tested at each entry's turn, so an update that an earlier callback removed or paused is
        // skipped in this same frame.
        if (u->dead || u->paused) continue;
        const RefPtr<Object> hold(u->target);
        u->hook->update(dt);
    }

    // Timers.
    const size_t targetCount = timerTargets_.size();
    for (size_t i = 0; i < targetCount; ++i) {
        TimerTarget* tt = timerTargets_[i].get();
        if (tt->dead || tt->paused) continue;
        const size_t timerCount = tt->timers.size();
        for (size_t j = 0; j < timerCount; ++j) {
            if (tt->dead || tt->paused) break;
            Timer* t = &tt->timers[j];
            if (t->dead) continue;
            t->elapsed += dt;
            // The delay replaces the first interval: delay 2 with interval 0.5 fires at 2 and then
            // every 0.5. An interval of 0 is due each frame.
            const double due = t->useDelay ? t->delay : t->interval;
            if (t->elapsed + kTimeEpsilon < due) continue;
            const float elapsed = static_cast<float>(t->elapsed);
            // Time past the due point isn't carried over. With interval 0.5, a frame of 1.2 gives
            // one call, which is passed 1.2.
            t->elapsed = 0;
            t->useDelay = false;
            ++t->timesFired;
            // The first call isn't counted as a repeat: repeat 2 makes three calls, the third
            // being the last.
            const bool last = t->repeat != kRepeatForever && t->timesFired > t->repeat;
            SelSchedule sel = t->sel;
            Object* target = tt->target;
            // Removed before the call, so that the callback can schedule the same selector afresh
            // instead of changing the interval of a timer about to end.
            if (last) unschedule(sel, target);
            const RefPtr<Object> hold(target);
            (target->*sel)(elapsed);
            // The callback may have added timers to this target: re-take the pointer.
            if (j < tt->timers.size()) t = &tt->timers[j];
        }
    }

    // Goes back to true when a nested frame ends, so entries the outer frame still points to are
    // not erased.
    updating_ = nested;
    if (!nested) compact();
}

}  // namespace engine
