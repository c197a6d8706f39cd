// The quiz: its model through the dispatcher ("ze", "za", "zb", "zc", "zd", "zf"), the
// option shuffle as a property over many draws, the sheet's answers and hints, and the
// window's counters, hint buttons, reward button and the run's end.
#include <gtest/gtest.h>

#include <set>

#include "Classes/UI/ScreenUI/DailyRewards/Quiz/AnswerLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Quiz/AnswerView.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "tests/UI/ScreenUI/Achievements/AchievementsTestKit.h"

namespace kt::test {
namespace {

// The model is one shared object, so a test can change its fields directly between two replies and
// the next reply handler works on those values.
ReturnAnswerData* quiz() { return ReturnAnswerData::shared(); }

// Builds the body of a "za" reply: runs left, claims, the question count, then three ints for each
// question (0, id, status). For example zaReply(2, 1, {{3, 0}}) writes 2, 1, 1, 0, 3, 0. The count
// comes from the list itself, so it can't disagree with the triples behind it.
Bytes zaReply(int runs, int claims, const std::vector<std::pair<int, int>>& questions) {
    Wire w;
    w.ints({runs, claims, static_cast<int32_t>(questions.size())});
    for (const auto& [id, status] : questions) w.ints({0, id, status});
    return w.bytes;
}

// Ids run from first to first + 9, and status 0 marks a question as unanswered. With first = 3 the
// ids are 3 to 12.
std::vector<std::pair<int, int>> tenQuestions(int first = 1) {
    std::vector<std::pair<int, int>> q;
    for (int i = 0; i < 10; ++i) q.push_back({first + i, 0});
    return q;
}

// The body of a successful "zb" reply: the verdict first (the tests send 1 for right, 2 for
// wrong), then a reward bundle of zeros.
Bytes judged(int result) {
    Wire w;
    w.i32(result);
    bundle(w, 0, 0, 0, 0);
    return w.bytes;
}

using QuizModel = AchievementsTest;

// The "ze" body is runs, claims, resume. That reply empties the list and opens the window, and the
// later "za" reply fills the list and lowers the runs from 3 to 2. The log is created before the
// first reply because it has to hear both messages.
TEST_F(QuizModel, StateThenARunFillTheListInReplyOrder) {
    MessageLog log({kt::msg::kQuizRead, kt::msg::kQuizRunStarted});
    EXPECT_EQ(quiz()->questionList.size(), 10u) << "placeholders before the first state";
    EXPECT_EQ(quiz()->changePrice, 5);
    dispatchReply("ze", 0, Wire().ints({3, 1, 1}).bytes);
    // The ten placeholders must be gone here, or the size check after "za" would pass even if that
    // reply filled nothing.
    EXPECT_EQ(quiz()->questionList.size(), 0u);
    EXPECT_EQ(quiz()->runsLeft, 3);
    EXPECT_EQ(quiz()->rewardClaims, 1);
    EXPECT_EQ(quiz()->resume, 0) << "the window the state opened has taken the resume flag";
    EXPECT_EQ(topName(hub), "AnswerLayer");
    dispatchReply("za", 0, zaReply(2, 1, tenQuestions(3)));
    ASSERT_EQ(quiz()->questionList.size(), 10u);
    // Ids 3 at index 0 and 12 at index 9 show that the entries keep the order of the reply.
    EXPECT_EQ(quiz()->questionList[0]["id"].asInt(), 3);
    EXPECT_EQ(quiz()->questionList[9]["id"].asInt(), 12);
    EXPECT_EQ(quiz()->runsLeft, 2);
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kQuizRead, kt::msg::kQuizRunStarted}));
    // No runs left: the alert, nothing posted.
    dispatchReply("za", 802);
    ASSERT_NE(openAlert(), nullptr);
    EXPECT_EQ(log.ids.size(), 2u);
}

