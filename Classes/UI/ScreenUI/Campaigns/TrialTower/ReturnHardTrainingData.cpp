/*
 * Turns the tower's replies into one document, hardTraining, made of a base and a current block,
 * and refreshes the tower screen after storing it. The base block has to be read first: it stores
 * currentMode, which decides how many ints the current block has. The block readers do not look
 * for a cut themselves; returnHardTrainingData does so after both and puts back what standing()
 * saved. The leaderboards are kept apart from the document, as plain rows.
 */
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ScreenHardTraining.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "framework/TMStream.h"

namespace {

using Key = Json::StaticString;

// With this currentMode a current block is a single int.
constexpr int kNoClimb = -1;

}  // namespace

// Also run by clearForLogin, so it resets the settings and the rank but leaves the documents
// alone. openOnReply becomes true here, so a cp that is the first whole reply opens the screen.
bool ReturnHardTrainingData::init() {
    hardTrainingMode = 0;
    hardTrainingMyRank = 0;
    hardTrainingType = 0;
    openOnReply = true;
    skipPlayback = false;
    threeBattle = false;
    return true;
}

void ReturnHardTrainingData::installTowerSource() {
    // Nothing is captured: shared() is asked on each call, so the queries see the document the
    // last reply left.
    KTStatic::setTrialTowerSource([] { return ReturnHardTrainingData::shared()->hardTraining; });
}

// hardTraining is not part of a Standing, as it is assigned only after the reply proved whole.
void ReturnHardTrainingData::restore(const Standing& s) {
    currentMode = s.currentMode;
    hardTrainingMode = s.hardTrainingMode;
    hardTrainingMyRank = s.hardTrainingMyRank;
}

Json::Value ReturnHardTrainingData::hardTrainingBaseData(TMInputStream* s, const char* code) {
    Json::Value base(Json::objectValue);
    s->readInt();
    currentMode = s->readInt();
    base[Key("current_mode")] = currentMode;
    for (const char* key : {"challenged", "best_atk", "best_def", "sweepAtk", "sweepDef"}) base[key] = s->readInt();
    const std::string command = code ? code : "";
    // A "cf" block (the sweep's is read as one) carries no ranking.
    if (command != "cf") {
        // A cf block has 7 ints and the others 9. Reading these two for a cf would eat the start
        // of the current block.
        hardTrainingMode = s->readInt();
        hardTrainingMyRank = s->readInt();
        base[Key("hardTrainingMode")] = hardTrainingMode;
        base[Key("hardTrainingMyRank")] = hardTrainingMyRank;
    }
    base[Key("commandID")] = command;
    return base;
}

Json::Value ReturnHardTrainingData::hardTrainingCurrData(TMInputStream* s) {
    if (currentMode == kNoClimb) {
        s->readInt();
        return Json::Value();
    }
    Json::Value current(Json::objectValue);
    s->readInt();
    current[Key("mode")] = s->readInt();
    current[Key("step")] = s->readInt();
    current[Key("hero_limit")] = s->readInt();
    const unsigned int groups = s->readCount(12);
    Json::Value& group = current[Key("group")];
    group = Json::Value(Json::arrayValue);
    for (unsigned int i = 0; i < groups && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value entry(Json::objectValue);
        entry[Key("index")] = s->readInt();
        entry[Key("inNum")] = s->readInt();
        group.append(entry);
    }
    for (const char* key :
         {"leader_killed", "buff_need_buying", "buff_bought", "used_stars", "total_stars", "is_all_stars"}) {
        current[key] = s->readInt();
    }
    // Exactly six bonuses and five offers, whatever the count before them says.
    s->readInt();
    const char* six[] = {"0", "1", "2", "3", "4", "5"};
    for (const char* k : six) current[Key("buff_got")][k] = s->readInt();
    s->readInt();
    // The keys run from 0 without a gap, which get_new_buff_on_sale counts on when it walks them
    // by size.
    for (int k = 0; k < 5; ++k) current[Key("buff_on_sale")][six[k]] = s->readInt();
    current[Key("last_day_best")] = s->readInt();
    return current;
}

