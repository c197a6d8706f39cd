// The rank-battle model: the opponent lists of the raid hub, by list number (each with its
// "rival" or "enemy" entries and its "no_fresh" flag). Made on first use, kept for the
// run; the lists are emptied when the game returns to the login screen.
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class ReturnKeltoFightData : public KTShared<ReturnKeltoFightData> {
public:
    static ReturnKeltoFightData* instance() { return shared(); }
    virtual ~ReturnKeltoFightData() = default;
    virtual bool init();

    void clearOpponentLists();
    // Sets the "no_fresh" mark of one opponent list (a won fight passes 1, 0).
    void setRobUpdateButtLightorTodayRankTimes(int list, int value);

    // Keyed by the list number as decimal text.
    Json::Value keltoFightJson;

private:
    friend class KTShared<ReturnKeltoFightData>;
    ReturnKeltoFightData() = default;
};
