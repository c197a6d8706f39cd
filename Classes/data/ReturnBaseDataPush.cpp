// The base block (the player's base values, in the login answer and the "ub" and "rs"
// pushes), the VIP-experience reply and the raid statistics.
//
// A block is read whole before the record changes: one cut short would otherwise store
// zeros over the player's values. Its messages are posted after it is stored, so their
// observers see the whole block (and, in the login answer, the whole record).
#include <string>
#include <utility>
#include <vector>

#include "Classes/data/KTRecordShell.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/data/ReturnDayRewardData.h"
#include "engine/Object.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace {

// Decodes a player block into a BaseBlock, copies it into baseDataJson and the members around it,
// then posts what changed. readBlock takes the values off the stream, readPlayerBaseData stores
// them and fills the notices, and postBaseBlockNotices sends those; updatePlayerBaseData runs the
// two halves back to back. The mode decides which optional parts are on the wire, so the reading
// and the storing side must test it alike. The VIP reply and the battle statistics follow the same
// order on a smaller scale: read all values, check once for an overrun, then store.
constexpr int kLoginMode = 0;
constexpr int kPushMode = 1;  // "ub": no present fields

// The fields in wire order; rows 1, 31, 35, 49 and 51 are not kept.
struct BaseBlock {
    int serverSeconds = 0, userId = 0, isNew = 0;
    std::string nickName;
    int vip = 0, rmb = 0, level = 0, exp = 0, squad = 0;
    int gold = 0, silver = 0, gemFragments = 0, mysteryShop = 0, bodyTrain = 0, bodyVipTrain = 0;
    int credit = 0, score = 0, luck = 0, scoreRank = 0;
    int energy = 0, energyLast = 0, stamina = 0, staminaLast = 0, energyItems = 0, staminaItems = 0;
    int lastSpecial = 0, rank = 0, creditLast = 0, petFragmentRecovery = 0;
    int boxCopper = 0, boxSilver = 0, boxGold = 0, hrTwo = 0, hrThree = 0, hrFour = 0;
    int extraPetSlots = 0, silverLooted = 0, tutorial = 0, taskProgress = 0, heroTaskProgress = 0;
    int guagua = 0, vipSplits = 0, vipFreeHg = 0, todayChallenged = 0;
    // In push mode these stay at zero, and readPlayerBaseData then leaves the stored values alone.
    int presentToday = 0, presentTotalDays = 0;
    std::string presentGot, levelupRewards;
    int rechargeTimes = 0;
    // Attack battles, attack wins, defensive battles, defensive wins: the order
    // updateBattleStatistics reads too.
    int battles[4] = {};
    int arenaScore = 0, foreverRecharge = 0, arenaAttack = 0, arenaDefence = 0;
    int onlineCounted = 0, onlineIndex = 0, noExpEnd = 0;
    std::string serverTimeLabel;
    int canEatLaMian = 0;
    // Read and copied in login mode alone; in the other modes they stay zero and must not reach
    // the record.
    int signIn1 = 0, signIn2 = 0, signInClaimed = 0, friendRequests = 0, messages = 0;
    std::vector<std::pair<int, int>> compounding;  // (index, endTime)
};

// One compounding entry: an unused int, the pet and its end time.
constexpr unsigned int kCompoundingBytes = 12;

