// The ship-master event: the main menu's scores and end, the ranking, and the two flags
// of the "rd" in flight (whether it opens the main screen, whether the event runs).
// Made on first use, kept for the run.
//
// The readers take a reply whole or not at all: a reply cut short changes nothing.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/data/KTLaterFrees.h"
#include "framework/KTShared.h"

class TMInputStream;

// The ships' repair as the main screen shows it: the first ship not yet repaired (the last
// one when all are), which are repaired, and each ship's progress within its own segment.
struct KTShipRepair {
    int currentShip = 0;
    std::vector<bool> repaired;
    std::vector<int> done;     // the repair score inside the ship's segment, 0 .. segment
    std::vector<int> segment;  // the ship's threshold less the previous ship's
};

class ReturnShipMasterData : public KTShared<ReturnShipMasterData> {
public:
    virtual ~ReturnShipMasterData() = default;
    virtual bool init() {
        isOpenShipMaster = 0;
        return true;
    }
    virtual int get_isOpenShipMaster() const { return isOpenShipMaster; }
    virtual void set_isOpenShipMaster(int v) { isOpenShipMaster = v; }
    virtual int get_isTimeToSM() const { return isTimeToSM; }
    virtual void set_isTimeToSM(int v) { isTimeToSM = v; }

    void clearData() {
        mainMenuData = Json::Value();
        rankData = Json::Value();
    }
    void clearForLogin() {
        kt::frees::moveOut(mainMenuData, rankData);
        isOpenShipMaster = isTimeToSM = 0;
    }

    // "rd" status 0: the scores and the end; opens the main screen when the link asked.
    bool returnShipMasterMainMenu(TMInputStream* stream);
    // "re" status 0: the ranking; opens the ranking screen.
    bool returnShipMasterRank(TMInputStream* stream);

    // The repair of ships with these cumulative thresholds at this repair score.
    static KTShipRepair repairOf(const std::vector<int>& thresholds, int totalScore);
    // The ship list's thresholds from the ship table (a missing ship reads 0).
    static std::vector<int> shipThresholds();
    // The player's own row: the first with the own id, name and server id; rank is its
    // place from 1, or 0 with a null row.
    static Json::Value getMyRankMeta(const Json::Value& rows, int uid, const std::string& name,
                                     const std::string& serverId, int& rank);
    // Seconds from the server's now to the event's end ("time" in milliseconds, as text).
    int secondsLeft() const { return secondsLeftOf(mainMenuData); }
    static int secondsLeftOf(const Json::Value& mainMenu);

    int isOpenShipMaster = 0;
    int isTimeToSM = 0;
    // "score", "totalScore", "time".
    Json::Value mainMenuData;
    Json::Value rankData;

private:
    friend class KTShared<ReturnShipMasterData>;
    ReturnShipMasterData() = default;
};
