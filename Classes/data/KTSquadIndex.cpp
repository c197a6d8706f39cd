/*
 * Keeps what the squad calculations need from the player record, so that it is not searched again
 * for each question: placed cards, worn pieces, gems by slot and counts of free gems, plus squads,
 * piece values and heroes that callers hand in. Lookups first call follow(), which compares
 * generations, drops lists that were rewritten and replays single-entry writes through the touch
 * methods. A list that is missing is walked on demand, or filled beforehand by startFrom(). The
 * lists hold pointers into the document's JSON, so a result is for use before the next write.
 */
#include "Classes/data/KTSquadIndex.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTRecordDocument.h"

using kt::json::intAt;
using kt::json::member;

namespace {

#ifndef NDEBUG
// Debug builds: the kept lists must be what a walk finds now.
template <class T>
const T& checked(const T& kept, const T& walked, const char* what) {
    // A write through a reference kept from earlier, with no touch() after it, is one way to end
    // up here.
    if (!(kept == walked)) {
        std::fprintf(stderr, "KTSquadIndex: the %s changed without a new generation of the record\n", what);
        std::abort();
    }
    return kept;
}
#endif

}  // namespace

// An empty slot gives the shared null value, so the caller can read from the result without
// testing for a missing gem.
const Json::Value& KTSquadIndex::Gems::at(int ownedId, int slot) const {
    auto it = bySlot_.find(key(ownedId, slot));
    return it == bySlot_.end() ? kt::json::null() : *it->second;
}

namespace {

// An entry's key in an object list ("" in an array, where the index orders it).
std::string keyOf(const Json::Value& list, const Json::ValueConstIterator& it) {
    return list.isObject() ? it.name() : std::string();
}

// Accepts 1 to 99 and 101 upwards; 0, 100 and negative numbers count as not placed.
bool placed(int p) { return (p >= 1 && p <= 99) || p >= 101; }

// The type is meaningful when the result is true; with a position of 0 or less it is left as the
// caller set it.
bool worn(const Json::Value& piece, const std::string& equipKey, int& type) {
    if (intAt(piece, equipKey.c_str()) <= 0) return false;
    type = intAt(piece, "props_type");
    return type == 0 || type == 1 || type == 33;
}

// Slot 0 is a real slot, so the presence of both fields is tested apart from their values. A
// position of -1 marks a free gem, which countFreeGem() handles.
bool setInASlot(const Json::Value& gem) {
    return kt::json::has(gem, "gem_itemid") && kt::json::has(gem, "gem_pos") && intAt(gem, "gem_pos") >= 0;
}

// Inserts in the list's own order, which is the order of the keys.
template <class T>
void insertByKey(std::vector<T>& v, T item) {
    // Keys compare as text, so "10" goes before "9", just as a JSON object iterates. The debug
    // comparison with a fresh walk relies on the same order.
    auto at =
        std::upper_bound(v.begin(), v.end(), item.key, [](const std::string& k, const T& e) { return k < e.key; });
    v.insert(at, std::move(item));
}

template <class T>
bool eraseKey(std::vector<T>& v, const std::string& key) {
    // Tells whether the key was there, which the touch methods use to decide if derived data is
    // out of date.
    return std::erase_if(v, [&key](const T& e) { return e.key == key; }) > 0;
}

}  // namespace

std::vector<KTSquadIndex::Card> KTSquadIndex::walkCards(const Json::Value& record, const std::string& cardKey) {
    std::vector<Card> out;
    // The player's lists are keyed by id; another player's come as arrays.
    const Json::Value& cards = member(record, "cardListJson");
    if (!cards.isObject() && !cards.isArray()) return out;
    for (auto it = cards.begin(); it != cards.end(); ++it) {
        const int p = intAt(*it, cardKey.c_str());
        // The address points into the record itself; nothing is copied, so a later change to the
        // entry has to come through follow().
        if (placed(p)) out.push_back({&*it, p, keyOf(cards, it)});
    }
    return out;
}

namespace {

KTSquadIndex::Piece pieceOf(const Json::Value& props, const Json::Value& piece, const std::string& equipKey, int type,
                            std::string key) {
    const int ownedId = intAt(piece, "props_id");
    // An array cannot be looked up by id, so there the piece stands for itself. In an object the
    // entry is found under props_id, which may differ from the key of the piece, and id 0 names
    // none.
    const Json::Value* owned = ownedId == 0 ? nullptr : props.isArray() ? &piece : &member(props, ownedId);
    return {owned,         intAt(piece, equipKey.c_str()), type,
            ownedId,       intAt(piece, "props_index"),    intAt(piece, "props_level"),
            std::move(key)};
}

}  // namespace

