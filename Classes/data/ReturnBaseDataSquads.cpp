// Who sits where in the current squad, free copies of owned things, equipment lists, the
// love-room seat move, fight-team clean-up and the display order of owned lists.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/data/KTDisplayOrder.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTRecordShell.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

namespace {

// Each entry carries one position field per squad, so it can stand in a different place in each:
// posKey("card_pos", 2) names the field "card_pos2".
std::string posKey(const char* prefix, int group) { return prefix + std::to_string(group); }

// Free means position 0 in all six squads, not just the current one: a copy with card_pos0 = 0 and
// card_pos3 = 2 is in use. setTeamHero accepts the same squads, 0 to 5, so a change in their
// number has to be made in both places.
bool isFree(const Json::Value& entry, const char* prefix) {
    for (int g = 0; g < 6; ++g) {
        if (intAt(entry, posKey(prefix, g).c_str()) != 0) return false;
    }
    return true;
}

bool isEquipmentType(int type) { return type == 0 || type == 1 || type == 33; }

const Json::Value& cardsOf(const Json::Value& record) { return member(record, "cardListJson"); }
const Json::Value& propsOf(const Json::Value& record) { return member(record, "propsListJson"); }

}  // namespace

// ---- placement --------------------------------------------------------------------------

bool ReturnBaseData::isHaveCardOnSlot(int kind, int slot) const {
    const int g = getCurrentSquad();
    if (isEquipmentType(kind)) {
        const std::string key = posKey("props_pos", g);
        const Json::Value& props = propsOf(baseDataJson);
        if (!props.isObject()) return false;
        for (const Json::Value& piece : props) {
            // Type 0 is a real equipment type, so presence is tested before the value: an entry
            // without props_type must not pass for type 0.
            if (kt::json::has(piece, "props_type") && intAt(piece, "props_type") == kind &&
                intAt(piece, key.c_str()) == slot)
                return true;
        }
        return false;
    }
    if (kind == 2) {
        const std::string key = posKey("card_pos", g);
        const Json::Value& cards = cardsOf(baseDataJson);
        if (!cards.isObject()) return false;
        for (const Json::Value& card : cards) {
            if (intAt(card, key.c_str()) == slot) return true;
        }
    }
    return false;
}

// Counts positions 1 to 99. A card at 0 isn't placed, and positions from 101 up are the love-room
// seats that getTeamHero collects, so neither adds to the number.
int ReturnBaseData::getCurrentOnSlotHeros() const {
    const std::string key = posKey("card_pos", getCurrentSquad());
    const Json::Value& cards = cardsOf(baseDataJson);
    int n = 0;
    if (!cards.isObject()) return 0;
    for (const Json::Value& card : cards) {
        int p = intAt(card, key.c_str());
        if (p > 0 && p < 100) ++n;
    }
    return n;
}

// Gives the card_id of the first card found at the slot, or -1 when there is none. The slot should
// be above 0, because 0 is the position of cards outside the squad and the first of them would
// match.
int ReturnBaseData::getHeroOnSlot(int slot) const {
    const std::string key = posKey("card_pos", getCurrentSquad());
    const Json::Value& cards = cardsOf(baseDataJson);
    if (!cards.isObject()) return -1;
    for (const Json::Value& card : cards) {
        if (intAt(card, key.c_str()) == slot) return intAt(card, "card_id");
    }
    return -1;
}

Json::Value ReturnBaseData::getFirstMonster() const {
    KTStatic* st = KTStatic::shared();
    const Json::Value& house = st->getBuildingJson(92010);
    long long base = 0;
    // The last row of the building table supplies base. Without rows base stays 0, which leaves
    // just the extra positions from 101 up.
    if (house.isArray() && house.size() > 0)
        base = kt::json::toInt(element(member(house[house.size() - 1], "effect"), 0));
    const long long total = base + intAt(st->getConfigJson("pet"), "extraSlots");

    // Slots are tried in turn j = 1 .. base + extra, slot j being position j up to base and
    // position j - base + 100 after it: the pet whose position is reached first wins.
    const Json::Value& pets = member(baseDataJson, "monsterListJson");
    // The stored count may disagree with the list, so it is held between 0 and the list's real
    // size before it is used for indexing.
    const int n =
        pets.isArray() ? std::clamp(intAt(baseDataJson, "monsterListNum"), 0, static_cast<int>(pets.size())) : 0;
    const std::string key = posKey("monster_pos", getCurrentSquad());
    long long bestTurn = INT64_MAX;
    int best = -1;
    for (int i = 0; i < n; ++i) {
        long long p = intAt(pets[i], key.c_str());
        long long turn = INT64_MAX;
        if (p >= 1 && p <= total && p <= base) turn = p;
        // With base 3 and 2 extra slots, total is 5: position 2 has turn 2, and position 101 has
        // turn 101 - 100 + 3 = 4. Position 103 would be turn 6, past total, so it keeps INT64_MAX
        // and can't be chosen. When two pets share a turn, the earlier entry stays.
        long long extraTurn = p - 100 + base;
        if (extraTurn > base && extraTurn >= 1 && extraTurn <= total) turn = std::min(turn, extraTurn);
        if (turn < bestTurn) {
            bestTurn = turn;
            best = i;
        }
    }
    return best < 0 ? Json::Value() : pets[best];
}

