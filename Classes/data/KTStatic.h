// The static game data: every table loaded once, the indexes derived while loading, and
// the read-only lookups, classifications and formulas over them.
//
// Lookups never change a table and never fail: an absent id or key reads as the null
// value, 0, 0.0 or the empty text (a missing tip reads "NO_TIP_ASK_VEK").
#pragma once

#include <json/json.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"

class TiXmlDocument;
class KTStaticTableRead;
namespace engine {
class Node;
}

// The JSON tables, in load order. Each is the document of its file, e.g. Item of
// "static/item.json"; Gamebase and ExchangeInfor are under "metafile/".
enum class KTTable {
    Gamebase,
    ExchangeInfor,
    Config,
    Item,
    Hero,
    BaseSkillDesc,
    Pet,
    Luckytiantian,
    Vipbag,
    Building,
    User,
    Guaguacard,
    Skill,
    SkillDesc,
    RandomskillDesc,
    Score,
    Task,
    Hightask,
    Vip,
    Worldboss,
    Worldbosschange,
    Worldbossreward,
    Gem,
    Gemchange,
    Gemprobability,
    Union,
    Unionshop,
    BbNpc,
    Bb0,
    Bb1,
    Monthsign,
    WarTeamShop,
    Arenathing,
    Tip,
    Tut,
    Report,
    Exp,
    Chest,
    RetrieveItems,
    Bodyskill,
    Uniontask,
    AccessoryTeam,
    Boatbigwork,
    Boatbigworkreward,
    GTask1,
    GTask2,
    GTask3,
    Exam,
    Magicraid,
    Charge,
    Snakehome,
    Holiday,
    Godshop,
    Godraid,
    BulletScreen,
    WarBetweenNations,
    Count
};

// Kind of a dropped reward ("drop_data" records): 1 hero, 2 item, 3 box, 4 pet.
int KT_DROPTYPE_TO_CARDTYPE(int dropType, int id);

// Records of a loaded table held where the table keeps them (the tables never change once
// loaded), read like a JSON array: size(), [i] and a range-for give the records themselves.
class KTRecordList {
public:
    class const_iterator {
    public:
        using Base = std::vector<const Json::Value*>::const_iterator;
        explicit const_iterator(Base at) : at_(at) {}
        const Json::Value& operator*() const { return **at_; }
        const Json::Value* operator->() const { return *at_; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return at_ == o.at_; }
        bool operator!=(const const_iterator& o) const { return at_ != o.at_; }

    private:
        Base at_;
    };

    size_t size() const { return refs_.size(); }
    bool empty() const { return refs_.empty(); }
    const Json::Value& operator[](size_t i) const { return *refs_[i]; }
    const_iterator begin() const { return const_iterator(refs_.begin()); }
    const_iterator end() const { return const_iterator(refs_.end()); }
    void push_back(const Json::Value& record) { refs_.push_back(&record); }
    void clear() { refs_.clear(); }
    // A copy as a JSON array.
    Json::Value toJson() const;

private:
    std::vector<const Json::Value*> refs_;
};

// Record lists by star 1-5, read like the JSON object keyed by the star's decimal text.
class KTRecordsByStar {
public:
    // The list of a star ("1" to "5"); an empty list for any other key.
    const KTRecordList& operator[](const std::string& star) const;
    KTRecordList& star(int star) { return stars_[static_cast<size_t>(star - 1)]; }
    // No records under any star (also what other kinds have).
    bool empty() const;
    void clear();
    // A copy as a JSON object keyed by the star text; stars without records are left out.
    Json::Value toJson() const;

private:
    std::array<KTRecordList, 5> stars_;
};

class KTStatic : public engine::Object {
public:
    static KTStatic* _shared;
    // Creates and loads the tables on first use (finishing a load begun by loadAhead).
    static KTStatic* shared();
    // For frames with time to spare before the tables are needed (a loading screen): goes
    // on loading the tables into an instance that becomes the shared one once whole, `steps`
    // tables or indexes at a time (at least one), and no more steps once `textBytes` of
    // table text were read: a table longer than that is read over several calls, about
    // textBytes a call. By steps and bytes, not by time, so a run loads in the same frames
    // on any machine. False once nothing is left to load (or the shared instance is there
    // already).
    static bool loadAhead(int steps, size_t textBytes = SIZE_MAX);
    // Whether the shared instance is not there yet (loadAhead has work).
    static bool needsLoading() { return _shared == nullptr; }
    // The share of the load done, 0 to 1 (1 once the shared instance is there).
    static double loadedShare();
    // Tests only: makes `next` the shared instance (taking one reference) and releases
    // the previous one. Null forgets it, so the next shared() loads again.
    static void replaceShared(KTStatic* next);

