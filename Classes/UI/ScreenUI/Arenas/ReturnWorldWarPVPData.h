// The world-war PvP: the squad shown in the squad editor, the ranking, the cups, the daily
// box, the servers of the last fight and the revives used. Made on first use, kept for
// the run; the return to the login screen clears it (clearForLogin).
//
// The readers of "4a"-"4e" read the whole reply before they change anything: a reply cut
// short changes nothing and they answer false. Dead flags and placements are written only
// for cards and items the player record holds.
#pragma once

#include <json/json.h>

#include <string>

#include "framework/KTShared.h"

class TMInputStream;

class ReturnWorldWarPVPData : public KTShared<ReturnWorldWarPVPData> {
public:
    // The squad groups of the two PvP squads.
    static constexpr int kAttackGroup = 2;
    static constexpr int kDefenceGroup = 3;
    // Slots of each PvP squad.
    static constexpr int kSlots = 17;
    // The pet building whose levels open the base pet seats.
    static constexpr int kPetBuilding = 92010;
    // Extra pet seats are numbered from here.
    static constexpr int kFirstExtraSeat = 101;

    virtual ~ReturnWorldWarPVPData() = default;
    virtual bool init();
    // Back to the state init leaves, the ranking emptied.
    void clearForLogin();
    // totalPetSeats and extraPetSeats from the pet building's table and the pet configuration.
    void readPetSeats();

    // ---- readers ("4a"-"4e"), each false with nothing changed on a cut reply ----------
    bool returnWorldWarBaseData(TMInputStream* s);
    // The head of the fight, then the battle handed to the battle store, which plays it.
    bool returnWarsData(TMInputStream* s);
    bool ReturnRankData(TMInputStream* s);  // NOLINT: the reader's name
    bool returnReviveHeroData(TMInputStream* s);
    bool returnReciveBoxData(TMInputStream* s);

    // ---- queries ------------------------------------------------------------------------
    // Gold of the n-th revive: the cost of the first configured row whose count is at least
    // n, the last row's beyond the table, 0 without a table.
    static int getResurgenceCost(int n);
    // Pet page <-> seat value (base seats 1..B, extra seats 101...; 0 is no seat).
    int seatOfPage(int page) const;
    int pageOfSeat(int seat) const;
    int baseSeats() const { return totalPetSeats - extraPetSeats; }
    bool checkThePageUnlock(int page) const;
    bool checkThePageHavePet(int page) const;
    // Only the attack squad's fallen heroes block a fight.
    bool checkAtkSquadHaveDeadHero() const;
    int getDeadHeroFirstPage() const;
    // Kind 0, 1, 33: equipment of that type on the slot (1-based); kind 2: a hero card.
    static bool isHaveCardOnSlot(int kind, int slot, int group);
    // Every slot of both squads holds a hero card.
    static bool checkSquandSlot();
    // The card's index in the squad-table row of currentGroup; 0 when absent.
    int getIdxWithHeroId(int cardId) const;

    // "[" + the part after the first "_" + "]" ("s_12" gives "[12]"), however long.
    static std::string getServerId(const std::string& text);
    // Attack and defence of the squad of currentGroup, worked out without touching the
    // player's own squad or its totals.
    void getTotalAtkAndDef(int& attack, int& defense) const;

    // The squad group whose "card_pos%d" and "props_pos%d" keys hold the squad edited.
    int currentGroup = kAttackGroup;
    // The slot the pickers of the world-war mode act on, 0-based; the editor keeps it equal
    // to currentHeroPage.
    int currentSlot = 0;
    int currentHeroPage = 0;
    int currentPetPage = 0;
    bool isRefreshOnly = false;
    int extraPetSeats = 0;
    int totalPetSeats = 0;
    // {"serverName", "name", "score"} per row.
    Json::Value rankList;
    int cups = 0;
    // The cups won or lost by the last fight, shown by its result screen.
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
