// The logged-in player: one record document with the base values and the owned cards,
// items, gems, buildings and pets, plus the side fields screens and reply readers share.
//
// Record keys (baseDataJson): the base values ("level", "gold", "silver", "energy", ...),
// "cardListJson", "propsListJson" and "gemListJson" (objects keyed by the entry's decimal
// instance id), "buildListJson"/"buildListNum" and "monsterListJson"/"monsterListNum"
// (arrays with their counts), "boxesState", "boxes", "HR_status", "pets_in_compounding"
// and "mergeServer". Main thread only.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/data/KTHero.h"
#include "Classes/data/KTRecordDocument.h"
#include "Classes/data/KTSkillRule.h"
#include "Classes/data/KTSquadIndex.h"
#include "engine/Node.h"

class TMInputStream;

#define KT_RECORD_INT(getter, setter, key)                \
    virtual int getter() const { return recordInt(key); } \
    virtual void setter(int value) { baseDataJson[key] = value; }

class ReturnBaseData : public engine::Node {
public:
    // The single record, created on first use (init runs once, then the record enters
    // itself so timers and actions scheduled on it run).
    static ReturnBaseData* instance();
    // Tests only: drops the current record; the next instance() makes a new one.
    static void resetForTests();

    ReturnBaseData();
    ~ReturnBaseData() override;
    bool init() override;

    // ---- typed accessors over the record document -----------------------------------
    KT_RECORD_INT(get_serverSeconds, set_serverSeconds, "serverSeconds")
    KT_RECORD_INT(get_serverSecondsRecordTime, set_serverSecondsRecordTime, "serverSecondsRecordTime")
    KT_RECORD_INT(getSilver, setSilver, "silver")
    KT_RECORD_INT(getLevel, setLevel, "level")
    KT_RECORD_INT(getvip_level, setvip_level, "vip_level")
    KT_RECORD_INT(getscore, setscore, "score")
    KT_RECORD_INT(getluck, setluck, "luck")
    KT_RECORD_INT(getscore_rank, setscore_rank, "score_rank")
    KT_RECORD_INT(getrmb_recharged, setrmb_recharged, "rmb_recharged")
    KT_RECORD_INT(getcan_get_vip_splits, setcan_get_vip_splits, "can_get_vip_splits")
    KT_RECORD_INT(getExp, setExp, "exp")
    KT_RECORD_INT(getGold, setGold, "gold")
    KT_RECORD_INT(getEnergy, setEnergy, "energy")
    KT_RECORD_INT(getStamina, setStamina, "stamina")
    KT_RECORD_INT(getCredit, setCredit, "credit")
    KT_RECORD_INT(getRank, setRank, "rank")
    KT_RECORD_INT(getTodaySilver, setTodaySilver, "silver_looted_today")
    KT_RECORD_INT(getTaskProgress, setTaskProgress, "task_progress")
    KT_RECORD_INT(getheroTaskProgress, setheroTaskProgress, "heroTask_progress")
    KT_RECORD_INT(getTodayChallenged, setTodayChallenged, "today_challenged")
    KT_RECORD_INT(getFriendRequestUnreadCount, setFriendRequestUnreadCount, "friend_request_unread_count")
    KT_RECORD_INT(getMessageUnreadCount, setMessageUnreadCount, "message_unread_count")
    KT_RECORD_INT(getRechargeTimes, setRechargeTimes, "recharge_times")
    KT_RECORD_INT(getTotalAttBattles, setTotalAttBattles, "total_att_battles")
    KT_RECORD_INT(getAttBattleWins, setAttBattleWins, "att_battle_wins")
    KT_RECORD_INT(getTotalDefensiveBattles, setTotalDefensiveBattles, "total_defensive_battles")
    KT_RECORD_INT(getDefensiveBattleWins, setDefensiveBattleWins, "defensive_battle_wins")
    KT_RECORD_INT(getIsFirstLogin, setIsFirstLogin, "is_first_login")
    KT_RECORD_INT(getPresentToday, setPresentToday, "present_today")
    KT_RECORD_INT(getPresentTotalDays, setPresentTotalDays, "present_total_days")
    KT_RECORD_INT(getGGKTodayTimes, setGGKTodayTimes, "guaguaka_today_times")
    KT_RECORD_INT(getLastTimeUseSpecialRecovery, setLastTimeUseSpecialRecovery, "last_time_use_special_recovery")
    KT_RECORD_INT(getvipFreeHGCount, setvipFreeHGCount, "vip_free_hg_count")
    KT_RECORD_INT(getCurrentSquad, setCurrentSquad, "current_hero_group")
    KT_RECORD_INT(get_credit_last_got_time, set_credit_last_got_time, "credit_last_got_time")
    KT_RECORD_INT(getFragments, setFragments, "gemFragmenst")
    KT_RECORD_INT(get_bodySkillTrainTimes, set_bodySkillTrainTimes, "bodySkillTrainTimes")
    KT_RECORD_INT(get_bodySkillVipTrainTimes, set_bodySkillVipTrainTimes, "bodySkillVipTrainTimes")
    KT_RECORD_INT(getForeverRecharge, setForeverRecharge, "forever_recharge")
    // One character per player level, '0' = that level's reward not claimed yet.
    virtual engine::String* get_userLevelupRewardStatus() const { return userLevelupRewardStatus; }
    virtual void set_userLevelupRewardStatus(engine::String* status);
    virtual int get_mergeIndex() const { return mergeIndex; }
    virtual void set_mergeIndex(int index) { mergeIndex = index; }
    KT_RECORD_INT(get_OnlineRewardDataUpdateTime, set_OnlineRewardDataUpdateTime, "OnlineRewardDataUpdateTime")

