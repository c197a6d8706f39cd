// The pet replies as the dispatcher hands them over: what each changes in the record and
// the countdowns, what it posts, and that a cut or failed reply changes nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterPopups.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsChoicePet.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsLayer.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Pets/PetsTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

using Pets = ReturnUpdateSplitsData;

size_t count(const MessageLog& log, int id) {
    return static_cast<size_t>(std::count(log.ids.begin(), log.ids.end(), id));
}

class PetRepliesTest : public PetsTest {
protected:
    Pets* model() { return Pets::shared(); }
};

TEST_F(PetRepliesTest, MixStartReplacesTheCountdowns) {
    countdown(kWolf, kNow + 50);
    dispatchReply("pu", 0, Wire().i32(2).i32(0).i32(kFox).i32(kNow + 60).i32(0).i32(kCrane).i32(kNow + 70).bytes);
    EXPECT_EQ(model()->getThePetLastTime(kFox), kNow + 60);
    EXPECT_EQ(model()->getThePetLastTime(kCrane), kNow + 70);
    EXPECT_EQ(model()->getThePetLastTime(kWolf), 0);
    EXPECT_EQ(model()->getCountDownSecondsToZeroBySplits(kFox), 60);

    // A cut list and a refusal leave them; n = 0 empties them.
    dispatchReply("pu", 0, Wire().i32(2).i32(0).i32(kFox).i32(1).bytes);
    dispatchReply("pu", 3, Wire().i32(0).bytes);
    EXPECT_EQ(model()->getThePetLastTime(kFox), kNow + 60);
    dispatchReply("pu", 0, Wire().i32(0).bytes);
    EXPECT_EQ(model()->petsInCompounding.size(), 0u);
    EXPECT_EQ(model()->getThePetLastTime(kFox), 0);
}

TEST_F(PetRepliesTest, CollectedMixChangesTheRecordWithoutAScreen) {
    countdown(kWolf, kNow - 1);
    setPets({{.id = 2, .index = kWolf, .level = 0, .splits = {1, 3}}});
    dispatchReply("po", 0, Wire().i32(kWolf).i32(1).i32(0).bytes);
    EXPECT_EQ(pet(0)["monster_level"].asInt(), 1);
    EXPECT_EQ(pet(0)["monster_splits"][0].asInt(), 0);
    EXPECT_EQ(pet(0)["monster_splits"][1].asInt(), 2);
    EXPECT_EQ(model()->getThePetLastTime(kWolf), 0);
    // No pet screen was built for it.
    EXPECT_EQ(MonsterLayer::existing(), nullptr);
    EXPECT_EQ(MonsterUpLevelLayer::existing(), nullptr);
    // Cut: nothing more changes.
    dispatchReply("po", 0, Wire().i32(kWolf).i32(2).bytes);
    EXPECT_EQ(pet(0)["monster_level"].asInt(), 1);
}

TEST_F(PetRepliesTest, SkinSwitchPostsSkinThenPets) {
    MessageLog log({kt::msg::kPetSkinChanged, kt::msg::kPetsChanged});
    dispatchReply("pc", 0, Wire().i32(kFox).i32(1).bytes);
    EXPECT_EQ(pet(0)["curSkin"].asInt(), 1);
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kPetSkinChanged, kt::msg::kPetsChanged}));
    dispatchReply("pc", 0, Wire().i32(kFox).bytes);
    dispatchReply("pc", 2, Wire().i32(kFox).i32(0).bytes);
    EXPECT_EQ(pet(0)["curSkin"].asInt(), 1);
    EXPECT_EQ(log.ids.size(), 2u);
}

TEST_F(PetRepliesTest, PushedRecordsReplaceEveryWholeRecord) {
    Wire two;
    two.i32(2);
    petWire(two, {.id = 1, .index = kFox, .level = 2, .exp = 9, .splits = {5, 5, 5, 5}});
    petWire(two, {.id = 3, .index = kCrane, .level = 1, .splits = {0}});
    dispatchReply("p0", 0, two.bytes);
    EXPECT_EQ(pet(0)["monster_level"].asInt(), 2);
    EXPECT_EQ(pet(0)["monster_exp"].asInt(), 9);
    EXPECT_EQ(pet(2)["monster_level"].asInt(), 1);
    EXPECT_EQ(pet(1)["monster_index"].asInt(), kWolf);

    // n = 0 changes nothing; a record cut short is dropped, the whole one before it stays.
    const Json::Value before = doc()["monsterListJson"];
    dispatchReply("p0", 0, Wire().i32(0).bytes);
    EXPECT_EQ(doc()["monsterListJson"], before);
    Wire cut;
    cut.i32(2);
    petWire(cut, {.id = 2, .index = kWolf, .level = 4, .splits = {1, 1}});
    cut.i32(0).i32(1).i32(kFox);
    dispatchReply("p0", 0, cut.bytes);
    EXPECT_EQ(pet(1)["monster_level"].asInt(), 4);
    EXPECT_EQ(pet(0)["monster_level"].asInt(), 2);
    // A record of an unknown pet id replaces nothing.
    Wire unknown;
    unknown.i32(1);
    petWire(unknown, {.id = 77, .index = kOwl, .level = 1, .splits = {1}});
    dispatchReply("p0", 0, unknown.bytes);
    EXPECT_EQ(doc()["monsterListJson"].size(), 3u);
}

