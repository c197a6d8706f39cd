// Arbitrary bytes as the body of an "ie" reply, read into a small player record. A reply
// the reader refuses must leave the record as it was.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/ScreenShop/ReturnUseItemData.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

namespace {

// Runs for every input, because the record is a singleton and would otherwise carry one input's
// changes into the next. It holds one stack of three items and one pet with four splits, all 0.
// Items are keyed by their id as text ("900"), while pets sit in an array whose length
// monsterListNum repeats.
void resetRecord() {
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["level"] = 1;
    d["gold"] = 40;
    Json::Value item(Json::objectValue);
    item["props_id"] = 900;
    item["props_index"] = 47100;
    item["props_count"] = 3;
    item["props_type"] = 2;
    d["propsListJson"]["900"] = item;
    Json::Value pet(Json::objectValue);
    pet["monster_index"] = 30001;
    for (int i = 0; i < 4; ++i) pet["monster_splits"].append(0);
    d["monsterListJson"].append(pet);
    d["monsterListNum"] = 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    resetRecord();
    // Has to be a copy: a reference would follow the reader's changes and compare the record with
    // itself.
    const Json::Value before = ReturnBaseData::instance()->baseDataJson.edit();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data, static_cast<unsigned>(size)));
    // The reader runs first, so the right-hand side sees the record as it left it. An accepted
    // reply skips the comparison.
    if (!ReturnUseItemData::shared()->returnUseItemData(s.get()) &&
        ReturnBaseData::instance()->baseDataJson.edit() != before) {
        std::abort();
    }
    engine::AutoreleasePool::drain();
    return 0;
}
