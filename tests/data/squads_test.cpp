// Pets by static id, the squad and love-room tables and replies, placement queries, free
// copies, equipment lists, the love-room seat move and the display order of owned lists.
#include "tests/data/SquadTestKit.h"

namespace kt::test {
namespace {

class SquadsTest : public SquadDataTest {};

// ---- pets -----------------------------------------------------------------------------------

TEST_F(SquadsTest, PetsByStaticIdAndTheirFragments) {
    Json::Value& a = pet(1, 80100, 2);
    a["curSkin"] = 1;
    a["skinExpiredTime"] = 500;
    // The count is smaller than the three values stored below, which leaves the 99 outside the sum
    // of fragments.
    a["monster_splitsNum"] = 2;
    a["monster_splits"] = parseJson("[3, 4, 99]");
    Json::Value& b = pet(2, 80200, 0);
    b["monster_splitsNum"] = 1;
    b["monster_splits"] = parseJson("[5]");
    pet(3, 80100, 7);  // a later pet of the same id is never found by id
    // Only the first two entries count as owned now. The third stays in the list to show which
    // calls look past the count.
    doc()["monsterListNum"] = 2;

    EXPECT_EQ(rec()->getPetSkinEndTime(80100), 500);
    EXPECT_EQ(rec()->getPetSkinStatus(80100), 1);
    // An id without a pet reads as 0.
    EXPECT_EQ(rec()->getPetSkinStatus(80999), 0);
    rec()->setPetSkinEndTime(80200, 900);
    rec()->setPetSkinStatus(80200, 2);
    rec()->setPetSkinStatus(80999, 2);  // nobody
    EXPECT_EQ(doc()["monsterListJson"][1]["skinExpiredTime"].asInt(), 900);
    EXPECT_EQ(doc()["monsterListJson"][1]["curSkin"].asInt(), 2);
    // Setting the skin of an unknown pet must not add an entry to the list.
    EXPECT_EQ(doc()["monsterListJson"].size(), 3u);

    EXPECT_EQ(rec()->getMonsterSplitsCount(80100), 2);
    // These calls take the place in the list and the place in the fragment list, both from 0, and
    // not a pet id. An index outside either one reads as 0.
    EXPECT_EQ(rec()->getPetSplitsNum(0, 1), 4);
    EXPECT_EQ(rec()->getPetSplitsNum(0, 9), 0);
    EXPECT_EQ(rec()->getPetSplitsNum(7, 0), 0);
    rec()->setPetSplitsNum(1, 0, 8);
    rec()->setPetSplitsNum(1, 4, 8);  // outside the fragment list: nothing
    rec()->setPetSplitsNum(9, 0, 8);  // no such pet: nothing
    rec()->setPetSplitsNum(-1, 0, 8);
    EXPECT_EQ(doc()["monsterListJson"][1]["monster_splits"], parseJson("[8]"));
    EXPECT_EQ(doc()["monsterListJson"].size(), 3u);

    // Only the counted pets: 3 + 4 (not the 99 past splitsNum) + 8; pet 3 not counted.
    EXPECT_EQ(rec()->getAllPetSplits(), 15);
    // A pet counts from level 1 on. The first has level 2, the second level 0, and the third with
    // level 7 lies past the count.
    EXPECT_EQ(rec()->getHasMixPetNum(), 1);

    Json::Value replacement = parseJson(R"({"monster_id": 2, "monster_index": 80200, "monster_level": 4})");
    rec()->setMonsterData(2, replacement);
    rec()->setMonsterData(3, replacement);  // beyond the counted pets
    EXPECT_EQ(doc()["monsterListJson"][1]["monster_level"].asInt(), 4);
    EXPECT_EQ(doc()["monsterListJson"][2]["monster_level"].asInt(), 7);
    // The replacement raised the second pet from level 0 to 4, so two pets count now.
    EXPECT_EQ(rec()->getHasMixPetNum(), 2);
}

TEST_F(SquadsTest, PetSeats) {
    doc()["extra_pet_slots"] = 1;
    rec()->setOtherPetSeatUnlockNum(2);
    // The unlocked seats are added to those the record already has: 1 + 2 = 3.
    EXPECT_EQ(rec()->getOtherPetSeatUnlockNum(), 3);
    // The last row of the pet house (3) plus "extraSlots" 1, whatever the player's house.
    building(20, 92010, 1, 0, 0);
    EXPECT_EQ(rec()->getCurrentMaxMonsterSlots(), 4);
    pet(1, 80100, 1)["monster_pos4"] = 1;
    pet(2, 80100, 1)["monster_pos4"] = 101;
    pet(3, 80100, 1)["monster_pos0"] = 2;
    // Ordinary slots and extra seats from 101 up are counted together for the group asked for. Pet
    // 3 is placed in group 0 and belongs to neither query.
    EXPECT_EQ(rec()->getCurrentOnSlotMonster(4), 2);
    EXPECT_EQ(rec()->getCurrentOnSlotMonster(1), 0);
}

// ---- squad and love-room tables -------------------------------------------------------------

TEST_F(SquadsTest, SquadTableBySlotAndLoveRoomTableBySeat) {
    card(1, 11001)["card_pos4"] = 3;
    card(2, 11002)["card_pos0"] = 101;
    card(3, 11005)["card_pos2"] = 1;
    card(4, 11004)["card_pos3"] = 2;
    Json::Value& c = card(5, 11003);
    c["card_pos0"] = 1;
    c["card_pos5"] = 103;
    card(6, 11006)["card_pos0"] = 100;
    rec()->initSquadJson();
    rec()->initLoveRoomJson();

    const Json::Value& squads = rec()->squadTable;
    // The rows do not follow the group numbers. Group 0 is row 0, group 4 is row 2, group 5 is row
    // 3, and rows 4 and 5 are the fight teams stored under "card_pos2" and "card_pos3".
    ASSERT_EQ(squads.size(), 6u);
    // A card's slot decides its index, so a single card in slot 3 makes a row of three with two
    // nulls in front. Readers have to expect empty places.
    ASSERT_EQ(squads[2].size(), 3u);  // group 4
    EXPECT_TRUE(squads[2][0].isNull());
    EXPECT_TRUE(squads[2][1].isNull());
    EXPECT_EQ(squads[2][2]["card_id"].asInt(), 1);
    EXPECT_EQ(squads[0].size(), 1u);  // group 0: card 5 only, not the seat or position 100
    EXPECT_EQ(squads[0][0]["card_id"].asInt(), 5);
    EXPECT_EQ(squads[4][0]["card_id"].asInt(), 3);  // fight team 0
    EXPECT_EQ(squads[5][1]["card_id"].asInt(), 4);  // fight team 1
    EXPECT_EQ(squads[3].size(), 0u);

    const Json::Value& rooms = rec()->loveRoomTable;
    ASSERT_EQ(rooms.size(), 4u);
    // The love-room rows are packed, unlike the squad rows. The hero on seat 103 further down is
    // found at index 0, without nulls for the seats before it.
    ASSERT_EQ(rooms[0].size(), 1u);
    EXPECT_EQ(rooms[0][0]["card_id"].asInt(), 2);
    ASSERT_EQ(rooms[3].size(), 1u);  // group 5
    EXPECT_EQ(rooms[3][0]["card_id"].asInt(), 5);
}

TEST_F(SquadsTest, SquadTableKeptUntilTheRecordChanges) {
    card(1, 11001)["card_pos0"] = 1;
    card(2, 11002)["card_pos0"] = 2;
    rec()->initSquadJson();
    ASSERT_EQ(rec()->squadTable[0].size(), 2u);

    // Asked again with the record as it was: the table made last time stays, marks and all.
    rec()->squadTable[0][0]["kept"] = true;
    rec()->initSquadJson();
    EXPECT_TRUE(rec()->squadTable[0][0]["kept"].asBool());

    // A write of the whole record makes it anew: here card 2 moves to slot 3 and card 1 leaves.
    doc()["cardListJson"]["2"]["card_pos0"] = 3;
    doc()["cardListJson"]["1"]["card_pos0"] = 0;
    rec()->initSquadJson();
    const Json::Value& squad = rec()->squadTable[0];
    ASSERT_EQ(squad.size(), 3u);
    EXPECT_TRUE(squad[0].isNull());
    EXPECT_TRUE(squad[1].isNull());
    EXPECT_EQ(squad[2]["card_id"].asInt(), 2);
}

// The squad rows as a walk of the card list makes them.
Json::Value freshSquadRow(const Json::Value& record, const char* key) {
    // Built straight from the card list without the record's own table code, so it can serve as
    // the yardstick for that table.
    Json::Value row(Json::arrayValue);
    for (const Json::Value& card : kt::json::member(record, "cardListJson")) {
        int p = kt::json::intAt(card, key);
        // Positions 1 to 99 are squad slots. That leaves out 0 for not placed, 100, and the
        // love-room seats. Assigning past the end makes the array grow with nulls, and of two
        // cards in one slot the later one in document order stays.
        if (p >= 1 && p <= 99) row[p - 1] = card;
    }
    return row;
}

struct SquadTableWrite {
    const char* name;
    // A plain function pointer, so the lambdas in the rows may not capture anything. They work on
    // the record they are given and on the entries the test has created.
    void (*write)(ReturnBaseData* r);
    // True when the write can change what the table shows, which includes the content of a card
    // and not just its position.
    bool rebuilds;
};
void PrintTo(const SquadTableWrite& w, std::ostream* os) { *os << w.name; }

class SquadTableWrites : public SquadsTest, public ::testing::WithParamInterface<SquadTableWrite> {};

TEST_P(SquadTableWrites, OnlyWritesOfTheCardListMakeTheTableAnew) {
    const SquadTableWrite& w = GetParam();
    card(1, 11001)["card_pos0"] = 1;
    card(2, 11002)["card_pos0"] = 2;
    // Owned but not placed, so that some rows can place it.
    card(3, 11003);
    // The piece, the gem and the pet are there for the rows that change or remove them and expect
    // the table to stay.
    piece(7, 40101, 0);
    gem(9, 43101, 7, 0);
    pet(1, 80100, 1);
    rec()->initSquadJson();
    // The mark exists in the table alone. A table made anew from the card list cannot have it, so
    // it tells a kept table from a rebuilt one even when both show the same cards.
    rec()->squadTable[0][0]["kept"] = true;

    w.write(rec());
    rec()->initSquadJson();
    const Json::Value& row = kt::json::element(rec()->squadTable, 0);
    // After card 1 has been removed slot 1 is null, which has no mark either and so agrees with a
    // rebuild.
    EXPECT_EQ(kt::json::element(row, 0).isMember("kept"), !w.rebuilds);
    // Made anew or kept, the table is the one the card list makes now.
    const Json::Value fresh = freshSquadRow(rec()->readBaseDataJson(), "card_pos0");
    ASSERT_EQ(row.size(), fresh.size());
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
        Json::Value entry = kt::json::element(row, i);
        // The mark is not part of the card and has to go before the comparison. The entry is a
        // copy, so the table keeps it.
        if (entry.isObject()) entry.removeMember("kept");
        EXPECT_EQ(entry, kt::json::element(fresh, i)) << "slot " << i + 1;
    }
}

// The table holds copies of the cards, so a new level makes it out of date as much as a move does.
// A writable view of the whole record also forces a rebuild, because any value can be changed
// through it. A write to another top-level value leaves the table alone, and so does setCardData
// for a card that is not owned, because it changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Writes, SquadTableWrites,
    ::testing::Values(
        SquadTableWrite{"a card moved by setCardData",
                        [](ReturnBaseData* r) { r->setCardData(2, "card_id", 2, "card_pos0", 3); }, true},
        SquadTableWrite{"a card placed by setCardData",
                        [](ReturnBaseData* r) { r->setCardData(2, "card_id", 3, "card_pos0", 4); }, true},
        SquadTableWrite{"a squad card's level",
                        [](ReturnBaseData* r) { r->baseDataJson.editEntry("cardListJson", "1")["card_level"] = 9; },
                        true},
        SquadTableWrite{"a squad card removed",
                        [](ReturnBaseData* r) { r->baseDataJson.removeEntry("cardListJson", "1"); }, true},
        SquadTableWrite{"the card list as a whole",
                        [](ReturnBaseData* r) {
                            Json::Value cards = r->readBaseDataJson()["cardListJson"];
                            cards["2"]["card_pos0"] = 5;
                            r->baseDataJson["cardListJson"] = cards;
                        },
                        true},
        SquadTableWrite{"the record through a writable view",
                        [](ReturnBaseData* r) { r->getBaseDataJson()["cardListJson"]["3"]["card_pos0"] = 6; }, true},
        SquadTableWrite{"gold", [](ReturnBaseData* r) { r->setGold(500); }, false},
        SquadTableWrite{"another top-level value", [](ReturnBaseData* r) { r->baseDataJson["extra_pet_slots"] = 2; },
                        false},
        SquadTableWrite{"a piece",
                        [](ReturnBaseData* r) { r->baseDataJson.editEntry("propsListJson", "7")["props_level"] = 3; },
                        false},
        SquadTableWrite{"a gem", [](ReturnBaseData* r) { r->baseDataJson.removeEntry("gemListJson", "9"); }, false},
        SquadTableWrite{"the pets",
                        [](ReturnBaseData* r) { r->baseDataJson["monsterListJson"] = Json::Value(Json::arrayValue); },
                        false},
        SquadTableWrite{"a card id that is not owned",
                        [](ReturnBaseData* r) { r->setCardData(2, "card_id", 99, "card_pos0", 3); }, false}));

