// The group-buy model: the group-buy state and its reward tiers. Made on first use, kept
// for the run.
//
// This build has the reader's name for the dispatcher; reading the state comes with the
// group-buy screen.
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class TMInputStream;

class ReturnGrupBuyData : public KTShared<ReturnGrupBuyData> {
public:
    virtual ~ReturnGrupBuyData() = default;
    virtual bool init() { return true; }

    // "av": the state and the reward tiers. Reads nothing in this build.
    void ReturnGrupBuyBaseDate(TMInputStream* stream);

    Json::Value groupBuyJson;

private:
    friend class KTShared<ReturnGrupBuyData>;
    ReturnGrupBuyData() = default;
};
