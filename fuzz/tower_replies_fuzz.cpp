// Arbitrary bytes as a reply of the trial tower ("cp", "cc", "cf", "cz", "cr"; the first
// byte picks the code, the rest is the payload from the status on). A reply that is
// refused or cut must leave the document and the leaderboards as they were; none may
// break them.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace {

void reset() {
    ReturnHardTrainingData* t = ReturnHardTrainingData::shared();
    Json::Value doc(Json::objectValue);
    doc["base"]["current_mode"] = 0;
    doc["base"]["commandID"] = "cc";
    doc["current"]["step"] = 2;
    t->hardTraining = doc;
    t->rankData.assign(1, {});
    t->currentMode = 0;
    t->openOnReply = false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (engine::setLogToStderr(false), ReturnCommandData::installRoutes(), true);
    (void)ready;
    if (size < 1) return 0;
    static const char* const kCodes[] = {"cp", "cc", "cf", "cz", "cr"};
    const char* code = kCodes[data[0] % 5];
    reset();
    ReturnHardTrainingData* t = ReturnHardTrainingData::shared();
    const Json::Value doc = t->hardTraining;
    const std::vector<ReturnHardTrainingData::RankList> ranks = t->rankData;
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
    ReturnCommandData::returnCommandData(s.get(), code);
    const bool changed = t->hardTraining != doc || t->rankData != ranks;
    if (changed && s->isOverrun()) std::abort();
    (void)t->get_new_buff_on_sale();
    (void)t->getIsThrough();
    while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
    engine::AutoreleasePool::drain();
    return 0;
}