// The order of the reads is the wire format. On false the block may be half filled and has to be
// dropped; no member of the record has been touched by then.
bool readBlock(TMInputStream* s, int mode, BaseBlock& b) {
    if (s->isOverrun()) return false;
    s->readInt();
    b.serverSeconds = s->readInt();
    b.userId = s->readInt();
    b.isNew = s->readInt();
    b.nickName = s->readString();
    // The list order is the wire order: swapping two pointers here would silently swap the two
    // stored values, since all of them are plain ints.
    for (int* v : {&b.vip,          &b.rmb,         &b.level,        &b.exp,         &b.squad,
                   &b.gold,         &b.silver,      &b.gemFragments, &b.mysteryShop, &b.bodyTrain,
                   &b.bodyVipTrain, &b.credit,      &b.score,        &b.luck,        &b.scoreRank,
                   &b.energy,       &b.energyLast,  &b.stamina,      &b.staminaLast, &b.energyItems,
                   &b.staminaItems, &b.lastSpecial, &b.rank,         &b.creditLast,  &b.petFragmentRecovery}) {
        *v = s->readInt();
    }
    s->readInt();
    b.boxCopper = s->readInt();
    b.boxSilver = s->readInt();
    b.boxGold = s->readInt();
    s->readInt();
    for (int* v : {&b.hrTwo, &b.hrThree, &b.hrFour, &b.extraPetSlots, &b.silverLooted, &b.tutorial, &b.taskProgress,
                   &b.heroTaskProgress, &b.guagua, &b.vipSplits, &b.vipFreeHg, &b.todayChallenged}) {
        *v = s->readInt();
    }
    // The push leaves these five rows out altogether. Reading them there would take the level-up
    // rewards and what follows for present data and shift the rest of the block.
    if (mode != kPushMode) {
        b.presentToday = s->readInt();
        s->readInt();
        b.presentTotalDays = s->readInt();
        s->readInt();
        b.presentGot = s->readString();
    }
    b.levelupRewards = s->readString();
    b.rechargeTimes = s->readInt();
    for (int& v : b.battles) v = s->readInt();
    for (int* v : {&b.arenaScore, &b.foreverRecharge, &b.arenaAttack, &b.arenaDefence, &b.onlineCounted, &b.onlineIndex,
                   &b.noExpEnd}) {
        *v = s->readInt();
    }
    b.serverTimeLabel = s->readString();
    b.canEatLaMian = s->readInt();
    if (mode == kLoginMode) {
        for (int* v : {&b.signIn1, &b.signIn2, &b.signInClaimed, &b.friendRequests, &b.messages}) *v = s->readInt();
    }
    const unsigned int n = s->readCount(kCompoundingBytes);
    b.compounding.reserve(n);
    for (unsigned int i = 0; i < n; ++i) {
        // Dropped, but it must be read to reach the pet's index: an entry is three ints, 4 + 4 + 4
        // = 12 bytes.
        s->readInt();
        const int index = s->readInt();
        const int endTime = s->readInt();
        b.compounding.emplace_back(index, endTime);
    }
    // One check after the last read covers the whole block, so no read above needs its own.
    return !s->isOverrun();
}

// Gives a nested object that can be written by key. A missing member or one of another type is
// replaced by an empty object, while an existing object keeps the keys the block does not set.
Json::Value& objectAt(KTRecordDocument& doc, const char* key) {
    Json::Value& v = doc.editMember(key);
    if (!v.isObject()) v = Json::Value(Json::objectValue);
    return v;
}

}  // namespace

// A static inside the function is built on the first call, so a reader can be registered from
// another file's static initialisation without depending on its order.
ReturnBaseData::PetTimersReader& ReturnBaseData::petTimersReader() {
    static PetTimersReader reader;
    return reader;
}

ReturnBaseData::AttachmentsReader& ReturnBaseData::attachmentsReader() {
    static AttachmentsReader reader;
    return reader;
}

void ReturnBaseData::setPetTimersReader(PetTimersReader reader) { petTimersReader() = std::move(reader); }
void ReturnBaseData::setAttachmentsReader(AttachmentsReader reader) { attachmentsReader() = std::move(reader); }

