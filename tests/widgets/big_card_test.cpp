// The big card: corner badges by kind, the four numbers of each kind, a hero's strength
// inside and outside the current squad and with a fight team, and its level and name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/PageOfCard.h"
#include "tests/widgets/CardTestKit.h"

namespace kt::test {
namespace {

// Makes a big card with the arguments these tests do not vary held fixed. Tests pass either a
// record with type id 0, or a null record with the type id to show.
PageOfCard* big(int kind, const Json::Value& record, int typeId, int group = PageOfCard::kNoGroup,
                bool showLevel = true) {
    return PageOfCard::create(kind, PageOfCard::kBigCard, record, true, typeId, false, 0, group, showLevel, false, -1,
                              0);
}

// The texts of the stat block: the labels added after the name label.
std::vector<std::string> stats(PageOfCard* f) {
    std::vector<std::string> out;
    // The stat labels have no field of their own, so they are recognised by position. Labels up to
    // and including the name are skipped, which ties this helper to the order in which the card
    // adds its children.
    bool after = false;
    for (engine::Node* c : f->getChildren()) {
        if (c == f->nameLabel) {
            after = true;
        } else if (after && dynamic_cast<engine::LabelTTF*>(c)) {
            out.push_back(textOf(c));
        }
    }
    return out;
}

// Turns the corner badge into one comparable string: empty for none, the text after "label " for a
// label, otherwise the picture name. The cast at the end relies on a badge being either a label or
// a sprite.
std::string badgeOf(PageOfCard* f) {
    if (!f->cornerBadge) return "";
    if (auto* l = dynamic_cast<engine::LabelTTF*>(f->cornerBadge)) return "label " + l->getString();
    return static_cast<engine::Sprite*>(f->cornerBadge)->getPictureName();
}

class BigCardTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        // The position checks below are worked out from this frame size.
        pictures.set("publicCardRect_4.png", {124, 164});
    }
    // Builds a level 3 hero record. The extra text is spliced in before the closing brace, so it
    // must begin with a comma, as in ', "card_pos0": 100'.
    static Json::Value hero(const std::string& extra = "") {
        return json(R"({"card_id": 21, "card_index": 10101, "card_level": 3, "card_style": 2, "card_atk_plus": 5)" +
                    extra + "}");
    }
};

