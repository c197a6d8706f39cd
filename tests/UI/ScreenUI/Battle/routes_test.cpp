// The battle codes through the dispatcher: (code, mode, status, body) -> what plays, the
// messages posted, the texts shown, the mail and friends bookkeeping, the team series.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/ReturnCoalitionBossData.h"
#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Battle/BattleTestKit.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

// The same player stands behind message 55, the enemies entry and the friends entry below, so a
// reply for this target can be followed into each of the three places.
constexpr int kTarget = 7007;
// The first of the two messages in the mail fixture. The second, 56, belongs to another player and
// shows whether a mark spills over.
constexpr int kMessageId = 55;

// Reads the notices among the root layer's direct children, in child order. The routes test calls
// it before and after a reply and compares the difference, so both the number and the order of new
// texts matter.
std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (engine::Node* child : GameLayer::instance()->getChildren()) {
        if (auto* n = dynamic_cast<MyMessageNotice*>(child)) out.push_back(n->getTextLabel()->getString());
    }
    return out;
}

// A complete fight reply of two quiet phases. The three arguments are what the follow-up of a
// fight depends on: `win` decides whether a fight is counted, `canFight` is written to the mail,
// and `splitRevenge` travels as the last field of the single dropped item, where mode 8 picks it
// up.
Bytes fightBody(int win = 1, int canFight = 1, int splitRevenge = 0) {
    ResultFields r;
    r.canFight = canFight;
    r.dropType = 8;
    r.dropItems = {{80101, 1, 2, 2, splitRevenge}};
    return commonReply(quietBattle(1, 2), &r, 31, 32, win);
}

// The raid hub on its list and tab, on screen or not.
void raidHub(int listKind, int tab, bool onScreen) {
    // The hub is a shared instance and keeps what is set here. The rows vary these three inputs
    // because the same status gives different texts: status 202 shows tip:50355 with list 3 on
    // screen and nothing with list 3 off screen.
    KeltoWarsLayer* raid = KeltoWarsLayer::instance();
    raid->listKind = listKind;
    raid->currentTab = tab;
    if (onScreen) {
        ScreenUI::existing()->addScreenUiChild(raid);
    } else {
        // Kept alive off screen until the root layer's next state change clears the hub.
        ScreenUI::existing()->getScreenStack()->addObject(raid);
    }
}

// Mail and friends as the fight menus left them.
void mailAndFriends() {
    // Both messages start at 9, a value that none of the replies carries, so a 9 afterwards means
    // the message was left alone. A 0, 1 or 3 tells which field of the reply was written.
    ReturnMessageData::shared()->fightMessages =
        json(R"([{"id": 55, "user_id": 7007, "is_can_fight": 9}, {"id": 56, "user_id": 8, "is_can_fight": 9}])");
    // The player is in both lists with different counts, so one counted fight reads 2 among the
    // enemies and 1 among the friends.
    ReturnSocialData::shared()->socialData = json(R"({"enemies": [{"id": 7007, "todayFight": 1}],
                                                    "friends": [{"id": 7007, "todayFight": 0}]})");
    // The table's rows dispatch a reply without sending a request first, so the number of the
    // message being answered is put on the root layer directly.
    GameLayer::instance()->revengeMessageId = kMessageId;
}

// The index is the position in the list, not the message id: 0 is message 55 and 1 is message 56.
int messageCanFight(int index) {
    return at(ReturnMessageData::shared()->fightMessages, std::to_string(index) + "/is_can_fight").asInt();
}
int enemyFights() { return at(ReturnSocialData::shared()->socialData, "enemies/0/todayFight").asInt(); }
int friendFights() { return at(ReturnSocialData::shared()->socialData, "friends/0/todayFight").asInt(); }

