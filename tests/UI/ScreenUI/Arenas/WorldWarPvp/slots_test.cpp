// The squads read straight from the card list agree with the squad table the record makes:
// on full and gapped squads, two cards on one slot, a fallen card beyond the 17 slots and a
// card of id 0 that stands for every empty place of the row.
#include <functional>
#include <string>

#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarSlots.h"
#include "tests/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarPvpTestKit.h"

namespace kt::test {
namespace {

using WorldWarSlotsTest = WorldWarTest;

const Json::Value& cards() {
    return kt::json::member(static_cast<const ReturnBaseData*>(ReturnBaseData::instance())->getBaseDataJson(),
                            "cardListJson");
}

TEST_F(WorldWarSlotsTest, SquadsFromTheCardListAgreeWithTheSquadTable) {
    const struct Case {
        const char* name;
        std::function<void()> setUp;
        bool full;
        int fallen;    // the first fallen place of the attack row, -1 none
        bool blocked;  // a card the attack row holds has fallen
        int asked;     // a card id and the place it holds on the attack row
        int place;
    } cases[] = {
        {"both squads full", [] {}, true, -1, false, kAttackBase + 6, 5},
        {"a defence gap", [this] { rec()->getBaseDataJson()["cardListJson"].removeMember("7117"); }, false, -1, false,
         kAttackBase + 17, 16},
        {"an attack gap", [this] { rec()->getBaseDataJson()["cardListJson"]["7005"]["card_pos2"] = 0; }, false, -1,
         false, kAttackBase + 5, 0},
        {"the fallen on slot 9", [this] { setDead(kAttackBase + 9); }, true, 8, true, kAttackBase + 9, 8},
        {"a fallen defender only", [this] { setDead(kDefenceBase + 2); }, true, -1, false, kDefenceBase + 2, 0},
        // "7003" and "7050" both on slot 3: the one listed last holds it, so 7003's fall
        // blocks nothing.
        {"two cards on one slot",
         [this] {
             addCard(7050, 10101, 3, 0);
             setDead(kAttackBase + 3);
         },
         true, -1, false, 7050, 2},
        {"a fallen card beyond the squad",
         [this] {
             addCard(7060, 10101, 40, 0);
             setDead(7060);
         },
         true, 39, true, 7060, 39},
        // Card 0 has fallen: the first empty place of the row (slot 2 here) stands for it when
        // the first fallen page is sought, but it blocks no fight.
        {"a fallen card of id 0 and a gap",
         [this] {
             addCard(0, 10101, 0, 0);
             setDead(0);
             rec()->getBaseDataJson()["cardListJson"]["7002"]["card_pos2"] = 30;
         },
         false, 1, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec()->getBaseDataJson()["cardListJson"] = Json::Value(Json::objectValue);
        fillSquads();
        c.setUp();
        const kt::worldwar::GroupCards attack = kt::worldwar::groupCards(cards(), ReturnWorldWarPVPData::kAttackGroup);
        EXPECT_EQ(kt::worldwar::bothSquadsFull(cards(), ReturnWorldWarPVPData::kSlots), c.full);
        EXPECT_EQ(ReturnWorldWarPVPData::checkSquandSlot(), c.full);
        EXPECT_EQ(kt::worldwar::firstFallen(cards(), attack), c.fallen);
        EXPECT_EQ(kt::worldwar::anyFallen(cards(), attack), c.blocked);
        EXPECT_EQ(ww()->checkAtkSquadHaveDeadHero(), c.blocked);
        EXPECT_EQ(ww()->getDeadHeroFirstPage(), c.fallen >= 0 ? c.fallen : 0);
        ww()->currentGroup = ReturnWorldWarPVPData::kAttackGroup;
        EXPECT_EQ(kt::worldwar::placeOf(attack, c.asked), c.place);
        EXPECT_EQ(ww()->getIdxWithHeroId(c.asked), c.place);
        // Each place holds the card the squad table holds there.
        rec()->initSquadJson();
        const Json::Value& row = kt::json::element(rec()->squadTable, ReturnWorldWarPVPData::kAttackGroup + 2);
        ASSERT_EQ(attack.size, kt::json::size(row));
        for (int i = 0; i < attack.size; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(attack.at[i] ? kt::json::intAt(*attack.at[i], "card_id") : -1,
                      kt::json::element(row, i).isNull() ? -1 : kt::json::intAt(kt::json::element(row, i), "card_id"));
        }
    }
}

}  // namespace
}  // namespace kt::test