    // The writable form counts as a write of the whole record (see KTRecordDocument), so the
    // next power calculation finds every index again: code that only reads takes
    // readBaseDataJson(), and a write names what it writes (baseDataJson[key], editEntry).
    Json::Value& getBaseDataJson() { return baseDataJson.edit(); }
    const Json::Value& getBaseDataJson() const { return baseDataJson.read(); }
    const Json::Value& readBaseDataJson() const { return baseDataJson.read(); }

    // ---- entry readers (the stream stops them when it runs dry) ---------------------
    static void updateCard(Json::Value& entry, TMInputStream* stream);
    static void updateItem(Json::Value& entry, TMInputStream* stream);
    static void parseBuildingsData(Json::Value& doc, TMInputStream* stream);
    // A gem entry's "gem_level", from the static gem table's "level" of its "gem_index".
    static void fillGemLevel(Json::Value& gem);

    void updateSquad(TMInputStream* stream);
    // Reads what updateSquad reads and writes nothing: the stream ends where, and overrun
    // when, updateSquad's would. A reply checks its shape this way before it writes.
    static void skipSquad(TMInputStream* stream);
    void updateBag(TMInputStream* stream);
    void updateRemovedCards(TMInputStream* stream);
    void updateRemovedItems(TMInputStream* stream);
    // The gems set in that piece go back to the free gems.
    void freeGemsOf(int itemId);
    void updateRemovedGems(TMInputStream* stream);
    void updateRemovedGems();
    void updateRemovedCardID(int kind, const Json::Value& ids);
    void removeCardData(int kind, int id);
    bool updateItemCount(int id, int count);

    // Adds or raises an owned thing; a copy of the entry changed, or null.
    Json::Value appendCardData(int kind, int index, int id, int count, int style);
    // The same write, for a caller that does not read the entry: no copy of it is made.
    void addCardData(int kind, int index, int id, int count, int style);
    Json::Value appendItemData(int id, int index, int count, const Json::Value& slots);
    Json::Value appendItemData(TMInputStream* stream);
    Json::Value appendGemData(TMInputStream* stream);
    Json::Value appendKeltoData(TMInputStream* stream);
    Json::Value appendSplitData(TMInputStream* stream);
    void parseOpenBoxData(TMInputStream* stream);
    void updateBuilding(const Json::Value& doc, bool post);

