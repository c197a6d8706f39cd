// What the power rule looks up in a player record, found once instead of on every
// calculation: the cards placed under a position key, the pieces worn under an equipment
// key, the gems by the piece and slot they are set in, and the squads it has worked out up
// to the factors. Everything is in document order, so the first match is the one a walk of
// the lists would find.
//
// A KTSquadIndex serves one KTRecordDocument and keeps what it found through the document's
// writes: an entry written through the document's entry writers is looked at again alone,
// a list written as a whole is found again on first use, and writes elsewhere in the record
// change nothing. A kept squad is dropped when an entry it was built from, or one that now
// joins it, is written (and when the static tables are loaded again). Debug builds also walk the document on every use
// and stop at once when the two differ: a write that went around the document's writers (a reference kept and written
// through later without touch()).
//
// The Walk functions give the same lists for any record, indexed or not.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Classes/data/KTEntryLists.h"
#include "Classes/data/KTHero.h"

class KTRecordDocument;

class KTSquadIndex {
public:
    // A card whose position is a squad slot (1-99) or a love-room seat (101 and up).
    struct Card {
        const Json::Value* entry;
        int position;
        std::string key;  // the entry's key in the list, which orders the list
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
        std::string key;  // the piece's own key in the list
        bool operator==(const Piece&) const = default;
    };
    class Gems {
    public:
        // The gem set in that slot of the piece; the null value when none (a free gem's
        // slot is -1: it is set in no slot).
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
    // The pieces worn under `equipKey` valued, in the order of pieces(): kept through writes
    // of cards (a squad card's level changes no piece), dropped when a piece or a gem is
    // written or the static tables change; null if none.
    const std::vector<Squad::Worn>* values(const KTRecordDocument& doc, const std::string& equipKey,
                                           uint64_t staticStamp);
    const std::vector<Squad::Worn>& keepValues(const std::string& equipKey, std::vector<Squad::Worn> values);
    // The hero a placed card makes (KTHero from its entry alone), kept through writes of
    // other cards; dropped when the card is written or the static tables change. Null if none.
    const KTHero* hero(const KTRecordDocument& doc, const Card& card, uint64_t staticStamp);
    void keepHero(const Card& card, const KTHero& hero);
    // The gems of that static index set in no piece ("gem_pos" -1).
    int freeGems(const KTRecordDocument& doc, int gemIndex);

    // What the reader of a whole record noted while it read: the cards that may be placed or
    // seated, the pieces that may be worn and the gems that may be set, each with its entry
    // in the document's list, in any order and repeated or not. Every entry that is must be
    // among them. A gem comes with the piece and slot its entry holds, so it is not looked up
    // again: an id read again is noted again, set or not, and its last noting is what its
    // entry holds.
    struct Candidates {
        std::vector<kt::entries::NotedEntry> cards;
        std::vector<kt::entries::NotedEntry> pieces;
        std::vector<kt::entries::NotedGem> gems;
    };
    // Starts over from the document as it is now: the cards and pieces of the six squads and
    // the set gems found among the candidates alone, where first use would walk every list.
    void startFrom(const KTRecordDocument& doc, const Candidates& candidates);

private:
    // Brings what was found up to the document's generation.
    void follow(const KTRecordDocument& doc);
    void forgetCards();
    void forgetPieces();
    void forgetGems();
    // One entry written: false when the kept squads may not hold any more.
    bool touchCard(const Json::Value& list, const std::string& key);
    bool touchPiece(const Json::Value& list, const std::string& key);
    bool touchGem(const Json::Value& list, const std::string& key);
    void countFreeGem(const Json::Value& gem, const std::string& key, int sign);

    const KTRecordDocument* doc_ = nullptr;
    uint64_t generation_ = 0;
    std::map<std::string, std::vector<Card>, std::less<>> cards_;
    std::map<std::string, std::vector<Piece>, std::less<>> pieces_;
    Gems gems_;
    bool haveGems_ = false;
    bool gemsShared_ = false;  // two gems claim one slot: the first in the list holds it
    std::unordered_map<std::string, uint64_t> slotOf_;
    bool haveFree_ = false;
    std::unordered_map<int, int> freeByIndex_;
    std::unordered_map<std::string, int> freeIndexOf_;
    // New static tables drop the kept squads and values.
    void followStatic(uint64_t staticStamp);

    uint64_t staticStamp_ = 0;
    std::map<std::string, Squad, std::less<>> squads_;
    std::map<std::string, std::vector<Squad::Worn>, std::less<>> values_;
    std::unordered_map<std::string, KTHero> heroes_;
};
