// The squad indexes never change a result: a long random run of record edits (of the whole
// record, of whole lists and of single entries through the record's entry writers, which the
// indexes follow entry by entry), and after each one the power, the hero lists, the what-if
// totals and the free gem counts against a fresh calculation on a plain copy of the record
// (which is walked, never indexed).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "framework/TMStream.h"
#include "tests/data/SquadTestKit.h"
#include "tests/support/LoginPayload.h"

namespace kt::test {
namespace {

constexpr int kHeroes[] = {11001, 11002, 11003, 11004, 11005, 11006, 11007};
constexpr int kItems[] = {40301, 40302, 40303, 45301, 42301, 47001};
constexpr int kTypes[] = {0, 1, 33, 4};
constexpr int kGems[] = {43101, 43201, 43301, 43402};
constexpr int kBuildings[] = {92010, 92100, 92200, 92201, 92210, 92211};

class PowerIndexTest : public SquadDataTest {
protected:
    std::mt19937 rng{20240611};

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    template <class T, size_t N>
    T pick(const T (&list)[N]) {
        return list[pick(static_cast<int>(N))];
    }
    bool chance(int percent) { return pick(100) < percent; }

    // An id of an owned entry of that list, or 0 when there is none.
    int anyOwned(const char* list) {
        const Json::Value& entries = member(rec()->baseDataJson, list);
        if (!entries.isObject() || entries.empty()) return 0;
        auto names = entries.getMemberNames();
        return std::stoi(names[static_cast<size_t>(pick(static_cast<int>(names.size())))]);
    }
    static const Json::Value& member(const Json::Value& v, const char* key) { return kt::json::member(v, key); }
    std::string groupKey(const char* prefix) { return prefix + std::to_string(rec()->getCurrentSquad()); }
    // A squad slot 1-8, a love-room seat or nowhere.
    int cardPosition() { return chance(20) ? 0 : chance(25) ? 101 + pick(4) : (chance(10) ? 100 : 1 + pick(8)); }

    // The login answer of a record with n cards, 2n pieces and n gems, some placed.
    login::Record loginRecord(int n) {
        login::Record r;
        r.base.intRow = [](int row) { return row == 8 ? 25 : login::minimalRow(row); };
        for (int i = 0; i < n; ++i) {
            login::Card c;
            c.id = 1000 + i;
            c.head[0] = pick(kHeroes);
            c.head[1] = pick(12) - 3;  // card_style
            c.head[2] = 1 + pick(20);
            c.head[4] = pick(30);
            for (int g = 0; g < 6; ++g) c.head[12 + g] = chance(30) ? cardPosition() : 0;
            c.tail[0] = pick(300);
            r.cards.push_back(c);
        }
        for (int i = 0; i < 2 * n; ++i) {
            login::Item it;
            it.id = 5000 + i;
            it.type = pick(kTypes);
            it.index = pick(kItems);
            it.level = 1 + pick(10);
            if (login::isEquipment(it.type)) {
                for (int g = 0; g < 6; ++g) it.equip[1 + g] = chance(30) ? 1 + pick(8) : 0;
                for (int s = pick(5); s > 0; --s) it.slots.push_back(pick(3));
            }
            r.items.push_back(it);
        }
        for (int i = 0; i < n; ++i) {
            login::Gem gem;
            gem.id = 9000 + i;
            gem.index = pick(kGems);
            if (chance(60)) {
                gem.itemId = 5000 + pick(2 * n);
                gem.pos = pick(4);
            }
            r.gems.push_back(gem);
        }
        int buildingId = 1;
        for (int index : kBuildings)
            r.buildings.push_back({buildingId++, index, 1 + pick(5), 1 + pick(4), kNow + 3600});
        for (int i = 0; i < 3; ++i) {
            login::Pet p;
            p.id = 700 + i;
            p.index = i % 2 ? 80200 : 80100;
            p.level = 1 + pick(5);
            p.pos[0] = i + 1;
            r.pets.push_back(p);
        }
        return r;
    }

    // The entry `id` of `list` for writing: through the entry writer, or half the time
    // through the whole record.
    Json::Value& entryOf(const char* list, int id) {
        return chance(50) ? rec()->baseDataJson.editEntry(list, kt::json::key(id)) : doc()[list][kt::json::key(id)];
    }

