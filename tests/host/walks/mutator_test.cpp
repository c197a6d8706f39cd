// The mutator: how it reads an answer's fields, how it changes each kind, and that its
// choice follows the seed and the request's place in the walk alone.
#include "host/services/chaos/Mutator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/services/BattleRecord.h"
#include "host/services/ChatReplies.h"
#include "host/services/LoginRecord.h"
#include "host/services/MailReplies.h"
#include "host/services/NestedArrays.h"
#include "host/services/RaidsReplies.h"
#include "host/services/TeamArenaReplies.h"
#include "host/services/Wire.h"
#include "host/services/WorldWarPvpReplies.h"

namespace kt::test {
namespace {

using kt::services::Bytes;
using kt::services::encodeReply;
using kt::services::GameFrame;
using kt::services::Mutator;
using kt::services::Wire;

// Status 0; 7; "Ann"; two entries of (id, name); 9.
Bytes sample() { return Wire().i32(0).i32(7).str("Ann").i32(2).i32(1).str("a").i32(2).str("bb").i32(9).bytes; }

TEST(MutatorTest, ReadsIntsTextsAndListsAfterTheStatus) {
    const std::vector<Mutator::Field> fields = Mutator::fieldsOf(sample());
    struct Want {
        Mutator::Kind kind;
        size_t at;
        size_t size;
    };
    const std::vector<Want> wanted = {
        {Mutator::Kind::Int, 4, 4},   {Mutator::Kind::Text, 8, 7},  {Mutator::Kind::List, 15, 23},
        {Mutator::Kind::Int, 19, 4},  {Mutator::Kind::Text, 23, 5}, {Mutator::Kind::Int, 28, 4},
        {Mutator::Kind::Text, 32, 6}, {Mutator::Kind::Int, 38, 4},
    };
    ASSERT_EQ(fields.size(), wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
        EXPECT_EQ(fields[i].kind, wanted[i].kind) << "field " << i + 1;
        EXPECT_EQ(fields[i].at, wanted[i].at) << "field " << i + 1;
        EXPECT_EQ(fields[i].size, wanted[i].size) << "field " << i + 1;
    }
    EXPECT_EQ(fields[2].entry, 10u);
    // Ints alone after a count are its entries where they end the payload in whole entries
    // (silver, then two ids), else ints; so is a length that runs past the end.
    const std::vector<Mutator::Field> ids = Mutator::fieldsOf(Wire().i32(0).i32(6200).i32(2).i32(5).i32(6).bytes);
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[1].kind, Mutator::Kind::List);
    EXPECT_EQ(ids[1].entry, 4u);
    const std::vector<Mutator::Field> ints = Mutator::fieldsOf(Wire().i32(0).i32(2).i32(5).i32(6).i32(40).bytes);
    ASSERT_EQ(ints.size(), 4u);
    for (const Mutator::Field& f : ints) EXPECT_EQ(f.kind, Mutator::Kind::Int);
}

// The payload of a reply written through a Wire, and its writer's marks as the server keeps
// them for the mutator.
struct Written {
    Bytes payload;
    std::vector<Wire::Mark> marks;
};
Written written(const Wire& body) {
    kt::services::replyLayouts().clear();
    const Bytes bytes = encodeReply("zz", 0, body);
    kt::services::GameStreamReader reader;
    reader.feed(bytes.data(), bytes.size());
    kt::services::GameStreamReader::Item item;
    EXPECT_TRUE(reader.next(item));
    EXPECT_EQ(kt::services::replyLayouts().size(), 1u);
    return {item.frame.payload, kt::services::replyLayouts().back().marks};
}

TEST(MutatorTest, ReadsTextsAndListsWhereTheirWriterPutThem) {
    // An empty text; an int 1 whose next bytes are printable; an empty list; a list of one
    // (id, name); bytes added raw, where a length followed by printable bytes is a text.
    const Written w = written(Wire()
                                  .str("")
                                  .i32(1)
                                  .i32(0x41424344)
                                  .emptyList()
                                  .list(std::vector<int>{5}, [](Wire& e, int id) { e.i32(id).str("ab"); })
                                  .raw(Wire().str("cd").bytes));
    struct Want {
        Mutator::Kind kind;
        size_t at;
        size_t size;
        size_t entry;
    };
    const std::vector<Want> wanted = {
        {Mutator::Kind::Text, 4, 4, 0},  {Mutator::Kind::Int, 8, 4, 0},     {Mutator::Kind::Int, 12, 4, 0},
        {Mutator::Kind::List, 16, 4, 0}, {Mutator::Kind::List, 20, 14, 10}, {Mutator::Kind::Int, 24, 4, 0},
        {Mutator::Kind::Text, 28, 6, 0}, {Mutator::Kind::Text, 34, 6, 0},
    };
    const std::vector<Mutator::Field> fields = Mutator::fieldsOf(w.payload, &w.marks);
    ASSERT_EQ(fields.size(), wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
        EXPECT_EQ(fields[i].kind, wanted[i].kind) << "field " << i + 1;
        EXPECT_EQ(fields[i].at, wanted[i].at) << "field " << i + 1;
        EXPECT_EQ(fields[i].size, wanted[i].size) << "field " << i + 1;
        EXPECT_EQ(fields[i].entry, wanted[i].entry) << "field " << i + 1;
    }
    // The empty text gains its character; the list of one loses its entry with its count.
    struct Case {
        int field;
        Bytes wanted;
    };
    const Wire tail = Wire().str("cd");
    const std::vector<Case> cases = {
        {1, Wire().i32(0).str("x").i32(1).i32(0x41424344).i32(0).i32(1).i32(5).str("ab").raw(tail.bytes).bytes},
        {5, Wire()
                .i32(0)
                .str("")
                .i32(1)
                .i32(0x41424344)
                .i32(0)
                .i32(2)
                .i32(5)
                .str("ab")
                .i32(5)
                .str("ab")
                .raw(tail.bytes)
                .bytes},
    };
    for (const Case& c : cases) {
        std::string before, after;
        EXPECT_EQ(Mutator::changed(w.payload, fields[static_cast<size_t>(c.field - 1)], false, before, after), c.wanted)
            << "field " << c.field;
    }
}

TEST(MutatorTest, IntsWrittenTogetherCountNoList) {
    // Two ints after a 2: read alone, a list of two; written together, ints.
    const Wire loose = Wire().i32(2).i32(17).i32(0);
    const Wire together = Wire().ints({2, 17, 0});
    struct Case {
        const Wire* body;
        Mutator::Kind first;
    };
    for (const Case& c : {Case{&loose, Mutator::Kind::List}, Case{&together, Mutator::Kind::Int}}) {
        const Written w = written(*c.body);
        const std::vector<Mutator::Field> fields = Mutator::fieldsOf(w.payload, &w.marks);
        ASSERT_EQ(fields.size(), 3u);
        EXPECT_EQ(fields[0].kind, c.first);
    }
}

TEST(MutatorTest, AFlagMovesWithinItsRange) {
    // A flag its writer marked turns over; a 1 written as an int moves on by one. Each is the
    // reply's only field, changed by plan (a code with no skipped field).
    struct Case {
        Wire body;
        const char* change;
    };
    const std::vector<Case> cases = {
        {Wire().flag(true), "walk squads, request 1 \"zz\", field 1 (flag), 1 -> 0"},
        {Wire().flag(false), "walk squads, request 1 \"zz\", field 1 (flag), 0 -> 1"},
        {Wire().i32(1), "walk squads, request 1 \"zz\", field 1 (int), 1 -> 2"},
    };
    for (const Case& c : cases) {
        Mutator m(Mutator::Plan{"squads", 1, 1});
        m.setFeature("login");
        m.setFeature("squads");
        GameFrame request;
        request.code = "zz";
        m.takeRequest(request);
        kt::services::replyLayouts().clear();
        std::vector<Bytes> answer = {encodeReply("zz", 0, c.body)};
        bool cut = false;
        m.shapeAnswer(request, answer, cut);
        const auto made = m.made();
        EXPECT_EQ(made ? Mutator::describe(*made) : "", c.change);
    }
    // Among other fields, only the flag turns over.
    const Written w = written(Wire().flag(true).i32(4).str("ab"));
    const std::vector<Mutator::Field> fields = Mutator::fieldsOf(w.payload, &w.marks);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_TRUE(fields[0].flag);
    EXPECT_EQ(fields[0].kind, Mutator::Kind::Int);
    std::string before, after;
    EXPECT_EQ(Mutator::changed(w.payload, fields[0], false, before, after),
              Wire().i32(0).i32(0).i32(4).str("ab").bytes);
}

TEST(MutatorTest, AListWrittenByAnotherWriterKeepsItsLayout) {
    // One rival with one hero, added to the answer as the raids answers add it: read alone, a
    // count of one is an int; kept with its layout, the rivals and the heroes are lists.
    kt::services::raids::Opponent rival;
    rival.id = 9001;
    rival.name = "Rival";
    rival.heroes = {10101};
    const Written w = written(Wire().raw(kt::services::raids::listWire(0, {rival})));
    const std::vector<Mutator::Field> fields = Mutator::fieldsOf(w.payload, &w.marks);
    ASSERT_GE(fields.size(), 3u);
    EXPECT_EQ(fields[1].kind, Mutator::Kind::List);
    EXPECT_EQ(fields[1].size, w.payload.size() - 8);
    std::string before, after;
    // A list of one gains a copy of its entry, with its count.
    const Bytes more = Mutator::changed(w.payload, fields[1], false, before, after);
    Bytes wanted = Wire().i32(0).i32(0).i32(2).bytes;
    for (int copy = 0; copy < 2; ++copy) wanted.insert(wanted.end(), w.payload.begin() + 12, w.payload.end());
    EXPECT_EQ(more, wanted);
    const auto heroes = std::find_if(fields.begin() + 2, fields.end(),
                                     [](const Mutator::Field& f) { return f.kind == Mutator::Kind::List; });
    ASSERT_NE(heroes, fields.end());
    EXPECT_EQ(heroes->value, 1);
    EXPECT_EQ(heroes->entry, 4u);
}

// Where each array of a nested tree has its count in the bytes, from `at`, with its path.
struct NestedArray {
    size_t at;
    std::vector<Json::ArrayIndex> path;
};
size_t nestedArrays(const Json::Value& v, size_t at, std::vector<Json::ArrayIndex>& path,
                    std::vector<NestedArray>& out) {
    if (v.isString()) return at + 4 + v.asString().size();
    if (!v.isArray()) return at + 4;
    out.push_back({at, path});
    at += 4;
    for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
        path.push_back(i);
        at = nestedArrays(v[i], at, path, out);
        path.pop_back();
    }
    return at;
}