    // ---- owned-entry queries and edits (never create entries) -----------------------
    int getCardData(int kind, const char* matchKey, int value, const char* field) const;
    void setCardData(int kind, const char* matchKey, int value, const char* field, int newValue);
    const Json::Value& getCardJson(int kind, int id) const;

    int getItemCount(int index) const;
    bool isItemExistsInBag(int index) const;
    void setItemCount(int index, int count);
    void reduceItem(int index);
    void reduceItemWithNum(int index, int n);
    int getItemLevelCount(int index, int level) const;
    int getCardLevelCount(int heroIndex, int level) const;
    int getItemUsedToday(int kind) const;
    static int getItemType(int id);
    int getBoxState(int boxKind) const;
    void setBoxState(int boxKind, int state);
    int getKeyTotalCount() const;
    int getKeyCountByBoxType(int boxKind) const;
    const Json::Value& getGemByEquipPos(int itemId, int slot) const;

    const Json::Value& getBuildingValueByID(int id) const;
    const Json::Value& getBuildingValueByIndex(int index) const;
    const Json::Value& getBuildingValueByPosition(int position) const;
    void refreshBizBuildState(engine::Node* node);

    Json::Value getFightTeamWeapons(int team) const;
    Json::Value getFightTeamArmor(int team) const;
    Json::Value getFightTeamCowry(int team) const;
    void createAndAddFightTeamSuccess(int cardId);
    bool isSquadUnlocked(int squad) const;
    int getTotalAttack() const { return totalAttack; }
    int getTotalDefense() const { return totalDefense; }
    const std::vector<KTHero>& getHerosArmed() const { return herosArmed; }
    // Outputs are left alone when no hero of the list stands at the position.
    void getHeroTotalAttackAndDefense(int unused, int& attack, int& defense, int position,
                                      const std::vector<KTHero>& heroes) const;
    std::string showRankWarsEatPower() const { return "-1"; }

    std::string getPlayerName() const;
    int getLatestChapter(int heroLine) const;
    static std::string getServerId_(const std::string& text);
    static void toLower(std::string& text);

    // ---- login and role answers --------------------------------------------------------
    // The login answer after its token: the record is rebuilt from nothing, then the game
    // goes to role creation (a new role) or the main game, and the one-second regeneration
    // tick runs. An answer cut short changes nothing: the record before it is put back and
    // false is returned (the caller reports a failed login).
    bool returnGameBaseData(TMInputStream* stream);
    // The cards of a created role; the name is the one the request kept (roleName).
    void returnCreateRoleData(TMInputStream* stream);
    // Role lists offered at login: after a server merge ("mergeServer"; the record is
    // cleared first) and for this device (deviceRoleList).
    void returnMergeService(TMInputStream* stream);
    void returnDeviceIdLoginRole(TMInputStream* stream);

    // ---- base-field pushes and deltas -------------------------------------------------
    // The base block: mode 0 in the login answer, 1 the "ub" push, 2 the "rs" push. It is
    // read whole before anything is stored; false (record untouched) when cut short.
    bool updatePlayerBaseData(TMInputStream* stream, int mode);
    void updatePlayer(const Json::Value& delta, bool delayed);
    void updateVipInfo(TMInputStream* stream);
    void updateBattleStatistics(TMInputStream* stream);
    int getVipLevel() const;