    // One edit of the kinds the record sees, through the record's own writers.
    void edit() {
        auto d = [this]() -> Json::Value& { return doc(); };
        switch (pick(20)) {
        case 0:
            if (chance(10)) {
                ASSERT_TRUE(rec()->returnGameBaseData(TMInputStream::createWithData(loginRecord(30).bytes())));
            }
            break;
        case 1:
        case 2:
            if (int id = anyOwned("cardListJson"))
                entryOf("cardListJson", id)[groupKey(chance(80) ? "card_pos" : "card_level")] = cardPosition();
            break;
        case 3:
        case 4:
            if (int id = anyOwned("propsListJson")) {
                Json::Value& piece = entryOf("propsListJson", id);
                if (chance(10)) piece["props_id"] = anyOwned("propsListJson");
                piece[groupKey("props_pos")] = chance(25) ? 0 : 1 + pick(9);
            }
            break;
        case 5:
            if (int id = anyOwned("gemListJson")) {
                Json::Value& gem = entryOf("gemListJson", id);
                const bool set = chance(70);
                gem["gem_itemid"] = set ? anyOwned("propsListJson") : -1;
                gem["gem_pos"] = set ? pick(4) : -1;
            }
            break;
        case 6: {
            static constexpr int kinds[] = {2, 0, 9};
            const int kind = pick(kinds);
            const char* list = kind == 2 ? "cardListJson" : kind == 0 ? "propsListJson" : "gemListJson";
            if (int id = anyOwned(list)) rec()->removeCardData(kind, id);
            break;
        }
        case 14:
            // Several entries at once, each through the entry writer.
            rec()->setCardData(2, groupKey("card_pos").c_str(), 1 + pick(8), groupKey("card_pos").c_str(),
                               cardPosition());
            rec()->setItemCount(pick(kItems), pick(5));
            break;
        case 15:
            if (int id = anyOwned("propsListJson")) rec()->freeGemsOf(id);
            if (int id = anyOwned("gemListJson")) rec()->setCardData(9, "gem_id", id, "gem_pos", pick(4) - 1);
            break;
        case 16:
            rec()->appendCardData(9, pick(kGems), 9500 + pick(100), 1, 0);
            if (int id = anyOwned("propsListJson")) {
                Wire w;
                w.ints({1, id});
                rec()->updateRemovedItems(TMInputStream::createWithData(w.bytes));
            }
            break;
        case 17:
            rec()->loveRoomGroup = rec()->getCurrentSquad();
            rec()->loveRoomIdx = pick(4);
            rec()->teamHeroId = anyOwned("cardListJson");
            rec()->setTeamHero();
            break;
        case 7:
            rec()->appendCardData(2, pick(kHeroes), 2000 + pick(400), 1, pick(12) - 3);
            rec()->appendItemData(6000 + pick(400), pick(kItems), 1, Json::Value(Json::arrayValue));
            break;
        case 8: {
            // A pushed card list read by the entry reader.
            Wire w;
            w.ints({1, 0, anyOwned("cardListJson")});
            for (int f = 0; f < 18; ++f)
                w.i32(f == 0 ? pick(kHeroes) : f >= 12 ? (chance(50) ? cardPosition() : 0) : pick(9));
            w.i32(0);
            for (int f = 0; f < 10; ++f) w.i32(pick(200));
            rec()->updateSquad(TMInputStream::createWithData(w.bytes));
            break;
        }
        case 9: rec()->setCurrentSquad(chance(70) ? 0 : pick(6)); break;
        case 10:
            rec()->setLevel(pick(45));
            rec()->setrmb_recharged(pick(2) * 100);
            break;
        case 11: {
            Json::Value& list = d()["buildListJson"];
            if (list.isArray() && !list.empty()) {
                Json::Value& b = list[static_cast<Json::ArrayIndex>(pick(static_cast<int>(list.size())))];
                b["build_level"] = 1 + pick(5);
                b["build_last_tax_time_or_mode"] = 1 + pick(4);
            }
            break;
        }
        case 12: {
            Json::Value& pets = d()["monsterListJson"];
            if (pets.isArray() && !pets.empty())
                pets[static_cast<Json::ArrayIndex>(pick(static_cast<int>(pets.size())))][groupKey("monster_pos")] =
                    pick(4);
            break;
        }
        default: {
            // A what-if left behind must leave the record as it was.
            int a = 0;
            int b = 0;
            const Json::Value before = rec()->baseDataJson;
            rec()->getTotalAttackAndDefenseByChangingHero(1 + pick(8), anyOwned("cardListJson"), a, b);
            ASSERT_EQ(rec()->baseDataJson.read(), before);
            break;
        }
        }
    }

