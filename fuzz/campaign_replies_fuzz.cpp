// Arbitrary bytes as a reply of the story campaign or the recruiting house ("tt", "te",
// "tl", "tb", "hg", "ha"; the first byte picks the code, the rest is the payload from the
// status on), dispatched into a record at phase 101 with one progress entry. A refused
// reply must leave the progress and the drawn cards as they were; none may break the
// progress list or the recruiting model.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnHRData.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace {

void reset() {
    ReturnBaseData::resetForTests();
    ReturnBaseData::instance()->setTaskProgress(101);
    ReturnTaskData* t = ReturnTaskData::shared();
    t->phaseList = Json::Value(Json::arrayValue);
    Json::Value e(Json::objectValue);
    e["phase_id"] = 101;
    e["is_completed"] = 0;
    e["step"] = 0;
    e["times"] = 0;
    e["free_challenges"] = 1;
    t->phaseList.append(e);
    t->currentPhase = 101;
    t->bossRetry = 1;
    ReturnHRData::shared()->setDrawnCards(Json::Value(Json::arrayValue));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (engine::setLogToStderr(false), ReturnCommandData::installRoutes(), true);
    (void)ready;
    if (size < 1) return 0;
    static const char* const kCodes[] = {"tt", "te", "tl", "tb", "hg", "ha"};
    const char* code = kCodes[data[0] % 6];
    reset();
    const Json::Value before = ReturnTaskData::shared()->phaseList;
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
    const uint32_t status =
        size >= 5 ? (uint32_t(data[1]) << 24) | (uint32_t(data[2]) << 16) | (uint32_t(data[3]) << 8) | data[4] : 0;
    const bool refused = size >= 5 && status != 0 && status != 4;
    ReturnCommandData::returnCommandData(s.get(), code);

    const Json::Value& list = ReturnTaskData::shared()->phaseList;
    if (!list.isArray()) std::abort();
    if (refused && list != before) std::abort();
    const Json::Value& cards = ReturnHRData::shared()->drawnCards();
    if (!cards.isArray()) std::abort();
    if (refused && !cards.empty()) std::abort();
    while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
    engine::AutoreleasePool::drain();
    return 0;
}
