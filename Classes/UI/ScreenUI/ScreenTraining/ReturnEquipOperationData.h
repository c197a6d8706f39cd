// The equipment growth replies' model. The forge, star-advance and decomposition screens
// keep here, before they send, what the reply will apply: the silver it costs, the
// pieces to decompose, the piece being forged and its material. Made on first use, kept
// for the run.
//
// As with the hero-card model, the request builders take a snapshot of these fields per
// code as they send, and each reply applies its own request's snapshot while the
// connection lasts; a cut reply writes nothing.
#pragma once

#include <map>
#include <set>
#include <string>

#include "Classes/net/KTKeptRequests.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnEquipOperationData : public KTShared<ReturnEquipOperationData> {
public:
    virtual ~ReturnEquipOperationData() = default;
    virtual bool init() { return true; }

    bool returnEvolutionData(TMInputStream* stream);  // "in"
    bool returnAdvancedData(TMInputStream* stream);   // "iq"
    bool returnDecomposeData(TMInputStream* stream);  // "io"

    void keepFor(const char* code);
    size_t pendingFor(const char* code);
    // A refused request: its kept values go with it, not to the next reply of its code.
    void dropOldestKept(const char* code);
    void dropKeptRequests() { kept_.clear(); }
    void clearForLogin() {
        dropKeptRequests();
        costSilver = targetEquipId = costItemIndex = costItemCount = 0;
        chosenIds.clear();
    }

    int costSilver = 0;
    // Equipment ("props_id") of the decomposition ("io"), sent in ascending order.
    std::set<int> chosenIds;
    int targetEquipId = 0;
    int costItemIndex = 0;
    int costItemCount = 0;

private:
    friend class KTShared<ReturnEquipOperationData>;
    ReturnEquipOperationData() = default;

    struct Kept {
        int costSilver = 0;
        std::set<int> chosenIds;
        int targetEquipId = 0;
        int costItemIndex = 0;
        int costItemCount = 0;
    };
    Kept current() const { return {costSilver, chosenIds, targetEquipId, costItemIndex, costItemCount}; }
    // The oldest request's values; false when no request of the code waits (a reply written
    // twice): applied again, it would take the silver and the materials a second time.
    bool takeKept(const char* code, Kept& out);

    std::map<std::string, KTKeptRequests<Kept>> kept_;
};
