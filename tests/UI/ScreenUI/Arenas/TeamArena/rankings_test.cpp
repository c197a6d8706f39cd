// The rankings screen: the request of each tab, the places' pictures and numbers, visit
// buttons for places 1-10 on the fame and team tabs only, the own place of each tab, and
// a team's roster opened from its row.
#include "Classes/UI/ScreenUI/Arenas/Rankings/KeltoLeaderboardLayer.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/VisitTeamLayer.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"
#include "framework/platform/TMServerManager.h"
#include "tests/UI/ScreenUI/Arenas/TeamArena/TeamArenaTestKit.h"

namespace kt::test {
namespace {

class Rankings : public TeamArenaTest {
protected:
    // Leaves the screen's first request recorded and unanswered: each test sends the reply it
    // needs, and the first one checks that request.
    KeltoLeaderboardLayer* open() {
        KeltoLeaderboardLayer* screen = KeltoLeaderboardLayer::create();
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    // ownAt is a place counted from 1, whose row gets the player's id; the other ids are 9000 plus
    // the place. The default of 0 matches no row, so the player is then absent.
    static std::vector<arena::PlayerRow> players(int n, int ownAt = 0) {
        std::vector<arena::PlayerRow> rows;
        for (int i = 1; i <= n; ++i)
            rows.push_back({i == ownAt ? kUserId : 9000 + i, "P" + std::to_string(i), 0, 30, i * 10});
        return rows;
    }
    // Ids run from 7001 and scores fall from 99, all on server "s1", so place 2 is team 7002,
    // "T2", with 98.
    static std::vector<arena::TeamRow> teams(int n) {
        std::vector<arena::TeamRow> rows;
        for (int i = 1; i <= n; ++i) rows.push_back({"s1", "Zone", 7000 + i, "T" + std::to_string(i), 100 - i});
        return rows;
    }
    // Tags count from 0, so place n is row n - 1: row 9 is place 10 and row 10 is place 11.
    engine::Node* row(KeltoLeaderboardLayer* s, int i) { return s->listView->getContainer()->getChildByTag(i); }
    std::string ownLine(KeltoLeaderboardLayer* s) { return s->myRankLabel->getString(); }
};

TEST_F(Rankings, EachTabAsksForItsOwnList) {
    KeltoLeaderboardLayer* screen = open();
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"sr"});
    // The second number is the list's kind: 0 for the tab open at the start, 1 for looting. Teams
    // have a request of their own, "yi".
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUserId).i32(0).bytes);
    reply("sr", 0, arena::playerRankingReply(players(3), false));
    sent.clear();
    tapNode(screen->lootButton);
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUserId).i32(1).bytes);
    EXPECT_EQ(ReturnKeltoLeaderboardData::shared()->rankingKind, 1);
    reply("sr", 0, arena::playerRankingReply(players(2), true));
    sent.clear();
    tapNode(screen->teamButton);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"yi"});
}

TEST_F(Rankings, PlacesOneToFiveArePicturesAndOnlyTheTopTenAreVisited) {
    KeltoLeaderboardLayer* screen = open();
    // Twelve rows, so that places past the tenth exist and can be seen to lack the button.
    reply("sr", 0, arena::playerRankingReply(players(12), false));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(findByPicture(row(screen, i), "MW_" + std::to_string(i + 1) + "ming.png")) << i + 1;
    auto* six = dynamic_cast<engine::LabelTTF*>(findByName(row(screen, 5), "place"));
    ASSERT_TRUE(six);
    EXPECT_EQ(six->getString(), "6");
    EXPECT_EQ(six->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_TRUE(findByName(row(screen, 9), "visit"));
    EXPECT_FALSE(findByName(row(screen, 10), "visit"));
    sent.clear();
    tapNode(findByName(row(screen, 0), "visit"));
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"ct"});

    // Looting rows never carry one; they show the silver looted.
    WaitForNetwork::closeAllNetwork();
    // The "ct" above got no reply, which is why its wait was closed by hand before this tap.
    tapNode(screen->lootButton);
    reply("sr", 0, arena::playerRankingReply(players(3), true));
    EXPECT_EQ(countNamed(screen->listView, "visit"), 0u);
    EXPECT_EQ(countNamed(screen->listView, "looted"), 3u);
}

