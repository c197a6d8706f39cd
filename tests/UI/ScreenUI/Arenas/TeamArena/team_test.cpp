// The own team's management (captain against member, select then swap, remove, the full
// team's invite), a team's roster view, and the personal formations (tag decoding, the
// white column of each block, the portrait's fallback).
#include "Classes/UI/ScreenUI/Arenas/TeamArena/KTArenaManageLayer.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/PersonalManageLayer.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/TeamCreation.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/VisitTeamLayer.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "tests/UI/ScreenUI/Arenas/TeamArena/TeamArenaTestKit.h"

namespace kt::test {
namespace {

using Team = TeamArenaTest;

// Rows carry their place in the list as tag. Fetch the row again after a reply or a tab change,
// since the list is rebuilt and an old pointer may no longer be in it.
engine::Node* rowOf(MyScrollView* list, int i) { return list->getContainer()->getChildByTag(i); }

// A face's tag is the hero's index and an empty place has no face. The ids come in the order in
// which the faces are found, so a compare checks the sequence too.
std::vector<int> faceIds(engine::Node* row) {
    std::vector<int> out;
    for (PageOfCard* f : findAll<PageOfCard>(row)) out.push_back(f->getTag());
    return out;
}

TEST_F(Team, TheCaptainSeesTheActionsAMemberOnlyTheLeaveButton) {
    struct Case {
        const char* who;
        int captain;
    } cases[] = {{"captain", kUserId}, {"member", 5001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        // Only the captain's id differs between the two cases; the player and the three members
        // stay the same.
        ownTeam(threeMembers(), 3, c.captain);
        KTArenaManageLayer* screen = KTArenaManageLayer::create();
        hub->addScreenUiChild(screen);
        stepFrames(2);
        const bool captain = c.captain == kUserId;
        EXPECT_EQ(screen->isCaptain, captain);
        // A button the player has no right to is not created at all, so its pointer is null and
        // code using it has to check.
        EXPECT_EQ(screen->inviteButton != nullptr, captain);
        EXPECT_EQ(screen->deleteButton != nullptr, captain);
        EXPECT_EQ(screen->leaveButton != nullptr, !captain);
        // Two for three members, because the captain's own row has no remove button. The swap
        // buttons exist on all three rows, the captain's included.
        EXPECT_EQ(countNamed(screen->listView, "remove"), captain ? 2u : 0u);
        EXPECT_EQ(screen->swapButtons.size(), captain ? 3u : 0u);
        EXPECT_EQ(countNamed(screen->listView, "captain"), 1u);
        // The first case's screen is closed before the second one opens, so the two do not stand
        // on the hub together.
        hub->closeScreenChildrens();
        stepFrames(2);
    }
}

TEST_F(Team, SelectingThenSwappingSendsBothPlacesAndTheReplyReordersTheRows) {
    ownTeam(threeMembers());
    KTArenaManageLayer* screen = KTArenaManageLayer::create();
    hub->addScreenUiChild(screen);
    stepFrames(2);
    tapNode(findByName(rowOf(screen->listView, 1), "select"));
    EXPECT_TRUE(screen->highlights[1]->isVisible());
    // The selected row cannot be swapped with itself, so its own button stays hidden while the
    // buttons of the other rows appear.
    EXPECT_FALSE(screen->swapButtons[1]->isVisible());
    EXPECT_TRUE(screen->swapButtons[0]->isVisible());
    EXPECT_TRUE(screen->swapButtons[2]->isVisible());
    tapNode(screen->swapButtons[0]);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"yn"});
    // After the user id comes the selected place, 1, and then the place whose swap button was
    // tapped, 0. These are places in the list, not player ids.
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUserId).i32(1).i32(0).bytes);
    reply("yn", 0);
    EXPECT_EQ(screen->selectedIndex, 1) << "the swap button took the tap alone";
    // The row is looked up anew: before the reply, place 0 held Hero and place 1 held Ash.
    EXPECT_TRUE(findByText(rowOf(screen->listView, 0), "Ash"));
    EXPECT_TRUE(findByText(rowOf(screen->listView, 1), "Hero"));
    EXPECT_FALSE(screen->swapButtons[0]->isVisible()) << "the rebuild forgets the marks";
}

