/*
 * Drives the root layer through its game states and checks what each switch leaves on the stage,
 * in the shared data singletons and on the connection. The fixture starts in the login state, and
 * the rows then switch directly, ask for a build on the next frame, or set the back-to-login flag.
 * Frames are stepped by hand, so a check placed before a step sees what happened inside the call,
 * and one placed after it sees the deferred work. The singletons outlive a single test, so rows
 * put in the values they need before the switch they examine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <string>

#include "Classes/UI/Login/CreateScreen.h"
#include "Classes/UI/Login/LoadScreen.h"
#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoLeaderboardData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnLimitTimeRewardData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/ReturnSevenDaysData.h"
#include "Classes/net/KTServer.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/KeypadDispatcher.h"
#include "engine/UserDefault.h"
#include "framework/TMTCPSocket.h"
#include "framework/platform/TMResource.h"
#include "host/JavaSide.h"
#include "tests/support/TestGameServer.h"
#include "tests/support/TouchHelpers.h"
#include "tests/support/WaitUntil.h"
#include "tests/widgets/KitTest.h"

namespace {

// Starts every row with the root layer in state 0 and one login screen on it. The rows that need
// another state switch to it themselves.
class GameLayerTest : public kt::test::RootLayerTest {
protected:
    void SetUp() override {
        RootLayerTest::SetUp();
        // Only the confirm picture is sized here, because most alert rows tap only that button.
        // The language row also cancels, and adds the cancel picture itself.
        pictures.set("alert_sure.png", {60, 30});
        // A login in an earlier test may leave a tutorial running, whose layer the main game
        // here would show; these rows play with no tutorial.
        TutorialManager::shared()->init();
    }
    // Both finders look at the stage afresh on every call and return plain pointers that own
    // nothing. A state switch takes the old screens away, so ask again after one, or hold a RefPtr
    // where the old object is still compared.
    std::vector<LoadScreen*> loginScreens() const { return onRoot<LoadScreen>(); }
    std::vector<MyAlertView*> alerts() const { return onRoot<MyAlertView>(); }
};

TEST_F(GameLayerTest, InitialisationKeepsTheCommonSheetsAndEntersTheLoginState) {
    for (const char* sheet : {"TP/Common.plist", "TP/Icons01.plist", "TP/Icons02.plist", "TP/Icons03.plist",
                              "TP/Icons04.plist", "TP/MA.plist"}) {
        // A lower bound, since screens may hold uses of the same sheet besides the layer's own.
        EXPECT_GE(TMResource::shared()->getUseCount(sheet), 1) << sheet;
    }
    const std::string device = host::JavaSide::shared()->invoke("GetSystemInfo", "device_id", "");
    // The expected id is built from the same bridge call, so the row holds for whatever id the
    // bridge gives: dev1 becomes android_dev1.
    EXPECT_EQ(root->get_deviceID(), "android_" + device);
    EXPECT_EQ(root->wordTable["LOGIN_GAME"].asString(), "Log in");
    // With 1 a lost connection raises its alert; with 0 the next loss is swallowed and the value
    // goes back to 1.
    EXPECT_EQ(root->get_isShowDisAlert(), 1);
    EXPECT_TRUE(root->isChannelLogin);
    EXPECT_TRUE(root->accountName.empty());
    EXPECT_TRUE(root->onlineConfig.isNull());
    EXPECT_EQ(root->getCurLocalization(), 1);
    EXPECT_EQ(root->getGameState(), 0);
    // Stops the row on a wrong count, because the next line reads element 0.
    ASSERT_EQ(loginScreens().size(), 1u);
    EXPECT_EQ(root->getLoadScreen(), loginScreens()[0]);
    EXPECT_TRUE(engine::Director::shared()->getKeypadDispatcher()->isRegistered(root));
    EXPECT_FLOAT_EQ(root->getScreenProportion(), 1.5f);  // the 320 x 480 window
}

TEST_F(GameLayerTest, EnteringStateZeroTwiceLeavesOneLoginScreenAndDisconnectsFirst) {
    kt::test::TestGameServer server;
    ASSERT_GT(server.start(), 0);
    TMTCPSocket::shared()->start(KTServer::shared());
    KTServer::shared()->connect(server.host().c_str(), server.port());
    // Connecting takes several frames, so each turn of the wait steps one and the wait ends after
    // 5 seconds. The row stops if no connection opens, since the disconnect check below would then
    // pass without testing anything.
    ASSERT_TRUE(kt::test::pumpUntil([] { return TMTCPSocket::shared()->getIsConnected(); }, std::chrono::seconds(5),
                                    [this] { stepFrames(1); }));
    engine::RefPtr<LoadScreen> first(root->getLoadScreen());  // held, so a new one cannot reuse its address
    root->setGameState(GameLayer::kStateLogin);
    // No frame is stepped between the switch and this check: the connection must be closed inside
    // setGameState.
    EXPECT_FALSE(TMTCPSocket::shared()->getIsConnected());
    root->setGameState(GameLayer::kStateLogin);
    ASSERT_EQ(loginScreens().size(), 1u);
    EXPECT_NE(loginScreens()[0], first.get());
    EXPECT_EQ(root->getLoadScreen(), loginScreens()[0]);
    // The lost-connection alert the disconnect raised went with the old screens.
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(root->getDisconnectAlert(), nullptr);
    // The socket is shared by the whole run, so it is stopped here and not left running for the
    // next test.
    TMTCPSocket::shared()->stop();
}

TEST_F(GameLayerTest, EnteringStateZeroClearsTheLastLogin) {
    // Each store gets a value that differs from its cleared form, so the checks below can only
    // pass if the switch did the clearing.
    ReturnSevenDaysData::shared()->sevenDaysJson["disPlay"] = 1;
    ReturnCoalitionData::shared()->taskBoard["cdList"].append(5);
    ReturnCoalitionData::shared()->taskBoard["canFresh"] = 2;
    ReturnChatData::shared()->channel(1).append("hello");
    ReturnKeltoFightData::instance()->keltoFightJson["3"]["no_fresh"] = 1;
    ReturnLimitTimeRewardData::shared()->set_activityStatus(true);
    ReturnKeltoLeaderboardData::shared()->playerRankingJson.append(1);
    ReturnKeltoLeaderboardData::shared()->secondRankingJson.append(2);
    ReturnKeltoLeaderboardData::shared()->teamRankingJson.append(3);
    root->set_cover_monsterSlotId(4);
    root->set_cover_psychicsSlotId(5);
    root->set_currentSelectedKeltoSlot(2);

    // The layer is already in state 0, so this also shows that entering the current state again
    // does the full work and is not skipped as no change.
    root->setGameState(GameLayer::kStateLogin);
    EXPECT_TRUE(ReturnSevenDaysData::shared()->sevenDaysJson.empty());
    // An emptied list and a removed one both pass, because indexing a missing member gives a null
    // value, which counts as empty.
    EXPECT_TRUE(ReturnCoalitionData::shared()->taskBoard["cdList"].empty());
    EXPECT_EQ(ReturnCoalitionData::shared()->taskBoard["canFresh"].asInt(), 1) << "one cooldown reset spent";
    // All channels are walked, although only channel 1 was filled.
    for (int c = 0; c < ReturnChatData::kChannelCount; ++c)
        EXPECT_TRUE(ReturnChatData::shared()->getChannel(c).empty());
    EXPECT_TRUE(ReturnKeltoFightData::instance()->keltoFightJson.empty());
    EXPECT_FALSE(ReturnLimitTimeRewardData::shared()->get_activityStatus());
    EXPECT_TRUE(ReturnKeltoLeaderboardData::shared()->playerRankingJson.empty());
    EXPECT_TRUE(ReturnKeltoLeaderboardData::shared()->secondRankingJson.empty());
    EXPECT_EQ(ReturnKeltoLeaderboardData::shared()->teamRankingJson.size(), 1u);  // the team ranking stays
    EXPECT_EQ(root->get_cover_monsterSlotId(), 0);
    EXPECT_EQ(root->get_cover_psychicsSlotId(), 0);
    EXPECT_EQ(root->get_currentSelectedKeltoSlot(), 0);
}

TEST_F(GameLayerTest, OtherStatesBuildTheirScreens) {
    root->setGameState(GameLayer::kStateCreateRole);
    EXPECT_TRUE(loginScreens().empty());
    EXPECT_EQ(onRoot<CreateScreen>().size(), 1u);
    ASSERT_NE(root->getLoadScreen(), nullptr);  // kept while the game goes on
    root->setGameState(GameLayer::kStateMainGame);
    EXPECT_TRUE(onRoot<CreateScreen>().empty());
    ASSERT_EQ(onRoot<ScreenUI>().size(), 1u);
    EXPECT_EQ(onRoot<ScreenUI>()[0], ScreenUI::existing());
    EXPECT_NE(kt::test::findByTutorialTag(root, 100029), nullptr);  // the village tab
    root->setGameState(GameLayer::kStateNone);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    // The children are gone at once, but the hub object is only expected to be gone after a frame
    // has run.
    stepFrames(1);
    EXPECT_EQ(ScreenUI::existing(), nullptr);  // the hub went with the main game
    // A number without a screen is still stored as the state, and the stage stays empty.
    root->setGameState(7);
    EXPECT_EQ(root->getGameState(), 7);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

// Runs each deferred build twice over: once to the end, counting its frames, then again with an
// interruption at each point of that count.
TEST_F(GameLayerTest, ScreensBuiltOnTheNextFrameComeOnceAndNotOverALaterState) {
    struct Case {
        int state;
        std::function<bool()> built;
    };
    // The condition asks for exactly one screen, so a second copy fails just as a missing one
    // does.
    const Case cases[] = {
        {GameLayer::kStateCreateRole, [this] { return onRoot<CreateScreen>().size() == 1; }},
        {GameLayer::kStateMainGame, [this] { return onRoot<ScreenUI>().size() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        root->setGameStateBuiltNextFrame(c.state);
        // The state at once, the old screens gone at once, nothing new until the next frame.
        EXPECT_EQ(root->getGameState(), c.state);
        EXPECT_TRUE(loginScreens().empty());
        EXPECT_EQ(root->getChildrenCount(), 0u);
        EXPECT_TRUE(root->isBuildPending());
        // The main game comes a part a frame, on the stage only once whole.
        int frames = 0;
        // The limit of 8 keeps a build that never ends from hanging the row; the check after the
        // loop then reports it. The count left in frames is the length of a whole build, and the
        // interruption loop below uses it.
        for (; root->isBuildPending() && frames < 8; ++frames) {
            EXPECT_FALSE(c.built()) << "shown before it is whole, frame " << frames;
            stepFrames(1);
        }
        EXPECT_FALSE(root->isBuildPending());
        EXPECT_TRUE(c.built());
        const size_t children = root->getChildrenCount();
        stepFrames(2);
        EXPECT_EQ(root->getChildrenCount(), children);  // built once

        // A state set before the first frame, or between the parts, drops the build and
        // what it had made off the stage.
        for (int partsBuilt = 0; partsBuilt < frames; ++partsBuilt) {
            // With a build of 3 frames the values are 0, 1 and 2: interrupted before its first
            // frame, after one part and after two.
            SCOPED_TRACE(partsBuilt);
            root->setGameStateBuiltNextFrame(c.state);
            stepFrames(partsBuilt);
            // This also returns the layer to the login state, from which the next pass and the
            // next case start.
            root->setGameState(GameLayer::kStateLogin);
            // Checked before any frame runs: a half-built hub that never reached the stage must go
            // within the switch itself.
            EXPECT_EQ(ScreenUI::existing(), nullptr);
            // One frame more than a whole build takes, so a build that had survived the switch
            // would have shown its screen by now.
            stepFrames(frames + 1);
            EXPECT_EQ(root->getGameState(), GameLayer::kStateLogin);
            EXPECT_FALSE(root->isBuildPending());
            EXPECT_EQ(loginScreens().size(), 1u);
            EXPECT_TRUE(onRoot<CreateScreen>().empty());
            EXPECT_TRUE(onRoot<ScreenUI>().empty());
            EXPECT_EQ(ScreenUI::existing(), nullptr);
        }
    }
}

// Sets the back-to-login flag from a timer, as the channel callbacks do from their handlers.
struct Asker : engine::Node {
    // Read right after the flag is set, inside the same handler, to show that setting it switches
    // nothing yet.
    LoadScreen* seenAfterAsking = nullptr;
    int asks = 1;
    void ask(float) {
        for (int i = 0; i < asks; ++i) GameLayer::instance()->needBackToLogin = true;
        seenAfterAsking = GameLayer::instance()->getLoadScreen();
    }
};

TEST_F(GameLayerTest, BackToLoginActsAfterTheFrameThatAskedForIt) {
    root->setGameState(GameLayer::kStateMainGame);
    // Setting a layer makes the tutorial count as running, so the isRunning check further down
    // shows that the return ended it.
    auto* tutorialLayer = engine::Layer::create();
    TutorialManager::shared()->setTutLayer(tutorialLayer);
    engine::RefPtr<LoadScreen> before(root->getLoadScreen());
    auto* asker = new Asker();
    asker->asks = 2;  // two requests before one frame make one return
    // Added beside the root and not under it, because the switch empties the root's children and
    // the asker is read afterwards. Once it is a child, release gives up the reference from new
    // and the parent keeps the node alive.
    root->getParent()->addChild(asker);
    asker->release();
    asker->scheduleOnce(engine::selector(&Asker::ask), 0.f);
    stepFrames(1);
    // The handler finished with the old state; the frame's drawing then switched.
    EXPECT_EQ(asker->seenAfterAsking, before.get());
    // The flag is taken back when it is acted on; left set, it would rebuild the login screen on
    // each later frame.
    EXPECT_FALSE(root->needBackToLogin);
    EXPECT_EQ(root->getGameState(), 0);
    ASSERT_EQ(loginScreens().size(), 1u);
    engine::RefPtr<LoadScreen> after(loginScreens()[0]);
    EXPECT_NE(after.get(), before.get());
    // No connection was open: the suppression lapses, so a later loss still alerts.
    EXPECT_EQ(root->get_isShowDisAlert(), 1);
    EXPECT_EQ(root->getDisconnectAlert(), nullptr);
    EXPECT_FALSE(TutorialManager::shared()->isRunning());
    stepFrames(3);
    EXPECT_EQ(loginScreens()[0], after.get());  // once only

    // Asked for while already on the login screen: rebuilt once.
    root->needBackToLogin = true;
    // Still the old screen, since no frame has run since the flag was set.
    EXPECT_EQ(loginScreens()[0], after.get());
    stepFrames(1);
    ASSERT_EQ(loginScreens().size(), 1u);
    EXPECT_NE(loginScreens()[0], after.get());
}

TEST_F(GameLayerTest, OneDisconnectAlertAtATime) {
    root->setGameState(GameLayer::kStateMainGame);
    root->disConnectAlert();
    // The first alert is still open, so this second call must add nothing.
    root->disConnectAlert();
    auto shown = alerts();
    ASSERT_EQ(shown.size(), 1u);
    MyAlertView* a = shown[0];
    EXPECT_EQ(root->getDisconnectAlert(), a);
    EXPECT_EQ(a->alertTag, "title");
    EXPECT_EQ(a->getMessages(), std::vector<std::string>{"Connection lost"});
    EXPECT_TRUE(a->getConfirmButton()->isVisible());
    EXPECT_FALSE(a->getCancelButton()->isVisible());
    // Its button returns to the login screen.
    kt::test::tapNode(a->getConfirmButton());
    EXPECT_EQ(root->getGameState(), 0);
    EXPECT_EQ(loginScreens().size(), 1u);
    // The stored pointer has to be cleared with the alert, because an alert still on record blocks
    // the next one.
    EXPECT_EQ(root->getDisconnectAlert(), nullptr);
    // The next lost connection opens a new one.
    root->disConnectAlert();
    EXPECT_EQ(alerts().size(), 1u);
}

TEST_F(GameLayerTest, DisconnectAlertOnTheLoginScreenOnlyForgetsItself) {
    LoadScreen* screen = root->getLoadScreen();
    root->disConnectAlert();
    MyAlertView* a = root->getDisconnectAlert();
    ASSERT_NE(a, nullptr);
    kt::test::tapNode(a->getConfirmButton());
    // The same screen as before the tap: in the login state the button does not build a new one.
    EXPECT_EQ(root->getLoadScreen(), screen);
    EXPECT_EQ(root->getDisconnectAlert(), nullptr);
    // The record of the alert is dropped with the tap, while the alert itself gets two frames to
    // leave the stage.
    stepFrames(2);
    EXPECT_TRUE(alerts().empty());
}

TEST_F(GameLayerTest, FlagZeroSuppressesExactlyOneDisconnectAlert) {
    root->set_isShowDisAlert(0);
    // This loss uses up the suppression: no alert appears and the flag returns to 1, so the second
    // loss below alerts.
    KTServer::shared()->onDisconnected();
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(root->get_isShowDisAlert(), 1);
    KTServer::shared()->onDisconnected();
    EXPECT_EQ(alerts().size(), 1u);
}

TEST_F(GameLayerTest, LostConnectionDuringTheTutorialGoesStraightToTheLoginScreen) {
    root->setGameState(GameLayer::kStateMainGame);
    auto* tutorialLayer = engine::Layer::create();
    root->addChild(tutorialLayer, 10000);
    TutorialManager::shared()->setTutLayer(tutorialLayer);
    // The call switches the state itself, without an alert or a frame in between, and the tutorial
    // layer leaves with the old stage.
    root->disConnectAlert();
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(root->getGameState(), 0);
    EXPECT_EQ(loginScreens().size(), 1u);
}

class UserIdTest : public GameLayerTest, public ::testing::WithParamInterface<int> {};
// The same id is written twice, so the stored form may not depend on what was there before.
TEST_P(UserIdTest, RoundTrips) {
    root->setUserID(GetParam());
    EXPECT_EQ(root->getUserID(), GetParam());
    root->setUserID(GetParam());
    EXPECT_EQ(root->getUserID(), GetParam());
}
// Covers zero, negative ids and both ends of the int range.
INSTANTIATE_TEST_SUITE_P(Table, UserIdTest, ::testing::Values(0, -1, 4242, INT_MAX, INT_MIN, -3124572));

TEST_F(GameLayerTest, AskingForTheCurrentLanguageOnlyShowsAToast) {
    // Language 1 is the current one, so nothing needs confirming.
    root->setCurLocalization(1);
    EXPECT_TRUE(alerts().empty());
    auto toasts = onRoot<MyMessageNotice>();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]->getTextLabel()->getString(), "Already in This Language!");
}

TEST_F(GameLayerTest, LanguageAlertNamesTheLanguageAndConfirmingSavesItAndEnds) {
    pictures.set("alert_cancel.png", {60, 30});
    // The second label holds a %s on purpose: it must come out unchanged in the question, so the
    // label is inserted as text and never used as a format itself.
    ASSERT_TRUE(root->loadOnLineConfigs(R"({"languages": {"1": {"label": "One"}, "2": {"label": "Deux %s"}}})"));
    root->setCurLocalization(2);
    auto shown = alerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->alertTag, "changeLanguage");
    EXPECT_EQ(shown[0]->getMessages()[0], "Are you sure to switch the language to Deux %s");
    // Cancelling changes nothing.
    kt::test::tapNode(shown[0]->getCancelButton());
    EXPECT_EQ(engine::UserDefault::shared()->getIntegerForKey("curLocalization", 1), 1);
    EXPECT_FALSE(engine::Director::shared()->hasEnded());

    root->setCurLocalization(2);
    // The cancelled alert may still be on the stage, as no frame has run since, so the newest one
    // is taken from the end of the list.
    MyAlertView* again = alerts().back();
    kt::test::tapNode(again->getConfirmButton());
    // Reading the file again drops the values in memory, so the 2 below must have reached the
    // disk.
    engine::UserDefault::shared()->reload();
    EXPECT_EQ(engine::UserDefault::shared()->getIntegerForKey("curLocalization", 1), 2);  // flushed
    EXPECT_TRUE(engine::Director::shared()->hasEnded());
    EXPECT_EQ(root->getCurLocalization(), 1);  // the new language applies at the next start
}

TEST_F(GameLayerTest, OnlineConfigurationThatDoesNotParseIsNull) {
    EXPECT_TRUE(root->loadOnLineConfigs(R"({"curVersion": "1.2.0"})"));
    EXPECT_EQ(root->onlineConfig["curVersion"].asString(), "1.2.0");
    // A failed parse also throws away the configuration loaded before it: 1.2.0 does not survive.
    EXPECT_FALSE(root->loadOnLineConfigs("{not json"));
    EXPECT_TRUE(root->onlineConfig.isNull());
}

TEST_F(GameLayerTest, BackKeyAsksTheAndroidSideToQuit) {
    // Calls made during the set-up are dropped, so the counts below start from zero.
    host::JavaSide::shared()->clearCalls();
    engine::Director::shared()->getKeypadDispatcher()->dispatchBackKey();
    EXPECT_EQ(host::JavaSide::shared()->callsOf("PlatformQuitGame").size(), 1u);
    engine::Director::shared()->getKeypadDispatcher()->dispatchMenuKey();
    // Still one call in total: the menu key sends nothing to the Android side.
    EXPECT_EQ(host::JavaSide::shared()->calls().size(), 1u);
}

TEST_F(GameLayerTest, TimeOfDayGoesToTheCoverHour) {
    clock->setWallMillis(1'700'000'000'123LL);  // 22:13:20.123 UTC
    // The clock's milliseconds divided by ten: 1700000000123 / 10 = 170000000012.3.
    EXPECT_DOUBLE_EQ(root->currentTimeInMS(), 170000000012.3);
    // Hours plus minutes as a fraction, 22 + 13/60, about 22.217. The 20 seconds are left out;
    // they would add about 0.006, which this comparison would reject.
    EXPECT_FLOAT_EQ(root->get_cover_hour(), 22.f + 13.f / 60.f);
}

}  // namespace
