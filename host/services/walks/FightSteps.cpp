/*
 * Checks the fight data the client holds against the answer bytes the server built. The remaining
 * bytes of a Built go into a separate stream, the game's own readers turn them into a fresh JSON
 * object, and each member of it is compared with the shared battleJson. The two waiting variants
 * differ in what they wait for and then share expectFightAsBuilt. The result check first steps
 * over the record with skipRecord, since the result follows it in the same answer.
 */
#include "host/services/walks/FightSteps.h"

#include <json/json.h>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"
#include "host/services/walks/ScreenSteps.h"

namespace kt::walks {

void expectFightAsBuilt(Walker& w, Built built, const std::string& what) {
    const std::vector<uint8_t> bytes = built.rest();
    if (bytes.empty()) w.fail(kExitStepMissed, what + ": the server built no record");
    // The game's record reader on a stream of the walk's own, over the server's bytes.
    TMInputStream stream;
    stream.initWithData(bytes.data(), static_cast<unsigned>(bytes.size()));
    Json::Value wanted(Json::objectValue);
    if (!ReturnWarsProcessData::readRecordInto(&stream, wanted))
        w.fail(kExitStepMissed, what + ": the server's record does not read");
    const Json::Value& held = ReturnWarsProcessData::shared()->battleJson;
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    // Only parts the server's record has are compared, so an extra member on the client's side
    // goes unnoticed, while one the client lacks is compared as null. Writing both sides as
    // compact text lets a nested part be compared whole.
    for (const std::string& part : wanted.getMemberNames())
        w.expect(what + ": the record's " + part, Json::writeString(compact, held.get(part, Json::Value())),
                 Json::writeString(compact, wanted[part]));
}

void skipRecord(Walker& w, Built& built) {
    const std::vector<uint8_t> bytes = built.rest();
    TMInputStream stream;
    if (!bytes.empty()) stream.initWithData(bytes.data(), static_cast<unsigned>(bytes.size()));
    Json::Value record(Json::objectValue);
    if (bytes.empty() || !ReturnWarsProcessData::readRecordInto(&stream, record))
        w.fail(kExitStepMissed, "the server's record does not read");
    // The stream held all the remaining bytes, so the size less what is left is the record's
    // length: 500 bytes with 120 left moves `built` on by 380.
    built.skipBytes(bytes.size() - stream.getRemain());
}

void expectPlayedFightAsBuilt(Walker& w, const std::string& code, int intsBefore, const std::string& what) {
    // The player must also have a parent, since an instance can exist before it is added to the
    // scene.
    w.until(what + ": the battle player", [] {
        KeltoWarsProcessLayer* player = KeltoWarsProcessLayer::existing();
        return player && player->getParent();
    });
    Built built = w.built(code);
    built.skip(intsBefore);
    expectFightAsBuilt(w, built, what);
}

void expectAnsweredFightAsBuilt(Walker& w, const std::string& code, uint64_t readBefore, int intsBefore,
                                const std::string& what) {
    w.untilRead(what + ": the answer (\"" + code + "\")", code, readBefore);
    Built built = w.built(code);
    built.skip(intsBefore);
    expectFightAsBuilt(w, built, what);
}

// The fight's result, its drop and the energy's last recovery (the energy countdown runs
// from it) the client took from the last "cb", against the answer as built.
Built expectResultAsBuilt(Walker& w, const std::string& code) {
    Built built = w.built(code);
    built.skip(3);  // energy, stamina, the win
    skipRecord(w, built);
    const std::vector<uint8_t> bytes = built.rest();
    TMInputStream stream;
    if (!bytes.empty()) stream.initWithData(bytes.data(), static_cast<unsigned>(bytes.size()));
    Json::Value wanted(Json::objectValue);
    int looted = 0;
    ReturnWarsProcessData::readResultAndDrop(&stream, wanted, looted);
    const int recovery = stream.readInt();
    // One overrun test after the last read covers the result, the drop and the recovery time
    // together.
    if (bytes.empty() || stream.isOverrun()) w.fail(kExitStepMissed, "the server's fight result does not read");
    const Json::Value& held = ReturnWarsProcessData::shared()->battleJson;
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    for (const std::string& part : wanted.getMemberNames())
        w.expect("the fight's " + part, Json::writeString(compact, held.get(part, Json::Value())),
                 Json::writeString(compact, wanted[part]));
    w.expect("the energy's last recovery", ReturnUpdateSplitsData::shared()->get_lastRecoveryTime(), recovery);
    // The looted silver comes back through its own argument rather than in `wanted`, so the loop
    // above does not cover it.
    w.expect("the silver looted today", ReturnBaseData::instance()->getTodaySilver(), looted);
    built.skipBytes(bytes.size() - stream.getRemain());
    return built;
}

}  // namespace kt::walks
