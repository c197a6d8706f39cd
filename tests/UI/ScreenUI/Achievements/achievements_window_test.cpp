// The achievements window through the scene graph: the daily order and what it hides, the
// all-done picture, the day-score boxes and their claim, chain progress labels, companion
// faces, claims (and the too-many-cards question), tab switches and the reward preview.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/UI/ScreenUI/DailyRewards/Achievements/AchievementLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Achievements/AchievementRewardPopupLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMProgressBar.h"
#include "tests/UI/ScreenUI/Achievements/AchievementsTestKit.h"

namespace kt::test {
namespace {

class AchievementsWindow : public AchievementsTest {
protected:
    // Goes through the menu's own handler, so the window lands on the hub's stack and sends its
    // first request as in play. The result is null if something else is on top.
    AchievementLayer* open() {
        VillageMenu::shared()->achievementDown();
        auto* w = dynamic_cast<AchievementLayer*>(hub->getScreenStack()->lastObject());
        stepFrames(2);
        return w;
    }
    // Ids in the order of the cells, so a comparison checks sorting and hiding at once.
    static std::vector<int> listedIds(const AchievementLayer* w) {
        std::vector<int> ids;
        for (const AchievementCell* c : w->cells) ids.push_back(c->taskId);
        return ids;
    }
    // A node that was not built counts as not shown, so callers need no null check of their own.
    static bool shown(const engine::Node* n) { return n && n->isVisible(); }
    static Json::Value parseJson(const std::string& text) {
        Json::Value v;
        Json::Reader().parse(text, v);
        return v;
    }
};

// Opening sends "wa" and nothing else. The cells are built from the reply, so until then the list
// is empty even though the tables hold tasks.
TEST_F(AchievementsWindow, OpensOnTheDailyTabAndListsNothingUntilItsReply) {
    AchievementLayer* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"wa"});
    EXPECT_TRUE(w->cells.empty());
    EXPECT_NE(findByName(w, "cj_meirirenwuzi.png"), nullptr);
}

TEST_F(AchievementsWindow, DailyTasksFinishedComeFirstClaimedAndHiddenRowsNeverShow) {
    AchievementLayer* w = open();
    setLevel(20);
    // Table order 1, 2, 19, 21, 5, 6; 2 finished, 6 finished, 1 claimed.
    dispatchReply("wa", 0, waReply({{0, 1, 5, 1}, {0, 2, 7, 0}, {0, 19, 1, 0}, {0, 6, 2, 0}}, 0, {0, 0, 0, 0}));
    // The reply says nothing of 21, yet it is listed: a table row without a record counts as
    // progress 0, which is why its label below reads 0/1.
    EXPECT_EQ(listedIds(w), (std::vector<int>{2, 6, 21})) << "finished first, 19 and claimed hidden, 5 above level";
    EXPECT_EQ(w->cells[0]->progressText(), "3/3") << "progress 7 of 3 shows 3/3";
    EXPECT_TRUE(shown(w->cells[0]->claimButton));
    EXPECT_FALSE(shown(w->cells[0]->goButton));
    EXPECT_EQ(w->cells[2]->progressText(), "0/1");
    EXPECT_TRUE(shown(w->cells[2]->goButton));
    EXPECT_FALSE(shown(w->allDone));
    EXPECT_TRUE(shown(w->badgeDot));
    // Tasks 2 and 6 are finished and unclaimed; 21 is listed but does not count.
    EXPECT_EQ(textOf(w->badgeLabel), "2");
    online("renjiedazha", "off");
    // The same reply is sent again so that the list is rebuilt under the changed switch; only 21
    // drops out.
    dispatchReply("wa", 0, waReply({{0, 1, 5, 1}, {0, 2, 7, 0}, {0, 19, 1, 0}, {0, 6, 2, 0}}, 0, {0, 0, 0, 0}));
    EXPECT_EQ(listedIds(w), (std::vector<int>{2, 6}));
    // Every listed task claimed: the all-done picture and an empty list.
    dispatchReply("wa", 0, waReply({{0, 1, 5, 1}, {0, 2, 3, 1}, {0, 6, 2, 1}}, 0, {}));
    EXPECT_TRUE(w->cells.empty());
    // With 21 switched off and 5 above level 20, rows 1, 2 and 6 were all that could be listed, so
    // claiming them leaves nothing.
    EXPECT_TRUE(shown(w->allDone));
    EXPECT_FALSE(shown(w->badgeDot));
}

