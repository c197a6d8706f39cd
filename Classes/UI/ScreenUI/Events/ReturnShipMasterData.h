// The ship-master event: the main menu's scores and end, the ranking, and the two flags
// of the "rd" in flight (whether it opens the main screen, whether the event runs).
// Made on first use, kept for the run.
//
// This build holds the fields; the readers come with the event screens.
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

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

    int isOpenShipMaster = 0;
    int isTimeToSM = 0;
    // "score", "totalScore", "time".
    Json::Value mainMenuData;
    Json::Value rankData;

private:
    friend class KTShared<ReturnShipMasterData>;
    ReturnShipMasterData() = default;
};