TEST_F(Rankings, TheOwnPlaceOfEachTab) {
    KeltoLeaderboardLayer* screen = open();
    // On this tab the place comes from the player's own record, not from the rows: the three rows
    // never contain the player, yet setting the rank to 12 shows 12. A rank of 0 reads as "No
    // rank".
    rec()->setRank(0);
    reply("sr", 0, arena::playerRankingReply(players(3), false));
    EXPECT_EQ(ownLine(screen), "My place:No rank");
    rec()->setRank(12);
    reply("sr", 0, arena::playerRankingReply(players(3), false));
    EXPECT_EQ(ownLine(screen), "My place:12");

    tapNode(screen->lootButton);
    // The looting tab does search its rows, so the place follows from where the player's id
    // stands, here row 37 of 40. Without such a row the line says "Not ranked".
    reply("sr", 0, arena::playerRankingReply(players(40, 37), true));
    EXPECT_EQ(ownLine(screen), "My place:37");
    reply("sr", 0, arena::playerRankingReply(players(40), true));
    EXPECT_EQ(ownLine(screen), "My place:Not ranked");
    // A list without the player gives 101, not 0 or a negative number, so callers must not take 0
    // as the sign of absence.
    EXPECT_EQ(KeltoLeaderboardLayer::ownPlace(Json::Value(Json::arrayValue), kUserId), 101);
}

TEST_F(Rankings, TheTeamLineFallsBackToASearchByTeamAndServer) {
    TMServerItem server;
    server.id = "s1";
    // The manager is shared, so the earlier selection is kept and put back at the end of the test.
    TMServerItem* before = TMServerManager::shared()->selectedServer;
    TMServerManager::shared()->selectServer(&server);
    KeltoLeaderboardLayer* screen = open();
    tapNode(screen->teamButton);
    reply("yi", 0, arena::teamRankingReply(teams(3), 0));
    EXPECT_EQ(ownLine(screen), "Our team:Not ranked");
    std::vector<arena::TeamRow> rows = teams(3);
    rows[1].teamId = kUserId;
    rows[1].server = "s9";  // the same id on another server is another team
    // Both rows now carry the own id, but only this one is on the selected "s1". Matching by id
    // alone would stop at place 2; the right answer is 3.
    rows[2].teamId = kUserId;
    reply("yi", 0, arena::teamRankingReply(rows, 0));
    EXPECT_EQ(ownLine(screen), "Our team:3");
    // The same rows with a place given by the reply: 8 wins over the 3 a search would find. Only a
    // 0 sets the search off.
    reply("yi", 0, arena::teamRankingReply(rows, 8));
    EXPECT_EQ(ownLine(screen), "Our team:8");
    TMServerManager::shared()->selectServer(before);
}

TEST_F(Rankings, ATeamRowOpensItsRosterAndOnlyTheRosterItAskedFor) {
    KeltoLeaderboardLayer* screen = open();
    tapNode(screen->teamButton);
    reply("yi", 0, arena::teamRankingReply(teams(11), 0));
    EXPECT_TRUE(findByName(row(screen, 9), "visit"));
    EXPECT_FALSE(findByName(row(screen, 10), "visit"));
    EXPECT_TRUE(findByText(row(screen, 0), "战队积分：99"));

    // A member list another screen asked for opens nothing here.
    reply("ym", 0, arena::membersReply(threeMembers()));
    stepFrames(2);
    EXPECT_EQ(top<KeltoLeaderboardLayer>(), screen);

    sent.clear();
    tapNode(findByName(row(screen, 1), "visit"));
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"ym"});
    // The team's id and server are taken from the tapped row, the second one, and the roster's
    // title below joins that row's zone and team names.
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUserId).i32(7002).str("s1").bytes);
    reply("ym", 0, arena::membersReply({{7201, "Owl", 41, {10101}, {}}}));
    stepFrames(2);
    ASSERT_TRUE(top<VisitTeamLayer>());
    EXPECT_EQ(model()->visitTitle, "[Zone] T2");
}

}  // namespace
}  // namespace kt::test