TEST_F(SquadsTest, LoveRoomUnlockStatesAndAnswer) {
    Wire w;
    // Four lists, each a count followed by that many numbers: none, then 7 and 8, then none, then
    // 9.
    w.i32(0).i32(2).ints({7, 8}).i32(0).i32(1).i32(9);
    TMInputStream* s = streamOf(w.bytes);
    rec()->loveRoomUnlockState(s);
    // The reader must have stayed within the bytes, which shows that the counts were followed
    // correctly.
    EXPECT_TRUE(s->checkIsSafeRead());
    EXPECT_EQ(rec()->loveRoomUnlockStates, parseJson("[[], [7, 8], [], [9]]"));

    // A count the bytes cannot hold stops at what is there.
    Wire big;
    // The first list claims 1000 entries and has two. Those two are kept, the remaining lists come
    // out empty, and nothing of the earlier states is left over.
    big.i32(1000).ints({1, 2});
    rec()->loveRoomUnlockState(streamOf(big.bytes));
    EXPECT_EQ(rec()->loveRoomUnlockStates, parseJson("[[1, 2], [], [], []]"));

    doc()["silver"] = 50;
    doc()["gold"] = 60;
    Wire shortAnswer;
    // Holds the silver but not the gold that should follow it.
    shortAnswer.i32(11);
    TMInputStream* cut = streamOf(shortAnswer.bytes);
    rec()->unLockLoveRoom(cut);
    EXPECT_TRUE(cut->isOverrun());
    // Neither amount is taken from an answer that was cut short, so the record cannot end up with
    // new silver and old gold.
    EXPECT_EQ(rec()->getSilver(), 50);
    EXPECT_EQ(rec()->getGold(), 60);

    Wire answer;
    // Silver comes first, then gold. Both are new totals that replace the old amounts and are not
    // added to them.
    answer.i32(40).i32(30);
    rec()->unLockLoveRoom(streamOf(answer.bytes));
    EXPECT_EQ(rec()->loveRoomUnlockResult, parseJson(R"({"silver": 40, "gold": 30})"));
    EXPECT_EQ(rec()->getSilver(), 40);
    EXPECT_EQ(rec()->getGold(), 30);
}

