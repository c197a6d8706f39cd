// Arbitrary bytes as the game server's login answer (what follows the token), read into a
// player record that holds a squad already, and as the card and item lists a login reads
// apart from the record.
//
// An answer the reader refuses leaves the record as it was. One it takes has its squads'
// power worked out for all six squads: in the debug builds fuzzing runs in, the power
// rule's index stops the process when what it found differs from a walk of the lists. The
// lists read apart match what the record's own readers leave, and the stream ends alike.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/data/KTEntryLists.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTRecordShell.h"
#include "Classes/data/KTSquadIndex.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Director.h"
#include "engine/Object.h"
#include "framework/TMStream.h"
#include "fuzz/FuzzKit.h"

namespace {

void resetRecord() {
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["level"] = 4;
    Json::Value card(Json::objectValue);
    card["card_id"] = 7;
    card["card_index"] = 10101;
    card["card_pos0"] = 1;
    d["cardListJson"]["7"] = card;
    Json::Value piece(Json::objectValue);
    piece["props_id"] = 8;
    piece["props_type"] = 0;
    piece["props_index"] = 40101;
    piece["props_pos0"] = 1;
    piece["props_slot"].append(1);
    d["propsListJson"]["8"] = piece;
    Json::Value gem(Json::objectValue);
    gem["gem_id"] = 9;
    gem["gem_itemid"] = 8;
    gem["gem_pos"] = 0;
    gem["gem_index"] = 43101;
    d["gemListJson"]["9"] = gem;
}

TMInputStream* streamOf(const uint8_t* data, size_t size) {
    return TMInputStream::createWithData(data, static_cast<unsigned>(size));
}

// Every card placed or piece worn in any squad is among the entries the reader noted, and a
// noted card is the very entry the squad finds.
template <class Found>
void allNoted(const std::vector<kt::entries::NotedEntry>& noted, const std::vector<Found>& found) {
    for (const Found& f : found) {
        bool among = false;
        for (const kt::entries::NotedEntry& n : noted) {
            if (!n.entry || kt::json::key(n.id) != f.key) continue;
            if constexpr (requires { f.entry; }) {
                among = among || n.entry == f.entry;
            } else {
                among = true;
            }
        }
        if (!among) std::abort();
    }
}

// The list read apart and through the record from the same bytes.
template <class Apart, class Through>
void compareListReaders(const uint8_t* data, size_t size, const char* list, Apart apart, Through through) {
    engine::RefPtr<TMInputStream> a(streamOf(data, size));
    Json::Value read;
    apart(a.get(), read);
    ReturnBaseData* record = ReturnBaseData::instance();
    record->baseDataJson = Json::Value(Json::objectValue);
    engine::RefPtr<TMInputStream> b(streamOf(data, size));
    through(record, b.get());
    if (!(read == kt::json::member(record->baseDataJson, list))) std::abort();
    if (a->isOverrun() != b->isOverrun() || a->getRemain() != b->getRemain()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    static KTQuietRecordShell quiet;
    KTRecordShell* shell = KTRecordShell::install(&quiet);
    resetRecord();
    ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value before = record->baseDataJson.read();
    engine::RefPtr<TMInputStream> s(streamOf(data, size));
    if (!record->returnGameBaseData(s.get())) {
        if (!(record->baseDataJson.read() == before)) std::abort();
    } else {
        for (int g = 0; g < 6; ++g) {
            std::vector<KTHero> heroes;
            int attack = 0;
            int defense = 0;
            const std::string n = std::to_string(g);
            record->calculateAttackAndDefense(record->baseDataJson, heroes, attack, defense, "card_pos" + n,
                                              "props_pos" + n, false, nullptr);
        }
    }
    engine::Director::shared()->runFrame(0.f);

    std::vector<kt::entries::NotedEntry> unused;
    compareListReaders(
        data, size, "cardListJson",
        [&](TMInputStream* in, Json::Value& list) { kt::entries::readCardList(in, list, unused); },
        [](ReturnBaseData* r, TMInputStream* in) { r->updateSquad(in); });
    compareListReaders(
        data, size, "propsListJson",
        [&](TMInputStream* in, Json::Value& list) { kt::entries::readItemList(in, list, unused); },
        [](ReturnBaseData* r, TMInputStream* in) { r->updateBag(in); });

    // The bytes as a card list and an item list one after the other, as a login has them.
    Json::Value lists(Json::objectValue);
    std::vector<kt::entries::NotedEntry> placed;
    std::vector<kt::entries::NotedEntry> worn;
    engine::RefPtr<TMInputStream> in(streamOf(data, size));
    kt::entries::readCardList(in.get(), lists["cardListJson"], placed);
    kt::entries::readItemList(in.get(), lists["propsListJson"], worn);
    for (int g = 0; g < 6; ++g) {
        const std::string n = std::to_string(g);
        allNoted(placed, KTSquadIndex::walkCards(lists, "card_pos" + n));
        allNoted(worn, KTSquadIndex::walkPieces(lists, "props_pos" + n));
    }

    KTRecordShell::install(shell);
    engine::AutoreleasePool::drain();
    return 0;
}
