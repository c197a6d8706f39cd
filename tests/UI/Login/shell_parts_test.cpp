#include <gtest/gtest.h>

#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/ReturnBaseData.h"
#include "tests/widgets/KitTest.h"

namespace {

struct ProgressCase {
    int progress;
    int step;
    bool skip;
};
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << "p" << c.progress; }

class TutorialProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(TutorialProgressTest, ServerProgressResumesAtTheFirstStepOfItsGroup) {
    TutorialManager* t = TutorialManager::shared();
    t->setProgressFromServer(GetParam().progress);
    EXPECT_EQ(t->getTutState(), GetParam().step);
    EXPECT_EQ(t->isSkipping(), GetParam().skip);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TutorialProgressTest,
    ::testing::Values(ProgressCase{-3, 0, false}, ProgressCase{4, 0, false}, ProgressCase{6, 6, false},
                      ProgressCase{8, 9, false}, ProgressCase{15, 15, false}, ProgressCase{23, 15, true},
                      ProgressCase{26, 27, false}, ProgressCase{45, 42, false}, ProgressCase{51, 48, false},
                      ProgressCase{53, 53, false}, ProgressCase{62, 60, false}, ProgressCase{64, 64, false},
                      ProgressCase{67, 66, false}, ProgressCase{72, 75, false}, ProgressCase{95, 95, false},
                      ProgressCase{104, 104, false}, ProgressCase{105, 109, false}));

TEST(TutorialManagerTest, ReportsOutsideARunningTutorialChangeNothing) {
    TutorialManager* t = TutorialManager::shared();
    t->init();  // as first made: not running, whatever an earlier test started
    EXPECT_EQ(TutorialManager::shared(), t);
    t->setProgressFromServer(23);
    t->currentStateDone();
    t->setStateDone(51);
    EXPECT_EQ(t->getTutState(), 15);
    EXPECT_FALSE(t->isRunning());
    EXPECT_FALSE(t->tutLayerIsShown());
    t->setProgressFromServer(6);
    EXPECT_TRUE(t->inRecruitingStatus());
    EXPECT_TRUE(t->inTut());
}

class HubStackTest : public kt::test::RootLayerTest {
protected:
    void SetUp() override {
        RootLayerTest::SetUp();
        // No tutorial step from an earlier test: a running step puts its own screens on the
        // hub's stack.
        TutorialManager::shared()->init();
        root->setGameState(GameLayer::kStateMainGame);
        hub = ScreenUI::existing();
        main = engine::Layer::create();
        hub->showScreen(main);
    }
    engine::Layer* layer() { return engine::Layer::create(); }
    ScreenUI* hub = nullptr;
    engine::Layer* main = nullptr;
};

TEST_F(HubStackTest, OnlyTheTopScreenIsVisibleAndPoppingShowsTheOneBelow) {
    engine::Layer* a = layer();
    engine::Layer* b = layer();
    hub->addScreenUiChild(a);
    hub->addScreenUiChild(b);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(main->isVisible());
    hub->removeScreenUIChild(b);
    EXPECT_TRUE(a->isVisible());
    hub->removeScreenUIChild(a);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(hub->getScreenStack()->count(), 0u);
}

TEST_F(HubStackTest, PoppingFromTheMiddleLeavesTheTopAlone) {
    engine::Layer* a = layer();
    engine::Layer* b = layer();
    engine::Layer* c = layer();
    for (auto* l : {a, b, c}) hub->addScreenUiChild(l);
    hub->removeScreenUIChild(b);
    EXPECT_TRUE(c->isVisible());
    EXPECT_FALSE(a->isVisible());
}

TEST_F(HubStackTest, RePushedScreenComesBackOnTopOnTheNextFrame) {
    engine::Layer* a = layer();
    engine::Layer* b = layer();
    hub->addScreenUiChild(a);
    hub->addScreenUiChild(b);
    hub->addScreenUiChild(a);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(hub->getScreenStack()->lastObject(), a);
    stepFrames(1);
    EXPECT_EQ(a->getParent(), hub);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
}

TEST_F(HubStackTest, TabMenuIsOffWhileAnyPopupIsOpen) {
    engine::Menu* menu = hub->getBarMenu();
    engine::Layer* p = layer();
    engine::Layer* q = layer();
    hub->addGameLayerChild(p);
    hub->addGameLayerChild(q);
    EXPECT_EQ(p->getParent(), root);
    EXPECT_EQ(p->getZOrder(), 2);
    EXPECT_FALSE(menu->isEnabled());
    hub->removeGameLayerChild(p);
    EXPECT_FALSE(menu->isEnabled());
    hub->removeGameLayerChild(q);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(hub->isClearOnGamelayer());
    menu->setEnabled(false);
    hub->removeAllGameLayerChildren();
    EXPECT_TRUE(menu->isEnabled());
}

TEST_F(HubStackTest, ClearingClosesEveryPopupAndScreen) {
    engine::Layer* a = layer();
    engine::Layer* p = layer();
    hub->addScreenUiChild(a);
    hub->addGameLayerChild(p);
    hub->closeScreenChildrens();
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_TRUE(main->isVisible());
}

TEST_F(HubStackTest, BarsAndTabsAreBuiltForTheOtherScreens) {
    ASSERT_NE(hub->getNoticeBarBg(), nullptr);
    ASSERT_NE(hub->getBarBg(), nullptr);
    const int tags[6] = {100029, 100008, 100013, 100050, 100037, -1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(hub->getTabItem(i)->getTutorialTag(), tags[i]) << i;
    const float slot = hub->getBarBg()->getContentSize().width / 6;
    EXPECT_FLOAT_EQ(hub->getTabItem(2)->getPositionX(),
                    static_cast<float>(static_cast<int>(slot * 2)) + hub->getTabItem(2)->getContentSize().width / 2);
}

}  // namespace
