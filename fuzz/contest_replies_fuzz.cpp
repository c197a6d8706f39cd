// Arbitrary bytes as a contest reply or a replay file: the first byte picks the code (or
// the replay file) and whether the status is 0; the rest is the payload, read by the
// contest controller with its model in a known state. A refused reply must leave the
// player's gold as it was; none may read outside its bytes or crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTNetShell.h"
#include "engine/Object.h"
#include "framework/TMStream.h"
#include "fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine("contest");
    (void)ready;
    if (size == 0) return 0;
    static KTQuietNetShell shell;
    KTNetShell::install(&shell);
    static const char* const kCodes[] = {"em", "eb", "el", "et", "en", "eo", "ec", "ep", "ya"};
    const uint8_t pick = data[0];
    ReturnBaseData::resetForTests();
    ReturnBaseData::instance()->setGold(500);
    KTCsController* cs = KTCsController::shared();
    cs->resetForTests();
    if (pick % 10 == 9) {
        auto out = engine::adopt(new TMOutputStream());
        KTCsController::replayToStream(reinterpret_cast<const char*>(data + 1), static_cast<unsigned long>(size - 1),
                                       out.get());
    } else {
        const char* code = kCodes[pick % 10];
        const int status = (pick & 0x80) ? 3 : 0;
        engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(data + 1, static_cast<unsigned>(size - 1)));
        cs->receiveRespose(code, status, s.get());
        if (status != 0 && ReturnBaseData::instance()->getGold() != 500) std::abort();
    }
    cs->resetForTests();
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
    }
    GameLayer::instance()->removeAllChildren();
    engine::AutoreleasePool::drain();
    return 0;
}