// Status 0 is unanswered and 1 is right; 2 and 7 count as answered but not right. With statuses 1,
// 2, 7, 0, 0 that gives one right and two left.
TEST_F(QuizModel, CountsAndTheFirstUnansweredQuestion) {
    dispatchReply("ze", 0, Wire().ints({3, 0, 0}).bytes);
    dispatchReply("za", 0, zaReply(2, 0, {{1, 1}, {2, 2}, {3, 7}, {4, 0}, {5, 0}}));
    EXPECT_EQ(quiz()->getRightNum(), 1) << "only status 1 is right";
    EXPECT_EQ(quiz()->getSurplusNum(), 2);
    // This call has a side effect: besides returning the first entry with status 0 it moves
    // currentQuestion to that entry's position, counted from 1. Index 3 therefore gives 4.
    const Json::Value q = quiz()->getNotReplyAnswer();
    // The reply carries ids and statuses but no text, so the title has to be looked up by id.
    EXPECT_EQ(q["title"].asString(), "Question 4?");
    EXPECT_EQ(quiz()->currentQuestion, 4);
    dispatchReply("za", 0, zaReply(2, 0, {{1, 1}, {2, 2}}));
    // Holds the list at exactly the two answered entries. With no status 0 left to find, the call
    // must return null and must leave currentQuestion as it was.
    quiz()->questionList.resize(2);
    EXPECT_TRUE(quiz()->getNotReplyAnswer().isNull());
    EXPECT_EQ(quiz()->currentQuestion, 4) << "kept";
}

// A "zd" reply doesn't say which hint it answers. The model goes by its own hintKind, so the test
// sets that field before each reply.
TEST_F(QuizModel, HintRepliesChangeTheQuestionOnlyForHintZero) {
    dispatchReply("ze", 0, Wire().ints({3, 0, 0}).bytes);
    dispatchReply("za", 0, zaReply(2, 0, {{1, 1}, {2, 0}, {3, 0}}));
    // Positions count from 1, so question 2 is the entry at index 1.
    quiz()->currentQuestion = 2;
    MessageLog log({kt::msg::kQuizHintUsed, kt::msg::kQuizQuestionChanged});
    quiz()->hintKind = 1;
    // The body holds a question id, then the balances, with gold last. Under hint 1 the id 9 is
    // ignored while the gold of 80 is still taken over.
    dispatchReply("zd", 0, Wire().ints({9, 1000, 80}).bytes);
    EXPECT_EQ(quiz()->questionList[1]["id"].asInt(), 2);
    EXPECT_EQ(ReturnBaseData::instance()->getGold(), 80);
    quiz()->hintKind = 0;
    // Marks the entry as answered first, so that the return to status 0 after the change can be
    // seen.
    quiz()->questionList[1]["status"] = 2;
    dispatchReply("zd", 0, Wire().ints({9, 1000, 75}).bytes);
    EXPECT_EQ(quiz()->questionList[1]["id"].asInt(), 9);
    EXPECT_EQ(quiz()->questionList[1]["status"].asInt(), 0);
    EXPECT_EQ(quiz()->questionList[2]["id"].asInt(), 3) << "only the current entry";
    // One message per successful reply: hint 1 posts kQuizHintUsed and hint 0 posts
    // kQuizQuestionChanged.
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kQuizHintUsed, kt::msg::kQuizQuestionChanged}));
    // The capture must exist before the reply is dispatched, since the failure shows up as a log
    // line and not as a message.
    engine::LogCapture capture;
    dispatchReply("zd", 808);
    EXPECT_TRUE(capture.contains("gold low"));
    EXPECT_EQ(log.ids.size(), 2u);
}

// A watcher that records whether the alert was already open when 216 arrived.
class AlertWatch : public engine::Object {
public:
    explicit AlertWatch(const AchievementsTest* t) : test(t) {}
    // Takes its snapshot while the message is being delivered. Looking after the dispatch would
    // find the alert open and say nothing about the order.
    void on(engine::Object*) { alertOpenAt216 = hasOpenAlert(); }
    bool hasOpenAlert() const {
        // A closed alert can still hang in the node tree, so finding one isn't enough; isClosed()
        // decides.
        for (MyAlertView* a : findAll<MyAlertView>(GameLayer::instance()))
            if (!a->isClosed()) return true;
        return false;
    }
    const AchievementsTest* test;
    // Starts as true so that the test fails if the message never arrives, not just if it arrives
    // too late.
    bool alertOpenAt216 = true;
};

