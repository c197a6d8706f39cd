// The battle record: nested-array fixtures read into the tree the player plays from.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/UI/ScreenUI/Battle/BattleTestKit.h"

namespace kt::test {
namespace {

// One fact about the tree: the value at a path, or "absent".
struct Expect {
    // Steps are split at slashes and a number goes into an array, so "process/0/heros_skill" is
    // that key in the first phase.
    std::string path;
    std::string value;  // JSON text, or "absent"
};

// The name becomes the test's name, the spec is encoded and read, and the expects are looked up
// one by one. Paths that aren't listed go unchecked, so a case says nothing about the rest of the
// tree.
struct RecordCase {
    const char* name;
    BattleRecordSpec spec;
    std::vector<Expect> expects;
};
// GoogleTest finds this overload through the argument's namespace and prints the name where it
// would otherwise dump the object's bytes.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

// The battle starts with zero phases, so the one added here is process/0, the path the cases ask
// for.
BattleRecordSpec withPhase(BattlePhase phase) {
    BattleRecordSpec r = quietBattle(0, 1);
    r.phases.push_back(std::move(phase));
    return r;
}

// The lists pair up by side: entry 0 of heroSkill goes with attackerEffects, entry 1 with
// defenderEffects. With {21001, 26038}, {3, 4} and {9, 8}, the defender has skill 26038 with
// effects 9 and 8.
BattlePhase skills(Ints heroSkill, Ints attackerEffects, Ints defenderEffects) {
    BattlePhase p = quietPhase(1, 101, 500, 300);
    p.heroSkill = std::move(heroSkill);
    p.heroEffects = {std::move(attackerEffects), std::move(defenderEffects)};
    return p;
}

// The repeat cases pin one rule. With skill 21038 or 26038 the side's first effect is a count: it
// moves to heros_skill_Times and a 0 takes its place, so the list keeps its length and {7, 12, 15}
// gives Times 7 and Effect [0, 12, 15]. With 21001 or 99999, Times is 0 and the list stays as it
// was. A repeat skill with no effects gives Times 0 and no Effect key.
const std::vector<RecordCase>& recordCases() {
    // An empty list leaves no key, but a count beside it stays: a phase without results has
    // phase_resultNum 0 and no phase_result. heros_skill differs, since it is filled up to two
    // entries with null. A pet's main value of 101 reads back as 5, which is 96 less, while 100
    // and 0 pass unchanged.
    static const std::vector<RecordCase> cases = {
        {"RepeatSkillKeepsItsCount",
         withPhase(skills({21038, 21001}, {7, 12, 15}, {4})),
         {{"process/0/heros_skill_Times/attacker", "7"},
          {"process/0/heros_skill_Effect/attacker", "[0, 12, 15]"},
          {"process/0/heros_skill_Times/defender", "0"},
          {"process/0/heros_skill_Effect/defender", "[4]"}}},
        {"RepeatSkillWithoutEffects",
         withPhase(skills({21038, 21001}, {}, {4})),
         {{"process/0/heros_skill_Times/attacker", "0"}, {"process/0/heros_skill_Effect/attacker", "absent"}}},
        {"RepeatOnTheDefenderOnly",
         withPhase(skills({21001, 26038}, {3, 4}, {9, 8})),
         {{"process/0/heros_skill_Times/attacker", "0"},
          {"process/0/heros_skill_Effect/attacker", "[3, 4]"},
          {"process/0/heros_skill_Times/defender", "9"},
          {"process/0/heros_skill_Effect/defender", "[0, 8]"}}},
        {"UnknownSkillNeverRepeats",
         withPhase(skills({99999, 0}, {7, 1}, {})),
         {{"process/0/heros_skill_Times/attacker", "0"}, {"process/0/heros_skill_Effect/attacker", "[7, 1]"}}},
        {"EmptyHeroSkillsBecomeTwoNulls",
         withPhase(skills({}, {}, {})),
         {{"process/0/heros_skill", "[null, null]"},
          {"process/0/heros_skill_Times", "{\"attacker\": 0, \"defender\": 0}"}}},
        {"OneHeroSkillGetsANullPartner",
         withPhase(skills({21038}, {5, 6}, {})),
         {{"process/0/heros_skill", "[21038, null]"}, {"process/0/heros_skill_Times/attacker", "5"}}},
        {"ZeroResultsStillCounted",
         withPhase(quietPhase(1, 101, 5, 3, {})),
         {{"process/0/phase_resultNum", "0"}, {"process/0/phase_result", "absent"}}},
        {"EmptyListsAreAbsent",
         withPhase(quietPhase(1, 101, 5, 3)),
         {{"process/0/pet_skill", "absent"},
          {"process/0/pet_skill_targets", "absent"},
          {"process/0/afterBattle_equipSkill", "absent"},
          {"process/0/phase_resultNum", "2"},
          {"attacker_pets", "absent"},
          {"defender_buildings", "absent"}}},
        {"ZeroPhasesGiveNoProcess",
         quietBattle(0),
         {{"process", "absent"},
          {"user_data",
           R"({"attack_name": "Attacker", "attack_level": 10, "defend_name": "Defender", "defend_level": 12})"},
          {"attacker_status/2/card_id", "3"}}},
        {"EmptySquadIsAbsent",
         BattleRecordSpec{.defenders = {{.id = 9}}},
         {{"attacker_status", "absent"}, {"defender_status/0/card_id", "9"}}},
        {"MainPetsAbove100AreOffset",
         BattleRecordSpec{.attackerPets = {{.index = 80101, .level = 3, .main = 101},
                                           {.index = 80102, .level = 4, .main = 100},
                                           {.index = 80103, .level = 5, .main = 0}}},
         {{"attacker_pets/0/monster_is_main", "5"},
          {"attacker_pets/1/monster_is_main", "100"},
          {"attacker_pets/2/monster_is_main", "0"},
          {"attacker_pets/0/monster_level", "3"}}},
        {"NamesAreUtf8Bytes",
         BattleRecordSpec{.attackName = "张三", .defendName = ""},
         {{"user_data/attack_name", "\"张三\""}, {"user_data/defend_name", "\"\""}}},
        {"OneSideOfAPair",
         [] {
             // The attacker's list is empty, so its key is left out and the pair becomes an object
             // with "defender" alone.
             BattlePhase p = quietPhase(1, 101, 5, 3);
             p.equipEffects = {{}, {93, 40}};
             return withPhase(p);
         }(),
         {{"process/0/equip_skill_Effect", "{\"defender\": [93, 40]}"}}},
    };
    return cases;
}

// BattleDataTest supplies read() and tree(); the parameter interface adds GetParam(), which TEST_P
// needs on a fixture that isn't parameterized itself.
class RecordTableTest : public BattleDataTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordTableTest, ReadsTheTree) {
    // Lookups in the tree of a failed read would only add noise, so the test ends here.
    ASSERT_TRUE(read(GetParam().spec));
    EXPECT_TRUE(lastSafe) << "the stream ends with the record";
    for (const Expect& e : GetParam().expects) {
        SCOPED_TRACE(e.path);
        if (e.value == "absent") {
            EXPECT_FALSE(present(tree(), e.path)) << at(tree(), e.path).toStyledString();
        } else {
            // Presence is checked apart from the value, so a missing key is reported as missing
            // and not just as a mismatch.
            EXPECT_TRUE(present(tree(), e.path));
            // Both sides are JSON values: spacing and key order in the expected text don't count,
            // but types do, so 5 and "5" differ.
            EXPECT_EQ(at(tree(), e.path), json(e.value)) << at(tree(), e.path).toStyledString();
        }
    }
}

// GoogleTest needs these names unique and made of letters, digits and underscores, so the name of
// a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Records, RecordTableTest, ::testing::ValuesIn(recordCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every list of a phase holds different values, so a field read in the wrong place or
// stored under the wrong key shows.
TEST_F(BattleDataTest, EveryPhaseFieldLandsUnderItsKey) {
    BattlePhase p;
    p.fighters = {1, 101};
    p.init = {11, 12};
    p.petSkill = {80101, 80102};
    p.petTargets = {{21}, {22}};
    p.petEffects = {{23}, {24}};
    // Neither 21001 nor 0 is a repeat skill, so 33 and 34 stay in the effect lists. With 21038
    // here, 33 would move to heros_skill_Times.
    p.heroSkill = {21001, 0};
    p.heroTargets = {{31}, {32}};
    p.heroEffects = {{33}, {34}};
    p.buffed = {41, 42};
    p.afterStyle = {43, 44};
    p.afterBattle = {45, 46};
    p.heroEffects2 = {{47}, {48}};
    p.result = {1, 0};
    p.equipSkill = {51, 52};
    p.equipTargets = {{53}, {54}};
    p.equipPetTargets = {{55}, {56}};
    p.equipEffects = {{57}, {58}};
    p.surplus = {59, 60};
    ASSERT_TRUE(read(withPhase(p)));
    // The whole object is compared, so a key too many fails just as a missing one does.
    // heros_skill_Times and phase_resultNum aren't set above: the reader derives them, the second
    // from the two entries of the result list.
    EXPECT_EQ(at(tree(), "process/0"), json(R"({
        "heros_in_phass": [1, 101], "heros_init": [11, 12], "pet_skill": [80101, 80102],
        "pet_skill_targets": {"attacker": [21], "defender": [22]},
        "pet_skill_effect": {"attacker": [23], "defender": [24]},
        "heros_skill": [21001, 0],
        "heros_skill_targets": {"attacker": [31], "defender": [32]},
        "heros_skill_Effect": {"attacker": [33], "defender": [34]},
        "heros_skill_Times": {"attacker": 0, "defender": 0},
        "heros_buffed": [41, 42], "heros_after_style_effect": [43, 44], "afterBattle_skill": [45, 46],
        "heros_skill_Effect2": {"attacker": [47], "defender": [48]},
        "phase_result": [1, 0], "phase_resultNum": 2,
        "afterBattle_equipSkill": [51, 52],
        "equip_skill_targets": {"attacker": [53], "defender": [54]},
        "equip_skill_pet_targets": {"attacker": [55], "defender": [56]},
        "equip_skill_Effect": {"attacker": [57], "defender": [58]},
        "equip_skill_surplus": [59, 60]})"));
    EXPECT_TRUE(lastSafe);
}

TEST_F(BattleDataTest, ReaderAddsToTheTreeAndReturnsAllOfIt) {
    // The key stored beforehand must survive, which shows that the reader doesn't start from an
    // empty tree.
    store->battleJson = json(R"({"user_is_win": 1})");
    engine::RefPtr<TMInputStream> s(streamOf(recordBytes(quietBattle(1))));
    const Json::Value copy = store->getWarsProcessData(s.get());
    EXPECT_EQ(copy["user_is_win"], 1);
    EXPECT_EQ(copy, store->battleJson);
    EXPECT_EQ(at(copy, "process/0/heros_in_phass"), json("[1, 101]"));
}

TEST(ProcessKeysTest, FixedIndexOrderThatIsNotTheWireOrder) {
    // Positions matter here as well as names: heros_buffed is at 6, before heros_skill_targets at
    // 8. The derived keys heros_skill_Times and phase_resultNum aren't among the 18.
    const Json::Value keys = ReturnWarsProcessData::getProcessKeyName();
    ASSERT_EQ(keys.size(), 18u);
    const char* expected[] = {"heros_in_phass",      "heros_init",
                              "pet_skill",           "pet_skill_targets",
                              "pet_skill_effect",    "heros_skill",
                              "heros_buffed",        "heros_after_style_effect",
                              "heros_skill_targets", "heros_skill_Effect",
                              "afterBattle_skill",   "heros_skill_Effect2",
                              "phase_result",        "afterBattle_equipSkill",
                              "equip_skill_Effect",  "equip_skill_targets",
                              "equip_skill_surplus", "equip_skill_pet_targets"};
    for (Json::ArrayIndex i = 0; i < 18; ++i) EXPECT_EQ(keys[i].asString(), expected[i]) << i;
}

// ---- bad bytes ---------------------------------------------------------------------------

TEST_F(BattleDataTest, EveryCutOfARecordIsReportedAndReadsNothingOutside) {
    // The pet, the repeat skill and its effects are added so that cuts also fall inside those
    // lists. Writing to phases[0] relies on the battle having phases.
    BattleRecordSpec r = quietBattle(2);
    r.attackerPets = {{.index = 80101, .main = 1}};
    r.phases[0].heroSkill = {21038, 0};
    r.phases[0].heroEffects = {{7, 1}, {}};
    const Bytes whole = recordBytes(r);
    // The uncut record has to read first, or the failures below would prove nothing about the
    // cuts.
    ASSERT_TRUE(readBytes(whole));
    for (size_t n = 0; n < whole.size(); ++n) {
        // The copy holds just the first n bytes, from none up to one short of the whole, so a read
        // past the cut leaves the vector and can't land on the rest of the record.
        const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(n));
        EXPECT_FALSE(readBytes(cut)) << "cut at " << n;
    }
}