TEST(MutatorTest, ABattleRecordKeepsItsListsAndGroupsApart) {
    kt::services::BattleRecordSpec r = kt::services::quietBattle(2, 2);
    r.attackerPets.push_back({.index = 3, .level = 2, .main = 101});
    r.defenderBuildings.push_back({.index = 7, .level = 1, .mode = 2});
    r.phases[0].petTargets.attacker = {101, 102};
    r.phases[1].equipSkill = {9};
    const Json::Value tree = kt::services::nestedRecord(r);
    // The layout is the nested tree's, byte for byte.
    ASSERT_EQ(kt::services::recordWire(r).bytes, kt::services::nestedBytes(tree));
    const Written w = written(Wire().raw(kt::services::recordWire(r)));
    const std::vector<Mutator::Field> fields = Mutator::fieldsOf(w.payload, &w.marks);
    std::vector<NestedArray> arrays;
    std::vector<Json::ArrayIndex> path;
    nestedArrays(tree, 4, path, arrays);
    // Every array is a list or a group: the record, its sides, each entry, each phase, its
    // pairs of side lists and its equipment wrapper are groups, their counts never changed;
    // the others are lists, changed with their entries into the bytes of the tree so changed.
    size_t groups = 0;
    for (const NestedArray& a : arrays) {
        const auto f =
            std::find_if(fields.begin(), fields.end(), [&](const Mutator::Field& g) { return g.at == a.at; });
        ASSERT_NE(f, fields.end()) << "array at " << a.at;
        if (f->fixed) {
            ++groups;
            EXPECT_EQ(f->kind, Mutator::Kind::Int);
            continue;
        }
        ASSERT_EQ(f->kind, Mutator::Kind::List) << "array at " << a.at;
        if (f->value == 0) continue;
        Json::Value other = tree;
        Json::Value* node = &other;
        for (Json::ArrayIndex i : a.path) node = &(*node)[i];
        // The last entry removed; a list of one gains a copy of it instead.
        Json::Value kept(Json::arrayValue);
        for (Json::ArrayIndex i = 0; i + 1 < node->size(); ++i) kept.append((*node)[i]);
        for (int copy = 0; node->size() == 1 && copy < 2; ++copy) kept.append((*node)[0]);
        *node = kept;
        std::string before, after;
        Bytes wanted = Wire().i32(0).bytes;
        const Bytes rest = kt::services::nestedBytes(other);
        wanted.insert(wanted.end(), rest.begin(), rest.end());
        EXPECT_EQ(Mutator::changed(w.payload, *f, false, before, after), wanted)
            << "array at " << a.at << " of " << f->value << ", entry " << f->entry << ", size " << f->size;
    }
    const size_t entries = r.attackers.size() + r.defenders.size() + 1 + 1;
    // A phase: itself, its eight pairs and its equipment wrapper.
    EXPECT_EQ(groups, 2 + entries + r.phases.size() * 10);
}