TEST_F(SquadsTest, LoveRoomSeatMove) {
    card(1, 11001)["card_pos4"] = 102;
    card(2, 11002)["card_pos4"] = 102;  // two on one seat: both leave
    card(3, 11005)["card_pos4"] = 101;
    card(4, 11004);
    // The seat index counts from 0 and seats start at 101, so index 1 of group 4 is position 102
    // in "card_pos4".
    rec()->setGroupAndIdx(4, 1);
    rec()->setTeamHeroId(4);
    // Carries out the move chosen by the two calls before it: whoever is on the seat leaves first,
    // then the chosen hero takes it. Seat 101 is not touched.
    rec()->setTeamHero();
    EXPECT_EQ(doc()["cardListJson"]["1"]["card_pos4"].asInt(), 0);
    EXPECT_EQ(doc()["cardListJson"]["2"]["card_pos4"].asInt(), 0);
    EXPECT_EQ(doc()["cardListJson"]["3"]["card_pos4"].asInt(), 101);
    EXPECT_EQ(doc()["cardListJson"]["4"]["card_pos4"].asInt(), 102);

    rec()->setTeamHeroId(77);  // not owned: the seat is emptied, nothing is created
    rec()->setTeamHero();
    EXPECT_EQ(doc()["cardListJson"]["4"]["card_pos4"].asInt(), 0);
    EXPECT_FALSE(doc()["cardListJson"].isMember("77"));
}