TEST_F(AchievementsWindow, BoxesReachedAreClaimedOthersPreviewed) {
    AchievementLayer* w = open();
    // A score of 40 reaches the first box alone.
    dispatchReply("wa", 0, waReply({}, 40, {0, 0, 0, 0}));
    ASSERT_EQ(w->boxButtons.size(), 4u);
    EXPECT_EQ(textOf(w->boxLabels[0]), "Claim");
    EXPECT_GT(w->boxButtons[0]->numberOfRunningActions(), 0u) << "it pulses";
    for (int i = 1; i < 4; ++i) {
        // A box that cannot be claimed carries its index on top of kPreviewTag, and the tap uses
        // the tag to tell a preview from a claim. Box 2 has kPreviewTag + 2.
        EXPECT_EQ(w->boxButtons[static_cast<size_t>(i)]->getTag(), AchievementLayer::kPreviewTag + i);
        EXPECT_EQ(w->boxButtons[static_cast<size_t>(i)]->getColor(), engine::Color3B(120, 120, 120));
    }
    auto* bar = dynamic_cast<TMProgressBar*>(findByName(w, "dayScore"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getProgress(), 40);
    EXPECT_EQ(bar->getProgressMax(), 120);

    sent.clear();
    tapNode(w->boxButtons[0]);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"wg"});
    // The frame names the box by its index, counted from 0.
    EXPECT_EQ(argsOf("wg"), std::vector<int32_t>{0});
    Wire body;
    // The score stays at 40 and the first of four states turns to 1. After the 1000 silver comes
    // the VIP block, 20 experience and level 0.
    body.ints({40, 4, 1, 0, 0, 0});
    bundle(body, 1000, 1000, 0, 0);
    body.ints({20, 0});
    dispatchReply("wg", 0, body.bytes);
    EXPECT_EQ(textOf(w->boxLabels[0]), "Claimed");
    // A claimed or unreached box shows what it holds and sends nothing.
    sent.clear();
    // The same button as before, but its box is now claimed, so the tap opens the preview instead
    // of sending "wg" again.
    tapNode(w->boxButtons[0]);
    auto* preview = popup<AchievementRewardPopupLayer>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(sent.codes().empty());
    EXPECT_NE(findByName(preview, "cj_jifenjiangli.png"), nullptr);
    std::vector<std::string> amounts;
    // Thousands are shortened: 1000 silver reads x1k.
    for (engine::Node* face : preview->faceNodes) amounts.push_back(textOf(findByName(face, "amount")));
    EXPECT_EQ(amounts, (std::vector<std::string>{"x1k", "x1", "x20"})) << "silver, the hero card, VIP experience";
    tapNode(preview->confirmButton);
    EXPECT_EQ(popup<AchievementRewardPopupLayer>(), nullptr);
}

TEST_F(AchievementsWindow, APreviewShowsOneFacePerRewardInOrder) {
    struct Case {
        int kind, index, task;
        std::vector<std::string> pictures, amounts;
    };
    // For kind 0 the index is the row's place in the table, not its id: the order 1, 2, 19, 21, 5,
    // 6 puts task 6 at index 5. That row also shows that two rewards with the same picture keep a
    // face each, x1 and x2, and are not added up to x3.
    const Case cases[] = {
        {0, 0, 1, {"49113_small.png"}, {"x50"}},
        {0, 1, 2, {"49108_small.png"}, {"x2k"}},
        {0, 5, 6, {"47001_small.png", "47001_small.png"}, {"x1", "x2"}},
        {1, 0, 101, {"49113_small.png"}, {"x20"}},
        {3, 3, 0, {"49113_small.png", "vipExpIcon.png"}, {"x100", "x10"}},
        // The Bow's "pid" "20202" names its picture.
        {3, 0, 0, {"49108_small.png", "20202_small.png", "vipExpIcon.png"}, {"x1k", "x1", "x20"}},
    };
    for (const Case& c : cases) {
        // The popup is filled directly and not put on the hub's stack; its faces are ready as soon
        // as initWithData returns.
        AchievementRewardPopupLayer* p = AchievementRewardPopupLayer::create();
        p->initWithData(c.kind, c.index, c.task);
        std::vector<std::string> pictures, amounts;
        for (engine::Node* face : p->faceNodes) {
            pictures.push_back(face->getName());
            amounts.push_back(textOf(findByName(face, "amount")));
        }
        EXPECT_EQ(pictures, c.pictures) << c.kind << "/" << c.index;
        EXPECT_EQ(amounts, c.amounts) << c.kind << "/" << c.index;
        // layoutSign is 1 for a row that stands still and -1 for one that scrolls.
        EXPECT_EQ(p->faces->layoutSign, 1) << "three faces or fewer do not scroll";
    }
    // Four faces scroll.
    tables["config"]["everydayreward"][0][1] = parseJson("[1000, 50, [[10102, 1]], []]");
    installStatic(tables);
    AchievementRewardPopupLayer* four = AchievementRewardPopupLayer::create();
    // The changed box holds two amounts, 1000 and 50, and one card; VIP experience makes the
    // fourth face.
    four->initWithData(AchievementRewardPopupLayer::kBox, 0, 0);
    EXPECT_EQ(four->faceNodes.size(), 4u);
    EXPECT_EQ(four->faces->layoutSign, -1);
}