TEST_F(QuizModel, RunOverClosesTheWindowBeforeTheAlertShows) {
    dispatchReply("ze", 0, Wire().ints({3, 0, 0}).bytes);
    hub->addScreenUiChild(AnswerLayer::create());
    ASSERT_NE(AnswerLayer::openWindow(), nullptr);
    engine::RefPtr<AlertWatch> watch(new AlertWatch(this));
    // Gives up the count from new. The RefPtr holds its own, so the watcher lives until the end of
    // the test.
    watch->release();
    TMMessageManager::shared()->registerObserver(kt::msg::kQuizClosed, watch.get(), &AlertWatch::on);
    dispatchReply("zb", 804);
    // Must come before the watcher is destroyed at the end of the scope, or the shared message
    // manager would keep an observer that no longer exists.
    TMMessageManager::shared()->unregisterObserver(kt::msg::kQuizClosed, watch.get(), &AlertWatch::on);
    EXPECT_FALSE(watch->alertOpenAt216) << "216 comes first";
    EXPECT_EQ(AnswerLayer::openWindow(), nullptr);
    MyAlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_NE(findByText(alert, tip(50819)), nullptr);
}

// The "zc" body holds a bundle and no claim count, so the model itself takes one off: 2 stays 2
// after result 1 and becomes 1 after result 0.
TEST_F(QuizModel, ACollectedRewardLowersTheClaimsByOneOnlyOnSuccess) {
    dispatchReply("ze", 0, Wire().ints({3, 2, 0}).bytes);
    dispatchReply("zc", 1);
    EXPECT_EQ(quiz()->rewardClaims, 2);
    Wire body;
    // The last figure of the bundle is the one read back below as the gold balance, 40.
    bundle(body, 0, 0, 30, 40);
    dispatchReply("zc", 0, body.bytes);
    EXPECT_EQ(quiz()->rewardClaims, 1);
    EXPECT_EQ(ReturnBaseData::instance()->getGold(), 40);
}

// The "zf" body is runs, silver, gold. Three replies leave two messages: success posts
// kQuizRunsBought, 810 posts kQuizRunsSoldOut, and 808 posts neither of the two.
TEST_F(QuizModel, RunsBoughtOrSoldOut) {
    MessageLog log({kt::msg::kQuizRunsBought, kt::msg::kQuizRunsSoldOut});
    dispatchReply("zf", 0, Wire().ints({5, 700, 60}).bytes);
    EXPECT_EQ(quiz()->runsLeft, 5);
    EXPECT_EQ(ReturnBaseData::instance()->getSilver(), 700);
    dispatchReply("zf", 810);
    dispatchReply("zf", 808);
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kQuizRunsBought, kt::msg::kQuizRunsSoldOut}));
}

// ---- the shuffle ---------------------------------------------------------------------------------

TEST(QuizShuffle, TheRightOptionIsAlwaysShownAndReachesEveryRow) {
    // A fixed seed makes the draws repeatable, so the coverage checks at the end of each list
    // can't fail by chance on one run and pass on the next.
    engine::Random::seed(11);
    Json::Value seven(Json::arrayValue);
    // The right option sits at index 0 of the list. In a shuffled order the value 0 therefore
    // means the right option, wherever its row is.
    for (const char* t : {"R", "a", "b", "c", "d", "e", "f"}) seven.append(t);
    Json::Value four(Json::arrayValue);
    for (const char* t : {"R", "a", "b", "c"}) four.append(t);
    // Seven options make the shuffle choose three of six wrong ones; four options leave nothing to
    // choose, so just the order can vary.
    for (const Json::Value* options : {&seven, &four}) {
        std::set<int> rightRows, wrongShown;
        for (int draw = 0; draw < 400; ++draw) {
            const auto rows = AnswerView::shuffledOrder(*options);
            std::set<int> distinct(rows.begin(), rows.end());
            // A set drops duplicates, so a size of 4 means that no option fills two rows.
            EXPECT_EQ(distinct.size(), 4u) << "four different options";
            int rights = 0;
            for (int j = 0; j < 4; ++j) {
                if (rows[static_cast<size_t>(j)] == 0) {
                    ++rights;
                    rightRows.insert(j);
                } else {
                    wrongShown.insert(rows[static_cast<size_t>(j)]);
                }
            }
            EXPECT_EQ(rights, 1);
        }
        EXPECT_EQ(rightRows.size(), 4u) << "the right option reaches every row";
        // With seven options six wrong ones must turn up over the draws, with four options three.
        EXPECT_EQ(wrongShown.size(), options->size() - 1) << "every wrong option gets shown";
    }
    // Rows are mapped back to option indices by their text. "Same" at index 1 is therefore
    // reported as 0, and the count of zeros is 2 in each draw.
    Json::Value twins(Json::arrayValue);
    for (const char* t : {"Same", "Same", "x", "y"}) twins.append(t);
    for (int draw = 0; draw < 50; ++draw) {
        const auto rows = AnswerView::shuffledOrder(twins);
        EXPECT_EQ(std::count(rows.begin(), rows.end(), 0), 2) << "two texts alike map to the first";
    }
}

