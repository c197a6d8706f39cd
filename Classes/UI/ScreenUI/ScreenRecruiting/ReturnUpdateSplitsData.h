// The pet replies' model: the pets' mix countdowns, the avoid-war protection end and the pet
// placements waiting for their replies. Made on first use, kept for the run.
//
// Readers of "pu" (the countdowns) and of the push "p0" (pet records) live here; the pet
// screens read and the reply branches write the rest. A reply cut short changes nothing
// it has not read whole.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <deque>

#include "Classes/data/KTLaterFrees.h"
#include "engine/Layer.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnUpdateSplitsData : public engine::Layer, public KTShared<ReturnUpdateSplitsData> {
public:
    using KTShared<ReturnUpdateSplitsData>::shared;

    bool init() override;
    void clearForLogin() {
        lastRecoveryTime_ = avoidWarTimeType_ = 0;
        avoidWarActive = mixCounting = false;
        kt::frees::moveOut(petsInCompounding, placements_);
        petsInCompounding = Json::Value(Json::arrayValue);
    }

    // The server time the protection ends.
    virtual int get_lastRecoveryTime() const { return lastRecoveryTime_; }
    virtual void set_lastRecoveryTime(int time) { lastRecoveryTime_ = time; }
    // The protection item bought last (0 item 47137, 1 item 47138); stored only.
    virtual int get_AvoidWarTimeType() const { return avoidWarTimeType_; }
    virtual void set_AvoidWarTimeType(int type) { avoidWarTimeType_ = type; }

    // True while the beasts' protection time runs, as the pet screen's countdown last saw
    // it; the not-enough popup and the bag ask before using more protection then.
    bool avoidWarActive = false;
    // Set by the pet screen's tick while the selected pet's mix counts down.
    bool mixCounting = false;

    // [{"index": static pet id, "endTime": server time the mix ends}, ...]
    Json::Value petsInCompounding;
    // "endTime" of the pet's first entry; 0 when it has none.
    int getThePetLastTime(int monsterIndex) const;
    // Seconds until that end time (negative once it has passed).
    int getCountDownSecondsToZeroBySplits(int monsterIndex) const;
    // The pet's first entry ends at 0 (no countdown); nothing when it has none.
    void setThePetLastTimeFalse(int monsterIndex);
    // Seconds until the protection ends (negative once past); the argument is not used.
    int getCountDownSecondsToZeroByAvoidWar(int unused = 0) const;

    // Hands the player record the reader of the base block's pet timers (the protection
    // end and the mixes counting down).
    static void installRecordReader();

    // "pu": the countdowns, replaced whole; false (nothing changed) for a cut reply.
    bool returnCountDownByMonsterMix(TMInputStream* stream);
    // "p0": every whole record replaces the owned pet of its "monster_id"; the number
    // applied.
    int returnUpdateMonsterSplitsData(TMInputStream* stream);

    // ---- pet placements ("pp") ------------------------------------------------------------
    struct Placement {
        int monsterId = 0;
        int seatValue = 0;
        int squad = 0;
        uint64_t session = 0;
    };
    // Kept at send, in send order, until its own reply takes it.
    void keepPlacement(int monsterId, int seatValue, int squad);
    // The oldest placement sent in this session; false when none (dropped from an ended
    // session meanwhile).
    bool takePlacement(Placement& out);
    size_t pendingPlacements() const { return placements_.size(); }
    // In the squad's seat key: the first pet holding the seat leaves it, then the pet named
    // takes it (a pet seated elsewhere in the squad moves). False when no such pet.
    static bool placePet(const Placement& p);

    const char* typeName() const override { return "ReturnUpdateSplitsData"; }

private:
    friend class KTShared<ReturnUpdateSplitsData>;
    ReturnUpdateSplitsData() = default;
    ~ReturnUpdateSplitsData() override = default;

    int lastRecoveryTime_ = 0;
    int avoidWarTimeType_ = 0;
    std::deque<Placement> placements_;
};