    KTStatic();
    ~KTStatic() override;

    virtual bool init();
    virtual Json::Value getTutorialJson() const;
    // Different for every load of the tables in this process, so what is derived from them
    // can tell a reload.
    uint64_t loadStamp() const { return loadStamp_; }

    // ---- tables and load-time indexes -------------------------------------------------
    const Json::Value& table(KTTable t) const { return tables_[static_cast<size_t>(t)]; }
    // By file stem ("union", "warBetweenNations", "bb_0", "g_task_2"); null when unknown.
    const Json::Value& table(const std::string& stem) const;
    // File name of a table relative to the static-data folder ("static/item.json").
    static const char* tableFile(KTTable t);

    const std::vector<int>& getCollectHeroIds() const { return collectHeroIds_; }
    const std::vector<int>& getCollectWeaponIds() const { return collectWeaponIds_; }
    const std::vector<int>& getCollectArmourIds() const { return collectArmourIds_; }
    const std::vector<int>& getCollectCowryIds() const { return collectCowryIds_; }
    const std::vector<int>& getGodHeroIds() const { return godHeroIds_; }
    const std::vector<Json::Value>& getGrowUpTaskGroups() const { return growUpTaskGroups_; }
    const KTRecordList& getMarkHeroes() const { return markHeroes_; }
    const KTRecordList& getStyleHeroes() const { return styleHeroes_; }
    const KTRecordsByStar& getPlainHeroesByStar() const { return plainHeroesByStar_; }
    const std::vector<Json::Value>& getGodRaidEntries() const { return godRaidEntries_; }
    TiXmlDocument* getPushMessageDocument() const { return pushMessageDocument_.get(); }
    TiXmlDocument* getStrategyDocument() const { return strategyDocument_.get(); }

    // ---- records, fields and texts ----------------------------------------------------
    const Json::Value& getItemJson(int id) const;
    const Json::Value& getHeroJson(int id) const;
    // getCardJsonByInt(2, id, "star") from an index made at load: lists of hundreds of
    // cards ask it for every card.
    int getHeroStar(int id) const;
    const Json::Value& getGemJson(int id) const;
    const Json::Value& getPetJson(int id) const;
    const Json::Value& getBuildingJson(int id) const;
    const Json::Value& getSkillMeta(int id) const;
    // Row of "static/user.json"; callers pass level - 1.
    const Json::Value& getLevelJson(int row) const;
    const Json::Value& getGameBaseJson(const char* key) const;
    // The nineteen boss pets from 19961 on show another pet's pictures: the second element
    // of the first [from, to] pair of the base table "bossPetIndex" whose first element is
    // the id. Every other id, and an id without a pair, comes back unchanged.
    int getPetBossIndex(int index) const;
    static constexpr int kFirstBossPet = 19961;
    static constexpr int kBossPetCount = 19;
    const Json::Value& getConfigJson(const char* key) const;
    const Json::Value& getMaoJson() const { return table(KTTable::Luckytiantian); }
    const Json::Value& getVipBagJson() const { return table(KTTable::Vipbag); }
    const Json::Value& getGGKJson() const { return table(KTTable::Guaguacard); }
    // 0 weapons, 1 armour, 2 heroes, 33 cowries by star; no records for other kinds.
    const KTRecordsByStar& getStarKeyedJson(int kind) const;

    std::string getTipByID(int id) const;
    std::string getMessageTemplateByID(int id) const;
    // "name" of the record of any static id, its table chosen by getCardType.
    std::string getIndexName(int id) const;

    int getCardJsonByInt(int kind, int id, const char* field) const;
    float getCardJsonByFloat(int kind, int id, const char* field) const;
    std::string getCardJsonByString(int kind, int id, const char* field) const;
    const Json::Value& getCardJsonByJson(int kind, int id, const char* field) const;

