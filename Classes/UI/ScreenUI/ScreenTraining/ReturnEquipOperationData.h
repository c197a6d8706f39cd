// The equipment growth replies' model. The forge, star-advance and decomposition screens
// keep here, before they send, what the reply will apply: the silver it costs, the
// pieces to decompose, the piece being forged and its material. Made on first use, kept
// for the run.
//
// This build holds the fields; the readers come with the equipment growth screens.
#pragma once

#include <set>

#include "framework/KTShared.h"

class ReturnEquipOperationData : public KTShared<ReturnEquipOperationData> {
public:
    virtual ~ReturnEquipOperationData() = default;
    virtual bool init() { return true; }

    int costSilver = 0;
    // Equipment ("props_id") of the decomposition ("io"), sent in ascending order.
    std::set<int> chosenIds;
    int targetEquipId = 0;
    int costItemIndex = 0;
    int costItemCount = 0;

private:
    friend class KTShared<ReturnEquipOperationData>;
    ReturnEquipOperationData() = default;
};
