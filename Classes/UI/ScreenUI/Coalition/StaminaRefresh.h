// The background refresh of a due fight-stamina point: one "ln" at a time, without the
// wait overlay, and while the server's record still shows the point as due, the next one
// only after a back-off (5 s, then every 30 s), so a lagging server clock never floods the
// line. A refresh with no reply counts as lost after 30 s.
#pragma once

namespace kt::coalition {

class StaminaRefresh {
public:
    static constexpr int kFirstRetry = 5;
    static constexpr int kLaterRetry = 30;
    static constexpr int kLostAfter = 30;

    // One second with the point due: true when the record is to be asked for now.
    bool dueTick() {
        if (inFlight_) {
            if (++inFlightFor_ < kLostAfter) return false;
            inFlight_ = false;
        }
        if (wait_ > 0) {
            --wait_;
            return false;
        }
        inFlight_ = true;
        inFlightFor_ = 0;
        wait_ = retry_;
        retry_ = kLaterRetry;
        return true;
    }
    // The point is not due (any more): the next due point is asked for at once.
    void notDue() {
        retry_ = kFirstRetry;
        wait_ = 0;
    }
    // A record arrived: the refresh in flight, if any, is answered.
    void answered() {
        inFlight_ = false;
        inFlightFor_ = 0;
    }

private:
    bool inFlight_ = false;
    int inFlightFor_ = 0;
    int wait_ = 0;
    int retry_ = kFirstRetry;
};

}  // namespace kt::coalition