// ---- placement ------------------------------------------------------------------------------

TEST_F(SquadsTest, PlacementInTheCurrentSquad) {
    // The queries without a group argument work on this group and therefore read "card_pos1" and
    // "props_pos1".
    doc()["current_hero_group"] = 1;
    card(1, 11001)["card_pos1"] = 1;
    card(2, 11002)["card_pos1"] = 100;
    card(3, 11005)["card_pos1"] = 101;
    card(4, 11004)["card_pos1"] = 2;
    card(5, 11003)["card_pos3"] = 1;
    card(6, 11006)["card_pos3"] = 4;
    card(7, 11006)["card_pos2"] = 2;
    piece(50, 40301, 0)["props_pos1"] = 2;

    // The first argument is the kind of thing looked for and the second the slot. Kind 2 finds
    // card 4 and kind 0 finds piece 50, both in slot 2.
    EXPECT_TRUE(rec()->isHaveCardOnSlot(2, 2));
    EXPECT_FALSE(rec()->isHaveCardOnSlot(2, 3));
    EXPECT_TRUE(rec()->isHaveCardOnSlot(0, 2));
    EXPECT_FALSE(rec()->isHaveCardOnSlot(1, 2));
    EXPECT_FALSE(rec()->isHaveCardOnSlot(4, 2));
    // Cards 1 and 4 are in squad slots. Positions 100 and 101 are not, so cards 2 and 3 do not
    // count.
    EXPECT_EQ(rec()->getCurrentOnSlotHeros(), 2);
    EXPECT_EQ(rec()->getHeroOnSlot(2), 4);
    // An empty slot answers -1 and not 0.
    EXPECT_EQ(rec()->getHeroOnSlot(3), -1);

    Json::Value team = rec()->getTeamHero(1);
    // Card 3 sits on seat 101. Position 100 lies just below the first seat, so card 2 is not part
    // of the love room.
    ASSERT_EQ(team.size(), 1u);
    EXPECT_EQ(team[0]["card_id"].asInt(), 3);
    Json::Value fight = rec()->getFightTeamHero(1);  // "card_pos3", first in document order
    // Two cards are placed in this fight team, but the answer holds one entry at most.
    ASSERT_EQ(fight.size(), 1u);
    EXPECT_EQ(fight[0]["card_id"].asInt(), 5);
    // Team 0 is stored under "card_pos2" and team 1 under "card_pos3".
    EXPECT_EQ(rec()->getFightTeamHero(0)[0]["card_id"].asInt(), 7);
    doc()["cardListJson"]["7"]["card_pos2"] = 0;
    EXPECT_EQ(rec()->getFightTeamHero(0).size(), 0u);
}