// One row of the table. The defaults describe a reply that does nothing: no playback, no posts, no
// notices. A row names just what differs, so one with no more than a code and a status, such as
// OtherStatusesAreQuiet, still asserts silence. The designated initialisers must follow the order
// of these fields, so moving a field means reordering the rows.
struct RouteCase {
    const char* name;
    std::string code;
    int mode = 1;
    int status = 0;
    // A function rather than the bytes: the table is filled while tests are being registered, and
    // the body is built when the case runs, after its fixture is set up.
    std::function<Bytes()> body = [] { return Bytes(); };
    bool plays = false;
    // Compared as a whole, in order. Left empty, it demands that none of the four watched messages
    // is posted.
    std::vector<int> posts = {};
    // The notices this reply adds, in order. Status3ThenTheLimit expects two, and swapping them
    // would fail.
    std::vector<std::string> toasts = {};
    // Runs once the root layer has its mode and target, but before existing notices are counted,
    // so a notice raised while arranging is not charged to the reply.
    std::function<void()> arrange = {};
    // Runs last, after the common expectations, for state that belongs to a single row.
    std::function<void()> check = {};
};
// Without this, the test library would describe a failing row by dumping the raw bytes of the
// struct.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

// The table is built on the first call and kept. Row names become part of the test names, so they
// must be unique and hold no spaces or punctuation.
const std::vector<RouteCase>& routeCases() {
    static const std::vector<RouteCase> cases = {
        {.name = "RaidFightPlays",
         .code = "cb",
         .body = [] { return fightBody(); },
         .plays = true,
         .posts = {kt::msg::kFightReplied}},
        {.name = "RevengeMarksTheMessagesAndTheEnemy",
         .code = "cb",
         .mode = 6,
         .body = [] { return fightBody(1, 0); },
         .plays = true,
         .posts = {kt::msg::kFightReplied},
         .arrange = mailAndFriends,
         .check =
             [] {
                 // The reply's canFight of 0 replaces the 9 of message 55, its neighbour keeps its
                 // 9, and the won fight takes the enemy's count from 1 to 2.
                 EXPECT_EQ(messageCanFight(0), 0);
                 EXPECT_EQ(messageCanFight(1), 9);
                 EXPECT_EQ(enemyFights(), 2);
             }},
        {.name = "LostRevengeCountsNoEnemyFight",
         .code = "cb",
         .mode = 6,
         .body = [] { return fightBody(0, 1); },
         .plays = true,
         .posts = {kt::msg::kFightReplied},
         .arrange = mailAndFriends,
         .check =
             [] {
                 // The mail takes canFight, here 1, whether the fight was won or lost. The enemy's
                 // count needs a win and stays at 1.
                 EXPECT_EQ(messageCanFight(0), 1);
                 EXPECT_EQ(enemyFights(), 1);
             }},
        {.name = "FragmentRevengeThatMayGoOnMarksItsMessage",
         .code = "cb",
         .mode = 8,
         .body = [] { return fightBody(1, 1, 3); },
         .plays = true,
         .posts = {kt::msg::kFightReplied},
         .arrange = mailAndFriends,
         .check =
             [] {
                 // With canFight at 1, mode 8 stores the drop's 3 instead of the 1 that mode 6
                 // would write. When canFight is 0, as in the next row, the 0 wins and the 3 is
                 // ignored.
                 EXPECT_EQ(messageCanFight(0), 3) << "is_split_revenge of the drop";
                 EXPECT_EQ(messageCanFight(1), 9);
                 EXPECT_EQ(enemyFights(), 2);
             }},
        {.name = "FragmentRevengeAtItsEnd",
         .code = "cb",
         .mode = 8,
         .body = [] { return fightBody(1, 0, 3); },
         .plays = true,
         .posts = {kt::msg::kFightReplied},
         .arrange = mailAndFriends,
         .check = [] { EXPECT_EQ(messageCanFight(0), 0); }},
        {.name = "WonSparMarksTheFriend",
         .code = "cb",
         .mode = 4,
         .body = [] { return fightBody(1, 1); },
         .plays = true,
         .posts = {kt::msg::kFightReplied},
         .arrange = mailAndFriends,
         .check =
             [] {
                 // The win is counted on the friends entry, from 0 to 1, and message 55 takes
                 // canFight as it does for a revenge.
                 EXPECT_EQ(friendFights(), 1);
                 EXPECT_EQ(messageCanFight(0), 1);
             }},
        {.name = "LostSparChangesNothing",
         .code = "cb",
         .mode = 4,
         .body = [] { return fightBody(0, 0); },
         .plays = true,
         .posts = {kt::msg::kFightReplied},
         .arrange = mailAndFriends,
         .check =
             [] {
                 // Unlike a lost revenge, a lost spar leaves the mail alone too: the reply carries
                 // canFight 0, yet the message keeps its 9.
                 EXPECT_EQ(friendFights(), 0);
                 EXPECT_EQ(messageCanFight(0), 9);
             }},
        {.name = "CutRevengeChangesNoMail",
         .code = "cb",
         .mode = 6,
         .body =
             [] {
                 // The same body as the won revenge, which would set the message to 0 and the
                 // enemy's count to 2. Cut in half it must do neither, so the bookkeeping has to
                 // wait until the reply has been read to its end.
                 Bytes b = fightBody(1, 0);
                 b.resize(b.size() / 2);
                 return b;
             },
         .toasts = {ReturnWarsProcessData::kCutRecordText},
         .arrange = mailAndFriends,
         .check =
             [] {
                 EXPECT_EQ(messageCanFight(0), 9);
                 EXPECT_EQ(enemyFights(), 1);
             }},
        {.name = "WorldBossFight",
         .code = "cb",
         .mode = 101,
         .body =
             [] {
                 // This mode has a shorter tail than an ordinary fight: two numbers after the
                 // record and no result fields.
                 return Wire().raw(recordBytes(quietBattle(1))).ints({3, 4}).bytes;
             },
         .plays = true,
         .posts = {kt::msg::kFightReplied},
         .check =
             [] {
                 // The first trailing number, 3, is added to diedTime. Comparing against the
                 // model's own diedTime keeps the check independent of its value.
                 KTBossModel* m = KTBossController::shared()->model();
                 EXPECT_EQ(m->reviveTime, 3 + m->diedTime);
             }},
        {.name = "WorldBossNotStarted",
         .code = "cb",
         .mode = 101,
         .status = 203,
         .toasts = {"世界Boss战还未开始，请稍待！"}},
        {.name = "Status203ElsewhereIsQuiet", .code = "cb", .status = 203},
        {.name = "SilverRobberyLimitOnTheEnemyTab",
         .code = "cb",
         .mode = 6,
         .status = 2,
         .toasts = {"tip:50118 5"},
         .arrange = [] { raidHub(2, 1, true); }},
        {.name = "SilverRobberyElsewhere",
         .code = "cb",
         .status = 1,
         .toasts = {"tip:50034"},
         .arrange = [] { raidHub(2, 0, false); }},
        {.name = "FragmentRobberyOffScreenIsQuiet",
         .code = "cb",
         .status = 202,
         .arrange = [] { raidHub(3, 0, false); }},
        {.name = "FragmentRivalGone",
         .code = "cb",
         .status = 1,
         .posts = {kt::msg::kFragmentRivalGone},
         .arrange = [] { raidHub(3, 0, true); }},
        {.name = "FragmentRobberyTooSoon",
         .code = "cb",
         .status = 202,
         .toasts = {"tip:50355"},
         .arrange = [] { raidHub(3, 0, true); }},
        {.name = "FragmentRobberyStatus2",
         .code = "cb",
         .status = 2,
         .toasts = {"tip:50034"},
         .arrange = [] { raidHub(3, 0, true); }},
        {.name = "WorldBossTooSoon", .code = "cb", .mode = 101, .status = 202, .toasts = {"出手太快，需要先复活！"}},
        {.name = "Status3ThenTheLimit",
         .code = "cb",
         .status = 3,
         .toasts = {"tip:50362", "tip:50118 5"},
         .arrange = [] { raidHub(1, 1, true); }},
        {.name = "RevengeGone", .code = "cb", .mode = 6, .status = 202, .toasts = {"消息不存在或已复仇"}},
        {.name = "RevengeWithoutAMessage", .code = "cb", .mode = 8, .status = 206, .toasts = {"BUG:未传递消息号"}},
        {.name = "RevengeGoneOnTheEnemyTab",
         .code = "cb",
         .mode = 6,
         .status = 202,
         .toasts = {"tip:50118 5", "消息不存在或已复仇"},
         .arrange = [] { raidHub(1, 1, false); }},
        {.name = "OtherStatusesAreQuiet", .code = "cb", .status = 5},
        {.name = "MessageReplay", .code = "mr", .mode = 15, .body = [] { return fightBody(); }, .plays = true},
        {.name = "ContestReplayByMessage",
         .code = "mr",
         .mode = 102,
         .body =
             [] {
                 // Three numbers come before the record here, whereas the world boss reply puts
                 // its numbers after it.
                 return Wire().ints({1, 2, 1}).raw(recordBytes(quietBattle(1))).bytes;
             },
         .plays = true,
         .check =
             [] {
                 // The row starts in mode 102 and the reply moves the root layer to 15, the mode
                 // the plain message replay above runs in.
                 EXPECT_EQ(GameLayer::instance()->battleMode, 15);
                 EXPECT_EQ(ReturnWarsProcessData::shared()->battleJson["user_is_win"], 0);
             }},
        {.name = "CoalitionBossFightHoldsTheRanking",
         .code = "vc",
         .mode = 104,
         .body = [] { return recordBytes(quietBattle(1)); },
         .plays = true,
         .check = [] { EXPECT_TRUE(ReturnCoalitionBossData::shared()->inFight); }},
        {.name = "CoalitionBossTooSoon",
         .code = "vc",
         .mode = 104,
         .status = 200,
         .toasts = {"出手太快，需要先复活！"},
         .check = [] { EXPECT_FALSE(ReturnCoalitionBossData::shared()->inFight); }},
        {.name = "CoalitionBossGone", .code = "vc", .mode = 104, .status = 500, .toasts = {"BOSS已被消灭!"}},
        {.name = "TowerFight",
         .code = "cx",
         .mode = 100,
         .body = [] { return towerReply(quietBattle(1), 6); },
         .plays = true},
        {.name = "TowerJump",
         .code = "cy",
         .mode = 100,
         .body = [] { return towerReply(quietBattle(1), 8); },
         .plays = true},
        {.name = "TowerRefusal", .code = "cx", .mode = 100, .status = 3},
        {.name = "TeamRefusals", .code = "yh", .mode = 105, .status = 300, .toasts = {"tip:50763"}},
        {.name = "TeamFinishedAlready",
         .code = "yh",
         .mode = 105,
         .status = 800,
         .posts = {kt::msg::kTeamChallengeDone},
         .toasts = {"tip:50768"}},
    };
    return cases;
}

