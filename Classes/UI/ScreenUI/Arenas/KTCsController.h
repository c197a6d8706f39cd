// The cross-server contest: the feature's entry. It writes the contest requests itself
// and reads the replies of its eight codes ("em", "eb", "el", "et", "en", "eo", "ec",
// "ep"), offered to it by the dispatcher's hand-off, and opens the contest screens. Made
// on first use by whoever needs it first; never destroyed.
//
// This build takes its codes from the hand-off: each closes its wait and is logged once
// as not read. The model, the requests and the screens come with the contest screens.
#pragma once

#include "Classes/net/KTControllerCodes.h"
#include "engine/Object.h"
#include "framework/KTShared.h"

class TMInputStream;

class KTCsController : public engine::Object, public KTShared<KTCsController> {
public:
    using KTShared<KTCsController>::shared;
    virtual bool init() { return true; }

    // Every reply, after the gems, the stream right after the status.
    void receiveRespose(const char* code, int status, TMInputStream* stream);
    const KTControllerCodes& replyCodes() const { return codes_; }
    // An opener asks to join the contest: the contest's first request, "em" (the user id;
    // what else it carries comes with the contest screens).
    void joinActivity();

private:
    friend class KTShared<KTCsController>;
    KTCsController() = default;
    ~KTCsController() override = default;

    KTControllerCodes codes_{"KTCsController", {"em", "eb", "el", "et", "en", "eo", "ec", "ep"}};
};