TEST_F(BattleDataTest, CountsBeyondThePayloadStopAtOnce) {
    // The six top-level entries of a record: name, level, name, level, sides and phases. The
    // hand-written streams below begin with i32(6) for the same reason.
    auto record = [](Json::Value sides, Json::Value phases) {
        Json::Value r(Json::arrayValue);
        r.append("a");
        r.append(1);
        r.append("d");
        r.append(1);
        r.append(sides);
        r.append(phases);
        return r;
    };
    // Six empty side lists. A record built from them with no phases ends in the four-byte count of
    // its phase list, which is why cut(size - 4) below can put another count in its place.
    Json::Value hugeSquad = json("[[], [], [], [], [], []]");
    Wire w;
    // A squad count of INT_MAX with one entry behind it.
    w.i32(6).str("a").i32(1).str("d").i32(1).i32(6).i32(INT_MAX).ints({7, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_FALSE(readBytes(w.bytes));
    // One full entry follows the count, so index 0 may exist, but index 1 could only come from
    // beyond the payload.
    EXPECT_FALSE(present(tree(), "attacker_status/1"));

    Wire phases;
    phases.raw(nestedBytes(record(hugeSquad, Json::Value(Json::arrayValue))));
    phases = phases.cut(phases.size() - 4);
    // The phase count is now the last thing in the stream, with no phase behind it.
    phases.i32(INT_MAX);
    EXPECT_FALSE(readBytes(phases.bytes));
    EXPECT_FALSE(present(tree(), "process"));

    Wire name;
    // The string length is -5 although eight bytes follow, so the failure comes from the sign and
    // not from a lack of data.
    name.i32(6).i32(-5).raw(std::string("abcdefgh"));
    EXPECT_FALSE(readBytes(name.bytes)) << "a negative string length";

    Wire list;
    list.raw(nestedBytes(record(hugeSquad, Json::Value(Json::arrayValue))));
    list = list.cut(list.size() - 4);
    // One phase of 18 lists, with INT_MIN where the count of the first list belongs and INT_MAX
    // behind it.
    list.i32(1).i32(18).i32(INT_MIN).i32(INT_MAX);
    EXPECT_FALSE(readBytes(list.bytes)) << "a phase list count beyond the payload";
}

}  // namespace
}  // namespace kt::test
