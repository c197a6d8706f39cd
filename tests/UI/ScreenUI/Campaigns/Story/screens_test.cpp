// The hub, the chapter screen and the mission screen: entries and their open levels,
// chapters opened by the progress, and the missions and the boss of a phase.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/KTTaskChoiceWay.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/NuclearWarChoiceWay.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskChoiceWay.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskChapterLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskRewardLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/UserDefault.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMPagingLayer.h"
#include "framework/TMUtils.h"
#include "tests/UI/ScreenUI/Campaigns/Story/StoryTestKit.h"
#include "tests/support/BattleRecord.h"

namespace kt::test {
namespace {

class Hub : public StoryTest {
protected:
    // Goes through the hub's own button handler. The result is null if the main screen is of
    // another type, so a test should check it before use.
    KTTaskChoiceWay* openHub() {
        hub->taskButtDown();
        stepFrames(1);
        return dynamic_cast<KTTaskChoiceWay*>(hub->getMainScreen());
    }
};

TEST_F(Hub, EntriesOpenAtExactlyTheirLevel) {
    struct Case {
        const char* entry;
        int level;
        // The code of the one request a tap should send, or null where the entry is still locked.
        const char* sends;
    } cases[] = {{"practice", 14, nullptr}, {"practice", 15, "1a"}, {"nuclearWar", 19, nullptr},
                 {"nuclearWar", 20, "3a"},  {"tower", 24, nullptr}, {"tower", 25, "cp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << " at level " << c.level);
        // Set before the hub opens, so the screen is built for this level.
        rec()->setLevel(c.level);
        KTTaskChoiceWay* way = openHub();
        ASSERT_NE(way, nullptr);
        // Clears what opening the hub may have sent, so that the check sees the tap alone. Closing
        // the network waits keeps one left by the previous case out of this one.
        sent.clear();
        WaitForNetwork::closeAllNetwork();
        tapNode(way->getChildByName(c.entry));
        if (c.sends) {
            EXPECT_EQ(sentCodes(), std::vector<std::string>{c.sends});
        } else {
            EXPECT_TRUE(sentCodes().empty());
            // Locked cases sit one level below the opening one, so level + 1 is the level the
            // toast must name: 14 gives 15.
            EXPECT_TRUE(toastShown(TMStringFromFormat(tip(50115), {std::to_string(c.level + 1)})));
        }
    }
    // Relies on the last case being the tower at level 25, whose tap sent "cp".
    EXPECT_TRUE(ReturnHardTrainingData::shared()->openOnReply);
    EXPECT_EQ(lastArgs("cp"), std::vector<int32_t>{0});
}

TEST_F(Hub, StoryEntryOpensTheChaptersInNormalMode) {
    // Starts in hero mode, so the 0 below shows that the entry itself switches back to normal.
    rec()->heroTaskMode = 1;
    KTTaskChoiceWay* way = openHub();
    tapNode(way->storyButton);
    EXPECT_EQ(rec()->heroTaskMode, 0);
    EXPECT_NE(dynamic_cast<KTTaskChapterLayer*>(hub->getMainScreen()), nullptr);
}

TEST_F(Hub, NuclearWarEntryCanBeSwitchedOff) {
    root->onlineConfig["renjiedazha"] = "off";
    KTTaskChoiceWay* way = openHub();
    EXPECT_FALSE(way->nuclearWarButton->isVisible());
    EXPECT_TRUE(way->practiceButton->isVisible());
    EXPECT_TRUE(way->towerButton->isVisible());
    // The root layer outlives the test, so the switch must be cleared or the entry would stay
    // hidden in later ones.
    root->onlineConfig = Json::Value();
}

TEST_F(Hub, BadgeGoesForGoodOnceTheCampaignOpens) {
    // The badge follows a stored flag, so it is set before the hub is built.
    engine::UserDefault::shared()->setBoolForKey(KTTaskChoiceWay::kBadgeKey, true);
    KTTaskChoiceWay* way = openHub();
    EXPECT_TRUE(way->badge()->isVisible());
    // Posting the message by hand stands in for the arrival of the campaign's data.
    TMMessageManager::shared()->postMessage(kt::msg::kNuclearWarRead);
    EXPECT_FALSE(way->badge()->isVisible());
    ASSERT_NE(dynamic_cast<NuclearWarChoiceWay*>(hub->getScreenStack()->lastObject()), nullptr);
    // Reads the stored settings again, so the hidden badge below proves that the flag was saved
    // and not just changed in memory.
    engine::UserDefault::shared()->reload();
    EXPECT_FALSE(openHub()->badge()->isVisible()) << "also after a restart";
}

TEST_F(Hub, TheCampaignDataTwiceOpenTheCampaignOnce) {
    openHub();
    const unsigned screens = hub->getScreenStack()->count();
    TMMessageManager::shared()->postMessage(kt::msg::kNuclearWarRead);
    // Posted in the same frame as the first one, before any step, so a second screen would show as
    // a count two higher.
    TMMessageManager::shared()->postMessage(kt::msg::kNuclearWarRead);
    stepFrames(1);
    EXPECT_EQ(hub->getScreenStack()->count(), screens + 1);
    EXPECT_NE(dynamic_cast<NuclearWarChoiceWay*>(hub->getScreenStack()->lastObject()), nullptr);
}

TEST_F(Hub, DataMessagesPushTheChoosers) {
    openHub();
    TMMessageManager::shared()->postMessage(kt::msg::kPracticeMapsRead);
    stepFrames(1);
    auto* top = dynamic_cast<PracticeTaskChoiceWay*>(hub->getScreenStack()->lastObject());
    ASSERT_NE(top, nullptr);
    // Being on the stack is not enough: the chooser must also be attached to the node tree to be
    // drawn.
    EXPECT_TRUE(top->getParent());
}

class Chapters : public StoryTest {
protected:
    // The chapters with every page drawn.
    KTTaskChapterLayer* openChapters() {
        KTTaskChapterLayer* c = KTTaskChapterLayer::create();
        hub->showScreen(c);
        // The limit of kPages + 1 frames ends the loop even if a page never gets drawn; the check
        // after it then reports the failure.
        for (int i = 0; i <= KTTaskChapterLayer::kPages && !c->isComplete(); ++i) stepFrames(1);
        EXPECT_TRUE(c->isComplete());
        return c;
    }
    // One phase a chapter, ids 101 to 100 + chapters: the normal campaign ends at the last.
    Json::Value manyChapters(int chapters = 9) {
        // The phase id is 100 plus the chapter, so a progress of 108 reads as chapter 8 throughout
        // these tests.
        Json::Value t(Json::objectValue);
        for (int chapter = 1; chapter <= chapters; ++chapter)
            t[std::to_string(100 + chapter)] = phaseRecord(chapter, {{1, 1}});
        return t;
    }
    // The chapters whose buttons are drawn, from 1 to the last.
    static std::vector<int> drawnChapters(KTTaskChapterLayer* c) {
        // A chapter on a page not drawn yet has no button, and the null is how the tests tell.
        std::vector<int> drawn;
        for (int n = 1; n <= KTTaskChapterLayer::kChapters; ++n)
            if (c->chapterButton(n)) drawn.push_back(n);
        return drawn;
    }
    static std::vector<int> chaptersFromTo(int first, int last) {
        std::vector<int> v;
        for (int n = first; n <= last; ++n) v.push_back(n);
        return v;
    }
};

TEST_F(Chapters, ThePageOpenedOnComesFirstTheOthersOneAFrameNearestFirst) {
    // Sixteen chapters reach the third page, as a page holds seven (1 to 7, 8 to 14, 15 to 21).
    // The buttons go on to 38, beyond the chapters in the table.
    installStatic({{"task", manyChapters(16)}, {"hightask", manyChapters(16)}});
    struct Case {
        int progress;
        // Drawn when made; then after each frame from the second on.
        std::vector<std::vector<int>> pages;
    } cases[] = {
        {101, {{1, 7}, {8, 14}, {15, 21}, {22, 28}, {29, 35}, {36, 38}}},
        {108, {{1, 14}, {15, 21}, {22, 28}, {29, 35}, {36, 38}}},
        {116, {{1, 7, 15, 21}, {8, 14}, {22, 28}, {29, 35}, {36, 38}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "progress " << c.progress);
        rec()->setTaskProgress(c.progress);
        KTTaskChapterLayer* screen = KTTaskChapterLayer::create();
        hub->showScreen(screen);
        // Grows over the steps, because pages already drawn stay.
        std::vector<int> expected;
        for (size_t step = 0; step < c.pages.size(); ++step) {
            const std::vector<int>& p = c.pages[step];
            for (size_t i = 0; i + 1 < p.size(); i += 2) {
                const std::vector<int> more = chaptersFromTo(p[i], p[i + 1]);
                expected.insert(expected.end(), more.begin(), more.end());
            }
            // Ranges are added in drawing order, such as 8 to 14 after 15 to 21, while
            // drawnChapters counts upwards.
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(drawnChapters(screen), expected) << "step " << step;
            EXPECT_EQ(screen->isComplete(), step + 1 == c.pages.size());
            // The frame the screen is made in draws no more pages.
            stepFrames(step == 0 ? 2 : 1);
        }
        EXPECT_TRUE(screen->isComplete());
    }
}

TEST_F(Chapters, PagesDrawnLaterShowTheStatusAndTheModeShown) {
    installStatic({{"task", manyChapters(16)}, {"hightask", manyChapters(16)}});
    for (int mode : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        rec()->heroTaskMode = mode;
        // In hero mode the normal progress is already at 116, because hero chapters open no
        // further than the normal campaign allows.
        rec()->setTaskProgress(mode == 0 ? 101 : 116);
        rec()->setheroTaskProgress(101);
        KTTaskChapterLayer* c = KTTaskChapterLayer::create();
        hub->showScreen(c);
        // Guards the premise: chapter 16 must not be drawn yet, or the test would check a redraw
        // instead of a late page.
        ASSERT_EQ(c->chapterButton(16), nullptr) << "page 3 comes later";
        // A boss won meanwhile opens up to chapter 16.
        if (mode == 0) {
            rec()->setTaskProgress(116);
        } else {
            rec()->setheroTaskProgress(116);
        }
        // The progress changes and the message comes while pages are still missing. Pages drawn
        // afterwards must use the new progress, not the one the screen was made with.
        TMMessageManager::shared()->postMessage(kt::msg::kFightReplied);
        for (int i = 0; i <= KTTaskChapterLayer::kPages && !c->isComplete(); ++i) stepFrames(1);
        ASSERT_TRUE(c->isComplete());
        const int open = KTTaskChapterLayer::latestOpenChapter();
        EXPECT_EQ(open, 16);
        for (int n = 1; n <= KTTaskChapterLayer::kChapters; ++n) {
            EXPECT_EQ(c->chapterButton(n)->isGrayScale(), n > open) << "chapter " << n;
            // Only the latest open chapter's button is animated. Since the progress moved from
            // chapter 1 to 16, an action left on button 1 would fail here.
            EXPECT_EQ(c->chapterButton(n)->numberOfRunningActions(), n == open ? 1u : 0u) << "chapter " << n;
        }
        // Pages count from 0, so chapter 16 is on page (16 - 1) / 7 = 2.
        EXPECT_EQ(c->pager()->getCurrentPage(), 2);
        int frames = 0, shown = 0;
        for (engine::Node* f : findAll<engine::Sprite>(c)) {
            if (f->getName() != "heroFrame") continue;
            // Every page has its own hero frame whatever the mode, and the mode decides whether it
            // shows.
            ++frames;
            shown += f->isVisible() ? 1 : 0;
        }
        EXPECT_EQ(frames, KTTaskChapterLayer::kPages);
        EXPECT_EQ(shown, mode == 1 ? KTTaskChapterLayer::kPages : 0);
    }
    rec()->heroTaskMode = 0;
}

TEST_F(Chapters, ProgressOpensTheChaptersUpToItsOwn) {
    installStatic({{"task", manyChapters()}, {"hightask", manyChapters()}});
    rec()->setTaskProgress(108);
    KTTaskChapterLayer* c = openChapters();
    // Progress 108 opens chapters 1 to 8, leaving 9 as the one gray button among the nine in the
    // table.
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(c->chapterButton(n)->isGrayScale(), n > 8) << "chapter " << n;
    EXPECT_EQ(c->pager()->getCurrentPage(), 1) << "page 2";
    EXPECT_EQ(c->chapterButton(8)->numberOfRunningActions(), 1u);
    EXPECT_EQ(c->chapterButton(7)->numberOfRunningActions(), 0u);
}

TEST_F(Chapters, HeroModeTrailsTheNormalCampaign) {
    installStatic({{"task", manyChapters()}, {"hightask", manyChapters()}});
    // Hero mode opens the chapters finished in the normal campaign. With both at 108, chapter 8 is
    // still under way there, so hero mode stops at 7. At 109, the last phase of the table, that
    // limit is gone and chapter 9 is open. With hero at 103 its own progress is the lower bound,
    // which gives 3.
    struct Case {
        int normal, hero;
        int open;
    } cases[] = {{108, 103, 3}, {108, 108, 7}, {109, 109, 9}};
    rec()->heroTaskMode = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "normal " << c.normal << " hero " << c.hero);
        rec()->setTaskProgress(c.normal);
        rec()->setheroTaskProgress(c.hero);
        EXPECT_EQ(KTTaskChapterLayer::latestOpenChapter(), c.open);
    }
}

TEST_F(Chapters, LockedChaptersToastAndSendNothing) {
    installStatic({{"task", manyChapters()}, {"hightask", manyChapters()}});
    rec()->setTaskProgress(103);
    rec()->setheroTaskProgress(103);
    KTTaskChapterLayer* c = openChapters();
    // Progress 103 opens up to chapter 3, so 5 is locked and the tip names the chapter before it,
    // 4.
    c->onChapterClick(c->chapterButton(5));
    EXPECT_TRUE(toastShown(TMStringFromFormat(tip(50092), {"4"})));
    // The table ends at chapter 9, so chapter 20 has a button but no content and gets a different
    // text.
    c->onChapterClick(c->chapterButton(20));
    EXPECT_TRUE(toastShown(kt::json::stringAt(root->wordTable, "STAY_TUNED_FOR") + "!"));
    // Changed on the record alone, without a redraw, so the click handler has to read the mode at
    // the time of the click.
    rec()->heroTaskMode = 1;
    c->onChapterClick(c->chapterButton(4));
    EXPECT_TRUE(toastShown(TMStringFromFormat(tip(50726), {"3"})));
    // The hero progress has reached chapter 3, but the normal campaign still stands in it, so it
    // is refused with another tip than chapter 4.
    c->onChapterClick(c->chapterButton(3));
    EXPECT_TRUE(toastShown(TMStringFromFormat(tip(50725), {"3"})));
    EXPECT_TRUE(sentCodes().empty());
    rec()->heroTaskMode = 0;
    // Open in normal mode: the click sends the chapter and the mode and sets the current chapter
    // at once, without waiting for the reply.
    c->onChapterClick(c->chapterButton(2));
    EXPECT_EQ(lastArgs("tt"), (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(task()->currentChapter, 2);
}

TEST_F(Chapters, ModeSwitchIsGuardedFor02Seconds) {
    KTTaskChapterLayer* c = openChapters();
    engine::Node* hero = c->getChildByName("rw_yx_anniu1.png");
    // Called directly rather than through a tap, so nothing but the handler's own time guard can
    // stop the click.
    c->BtnClick(hero);
    EXPECT_EQ(rec()->heroTaskMode, 0) << "within 0.2 s of opening";
    // 0.25 seconds is just past the 0.2 second guard, which starts again at each switch.
    stepSeconds(0.25);
    c->BtnClick(hero);
    EXPECT_EQ(rec()->heroTaskMode, 1);
    c->BtnClick(c->getChildByName("rw_pt_anniu1.png"));
    EXPECT_EQ(rec()->heroTaskMode, 1) << "within 0.2 s of the switch";
    stepSeconds(0.25);
    // The guard has run out by now, so the mode stays because hero mode is already the selected
    // one.
    c->BtnClick(hero);
    EXPECT_EQ(rec()->heroTaskMode, 1) << "the selected mode";
}

TEST_F(Chapters, ChapterReplyLaysTheMissionScreenOver) {
    KTTaskChapterLayer* c = openChapters();
    tapNode(c->chapterButton(1));
    EXPECT_EQ(lastArgs("tt"), (std::vector<int32_t>{1, 0}));
    dispatchReply("tt", 0, chapterReply({{101, 0, 0, 0, 1}}));
    // Counts the mission screens among the direct children, so that a second one laid over the
    // first would be noticed.
    auto missionScreens = [c] {
        int n = 0;
        for (engine::Node* child : c->getChildren()) n += dynamic_cast<KTTaskLayer*>(child) != nullptr ? 1 : 0;
        return n;
    };
    // The reply has been read, but the screen is not built inside the handler; it appears with the
    // next step.
    EXPECT_EQ(missionScreens(), 0) << "on the next frame";
    stepFrames(1);
    ASSERT_EQ(missionScreens(), 1);
    KTTaskLayer* missions = nullptr;
    for (engine::Node* child : c->getChildren())
        if (auto* m = dynamic_cast<KTTaskLayer*>(child)) missions = m;
    EXPECT_EQ(missions->getChapter(), 1);
    EXPECT_EQ(missions->getShownPhase(), 101);
}

class Missions : public StoryTest {
protected:
    // Skips the "tt" round trip: the list, the phase to show and the current chapter are set by
    // hand before the screen is created, as it reads them. A jump of -1 asks for no particular
    // phase.
    KTTaskLayer* openMissions(const std::vector<std::vector<int>>& phases, int jump = -1) {
        chapters = KTTaskChapterLayer::create();
        hub->showScreen(chapters);
        stepFrames(1);
        setPhases(phases);
        rec()->taskPhaseToShow = jump;
        task()->currentChapter = 1;
        screen = KTTaskLayer::createWithChapter(1);
        // The mission screen lies over the chapter screen as its child, so closing the chapters
        // takes it away too.
        chapters->addChild(screen, 99);
        stepFrames(1);
        return screen;
    }
    // Sends a whole fight reply; progress is the phase the campaign stands at afterwards, and a
    // win of 0 makes it a loss. Without a request sent before, the reply works with the model's
    // current phase and flags.
    void winBoss(int progress, int win = 1) {
        Wire w;
        w.raw(commonReply(quietBattle(1), nullptr, 30, 30, win));
        writeResult(w, ResultFields{});
        w.ints({0, progress, 2, 1});
        dispatchReply("tl", 0, w.bytes);
        // The screen follows the answer on the next frame.
        stepFrames(1);
    }
    // More than one would mean that a rebuild left the old list in place.
    int missionLists() const {
        int n = 0;
        for (engine::Node* child : screen->getChildren()) n += child->getName() == "missions" ? 1 : 0;
        return n;
    }
    KTTaskChapterLayer* chapters = nullptr;
    KTTaskLayer* screen = nullptr;
};

TEST_F(Missions, MissionsUnlockOneAfterAnother) {
    // With no entries the first phase is open at its first mission: mission 1 and the boss wait,
    // and the label for free fights is hidden.
    KTTaskLayer* s = openMissions({});
    EXPECT_EQ(s->getShownPhase(), 101);
    EXPECT_TRUE(s->missionButton(0)->isTouchEnabled());
    EXPECT_FALSE(s->missionButton(1)->isTouchEnabled());
    EXPECT_FALSE(s->bossButton()->isTouchEnabled());
    EXPECT_FALSE(s->bossFreeLabel()->isVisible());
    EXPECT_EQ(s->highlightedButton(), s->missionButton(0));
    tapNode(s->missionButton(0));
    EXPECT_EQ(lastArgs("te"), (std::vector<int32_t>{101, 0}));

    // The model is changed silently, so the screen is stale until the message below makes it read
    // again. Step 1 means that mission 0 is full, which its label shows as 2/2.
    setPhases({{101, 0, 1, 0, 1}});
    TMMessageManager::shared()->postMessage(kt::msg::kMissionRewardClosed);
    EXPECT_EQ(s->progressLabel(0)->getString(), "2/2");
    EXPECT_FALSE(s->missionButton(0)->isTouchEnabled());
    EXPECT_EQ(s->missionButton(0)->getInternalImg()->getPictureName(), "rw_wanchenganniu.png");
    EXPECT_TRUE(s->missionButton(1)->isTouchEnabled());
    EXPECT_EQ(s->highlightedButton(), s->missionButton(1));
}

// Each panel reads its own mission's values of the phase row: the label, the energy, the
// reward and the completions it needs.
TEST_F(Missions, EachPanelShowsItsOwnMission) {
    // Times 1 at step 0 counts for mission 0 only, giving 1/2 there and 0/1 on mission 1.
    KTTaskLayer* s = openMissions({{101, 0, 0, 1, 1}});
    struct Panel {
        const char* name;
        std::string label, energy, exp, silver, progress;
    };
    const Panel panels[] = {{"mission0", "1-1", "3", "7", "11", "1/2"}, {"mission1", "1-2", "4", "7", "11", "0/1"}};
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.name);
        engine::Node* panel = nullptr;
        for (engine::Sprite* n : findAll<engine::Sprite>(s->missionList()))
            if (n->getName() == p.name) panel = n;
        ASSERT_NE(panel, nullptr);
        std::vector<std::string> texts;
        // Holds the text of the label that carries each icon: energy, experience, silver. Looking
        // for the numbers alone would not show that each stands beside the right icon.
        std::string withIcon[3];
        for (engine::LabelTTF* l : findAll<engine::LabelTTF>(panel)) {
            texts.push_back(l->getString());
            for (engine::Sprite* icon : findAll<engine::Sprite>(l)) {
                const std::string& picture = icon->getPictureName();
                const int at = picture == "common_energy.png"   ? 0
                               : picture == "common_exp.png"    ? 1
                               : picture == "common_silver.png" ? 2
                                                                : -1;
                // Labels with another icon give -1 and are skipped, so they cannot overwrite a
                // slot.
                if (at >= 0) withIcon[at] = l->getString();
            }
        }
        EXPECT_NE(std::find(texts.begin(), texts.end(), p.label), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Mission"), texts.end());
        EXPECT_EQ(withIcon[0], p.energy);
        EXPECT_EQ(withIcon[1], p.exp);
        EXPECT_EQ(withIcon[2], p.silver);
        EXPECT_NE(std::find(texts.begin(), texts.end(), p.progress), texts.end());
    }
}

TEST_F(Missions, BossPanelFollowsItsFourStates) {
    // The free fights are shown as one more when the boss is open and was cleared before: 2 gives
    // "3". A boss never cleared shows "1". A cleared phase without fights stays touchable, because
    // that tap leads to buying more.
    struct Case {
        const char* label;
        std::vector<int> entry;  // (completed, step, times, free)
        bool shown;
        std::string text;
        std::string picture;
        bool touchable;
    } cases[] = {
        {"open, cleared before: F + 1", {1, 1, 1, 2}, true, "3", "rw_bosszhixing.png", true},
        {"open, never cleared", {0, 1, 1, 1}, true, "1", "rw_bosszhixing.png", true},
        {"closed, cleared, no fights", {1, 0, 0, 0}, true, "0", "rw_bosszhixing2.png", true},
        {"closed, never cleared", {0, 0, 0, 1}, false, "", "rw_bosszhixing.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        KTTaskLayer* s = openMissions({{101, c.entry[0], c.entry[1], c.entry[2], c.entry[3]}});
        EXPECT_EQ(s->bossFreeLabel()->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(s->bossFreeLabel()->getString(), c.text);
        }
        EXPECT_EQ(s->bossButton()->getInternalImg()->getPictureName(), c.picture);
        EXPECT_EQ(s->bossButton()->isTouchEnabled(), c.touchable);
        // Closes the screens of this case so that the next one opens on an empty hub.
        hub->closeScreenChildrens();
    }
}

TEST_F(Missions, NoFightsLeftAsksToBuyThenSendsTb) {
    // Completed, but with no fights left and the step back at 0: the state in which the boss
    // button asks to buy.
    KTTaskLayer* s = openMissions({{101, 1, 0, 0, 0}});
    s->onExecuteBossMission();
    MyAlertView* ask = nullptr;
    // The alert hangs directly under the root layer, not under the mission screen.
    for (engine::Node* n : root->getChildren()) {
        if (auto* a = dynamic_cast<MyAlertView*>(n)) ask = a;
    }
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->alertTag, "buy");
    EXPECT_EQ(ask->getMessages().front(), TMStringFromFormat(tip(50006), {"3"}));
    // Answers the alert by hand: button 0 is the one that buys.
    ask->pressedTag = 0;
    s->AlertViewButtDown(ask);
    EXPECT_EQ(lastArgs("tb"), (std::vector<int32_t>{101, 0}));
    dispatchReply("tb", 0, Wire().i32(480).i32(3).bytes);
    // Shows "3" and not "4": with the step still at 0 the boss is not open, so the extra fight is
    // not counted.
    EXPECT_EQ(s->bossFreeLabel()->getString(), "3");
}

TEST_F(Missions, BossRepliesMoveThePhase) {
    // A loss changes only the labels: the phase stays.
    KTTaskLayer* s = openMissions({{101, 0, 1, 1, 1}});
    // The last part takes the screen off its parent. This reference keeps it alive so that it can
    // still be asked about it.
    const engine::RefPtr<KTTaskLayer> keep(s);
    task()->phaseWasCompleted = false;
    task()->currentPhase = 101;
    winBoss(101, 0);
    EXPECT_EQ(s->getShownPhase(), 101);
    hub->removeAllGameLayerChildren();

    // A first clear shows the next phase.
    s->onExecuteBossMission();
    // The leading 0 marks a first fight, as phase 101 has not been completed yet.
    EXPECT_EQ(lastArgs("tl"), (std::vector<int32_t>{0, 101, 0}));
    // The progress moves from 101 to 102 in the same chapter, so the screen stays and a second
    // entry joins the list.
    winBoss(102);
    EXPECT_EQ(s->getShownPhase(), 102);
    EXPECT_EQ(kt::json::size(task()->phaseList), 2);
    hub->removeAllGameLayerChildren();

    // A repeat redraws the same phase.
    task()->phaseWasCompleted = true;
    task()->currentPhase = 102;
    s->showPhase(102);
    winBoss(102);
    EXPECT_EQ(s->getShownPhase(), 102);
    hub->removeAllGameLayerChildren();

    // A clear into the next chapter closes the screen.
    task()->phaseWasCompleted = false;
    // Phase 201 belongs to chapter 2, which this screen does not show, so it closes instead of
    // moving on.
    winBoss(201);
    EXPECT_EQ(s->getParent(), nullptr);
}

TEST_F(Missions, AnswersWithinAFrameMoveThePhaseOnceOnTheNextFrame) {
    KTTaskLayer* s = openMissions({{101, 0, 1, 1, 1}});
    const engine::RefPtr<KTTaskLayer> keep(s);
    task()->phaseWasCompleted = false;
    task()->currentPhase = 101;
    // Marks the list object now on screen. A rebuilt list would not carry the tag, so it tells the
    // same list from one that merely looks the same.
    s->missionList()->setTag(7);
    for (int i = 0; i < 2; ++i) {
        // Posted bare, without new data, and twice with no step between, so the screen has to note
        // the answer and leave the drawing for later.
        TMMessageManager::shared()->postMessage(kt::msg::kFightReplied);
        // Until then the shown list stays whole.
        EXPECT_TRUE(s->isFightAnswerPending());
        EXPECT_EQ(s->getShownPhase(), 101);
        EXPECT_EQ(s->missionList()->getTag(), 7);
        ASSERT_NE(s->bossButton(), nullptr);
        // Two missions and the boss make three items.
        EXPECT_EQ(s->missionList()->itemTotal, 3);
    }
    // Then the answer itself, a first clear of phase 101.
    Wire w;
    w.raw(commonReply(quietBattle(1), nullptr, 30, 30, 1));
    writeResult(w, ResultFields{});
    w.ints({0, 102, 2, 1});
    // A third answer in the same frame, this time with data: the progress moves to 102. The one
    // step after it must handle all three together.
    dispatchReply("tl", 0, w.bytes);
    stepFrames(1);
    EXPECT_FALSE(s->isFightAnswerPending());
    EXPECT_EQ(s->getShownPhase(), 102);
    // One list in total, and without the tag: the old one was replaced and not stacked under the
    // new one.
    EXPECT_EQ(missionLists(), 1);
    EXPECT_NE(s->missionList()->getTag(), 7);
    EXPECT_NE(s->bossButton(), nullptr);
    // Further frames must not move the phase again because of the earlier answers.
    stepFrames(2);
    EXPECT_EQ(s->getShownPhase(), 102);
    EXPECT_EQ(missionLists(), 1);
}

TEST_F(Missions, OpensOnTheKeptPhase) {
    // The latest open phase is 102, but the kept phase 101 takes precedence over it.
    KTTaskLayer* s = openMissions({{101, 1, 2, 0, 1}, {102, 0, 0, 0, 1}}, 101);
    EXPECT_EQ(s->getShownPhase(), 101);
    EXPECT_TRUE(rec()->inTaskScreen);
}

}  // namespace
}  // namespace kt::test
