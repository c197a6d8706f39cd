// The friends screen end to end through the dispatcher: it opens on an "fl" reply, draws
// each tab's rows, sends the gifts and the friend actions, and finishes them on the
// server's answers; the pull-to-refresh thresholds of the search tab.
#include "Classes/UI/ScreenUI/Friends/KTSocialLeaveMessagePopup.h"
#include "Classes/UI/ScreenUI/Friends/KTSocialMenuPopup.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "tests/UI/ScreenUI/Friends/FriendsTestKit.h"
#include "tests/support/BattleRecord.h"

namespace kt::test {
namespace {

namespace msg = kt::msg;
using kt::services::Wire;

// Plays the server's side of the friends screen: a reply is dispatched, a control is tapped, the
// frame that went out is counted, and its answer is dispatched to see what the rows, labels and
// buttons become. The small builders here make the bodies of the search and action answers, and
// rowNames() reads the drawn names back. Most checks count frames by their two-letter command, so
// a tap that must send nothing is tested by an unchanged count. Three parameterised suites cover
// spar results, parting from a player, and taps over an open enemy menu.
Bytes searchResults(const std::vector<SocialPlayer>& found) {
    Wire w;
    kt::services::writePlayers(w, found, false);
    return w.bytes;
}

// Two zero integers, the body given to every "fc" answer here that succeeds. The refused one
// carries an error code and no body.
Bytes actionLists() { return Wire().i32(0).i32(0).bytes; }

// A name is recognised by its place, the text label at x 27 in the row. A row without one adds
// nothing, so the result can be shorter than rows(); request rows are such a case.
std::vector<std::string> rowNames(KTSocialLayer* s) {
    std::vector<std::string> out;
    for (engine::Node* row : s->rows()) {
        for (engine::Node* c : row->getChildren()) {
            auto* l = dynamic_cast<engine::LabelTTF*>(c);
            if (l && c->getPositionX() == 27) {
                out.push_back(l->getString());
                break;
            }
        }
    }
    return out;
}

class FriendsScreenTest : public FriendsTest {
protected:
    MyAlertView* openAlert() const {
        // A closed alert can still be found under the root, so each is asked whether it is closed.
        // With none open the result is null, which callers assert on before using it.
        for (MyAlertView* a : findAll<MyAlertView>(root))
            if (!a->isClosed()) return a;
        return nullptr;
    }
    void closeAlerts() {
        for (MyAlertView* a : findAll<MyAlertView>(root)) a->closeAlertView();
        stepFrames(2);
    }
};

TEST_F(FriendsScreenTest, AnFlReplyOpensTheScreenOnTheFriendsTab) {
    // Ann has a gift waiting and Bo has already been given his; both count towards the limit of
    // 30, giving "2/30".
    KTSocialLayer* s = lists({friendOf(11, "Ann", 0, 1), friendOf(12, "Bo", 1, 0)});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(topName(hub), "KTSocialLayer");
    EXPECT_TRUE(ReturnSocialData::shared()->isLayerOpen);
    EXPECT_EQ(s->getCurrentTab(), KTSocialLayer::kFriends);
    EXPECT_EQ(s->getCountLabel()->getString(), "2/30");
    EXPECT_EQ(rowNames(s), (std::vector<std::string>{"Ann", "Bo"}));
    ASSERT_NE(s->getBottomPanel(), nullptr);
    // A second "fl" while open redraws instead of opening another screen.
    lists({friendOf(11, "Ann", 0, 1)});
    EXPECT_EQ(hub->getScreenStack()->count(), 1u);
    EXPECT_EQ(rowNames(s), (std::vector<std::string>{"Ann"}));
    s->onClose();
    stepFrames(2);
    EXPECT_FALSE(ReturnSocialData::shared()->isLayerOpen);
}

TEST_F(FriendsScreenTest, FriendRowsShowTheirGiftStatesAndSparResult) {
    KTSocialLayer* s =
        lists({friendOf(11, "Ann", 1, 0, 0, {10101, 10102, 10103, 10104, 10105}), friendOf(12, "Bo", 0, 1, -1)});
    std::vector<engine::Node*> rows = s->rows();
    ASSERT_EQ(rows.size(), 2u);
    // Given today: the given-today picture, which does not react.
    engine::Node* given = findByPicture(rows[0], "hy_jinriyisong.png");
    ASSERT_NE(given, nullptr);
    tapNode(given);
    EXPECT_EQ(sent.count("rk"), 0u);
    EXPECT_EQ(findByPicture(rows[0], "hongxin.png"), nullptr) << "nothing waits";
    // The result icon, tag 124, is in the row even when no spar was fought today. It is merely
    // hidden, so the test looks at visibility and not at absence.
    auto* hidden = rows[0]->getChildByTag(124);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    // Five heads, the last at 155 + 4 x 52.
    float lastX = 0;
    // The heads are told from the row's other children by their height, 15 above the middle. The
    // greatest x among them is the last head's.
    for (engine::Node* c : rows[0]->getChildren())
        if (c->getPositionY() == rows[0]->getContentSize().height * 0.5f + 15)
            lastX = std::max(lastX, c->getPositionX());
    EXPECT_FLOAT_EQ(lastX, 155 + 208);
    // A waiting gift pulses: four steps together 1.2 s, for ever.
    engine::Node* heart = findByPicture(rows[1], "hongxin.png");
    ASSERT_NE(heart, nullptr);
    // At 0.3 s the first of the four steps is done and the scale stands at its peak of 1.3.
    // Another 0.9 s completes the 1.2 s round and brings it back to 1. The tolerance absorbs the
    // frame on which each step happens to end.
    stepSeconds(0.3);
    EXPECT_NEAR(heart->getScale(), 1.3f, 0.04f);
    stepSeconds(0.9);
    EXPECT_NEAR(heart->getScale(), 1.f, 0.04f);
    EXPECT_TRUE(rows[1]->getChildByTag(124)->isVisible());
    EXPECT_NE(findByPicture(rows[1], "hy_shibai.png"), nullptr);
}

// A fight's answer while Bo's row was touched last: only a spar against Bo marks Bo.
struct SparCase {
    const char* name;
    bool fromMenu;  // the spar Bo's menu offers; else a fight asked elsewhere
    // Mode and target are passed on by the test just for a fight asked elsewhere. In a menu case
    // the menu sends its own, and the values here describe that fight.
    int mode;
    int target;
    int win;
    // 1 after a win, -1 after a loss, 0 while no result is recorded.
    int todayFight;     // Bo's afterwards
    const char* shown;  // Bo's result icon, or nullptr when hidden
    bool cut;           // the reply ends before its record does
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure,
// where it would otherwise dump the struct's bytes.
void PrintTo(const SparCase& c, std::ostream* os) { *os << c.name; }

class SparResultTest : public FriendsScreenTest, public ::testing::WithParamInterface<SparCase> {};

TEST_P(SparResultTest, TheRowOfTheFriendFoughtShowsTheResult) {
    const SparCase& c = GetParam();
    KTSocialLayer* s = lists({friendOf(11, "Ann", 0, 0), friendOf(12, "Bo", 0, 0)});
    // Opening Bo's menu makes his the row touched last in every case, including those where the
    // fight has nothing to do with him.
    tapNode(findByPicture(s->rows()[1], "hy_haoyouhudong.png"));
    stepFrames(30);
    std::vector<KTSocialFriendMenu*> menus = findAll<KTSocialFriendMenu>(root);
    ASSERT_EQ(menus.size(), 1u);
    if (c.fromMenu) {
        tapNode(menus[0]->fightButton);
        ASSERT_NE(openAlert(), nullptr);
        ASSERT_EQ(openAlert()->alertTag, "fight");
        // The confirm button may start disabled, so frames are stepped until it reacts. The bound
        // of 300 keeps a button that never wakes from hanging the test; the count of "cb" frames
        // below then fails.
        for (int i = 0; i < 300 && !openAlert()->getConfirmButton()->isEnabled(); ++i) stepFrames(1);
        tapNode(openAlert()->getConfirmButton());
        stepFrames(2);
    } else {
        // The menu is taken away without using it, and the fight request is sent directly with the
        // case's mode and target.
        hub->removeAllGameLayerChildren();
        stepFrames(2);
        KTServerProtocol::sendProtocol_cb("", c.mode, c.target, 0, 0, -1);
    }
    ASSERT_EQ(sent.count("cb"), 1u);
    ResultFields r;
    Bytes reply = commonReply(quietBattle(1, 2), &r, 31, 32, c.win);
    // Half the bytes cannot hold the whole record. A spar whose answer breaks off must leave Bo
    // unmarked, whichever way it was won.
    if (c.cut) reply.resize(reply.size() / 2);
    dispatchReply("cb", 0, reply);
    EXPECT_EQ(ReturnSocialData::shared()->getFriendTodayFightStatus(1), c.todayFight);
    EXPECT_EQ(ReturnSocialData::shared()->getFriendTodayFightStatus(0), 0) << "Ann is untouched";
    engine::Node* icon = s->rows()[1]->getChildByTag(124);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->isVisible(), c.shown != nullptr);
    // Compared with the node found by tag, which shows that the picture belongs to the row's own
    // result icon and not to some second sprite.
    if (c.shown) EXPECT_EQ(findByPicture(s->rows()[1], c.shown), icon);
}

// Both mode and target must match for Bo to be marked. The raid has his id 12 but mode 1, the
// other spar has mode 4 but Ann's id 11, and each leaves him at 0. The names become part of the
// test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Spars, SparResultTest,
                         ::testing::Values(SparCase{"LostSpar", true, 4, 12, 0, -1, "hy_shibai.png", false},
                                           SparCase{"WonSpar", true, 4, 12, 1, 1, "hy_shengli.png", false},
                                           SparCase{"CutWonSpar", true, 4, 12, 1, 0, nullptr, true},
                                           SparCase{"CutLostSpar", true, 4, 12, 0, 0, nullptr, true},
                                           SparCase{"LostRaidFightOnTheSameId", false, 1, 12, 0, 0, nullptr, false},
                                           SparCase{"LostSparAgainstAnotherFriend", false, 4, 11, 0, 0, nullptr,
                                                    false}),
                         [](const ::testing::TestParamInfo<SparCase>& i) { return std::string(i.param.name); });

TEST_F(FriendsScreenTest, GiftsGoOutAndComeInRowByRowAndAllAtOnce) {
    // Ann has a gift waiting and Bo has none, and neither has been given one today. That leaves
    // one row for each of the single-row buttons.
    KTSocialLayer* s = lists({friendOf(11, "Ann", 0, 1), friendOf(12, "Bo", 0, 0)});
    tapNode(findByPicture(s->rows()[1], "hy_zengsognjignli.png"));
    ASSERT_EQ(sent.count("rk"), 1u);
    dispatchReply("rk", 0);
    // The row is fetched through rows() again after the reply, because a redraw replaces the nodes
    // and an earlier pointer would be stale.
    EXPECT_NE(findByPicture(s->rows()[1], "hy_jinriyisong.png"), nullptr) << "redrawn as given";
    // The heart's invisible button takes the gift.
    engine::Node* heart = findByPicture(s->rows()[0], "hongxin.png");
    tapNode(heart);
    ASSERT_EQ(sent.count("rl"), 1u);
    dispatchReply("rl", 0, Wire().i32(40).bytes);
    EXPECT_EQ(findByPicture(s->rows()[0], "hongxin.png"), nullptr);
    // All at once: Ann still has a gift to give.
    tapNode(s->getGiveAllButton());
    EXPECT_EQ(sent.count("rp"), 1u);
    dispatchReply("rp", 0);
    // Bo was given his gift singly and Ann hers by "rp", so a second tap finds nobody and answers
    // with a toast instead of a frame.
    tapNode(s->getGiveAllButton());
    EXPECT_EQ(sent.count("rp"), 1u) << "nobody left to give to";
    EXPECT_EQ(toasts().back(), tip(50925));
    // Ann's gift was the one waiting and "rl" has taken it, so this button too ends in a toast.
    tapNode(s->getReceiveAllButton());
    EXPECT_EQ(sent.count("rq"), 0u) << "nothing waiting";
    EXPECT_EQ(toasts().back(), tip(50926));
}

// Id 0 is turned away on the client: the tap shows a tip and no "rk" leaves.
TEST_F(FriendsScreenTest, AFriendWithIdZeroTakesNoGift) {
    KTSocialLayer* s = lists({friendOf(0, "Ghost", 0, 0)});
    tapNode(findByPicture(s->rows()[0], "hy_zengsognjignli.png"));
    EXPECT_EQ(sent.count("rk"), 0u);
    EXPECT_EQ(toasts().back(), tip(50769));
}

TEST_F(FriendsScreenTest, TheRequestsTabReadsThemOnceAndTheDotHidesWithoutARedraw) {
    // The unread count in the base data decides whether opening the tab sends "fs". The request
    // itself is marked unread here, yet with a count of 0 nothing goes out.
    ReturnBaseData::instance()->setFriendRequestUnreadCount(0);
    KTSocialLayer* s = lists({}, {requestOf(21, "Cy")});
    tapNode(s->getTab(KTSocialLayer::kRequests));
    EXPECT_EQ(sent.count("fs"), 0u) << "nothing unread";
    // Closed first, so that the next "fl" opens a new screen with the unread count of 2 instead of
    // redrawing this one.
    s->onClose();
    stepFrames(2);
    ReturnBaseData::instance()->setFriendRequestUnreadCount(2);
    s = lists({}, {requestOf(21, "Cy"), requestOf(22, "Di")});
    ASSERT_TRUE(s->getRequestDot()->isVisible());
    tapNode(s->getTab(KTSocialLayer::kRequests));
    ASSERT_EQ(sent.count("fs"), 1u);
    // The node pointers are kept so that the comparison after the reply is by identity. Rows drawn
    // again with the same text would still fail it.
    const std::vector<engine::Node*> before = s->rows();
    dispatchReply("fs", 0);
    EXPECT_FALSE(s->getRequestDot()->isVisible());
    EXPECT_EQ(s->rows(), before) << "the rows are not drawn again";
    EXPECT_NE(findByText(before[0], "From Cy"), nullptr);
    EXPECT_NE(findByText(before[0], "Cy wants to be your friend"), nullptr);
}

TEST_F(FriendsScreenTest, AcceptingARequestFetchesTheListsOnceAndShowsThemWithoutIt) {
    KTSocialLayer* s = lists({}, {requestOf(21, "Cy"), requestOf(22, "Di")});
    tapNode(s->getTab(KTSocialLayer::kRequests));
    ASSERT_EQ(s->acceptButtons().size(), 2u);
    tapNode(s->acceptButtons()[0]);
    ASSERT_EQ(sent.count("fc"), 1u);
    // A successful accept makes the screen ask for the lists itself. The test then plays the "fl"
    // answer by hand, with Cy moved from the requests to the friends.
    dispatchReply("fc", 0, actionLists());
    EXPECT_EQ(sent.count("fl"), 1u) << "the lists fetched again";
    lists({friendOf(21, "Cy", 0, 0)}, {requestOf(22, "Di")});
    // Still one, so the arriving lists do not set off another fetch, which would otherwise go
    // round without end.
    EXPECT_EQ(sent.count("fl"), 1u) << "exactly once";
    EXPECT_EQ(s->getCurrentTab(), KTSocialLayer::kRequests);
    // Request rows have no label at x 27. An empty result beside one row shows that the requests
    // tab was redrawn and that Cy's friend row did not slip into it.
    EXPECT_EQ(rowNames(s).size(), 0u);
    ASSERT_EQ(s->rows().size(), 1u);
    EXPECT_NE(findByText(s->rows()[0], "From Di"), nullptr);
}

TEST_F(FriendsScreenTest, DecliningARequestRemovesItsRow) {
    KTSocialLayer* s = lists({}, {requestOf(21, "Cy"), requestOf(22, "Di")});
    tapNode(s->getTab(KTSocialLayer::kRequests));
    // Index 1 is Di, so Cy must be the one left. Unlike an accept, a decline drops the row locally
    // and fetches no lists.
    tapNode(s->declineButtons()[1]);
    dispatchReply("fc", 0, actionLists());
    ASSERT_EQ(s->rows().size(), 1u);
    EXPECT_NE(findByText(s->rows()[0], "From Cy"), nullptr);
    EXPECT_EQ(sent.count("fl"), 0u);
}

TEST_F(FriendsScreenTest, ARefusedFriendRequestChangesNothing) {
    KTSocialLayer* s = lists({}, {requestOf(21, "Cy")});
    tapNode(s->getTab(KTSocialLayer::kRequests));
    const std::vector<engine::Node*> before = s->rows();
    tapNode(s->acceptButtons()[0]);
    // The nonzero status marks the refusal. The rows must be the very same nodes afterwards, and
    // no lists are fetched.
    dispatchReply("fc", 300);
    EXPECT_EQ(s->rows(), before);
    EXPECT_EQ(sent.count("fl"), 0u);
}

TEST_F(FriendsScreenTest, SearchingWithAShortTextAsksForRecommendationsAndAppliesFromTheResults) {
    KTSocialLayer* s = lists({});
    EXPECT_FALSE(s->getSearchButton()->isTouchEnabled());
    tapNode(s->getTab(KTSocialLayer::kSearch));
    // Opening the tab sends a search on its own, before anything is typed or the search button is
    // tapped.
    ASSERT_EQ(sent.count("ff"), 1u);
    kt::services::WireReader in(sent.frames().back().payload);
    in.i32();
    EXPECT_EQ(in.i32(), 0);
    EXPECT_EQ(in.str(), "");
    s->getSearchBox()->typeText("Evelyn");
    EXPECT_TRUE(s->getSearchButton()->isTouchEnabled());
    // The last number of each player is the relation to the user, 0, 1 and 2 in turn, and it
    // decides what that row's apply button does.
    dispatchReply(
        "ff", 0,
        searchResults({SocialPlayer{31, "Evelyn", 0, 9, 2, 0, {}, {0}}, SocialPlayer{32, "Eve", 0, 9, 2, 0, {}, {1}},
                       SocialPlayer{33, "Evan", 0, 9, 2, 0, {}, {2}}}));
    ASSERT_EQ(s->applyButtons().size(), 3u);
    // Relation 0: sent at once, and the button greys once the server agrees.
    tapNode(s->applyButtons()[0]);
    ASSERT_EQ(sent.count("fc"), 1u);
    dispatchReply("fc", 0, actionLists());
    EXPECT_FALSE(s->applyButtons()[0]->isTouchEnabled()) << "greyed once sent";
    // Applying does not make a friend yet, so the count stays at 0.
    EXPECT_EQ(s->getCountLabel()->getString(), "0/30");
    // Alerts are cleared between taps because openAlert() returns the first open one it meets,
    // which could be left from the previous step.
    closeAlerts();
    // Relation 2: asks first; 1: already asked, says so and sends nothing.
    tapNode(s->applyButtons()[2]);
    ASSERT_NE(openAlert(), nullptr);
    EXPECT_EQ(openAlert()->alertTag, "addFriend");
    tapNode(openAlert()->getConfirmButton());
    EXPECT_EQ(sent.count("fc"), 2u);
    closeAlerts();
    tapNode(s->applyButtons()[1]);
    ASSERT_NE(openAlert(), nullptr);
    EXPECT_EQ(openAlert()->alertTag, "alert");
    // Still the two from relations 0 and 2.
    EXPECT_EQ(sent.count("fc"), 2u);
}

TEST_F(FriendsScreenTest, ThePullHintShowsFrom30ArmsPast50AndTheSettledListSearchesAgain) {
    KTSocialLayer* s = lists({});
    tapNode(s->getTab(KTSocialLayer::kSearch));
    dispatchReply("ff", 0, searchResults({SocialPlayer{31, "Evelyn", 0, 9, 2, 0, {}, {0}}}));
    // A finger pulls the list down, stopping at each distance (moves of a point or less
    // do not count, so each stop is reached from a little above or below).
    const engine::Vec2 start = worldCenter(s->getList());
    touchDown(start);
    struct Step {
        float pull;
        bool shown, armed;
        float rotation;
    };
    // The hint shows from 30 inclusive, while arming needs more than 50: at 50 exactly the arrow
    // is still unturned. The step back to 48 is there for the last stop. From 50 to 50.5 is half a
    // point and would not count as a move, but from 48 it is 2.5.
    for (const Step& st : {Step{28, false, false, 0}, Step{30, true, false, 0}, Step{48, true, false, 0},
                           Step{50, true, false, 0}, Step{48, true, false, 0}, Step{50.5f, true, true, 180}}) {
        touchMove(start - engine::Vec2(0, st.pull));
        EXPECT_FLOAT_EQ(-s->getList()->getContainer()->getPositionY(), st.pull);
        EXPECT_EQ(s->getPullHint()->isVisible(), st.shown) << st.pull;
        EXPECT_EQ(s->isRefreshArmed(), st.armed) << st.pull;
        EXPECT_FLOAT_EQ(s->getPullArrow()->getRotation(), st.rotation) << st.pull;
    }
    // Taken before the release, since opening the tab has already sent one search.
    const size_t searches = sent.count("ff");
    touchUp(start - engine::Vec2(0, 50.5f));
    // Time for the released list to spring back and come to rest, which is when the search goes
    // out.
    stepSeconds(2);
    EXPECT_EQ(sent.count("ff"), searches + 1) << "the settled list searches again";
}

TEST_F(FriendsScreenTest, LeavingTheFriendsTabStartsItAgainAtTheTop) {
    std::vector<SocialPlayer> many;
    for (int i = 0; i < 8; ++i) many.push_back(friendOf(40 + i, "F" + std::to_string(i), 0, 0));
    KTSocialLayer* s = lists(many);
    // The stored offset is put back when the friends tab is opened directly, here 120. Going to
    // another tab and returning must drop it, so the list starts at 0.
    ReturnSocialData::shared()->listOffsetY = 120;
    s->openTab(KTSocialLayer::kFriends);
    EXPECT_FLOAT_EQ(s->getList()->getContentOffset().y, 120);
    tapNode(s->getTab(KTSocialLayer::kEnemies));
    tapNode(s->getTab(KTSocialLayer::kFriends));
    EXPECT_FLOAT_EQ(s->getList()->getContentOffset().y, 0);
}

TEST_F(FriendsScreenTest, UnblockingAskesFirstThenRemovesTheRow) {
    KTSocialLayer* s = lists({}, {}, {enemyOf(51, "Rex")}, {blockedOf(61, "Mute"), blockedOf(62, "Quiet")});
    tapNode(s->getTab(KTSocialLayer::kBlocked));
    EXPECT_EQ(s->getCountLabel()->getString(), "2/20");
    // On this tab the row itself is the button: a tap asks whether to unblock, and "fc" goes out
    // after the confirmation. Blocked players count against 20, not 30.
    tapNode(s->rows()[1]);
    MyAlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTag, "deleteDefriend");
    tapNode(alert->getConfirmButton());
    ASSERT_EQ(sent.count("fc"), 1u);
    dispatchReply("fc", 0, actionLists());
    ASSERT_EQ(s->rows().size(), 1u);
    EXPECT_EQ(s->getCountLabel()->getString(), "1/20");
}

