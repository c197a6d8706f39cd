// The login screen's backdrop: the home village with a row of ten demonstration buildings,
// panning 1000 points to the left and back (20 s each way, 2.5 s pauses: 45 s a cycle)
// for as long as the login screen is up. It takes no touch, runs no building timers and
// sends nothing.
#pragma once

#include <array>

#include "Classes/UI/ScreenUI/ScreenVillage/VillageMap.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMapBuild.h"

class VillageMapBuildForLogin : public VillageMapBuild {
public:
    void _startTimer() override {}
    // No income or effect icon.
    void drawIncomeOrEffectIconsForBizBuild() override;
    // No battle banner or countdown.
    void drawEffectForBattleBuild() override;
    int getRequiredLevel() override { return 1; }

    const char* typeName() const override { return "VillageMapBuildForLogin"; }
};

class VillageMapForLogin : public VillageMap {
public:
    static constexpr int kBuildings = 10;
    // The building type at each demonstration position.
    static constexpr std::array<int, kBuildings> kDemoTypes = {92100, 92300, 92101, 92301, 92102,
                                                               92302, 92100, 92300, 92101, 92301};
    static constexpr float kPanDistance = 1000.f;
    static constexpr float kPanSeconds = 20.f;
    static constexpr float kPauseSeconds = 2.5f;

    static VillageMapForLogin* create();
    // The landscape alone: addDemoBuildings() puts the slots in, so the two can be made on
    // two frames.
    static VillageMapForLogin* createLandscape();
    bool init() override;
    // Writes the demonstration list into the player record and builds its ten slots.
    void refreshBuilds() override;
    void addDemoBuildings();

    const char* typeName() const override { return "VillageMapForLogin"; }

private:
    bool landscapeOnly_ = false;
};
