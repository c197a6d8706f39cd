// The trial tower: today's standing and the running climb, the leaderboards, the stars of
// a three-stage jump, and the settings the tower's screens share (difficulty, whether the
// next reply opens the screen or skips the playback). Made on first use, kept for the
// run.
//
// The tower's own replies ("cp", "cc", "cf", "cz") replace the document and open or
// refresh the tower screen; the fight replies "cx" and "cy" hand their blocks over from
// the battle store. A reply cut short changes nothing.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/data/KTLaterFrees.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnHardTrainingData : public KTShared<ReturnHardTrainingData> {
public:
    // One player of a ranking list, as "cr" carries it ("user_id", "user_name",
    // "user_level", "user_stairs", "user_stars", "user_onboard_times").
    struct RankRow {
        int userId = 0;
        std::string userName;
        int userLevel = 0;
        int userStairs = 0;
        int userStars = 0;
        int userOnboardTimes = 0;
        bool operator==(const RankRow&) const = default;
    };
    using RankList = std::vector<RankRow>;

    virtual ~ReturnHardTrainingData() = default;
    virtual bool init();
    void clearForLogin() {
        kt::frees::moveOut(rankData, threeBattleStars, hardTraining);
        currentMode = bloodFightStatus = 0;
        init();
    }
    // Makes the stage-table queries of the static data read this model's live document.
    static void installTowerSource();
    virtual Json::Value get_hardTraining() const { return hardTraining; }
    virtual int get_bloodFightStatus() const { return bloodFightStatus; }
    virtual void set_bloodFightStatus(int group) { bloodFightStatus = group; }

    // A base block: "current_mode" (-1 no climb today, 0 attack, 1 defence), "challenged",
    // "best_atk", "best_def", "sweepAtk", "sweepDef", and for every code but "cf" the
    // ranking group and rank; "commandID" is the code it was read for. Stores the mode,
    // and the group and rank when read.
    Json::Value hardTrainingBaseData(TMInputStream* stream, const char* code);
    // A current block in the layout the last base block's mode selects (null for -1).
    Json::Value hardTrainingCurrData(TMInputStream* stream);
    void setHardTraining(const Json::Value& document) { hardTraining = document; }
    // "cp", "cc", "cf" (and "cz" as "cf"): the base block, then the current block; a "cp"
    // builds the door page (and pushes the screen while openOnReply is set), the others
    // the stage page. False, and nothing changed, when the reply was cut.
    bool returnHardTrainingData(TMInputStream* stream, const char* code);
    // "cr": the leaderboard lists into rankData. False, and nothing changed, when cut.
    bool returnHardTraningRankData(TMInputStream* stream);
    // The buffs on sale: {"type": [level], "id": [kind]} for every kind offered, in order.
    Json::Value get_new_buff_on_sale() const;
    void set_used_stars(int stars);
    // The last fight ("cx", also after a "cy") left no opponent group: the tower is cleared.
    bool getIsThrough() const;
    // The three-stage star list [{"level", "star"}] into threeBattleStars.
    void initThreeBattleStarJson(TMInputStream* stream);
    // The same list, returned without storing it.
    static Json::Value readThreeBattleStars(TMInputStream* stream);

    // What a base block changes besides its return value, to put back after a cut reply.
    struct Standing {
        int currentMode = 0;
        int hardTrainingMode = 0;
        int hardTrainingMyRank = 0;
    };
    Standing standing() const { return {currentMode, hardTrainingMode, hardTrainingMyRank}; }
    void restore(const Standing& s);

    // rankData[list][row]: the lists of the last whole "cr", one per ranking group. Only
    // the leaderboard reads them, so they stay plain rows rather than 1,800 documents.
    std::vector<RankList> rankData;
    // The player's ranking group (0-5), and the rank in it (below 1: not ranked).
    int hardTrainingMode = 0;
    int hardTrainingMyRank = 0;
    // Sent with every tower request: 0 normal, 1 nightmare.
    int hardTrainingType = 0;
    bool openOnReply = false;
    bool skipPlayback = false;
    bool threeBattle = false;
    // [{"level", "star"}] of the stages a three-stage jump passed.
    Json::Value threeBattleStars;
    // "current_mode" of the last base block; it decides the layout of the block after it.
    int currentMode = 0;
    // {"base": today's standing, "current": the running climb}.
    Json::Value hardTraining;
    // The opponent group (0-2) of the fight asked for; 0 for a three-stage jump.
    int bloodFightStatus = 0;

private:
    friend class KTShared<ReturnHardTrainingData>;
    ReturnHardTrainingData() = default;
};
