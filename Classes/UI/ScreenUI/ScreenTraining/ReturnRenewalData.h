// The rebirth reply's model: the card the rebirth screen chose. Each "hi" sent keeps the
// card it was sent for, and its reply applies to that card (a choice made while the reply
// was on its way does not take it); a reply with no request kept applies to the card
// chosen now. Made on first use, kept for the run.
#pragma once

#include "Classes/net/KTKeptRequests.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnRenewalData : public KTShared<ReturnRenewalData> {
public:
    virtual ~ReturnRenewalData() = default;
    virtual bool init() {
        renewalSelectId = 0;
        return true;
    }
    void clearForLogin() {
        sent_.clear();
        init();
    }

    // The card of the "hi" about to be sent, kept for its reply.
    void keepSent(int cardId) { sent_.keep(cardId); }
    // The card a reply of "hi" answers (the oldest kept, else the chosen one); taken.
    int takeSent();
    void dropSent() { sent_.clear(); }

    // "hi" confirmed: gold, the card's new element and rebirth count. False (nothing
    // written) for a cut reply.
    bool renewalSuss(TMInputStream* stream);

    int renewalSelectId = 0;

private:
    friend class KTShared<ReturnRenewalData>;
    ReturnRenewalData() = default;
    KTKeptRequests<int> sent_;
};