std::vector<KTSquadIndex::Card> ReturnBaseData::placedCards(int group) const {
    return squadIndex().cards(baseDataJson, posKey("card_pos", group));
}

Json::Value ReturnBaseData::getTeamHero(int group) const {
    Json::Value out(Json::arrayValue);
    if (!cardsOf(baseDataJson).isObject()) return out;
    // The squad index has the placed cards already: the love room asks on every redraw.
    for (const KTSquadIndex::Card& c : squadIndex().cards(baseDataJson, posKey("card_pos", group))) {
        // Positions above 100 are love-room seats: setTeamHero stores seat index 0 as 101. Entries
        // are appended as copies, so changing the result leaves the record alone.
        if (c.position > 100) out.append(*c.entry);
    }
    return out;
}

// Team 0 reads squad 2 and any other value reads squad 3. The loop stops at the first placed card,
// so the array holds one card at most and is empty when the team has none.
Json::Value ReturnBaseData::getFightTeamHero(int team) const {
    Json::Value out(Json::arrayValue);
    const char* key = team == 0 ? "card_pos2" : "card_pos3";
    const Json::Value& cards = cardsOf(baseDataJson);
    if (!cards.isObject()) return out;
    for (const Json::Value& card : cards) {
        if (intAt(card, key) > 0) {
            out.append(card);
            break;
        }
    }
    return out;
}

// The card's card_index picks the hero row. A mark above 0 gives 2 whatever the style; otherwise a
// style of 10 or more, or exactly -1, gives 1, and the rest give 0.
int ReturnBaseData::getCardQuality(int cardId) const {
    const Json::Value& hero = KTStatic::shared()->getHeroJson(getCardData(2, "card_id", cardId, "card_index"));
    if (intAt(hero, "mark") > 0) return 2;
    int style = intAt(hero, "style");
    return (style > 9 || style == -1) ? 1 : 0;
}

int ReturnBaseData::getCardSnakeExpByTpe(int cardId, int kind) const {
    static const char* const keys[] = {"snake_atk", "snake_def", "snake_body", "snake_skilly"};
    // Kinds start at 1 and the array at 0, so kind 3 reads keys[2], "snake_body". The range test
    // has to come before the lookup, or the index would leave the array.
    if (kind < 1 || kind > 4) return 0;
    return getCardData(2, "card_id", cardId, keys[kind - 1]);
}

// ---- free copies ---------------------------------------------------------------------------

int ReturnBaseData::getNotAttendHeroCardCount(int heroIndex) const {
    const Json::Value& cards = cardsOf(baseDataJson);
    int n = 0;
    if (!cards.isObject()) return 0;
    for (const Json::Value& card : cards) {
        // A copy counts when no squad uses it and its starStep is 0. getNotUseCardCount leaves out
        // the starStep test, so it can report more copies of the same hero.
        if (kt::json::has(card, "card_index") && intAt(card, "card_index") == heroIndex && isFree(card, "card_pos") &&
            intAt(card, "starStep") == 0)
            ++n;
    }
    return n;
}

// Returns a count, not a yes or no. The style tested is the owned card's card_style, whereas
// getCardQuality takes the style from the hero table.
int ReturnBaseData::notAttendHeroHaveSuperHero(int heroIndex) const {
    const Json::Value& cards = cardsOf(baseDataJson);
    int n = 0;
    if (!cards.isObject()) return 0;
    for (const Json::Value& card : cards) {
        int style = intAt(card, "card_style");
        if (kt::json::has(card, "card_index") && intAt(card, "card_index") == heroIndex && isFree(card, "card_pos") &&
            (style < 0 || style > 9))
            ++n;
    }
    return n;
}