// Three ints make an entry, the first of them skipped. The list itself does not tell a cut, so the
// caller has to ask the stream.
Json::Value ReturnHardTrainingData::readThreeBattleStars(TMInputStream* s) {
    Json::Value stars(Json::arrayValue);
    const unsigned int n = s->readCount(12);
    for (unsigned int i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value entry(Json::objectValue);
        entry[Key("level")] = s->readInt();
        entry[Key("star")] = s->readInt();
        stars.append(entry);
    }
    return stars;
}

void ReturnHardTrainingData::initThreeBattleStarJson(TMInputStream* s) { threeBattleStars = readThreeBattleStars(s); }

bool ReturnHardTrainingData::returnHardTrainingData(TMInputStream* s, const char* code) {
    const std::string command = code ? code : "";
    const Standing before = standing();
    Json::Value document(Json::objectValue);
    // The base block first: its mode decides the layout of the current block.
    document[Key("base")] = hardTrainingBaseData(s, command.c_str());
    document[Key("current")] = hardTrainingCurrData(s);
    if (s->isOverrun()) {
        restore(before);
        return false;
    }
    // Stored before the screen is built, so what the page reads from this model is already the new
    // document.
    hardTraining = document;
    if (command == "cp") {
        ScreenHardTraining* screen = ScreenHardTraining::instance();
        screen->initScreenHardTraining(0);
        if (openOnReply) {
            if (ScreenUI* hub = ScreenUI::existing(); hub && !screen->getParent()) hub->addScreenUiChild(screen);
            TutorialManager::shared()->currentStateDone();
        }
    } else if (command == "cc" || command == "cf") {
        ScreenHardTraining::instance()->initScreenHardTraining(2);
    }
    // Any whole reply clears the flag, whatever its code, while a cut one has returned earlier and
    // leaves it set.
    openOnReply = false;
    return true;
}

bool ReturnHardTrainingData::returnHardTraningRankData(TMInputStream* s) {
    std::vector<RankList> lists;
    // A list is at least its count; a row at least seven ints (an empty name).
    const unsigned int count = s->readCount(4);
    lists.reserve(count);
    for (unsigned int l = 0; l < count && !s->isOverrun(); ++l) {
        RankList& rows = lists.emplace_back();
        const unsigned int n = s->readCount(28);
        rows.reserve(n);
        for (unsigned int i = 0; i < n && !s->isOverrun(); ++i) {
            s->readInt();
            RankRow row;
            row.userId = s->readInt();
            row.userName = s->readString();
            row.userLevel = s->readInt();
            row.userStairs = s->readInt();
            row.userStars = s->readInt();
            row.userOnboardTimes = s->readInt();
            if (!s->isOverrun()) rows.push_back(std::move(row));
        }
    }
    if (s->isOverrun()) return false;
    rankData = std::move(lists);
    return true;
}

// Offers of 0, 2, 0, 1, 0 under the keys 0 to 4 give two entries: type [2] with id [1], then type
// [1] with id [3].
Json::Value ReturnHardTrainingData::get_new_buff_on_sale() const {
    Json::Value list(Json::arrayValue);
    const Json::Value& sale = kt::json::member(kt::json::member(hardTraining, "current"), "buff_on_sale");
    if (!sale.isObject()) return list;
    for (int k = 0; k < static_cast<int>(sale.size()); ++k) {
        const int level = kt::json::intAt(sale, std::to_string(k).c_str());
        if (level == 0) continue;
        Json::Value entry(Json::objectValue);
        entry[Key("type")].append(level);
        entry[Key("id")].append(k);
        list.append(entry);
    }
    return list;
}

// Adds to the count and does not replace it: 5 used and 3 given make 8. The sum is taken in long
// long and held within int, so INT_MAX plus 1 stays INT_MAX.
void ReturnHardTrainingData::set_used_stars(int stars) {
    if (!hardTraining.isObject() || !hardTraining["current"].isObject()) return;
    Json::Value& current = hardTraining[Key("current")];
    const long long sum = static_cast<long long>(kt::json::intAt(current, "used_stars")) + stars;
    current[Key("used_stars")] = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

bool ReturnHardTrainingData::getIsThrough() const {
    // Only a cx document may answer true: after a cp without a climb the current block is null as
    // well, and the tower would pass as cleared.
    if (kt::json::stringAt(kt::json::member(hardTraining, "base"), "commandID") != "cx") return false;
    const Json::Value& groups = kt::json::member(kt::json::member(hardTraining, "current"), "group");
    return groups.isNull() || (groups.isArray() && groups.empty());
}
