// Arbitrary bytes as the body of a cell-strengthening ("hz"), element-change ("hd") or
// rebirth ("hi") confirmation (the first byte chooses), read into a record with three
// cards and two stacks. A reply the reader refuses leaves the record exactly as it was;
// no count turns negative.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthReplies.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnRenewalData.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

namespace {

void resetRecord() {
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["silver"] = 1000;
    d["gold"] = 40;
    for (int id : {5, 6, 7}) {
        Json::Value card(Json::objectValue);
        card["card_id"] = id;
        card["card_index"] = 10101;
        card["snake_atk"] = 100;
        d["cardListJson"][std::to_string(id)] = card;
    }
    for (int id : {900, 901}) {
        Json::Value stack(Json::objectValue);
        stack["props_id"] = id;
        stack["props_index"] = id == 900 ? 47010 : kt::cardgrowth::kElementPill;
        stack["props_type"] = 4;
        stack["props_count"] = 3;
        d["propsListJson"][std::to_string(id)] = stack;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    if (size == 0) return 0;
    resetRecord();
    ReturnRenewalData::shared()->dropSent();
    ReturnRenewalData::shared()->renewalSelectId = 5;
    const Json::Value before = ReturnBaseData::instance()->baseDataJson.edit();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
    bool read = false;
    switch (data[0] % 3) {
    case 0: read = kt::cardgrowth::readCellStrengthReply(s.get()); break;
    case 1: read = kt::cardgrowth::readElementChangeReply(s.get()); break;
    default: read = ReturnRenewalData::shared()->renewalSuss(s.get()); break;
    }
    const Json::Value& after = ReturnBaseData::instance()->baseDataJson.edit();
    if (!read && after != before) std::abort();
    for (const char* id : {"900", "901"}) {
        const Json::Value& stack = after["propsListJson"][id];
        if (stack.isObject() && stack["props_count"].asInt() < 0) std::abort();
    }
    engine::AutoreleasePool::drain();
    return 0;
}
