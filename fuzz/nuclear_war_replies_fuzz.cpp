// Arbitrary bytes as the body of a nuclear-war reply: the first byte picks the reader
// ("3a", "3b", "3c", "3d", "3f", "3g"), the rest is the body. A refused reply leaves the
// model as it was; a read one leaves well-formed shop rows and gains.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ReturnNuclearWarData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    if (size == 0) return 0;
    using Reader = bool (ReturnNuclearWarData::*)(TMInputStream*);
    static const Reader readers[] = {
        &ReturnNuclearWarData::returnNuclearWarBaseData, &ReturnNuclearWarData::returnNuclearWarsData,
        &ReturnNuclearWarData::returnBuyTimesData,       &ReturnNuclearWarData::returnBuyItemData,
        &ReturnNuclearWarData::returnShopData,           &ReturnNuclearWarData::returnBuyLoseTimesData};
    const size_t pick = data[0] % (sizeof readers / sizeof readers[0]);
    ReturnBaseData::resetForTests();
    ReturnNuclearWarData* m = ReturnNuclearWarData::shared();
    m->score = 17;
    m->attemptsLeft = 3;
    m->currentLevelId = 5;
    m->shopRows = Json::Value(Json::arrayValue);
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
    const bool read = ((*m).*readers[pick])(s.get());
    if (!read && (m->score != 17 || m->attemptsLeft != 3 || m->currentLevelId != 5 || !m->shopRows.empty()))
        std::abort();
    for (const Json::Value& row : m->shopRows)
        if (!row["index"].isInt() || !row["price"].isInt()) std::abort();
    if (read && pick == 1 && !m->lastGains["hero"].isArray()) std::abort();
    // A bought thing opens its reward popup on the hub: closed here, as a player would, so
    // popups do not pile up over a run of inputs.
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeAllGameLayerChildren();
    engine::AutoreleasePool::drain();
    return 0;
}
