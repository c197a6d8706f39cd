/*
 * Checks that what the client holds after an activity answer matches the answer the server built.
 * Each check walks the built answer from front to back, one int or string at a time, beside the
 * client's JSON or record, and reports each pair through the walker. The reads are positional, so
 * a skipped or extra one shifts the values after it. The bag check also needs a snapshot from
 * bagCounts, taken before the answer arrives.
 */
#include "host/services/walks/ActivitySteps.h"

#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "host/services/walks/RowSteps.h"

namespace kt::walks {

void expectLadderAsBuilt(Walker& w) {
    Built rn = w.built("rn");
    if (rn.empty()) return;
    const Json::Value& held = ReturnMonthRachargeData::shared()->rewardsJson;
    const Json::Value& days = kt::json::member(held, "rewardsList");
    const int n = rn.i32();
    w.expect("the ladder's days (\"rn\")", kt::json::size(days), n);
    // Stops at the shorter of the two lists, or once the reader fails, so no day is looked up past
    // the client's list; the count check above has already reported a difference in length.
    for (int i = 0; i < n && i < kt::json::size(days) && rn.ok(); ++i) {
        const Json::Value& day = kt::json::element(days, i);
        const std::string which = "the ladder's day " + std::to_string(i + 1) + " ";
        rn.skip(1);
        w.expect(which + "silver", kt::json::intAt(day, "silver"), rn.i32());
        w.expect(which + "gold", kt::json::intAt(day, "gold"), rn.i32());
        // Each of the day's cards, items and gems: the last one is what the day keeps.
        for (const char* kind : {"card", "item", "gem"}) {
            // Both start at zero for each kind, so a day without cards is expected to hold index 0
            // and count 0. With two cards read as (11, 1) and (12, 3), the day must hold
            // card_index 12 and card_count 3.
            const int things = rn.i32();
            int index = 0, count = 0;
            for (int k = 0; k < things && rn.ok(); ++k) {
                rn.skip(1);
                index = rn.i32();
                count = rn.i32();
            }
            w.expect(which + kind, kt::json::intAt(day, (std::string(kind) + "_index").c_str()), index);
            w.expect(which + kind + " count", kt::json::intAt(day, (std::string(kind) + "_count").c_str()), count);
        }
    }
    // The claims follow the last day as a count and that many ints, and the days reached come
    // after them, so the claims must be read through before the final check.
    const int claimed = rn.i32();
    const Json::Value& receives = kt::json::member(held, "receives");
    w.expect("the ladder's claimed days", kt::json::size(receives), claimed);
    for (int i = 0; i < claimed && i < kt::json::size(receives); ++i)
        w.expect("the ladder's claim " + std::to_string(i + 1), kt::json::toInt(kt::json::element(receives, i)),
                 rn.i32());
    w.expect("the ladder's days reached", kt::json::intAt(held, "rdays"), rn.i32());
}

// Returns a copy, so the counts stay as they were when the bag changes later; that is what lets
// expectThingsAdded use them as its starting point.
std::map<int, int> bagCounts() {
    std::map<int, int> counts;
    for (const Json::Value& entry : kt::json::member(ReturnBaseData::instance()->readBaseDataJson(), "propsListJson"))
        counts[kt::json::intAt(entry, "props_index")] = kt::json::intAt(entry, "props_count");
    return counts;
}

void expectThingsAdded(Walker& w, Built& b, const std::map<int, int>& before, const std::string& what) {
    std::map<int, int> added;
    const int n = b.i32();
    for (int i = 0; i < n && b.ok(); ++i) {
        b.skip(2);
        const int thing = b.i32();
        // Sums the counts, because an answer may name one thing in several entries and the bag is
        // compared by its total. The id is read in its own statement first, as it comes before the
        // count.
        added[thing] += b.i32();
        // A nonzero flag is followed by the number of slots and then the slots: 1, 3 and three
        // slots take five ints, while a lone 0 takes one. Without this skip the next entry would
        // start among the slots.
        if (b.i32() != 0) b.skip(b.i32());
    }
    for (const auto& [thing, count] : added) {
        const auto was = before.find(thing);
        // A thing missing from the snapshot starts at 0. If the bag had 10 and the answer adds 2
        // and then 3, it must now show 15.
        w.expect(what + ": thing " + std::to_string(thing) + " in the bag",
                 ReturnBaseData::instance()->getItemCount(thing), (was == before.end() ? 0 : was->second) + count);
    }
}

void expectFestivalAsBuilt(Walker& w, Built& b, const std::string& code) {
    const Json::Value& state = ReturnActivityData::shared()->festivalState;
    for (const char* key : {"start_time", "end_time", "last_free_time", "my_score", "my_remain_score"})
        w.expect("the festival's " + std::string(key) + " (\"" + code + "\")", kt::json::intAt(state, key), b.i32());
    // These ints sit between the times and the ranking in an "aa" answer only, so they must be
    // consumed here for the ranking to be read from its start. A flag of 0 stands for kind 2, any
    // other value for kind 4.
    if (code == "aa") {
        b.skip(1);
        const int bestIsItem = b.i32();
        w.expect("the festival's best reward", ReturnActivityData::shared()->bestRewardKind, bestIsItem == 0 ? 2 : 4);
        w.expect("the festival's best reward's id", ReturnActivityData::shared()->bestRewardId, b.i32());
    }
    expectRowsAsBuilt(w, "the festival's ranking", kt::json::member(state, "rank"), b, 1,
                      {{"user_id"}, {"user_name", true}, {"user_score"}});
}

void expectHandbookAsBuilt(Walker& w) {
    Built uc = w.built("uc");
    const ReturnBaseData* record = ReturnBaseData::instance();
    // The order is the order of the lists in the answer, so it can't be rearranged freely. The
    // pointers refer to the live record and copy nothing.
    const std::pair<const char*, const std::vector<int>*> lists[] = {{"heroes", &record->gotCardIds},
                                                                     {"weapons", &record->gotWeaponIds},
                                                                     {"armours", &record->gotArmorIds},
                                                                     {"treasures", &record->gotCowryIds}};
    for (const auto& [what, held] : lists) {
        const int n = uc.i32();
        w.expect(std::string("the handbook's got ") + what + " (\"uc\")", static_cast<int64_t>(held->size()), n);
        // Runs to the answer's count even when the client's list is shorter, so the reader ends
        // where the next list begins. With 2 ids held and 3 sent, the third is compared as 0
        // instead of being read past the vector's end.
        for (int i = 0; i < n && uc.ok(); ++i) {
            const int id = uc.i32();
            w.expect(std::string("the handbook's got ") + what + " " + std::to_string(i + 1),
                     i < static_cast<int>(held->size()) ? (*held)[static_cast<size_t>(i)] : 0, id);
        }
    }
}

void expectInvitationsAsBuilt(Walker& w) {
    Built yj = w.built("yj");
    if (yj.empty()) return;
    const Json::Value& held = ReturnArenaData::shared()->inviteMessages;
    const int n = yj.i32();
    w.expect("the arena invitations (\"yj\")", kt::json::size(held), n);
    // Can stop at the shorter list, since nothing is read from the answer after the invitations.
    for (int i = 0; i < n && i < kt::json::size(held) && yj.ok(); ++i) {
        const Json::Value& m = kt::json::element(held, i);
        yj.skip(1);
        w.expect("the invitation's team", kt::json::intAt(m, "inviteTeamId"), yj.i32());
        w.expect("the invitation's team name", kt::json::stringAt(m, "inviteTeamName"), yj.str());
    }
}

}  // namespace kt::walks
