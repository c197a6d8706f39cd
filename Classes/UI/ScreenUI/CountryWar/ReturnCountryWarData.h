// The country-war model: eleven documents the country-war replies fill (the map, a
// nation's holder, the soldiers and positions of an attack, the defenders, the watchers,
// the alliance proposals) and the nations and countdowns the screens share. Made on first
// use, kept for the run; the return to the login screen clears it (clearForLogin).
//
// A nation is an id 900001 to 900007; some replies carry it as decimal text. Places of a
// nation (strongholds, positions) count from 0. Every reader takes the reply's stream
// right after the status, parses the whole reply before it keeps anything and returns
// false, with nothing changed, for a reply cut short.
//
// Documents (all arrays of objects but countryJson; keys as the server's fields):
//   mapBaseJson             countryId (text), severId (text), coalitionId, coalitionName,
//                           isAtk, defencetimes, isMyFriend
//   countryJson             {severId, coalitionId, coalitionName, coalitionResource,
//                           coalitionSafeResource}
//   countryCoalitionJson    severId, coalitionId
//   atkSoldiersJson         soldiersName, soldiersLevel, cardIndex, occupyName (when taken)
//   normalAtkOccupyJson     pos, atkCountryId, atkPlayerName
//   normalAtkSoldiersJson   pos, defCountryId, defPlayerName, defPlayerLv, cardIndex
//   defListJson             id, name, level, heros, duty, pos
//   normalWarDefJson        pos, countryId, serverId, id, name, level
//   normalWarDefMembersJson countryId, serverId, id, name, level, heros, pos (-1: none),
//                           duty
//   visitJson               serverId, coaltionName, currentNum
//   allianceMessageJson     countryId (text), date (text, milliseconds); the launcher and
//                           the mail screens count them as unread messages
#pragma once

#include <json/json.h>

#include <string>

#include "framework/KTShared.h"

class TMInputStream;

class ReturnCountryWarData : public KTShared<ReturnCountryWarData> {
public:
    // The seven nations in the order of the map's slots and of the rules' table.
    static constexpr int kNationOrder[7] = {900005, 900002, 900003, 900004, 900001, 900006, 900007};

    virtual ~ReturnCountryWarData() = default;
    virtual bool init();

    // ---- readers ---------------------------------------------------------------------
    bool returnMapBaseData(TMInputStream* stream);            // "5a"
    bool returnCountryData(TMInputStream* stream);            // "5b"
    bool returnAtkSoldiersData(TMInputStream* stream);        // "5d"
    bool returnNormalAtkSoldiersData(TMInputStream* stream);  // "5s"
    bool returnDefData(TMInputStream* stream);                // "5f"
    bool setDefPosSuccess(TMInputStream* stream);             // "5g"
    bool returnNormalDefData(TMInputStream* stream);          // "5p"
    bool returnNormalDefMembers(TMInputStream* stream);       // "5q"
    bool returnVisitData(TMInputStream* stream);              // "5k"
    bool returnAllianceMessage(TMInputStream* stream);        // "5m"
    // "5e" and "5t": the attack's result. Plays the battle record, pays the personal
    // resources and asks for the running attack's list again while the attacking side
    // holds fewer than half the places plus one.
    bool returnWarsData(TMInputStream* stream);
    void clearAllianceMessage();

    // The list of the war just declared: "5d" in the national war or without an own
    // nation, else "5s" with the own nation.
    void requestDeclaredWarList();
    // The list of the running attack: the same choice, and in the normal war against the
    // own target the player fights on the own nation's side.
    void requestRunningAttackList();

    // ---- queries (they change nothing; a missing key reads as 0 or "") ---------------
    std::string getCountryIdWithCoalitionData(const std::string& serverId, int coalitionId) const;
    static std::string getCountryNameOneFontWithId(int countryId);
    Json::Value getCountryDataFromId(int countryId) const;
    // A nation's defence period as the map has counted it down: its "defencetimes" as read,
    // less the seconds counted since (never below 0), for the first seven nations the map
    // shows; a nation after them keeps its value as read.
    int defenceSecondsLeft(int countryId) const;
    bool isMyFriendWitnId(int countryId) const;
    static Json::Value getCountryDatafromItemIndex(int itemIndex);
    int getOccupyNum() const;
    // A free position gives {"id": 0, "level": 0}.
    Json::Value getDefDataWithPos(int pos) const;
    Json::Value getNormalDefDataWithPos(int pos) const;
    // None gives {"defCountryId": 0} and {"atkPlayerName": ""}.
    Json::Value getNormalTargetDefWithPos(int pos) const;
    Json::Value getNormalOccupyWithPos(int pos) const;

    // Every document empty and every scalar 0 again: the return to the login screen.
    void clearForLogin();

    Json::Value mapBaseJson;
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
    // The nation the own coalition declared war on, 0 when none (the "5z" news of status
    // 101 sets it too).
    int warTargetCountryId = 0;
    // The "itemIndex" of the nation whose effect runs (0 or less: none), and its seconds.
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
    // The seconds the map counted down the nations' defence periods since the list was read:
    // one number for all, the records keep what the answer said.
    int defenceSecondsCounted = 0;
    bool atkSoldiersOpen = false;
    // The nation on whose side the player attacks in the normal war.
    int helpCountryId = 0;

private:
    friend class KTShared<ReturnCountryWarData>;
    ReturnCountryWarData() = default;
};
