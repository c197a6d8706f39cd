// What the power rule looks up in a player record, found once instead of on every
// calculation: the cards placed under a position key, the pieces worn under an equipment
// key, the gems by the piece and slot they are set in, and the squads it has worked out up
// to the factors. Everything is in document order, so the first match is the one a walk of
// the lists would find.
//
// A KTSquadIndex serves one KTRecordDocument and keeps what it found until the document's
// generation changes (squads also when the static tables are loaded again); then it finds it
// all again on first use. Debug builds also walk the document on every use and stop at once
// when the two differ: a write that went around the document's writers (a reference kept
// and written through later without touch()).
//
// The Walk functions give the same lists for any record, indexed or not.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Classes/data/KTHero.h"

class KTRecordDocument;

class KTSquadIndex {
public:
    // A card whose position is a squad slot (1-99) or a love-room seat (101 and up).
    struct Card {
        const Json::Value* entry;
        int position;
        bool operator==(const Card&) const = default;
    };
    // A weapon, armour or cowry worn at a position above 0; `owned` is the record's entry
    // of its "props_id" (the one its gems are looked up for), null when there is none.
    struct Piece {
        const Json::Value* owned;
        int position;
        int type;
        int ownedId;
        int index;
        int level;
        bool operator==(const Piece&) const = default;
    };
    class Gems {
    public:
        // The gem set in that slot of the piece; the null value when none.
        const Json::Value& at(int ownedId, int slot) const;
        bool operator==(const Gems&) const = default;

    private:
        friend class KTSquadIndex;
        static uint64_t key(int ownedId, int slot) {
            return (static_cast<uint64_t>(static_cast<uint32_t>(ownedId)) << 32) | static_cast<uint32_t>(slot);
        }
        std::unordered_map<uint64_t, const Json::Value*> bySlot_;
    };

    // A squad as the power rule has it before the factors: its heroes placed and sorted, its
    // love-room heroes with their seats, the pieces worn (values before the equipment gates,
    // which depend on more than the record) and the squad skills handed out.
    struct Squad {
        struct Seat {
            int style;
            int seat;
            bool operator==(const Seat&) const = default;
        };
        // One piece put on, in the order they were put on (a later one of a kind replaces).
        struct Worn {
            size_t hero;
            int type;
            double attack;
            double defense;
            bool gated;  // its owned entry is worn under the equipment key
            bool operator==(const Worn&) const = default;
        };
        std::vector<KTHero> heroes;
        std::vector<KTHero> team;
        std::vector<Seat> seats;
        std::vector<Worn> worn;
        bool operator==(const Squad&) const = default;
    };

    static std::vector<Card> walkCards(const Json::Value& record, const std::string& cardKey);
    static std::vector<Piece> walkPieces(const Json::Value& record, const std::string& equipKey);
    static Gems walkGems(const Json::Value& record);

    const std::vector<Card>& cards(const KTRecordDocument& doc, const std::string& cardKey);
    const std::vector<Piece>& pieces(const KTRecordDocument& doc, const std::string& equipKey);
    const Gems& gems(const KTRecordDocument& doc);
    // The squad kept under `keys` for this generation and these static tables; null if none.
    const Squad* squad(const KTRecordDocument& doc, const std::string& keys, uint64_t staticStamp);
    const Squad& keepSquad(const std::string& keys, Squad squad);

private:
    // Forgets everything found for another document or an older generation.
    void follow(const KTRecordDocument& doc);

    const KTRecordDocument* doc_ = nullptr;
    uint64_t generation_ = 0;
    std::map<std::string, std::vector<Card>, std::less<>> cards_;
    std::map<std::string, std::vector<Piece>, std::less<>> pieces_;
    Gems gems_;
    bool haveGems_ = false;
    uint64_t staticStamp_ = 0;
    std::map<std::string, Squad, std::less<>> squads_;
};
