// Arbitrary bytes as the body of a strengthening reply of a hero card ("hu"), of a piece
// of equipment ("iu") or of a clear-out ("eq"; the first byte chooses), read into a record
// with three cards, two pieces and a gem set in one of them. A refused body leaves the
// silver as it was; the silver never wraps; no list grows beyond what its bytes can hold.
#include <json/json.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/ScreenTraining/HoneReplies.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

namespace {

void resetRecord() {
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["silver"] = INT_MAX - 10;
    for (int id : {1, 2, 3}) {
        Json::Value card(Json::objectValue);
        card["card_id"] = id;
        card["card_index"] = 10101;
        d["cardListJson"][std::to_string(id)] = card;
    }
    for (int id : {11, 12}) {
        Json::Value piece(Json::objectValue);
        piece["props_id"] = id;
        piece["props_index"] = 40101;
        piece["props_type"] = 0;
        d["propsListJson"][std::to_string(id)] = piece;
    }
    Json::Value gem(Json::objectValue);
    gem["gem_id"] = 21;
    gem["gem_itemid"] = 11;
    gem["gem_pos"] = 0;
    d["gemListJson"]["21"] = gem;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    if (size == 0) return 0;
    resetRecord();
    const int silverBefore = ReturnBaseData::instance()->getSilver();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
    bool read = false;
    switch (data[0] % 3) {
    case 0: read = kt::growth::readHoneCardReply(s.get()); break;
    case 1: read = kt::growth::readHoneItemReply(s.get()); break;
    default: read = kt::growth::readClearOutReply(s.get()); break;
    }
    const Json::Value& after = ReturnBaseData::instance()->baseDataJson.edit();
    if (!read && ReturnBaseData::instance()->getSilver() != silverBefore) std::abort();
    if (read && s->isOverrun()) std::abort();
    if (after["cardListJson"].size() > 3 + size / 80) std::abort();
    if (after["propsListJson"].size() > 2 + size / 20) std::abort();
    engine::AutoreleasePool::drain();
    return 0;
}