    // ---- server time, regeneration and countdowns -------------------------------------
    int getCurrentServerTime() const;
    // t minus the current server time (negative once t has passed).
    int getCountDownSeconds(int serverTime) const;
    // Energy, then stamina; the one-second tick of the record (the argument is unused).
    void regenerate(float dt = 0.f);
    void regenerateEnergy();
    void regenerateStamina();
    // Seconds to the next point and to the maximum; 0 at the maximum exactly, and 0 when
    // the recovery interval is under one second (nothing regenerates then).
    int getCountDownSecondsToNextEnergyRecovery() const;
    int getCountDownSecondsToNextStaminaRecovery() const;
    int getEnergyToFullCountDown() const;
    int getStamniaToFullCountDown() const;
    // The user table at the player's level; 0 outside the table.
    int getCurrentLevelMaxEnergy() const;
    int getCurrentLevelMaxStamina() const;
    int getCurrentLevelMaxExp() const;
    int getCurrentLevelMaxHeroSlots() const;
    int getMaxBuildIncomeIn24Hours() const;
    // The online-time reward: [counted, index] and the up-time they were stored at.
    void updateOnlineData(int counted, int index, int upTime);
    int getOnlineRewradTimeLeft() const;
    Json::Value getOnlineRewads() const;
    bool isOnLineRewardFinish() const;
    void updateNoExpTimeData(int endTime);
    int getNoExpRewardTimeLeft() const;

    // ---- cells culture, noodles and redeem codes --------------------------------------
    // "ap" and "aq", each whole or not at all: false, and the record as it was, for a reply
    // cut short.
    bool getCellsCultureDataSuccess(TMInputStream* stream);
    bool cellsCultureSuccess(TMInputStream* stream);
    void removeCellsCultureDataForIndex(int position);
    bool isCanEatLaMian() const;
    void returnEatLamian(TMInputStream* stream);
    void returnCdkeyData(TMInputStream* stream);

    // ---- pets, squad table and love room --------------------------------------------
    int getPetSkinEndTime(int petIndex) const;
    int getPetSkinStatus(int petIndex) const;
    void setPetSkinEndTime(int petIndex, int time);
    void setPetSkinStatus(int petIndex, int skin);
    int getMonsterSplitsCount(int petIndex) const;
    // Fragment count j of the pet at that position of the pet list; 0 outside the lists.
    int getPetSplitsNum(int position, int j) const;
    // Writes only inside the pet's existing fragment list.
    void setPetSplitsNum(int position, int j, int value);
    void setMonsterData(int petId, const Json::Value& pet);
    // One pet record as the login reply and the push "p0" carry it (the unused int, the
    // ids, level, exp, six seats, the pieces, the skin); false for a record cut short.
    static constexpr unsigned int kPetRecordMinBytes = 56;
    static bool readPetRecord(TMInputStream* stream, Json::Value& pet);
    int getHasMixPetNum() const;
    int getAllPetSplits() const;
    int getOtherPetSeatUnlockNum() const;
    void setOtherPetSeatUnlockNum(int added);
    int getCurrentMaxMonsterSlots() const;
    int getCurrentOnSlotMonster(int group) const;

    void initSquadJson();
    void initLoveRoomJson();
    void loveRoomUnlockState(TMInputStream* stream);
    void unLockLoveRoom(TMInputStream* stream);
    void setGroupAndIdx(int group, int idx) {
        loveRoomGroup = group;
        loveRoomIdx = idx;
    }
    void setTeamHeroId(int cardId) { teamHeroId = cardId; }

    // ---- card growth values, handbook and level rewards -----------------------------
    int getCardMagicLevel(const Json::Value& card) const;
    int getCardSnakeLevelByType(int useCard, int kind, const Json::Value& card, int baseExp) const;
    float getCardSnakeEffectByType(int level, int kind) const;
    int getBodyArtLevel(int exp) const;
    int getBodyExp(int level) const;
    int getBeforeBodyExp(int level) const;
    float getTotalBodyArtValue(const Json::Value& card) const;
    // The body-art value of an owned card, by its id.
    float getTotalBodyArtValue(int cardId) const;
    // "uc": the four got lists (hero cards, weapons, armour, cowries) replace the record's,
    // all four or none; false, with the lists as they were, when the reply is cut.
    bool readHandbookLists(TMInputStream* stream);
    int userGotHandbookCount(int kind) const;
    int allHandbookCount(int kind) const;
    bool userGot(int index, int kind) const;
    bool userNeedGetLevelupRewards(int level) const;
    int userUngetLevelupRewards() const;
    Json::Value getRecruitingHouseData() const;
    void updateHRStatus(const int states[4]);

