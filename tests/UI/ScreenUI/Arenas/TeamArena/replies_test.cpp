// The team arena's and the rankings' readers and branches: where each reply's fields go,
// that a reply cut anywhere changes nothing and posts nothing, the statuses of every
// code, the model's operations, and the model emptied at the return to the login screen.
#include <functional>

#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"
#include "tests/UI/ScreenUI/Arenas/TeamArena/TeamArenaTestKit.h"

namespace kt::test {
namespace {

using Replies = TeamArenaTest;

// The parse result is not looked at, so a malformed literal shows up only as a failed comparison
// in the test that uses it.
Json::Value parsed(const char* text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

// The caller holds the stream through the RefPtr while a reader works on the raw pointer from
// get(), and can then question the same stream about the read.
engine::RefPtr<TMInputStream> streamOf(const Bytes& b) {
    return engine::RefPtr<TMInputStream>(TMInputStream::createWithData(b));
}

TEST_F(Replies, TeamInfoFillsTheTeamTheMembersAndThePersonalScore) {
    // Both ids are watched, so the exact compare below also proves that the no-team message stays
    // away when a team arrives.
    MessageLog posts({kt::msg::kArenaTeamRead, kt::msg::kArenaNoTeam});
    rec()->arenaScore = 321;
    ownTeam(threeMembers());
    EXPECT_EQ(posts.ids, std::vector<int>{kt::msg::kArenaTeamRead});
    const Json::Value& t = model()->teamInfo;
    EXPECT_EQ(t["teamId"], kUserId);
    EXPECT_EQ(t["teamName"], "Lions");
    EXPECT_EQ(t["teamRank"], 7);
    EXPECT_EQ(t["teamLeftFreeBattleTimes"], 3);
    EXPECT_EQ(t["teamScore"], 120);
    EXPECT_EQ(rec()->arenaScore, 321);
    ASSERT_EQ(model()->teamPlayers().size(), 3u);
    // A zero in a formation holds an empty place: it has to stay in the list, or 10102 would slide
    // from the second place to the first. A formation with nobody in it is an empty array, which
    // does not compare equal to a null value.
    EXPECT_EQ(model()->teamPlayers()[1], parsed(R"({"playerId": 5001, "playerName": "Ash", "playerLv": 25,
                        "attackHeroIndex": [0, 10102, 0, 10101], "defenceHeroIndex": []})"));

    // No team: only 181, and the team stays as it was.
    posts.ids.clear();
    reply("yo", 100);
    EXPECT_EQ(posts.ids, std::vector<int>{kt::msg::kArenaNoTeam});
    EXPECT_EQ(model()->teamInfo["teamName"], "Lions");
}

// The visited roster and the own team share teamPlayers(), so after a visit the own members are
// back only once the own team has been read again: the count goes 3, 1, 3. The team's name is not
// part of the "ym" reply and stays.
TEST_F(Replies, AnotherTeamsRosterReplacesTheMembersUntilTheOwnTeamIsAskedAgain) {
    ownTeam(threeMembers());
    reply("ym", 0, arena::membersReply({{7001, "Wolf", 40, {10101}, {10102}}}));
    ASSERT_EQ(model()->teamPlayers().size(), 1u);
    EXPECT_EQ(model()->teamPlayers()[0]["playerName"], "Wolf");
    EXPECT_EQ(model()->teamInfo["teamName"], "Lions") << "only the members are replaced";
    ownTeam(threeMembers());
    EXPECT_EQ(model()->teamPlayers().size(), 3u);
}

// Each reply cut at every length short of whole: the model as it was, no message.
TEST_F(Replies, ACutReplyChangesNothingAndPostsNothing) {
    struct Case {
        const char* code;
        Bytes whole;
        // Returns a copy of the part of the model that the reply writes, so a snapshot taken
        // earlier does not move with the model.
        std::function<Json::Value()> state;
    };
    // A team is loaded first so that the codes writing to teamInfo have something to lose. A
    // reader that emptied the old team before it met the cut would otherwise go unnoticed.
    ownTeam(threeMembers());
    const std::vector<Case> cases = {
        {"yo", arena::teamReply({9, "Tigers", 1, 2, 3, 4, 5, threeMembers()}), [] { return model()->teamInfo; }},
        {"ym", arena::membersReply(threeMembers()), [] { return model()->teamInfo; }},
        {"yc", arena::candidatesReply({{1, "A", 2}, {2, "B", 3}}), [] { return model()->invitersInfo; }},
        {"yt", arena::candidateListsReply({{1, "A", 2}}, {{2, "B", 3}}),
         [] {
             // This reply fills two lists, so both are packed into one value: a cut in the second
             // list must not leave the first one already replaced.
             Json::Value v;
             v.append(model()->invitersFriends);
             v.append(model()->invitersCoalition);
             return v;
         }},
        {"yj", arena::invitationsReply({{7001, "Wolves"}}), [] { return model()->inviteMessages; }},
        {"yg", arena::opponentsReply(2, 99, 4, 1, twoOpponents()),
         [] {
             // The opponents' reply also writes the team's counters, which come ahead of the list.
             // Watching teamInfo with battleList catches a reader that stores the counters and
             // only then fails in the list.
             Json::Value v;
             v.append(model()->teamInfo);
             v.append(model()->battleList);
             return v;
         }},
        {"yr", arena::exchangeRowsReply({{96001, 2, 100, 0}, {96002, 1, 300, 5}}),
         [] { return model()->exchangeTimes; }},
    };
    // One message for each code in the table. A new case needs its id here too, or the count of
    // one after the whole reply fails.
    MessageLog posts({kt::msg::kArenaTeamRead, kt::msg::kArenaMembersRead, kt::msg::kArenaCandidatesRead,
                      kt::msg::kArenaCandidateListsRead, kt::msg::kArenaInvitationsRead, kt::msg::kArenaOpponentsRead,
                      kt::msg::kArenaExchangeRowsRead});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Taken anew for each case, because the whole reply at the end of the case before has
        // changed the model: after "yo" the team is the Tigers, no longer the Lions.
        const Json::Value before = c.state();
        // Starts at the empty payload and stops one byte short of whole: a reply of 12 bytes is
        // tried at lengths 0 to 11.
        for (size_t n = 0; n < c.whole.size(); ++n) {
            reply(c.code, 0, Bytes(c.whole.begin(), c.whole.begin() + static_cast<long>(n)));
            ASSERT_EQ(c.state(), before) << "cut at " << n;
        }
        EXPECT_TRUE(posts.ids.empty());
        // The counterpart to the cuts: without it, a reader that refused everything would pass the
        // loop above.
        reply(c.code, 0, c.whole);
        EXPECT_EQ(posts.ids.size(), 1u) << "the whole reply is read";
        posts.ids.clear();
    }
}

// The readers are called directly, not through a reply, so that both their own result and the
// state of the stream they leave behind can be checked.
TEST_F(Replies, ReadersEndExactlyAtThePayloadsEnd) {
    struct Case {
        const char* label;
        Bytes bytes;
        std::function<bool(TMInputStream*)> read;
    } cases[] = {
        {"yo", arena::teamReply({9, "Tigers", 1, 2, 3, 4, 5, threeMembers()}),
         [](TMInputStream* s) { return model()->updateTeamInfo(s); }},
        {"yt", arena::candidateListsReply({{1, "A", 2}}, {{2, "B", 3}}),
         [](TMInputStream* s) { return model()->updateInvitersInfo_type(s); }},
        {"yg", arena::opponentsReply(2, 99, 4, 1, twoOpponents()),
         [](TMInputStream* s) { return model()->updateBattleList(s); }},
        {"yr", arena::exchangeRowsReply({{96001, 2, 100, 0}}),
         [](TMInputStream* s) { return model()->returnExchangeTime(s); }},
        {"sr looting", arena::playerRankingReply({{1, "A", 0, 9, 500}}, true),
         [](TMInputStream* s) {
             // The kind is set before the read and has to agree with the true given to the reply
             // builder: rows of kind 1 carry the looted total, 500 here, which the rows of kind 0
             // are built without.
             ReturnKeltoLeaderboardData::shared()->rankingKind = 1;
             return ReturnKeltoLeaderboardData::shared()->readPlayerRows(s);
         }},
        {"yi", arena::teamRankingReply({{"s1", "Zone", 1, "T", 10}}, 3),
         [](TMInputStream* s) { return ReturnKeltoLeaderboardData::shared()->returnLeaderboardData(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto s = streamOf(c.bytes);
        EXPECT_TRUE(c.read(s.get()));
        EXPECT_TRUE(s->checkIsSafeRead());
    }
}

TEST_F(Replies, OpponentsCarryTheTeamsCountersAndTheServerIds) {
    ownTeam(threeMembers());
    reply("yg", 0, arena::opponentsReply(2, 99, 4, 1, twoOpponents()));
    // The own team was loaded with 3 free battles, score 120 and rank 7, so the 2, 99 and 4 found
    // here can only come from this reply.
    EXPECT_EQ(model()->teamInfo["teamLeftFreeBattleTimes"], 2);
    EXPECT_EQ(model()->teamInfo["teamScore"], 99);
    EXPECT_EQ(model()->teamInfo["teamRank"], 4);
    EXPECT_EQ(model()->teamInfo["scoreClearTimes"], 1);
    ASSERT_EQ(model()->battleList.size(), 2u);
    // The whole object is compared, so a missing key or one too many fails as well as a wrong
    // value.
    EXPECT_EQ(model()->battleList[0],
              parsed(R"({"severName": "s2", "zoneName": "North", "teamId": 7001, "teamName": "Wolves",
                        "score": 300, "teamRank": 3})"));
}

TEST_F(Replies, AnExchangeCreditsTheBundleAndStampsTheRowInFlight) {
    reply("yr", 0, arena::exchangeRowsReply({{96001, 2, 100, 0}, {96002, 1, 300, 0}}));
    // exchangeIndex is the place in exchangeTimes of the row being exchanged, and the reply's time
    // goes there. With 1, the row of 96002 gets 123456 and row 0 keeps its 0.
    model()->exchangeIndex = 1;
    MessageLog posts({kt::msg::kArenaExchangeDone});
    reply("yk", 0, arena::exchangeReply(5000, 90, {{96002, 1}}, 88001, 123456));
    EXPECT_EQ(posts.ids, std::vector<int>{kt::msg::kArenaExchangeDone});
    EXPECT_EQ(model()->exchangeTimes[1]["lasttime"], 123456);
    EXPECT_EQ(model()->exchangeTimes[0]["lasttime"], 0);
    EXPECT_EQ(rec()->getGold(), 90);
    // A row the list no longer has is not grown into the list.
    model()->exchangeIndex = 7;
    reply("yk", 0, arena::exchangeReply(5000, 90, {}, 88002, 1));
    // Indexing a non-const Json array past its end makes it longer: a stamp written at 7 without a
    // range check would turn the two rows into eight.
    EXPECT_EQ(model()->exchangeTimes.size(), 2u);
    // A cut bundle credits nothing.
    const Bytes whole = arena::exchangeReply(1, 1, {{96001, 4}}, 88003, 2);
    // Only the last four bytes are missing, so the gold of 1 ahead of them is still readable. The
    // reader must hold everything back until the bundle is complete, and the gold stays at 90.
    reply("yk", 0, Bytes(whole.begin(), whole.end() - 4));
    EXPECT_EQ(rec()->getGold(), 90);
    // One post from the first exchange and one from the exchange whose row is gone; the cut reply
    // adds none.
    EXPECT_EQ(posts.ids.size(), 2u);
}

TEST_F(Replies, StatusesShowTheirTipsAndPostTheirMessages) {
    // An empty toast or alert skips that check, while posts and sent are compared exactly, so {}
    // there does mean none. The "yp" rows show that an answered invitation leads to a new "yj"
    // whether the answer succeeded or not.
    struct Case {
        const char* code;
        int status;
        std::string toast;  // empty: none
        std::string alert;  // empty: none
        std::vector<int> posts;
        std::vector<std::string> sent;
    } cases[] = {
        {"ya", 205, "", tip(50752), {}, {}},
        {"ya", 101, "", tip(50753), {}, {}},
        {"yd", 0, "", "", {kt::msg::kArenaTeamDisbanded}, {}},
        {"yd", 403, "", tip(50957), {}, {}},
        {"yf", 0, "", "", {kt::msg::kArenaTeamLeft}, {}},
        {"yb", 0, tip(50754), "", {}, {}},
        {"yb", 100, tip(50755), "", {}, {}},
        {"yj", 100, "", "", {kt::msg::kArenaInvitationsRead}, {}},
        {"yp", 0, tip(50756), "", {kt::msg::kArenaInvitationAnswered}, {"yj"}},
        {"yp", 500, tip(50767), "", {kt::msg::kArenaInvitationAnswered}, {"yj"}},
        {"yp", 3, tip(50757), "", {kt::msg::kArenaInvitationAnswered}, {"yj"}},
        {"yl", 0, "", "", {kt::msg::kArenaInvitationAnswered}, {"yj"}},
        {"yn", 0, "", "", {kt::msg::kArenaMembersSwapped}, {}},
        {"yn", 200, tip(50758), "", {}, {}},
        {"ye", 0, "", "", {kt::msg::kArenaMemberRemoved}, {}},
        {"ye", 403, "", tip(50957), {}, {}},
        {"yk", 100, tip(50766), "", {}, {}},
        {"yk", 202, tip(50579), "", {}, {}},
        {"yc", 100, tip(50745), "", {}, {"ym"}},
        {"yy", 0, "", tip(50759), {}, {}},
        {"yq", 0, "", tip(50760), {}, {}},
        {"sr", 1, "", "", {kt::msg::kLeaderboardRead}, {}},
        {"yi", 1, "", "", {kt::msg::kLeaderboardRead}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.status));
        // Toasts and alerts of the case before have to go first. "yd" and "ye" with 403 expect the
        // same tip 50957, so an alert left open by the one would satisfy the search of the other.
        hub->removeAllGameLayerChildren();
        for (MyAlertView* a : findAll<MyAlertView>(root)) a->closeAlertView();
        stepFrames(1);
        sent.clear();
        // Only the ids listed here can turn up in posts, so a new row that expects another message
        // needs its id added.
        MessageLog posts({kt::msg::kArenaTeamDisbanded, kt::msg::kArenaTeamLeft, kt::msg::kArenaInvitationsRead,
                          kt::msg::kArenaInvitationAnswered, kt::msg::kArenaMembersSwapped,
                          kt::msg::kArenaMemberRemoved, kt::msg::kLeaderboardRead});
        reply(c.code, c.status);
        EXPECT_EQ(posts.ids, c.posts);
        EXPECT_EQ(sent.codes(), c.sent);
        if (!c.toast.empty()) EXPECT_TRUE(toastShown(c.toast));
        if (!c.alert.empty()) EXPECT_TRUE(findByText(root, c.alert) != nullptr) << c.alert;
        // Whatever the status, the wait for this code must be over after the reply. An error
        // branch that left it open would fail here.
        EXPECT_FALSE(pending(c.code));
    }
}

TEST_F(Replies, TheTeamFullAnswerRefreshesTheOwnMembersWithNoScreen) {
    ownTeam(threeMembers());
    model()->teamViewMode = 0;
    // No arena screen has been opened, so the switch of the view mode and the new "ym" have to
    // come from the handling of the reply itself.
    reply("yc", 100);
    EXPECT_EQ(model()->teamViewMode, 2);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"ym"});
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUserId).i32(kUserId).str("").bytes);
}

