// Entry readers as round trips (bytes written here -> the entries expected, the payload
// consumed exactly), short payloads, removals, appenders, item lists, the box answer and
// the building update.
#include "Classes/data/KTEntryLists.h"
#include "Classes/data/KTJson.h"
#include "framework/KTMessages.h"
#include "tests/data/DataTestKit.h"

namespace kt::test {
namespace {

// The names stand in wire order, since writeCard pairs the i-th int with the i-th name. Moving one
// changes which value each entry is expected to hold: card_level is at position 2, so seed 3 gives
// it 302.
const char* const kCardHead[] = {"card_index",    "card_style", "card_level", "card_exp",  "card_atk_plus",
                                 "card_def_plus", "toughExp",   "skill0",     "skill1",    "tmpSkill",
                                 "activeSkills",  "starStep",   "card_pos0",  "card_pos1", "card_pos2",
                                 "card_pos3",     "card_pos4",  "card_pos5"};
// These ten follow the magic list on the wire, which is why they are kept apart from the first
// eighteen.
const char* const kCardTail[] = {"snake_atk", "snake_def",    "snake_body",   "snake_skilly",   "trans_atk",
                                 "trans_def", "activate_atk", "activate_def", "activate_times", "renewal_times"};

// A card's fields on the wire with distinct values (seed x 100 + position), and the entry
// they must give.
void writeCard(Wire& w, int seed, std::vector<int> magic, Json::Value* expected) {
    for (int i = 0; i < 18; ++i) {
        w.i32(seed * 100 + i);
        // A null expected means that the test wants only the bytes and makes its own checks.
        if (expected) (*expected)[kCardHead[i]] = seed * 100 + i;
    }
    // The magic goes out as a count and then its values. With no values only the 0 is written, and
    // expected gets no card_magic key at all, not an empty array.
    w.i32(static_cast<int>(magic.size()));
    for (size_t i = 0; i < magic.size(); ++i) {
        w.i32(magic[i]);
        if (expected) (*expected)["card_magic"][static_cast<Json::ArrayIndex>(i)] = magic[i];
    }
    for (int i = 0; i < 10; ++i) {
        // The offset of 50 keeps these values clear of the first block: seed 1 gives 100 to 117
        // there and 150 to 159 here, so a reader that slips by a field shows up in the comparison.
        w.i32(seed * 100 + 50 + i);
        if (expected) (*expected)[kCardTail[i]] = seed * 100 + 50 + i;
    }
}

class EntryReadersTest : public StaticDataTest {
protected:
    const Json::Value& cards() { return doc()["cardListJson"]; }
    const Json::Value& bag() { return doc()["propsListJson"]; }
    const Json::Value& gems() { return doc()["gemListJson"]; }
    // Writes straight into the record without going through an appender, so a test can set up
    // states such as a gem inlaid in a piece that the bag does not hold.
    void addGem(int id, int index, int itemId, int pos) {
        Json::Value& gem = doc()["gemListJson"][kt::json::key(id)];
        gem["gem_id"] = id;
        gem["gem_index"] = index;
        gem["gem_itemid"] = itemId;
        gem["gem_pos"] = pos;
    }
    void addItem(int id, int index, int type, int count) {
        Json::Value& item = doc()["propsListJson"][kt::json::key(id)];
        item["props_id"] = id;
        item["props_index"] = index;
        item["props_type"] = type;
        // Types 0, 1 and 33 are equipment and carry no count. Leaving the key out lets a test see
        // whether a method adds one by mistake.
        if (type != 0 && type != 1 && type != 33) item["props_count"] = count;
    }
    void addPet(int index, const char* splits) {
        Json::Value pet;
        pet["monster_index"] = index;
        pet["monster_splits"] = parseJson(splits);
        doc()["monsterListJson"].append(pet);
        // The count is taken from the array after the append, so the two stay in step however many
        // pets a test adds.
        doc()["monsterListNum"] = doc()["monsterListJson"].size();
    }
};

// ---- cards -------------------------------------------------------------------------------

TEST_F(EntryReadersTest, CardListRoundTrip) {
    Wire w;
    Json::Value first, second;
    // The id is read ahead of the fields that writeCard produces, so it has to be added to the
    // expected entry by hand.
    first["card_id"] = 501;
    second["card_id"] = 502;
    // The list opens with its count. Each entry then starts with an int that the reader ignores,
    // followed by the id.
    w.i32(2).i32(0).i32(501);
    writeCard(w, 1, {5, -99}, &first);
    w.i32(0).i32(502);
    writeCard(w, 2, {}, &second);
    TMInputStream* s = streamOf(w.bytes);
    rec()->updateSquad(s);
    // Holds only when the payload was consumed exactly, so a field read too few or too many fails
    // here even if the entries look right.
    EXPECT_TRUE(s->checkIsSafeRead());
    EXPECT_EQ(cards()["501"], first);
    EXPECT_EQ(cards()["502"], second);
    EXPECT_FALSE(cards()["502"].isMember("card_magic"));
}

// An update writes field by field into the entry already held. Keys that the wire does not carry
// stay as they were, and so do magic slots past the number sent.
TEST_F(EntryReadersTest, CardUpdateKeepsKeysAndMagicSlotsItDoesNotWrite) {
    rec()->appendCardData(2, 10101, 501, 1, 2);
    Wire w;
    w.i32(1).i32(0).i32(501);
    writeCard(w, 3, {7, 8}, nullptr);
    rec()->updateSquad(streamOf(w.bytes));
    EXPECT_EQ(cards()["501"]["card_type"].asInt(), 2);
    // The appended card starts with four slots of -99. The two values sent fill slots 0 and 1 and
    // leave the other two alone.
    EXPECT_EQ(cards()["501"]["card_magic"], parseJson("[7, 8, -99, -99]"));
    EXPECT_EQ(cards()["501"]["card_level"].asInt(), 302);
}

TEST_F(EntryReadersTest, StaticCardReaderFillsTheGivenEntry) {
    Wire w;
    Json::Value expected;
    writeCard(w, 4, {1}, &expected);
    Json::Value entry;
    TMInputStream* s = streamOf(w.bytes);
    // This reader starts at the card's first field: the count, the ignored int and the id belong
    // to the list around it. That is why expected has no card_id here.
    ReturnBaseData::updateCard(entry, s);
    EXPECT_TRUE(s->checkIsSafeRead());
    EXPECT_EQ(entry, expected);
    // 18 leading fields, 1 magic value and 10 trailing fields make 29 ints, and the magic count is
    // one more: 120 bytes.
    EXPECT_EQ(w.size(), 4u * (29 + 1));
}

class ShortCardList : public EntryReadersTest, public ::testing::WithParamInterface<size_t> {};

// An entry is stored only once all of it has been read. A cut inside an entry loses that entry and
// leaves the ones before it in place.
TEST_P(ShortCardList, KeepsWholeEntriesAndStopsAtTheCut) {
    Wire w;
    w.i32(3).i32(0).i32(501);
    writeCard(w, 1, {5, 6, 7}, nullptr);
    // Three ints of header and 32 ints of card (18 + 1 + 3 + 10) put the end of the first entry at
    // byte 140.
    const size_t firstEnd = w.size();
    w.i32(0).i32(502);
    writeCard(w, 2, {9}, nullptr);
    Wire shortened = w.cut(GetParam());
    TMInputStream* s = streamOf(shortened.bytes);
    rec()->updateSquad(s);
    EXPECT_TRUE(s->isOverrun());
    EXPECT_FALSE(s->checkIsSafeRead());
    // Cuts at 148 and 152 lie past byte 140 and keep card 501; the one at 139 is a single byte
    // short and loses it.
    EXPECT_EQ(cards().isMember("501"), GetParam() >= firstEnd);
    EXPECT_FALSE(cards().isMember("502"));
}

// The cuts fall inside the count, after it, inside the id, before and after the magic count,
// within the magic values, just before and inside the last field, after the second entry's id, and
// after its first field.
INSTANTIATE_TEST_SUITE_P(Cuts, ShortCardList,
                         ::testing::Values(2u, 4u, 10u, 12u + 4u * 18, 12u + 4u * 19, 12u + 4u * 21, 12u + 4u * 31,
                                           12u + 4u * 31 + 3, 12u + 4u * 32 + 8, 12u + 4u * 32 + 12));

TEST_F(EntryReadersTest, ACountBeyondThePayloadIsCapped) {
    Wire w;
    // The count promises over two billion cards while the bytes hold one. The reader must stop
    // when the payload ends, keep that card and report the overrun.
    w.i32(0x7fffffff).i32(0).i32(501);
    writeCard(w, 1, {}, nullptr);
    TMInputStream* s = streamOf(w.bytes);
    rec()->updateSquad(s);
    EXPECT_TRUE(cards().isMember("501"));
    EXPECT_EQ(cards().size(), 1u);
    EXPECT_TRUE(s->isOverrun());

    Wire hugeMagic;
    hugeMagic.i32(1).i32(0).i32(777);
    for (int i = 0; i < 18; ++i) hugeMagic.i32(i);
    // The 40 bytes left are exactly the ten trailing fields. A reader that treated the impossible
    // magic count as 0 would find a complete card here, so the test asks that 777 is not stored.
    hugeMagic.i32(1 << 30);
    for (int i = 0; i < 10; ++i) hugeMagic.i32(i);  // enough bytes for one card with no magic
    rec()->updateSquad(streamOf(hugeMagic.bytes));
    EXPECT_FALSE(cards().isMember("777"));
}

TEST_F(EntryReadersTest, NegativeCountsReadNothing) {
    Wire w;
    // Both list readers start with a count, so the same bytes serve for both, each over a stream
    // of its own.
    w.i32(-3).i32(0).i32(501);
    rec()->updateSquad(streamOf(w.bytes));
    rec()->updateBag(streamOf(w.bytes));
    EXPECT_EQ(kt::json::size(cards()), 0);
    EXPECT_EQ(kt::json::size(bag()), 0);
}

// ---- items -------------------------------------------------------------------------------

struct ItemCase {
    // Names the case in the test's own name and in failure output, so it may hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* what;
    std::vector<int> wire;  // the item fields after the count, the ignored int and the id
    const char* expected;
};
// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as ItemCase.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.what; }

class ItemRoundTrip : public EntryReadersTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemRoundTrip, GivesTheEntry) {
    Wire w;
    w.i32(1).i32(0).i32(70);
    for (int v : GetParam().wire) w.i32(v);
    TMInputStream* s = streamOf(w.bytes);
    rec()->updateBag(s);
    EXPECT_TRUE(s->checkIsSafeRead());
    EXPECT_EQ(bag()["70"], parseJson(GetParam().expected));
}

// The type comes first and decides the rest. Type 4 has index, level and count. Types 0 and 33
// have index, level, exp, six positions, three skill values and starStep, then a flag: 0 ends the
// item, while 1 brings a slot count and the slots, as in 1, 3, 1, 0, 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ItemRoundTrip,
    ::testing::Values(
        ItemCase{"stackable",
                 {4, 47108, 1, 12},
                 R"({"props_id": 70, "props_type": 4, "props_index": 47108, "props_level": 1, "props_count": 12})"},
        ItemCase{"weapon_without_slots",
                 {0, 40101, 3, 9, 1, 0, 0, 0, 0, 2, 21001, 0, 5, 2, 0},
                 R"({"props_id": 70, "props_type": 0, "props_index": 40101, "props_level": 3, "props_exp": 9,
                     "props_pos0": 1, "props_pos1": 0, "props_pos2": 0, "props_pos3": 0, "props_pos4": 0,
                     "props_pos5": 2, "props_skillIdx": 21001, "props_tmpSkillIdx": 0, "props_skillExp": 5,
                     "starStep": 2})"},
        ItemCase{"cowry_with_slots",
                 {33, 42101, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 1, 0, 1},
                 R"({"props_id": 70, "props_type": 33, "props_index": 42101, "props_level": 1, "props_exp": 0,
                     "props_pos0": 0, "props_pos1": 0, "props_pos2": 0, "props_pos3": 0, "props_pos4": 0,
                     "props_pos5": 0, "props_skillIdx": 0, "props_tmpSkillIdx": 0, "props_skillExp": 0,
                     "starStep": 0, "props_slot": [1, 0, 1]})"}),
    [](const ::testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.what); });