TEST_F(Team, AFullTeamsInviteShowsTheToastAndSendsNothing) {
    ownTeam(threeMembers());
    KTArenaManageLayer* screen = KTArenaManageLayer::create();
    hub->addScreenUiChild(screen);
    stepFrames(2);
    // Three members make a full team, so the tap ends at the toast and no request goes out.
    tapNode(screen->inviteButton);
    EXPECT_TRUE(toastShown(tip(50745)));
    EXPECT_TRUE(sent.frames().empty());

    // With room: "yt", then the invitation screen on its reply.
    reply("ym", 0, arena::membersReply({threeMembers()[0]}));
    // Set to something other than 0 first, so the check below shows that the tap itself puts the
    // search type back.
    model()->set_seachType(1);
    tapNode(screen->inviteButton);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"yt"});
    EXPECT_EQ(model()->get_seachType(), 0);
    // The second list is empty on purpose: one filled list is enough for the invitation screen to
    // open.
    reply("yt", 0, arena::candidateListsReply({{5101, "Cedar", 20}}, {}));
    stepFrames(2);
    EXPECT_TRUE(top<KTArenaInviteLayer>());
}

TEST_F(Team, RemovingAMemberAsksFirstThenDropsOnlyThatMember) {
    ownTeam(threeMembers());
    KTArenaManageLayer* screen = KTArenaManageLayer::create();
    hub->addScreenUiChild(screen);
    stepFrames(2);
    tapNode(findByName(rowOf(screen->listView, 2), "remove"));
    MyAlertView* ask = alertTagged("removerMember");
    ASSERT_TRUE(ask);
    EXPECT_TRUE(findByText(ask, "Remove Birch from the team?"));
    press(ask, false);
    EXPECT_TRUE(sent.frames().empty()) << "cancelled";
    // The first alert has been answered and closed, so this tap raises a new one, which is found
    // by its tag again and not through the old pointer.
    tapNode(findByName(rowOf(screen->listView, 2), "remove"));
    press(alertTagged("removerMember"), true);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"ye"});
    // The member goes out by player id, 5002, not by the row's place 2, so the request does not
    // depend on the order of the rows.
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUserId).i32(5002).bytes);
    reply("ye", 0);
    EXPECT_EQ(screen->listView->itemTotal, 2);
    EXPECT_FALSE(findByText(screen->listView, "Birch"));
}

TEST_F(Team, FormationsShowTheirFirstThreePlacesAndSkipEmptyOnes) {
    ownTeam(threeMembers());
    KTArenaManageLayer* screen = KTArenaManageLayer::create();
    hub->addScreenUiChild(screen);
    stepFrames(2);
    // Of the four places only the first three count: 0, 10102, 0. The zeros draw nothing, and
    // 10101 in the fourth place is left out, so one face remains.
    EXPECT_EQ(faceIds(rowOf(screen->listView, 1)), std::vector<int>{10102}) << "[0, 10102, 0, 10101]";
    const float x1 = findAll<PageOfCard>(rowOf(screen->listView, 0))[1]->getPositionX();
    const float x0 = findAll<PageOfCard>(rowOf(screen->listView, 0))[0]->getPositionX();
    EXPECT_GT(x1, x0);
    tapNode(screen->defenceTab);
    EXPECT_EQ(faceIds(rowOf(screen->listView, 2)), (std::vector<int>{10101, 10102}));
    // This member's defence formation is an empty list, so the row is there but without faces.
    EXPECT_TRUE(faceIds(rowOf(screen->listView, 1)).empty());
}

TEST_F(Team, TheRosterShowsTheVisitedTeamUnderItsTitle) {
    reply("ym", 0, arena::membersReply({{7101, "Bear", 33, {10101, 10102, 10103, 10101}, {0, 10103}}}));
    // The reply brings the members but no title. The screen takes the title from the model, so it
    // is set before create().
    model()->visitTitle = "[South] Bears";
    VisitTeamLayer* roster = VisitTeamLayer::create();
    hub->addScreenUiChild(roster);
    stepFrames(2);
    EXPECT_TRUE(findByText(roster, "[South] Bears"));
    EXPECT_TRUE(findByText(roster, "Lv：33"));
    EXPECT_EQ(faceIds(rowOf(roster->scrollView, 0)), (std::vector<int>{10101, 10102, 10103})) << "three at most";
    tapNode(roster->defenceTab);
    EXPECT_EQ(faceIds(rowOf(roster->scrollView, 0)), std::vector<int>{10103});
    // Changing the tab must not lose the title along with the rows.
    EXPECT_TRUE(findByText(roster, "[South] Bears"));
}