TEST_F(BigCardTest, CornerBadgesByKind) {
    struct Row {
        const char* label;
        int kind;
        const char* record;
        int typeId;
        int group;
        const char* badge;
    } rows[] = {
        {"attack property", 1, "null", 45101, -2, "bs_gong.png"},
        {"defence property", 0, "null", 40101, -2, "bs_fang.png"},
        {"plain property", 0, "null", 40102, -2, "bs_shu.png"},
        {"two properties: none", 0, "null", 40103, -2, ""},
        {"gem of colour 1", 9, "null", 43205, -2, "gem_color_1.png"},
        {"gem outside the colours", 9, "null", 43050, -2, "gem_color_-1.png"},
        {"stackable item", 4, "null", 47125, -2, "label ??"},
        {"hero by its style", 2, R"({"card_id": 1, "card_index": 10101, "card_style": 3})", 0, -2, "kt_huo.png"},
        {"hero of style -3", 2, "null", 10101, -3, "kt_shen.png"},
        {"hero of style -100", 2, "null", 10101, -100, "label ??"},
        {"hero without a group", 2, "null", 10101, -2, "label ??"},
        {"hero of a style without a word", 2, "null", 10101, 7, "label ??"},
        {"pet by its last style row", 3, "null", 30001, -2, "kt_shui.png"},
        {"pet of style -1", 3, "null", 30002, -2, "label ??"},
        {"pet without a row", 3, "null", 30003, -2, "kt_lei.png"},
        {"other thing", 1000, "null", 11000, -2, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        PageOfCard* f = big(r.kind, json(r.record), r.typeId, r.group);
        EXPECT_EQ(badgeOf(f), r.badge);
    }
}

TEST_F(BigCardTest, StyleTwelveShowsTheBackdropUnderItsBadge) {
    PageOfCard* f = big(2, Json::Value(), 10101, 12);
    ASSERT_NE(f->groupBackdrop, nullptr);
    EXPECT_EQ(f->groupBackdrop->getPictureName(), "kt_bg.png");
    // Both parts sit at about (45.88, 63.88), so only their order among the children keeps the
    // backdrop behind the badge.
    EXPECT_TRUE(near(f->groupBackdrop->getPosition(), f->cornerBadge->getPosition()));
    const auto& kids = f->getChildren();
    EXPECT_LT(std::find(kids.begin(), kids.end(), f->groupBackdrop),
              std::find(kids.begin(), kids.end(), f->cornerBadge));
    // Frame 124 x 164 moved down by 5: the badge at (0.37 W, 0.42 H - 5).
    EXPECT_TRUE(near(f->cornerBadge->getPosition(), engine::Vec2(0.37f * 124, 0.42f * 164 - 5)));
}

TEST_F(BigCardTest, NumbersOfEachKind) {
    struct Row {
        const char* label;
        int kind;
        int typeId;
        std::vector<std::string> texts;  // attack, defence, body[, skill]
    } rows[] = {
        {"gem", 9, 43205, {"10", "??", "2", "1.5"}},
        {"gem with a body value under one", 9, 43206, {"3", "??", "0", "??"}},
        {"gem without a record", 9, 43999, {"??", "??", "??", "??"}},
        {"pet", 3, 30001, {"??", "??", "??"}},
        {"stackable item", 4, 47125, {"??", "??", "??", "??"}},
        {"other thing", 1000, 11000, {"??", "??", "??"}},
        {"weapon by id", 0, 40103, {"4", "??", "??", "??"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(stats(big(r.kind, Json::Value(), r.typeId)), r.texts);
    }
}

TEST_F(BigCardTest, HeroOutsideTheSquadShowsItsOwnValues) {
    // Level 3: attack 100 + 2 x 10 + 5 plus, defence 80 + 2 x 5, toughness 20 + 2 x 2.
    rec()->setCurrentSquad(0);
    // The record is not among the player's cards yet, so attack and defence can be worked out from
    // it but the body value stays unknown.
    EXPECT_EQ(stats(big(2, hero(), 0)), (std::vector<std::string>{"125", "90", "??"}));
    // Owned, at 100 (no slot): its own values, the body value now from the owned card.
    doc()["cardListJson"]["21"] = hero(R"(, "card_pos0": 100)");
    // The body value is 20 + 2 x 2 = 24 once the card is owned, while attack and defence stay as
    // they were.
    EXPECT_EQ(stats(big(2, hero(R"(, "card_pos0": 100)"), 0)), (std::vector<std::string>{"125", "90", "24"}));
    // Still zero, which shows that a card at 100 does not set off the squad calculation.
    EXPECT_EQ(rec()->getTotalAttack(), 0);
    // In slot 2 of the current squad the squad is recalculated and its totals are shown.
    doc()["cardListJson"]["21"] = hero(R"(, "card_pos0": 2)");
    // The card is made before the totals are read, because making it is what recalculates the
    // squad.
    const std::vector<std::string> armed = stats(big(2, hero(R"(, "card_pos0": 2)"), 0));
    EXPECT_GT(rec()->getTotalAttack(), 0);
    int attack = -1, defense = -1;
    // Both results start at -1, so values that were not filled in would not pass for real totals.
    rec()->getArmedHeroTotalAttackAndDefense(21, attack, defense);
    EXPECT_EQ(armed[0], std::to_string(attack));
    EXPECT_EQ(armed[1], std::to_string(defense));
    // Without a record there is no level or plus to add, which leaves the base values of the type.
    EXPECT_EQ(stats(big(2, Json::Value(), 10101)), (std::vector<std::string>{"100", "80", "20"}));
}

// What one side gains the other loses, then the activation values are added. Moving 10 to attack
// gives 125 + 10 = 135 and 90 - 10 = 80. Moving 4 to defence with activations 1 and 2 gives 125 -
// 4 + 1 = 122 and 90 + 4 + 2 = 96.
TEST_F(BigCardTest, TransfersMoveAttackAgainstDefence) {
    EXPECT_EQ(stats(big(2, hero(R"(, "trans_atk": 10, "trans_def": 0)"), 0)),
              (std::vector<std::string>{"135", "80", "??"}));
    EXPECT_EQ(stats(big(2, hero(R"(, "trans_atk": 0, "trans_def": 4, "activate_atk": 1, "activate_def": 2)"), 0)),
              (std::vector<std::string>{"122", "96", "??"}));
    // Values at the int limits saturate instead of overflowing.
    EXPECT_EQ(stats(big(2, hero(R"(, "trans_atk": 2147483647, "activate_atk": 2147483647)"), 0))[0], "2147483647");
}

TEST_F(BigCardTest, FightTeamAddsItsWeapon) {
    // The weapon stands in props_pos2, the key that belongs to fight team view 1. The hero's own
    // record names no position.
    doc()["propsListJson"]["61"] =
        json(R"({"props_id": 61, "props_index": 40103, "props_type": 0, "props_level": 1, "props_pos2": 1})");
    rec()->fightTeamView = 1;
    const std::vector<std::string> weapon = stats(big(0, doc()["propsListJson"]["61"], 0));
    const std::vector<std::string> withTeam = stats(big(2, hero(), 0));
    // The view is read while a card is being made, so it has to be switched between the two hero
    // cards.
    rec()->fightTeamView = 0;
    const std::vector<std::string> without = stats(big(2, hero(), 0));
    // Pins the weapon's attack first, so that the difference of 4 below can only mean this weapon.
    // Defence must not move.
    ASSERT_EQ(weapon[0], "4");
    EXPECT_EQ(std::stoi(withTeam[0]), std::stoi(without[0]) + 4);
    EXPECT_EQ(withTeam[1], without[1]);
}

TEST_F(BigCardTest, LevelNameAndStars) {
    // With showLevel off the label is still created and can be reached through its field, but it
    // is not added to the card.
    PageOfCard* hidden = big(2, hero(), 0, -2, false);
    ASSERT_NE(hidden->levelLabel, nullptr);
    EXPECT_EQ(hidden->levelLabel->getParent(), nullptr);
    PageOfCard* shown = big(2, hero(), 0);
    EXPECT_EQ(shown->levelLabel->getParent(), shown);
    EXPECT_EQ(textOf(shown->levelLabel), "3");
    EXPECT_EQ(textOf(shown->nameLabel), "Blade");
    EXPECT_TRUE(near(shown->frame->getPosition(), engine::Vec2(0, -5)));
    // The name is measured from the frame, which sits 5 below the card's middle: -5 - 36.08 =
    // -41.08.
    EXPECT_TRUE(near(shown->nameLabel->getPosition(), engine::Vec2(0, -5 - 0.22f * 164)));
    // Four stars down the left edge: x = 10 - 62, y = -5 + 35 - 9.5 i.
    ASSERT_EQ(shown->starLayer->getChildrenCount(), 4u);
    EXPECT_TRUE(near(shown->starLayer->getChildren()[3]->getPosition(), engine::Vec2(-52, 30 - 28.5f)));
    // A pet at level 0 has no level to show, so the big card prints the unknown mark.
    EXPECT_EQ(textOf(big(3, json(R"({"monster_id": 2, "monster_index": 30001, "monster_level": 0})"), 0)->levelLabel),
              "??");
    EXPECT_FLOAT_EQ(big(0, Json::Value(), 40101)->picture->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(big(9, Json::Value(), 43205)->picture->getScale(), 1.f);
}

TEST_F(BigCardTest, HeroFrameDecorations) {
    // This record gets frame 7, so that picture needs the usual 124 x 164 size for the sums below
    // to hold.
    pictures.set("publicCardRect_7.png", {124, 164});
    pictures.set("groupGem2.png", {10, 10});
    PageOfCard* f = big(2, json(R"({"card_id": 9, "card_index": 10108, "card_style": -1, "starStep": 2,
        "card_magic": [2, 3, -99, -99], "renewal_times": 2})"),
                        0);
    std::vector<std::string> names = pictureNames(f->frame);
    // The list follows the order of adding: one gem for each of the magic values 2 and 3, nothing
    // for the two -99 entries, then one icon per renewal.
    EXPECT_EQ(names,
              (std::vector<std::string>{"groupGem2.png", "groupGem3.png", "renewalIcon.png", "renewalIcon.png"}));
    // The first gem is at x = 124 - 6 - 40.5 = 77.5, counted from the frame's lower left corner.
    EXPECT_TRUE(near(f->frame->getChildren()[0]->getPosition(), engine::Vec2(124 - 6 - 40.5f, 4)));
    EXPECT_EQ(findAll<BoFlash>(f->frame).size(), 1u);  // "mark" 2: the gold flash
    EXPECT_TRUE(findAll<BoFlash>(big(2, Json::Value(), 10101)->frame).empty());
}

}  // namespace
}  // namespace kt::test
