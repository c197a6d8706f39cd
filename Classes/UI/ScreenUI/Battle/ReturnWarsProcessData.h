// The battle-record store: the battle being played (`battleJson`), its replay copy, the
// cards out of the fight, and a series of team-arena battles; with the readers of every
// battle reply and the queries the battle player asks during playback. Made on first use,
// kept for the run. Main thread only.
//
// A battle record is the server's nested-array serialisation (an array is its element
// count followed by its elements; ints 32-bit big-endian, strings a byte length and UTF-8
// bytes). The reader knows every position, skips the counts of fixed-shape arrays and
// builds one JSON tree:
//   "user_data" {"attack_name", "attack_level", "defend_name", "defend_level"}
//   "attacker_status" / "defender_status"   [{"card_id", "card_index", "card_style",
//                                            "card_level", "card_attack", "starStep",
//                                            "renewal_times"}]
//   "attacker_pets" / "defender_pets"       [{"monster_index", "monster_level", "monster_is_main"}]
//   "attacker_buildings" / "defender_buildings" [{"building_index", "building_level", "building_mode"}]
//   "process"                               [phase], each with the keys of getProcessKeyName()
//                                            and "heros_skill_Times", "phase_resultNum"
// A list whose count is 0 or less is absent (readers take an absent list as empty);
// "heros_skill_Times" and "phase_resultNum" are in every phase and "heros_skill" holds at
// least two entries.
//
// Bad bytes: every count is capped by what the rest of the payload can hold. A record cut
// short (or with a negative string length) is abandoned by the reply readers: nothing is
// played, one toast says so, and neither the player record nor the replay copy changes.
#pragma once

#include <json/json.h>

