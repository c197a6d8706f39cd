// The potential conversion and activation screens' model: the cards chosen on them, the
// side chosen, and the cards fed into the pending "hj"; and the readers of the replies
// "hj" (conversion), "hf" (reset) and "hy" (activation). Made on first use, kept for the
// run.
//
// "hj" and "hy" name no card in their reply: their builders keep here, per request, the
// card (and for "hj" the fed ids) they were sent with, and each reply applies what its own
// request kept, in send order, while the connection it was sent on lasts. A reply with
// nothing kept applies the fields as they stand.
//
// A cut reply, or one whose item count runs past its payload, writes nothing. A card or
// item id the record does not own is left alone.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/data/KTLaterFrees.h"
#include "Classes/net/KTKeptRequests.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnPotentialData : public KTShared<ReturnPotentialData> {
public:
    // Toasts of a conversion or an activation, by side.
    static constexpr int kTipAttackRaised = 51072;
    static constexpr int kTipDefenceRaised = 51073;
    static constexpr int kTipResetDone = 51137;

    virtual ~ReturnPotentialData() = default;
    virtual bool init() {
        potentialSelectId = 0;
        competenceTransferId = 0;
        potentialChoice = 0;
        return true;
    }
    void clearForLogin() {
        kt::frees::moveOut(PotentialItemId);
        conversions_.clear();
        activations_.clear();
        init();
    }

    // ---- the readers (status 0 only; false: the reply was cut and nothing was written) ---
    bool potentialActivationSuss(TMInputStream* stream);  // "hj"
    bool potentialResetSuss(TMInputStream* stream);       // "hf"
    bool competenceTransferSuss(TMInputStream* stream);   // "hy"

    // ---- kept at send ----------------------------------------------------------------
    // A conversion sent for the card with these fed ids (the non-zero ones are kept).
    void keepConversion(int cardId, const Json::Value& fedIds);
    // An activation sent for the card.
    void keepActivation(int cardId);
    // A refused request of the code ("hj" or "hy"): its kept values go.
    void dropOldestKept(const char* code);
    size_t pendingConversions() { return conversions_.pending(); }
    size_t pendingActivations() { return activations_.pending(); }
    void dropKeptRequests() {
        conversions_.clear();
        activations_.clear();
    }

    int potentialSelectId = 0;
    // Card ids fed into the pending "hj", written just before it is sent.
    Json::Value PotentialItemId;
    int competenceTransferId = 0;
    // 0 attack, 1 defence.
    int potentialChoice = 0;

private:
    friend class KTShared<ReturnPotentialData>;
    ReturnPotentialData() = default;

    struct Conversion {
        int cardId = 0;
        std::vector<int> fedIds;
    };
    KTKeptRequests<Conversion> conversions_;
    KTKeptRequests<int> activations_;
};
