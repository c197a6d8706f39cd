// Arbitrary bytes as a reply of the practice maps ("1a", "1b", "1d", "1e", "1f", "1g"; the
// first byte picks the code, the rest is the payload from the status on), dispatched into
// a record with one map. A refused reply, or one cut anywhere (its reward blocks too), must
// leave the maps, the sweep rows, the shop and the player record as they were; none may
// break them.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/Campaigns/Practice/ReturnPracticeTaskData.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace {

void reset() {
    ReturnBaseData::resetForTests();
    ReturnBaseData::instance()->setSilver(5000);
    ReturnPracticeTaskData* p = ReturnPracticeTaskData::shared();
    p->practiceTaskData = Json::Value(Json::arrayValue);
    Json::Value map(Json::objectValue);
    map["isopen"] = 1;
    map["currentlevel"] = 3;
    p->practiceTaskData.append(map);
    p->practiceTaskSweepData = Json::Value(Json::arrayValue);
    p->practiceTaskShopData = Json::Value(Json::objectValue);
    p->currentType = 0;
    p->buyRowIndex = 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (engine::setLogToStderr(false), ReturnCommandData::installRoutes(), true);
    (void)ready;
    if (size < 1) return 0;
    static const char* const kCodes[] = {"1a", "1b", "1d", "1e", "1f", "1g"};
    const char* code = kCodes[data[0] % 6];
    reset();
    ReturnPracticeTaskData* p = ReturnPracticeTaskData::shared();
    const Json::Value maps = p->practiceTaskData;
    const Json::Value rows = p->practiceTaskSweepData;
    const Json::Value shop = p->practiceTaskShopData;
    const ReturnBaseData& player = *ReturnBaseData::instance();
    const Json::Value record = player.getBaseDataJson();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
    const uint32_t status =
        size >= 5 ? (uint32_t(data[1]) << 24) | (uint32_t(data[2]) << 16) | (uint32_t(data[3]) << 8) | data[4] : 0;
    const bool refused = size >= 5 && status != 0 && status != 4;
    ReturnCommandData::returnCommandData(s.get(), code);
    // A lost login (status 4) sends the player back to the login and clears the model as made.
    const bool cleared = size >= 5 && status == 4;
    if (!cleared &&
        (!p->practiceTaskData.isArray() || !p->practiceTaskSweepData.isArray() || !p->practiceTaskShopData.isObject()))
        std::abort();
    if (refused && (p->practiceTaskData != maps || p->practiceTaskSweepData != rows ||
                    p->practiceTaskShopData != shop || ReturnBaseData::instance()->getSilver() != 5000))
        std::abort();
    if (!cleared && s->isOverrun() &&
        (p->practiceTaskData != maps || p->practiceTaskSweepData != rows || p->practiceTaskShopData != shop ||
         player.getBaseDataJson() != record))
        std::abort();
    while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
    engine::AutoreleasePool::drain();
    return 0;
}