namespace {
// Items of type 4 are held as a stack, so the first matching entry's props_count is the whole
// answer and neither slots nor gems are looked at. Other items have one entry per piece and are
// counted singly. needNoStarStep also leaves out pieces whose starStep isn't 0, as
// getNotUsePropsCount asks.
int unusedProps(const ReturnBaseData& r, int index, bool needNoStarStep) {
    const Json::Value& props = propsOf(r.baseDataJson);
    if (!props.isObject()) return 0;
    const bool counted = ReturnBaseData::getItemType(index) == 4;
    int n = 0;
    for (const Json::Value& piece : props) {
        if (!kt::json::has(piece, "props_index") || intAt(piece, "props_index") != index) continue;
        if (counted) return intAt(piece, "props_count");
        if (isFree(piece, "props_pos") && (!needNoStarStep || intAt(piece, "starStep") == 0) &&
            r.notInlayGemProps(intAt(piece, "props_id")))
            ++n;
    }
    return n;
}
}  // namespace

int ReturnBaseData::getNotUseCardCount(int kind, int index) const {
    if (kind != 2) return unusedProps(*this, index, false);
    const Json::Value& cards = cardsOf(baseDataJson);
    int n = 0;
    if (!cards.isObject()) return 0;
    for (const Json::Value& card : cards) {
        if (kt::json::has(card, "card_index") && intAt(card, "card_index") == index && isFree(card, "card_pos")) ++n;
    }
    return n;
}

int ReturnBaseData::getNotUsePropsCount(int index) const { return unusedProps(*this, index, true); }

// A piece is taken when some gem's gem_itemid equals its props_id, so the argument is the id of
// the owned piece and not its props_index. Without a gem list nothing is inlaid and the answer is
// true.
bool ReturnBaseData::notInlayGemProps(int ownedId) const {
    const Json::Value& gems = member(baseDataJson, "gemListJson");
    if (!gems.isObject()) return true;
    for (const Json::Value& gem : gems) {
        if (kt::json::has(gem, "gem_itemid") && intAt(gem, "gem_itemid") == ownedId) return false;
    }
    return true;
}

int ReturnBaseData::getNotInlayGemCount(int gemIndex) const { return squadIndex().freeGems(baseDataJson, gemIndex); }

// ---- equipment lists ------------------------------------------------------------------------

namespace {
// The pointers lead into the record itself, so they must not be kept past a change that removes or
// replaces those entries. A props list that isn't an object gives an empty vector.
template <class Pred>
std::vector<const Json::Value*> propsWhere(const Json::Value& record, Pred pred) {
    std::vector<const Json::Value*> out;
    const Json::Value& props = propsOf(record);
    if (!props.isObject()) return out;
    for (const Json::Value& piece : props) {
        if (piece.isObject() && pred(piece)) out.push_back(&piece);
    }
    return out;
}
}  // namespace

std::vector<const Json::Value*> ReturnBaseData::getWeaponCardData() const {
    return propsWhere(baseDataJson, [](const Json::Value& p) {
        return kt::json::has(p, "props_type") && intAt(p, "props_type") == 0;
    });
}
std::vector<const Json::Value*> ReturnBaseData::getArmorCardData() const {
    return propsWhere(baseDataJson, [](const Json::Value& p) { return intAt(p, "props_type") == 1; });
}
std::vector<const Json::Value*> ReturnBaseData::getCowryCardData() const {
    return propsWhere(baseDataJson, [](const Json::Value& p) { return intAt(p, "props_type") == 33; });
}
std::vector<const Json::Value*> ReturnBaseData::getEquipCardData() const {
    return propsWhere(baseDataJson, [](const Json::Value& p) {
        return kt::json::has(p, "props_type") && isEquipmentType(intAt(p, "props_type"));
    });
}
std::vector<const Json::Value*> ReturnBaseData::getItemCardData() const {
    return propsWhere(baseDataJson, [](const Json::Value& p) {
        // This negates the test in getEquipCardData, so no entry appears in both lists, and one
        // without props_type counts as an item. Items whose count is 0 drop out.
        return !(kt::json::has(p, "props_type") && isEquipmentType(intAt(p, "props_type"))) &&
               intAt(p, "props_count") != 0;
    });
}

// ---- changes ----------------------------------------------------------------------------------

void ReturnBaseData::setTeamHero() {
    if (loveRoomGroup < 0 || loveRoomGroup > 5) return;
    if (!member(baseDataJson, "cardListJson").isObject()) return;
    const std::string key = posKey("card_pos", loveRoomGroup);
    const int seat = loveRoomIdx + 101;
    const Json::Value& cards = member(baseDataJson, "cardListJson");
    std::vector<std::string> seated;
    // The names are collected before anything is edited, so the list isn't changed while it is
    // being walked. Every card found on the seat is cleared, not just the first.
    for (auto it = cards.begin(); it != cards.end(); ++it) {
        if (it->isObject() && intAt(*it, key.c_str()) == seat) seated.push_back(it.name());
    }
    for (const std::string& k : seated) baseDataJson.editEntry("cardListJson", k)[key] = 0;
    // Overwriting the position also takes the hero off any other place in this squad. It must
    // follow the clearing, or a hero already on this seat would end at 0. If teamHeroId matches no
    // card, the seat stays empty.
    if (member(cards, teamHeroId).isObject())
        baseDataJson.editEntry("cardListJson", kt::json::key(teamHeroId))[key] = seat;
}

