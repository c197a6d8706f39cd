/*
 * Compares a fight the client has taken with the answer the server built, in two halves. One
 * function waits for the fight and checks the leading ints and the record; the other skips those
 * and checks the result block and recovery time behind them. Both read the client's side from the
 * same shared battle JSON, so they must run before another fight replaces it.
 */
#include "host/services/walks/ArenaFightSteps.h"

#include <json/json.h>

#include <vector>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/data/KTJson.h"
#include "framework/TMStream.h"
#include "host/services/walks/FightSteps.h"
#include "host/services/walks/ScreenSteps.h"

namespace kt::walks {

void expectTakenFight(Walker& w, const std::string& code, const std::string& what) {
    // Under faults a held answer is not in when the requests are quiet: only the player
    // opening says the fight arrived.
    w.until(what + ": the battle player", [&w] {
        // The player can exist without being on screen, so its parent is checked too. Without
        // faults, a quiet and idle game also ends the wait, which lets the checks below run when
        // no player opened.
        KeltoWarsProcessLayer* player = KeltoWarsProcessLayer::existing();
        return (player && player->getParent()) || (!w.chaos() && w.quiet() && idle());
    });
    Built built = w.built(code);
    const Json::Value& held = ReturnWarsProcessData::shared()->battleJson;
    // The keys stand in the order of the answer's ints, which leaves the reader at the record for
    // expectFightAsBuilt.
    for (const char* key : {"user_energy", "user_stamina", "user_is_win"})
        w.expect(what + ": the fight's " + key, kt::json::intAt(held, key), built.i32());
    expectFightAsBuilt(w, built, what);
}

void expectTakenResult(Walker& w, const std::string& code, const std::string& what) {
    Built built = w.built(code);
    built.skip(3);  // energy, stamina, the win
    skipRecord(w, built);
    const std::vector<uint8_t> bytes = built.rest();
    TMInputStream stream;
    if (!bytes.empty()) stream.initWithData(bytes.data(), static_cast<unsigned>(bytes.size()));
    Json::Value wanted(Json::objectValue);
    int looted = 0;
    // The client's own reader parses the remaining bytes into a fresh object, which gives the
    // expected values. It has to run before the recovery time is read, as that int lies right
    // behind the block.
    ReturnWarsProcessData::readResultAndDrop(&stream, wanted, looted);
    const int recovery = stream.readInt();
    // Checked after the last read, so an overrun in either the block or the recovery time is
    // caught.
    if (bytes.empty() || stream.isOverrun()) w.fail(kExitStepMissed, what + ": the server's result does not read");
    const Json::Value& held = ReturnWarsProcessData::shared()->battleJson;
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    // Values are compared as one-line text, so nested objects and lists need no walk of their own.
    // A part the client lacks is written as null and shows as a mismatch; parts only the client
    // holds are not looked at.
    for (const std::string& part : wanted.getMemberNames())
        w.expect(what + ": the " + part, Json::writeString(compact, held.get(part, Json::Value())),
                 Json::writeString(compact, wanted[part]));
    w.expect(what + ": the energy's last recovery", ReturnUpdateSplitsData::shared()->get_lastRecoveryTime(), recovery);
}

}  // namespace kt::walks
