// Arbitrary bytes as the body of a world boss reply: the first byte picks the reader
// ("ai", "aw", "aj", the HP and the leaderboard of "ak", "am", "ce"), the rest is the
// body. A reply read whole leaves a well-formed model; a cut one leaves it as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossModel.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    if (size == 0) return 0;
    using Reader = bool (KTBossModel::*)(TMInputStream*);
    static const Reader readers[] = {&KTBossModel::init,
                                     &KTBossModel::updateBuffer,
                                     &KTBossModel::updateRebirthTime,
                                     &KTBossModel::updateMonsterValue,
                                     &KTBossModel::updateLeaderBoard,
                                     &KTBossModel::exchangeItem,
                                     &KTBossModel::activityResult};
    const size_t pick = data[0] % (sizeof readers / sizeof readers[0]);
    auto model = engine::adopt(new KTBossModel());
    model->setLeaderBoardItems({{"kept", 1}});
    model->bossHp = 7;
    model->result = 3;
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
    const bool read = ((*model).*readers[pick])(s.get());
    if (!read && pick != 5) {
        if (model->getLeaderBoardItems().size() != 1 || model->bossHp != 7 || model->result != 3) std::abort();
    }
    for (const LeaderBoardItem& row : model->getLeaderBoardItems()) {
        if (row.damage == KTBossModel::kKillerDamage) std::abort();
    }
    (void)model->getCreditValue(static_cast<int>(model->credit));
    engine::AutoreleasePool::drain();
    return 0;
}