TEST_F(EntryReadersTest, ShortItemIsNotStored) {
    Wire w;
    // Item 71 breaks off after its sixth field, the second of the six positions. Item 70 before it
    // is complete and must survive.
    w.i32(2).i32(0).i32(70).ints({4, 47108, 1, 12}).i32(0).i32(71).ints({0, 40101, 3, 9, 1, 0});
    TMInputStream* s = streamOf(w.bytes);
    rec()->updateBag(s);
    EXPECT_TRUE(bag().isMember("70"));
    EXPECT_FALSE(bag().isMember("71"));
    EXPECT_TRUE(s->isOverrun());
}

// The login reads its lists apart from the record and puts them in whole: for every cut of
// a list holding each shape of entry, and an id met twice, they come out as the record's
// own readers leave them, and the stream ends alike.
TEST_F(EntryReadersTest, ListsReadApartMatchTheRecordsReaders) {
    Wire cards;
    cards.i32(3).i32(0).i32(501);
    writeCard(cards, 1, {5, 6, 7}, nullptr);
    cards.i32(0).i32(502);
    writeCard(cards, 2, {}, nullptr);
    // Card 501 comes a second time with one magic value after three. The record's reader
    // overwrites slot 0 and keeps the others, so the list read apart has to merge in the same way
    // and not start a new entry.
    cards.i32(0).i32(501);
    writeCard(cards, 3, {9}, nullptr);
    Wire items;
    items.i32(5).i32(0).i32(70).ints({4, 47108, 1, 12});
    items.i32(0).i32(71).ints({0, 40101, 3, 9, 1, 0, 0, 0, 0, 2, 21001, 0, 5, 2, 0});
    items.i32(0).i32(72).ints({33, 42101, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 1, 0, 1});
    // Id 71 returns as another type and now with a slot, so both the change of type and the added
    // key are compared.
    items.i32(0).i32(71).ints({1, 41101, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 1, 4});
    items.i32(0).i32(70).ints({4, 47108, 1, 30});
    // Pairs the free function that fills a separate list with the member function that writes into
    // the record, so one loop can check both kinds of list.
    struct Reader {
        const char* list;
        const Wire* wire;
        void (*apart)(TMInputStream*, Json::Value&);
        void (ReturnBaseData::*record)(TMInputStream*);
    };
    for (const Reader& r : {Reader{"cardListJson", &cards, kt::entries::readCardList, &ReturnBaseData::updateSquad},
                            Reader{"propsListJson", &items, kt::entries::readItemList, &ReturnBaseData::updateBag}}) {
        // The upper bound is included, so the last round reads the whole, uncut list.
        for (size_t cut = 0; cut <= r.wire->size(); ++cut) {
            SCOPED_TRACE(std::string(r.list) + " cut at " + std::to_string(cut));
            const Wire shortened = r.wire->cut(cut);
            // Starts each cut with an empty record. Otherwise entries from the previous cut would
            // remain and the comparison would no longer be about this one.
            rec()->baseDataJson = Json::Value(Json::objectValue);
            TMInputStream* viaRecord = streamOf(shortened.bytes);
            (rec()->*r.record)(viaRecord);
            Json::Value apart;
            TMInputStream* viaList = streamOf(shortened.bytes);
            r.apart(viaList, apart);
            EXPECT_EQ(apart, kt::json::member(rec()->baseDataJson, r.list));
            EXPECT_EQ(viaList->isOverrun(), viaRecord->isOverrun());
            // The bytes left must agree too: whatever the login reads next from the same stream
            // starts where this list stopped.
            EXPECT_EQ(viaList->getRemain(), viaRecord->getRemain());
        }
    }
    Json::Value whole;
    kt::entries::readItemList(streamOf(items.bytes), whole);
    // For an id met twice the later values win: the stack goes from 12 to 30, and piece 71 ends as
    // type 1 with the slot it first lacked.
    EXPECT_EQ(whole["70"]["props_count"].asInt(), 30);
    EXPECT_EQ(whole["71"]["props_type"].asInt(), 1);
    EXPECT_EQ(whole["71"]["props_slot"], parseJson("[4]"));
}

