/*
 * Runs a repeating timer against a total. Both the init and the reset go through start(), which
 * fires the first changeTime() at once and then schedules tick() to repeat it until the total is
 * met. Elapsed time grows by the nominal interval, not by measured frame time.
 */
#include "Classes/widgets/SysTimeHelper.h"

SysTimeHelper* SysTimeHelper::create() { return engine::createAutoreleased<SysTimeHelper>(); }

bool SysTimeHelper::initWithDelegateTime(int tag, SysTimeDelegate* delegate, float totalSeconds, int type,
                                         float interval) {
    engine::Layer::init();
    start(tag, delegate, totalSeconds, type, interval);
    return true;
}

void SysTimeHelper::resetWithDelegateTime(int tag, SysTimeDelegate* delegate, float totalSeconds, int type,
                                          float interval) {
    // The old timer must go first, as start() may schedule with a different interval.
    unschedule(engine::selector(&SysTimeHelper::tick));
    start(tag, delegate, totalSeconds, type, interval);
}

void SysTimeHelper::start(int tag, SysTimeDelegate* delegate, float totalSeconds, int type, float interval) {
    helperTag_ = tag;
    delegate_.reset(delegate);
    total_ = totalSeconds;
    type_ = type;
    interval_ = interval;
    elapsed_ = 0.f;
    finished_ = false;
    // This counts as a full interval: with a total of 3 and an interval of 1, the end comes two
    // seconds after the start.
    changeTime();
    // A total reached by the first tick needs no timer.
    if (!finished_) schedule(engine::selector(&SysTimeHelper::tick), interval_);
}

void SysTimeHelper::tick(float) { changeTime(); }

void SysTimeHelper::changeTime() {
    if (finished_) return;
    const engine::RefPtr<SysTimeHelper> self(this);  // the call may close it
    elapsed_ += interval_;
    if (SysTimeDelegate* d = delegate_.get()) d->SysTimeChange(this);
    if (total_ <= elapsed_) {
        // Clamps an overshoot so the time left never turns negative: total 10 with interval 3
        // reaches 12 and is set back to 10.
        elapsed_ = total_;
        finished_ = true;
        unschedule(engine::selector(&SysTimeHelper::tick));
        // Fetched again because SysTimeChange may have destroyed the delegate.
        if (SysTimeDelegate* d = delegate_.get()) d->SysTimeClean(this);
    }
}

bool SysTimeHelper::isTicking() const { return isScheduled(engine::selector(&SysTimeHelper::tick)); }

int SysTimeHelper::getSurplusSecond() const {
    if (type_ == SysTimeHelperTypeDown) return static_cast<int>(total_ - elapsed_);
    if (type_ == SysTimeHelperTypeUp) return static_cast<int>(elapsed_);
    return 0;
}

int SysTimeHelper::remainder() const {
    // Truncates each side before subtracting, unlike getSurplusSecond(): with 10.5 total and 0.7
    // elapsed this gives 10, the other 9.
    if (type_ == SysTimeHelperTypeDown) return static_cast<int>(total_) - static_cast<int>(elapsed_);
    if (type_ == SysTimeHelperTypeUp) return static_cast<int>(elapsed_);
    return 0;
}

int SysTimeHelper::getHour() const { return remainder() / 3600; }
int SysTimeHelper::getMinute() const {
    const int r = remainder();
    // Whole minutes less those in full hours: 3725 gives 62 - 60 = 2.
    return r / 60 - (r / 3600) * 60;
}
int SysTimeHelper::getSecond() const { return remainder() % 60; }