    struct Fresh {
        int attack = 0;
        int defense = 0;
        std::vector<std::string> heroes;
        std::vector<std::string> team;
    };
    // The current squad of a plain copy of `record`.
    Fresh freshOf(const Json::Value& record) {
        const Json::Value copy = record;
        std::vector<KTHero> heroes;
        std::vector<KTHero> team;
        Fresh f;
        rec()->calculateAttackAndDefense(copy, heroes, f.attack, f.defense, groupKey("card_pos"), groupKey("props_pos"),
                                         false, &team);
        f.heroes = describe(heroes);
        f.team = describe(team);
        return f;
    }

    void expectSameAsFresh(int step) {
        SCOPED_TRACE("after edit " + std::to_string(step));
        const Fresh fresh = freshOf(rec()->baseDataJson);
        rec()->calculateAttackAndDefense();
        EXPECT_EQ(rec()->getTotalAttack(), fresh.attack);
        EXPECT_EQ(rec()->getTotalDefense(), fresh.defense);
        EXPECT_EQ(describe(rec()->getHerosArmed()), fresh.heroes);
        EXPECT_EQ(describe(rec()->herosWorkList), fresh.team);

        // What-if: a free card in a squad slot, and a piece on a slot's hero.
        const int slot = 1 + pick(8);
        const int cardId = anyOwned("cardListJson");
        if (cardId != 0 && intAt(member(member(rec()->baseDataJson, "cardListJson"), std::to_string(cardId).c_str()),
                                 groupKey("card_pos").c_str()) == 0) {
            Json::Value tried = rec()->baseDataJson;
            for (Json::Value& c : tried["cardListJson"]) {
                if (intAt(c, groupKey("card_pos").c_str()) == slot) {
                    c[groupKey("card_pos")] = 0;
                    break;
                }
            }
            tried["cardListJson"][kt::json::key(cardId)][groupKey("card_pos")] = slot;
            int a = 0;
            int d = 0;
            rec()->getTotalAttackAndDefenseByChangingHero(slot, cardId, a, d);
            const Fresh f = freshOf(tried);
            EXPECT_EQ(a, f.attack);
            EXPECT_EQ(d, f.defense);
        }
        const int pieceId = anyOwned("propsListJson");
        const Json::Value& piece =
            member(member(rec()->baseDataJson, "propsListJson"), std::to_string(pieceId).c_str());
        const int type = intAt(piece, "props_type");
        if (pieceId != 0 && (type == 0 || type == 1 || type == 33)) {
            Json::Value tried = rec()->baseDataJson;
            int worn = -1;
            for (Json::Value& p : tried["propsListJson"]) {
                if (intAt(p, "props_type") == type && intAt(p, groupKey("props_pos").c_str()) == slot) {
                    worn = intAt(p, "props_id");
                    p[groupKey("props_pos")] = 0;
                    break;
                }
            }
            tried["propsListJson"][kt::json::key(pieceId)][groupKey("props_pos")] = slot;
            int a = 0;
            int d = 0;
            rec()->getTotalAttackAndDefenseByChangingEquipment(slot, type, pieceId, a, d);
            const Fresh f = worn == pieceId ? Fresh{} : freshOf(tried);
            EXPECT_EQ(a, f.attack);
            EXPECT_EQ(d, f.defense);
        }
        // The gem of each slot of the piece, as a walk of the gem list finds it.
        for (int n = 0; n < 4; ++n) {
            const Json::Value* walked = &kt::json::null();
            for (const Json::Value& gem : member(rec()->baseDataJson, "gemListJson")) {
                if (kt::json::has(gem, "gem_itemid") && kt::json::has(gem, "gem_pos") &&
                    intAt(gem, "gem_itemid") == pieceId && intAt(gem, "gem_pos") == n) {
                    walked = &gem;
                    break;
                }
            }
            EXPECT_EQ(&rec()->getGemByEquipPos(pieceId, n), walked);
        }
        for (int index : kGems) {
            int free = 0;
            for (const Json::Value& gem : member(rec()->baseDataJson, "gemListJson"))
                free +=
                    intAt(gem, "gem_index") == index && kt::json::has(gem, "gem_pos") && intAt(gem, "gem_pos") == -1;
            EXPECT_EQ(rec()->getNotInlayGemCount(index), free) << index;
        }
    }

