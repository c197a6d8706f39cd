/*
 * Reads the VIP fragment reward into a local list, then sets the can-get value and adds the
 * fragments to the player record only if the reply was complete. Adding each one while reading
 * would leave part of a cut reward in the record.
 */
#include "Classes/UI/ScreenUI/ScreenShop/ReturnVIPSplitsData.h"

#include <vector>

#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "framework/TMStream.h"

namespace {

constexpr unsigned kEntryBytes = 3 * 4;
constexpr int kPetKind = 3;
// The reply names no fragment slot: the reward goes to the pet's first one.
constexpr int kFragmentSlot = 0;

struct Fragments {
    int pet, count;
};

}  // namespace

bool ReturnVIPSplitsData::returnVIPSplitsData(TMInputStream* s) {
    if (!s) return false;
    const int canGet = s->readInt();
    const unsigned n = s->readCount(kEntryBytes);
    std::vector<Fragments> given;
    for (unsigned i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        const int pet = s->readInt();
        const int count = s->readInt();
        given.push_back({pet, count});
    }
    if (s->isOverrun()) {
        engine::log("gs: a cut reply, the VIP reward is not taken");
        return false;
    }
    ReturnBaseData* record = ReturnBaseData::instance();
    record->setcan_get_vip_splits(canGet);
    // A pet listed twice is added twice, once per entry.
    for (const Fragments& f : given) record->addCardData(kPetKind, f.pet, kFragmentSlot, f.count, 0);
    return true;
}