// A card's key "card_pos" plus a group number holds its slot in that group, and slot 1 is the
// leader whose portrait the column shows. A group without a leader shows a lock. The screen has an
// attack and a defence block, each with the same four columns.
class Formations : public TeamArenaTest {
protected:
    // The cards go into the player's record before a test creates the screen, so the portraits and
    // locks are right from the start.
    void SetUp() override {
        TeamArenaTest::SetUp();
        // Group 0 led by Blade, group 4 by Arrow (pid 0), group 1 with a hero only in slot 2.
        Json::Value& cards = rec()->getBaseDataJson()["cardListJson"];
        cards["1"] = card(10101, {{"card_pos0", 1}});
        cards["2"] = card(10102, {{"card_pos4", 1}});
        cards["3"] = card(10103, {{"card_pos1", 2}});
        ownTeam(threeMembers());
    }
    // Only the groups named in pos get a key; for the others the key is absent, not 0.
    static Json::Value card(int index, std::initializer_list<std::pair<const char*, int>> pos) {
        Json::Value c(Json::objectValue);
        c["card_index"] = index;
        for (const auto& [k, v] : pos) c[k] = v;
        return c;
    }
    // Both blocks use the name "head" and the tags 0 to 3, so the block is searched first and only
    // its direct children are compared. Null if the block has no column i.
    engine::Node* column(PersonalManageLayer* s, const char* block, int i) {
        engine::Node* b = findByName(s->contentNode, block);
        for (engine::Node* c : b->getChildren()) {
            if (c->getName() == "head" && c->getTag() == i) return c;
        }
        return nullptr;
    }
    // Unlike the columns, the buttons have tags that differ between the blocks: the attack block
    // uses the column itself, the defence block 10 plus the column. Tag 12 is thus the defence
    // block's column 2, and tag 1 the attack block's column 1.
    engine::Node* squadButton(PersonalManageLayer* s, int tag) {
        for (TMButton* b : findAll<TMButton>(s->contentNode)) {
            if (b->getName() == "squad" && b->getTag() == tag) return b;
        }
        return nullptr;
    }
};

TEST_F(Formations, LeadersLocksAndTheChosenColumnOfEachBlock) {
    // The record holds group numbers, not columns: group 4 is column 2, which is why the white
    // attack portrait is expected there.
    rec()->arenaAttackSquad = 4;
    rec()->arenaDefenceSquad = 0;
    PersonalManageLayer* screen = PersonalManageLayer::create();
    hub->addScreenUiChild(screen);
    stepFrames(2);
    // Columns 0-3 are the groups 0, 1, 4, 5.
    EXPECT_TRUE(findByPicture(column(screen, "attack", 0), "10101_small.png"));
    EXPECT_TRUE(findByName(column(screen, "attack", 1), "lock")) << "no hero in slot 1";
    EXPECT_TRUE(findByPicture(column(screen, "attack", 2), "10102_small.png")) << "pid 0: the card's own id";
    EXPECT_TRUE(findByName(column(screen, "attack", 3), "lock"));
    // The chosen column's portrait is drawn in plain white and the others are tinted. A locked
    // column has no portrait and counts as not white.
    const auto white = [&](const char* block, int i) {
        engine::Node* portrait = findByName(column(screen, block, i), "portrait");
        return portrait && portrait->getColor() == engine::Color3B(255, 255, 255);
    };
    EXPECT_FALSE(white("attack", 0));
    EXPECT_TRUE(white("attack", 2));
    EXPECT_TRUE(white("defence", 0));
    // Each block follows its own squad: column 2 is chosen for the attack only.
    EXPECT_FALSE(white("defence", 2));
}

TEST_F(Formations, ATapSendsTheBlockAndTheGroupAndTheReplyRefreshesTheRoster) {
    PersonalManageLayer* screen = PersonalManageLayer::create();
    hub->addScreenUiChild(screen);
    stepFrames(2);
    tapNode(squadButton(screen, 12));  // defence block, third column
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"ys"});
    // After the user id comes the block, 1 for the defence, and then the group, 4. Sending the
    // column would give 2 here.
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUserId).i32(1).i32(4).bytes);
    sent.clear();
    // The "ys" just sent has had no reply. Its wait is closed so that the silence after the next
    // tap is owed to the lock and not to a request still open.
    WaitForNetwork::closeAllNetwork();
    tapNode(squadButton(screen, 1));  // a lock: the toast, nothing sent
    EXPECT_TRUE(toastShown(tip(50966)));
    EXPECT_TRUE(sent.frames().empty());
    // The reply sets attack group 0 and defence group 4. The open screen recolours its columns
    // from it, and the members are asked for again because their formations have changed.
    reply("ys", 0, Wire().i32(0).i32(4).bytes);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"ym"});
    EXPECT_EQ(model()->teamViewMode, 2);
    EXPECT_TRUE(findByName(column(screen, "defence", 2), "portrait")->getColor() == engine::Color3B(255, 255, 255));
}

}  // namespace
}  // namespace kt::test