// Entries of one shape one after another, the later ones 0 where the earlier ones were not:
// each entry holds its own values and none of the one made before it, as the record's
// readers, which write field by field, leave them.
TEST_F(EntryReadersTest, EntriesMadeOneAfterAnotherHoldNoValueOfTheOneBefore) {
    Wire cards;
    cards.i32(3);
    cards.i32(0).i32(601);
    writeCard(cards, 3, {5, 6}, nullptr);
    cards.i32(0).i32(602);
    // A card of nothing but zeros between two filled ones. If a reader reused its working entry
    // and skipped zeros, values of card 601 would show up in 602.
    for (int i = 0; i < 18; ++i) cards.i32(0);
    cards.i32(2).i32(0).i32(0);
    for (int i = 0; i < 10; ++i) cards.i32(0);
    cards.i32(0).i32(603);
    // The magic starts with 0 where card 601 had 5, so a slot left over from an earlier card is
    // seen here as well.
    writeCard(cards, 4, {0, 9}, nullptr);
    Wire items;
    items.i32(4);
    items.i32(0)
        .i32(71)
        .ints({0, 40101, 3, 9, 1, 2, 3, 4, 5, 6, 21001, 7, 5, 8})
        .i32(1)
        .intList(std::vector<int>{4, 5});
    // A piece with every field 0 but still two slots, both 0, right after one whose slots were 4
    // and 5.
    items.i32(0).i32(72).ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).i32(1).intList(std::vector<int>{0, 0});
    items.i32(0).i32(74).ints({4, 47000, 2, 5});
    // The same check for stackables: index, level and count are 0 after an entry where none of
    // them were.
    items.i32(0).i32(73).ints({4, 0, 0, 0});
    struct Reader {
        const char* list;
        const Wire* wire;
        void (*apart)(TMInputStream*, Json::Value&);
        void (ReturnBaseData::*record)(TMInputStream*);
    };
    for (const Reader& r : {Reader{"cardListJson", &cards, kt::entries::readCardList, &ReturnBaseData::updateSquad},
                            Reader{"propsListJson", &items, kt::entries::readItemList, &ReturnBaseData::updateBag}}) {
        SCOPED_TRACE(r.list);
        Json::Value apart;
        TMInputStream* s = streamOf(r.wire->bytes);
        r.apart(s, apart);
        EXPECT_TRUE(s->checkIsSafeRead());
        // The separate list was read first, so emptying the record here gives the member function
        // a clean start and leaves nothing of the other kind of list in it.
        rec()->baseDataJson = Json::Value(Json::objectValue);
        (rec()->*r.record)(streamOf(r.wire->bytes));
        EXPECT_EQ(apart, kt::json::member(rec()->baseDataJson, r.list));
    }
    Json::Value apart;
    kt::entries::readCardList(streamOf(cards.bytes), apart);
    // Zeros are real values: the slots must be present and hold 0, not be missing.
    EXPECT_EQ(apart["602"]["card_magic"], parseJson("[0, 0]"));
    EXPECT_EQ(apart["602"]["snake_atk"].asInt(), 0);
    EXPECT_EQ(apart["603"]["card_magic"], parseJson("[0, 9]"));
}

