// The friends model: the player's friends, enemies, friend requests and blocked players
// as the last "fl" reply gave them, the players the last search found, and the friend
// action under way, which the friends screen finishes when the server agrees. Made on
// first use, kept for the run.
//
// This build holds the fields; the readers come with the friends screen.
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class ReturnSocialData : public KTShared<ReturnSocialData> {
public:
    // Friend actions (actionType). Blocking travels as sub-command 7 and is kept as 8,
    // unblocking the other way round.
    enum Action {
        kNone = -1,
        kRequestSent = 0,
        kEnemyAdded = 1,
        kRequestAccepted = 2,
        kRequestDeclined = 3,
        kRequestDeleted = 4,
        kFriendDeleted = 5,
        kEnemyDeleted = 6,
        kUnblocked = 7,
        kBlocked = 8,
    };

    virtual ~ReturnSocialData() = default;
    virtual bool init() {
        isLayerOpen = false;
        listOffsetY = 0.f;
        return true;
    }

    // After a fight: a won revenge adds one to that enemy's "todayFight"; a spar sets that
    // friend's to 1 (won) or -1 (lost).
    void onEnemyRevenge(int userId);
    void onFriendFight(int userId);

    // "friends", "enemies", "requests" and "defriends", each an array of player entries.
    Json::Value socialData;
    Json::Value searchData;
    int actionType = kNone;
    float listOffsetY = 0.f;
    bool isLayerOpen = false;

private:
    friend class KTShared<ReturnSocialData>;
    ReturnSocialData() = default;
};