// Runs the rows. The mail, friends and coalition boss data are shared objects that outlive a test,
// so they are reset here and a row sees just what it arranges itself.
class BattleRoutes : public BattleScreenTest, public ::testing::WithParamInterface<RouteCase> {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        ReturnCommandData::installRoutes();
        // Drops waits left by an earlier test. The last common expectation looks at the wait for
        // the row's code and must see this row's own.
        WaitForNetwork::closeAllNetwork();
        // The coalition fight row ends with this set to true. Left over, it would fail the refused
        // row, which expects false.
        ReturnCoalitionBossData::shared()->inFight = false;
        ReturnMessageData::shared()->fightMessages = Json::Value();
        ReturnSocialData::shared()->socialData = Json::Value();
    }
};

// The order matters: mode and target first, then the row's arrangement, then the open wait, the
// message log and the notice count, and the reply last.
TEST_P(BattleRoutes, DoWhatTheirRowSays) {
    const RouteCase& c = GetParam();
    root->battleMode = c.mode;
    root->battleTarget = kTarget;
    if (c.arrange) c.arrange();
    // Stands in for the request: it opens the wait under the reply's code, so that closing it can
    // be checked below.
    WaitForNetwork::addWaitForNetWork(0.2f, c.code);
    // Must exist before the dispatch to see what the reply posts. A new message id used in a row
    // has to be added here as well.
    MessageLog posts({kt::msg::kFightReplied, kt::msg::kFragmentRivalGone, kt::msg::kTeamChallengeRead,
                      kt::msg::kTeamChallengeDone});
    const size_t before = toasts().size();

    dispatchReply(c.code, c.status, c.body());

    EXPECT_EQ(playing(), c.plays);
    EXPECT_EQ(posts.ids, c.posts);
    std::vector<std::string> shown = toasts();
    // Removes the notices that were there before. This relies on new notices following the old
    // ones among the children, and on no old one leaving during the dispatch.
    shown.erase(shown.begin(), shown.begin() + static_cast<long>(before));
    EXPECT_EQ(shown, c.toasts);
    // Holds for refused and cut replies too: whatever the outcome, the screen must not stay
    // blocked by the wait. It also passes when no wait object exists.
    EXPECT_FALSE(WaitForNetwork::existing() && WaitForNetwork::existing()->isPending(c.code)) << "the wait is closed";
    if (c.check) c.check();
}

