// The last server broadcast ("bc"): its type and the fields read, and the marquee line
// composed from the static templates. Made on first use, kept for the run.
#pragma once

#include <json/json.h>

#include <string>

#include "framework/KTShared.h"

class TMInputStream;

class ReturnPushMessage : public KTShared<ReturnPushMessage> {
public:
    virtual ~ReturnPushMessage() = default;
    virtual bool init() { return true; }

    // Reads the broadcast after its status and, while the marquee is on the hub, hands it
    // the composed line. False when cut short (nothing shown).
    bool returnPushMessageData(TMInputStream* stream);
    // The line for the last broadcast; empty for a type without a template.
    std::string mixPushMessage(int type) const;

    // "type" and "data" (the fields in the order read).
    Json::Value message = Json::Value(Json::objectValue);

private:
    friend class KTShared<ReturnPushMessage>;
    ReturnPushMessage() = default;
};
