// What each box opening ("ic") was asked with: its reply applies these, not whatever a
// later opening has written into the player record's open-box context meanwhile.
#pragma once

#include "Classes/net/KTKeptRequests.h"

struct KTOpenBoxRequest {
    int kind = -1;
    int keyItem = -1;  // -1: paid with gold
    int stateBefore = -1;
    bool ten = false;
    bool again = false;
};

KTKeptRequests<KTOpenBoxRequest>& openBoxRequests();