// ---- the window and the sheet ----------------------------------------------------------------

class QuizWindow : public AchievementsTest {
protected:
    // The "ze" reply itself opens the window, which is then the top of the screen stack. The cast
    // gives null if something else is on top, and the two frames let the new window settle before
    // a test taps it.
    AnswerLayer* open(int runs = 3, int claims = 0, int resume = 0) {
        dispatchReply("ze", 0, Wire().ints({runs, claims, resume}).bytes);
        auto* w = dynamic_cast<AnswerLayer*>(hub->getScreenStack()->lastObject());
        stepFrames(2);
        return w;
    }
    // Plays the start of a run: the tap sends "za" and the reply creates the sheet. The reply
    // repeats the model's present claim count, so starting a run leaves the claims unchanged.
    AnswerView* start(AnswerLayer* w, int first = 1) {
        tapNode(w->startButton);
        EXPECT_EQ(sent.codes().back(), "za");
        dispatchReply("za", 0, zaReply(2, quiz()->rewardClaims, tenQuestions(first)));
        return w->sheet();
    }
    // The row showing the right option, and one showing a wrong one.
    static int rightRow(const AnswerView* v) {
        // optionIndex maps a display row to the option it shows; the right option has index 0.
        for (int j = 0; j < 4; ++j)
            if (v->optionIndex[static_cast<size_t>(j)] == 0) return j;
        return -1;
    }
    // The row below the right one, wrapping from row 3 to row 0. It is a wrong one because the
    // four options differ.
    static int wrongRow(const AnswerView* v) { return (rightRow(v) + 1) % 4; }
    // Taps a row and answers the request. What goes out is the option's index, not the row: if row
    // 2 shows option 0, "zb" carries 0. The log is cleared first so that the arguments belong to
    // this tap.
    void answer(AnswerView* v, int row, int result) {
        sent.clear();
        tapNode(v->optionAreas[static_cast<size_t>(row)]);
        EXPECT_EQ(argsOf("zb"), std::vector<int32_t>{v->optionIndex[static_cast<size_t>(row)]});
        dispatchReply("zb", 0, judged(result));
    }
    // The option labels are found by tag, kLabelTag plus the row.
    static engine::Color3B colourOf(const AnswerView* v, int row) {
        return v->paper->getChildByTag(AnswerView::kLabelTag + row)->getColor();
    }
};

TEST_F(QuizWindow, TheMenuOpensItIdleWithTheResumePictureOnce) {
    AnswerLayer* w = open(3, 0, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->startButton->getName(), "ks_jixudati.png");
    EXPECT_EQ(textOf(w->runsLabel), "3");
    EXPECT_TRUE(w->rewardButton->isGrayScale());
    EXPECT_FALSE(w->rewardButton->isTouchEnabled());
    EXPECT_FALSE(w->rewardDot->isVisible());
    // The resume flag was used up when the window opened, so rebuilding the buttons brings the
    // ordinary start picture.
    w->updateBtn();
    EXPECT_EQ(w->startButton->getName(), "ks_kaishidati.png");
}

TEST_F(QuizWindow, AnsweringMarksTheRowAndSwitchesTheHints) {
    AnswerLayer* w = open();
    AnswerView* v = start(w);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(textOf(w->rightLabel), "0");
    EXPECT_EQ(textOf(w->leftLabel), "10");
    // The number in front is the position in the run, the rest is the question's own title.
    EXPECT_EQ(textOf(v->question), "1、Question 1?");
    // A wrong answer: red, the cross, the options locked; the reveal hint stays usable.
    const int wrong = wrongRow(v);
    answer(v, wrong, 2);
    EXPECT_EQ(colourOf(v, wrong), engine::Color3B(255, 0, 0));
    EXPECT_EQ(v->mark->getName(), "ks_cuo.png");
    for (TMButton* area : v->optionAreas) EXPECT_FALSE(area->isTouchEnabled());
    EXPECT_TRUE(v->nextButton->isTouchEnabled());
    EXPECT_FALSE(w->hintButtons[0]->isTouchEnabled());
    EXPECT_FALSE(w->hintButtons[1]->isTouchEnabled());
    EXPECT_TRUE(w->hintButtons[2]->isTouchEnabled());
    EXPECT_EQ(textOf(w->leftLabel), "9");
    // Next: question 2; the hint buttons are rebuilt.
    tapNode(v->nextButton);
    EXPECT_EQ(quiz()->currentQuestion, 2);
    EXPECT_TRUE(w->hintButtons[0]->isTouchEnabled());
    // The right row is looked up again, because the row of the previous question says nothing
    // about this one.
    answer(v, rightRow(v), 1);
    EXPECT_EQ(colourOf(v, rightRow(v)), engine::Color3B(0, 153, 68));
    EXPECT_EQ(v->mark->getName(), "ks_dui.png");
    for (TMButton* hint : w->hintButtons) EXPECT_FALSE(hint->isTouchEnabled()) << "all grey after a right answer";
    // Two questions are answered by now, but just the second was right.
    EXPECT_EQ(textOf(w->rightLabel), "1");
}