TEST_F(PetRepliesTest, SeatPurchaseSetsTheCountTheServerGives) {
    doc()["extra_pet_slots"] = 1;
    dispatchReply("pb", 0, Wire().i32(640).i32(1).bytes);
    // The reply says one seat is bought: one, not two.
    EXPECT_EQ(rec()->getOtherPetSeatUnlockNum(), 1);
    EXPECT_EQ(rec()->getGold(), 640);
    dispatchReply("pb", 0, Wire().i32(300).i32(2).bytes);
    EXPECT_EQ(rec()->getOtherPetSeatUnlockNum(), 2);
    dispatchReply("pb", 0, Wire().i32(1).bytes);
    dispatchReply("pb", 5, Wire().i32(1).i32(0).bytes);
    EXPECT_EQ(rec()->getOtherPetSeatUnlockNum(), 2);
    EXPECT_EQ(rec()->getGold(), 300);
    // No seat screen was made for it.
    EXPECT_EQ(PsychicsLayer::existing(), nullptr);
}

TEST_F(PetRepliesTest, SeatingAppliesWhatWasKeptAtSend) {
    setPets({{.id = 1, .index = kFox, .level = 1, .pos = {2, 0, 0, 0, 0, 0}, .splits = {1}},
             {.id = 2, .index = kWolf, .level = 1, .pos = {1, 0, 0, 0, 0, 0}, .splits = {1}}});
    MessageLog log({kt::msg::kPetsChanged, kt::msg::kWorldWarPetSeated});
    struct Step {
        const char* label;
        int id, seat, squad;
        std::vector<int> fox, wolf;  // squad 0 and squad 2 seats after the reply
    } steps[] = {
        // The fox moves from seat 2 to seat 1: the wolf leaves seat 1, seat 2 is empty.
        {"move to a taken seat", 1, 1, 0, {1, 0}, {0, 0}},
        // The same pet to its own seat: vacated and refilled.
        {"own seat", 1, 1, 0, {1, 0}, {0, 0}},
        {"another squad", 2, 101, 2, {1, 0}, {0, 101}},
    };
    const KTRecordDocument& record = rec()->baseDataJson;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        model()->keepPlacement(s.id, s.seat, s.squad);
        const uint64_t whole = record.wholeGeneration();
        const uint64_t seated = record.memberGeneration("monsterListJson");
        dispatchReply("pp", 0);
        // The pet list alone is stamped: the squads found from it go, the card indexes stay.
        EXPECT_EQ(record.wholeGeneration(), whole);
        EXPECT_GT(record.memberGeneration("monsterListJson"), seated);
        EXPECT_EQ(pet(0)["monster_pos0"].asInt(), s.fox[0]);
        EXPECT_EQ(pet(0)["monster_pos2"].asInt(), s.fox[1]);
        EXPECT_EQ(pet(1)["monster_pos0"].asInt(), s.wolf[0]);
        EXPECT_EQ(pet(1)["monster_pos2"].asInt(), s.wolf[1]);
    }
    EXPECT_EQ(count(log, kt::msg::kPetsChanged), 3u);

    // A refusal takes its own kept values and places nothing.
    model()->keepPlacement(2, 1, 0);
    dispatchReply("pp", 1);
    EXPECT_EQ(pet(1)["monster_pos0"].asInt(), 0);
    EXPECT_EQ(model()->pendingPlacements(), 0u);

    // With the world-war editor open only 277 goes out.
    rec()->worldWarSquadActive = true;
    model()->keepPlacement(2, 1, 0);
    dispatchReply("pp", 0);
    rec()->worldWarSquadActive = false;
    EXPECT_EQ(pet(1)["monster_pos0"].asInt(), 0);
    EXPECT_EQ(count(log, kt::msg::kWorldWarPetSeated), 1u);
    EXPECT_EQ(count(log, kt::msg::kPetsChanged), 3u);
}

TEST_F(PetRepliesTest, EverySeatingReplyRecomputesThePower) {
    // The squad power's recount announces the player changed (6), placed or not.
    for (int status : {0, 1, 7}) {
        SCOPED_TRACE(status);
        MessageLog log({kt::msg::kPlayerValuesChanged});
        model()->keepPlacement(1, 1, 0);
        dispatchReply("pp", status);
        EXPECT_EQ(count(log, kt::msg::kPlayerValuesChanged), 1u);
    }
    EXPECT_EQ(pet(0)["monster_pos0"].asInt(), 1);
}

TEST_F(PetRepliesTest, PlacementsOfAnEndedSessionAreDropped) {
    model()->keepPlacement(1, 1, 0);
    KTServer::shared()->disconnect();
    dispatchReply("pp", 0);
    EXPECT_EQ(pet(0)["monster_pos0"].asInt(), 0);
    EXPECT_EQ(model()->pendingPlacements(), 0u);
}

}  // namespace
}  // namespace kt::test
