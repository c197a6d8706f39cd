// The mailbox model: normal and fight messages, and the reward-bundle reader several
// replies share. Made on first use, kept for the run.
//
// This build has the shared reader's name for the player record and the dispatcher; the
// mailbox and the reward bundle come with the mail screens.
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class TMInputStream;

class ReturnMessageData : public KTShared<ReturnMessageData> {
public:
    virtual ~ReturnMessageData() = default;
    virtual bool init() { return true; }

    // Reads the rest of a reply as a reward bundle and adds it to the player. Reads
    // nothing in this build.
    void onFetchAttachments(TMInputStream* stream);

    Json::Value normalMessages;
    Json::Value fightMessages;

private:
    friend class KTShared<ReturnMessageData>;
    ReturnMessageData() = default;
};
