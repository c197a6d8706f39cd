// The recruiting festival's window: its scene members, the free countdown and the free
// button, the draw button by the score left, the draws it sends, the deadline counted from
// the server clock, the leaderboard after a draw, the rules and the festival's end.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/KTRecruitingFestivalLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"
#include "tests/UI/ScreenUI/Pets/PetsTestKit.h"

namespace kt::test {
namespace {

// Opens the festival window over a hand-written status and checks what it shows, what its two draw
// buttons send and how it takes server replies. SetUp() and state() write the shared
// ReturnActivityData, open() builds the window over it, and the tests then read its nodes, tap,
// let time pass or dispatch a reply. A test that needs other numbers calls state() before open().
// Draws go out as "ab" frames whose second value tells the kind: 0 for gold, 1 for reward score, 2
// for free.
class FestivalScreenTest : public PetsTest {
protected:
    void SetUp() override {
        PetsTest::SetUp();
        ReturnActivityData* a = ReturnActivityData::shared();
        a->activityFlags = json("[1, 1, 1, 1]");
        // These two give the window a best reward to show; the scene test looks for it under the
        // name bestReward.
        a->bestRewardKind = 2;
        a->bestRewardId = 10101;
        // By default the free draw is ready, since 1000 seconds exceed the 600-second wait, and
        // the 250 score left covers two reward draws at 100 each.
        state(kNow - 1000, 250, 640, 3600);
    }
    // Replaces the whole status, so nothing of an earlier case stays behind. lastFree is a point
    // in server time, while endsIn is a number of seconds left: 100 shows as 01:40. Reward draws
    // are counted from remain; score is the figure on currentScoreLbl.
    void state(int lastFree, int remain, int score, int endsIn) {
        Json::Value& f = ReturnActivityData::shared()->festivalState;
        f = Json::Value(Json::objectValue);
        f["last_free_time"] = lastFree;
        f["my_remain_score"] = remain;
        f["my_score"] = score;
        f["end_time"] = endsIn;
        // The first name carries a format mark, so a board that passed names through a formatter
        // would not show it unchanged.
        f["rank"] = json(R"([{"user_id": 7, "user_name": "Ann %s", "user_score": 900},
                             {"user_id": 8, "user_name": "Bo", "user_score": 500}])");
    }
    KTRecruitingFestivalLayer* open() {
        KTRecruitingFestivalLayer* l = KTRecruitingFestivalLayer::create();
        hub->addScreenUiChild(l);
        stepFrames(1);
        return l;
    }
    static std::string text(engine::Node* n) { return textOf(n); }
    std::vector<int> drawsSent(const SentFrames& sent) const {
        std::vector<int> kinds;
        // A frame too short to hold a kind becomes -1, which fails the comparison instead of being
        // read past its end.
        for (const auto& f : sentAs(sent, "ab")) kinds.push_back(f.size() > 1 ? f[1] : -1);
        return kinds;
    }
};

TEST_F(FestivalScreenTest, SceneMembersAreBoundAndPlaced) {
    KTRecruitingFestivalLayer* l = open();
    for (const char* name : {"brannocMouth", "brannocEye", "heartImg", "currentScoreLbl", "timerLbl", "goldLbl",
                             "mianfeiBtnImg", "zuanshiBtnImg", "paimingBg", "freeTimesLbl", "detailBtnImg",
                             "deadlineMonthLbl", "deadlineDayLbl", "jiangpinPos", "qiqiu1", "qiqiu2", "goldAttr"})
        EXPECT_NE(l->member(name), nullptr) << name;
    EXPECT_FALSE(l->member("deadlineMonthLbl")->isVisible());
    EXPECT_FALSE(l->member("deadlineDayLbl")->isVisible());
    // The buttons stand where their place holders stood, which are gone.
    EXPECT_EQ(l->member("mianfeiBtnImg")->getParent(), nullptr);
    // The place holder has left the tree but is still held as a member, so its position can be
    // compared.
    EXPECT_TRUE(near(l->getFreeButton()->getPosition(), l->member("mianfeiBtnImg")->getPosition()));
    EXPECT_EQ(l->member("jiangpinPos")->getParent(), nullptr);
    EXPECT_NE(findByName(l, "bestReward"), nullptr);
    EXPECT_EQ(text(l->member("goldLbl")), "50");
    EXPECT_EQ(text(l->member("currentScoreLbl")), "640");
}

// The score left is divided by the price of 100 and rounded down: 250 gives two draws, the red dot
// and kind 1, while 99 gives none and the button turns into a gold draw.
TEST_F(FestivalScreenTest, DrawButtonFollowsTheScoreLeft) {
    struct Case {
        const char* label;
        int remain, gold;
        const char* frame;
        std::string count;
        bool dot;
        std::vector<int> sent;
    } cases[] = {
        {"250 of 100: two reward draws, no gold needed", 250, 0, "rzwhd_zuanshichouqufree.png", "2", true, {1}},
        {"99 of 100: a gold draw", 99, 100, "rzwhd_zuanshichouqu.png", "", false, {0}},
        {"99 of 100 without the gold: nothing sent", 99, 10, "rzwhd_zuanshichouqu.png", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        state(kNow - 1000, c.remain, 640, 3600);
        // Against the 50 on goldLbl, 100 gold is enough for the draw and 10 is not.
        rec()->setGold(c.gold);
        KTRecruitingFestivalLayer* l = open();
        EXPECT_EQ(l->getDrawFrame(), c.frame);
        EXPECT_EQ(text(l->member("freeTimesLbl")), c.count);
        EXPECT_EQ(l->getRedDot()->isVisible(), c.dot);
        SentFrames sent;
        tapNode(l->getDrawButton());
        EXPECT_EQ(drawsSent(sent), c.sent);
        // Clears the window and whatever popup the tap raised, so the next case starts without
        // them.
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

// A price of 0 cannot be divided by, so the count reads 0, yet the button stays a reward draw and
// the tap sends kind 1 whether 0 or 250 score is left.
TEST_F(FestivalScreenTest, WithoutARewardPriceTheDrawIsARewardDrawOfNoCount) {
    std::ifstream in(fixturePath("pets/localization_EN/static/config.json"));
    Json::Value config;
    Json::CharReaderBuilder reader;
    std::string errors;
    ASSERT_TRUE(Json::parseFromStream(reader, in, &config, &errors)) << errors;
    config["hrHoliday"]["rewardScore"] = 0;
    // Installed before the first window opens, so both cases run with the zero price.
    installStatic({{"config", config}});
    for (int remain : {0, 250}) {
        SCOPED_TRACE(remain);
        state(kNow - 1000, remain, 640, 3600);
        rec()->setGold(0);  // no gold: none is asked for
        KTRecruitingFestivalLayer* l = open();
        EXPECT_EQ(l->getDrawFrame(), "rzwhd_zuanshichouqufree.png");
        EXPECT_EQ(text(l->member("freeTimesLbl")), "0");
        EXPECT_TRUE(l->getRedDot()->isVisible());
        SentFrames sent;
        tapNode(l->getDrawButton());
        EXPECT_EQ(drawsSent(sent), (std::vector<int>{1}));
        // The layer may exist without being on screen, so one that has no parent also counts as
        // not shown.
        EXPECT_TRUE(!NotEnoughLayer::existing() || !NotEnoughLayer::existing()->getParent());
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

// Of the 600 seconds 598 have passed, which leaves two ticks. The button must stay grey at 00:01
// and wake in the same tick that writes 00:00, not one later.
TEST_F(FestivalScreenTest, FreeButtonWakesAtTheTickItReachesZero) {
    state(kNow - 598, 0, 0, 3600);
    KTRecruitingFestivalLayer* l = open();
    EXPECT_EQ(text(l->member("timerLbl")), "00:02");
    EXPECT_TRUE(l->getFreeButton()->isGrayScale());
    // Records through the whole test, so the last check also proves that the grey tap added
    // nothing.
    SentFrames sent;
    tapNode(l->getFreeButton());
    EXPECT_TRUE(drawsSent(sent).empty());
    // Slightly more than a second, so that one tick falls in each step.
    stepSeconds(1.02);
    EXPECT_EQ(text(l->member("timerLbl")), "00:01");
    EXPECT_TRUE(l->getFreeButton()->isGrayScale());
    stepSeconds(1.02);
    EXPECT_EQ(text(l->member("timerLbl")), "00:00");
    EXPECT_FALSE(l->getFreeButton()->isGrayScale());
    tapNode(l->getFreeButton());
    EXPECT_EQ(drawsSent(sent), (std::vector<int>{2}));
}

TEST_F(FestivalScreenTest, DeadlineCountsFromTheServerClock) {
    state(kNow - 1000, 0, 0, 100);
    KTRecruitingFestivalLayer* l = open();
    EXPECT_EQ(l->getDeadlineLabel()->getString(), "01:40");
    // Three ticks take the 100 seconds to 97, which is 01:37.
    stepSeconds(3.05);
    EXPECT_EQ(l->getDeadlineLabel()->getString(), "01:37");
    // Time that passes with the loop stopped still counts: the clock jumps ahead.
    setServerNow(kNow + 5000);
    // The clock is now far past the end at 100 seconds, and the label stops at 00:00 instead of
    // going negative.
    stepSeconds(1.05);
    EXPECT_EQ(l->getDeadlineLabel()->getString(), "00:00");
}

TEST_F(FestivalScreenTest, DrawReplyRedrawsBoardAndStatus) {
    KTRecruitingFestivalLayer* l = open();
    EXPECT_EQ(l->getLeaderBoard()->itemTotal, 2);
    // A player's name is shown as it is.
    EXPECT_NE(findByText(l->getLeaderBoard(), "Ann %s"), nullptr);
    EXPECT_NE(findByText(l->getLeaderBoard(), "900"), nullptr);
    Wire w;
    // Values are written in the order the reply is read, so one added or left out shifts all that
    // follow.
    w.ints({0, 0, 5000, 0, 900});                // money
    w.i32(0).i32(0);                             // no cards, no items
    // The 40 is the score left, below the price of 100, which turns the reward draw into a gold
    // draw. kNow becomes the last free draw, so the 600-second wait starts again and reads 09:59 a
    // tick later.
    w.i32(0).ints({1000, 3600, kNow, 700, 40});  // the festival
    w.i32(1).i32(0).i32(9).str("Cy").i32(700);   // one row
    // This one row must replace the two from state(), not join them.
    dispatchReply("ab", 0, w.bytes);
    EXPECT_EQ(l->getLeaderBoard()->itemTotal, 1);
    EXPECT_NE(findByText(l->getLeaderBoard(), "Cy"), nullptr);
    EXPECT_EQ(text(l->member("currentScoreLbl")), "700");
    EXPECT_EQ(l->getDrawFrame(), "rzwhd_zuanshichouqu.png");
    // The next tick counts the new free time down.
    stepSeconds(1.05);
    EXPECT_EQ(text(l->member("timerLbl")), "09:59");
    EXPECT_TRUE(l->getFreeButton()->isGrayScale());
}

TEST_F(FestivalScreenTest, RulesStackTheirFourTips) {
    KTRecruitingFestivalLayer* l = open();
    l->onDetailBtn();
    auto* rules = popup<KTRecruitingFestivalDetailPopup>();
    ASSERT_NE(rules, nullptr);
    const std::vector<std::string> tips = {tip(50332), tip(50333), tip(50334), tip(50335)};
    // Starts above any real position so that the first tip passes; y grows upwards, so each later
    // tip must have a smaller one.
    float lastY = 1e9f;
    for (const std::string& t : tips) {
        engine::Node* n = findByText(rules, t);
        ASSERT_NE(n, nullptr) << t;
        EXPECT_LT(n->getPositionY(), lastY);
        lastY = n->getPositionY();
    }
}

// The value in the "a8" reply tells which activity ended: 3 leaves the window open and raises no
// alert, 1 takes it off the screen stack and shows the tip.
TEST_F(FestivalScreenTest, FestivalEndClosesItAndOtherActivitiesDoNot) {
    KTRecruitingFestivalLayer* l = open();
    dispatchReply("a8", 0, Wire().i32(3).bytes);
    EXPECT_TRUE(hub->getScreenStack()->containsObject(l));
    EXPECT_EQ(alert(), nullptr);
    dispatchReply("a8", 0, Wire().i32(1).bytes);
    EXPECT_FALSE(hub->getScreenStack()->containsObject(l));
    EXPECT_TRUE(shows(tip(50651)));
}

}  // namespace
}  // namespace kt::test