// A card's magic and a piece's gem slots of every length, short ones made with their entry
// and long ones on their own: the lists read apart hold every value in its place, as the
// record's readers leave them.
TEST_F(EntryReadersTest, ListsOfEveryLengthReadApartHoldEveryValue) {
    for (int length : {0, 1, 2, 4, 7, 8, 9, 13}) {
        SCOPED_TRACE("length " + std::to_string(length));
        std::vector<int> values;
        // The values differ from each other and none is 0 (100, 107, up to 184 for length 13), so
        // a slot that was skipped, swapped or never filled cannot pass as correct.
        for (int i = 0; i < length; ++i) values.push_back(100 + 7 * i);
        Wire cards;
        cards.i32(1).i32(0).i32(501);
        writeCard(cards, 1, values, nullptr);
        Wire items;
        items.i32(1).i32(0).i32(71).ints({0, 40101, 3, 9, 1, 0, 0, 0, 0, 2, 21001, 0, 5, 2});
        // A piece without slots is written as the flag 0 alone, with no slot count after it. A
        // card differs: its magic count is always on the wire, here as 0.
        if (length == 0) items.i32(0);
        else items.i32(1).intList(values);
        struct Reader {
            const char* list;
            const char* entry;
            const char* key;
            const Wire* wire;
            void (*apart)(TMInputStream*, Json::Value&);
            void (ReturnBaseData::*record)(TMInputStream*);
        };
        for (const Reader& r : {Reader{"cardListJson", "501", "card_magic", &cards, kt::entries::readCardList,
                                       &ReturnBaseData::updateSquad},
                                Reader{"propsListJson", "71", "props_slot", &items, kt::entries::readItemList,
                                       &ReturnBaseData::updateBag}}) {
            SCOPED_TRACE(r.key);
            Json::Value apart;
            TMInputStream* s = streamOf(r.wire->bytes);
            r.apart(s, apart);
            EXPECT_TRUE(s->checkIsSafeRead());
            EXPECT_EQ(s->getRemain(), 0);
            const Json::Value& list = kt::json::member(apart[r.entry], r.key);
            if (length == 0) {
                // Length 0 must leave the key out altogether; an empty array would differ from
                // what the record's reader leaves.
                EXPECT_FALSE(apart[r.entry].isMember(r.key));
            } else {
                ASSERT_TRUE(list.isArray());
                // ASSERT and not EXPECT, so that a list of the wrong length ends the test before
                // the loop indexes into it.
                ASSERT_EQ(static_cast<int>(list.size()), length);
                for (int i = 0; i < length; ++i) EXPECT_EQ(list[i].asInt(), values[static_cast<size_t>(i)]) << i;
            }
            rec()->baseDataJson = Json::Value(Json::objectValue);
            (rec()->*r.record)(streamOf(r.wire->bytes));
            EXPECT_EQ(apart, kt::json::member(rec()->baseDataJson, r.list));
        }
    }
}

TEST_F(EntryReadersTest, BuildingListRoundTrip) {
    Wire w;
    // Each building is an ignored int followed by nine fields, the last of them its position.
    w.i32(2).i32(0).ints({1, 92100, 2, 100, 200, 0, 1, 2, 5}).i32(0).ints({2, 92200, 1, 0, 0, 0, 0, 0, 6});
    Json::Value d;
    TMInputStream* s = streamOf(w.bytes);
    ReturnBaseData::parseBuildingsData(d, s);
    EXPECT_TRUE(s->checkIsSafeRead());
    EXPECT_EQ(d["buildListNum"].asInt(), 2);
    EXPECT_EQ(d["buildListJson"][0], parseJson(R"({"build_id": 1, "build_index": 92100, "build_level": 2,
                  "build_last_tax_time_or_mode": 100, "build_last_item_time_or_mode_limit": 200, "build_loss": 0,
                  "build_tax_accelerated_times_today": 1, "build_item_accelerated_times_today": 2, "build_pos": 5})"));
    EXPECT_EQ(d["buildListJson"][1]["build_pos"].asInt(), 6);

    Wire lying;
    // The count claims 1000 buildings and the bytes hold one. buildListNum must give the number
    // actually read, because it has to match the array.
    lying.i32(1000).i32(0).ints({3, 92101, 1, 0, 0, 0, 0, 0, 7});
    Json::Value d2;
    ReturnBaseData::parseBuildingsData(d2, streamOf(lying.bytes));
    EXPECT_EQ(d2["buildListNum"].asInt(), 1);
    EXPECT_EQ(d2["buildListJson"].size(), 1u);
}

// ---- removals ------------------------------------------------------------------------

TEST_F(EntryReadersTest, RemovingInlaidEquipmentFreesItsGems) {
    addItem(70, 40101, 0, 0);
    addItem(71, 47108, 4, 3);
    addGem(900, 43105, 70, 0);
    addGem(901, 43201, 70, 1);
    addGem(902, 43303, 71, 0);  // odd, but a stackable item never frees gems
    // Piece 55 is neither in the bag nor in the removal list. Removing items frees only the gems
    // of the pieces named, so this gem stays as it is.
    addGem(903, 43101, 55, 2);
    Wire w;
    // A removal list is a count and bare ids, with no ignored int before each. Id 12345 is not
    // owned and must be passed over.
    w.i32(3).i32(70).i32(71).i32(12345);
    TMInputStream* s = streamOf(w.bytes);
    rec()->updateRemovedItems(s);
    EXPECT_TRUE(s->checkIsSafeRead());
    EXPECT_EQ(kt::json::size(bag()), 0);
    for (const char* id : {"900", "901"}) {
        // -1 in both fields marks a gem that sits in no piece, the same state that a newly
        // appended gem has.
        EXPECT_EQ(gems()[id]["gem_itemid"].asInt(), -1) << id;
        EXPECT_EQ(gems()[id]["gem_pos"].asInt(), -1) << id;
    }
    EXPECT_EQ(gems()["902"]["gem_itemid"].asInt(), 71);
    EXPECT_EQ(gems()["903"]["gem_itemid"].asInt(), 55);
    EXPECT_FALSE(bag().isMember("12345"));
}

