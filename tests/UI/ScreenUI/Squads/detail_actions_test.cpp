// The detail screen's actions: each refusal shows one toast or alert and opens nothing, an
// allowed action opens its screen (closing the detail where it takes over), the change
// button's picker mode by who opened the detail, take-off's "ip" with its squad group, and
// the skill, sage-art and drop-source views opened over the detail.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipEvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipSkillData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/UI/ScreenUI/Squads/ScreenMagicIntroduce.h"
#include "Classes/UI/ScreenUI/Squads/ScreenSkillIntroduce.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThingsDropLayer.h"
#include "Classes/UI/ScreenUI/Squads/ThingSkillPanels.h"
#include "tests/UI/ScreenUI/Squads/DetailTestKit.h"
#include "tests/support/NetHarness.h"
#include "tests/support/PictureSizeTable.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {
namespace {

using kt::services::WireReader;

// Calls the detail's button handlers directly on screens opened over prepared records, then checks
// what was shown, opened or sent. The tables of cases hold a function that makes each record, run
// just before its detail opens, so every case starts from fresh values.
class DetailActionsTest : public DetailTest {
protected:
    Json::Value god(int id, int level, std::vector<int> magic) {
        Json::Value& c = addHero(id, 10104, level);
        c["card_style"] = -3;
        c["starStep"] = 2;
        // addHero writes no card_magic, so the first append turns a null value into an array. An
        // empty list leaves the field null.
        for (int m : magic) c["card_magic"].append(m);
        // Returns a copy, so later changes to the record in the document do not reach the value
        // handed to show().
        return c;
    }
    Json::Value gemOf(int id, int index) {
        addGem(id, index);
        return owned("gemListJson", id);
    }
};

using Handler = void (ScreenThings::*)(engine::Object*);

TEST_F(DetailActionsTest, RefusalsShowOneMessageAndOpenNothing) {
    struct Case {
        const char* label;
        std::function<Json::Value()> thing;
        int kind;
        Handler handler;
        std::string shown;
    };
    auto piece = [this](int index, int step) {
        // Captures index and step by value because the outer lambda has returned by the time a
        // case runs. Each call writes id 11 again, so a star step left by an earlier case is
        // overwritten.
        return [=, this] {
            Json::Value& p = addPiece(11, index);
            p["starStep"] = step;
            return p;
        };
    };
    auto hero = [this](int index, int step) {
        return [=, this] {
            Json::Value& c = addHero(5, index);
            c["starStep"] = step;
            return c;
        };
    };
    // The account stays at level 10 from the squads fixture, which is what the level refusals rest
    // on. Piece 40102 at star step 0 is told to reach level 15 here, and the same piece opens the
    // forge in the next test, where the account is at 40.
    const std::vector<Case> cases = {
        {"forge a star 3", piece(40101, 0), 0, &ScreenThings::equipEvolutionButtDown, "Four stars needed to forge"},
        {"forge the last step", piece(40102, 3), 0, &ScreenThings::equipEvolutionButtDown,
         "alert: The forge is complete"},
        {"forge below its level", piece(40102, 0), 0, &ScreenThings::equipEvolutionButtDown, "Reach level 15 first"},
        {"skill of a star 3", piece(40101, 0), 0, &ScreenThings::equipSkillButtDown, "Five stars needed for a skill"},
        {"skill below its level", piece(40102, 0), 0, &ScreenThings::equipSkillButtDown,
         "Equipment skills at level 20"},
        {"evolve a star 3", hero(10102, 0), 2, &ScreenThings::evolutionButtDown, "Four stars needed to evolve"},
        {"evolve the last step", hero(10101, 3), 2, &ScreenThings::evolutionButtDown, "alert: Highest star step"},
        {"evolve below its level", hero(10101, 0), 2, &ScreenThings::evolutionButtDown, "Reach level 12 first"},
        {"train a non-god", hero(10104, 2), 2, &ScreenThings::goToMagicLayer, "Sage art needs a god of level 60"},
        {"train a god below 60",
         [this] {
             // One hero level short: the same list at hero level 60 opens the training in the next
             // test.
             return god(6, 59, {1, -99, -99, -99});
         },
         2, &ScreenThings::goToMagicLayer, "Sage art needs a god of level 60"},
        {"train a complete sage art",
         [this] {
             // Hero level 60 passes the god check and no entry is -99, so the refusal is about
             // completeness, although the account is only at level 10.
             return god(6, 60, {1, 1, 1, 1});
         },
         2, &ScreenThings::goToMagicLayer, "Sage art complete"},
        {"train below its level",
         [this] {
             // Two entries are still -99, so the art is not complete and the account level
             // decides: 10 is below the 30 asked for.
             return god(6, 60, {1, 1, -99, -99});
         },
         2, &ScreenThings::goToMagicLayer, "Reach level 30 first"},
        {"sage art not open",
         [this] {
             return god(6, 60, {-99, -99, -99, -99});
         },
         2, &ScreenThings::magicButtDown, "Sage art locked"},
        {"compose a top gem", [this] { return gemOf(30, 43205); }, 9, &ScreenThings::compositeButtDown,
         "The gem is at its highest level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Created before the detail opens, so the check for no frames covers the opening as well
        // as the handler.
        SentFrames sent;
        ScreenThings* s = show(2, c.kind, c.thing());
        (s->*c.handler)(nullptr);
        stepFrames(1);
        // Comparing the whole list also fails on a second message, not only on a wrong one.
        EXPECT_EQ(refusals(), std::vector<std::string>{c.shown});
        EXPECT_EQ(topScreen<ScreenThings>(), s) << "nothing opened over it";
        EXPECT_TRUE(sent.frames().empty());
        // refusals() reads everything on the root layer, so a message left here would join the
        // next case's list.
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) n->removeFromParentAndCleanup(true);
        for (MyAlertView* a : onRoot<MyAlertView>()) a->removeFromParentAndCleanup(true);
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

TEST_F(DetailActionsTest, AllowedActionsOpenTheirScreenInPlaceOfTheDetail) {
    // High enough for every level limit that the refusal cases met at level 10, so the same kinds
    // of records now get through.
    doc()["level"] = 40;
    struct Case {
        const char* label;
        std::function<Json::Value()> thing;
        int kind;
        Handler handler;
        std::string opened;
    };
    const std::vector<Case> cases = {
        {"strengthen",
         [this] {
             addPiece(12, 40101);  // a spare one to feed it
             return addPiece(11, 40101);
         },
         0, &ScreenThings::strengThenButtDown, "ScreenHone"},
        {"forge", [this] { return addPiece(11, 40102); }, 0, &ScreenThings::equipEvolutionButtDown,
         "EquipEvolutionLayer"},
        {"equipment skill", [this] { return addPiece(11, 40102); }, 0, &ScreenThings::equipSkillButtDown,
         "EquipSkillLayer"},
        {"equipment-skill icon", [this] { return addPiece(11, 40102); }, 0, &ScreenThings::equipSkillDetail,
         "EquipSkillIntroduce"},
        {"evolve", [this] { return addHero(5, 10101); }, 2, &ScreenThings::evolutionButtDown, "EvolutionLayer"},
        {"sage-art training",
         [this] {
             return god(6, 60, {1, -99, -99, -99});
         },
         2, &ScreenThings::goToMagicLayer, "TrainingMagicLayer"},
        {"compose", [this] { return gemOf(30, 43201); }, 9, &ScreenThings::compositeButtDown, "KTGemCompositeView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Shared data outlives a case. Clearing it means that the 6 checked below was written by
        // this case's handler.
        ReturnTrainingData::shared()->magicCardId = 0;
        ScreenThings* s = show(2, c.kind, c.thing());
        (s->*c.handler)(nullptr);
        stepFrames(2);
        EXPECT_TRUE(refusals().empty());
        EXPECT_FALSE(onStack(s)) << "the detail closed";
        EXPECT_EQ(topScreenName(), c.opened);
        if (c.opened == std::string("TrainingMagicLayer")) {
            EXPECT_EQ(ReturnTrainingData::shared()->magicCardId, 6);
        }
        if (c.opened == std::string("EquipSkillLayer")) {
            EXPECT_EQ(ReturnEquipSkillData::shared()->currentItemId, 11);
        }
        // Null for every case whose top screen is something else, so the check runs for the forge
        // alone. The 11 is the owned id, not the index 40102.
        if (auto* forge = topScreen<EquipEvolutionLayer>()) {
            EXPECT_EQ(forge->selectedId, 11);
        }
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

TEST_F(DetailActionsTest, TheChangeButtonPicksTheModeOfItsOpener) {
    struct Case {
        const char* label;
        bool loveRoom;
        int pvpGroup;
        // What the picker must hold after the button. For the love room, slot 3 and squad 1 are
        // the values given to isTeamShowLayer, and the kind is 2 although the detail shows a piece
        // of kind 0.
        int kind, mode, slot, squad;
    };
    for (const Case& c : {Case{"squad screen", false, 0, 0, 0, 0, 0}, Case{"world war", false, 2, 0, 7, 0, 0},
                          Case{"love room", true, 0, 2, 4, 3, 1}}) {
        SCOPED_TRACE(c.label);
        ScreenThings* s = show(2, 0, addPiece(11, 40101), c.pvpGroup);
        // Despite its name this sets state: it marks the detail as opened from the love room, so
        // it must run before the change button.
        if (c.loveRoom) s->isTeamShowLayer(true, 3, 1);
        s->changeButtDown(nullptr);
        stepFrames(2);
        EXPECT_FALSE(onStack(s));
        ScreenEquip* picker = topScreen<ScreenEquip>();
        // Stops the test here on null, since the next lines read through the pointer.
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->thingKind, c.kind);
        EXPECT_EQ(picker->mode, c.mode);
        EXPECT_EQ(picker->slot, c.slot);
        EXPECT_EQ(picker->squad, c.squad);
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

TEST_F(DetailActionsTest, TakeOffSendsTheSquadGroupItWasOpenedFor) {
    struct Case {
        const char* label;
        int current;
        int pvpGroup;
        int pvpCurrent;
        int sentGroup;
    };
    // The group values differ within each case, so a wrong source shows. With pvpGroup 0 the squad
    // 1 from the document is sent, not the 2 in the world-war data. With pvpGroup 2 the shared
    // currentGroup 3 is sent, neither the 0 nor the 2 itself.
    for (const Case& c : {Case{"current squad 1", 1, 0, 2, 1}, Case{"world-war defence", 0, 2, 3, 3}}) {
        SCOPED_TRACE(c.label);
        doc()["current_hero_group"] = c.current;
        ReturnWorldWarPVPData::shared()->currentGroup = c.pvpCurrent;
        ScreenThings* s = show(2, 0, addPiece(11, 40101), c.pvpGroup);
        // Created after the detail is open, so "ip" must be the only frame that the button itself
        // sends.
        SentFrames sent;
        s->getDownButtDown(nullptr);
        ASSERT_EQ(sent.codes(), std::vector<std::string>{"ip"});
        WireReader in(sent.frames()[0].payload);
        // The reader moves forward with each call, so the user id has to be read to reach the item
        // id, 11.
        in.i32();  // user id
        EXPECT_EQ(in.i32(), 11);
        EXPECT_EQ(in.i32(), 0);
        EXPECT_EQ(in.i32(), 0) << "slot 0 takes it off";
        EXPECT_EQ(in.i32(), c.sentGroup);
        EXPECT_TRUE(onStack(s)) << "it waits for the reply";
        hub->closeScreenChildrens();
        stepFrames(1);
    }
    // The shared group would keep the last case's 3 for later tests. The squad in the document
    // needs no such step, as the fixture's SetUp writes it again.
    ReturnWorldWarPVPData::shared()->currentGroup = ReturnWorldWarPVPData::kAttackGroup;
}

TEST_F(DetailActionsTest, SkillIconsOpenThePopupForViewsAndTheSkillScreenForOwners) {
    // A static view has no owned card behind it, so its icons open a popup on the root layer and
    // the view stays on top of the stack.
    ScreenThings* view = showStatic(2, 10101);
    view->skillIconButt02Down(nullptr);
    stepFrames(1);
    auto popups = onRoot<ThingSkillIntroduce>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(text(popups[0], "description"), "Chills") << "the second skill";
    EXPECT_EQ(text(popups[0], "unlock"), "20") << "slot 1 at card level 0";
    // The icons' tags are 0 and 1, matching the skill slots: the second icon gives slot 1, whose
    // unlock text is 20.
    EXPECT_EQ(view->skill1Icon->getTag(), 0);
    EXPECT_EQ(view->skill2Icon->getTag(), 1);
    EXPECT_EQ(topScreen<ScreenThings>(), view);
    // Clears the first half completely, because the last check of this test wants no popup on the
    // root.
    hub->removeAllGameLayerChildren();
    hub->closeScreenChildrens();
    stepFrames(1);

    ScreenThings* mine = show(2, 2, addHero(5, 10101, 30));
    mine->skillIconButt01Down(nullptr);
    stepFrames(1);
    ScreenSkillIntroduce* skills = topScreen<ScreenSkillIntroduce>();
    ASSERT_NE(skills, nullptr);
    // The skill screen gets the owned id 5, not the static index 10101.
    EXPECT_EQ(skills->cardId, 5);
    EXPECT_TRUE(onStack(mine)) << "the detail stays under it";
    EXPECT_TRUE(onRoot<ThingSkillIntroduce>().empty());
}

TEST_F(DetailActionsTest, TheSageArtIconAndTheFaceOpenOverTheDetail) {
    ScreenThings* s = show(2, 2, god(6, 60, {2, -99, -99, -99}));
    // The icon exists for this god, whose first entry is 2. In the refusal test a list of four -99
    // makes the same handler answer that the art is locked.
    ASSERT_NE(s->sageArtItem, nullptr);
    s->magicButtDown(nullptr);
    stepFrames(1);
    ScreenMagicIntroduce* sageArt = topScreen<ScreenMagicIntroduce>();
    ASSERT_NE(sageArt, nullptr);
    EXPECT_EQ(sageArt->card["card_id"].asInt(), 6);
    EXPECT_TRUE(onStack(s));
    hub->closeScreenChildrens();
    stepFrames(1);

    ScreenThings* piece = show(2, 0, addPiece(11, 40102));
    tapNode(piece->face);
    stepFrames(1);
    auto drops = onRoot<ScreenThingsDropLayer>();
    ASSERT_EQ(drops.size(), 1u);
    // The drop view is opened by static index: 40102, not the owned id 11. It lies on the root
    // layer, so the detail stays on the stack beneath.
    EXPECT_EQ(drops[0]->recordId, 40102);
    EXPECT_TRUE(onStack(piece));
}

// The hub and the detail at the picture sizes the client ships with, so that buttons lie
// where a player's finger finds them.
class DetailButtonsTest : public DetailActionsTest {
protected:
    void SetUp() override {
        // Loaded before the base SetUp, which brings up the main game and its hub, so that they
        // are laid out with these sizes already in force.
        ASSERT_TRUE(sizes.loadFixture("../../host/client/resources/pictureSizes.json"));
        DetailActionsTest::SetUp();
    }
    // A member of the fixture, so it lives until after TearDown and the sizes hold while the
    // screens close.
    ScopedPictureSizes sizes;
};

TEST_F(DetailButtonsTest, ATouchOnTheStrengthenButtonOpensTheStrengthenScreen) {
    struct Case {
        const char* label;
        std::function<Json::Value()> thing;
        int kind;
    };
    const std::vector<Case> cases = {
        {"hero",
         [this] {
             // Without this second hero the strengthen screen would have a message to show, and
             // the check for no refusals at the end would fail.
             addHero(6, 10101);  // spares to feed, so the strengthen screen asks nothing
             return addHero(5, 10101);
         },
         2},
        {"weapon",
         [this] {
             addPiece(12, 40101);
             return addPiece(11, 40101);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScreenThings* s = show(2, c.kind, c.thing());
        // Goes through a touch at the button's place and not through the handler, so it also fails
        // when the button is covered or lies elsewhere.
        tapNode(s->strengthenItem);
        stepFrames(2);
        EXPECT_FALSE(onStack(s)) << "the detail closed";
        EXPECT_EQ(topScreenName(), "ScreenHone");
        EXPECT_TRUE(refusals().empty());
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

}  // namespace
}  // namespace kt::test