std::vector<KTSquadIndex::Piece> KTSquadIndex::walkPieces(const Json::Value& record, const std::string& equipKey) {
    std::vector<Piece> out;
    const Json::Value& props = member(record, "propsListJson");
    if (!props.isObject() && !props.isArray()) return out;
    for (auto it = props.begin(); it != props.end(); ++it) {
        int type = 0;
        if (worn(*it, equipKey, type)) out.push_back(pieceOf(props, *it, equipKey, type, keyOf(props, it)));
    }
    return out;
}

KTSquadIndex::Gems KTSquadIndex::walkGems(const Json::Value& record) {
    Gems out;
    const Json::Value& gems = member(record, "gemListJson");
    if (!gems.isObject()) return out;
    for (const Json::Value& gem : gems) {
        if (!setInASlot(gem)) continue;
        // emplace() does not replace, so when two gems claim one slot the first in list order
        // holds it. The other fill paths keep to the same rule.
        out.bySlot_.emplace(Gems::key(intAt(gem, "gem_itemid"), intAt(gem, "gem_pos")), &gem);
    }
    return out;
}

// Squads and heroes are derived from cards and go with them. Piece values depend on pieces and
// gems and stay.
void KTSquadIndex::forgetCards() {
    cards_.clear();
    squads_.clear();
    heroes_.clear();
}

void KTSquadIndex::forgetPieces() {
    pieces_.clear();
    squads_.clear();
    values_.clear();
}

// Drops both views of the gem list, the slots and the free counts, together with the squads and
// piece values built on them. The two are rebuilt separately, by gems() and freeGems().
void KTSquadIndex::forgetGems() {
    gems_ = Gems();
    haveGems_ = false;
    gemsShared_ = false;
    slotOf_.clear();
    haveFree_ = false;
    freeByIndex_.clear();
    freeIndexOf_.clear();
    squads_.clear();
    values_.clear();
}

// Brings one written card up to date in every kept list. The result is true when the card was in
// none of them and is in none now, so squads can stay; the hero is dropped in either case, since
// any field of the card may have changed.
bool KTSquadIndex::touchCard(const Json::Value& list, const std::string& key) {
    const Json::Value& entry = member(list, key);
    bool kept = true;
    heroes_.erase(key);
    for (auto& [cardKey, cards] : cards_) {
        // Taking the card out before testing its new position covers all moves: one going from
        // position 2 to 3 is removed and inserted again, one going to 0 is just removed.
        if (eraseKey(cards, key)) kept = false;
        const int p = intAt(entry, cardKey.c_str());
        if (!placed(p)) continue;
        insertByKey(cards, Card{&entry, p, key});
        kept = false;
    }
    return kept;
}

// As touchCard(), for the pieces, with one more duty: a write to this entry also matters to other
// pieces whose props_id names it.
bool KTSquadIndex::touchPiece(const Json::Value& list, const std::string& key) {
    const Json::Value& entry = member(list, key);
    bool kept = true;
    for (auto& [equipKey, pieces] : pieces_) {
        if (eraseKey(pieces, key)) kept = false;
        // Pieces that name this entry as theirs find it again (it may be gone or new).
        for (Piece& p : pieces) {
            if (p.ownedId == 0 || kt::json::key(p.ownedId) != key) continue;
            p.owned = &member(list, p.ownedId);
            kept = false;
        }
        int type = 0;
        if (!worn(entry, equipKey, type)) continue;
        insertByKey(pieces, pieceOf(list, entry, equipKey, type, key));
        kept = false;
    }
    return kept;
}

void KTSquadIndex::countFreeGem(const Json::Value& gem, const std::string& key, int sign) {
    // Counting off uses the index remembered when the gem was counted, because its JSON already
    // holds the new values by now. A gem that was not counted is left alone.
    if (sign < 0) {
        auto it = freeIndexOf_.find(key);
        if (it == freeIndexOf_.end()) return;
        // An index whose count reaches zero is removed, and freeGems() reads a missing index as 0.
        if (--freeByIndex_[it->second] == 0) freeByIndex_.erase(it->second);
        freeIndexOf_.erase(it);
        return;
    }
    if (!kt::json::has(gem, "gem_index") || !kt::json::has(gem, "gem_pos") || intAt(gem, "gem_pos") != -1) return;
    const int index = intAt(gem, "gem_index");
    ++freeByIndex_[index];
    freeIndexOf_[key] = index;
}

