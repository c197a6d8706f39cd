// Arbitrary bytes as the body of each potential reply ("hj", "hf", "hy"; the first byte
// chooses), read into a record with three cards and two item stacks, with a conversion and
// an activation kept as sent. A reply the reader refuses leaves the record as it was; no
// reply adds a card or an item, and no item count turns negative.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/ScreenTraining/ReturnPotentialData.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

namespace {

void resetRecord() {
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["gold"] = 40;
    for (int id : {5, 6, 7}) {
        Json::Value card(Json::objectValue);
        card["card_id"] = id;
        card["card_index"] = 30101;
        card["trans_atk"] = 3;
        card["activate_atk"] = 2;
        d["cardListJson"][std::to_string(id)] = card;
    }
    for (int id : {900, 901}) {
        Json::Value stack(Json::objectValue);
        stack["props_id"] = id;
        stack["props_index"] = 47201 + id - 900;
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
    ReturnPotentialData* m = ReturnPotentialData::shared();
    m->dropKeptRequests();
    m->potentialSelectId = 5;
    m->competenceTransferId = 5;
    m->PotentialItemId = Json::Value(Json::arrayValue);
    m->PotentialItemId.append(6);
    m->keepConversion(5, m->PotentialItemId);
    m->keepActivation(5);
    const Json::Value before = ReturnBaseData::instance()->baseDataJson.edit();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
    bool read = false;
    switch (data[0] % 3) {
    case 0: read = m->potentialActivationSuss(s.get()); break;
    case 1: read = m->potentialResetSuss(s.get()); break;
    default: read = m->competenceTransferSuss(s.get()); break;
    }
    const Json::Value& after = ReturnBaseData::instance()->baseDataJson.edit();
    if (!read && after != before) std::abort();
    if (after["cardListJson"].size() > 3 || after["propsListJson"].size() != 2) std::abort();
    if (!after["cardListJson"].isMember("7")) std::abort();  // never fed
    for (const Json::Value& stack : after["propsListJson"])
        if (stack["props_count"].asInt() < 0) std::abort();
    engine::AutoreleasePool::drain();
    return 0;
}