TEST_F(EntryReadersTest, FreeingGemsOfPiecesNoLongerOwned) {
    addItem(70, 40101, 0, 0);
    addGem(900, 43105, 70, 0);
    addGem(901, 43201, 88, 1);
    // Without a stream this compares every gem with the bag: piece 70 is owned, so gem 900 keeps
    // its place, while 88 is not there and gem 901 is freed.
    rec()->updateRemovedGems();
    EXPECT_EQ(gems()["900"]["gem_itemid"].asInt(), 70);
    EXPECT_EQ(gems()["901"]["gem_itemid"].asInt(), -1);
    EXPECT_EQ(gems()["901"]["gem_pos"].asInt(), -1);
}

TEST_F(EntryReadersTest, RemoversDropOwnedEntriesAndCreateNone) {
    rec()->appendCardData(2, 10101, 1, 1, 0);
    rec()->appendCardData(2, 10101, 2, 1, 0);
    addGem(900, 43105, -1, -1);
    addItem(70, 47108, 4, 1);
    // The bag is kept as text, so an entry created by mistake shows up as well as one that was
    // lost.
    const std::string bagBefore = doc()["propsListJson"].toStyledString();

    Wire w;
    // Id 99 is not owned. Removing it must change nothing and must not create an entry under that
    // key.
    w.i32(2).i32(1).i32(99);
    rec()->updateRemovedCards(streamOf(w.bytes));
    EXPECT_EQ(cards().getMemberNames(), std::vector<std::string>{"2"});
    Wire g;
    g.i32(1).i32(900);
    rec()->updateRemovedGems(streamOf(g.bytes));
    EXPECT_EQ(kt::json::size(gems()), 0);

    // Kind 2 stands for cards. Id 2 is the last one left and goes; id 3 was never there.
    rec()->updateRemovedCardID(2, parseJson("[2, 3]"));
    EXPECT_EQ(kt::json::size(cards()), 0);
    rec()->updateRemovedCardID(9, parseJson("[900]"));  // any other kind: the bag
    EXPECT_EQ(doc()["propsListJson"].toStyledString(), bagBefore);
    rec()->removeCardData(4, 70);
    EXPECT_EQ(kt::json::size(bag()), 0);
    rec()->removeCardData(6, 70);
    rec()->removeCardData(9, 5);
    // Asked through isMember because jsoncpp's subscript on a non-const value would itself add the
    // missing key.
    EXPECT_FALSE(doc().isMember("monsterListJson"));
}

TEST_F(EntryReadersTest, ItemCountOfStackablesOnly) {
    addItem(70, 47108, 4, 1);
    addItem(71, 40101, 0, 0);
    EXPECT_TRUE(rec()->updateItemCount(70, 9));
    EXPECT_EQ(bag()["70"]["props_count"].asInt(), 9);
    // Equipment has no count, so the call refuses and must not add the key; the unknown id 72
    // below is refused without creating an entry.
    EXPECT_FALSE(rec()->updateItemCount(71, 9));
    EXPECT_FALSE(bag()["71"].isMember("props_count"));
    EXPECT_FALSE(rec()->updateItemCount(72, 9));
    EXPECT_FALSE(bag().isMember("72"));
}

// The count of a kind is the first stack's in the bag's order, and follows every way the bag
// is written between two asks: a count set, a stack removed, a reply's stacks, a new record,
// a write through a reference held across the asks.
TEST_F(EntryReadersTest, ItemCountFollowsEveryWriteOfTheBag) {
    addItem(8, 47108, 4, 5);
    addItem(70, 47108, 4, 2);  // "70" comes before "8"
    addItem(71, 40101, 0, 0);
    // Two stacks share the kind. jsoncpp orders object keys as strings, so "70" is met first and
    // its 2 is the answer, not the 5 of "8" and not the sum 7.
    EXPECT_EQ(rec()->getItemCount(47108), 2);
    EXPECT_EQ(rec()->getItemCount(40101), 0);
    EXPECT_EQ(rec()->getItemCount(47999), 0);

    EXPECT_TRUE(rec()->updateItemCount(70, 9));
    EXPECT_EQ(rec()->getItemCount(47108), 9);
    // With stack 70 gone the first one of the kind is "8", so the answer becomes its 5.
    rec()->removeCardData(4, 70);
    EXPECT_EQ(rec()->getItemCount(47108), 5);
    rec()->setItemCount(47108, 3);
    EXPECT_EQ(rec()->getItemCount(47108), 3);

    Wire w;
    w.i32(1).i32(0).i32(72).ints({4, 47999, 1, 12});
    rec()->updateBag(streamOf(w.bytes));
    EXPECT_EQ(rec()->getItemCount(47999), 12);

    // Replaces the record as a whole, so nothing learned from the old bag may answer: 47999 had 12
    // and now has 0.
    rec()->baseDataJson = parseJson(R"({"propsListJson": {"5": {"props_index": 47108, "props_count": 40}}})");
    EXPECT_EQ(rec()->getItemCount(47108), 40);
    EXPECT_EQ(rec()->getItemCount(47999), 0);
    // Through a reference held across the asks, as a screen may hold its own stack.
    Json::Value& held = doc()["propsListJson"]["5"];
    EXPECT_EQ(rec()->getItemCount(47108), 40);
    // This write goes through no method of the record. An answer remembered from the ask just
    // before would still say 40.
    held["props_count"] = 41;
    EXPECT_EQ(rec()->getItemCount(47108), 41);
    // Changing the kind moves the stack: the old kind must drop to 0 and the new one take over its
    // 41.
    held["props_index"] = 47000;
    EXPECT_EQ(rec()->getItemCount(47108), 0);
    EXPECT_EQ(rec()->getItemCount(47000), 41);
    // A stack with no kind, or one with no count, given it the same way.
    rec()->baseDataJson = parseJson(R"({"propsListJson": {"6": {"props_count": 7}, "7": {"props_index": 47001}}})");
    Json::Value& kindless = doc()["propsListJson"]["6"];
    Json::Value& countless = doc()["propsListJson"]["7"];
    // A stack with no kind counts for nothing, and one with no count gives 0. Both are asked once
    // before the missing field arrives, so a remembered 0 would be noticed.
    EXPECT_EQ(rec()->getItemCount(47108), 0);
    EXPECT_EQ(rec()->getItemCount(47001), 0);
    kindless["props_index"] = 47108;
    countless["props_count"] = 3;
    EXPECT_EQ(rec()->getItemCount(47108), 7);
    EXPECT_EQ(rec()->getItemCount(47001), 3);
    ReturnBaseData::resetForTests();
    EXPECT_EQ(rec()->getItemCount(47108), 0);
}

