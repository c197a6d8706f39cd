// Arbitrary bytes as a pet reply or push (the first byte picks "pu", "po", "pc", "p0", "pb"
// or "pp", the rest is the payload from the status on), dispatched into a player record
// with two pets and a placement kept for "pp". A refused reply must leave the pets as
// they were; none may change the number of pets or break the countdown list.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

namespace {

const char* const kCodes[] = {"pu", "po", "pc", "p0", "pb", "pp"};

void resetRecord() {
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["level"] = 20;
    d["gold"] = 100;
    for (int p = 0; p < 2; ++p) {
        Json::Value pet(Json::objectValue);
        pet["monster_id"] = p + 1;
        pet["monster_index"] = 80100 + p;
        pet["monster_level"] = p;
        pet["monster_exp"] = 0;
        for (int s = 0; s < 6; ++s) pet["monster_pos" + std::to_string(s)] = 0;
        pet["monster_splitsNum"] = 2;
        pet["monster_splits"].append(1);
        pet["monster_splits"].append(2);
        d["monsterListJson"].append(pet);
    }
    d["monsterListNum"] = 2;
    ReturnUpdateSplitsData* m = ReturnUpdateSplitsData::shared();
    m->petsInCompounding = Json::Value(Json::arrayValue);
    ReturnUpdateSplitsData::Placement drop;
    while (m->takePlacement(drop)) {
    }
    m->keepPlacement(1, 2, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (engine::setLogToStderr(false), ReturnCommandData::installRoutes(), true);
    (void)ready;
    if (size < 1) return 0;
    resetRecord();
    const Json::Value before = ReturnBaseData::instance()->baseDataJson.edit()["monsterListJson"];
    const char* code = kCodes[data[0] % 6];
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
    const uint32_t status =
        size >= 5 ? (uint32_t(data[1]) << 24) | (uint32_t(data[2]) << 16) | (uint32_t(data[3]) << 8) | data[4] : 0;
    const bool refused = size >= 5 && status != 0 && status != 4;
    ReturnCommandData::returnCommandData(s.get(), code);
    const Json::Value& pets = ReturnBaseData::instance()->baseDataJson.edit()["monsterListJson"];
    if (!pets.isArray() || pets.size() != 2) std::abort();
    if (refused && pets != before) std::abort();
    if (!ReturnUpdateSplitsData::shared()->petsInCompounding.isArray()) std::abort();
    engine::AutoreleasePool::drain();
    return 0;
}