// Parting from a friend or an enemy through the row's menu: the row goes and the count
// above the list tells the players left.
struct PartingCase {
    const char* name;
    KTSocialLayer::Tab tab;
    // The limit after the slash differs by tab, 30 for friends and 20 for enemies. Both cases
    // start with two players and lose one.
    const char* count;  // the count label afterwards
};
void PrintTo(const PartingCase& c, std::ostream* os) { *os << c.name; }

class PartingTest : public FriendsScreenTest, public ::testing::WithParamInterface<PartingCase> {};

TEST_P(PartingTest, TheCountShowsThePlayersLeft) {
    const PartingCase& c = GetParam();
    KTSocialLayer* s =
        lists({friendOf(11, "Ann", 0, 0), friendOf(12, "Bo", 0, 0)}, {}, {enemyOf(51, "Rex"), enemyOf(52, "Max")});
    tapNode(s->getTab(c.tab));
    ASSERT_EQ(s->rows().size(), 2u);
    // A friend's menu opens from a button in the row, an enemy's from the row itself. From there
    // on both go through the same menu base class.
    if (c.tab == KTSocialLayer::kFriends) {
        tapNode(findByPicture(s->rows()[1], "hy_haoyouhudong.png"));
    } else {
        tapNode(s->rows()[1]);
    }
    stepFrames(30);
    std::vector<KTSocialMenuPopup*> menus = findAll<KTSocialMenuPopup>(root);
    ASSERT_EQ(menus.size(), 1u);
    KTSocialMenuPopup* menu = menus[0];
    tapNode(findByName(menu, "breakup"));
    MyAlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    ASSERT_EQ(alert->alertTag, "breakup");
    // The confirm button can be disabled at first; the loop waits for it, with a bound so that it
    // ends in any case.
    for (int i = 0; i < 300 && !alert->getConfirmButton()->isEnabled(); ++i) stepFrames(1);
    tapNode(alert->getConfirmButton());
    stepFrames(2);
    ASSERT_EQ(sent.count("fc"), 1u);
    dispatchReply("fc", 0, actionLists());
    EXPECT_EQ(s->rows().size(), 1u);
    EXPECT_EQ(s->getCountLabel()->getString(), c.count);
}