bool ReturnBaseData::readPlayerBaseData(TMInputStream* s, int mode, BaseBlockNotices& notices) {
    BaseBlock b;
    // Both failures return before the first store, which leaves the record and the notices as they
    // were.
    if (!s || !readBlock(s, mode, b)) return false;
    // JsonCpp takes string keys on objects, so an array or a plain value left here would break the
    // writes below.
    if (!baseDataJson.isObject()) baseDataJson = Json::Value(Json::objectValue);

    // Taken once and used for both the server clock and the online data, so the two count from the
    // same moment.
    const int upTime = static_cast<int>(TMGetSystemUpTime());
    set_serverSeconds(b.serverSeconds);
    set_serverSecondsRecordTime(upTime);
    KTRecordShell::current()->setUserId(b.userId);
    baseDataJson["isNew"] = b.isNew;
    baseDataJson["nickName"] = b.nickName;
    // Compared before the store, while the old level is still readable. From 3 to 5 both flags are
    // set, from 5 to 3 only vipChanged, and on an equal level neither flag is touched.
    if (b.vip != getvip_level()) {
        notices.vipChanged = true;
        notices.vipRose = getvip_level() < b.vip;
        setvip_level(b.vip);
    }
    setrmb_recharged(b.rmb);
    // Stored now so the block's observers see it; the level rule runs when they are told.
    notices.levelBefore = getLevel();
    notices.level = b.level;
    setLevel(b.level);
    baseDataJson["exp"] = b.exp;
    // While worldWarSquadActive is set, the block's squad is ignored and the current choice stays.
    if (!worldWarSquadActive) setCurrentSquad(b.squad);
    baseDataJson["gold"] = b.gold;
    baseDataJson["silver"] = b.silver;
    baseDataJson["gemFragmenst"] = b.gemFragments;
    baseDataJson["mysteryShop"] = b.mysteryShop;
    set_bodySkillTrainTimes(b.bodyTrain);
    set_bodySkillVipTrainTimes(b.bodyVipTrain);
    baseDataJson["credit"] = b.credit;
    setscore(b.score);
    setluck(b.luck);
    setscore_rank(b.scoreRank);
    baseDataJson["energy"] = b.energy;
    baseDataJson["energy_last_recovery_time"] = b.energyLast;
    baseDataJson["stamina"] = b.stamina;
    baseDataJson["stamina_last_recovery_time"] = b.staminaLast;
    baseDataJson["energy_recovery_item_used_today"] = b.energyItems;
    baseDataJson["stamina_recovery_item_used_today"] = b.staminaItems;
    setLastTimeUseSpecialRecovery(b.lastSpecial);
    baseDataJson["rank"] = b.rank;
    baseDataJson["credit_last_got_time"] = b.creditLast;
    Json::Value& boxes = objectAt(baseDataJson, "boxesState");
    boxes["copper"] = b.boxCopper;
    boxes["silver"] = b.boxSilver;
    boxes["gold"] = b.boxGold;
    Json::Value& house = objectAt(baseDataJson, "HR_status");
    house["two"] = b.hrTwo;
    house["three"] = b.hrThree;
    house["four"] = b.hrFour;
    baseDataJson["extra_pet_slots"] = b.extraPetSlots;
    baseDataJson["silver_looted_today"] = b.silverLooted;
    // Later blocks carry a tutorial value as well, but it is read and left unused outside login.
    if (mode == kLoginMode) KTRecordShell::current()->setTutorialProgress(b.tutorial);
    // With the task screen open both progress values are held back; the next block that arrives
    // after it closes brings them in.
    if (!inTaskScreen) {
        baseDataJson["task_progress"] = b.taskProgress;
        baseDataJson["heroTask_progress"] = b.heroTaskProgress;
    }
    setGGKTodayTimes(b.guagua);
    setcan_get_vip_splits(b.vipSplits);
    setvipFreeHGCount(b.vipFreeHg);
    setTodayChallenged(b.todayChallenged);
    // Must match the test in readBlock. Without it a push would store zeros and an empty string
    // over the present data.
    if (mode != kPushMode) {
        setPresentToday(b.presentToday);
        setPresentTotalDays(b.presentTotalDays);
        baseDataJson["presentGot"] = b.presentGot;
    }
    set_userLevelupRewardStatus(engine::String::create(b.levelupRewards));
    setRechargeTimes(b.rechargeTimes);
    setTotalAttBattles(b.battles[0]);
    setAttBattleWins(b.battles[1]);
    setTotalDefensiveBattles(b.battles[2]);
    setDefensiveBattleWins(b.battles[3]);
    arenaScore = b.arenaScore;
    baseDataJson["forever_recharge"] = b.foreverRecharge;
    arenaAttackSquad = b.arenaAttack;
    arenaDefenceSquad = b.arenaDefence;
    storeOnlineData(b.onlineCounted, b.onlineIndex, upTime);
    noExpEndTime = b.noExpEnd;
    baseDataJson["serverTimeLabel"] = b.serverTimeLabel;
    baseDataJson["canEatLaMian"] = b.canEatLaMian;
    if (mode == kLoginMode) {
        ReturnDayRewardData* signIn = ReturnDayRewardData::shared();
        signIn->signInValue1 = b.signIn1;
        signIn->signInValue2 = b.signIn2;
        signIn->claimedToday = b.signInClaimed != 0;
        setFriendRequestUnreadCount(b.friendRequests);
        setMessageUnreadCount(b.messages);
    }
    // Rebuilt from nothing on each block, so a pet missing from the list is gone from the record,
    // and an empty list stores an empty array.
    Json::Value compounding(Json::arrayValue);
    for (const auto& [index, endTime] : b.compounding) {
        Json::Value pet(Json::objectValue);
        pet["index"] = index;
        pet["endTime"] = endTime;
        compounding.append(pet);
    }
    baseDataJson["pets_in_compounding"] = compounding;
    // The recovery time is not put into the record here: it goes to the registered reader alone,
    // and with none registered it is dropped.
    if (petTimersReader()) petTimersReader()(b.petFragmentRecovery, compounding);
    return true;
}

