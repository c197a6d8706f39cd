// Arbitrary bytes as a gem reply: the first byte picks the code and whether the status is
// 0, the rest is the payload, read by the gem controller into a small player record with
// a piece on screen and a request of each kept kind waiting. A refused reply must leave
// the record as it was; none may read outside its bytes or crash.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Object.h"
#include "framework/TMStream.h"
#include "fuzz/FuzzKit.h"

namespace {

void resetRecord() {
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["level"] = 20;
    d["gold"] = 40;
    d["silver"] = 400;
    Json::Value piece(Json::objectValue);
    piece["props_id"] = 70;
    piece["props_index"] = 40101;
    piece["props_type"] = 0;
    piece["props_slot"].append(0);
    piece["props_slot"].append(2);
    d["propsListJson"]["70"] = piece;
    for (int id : {5, 6}) {
        Json::Value gem(Json::objectValue);
        gem["gem_id"] = id;
        gem["gem_index"] = 43100 + id;
        gem["gem_itemid"] = id == 5 ? 70 : -1;
        gem["gem_pos"] = id == 5 ? 0 : -1;
        d["gemListJson"][std::to_string(id)] = gem;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine("gems");
    (void)ready;
    if (size == 0) return 0;
    static const char* const kCodes[] = {"ob", "oi", "og", "or", "od", "oe", "of", "oc"};
    const char* code = kCodes[data[0] % 8];
    const int status = (data[0] & 0x80) ? 100 : 0;
    resetRecord();
    KTGemController* gems = KTGemController::shared();
    gems->resetForTests();
    KTGemModel& model = *gems->getModel();
    model.updateEquipGems(70);
    model.compositeGems[0] = 5;
    model.compositeGems[1] = 6;
    model.batchCount = 1;
    gems->sendRequestInlay(70, 1, 1, 6);
    gems->sendRequestQuickUnload(70);
    gems->sendRequestRecast(70, {0, 1}, 2);
    const Json::Value before = ReturnBaseData::instance()->getBaseDataJson();
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
    gems->receiveRespose(code, status, s.get());
    if (status != 0 && ReturnBaseData::instance()->getBaseDataJson() != before) std::abort();
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeAllGameLayerChildren();
    engine::AutoreleasePool::drain();
    return 0;
}
