// Arbitrary bytes as a "bu" or "bg" reply (the first byte picks the code, the rest is the
// payload from the status on), dispatched into a player record with two buildings. A
// refused or cut reply must leave the buildings as they were; none may break the list.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

namespace {

void resetRecord() {
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["level"] = 5;
    d["gold"] = 40;
    for (int p = 0; p < 2; ++p) {
        Json::Value b(Json::objectValue);
        b["build_id"] = 10 + p;
        b["build_index"] = p == 0 ? 92100 : 92200;
        b["build_level"] = 1;
        b["build_pos"] = p;
        d["buildListJson"].append(b);
    }
    d["buildListNum"] = 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (engine::setLogToStderr(false), ReturnCommandData::installRoutes(), true);
    (void)ready;
    if (size < 1) return 0;
    resetRecord();
    const Json::Value before = ReturnBaseData::instance()->baseDataJson.edit()["buildListJson"];
    const char* code = data[0] % 2 == 0 ? "bu" : "bg";
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
    const uint32_t status =
        size >= 5 ? (uint32_t(data[1]) << 24) | (uint32_t(data[2]) << 16) | (uint32_t(data[3]) << 8) | data[4] : 0;
    // Status 4 (the login lost) goes back to the login screen, whose backdrop fills a village
    // of its own.
    const bool refused = size >= 5 && status != 0 && status != 4;
    ReturnCommandData::returnCommandData(s.get(), code);
    const Json::Value& record = ReturnBaseData::instance()->baseDataJson.edit();
    const Json::Value& list = record["buildListJson"];
    if (!list.isArray() || kt::json::intAt(record, "buildListNum") > static_cast<int>(list.size())) std::abort();
    if (refused && list != before) std::abort();
    engine::AutoreleasePool::drain();
    return 0;
}
