// Arbitrary bytes as the body of a synthesis reply ("hc") or a become-god reply ("3e";
// the first byte chooses), read into a record with three cards and a fruit stack. A
// refused body leaves the record as it was; no count turns negative and no card list
// grows beyond what its bytes can hold.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/ScreenTraining/SynthesisReplies.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

namespace {

void resetRecord() {
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    for (int id : {1, 2, 3}) {
        Json::Value card(Json::objectValue);
        card["card_id"] = id;
        card["card_index"] = 10101;
        card["card_style"] = 2;
        d["cardListJson"][std::to_string(id)] = card;
    }
    Json::Value fruit(Json::objectValue);
    fruit["props_id"] = 880;
    fruit["props_index"] = 47192;
    fruit["props_type"] = 4;
    fruit["props_count"] = 9;
    d["propsListJson"]["880"] = fruit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    if (size == 0) return 0;
    resetRecord();
    const Json::Value before = ReturnBaseData::instance()->baseDataJson.edit();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
    const bool combine = data[0] % 2 == 0;
    const bool read = combine ? kt::growth::readCombineReply(s.get()) : kt::growth::readBecomeGodReply(s.get());
    const Json::Value& after = ReturnBaseData::instance()->baseDataJson.edit();
    // A body too short for its fixed part changes nothing.
    if (size - 1 < (combine ? 8u : 12u) && after != before) std::abort();
    if (read && s->isOverrun()) std::abort();
    const Json::Value& fruit = after["propsListJson"]["880"];
    if (fruit.isObject() && fruit["props_count"].asInt() < 0) std::abort();
    // A card entry takes at least 124 bytes: a list cannot outgrow its payload.
    if (after["cardListJson"].size() > 3 + size / 124) std::abort();
    engine::AutoreleasePool::drain();
    return 0;
}