TEST_F(AchievementsWindow, ChapterChainsCountChaptersAndFinishOnlyPastTheirPhase) {
    AchievementLayer* w = open();
    tapNode(w->growthTabButton);
    // "wa" went out when the window opened, so only the last code is looked at.
    EXPECT_EQ(sent.codes().back(), "wc");
    EXPECT_EQ(w->strip, nullptr) << "the strip goes with the daily tab";
    struct Case {
        int reached;
        std::string label;
        bool finished;
    };
    // Task 201 of type 2 aims at phase 401 (chapter 4).
    for (const Case& c : {Case{301, "3/4", false}, Case{401, "4/4", false}, Case{402, "4/4", true}}) {
        // Three runs of types 5, 2 and 6 make three cells, and the chapter chain is the second.
        // Its progress is a phase id, shown as a chapter: 301 reads 3/4. Phase 401 already reads
        // 4/4 but is only reached, not cleared, so the claim waits for 402. Comparing with "at
        // least the target", as count chains do, would offer it one phase too early.
        dispatchReply("wc", 0, wcReply({{5, 101, 10, 0}, {5, 102, 3, 0}, {2, 201, c.reached, 0}, {6, 301, 4, 0}}));
        ASSERT_EQ(w->cells.size(), 3u);
        const AchievementCell* chapter = w->cells[1];
        EXPECT_EQ(chapter->taskId, 201);
        EXPECT_EQ(chapter->progressText(), c.label) << c.reached;
        EXPECT_EQ(shown(chapter->claimButton), c.finished) << c.reached;
        EXPECT_EQ(shown(chapter->goButton), !c.finished) << c.reached;
        EXPECT_EQ(textOf(chapter->descLabel), "Clear chapter 4: Gate");
    }
    // Task 101 stands exactly at its target of 10, which is enough here, unlike for a chapter.
    EXPECT_TRUE(shown(w->cells[0]->claimButton)) << "a count chain is finished at its target";
    EXPECT_TRUE(shown(w->cells[2]->claimButton));
    // A chain all received shows its last task done.
    dispatchReply("wc", 0, wcReply({{5, 101, 10, 1}, {5, 102, 20, 1}, {2, 201, 301, 0}, {6, 301, 4, 0}}));
    const AchievementCell* done = w->cells[0];
    // Both tasks of the chain are received, so the cell stays with 102, the last one, and shows a
    // stamp in place of any button.
    EXPECT_EQ(done->taskId, 102);
    EXPECT_NE(done->stamp, nullptr);
    EXPECT_FALSE(shown(done->goButton) || shown(done->claimButton) || shown(done->rewardButton));
    EXPECT_EQ(done->progressText(), "20/20");
    // A hero chain reads its chapters from the hero campaign's phases.
    Json::Value hero = tables["g_task_1"][2];
    // The copied row keeps its other columns; only the id, the type and the target phase are
    // changed.
    hero["id"] = 501;
    hero["type"] = 3;
    hero["cond"] = 1401;
    tables["g_task_1"].append(hero);
    installStatic(tables);
    dispatchReply("wc", 0, wcReply({{5, 101, 10, 0}, {2, 201, 301, 0}, {6, 301, 4, 0}, {3, 501, 1401, 0}}));
    ASSERT_EQ(w->cells.size(), 4u);
    EXPECT_EQ(w->cells[3]->progressText(), "4/4");
    EXPECT_FALSE(w->cells[3]->finished()) << "at its phase, not past it";
    // Same wording as for task 201 but another chapter name, "Dark gate" instead of "Gate", which
    // shows that the name came from the hero phases.
    EXPECT_EQ(textOf(w->cells[3]->descLabel), "Clear chapter 4: Dark gate");
}