// The candidates are stored for each of the three search types, but the two watched messages come
// only once each: one type announces neither.
TEST_F(Replies, CandidatesAnnounceTheListOrTheSearchByTheSearchType) {
    MessageLog posts({kt::msg::kArenaCandidatesRead, kt::msg::kArenaSearchRead});
    for (int type : {0, 1, 2}) {
        model()->set_seachType(type);
        // The id follows the type, 1, 2, 3, so a list left over from the round before cannot pass
        // for the new one.
        reply("yc", 0, arena::candidatesReply({{type + 1, "P", 3}}));
        EXPECT_EQ(model()->invitersInfo[0]["playerId"], type + 1);
    }
    EXPECT_EQ(posts.ids, (std::vector<int>{kt::msg::kArenaCandidatesRead, kt::msg::kArenaSearchRead}));
}

TEST_F(Replies, TheCreatedTeamsReplySetsTheGoldAfter183) {
    MessageLog posts({kt::msg::kArenaTeamCreated, kt::msg::kPlayerValuesChanged});
    reply("ya", 0, Wire().i32(37).bytes);
    EXPECT_EQ(rec()->getGold(), 37);
    // The compare fixes the order as well: the created team is announced first, the changed player
    // values second.
    EXPECT_EQ(posts.ids, (std::vector<int>{kt::msg::kArenaTeamCreated, kt::msg::kPlayerValuesChanged}));
}

