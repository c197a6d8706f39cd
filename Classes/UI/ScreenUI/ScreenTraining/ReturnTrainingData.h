// The hero-card growth replies' model. The growth screens keep here, before they send,
// what the reply will apply (the decomposition's cards and silver, the evolved card and
// its material, the cards of a graft, an inheritance or a sage-art training); the
// replies' readers apply it and keep the last training results. Made on first use, kept
// for the run.
//
// What is kept belongs to its request: the request builders take a snapshot of these
// fields per code as they send (keepFor), and each reply applies the snapshot of its own
// request, in send order, while the connection it was sent on lasts. A reply with no
// snapshot (none was sent through a builder) applies the fields as they stand.
//
// A cut reply, or one whose counts run past its payload, writes nothing; the dispatcher
// then posts nothing either. Server indexes write only inside the list they index.
#pragma once

#include <json/json.h>

#include <map>
#include <set>
#include <string>

#include "Classes/data/KTLaterFrees.h"
#include "Classes/net/KTKeptRequests.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnTrainingData : public KTShared<ReturnTrainingData> {
public:
    // The two decomposition materials.
    static constexpr int kFirstMaterial = 47145;
    static constexpr int kSecondMaterial = 47146;
    // One per potential training.
    static constexpr int kTrainingScroll = 47125;

    virtual ~ReturnTrainingData() = default;
    virtual bool init() {
        magicCardId = 0;
        lastMagicCardId = 0;
        graftSourceId = 0;
        graftTargetId = 0;
        inheritSourceId = 0;
        inheritTargetId = 0;
        return true;
    }
    virtual Json::Value get_trainingJson() const { return trainingJson; }
    virtual Json::Value get_bodyArtJson() const { return bodyArtJson; }

    // ---- the readers (status 0 only; false: the reply was cut and nothing was written) ---
    bool returnTrainingData(TMInputStream* stream);     // "ht"
    bool returnBodyArtData(TMInputStream* stream);      // "hh"
    bool returnEvolutionData();                         // "hn", reads no payload
    bool returnAdvancedData(TMInputStream* stream);     // "hq"
    bool returnMagicData(TMInputStream* stream);        // "1h"
    bool potentialGraftSuccess(TMInputStream* stream);  // "hw"
    bool bodyArtInheritSuccess(TMInputStream* stream);  // "hx"
    bool returnDecomposeData(TMInputStream* stream);    // "ho"

    // Points a graft adds to the target: configuration "inherit" "trainrate" tiers of
    // [low percent, high percent, rate percent] over the target's cap.
    static int calculationPotentialGraft(int sourcePoints, int targetPoints, int targetCap);

    // ---- kept at send ----------------------------------------------------------------
    // The fields as they stand, kept for the next reply of the code.
    void keepFor(const char* code);
    // Requests of the code still waiting on this connection.
    size_t pendingFor(const char* code);
    // Forgets every snapshot.
    void dropKeptRequests() { kept_.clear(); }
    void clearForLogin() {
        dropKeptRequests();
        kt::frees::moveOut(trainingJson, bodyArtJson);
        costSilver = targetCardId = costItemIndex = costItemCount = 0;
        chosenIds.clear();
        trainCardId = trainCount = trainType = 0;
        trainReset = false;
        lastTraining = {};
        init();
    }
    // A refused request of the code: its snapshot goes, so the next reply takes its own.
    void dropOldestKept(const char* code);

    int costSilver = 0;
    // Hero cards of the decomposition ("ho"), sent in ascending order.
    std::set<int> chosenIds;
    int targetCardId = 0;
    int costItemIndex = 0;
    int costItemCount = 0;
    int magicCardId = 0;
    // The card the last "1h" reply trained, as its request kept it.
    int lastMagicCardId = 0;
    // "point_add", "atk_plus", "def_plus", "silver", "gold".
    Json::Value trainingJson;
    // "card_id", "exp".
    Json::Value bodyArtJson;
    int graftSourceId = 0;
    int graftTargetId = 0;
    int inheritSourceId = 0;
    int inheritTargetId = 0;
    // Potential training ("ht"): the card, the number of trainings, the attribute (0
    // attack, 1 defence) and whether it is a reset.
    int trainCardId = 0;
    int trainCount = 0;
    int trainType = 0;
    bool trainReset = false;
    // What the last "ht" reply applied, as its request kept it (for the screen's toast).
    struct AppliedTraining {
        int cardId = 0;
        int count = 0;
        int type = 0;
        bool reset = false;
    };
    AppliedTraining lastTraining;

private:
    friend class KTShared<ReturnTrainingData>;
    ReturnTrainingData() = default;

    struct Kept {
        int costSilver = 0;
        std::set<int> chosenIds;
        int targetCardId = 0;
        int costItemIndex = 0;
        int costItemCount = 0;
        int magicCardId = 0;
        int graftSourceId = 0;
        int graftTargetId = 0;
        int inheritSourceId = 0;
        int inheritTargetId = 0;
        int trainCardId = 0;
        int trainCount = 0;
        int trainType = 0;
        bool trainReset = false;
    };
    Kept current() const;
    // The snapshot of the oldest pending request of the code, or the fields as they stand.
    Kept takeKept(const char* code);

    std::map<std::string, KTKeptRequests<Kept>> kept_;
};
