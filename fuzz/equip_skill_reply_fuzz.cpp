// Arbitrary bytes as the body of each equipment skill reply ("if", "ii", "ik", "ij"; the
// first byte chooses), read into a record with one piece of equipment and two stacks. A
// reply the reader refuses leaves the record and the unseal result as they were; no reply
// adds an entry to the bag, gives a stack skill fields or turns a count negative.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipSkillData.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

namespace {

void resetRecord() {
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["gold"] = 40;
    for (int index : {47149, 47150}) {
        Json::Value stack(Json::objectValue);
        stack["props_id"] = index - 47000;
        stack["props_index"] = index;
        stack["props_type"] = 4;
        stack["props_count"] = 3;
        d["propsListJson"][std::to_string(index - 47000)] = stack;
    }
    Json::Value piece(Json::objectValue);
    piece["props_id"] = 7;
    piece["props_index"] = 40201;
    piece["props_type"] = 0;
    piece["props_skillIdx"] = 8001;
    piece["props_skillExp"] = 10;
    piece["props_tmpSkillIdx"] = 0;
    d["propsListJson"]["7"] = piece;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    if (size == 0) return 0;
    resetRecord();
    ReturnEquipSkillData* model = ReturnEquipSkillData::shared();
    model->washResult = Json::Value();
    const Json::Value before = ReturnBaseData::instance()->baseDataJson.edit();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
    bool read = false;
    switch (data[0] % 4) {
    case 0: read = model->returnWashSuccess(s.get()); break;
    case 1: read = model->returnChangeSuccess(s.get()); break;
    case 2: read = model->returnCancelSuccess(s.get()); break;
    default: read = model->returnLevelUpSuccess(s.get()); break;
    }
    const Json::Value& after = ReturnBaseData::instance()->baseDataJson.edit();
    if (!read && (after != before || !model->washResult.isNull())) std::abort();
    const Json::Value& bag = after["propsListJson"];
    if (bag.size() != 3) std::abort();
    for (const char* id : {"149", "150"}) {
        if (bag[id].isMember("props_skillIdx") || bag[id].isMember("props_skillExp")) std::abort();
    }
    if (bag["149"]["props_count"].asInt() < 0) std::abort();
    engine::AutoreleasePool::drain();
    return 0;
}
