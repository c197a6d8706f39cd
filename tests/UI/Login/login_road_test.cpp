// The login road over loopback: the embedded services answer, the screens are driven
// through the touch dispatcher, and what reached the game server is checked byte by byte.
#include <gtest/gtest.h>

#include "Classes/UI/Login/VillageMapForLogin.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "framework/platform/TMResource.h"
#include "host/services/Wire.h"
#include "tests/UI/Login/LoginRoadTest.h"

namespace {

using kt::services::encodeGameFrame;
using kt::services::Fault;
using kt::services::hexDump;
using kt::services::Wire;
using kt::test::LoginRoadTest;
using kt::test::tapNode;

// Goes into the expected "ul" frame, whose bytes are compared whole, so it has to equal the
// version the client puts into its own frames.
constexpr int32_t kProtocolVersion = 1002003;

// For the short records the tests put into the embedded world. The text has to be valid JSON, as
// the parser's verdict is not handed on and the caller gets just the value.
Json::Value parseJson(const char* text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

// Walks the whole road in order: configuration, login, role creation, main game, first heartbeat.
// Each pump() steps the game until its condition holds or its wait runs out, and ASSERT ends the
// test there, because the later steps build on the earlier ones.
TEST_F(LoginRoadTest, ANewPlayerGoesFromTheLoginScreenToRoleCreationAndIntoTheMainGame) {
    startRoad();
    ASSERT_TRUE(pump([this] { return root->onlineConfig.isObject(); }));
    EXPECT_EQ(TMPlatform::shared()->getPlatformDelegate(), screen());
    enter();
    // The state comes with the answer, the screen on the frame after it.
    ASSERT_TRUE(pump([this] { return root->getGameState() == GameLayer::kStateCreateRole && createScreen(); }));

    const auto ul = framesOf("ul");
    // Exactly one frame, so a login that is sent twice fails even when both copies are right.
    ASSERT_EQ(ul.size(), 1u);
    // Two zero integers, the account and the device name, in the order they are sent. The last
    // argument is the token, still 0 because no login has been answered yet.
    const auto expected =
        encodeGameFrame("ul", Wire().i32(0).i32(0).str("ANDQX_12345").str("android_dev1").bytes, kProtocolVersion, 0);
    // The received frame is encoded again from its own fields. One comparison then covers code,
    // payload, version, token and reserved field, and a failure can print both sides as bytes.
    const auto sent = encodeGameFrame(ul[0].code, ul[0].payload, ul[0].version, ul[0].token, ul[0].reserved);
    EXPECT_EQ(sent, expected) << hexDump(sent, 128) << "\nexpected " << hexDump(expected, 128);
    // The default given here and in the next line is the opposite of what is expected, so a key
    // that was never written fails the check.
    EXPECT_TRUE(engine::UserDefault::shared()->getBoolForKey("AGREEMENT", false));
    EXPECT_EQ(engine::UserDefault::shared()->getStringForKey("LAST_SELECTED_SERVER", ""), "s1");

    CreateScreen* create = createScreen();
    // Has to be an ASSERT: the next lines use the pointer.
    ASSERT_NE(create, nullptr);
    // The name is put straight into the box, while the start button is tapped through the
    // dispatcher, as a player's touch would be.
    create->getNameBox()->setText("ab12");
    tapNode(create->getStartButton());
    ASSERT_TRUE(pump([this] { return root->getGameState() == GameLayer::kStateMainGame; }));
    const auto ui = framesOf("ui");
    ASSERT_EQ(ui.size(), 1u);
    // The payload starts with 4242, the user id the login gave, and ends with the name typed
    // above. The length is compared too, so an extra field at the end fails.
    EXPECT_EQ(ui[0].payload, Wire().i32(4242).i32(10001).str("ab12").bytes) << hexDump(ui[0].payload);
    EXPECT_TRUE(KTServer::shared()->isHeartBeatOn());
    // The heartbeat goes out every 30 s of game time: 1,800 frames, which a loaded machine
    // may take longer over than the usual wait.
    ASSERT_TRUE(pump([this] { return !framesOf("hb").empty(); }, 60));
    // The screen is off the scene but still the channel's delegate.
    EXPECT_EQ(screen()->getParent(), nullptr);
    // Channel callbacks still need a receiver in the main game, so leaving the scene must not take
    // the delegate away.
    EXPECT_EQ(TMPlatform::shared()->getPlatformDelegate(), screen());
}

TEST_F(LoginRoadTest, APlayerWithARoleGoesStraightToTheMainGame) {
    // The embedded services answer from this world, so the role has to be there before the login
    // is sent.
    services.world().player.hasRole = true;
    services.world().player.name = "Kel";
    startRoad();
    enter();
    ASSERT_TRUE(pump([this] { return root->getGameState() == GameLayer::kStateMainGame; }));
    // Checked together with the absence of a "ui" frame below: role creation was neither left open
    // nor passed through on the way.
    EXPECT_EQ(createScreen(), nullptr);
    EXPECT_EQ(root->getUserID(), 4242);
    EXPECT_TRUE(framesOf("ui").empty());
}

// The tutorial's progress the server keeps: a role above level 3 has the first phase behind
// it and resumes at the second phase's first step, which opens above level 3; a role of
// level 3 starts where a new role does.
struct ProgressCase {
    // The role's level in the embedded world before the login, the only input of a case.
    int level;
    // Read back from the embedded world after the login, so it is what the server holds and not
    // what the client believes.
    int progress;
    // The client's own step. It is compared only when progress is not 0, so in the rows of a new
    // role its value is never read.
    int step;
};

class TutorialProgressAtLogin : public LoginRoadTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(TutorialProgressAtLogin, FollowsTheRolesLevel) {
    services.world().player.hasRole = true;
    services.world().player.name = "Kel";
    services.world().player.level = GetParam().level;
    // Starts from a step that is neither 0 nor 42. A client that kept its old step would still be
    // at 5, so the 42 can only come from the login.
    TutorialManager::shared()->setTutStateForTests(5);
    startRoad();
    enter();
    ASSERT_TRUE(pump([this] { return root->getGameState() == GameLayer::kStateMainGame; }));
    EXPECT_EQ(services.world().player.tutorialProgress, GetParam().progress);
    // A new role's tutorial runs from step 0 on; the second phase has no steps in the run's
    // table, so nothing runs there and the step stays.
    if (GetParam().progress == 0) return;
    // A role of level 4 arrives here with progress 36, and its step has gone from 5 to 42.
    EXPECT_EQ(TutorialManager::shared()->getTutState(), GetParam().step);
    EXPECT_FALSE(TutorialManager::shared()->isRunning());
}

// Levels 3 and 4 stand on the two sides of the border, where a comparison that is off by one would
// show. Levels 1 and 31 lie well away from it.
INSTANTIATE_TEST_SUITE_P(Levels, TutorialProgressAtLogin,
                         ::testing::Values(ProgressCase{1, 0, 0}, ProgressCase{3, 0, 0}, ProgressCase{4, 36, 42},
                                           ProgressCase{31, 36, 42}));

// A later login (after a lost reply) loads the record whole: the embedded login answer
// carries what the server's answers keep, and leaves out what the bag sold.
TEST_F(LoginRoadTest, TheLoginAnswerCarriesWhatTheServerKeeps) {
    // A reference, so the changes below reach the world the services answer from. They all have to
    // be made before enter(), since the login answer is built from them.
    kt::services::World& world = services.world();
    world.player.hasRole = true;
    world.player.name = "Kel";
    world.player.gold = 1520;
    world.player.silver = 4321;
    world.player.level = 3;
    // Comes back as propsListJson "9001" with a props_count of 2.
    world.feature("items")["bag"]["9001"] = parseJson(R"({"index": 47001, "count": 2})");
    // Energy and stamina are kept with the items on the server's side, but the client reads them
    // from the player record: 40 and 7 in the getters below.
    world.feature("items")["energy"] = 40;
    world.feature("items")["stamina"] = 7;
    // The stones have no entry of their own in the answer. They arrive as the item 9502, whose
    // props_count is then 3.
    world.feature("gems")["stones"] = 3;
    // The gem's "item" names the piece it sits in and comes back as gem_itemid 8001.
    world.feature("gems")["gems"]["8201"] = parseJson(R"({"index": 43102, "item": 8001, "pos": 1})");
    // The inner key becomes the end of the field's name and the value its content: "0" with 2
    // arrives as card_pos0 = 2. The piece's "at" below works the same way and gives props_pos0 =
    // 1.
    world.feature("squads")["cards"]["7002"]["0"] = 2;
    world.feature("squads")["pieces"]["8001"] =
        parseJson(R"({"type": 0, "index": 40101, "at": {"0": 1}, "slots": [0, 1, 2]})");
    // Marks 9601 as sold. The check at the end wants the entry missing altogether, not present
    // with a count of 0.
    world.feature("bag")["gone"]["9601"] = true;
    // The record's keys "6" and "7" come back as getvip_level() 1 and getrmb_recharged() 30.
    world.feature("record")["6"] = 1;
    world.feature("record")["7"] = 30;
    startRoad();
    enter();
    ASSERT_TRUE(pump([this] { return root->getGameState() == GameLayer::kStateMainGame; }));
    const ReturnBaseData* record = ReturnBaseData::instance();
    EXPECT_EQ(record->getGold(), 1520);
    EXPECT_EQ(record->getSilver(), 4321);
    EXPECT_EQ(record->getLevel(), 3);
    EXPECT_EQ(record->getvip_level(), 1);
    EXPECT_EQ(record->getrmb_recharged(), 30);
    EXPECT_EQ(record->getEnergy(), 40);
    EXPECT_EQ(record->getStamina(), 7);
    // Read through a const reference, so a missing key gives a null value and adds nothing to the
    // document. Null reads as 0, and none of the numbers expected below is 0, so a missing entry
    // fails its check.
    const Json::Value& doc = record->getBaseDataJson();
    EXPECT_EQ(doc["propsListJson"]["9001"]["props_count"].asInt(), 2);
    EXPECT_EQ(doc["propsListJson"]["9502"]["props_count"].asInt(), 3);
    EXPECT_EQ(doc["propsListJson"]["8001"]["props_pos0"].asInt(), 1);
    EXPECT_EQ(doc["cardListJson"]["7002"]["card_pos0"].asInt(), 2);
    // A seated card keeps the skills the squad answers gave it: a hero without them has no
    // skill on its detail screen.
    EXPECT_EQ(doc["cardListJson"]["7002"]["skill0"].asInt(), 7101);
    EXPECT_EQ(doc["cardListJson"]["7002"]["skill1"].asInt(), 7102);
    EXPECT_EQ(doc["gemListJson"]["8201"]["gem_itemid"].asInt(), 8001);
    EXPECT_FALSE(doc["gemListJson"].isMember("9601"));
}

TEST_F(LoginRoadTest, ADestroyedLoginScreenIsNoLongerTheChannelDelegate) {
    startRoad();
    // The first screen has to be the delegate before it is destroyed. Otherwise the null check
    // below would also hold for a screen that never registered.
    ASSERT_TRUE(pump([this] { return TMPlatform::shared()->getPlatformDelegate() == screen(); }));
    root->setGameState(GameLayer::kStateLogin);  // destroys the first screen
    // Until the new screen has its configuration, a channel callback finds no delegate.
    EXPECT_EQ(TMPlatform::shared()->getPlatformDelegate(), nullptr);
    // screen() is asked again on each frame, so this waits for the new screen and not for the
    // destroyed one.
    ASSERT_TRUE(pump([this] { return TMPlatform::shared()->getPlatformDelegate() == screen(); }));
}

TEST_F(LoginRoadTest, AReplacedLoginScreenIgnoresTheAnswersItStillGets) {
    startRoad();
    // Without this reference the state change below could free the screen, and the two calls on it
    // would reach a dead object.
    engine::RefPtr<LoadScreen> old(screen());  // as a pending request holds it
    root->setGameState(GameLayer::kStateLogin);
    // A configuration that can be read, delivered as a success. If the old screen does nothing
    // with it, that is because it was replaced and not because the answer was bad.
    const std::string config = R"({"curVersion": "1.2.0", "5-7-status": "test"})";
    old->onGetServerConfigs(TMHttpStatusSuccess, config.c_str(), config.size(), nullptr);
    old->onUpdateServerList(TMServerManager::kFailed);
    // Either no delegate or the new screen is fine here. Only the old screen must not have put
    // itself back.
    EXPECT_NE(TMPlatform::shared()->getPlatformDelegate(), old.get());
    EXPECT_EQ(alert("serverList"), nullptr);
}

// ---- failures -------------------------------------------------------------------------------

struct AlertCase {
    const char* name;
    Fault fault;
    // The tag by which alert() finds the question this failure opens.
    const char* tag;
    // False for the configuration failures, where the only way on is to try again.
    bool hasCancel;
};

// Runs the cases inside one test, each on a road of its own, and expects exactly one alert with
// the right buttons and no server list behind it.
TEST_F(LoginRoadTest, EachServiceFailureOpensItsAlert) {
    const AlertCase cases[] = {
        {"configuration 500", Fault::ConfigStatus, "getOnlineConfigFailed", false},
        {"configuration not JSON", Fault::ConfigNotJson, "getOnlineConfigFailed", false},
        {"version too low", Fault::VersionTooLow, "forceUpdate", true},
        {"resource check", Fault::ResourceCheck, "restart", true},
        {"server list 500", Fault::ServerList, "serverList", true},
        {"server list empty", Fault::ServerListEmpty, "serverList", true},
    };
    for (const AlertCase& c : cases) {
        SCOPED_TRACE(c.name);
        startRoad(c.fault);
        // The server list is asked for only after the resource question is answered, so these two
        // faults show up one step later than the others.
        if (c.fault == Fault::ServerList || c.fault == Fault::ServerListEmpty) {
            ASSERT_TRUE(waitAlert("updateResource"));
            press(alert("updateResource"), true);
        }
        ASSERT_TRUE(waitAlert(c.tag));
        MyMenuItemSprite* cancel = alert(c.tag)->getCancelButton();
        // A cancel button that was never made counts the same as a hidden one: the null test comes
        // first and gives false.
        EXPECT_EQ(cancel && cancel->isVisible(), c.hasCancel);
        // The resource question pressed above must be gone by now, and one failure must not open
        // its alert twice.
        EXPECT_EQ(openAlerts().size(), 1u);
        EXPECT_EQ(screen()->getServerListLayer(), nullptr);
        // Gives the next case a fresh fixture, so no alert, fault or recorded frame is carried
        // over. The order keeps the pairs even: the framework's own TearDown() after the last case
        // finds a fixture that is set up.
        TearDown();
        SetUp();
    }
}

// The village stands behind the screen within two frames of the configuration's answer,
// whether it came or failed, never without its buildings, and stays the one village while
// frames go by and the player retries.
TEST_F(LoginRoadTest, TheBackdropComesOnceWhateverTheConfigurationsAnswer) {
    struct Case {
        const char* name;
        Fault fault;
    };
    const Case cases[] = {{"configuration read", Fault::None}, {"configuration 500", Fault::ConfigStatus}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startRoad(c.fault);
        // Counts anew on each call, starting from whatever screen is up at that moment.
        auto villages = [this] { return kt::test::findAll<VillageMapForLogin>(screen()).size(); };
        // Answered: the screen is the channel's delegate, or the retry question is open.
        ASSERT_TRUE(pump(
            [&] { return TMPlatform::shared()->getPlatformDelegate() == screen() || alert("getOnlineConfigFailed"); }));
        // The village may still be missing on the first of the two frames, and the inner loop then
        // checks nothing. Once it is there it needs its full number of buildings on that same
        // frame.
        for (int frame = 0; frame < 2; ++frame) {
            stepFrames(1);
            for (VillageMapForLogin* v : kt::test::findAll<VillageMapForLogin>(screen()))
                EXPECT_EQ(v->getBuilds().size(), static_cast<size_t>(VillageMapForLogin::kBuildings));
        }
        EXPECT_EQ(villages(), 1u);
        // Lets twice the bound go by, so that anything timed by kBackdropLatest has had its turn
        // and a second village would be counted.
        stepSeconds(2 * LoadScreen::kBackdropLatest);
        EXPECT_EQ(villages(), 1u);
        // Only the failed case has a retry question to press.
        if (c.fault != Fault::None) {
            // The retried configuration comes in front of the same village.
            services.setFault(Fault::None);
            press(alert("getOnlineConfigFailed"), true);
            ASSERT_TRUE(pump([this] { return TMPlatform::shared()->getPlatformDelegate() == screen(); }));
            stepSeconds(2 * LoadScreen::kBackdropLatest);
            EXPECT_EQ(villages(), 1u);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(LoginRoadTest, ARetriedConfigurationGoesOnOnceItArrives) {
    startRoad(Fault::ConfigStatus);
    ASSERT_TRUE(waitAlert("getOnlineConfigFailed"));
    // The fault has to be lifted before the button is pressed, because the press sends the new
    // request.
    services.setFault(Fault::None);
    press(alert("getOnlineConfigFailed"), true);
    ASSERT_TRUE(waitAlert("updateResource"));
    EXPECT_TRUE(root->onlineConfig.isObject());
}

TEST_F(LoginRoadTest, AForcedUpdateOpensTheDownloadAddressAndStaysPut) {
    startRoad(Fault::VersionTooLow);
    ASSERT_TRUE(waitAlert("forceUpdate"));
    // Drops the calls made on the way here, so the count below holds only what the press caused.
    host::JavaSide::shared()->clearCalls();
    press(alert("forceUpdate"), true);
    const auto opened = host::JavaSide::shared()->callsOf("OpenUrl");
    ASSERT_EQ(opened.size(), 1u);
    // The address is built from the running service, whose port may differ from run to run.
    EXPECT_EQ(opened[0].argument, services.web().url("/download"));
    // Gives a change of screen or an exit a few frames to happen before the next two checks rule
    // it out.
    stepFrames(5);
    EXPECT_NE(screen()->getProgressBar(), nullptr);
    EXPECT_FALSE(engine::Director::shared()->hasEnded());
}

TEST_F(LoginRoadTest, AFailedResourceCheckIsRetriedByItsConfirmButton) {
    startRoad(Fault::ResourceCheck);
    ASSERT_TRUE(waitAlert("restart"));
    services.setFault(Fault::None);
    press(alert("restart"), true);
    ASSERT_TRUE(waitAlert("updateResource"));
    press(alert("updateResource"), true);
    ASSERT_TRUE(pump([this] { return screen()->getServerListLayer() != nullptr; }));
    // The version comes with the answer to the retried check, so this shows that the second answer
    // was really used.
    EXPECT_EQ(TMResource::shared()->getRemoteVersion(), 5);
}

TEST_F(LoginRoadTest, TheServerListShowsItsSceneFileAsLastWrittenIntoTheCache) {
    startRoad();
    ASSERT_TRUE(waitAlert("updateResource"));
    press(alert("updateResource"), true);
    ASSERT_TRUE(pump([this] { return screen()->getServerListLayer() != nullptr; }));
    // Two passes, because the second shows that the first replaced file is not served again from
    // memory.
    for (const char* mark : {"the first replaced list", "the second replaced list"}) {
        SCOPED_TRACE(mark);
        // The text must not be there before the file is written, or finding it later would say
        // nothing about the file.
        EXPECT_EQ(kt::test::findByText(screen()->getServerListLayer(), mark), nullptr);
        // As a download writes it: into the cache directory, searched before the shipped files.
        const std::string path = TMResource::shared()->getCacheFilePath("ccb/xf.ccbi");
        // The directory has to exist before the file can be written. On the second pass it already
        // does, and the call still has to report success.
        ASSERT_TRUE(engine::FileUtils::createDirectory(TMResource::shared()->getCacheFilePath("ccb")));
        ASSERT_TRUE(engine::FileUtils::writeFileAtomic(
            path, std::string(R"({"root": {"type": "Layer", "children": [{"type": "LabelTTF", "text": ")") + mark +
                      R"("}]}})"));
        // Builds the list again from the file. The layer is fetched anew after it, since a pointer
        // taken earlier could belong to the old list.
        screen()->showServerList();
        ASSERT_NE(screen()->getServerListLayer(), nullptr);
        EXPECT_NE(kt::test::findByText(screen()->getServerListLayer(), mark), nullptr);
    }
}

TEST_F(LoginRoadTest, AFailedChannelLoginMakesANewLoginScreenOnTheNextFrame) {
    channelAnswer = "fail";
    startRoad();
    LoadScreen* first = screen();
    // Keeps the first screen alive until the end. If it were freed, the new one could be given the
    // same address and the comparison below would take them for one screen.
    engine::RefPtr<LoadScreen> held(first);
    ASSERT_TRUE(waitAlert("updateResource"));
    press(alert("updateResource"), true);
    ASSERT_TRUE(pump([&] { return screen() != first; }));
    EXPECT_EQ(root->getGameState(), GameLayer::kStateLogin);
}

TEST_F(LoginRoadTest, ACancelledChannelLoginAsksTheChannelAgain) {
    channelAnswer = "cancel";
    startRoad();
    ASSERT_TRUE(waitAlert("updateResource"));
    press(alert("updateResource"), true);
    // One call for the first try and at least two more after cancelled answers, so the channel is
    // asked again each time and not just once.
    ASSERT_TRUE(pump([] { return host::JavaSide::shared()->callsOf("PlatformLogin").size() >= 3; }));
    EXPECT_EQ(screen()->getServerListLayer(), nullptr);
}

struct RefusalCase {
    // The status the game server puts into its answer to "ul".
    int32_t status;
    const char* text;  // the notice's text; empty: no notice
    const char* tag;   // the alert instead, when not empty
};

TEST_F(LoginRoadTest, ARefusedLoginShowsItsNoticeAndDisconnectsWithoutTheLostConnectionAlert) {
    const RefusalCase cases[] = {
        {17, "The login was refused (17).", ""}, {2, "Wrong account or password.", ""},
        {3, "Wrong account or password.", ""},   {4, "That account name is not valid.", ""},
        {555, "This account is locked.", ""},    {9, "", "forceUpdate"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.status);
        startRoad();
        // Has to come after startRoad() and before enter(), which sends the "ul" this status
        // answers.
        services.game().replyTo("ul", c.status);
        enter();
        ASSERT_TRUE(pump([this] { return !openAlerts().empty(); }));
        // A lost-connection alert could follow the disconnect a little later. These frames give it
        // time to appear, so that the count of one means something.
        stepFrames(3);
        ASSERT_EQ(openAlerts().size(), 1u);
        MyAlertView* shown = openAlerts()[0];
        // Looks at the first character only: an empty tag ends at once and selects the notice. Of
        // the cases here, only status 9 has a tag.
        if (*c.tag) {
            EXPECT_EQ(shown->alertTag, c.tag);
        } else {
            EXPECT_EQ(shown->getTag(), LoadScreen::kNoticeTag);
            EXPECT_EQ(shown->getMessages().front(), c.text);
        }
        EXPECT_EQ(root->getDisconnectAlert(), nullptr);
        // The client has closed the connection itself, which is why the missing lost-connection
        // alert above is checked together with it.
        EXPECT_FALSE(TMTCPSocket::shared()->getIsConnected());
        EXPECT_EQ(root->getGameState(), GameLayer::kStateLogin);
        TearDown();
        SetUp();
    }
}

TEST_F(LoginRoadTest, ALostConnectionTriesThreeReconnectsThenShowsTheLostConnectionAlert) {
    // Has to exist before the road starts, so that no reconnect line is logged without being
    // caught.
    engine::LogCapture log;
    startRoad(Fault::ConnectionLost);
    enter();
    // Waits longer than usual, since the three attempts have to run out before the alert opens.
    ASSERT_TRUE(pump([this] { return root->getDisconnectAlert() != nullptr; }, 30));
    EXPECT_EQ(root->getDisconnectAlert()->getMessages().front(), "The connection to the server was lost.");
    for (int attempt = 1; attempt <= 3; ++attempt)
        EXPECT_TRUE(log.containsSubstring("reconnect attempt " + std::to_string(attempt) + " of 3")) << attempt;
    // The alert is already open here, so a fourth attempt made before it would be in the log.
    EXPECT_FALSE(log.containsSubstring("reconnect attempt 4"));
}

TEST_F(LoginRoadTest, ALoginWithoutAnswerEndsInTheTimeOutAlert) {
    startRoad(Fault::Silence);
    enter();
    // Searches all open alerts for the text, since the wanted one need not be the first. Until it
    // is found the answer is false and pump() goes on.
    ASSERT_TRUE(pump(
        [this] {
            for (MyAlertView* a : openAlerts())
                if (a->getMessages().front() == "The server does not answer. Please retry.") return true;
            return false;
        },
        30));
}

// ---- the loading bar ------------------------------------------------------------------------

TEST_F(LoginRoadTest, TheLoadingBarShowsThePercentageAboveTheBar) {
    startRoad();
    LoadScreen* s = screen();
    struct Case {
        // Unsigned, as in the last case: 52,428,800 x 100 is 5,242,880,000, above the 32-bit limit
        // of 4,294,967,295. A wrapped product would be 947,912,704 and show 18% in place of 100%.
        unsigned progress, maximum;
        const char* text;
        float x;
    };
    // The positions fit x = 86 + 1.49 x percentage: 37 gives 86 + 55.13 = 141.13, and 100 gives 86
    // + 149 = 235. A total of 0 counts as finished, so it shows 100% and nothing is divided by
    // zero.
    const Case cases[] = {
        {37, 100, "37%", 141.13f},
        {0, 0, "100%", 235.f},
        {100, 100, "100%", 235.f},
        // 50 MB: progress x 100 would wrap in 32 bits.
        {50u * 1024 * 1024, 50u * 1024 * 1024, "100%", 235.f},
    };
    for (const Case& c : cases) {
        s->_setProgress(c.progress, c.maximum);
        EXPECT_EQ(s->getPercentLabel()->getString(), c.text) << c.progress << "/" << c.maximum;
        EXPECT_NEAR(s->getPercentLabel()->getPositionX(), c.x, 0.01f) << c.progress << "/" << c.maximum;
        EXPECT_TRUE(s->getPercentLabel()->isVisible());
    }
    // A progress report above its total shows the full bar.
    s->onUpdateResourceProgress(150, 100);
    // 150 of 100 is cut to the total for the text, the position and the bar alike. Without the
    // limit the label would run past its place at 235.
    EXPECT_EQ(s->getPercentLabel()->getString(), "100%");
    EXPECT_NEAR(s->getPercentLabel()->getPositionX(), 235.f, 0.01f);
    EXPECT_EQ(s->getProgressBar()->getProgress(), 100);
}

TEST_F(LoginRoadTest, TheUpdateQuestionShowsAtLeastAHundredthOfAMegabyte) {
    // 5 x 1024 bytes are about 0.005 MB and are lifted to 0.01, as is a size of 0. Sizes above
    // that are plain division: 3 x 1024 x 1024 bytes give 3.0.
    EXPECT_DOUBLE_EQ(LoadScreen::updateMegabytes(5 * 1024), 0.01);
    EXPECT_DOUBLE_EQ(LoadScreen::updateMegabytes(0), 0.01);
    EXPECT_DOUBLE_EQ(LoadScreen::updateMegabytes(3 * 1024 * 1024), 3.0);
    startRoad();
    ASSERT_TRUE(waitAlert("updateResource"));
    EXPECT_EQ(alert("updateResource")->getMessages().front(), "New resources (0.01 MB) are ready. Download them now?");
    // A text from the data is never a format of its own.
    alert("updateResource")->closeAlertView();
    // Used as a format, this text would read arguments that were never passed, and %n would write
    // through one. It has to come back letter for letter, even with its %.2f unfilled.
    root->wordTable["WILL_UPDATE_RESOURCES"] = "%s%n%x (%.2f MB)";
    // Called directly with 3 MB, a size that would read 3.00 if the text were still formatted.
    screen()->onCheckResource(1, 3 * 1024 * 1024);
    ASSERT_NE(alert("updateResource"), nullptr);
    EXPECT_EQ(alert("updateResource")->getMessages().front(), "%s%n%x (%.2f MB)");
}

}  // namespace
