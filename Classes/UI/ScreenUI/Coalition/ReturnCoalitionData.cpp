// The coalition model's own rules: the duties, the member slots and appointments, the
// task state and refresh price, and the local resource updates the screens make.
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTLaterFrees.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"

namespace {

using kt::json::intAt;
using kt::json::stringAt;

// Appointments name slots by duty and position; nothing past these is a slot.
constexpr int kMostSlots = 1000;

// True for 1 to 5; kDutyNone is no duty with slots. Callers test this before slotsOf, where a
// negative duty would be cast to a huge unsigned index.
bool isDuty(int duty) { return duty >= kDutyMember && duty <= kDutyMaster; }

// A vacancy is a full slot whose memberId is 0, so it keeps its place in the array and readers
// find the same keys as in a held one.
Json::Value vacantSlot(int duty, int position, const Json::Value& heros = Json::Value(Json::arrayValue)) {
    Json::Value slot(Json::objectValue);
    slot["memberId"] = 0;
    slot["memberName"] = "";
    slot["memberLv"] = 0;
    slot["memberValue"] = 0;
    slot["heros"] = heros;
    slot["memberDuty"] = duty;
    slot["memberPosIndex"] = position;
    return slot;
}

// The slots of a duty as an array, made one when absent.
Json::Value& slotsOf(Json::Value& memberSlots, int duty) {
    if (!memberSlots.isArray()) memberSlots = Json::Value(Json::arrayValue);
    // The duty is itself the index, so the array needs six elements for duties 1 to 5; index 0 is
    // unused.
    if (memberSlots.size() <= static_cast<Json::ArrayIndex>(kDutyMaster)) memberSlots.resize(kDutyMaster + 1);
    Json::Value& slots = memberSlots[static_cast<Json::ArrayIndex>(duty)];
    if (!slots.isArray()) slots = Json::Value(Json::arrayValue);
    return slots;
}

}  // namespace

bool ReturnCoalitionData::init() {
    leaveWay_ = 0;
    timeOver_ = 0;
    staffLeaveId_ = 0;
    return true;
}

void ReturnCoalitionData::clearForLogin() {
    // The task board is missing from the documents emptied below because this call deals with it.
    clearUserTaskList();
    // Every document but the task board, which stays.
    kt::frees::moveOut({&taskProgressResult, &coalitionList, &selfInfo, &eventList, &taskResult, &coalitionInfo,
                        &memberSlots, &shopTimes, &defenceList, &attackTargets, &scoreList, &positionInfo,
                        &applicationList, &notice, &battleResult});
    coaType_ = isSearch_ = leId_ = leaveWay_ = isSuccessAtk_ = winThePos_ = timeOver_ = staffLeaveId_ = 0;
    // Requests still waiting belong to the old session; left in place, they could be matched to
    // replies of the next one.
    applications_.clear();
    notices_.clear();
    // The resting value is -1 because 0 is a valid shop index.
    lastExchangedEntry = -1;
}

int ReturnCoalitionData::ownCoalitionId() const { return intAt(selfInfo, "factionId"); }
int ReturnCoalitionData::selfDuty() const { return intAt(selfInfo, "selfDuty"); }

bool ReturnCoalitionData::ableToStartAFight() const {
    const int duty = selfDuty();
    return duty == kDutyMaster || duty == kDutyViceMaster;
}

bool ReturnCoalitionData::ableToExchangeDefPosition() const { return ableToStartAFight(); }

bool ReturnCoalitionData::ableToRrefreshTask() const {
    const int duty = selfDuty();
    // Duties 2 to 5 pass; a plain member (1) and a player in no coalition (0) do not.
    return duty >= kDutyViceCaptain && duty <= kDutyMaster;
}

void ReturnCoalitionData::keepApplication(int coalitionId) {
    // The id is stored twice: in the queue for its own reply, and in leId_ as the fallback
    // takeApplication uses when the queue is empty.
    leId_ = coalitionId;
    applications_.keep(coalitionId);
}

int ReturnCoalitionData::takeApplication() {
    int id = 0;
    return applications_.take(id) ? id : leId_;
}

// ---- member slots ----------------------------------------------------------------------

Json::Value ReturnCoalitionData::getMemberDataWithId(int memberId) const {
    // Searches from the master down and returns the first match. Vacant slots carry memberId 0, so
    // asking for 0 yields a vacancy, not null.
    for (int duty = kDutyMaster; duty >= kDutyMember; --duty) {
        for (const Json::Value& slot : kt::json::element(memberSlots, duty)) {
            if (slot.isObject() && intAt(slot, "memberId") == memberId) return slot;
        }
    }
    return Json::Value();
}

