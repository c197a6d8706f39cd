// The achievements: the daily, growth and companion task lists as the server sent them,
// the day-score boxes, the day score, the task whose reward was asked for last, and the
// growth tasks cut into their chains. Made on first use, kept for the run.
//
// Every reader takes its reply whole or not at all: a reply cut short leaves the lists as
// they were, and a count is never trusted past the bytes that came.
#pragma once

#include <json/json.h>

#include <unordered_map>
#include <vector>

#include "Classes/data/KTLaterFrees.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnAchievementData : public KTShared<ReturnAchievementData> {
public:
    virtual ~ReturnAchievementData() = default;
    virtual bool init() {
        selectedTaskId = 0;
        dayScore = 0;
        return true;
    }
    // The login state: the last account's lists go.
    void clearForLogin() {
        kt::frees::moveOut(dailyTasks, growthTasks, companionTasks, boxStates, growthGroups);
        init();
    }

    // "wa": the daily list, the day score and the box states.
    bool dailyTaskDataInit(TMInputStream* stream);
    // "wc": the growth list; the groups are rebuilt.
    bool growUpTaskDataInit(TMInputStream* stream);
    // "we": the companion list.
    bool collectionTaskDataInit(TMInputStream* stream);
    // A claim answered: "receive" 1 on every record of that list whose "id" is the
    // selected task id.
    void setDailyTaskReceive();
    void setGrowUpReceive();
    void setCollectionReceive();
    // The reward bundle a claim or a box pays; false when it was cut before its totals.
    bool onFetchAttachments(TMInputStream* stream);
    // "wg" up to and including its bundle: the day score, the box states, the bundle.
    bool receiveDayScoreReward(TMInputStream* stream);

    // A copy of the daily task record with this "id" (the last when several match); null
    // when none does.
    Json::Value getDailyTaskData(int id) const;
    Json::Value getCollectionTaskData(int id) const;
    // The first growth record with this "id"; null when none.
    Json::Value getGrowUpTaskDataById(int id) const;
    // The first growth group whose first record is of this "type"; null when none.
    Json::Value getGrowUpTaskDataByType(int type) const;
    // "id" of the group's first record not yet received; 0 when all were.
    static int getNoReceiveId(const Json::Value& group);

    // Whether the daily row is one the achievements window lists: rows 19 and (with the
    // online switch "renjiedazha" off) 21 never are, nor rows above the player's level or
    // already received. The window and every badge count by this same rule.
    bool dailyRowListed(const Json::Value& row, int playerLevel) const;
    // The same with the row's record (null when none) and the online switch given.
    static bool dailyRowListed(const Json::Value& row, int playerLevel, const Json::Value& record, bool nuclearWar);
    static bool nuclearWarShown();
    // The daily records by "id", the last of an id winning; valid until the list changes.
    std::unordered_map<int, const Json::Value*> dailyRecordsById() const;
    // Listed daily rows whose task is finished: what the badges show.
    int claimableDailyTasks(int playerLevel) const;

    Json::Value dailyTasks;
    Json::Value growthTasks;
    Json::Value companionTasks;
    // One claim flag per day-score box.
    Json::Value boxStates;
    int selectedTaskId = 0;
    // Runs of consecutive growth tasks of one "type", in list order.
    std::vector<Json::Value> growthGroups;
    int dayScore = 0;

private:
    friend class KTShared<ReturnAchievementData>;
    ReturnAchievementData() = default;
    void rebuildGrowthGroups();
};
