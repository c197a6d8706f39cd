// The rank-battle model: the opponent lists of the wars hub by list slot ("0" rank battle,
// "1" silver robbery, "2" pet-fragment robbery; each with its "rival" and "enemy" lists
// and the "no_fresh" mark of its last "cl"), the merit-credit rank rewards of "gl" and
// the tier whose claim ("gr") is on its way. Made on first use, kept for the run; all of
// it is emptied when the game returns to the login screen.
//
// The readers take their reply whole or not at all: a reply cut short (or with a count
// the rest cannot hold) changes nothing. After a list arrives the hub, when it is on
// screen, is rebuilt on the page that asked for it.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "framework/KTShared.h"

class TMInputStream;

// One opponent as a "cl" gives it.
struct KeltoOpponent {
    int id = 0, vipLevel = 0, level = 0, rank = 0, silver = 0, challenges = 0;
    std::string name;
    std::vector<int> heroes;
};

class ReturnKeltoFightData : public KTShared<ReturnKeltoFightData> {
public:
    // The rank-reward item that rank tiers pay out.
    static constexpr int kRankRewardItem = 47125;

    static ReturnKeltoFightData* instance() { return shared(); }
    virtual ~ReturnKeltoFightData() = default;
    virtual bool init();

    // ---- reply readers (stream after the status; false: cut, nothing changed) ------------
    // "cl" for the list it asked for: 0-9 rivals of slot L, 10-19 enemies of slot L - 10,
    // anything else stores nothing.
    bool returnKeltoFightData(TMInputStream* stream, int listIndex);
    // "gl": the rank-reward tiers; the hub switches to its exchange view.
    bool returnRankRewardStatus(TMInputStream* stream);
    // "sc": the merit credit after a refresh.
    bool returnUpdateZhanGong(TMInputStream* stream);
    // "gr": the credit, then the reward of the tier at claimedTierIndex.
    bool returnChangeZhanGong(TMInputStream* stream);
    // A reward bundle (the mail's layout) added to the player, with the reward display
    // only when asked; false, with nothing changed, when the bundle is cut.
    bool onFetchAttachments(TMInputStream* stream, bool showRewards);

    // ---- the stored lists ------------------------------------------------------------------
    // "no_fresh" of a slot (0 when absent).
    int isRobUpdateButtLightorTodayRankTimes(int slot) const;
    void setRobUpdateButtLightorTodayRankTimes(int slot, int value);
    const Json::Value& rivals(int slot) const;
    const Json::Value& enemies(int slot) const;
    // One record of a list (null past its end).
    const Json::Value& rival(int slot, int i) const;
    const Json::Value& enemy(int slot, int i) const;
    // The opponents of the last "cl" as plain values, kept beside the JSON so that the rows
    // read no JSON: given for the slot's rivals (enemies) only while they are that list as
    // this model wrote it, else null (another list came, the list was cleared, a reply was
    // cut, or the stored list no longer has their number).
    const std::vector<KeltoOpponent>* rivalValues(int slot) const { return valuesOf(slot, "rival"); }
    const std::vector<KeltoOpponent>* enemyValues(int slot) const { return valuesOf(slot, "enemy"); }
    // The hub's refresh: the slot's lists go, so its entry asks again.
    void clearOpponentList(int slot);
    // The return to the login screen: every list, the rank rewards and the claim.
    void clearOpponentLists();

    // ---- merit-credit tiers --------------------------------------------------------------
    // Exchange tiers ("rewards_receive_data") come first in the hub's list, then the rank
    // tiers of config "reward".
    int exchangeTierCount() const;
    int rankTierCount() const;
    // The server's number of the tier at a list cell: rank tiers first there.
    int tierCode(int cell) const;

    // The list of the last "cl" as kept (its slot's, or the one no slot keeps).
    const Json::Value& lastList() const;
    // Keyed by the slot as decimal text.
    Json::Value keltoFightJson;
    // "bets_rank", "rewards_status" (1 claimed), "rewards_receive_data".
    Json::Value rankRewardJson;
    // The list cell whose claim the next "gr" answers (kept per request at send).
    int claimedTierIndex = 0;

private:
    friend class KTShared<ReturnKeltoFightData>;
    ReturnKeltoFightData() = default;
    // Where the last "cl" went: its slot and list, or (no kind) the list kept here.
    int lastSlot_ = 0;
    const char* lastKind_ = nullptr;
    Json::Value unkeptList_{Json::arrayValue};
    const std::vector<KeltoOpponent>* valuesOf(int slot, const char* kind) const;
    // The last list read (its room kept from one list to the next); it stands for the JSON
    // list of lastSlot_ and lastKind_ while valuesKept_.
    std::vector<KeltoOpponent> values_;
    bool valuesKept_ = false;
};
