// Arbitrary bytes as the body of the VIP daily reward's reply ("gs"), read into a small
// player record with one pet. A reply the reader refuses must leave the record as it was.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/ScreenShop/ReturnVIPSplitsData.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

namespace {

void resetRecord() {
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["can_get_vip_splits"] = 1;
    Json::Value pet(Json::objectValue);
    pet["monster_index"] = 30001;
    pet["monster_splitsNum"] = 1;
    pet["monster_splits"].append(2147483600);
    d["monsterListJson"].append(pet);
    d["monsterListNum"] = 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    resetRecord();
    const Json::Value before = ReturnBaseData::instance()->baseDataJson.edit();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data, static_cast<unsigned>(size)));
    if (!ReturnVIPSplitsData::shared()->returnVIPSplitsData(s.get()) &&
        ReturnBaseData::instance()->baseDataJson.edit() != before) {
        std::abort();
    }
    engine::AutoreleasePool::drain();
    return 0;
}