void ReturnBaseData::postBaseBlockNotices(const BaseBlockNotices& notices) {
    TMMessageManager* bus = TMMessageManager::shared();
    if (notices.vipChanged) bus->postMessage(kt::msg::kPlayerValuesChanged);
    if (notices.vipRose) bus->postMessage(kt::msg::kVipLevelRose);
    // The level goes through the delta rule (34 on a rise, then 6) from its old value; no
    // observer runs between putting the old value back and the rule storing the new one.
    setLevel(notices.levelBefore);
    // With an old level of 10 and a new one of 12, the observers above still saw 12; the record
    // then goes back to 10, and the rule takes it from 10 to 12.
    Json::Value level(Json::objectValue);
    level["level"] = notices.level;
    updatePlayer(level, false);
    bus->postMessage(kt::msg::kOnlineRewardChanged);
    bus->postMessage(kt::msg::kNoExpTimeChanged);
    bus->postMessage(kt::msg::kServerTimeChanged);
}

// Stores and posts in one go. A caller with more to store before observers run calls the two
// halves itself and keeps the notices in between.
bool ReturnBaseData::updatePlayerBaseData(TMInputStream* s, int mode) {
    BaseBlockNotices notices;
    if (!readPlayerBaseData(s, mode, notices)) return false;
    postBaseBlockNotices(notices);
    return true;
}

void ReturnBaseData::updateVipInfo(TMInputStream* s) {
    if (!s) return;
    const int recharged = s->readInt();
    const int vip = s->readInt();
    if (s->isOverrun()) return;
    const int before = getrmb_recharged();
    setrmb_recharged(recharged);
    // Subtracted in 64 bits because the difference of two ints can overflow an int. From 500 to
    // 620 the toast shows 120; it is shown even when the VIP level stays the same.
    const int gained = static_cast<int>(static_cast<int64_t>(recharged) - before);
    KTRecordShell::current()->toast(TMFormat("%d VIP EXP Rewarded!!", gained));
    const int old = getvip_level();
    if (vip == old) return;
    // Stored before the two messages, so their observers read the new level.
    setvip_level(vip);
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
    if (old < vip) TMMessageManager::shared()->postMessage(kt::msg::kVipLevelRose);
}

void ReturnBaseData::updateBattleStatistics(TMInputStream* s) {
    if (!s) return;
    int v[4];
    for (int& x : v) x = s->readInt();
    // A short reply leaves all four old counts in place.
    if (s->isOverrun()) return;
    setTotalAttBattles(v[0]);
    setAttBattleWins(v[1]);
    setTotalDefensiveBattles(v[2]);
    setDefensiveBattleWins(v[3]);
}