// ---- appenders -------------------------------------------------------------------------

TEST_F(EntryReadersTest, AppenderByKind) {
    // The arguments are kind, index, id, count and style. The result is a copy of the entry,
    // checked further down against what the record holds.
    Json::Value card = rec()->appendCardData(2, 10101, 501, 1, 3);
    EXPECT_EQ(card["card_index"].asInt(), 10101);
    EXPECT_EQ(card["card_style"].asInt(), 3);
    EXPECT_EQ(card["card_level"].asInt(), 1);
    EXPECT_EQ(card["card_magic"], parseJson("[-99, -99, -99, -99]"));
    EXPECT_EQ(card["card_type"].asInt(), 2);
    EXPECT_EQ(card["renewal_times"].asInt(), 0);
    EXPECT_EQ(card["card_pos5"].asInt(), 0);
    // The 28 fields named in the two tables above plus card_id, card_type and card_magic.
    EXPECT_EQ(card.size(), 31u);
    EXPECT_EQ(cards()["501"], card);

    Json::Value item = rec()->appendCardData(4, 42101, 70, 2, 0);
    // The caller gives only kind 4; the type stored comes from the index, here 33 for 42101.
    EXPECT_EQ(item["props_type"].asInt(), 33);
    EXPECT_EQ(item["props_count"].asInt(), 2);
    EXPECT_EQ(item["props_level"].asInt(), 1);
    EXPECT_EQ(item["starStep"].asInt(), 0);

    Json::Value gem = rec()->appendCardData(9, 43105, 900, 1, 0);
    // The level is taken from the index, 5 for 43105 here and 12 for 43512 in a later test. A new
    // gem sits in no piece.
    EXPECT_EQ(gem, parseJson(R"({"gem_id": 900, "gem_itemid": -1, "gem_pos": -1, "gem_index": 43105,
                                  "gem_level": 5})"));

    EXPECT_EQ(rec()->appendCardData(5, 1, 0, 3, 0).asInt(), 3);
    // Boxes are kept as totals, not as entries: 3 and then 2 more give 5, and the call returns the
    // new total.
    EXPECT_EQ(rec()->appendCardData(5, 1, 0, 2, 0).asInt(), 5);
    EXPECT_EQ(doc()["boxes"]["silver"].asInt(), 5);

    const Json::Value before = doc();
    // Box index 3 and kind 7 have nothing to add to, so the answer is null and the record must
    // stay exactly as it was.
    EXPECT_TRUE(rec()->appendCardData(5, 3, 0, 1, 0).isNull());
    EXPECT_TRUE(rec()->appendCardData(7, 21001, 1, 1, 0).isNull());
    EXPECT_EQ(doc(), before);
}

// The appender that hands back no copy writes what the copying one writes, a fresh entry
// and a raised one alike, and stamps the same part of the record.
TEST_F(EntryReadersTest, AppenderWithoutACopyWritesTheSame) {
    const Json::Value start = doc();
    const struct {
        // Id 70 and box 1 each come twice, so that raising an existing amount is covered along
        // with a fresh entry. The last three rows add nothing that the record can hold.
        int kind, index, id, count, style;
    } adds[] = {{2, 10101, 501, 1, 3}, {2, 10102, 502, 1, -2}, {4, 42101, 70, 2, 0}, {4, 42101, 70, 3, 0},
                {9, 43105, 900, 1, 0}, {5, 1, 0, 3, 0},        {5, 1, 0, 2, 0},      {5, 3, 0, 1, 0},
                {7, 21001, 1, 1, 0},   {3, 1, 0, 4, 0}};
    Json::Value copied;
    for (bool copying : {true, false}) {
        SCOPED_TRACE(copying ? "copying" : "no copy");
        doc() = start;
        // Read after the reset, so that the reset itself does not count. Adding an entry must not
        // register as a replacement of the whole record.
        const uint64_t whole = rec()->baseDataJson.wholeGeneration();
        for (const auto& a : adds) {
            if (copying) rec()->appendCardData(a.kind, a.index, a.id, a.count, a.style);
            else rec()->addCardData(a.kind, a.index, a.id, a.count, a.style);
        }
        EXPECT_EQ(rec()->baseDataJson.wholeGeneration(), whole);
        if (copying) copied = doc();
    }
    // Guards against a pass by default: two appenders that both wrote nothing would also leave
    // equal records.
    EXPECT_NE(copied, start);
    EXPECT_EQ(doc(), copied);
}

TEST_F(EntryReadersTest, FreshCardsStartAlikeAndAHeldCardKeepsWhatOnlyItHas) {
    const Json::Value first = rec()->appendCardData(2, 10101, 501, 1, 3);
    // What a later reply writes into one card shows in no card added after it.
    Json::Value& held = doc()["cardListJson"]["501"];
    held["card_level"] = 40;
    held["card_magic"][0] = 7;
    // A fresh card has no such field. It serves below to show what survives when the same card is
    // added again.
    held["card_slot"] = 2;
    const Json::Value second = rec()->appendCardData(2, 10102, 502, 1, 4);
    Json::Value expected = first;
    expected["card_id"] = 502;
    expected["card_index"] = 10102;
    expected["card_style"] = 4;
    // Only id, index and style may differ. If new cards shared their starting values with card
    // 501, its level 40 or its first magic 7 would appear here.
    EXPECT_EQ(second, expected);

    // Added again, the held card starts over on every field a fresh card has.
    const Json::Value again = rec()->appendCardData(2, 10101, 501, 1, 3);
    expected = first;
    // Level and magic are back at 1 and -99 because a fresh card has those fields; card_slot stays
    // because nothing overwrites it.
    expected["card_slot"] = 2;
    EXPECT_EQ(again, expected);
    EXPECT_EQ(cards()["501"], expected);
}

TEST_F(EntryReadersTest, PetFragmentsGoOnlyIntoExistingSlots) {
    addPet(80100, "[0, 2, 0]");
    addPet(80101, "[1]");
    // For kind 3 the index names the pet, the id is the slot among its fragments and the count is
    // added: slot 1 goes from 2 to 6.
    Json::Value pet = rec()->appendCardData(3, 80100, 1, 4, 0);
    EXPECT_EQ(pet["monster_splits"], parseJson("[0, 6, 0]"));

    const Json::Value before = doc();
    // Slot 3 is one past the end of a list of three. jsoncpp grows an array when it is written
    // past its end, so an unchecked slot would add fragments that the pet does not have.
    for (int fragment : {-1, 3, 1 << 30}) EXPECT_TRUE(rec()->appendCardData(3, 80100, fragment, 1, 0).isNull());
    EXPECT_TRUE(rec()->appendCardData(3, 80105, 0, 1, 0).isNull());
    EXPECT_EQ(doc(), before);
}