TEST(MutatorTest, RepliesWrittenThroughAWireHideNoBytes) {
    // Each reply's every list is marked, so none is left for the mutator to guess at, and a
    // list of one is a list: its count never moves without its entry.
    namespace ks = kt::services;
    ks::worldwar::Fight fight;
    fight.dead = {7001};
    fight.record = ks::quietBattle(1);
    ks::raids::QuickGrab grab;
    grab.wins = {1};
    grab.record = ks::quietBattle(1);
    grab.blocks = {ks::ResultFields{.dropItems = {{5, 1}}}};
    ks::login::Record record;
    record.cards.push_back({.id = 7001, .magic = {3}});
    record.items.push_back({.id = 8001, .type = 0, .slots = {1}});
    record.pets.push_back({.id = 9, .splits = {2}});
    ks::MailMessage mail;
    mail.marker = 5;
    mail.heroes = {{10101, 1}};
    // A quiet one-phase record: both squads, the phases, and the phase's seven lists that
    // hold values (fighters, values, skills, buffed, after style, result, surplus).
    constexpr size_t kRecordLists = 3 + 7;
    struct Case {
        const char* name;
        Wire body;
        size_t lists;  // of one entry or more
    };
    const std::vector<Case> cases = {
        {"world-war fight", ks::worldwar::fightWire(fight), 1 + kRecordLists},
        {"quick grab", ks::raids::quickGrabWire(grab), 3 + kRecordLists},
        {"common fight", ks::commonWire(ks::quietBattle(1), &grab.blocks[0]), 1 + kRecordLists},
        {"team", ks::arena::teamWire({.members = {{1, "A", 3, {10101}, {}}}}), 2},
        {"mailbox", ks::mailboxWire({mail}), 2},
        {"friends", ks::friendListsWire({{.id = 1, .name = "A", .heroes = {10101}}}, {}, {}, {}), 2},
        {"chat", ks::chatPushWire({ks::ChatRecord{}}), 1},
        {"login", ks::login::answerWire(77, record), 6},
    };
    for (const Case& c : cases) {
        const Written w = written(c.body);
        for (const Wire::Mark& m : w.marks) EXPECT_NE(m.kind, Wire::Mark::Opaque) << c.name << " at " << m.at;
        const std::vector<Mutator::Field> fields = Mutator::fieldsOf(w.payload, &w.marks);
        const size_t lists =
            static_cast<size_t>(std::count_if(fields.begin(), fields.end(), [&](const Mutator::Field& f) {
                return f.kind == Mutator::Kind::List && f.value > 0 &&
                       std::any_of(w.marks.begin(), w.marks.end(),
                                   [&](const Wire::Mark& m) { return m.kind == Wire::Mark::List && m.at == f.at; });
            }));
        EXPECT_EQ(lists, c.lists) << c.name;
    }
}

