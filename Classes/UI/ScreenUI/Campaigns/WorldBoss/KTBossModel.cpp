/*
 * Fills the world boss's numbers from the configuration, from two static tables and from the
 * replies' streams. loadFixedPart has to run before init, which adds the configured wait to the
 * player's death time. The three replies that carry a leaderboard share one parser, which works on
 * local rows, so a list cut short never replaces the shown one. The two purchase readers pass the
 * spent or remaining currency on to the player's record and to the statistics.
 */
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossModel.h"

#include <json/json.h>

#include <cmath>
#include <limits>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;
using kt::json::toInt;

void KTBossModel::loadFixedPart() {
    KTStatic* st = KTStatic::shared();
    const Json::Value& cfg = st->getConfigJson("worldBoss");
    buffMaxTime = intAt(cfg, "BuffMaxTime");
    // The two prices sit at different places of their arrays: the silver one is entry 1, the gold
    // one entry 0.
    silverBuffPrice = toInt(element(member(cfg, "silverBuffPrice"), 1));
    goldBuffPrice = toInt(element(member(cfg, "goldBuffPrice"), 0));
    revivePrice = intAt(cfg, "revivePrice");
    // Whole seconds from the configured thousandths, the fraction dropped: 30500 gives 30. The
    // reply's times are in seconds too, so init can add the two.
    diedTime = intAt(cfg, "diedTime") / 1000;

    std::vector<ExchangeItem> offer;
    const Json::Value& change = st->table(KTTable::Worldbosschange);
    for (int i = 0; i < kt::json::size(change); ++i) {
        const Json::Value& row = element(change, i);
        offer.push_back({intAt(row, "index"), intAt(row, "count"), intAt(row, "cost")});
    }
    setExchangeItems(std::move(offer));

    const Json::Value& gear = element(member(cfg, "gear"), 1);
    // Both columns share one row order: the killing blow, no rank, three gear values, then the
    // reward table. The losing column holds 0 for the killing blow so that an index means the same
    // row in both.
    winCredits = {intAt(cfg, "killBossScore"), intAt(cfg, "noRankScoreWin")};
    loseCredits = {0, intAt(cfg, "noRankScoreLose")};
    for (int k = 0; k < 3; ++k) {
        winCredits.push_back(toInt(element(gear, k)));
        loseCredits.push_back(toInt(element(gear, k)));
    }
    const Json::Value& reward = st->table(KTTable::Worldbossreward);
    for (int i = 0; i < kt::json::size(reward); ++i) {
        const int c = intAt(element(reward, i), "credit");
        winCredits.push_back(c);
        loseCredits.push_back(c);
    }
}

bool KTBossModel::readLeaderBoard(TMInputStream* s, std::vector<LeaderBoardItem>& rows, std::string& killer) {
    rows.clear();
    killer.clear();
    // n counts the strings and the ints together. The loop ends when the bytes do, so a
    // huge n costs no more than the reply's length.
    const int n = s->readInt();
    // An entry is one string and one int, so a count of 6 means three entries. A zero or negative
    // count gives an empty list, which is still a good read.
    const int entries = n > 0 ? n / 2 : 0;
    for (int i = 0; i < entries && !s->isOverrun(); ++i) {
        LeaderBoardItem item;
        item.name = s->readString();
        item.damage = s->readInt();
        if (s->isOverrun()) break;
        // The killer's entry is recognised by its damage alone and goes to killer instead of the
        // rows. Its name is cut at the separator, or taken whole when there is none.
        if (item.damage == kKillerDamage) {
            const auto cut = item.name.find(kKillerSeparator);
            killer = cut == std::string::npos ? item.name : item.name.substr(0, cut);
        } else {
            rows.push_back(std::move(item));
        }
    }
    return !s->isOverrun();
}

