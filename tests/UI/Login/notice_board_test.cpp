/*
 * Drives the notice board from the server's reply to the screen a link leads to. A fixture starts
 * the main game, installs known level limits and toast texts and hands out the hub; the tests then
 * feed it a binary "ma" reply or put a JSON list straight into ReturnNoticeData. Clicks are made
 * by calling the board's handlers with a tagged node, and the results are read from the hub's
 * popup and screen stacks, the toasts under the root and the captured request frames. The shared
 * data objects outlive a single click, so tests that loop clear the hub between rounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/ScreenUI/Events/ReturnShipMasterData.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PsychicsLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTMonthlyRecharge.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/Shell/KTNoticeLayer.h"
#include "Classes/UI/Shell/ReturnNoticeData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"
#include "tests/support/TouchHelpers.h"
#include "tests/widgets/KitTest.h"

namespace {

using kt::test::Bytes;
using kt::test::Wire;

constexpr int kUser = 4242;

// Full content length of the list. It serves to compare a folded with an unfolded board, whatever
// share of the change falls on the item count and whatever on the item size.
float length(MyScrollView* v) { return static_cast<float>(v->itemTotal) * v->itemExtent; }

// One link record in wire order: a number, the label, the type, the address. Type 0 is a web
// address and type 1 a keyword for the router.
Wire link(const std::string& name, int type, const std::string& addr) {
    return Wire().i32(9).str(name).i32(type).str(addr);
}

// Three notices: no link, one link, three links.
Bytes threeNotices() {
    Wire w;
    // The count comes first and has to match the records appended below, as the reader takes that
    // many.
    w.i32(3);
    // Each record holds a number, start, end, title, content and link count, followed by that many
    // links. The number 71 is not the id the tests look for: ids in the parsed list are positions,
    // so record 72 is read back as id 1.
    w.i32(71).i32(100).i32(200).str("Maintenance").str("<font size=\"12\">Tonight</font>").i32(0);
    w.i32(72).i32(300).i32(400).str("Festival").str("Come and draw").i32(1).raw(link("Go", 1, "hrHoliday").bytes);
    w.i32(73).i32(500).i32(600).str("Links").str("Three of them").i32(3);
    // The third notice has one link more than the board shows, which lets the folding test see the
    // limit of two while the parsing test still counts three.
    w.raw(link("Site", 0, "https://example.org/news").bytes)
        .raw(link("Shop", 1, "shop").bytes)
        .raw(link("Third", 1, "bag").bytes);
    return w.bytes;
}

class NoticeBoardTest : public kt::test::RootLayerTest {
protected:
    void SetUp() override {
        RootLayerTest::SetUp();
        Json::Value config;
        // The limits are all different, so the number in a toast tells which limit was compared. A
        // toast naming 16, for example, can only come from lootingLevelLimit.
        config["pvp"]["splitBattleLevelLimit"] = 12;
        config["pvp"]["rankingLevelLimit"] = 15;
        config["pvp"]["lootingLevelLimit"] = 16;
        config["train"]["levellimt"] = 18;
        config["train"]["randomTypeLevelLimit"] = 19;
        config["hrHoliday"]["LevelLimit"] = 20;
        config["bloodBattle"]["bloodBattleRank"] = 21;
        config["bigWheel"]["bigWheelLevelLimit"] = 22;
        config["dswlimit"] = 23;
        Json::Value tips;
        // The tips use two kinds of placeholder, @1 here and %d in 51356, and the route cases
        // expect both to be filled with the limit.
        tips["50115"] = "Level @1 needed";
        tips["50374"] = "Wheel at @1";
        tips["50376"] = "Not running now";
        tips["50664"] = "Cells at @1";
        tips["51356"] = "Contest from level %d";
        tips["51357"] = "No contest on this server";
        tips["51208"] = "No notices";
        installStatic({{"config", config}, {"tip", tips}});
        // The reset goes before the level and the cross battle switch are set further down, since
        // both are kept in ReturnBaseData.
        ReturnBaseData::resetForTests();
        root->setUserID(kUser);
        root->setGameState(GameLayer::kStateMainGame);
        stepFrames(1);
        // Fetched only after the main game state is set and a frame has run. The tests use this
        // pointer without a null check.
        hub = ScreenUI::existing();
        ReturnActivityData::shared()->activityFlags = Json::Value(Json::arrayValue);
        // Sixteen flags, all on, cover the highest index a route case switches off, which is 14.
        for (int i = 0; i < 16; ++i) ReturnActivityData::shared()->activityFlags.append(1);
        // Level 30 is above the highest limit, 23, so by default no keyword fails on level and
        // each case lowers only what it wants refused.
        ReturnBaseData::instance()->setLevel(30);
        ReturnBaseData::instance()->getBaseDataJson()["enableCrossBattle"] = 1;
    }
    // Delivers the reply with status 0 and steps two frames, so that the board the hub opens is
    // ready to be searched.
    void readNotices() {
        kt::test::dispatchReply("ma", 0, threeNotices());
        stepFrames(2);
    }
    // Looks the board up in the popup stack on each call, so a null result means it is closed or
    // was never opened. Helpers that go through board()->getList() need it open.
    KTNoticeLayer* board() {
        for (engine::Object* o : *hub->getPopupStack())
            if (auto* b = dynamic_cast<KTNoticeLayer*>(o)) return b;
        return nullptr;
    }
    // Collects the texts of the notices that are direct children of the root, in child order.
    // Comparing the whole vector also catches a second, unexpected toast.
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (engine::Node* c : root->getChildren())
            if (auto* n = dynamic_cast<MyMessageNotice*>(c)) out.push_back(n->getTextLabel()->getString());
        return out;
    }
    // The link buttons of the board's cells.
    std::vector<TMButton*> linkButtons() {
        std::vector<TMButton*> out;
        // Link buttons are told from title buttons by their picture, because the tags of the two
        // kinds overlap.
        for (TMButton* b : kt::test::findAll<TMButton>(board()->getList()))
            if (kt::test::findByPicture(b, "gg_blankBtn.png")) out.push_back(b);
        return out;
    }
    TMButton* titleButton(int index) {
        for (TMButton* b : kt::test::findAll<TMButton>(board()->getList()))
            if (b->getTag() == index && !kt::test::findByPicture(b, "gg_blankBtn.png")) return b;
        return nullptr;
    }

    ScreenUI* hub = nullptr;
};

TEST_F(NoticeBoardTest, TheNoticeReplyIsReadWholeAndOpensTheBoard) {
    kt::test::MessageLog log({kt::msg::kNoticesRead});
    // Set to 1 beforehand so that the 0 expected below must come from the handling of the reply.
    ReturnBaseData::instance()->setIsFirstLogin(1);
    readNotices();
    const Json::Value& list = ReturnNoticeData::shared()->getNotices();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1]["id"].asInt(), 1);
    EXPECT_EQ(list[1]["start"].asInt(), 300);
    EXPECT_EQ(list[1]["end"].asInt(), 400);
    EXPECT_EQ(list[1]["title"].asString(), "Festival");
    EXPECT_EQ(list[2]["links"].size(), 3u);
    EXPECT_EQ(list[2]["links"][0]["addr"].asString(), "https://example.org/news");
    EXPECT_EQ(list[2]["links"][1]["type"].asInt(), 1);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kNoticesRead});
    EXPECT_EQ(ReturnBaseData::instance()->getIsFirstLogin(), 0);
    ASSERT_NE(board(), nullptr);
    // One entry per notice, each folded when the board opens.
    EXPECT_EQ(board()->getUnfolded(), (std::vector<bool>{false, false, false}));
}

TEST_F(NoticeBoardTest, ACutOrRefusedListKeepsThePreviousOne) {
    readNotices();
    kt::test::MessageLog log({kt::msg::kNoticesRead});
    Bytes cut = threeNotices();
    // Five bytes less leaves the last link incomplete while the count still promises three
    // notices. The whole reply has to be dropped, not just its last record.
    cut.resize(cut.size() - 5);
    kt::test::dispatchReply("ma", 0, cut);
    // A count of INT32_MAX with no records behind it: the reader must fail on the missing data and
    // not size anything by the count.
    kt::test::dispatchReply("ma", 0, Wire().i32(INT32_MAX).bytes);
    // The body is a well-formed empty list, so only the status 3 can keep it from wiping the three
    // notices.
    kt::test::dispatchReply("ma", 3, Wire().i32(0).bytes);
    EXPECT_EQ(ReturnNoticeData::shared()->getNotices().size(), 3u);
    EXPECT_TRUE(log.ids.empty());
    // An empty list is a list: it replaces, and the hub shows its toast instead of a board.
    hub->removeAllGameLayerChildren();
    kt::test::dispatchReply("ma", 0, Wire().i32(0).bytes);
    EXPECT_EQ(ReturnNoticeData::shared()->getNotices().size(), 0u);
    EXPECT_EQ(board(), nullptr);
    // Tip 51208 is the only toast, so the refused replies before it stayed silent.
    EXPECT_EQ(toasts(), std::vector<std::string>{"No notices"});
}

TEST_F(NoticeBoardTest, TitlesFoldAndUnfoldAndOnlyTwoLinksShow) {
    readNotices();
    ASSERT_NE(board(), nullptr);
    EXPECT_TRUE(linkButtons().empty());
    // Measured with all three notices folded, as the reference for the last check.
    const float before = length(board()->getList());
    // Opens the notice with three links. Its buttons get tags 200 and 201, that is 2 * 100 + 0 and
    // 2 * 100 + 1, and the third link gets no button.
    board()->titleBtnDown(titleButton(2));
    std::vector<TMButton*> links = linkButtons();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->getTag(), 200);
    EXPECT_EQ(links[1]->getTag(), 201);
    EXPECT_LT(links[0]->getPositionX(), links[1]->getPositionX());
    EXPECT_GT(length(board()->getList()), before);
    // The title button is looked up afresh for each click, because a fold or unfold rebuilds the
    // list and pointers from before it, such as those in links, must not be used again.
    board()->titleBtnDown(titleButton(1));
    // Notices unfold independently: two buttons from notice 2 plus the single one of notice 1.
    EXPECT_EQ(linkButtons().size(), 3u);
    // Folding the notice again rebuilds the list without its body and buttons.
    board()->titleBtnDown(titleButton(2));
    board()->titleBtnDown(titleButton(1));
    EXPECT_TRUE(linkButtons().empty());
    EXPECT_FLOAT_EQ(length(board()->getList()), before);
}

TEST_F(NoticeBoardTest, AShortBoardStillHasOneItem) {
    ReturnNoticeData::shared()->setNotices(Json::Value(Json::arrayValue));
    KTNoticeLayer* b = KTNoticeLayer::create();
    // With no notices the list still counts one item, of extent 0, so its length comes out as zero
    // without the item count being zero.
    EXPECT_EQ(b->getList()->itemTotal, 1);
    EXPECT_FLOAT_EQ(b->getList()->itemExtent, 0);
    // The bottom bar ignores touches while the board is open.
    hub->addGameLayerChild(b);
    EXPECT_FALSE(hub->getBarMenu()->isTouchEnabled());
    b->onClose();
    EXPECT_TRUE(hub->getBarMenu()->isTouchEnabled());
}

TEST_F(NoticeBoardTest, ClosingTheBoardShowsTheMonthlyCardOnADayWithItsPresent) {
    for (int today : {0, 1}) {
        SCOPED_TRACE(today);
        // Empties the popup stack first, since the checks below count its entries exactly and a
        // board or card left from the last round would spoil them.
        hub->removeAllGameLayerChildren();
        ReturnBaseData::instance()->setPresentToday(today);
        ReturnNoticeData::shared()->setNotices(Json::Value(Json::arrayValue));
        KTNoticeLayer* b = KTNoticeLayer::create();
        hub->addGameLayerChild(b);
        b->onClose();
        engine::Array* popups = hub->getPopupStack();
        const bool calendar =
            popups->count() == 1 && dynamic_cast<KTMonthlyRecharge*>(popups->objectAtIndex(0)) != nullptr;
        // The monthly card must be the sole popup when today is 1, and the stack must be empty
        // when it is 0.
        EXPECT_EQ(calendar, today == 1);
        EXPECT_EQ(popups->count(), today == 1 ? 1u : 0u);
    }
    // The second round leaves the monthly card open, so it is removed before the test ends.
    hub->removeAllGameLayerChildren();
}

// One click on a link: what is set up, then the toast, board state and request expected from it.
// The type decides whether the keyword is treated as a web address (0) or routed (1).
struct RouteCase {
    std::string keyword;
    int type;
    // Runs inside the test, after the board is open. An empty function leaves level 30 and all
    // activities on.
    std::function<void()> arrange;
    std::string toast;  // empty: none
    bool staysOpen;
    std::string code;  // the request sent, empty: none
    Wire fields;       // after the user id
};
// GoogleTest finds this by argument lookup and names a failing case as, for example, "shop/1"
// instead of dumping the bytes of the struct.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.keyword << "/" << c.type; }

// Called from the cases' lambdas and not while the parameter list is built, because SetUp resets
// the data and sets its own level before each test.
void level(int l) { ReturnBaseData::instance()->setLevel(l); }
void activityOff(int n) { ReturnActivityData::shared()->activityFlags[n] = 0; }

class NoticeRouterTest : public NoticeBoardTest, public ::testing::WithParamInterface<RouteCase> {};

// Builds a board with one notice and one link, applies the case's changes, clicks the link and
// compares toast, board and sent frame.
TEST_P(NoticeRouterTest, AKeywordChecksThenSendsOrOpensAndClosesTheBoardUnlessALevelFails) {
    const RouteCase& c = GetParam();
    Json::Value notices(Json::arrayValue);
    Json::Value n;
    n["id"] = 0;
    n["title"] = "T";
    n["content"] = "C";
    Json::Value l;
    l["name"] = "Go";
    l["type"] = c.type;
    l["addr"] = c.keyword;
    n["links"].append(l);
    notices.append(n);
    ReturnNoticeData::shared()->setNotices(notices);
    KTNoticeLayer* b = KTNoticeLayer::create();
    hub->addGameLayerChild(b);
    stepFrames(2);
    if (c.arrange) c.arrange();
    kt::test::SentFrames sent;
    auto* sender = engine::Node::create();
    // Tag 0 stands for notice 0, link 0, the only link there is.
    sender->setTag(0);
    b->_onNoticeBtnClick(sender);
    stepFrames(1);
    EXPECT_EQ(toasts(), c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
    EXPECT_EQ(board() != nullptr, c.staysOpen);
    if (c.code.empty()) {
        // The message after << is evaluated only when the check fails, so front() is never called
        // on an empty list of codes.
        EXPECT_TRUE(sent.frames().empty()) << sent.codes().front();
    } else {
        ASSERT_EQ(sent.codes(), std::vector<std::string>{c.code});
        // A request starts with the user id, followed by the case's own fields. "challenge" is the
        // one case with any: 4242, then 0.
        EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUser).raw(c.fields.bytes).bytes);
    }
}

// Level cases mostly sit one below the limit, such as 11 against 12, to pin the edge of the
// comparison. Where both level and activity fail, the toast and the board's state show which check
// ran first. The lower-case "cellsculture" sends nothing, so keywords match by exact case.
INSTANTIATE_TEST_SUITE_P(
    Keywords, NoticeRouterTest,
    ::testing::Values(
        RouteCase{"shop", 1, {}, "", false, "xl", {}},
        // A web link never reads the keywords; only web addresses open.
        RouteCase{"shop", 0, {}, "", false, "", {}}, RouteCase{"javascript:alert(1)", 0, {}, "", false, "", {}},
        RouteCase{"unknownWord", 1, {}, "", false, "", {}},
        RouteCase{"monsterSplit", 1, [] { level(11); }, "Level 12 needed", true, "", {}},
        RouteCase{"warRank", 1, [] { level(14); }, "Level 15 needed", true, "", {}},
        RouteCase{"warRob", 1, [] { level(15); }, "Level 16 needed", true, "", {}},
        RouteCase{"training", 1, [] { level(17); }, "Level 18 needed", true, "", {}},
        RouteCase{"compound", 1, [] { level(18); }, "Level 19 needed", true, "", {}},
        RouteCase{"hrHoliday", 1, {}, "", false, "aa", {}},
        RouteCase{"hrHoliday", 1, [] { level(19); }, "Level 20 needed", true, "", {}},
        // The activity before the level: the board closes.
        RouteCase{"hrHoliday", 1, [] { level(1), activityOff(0); }, "Not running now", false, "", {}},
        RouteCase{"challenge", 1, {}, "", false, "cp", Wire().i32(0)},
        RouteCase{"challenge", 1, [] { level(20); }, "Level 21 needed", true, "", {}},
        RouteCase{"bigWheel", 1, {}, "", false, "ah", {}},
        RouteCase{"bigWheel", 1, [] { level(21); }, "Wheel at 22", true, "", {}},
        RouteCase{"bigWheel", 1, [] { activityOff(2); }, "Not running now", false, "", {}},
        RouteCase{"crossWar", 1, {}, "", false, "em", {}},
        RouteCase{"crossWar", 1, [] { level(14); }, "Contest from level 15", true, "", {}},
        RouteCase{"crossWar",
                  1,
                  [] { ReturnBaseData::instance()->getBaseDataJson()["enableCrossBattle"] = 0; },
                  "No contest on this server",
                  false,
                  "",
                  {}},
        RouteCase{"luckCat", 1, {}, "", false, "kt", {}},
        RouteCase{"luckCat", 1, [] { activityOff(4); }, "Not running now", false, "", {}},
        // The level before the activity: the board stays.
        RouteCase{"CellsCulture", 1, [] { level(22), activityOff(12); }, "Cells at 23", true, "", {}},
        RouteCase{"CellsCulture", 1, [] { activityOff(12); }, "Not running now", false, "", {}},
        RouteCase{"CellsCulture", 1, {}, "", false, "ap", {}}, RouteCase{"cellsculture", 1, {}, "", false, "", {}},
        RouteCase{"shipMaster", 1, {}, "", false, "rd", {}}, RouteCase{"shenshu", 1, {}, "", false, "av", {}},
        RouteCase{"shenshu", 1, [] { activityOff(14); }, "Not running now", false, "", {}},
        RouteCase{"worldBoss", 1, {}, "", false, "ai", {}}, RouteCase{"recharge", 1, {}, "", false, "", {}},
        RouteCase{"feedback", 1, {}, "", false, "", {}}, RouteCase{"bbs", 1, {}, "", false, "", {}}));

TEST_F(NoticeBoardTest, TheRouterSetsWhatItsRepliesReadAndOpensTheTopUp) {
    ReturnNoticeData::shared()->setNotices(Json::Value(Json::arrayValue));
    readNotices();
    KTNoticeLayer* b = board();
    ASSERT_NE(b, nullptr);
    Json::Value notices = ReturnNoticeData::shared()->getNotices();
    // Rewrites the only link of notice 1 and clicks it through tag 100, which is 1 * 100 + 0. The
    // first call reuses the board opened by the reply, so the click has to take the address from
    // the shared notices and not from what was there when the board was built. Later calls make a
    // new board, since the click before closed the old one.
    auto route = [&](const std::string& keyword) {
        notices[1]["links"][0]["addr"] = keyword;
        ReturnNoticeData::shared()->setNotices(notices);
        if (!board()) hub->addGameLayerChild(b = KTNoticeLayer::create());
        auto* sender = engine::Node::create();
        sender->setTag(100);
        b->_onNoticeBtnClick(sender);
    };
    // Starts from 1 so that the 0 expected afterwards is the router's doing.
    ReturnHardTrainingData::shared()->hardTrainingType = 1;
    route("challenge");
    EXPECT_EQ(ReturnHardTrainingData::shared()->hardTrainingType, 0);
    EXPECT_TRUE(ReturnHardTrainingData::shared()->openOnReply);
    route("shipMaster");
    EXPECT_EQ(ReturnShipMasterData::shared()->get_isOpenShipMaster(), 1);
    route("recharge");
    EXPECT_TRUE(hub->getScreenStack()->containsObject(KTRechargeLayer::shared()));
}

// Where each screen keyword leaves the hub: the screen on top of the stack or as the main
// screen, and the tab marked.
TEST_F(NoticeBoardTest, ScreenKeywordsOpenTheirScreens) {
    // Four different values, so the checks after the loop can tell if a slot, page or squad was
    // taken from the wrong place.
    root->set_currentSelectedKeltoSlot(2);
    root->set_cover_monsterSlotId(4);
    root->set_cover_psychicsSlotId(1);
    ReturnBaseData::instance()->setCurrentSquad(3);
    struct Case {
        const char* keyword;
        std::function<bool(engine::Layer* top, engine::Layer* main)> shown;
        int tab;
    };
    // Matches the top of the screen stack by type name. The null check covers an empty stack.
    auto pushedAs = [](const char* type) {
        return [type](engine::Layer* top, engine::Layer*) { return top && std::string(top->typeName()) == type; };
    };
    // Matches the hub's main screen instead, for keywords that replace it and push nothing.
    auto mainAs = [](const char* type) {
        return [type](engine::Layer*, engine::Layer* main) { return main && std::string(main->typeName()) == type; };
    };
    const std::vector<Case> cases = {
        {"box", pushedAs("KTBoxLayer"), 0},
        {"handbook", pushedAs("HandbookLayer"), 0},
        {"recruit", pushedAs("RecruitingLayer"), 0},
        {"bag", pushedAs("BagLayer"), 0},
        {"leaderboard", pushedAs("KeltoLeaderboardLayer"), 0},
        {"compound", pushedAs("CombineLayer"), 0},
        {"transform", pushedAs("ChangeAttLayer"), 0},
        {"training", pushedAs("TrainingLayer"), 0},
        {"monster", pushedAs("PsychicsLayer"), 0},
        {"squad", mainAs("SquadLayer"), 0},
        {"story", mainAs("KTTaskChapterLayer"), 0},
        {"monsterSplit", mainAs("MonsterLayer"), 3},
        {"warRob", mainAs("KeltoWarsLayer"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        // Closing the screens and going back to tab 0 keeps a result of the previous case from
        // passing for this one. Cases that expect tab 0 therefore say that the keyword leaves the
        // tab alone.
        hub->closeScreenChildrens();
        hub->buttDownEffect(0);
        Json::Value notices(Json::arrayValue);
        // JsonCpp creates missing elements on access, so these lines build the notice, its links
        // array and the link as they go.
        notices[0]["id"] = 0;
        notices[0]["links"][0]["type"] = 1;
        notices[0]["links"][0]["addr"] = c.keyword;
        ReturnNoticeData::shared()->setNotices(notices);
        KTNoticeLayer* b = KTNoticeLayer::create();
        hub->addGameLayerChild(b);
        auto* sender = engine::Node::create();
        sender->setTag(0);
        b->_onNoticeBtnClick(sender);
        auto* top = dynamic_cast<engine::Layer*>(hub->getScreenStack()->lastObject());
        // Checked without stepping a frame: the screen has to be in place when the click handler
        // returns.
        EXPECT_TRUE(c.shown(top, hub->getMainScreen()));
        EXPECT_EQ(hub->getSelectedTab(), c.tab);
        EXPECT_EQ(board(), nullptr);
    }
    // These read the screens' shared instances after the loop, as left by "squad", "monsterSplit"
    // and "monster", against the values set at the top.
    EXPECT_EQ(SquadLayer::instance()->openedOnSlot, 2);
    EXPECT_EQ(MonsterLayer::instance()->petSlot, 4);
    EXPECT_EQ(PsychicsLayer::instance()->getPage(), 1);
    EXPECT_EQ(PsychicsLayer::instance()->getSquad(), 3);
    // "warRob" opens the door, then its robbery entry asks for the robbery list.
    EXPECT_EQ(KeltoWarsLayer::instance()->page, KeltoWarsLayer::kRobberyPage);
    EXPECT_EQ(KeltoWarsLayer::instance()->fightListIndex, 1);
}

}  // namespace