#include "engine/Layer.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnWarsProcessData : public engine::Layer, public KTShared<ReturnWarsProcessData> {
public:
    using KTShared<ReturnWarsProcessData>::shared;

    // Side numbers of every battle operation: 0 the attacker, 1 the defender.
    static constexpr int kAttacker = 0;
    static constexpr int kDefender = 1;
    // The toast of a battle reply whose record was cut short.
    static constexpr const char* kCutRecordText = "战斗数据不完整";

    bool init() override;
    // The login state: the last account's battles and their replay go.
    void clearForLogin();
    const Json::Value& get_warsReplayMeta() const { return warsReplayMeta; }
    virtual Json::Value get_deadUserJson() const { return deadUserJson; }

    // ---- the record --------------------------------------------------------------------
    // Reads one record from the stream's position into battleJson (adding to what it
    // holds) and returns a copy of the whole tree. The stream is left behind the record.
    Json::Value getWarsProcessData(TMInputStream* stream);
    // The same without the copy; false when the record ran past the end of the payload.
    bool readRecord(TMInputStream* stream);
    // The same into another tree (the quick grab keeps its own record).
    static bool readRecordInto(TMInputStream* stream, Json::Value& tree);
    // Which kind a drop's entries are read by: the drop's "type" as it stands at each entry
    // (a type-8 entry totalling 0 turns it to 0 for the rest), or the type as read.
    enum class DropKind { kAtThatMoment, kAsRead };
    // A result block up to its drop ("result", "drop"), as the common reply and the quick
    // grab write it, into the entry; the silver looted today is handed back.
    static void readResultAndDrop(TMInputStream* stream, Json::Value& entry, int& lootedToday,
                                  DropKind rule = DropKind::kAtThatMoment);
    // The eighteen phase keys in the order the playback steps index them (not the wire
    // order): "heros_in_phass", "heros_init", "pet_skill", ... "equip_skill_pet_targets".
    static Json::Value getProcessKeyName();
    // The same list, parsed once.
    static const Json::Value& processKeyNames();

    // ---- reply readers (stream right after the fields the caller has read) --------------
    // Each clears battleJson, reads its reply and, unless stated, keeps the replay copy
    // and opens the battle player. False when the reply was cut short: then nothing is
    // played or applied and the toast kCutRecordText is shown.
    bool returnWarsProcessDataSuccess(TMInputStream* stream);
    bool returnWarsProcessBossData(TMInputStream* stream);
    bool returnWarsProcessUnionBossData(TMInputStream* stream);
    bool returnWarsProcessCrossData(TMInputStream* stream, bool replay, bool sameSide);
    bool returnWarsNucleareWarData(TMInputStream* stream);
    bool returnWarsWorldWarPVPData(TMInputStream* stream);
    bool returnWarsProcessCountryData(int win, TMInputStream* stream);
    // With `rewardFollows` the practice reply's reward block (gems too) stands behind the
    // record and must be whole before the energy is applied or the fight plays.
    bool returnWarsPracticeTaskData(TMInputStream* stream, bool rewardFollows = false);
    bool returnBloodBattleData(TMInputStream* stream);
    // One battle of a team-arena series, appended to teamBattles (no playback).
    bool returnWarsProcessTeamData(TMInputStream* stream);

    // ---- playing -------------------------------------------------------------------------
    // Puts the battle player on the popup stack unless it already has a parent.
    void playWars();
    // Plays the series entry at teamBattleIndex: the index-th entry that carries a record.
    void playTeamWars();
    // Entries of teamBattles with a record, in series order; the series plays these.
    Json::Value getPlayableTeamBattles() const;
    // A series entry was fought: it carries a battle record ("user_data").
    static bool carriesRecord(const Json::Value& battle);

    // ---- result queries ------------------------------------------------------------------
    bool isLastFightWin() const;
    bool isCanFightAgain() const;
    bool isHaveRewards() const;
    Json::Value getRewardCards() const;

    // ---- squad look-ups and updates (side 0 or 1; other sides find nothing) ------------
    Json::Value getProcessUseful(int side, int cardId) const;
    int getUserSquadValueInt(int side, const char* key, int value, const char* secondKey) const;
    int getUserAllAttack(int side) const;
    // Kind 1: the card (an int) goes to the back and out of the fight; kind 0: the cards
    // (an array, or one int) come forward right behind the front card and back in.
    Json::Value setUserSquad(int side, int kind, const Json::Value& value);
    // As setUserSquad, but kind 0 moves the cards to the very front.
    Json::Value setUserSquad_EquipSkill(int side, int kind, const Json::Value& value);
    void checkDeadUserJson(int side, int kind, const Json::Value& value);

    // ---- pets ----------------------------------------------------------------------------
    Json::Value getWarsPetSquad(int side) const;
    int getWarsPetSeat(int side, int petIndex) const;
    int getPetLevelNum(int side, int petIndex) const;
    // The picture a boss pet shows (KTStatic::getPetBossIndex, which the card faces ask too).
    int getPetBossIndex(int index) const;

    // ---- members ---------------------------------------------------------------------------
    Json::Value playerUpdateJson;
    bool isReplay = false;
    Json::Value battleJson;
    Json::Value warsReplayMeta;
    // {"attacker": [card id], "defender": [card id]}, in the order the cards left.
    Json::Value deadUserJson;
    int teamBattleCount = 0;
    int teamPlayableCount = 0;
    // Every battle of the last series, in reply order, with a record or not.
    Json::Value teamBattles;
    // Index among the playable entries of teamBattles.
    int teamBattleIndex = 0;

    const char* typeName() const override { return "ReturnWarsProcessData"; }

private:
    friend class KTShared<ReturnWarsProcessData>;
    ReturnWarsProcessData() = default;
    ~ReturnWarsProcessData() override = default;

    // battleJson cleared, with the reply's fields written before the record.
    void startBattle();
    // The end of most readers: the replay copy, then the player.
    void keepAndPlay();
    // A cut reply: the toast, and the half-read battle dropped.
    bool abandon();
    Json::Value& squadOf(int side);
    const Json::Value& squadOf(int side) const;
};
