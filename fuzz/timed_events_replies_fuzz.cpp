// Arbitrary bytes as a reply of the timed events: the holiday lottery ("ar", "as", "at"), the
// shipwright ("rd", "re"), the group buy ("av"), the scratch card ("eg") and the lucky cat
// ("ks"). The first byte picks the code; an even second byte gives the rest to the code's
// reader, which must change nothing when it refuses the bytes; an odd one gives it to the
// dispatcher, status first. The scratch card's fill and the ships' repair are run on what
// was read.
#include <json/json.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>

#include "Classes/UI/ScreenUI/Events/ReturnChristmasData.h"
#include "Classes/UI/ScreenUI/Events/ReturnGGKData.h"
#include "Classes/UI/ScreenUI/Events/ReturnGrupBuyData.h"
#include "Classes/UI/ScreenUI/Events/ReturnShipMasterData.h"
#include "Classes/UI/ScreenUI/Events/ReturnZhaoCaiMaoData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Object.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "fuzz/FuzzKit.h"
#include "fuzz/FuzzReplies.h"

namespace {

// What the readers may change.
struct Snapshot {
    // Each of these four is filled by append and so becomes an array, compared by value and in the
    // order in which take() adds its parts.
    Json::Value lottery, ship, groupBuy, record;
    int card[3] = {};
    int cat[3] = {};
    // Raw arrays would decay to pointers under ==, so card and cat are compared element by
    // element.
    bool operator==(const Snapshot& o) const {
        return lottery == o.lottery && ship == o.ship && groupBuy == o.groupBuy && record == o.record &&
               std::equal(std::begin(card), std::end(card), std::begin(o.card)) &&
               std::equal(std::begin(cat), std::end(cat), std::begin(o.cat));
    }
};

// Copies the state out of the singletons by value, so that a snapshot taken before a reply is
// unaffected by what the reader does afterwards.
Snapshot take() {
    Snapshot out;
    ReturnChristmasData* l = ReturnChristmasData::shared();
    out.lottery.append(l->score);
    out.lottery.append(l->chrestmasRewardData);
    out.lottery.append(l->receiveJson);
    // The list may be absent: -1 stands for no list, 0 for an empty one and 3 for three rewards,
    // so creating an empty list also counts as a change.
    out.lottery.append(l->oneDrawRewards ? static_cast<int>(l->oneDrawRewards->size()) : -1);
    ReturnShipMasterData* s = ReturnShipMasterData::shared();
    out.ship.append(s->mainMenuData);
    out.ship.append(s->rankData);
    ReturnGrupBuyData* g = ReturnGrupBuyData::shared();
    out.groupBuy.append(g->grupBuyBaseData);
    // These four counters follow the base data in the same array, which makes groupBuy five
    // elements long.
    for (int v : {g->noticeFlag, g->buyerCount, g->tierCount, g->targetCount}) out.groupBuy.append(v);
    // The whole player record goes in, so a change to gold, silver or items shows up here without
    // a field of its own.
    out.record = ReturnBaseData::instance()->getBaseDataJson();
    ReturnGGKData* c = ReturnGGKData::shared();
    out.card[0] = c->prizeId;
    out.card[1] = c->prizeAmount;
    out.card[2] = c->goldAfter;
    ReturnZhaoCaiMaoData* z = ReturnZhaoCaiMaoData::instance();
    out.cat[0] = z->wonAmount;
    out.cat[1] = z->timesPlayed;
    out.cat[2] = z->gold;
    return out;
}

// Gives the player record and the event models a fixed start, so that a result depends on the
// input and not on the replies read before it.
void reset() {
    ReturnBaseData::resetForTests();
    ReturnBaseData* r = ReturnBaseData::instance();
    r->setGold(1000);
    r->setSilver(5000);
    // Twelve tickets are more than the larger drawMode of 10 used in the table below.
    r->appendItemData(9001, ReturnChristmasData::kTicketId, 12, Json::Value());
    ReturnChristmasData* l = ReturnChristmasData::shared();
    l->init();
    // Both values are part of the snapshot; they are set to null here so that nothing from an
    // earlier reply is left in them.
    l->chrestmasRewardData = Json::Value();
    l->receiveJson = Json::Value();
    ReturnShipMasterData::shared()->init();
    ReturnShipMasterData::shared()->clearData();
    ReturnGrupBuyData::shared()->init();
    ReturnZhaoCaiMaoData::instance()->init();
}

// Pairs each code with the reader that takes its payload. "as" has two entries because its reader
// is run under two draw modes.
const kt::fuzz::ReaderCode kCodes[] = {
    {"ar", [](TMInputStream* s) { return ReturnChristmasData::shared()->returnChristmasData(s); }},
    {"as",
     [](TMInputStream* s) {
         // The mode is set before the read and is not taken from the bytes. It is not part of
         // Snapshot, so setting it does not count as a change made by the reader.
         ReturnChristmasData::shared()->drawMode = 1;
         return ReturnChristmasData::shared()->returnChristmasReward(s);
     }},
    {"as",
     [](TMInputStream* s) {
         // The same reader and code as the entry above, this time with a tenfold draw mode.
         ReturnChristmasData::shared()->drawMode = 10;
         return ReturnChristmasData::shared()->returnChristmasReward(s);
     }},
    {"at", [](TMInputStream* s) { return ReturnChristmasData::shared()->returnReceiveScoreReward(s); }},
    {"rd", [](TMInputStream* s) { return ReturnShipMasterData::shared()->returnShipMasterMainMenu(s); }},
    {"re", [](TMInputStream* s) { return ReturnShipMasterData::shared()->returnShipMasterRank(s); }},
    {"av", [](TMInputStream* s) { return ReturnGrupBuyData::shared()->ReturnGrupBuyBaseDate(s); }},
    {"eg", [](TMInputStream* s) { return ReturnGGKData::shared()->returnGGKData(s); }},
    {"ks", [](TMInputStream* s) { return ReturnZhaoCaiMaoData::instance()->returnPlay(s); }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma expression runs once per process, on the first input: engine first, then the
    // routes the dispatcher needs. The final true only gives the static a value.
    static const bool ready = (kt::fuzz::setUpEngine("timedevents"), ReturnCommandData::installRoutes(), true);
    (void)ready;
    // On false the input ends here, and the calls below, which work on what was read, are skipped.
    if (!kt::fuzz::readOrDispatch(kCodes, data, size, reset, take)) return 0;
    // What the screens compute from what was read.
    (void)ReturnChristmasData::getRewardCnt();
    (void)ReturnShipMasterData::shared()->secondsLeft();
    // The total and the prize id come from reply bytes, so the calls below must cope with any int,
    // negative ones included.
    const int total = kt::json::intAt(ReturnShipMasterData::shared()->mainMenuData, "totalScore");
    const int prize = ReturnGGKData::shared()->prizeId;
    (void)ReturnShipMasterData::repairOf({prize, total, 6000}, total);
    // Seeded with the input's size, so the same input gives the same fill and a failure can be
    // repeated.
    std::mt19937 random(static_cast<unsigned>(size));
    (void)ReturnGGKData::fillCells({prize, total, 3, 4, 5}, prize, random);
    (void)ReturnZhaoCaiMaoData::makeBits(ReturnZhaoCaiMaoData::instance()->wonAmount);
    ReturnGrupBuyData* g = ReturnGrupBuyData::shared();
    (void)ReturnGrupBuyData::fillFraction(g->buyerCount, g->targetCount);
    // tierCount also comes from the reply. The bound of 4 keeps a huge count from stalling the
    // run: 2 asks for headings 0 and 1, a billion for 0 to 3, a negative count for none.
    for (int t = 0; t < g->tierCount && t < 4; ++t) (void)g->headingOf(t);
    while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
    // Drained after the delayed messages have run, so that objects they autoreleased are freed too
    // and do not pile up over many inputs.
    engine::AutoreleasePool::drain();
    return 0;
}
