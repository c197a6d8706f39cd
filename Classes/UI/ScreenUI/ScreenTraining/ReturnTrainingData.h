// The hero-card growth replies' model. The growth screens keep here, before they send,
// what the reply will apply (the decomposition's cards and silver, the evolved card and
// its material, the cards of a graft, an inheritance or a sage-art training); the
// replies' readers apply it and keep the last training results. Made on first use, kept
// for the run.
//
// This build holds the fields; the readers come with the growth screens.
#pragma once

#include <json/json.h>

#include <set>

#include "framework/KTShared.h"

class ReturnTrainingData : public KTShared<ReturnTrainingData> {
public:
    virtual ~ReturnTrainingData() = default;
    virtual bool init() {
        magicCardId = 0;
        graftSourceId = 0;
        graftTargetId = 0;
        inheritSourceId = 0;
        inheritTargetId = 0;
        return true;
    }
    virtual Json::Value get_trainingJson() const { return trainingJson; }
    virtual Json::Value get_bodyArtJson() const { return bodyArtJson; }

    int costSilver = 0;
    // Hero cards of the decomposition ("ho"), sent in ascending order.
    std::set<int> chosenIds;
    int targetCardId = 0;
    int costItemIndex = 0;
    int costItemCount = 0;
    int magicCardId = 0;
    // "point_add", "atk_plus", "def_plus", "silver", "gold".
    Json::Value trainingJson;
    // "card_id", "exp".
    Json::Value bodyArtJson;
    int graftSourceId = 0;
    int graftTargetId = 0;
    int inheritSourceId = 0;
    int inheritTargetId = 0;

private:
    friend class KTShared<ReturnTrainingData>;
    ReturnTrainingData() = default;
};