struct FirstPetCase {
    const char* name;
    std::vector<int> positions;  // monster_pos0 of pets 1, 2, ...
    int counted;                 // "monsterListNum"
    int expected;                // monster_id, 0 for none
};
void PrintTo(const FirstPetCase& c, std::ostream* os) { *os << c.name; }

class FirstPetTable : public SquadsTest, public ::testing::WithParamInterface<FirstPetCase> {};

TEST_P(FirstPetTable, FirstOccupiedSeat) {
    int id = 1;
    // Ids are given out from 1 in the order of the positions, so an expected id also tells which
    // entry of the row was found.
    for (int p : GetParam().positions) pet(id++, 80100, 1)["monster_pos0"] = p;
    // Set after the pets have been made, so that a row can count fewer pets than the list holds.
    doc()["monsterListNum"] = GetParam().counted;
    // Pet house: 3 slots at its top level, and one extra slot (position 101).
    Json::Value first = rec()->getFirstMonster();
    // No pet comes back as null, whose id reads as 0. This lets one number in the row cover both
    // outcomes.
    EXPECT_EQ(kt::json::intAt(first, "monster_id"), GetParam().expected);
    EXPECT_EQ(first.isNull(), GetParam().expected == 0);
}

// Slots are searched in rising order, not pets in list order: with positions 3 and 2 the second
// pet is found first. The extra seats follow the slots of the house. With 3 slots and 1 extra seat
// the positions 1, 2, 3 and 101 are valid, which rules out 4 and 102.
INSTANTIATE_TEST_SUITE_P(Seats, FirstPetTable,
                         ::testing::Values(FirstPetCase{"slot 2 before slot 3", {3, 2}, 2, 2},
                                           FirstPetCase{"slot 3 before the extra seat", {101, 3}, 2, 2},
                                           FirstPetCase{"the extra seat 101 alone", {0, 101}, 2, 2},
                                           FirstPetCase{"seat 102 is beyond the one extra slot", {102}, 1, 0},
                                           FirstPetCase{"slot 4 is beyond the house", {4}, 1, 0},
                                           FirstPetCase{"two in one slot: the first wins", {1, 1}, 2, 1},
                                           FirstPetCase{"only the counted pets", {2, 1}, 1, 1},
                                           FirstPetCase{"nobody placed", {0, 0}, 2, 0}),
                         [](const auto& info) { return std::string("case") + std::to_string(info.index); });