INSTANTIATE_TEST_SUITE_P(Battle, BattleRoutes, ::testing::ValuesIn(routeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Two fights asked before either reply: each reply follows up its own request's mode and
// target, whatever the root layer holds by then, and leaves them there for the playback.
class FightRequests : public BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        ReturnCommandData::installRoutes();
        WaitForNetwork::closeAllNetwork();
    }
    static ReturnBaseData* record() { return ReturnBaseData::instance(); }
};

TEST_F(FightRequests, EachFightReplyFollowsUpItsOwnRequest) {
    mailAndFriends();
    // The rank is changed between the two requests so that each one has a value of its own, 40 or
    // 41, to recognise it by later.
    record()->setRank(40);
    KTServerProtocol::sendProtocol_cb("cb", 6, kTarget, kMessageId, 0, 0);  // the revenge
    record()->setRank(41);
    KTServerProtocol::sendProtocol_cb("cb", 1, 8, 0, 0, 0);  // then a raid on another player
    // Both replies have the same bytes, so nothing in them names a request. The first reply has to
    // be matched to the first request by order.
    dispatchReply("cb", 0, fightBody(1, 0));
    EXPECT_EQ(messageCanFight(0), 0) << "the revenge's message is marked";
    EXPECT_EQ(enemyFights(), 2);
    // The raid was sent last, with mode 1 and target 8. The revenge's own 6 and 7007 must be back
    // on the root layer, along with the rank of 40 from its sending.
    EXPECT_EQ(root->battleMode, 6);
    EXPECT_EQ(root->battleTarget, kTarget);
    EXPECT_EQ(record()->rankBeforeFight, 40);
    // Takes the first playback down and gives it a frame before the second reply starts another.
    hub->removeAllGameLayerChildren();
    stepFrames(1);
    dispatchReply("cb", 0, fightBody(1, 0));
    // The body again says the fight was won. Handled as a revenge once more, it would raise the
    // count to 3.
    EXPECT_EQ(enemyFights(), 2) << "the raid is no revenge";
    EXPECT_EQ(root->battleMode, 1);
    EXPECT_EQ(root->battleTarget, 8);
    EXPECT_EQ(record()->rankBeforeFight, 41);
}