TEST(MutatorTest, TheRecordListsLeadingIntsAreLeftAlone) {
    // Every entry of a record list begins with an int the client's readers pass over: it is
    // never changed, and the entry's id after it is.
    namespace ks = kt::services;
    ks::login::Record record;
    record.cards.push_back({.id = 7001, .magic = {3}});
    record.cards.push_back({.id = 7002});
    record.items.push_back({.id = 8001, .type = 0, .slots = {1}});
    record.items.push_back({.id = 8002, .type = 4, .count = 3});
    record.gems.push_back({.id = 9601});
    record.buildings.push_back({});
    record.pets.push_back({.id = 9, .splits = {2}});
    struct Case {
        const char* name;
        int32_t firstId;
        size_t entries;
    };
    const std::vector<Case> cases = {
        {"cards", 7001, 2}, {"items", 8001, 2}, {"gems", 9601, 1}, {"buildings", 0, 1}, {"pets", 9, 1}};
    Wire body;
    record.writeLists(body);
    const Written w = written(body);
    const std::vector<Mutator::Field> fields = Mutator::fieldsOf(w.payload, &w.marks);
    size_t listAt = 0;
    for (const Case& c : cases) {
        const auto list = std::find_if(fields.begin() + static_cast<std::ptrdiff_t>(listAt), fields.end(),
                                       [](const Mutator::Field& f) { return f.kind == Mutator::Kind::List; });
        ASSERT_NE(list, fields.end()) << c.name;
        EXPECT_EQ(static_cast<size_t>(list->value), c.entries) << c.name;
        size_t leading = 0;
        for (auto f = list + 1; f != fields.end() && f->at < list->at + list->size; ++f) {
            if (!f->fixed) continue;
            ++leading;
            EXPECT_EQ(f->value, 0) << c.name;
            ASSERT_NE(f + 1, fields.end()) << c.name;
            EXPECT_FALSE((f + 1)->fixed) << c.name << ": the entry's id";
            if (leading == 1) EXPECT_EQ((f + 1)->value, c.firstId) << c.name;
        }
        EXPECT_EQ(leading, c.entries) << c.name;
        // The next list starts after this one's bytes.
        listAt =
            static_cast<size_t>(std::find_if(list + 1, fields.end(),
                                             [&](const Mutator::Field& f) { return f.at >= list->at + list->size; }) -
                                fields.begin());
    }
}