TEST_F(SquadsTest, QualityAndSnakeExperience) {
    card(1, 11003);                     // mark 2
    card(2, 11004);                     // style -1, mark 0
    card(3, 11005);                     // style 9
    card(4, 11002)["snake_body"] = 42;  // style 12
    // A mark of 2 is returned as it is. For the other cards the style decides: -1 and 12 give 1,
    // while 9 gives 0. An unknown card id gives 0 too.
    EXPECT_EQ(rec()->getCardQuality(1), 2);
    EXPECT_EQ(rec()->getCardQuality(2), 1);
    EXPECT_EQ(rec()->getCardQuality(3), 0);
    EXPECT_EQ(rec()->getCardQuality(4), 1);
    EXPECT_EQ(rec()->getCardQuality(99), 0);
    // Type 3 reads "snake_body", and a type without a field of its own, such as 5, gives 0.
    EXPECT_EQ(rec()->getCardSnakeExpByTpe(4, 3), 42);
    EXPECT_EQ(rec()->getCardSnakeExpByTpe(4, 5), 0);
}

// ---- free copies and equipment lists --------------------------------------------------------

TEST_F(SquadsTest, FreeCopiesOfCardsItemsAndGems) {
    card(1, 11001);
    card(2, 11001)["starStep"] = 1;
    card(3, 11001)["card_pos5"] = 2;
    card(4, 11001)["card_style"] = -3;
    card(5, 11001)["card_style"] = 10;
    // Card 2 has a star step and card 3 is placed in group 5. Either one is enough to make a copy
    // count as in use.
    EXPECT_EQ(rec()->getNotAttendHeroCardCount(11001), 3);   // 1, 4, 5
    // Of the three free copies those with style -3 and style 10 count, and the one without such a
    // style does not.
    EXPECT_EQ(rec()->notAttendHeroHaveSuperHero(11001), 2);  // 4, 5
    EXPECT_EQ(rec()->getNotUseCardCount(2, 11001), 4);       // no star-step test

    piece(50, 40301, 0);
    piece(51, 40301, 0)["starStep"] = 2;
    piece(52, 40301, 0)["props_pos2"] = 1;
    piece(53, 40301, 0);
    // The gem is set into piece 53, which makes that piece unavailable although it is placed
    // nowhere.
    gem(900, 43101, 53, 0);
    Json::Value& potion = piece(60, 47001, 4);
    potion["props_count"] = 5;
    Json::Value& potion2 = piece(61, 47001, 4);
    potion2["props_count"] = 9;
    gem(901, 43201, -1, -1);
    gem(902, 43201, 52, -1);
    // Piece 51 has a star step, piece 52 is placed and piece 53 carries a gem.
    EXPECT_EQ(rec()->getNotUsePropsCount(40301), 1);    // 50 only
    EXPECT_EQ(rec()->getNotUseCardCount(0, 40301), 2);  // 50 and 51
    EXPECT_EQ(rec()->getNotUsePropsCount(47001), 5);    // the first entry's count
    EXPECT_FALSE(rec()->notInlayGemProps(53));
    EXPECT_FALSE(rec()->notInlayGemProps(52));  // a gem naming it, whatever its slot
    EXPECT_TRUE(rec()->notInlayGemProps(50));
    // A gem is free when its slot is -1. Gem 902 counts although it names piece 52, while the
    // query about that piece above goes by the name and ignores the slot.
    EXPECT_EQ(rec()->getNotInlayGemCount(43201), 2);
    EXPECT_EQ(rec()->getNotInlayGemCount(43101), 0);
}

