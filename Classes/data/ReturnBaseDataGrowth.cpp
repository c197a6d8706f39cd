// Levels and values of the growth features that a card stores only as experience (magic
// slots, cell strength, body art), the handbook counts, the level-gift state and the
// recruiting-house states.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

namespace {

const char* snakeCardKey(int kind) {
    switch (kind) {
    case 1: return "snake_atk";
    case 2: return "snake_def";
    case 3: return "snake_body";
    case 4: return "snake_skilly";
    default: return nullptr;
    }
}

const char* snakeEffectKey(int kind) {
    switch (kind) {
    case 1: return "atk";
    case 2: return "def";
    case 3: return "body";
    case 4: return "skilly";
    default: return nullptr;
    }
}

const Json::Value& bodyArtRows() { return KTStatic::shared()->table(KTTable::Bodyskill); }
const Json::Value& snakeRows() { return KTStatic::shared()->table(KTTable::Snakehome); }

// The snake table's experience by row, read once for each load of the static tables (main
// thread only): every hero the power rule makes asks for two of its levels.
const std::vector<int>& snakeExps() {
    static std::vector<int> exps;
    static uint64_t stamp = 0;
    KTStatic* st = KTStatic::shared();
    if (stamp != st->loadStamp() || exps.empty()) {
        stamp = st->loadStamp();
        const Json::Value& rows = snakeRows();
        const int n = rows.isArray() ? static_cast<int>(rows.size()) : 0;
        exps.clear();
        for (int i = 0; i < n; ++i) exps.push_back(intAt(element(rows, i), "exp"));
    }
    return exps;
}

const std::vector<int>* handbookOf(const ReturnBaseData& r, int kind) {
    switch (kind) {
    case 2: return &r.gotCardIds;
    case 0: return &r.gotWeaponIds;
    case 1: return &r.gotArmorIds;
    case 33: return &r.gotCowryIds;
    default: return nullptr;
    }
}

}  // namespace

int ReturnBaseData::getCardMagicLevel(const Json::Value& card) const {
    const Json::Value& slots = member(card, "card_magic");
    int level = 0;
    // A slot the list does not reach counts as open; -99 marks the first locked one.
    while (level < 4) {
        const Json::Value& slot = element(slots, level);
        if (!slot.isNull() && kt::json::toInt(slot) == -99) break;
        ++level;
    }
    return level;
}

int ReturnBaseData::getCardSnakeLevelByType(int useCard, int kind, const Json::Value& card, int baseExp) const {
    long long exp = baseExp;
    bool cardGiven = !card.isNull() && !(card.isNumeric() && kt::json::toInt(card) == 0);
    if (useCard != 0 && cardGiven) {
        if (const char* key = snakeCardKey(kind)) exp += intAt(card, key);
    }
    const std::vector<int>& exps = snakeExps();
    for (size_t i = 0; i < exps.size(); ++i) {
        if (exps[i] > exp) return static_cast<int>(i);
    }
    return static_cast<int>(exps.size());
}

float ReturnBaseData::getCardSnakeEffectByType(int level, int kind) const {
    const char* key = snakeEffectKey(kind);
    if (level < 1 || !key) return 0.f;
    const Json::Value& rows = snakeRows();
    int n = rows.isArray() ? static_cast<int>(rows.size()) : 0;
    level = std::min(level, n);
    if (level < 1) return 0.f;
    return static_cast<float>(kt::json::doubleAt(element(rows, level - 1), key));
}