    // ---- squad power ----------------------------------------------------------------
    // The current squad into herosArmed, herosWorkList and the two totals; posts 6.
    void calculateAttackAndDefense();
    // Any squad of any record into `heroes` and the two totals (the caller empties the list
    // and zeroes the totals). Everything is read from `record` and the position keys; the
    // player's own lists are never written. `team`, when given, receives the heroes of that
    // squad's love room. `otherPlayer` marks another player's record: its own pets count.
    void calculateAttackAndDefense(const Json::Value& record, std::vector<KTHero>& heroes, int& attack, int& defense,
                                   const std::string& cardKey, const std::string& equipKey, bool otherPlayer,
                                   std::vector<KTHero>* team = nullptr);
    void getInsetEquipTotalAttackAndDefense(int ownedId, int index, int level, double& attack, double& defense);
    void getInsetEquipTotalAttackAndDefenseFromFightTeam(int ownedId, int index, int level, double& attack,
                                                         double& defense);
    void calculateMonsterBuff(double& attack, double& defense, double& skill, double& fourth, bool otherPlayer);
    // 0 and 0 for a card that is not among the armed heroes.
    void getArmedHeroTotalAttackAndDefense(int cardId, int& attack, int& defense) const;
    float getEquipArtValue(int cardId) const;

    // Another player's squad being viewed: its record and squad group. The viewed-squad
    // model registers it; without one the viewed squad is empty.
    struct ViewedSquad {
        const Json::Value* record = nullptr;
        int group = 0;
    };
    static void setViewedSquadSource(std::function<ViewedSquad()> source);
    static ViewedSquad viewedSquad();

    // Feature models above the record that its readers fill, each handed over by its
    // feature at the game's start; without one the record keeps only its own copy.
    // The pets: the base block's avoid-war protection end and the mixes counting down
    // ([{"index", "endTime"}, ...]).
    using PetTimersReader = std::function<void(int protectionEnd, const Json::Value& compounding)>;
    static void setPetTimersReader(PetTimersReader reader);
    // The mail: the attachments that end a fetched message's or a redeemed code's reply.
    using AttachmentsReader = std::function<void(TMInputStream* stream)>;
    static void setAttachmentsReader(AttachmentsReader reader);

    // ---- hero skill activation ------------------------------------------------------
    bool isHeroSkillActivated(const KTHero& owner, const Json::Value& condition, const Json::Value& pets,
                              const std::vector<KTHero>& squad, bool otherPlayer) const;
    // The same with the squad group whose pet seats count given outright.
    bool isHeroSkillActivatedInGroup(const KTHero& owner, const Json::Value& condition, const Json::Value& pets,
                                     const std::vector<KTHero>& squad, int group) const;
    // The love-room heroes of `team` counted together with the squad.
    bool isTeamHeroSkillActivated(const KTHero& owner, const Json::Value& condition, const std::vector<KTHero>& squad,
                                  const std::vector<KTHero>& team) const;
    // Hands the skill's percentages to the owner and to heroes of `squad` (the list under
    // calculation, which usually holds the owner too).
    void performHeroSkillOnSquad(KTHero& owner, const std::string& name, const Json::Value& condition,
                                 const Json::Value& effect, std::vector<KTHero>& squad) const;
    // The same over the armed-hero list.
    void performHeroSkillOnSquad(KTHero& owner, const std::string& name, const Json::Value& condition,
                                 const Json::Value& effect);
    // The same three over a skill read once into plain ints (what the power rule uses).
    bool isHeroSkillActivatedInGroup(const KTHero& owner, const KTSkillRule& rule, const Json::Value& pets,
                                     const std::vector<KTHero>& squad, int group) const;
    bool isTeamHeroSkillActivated(const KTHero& owner, const KTSkillRule& rule, const std::vector<KTHero>& squad,
                                  const std::vector<KTHero>& team) const;
    void performHeroSkillOnSquad(KTHero& owner, const KTSkillRule& rule, std::vector<KTHero>& squad) const;
    // A hero's squad skills ("skill0"), read once for each load of the static tables.
    static const std::vector<KTSkillRule>& heroSkillRules(int heroIndex);
    bool isArmedHeroSkillActivated(int cardId, int skillNumber) const;
    bool isTeamHeroSkillActivated(int cardId, int skillNumber) const;

