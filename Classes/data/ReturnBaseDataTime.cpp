// The server's clock as the record keeps it: the last pushed server time plus the device
// up-time elapsed since it arrived.
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMUtils.h"

int ReturnBaseData::getCurrentServerTime() const {
    return get_serverSeconds() + static_cast<int>(TMGetSystemUpTime()) - get_serverSecondsRecordTime();
}
