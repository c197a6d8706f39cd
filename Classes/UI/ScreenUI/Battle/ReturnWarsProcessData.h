// The battle-record store: the record of the fight being played back and the queries the
// battle player asks of it. Made on first use, kept for the run.
//
// This build holds the picture mapping of the boss pets that the card faces use; the
// record itself comes with the battle player.
#pragma once

#include "engine/Object.h"
#include "framework/KTShared.h"

class ReturnWarsProcessData : public engine::Object, public KTShared<ReturnWarsProcessData> {
public:
    using KTShared<ReturnWarsProcessData>::shared;

    virtual bool init() { return true; }

    // The nineteen boss pets from 19961 on show another pet's pictures: the second element
    // of the first [from, to] pair of the base table "bossPetIndex" whose first element is
    // the id. Every other id, and an id without a pair, comes back unchanged.
    int getPetBossIndex(int index) const;

    static constexpr int kFirstBossPet = 19961;
    static constexpr int kBossPetCount = 19;

private:
    friend class KTShared<ReturnWarsProcessData>;
    ReturnWarsProcessData() = default;
    ~ReturnWarsProcessData() override = default;
};