namespace {

// The body-art table's experience summed row by row: sums[i] is rows 0..i-1. Made once for
// each load of the static tables (main thread only), as the training screens ask for every
// card they show.
const std::vector<long long>& bodyArtSums() {
    static std::vector<long long> sums;
    static uint64_t stamp = 0;
    KTStatic* st = KTStatic::shared();
    if (stamp != st->loadStamp() || sums.empty()) {
        stamp = st->loadStamp();
        const Json::Value& rows = bodyArtRows();
        const int n = rows.isArray() ? static_cast<int>(rows.size()) : 0;
        sums.assign(1, 0);
        sums.reserve(static_cast<size_t>(n) + 1);
        for (int i = 0; i < n; ++i) sums.push_back(sums.back() + intAt(element(rows, i), "exp"));
    }
    return sums;
}

// The sum of the first `rows` rows, `rows` clamped to the table.
int sumOfRows(long long rows) {
    const std::vector<long long>& sums = bodyArtSums();
    const long long n = static_cast<long long>(sums.size()) - 1;
    const long long sum = sums[static_cast<size_t>(std::clamp<long long>(rows, 0, n))];
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

int ReturnBaseData::getBodyArtLevel(int exp) const {
    // Rows may hold any number, so the sums need not rise: the first row whose sum passes.
    const std::vector<long long>& sums = bodyArtSums();
    const int n = static_cast<int>(sums.size()) - 1;
    for (int i = 0; i < n; ++i) {
        if (exp < sums[static_cast<size_t>(i) + 1]) return i;
    }
    return n;
}

int ReturnBaseData::getBodyExp(int level) const { return sumOfRows(static_cast<long long>(level) + 1); }

int ReturnBaseData::getBeforeBodyExp(int level) const { return sumOfRows(level); }

float ReturnBaseData::getTotalBodyArtValue(const Json::Value& card) const {
    KTStatic* st = KTStatic::shared();
    int heroIndex = intAt(card, "card_index");
    float t = st->getCardJsonByFloat(2, heroIndex, "tough");
    float g = st->getCardJsonByFloat(2, heroIndex, "toughGrowth");
    float level = static_cast<float>(intAt(card, "card_level"));
    int artLevel = getBodyArtLevel(intAt(card, "toughExp"));
    float b =
        artLevel == 0 ? 0.f : static_cast<float>(kt::json::doubleAt(element(bodyArtRows(), artLevel - 1), "tough"));
    float s = getCardSnakeEffectByType(getCardSnakeLevelByType(intAt(card, "card_id"), 3, card, 0), 3);
    float value = (g * (level - 1.f) + t) + b;
    return value + s;
}

float ReturnBaseData::getTotalBodyArtValue(int cardId) const {
    Json::Value card = getCardJson(2, cardId);
    return getTotalBodyArtValue(card);
}

int ReturnBaseData::userGotHandbookCount(int kind) const {
    const std::vector<int>* list = handbookOf(*this, kind);
    return list ? static_cast<int>(list->size()) : 0;
}

int ReturnBaseData::allHandbookCount(int kind) const {
    KTStatic* st = KTStatic::shared();
    switch (kind) {
    case 2: return static_cast<int>(st->getCollectHeroIds().size());
    case 0: return static_cast<int>(st->getCollectWeaponIds().size());
    case 1: return static_cast<int>(st->getCollectArmourIds().size());
    case 33: return static_cast<int>(st->getCollectCowryIds().size());
    default: return 0;
    }
}

bool ReturnBaseData::userGot(int index, int kind) const {
    const std::vector<int>* list = handbookOf(*this, kind);
    return list && std::find(list->begin(), list->end(), index) != list->end();
}

bool ReturnBaseData::userNeedGetLevelupRewards(int level) const {
    if (level < 1) return false;
    if (member(KTStatic::shared()->getLevelJson(level - 1), "levelReward").isNull()) return false;
    if (!userLevelupRewardStatus || static_cast<size_t>(level) > userLevelupRewardStatus->length()) return false;
    if (userLevelupRewardStatus->str()[static_cast<size_t>(level - 1)] != '0') return false;
    return getLevel() >= level;
}

int ReturnBaseData::userUngetLevelupRewards() const {
    // Gifts above the player's level are not due yet: the walk ends at that level.
    const int top = std::min(getLevel(), 150);
    int n = 0;
    for (int level = 1; level <= top; ++level) {
        if (userNeedGetLevelupRewards(level)) ++n;
    }
    return n;
}

Json::Value ReturnBaseData::getRecruitingHouseData() const { return member(baseDataJson, "HR_status"); }

void ReturnBaseData::updateHRStatus(const int states[4]) {
    Json::Value& hr = baseDataJson["HR_status"];
    if (!hr.isObject()) hr = Json::Value(Json::objectValue);
    hr["two"] = states[1];
    hr["three"] = states[2];
    hr["four"] = states[3];
}