TEST_F(Replies, FormationsGoIntoThePlayerRecord) {
    MessageLog posts({kt::msg::kArenaFormationsSet});
    reply("ys", 0, Wire().i32(4).i32(1).bytes);
    EXPECT_EQ(rec()->arenaAttackSquad, 4);
    EXPECT_EQ(rec()->arenaDefenceSquad, 1);
    // The first number is complete and only the second is missing. Both have to be read before
    // either is stored, or the attack squad would become 5 beside the old defence squad 1.
    reply("ys", 0, Wire().i32(5).bytes);
    EXPECT_EQ(rec()->arenaAttackSquad, 4) << "a cut reply keeps both";
    EXPECT_EQ(posts.ids.size(), 1u);
}

// Both player tabs use the code "sr", and rankingKind at the time the reply is read picks the
// list: 0 fills playerRankingJson, 1 fills secondRankingJson. Setting it after the reply would put
// the rows under the wrong tab.
TEST_F(Replies, RankingsGoUnderTheTabAskedFor) {
    ReturnKeltoLeaderboardData* b = ReturnKeltoLeaderboardData::shared();
    b->rankingKind = 0;
    reply("sr", 0, arena::playerRankingReply({{1, "A", 2, 30}, {2, "B", 0, 20}}, false));
    b->rankingKind = 1;
    reply("sr", 0, arena::playerRankingReply({{3, "C", 0, 10, 900}}, true));
    // Checked after the second reply, so the two rows also show that reading kind 1 leaves the
    // list of kind 0 alone.
    EXPECT_EQ(b->playerRankingJson.size(), 2u);
    EXPECT_EQ(b->playerRankingJson[1]["user_name"], "B");
    ASSERT_EQ(b->secondRankingJson.size(), 1u);
    EXPECT_EQ(b->secondRankingJson[0]["user_total_looted_today"], 900);
    reply("yi", 0, arena::teamRankingReply({{"s1", "Zone", 11, "T", 10}}, 3));
    EXPECT_EQ(b->myTeamRank, 3);
    EXPECT_EQ(b->teamRankingJson[0]["severName"], "s1");
    const Bytes cut = arena::teamRankingReply({{"s2", "Z", 12, "U", 11}}, 0);
    // One byte short, with rank 0 and team 12 in the part that did arrive. Neither may replace the
    // rank 3 and the team 11 read before.
    reply("yi", 0, Bytes(cut.begin(), cut.end() - 1));
    EXPECT_EQ(b->myTeamRank, 3);
    EXPECT_EQ(b->teamRankingJson[0]["teamId"], 11);
}