    using kt::test::SquadDataTest::doc;
    static int intAt(const Json::Value& v, const char* key) { return kt::json::intAt(v, key); }
};

TEST_F(PowerIndexTest, EveryResultMatchesAFreshCalculationThroughALongRunOfEdits) {
    ASSERT_TRUE(rec()->returnGameBaseData(TMInputStream::createWithData(loginRecord(40).bytes())));
    expectSameAsFresh(0);
    for (int step = 1; step <= 600 && !HasFailure(); ++step) {
        edit();
        expectSameAsFresh(step);
    }
}

// The login finds its squads among the entries its reader noted: cards and pieces placed in
// one squad only, entries the answer names twice (placed, then not; not, then placed; a
// piece, then a stack), gems sharing a slot or freed by their second line. Every squad's
// power, heroes and gems are what a fresh calculation on a copy finds.
TEST_F(PowerIndexTest, ALoginsSquadsAreFoundAmongTheEntriesItsReaderNoted) {
    login::Record r;
    r.base.intRow = [](int row) { return row == 8 ? 25 : login::minimalRow(row); };
    auto card = [&](int id, int hero, std::initializer_list<std::pair<int, int>> positions) {
        login::Card c;
        c.id = id;
        c.head[0] = hero;
        c.head[2] = 5;
        for (const auto& [group, position] : positions) c.head[12 + group] = position;
        r.cards.push_back(c);
    };
    card(1000, kHeroes[0], {{0, 1}, {5, 3}});
    card(1001, kHeroes[1], {{0, 2}});
    card(1001, kHeroes[1], {});  // taken out by its second line
    card(1002, kHeroes[2], {});
    card(1002, kHeroes[2], {{3, 2}, {1, 102}});  // placed by its second line
    card(1003, kHeroes[3], {{5, 1}, {2, 101}});
    card(1004, kHeroes[5], {{5, 4}});
    card(10000, kHeroes[4], {{0, 3}, {4, 1}});  // a key that sorts before the others
    auto item = [&](int id, int type, int index, std::initializer_list<std::pair<int, int>> worn,
                    std::vector<int32_t> slots = {}) {
        login::Item it;
        it.id = id;
        it.type = type;
        it.index = index;
        it.level = 3;
        for (const auto& [group, position] : worn) it.equip[1 + group] = position;
        it.slots = std::move(slots);
        r.items.push_back(it);
    };
    item(5000, 0, kItems[0], {{0, 1}, {4, 1}}, {0, 1, 2});
    item(5001, 1, kItems[3], {{0, 2}});
    item(5001, 4, kItems[5], {});  // a stack by its second line
    item(5002, 4, kItems[5], {});
    item(5002, 1, kItems[3], {{2, 1}, {5, 3}}, {1});  // worn by its second line
    item(5003, 33, kItems[4], {{3, 2}});
    item(5004, 0, kItems[1], {{5, 4}}, {2});
    r.gems = {{9000, 5000, 0, kGems[0]}, {9001, 5000, 1, kGems[1]}, {9001, -1, -1, kGems[1]},
              {9002, 5000, 2, kGems[2]}, {9003, 5000, 2, kGems[3]}, {9004, 5002, 0, kGems[0]},
              {9005, -1, -1, kGems[2]},  {9006, 5004, 0, kGems[2]}, {9007, -1, -1, kGems[1]},
              {9007, 5004, 1, kGems[1]}, {9008, 5002, 1, kGems[3]}, {9008, 5002, 2, kGems[3]}};
    int buildingId = 1;
    for (int index : kBuildings) r.buildings.push_back({buildingId++, index, 2, 2, kNow + 3600});
    ASSERT_TRUE(rec()->returnGameBaseData(TMInputStream::createWithData(r.bytes())));
    // A gem's second line decides where it is set: taken out, set, moved to another slot.
    const struct {
        int itemId, slot, gem;
    } slots[] = {{5000, 1, 0}, {5004, 1, 9007}, {5002, 1, 0}, {5002, 2, 9008}, {5000, 2, 9002}};
    for (const auto& s : slots) {
        EXPECT_EQ(kt::json::intAt(rec()->getGemByEquipPos(s.itemId, s.slot), "gem_id"), s.gem)
            << s.itemId << " " << s.slot;
    }
    for (int group = 0; group < 6; ++group) {
        rec()->setCurrentSquad(group);
        expectSameAsFresh(group);
    }
}

// Writes that land outside the lists the indexes are made from, and reads of the record,
// leave those lists unstamped, so the next calculation keeps what it found; the result
// still matches a fresh one.
TEST_F(PowerIndexTest, PushesRepliesAndReadsOutsideTheListsLeaveTheirIndexesStanding) {
    ASSERT_TRUE(rec()->returnGameBaseData(TMInputStream::createWithData(loginRecord(40).bytes())));
    rec()->calculateAttackAndDefense();
    login::BaseBlock push;
    push.intRow = [](int row) { return row == 8 ? 25 : row == 10 ? 0 : 500 + row; };
    Json::Value building = parseJson(R"({"buildListJson": [{"build_id": 9, "build_index": 92200, "build_pos": 4,
                                        "build_level": 3, "build_last_tax_time_or_mode": 3}]})");
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"the base push", [&] { ASSERT_TRUE(rec()->updatePlayerBaseData(streamOf(push.bytes(1)), 1)); }},
        {"a building reply", [&] { rec()->updateBuilding(building, false); }},
        {"a box counter", [&] { rec()->appendCardData(5, 1, 0, 2, 0); }},
        {"the count of heroes and pieces", [&] { KTStatic::shared()->getHeroAndEquipCarsNums(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KTRecordDocument& d = rec()->baseDataJson;
        const uint64_t whole = d.wholeGeneration();
        const uint64_t lists[] = {d.changeGeneration("cardListJson"), d.changeGeneration("propsListJson"),
                                  d.changeGeneration("gemListJson")};
        c.act();
        EXPECT_EQ(d.wholeGeneration(), whole);
        EXPECT_EQ(d.changeGeneration("cardListJson"), lists[0]);
        EXPECT_EQ(d.changeGeneration("propsListJson"), lists[1]);
        EXPECT_EQ(d.changeGeneration("gemListJson"), lists[2]);
        expectSameAsFresh(0);
    }
}

// A placed card's own fields written one at a time, through the entry writer as a training
// or growth reply writes them: the next calculation has the card's hero anew.
TEST_F(PowerIndexTest, APlacedCardsOwnWritesReachItsHeroAtOnce) {
    ASSERT_TRUE(rec()->returnGameBaseData(TMInputStream::createWithData(loginRecord(40).bytes())));
    rec()->calculateAttackAndDefense();
    std::vector<int> placed;  // a squad card and a love-room card
    for (bool seat : {false, true}) {
        for (const Json::Value& c : member(rec()->baseDataJson, "cardListJson")) {
            const int p = intAt(c, groupKey("card_pos").c_str());
            if (seat ? p >= 101 : (p >= 1 && p <= 99)) {
                placed.push_back(intAt(c, "card_id"));
                break;
            }
        }
    }
    ASSERT_EQ(placed.size(), 2u);
    const struct {
        const char* field;
        int value;
    } writes[] = {{"card_level", 19},   {"card_atk_plus", 300}, {"card_def_plus", 250}, {"trans_def", 40},
                  {"renewal_times", 2}, {"card_index", 11003},  {"card_style", -3}};
    int step = 0;
    for (int id : placed) {
        for (const auto& w : writes) {
            SCOPED_TRACE(w.field);
            const int attackBefore = rec()->getTotalAttack();
            rec()->setCardData(2, "card_id", id, w.field, w.value);
            expectSameAsFresh(++step);
            if (std::string(w.field) == "card_atk_plus") EXPECT_NE(rec()->getTotalAttack(), attackBefore);
        }
    }
}

TEST_F(PowerIndexTest, TablesLoadedAgainDropTheSquadKeptForTheRecord) {
    card(1, 11002)["card_pos0"] = 1;
    rec()->calculateAttackAndDefense();
    ASSERT_EQ(rec()->getTotalAttack(), 120);

    // The same tables with the hero's attack doubled, loaded again; the record is untouched.
    TempDir copy;
    std::filesystem::copy(fixturePath("static"), copy.path(), std::filesystem::copy_options::recursive);
    const std::string heroFile = copy.file("localization_SQUAD/static/hero.json");
    Json::Value heroes = parseJson(std::string(std::istreambuf_iterator<char>(std::ifstream(heroFile).rdbuf()), {}));
    heroes["11002"]["atk"] = 200;
    std::ofstream(heroFile) << heroes.toStyledString();
    engine::FileUtils::shared()->setResourceRoot(copy.path());
    reload();

    rec()->calculateAttackAndDefense();
    EXPECT_EQ(rec()->getTotalAttack(), 240);
    EXPECT_EQ(rec()->getTotalAttack(), freshOf(rec()->baseDataJson).attack);
}

}  // namespace
}  // namespace kt::test