TEST_F(SquadsTest, EquipmentListsInDocumentOrder) {
    // The pieces are created out of order on purpose. JSON objects keep their keys sorted, so the
    // lists come out by key and not in the order of creation.
    piece(12, 45301, 1);
    piece(11, 40301, 0);
    piece(13, 42301, 33);
    piece(10, 40302, 0);
    piece(14, 47001, 4)["props_count"] = 2;
    // An item whose count has run down to 0 is left out of the item list.
    piece(15, 47001, 4)["props_count"] = 0;
    auto ids = [](const std::vector<const Json::Value*>& list) {
        // The lists point at JSON values instead of holding copies, so they are read at once,
        // before anything changes the record.
        std::vector<int> out;
        for (const Json::Value* v : list) out.push_back(kt::json::intAt(*v, "props_id"));
        return out;
    };
    EXPECT_EQ(ids(rec()->getWeaponCardData()), (std::vector<int>{10, 11}));
    EXPECT_EQ(ids(rec()->getArmorCardData()), (std::vector<int>{12}));
    EXPECT_EQ(ids(rec()->getCowryCardData()), (std::vector<int>{13}));
    // The three equipment lists taken together, in document order. Items are not equipment and
    // stay out.
    EXPECT_EQ(ids(rec()->getEquipCardData()), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_EQ(ids(rec()->getItemCardData()), (std::vector<int>{14}));
}

TEST_F(SquadsTest, FightTeamCleanUpAndTheSavedSquad) {
    Json::Value& a = card(1, 11001);
    a["card_pos2"] = 1;
    // A place in an ordinary squad, which the clean-up must leave as it is.
    a["card_pos0"] = 3;
    card(2, 11002)["card_pos3"] = 2;
    Json::Value& w = piece(50, 40301, 0);
    w["props_pos3"] = 1;
    w["props_pos1"] = 2;
    Json::Value& potion = piece(60, 47001, 4);
    // An entry that lacks the fight-team fields altogether. Cleaning it must not create them with
    // a value of 0.
    potion.removeMember("props_pos2");
    potion.removeMember("props_pos3");
    rec()->cleanFightTeamData();
    EXPECT_EQ(doc()["cardListJson"]["1"]["card_pos2"].asInt(), 0);
    EXPECT_EQ(doc()["cardListJson"]["1"]["card_pos0"].asInt(), 3);
    EXPECT_EQ(doc()["cardListJson"]["2"]["card_pos3"].asInt(), 0);
    EXPECT_EQ(doc()["propsListJson"]["50"]["props_pos3"].asInt(), 0);
    EXPECT_EQ(doc()["propsListJson"]["50"]["props_pos1"].asInt(), 2);
    EXPECT_FALSE(doc()["propsListJson"]["60"].isMember("props_pos2"));

    doc()["current_hero_group"] = 4;
    rec()->setOldSquadAndOldSlot();
    EXPECT_EQ(rec()->savedSquad, 4);
    EXPECT_EQ(rec()->savedSelectedSlot, 0);  // no root layer yet
}

// ---- display order ---------------------------------------------------------------------------

struct SortCase {
    const char* name;
    int kind;
    const char* list;
    const char* key;
    std::vector<int> expected;  // the key column afterwards
    // A second column that shows the order among entries with equal keys. Null means the row does
    // not check it.
    const char* tie = nullptr;
    std::vector<int> expectedTie = {};
};
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class SortTable : public SquadsTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortTable, DisplayOrder) {
    const SortCase& c = GetParam();
    Json::Value value(Json::arrayValue);
    // The list to sort is placed at index 1 behind a value that is no list, so that the test can
    // tell whether the sort keeps to the index it was given.
    value.append("not a list");
    value.append(parseJson(c.list));
    // The entries ordered where they are, without moving them, come in the same order.
    const Json::Value unsorted = value[1];
    // The pointers refer to the separate unsorted copy, so sorting the list in place further down
    // does not move anything beneath them.
    std::vector<const Json::Value*> entries;
    for (const Json::Value& e : unsorted) entries.push_back(&e);
    ReturnBaseData::sortByIndex(c.kind, entries);
    std::vector<Json::Value> byPointer;
    for (const Json::Value* e : entries) byPointer.push_back(*e);
    ReturnBaseData::sortJsonByIndex(c.kind, value, 1);
    // Both ways of sorting must agree in every field of the entries, not just in the key column.
    EXPECT_EQ(byPointer, std::vector<Json::Value>(value[1].begin(), value[1].end()));
    std::vector<int> keys, ties;
    for (const Json::Value& e : value[1]) {
        keys.push_back(kt::json::intAt(e, c.key));
        if (c.tie) ties.push_back(kt::json::intAt(e, c.tie));
    }
    EXPECT_EQ(keys, c.expected);
    if (c.tie) {
        EXPECT_EQ(ties, c.expectedTie);
    }
    EXPECT_EQ(value[0].asString(), "not a list");
}