bool KTBossModel::init(TMInputStream* s) {
    int v[11];
    // The order of these eleven ints is the reply's own; the list and then the result follow.
    // Members are set only after the last overrun check.
    for (int& x : v) x = s->readInt();
    std::vector<LeaderBoardItem> rows;
    std::string killer;
    if (!readLeaderBoard(s, rows, killer)) return false;
    const int res = s->readInt();
    if (s->isOverrun()) return false;
    credit = v[0];
    bossHeroId = v[1];
    bossType = v[2];
    creditBonusLevel = v[3];
    startTime = v[4];
    endTime = v[5];
    bossHp = v[6];
    myDamage = v[7];
    // The death time plus the wait; a past time means the player may attack now.
    const int64_t revive = static_cast<int64_t>(v[8]) + diedTime;
    // The sum is made in 64 bits and capped, so a death time near the int limit stays in the far
    // future instead of wrapping to a past time, which would read as alive.
    reviveTime = static_cast<int>(std::min<int64_t>(revive, std::numeric_limits<int>::max()));
    buffPercent = v[9];
    buffTimes = v[10];
    setLeaderBoardItems(std::move(rows));
    setLastBeatPlayerName(std::move(killer));
    result = res;
    return true;
}

bool KTBossModel::updateBuffer(TMInputStream* s) {
    const int silver = s->readInt();
    const int gold = s->readInt();
    const int percent = s->readInt();
    const int times = s->readInt();
    if (s->isOverrun()) return false;
    Json::Value delta(Json::objectValue);
    delta["silver"] = silver;
    delta["gold"] = gold;
    ReturnBaseData::instance()->updatePlayer(delta, false);
    KTStatic::statisticsGold("世界Boss能力强化", static_cast<float>(gold), 1);
    buffPercent = percent;
    buffTimes = times;
    return true;
}

bool KTBossModel::updateRebirthTime(TMInputStream* s) {
    const int gold = s->readInt();
    if (s->isOverrun()) return false;
    Json::Value delta(Json::objectValue);
    delta["gold"] = gold;
    ReturnBaseData::instance()->updatePlayer(delta, false);
    KTStatic::statisticsGold("世界Boss复活", static_cast<float>(gold), 1);
    // Zero is a past time, so the player may attack at once.
    reviveTime = 0;
    return true;
}

bool KTBossModel::updateMonsterValue(TMInputStream* s) {
    const int hp = s->readInt();
    if (s->isOverrun()) return false;
    // Compared before the old HP is overwritten: 500 followed by 480 sets the flag, a second 480
    // clears it.
    bossHpChanged = hp != bossHp;
    bossHp = hp;
    return true;
}

bool KTBossModel::updateLeaderBoard(TMInputStream* s) {
    std::vector<LeaderBoardItem> rows;
    std::string killer;
    if (!readLeaderBoard(s, rows, killer)) return false;
    setLeaderBoardItems(std::move(rows));
    setLastBeatPlayerName(std::move(killer));
    return true;
}

bool KTBossModel::exchangeItem(TMInputStream* s) {
    const int newCredit = s->readInt();
    if (s->isOverrun()) return false;
    // What the lists carry is already the player's: the record takes what was read whole.
    ReturnBaseData* record = ReturnBaseData::instance();
    record->appendKeltoData(s);
    record->appendItemData(s);
    // The stream order is credit, then the two lists, so the lists can only be read after the
    // credit.
    credit = newCredit;
    return !s->isOverrun();
}

bool KTBossModel::activityResult(TMInputStream* s) {
    // Here the result comes before the list, while in init it comes after it.
    const int res = s->readInt();
    std::vector<LeaderBoardItem> rows;
    std::string killer;
    if (s->isOverrun() || !readLeaderBoard(s, rows, killer)) return false;
    result = res;
    setLeaderBoardItems(std::move(rows));
    setLastBeatPlayerName(std::move(killer));
    return true;
}

int KTBossModel::getCreditValue(int base) const {
    // The floor is taken and the limits are tested in double, because casting a value outside int
    // is undefined. Base 105 at level 3 gives 136.5 and so 136.
    const double v = std::floor(base * (creditBonusLevel * 0.1 + 1.0));
    if (!(v < static_cast<double>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
    if (!(v > static_cast<double>(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