TEST(MutatorTest, AnEmptyListIsNotChangedAndAnEmptyTextIsOne) {
    // The answers of one walk: an empty list alone, then an empty text alone.
    struct Case {
        Wire body;
        int field;
        const char* change;  // "" when none
    };
    const std::vector<Case> cases = {
        {Wire().emptyList(), 1, ""},
        {Wire().i32(3).emptyList(), 2, ""},
        // A group's count is fixed by its shape; its parts are fields as any other.
        {Wire().group(1, [](Wire& g) { g.i32(5); }), 1, ""},
        {Wire().group(1, [](Wire& g) { g.i32(5); }), 2, "walk mail, request 1 \"m1\", field 2 (int), 5 -> 6"},
        // An int every reader passes over is no value; the next one is.
        {Wire().passedOver(0).i32(5), 1, ""},
        {Wire().passedOver(0).i32(5), 2, "walk mail, request 1 \"m1\", field 2 (int), 5 -> 6"},
        {Wire().str(""), 1, "walk mail, request 1 \"m1\", field 1 (text), \"\" -> \"x\""},
    };
    for (const Case& c : cases) {
        Mutator m(Mutator::Plan{"mail", 1, c.field});
        m.setFeature("login");
        m.setFeature("mail");
        GameFrame request;
        request.code = "m1";
        m.takeRequest(request);
        kt::services::replyLayouts().clear();
        std::vector<Bytes> answer = {encodeReply("m1", 0, c.body)};
        bool cut = false;
        m.shapeAnswer(request, answer, cut);
        const auto made = m.made();
        EXPECT_EQ(made ? Mutator::describe(*made) : "", c.change) << "field " << c.field;
    }
}