void ReturnCoalitionData::removeMemberWithId(int memberId) {
    if (!memberSlots.isArray()) return;
    for (int duty = kDutyMaster; duty >= kDutyMember; --duty) {
        // Tested through the helper first, because the non-const operator[] on the next line would
        // add a missing element.
        if (!kt::json::element(memberSlots, duty).isArray()) continue;
        Json::Value& slots = memberSlots[static_cast<Json::ArrayIndex>(duty)];
        for (Json::ArrayIndex i = 0; i < slots.size(); ++i) {
            if (!slots[i].isObject() || intAt(slots[i], "memberId") != memberId) continue;
            // The slot is overwritten, not erased, so later slots keep an index equal to their
            // memberPosIndex. Its heros stay with the position.
            slots[i] = vacantSlot(duty, static_cast<int>(i), kt::json::member(slots[i], "heros"));
            return;
        }
    }
}

// Both arguments are copies: the member's own slot is overwritten on the way, and the member is
// given its new duty and position before it is stored.
void ReturnCoalitionData::adjustStaff(Json::Value cell, Json::Value member) {
    const int cellDuty = intAt(cell, "cellDuty");
    const int cellPos = intAt(cell, "cellPos");
    // The position is bounded because assigning past the end of a Json array grows it up to that
    // index.
    if (!isDuty(cellDuty) || cellPos < 0 || cellPos >= kMostSlots || !member.isObject()) return;
    if (cellDuty == kDutyMember) {
        // Vacates the old slot first, then appends the copy. If the plain members have 8 slots,
        // the member gets position 8 and the array grows to 9; when it was a plain member already,
        // its former slot remains as a vacancy.
        removeMemberWithId(intAt(member, "memberId"));
        Json::Value& plain = slotsOf(memberSlots, kDutyMember);
        member["memberDuty"] = kDutyMember;
        member["memberPosIndex"] = static_cast<int>(plain.size());
        plain.append(member);
    } else {
        const int oldDuty = intAt(member, "memberDuty");
        const int oldPos = intAt(member, "memberPosIndex");
        Json::Value& target = slotsOf(memberSlots, cellDuty);
        // The holder is copied before the member overwrites it. A position past the end, or one
        // without an object, counts as a vacancy, so the swap below has something to put back.
        Json::Value swapped = static_cast<Json::ArrayIndex>(cellPos) < target.size() &&
                                      target[static_cast<Json::ArrayIndex>(cellPos)].isObject()
                                  ? target[static_cast<Json::ArrayIndex>(cellPos)]
                                  : vacantSlot(cellDuty, cellPos);
        member["memberDuty"] = cellDuty;
        member["memberPosIndex"] = cellPos;
        target[static_cast<Json::ArrayIndex>(cellPos)] = member;
        // The old address comes from the member's data and is checked like the cell's. Example: A
        // at duty 2, position 3 moves to duty 3, position 0, held by B; B then lands at duty 2,
        // position 3 with its own fields rewritten to match.
        if (isDuty(oldDuty) && oldPos >= 0 && oldPos < kMostSlots) {
            swapped["memberDuty"] = oldDuty;
            swapped["memberPosIndex"] = oldPos;
            slotsOf(memberSlots, oldDuty)[static_cast<Json::ArrayIndex>(oldPos)] = swapped;
        }
    }
    if (!coalitionInfo.isObject()) coalitionInfo = Json::Value(Json::objectValue);
    // The first slot of each of the two top duties supplies the names in the record. They are
    // refreshed after either branch, and getCivilianCnt relies on the vice master's name being
    // empty when there is none.
    const Json::Value& master = kt::json::element(kt::json::element(memberSlots, kDutyMaster), 0);
    const Json::Value& vice = kt::json::element(kt::json::element(memberSlots, kDutyViceMaster), 0);
    coalitionInfo["factionMaster"] = stringAt(master, "memberName");
    coalitionInfo["factionViceMaster"] = stringAt(vice, "memberName");
}

int ReturnCoalitionData::getCivilianCnt() const {
    // The 1 is the master. With 30 members, a vice master, 2 captains and 4 vice captains the
    // result is 30 - 1 - 1 - 2 - 4 = 22. The sum runs in 64 bits so that extreme counts cannot
    // overflow before the final conversion.
    int64_t n = static_cast<int64_t>(intAt(coalitionInfo, "factionMemberCnt")) - 1;
    if (!stringAt(coalitionInfo, "factionViceMaster").empty()) --n;
    n -= intAt(coalitionInfo, "factionCaptainCnt");
    n -= intAt(coalitionInfo, "factionViceCaptainCnt");
    return kt::clamped::toInt(n);
}