    // Task phases of the line the player record selects (heroTaskMode).
    const Json::Value& getTaskPhaseJson(int phaseId) const;
    const Json::Value& getTaskBossMissionJson(int phaseId) const;
    int getTaskPhaseMissionCount(int phaseId) const;
    Json::Value getTaskMissionJson(int phaseId, int mission) const;
    // One of the four values getTaskMissionJson copies (0 the requirement, 1 the energy, 2
    // the text, 3 the reward), read in place; its label ("chapter-mission").
    const Json::Value& getTaskMissionField(int phaseId, int mission, int field) const;
    std::string getTaskMissionLabel(int phaseId, int mission) const;
    // Every mission value of the phase, walked once, at the place getTaskMissionField
    // gives it (4 * mission + field); null where the table holds none. For a list that shows
    // every mission; the label of one, from the phase's row at hand.
    std::vector<const Json::Value*> getTaskMissionFields(int phaseId) const;
    static std::string taskMissionLabel(const Json::Value& phase, int mission);
    std::string getTaskPhaseBossMissionIndex(int phaseId) const;
    bool isTaskPhaseTypeAttack(int phaseId) const;
    std::vector<int> getTaskPhasesByChapter(int chapterId) const;

    Json::Value getGrowUpTaskDataJsonWithId(int run, int taskId) const;
    int getGrowUpTaskDataIndexWithId(int run, int taskId) const;
    bool getGrowUpTaskDataIsAfterWithId(int run, int taskId) const;

    // Position among the base records of a kind; -1 when the id is not among them.
    int getArrayIndexInAllCards(int id, int kind) const;
    // The player's day limits by name; 0 for other names.
    int getConfigData(const char* name) const;

    static Json::Value finalJson(const Json::Value& array);
    static Json::Value removeOneValue(Json::Value& array, int value);
    static int GetUtf8LetterNumber(const char* text);

    // Statistics hooks: they accept the report and do nothing.
    static void statisticsGold(const char* reason, float amount, int count) {}
    static void statisticsFreeGiveGlod(const char* reason, float amount) {}
    static void statisticsGold2(const char* reason, float amount, int a, int b) {}
    static void missionOnBegin(const char* mission) {}
    static void missionOnCompleted(const char* mission) {}
    static void missionOnFailed(const char* mission, const char* cause) {}
    static void onEvent(const char* name, const std::map<std::string, std::string>& params) {}

    // ---- classification ---------------------------------------------------------------
    static int getCardType(int id);
    int getCardTypeByTypeID(int id) const;
    bool isItemEquipment(int itemId) const;
    static bool buildTypeIsBiz(int buildingId);
    static bool buildTypeIsBattle(int buildingId);
    static int getStyleType(int style);
    // Element word of a style; empty when it has none.
    static std::string getKeltoGroupName(int style);
    static int getGemColor(int gemId);
    static int getGemFuseColor(int a, int b);
    static int getGemWithColorAndLevel(int color, int level);
    int getGemFuseTwo(int gemA, int gemB) const;
    int getGemFuseThree(int gemA, int gemB, int gemC) const;
    static std::vector<int> getGemActivationColor(int gemId);
    std::vector<int> getGemSplitItemsByIndex(int gemId) const;

    // ---- formulas ---------------------------------------------------------------------
    void getHeroStaticAttackAndDefenseByLevel(int heroId, int level, double& attack, double& defense,
                                              int renewal) const;
    // ownedId names the owned piece ("props_id"); starStep 0 takes the piece's own.
    void getEquipmentStaticAttackAndDefenseByLevel(int itemId, int level, double& attack, double& defense, int ownedId,
                                                   int starStep) const;
    // The same for a piece given by its owned entry, from whichever record it comes.
    void getEquipmentStaticAttackAndDefenseOfEntry(int itemId, int level, double& attack, double& defense,
                                                   const Json::Value& owned, int starStep) const;
    float getBodySkillByLevel(int heroId, int level) const;
    float getEquipTishuValue(int itemId, int level, int ownedId) const;
    float getEquipSkillEffectValue(int ownedId) const;
    // 0 when the configuration gives no positive "k1" (the rate is undefined then).
    float getMianShangLvValue(int toughness) const;
    int getCurrRankScore(int value) const;
    std::string getEnemyMoneyIntroduce(int value) const;
    // Row level - 1, column star - 1 of "static/exp.json"; kind and extra are not read.
    int getCurrStarOfCardExp(int kind, int level, int star, int extra) const;
    // Number of rows of the experience table: the maximum level.
    int getMaxCardLevel() const {
        return static_cast<int>(table(KTTable::Exp).isArray() ? table(KTTable::Exp).size() : 0);
    }
    int getCurrTypeHorns(int talkType) const;
    bool isBasedOnMark(int styleA, int styleB) const;
    bool isDefendBeforeAttack(int styleA, int styleB) const;
    bool isKeltoMirror(int index, int heroId) const;
    // The advantage badge shown between two fighters; null when a has no advantage over b.
    engine::Node* showBasedOnMark(int styleA, int styleB) const;
    int getHeroAndEquipCarsNums() const;
    // config "cardMax" "cardMaxNumber".
    int getCardCapacity() const;
    bool tooManyCards() const;
    // Count and capacity labels; the capacity label is returned.
    engine::Node* makeCardNums() const;

