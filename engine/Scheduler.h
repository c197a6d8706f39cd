// Per-frame updates and interval timers on any engine object.
//
// Rules kept here:
//  - updates run in ascending priority (registration order among equals), then timers
//    in the order their targets were first scheduled;
//  - a timer fires at most once per frame and its elapsed time restarts from zero;
//  - scheduling a (target, selector) pair that is already scheduled only changes its
//    interval, never adds a second timer and never resets the elapsed time;
//  - a target is retained while it has anything scheduled, and again while it is called;
//  - pausing applies to what the target has scheduled; a timer gets the time since it
//    last fired as its argument;
//  - unscheduling (even of oneself, even everything) inside a callback is safe.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"

namespace engine {

constexpr unsigned int kRepeatForever = UINT_MAX - 1;
constexpr int kPrioritySystem = INT_MIN;

class Scheduler : public Object {
public:
    Scheduler();
    ~Scheduler() override;

    // Runs one frame: dt is scaled by the time scale first.
    void update(float dt);

    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }

    // Timer: first call after `delay` when delay > 0, otherwise after `interval`; then
    // every `interval`; `repeat` further calls after the first (kRepeatForever for ever).
    void schedule(SelSchedule sel, Object* target, float interval, unsigned int repeat, float delay, bool paused);
    void schedule(SelSchedule sel, Object* target, float interval, bool paused) {
        schedule(sel, target, interval, kRepeatForever, 0.f, paused);
    }
    void unschedule(SelSchedule sel, Object* target);
    bool isScheduled(SelSchedule sel, Object* target) const;

    // Per-frame update: calls target->update(dt) through the hook below.
    void scheduleUpdate(Object* target, int priority, bool paused);
    void unscheduleUpdate(Object* target);
    bool hasUpdate(Object* target) const;

    void unscheduleAllForTarget(Object* target);
    void unscheduleAll();

    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    bool isTargetPaused(Object* target) const;

    // Frames run so far; used by tests and by the director.
    uint64_t frameCount() const { return frames_; }

    // Hook objects implement to receive per-frame updates.
    class Updatable {
    public:
        virtual ~Updatable() = default;
        virtual void update(float dt) = 0;
    };

private:
    struct Timer {
        SelSchedule sel;
        double interval;
        double delay;
        double elapsed = 0;
        unsigned int repeat;
        unsigned int timesFired = 0;
        bool useDelay;
        bool dead = false;
    };
    struct TimerTarget {
        Object* target;
        bool paused;
        bool dead = false;
        std::vector<Timer> timers;
    };
    struct UpdateEntry {
        Object* target;
        Updatable* hook;
        int priority;
        bool paused;
        bool dead = false;
    };

    TimerTarget* findTimers(Object* target) const;
    UpdateEntry* findUpdate(Object* target) const;
    void compact();

    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::unordered_map<Object*, UpdateEntry*> updateIndex_;
    std::vector<std::unique_ptr<TimerTarget>> timerTargets_;
    std::unordered_map<Object*, TimerTarget*> timerIndex_;
    std::vector<UpdateEntry*> snapshot_;  // the updates a frame runs
    float timeScale_ = 1.f;
    bool updating_ = false;
    bool needsCompact_ = false;
    uint64_t frames_ = 0;
};

}  // namespace engine
