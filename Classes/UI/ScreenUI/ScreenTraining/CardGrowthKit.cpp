/*
 * Gives the card-growth screens their shared lookups over two sources: the static tables of
 * KTStatic and the player record of ReturnBaseData. Nothing is cached here, so each call reads the
 * current data. Missing configuration numbers come back as 0 instead of failing, and callers have
 * to treat 0 as "not set".
 */
#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"

#include <algorithm>
#include <array>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "framework/TMUtils.h"

namespace kt::cardgrowth {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

std::string tipText(int tip, const std::vector<std::string>& fills) {
    std::string text = KTStatic::shared()->getTipByID(tip);
    // Without fills the text is returned untouched, markers included.
    return fills.empty() ? text : TMStringFromFormat(text, fills);
}

void toastTip(int tip, const std::vector<std::string>& fills) {
    MyMessageNotice::openMessageNotice(tipText(tip, fills).c_str(), 0);
}

int pictureIdOf(int heroId) {
    const int pid = kt::json::textToInt(member(KTStatic::shared()->getHeroJson(heroId), "pid"));
    return pid != 0 ? pid : heroId;
}

std::string bigFrameOf(int heroId) { return std::to_string(pictureIdOf(heroId)) + "_big.png"; }
std::string bigSheetOf(int heroId) { return "TP/" + bigFrameOf(heroId) + ".plist"; }

int configInt(const char* feature, const char* key) { return intAt(KTStatic::shared()->getConfigJson(feature), key); }

int configElement(const char* feature, const char* key, int i) {
    return kt::json::toInt(element(member(KTStatic::shared()->getConfigJson(feature), key), i));
}

int configElementOrLast(const char* feature, const char* key, int i) {
    const Json::Value& list = member(KTStatic::shared()->getConfigJson(feature), key);
    const int n = kt::json::size(list);
    // In a list of three, index 7 reads element 2. A negative index gives 0, not the first
    // element.
    return n == 0 || i < 0 ? 0 : kt::json::toInt(element(list, std::min(i, n - 1)));
}

double configDouble(const char* feature, const char* key, int i) {
    const Json::Value& v = element(member(KTStatic::shared()->getConfigJson(feature), key), i);
    return v.isNumeric() ? v.asDouble() : 0.0;
}

int heroStar(const Json::Value& card) {
    // The lookup goes by card_index, which names the hero; card_id names the single owned card.
    return KTStatic::shared()->getCardJsonByInt(2, intAt(card, "card_index"), "star");
}

long long starTotal(const Json::Value& card) {
    // Widened before the addition, so a huge starStep cannot overflow an int.
    return static_cast<long long>(heroStar(card)) + intAt(card, "starStep");
}

Json::Value groupsByTen(const std::vector<std::pair<long long, const Json::Value*>>& keyed) {
    std::array<std::vector<const Json::Value*>, 11> slots;
    for (const auto& [key, record] : keyed) {
        // The key becomes an array index below, so this test also keeps the access within the 11
        // slots. Key 10 goes to slot 0 and key 4 to slot 6, which puts the highest group first.
        if (key < 0 || key > 10 || !record) continue;
        slots[static_cast<size_t>(10 - key)].push_back(record);
    }
    Json::Value groups(Json::arrayValue);
    for (std::vector<const Json::Value*>& g : slots) {
        if (g.empty()) continue;
        // Sorting moves pointers only; the records are copied afterwards, already in order.
        ReturnBaseData::sortByIndex(2, g);
        Json::Value& group = groups.append(Json::Value(Json::arrayValue));
        for (const Json::Value* record : g) group.append(*record);
    }
    return groups;
}

const Json::Value& baseRecord() {
    // The cast selects the const accessor, the one that reads without marking the record changed.
    return static_cast<const ReturnBaseData*>(ReturnBaseData::instance())->getBaseDataJson();
}

std::vector<const Json::Value*> ownedCards() {
    std::vector<const Json::Value*> out;
    const Json::Value& cards = member(baseRecord(), "cardListJson");
    if (!cards.isObject() && !cards.isArray()) return out;
    out.reserve(cards.size());
    for (const Json::Value& c : cards) {
        // Entries that are not objects are left out, so the result can be shorter than the stored
        // list.
        if (c.isObject()) out.push_back(&c);
    }
    return out;
}

}  // namespace kt::cardgrowth
