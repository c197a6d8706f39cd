// The server's clock as the record keeps it: the last pushed server time plus the device
// up-time elapsed since it arrived.
#include "Classes/data/ReturnBaseData.h"
#include "engine/Clock.h"

namespace {
int upTimeSeconds() { return static_cast<int>(engine::Clock::uptimeSeconds()); }
}  // namespace

int ReturnBaseData::getCurrentServerTime() const {
    return get_serverSeconds() + upTimeSeconds() - get_serverSecondsRecordTime();
}