    // ---- timed ranges, rewards and building lists -------------------------------------
    bool isTimeInLamianRange(int time, int window) const;
    int getTimeInLamianRange(int time) const;
    int getNextLaMianRange() const;

    // The trial-tower stage tables read the tower model's document ("base" "current_mode",
    // "current" "last_day_best"). The forms without it ask the source the tower model
    // registers; without one they read an empty document (mode 0).
    static void setTrialTowerSource(std::function<Json::Value()> source);
    std::vector<bool> get_bb_RewardLevelJson() const;
    std::vector<bool> get_bb_RewardLevelJson(const Json::Value& tower) const;
    int getHaveLastRewardLevel(int stage) const;
    int getHaveLastRewardLevel(int stage, const Json::Value& tower) const;
    std::vector<bool> get_bb_HoneBuffJson() const;
    std::vector<bool> get_bb_HoneBuffJson(const Json::Value& tower) const;
    int getHaveLastBuffLevel(int stage) const;
    int getHaveLastBuffLevel(int stage, const Json::Value& tower) const;
    Json::Value getNextDayBuff() const;
    Json::Value getNextDayBuff(const Json::Value& tower) const;

    Json::Value getRewardByShipMaster(int number, int flag) const;

    const std::vector<Json::Value>& getBizBuildingList();
    const std::vector<Json::Value>& getBattleBuildingList();
    Json::Value getUnlockedBuildingsByLevel(int level) const;
    int getRequiredLevelForBuildingAtIndex(int slot) const;
    int getSlotUnlockLevel(int heroSlots) const;
    int getFirstUnlockPetLevel() const;

    static int getKeyByBox(int boxType);
    static std::string getBoxTypeStr(int boxType);
    const Json::Value& getBoxRewardList(int boxType) const;

private:
    Json::Value& mutableTable(KTTable t) { return tables_[static_cast<size_t>(t)]; }
    // One step of the load: a table, or an index over the tables before it.
    struct LoadStep {
        KTTable table;               // KTTable::Count for an index
        void (*build)(KTStatic& s);  // the index, or null
    };
    static const std::vector<LoadStep>& loadSteps();
    // Runs the next step, or a part of its table as long as `textBytes` lasts (taking what
    // it read off it); false once all are done.
    bool loadStep(size_t& textBytes);
    static KTStatic* _loading;  // begun by loadAhead, not yet whole
    size_t nextStep_ = 0;
    std::unique_ptr<KTStaticTableRead> reading_;  // the table of the step begun, not yet whole
    void buildItemIndexes();
    void buildHeroIndexes();
    void buildTaskIndexes();
    void buildGrowUpTaskGroups();
    void buildGodRaidEntries();
    const Json::Value& taskTable() const;
    const Json::Value& stageTable(const Json::Value& tower) const;
    void buildBuildingList(std::vector<Json::Value>& list, bool business);

    std::vector<int> collectHeroIds_;
    std::vector<int> collectWeaponIds_;
    std::vector<int> collectArmourIds_;
    std::vector<int> collectCowryIds_;
    std::vector<Json::Value> growUpTaskGroups_;
    std::vector<int> godHeroIds_;
    KTRecordsByStar heroesByStar_;
    KTRecordsByStar armoursByStar_;
    KTRecordsByStar weaponsByStar_;
    KTRecordsByStar cowriesByStar_;
    KTRecordList markHeroes_;
    KTRecordList styleHeroes_;
    KTRecordsByStar plainHeroesByStar_;
    std::unordered_map<int, int> heroStars_;
    // Each task table's phases by id (normal, hero mode), made at load: a mission list looks
    // its phase up for every field it shows.
    std::array<std::unordered_map<int, const Json::Value*>, 2> taskPhases_;
    std::array<Json::Value, static_cast<size_t>(KTTable::Count)> tables_;
    std::unique_ptr<TiXmlDocument> pushMessageDocument_;
    std::vector<Json::Value> bizBuildingList_;
    std::vector<Json::Value> battleBuildingList_;
    std::unique_ptr<TiXmlDocument> strategyDocument_;
    std::vector<Json::Value> godRaidEntries_;
    uint64_t loadStamp_ = 0;
};
