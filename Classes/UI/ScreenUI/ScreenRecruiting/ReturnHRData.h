// The recruiting house's reply model: what the last single draw ("hg") and the last
// continuous draw ("ha") brought. Made on first use and kept for the run.
//
// The readers take a reply whole or not at all: a reply cut before its fixed fields
// changes nothing and answers false. A continuous draw keeps the first four house
// statuses of its list and reads the rest; its results run to the end of the payload,
// and a last triple cut short adds nothing.
#pragma once

#include <json/json.h>

#include <memory>
#include <utility>

#include "framework/KTShared.h"

class TMInputStream;

class ReturnHRData : public KTShared<ReturnHRData> {
public:
    static constexpr int kFragment = 49116;
    static constexpr int kHouses = 4;

    virtual ~ReturnHRData() = default;
    virtual bool init() {
        rebateGold = 0;
        fragmentCount = 0;
        return true;
    }

    bool returnRecruitingData(TMInputStream* stream);            // "hg"
    bool returnContinuousRecruitingData(TMInputStream* stream);  // "ha"

    // The card record of the last single draw, as added to the player record.
    Json::Value drawnCard;
    // The single draw opens the next house of the ring.
    bool tierFlag = false;
    int houseStatus[kHouses] = {1, 0, 0, 0};
    // The card records of the last continuous draw. A new draw replaces them whole, so a
    // result list may share them instead of copying them.
    const Json::Value& drawnCards() const { return *drawnCards_; }
    const std::shared_ptr<const Json::Value>& sharedDrawnCards() const { return drawnCards_; }
    void setDrawnCards(Json::Value cards) { drawnCards_ = std::make_shared<const Json::Value>(std::move(cards)); }
    int rebateGold = 0;
    // Fragments in the last continuous draw.
    int fragmentCount = 0;
    // The last single draw gave a fragment.
    bool gotFragment = false;

private:
    friend class KTShared<ReturnHRData>;
    ReturnHRData() = default;

    std::shared_ptr<const Json::Value> drawnCards_ = std::make_shared<const Json::Value>(Json::arrayValue);
};
