#include "Classes/data/KTSquadIndex.h"

#include <cstdio>
#include <cstdlib>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTRecordDocument.h"

using kt::json::intAt;
using kt::json::member;

namespace {

#ifndef NDEBUG
// Debug builds: the kept lists must be what a walk finds now.
template <class T>
const T& checked(const T& kept, const T& walked, const char* what) {
    if (!(kept == walked)) {
        std::fprintf(stderr, "KTSquadIndex: the %s changed without a new generation of the record\n", what);
        std::abort();
    }
    return kept;
}
#endif

}  // namespace

const Json::Value& KTSquadIndex::Gems::at(int ownedId, int slot) const {
    auto it = bySlot_.find(key(ownedId, slot));
    return it == bySlot_.end() ? kt::json::null() : *it->second;
}

std::vector<KTSquadIndex::Card> KTSquadIndex::walkCards(const Json::Value& record, const std::string& cardKey) {
    std::vector<Card> out;
    // The player's lists are keyed by id; another player's come as arrays.
    const Json::Value& cards = member(record, "cardListJson");
    if (!cards.isObject() && !cards.isArray()) return out;
    for (const Json::Value& card : cards) {
        const int p = intAt(card, cardKey.c_str());
        if ((p >= 1 && p <= 99) || p >= 101) out.push_back({&card, p});
    }
    return out;
}

std::vector<KTSquadIndex::Piece> KTSquadIndex::walkPieces(const Json::Value& record, const std::string& equipKey) {
    std::vector<Piece> out;
    const Json::Value& props = member(record, "propsListJson");
    if (!props.isObject() && !props.isArray()) return out;
    for (const Json::Value& piece : props) {
        const int q = intAt(piece, equipKey.c_str());
        if (q <= 0) continue;
        const int type = intAt(piece, "props_type");
        if (type != 0 && type != 1 && type != 33) continue;
        const int ownedId = intAt(piece, "props_id");
        const Json::Value* owned = ownedId == 0 ? nullptr : props.isArray() ? &piece : &member(props, ownedId);
        out.push_back({owned, q, type, ownedId, intAt(piece, "props_index"), intAt(piece, "props_level")});
    }
    return out;
}

KTSquadIndex::Gems KTSquadIndex::walkGems(const Json::Value& record) {
    Gems out;
    const Json::Value& gems = member(record, "gemListJson");
    if (!gems.isObject()) return out;
    for (const Json::Value& gem : gems) {
        if (!kt::json::has(gem, "gem_itemid") || !kt::json::has(gem, "gem_pos")) continue;
        out.bySlot_.emplace(Gems::key(intAt(gem, "gem_itemid"), intAt(gem, "gem_pos")), &gem);
    }
    return out;
}

void KTSquadIndex::follow(const KTRecordDocument& doc) {
    if (doc_ == &doc && generation_ == doc.generation()) return;
    doc_ = &doc;
    generation_ = doc.generation();
    cards_.clear();
    pieces_.clear();
    gems_ = Gems();
    haveGems_ = false;
    squads_.clear();
}

const KTSquadIndex::Squad* KTSquadIndex::squad(const KTRecordDocument& doc, const std::string& keys,
                                               uint64_t staticStamp) {
    follow(doc);
    if (staticStamp_ != staticStamp) {
        staticStamp_ = staticStamp;
        squads_.clear();
    }
    auto it = squads_.find(keys);
    return it == squads_.end() ? nullptr : &it->second;
}

const KTSquadIndex::Squad& KTSquadIndex::keepSquad(const std::string& keys, Squad squad) {
    return squads_.insert_or_assign(keys, std::move(squad)).first->second;
}

const std::vector<KTSquadIndex::Card>& KTSquadIndex::cards(const KTRecordDocument& doc, const std::string& cardKey) {
    follow(doc);
    auto it = cards_.find(cardKey);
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

const KTSquadIndex::Gems& KTSquadIndex::gems(const KTRecordDocument& doc) {
    follow(doc);
    if (!haveGems_) {
        gems_ = walkGems(doc);
        haveGems_ = true;
        return gems_;
    }
#ifndef NDEBUG
    return checked(gems_, walkGems(doc), "gems");
#else
    return gems_;
#endif
}