TEST_F(Replies, RemovingAndSwappingMembersKeepTheOrderOfTheOthers) {
    ownTeam(threeMembers());
    // Reads the model again on each call, so one helper serves before and after every operation.
    const auto ids = [] {
        std::vector<int> out;
        for (const Json::Value& m : model()->teamPlayers()) out.push_back(m["playerId"].asInt());
        return out;
    };
    // An id that no member has leaves the list as it is.
    model()->removeTeamMember(9999);
    EXPECT_EQ(ids(), (std::vector<int>{kUserId, 5001, 5002}));
    model()->updateTeamMemberPos(1, 1);
    EXPECT_EQ(ids(), (std::vector<int>{kUserId, 5001, 5002}));
    // The two places trade members; nobody else moves. Taking the first member out and putting it
    // in at the end would give 5001, 5002, kUserId instead of 5002, 5001, kUserId.
    model()->updateTeamMemberPos(0, 2);
    EXPECT_EQ(ids(), (std::vector<int>{5002, 5001, kUserId}));
    // Place 5 does not exist among three members. Indexing it in the Json array without a check
    // would add null members up to that place.
    model()->updateTeamMemberPos(0, 5);
    EXPECT_EQ(ids(), (std::vector<int>{5002, 5001, kUserId})) << "a stale position grows nothing";
    model()->removeTeamMember(5001);
    EXPECT_EQ(ids(), (std::vector<int>{5002, kUserId}));
}

TEST_F(Replies, TheReturnToTheLoginScreenEmptiesTheArena) {
    ownTeam(threeMembers());
    reply("yj", 0, arena::invitationsReply({{7001, "Wolves"}}));
    // Both fields are moved away from their cleared values first, otherwise the checks would hold
    // without any reset. For this flag the cleared value is true.
    model()->scoreWarningPending = false;
    model()->visitTitle = "[North] Wolves";
    // The change of state alone has to empty the model; the test does not call any clearing method
    // itself.
    root->setGameState(GameLayer::kStateLogin);
    EXPECT_TRUE(model()->teamPlayers().empty());
    EXPECT_EQ(kt::json::size(model()->inviteMessages), 0);
    EXPECT_TRUE(model()->scoreWarningPending);
    EXPECT_TRUE(model()->visitTitle.empty());
    root->setGameState(GameLayer::kStateMainGame);
}

}  // namespace
}  // namespace kt::test