TEST(MutatorTest, ChangesOneFieldAndKeepsTheRestReadable) {
    const Bytes payload = sample();
    const std::vector<Mutator::Field> fields = Mutator::fieldsOf(payload);
    struct Case {
        int field;
        bool add;
        Bytes wanted;
        const char* before;
        const char* after;
    };
    const std::vector<Case> cases = {
        {1, false, Wire().i32(0).i32(8).str("Ann").i32(2).i32(1).str("a").i32(2).str("bb").i32(9).bytes, "7", "8"},
        {2, false, Wire().i32(0).i32(7).str("Annx").i32(2).i32(1).str("a").i32(2).str("bb").i32(9).bytes, "\"Ann\"",
         "\"Annx\""},
        {3, false, Wire().i32(0).i32(7).str("Ann").i32(1).i32(1).str("a").i32(9).bytes, "2 entries",
         "1 entries (the last one removed)"},
        {3, true, Wire().i32(0).i32(7).str("Ann").i32(3).i32(1).str("a").i32(2).str("bb").i32(2).str("bb").i32(9).bytes,
         "2 entries", "3 entries (the last one twice)"},
        {8, false, Wire().i32(0).i32(7).str("Ann").i32(2).i32(1).str("a").i32(2).str("bb").i32(10).bytes, "9", "10"},
    };
    for (const Case& c : cases) {
        std::string before, after;
        EXPECT_EQ(Mutator::changed(payload, fields[static_cast<size_t>(c.field - 1)], c.add, before, after), c.wanted)
            << "field " << c.field;
        EXPECT_EQ(before, c.before);
        EXPECT_EQ(after, c.after);
    }
    // Digits stay digits.
    const Bytes number = Wire().i32(0).str("120").bytes;
    std::string before, after;
    EXPECT_EQ(Mutator::changed(number, Mutator::fieldsOf(number).front(), false, before, after),
              Wire().i32(0).str("1201").bytes);
}

TEST(MutatorTest, AKeyedListLosesItsLastEntry) {
    // Entries filed by a key: a copy of the last would set the same entry again, so the list
    // loses its last entry whichever way the draw goes, a one-entry list too.
    struct Case {
        Wire body;
        bool add;
        Bytes wanted;
        const char* after;
    };
    const auto one = [](Wire& e, int32_t id) { e.i32(id).i32(id % 10); };
    const std::vector<int32_t> two = {71, 72}, single = {71};
    const std::vector<Case> cases = {
        {Wire().keyedList(two, one).i32(5), true, Wire().i32(0).i32(1).i32(71).i32(1).i32(5).bytes,
         "1 entries (the last one removed)"},
        {Wire().keyedList(two, one).i32(5), false, Wire().i32(0).i32(1).i32(71).i32(1).i32(5).bytes,
         "1 entries (the last one removed)"},
        {Wire().keyedList(single, one), true, Wire().i32(0).i32(0).bytes, "0 entries (the last one removed)"},
        // The same list unkeyed gains a copy.
        {Wire().list(single, one), false, Wire().i32(0).i32(2).i32(71).i32(1).i32(71).i32(1).bytes,
         "2 entries (the last one twice)"},
    };
    for (const Case& c : cases) {
        const Written w = written(c.body);
        const std::vector<Mutator::Field> fields = Mutator::fieldsOf(w.payload, &w.marks);
        ASSERT_FALSE(fields.empty());
        ASSERT_EQ(fields[0].kind, Mutator::Kind::List);
        std::string before, after;
        EXPECT_EQ(Mutator::changed(w.payload, fields[0], c.add, before, after), c.wanted) << c.after;
        EXPECT_EQ(after, c.after);
    }
}