    // ---- power comparisons ----------------------------------------------------------
    // Each places the candidate, recomputes, reads the totals and puts the record back
    // exactly as it was before recomputing again. A candidate that is not owned gives 0, 0.
    void getTotalAttackAndDefenseByChangingHero(int slot, int cardId, int& attack, int& defense);
    void getTotalAttackAndDefenseByChangingHeroForTeam(int seat, int cardId, int& attack, int& defense);
    void getTotalAttackAndDefenseByChangingEquipment(int slot, int kind, int ownedId, int& attack, int& defense);

    // ---- squad, team and equipment queries ------------------------------------------
    bool isHaveCardOnSlot(int kind, int slot) const;
    int getCurrentOnSlotHeros() const;
    int getHeroOnSlot(int slot) const;
    Json::Value getFirstMonster() const;
    Json::Value getTeamHero(int group) const;
    // The cards of squad `group` at a slot (1-99) or a love-room seat (101 and up), with
    // their positions, in document order; the entries stay valid until the record changes.
    std::vector<KTSquadIndex::Card> placedCards(int group) const;
    Json::Value getFightTeamHero(int team) const;
    int getCardQuality(int cardId) const;
    int getCardSnakeExpByTpe(int cardId, int kind) const;
    int getNotAttendHeroCardCount(int heroIndex) const;
    int notAttendHeroHaveSuperHero(int heroIndex) const;
    int getNotUseCardCount(int kind, int index) const;
    int getNotUsePropsCount(int index) const;
    bool notInlayGemProps(int ownedId) const;
    int getNotInlayGemCount(int gemIndex) const;
    // Entries of "propsListJson" in document order, valid until the record changes.
    std::vector<const Json::Value*> getWeaponCardData() const;
    std::vector<const Json::Value*> getArmorCardData() const;
    std::vector<const Json::Value*> getCowryCardData() const;
    std::vector<const Json::Value*> getEquipCardData() const;
    std::vector<const Json::Value*> getItemCardData() const;
    void setTeamHero();
    void cleanFightTeamData();
    void setOldSquadAndOldSlot();
    // Display order of the list value[element] (front ranges first, each part descending).
    static void sortJsonByIndex(int kind, Json::Value& value, int element);
    // The same order for entries kept elsewhere, sorted without being copied.
    static void sortByIndex(int kind, std::vector<const Json::Value*>& entries);
    // That order on keys read already (a card's "card_index" and "card_id"): whether the
    // entry (key, tie) shows before (otherKey, otherTie).
    // Inline: sorts of hundreds of cards call it thousands of times.
    static bool showsBefore(int key, int tie, int otherKey, int otherTie) {
        const uint64_t rank = displayRank(key), otherRank = displayRank(otherKey);
        return rank != otherRank ? rank < otherRank : tie < otherTie;
    }
    // The same order as one number a key, lower first: the front ranges, then the keys
    // downward (a list of hundreds sorts on it without comparing the rule again).
    static uint64_t displayRank(int key) {
        const bool front = (key >= 19990 && key <= 19999) || (key >= 40990 && key <= 40999) ||
                           (key >= 42990 && key <= 42999) || (key >= 45990 && key <= 45999);
        const uint32_t upward = static_cast<uint32_t>(key) ^ 0x80000000u;
        return (front ? 0u : uint64_t{1} << 32) | (UINT32_MAX - upward);
    }

