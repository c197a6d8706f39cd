// The world-war PvP: the squad shown in the squad editor, the ranking, the cups, the daily
// box, the servers of the last fight and the revives used. Made on first use, kept for
// the run.
//
// This build holds the fields and the server tags of a fight; the readers and the pet seats (worked out from the pet
// building) come with the world-war screens.
#pragma once

#include <json/json.h>

#include <string>

#include "framework/KTShared.h"

class ReturnWorldWarPVPData : public KTShared<ReturnWorldWarPVPData> {
public:
    // The squad groups of the two PvP squads.
    static constexpr int kAttackGroup = 2;
    static constexpr int kDefenceGroup = 3;

    virtual ~ReturnWorldWarPVPData() = default;
    virtual bool init() {
        currentGroup = kAttackGroup;
        return true;
    }

    // "[" + the part after the first "_" + "]" ("s_12" gives "[12]").
    static std::string getServerId(const std::string& text);
    // Attack and defence of the squad of currentGroup, worked out without touching the
    // player's own squad or its totals.
    void getTotalAtkAndDef(int& attack, int& defense) const;

    // The squad group whose "card_pos%d" and "props_pos%d" keys hold the squad edited.
    int currentGroup = kAttackGroup;
    // The slot selected in the squad editor, 0-based.
    int currentSlot = 0;
    int currentHeroPage = 0;
    int currentPetPage = 0;
    bool isRefreshOnly = false;
    int extraPetSeats = 0;
    int totalPetSeats = 0;
    // {"serverName", "name", "score"} per row.
    Json::Value rankList;
    int cups = 0;
    // The points of the last fight (the first int of its reply), shown by its result screen.
    int lastCupChange = 0;
    int myRank = 0;
    int todayProgress = 0;
    int boxTaken = 0;
    std::string attackServerId;
    std::string defendServerId;
    int reviveTimes = 0;
    // 1 once a world-war fight has been left by its result screen; the hub's entry clears it.
    int backFromFight = 0;

private:
    friend class KTShared<ReturnWorldWarPVPData>;
    ReturnWorldWarPVPData() = default;
};
