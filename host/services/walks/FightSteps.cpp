#include "host/services/walks/FightSteps.h"

#include <json/json.h>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "framework/TMStream.h"
#include "host/services/walks/ScreenSteps.h"

namespace kt::walks {

void expectFightAsBuilt(Walker& w, Built built, const std::string& what) {
    const std::vector<uint8_t> bytes = built.rest();
    if (bytes.empty()) w.fail(kExitStepMissed, what + ": the server built no record");
    engine::RefPtr<TMInputStream> stream(TMInputStream::createWithData(bytes));
    Json::Value wanted(Json::objectValue);
    if (!ReturnWarsProcessData::readRecordInto(stream.get(), wanted))
        w.fail(kExitStepMissed, what + ": the server's record does not read");
    const Json::Value& held = ReturnWarsProcessData::shared()->battleJson;
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    for (const std::string& part : wanted.getMemberNames())
        w.expect(what + ": the record's " + part, Json::writeString(compact, held.get(part, Json::Value())),
                 Json::writeString(compact, wanted[part]));
}

void skipRecord(Walker& w, Built& built) {
    const std::vector<uint8_t> bytes = built.rest();
    engine::RefPtr<TMInputStream> stream(TMInputStream::createWithData(bytes));
    Json::Value record(Json::objectValue);
    if (bytes.empty() || !ReturnWarsProcessData::readRecordInto(stream.get(), record))
        w.fail(kExitStepMissed, "the server's record does not read");
    built.skipBytes(bytes.size() - stream->getRemain());
}

void expectPlayedFightAsBuilt(Walker& w, const std::string& code, int intsBefore, const std::string& what) {
    // Checked as soon as the answer is in: one the client could not take opens no player.
    w.until(what + ": its answer", idle);
    Built built = w.built(code);
    built.skip(intsBefore);
    expectFightAsBuilt(w, built, what);
    w.until(what + ": the battle player", [] {
        KeltoWarsProcessLayer* player = KeltoWarsProcessLayer::existing();
        return player && player->getParent();
    });
}

}  // namespace kt::walks