    // ---- building timers and buffs --------------------------------------------------
    int getCountDownSecondsForBizBuildEffectOrBattleEffect(int buildingId) const;
    int getCountDownSecondsForBizBuildIncome(int buildingId) const;
    // Re-arms the delayed actions of every counted building (stop by tag, then run).
    void calculateBuildingCDTime();
    float calculateBuildBuff(int buildingId) const;
    float calculateBuildBuffByIndex(int index) const;
    static int getCurrentBuildingCount();
    bool userReachBuildMaxLimit(int index) const;
    // Action tags of the building timers: expiry of a battle mode, income, item.
    static constexpr int kBattleModeTimerTag = 100000;
    static constexpr int kIncomeTimerTag = 200000;
    static constexpr int kItemTimerTag = 300000;

    // ---- members --------------------------------------------------------------------
    // Every write stamps a new generation, which drops the squad indexes built from it.
    KTRecordDocument baseDataJson;
    Json::Value deviceRoleList;
    int selectedBuildingPos = 0;
    // The group of the last squad switch asked for; each "hs" reply applies the group its
    // own request kept (the squads' request queue), this only when none was kept.
    int pendingSquad = 0;
    // Groups 4 and 5 (index 0, 1) not yet opened this login: their squad button opens them.
    bool squadOpenFlags[2] = {true, true};
    int openBoxKind = -1;
    int openBoxKeyItem = -1;
    bool openBoxAgain = false;
    bool openBoxTen = false;
    int openBoxStateBefore = -1;
    Json::Value openBoxResult;
    std::string roleName;
    int honeTargetId = 0;
    int honeTargetId2 = 0;
    std::vector<int> gotCardIds;
    std::vector<int> gotWeaponIds;
    std::vector<int> gotArmorIds;
    std::vector<int> gotCowryIds;
    bool worldWarSquadActive = false;
    int savedSquad = 0;
    int savedSelectedSlot = 0;
    std::vector<KTHero> herosArmed;
    std::vector<KTHero> herosWorkList;
    int totalAttack = 0;
    int totalDefense = 0;
    engine::RefPtr<engine::String> userLevelupRewardStatus;
    int mergeIndex = 0;
    Json::Value cellsCultureList;
    Json::Value loveRoomUnlockStates;
    Json::Value loveRoomUnlockResult;
    int loveRoomGroup = 0;
    int loveRoomIdx = 0;
    int teamHeroId = 0;
    Json::Value onlineRewardPair;
    int noExpEndTime = 0;
    bool signInStarted = false;
    std::string orderId;
    int rankBeforeFight = 0;
    int renameAfterMerge = 0;
    bool inTaskScreen = false;
    int heroTaskMode = 0;
    int arenaScore = 0;
    int fightTeamView = 0;
    int taskPhaseToShow = -1;
    bool squadCell4Fresh = true;
    bool squadCell5Fresh = true;
    // Made by initSquadJson, which leaves it as it is while the card list is unchanged.
    Json::Value squadTable;
    Json::Value loveRoomTable;
    int deviceRoleIndex = 0;
    // True while the login in progress is an own-account sign-in (the merged-role list
    // then asks to sign in again instead of starting the game).
    bool accountSignIn = false;
    int arenaAttackSquad = 0;
    int arenaDefenceSquad = 0;

