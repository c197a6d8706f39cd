// The country-war model: eleven documents the country-war replies fill (the map, a
// nation's holder, the soldiers and positions of an attack, the defenders, the watchers,
// the alliance proposals) and the nations and countdowns the screens share. Made on first
// use, kept for the run.
//
// This build holds the documents and the scalars; the readers and the queries come with
// the country-war screens.
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class ReturnCountryWarData : public KTShared<ReturnCountryWarData> {
public:
    virtual ~ReturnCountryWarData() = default;
    virtual bool init() {
        ownCountryId = 0;
        warTargetCountryId = 0;
        effectItemIndex = 0;
        effectSecondsLeft = 0;
        selectedCountryId = 0;
        atkSecondsLeft = 0;
        warPhase = 0;
        phaseSecondsLeft = 0;
        collectSecondsLeft = 0;
        atkSoldiersOpen = false;
        helpCountryId = 0;
        return true;
    }

    Json::Value mapBaseJson;
    // Alliance proposals of the last "5m" reply (an array).
    Json::Value allianceProposals;
    Json::Value countryJson;
    Json::Value countryCoalitionJson;
    Json::Value atkSoldiersJson;
    Json::Value normalAtkOccupyJson;
    Json::Value normalAtkSoldiersJson;
    Json::Value defListJson;
    Json::Value normalWarDefJson;
    Json::Value normalWarDefMembersJson;
    Json::Value visitJson;
    Json::Value allianceMessageJson;

    // The nation held by the player's own coalition, 0 when none.
    int ownCountryId = 0;
    // The nation the own coalition declared war on (the "5z" news of status 101 sets it).
    int warTargetCountryId = 0;
    int effectItemIndex = 0;
    int effectSecondsLeft = 0;
    // Chosen on the map screen.
    int selectedCountryId = 0;
    int atkSecondsLeft = 0;
    // 1 during the national war; any other value is the normal war.
    int warPhase = 0;
    int phaseSecondsLeft = 0;
    // Seconds until the coalition may collect the nation's resources again.
    int collectSecondsLeft = 0;
    bool atkSoldiersOpen = false;
    // The nation on whose side the player attacks in the normal war.
    int helpCountryId = 0;

private:
    friend class KTShared<ReturnCountryWarData>;
    ReturnCountryWarData() = default;
};