// ---- the team-arena series ------------------------------------------------------------------

class TeamSeriesTest : public BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        ReturnCommandData::installRoutes();
        // The starting values make every outcome visible: a read series moves the team score from
        // 100 to 95 and fills the null personal entry, while a rejected one leaves 100 and null.
        root->battleMode = 105;
        ReturnArenaData::shared()->teamInfo = json(R"({"teamId": 9, "teamScore": 100})");
        ReturnArenaData::shared()->teamUserScore = Json::Value();
    }
    // Head: +12 personal to 340, -5 team to 95; then the battles as (kind, win, record).
    static Bytes series(const std::vector<std::pair<int, int>>& battles) {
        Wire w;
        w.ints({12, 340, -5, 95}).i32(static_cast<int32_t>(battles.size()));
        int n = 0;
        for (auto [kind, win] : battles) {
            w.ints({kind, win});
            // A record follows the pair for kinds 2 and above. Kinds 0 and 1 end after two
            // numbers, so the reader must split at the same place or it would take the next
            // battle's bytes for a record.
            if (kind >= 2) {
                BattleRecordSpec r = quietBattle(1);
                // Names count the battles that have a record, not positions: in {2, 1}, {1, 0},
                // {3, 1} the third battle is Round2.
                r.attackName = "Round" + std::to_string(++n);
                w.raw(recordBytes(r));
            }
        }
        return w.bytes;
    }
    std::string playedName() const { return at(store->battleJson, "user_data/attack_name").asString(); }
};