INSTANTIATE_TEST_SUITE_P(Parting, PartingTest,
                         ::testing::Values(PartingCase{"FromAFriend", KTSocialLayer::kFriends, "1/30"},
                                           PartingCase{"FromAnEnemy", KTSocialLayer::kEnemies, "1/20"}),
                         [](const ::testing::TestParamInfo<PartingCase>& i) { return std::string(i.param.name); });

TEST_F(FriendsScreenTest, RowsOpenTheFriendAndEnemyMenusAndTheNotePopup) {
    KTSocialLayer* s = lists({friendOf(11, "Ann", 0, 0)}, {}, {enemyOf(51, "Rex"), enemyOf(52, "Max")});
    tapNode(findByPicture(s->rows()[0], "hy_haoyouhudong.png"));
    stepFrames(2);
    EXPECT_EQ(popupName(hub), "KTSocialFriendMenu");
    // An open menu swallows every touch, so it has to go before a tab or another row can be
    // tapped.
    hub->removeAllGameLayerChildren();
    tapNode(s->getTab(KTSocialLayer::kEnemies));
    EXPECT_EQ(s->getCountLabel()->getString(), "2/20");
    tapNode(s->rows()[0]);
    stepFrames(2);
    EXPECT_EQ(popupName(hub), "KTSocialEnemyMenu");
    // Tag 123 is the row's highlight. It exists in each enemy row and is switched by visibility.
    EXPECT_TRUE(s->rows()[0]->getChildByTag(123)->isVisible());
    hub->removeAllGameLayerChildren();
    tapNode(s->rows()[1]);
    EXPECT_FALSE(s->rows()[0]->getChildByTag(123)->isVisible()) << "one row highlighted at a time";
    EXPECT_TRUE(s->rows()[1]->getChildByTag(123)->isVisible());
    hub->removeAllGameLayerChildren();
    tapNode(s->getTab(KTSocialLayer::kSearch));
    dispatchReply("ff", 0, searchResults({SocialPlayer{31, "Evelyn", 0, 9, 2, 0, {}, {0}}}));
    tapNode(findByPicture(s->rows()[0], "ss_liuyan.png"));
    stepFrames(2);
    EXPECT_EQ(popupName(hub), "KTSocialLeaveMessagePopup");
}