TEST_F(EntryReadersTest, SplitListSkipsUnknownPetsAndMarksTheNewFragment) {
    addPet(80100, "[0, 0]");
    Wire w;
    // Each entry is an ignored int, the pet and the fragment slot. The second names a pet that is
    // not owned and the third a slot that does not exist; both must be read in full but change
    // nothing.
    w.i32(3).ints({0, 80100, 1}).ints({0, 80199, 0}).ints({0, 80100, 9});
    TMInputStream* s = streamOf(w.bytes);
    Json::Value got = rec()->appendSplitData(s);
    EXPECT_TRUE(s->checkIsSafeRead());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["newSplitID"].asInt(), 1);
    EXPECT_EQ(doc()["monsterListJson"][0]["monster_splits"], parseJson("[0, 1]"));
}

TEST_F(EntryReadersTest, GemAndCardListsAppendNewEntries) {
    Wire g;
    g.i32(2).ints({0, 900, 43105}).ints({0, 901, 43512});
    Json::Value newGems = rec()->appendGemData(streamOf(g.bytes));
    ASSERT_EQ(newGems.size(), 2u);
    EXPECT_EQ(newGems[1]["gem_level"].asInt(), 12);
    EXPECT_EQ(gems()["901"]["gem_index"].asInt(), 43512);

    Wire c;
    // A card in this list is an ignored int, the id, the index and the style. Its other fields are
    // not sent.
    c.i32(1).ints({0, 501, 10102, 12});
    TMInputStream* s = streamOf(c.bytes);
    Json::Value newCards = rec()->appendKeltoData(s);
    EXPECT_TRUE(s->checkIsSafeRead());
    EXPECT_EQ(newCards[0]["card_style"].asInt(), 12);
    EXPECT_EQ(cards()["501"]["card_index"].asInt(), 10102);
}

TEST_F(EntryReadersTest, ItemListMergesStacksAndAddsEquipment) {
    addItem(70, 47108, 4, 3);
    addItem(71, 47108, 4, 8);
    addItem(72, 40101, 0, 0);
    MessageLog log({kt::msg::kItemsChanged, kt::msg::kItemsAdded});
    Wire w;
    w.i32(4);
    // Each item is an ignored int, the id, the index, the count and a slot flag. A flag of 1 is
    // followed by the number of slots and their values.
    w.ints({0, 80, 47108, 5, 0});
    w.ints({0, 81, 40101, 1, 1, 6, 1, 0, 1, 0, 9, 9});  // six slot values: four kept
    w.ints({0, 82, 49116, 3, 0});
    w.ints({0, 83, 49116, 1, 0});
    TMInputStream* s = streamOf(w.bytes);
    Json::Value got = rec()->appendItemData(s);
    EXPECT_TRUE(s->checkIsSafeRead());

    // Both stacks of 47108 get the first one's count plus five; no entry is added.
    EXPECT_EQ(bag()["70"]["props_count"].asInt(), 8);
    EXPECT_EQ(bag()["71"]["props_count"].asInt(), 8);
    EXPECT_FALSE(bag().isMember("80"));
    // The answer keeps the id that was sent, 80, although the bag has no entry under it. It gives
    // the new total and the added amount apart, so the amount gained need not be worked out.
    EXPECT_EQ(got[0], parseJson(R"({"props_id": 80, "props_index": 47108, "props_count": 8,
                                     "props_count_added": 5})"));
    // Equipment already owned becomes a second entry under its own id.
    EXPECT_EQ(bag()["81"]["props_slot"], parseJson("[1, 0, 1, 0]"));
    EXPECT_EQ(bag()["81"]["props_index"].asInt(), 40101);
    // Two fragment items: the fragments grow by two, whatever their counts.
    EXPECT_EQ(rec()->getFragments(), 2);
    // The two items of 49116 merge as well: 3 from the first and 1 from the second.
    EXPECT_EQ(got[3]["props_count"].asInt(), 4);
    // One message of each sort for the whole list, with the one for added items first.
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kItemsAdded, kt::msg::kItemsChanged}));
}

TEST_F(EntryReadersTest, ItemByValuesCopiesTheSlotsAndPostsNothing) {
    MessageLog log({kt::msg::kItemsChanged, kt::msg::kItemsAdded});
    Json::Value got = rec()->appendItemData(75, 45101, 1, parseJson("[0, 1]"));
    EXPECT_EQ(got["props_count"].asInt(), 1);
    EXPECT_EQ(bag()["75"]["props_slot"], parseJson("[0, 1]"));
    EXPECT_EQ(bag()["75"]["props_type"].asInt(), 1);
    // Given by values, the same fragment item leaves the fragment total alone and posts nothing;
    // only the list read from a stream does both.
    rec()->appendItemData(76, 49116, 1, Json::Value());
    EXPECT_EQ(rec()->getFragments(), 0);
    EXPECT_TRUE(log.ids.empty());
}

// ---- box-open answer -------------------------------------------------------------------

