// The gems: the feature's single entry. It owns the gem model, opens and releases every
// gem screen, writes the gem requests itself and reads the replies of its seven codes
// ("ob", "oi", "og", "or", "od", "oe", "of"), offered to it by the dispatcher's hand-off.
// Made on first use; never destroyed.
//
// This build takes its codes from the hand-off: each closes its wait and is logged once
// as not read. The model, the requests and the screens come with the gem screens.
#pragma once

#include "Classes/net/KTControllerCodes.h"
#include "engine/Object.h"
#include "framework/KTShared.h"

class TMInputStream;

class KTGemController : public engine::Object, public KTShared<KTGemController> {
public:
    using KTShared<KTGemController>::shared;
    virtual bool init() { return true; }

    // Every reply, after the world boss, the stream right after the status.
    void receiveRespose(const char* code, int status, TMInputStream* stream);
    const KTControllerCodes& replyCodes() const { return codes_; }

private:
    friend class KTShared<KTGemController>;
    KTGemController() = default;
    ~KTGemController() override = default;

    KTControllerCodes codes_{"KTGemController", {"ob", "oi", "og", "or", "od", "oe", "of"}};
};
