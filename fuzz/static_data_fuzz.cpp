// The static data as a hot update could ship it: one table replaced by the input, the rest
// from the fixtures, then every lookup, classification and formula over the tables with the
// table's own ids and values at the int limits.
//
// Input: the first byte chooses the table (modulo their number); the rest is its file.
#include <json/json.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Node.h"
#include "fuzz/FuzzKit.h"

namespace {

// Puts the input in place of one table's file, loads a new KTStatic and drives its methods with
// extreme arguments. Ids drawn from the replaced table and a fixed list go through the lookups,
// and through the formulas paired with each of these limits; the limits also go alone through the
// calls that take a plain number. Results are not compared with expected ones, so a fault shows
// only as a crash or a sanitizer report. The shared instance and the file are both put back at the
// end, since they outlive one input.
constexpr int kLimits[] = {INT_MIN, -1, 0, 1, 2, 5, INT_MAX};
constexpr int kKinds[] = {0, 1, 2, 3, 4, 33, 100};

// The table's own ids (object keys, and the "id" of array rows), then ids of the fixtures.
std::vector<int> idsOf(const Json::Value& table) {
    std::vector<int> ids;
    if (table.isObject()) {
        for (const std::string& key : table.getMemberNames()) {
            // A key that does not start with a number becomes id 0, and "12ab" becomes 12.
            // Stopping at eight keeps a huge table from slowing the run.
            ids.push_back(std::atoi(key.c_str()));
            if (ids.size() >= 8) break;
        }
    } else if (table.isArray()) {
        for (Json::ArrayIndex i = 0; i < table.size() && ids.size() < 8; ++i)
            ids.push_back(kt::json::intAt(table[i], "id"));
    }
    // These come after the table's own ids, so the result holds 11 to 19 ids and is never empty,
    // which the front() call in everything() needs.
    for (int id : {10101, 11001, 40101, 40301, 43105, 45101, 47108, 80100, 92010, 92200, 10001}) ids.push_back(id);
    return ids;
}

// Gives one id to every lookup whatever kind of thing it names, so most calls get an id foreign to
// their table and have to cope with a miss.
void lookups(const KTStatic& st, int id) {
    st.getItemJson(id);
    st.getHeroJson(id);
    st.getGemJson(id);
    st.getPetJson(id);
    st.getBuildingJson(id);
    st.getSkillMeta(id);
    st.getLevelJson(id);
    st.getTipByID(id);
    st.getMessageTemplateByID(id);
    st.getIndexName(id);
    for (int kind : kKinds) {
        st.getCardJsonByInt(kind, id, "star");
        st.getCardJsonByFloat(kind, id, "atkGrowth");
        st.getCardJsonByString(kind, id, "name");
        st.getCardJsonByJson(kind, id, "starStepEffect");
        st.getArrayIndexInAllCards(id, kind);
    }
    st.getTaskPhaseJson(id);
    st.getTaskBossMissionJson(id);
    st.getTaskPhaseMissionCount(id);
    for (int m : {-1, 0, 1, 3}) st.getTaskMissionJson(id, m);
    st.getTaskPhaseBossMissionIndex(id);
    st.isTaskPhaseTypeAttack(id);
    st.getTaskPhasesByChapter(id);
    for (int run : {-1, 0, 1, 2}) {
        st.getGrowUpTaskDataJsonWithId(run, id);
        st.getGrowUpTaskDataIndexWithId(run, id);
        st.getGrowUpTaskDataIsAfterWithId(run, id);
    }
    KTStatic::getCardType(id);
    st.getCardTypeByTypeID(id);
    st.isItemEquipment(id);
    KTStatic::buildTypeIsBiz(id);
    KTStatic::buildTypeIsBattle(id);
    KTStatic::getStyleType(id);
    KTStatic::getKeltoGroupName(id);
    KTStatic::getGemColor(id);
    KTStatic::getGemActivationColor(id);
    st.getGemSplitItemsByIndex(id);
    KTStatic::getKeyByBox(id);
    KTStatic::getBoxTypeStr(id);
    st.getBoxRewardList(id);
    st.getRewardByShipMaster(id, 0);
    st.getRewardByShipMaster(id, 1);
    // The remainder keeps the sign of id, so the first argument runs from -7 to 7: 10101 gives 5
    // and -3 gives -3.
    KT_DROPTYPE_TO_CARDTYPE(id % 8, id);
}

void formulas(const KTStatic& st, int id, int value) {
    double attack = 0, defense = 0;
    st.getHeroStaticAttackAndDefenseByLevel(id, value, attack, defense, value);
    st.getEquipmentStaticAttackAndDefenseByLevel(id, value, attack, defense, 0, value);
    // An owned entry built by hand, so that a limit such as INT_MIN also arrives through JSON and
    // not just as an argument.
    Json::Value owned(Json::objectValue);
    owned["props_index"] = id;
    owned["starStep"] = value;
    st.getEquipmentStaticAttackAndDefenseOfEntry(id, value, attack, defense, owned, 0);
    st.getBodySkillByLevel(id, value);
    st.getEquipTishuValue(id, value, 0);
    st.getEquipSkillEffectValue(value);
    st.getCurrStarOfCardExp(0, value, value, 0);
    st.getCurrStarOfCardExp(0, value, 1, 0);
    KTStatic::getGemFuseColor(id, value);
    KTStatic::getGemWithColorAndLevel(id % 8, value);
    st.getGemFuseTwo(id, value);
    st.getGemFuseThree(id, value, id);
    st.isBasedOnMark(id, value);
    st.isDefendBeforeAttack(id, value);
    st.isKeltoMirror(value, id);
    // Reading from the returned node makes a bad pointer fail here.
    if (engine::Node* badge = st.showBasedOnMark(id, value)) badge->getChildrenCount();
}

void byValue(KTStatic& st, int value) {
    st.getMianShangLvValue(value);
    st.getCurrRankScore(value);
    st.getEnemyMoneyIntroduce(value);
    st.getCurrTypeHorns(value);
    st.isTimeInLamianRange(value, 0);
    st.isTimeInLamianRange(value, value);
    st.getTimeInLamianRange(value);
    st.getUnlockedBuildingsByLevel(value);
    st.getRequiredLevelForBuildingAtIndex(value);
    st.getSlotUnlockLevel(value);
    Json::Value tower(Json::objectValue);
    // The low bit keeps the mode at 0 or 1 for every limit: 2 gives 0, -1 gives 1.
    tower["base"]["current_mode"] = value & 1;
    tower["current"]["last_day_best"] = value;
    st.get_bb_RewardLevelJson(tower);
    st.getHaveLastRewardLevel(value, tower);
    st.get_bb_HoneBuffJson(tower);
    st.getHaveLastBuffLevel(value, tower);
    st.getNextDayBuff(tower);
    ReturnBaseData* record = ReturnBaseData::instance();
    for (int kind : {1, 2, 3}) record->getCardSnakeEffectByType(value, kind);
    record->getBodyArtLevel(value);
    record->getBodyExp(value);
    record->getBeforeBodyExp(value);
    record->userNeedGetLevelupRewards(value);
}

// With at most 19 ids and seven limits, formulas() runs at most 133 times per input.
void everything(KTStatic& st, const Json::Value& table) {
    const std::vector<int> ids = idsOf(table);
    for (int id : ids) {
        lookups(st, id);
        for (int value : kLimits) formulas(st, id, value);
    }
    for (int value : kLimits) byValue(st, value);
    st.getTutorialJson();
    st.getMaxCardLevel();
    st.getNextLaMianRange();
    st.getBizBuildingList();
    st.getBattleBuildingList();
    st.getFirstUnlockPetLevel();
    st.getHeroAndEquipCarsNums();
    st.getCardCapacity();
    st.tooManyCards();
    if (engine::Node* label = st.makeCardNums()) label->getChildrenCount();
    for (const char* name : {"friendLimit", "unlockPetLevel", "unknown"}) st.getConfigData(name);
    KTStatic::finalJson(table);
    // The removal edits its argument, while table belongs to the loaded instance, so it works on a
    // copy.
    Json::Value copy = table;
    KTStatic::removeOneValue(copy, ids.front());
    ReturnBaseData::instance()->getCurrentMaxMonsterSlots();
    ReturnBaseData::instance()->calculateAttackAndDefense();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine("static");
    (void)ready;
    // The modulo keeps the cast inside the enum, whose Count entry is the number of tables.
    const auto which = static_cast<KTTable>(kt::fuzz::takeByte(data, size) % static_cast<int>(KTTable::Count));
    const std::string file = std::string("localization_EN/") + KTStatic::tableFile(which);
    kt::fuzz::writeFile(file, kt::fuzz::text(data, size));
    auto* st = new KTStatic();
    KTStatic::replaceShared(st);
    // Gives up the reference from new. The lines below still use st, so they rely on
    // replaceShared() holding one of its own.
    st->release();
    st->init();
    everything(*st, st->table(which));
    // Drops the reference that kept st alive; st must not be used after this.
    KTStatic::replaceShared(nullptr);
    // Left behind, the file would still replace this table when the next input chooses another.
    kt::fuzz::removeFile(file);
    kt::fuzz::endInput();
    return 0;
}
