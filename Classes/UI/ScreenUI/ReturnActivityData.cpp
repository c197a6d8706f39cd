/*
 * Keeps the activity flags and the festival state as JSON and turns a festival draw into player
 * gains and a reward display. The flag and status readers parse into locals and commit once the
 * stream proves whole. The draw reader commits in stages, money, then goods, then festival state,
 * so a cut late in the reply keeps what was applied before it. festivalState, written by both
 * festival readers, also feeds the countdown to the next free draw.
 */
#include "Classes/UI/ScreenUI/ReturnActivityData.h"

#include <cstdint>
#include <vector>

#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace {

// A ranking row: an unused int, the user id, the name and the score.
constexpr unsigned int kRankRowMinBytes = 16;

void readFestivalTimes(TMInputStream* s, Json::Value& state) {
    // Both festival replies carry these five ints in this order, so a change here affects both
    // readers.
    for (const char* key : {"start_time", "end_time", "last_free_time", "my_score", "my_remain_score"}) {
        state[key] = s->readInt();
    }
}

// The ranking rows, best first; no "rank" member when there are none.
void readFestivalRanking(TMInputStream* s, Json::Value& state) {
    const unsigned int m = s->readCount(kRankRowMinBytes);
    for (unsigned int i = 0; i < m && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value row(Json::objectValue);
        row["user_id"] = s->readInt();
        row["user_name"] = s->readString();
        row["user_score"] = s->readInt();
        // Checked after the row's reads, so a half-read row is not added. The first append turns
        // the missing member into an array.
        if (!s->isOverrun()) state["rank"].append(row);
    }
}

}  // namespace

void ReturnActivityData::returnActivityData(TMInputStream* s) {
    if (!s) return;
    const unsigned int n = s->readCount(4);
    std::vector<int> flags(n);
    for (int& f : flags) f = s->readInt();
    // A list cut short is not the server's list: the flags stay as they were.
    if (s->isOverrun()) return;
    activityFlags = Json::Value(Json::arrayValue);
    for (int f : flags) activityFlags.append(f);
}

bool ReturnActivityData::disableActivity(int index) {
    if (index < 0 || index >= kt::json::size(activityFlags) || !activityFlags.isArray()) return false;
    // The entry is zeroed, not removed, so later indexes keep their meaning: [1, 0, 1] with index
    // 2 becomes [1, 0, 0].
    activityFlags[static_cast<Json::ArrayIndex>(index)] = 0;
    return true;
}

bool ReturnActivityData::isActivityOn(unsigned int index) const {
    // A negative int passed in converts to a huge unsigned value and fails the bound check.
    if (!activityFlags.isArray() || index >= activityFlags.size()) return false;
    return kt::json::toInt(activityFlags[static_cast<Json::ArrayIndex>(index)]) != 0;
}

void ReturnActivityData::returnRecruitingFestivalData(TMInputStream* s) {
    if (!s) return;
    Json::Value state(Json::objectValue);
    s->readInt();
    readFestivalTimes(s, state);
    s->readInt();
    const int bestIsItem = s->readInt();
    const int bestId = s->readInt();
    readFestivalRanking(s, state);
    // A status cut short leaves the last whole one in place.
    if (s->isOverrun()) return;
    festivalState = state;
    bestRewardKind = bestIsItem == 0 ? 2 : 4;
    bestRewardId = bestId;
}

void ReturnActivityData::returnRecruitingFestivalChouQu(TMInputStream* s) {
    if (!s) return;
    ReturnBaseData* record = ReturnBaseData::instance();
    Json::Value money(Json::objectValue);
    s->readInt();
    money["get_silver"] = s->readInt();
    money["silver"] = s->readInt();
    money["get_gold"] = s->readInt();
    money["gold"] = s->readInt();
    // Cut inside the amounts: applying them would zero the player's money.
    if (s->isOverrun()) return;
    const int gold = kt::json::intAt(money, "gold");
    KTStatic::statisticsGold("忍之屋抽取", static_cast<float>(gold), 1);
    record->updatePlayer(money, false);

    // Both calls take their part from the same stream, so their order has to match the reply, and
    // the festival state can be read only after them.
    const Json::Value cards = record->appendKeltoData(s);
    const Json::Value items = record->appendItemData(s);
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);

    Json::Value state(Json::objectValue);
    s->readInt();
    readFestivalTimes(s, state);
    readFestivalRanking(s, state);
    // A cut here drops the new state alone; the gains are still shown. The best reward is not read
    // from this reply, so it stays as the last status set it.
    if (!s->isOverrun()) festivalState = state;

    auto* rewards = new std::vector<KTReward>();
    for (const Json::Value& card : cards) {
        const int index = kt::json::intAt(card, "card_index");
        rewards->push_back({KTStatic::getCardType(index), index, 1, 0});
    }
    for (const Json::Value& item : items) {
        const int index = kt::json::intAt(item, "props_index");
        // The display gets the amount added by this draw, not the player's new total.
        rewards->push_back({KTStatic::getCardType(index), index, kt::json::intAt(item, "props_count_added"), 0});
    }
    // Nothing gained, nothing to show.
    if (rewards->empty()) {
        delete rewards;
        return;
    }
    KTRewardLayer* display = KTRewardLayer::createWithRewards(rewards);
    ScreenUI* hub = ScreenUI::instance();
    if (display && hub) hub->addGameLayerChild(display);
}

int ReturnActivityData::getRemainSecondsForFree() const {
    // Dividing by 1000 gives seconds. With freeTime 7,200,000 the period is 7200: 1800 seconds
    // after the last free draw 5400 remain, and at 7200 the result is 0. The 64-bit types keep the
    // subtraction below from overflowing.
    const int64_t period = kt::json::intAt(KTStatic::shared()->getConfigJson("hrHoliday"), "freeTime") / 1000;
    const int64_t elapsed = static_cast<int64_t>(ReturnBaseData::instance()->getCurrentServerTime()) -
                            kt::json::intAt(festivalState, "last_free_time");
    return elapsed >= 0 && elapsed < period ? static_cast<int>(period - elapsed) : 0;
}
