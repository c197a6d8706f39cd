// Arbitrary bytes as the body of each card and equipment growth reply ("ht", "hh", "hq",
// "1h", "hw", "hx", "ho", "in", "iq", "io"; the first byte chooses), read into a record
// with two cards, a material stack and a piece of equipment with two slots. A reply the
// reader refuses leaves the record as it was; no reply grows a card's sage-art list or a
// piece's slot list, and no count turns negative.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipOperationData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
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
    for (int id : {5, 6}) {
        Json::Value card(Json::objectValue);
        card["card_id"] = id;
        card["card_index"] = 10101;
        card["starStep"] = 1;
        for (int v : {1, -99, -99, -99}) card["card_magic"].append(v);
        d["cardListJson"][std::to_string(id)] = card;
    }
    Json::Value stack(Json::objectValue);
    stack["props_id"] = 900;
    stack["props_index"] = 47140;
    stack["props_type"] = 4;
    stack["props_count"] = 3;
    d["propsListJson"]["900"] = stack;
    Json::Value piece(Json::objectValue);
    piece["props_id"] = 960;
    piece["props_index"] = 40101;
    piece["props_type"] = 0;
    piece["props_slot"].append(0);
    piece["props_slot"].append(0);
    d["propsListJson"]["960"] = piece;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    if (size == 0) return 0;
    resetRecord();
    ReturnTrainingData* cards = ReturnTrainingData::shared();
    cards->dropKeptRequests();
    cards->targetCardId = cards->magicCardId = cards->graftTargetId = cards->inheritTargetId = 5;
    cards->graftSourceId = cards->inheritSourceId = 6;
    cards->costItemIndex = 47140;
    cards->costItemCount = 2;
    cards->chosenIds = {6};
    ReturnEquipOperationData* pieces = ReturnEquipOperationData::shared();
    pieces->dropKeptRequests();
    pieces->targetEquipId = 960;
    pieces->chosenIds = {960};
    const Json::Value before = ReturnBaseData::instance()->baseDataJson.edit();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
    bool read = false;
    switch (data[0] % 10) {
    case 0: read = cards->returnTrainingData(s.get()); break;
    case 1: read = cards->returnBodyArtData(s.get()); break;
    case 2: read = cards->returnAdvancedData(s.get()); break;
    case 3: read = cards->returnMagicData(s.get()); break;
    case 4: read = cards->potentialGraftSuccess(s.get()); break;
    case 5: read = cards->bodyArtInheritSuccess(s.get()); break;
    case 6: read = cards->returnDecomposeData(s.get()); break;
    case 7: read = pieces->returnEvolutionData(s.get()); break;
    case 8: read = pieces->returnAdvancedData(s.get()); break;
    default: read = pieces->returnDecomposeData(s.get()); break;
    }
    const Json::Value& after = ReturnBaseData::instance()->baseDataJson.edit();
    if (!read && after != before) std::abort();
    const Json::Value& five = after["cardListJson"]["5"];
    if (five.isObject() && five["card_magic"].size() != 4) std::abort();
    const Json::Value& piece = after["propsListJson"]["960"];
    if (piece.isObject() && piece["props_slot"].size() != 2) std::abort();
    const Json::Value& stack = after["propsListJson"]["900"];
    if (stack.isObject() && stack["props_count"].asInt() < 0) std::abort();
    engine::AutoreleasePool::drain();
    return 0;
}