TEST_F(QuizWindow, HintsRemoveAWrongOptionOrAnswerWithTheRightOne) {
    ReturnBaseData::instance()->setGold(100);
    AnswerLayer* w = open();
    AnswerView* v = start(w);
    // Hint 1, confirmed: the first wrong row in display order greys and locks.
    tapNode(w->hintButtons[1]);
    MyAlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTag, "50807");
    EXPECT_NE(findByText(alert, "Remove a wrong option for 10 gold?"), nullptr);
    sent.clear();
    // The alert is answered by hand: pressedTag 0 confirms and 1 cancels, and the window's handler
    // reads it. The handler is called directly, so the test closes the alert itself.
    alert->pressedTag = 0;
    w->AlertViewButtDown(alert);
    alert->closeAlertView();
    EXPECT_EQ(argsOf("zd"), (std::vector<int32_t>{1, 1}));
    dispatchReply("zd", 0, Wire().ints({1, 0, 90}).bytes);
    // If row 0 holds the right option, the first wrong one is in row 1.
    int firstWrong = v->optionIndex[0] != 0 ? 0 : 1;
    EXPECT_EQ(colourOf(v, firstWrong), engine::Color3B(112, 112, 112));
    EXPECT_FALSE(v->optionAreas[static_cast<size_t>(firstWrong)]->isTouchEnabled());
    EXPECT_FALSE(w->hintButtons[1]->isTouchEnabled());
    // Hint 2 on an unanswered question answers it with the right option.
    quiz()->hintKind = 2;
    sent.clear();
    dispatchReply("zd", 0, Wire().ints({1, 0, 75}).bytes);
    // No tap here: the "zd" reply for hint 2 makes the sheet send the answer itself, with option
    // index 0.
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"zb"});
    EXPECT_EQ(argsOf("zb"), std::vector<int32_t>{0});
    EXPECT_EQ(v->selectedRow, rightRow(v));
    for (int j = 0; j < 4; ++j)
        if (j != rightRow(v)) EXPECT_EQ(colourOf(v, j), engine::Color3B(112, 112, 112));
    dispatchReply("zb", 0, judged(1));
    // On an answered question it only greys and sends nothing.
    sent.clear();
    dispatchReply("zd", 0, Wire().ints({1, 0, 60}).bytes);
    EXPECT_TRUE(sent.codes().empty());
    // Cancelling keeps the chosen kind and sends nothing; short of gold, the gold popup.
    tapNode(v->nextButton);
    tapNode(w->hintButtons[0]);
    alert = openAlert();
    ASSERT_NE(alert, nullptr);
    alert->pressedTag = 1;
    w->AlertViewButtDown(alert);
    alert->closeAlertView();
    // The kind changed from 2 to 0 when the hint button was tapped, before the alert was answered,
    // and cancelling doesn't put it back.
    EXPECT_EQ(quiz()->hintKind, 0);
    EXPECT_TRUE(sent.codes().empty());
}

TEST_F(QuizWindow, ChangingTheQuestionShowsTheNewOneAndSwitchesHintsBackOn) {
    ReturnBaseData::instance()->setGold(100);
    AnswerLayer* w = open();
    AnswerView* v = start(w);
    quiz()->hintKind = 0;
    dispatchReply("zd", 0, Wire().ints({12, 0, 95}).bytes);
    // The position stays 1 while the title comes from the new id 12.
    EXPECT_EQ(textOf(v->question), "1、Question 12?");
    EXPECT_TRUE(w->hintButtons[1]->isTouchEnabled());
    EXPECT_TRUE(w->hintButtons[2]->isTouchEnabled());
}

