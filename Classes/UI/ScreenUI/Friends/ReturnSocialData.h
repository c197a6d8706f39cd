// The friends model: the player's friends, enemies, friend requests and blocked players
// as the last "fl" reply gave them, the players the last search found, and the friend
// action under way, which the friends screen finishes when the server agrees. Made on
// first use, kept for the run.
#pragma once

#include <json/json.h>

#include "Classes/data/KTLaterFrees.h"
#include "framework/KTShared.h"

class TMInputStream;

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
    void clearForLogin() {
        kt::frees::moveOut(socialData, searchData);
        actionType = kNone;
        init();
    }

    // "fl": the four lists, replaced as a whole. False, with the lists as they were, when
    // the reply is cut short.
    bool returnSocialData(TMInputStream* stream);
    // "fc" on success: the reply's lists are read and dropped; false when cut short.
    bool returnSocialAction(TMInputStream* stream);
    // The "f0" push: one sender record (dropped), the request badge rises.
    bool receiveFriendRequest(TMInputStream* stream);
    // "fs": every request read, the badge cleared.
    void readAllFriendRequest();
    // "ff": the players found; false, with the last results kept, when cut short.
    bool returnSearchUserData(TMInputStream* stream);
    // The "f2" push: the friend named left the list.
    bool deleteFriend(TMInputStream* stream);

    // Edits by index; an index outside the list changes nothing.
    void declineFriendRequest(int index);
    void onTargetFriendsFull(int index);
    void deleteFriend(int index);
    void deleteEnemy(int index);
    void deleteDefriends(int index);
    // Fetches every list again; the index is not used.
    void acceptFriendRequest(int index);

    static int getMaxFriendCnt();
    static int getMaxEnemyCnt();
    int getCurrentFriendCnt() const;
    int getCurrentEnemyCnt() const;
    int getDefriendCnt() const;
    int getFriendTodayFightStatus(int index) const;
    int getEnemyTodayFightTimes(int index) const;
    int getPlayerIDByFriendIndex(int index) const;
    int getFriendIndexByFriendID(int friendId) const;
    // The friend's name, or null when no friend has the id.
    const char* getFriendNameByFriendID(int friendId) const;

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
