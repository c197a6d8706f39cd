// The VIP daily reward's reply ("gs"): the new claim flag and the pet fragments given.
// It keeps nothing of its own: what the reply gives goes straight into the player record.
#pragma once

#include "framework/KTShared.h"

class TMInputStream;

class ReturnVIPSplitsData : public KTShared<ReturnVIPSplitsData> {
public:
    static constexpr int kClaimedTip = 50292;

    virtual ~ReturnVIPSplitsData() = default;
    virtual bool init() { return true; }

    // A status-0 reply after its status. False, and the record untouched, when the reply
    // is cut anywhere in it.
    bool returnVIPSplitsData(TMInputStream* stream);

private:
    friend class KTShared<ReturnVIPSplitsData>;
    ReturnVIPSplitsData() = default;
};