// Both runs end with the same alert tag, 50810; the text and the claim differ. With rights = 9 the
// tenth question is answered wrong.
TEST_F(QuizWindow, ThePerfectRunEarnsAClaimANineRunDoesNot) {
    for (int rights : {9, 10}) {
        quiz()->rewardClaims = 0;
        AnswerLayer* w = open(3, 0, 0);
        AnswerView* v = start(w);
        for (int q = 1; q <= 10; ++q) {
            EXPECT_EQ(quiz()->currentQuestion, q);
            answer(v, q <= rights ? rightRow(v) : wrongRow(v), q <= rights ? 1 : 2);
            if (q == 9) {
                EXPECT_TRUE(v->nextButton->isVisible());
                EXPECT_FALSE(v->finishButton->isVisible());
            }
            if (q < 10) tapNode(v->nextButton);
        }
        EXPECT_FALSE(v->nextButton->isVisible());
        EXPECT_TRUE(v->finishButton->isVisible());
        tapNode(v->finishButton);
        stepFrames(1);
        EXPECT_EQ(w->sheet(), nullptr);
        EXPECT_EQ(quiz()->answering, 0);
        EXPECT_NE(w->startButton, nullptr) << "idle again";
        MyAlertView* alert = openAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->alertTag, "50810");
        if (rights == 10) {
            EXPECT_NE(findByText(alert, "Perfect run: 10 right!"), nullptr);
            // No reply arrives after the finish tap, so the window's side must have raised the
            // claim count by itself.
            EXPECT_EQ(quiz()->rewardClaims, 1);
            EXPECT_TRUE(w->rewardButton->isTouchEnabled());
            EXPECT_TRUE(w->rewardDot->isVisible());
            EXPECT_EQ(textOf(w->rewardDotLabel), "1");
        } else {
            EXPECT_NE(findByText(alert, "Run over: 9 right"), nullptr);
            EXPECT_EQ(quiz()->rewardClaims, 0);
        }
        // Alert and window are closed before the second run, or openAlert() and the stack's top
        // could return those of the first.
        alert->closeAlertView();
        w->close();
        stepFrames(1);
    }
}

TEST_F(QuizWindow, SoldOutRunsOfferTheTopUpAndCancelKeepsTheWindow) {
    ReturnBaseData::instance()->setGold(0);
    AnswerLayer* w = open();
    tapNode(w->buyButton);
    EXPECT_TRUE(sent.codes().empty());
    // openAlert() returns an alert that is still open, so closing each one moves the loop on to
    // the next until none is left.
    for (MyAlertView* a = openAlert(); a; a = openAlert()) {
        EXPECT_NE(a->alertTag, "50813") << "20 gold needed: the gold popup instead";
        a->closeAlertView();
    }
    hub->removeAllGameLayerChildren();
    ReturnBaseData::instance()->setGold(50);
    tapNode(w->buyButton);
    MyAlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTag, "50813");
    alert->pressedTag = 0;
    w->AlertViewButtDown(alert);
    alert->closeAlertView();
    EXPECT_EQ(sent.codes().back(), "zf");
    dispatchReply("zf", 810);
    alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTag, "50812");
    alert->pressedTag = 1;
    w->AlertViewButtDown(alert);
    EXPECT_NE(AnswerLayer::openWindow(), nullptr);
    // The same alert is answered a second time, now confirmed: the quiz window goes and the
    // recharge screen takes its place.
    alert->pressedTag = 0;
    w->AlertViewButtDown(alert);
    EXPECT_EQ(AnswerLayer::openWindow(), nullptr);
    EXPECT_EQ(topName(hub), "KTRechargeLayer");
}

TEST_F(QuizWindow, TheHelpPopupShowsTheFourRules) {
    AnswerLayer* w = open();
    tapNode(w->helpButton);
    auto* help = popup<AnswerDetailPopup>();
    ASSERT_NE(help, nullptr);
    // The rule labels are named rule0 to rule3 and show the tips 50814 to 50817 in that order.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(textOf(findByName(help, "rule" + std::to_string(i))), tip(50814 + i));
}

}  // namespace
}  // namespace kt::test