// An enemy's menu stands over the rows, the tabs and the search bar, which all take
// touches ahead of the screen: the menu takes every touch ahead of them and lets none
// through, wherever it lands.
struct MenuTapCase {
    const char* name;
    // A function and not a node, because the screen and its menu do not exist yet when the table
    // of cases is built.
    engine::Node* (*target)(KTSocialLayer* s, KTSocialMenuPopup* menu);
    bool closes;  // the menu is gone afterwards
};
void PrintTo(const MenuTapCase& c, std::ostream* os) { *os << c.name; }

class EnemyMenuTapTest : public FriendsScreenTest, public ::testing::WithParamInterface<MenuTapCase> {};

TEST_P(EnemyMenuTapTest, NothingUnderTheMenuSeesTheTap) {
    const MenuTapCase& c = GetParam();
    KTSocialLayer* s = lists({friendOf(11, "Ann", 0, 0)}, {}, {enemyOf(51, "Rex"), enemyOf(52, "Max")});
    tapNode(s->getTab(KTSocialLayer::kEnemies));
    tapNode(s->rows()[0]);
    stepFrames(30);
    ASSERT_EQ(popupName(hub), "KTSocialEnemyMenu");
    std::vector<KTSocialMenuPopup*> menus = findAll<KTSocialMenuPopup>(root);
    ASSERT_EQ(menus.size(), 1u);
    engine::Node* target = c.target(s, menus[0]);
    ASSERT_NE(target, nullptr);
    tapNode(target);
    stepFrames(2);
    EXPECT_EQ(popupName(hub), c.closes ? "none" : "KTSocialEnemyMenu");
    EXPECT_EQ(findAll<KTSocialMenuPopup>(root).size(), c.closes ? 0u : 1u);
    // Asserted before the rows are looked at: on another tab, rows()[1] might not exist or would
    // be a different kind of row.
    ASSERT_EQ(s->getCurrentTab(), KTSocialLayer::kEnemies);
    EXPECT_FALSE(s->rows()[1]->getChildByTag(123)->isVisible()) << "no other row taken";
    // Opening the search tab sends "ff", so a count of 0 also tells that no tap fell through to
    // it.
    EXPECT_EQ(sent.count("ff"), 0u);
}