bool KTSquadIndex::touchGem(const Json::Value& list, const std::string& key) {
    const Json::Value& gem = member(list, key);
    if (haveFree_) {
        // Off first, then on again with the new values. The other way round, the second call would
        // take away the count just added.
        countFreeGem(gem, key, -1);
        countFreeGem(gem, key, +1);
    }
    // No slot map is kept, so there is nothing to correct; gems() will walk the list when asked.
    if (!haveGems_) return true;
    bool kept = true;
    // slotOf_ lists just the gems that hold their slot. A gem that lost its slot to an earlier one
    // is not found here, and its removal leaves the map as it is.
    if (auto it = slotOf_.find(key); it != slotOf_.end()) {
        gems_.bySlot_.erase(it->second);
        slotOf_.erase(it);
        kept = false;
        // Another gem in the same slot may hold it now: only a walk knows which.
        if (gemsShared_) haveGems_ = false;
    }
    if (haveGems_ && setInASlot(gem)) {
        const uint64_t slot = Gems::key(intAt(gem, "gem_itemid"), intAt(gem, "gem_pos"));
        if (gems_.bySlot_.count(slot)) haveGems_ = false;  // the first in the list holds it
        else {
            gems_.bySlot_.emplace(slot, &gem);
            slotOf_.emplace(key, slot);
        }
        kept = false;
    }
    // The map may no longer name the right holders, so it is emptied and the next gems() call
    // walks the list again.
    if (!haveGems_) {
        gems_ = Gems();
        slotOf_.clear();
    }
    return kept;
}

// Brings the index up to the document's present generation and costs two comparisons when nothing
// was written. Another document or a write of the whole one drops the lists; a rewritten member
// drops its own; noted entries are corrected one by one.
void KTSquadIndex::follow(const KTRecordDocument& doc) {
    if (doc_ == &doc && generation_ == doc.generation()) return;
    bool all = doc_ != &doc || doc.wholeGeneration() > generation_;
    if (!all) {
        const bool cardsAll = doc.memberGeneration("cardListJson") > generation_;
        const bool piecesAll = doc.memberGeneration("propsListJson") > generation_;
        const bool gemsAll = doc.memberGeneration("gemListJson") > generation_;
        if (cardsAll) forgetCards();
        if (piecesAll) forgetPieces();
        if (gemsAll) forgetGems();
        if (doc.memberGeneration("monsterListJson") > generation_) squads_.clear();
        const Json::Value& record = doc.read();
        bool kept = true;
        bool valuesKept = true;
        // The journal says which entries were written, not what was written, so each is read as it
        // stands now and replaying a key twice does no harm. If the journal no longer reaches back
        // to generation_, the result is false and everything is dropped below.
        all = !doc.touchesSince(generation_, [&](const KTRecordDocument::Touch& t) {
            if (t.list == "cardListJson" && !cardsAll) {
                // The touch call stands before the flag on purpose: after a first false, "kept &&
                // touchCard(...)" would skip the remaining updates.
                kept = touchCard(member(record, "cardListJson"), t.key) && kept;
            } else if (t.list == "propsListJson" && !piecesAll) {
                valuesKept = touchPiece(member(record, "propsListJson"), t.key) && valuesKept;
            } else if (t.list == "gemListJson" && !gemsAll) {
                valuesKept = touchGem(member(record, "gemListJson"), t.key) && valuesKept;
            }
        });
        // Pieces and gems feed both the values and the squads, while a changed card affects just
        // the squads.
        if (!valuesKept) values_.clear();
        if (!kept || !valuesKept) squads_.clear();
    }
    if (all) {
        forgetCards();
        forgetPieces();
        forgetGems();
    }
    doc_ = &doc;
    generation_ = doc.generation();
}

// Null means the squad is not kept; the caller then works it out and hands it to keepSquad() under
// the same keys.
const KTSquadIndex::Squad* KTSquadIndex::squad(const KTRecordDocument& doc, const std::string& keys,
                                               uint64_t staticStamp) {
    follow(doc);
    followStatic(staticStamp);
    auto it = squads_.find(keys);
    return it == squads_.end() ? nullptr : &it->second;
}

// Stores without calling follow(), so the squad must come from the record and static data as they
// were at the last lookup, with no write in between.
const KTSquadIndex::Squad& KTSquadIndex::keepSquad(const std::string& keys, Squad squad) {
    return squads_.insert_or_assign(keys, std::move(squad)).first->second;
}