void ReturnBaseData::cleanFightTeamData() {
    auto clean = [](Json::Value& list, const char* a, const char* b) {
        for (Json::Value& entry : list) {
            // Both fields are reset as soon as either is above 0: card_pos2 = 0 with card_pos3 = 5
            // ends as 0 and 0. Entries in neither team aren't written, so they gain no new fields.
            if (entry.isObject() && (intAt(entry, a) > 0 || intAt(entry, b) > 0)) {
                entry[a] = 0;
                entry[b] = 0;
            }
        }
    };
    if (member(baseDataJson, "propsListJson").isObject()) {
        Json::Value& props = baseDataJson["propsListJson"];
        for (Json::Value& piece : props) {
            // Props have their own loop because only equipment types lose their places here; other
            // entries keep the positions they hold.
            if (piece.isObject() && isEquipmentType(intAt(piece, "props_type")) &&
                (intAt(piece, "props_pos2") > 0 || intAt(piece, "props_pos3") > 0)) {
                piece["props_pos2"] = 0;
                piece["props_pos3"] = 0;
            }
        }
    }
    if (member(baseDataJson, "cardListJson").isObject()) clean(baseDataJson["cardListJson"], "card_pos2", "card_pos3");
}

void ReturnBaseData::setOldSquadAndOldSlot() {
    savedSquad = getCurrentSquad();
    // The root layer exists whenever a squad screen is open; no query makes one.
    savedSelectedSlot = KTRecordShell::current()->selectedSquadSlot();
}

// ---- display order ----------------------------------------------------------------------------

namespace {

// The display order of `entries` as positions into it. The keys are read once per entry, not
// once per comparison: lists run to hundreds of cards.
std::vector<size_t> displayOrder(const char* key, const char* tie, const std::vector<const Json::Value*>& entries) {
    struct Keyed {
        int key;
        int tie;
        size_t at;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) keyed.push_back({intAt(*entries[i], key), intAt(*entries[i], tie), i});
    // A stable sort keeps entries with equal key and tie in their incoming order. showsBefore must
    // be a strict ordering, false for two equal pairs, as std::stable_sort requires.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return ReturnBaseData::showsBefore(a.key, a.tie, b.key, b.tie);
    });
    std::vector<size_t> order;
    order.reserve(keyed.size());
    for (const Keyed& k : keyed) order.push_back(k.at);
    return order;
}

}  // namespace

void ReturnBaseData::sortJsonByIndex(int kind, Json::Value& value, int element) {
    const char* key = nullptr;
    const char* tie = nullptr;
    if (!kt::display::keysOf(kind, key, tie)) return;
    if (!value.isArray() || element < 0 || static_cast<Json::ArrayIndex>(element) >= value.size()) return;
    Json::Value& list = value[static_cast<Json::ArrayIndex>(element)];
    if (!list.isArray() || list.empty()) return;
    std::vector<const Json::Value*> entries;
    entries.reserve(list.size());
    for (const Json::Value& entry : list) entries.push_back(&entry);
    const std::vector<size_t> order = displayOrder(key, tie, entries);
    Json::Value sorted(Json::arrayValue);
    // Entries are moved, not copied, which empties the old list as it goes. That works because
    // order names each position exactly once: {2, 0, 1} puts the third entry first. The pointers
    // in entries must not be read after this.
    for (size_t at : order) sorted.append(std::move(list[static_cast<Json::ArrayIndex>(at)]));
    list = std::move(sorted);
}

// Reorders only the pointers, so the lists from the equipment queries can be sorted without
// touching the record.
void ReturnBaseData::sortByIndex(int kind, std::vector<const Json::Value*>& entries) {
    const char* key = nullptr;
    const char* tie = nullptr;
    if (!kt::display::keysOf(kind, key, tie) || entries.empty()) return;
    const std::vector<size_t> order = displayOrder(key, tie, entries);
    std::vector<const Json::Value*> sorted;
    sorted.reserve(order.size());
    for (size_t at : order) sorted.push_back(entries[at]);
    entries = std::move(sorted);
}
