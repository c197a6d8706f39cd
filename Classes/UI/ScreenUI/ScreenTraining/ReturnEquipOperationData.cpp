/*
 * Applies the three equipment growth replies to the player's record. Each request leaves a copy of
 * its costs and targets in a queue held per reply code, and a reply takes the oldest copy of its
 * code, so a choice made on screen in between does not change what is applied. A reader checks its
 * fixed ints first, takes the copy, writes silver, material and pieces, and posts its equipment
 * message last, when listeners can read the new record.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipOperationData.h"

#include "Classes/UI/ScreenUI/ScreenTraining/GrowthReplies.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMStream.h"

namespace {

using kt::growth::hasInts;
using kt::growth::post;
using kt::json::intAt;
using kt::json::member;

ReturnBaseData* record() { return ReturnBaseData::instance(); }

// The id is looked up read-only first, so editEntry is reached only for an entry that exists.
Json::Value* ownedPiece(int id) {
    const ReturnBaseData* reader = record();
    if (!member(member(reader->getBaseDataJson(), "propsListJson"), id).isObject()) return nullptr;
    return &record()->baseDataJson.editEntry("propsListJson", kt::json::key(id));
}

}  // namespace

void ReturnEquipOperationData::keepFor(const char* code) { kept_[code].keep(current()); }

size_t ReturnEquipOperationData::pendingFor(const char* code) {
    // find, not operator[], so that asking about a code never creates a queue for it.
    auto it = kept_.find(code);
    return it == kept_.end() ? 0 : it->second.pending();
}

void ReturnEquipOperationData::dropOldestKept(const char* code) {
    auto it = kept_.find(code);
    Kept dropped;
    if (it != kept_.end()) it->second.take(dropped);
}

bool ReturnEquipOperationData::takeKept(const char* code, Kept& out) {
    auto it = kept_.find(code);
    if (it != kept_.end() && it->second.take(out)) return true;
    engine::log("reply \"%s\" answers no request sent: dropped", code);
    return false;
}

bool ReturnEquipOperationData::returnEvolutionData(TMInputStream* s) {
    if (!hasInts(s, 1)) return false;
    Kept k;
    // True, because the reply itself was whole; false is kept for a cut one.
    if (!takeKept("in", k)) return true;
    kt::growth::spendSilver(k.costSilver);
    kt::growth::takeMaterial(k.costItemIndex, k.costItemCount);
    Json::Value* piece = ownedPiece(k.targetEquipId);
    if (piece) {
        (*piece)["props_index"] = kt::growth::updatedIdOf(0, intAt(*piece, "props_index"));
        (*piece)["props_level"] = 1;
    }
    const unsigned int n = s->readCount(4);
    for (unsigned int i = 0; i < n; ++i) {
        // Read before the tests below so the stream moves on even when the value is not stored:
        // with 2 slots in the piece and 3 in the reply, the third is read and dropped.
        const int slot = s->readInt();
        // The piece's own slots only: a longer list never grows it.
        if (piece && (*piece)["props_slot"].isArray() && i < (*piece)["props_slot"].size())
            (*piece)["props_slot"][i] = slot;
    }
    post(kt::msg::kEquipmentChanged);
    post(kt::msg::kSquadChanged);
    return true;
}

bool ReturnEquipOperationData::returnAdvancedData(TMInputStream* s) {
    if (!hasInts(s, 2)) return false;
    Kept k;
    if (!takeKept("iq", k)) return true;
    const int silver = s->readInt();
    const int starStep = s->readInt();
    // Silver is set to the reply's figure, so the kept costSilver is not taken off as well.
    record()->setSilver(silver);
    post(kt::msg::kPlayerValuesChanged);
    kt::growth::takeMaterial(k.costItemIndex, k.costItemCount);
    if (Json::Value* piece = ownedPiece(k.targetEquipId)) {
        (*piece)["starStep"] = starStep;  // the new step, as the reply gives it
        (*piece)["props_level"] = 1;
    }
    post(kt::msg::kEquipmentChanged);
    post(kt::msg::kSquadChanged);
    return true;
}

bool ReturnEquipOperationData::returnDecomposeData(TMInputStream* s) {
    if (!hasInts(s, 1)) return false;
    Kept k;
    if (!takeKept("io", k)) return true;
    kt::growth::showDecompositionGains(kt::growth::addDecompositionGains(s));
    kt::growth::spendSilver(k.costSilver);
    ReturnBaseData* r = record();
    for (int id : k.chosenIds) {
        // The gems set in the piece go back to the free gems first.
        r->freeGemsOf(id);
        r->removeCardData(100, id);
    }
    // The live selection may still name pieces just removed.
    chosenIds.clear();
    post(kt::msg::kEquipmentDecomposed);
    return true;
}