    const char* typeName() const override { return "ReturnBaseData"; }

protected:
    int recordInt(const char* key) const;
    // The owned-entry map of a kind ("propsListJson", "cardListJson", "gemListJson") and
    // its id key; null when the kind has no map.
    static const char* mapKeyOf(int kind);
    static const char* idKeyOf(int kind);
    // Adds an entry and gives the record's own value; null when nothing was changed.
    Json::Value* appendEntry(int kind, int index, int id, int count, int style);
    Json::Value firstFightTeamEntry(int type, int team) const;

    // Seconds until a server time (negative once it has passed); times from the server
    // may lie anywhere, so the difference wraps as 32-bit time does.
    int secondsUntil(int serverTime) const { return getCountDownSeconds(serverTime); }

    // What a base block tells its observers (messages 6, 7, 34, 259, 260, 307), posted
    // once the whole reply is in the record.
    struct BaseBlockNotices {
        bool vipChanged = false;
        bool vipRose = false;
        int levelBefore = 0;
        int level = 0;
    };
    bool readPlayerBaseData(TMInputStream* stream, int mode, BaseBlockNotices& notices);
    void postBaseBlockNotices(const BaseBlockNotices& notices);
    void regenerateOne(const char* pointsKey, void (ReturnBaseData::*setPoints)(int), const char* lastKey,
                       const char* intervalKey, int maximum);
    int secondsToNextPoint(const char* pointsKey, const char* lastKey, const char* intervalKey, int maximum) const;
    int secondsToFull(const char* pointsKey, const char* lastKey, const char* intervalKey, int maximum) const;
    void storeOnlineData(int counted, int index, int upTime);
    // The bonus of one battle-building entry in percent.
    float buildBuffOf(const Json::Value& building) const;
    void onBattleModeTimer(engine::Object* tagged);
    void onBizBuildTimer(engine::Object* tagged);
    void armBuildingTimer(int tag, int seconds, engine::SelCallFuncO handler, int buildingId);
    // The equipment gates' plus (a fraction) for pieces worn under equipKey.
    struct EquipGates {
        const std::string* equipKey;
        double attack;
        double defense;
    };
    static EquipGates equipGates(const std::string& equipKey, int gateLevel);
    // One piece: static values, gems, hidden property and, when gates are given, their plus
    // if the piece is worn under their key. `owned` is the record's entry of ownedId.
    void valuePiece(const Json::Value& owned, const KTSquadIndex::Gems& gems, const EquipGates* gates, int ownedId,
                    int index, int level, double& attack, double& defense) const;
    // The indexes of baseDataJson, made on first use.
    KTSquadIndex& squadIndex() const;
    // Every worn piece valued before the equipment gates, in the order of `worn`.
    std::vector<KTSquadIndex::Squad::Worn> valuePieces(const std::vector<KTSquadIndex::Piece>& worn,
                                                       const KTSquadIndex::Gems& gems,
                                                       const std::string& equipKey) const;
    // The power rule up to its factors for one squad of `record`, appended to `squad`;
    // `values` are valuePieces of `worn`. With `index` (the player's own record) the heroes
    // of cards not written since are taken from it.
    void buildSquad(const Json::Value& record, const std::vector<KTSquadIndex::Card>& placed,
                    const std::vector<KTSquadIndex::Piece>& worn, const std::vector<KTSquadIndex::Squad::Worn>& values,
                    int group, int sortSlot, KTSquadIndex::Squad& squad, KTSquadIndex* index) const;
    void monsterBuff(const Json::Value& pets, int group, double& attack, double& defense, double& skill,
                     double& fourth) const;
    Json::Value* ownedCard(int cardId);
    void changeHeroAt(int position, bool seat, int cardId, int& attack, int& defense);
    Json::Value* ownedPiece(int ownedId);

private:
    static PetTimersReader& petTimersReader();
    static AttachmentsReader& attachmentsReader();

    static ReturnBaseData* instance_;
    mutable std::unique_ptr<KTSquadIndex> squadIndex_;
    // The card list's last change when squadTable was made; 0 for none.
    uint64_t squadTableGeneration_ = 0;
};

#undef KT_RECORD_INT