// The lambdas capture nothing, so they convert to the plain function pointer. Each spells out
// engine::Node* as its return type because that conversion needs an exact match, and the deduced
// type could be a derived pointer. A tap on the tab closes the menu, one on the second row leaves
// it open, and neither reaches what lies below.
INSTANTIATE_TEST_SUITE_P(
    Taps, EnemyMenuTapTest,
    ::testing::Values(
        MenuTapCase{"CloseButton", [](KTSocialLayer*, KTSocialMenuPopup* m) -> engine::Node* { return m->closeBtn; },
                    true},
        MenuTapCase{
            "FriendsTab",
            [](KTSocialLayer* s, KTSocialMenuPopup*) -> engine::Node* { return s->getTab(KTSocialLayer::kFriends); },
            true},
        MenuTapCase{"SecondRow", [](KTSocialLayer* s, KTSocialMenuPopup*) -> engine::Node* { return s->rows()[1]; },
                    false}),
    [](const ::testing::TestParamInfo<MenuTapCase>& i) { return std::string(i.param.name); });

TEST_F(FriendsScreenTest, ALongNameCutsTheSenderLineAtACharacterBoundary) {
    root->wordTable["SOCIAL_REQUEST_FROM"] = "From %s and more";
    std::string name;
    // With the text around it the full line would take 5 + 60 + 9 = 74 bytes, more than the 63
    // allowed, so the cut has to happen.
    for (int i = 0; i < 30; ++i) name += "é";  // two bytes each
    KTSocialLayer* s = lists({}, {requestOf(21, name)});
    tapNode(s->getTab(KTSocialLayer::kRequests));
    engine::LabelTTF* line = nullptr;
    for (engine::Node* c : s->rows()[0]->getChildren())
        if (c->getPositionX() == 115) line = dynamic_cast<engine::LabelTTF*>(c);
    ASSERT_NE(line, nullptr);
    const std::string shown = line->getString();
    EXPECT_LE(shown.size(), 63u);
    // Searching backwards from position 0 can match at the start alone, so this is a test of the
    // prefix.
    EXPECT_EQ(shown.rfind("From é", 0), 0u);
    // In UTF-8 the first byte of a longer character has its two top bits set, and the following
    // bytes have 10 there. "é" is C3 A9: ending on A9 gives 80 under the mask and passes, ending
    // on C3 gives C0 and fails.
    EXPECT_NE(static_cast<unsigned char>(shown.back()) & 0xC0, 0xC0) << "no half character at the end";
}

}  // namespace
}  // namespace kt::test
