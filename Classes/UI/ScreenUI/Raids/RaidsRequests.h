// What the wars hub's requests keep for their replies, in send order: the list a "cl"
// asked for, the merit-credit cell a "gr" claims, the exchange row (and its offer) an "xe"
// buys. Each reply takes its own request's entry, so a later request, or the hub moving on
// meanwhile, does not change what an earlier reply applies.
#pragma once

#include "Classes/net/KTKeptRequests.h"

namespace kt::raids {

struct ListAsk {
    int list = 0;
};

struct ClaimAsk {
    int cell = 0;
};

struct PurchaseAsk {
    int row = 0;
    int offerId = 0;
};

KTKeptRequests<ListAsk>& keptLists();
KTKeptRequests<ClaimAsk>& keptClaims();
KTKeptRequests<PurchaseAsk>& keptPurchases();

}  // namespace kt::raids
