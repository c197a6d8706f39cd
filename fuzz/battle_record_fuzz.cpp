// Arbitrary bytes as the battle replies that carry a record, through their readers.
//
// Input: the first byte picks the reader (the record alone, the common reply in a raid, a
// coalition-position or a replayed-message mode, the world boss, a contest replay, the
// trial tower, or a team-arena series through the dispatcher); the rest is the reply
// after its status. A quiet shell stands in for the root layer's toasts and waits; a
// battle that starts playing is taken off the root layer after each input.
#include <cstddef>
#include <cstdint>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/net/KTNetShell.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"

namespace {

bool setUp() {
    engine::setLogToStderr(false);
    static KTQuietNetShell shell;
    KTNetShell::install(&shell);
    ReturnCommandData::installRoutes();
    return true;
}

void teamSeries(const uint8_t* data, size_t size) {
    // The dispatcher's form: the status first.
    TMOutputStream payload;
    payload.writeInt(0);
    payload.writeBytes(data, static_cast<unsigned int>(size));
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(payload.getBytes(), payload.getLength()));
    ReturnCommandData::returnCommandData(s.get(), "yh");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size == 0) return 0;
    ReturnWarsProcessData* store = ReturnWarsProcessData::shared();
    GameLayer* root = GameLayer::instance();
    const uint8_t pick = data[0];
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned int>(size - 1)));
    switch (pick % 8) {
    case 0:
        store->battleJson = Json::Value(Json::objectValue);
        store->readRecord(s.get());
        break;
    case 1:
        root->battleMode = 1;
        store->returnWarsProcessDataSuccess(s.get());
        break;
    case 2:
        root->battleMode = 103;
        store->returnWarsProcessDataSuccess(s.get());
        break;
    case 3:
        root->battleMode = 15;
        store->returnWarsProcessDataSuccess(s.get());
        break;
    case 4:
        root->battleMode = 101;
        store->returnWarsProcessBossData(s.get());
        break;
    case 5: store->returnWarsProcessCrossData(s.get(), (pick & 8) != 0, (pick & 16) != 0); break;
    case 6:
        root->battleMode = 100;
        store->returnBloodBattleData(s.get());
        break;
    default:
        root->battleMode = 105;
        teamSeries(data + 1, size - 1);
        break;
    }
    // The battle player, a result screen or toasts must not pile up into the next input.
    root->removeAllChildren();
    engine::AutoreleasePool::drain();
    return 0;
}