TEST_F(EntryReadersTest, BoxPaidWithGoldAddsEveryDrop) {
    // The answer does not say which box was opened, so the kind and the way it was paid have to be
    // noted before parsing. A key item of -1 means that gold was used, and then the gold in the
    // answer is taken over.
    rec()->openBoxKind = 1;
    rec()->openBoxKeyItem = -1;
    MessageLog log({kt::msg::kPlayerValuesChanged});
    Wire w;
    w.i32(0).i32(777).i32(3);  // ignored, gold, new box state
    w.i32(4);
    // A drop is an ignored int and its type. Type 1 goes on with a number of cards, each an
    // ignored int, id, index and style.
    w.ints({0, 1, 2}).ints({0, 501, 10101, 2}).ints({0, 502, 10201, 3});
    // Type 2 carries a whole item list with its own count, in the form that appendItemData reads.
    w.ints({0, 2}).i32(1).ints({0, 80, 47116, 2, 0});
    w.ints({0, 0});
    // An unknown type has no payload that could be read. It is still listed with its type alone,
    // so the results keep one entry per drop.
    w.ints({0, 9});
    TMInputStream* s = streamOf(w.bytes);
    rec()->parseOpenBoxData(s);
    EXPECT_TRUE(s->checkIsSafeRead());
    EXPECT_EQ(rec()->getGold(), 777);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kPlayerValuesChanged});
    EXPECT_EQ(rec()->getBoxState(1), 3);

    const Json::Value& r = rec()->openBoxResult;
    ASSERT_EQ(r.size(), 4u);
    // For cards the count is the number of cards and box_reward is the index of the first one.
    EXPECT_EQ(r[0], parseJson(R"({"drop_type": 1, "box_reward_cnt": 2, "box_reward": 10101, "drop_data": [
        {"hero_id": 501, "card_type_id": 10101, "card_amount": 1},
        {"hero_id": 502, "card_type_id": 10201, "card_amount": 1}]})"));
    // For items the count is the amount received, 2, and box_reward is the fixed 49111, not the
    // index of the item.
    EXPECT_EQ(r[1], parseJson(R"({"drop_type": 2, "box_reward_cnt": 2, "box_reward": 49111, "drop_data": [
        {"item_id": 80, "card_type_id": 47116, "card_amount": 2}]})"));
    EXPECT_EQ(r[2], parseJson(R"({"drop_type": 0, "box_reward": 49112})"));
    EXPECT_EQ(r[3], parseJson(R"({"drop_type": 9})"));
    EXPECT_EQ(cards()["502"]["card_style"].asInt(), 3);
    EXPECT_EQ(bag()["80"]["props_count"].asInt(), 2);
}

TEST_F(EntryReadersTest, BoxOpenedWithKeysLowersThemAndKeepsTheGold) {
    rec()->setGold(50);
    addItem(70, 47109, 4, 4);
    rec()->openBoxKind = 1;
    rec()->openBoxKeyItem = 47109;
    // Ten openings are paid from a stack of four keys, so the count checked below must end at 0
    // and not go negative.
    rec()->openBoxTen = true;
    Wire w;
    w.i32(0).i32(999).i32(2).i32(2);
    w.ints({0, 1, 0});  // a card drop with no cards
    w.ints({0, 2, 0});  // an empty item list
    rec()->parseOpenBoxData(streamOf(w.bytes));
    // The answer says 999, but a box opened with keys leaves the gold as it was.
    EXPECT_EQ(rec()->getGold(), 50);
    EXPECT_EQ(rec()->getItemCount(47109), 0);
    EXPECT_EQ(rec()->openBoxResult[0]["box_reward_cnt"].asInt(), 0);
    EXPECT_EQ(rec()->openBoxResult[0]["box_reward"].asInt(), 0);
    // An empty item list reports a count of 1, unlike the empty card drop above with 0. In both
    // cases box_reward is 0.
    EXPECT_EQ(rec()->openBoxResult[1]["box_reward_cnt"].asInt(), 1);
    EXPECT_EQ(rec()->openBoxResult[1]["box_reward"].asInt(), 0);
}

TEST_F(EntryReadersTest, BoxStateOfNoNotedKindIsDropped) {
    // With no kind noted there is no key to keep the new state 5 under, so not even an empty
    // boxesState may appear.
    rec()->openBoxKind = -1;
    rec()->openBoxKeyItem = 47108;
    Wire w;
    w.i32(0).i32(0).i32(5).i32(0);
    rec()->parseOpenBoxData(streamOf(w.bytes));
    EXPECT_FALSE(doc().isMember("boxesState"));
}

TEST_F(EntryReadersTest, ShortBoxAnswerKeepsTheDropsReadSoFar) {
    rec()->openBoxKind = 0;
    Wire w;
    // The count promises 50 drops. The first is complete; the second announces five cards and the
    // payload ends there.
    w.i32(0).i32(10).i32(1).i32(50).ints({0, 0}).ints({0, 1, 5});
    TMInputStream* s = streamOf(w.bytes);
    rec()->parseOpenBoxData(s);
    EXPECT_TRUE(s->isOverrun());
    // At least one, because only the complete drop is settled here; whether the broken one is
    // listed too is left open.
    ASSERT_GE(rec()->openBoxResult.size(), 1u);
    EXPECT_EQ(rec()->openBoxResult[0]["box_reward"].asInt(), 49112);
}

// ---- building update -------------------------------------------------------------------

TEST_F(EntryReadersTest, BuildingUpdateReplacesByPositionOrAppends) {
    Wire first;
    first.i32(1).i32(0).ints({1, 92100, 1, 0, 0, 0, 0, 0, 5});
    ReturnBaseData::parseBuildingsData(doc(), streamOf(first.bytes));
    // Created after the first building is in place, so it covers only the updates below.
    MessageLog log({kt::msg::kBuildingReplaced, kt::msg::kBuildingBuilt});

    // Gives the shape that parseBuildingsData produces, a list with a single building, because
    // updateBuilding takes its input in that form.
    auto building = [](int id, int index, int level, int pos) {
        Json::Value d;
        d["buildListJson"][0]["build_id"] = id;
        d["buildListJson"][0]["build_index"] = index;
        d["buildListJson"][0]["build_level"] = level;
        d["buildListJson"][0]["build_pos"] = pos;
        return d;
    };
    // The position decides: 5 is taken, so the entry there is replaced and the number of buildings
    // stays at 1. The next update names the free position 6 and is appended.
    rec()->updateBuilding(building(1, 92100, 2, 5), true);
    EXPECT_EQ(doc()["buildListNum"].asInt(), 1);
    EXPECT_EQ(doc()["buildListJson"][0]["build_level"].asInt(), 2);
    rec()->updateBuilding(building(2, 92200, 1, 6), true);
    EXPECT_EQ(doc()["buildListNum"].asInt(), 2);
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kBuildingReplaced, kt::msg::kBuildingBuilt}));
    // Each message carries the building's position, not its id or its place in the list.
    EXPECT_EQ(log.objects, (std::vector<intptr_t>{5, 6}));

    // With false the record changes in the same way, but no message is posted: the log stays at
    // two.
    rec()->updateBuilding(building(3, 92210, 1, 7), false);
    EXPECT_EQ(doc()["buildListNum"].asInt(), 3);
    EXPECT_EQ(doc()["buildListJson"][2]["build_index"].asInt(), 92210);
    EXPECT_EQ(log.ids.size(), 2u);
}

}  // namespace
}  // namespace kt::test
