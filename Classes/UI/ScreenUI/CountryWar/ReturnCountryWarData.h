// The country-war model: the nations, the selected nation and the war phase.
// Made on first use, kept for the run.
//
// This build holds the nation values other parts write and read; the country-war
// readers come with the country-war screens.
#pragma once

#include "framework/KTShared.h"

class ReturnCountryWarData : public KTShared<ReturnCountryWarData> {
public:
    virtual ~ReturnCountryWarData() = default;
    virtual bool init() { return true; }

    // The nation the country-war screens take as the player's own (the "5z" news of
    // status 101 sets it).
    int currentNationId = 0;
    // Chosen on the map screen.
    int selectedNationId = 0;
    // The nation held by a coalition of the player's own server, 0 when none.
    int ownServerNationId = 0;
    // 1 during the national-war phase.
    int nationalWarPhase = 0;
    int helpNationId = 0;
    // Seconds until the nation's resources can be collected again.
    int collectCountdown = 0;

private:
    friend class KTShared<ReturnCountryWarData>;
    ReturnCountryWarData() = default;
};
