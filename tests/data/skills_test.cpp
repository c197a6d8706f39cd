// Squad-skill conditions, one row per condition type with its edge cases, in the squad and
// with the love room; how the percentages are handed out; the single-card queries.
#include "tests/data/SquadTestKit.h"

namespace kt::test {
namespace {

// A hero as the skill rules see it.
struct H {
    int cardId;
    // The character, as opposed to the single card in cardId. Two cards with the same index are
    // copies of one hero, and several rules below depend on which of the two numbers is compared.
    int cardIndex;
    // Names another character that this card also stands for in some conditions: a card 11003 with
    // pid 10150 satisfies a list asking for 10150.
    int pid = 0;
    int star = 1;
    int gender = 1;
    int group = 1;
    int atk = 100;  // cardAtkPlus + baseAtk
    // -1 stands for no weapon worn, and the star conditions read it as a star of -1. The armour
    // star works the same way.
    int weaponStar = -1;
    int armorStar = -1;
    int weapon = -1;
    // Armour is matched by this pid and the weapon by its index, so condition type 1 compares its
    // two numbers with different fields.
    int armorPid = -1;
};

// The whole attack goes into baseAtk. Defence is the same for every hero made here, so no row can
// depend on a difference in it.
KTHero make(const H& h) {
    KTHero k;
    k.cardId = h.cardId;
    k.cardIndex = h.cardIndex;
    k.pid = h.pid;
    k.star = h.star;
    k.gender = h.gender;
    k.group = h.group;
    k.baseAtk = h.atk;
    k.baseDef = 50;
    k.weaponStar = h.weaponStar;
    k.armorStar = h.armorStar;
    k.weaponIndex = h.weapon;
    k.armorPid = h.armorPid;
    return k;
}

// Keeps the given order, which matters because the tests take the first hero as the skill's owner.
std::vector<KTHero> list(std::initializer_list<H> hs) {
    std::vector<KTHero> out;
    for (const H& h : hs) out.push_back(make(h));
    return out;
}

struct ConditionCase {
    const char* name;
    const char* condition;
    std::vector<H> squad;  // the owner is squad[0]
    std::vector<H> team;
    // Expected when the squad alone is looked at.
    bool hero;      // as a hero skill
    // Expected when the love-room heroes are counted as well. It is not simply a wider form of the
    // other result: types 1, 2 and 7 hold as hero skills in the rows below and still give false
    // here.
    bool withTeam;  // as a team skill
};
// The row names contain spaces and colons, which are not allowed in test names. The tests are
// therefore named by index, and this prints the readable name on a failure.
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

class SkillConditionTable : public SquadDataTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(SkillConditionTable, HoldsOrNot) {
    const ConditionCase& c = GetParam();
    // One pet for each outcome of type 2. 80100 is placed in group 0 and has a level, 80200 is
    // placed but has level 0, and 80300 has a level but is placed in group 4 and not in group 0.
    Json::Value pets = parseJson(R"([{"monster_index": 80100, "monster_level": 1, "monster_pos0": 1},
                                     {"monster_index": 80200, "monster_level": 0, "monster_pos0": 2},
                                     {"monster_index": 80300, "monster_level": 2, "monster_pos0": 0, "monster_pos4": 1}])");
    std::vector<KTHero> squad;
    for (const H& h : c.squad) squad.push_back(make(h));
    std::vector<KTHero> team;
    for (const H& h : c.team) team.push_back(make(h));
    // The row with an empty squad still needs an owner to pass, and element 0 of an empty vector
    // must not be read. Its card id 99 occurs in no squad.
    const KTHero owner = squad.empty() ? make(H{99, 11001}) : squad[0];
    Json::Value condition = parseJson(c.condition);
    // The final false takes the squad group from the player's own record instead of from a viewed
    // player.
    EXPECT_EQ(rec()->isHeroSkillActivated(owner, condition, pets, squad, false), c.hero);
    EXPECT_EQ(rec()->isTeamHeroSkillActivated(owner, condition, squad, team), c.withTeam);
}

// The rows count on the defaults that come with this hero: star 1, gender 1, group 1 and attack
// 100. The attack is the threshold for type 6, where a hero of 101 is stronger and one of 100 is
// not.
const H kOwner{1, 11001};
const std::vector<H> kNone{};

// The first number of a condition picks its type. Type 3 goes on with gender, count and mode: [3,
// 1, 3, 1] wants at least three heroes of gender 1 and [3, 1, 3, 0] wants fewer than three, so a
// squad of two fails the first and meets the second. Types 4 and 7 go on with star, direction,
// count and mode: [4, 4, 1, 2, 1] wants at least two heroes at star 4 or more, and a direction of
// 0 looks at those below that star.
INSTANTIATE_TEST_SUITE_P(
    Types, SkillConditionTable,
    ::testing::Values(
        ConditionCase{"0: the owner itself is listed", "[0, 11001]", {kOwner}, kNone, true, true},
        ConditionCase{"0: a hero whose pid is listed", "[0, 10150]", {kOwner, H{2, 11003, 10150}}, kNone, true, true},
        ConditionCase{"0: one listed hero missing", "[0, 11001, 11005]", {kOwner}, kNone, false, false},
        ConditionCase{
            "0: missing hero sits in the love room", "[0, 11001, 11005]", {kOwner}, {H{3, 11005}}, false, true},
        ConditionCase{"1: the owner wears both pieces",
                      "[1, 40301, 45300]",
                      {H{1, 11001, 0, 1, 1, 1, 100, 5, 5, 40301, 45300}},
                      kNone,
                      true,
                      false},
        ConditionCase{"1: one piece not worn",
                      "[1, 40301, 45301]",
                      {H{1, 11001, 0, 1, 1, 1, 100, 5, 5, 40301}},
                      kNone,
                      false,
                      false},
        ConditionCase{"2: a placed pet with a level", "[2, 80100]", {kOwner}, kNone, true, false},
        ConditionCase{"2: a placed pet of level 0", "[2, 80200]", {kOwner}, kNone, false, false},
        ConditionCase{"2: a pet placed in another squad", "[2, 80300]", {kOwner}, kNone, false, false},
        ConditionCase{"3: three of gender 1 with the owner",
                      "[3, 1, 3, 1]",
                      {kOwner, H{2, 11002}, H{3, 11003}},
                      kNone,
                      true,
                      true},
        ConditionCase{"3: only two of gender 1", "[3, 1, 3, 1]", {kOwner, H{2, 11002}}, kNone, false, false},
        ConditionCase{
            "3: the third is in the love room", "[3, 1, 3, 1]", {kOwner, H{2, 11002}}, {H{3, 11005}}, false, true},
        ConditionCase{"3: mode 0 asks for fewer", "[3, 1, 3, 0]", {kOwner, H{2, 11002}}, kNone, true, true},
        ConditionCase{
            "4: two at star 4 or more", "[4, 4, 1, 2, 1]", {H{1, 11001, 0, 4}, H{2, 11002, 0, 5}}, kNone, true, true},
        ConditionCase{"4: below star 4, at least one",
                      "[4, 4, 0, 1, 1]",
                      {H{1, 11001, 0, 4}, H{2, 11002, 0, 5}},
                      kNone,
                      false,
                      false},
        ConditionCase{"5: the owner's own character does not count",
                      "[5, 1, 1, 1]",
                      {kOwner, H{2, 11003, 11001}, H{3, 11009, 0, 1, 1, 2}},
                      kNone,
                      false,
                      false},
        ConditionCase{"5: another character of group 1", "[5, 1, 1, 1]", {kOwner, H{2, 11008}}, kNone, true, true},
        ConditionCase{"6: two others no stronger than the owner",
                      "[6, 0, 0, 2, 1]",
                      {kOwner, H{2, 11002, 0, 1, 1, 1, 100}, H{3, 11005, 0, 1, 1, 1, 40}},
                      kNone,
                      true,
                      true},
        ConditionCase{"6: the owner never counts itself", "[6, 0, 0, 1, 1]", {kOwner}, kNone, false, false},
        ConditionCase{"6: every love-room hero is another",
                      "[6, 0, 0, 1, 1]",
                      {kOwner},
                      {H{1, 11001, 0, 1, 1, 1, 90}},
                      false,
                      true},
        ConditionCase{
            "6: a stronger hero", "[6, 0, 1, 1, 1]", {kOwner, H{2, 11002, 0, 1, 1, 1, 101}}, kNone, true, true},
        ConditionCase{"7: weapon and armour at star 5",
                      "[7, 5, 1, 2, 1]",
                      {H{1, 11001, 0, 1, 1, 1, 100, 5, 6}},
                      kNone,
                      true,
                      false},
        ConditionCase{
            "7: no armour reads star -1", "[7, 5, 1, 2, 1]", {H{1, 11001, 0, 1, 1, 1, 100, 5}}, kNone, false, false},
        ConditionCase{"8: another copy of the owner", "[8, 1, 1]", {kOwner, H{2, 11001}}, kNone, true, true},
        ConditionCase{"8: a card whose pid is the owner", "[8, 1, 1]", {kOwner, H{2, 11003, 11001}}, kNone, true, true},
        ConditionCase{"8: only the owner", "[8, 1, 1]", {kOwner}, kNone, false, false},
        ConditionCase{"9: no groups holds for an empty squad", "[9]", {}, kNone, true, true},
        ConditionCase{"9: either of a group", "[9, [10150, 11001]]", {kOwner}, kNone, true, true},
        ConditionCase{"9: every group needs a hero", "[9, [11001], [11005]]", {kOwner}, kNone, false, false},
        ConditionCase{
            "9: the second group in the love room", "[9, [11001], [11005]]", {kOwner}, {H{3, 11005}}, false, true},
        ConditionCase{"unknown type", "[12, 1]", {kOwner}, kNone, false, false},
        ConditionCase{"not an array", "{\"type\": 0}", {kOwner}, kNone, false, false}),
    [](const auto& info) { return std::string("case") + std::to_string(info.index); });

class SkillTest : public SquadDataTest {};

TEST_F(SkillTest, PetConditionUsesTheSquadGroupOfTheViewedPlayer) {
    Json::Value pets = parseJson(R"([{"monster_index": 80300, "monster_level": 2, "monster_pos4": 1}])");
    auto squad = list({kOwner});
    Json::Value condition = parseJson("[2, 80300]");
    // The pet sits in group 4 alone, and the record's current group is not 4 yet.
    EXPECT_FALSE(rec()->isHeroSkillActivated(squad[0], condition, pets, squad, false));
    Json::Value other;
    // The source supplies the group of the squad being viewed. It is asked when the last argument
    // of the query is true, so the next check finds the pet in group 4 while the record's own
    // group stays as it was.
    ReturnBaseData::setViewedSquadSource([&other] { return ReturnBaseData::ViewedSquad{&other, 4}; });
    EXPECT_TRUE(rec()->isHeroSkillActivated(squad[0], condition, pets, squad, true));
    // With the player's own group moved to 4 the same pet counts without the viewed squad.
    doc()["current_hero_group"] = 4;
    EXPECT_TRUE(rec()->isHeroSkillActivated(squad[0], condition, pets, squad, false));
}

// ---- handing out ---------------------------------------------------------------------------

struct ShareCase {
    const char* name;
    const char* condition;
    // Percentages in pairs of attack and defence: first for the owner, then for the heroes the
    // condition picks, then for all others. When both numbers of a pair for other heroes are set,
    // only the attack arrives: [0, 0, 20, 30] gives the targets 0.2 attack and no defence.
    const char* effect;
    std::vector<H> squad;     // owner is squad[0]
    // Fractions, not percentages, so an effect of 10 is expected as 0.10. This list and the next
    // need one entry for every hero in the squad, because the test reads them by the squad's
    // index.
    std::vector<double> atk;  // atkMul per hero afterwards
    std::vector<double> def;  // defMul per hero afterwards
};
void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

class SkillShareTable : public SquadDataTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(SkillShareTable, Percentages) {
    const ShareCase& c = GetParam();
    std::vector<KTHero> squad;
    for (const H& h : c.squad) squad.push_back(make(h));
    // The shares are written into the squad that is passed in, which is why the test works on its
    // own list and not on the constant parameter.
    rec()->performHeroSkillOnSquad(squad[0], "Skill", parseJson(c.condition), parseJson(c.effect), squad);
    for (size_t i = 0; i < squad.size(); ++i) {
        // The shares are floating-point fractions, so they are compared with a tolerance instead
        // of exactly.
        EXPECT_NEAR(squad[i].atkMul, c.atk[i], 1e-12) << "hero " << i;
        EXPECT_NEAR(squad[i].defMul, c.def[i], 1e-12) << "hero " << i;
    }
}

// Who counts as another hero differs by type. Type 0 leaves out the owner's card alone, so card 4,
// a second 11001, gets its 0.2. Type 4 leaves out the owner's character, so the same kind of copy
// gets nothing. Type 8 reaches cards with the owner's index but not a card that merely has it as
// pid, although such a card does fulfil the type 8 condition. Type 6 upward includes equal attack
// and therefore the owner, while downward takes the heroes with less.
INSTANTIATE_TEST_SUITE_P(
    Effects, SkillShareTable,
    ::testing::Values(ShareCase{"owner attack and all others once: no defence part",
                                "[9]",
                                "[10, 0, 0, 0, 5, 5]",
                                {kOwner, H{2, 11002}, H{3, 11005}},
                                {0.10, 0.05, 0.05},
                                {0, 0, 0}},
                      ShareCase{"owner defence only", "[9]", "[0, 15]", {kOwner, H{2, 11002}}, {0, 0}, {0.15, 0}},
                      ShareCase{"type 0: the listed heroes other than the owner",
                                "[0, 11001, 11005]",
                                "[0, 0, 20, 30]",
                                {kOwner, H{2, 11002}, H{3, 11005}, H{4, 11001}},
                                {0, 0, 0.2, 0.2},
                                {0, 0, 0, 0}},
                      ShareCase{"type 3: other heroes of that gender",
                                "[3, 2, 1, 1]",
                                "[0, 0, 10]",
                                {kOwner, H{2, 11002, 0, 1, 2}, H{3, 11005, 0, 1, 1}},
                                {0, 0.1, 0},
                                {0, 0, 0}},
                      ShareCase{"type 4: another hero of exactly that star",
                                "[4, 4, 1, 1, 1]",
                                "[0, 0, 0, 10]",
                                {H{1, 11001, 0, 4}, H{2, 11002, 0, 4}, H{3, 11005, 0, 5}, H{4, 11001, 0, 4}},
                                {0, 0, 0, 0},
                                {0, 0.1, 0, 0}},
                      ShareCase{"type 5: another hero of that group",
                                "[5, 2, 1, 1]",
                                "[0, 0, 10]",
                                {kOwner, H{2, 11002, 0, 1, 1, 2}, H{3, 11005, 0, 1, 1, 1}},
                                {0, 0.1, 0},
                                {0, 0, 0}},
                      ShareCase{"type 6 upward raises the owner too",
                                "[6, 0, 1, 0, 0]",
                                "[0, 0, 10]",
                                {kOwner, H{2, 11002, 0, 1, 1, 1, 120}, H{3, 11005, 0, 1, 1, 1, 40}},
                                {0.1, 0.1, 0},
                                {0, 0, 0}},
                      ShareCase{"type 6 downward: the weaker ones",
                                "[6, 0, 0, 0, 0]",
                                "[0, 0, 10]",
                                {kOwner, H{2, 11002, 0, 1, 1, 1, 120}, H{3, 11005, 0, 1, 1, 1, 40}},
                                {0, 0, 0.1},
                                {0, 0, 0}},
                      ShareCase{"type 8: other copies of the owner",
                                "[8, 1, 1]",
                                "[0, 0, 10]",
                                {kOwner, H{2, 11001}, H{3, 11003, 11001}},
                                {0, 0.1, 0},
                                {0, 0, 0}},
                      ShareCase{"types 1, 2 and 7 target nobody",
                                "[7, 5, 1, 2, 1]",
                                "[0, 0, 10, 10]",
                                {kOwner, H{2, 11002}},
                                {0, 0},
                                {0, 0}}),
    [](const auto& info) { return std::string("case") + std::to_string(info.index); });

TEST_F(SkillTest, TwoCopiesOfOneHeroGiveEachOtherTheirShare) {
    // Cards 1 and 2 are the same character and card 3 is another, so both copies own the skill and
    // card 3 hears it from each.
    auto squad = list({kOwner, H{2, 11001}, H{3, 11005}});
    Json::Value cond = parseJson("[9]");
    Json::Value effect = parseJson("[0, 0, 0, 0, 10, 0]");
    rec()->performHeroSkillOnSquad(squad[0], "Echo", cond, effect, squad);
    rec()->performHeroSkillOnSquad(squad[1], "Echo", cond, effect, squad);
    // An owner gives nothing to its own card in this effect, so the 0.1 here comes from the second
    // copy.
    EXPECT_NEAR(squad[0].atkMul, 0.1, 1e-12);
    EXPECT_NEAR(squad[1].atkMul, 0.1, 1e-12);
    EXPECT_NEAR(squad[2].atkMul, 0.1, 1e-12);  // once, not twice
}

TEST_F(SkillTest, GroupSkillOfASecondOwnerStillReachesTheTarget) {
    // All three are of group 2, the group the condition names, so each owner has two possible
    // targets.
    auto squad = list({H{1, 11001, 0, 1, 1, 2}, H{2, 11002, 0, 1, 1, 2}, H{3, 11005, 0, 1, 1, 2}});
    Json::Value cond = parseJson("[5, 2, 1, 1]");
    Json::Value effect = parseJson("[0, 0, 10]");
    rec()->performHeroSkillOnSquad(squad[0], "Banner", cond, effect, squad);
    rec()->performHeroSkillOnSquad(squad[1], "Banner", cond, effect, squad);
    // The Healer hears both owners; the Lancer hears the Blade, the Blade the Lancer.
    EXPECT_NEAR(squad[2].atkMul, 0.2, 1e-12);
    // Type 5 never gives to the owner's own character, so each of the two owners hears just the
    // other one.
    EXPECT_NEAR(squad[1].atkMul, 0.1, 1e-12);
    EXPECT_NEAR(squad[0].atkMul, 0.1, 1e-12);
    // The set holds character indexes and not card ids. Copies of one hero therefore count as a
    // single owner, while two different heroes can both add their share.
    EXPECT_EQ(squad[2].appliedOwners, (std::set<int32_t>{11001, 11002}));
    // The same owner a second time adds nothing.
    rec()->performHeroSkillOnSquad(squad[0], "Banner", cond, effect, squad);
    EXPECT_NEAR(squad[2].atkMul, 0.2, 1e-12);
}

// ---- single cards of the current squad ----------------------------------------------------

TEST_F(SkillTest, SingleCardQueriesReadTheLastCalculation) {
    card(1, 11002)["card_pos0"] = 1;    // Lancer: [9]
    card(2, 11004)["card_pos0"] = 2;    // Archer: [0, 11005]
    // Positions from 101 up are love-room seats. They count for team skills but not as places in
    // the squad.
    card(3, 11005)["card_pos0"] = 101;  // Healer in the love room
    card(4, 11002);                     // not placed
    card(5, 11002)["card_pos0"] = 102;
    // The queries answer from the result of this call, so it has to come after the cards have been
    // placed.
    rec()->calculateAttackAndDefense();
    // A type 9 condition without groups asks for nobody and always holds.
    EXPECT_TRUE(rec()->isArmedHeroSkillActivated(1, 0));
    // The Archer needs 11005, which sits in the love room. The squad alone does not fulfil the
    // condition, but squad and love room together do, as the next line shows.
    EXPECT_FALSE(rec()->isArmedHeroSkillActivated(2, 0));
    EXPECT_TRUE(rec()->isTeamHeroSkillActivated(2, 0));
    EXPECT_FALSE(rec()->isArmedHeroSkillActivated(4, 0));  // position 0
    EXPECT_FALSE(rec()->isArmedHeroSkillActivated(5, 0));  // love-room seat
    EXPECT_FALSE(rec()->isTeamHeroSkillActivated(5, 0));
    EXPECT_FALSE(rec()->isArmedHeroSkillActivated(1, 3));  // no such skill
    // A card id that is not owned answers false as well.
    EXPECT_FALSE(rec()->isArmedHeroSkillActivated(99, 0));
}

TEST_F(SkillTest, ATeamSkillThatAlsoHoldsAsHeroSkillIsGivenOnce) {
    card(1, 11001)["card_pos0"] = 1;
    card(2, 11004)["card_pos0"] = 2;
    card(3, 11005)["card_pos0"] = 3;    // the pair is complete in the squad itself
    card(6, 11005)["card_pos0"] = 101;  // and again in the love room
    rec()->calculateAttackAndDefense();
    // The skill is worth 10 percent defence to each of the other two. A value of 0.2 would mean
    // that it was given once as a hero skill and once more as a team skill.
    EXPECT_NEAR(armed(1)->defMul, 0.1, 1e-12);
    EXPECT_NEAR(armed(3)->defMul, 0.1, 1e-12);
    EXPECT_NEAR(armed(2)->defMul, 0.0, 1e-12);
}

TEST_F(SkillTest, FourArgumentFormHandsOutOverTheArmedList) {
    card(1, 11001)["card_pos0"] = 1;
    card(2, 11005)["card_pos0"] = 2;
    // Fills the armed list that the form without a squad argument works on.
    rec()->calculateAttackAndDefense();
    // A copy, so the owner passed in is not the object in the armed list. It can be told apart
    // from the targets by its card id alone.
    KTHero owner = rec()->getHerosArmed()[0];
    // The effect stops after five numbers, and the missing defence part for the others counts as
    // none.
    rec()->performHeroSkillOnSquad(owner, "Cheer", parseJson("[9]"), parseJson("[0, 0, 0, 0, 25]"));
    EXPECT_NEAR(armed(2)->atkMul, 0.25, 1e-12);
    EXPECT_NEAR(armed(1)->atkMul, 0.0, 1e-12);  // the copy's card id is the owner's
}

}  // namespace
}  // namespace kt::test