// The requests of a short run: the login road's, then three walks' of four requests each.
// Returns the change's line, or "" when nothing changed.
std::string walkThrough(Mutator& m) {
    const std::vector<std::string> walks = {"login", "shop", "mail", "pets"};
    for (const std::string& walk : walks) {
        m.setFeature(walk);
        for (int n = 1; n <= 4; ++n) {
            GameFrame request;
            request.code = walk.substr(0, 1) + std::to_string(n);
            m.takeRequest(request);
            std::vector<Bytes> answer = {encodeReply(request.code, 0, Wire().i32(n).str("t").i32(3).bytes)};
            bool cut = false;
            m.shapeAnswer(request, answer, cut);
            EXPECT_FALSE(cut);
        }
    }
    const auto made = m.made();
    return made ? Mutator::describe(*made) : "";
}

TEST(MutatorTest, ASeedOrAPlanPicksTheSameChangeEveryTime) {
    int changes = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Mutator first(seed, {"shop", "mail", "pets"});
        Mutator again(seed, {"shop", "mail", "pets"});
        const std::string change = walkThrough(first);
        EXPECT_EQ(walkThrough(again), change) << "seed " << seed;
        // Never in the login road's answers.
        EXPECT_EQ(change.find("walk login"), std::string::npos) << change;
        changes += change.empty() ? 0 : 1;
    }
    EXPECT_GE(changes, 10);
    Mutator planned(Mutator::Plan{"mail", 3, 2});
    EXPECT_EQ(walkThrough(planned), "walk mail, request 3 \"m3\", field 2 (text), \"t\" -> \"tx\"");
    // A field the answer does not have: nothing changes.
    Mutator beyond(Mutator::Plan{"mail", 3, 9});
    EXPECT_EQ(walkThrough(beyond), "");
    EXPECT_EQ(beyond.takeLines().back(), "mutate: \"m3\" in mail, request 3 has no field 9 to change (3 field(s))");
}

TEST(MutatorTest, ASkipNamingAWalkHoldsInThatWalkAlone) {
    // The rivals list's leading mark ("cl" field 1) is passed over in the battle walk, which
    // asks for the rank list only; the wars walk's robbery list shows it, so there it changes.
    struct Case {
        const char* walk;
        const char* change;
    };
    const std::vector<Case> cases = {
        {"battle", ""},
        {"wars", "walk wars, request 1 \"cl\", field 1 (int), 0 -> 1"},
    };
    for (const Case& c : cases) {
        Mutator m(Mutator::Plan{c.walk, 1, 1});
        m.setFeature("login");
        m.setFeature(c.walk);
        GameFrame request;
        request.code = "cl";
        m.takeRequest(request);
        kt::services::replyLayouts().clear();
        std::vector<Bytes> answer = {encodeReply("cl", 0, Wire().i32(0).i32(0))};
        bool cut = false;
        m.shapeAnswer(request, answer, cut);
        const auto made = m.made();
        EXPECT_EQ(made ? Mutator::describe(*made) : "", c.change) << c.walk;
    }
}

TEST(MutatorTest, APlanIsWalkRequestAndField) {
    Mutator::Plan plan;
    ASSERT_TRUE(Mutator::parsePlan("coalition:12:3", plan));
    EXPECT_EQ(plan.walk, "coalition");
    EXPECT_EQ(plan.nth, 12);
    EXPECT_EQ(plan.field, 3);
    for (const char* bad : {"coalition", "coalition:1", ":1:2", "coalition:0:1", "coalition:1:x", "coalition::1"})
        EXPECT_FALSE(Mutator::parsePlan(bad, plan)) << bad;
}

}  // namespace
}  // namespace kt::test
