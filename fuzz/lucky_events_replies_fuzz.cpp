// Arbitrary bytes as a reply of the lucky wheel ("ah", "af", "ag", "ao", the push "a3"), the
// card recycle ("ac", "ad", "ae") or the cells culture ("ap", "aq"). The first byte picks
// the code; an even second byte gives the rest to the code's reader, which must change
// nothing when it refuses the bytes; an odd one gives it to the dispatcher, status first.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/UI/ScreenUI/Events/ReturnBigWheelData.h"
#include "Classes/UI/ScreenUI/Events/ReturnCCKData.h"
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
    // The defaulted comparison goes member by member, so a difference in one of the four is enough
    // to make two snapshots unequal.
    Json::Value wheel, recycle, record, cells;
    bool operator==(const Snapshot&) const = default;
};

// Copies the values into arrays in a fixed order, so two snapshots can be compared position by
// position. For the recycle that is four JSON values, then six ints, ten entries in all. A field
// that a reader starts to write has to be added here, or a refused reply could change it
// unnoticed.
Snapshot take() {
    Snapshot out;
    ReturnBigWheelData* w = ReturnBigWheelData::shared();
    for (const Json::Value* v :
         {&w->intoWheelJson, &w->startDataJson, &w->rankDataJson, &w->luckyDataJson, &w->pushLines})
        out.wheel.append(*v);
    ReturnCCKData* c = ReturnCCKData::shared();
    for (const Json::Value* v : {&c->offerList, &c->gains, &c->money, &c->rewardList}) out.recycle.append(*v);
    for (int v : {c->level, c->resetCount, c->winFlag, c->resultFace, c->handedInKind, c->refreshTime})
        out.recycle.append(v);
    ReturnBaseData* r = ReturnBaseData::instance();
    out.record = r->getBaseDataJson();
    out.cells = r->cellsCultureList;
    return out;
}

// Puts the state back to one known start: 1000 gold, 5000 silver, one card, a stack of three items
// and one culture task. The wheel and recycle data live in singletons of their own, apart from the
// record, so they are cleared separately.
void reset() {
    ReturnBaseData::resetForTests();
    ReturnBaseData* r = ReturnBaseData::instance();
    r->setGold(1000);
    r->setSilver(5000);
    Json::Value card(Json::objectValue);
    card["card_id"] = 7;
    card["card_index"] = 10101;
    r->baseDataJson["cardListJson"]["7"] = card;
    Json::Value item(Json::objectValue);
    item["props_id"] = 8;
    item["props_index"] = 47116;
    item["props_count"] = 3;
    r->baseDataJson["propsListJson"]["8"] = item;
    Json::Value task(Json::objectValue);
    task["indexId"] = "t";
    task["curTimes"] = 0;
    // Assigning a new array first leaves exactly one task in the list, whatever it held before the
    // append.
    r->cellsCultureList = Json::Value(Json::arrayValue);
    r->cellsCultureList.append(task);
    ReturnBigWheelData::shared()->clear();
    ReturnCCKData::shared()->clear();
}

// Pairs each code with the reader that takes its body. "ac" and "ad" share one reader but keep
// separate rows, so that both codes can be chosen. The lambdas capture nothing and look up their
// singleton when called, so building the table creates none of them. Since an input's first byte
// picks the row, reordering rows can change what a saved input exercises.
const kt::fuzz::ReaderCode kCodes[] = {
    {"ah", [](TMInputStream* s) { return ReturnBigWheelData::shared()->returnIntoWheel(s); }},
    {"af", [](TMInputStream* s) { return ReturnBigWheelData::shared()->returnStartButtData(s); }},
    {"ag", [](TMInputStream* s) { return ReturnBigWheelData::shared()->returnRankData(s); }},
    {"ao", [](TMInputStream* s) { return ReturnBigWheelData::shared()->returnLuckyData(s); }},
    {"a3", [](TMInputStream* s) { return ReturnBigWheelData::shared()->returnBigWheelPushData(s); }},
    {"ac", [](TMInputStream* s) { return ReturnCCKData::shared()->updateCCKData(s); }},
    {"ad", [](TMInputStream* s) { return ReturnCCKData::shared()->updateCCKData(s); }},
    {"ae", [](TMInputStream* s) { return ReturnCCKData::shared()->updateCCKResultData(s); }},
    {"ap", [](TMInputStream* s) { return ReturnBaseData::instance()->getCellsCultureDataSuccess(s); }},
    {"aq", [](TMInputStream* s) { return ReturnBaseData::instance()->cellsCultureSuccess(s); }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma expression runs once, on the first input: the engine is set up, then the routes
    // are installed, and the result is true. The odd inputs, which go through the dispatcher, need
    // those routes.
    static const bool ready = (kt::fuzz::setUpEngine("luckyevents"), ReturnCommandData::installRoutes(), true);
    (void)ready;
    // reset and take are handed over as functions and are not called here. On false the input ends
    // at once, without the getters, the message flush or the drain below.
    if (!kt::fuzz::readOrDispatch(kCodes, data, size, reset, take)) return 0;
    (void)ReturnBigWheelData::shared()->getRewardWheelCellIndex();
    (void)ReturnBigWheelData::shared()->getTenShotRewards();
    while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
    // Comes after the delayed messages are flushed, so objects autoreleased while they are handled
    // go with this input too.
    engine::AutoreleasePool::drain();
    return 0;
}