// ---- tasks -----------------------------------------------------------------------------

int ReturnCoalitionData::getUnionTaskState() const {
    KTStatic* data = KTStatic::shared();
    const Json::Value& tasks = data->table(KTTable::Uniontask);
    const int level = intAt(coalitionInfo, "factionLv");
    // Tasks past the table have no children; the table bounds a level's count.
    const int open =
        std::min(intAt(kt::json::element(data->table(KTTable::Union), kt::clamped::row(level)), "maxTasks"),
                 kt::json::size(tasks));
    if (open <= 0) return 0;
    const int64_t now = ReturnBaseData::instance()->getCurrentServerTime();
    const Json::Value& cooldowns = kt::json::member(taskBoard, "cdList");
    bool nothingAvailable = true;
    bool noneCooling = true;
    // Tasks count from 1, as in the "pid_" keys, but their children from 0; cooldown entries use
    // the same numbering.
    for (int task = 1; task <= open; ++task) {
        const Json::Value& children =
            kt::json::member(kt::json::member(tasks, "pid_" + std::to_string(task)), "taskData");
        for (int child = 0; child < kt::json::size(children); ++child) {
            const Json::Value& rule = kt::json::element(children, child);
            bool executed = false;
            for (const Json::Value& cd : cooldowns) {
                if (intAt(cd, "task_index") != task || intAt(cd, "child_index") != child) continue;
                // Set before the count is tested, so a child with its runs used up is not mistaken
                // for one never run, which would count as ready.
                executed = true;
                if (intAt(cd, "times") >= intAt(rule, "executeTimes")) continue;
                // The rule's cd is divided by 1000 to match the timestamps. With a last run at
                // 1000 and a cd of 60000, the difference is 0 at time 1060 and still counts as
                // cooling; at 1061 it is -1 and the child is ready.
                const int64_t remaining =
                    static_cast<int64_t>(intAt(cd, "lastExeTimestamp")) + intAt(rule, "cd") / 1000 - now;
                if (remaining < 0) {
                    nothingAvailable = false;
                } else {
                    noneCooling = false;
                }
            }
            if (!executed) nothingAvailable = false;
        }
    }
    // A cooling child does not clear nothingAvailable, so children that are all cooling or used up
    // give 0. The value 1 needs one ready child and another cooling; 2 means something is ready
    // and nothing is cooling.
    if (nothingAvailable) return 0;
    return noneCooling ? 2 : 1;
}

int ReturnCoalitionData::getCleanTaskPrice() const {
    const Json::Value& prices = kt::json::member(KTStatic::shared()->getConfigJson("union"), "refreshtaskcost");
    const int count = kt::json::size(prices);
    // Also guards the clamp below, whose upper bound would fall under its lower one with no
    // prices.
    if (!prices.isArray() || count == 0) return 0;
    // Refreshes beyond the list keep the last price: with three prices and freshedTimes 7, index 2
    // is used.
    const int n = std::clamp(intAt(taskBoard, "freshedTimes"), 0, count - 1);
    return kt::json::toInt(kt::json::element(prices, n));
}

int ReturnCoalitionData::defPosOfPlayer(int memberId) const {
    for (int i = 0; i < kt::json::size(defenceList); ++i) {
        if (intAt(kt::json::element(defenceList, i), "id") == memberId) return i + 1;
    }
    return 0;
}

// ---- resources -------------------------------------------------------------------------

void ReturnCoalitionData::calculateResLeft(int cost) {
    if (!coalitionInfo.isObject()) coalitionInfo = Json::Value(Json::objectValue);
    const int total = kt::clamped::sub(intAt(coalitionInfo, "factionTotalRes"), cost);
    coalitionInfo["factionTotalRes"] = total;
    // The protected part can never exceed the total: with 1000 in total, 600 protected and a cost
    // of 700, both end at 300.
    coalitionInfo["factionProtectRes"] = std::min(intAt(coalitionInfo, "factionProtectRes"), total);
}

int ReturnCoalitionData::updatePersonalResourceWithDelta(int delta) {
    if (!selfInfo.isObject()) selfInfo = Json::Value(Json::objectValue);
    // Held at 0 from below: 50 with a delta of -80 gives 0. The stored value is returned, so a
    // caller sees the result after the floor.
    const int value = std::max(kt::clamped::add(intAt(selfInfo, "personalRes"), delta), 0);
    selfInfo["personalRes"] = value;
    return value;
}

// Takes the new amount itself, not a change, and stores it as given.
void ReturnCoalitionData::countryWarChangePersonalRes(int value) {
    if (!selfInfo.isObject()) selfInfo = Json::Value(Json::objectValue);
    selfInfo["personalRes"] = value;
}