// New static data makes squads, values and heroes out of date. Cards, pieces and gems are read
// from the record alone and stay.
void KTSquadIndex::followStatic(uint64_t staticStamp) {
    if (staticStamp_ == staticStamp) return;
    staticStamp_ = staticStamp;
    squads_.clear();
    values_.clear();
    heroes_.clear();
}

const KTHero* KTSquadIndex::hero(const KTRecordDocument& doc, const Card& card, uint64_t staticStamp) {
    follow(doc);
    followStatic(staticStamp);
    // A list read as an array has no keys to tell its cards apart.
    if (card.key.empty()) return nullptr;
    auto it = heroes_.find(card.key);
    return it == heroes_.end() ? nullptr : &it->second;
}

void KTSquadIndex::keepHero(const Card& card, const KTHero& hero) {
    // A card without a key is not stored, matching hero(), which finds nothing for it.
    if (!card.key.empty()) heroes_.insert_or_assign(card.key, hero);
}

const std::vector<KTSquadIndex::Squad::Worn>* KTSquadIndex::values(const KTRecordDocument& doc,
                                                                   const std::string& equipKey, uint64_t staticStamp) {
    follow(doc);
    followStatic(staticStamp);
    auto it = values_.find(equipKey);
    return it == values_.end() ? nullptr : &it->second;
}

const std::vector<KTSquadIndex::Squad::Worn>& KTSquadIndex::keepValues(const std::string& equipKey,
                                                                       std::vector<Squad::Worn> values) {
    return values_.insert_or_assign(equipKey, std::move(values)).first->second;
}

const std::vector<KTSquadIndex::Card>& KTSquadIndex::cards(const KTRecordDocument& doc, const std::string& cardKey) {
    follow(doc);
    auto it = cards_.find(cardKey);
    // The first question for a key walks the record; from then on follow() keeps that list
    // current, even when it is empty.
    if (it == cards_.end()) return cards_.emplace(cardKey, walkCards(doc, cardKey)).first->second;
#ifndef NDEBUG
    return checked(it->second, walkCards(doc, cardKey), "cards");
#else
    return it->second;
#endif
}

const std::vector<KTSquadIndex::Piece>& KTSquadIndex::pieces(const KTRecordDocument& doc, const std::string& equipKey) {
    follow(doc);
    auto it = pieces_.find(equipKey);
    if (it == pieces_.end()) return pieces_.emplace(equipKey, walkPieces(doc, equipKey)).first->second;
#ifndef NDEBUG
    return checked(it->second, walkPieces(doc, equipKey), "pieces");
#else
    return it->second;
#endif
}