TEST_F(AchievementsWindow, CompanionFacesDarkenWhatIsMissingAndTheClaimWaits) {
    AchievementLayer* w = open();
    tapNode(w->companionTabButton);
    // The first companion has one of its three, the second has all five and is already received.
    dispatchReply("we", 0, weReply({{1, {10102}, 0}, {2, {10101, 10102, 47001, 49108, 49113}, 1}}));
    ASSERT_EQ(w->cells.size(), 2u) << "row 3 needs level 40";
    const AchievementCell* first = w->cells[0];
    EXPECT_EQ(first->progressText(), "1/3");
    // The flags follow the faces from left to right: only the middle one is collected, which gives
    // 1/3.
    EXPECT_EQ(first->faceCollected, (std::vector<bool>{false, true, false}));
    // An unfinished companion task keeps its claim button in sight, but grey and without touch,
    // and offers no go button.
    EXPECT_TRUE(first->claimButton->isGrayScale());
    EXPECT_FALSE(first->claimButton->isTouchEnabled());
    EXPECT_FALSE(shown(first->goButton));
    EXPECT_EQ(first->faceRow->layoutSign, 1);
    // The Bow's face shows the picture its "pid" names.
    engine::Node* bow = findByTag(first->faceRow->getContainer(), 1);
    ASSERT_NE(bow, nullptr);
    auto* bowPicture = dynamic_cast<engine::Sprite*>(findByName(bow, "picture"));
    ASSERT_NE(bowPicture, nullptr);
    EXPECT_EQ(bowPicture->getPictureName(), "20202_small.png");
    const AchievementCell* second = w->cells[1];
    EXPECT_EQ(second->faceRow->layoutSign, -1) << "five faces scroll";
    EXPECT_NE(second->stamp, nullptr) << "finished and received";
    // A face opens its thing's detail over the window.
    tapNode(first->faceButtons[0]);
    EXPECT_EQ(topName(hub), "ScreenThings");
    // The detail lies on top and the achievements window must still be open beneath it.
    EXPECT_NE(AchievementLayer::openWindow(), nullptr);
}

TEST_F(AchievementsWindow, AClaimSendsTheTaskAndTooManyCardsAsksFirst) {
    AchievementLayer* w = open();
    dispatchReply("wa", 0, waReply({{0, 2, 3, 0}}, 0, {}));
    ASSERT_FALSE(w->cells.empty());
    sent.clear();
    tapNode(w->cells[0]->claimButton);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"wb"});
    EXPECT_EQ(argsOf("wb"), std::vector<int32_t>{2});
    EXPECT_EQ(ReturnAchievementData::shared()->selectedTaskId, 2);
    // The eight ints are a bundle with 50 gold gained and a total of 50.
    dispatchReply("wb", 0, Wire().ints({0, 0, 0, 50, 50, 0, 0, 0}).bytes);
    const std::vector<int> after = listedIds(w);
    // Other daily tasks may still be listed, so only the absence of 2 is checked.
    EXPECT_EQ(std::count(after.begin(), after.end(), 2), 0) << "the claimed task leaves the list";

    // A limit of 0 makes the cards held too many, so the next claim has to ask first.
    tables["config"]["cardMax"]["cardMaxNumber"] = 0;
    installStatic(tables);
    // The claim above took task 2 off the list; this reply brings it back as finished and
    // unclaimed.
    dispatchReply("wa", 0, waReply({{0, 2, 3, 0}}, 0, {}));
    sent.clear();
    tapNode(w->cells[0]->claimButton);
    // Nothing may go out while the question is open.
    EXPECT_TRUE(sent.codes().empty());
    MyAlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTag, "50383");
    alert->pressedTag = 1;  // cancel
    // The answer is given by setting pressedTag and calling the cell's callback directly, without
    // tapping the alert. Tag 1 leaves the window as it was.
    w->cells[0]->AlertViewButtDown(alert);
    EXPECT_NE(AchievementLayer::openWindow(), nullptr);
    alert->pressedTag = 0;
    // Tag 0 leads to the bag and closes the achievements window. The cell belongs to that window,
    // so it is not used after this.
    w->cells[0]->AlertViewButtDown(alert);
    EXPECT_EQ(topName(hub), "BagLayer");
    EXPECT_EQ(AchievementLayer::openWindow(), nullptr);
}

TEST_F(AchievementsWindow, GoingToATargetAboveThePlayersLevelClosesTheWindowWithTheLevel) {
    setLevel(20);
    tables["g_task_2"][0]["req_level"] = 1;
    AchievementLayer* w = open();
    dispatchReply("wa", 0, waReply({}, 0, {}));
    // Task 5 needs level 30, so the list is built at 35 to get a cell for it.
    setLevel(35);
    dispatchReply("wa", 0, waReply({}, 0, {}));
    AchievementCell* quizTask = nullptr;
    for (AchievementCell* c : w->cells) quizTask = c->taskId == 5 ? c : quizTask;
    ASSERT_NE(quizTask, nullptr);
    // The level drops without a new reply, so the old cell stays on screen. The tap therefore has
    // to check the level itself and cannot rely on the list having hidden the row.
    setLevel(20);
    sent.clear();
    tapNode(quizTask->goButton);
    EXPECT_EQ(AchievementLayer::openWindow(), nullptr);
    // The refusal comes before any request: the window closes, a toast names the level, and no
    // frame is sent.
    EXPECT_TRUE(sent.codes().empty());
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), "Opens at level 30");
}

}  // namespace
}  // namespace kt::test