// Cards and items each have a range that goes ahead of the rest, which is why kind 100 puts 40995
// before the higher 41500. Ties follow a fixed rule: equal cards go by rising id, so 3 comes
// before 9, and gems of one level go by rising index although the levels themselves fall.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SortTable,
    ::testing::Values(
        SortCase{"hero cards: front range first, each part descending",
                 2,
                 R"([{"card_index": 12000}, {"card_index": 19990}, {"card_index": 16000}, {"card_index": 19999}])",
                 "card_index",
                 {19999, 19990, 16000, 12000}},
        SortCase{"items 40100 and 40995",
                 0,
                 R"([{"props_index": 40100}, {"props_index": 40995}])",
                 "props_index",
                 {40995, 40100}},
        SortCase{"40995 before the higher 41500",
                 100,
                 R"([{"props_index": 41500}, {"props_index": 40995}])",
                 "props_index",
                 {40995, 41500}},
        SortCase{"equal cards keep ascending ids",
                 2,
                 R"([{"card_index": 11001, "card_id": 9}, {"card_index": 11001, "card_id": 3},
                     {"card_index": 11002, "card_id": 5}])",
                 "card_index",
                 {11002, 11001, 11001},
                 "card_id",
                 {5, 3, 9}},
        SortCase{"gems by level, then index",
                 9,
                 R"([{"gem_level": 1, "gem_index": 43201}, {"gem_level": 2, "gem_index": 43402},
                     {"gem_level": 1, "gem_index": 43101}])",
                 "gem_level",
                 {2, 1, 1},
                 "gem_index",
                 {43402, 43101, 43201}},
        SortCase{
            "another kind leaves the order", 7, R"([{"props_index": 1}, {"props_index": 2}])", "props_index", {1, 2}},
        SortCase{"an empty list", 2, "[]", "card_index", {}}),
    [](const auto& info) { return std::string("case") + std::to_string(info.index); });

TEST_F(SquadsTest, SortingElsewhereThanAListDoesNothing) {
    Json::Value value = parseJson(R"([{"card_index": 1}])");
    // An index past the end, like the negative one below, must neither fail nor make the array
    // longer.
    ReturnBaseData::sortJsonByIndex(2, value, 3);
    ReturnBaseData::sortJsonByIndex(2, value, -1);
    EXPECT_EQ(value, parseJson(R"([{"card_index": 1}])"));
    // The list sits under the key "1" of an object. An index is not taken as a key, so the order
    // stays 1, 2, where sorting as cards would have put 2 first.
    Json::Value object = parseJson(R"({"1": [{"card_index": 1}, {"card_index": 2}]})");
    ReturnBaseData::sortJsonByIndex(2, object, 1);
    EXPECT_EQ(object["1"][0]["card_index"].asInt(), 1);
}

}  // namespace
}  // namespace kt::test
