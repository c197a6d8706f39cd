// The gem feature's one data object: the rule tables (fragment offers, the composite table
// by gem level, the lucky-stone limits), the selection the gem screens share while the
// feature is in use, and the readers that apply the gem replies to the player record.
// The controller makes it, fills the tables and owns it for the run; the screens read the
// fields directly.
//
// Readers run on status 0 only. A reply cut inside its fixed fields changes nothing; a
// cut list keeps the whole entries read before the cut.
#pragma once

#include <vector>

#include "engine/Object.h"

class TMInputStream;
struct KTReward;

// One fragment exchange offer.
class ExchangeGem : public engine::Object {
public:
    int gemIndex = 0;  // static gem id offered
    int price = 0;     // gem fragments for one gem
};

// One row of the composite table; row i serves gems of level i + 1.
class CompositeProbability : public engine::Object {
public:
    int silver = 0;          // silver price of one composite
    double probability = 0;  // base chance, a fraction 0 to 1
    int cost = 0;            // gold price of one gold composite
};

// What an "oi" request set out to do, kept for its own reply.
struct KTGemInlayAsk {
    int equipId = 0;
    int slot = 0;
    int gemId = -1;  // -1 takes the gem out
};

class KTGemModel : public engine::Object {
public:
    static constexpr int kLuckyStone = 47140;
    static constexpr int kFusionItem = 47181;

    using ExchangeList = std::vector<engine::RefPtr<ExchangeGem>>;
    using CompositeTable = std::vector<engine::RefPtr<CompositeProbability>>;

    virtual const ExchangeList& getExchangeItems() const { return exchangeItems; }
    virtual void setExchangeItems(const ExchangeList& items) {
        if (&items != &exchangeItems) exchangeItems = items;
    }
    virtual const CompositeTable& getProbabilityComposite() const { return probabilityComposite; }
    virtual void setProbabilityComposite(const CompositeTable& rows) {
        if (&rows != &probabilityComposite) probabilityComposite = rows;
    }

    // ---- reply readers ----------------------------------------------------------------
    void exchangeItem(TMInputStream* stream);      // "ob"
    void compositeSuccess(TMInputStream* stream);  // "od", "oe"
    void splitSuccess(TMInputStream* stream);      // "of"
    // "or" for the item its request named; colours past four are read and dropped.
    void recast(TMInputStream* stream, int equipId);
    // A gem list: adds the gems and opens the reward display with one face per gem.
    std::vector<KTReward> onFetchAttachments(TMInputStream* stream);
    void inlay(const KTGemInlayAsk& ask);  // "oi"
    void quickUnloadSuccess(int equipId);  // "og"

    // ---- selection --------------------------------------------------------------------
    void updateGem(int gemId);
    void updateProbability(int delta);
    void updateEquipGems(int equipId);
    void updateEquipColors(int equipId);

    // The static gem id of an owned gem; 0 for none.
    static int staticIndexOf(int gemId);

    // The composite row of a gem level; null outside the table.
    const CompositeProbability* compositeRow(int level) const;

    ExchangeList exchangeItems;
    CompositeTable probabilityComposite;
    int luckyStoneMax = 0;
    int luckyStoneRate = 0;
    int gemLevelMax = 0;
    int compositeSlot = 0;
    int compositeGems[2] = {};
    int probability = 0;
    int luckyStoneCount = 0;
    int goldCost = 0;
    int silverCost = 0;
    int equipId = 0;
    int slotIndex = 0;
    int slotColors[4] = {};
    int slotGemIds[4] = {};
    int slotGemIndexes[4] = {};
    int inlayGemId = 0;
    int tenfoldExchange = 0;
    int mode = 0;
    int batchCount = 0;
    int fuseTwoGems[2] = {};
    int fuseThreeGems[3] = {};
    int fuseItemCost = 0;
    int splitGemId = 0;

private:
    void fillSlots(int equipId, bool withGems);
};
