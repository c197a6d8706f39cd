// Arbitrary bytes as the body of each skill and sage-art reply ("hr", "hv", "hk", "1i",
// "1j"; the first byte chooses), read into a record with one card of four sage-art slots.
// A reply the reader refuses must leave the record as it was, and nothing is written
// outside the card's lists.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/Squads/ReturnSkillData.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

namespace {

void resetRecord() {
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["gold"] = 40;
    Json::Value card(Json::objectValue);
    card["card_id"] = 5;
    card["skill0"] = 7001;
    card["tmpSkill"] = 7002;
    for (int v : {1, 2, 3, -99}) card["card_magic"].append(v);
    d["cardListJson"]["5"] = card;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    if (size == 0) return 0;
    resetRecord();
    ReturnSkillData* model = ReturnSkillData::shared();
    model->dropKeptRequests();
    model->skillCardId = model->magicCardId = 5;
    const Json::Value before = ReturnBaseData::instance()->baseDataJson.edit();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
    bool read = false;
    switch (data[0] % 5) {
    case 0: read = model->returnSkillChangeData(s.get()); break;
    case 1: read = model->returnSkillUpdateData(s.get()); break;
    case 2: read = model->returnCancel(s.get()); break;
    case 3: read = model->washMagicSuccess(s.get()); break;
    default: read = model->changeMagicSuccess(s.get()); break;
    }
    const Json::Value& after = ReturnBaseData::instance()->baseDataJson.edit();
    if (!read && after != before) std::abort();
    if (after["cardListJson"].size() != 1 || after["cardListJson"]["5"]["card_magic"].size() != 4) std::abort();
    engine::AutoreleasePool::drain();
    return 0;
}