TEST_F(TeamSeriesTest, KeepsEveryBattleAndPlaysTheOnesWithARecord) {
    MessageLog posts({kt::msg::kTeamChallengeRead, kt::msg::kTeamChallengeDone});
    // Kinds 2, 1 and 3: three battles to keep, two of them playable.
    dispatchReply("yh", 0, series({{2, 1}, {1, 0}, {3, 1}}));
    EXPECT_EQ(store->teamBattleCount, 3);
    EXPECT_EQ(store->teamPlayableCount, 2);
    ASSERT_EQ(store->teamBattles.size(), 3u);
    EXPECT_FALSE(present(store->teamBattles[1], "user_data")) << "a battle without a record is kept for the report";
    EXPECT_EQ(store->teamBattles[1]["user_is_win"], 0);
    EXPECT_TRUE(playing());
    EXPECT_EQ(playedName(), "Round1");
    EXPECT_EQ(store->warsReplayMeta, store->battleJson);
    EXPECT_EQ(posts.ids, (std::vector<int>{kt::msg::kTeamChallengeRead, kt::msg::kTeamChallengeDone}));
    // The gains of this series are kept here, 12 and -5. The new totals, 95 and 340, go to the
    // team info and the player's record.
    EXPECT_EQ(ReturnArenaData::shared()->teamUserScore, json(R"({"userAddScore": 12, "teamAddScore": -5})"));
    EXPECT_EQ(ReturnArenaData::shared()->teamInfo["teamScore"], 95);
    EXPECT_EQ(ReturnBaseData::instance()->arenaScore, 340);

    // The next one played is the next with a record, the third of the series.
    player()->closeWarsButtDown();
    // Position 1 in the full list is the battle without a record. Round2 must play all the same.
    store->teamBattleIndex = 1;
    store->playTeamWars();
    EXPECT_EQ(playedName(), "Round2");
}

TEST_F(TeamSeriesTest, AFirstBattleWithoutARecordPlaysTheSecond) {
    dispatchReply("yh", 0, series({{1, 1}, {2, 0}}));
    EXPECT_EQ(store->teamPlayableCount, 1);
    EXPECT_EQ(store->teamBattles.size(), 2u);
    EXPECT_TRUE(playing());
    EXPECT_EQ(playedName(), "Round1");
    // The first battle was won and the second lost, so a 0 here shows that the result came along
    // with the right record.
    EXPECT_EQ(store->battleJson["user_is_win"], 0);
}

TEST_F(TeamSeriesTest, ASeriesWithNothingToPlayPlaysNothing) {
    MessageLog posts({kt::msg::kTeamChallengeRead, kt::msg::kTeamChallengeDone});
    dispatchReply("yh", 0, series({{0, 1}, {1, 0}}));
    EXPECT_EQ(store->teamPlayableCount, 0);
    EXPECT_FALSE(playing());
    // Both messages are posted even though nothing plays, so listeners are not left waiting for a
    // playback.
    EXPECT_EQ(posts.ids, (std::vector<int>{kt::msg::kTeamChallengeRead, kt::msg::kTeamChallengeDone}));
    dispatchReply("yh", 0, series({}));
    EXPECT_FALSE(playing());
}

TEST_F(TeamSeriesTest, ACutSeriesChangesNoScoreAndPlaysNothing) {
    Bytes cut = series({{2, 1}, {2, 1}});
    // The missing bytes belong to the second record. The head with the scores and the first battle
    // are complete, and still none of it may be applied: neither scores nor battles are stored
    // before the whole series has been read.
    cut.resize(cut.size() - 10);
    MessageLog posts({kt::msg::kTeamChallengeRead, kt::msg::kTeamChallengeDone});
    dispatchReply("yh", 0, cut);
    EXPECT_FALSE(playing());
    EXPECT_TRUE(posts.ids.empty());
    EXPECT_TRUE(ReturnArenaData::shared()->teamUserScore.isNull());
    EXPECT_EQ(ReturnArenaData::shared()->teamInfo["teamScore"], 100);
    EXPECT_EQ(ReturnBaseData::instance()->arenaScore, 0);
    EXPECT_EQ(store->teamBattles.size(), 0u);
    EXPECT_TRUE(findByText(root, ReturnWarsProcessData::kCutRecordText));
}

}  // namespace
}  // namespace kt::test
