// The reader of the "ie" reply (an owned item used, from the bag or the not-enough popup):
// the item's remaining count, the player's values, the recovery time of the beasts'
// protection, the cards, items, pet fragments and gems gained, and the no-experience time.
// It keeps what was gained for the bag's displays. Made on first use, kept for the run.
//
// A reply is read whole before anything is stored: one cut short changes nothing.
#pragma once

#include <json/json.h>

#include "Classes/data/KTLaterFrees.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnUseItemData : public KTShared<ReturnUseItemData> {
public:
    using KTShared<ReturnUseItemData>::shared;

    static constexpr int kWorldWarItemType = 46;

    virtual bool init();
    void clearForLogin() {
        kt::frees::moveOut(addedCards, addedItems, addedSplits, addedGems);
        init();
    }
    // A status-0 reply, after its status; false (nothing stored) when it is cut short.
    bool returnUseItemData(TMInputStream* stream);

    // What the last reply gained, as the player record added it.
    Json::Value addedCards;
    Json::Value addedItems;
    Json::Value addedSplits;
    Json::Value addedGems;
    // How many world-war items a pending use spends; 0 otherwise.
    int worldWarItemCount = 0;

private:
    friend class KTShared<ReturnUseItemData>;
    ReturnUseItemData() = default;
    virtual ~ReturnUseItemData() = default;
};