namespace {

// The noted entries in the lists' own order, which is the order of their keys, each once.
std::vector<std::pair<std::string, const Json::Value*>> inListOrder(const std::vector<kt::entries::NotedEntry>& noted) {
    std::vector<std::pair<std::string, const Json::Value*>> keyed;
    keyed.reserve(noted.size());
    for (const kt::entries::NotedEntry& n : noted) keyed.emplace_back(kt::json::key(n.id), n.entry);
    auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    // A server lists its entries by id, most often in the lists' order already.
    if (!std::is_sorted(keyed.begin(), keyed.end(), byKey)) std::stable_sort(keyed.begin(), keyed.end(), byKey);
    // Of several notings with one key the first stays; the sort is stable, so that is the first
    // one noted.
    keyed.erase(
        std::unique(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        keyed.end());
    return keyed;
}

constexpr int kSquads = 6;

}  // namespace

// Fills the lists for all six squads from entries noted while the record was read, sparing the
// first walks. The candidates must include every entry a walk would accept, since a list filled
// here is taken as complete. Free gems are not counted here; freeGems() still does its own pass.
void KTSquadIndex::startFrom(const KTRecordDocument& doc, const Candidates& candidates) {
    forgetCards();
    forgetPieces();
    forgetGems();
    const Json::Value& record = doc.read();
    // As walkCards, walkPieces and gems() find them, over the candidates in list order.
    const Json::Value& cards = member(record, "cardListJson");
    // For a list that is not an object nothing is stored, so cards() walks it when asked.
    if (cards.isObject()) {
        const auto keyed = inListOrder(candidates.cards);
        for (int g = 0; g < kSquads; ++g) {
            const std::string cardKey = "card_pos" + std::to_string(g);
            // Creates the list even when no card is placed, so that cards() finds an empty answer
            // instead of walking.
            std::vector<Card>& found = cards_[cardKey];
            for (const auto& [key, entry] : keyed) {
                const int p = intAt(*entry, cardKey.c_str());
                if (placed(p)) found.push_back({entry, p, key});
            }
        }
    }
    const Json::Value& props = member(record, "propsListJson");
    if (props.isObject()) {
        const auto keyed = inListOrder(candidates.pieces);
        for (int g = 0; g < kSquads; ++g) {
            const std::string equipKey = "props_pos" + std::to_string(g);
            std::vector<Piece>& found = pieces_[equipKey];
            for (const auto& [key, entry] : keyed) {
                int type = 0;
                if (worn(*entry, equipKey, type)) found.push_back(pieceOf(props, *entry, equipKey, type, key));
            }
        }
    }
    const Json::Value& gems = member(record, "gemListJson");
    if (gems.isObject()) {
        size_t set = 0;
        // The notings in list order, an id's last one where it was read more than once.
        std::vector<std::pair<std::string, const kt::entries::NotedGem*>> keyed;
        keyed.reserve(candidates.gems.size());
        for (const kt::entries::NotedGem& n : candidates.gems) keyed.emplace_back(kt::json::key(n.id), &n);
        auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
        if (!std::is_sorted(keyed.begin(), keyed.end(), byKey)) std::stable_sort(keyed.begin(), keyed.end(), byKey);
        gems_.bySlot_.reserve(keyed.size());
        slotOf_.reserve(keyed.size());
        for (size_t i = 0; i < keyed.size(); ++i) {
            // With keys 5, 5, 7 the first 5 is skipped and the second used. The last noting
            // matters here because item and position are taken from the noting itself, not read
            // through the entry.
            if (i + 1 < keyed.size() && keyed[i + 1].first == keyed[i].first) continue;
            const kt::entries::NotedGem& gem = *keyed[i].second;
            if (gem.pos < 0) continue;
            ++set;
            const uint64_t slot = Gems::key(gem.itemId, gem.pos);
            // Just the gem that got the slot is entered in slotOf_, so touchGem() cannot free a
            // slot on behalf of a gem that does not hold it.
            if (gems_.bySlot_.emplace(slot, gem.entry).second) slotOf_.emplace(keyed[i].first, slot);
        }
        // Three gems set in two slots give 3 != 2: some slot is shared, and removing its holder
        // will call for a new walk.
        gemsShared_ = set != gems_.bySlot_.size();
        haveGems_ = true;
    }
    doc_ = &doc;
    generation_ = doc.generation();
}

const KTSquadIndex::Gems& KTSquadIndex::gems(const KTRecordDocument& doc) {
    follow(doc);
    if (!haveGems_) {
        gems_ = walkGems(doc);
        haveGems_ = true;
        slotOf_.clear();
        const Json::Value& list = member(doc.read(), "gemListJson");
        size_t set = 0;
        for (auto it = list.begin(); list.isObject() && it != list.end(); ++it) {
            if (!setInASlot(*it)) continue;
            ++set;
            auto held = gems_.bySlot_.find(Gems::key(intAt(*it, "gem_itemid"), intAt(*it, "gem_pos")));
            // The holder is recognised by its address, as a second gem with the same item and
            // position finds the same slot.
            if (held != gems_.bySlot_.end() && held->second == &*it) slotOf_.emplace(it.name(), held->first);
        }
        gemsShared_ = set != gems_.bySlot_.size();
        return gems_;
    }
#ifndef NDEBUG
    return checked(gems_, walkGems(doc), "gems");
#else
    return gems_;
#endif
}

int KTSquadIndex::freeGems(const KTRecordDocument& doc, int gemIndex) {
    follow(doc);
    if (!haveFree_) {
        const Json::Value& list = member(doc.read(), "gemListJson");
        // One pass counts the free gems of all indexes, so later questions about any index need no
        // walk.
        for (auto it = list.begin(); list.isObject() && it != list.end(); ++it) countFreeGem(*it, it.name(), +1);
        haveFree_ = true;
    }
    auto it = freeByIndex_.find(gemIndex);
    const int n = it == freeByIndex_.end() ? 0 : it->second;
#ifndef NDEBUG
    int walked = 0;
    for (const Json::Value& gem : member(doc.read(), "gemListJson")) {
        if (kt::json::has(gem, "gem_index") && intAt(gem, "gem_index") == gemIndex && kt::json::has(gem, "gem_pos") &&
            intAt(gem, "gem_pos") == -1)
            ++walked;
    }
    checked(n, walked, "free gems");
#endif
    return n;
}
