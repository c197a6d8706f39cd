// Arbitrary bytes as the body of a coalition boss reply: the first byte picks the reader
// ("vb" from the hall or the fight screen, "va", "ve", "vd"), the rest is the body. A
// refused reply leaves the model as it was; a read one leaves well-formed lists.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/ReturnCoalitionBossData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    if (size == 0) return 0;
    using Reader = bool (ReturnCoalitionBossData::*)(TMInputStream*);
    static const Reader readers[] = {
        &ReturnCoalitionBossData::returnBossBaseData, &ReturnCoalitionBossData::returnBossBaseData,
        &ReturnCoalitionBossData::returnRankData, &ReturnCoalitionBossData::returnInspiring,
        &ReturnCoalitionBossData::returnReviveData};
    const size_t pick = data[0] % (sizeof readers / sizeof readers[0]);
    ReturnCoalitionBossData* m = ReturnCoalitionBossData::shared();
    m->bossState = Json::Value(Json::objectValue);
    m->bossState["boss_value"] = 7;
    m->liveRanking.clear();
    m->finalRanking = Json::Value(Json::arrayValue);
    m->requestOrigin = pick == 0 ? 0 : 1;
    const Json::Value stateBefore = m->bossState;
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
    const bool read = ((*m).*readers[pick])(s.get());
    if (!read) {
        if (m->bossState != stateBefore || !m->liveRanking.empty() || !m->finalRanking.empty()) std::abort();
    } else if (pick == 2) {
        // The last hit always follows the ranked coalitions.
        if (m->finalRanking.size() < 1 || m->rewardTexts.size() != 5) std::abort();
    }
    // Every coalition read took at least its four fields' bytes.
    if (m->liveRanking.size() > size / 16) std::abort();
    engine::AutoreleasePool::drain();
    return 0;
}
