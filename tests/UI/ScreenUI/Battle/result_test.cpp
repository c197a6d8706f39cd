// The battle result screen, built over a record tree per battle mode: what it shows, the
// victory drop, the comparison view and every way out.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Battle/KTContrastRows.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ReturnNuclearWarData.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/ReturnPracticeTaskData.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/RewardBloodBattleGift.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ScreenHardTraining.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "framework/KTMessages.h"
#include "framework/TMPhysics.h"
#include "tests/UI/ScreenUI/Battle/BattleTestKit.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

// Each test here writes a finished fight into the store, opens the result screen on the hub and
// then checks it through its panels, its handlers or the messages and requests it sends. The
// finders, the stepping helpers and the shared objects (store, root, hub, pictures) come from the
// base fixture. The mode and the win flag choose the layout, and the extra JSON changes the record
// for a single test.
class ResultTest : public BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        // Panels of a real size, so the boxes lie clear of the toggle under them.
        pictures.set("zd_shenglineirongdi.png", engine::Size(280, 260));
        pictures.set("zd_shibaineirongdi.png", engine::Size(280, 260));
    }
    // A finished fight of `mode` as the store holds it, and its result screen on the stack,
    // past its entrance.
    KeltoWarsResultLayer* open(int mode, bool won, const std::string& extra = "{}") {
        KeltoWarsResultLayer* r = openUnstepped(mode, won, extra);
        // Past the entrance, so the screen stands at full size.
        stepSeconds(0.5);
        return r;
    }
    // The same before any frame has run.
    KeltoWarsResultLayer* openUnstepped(int mode, bool won, const std::string& extra = "{}") {
        // The mode goes to root here and to the init call below, so code that reads either one
        // sees the same fight.
        root->battleMode = mode;
        // Expected values elsewhere rest on these defaults: silver 50 and exp 7 are the "+50" and
        // "+7" of the mode table, and two attackers against one defender give the two hero rows of
        // the comparison tests. A change here has to be carried into those tests.
        Json::Value tree = json(R"({"user_data": {"attack_name": "Ann", "defend_name": "Bo", "attack_level": 12,
            "defend_level": 9}, "result": {"silver": 50, "exp": 7, "rank": 30, "credit": 3},
            "attacker_status": [{"card_index": 10101, "card_attack": 100}, {"card_index": 10102, "card_attack": 50}],
            "defender_status": [{"card_index": 10101, "card_attack": 80}]})");
        const Json::Value more = json(extra);
        // Members are replaced whole at the top level, not merged. An extra of {"user_data":
        // {"attack_name": "A1"}} therefore drops the defender's name and both levels, which is why
        // tests that need those fields spell them out again.
        for (const std::string& k : more.getMemberNames()) tree[k] = more[k];
        // The outcome is written after the extra members, so a test's JSON cannot contradict its
        // `won` argument. Both keys get the same value, so a reader of either one agrees with the
        // other.
        tree["user_is_win"] = won ? 1 : 0;
        tree["isWin"] = won ? 1 : 0;
        // The played record and the replay record are the same tree, so the screen meets one fight
        // whether it opens live or as a replay.
        store->battleJson = tree;
        store->warsReplayMeta = tree;
        KeltoWarsResultLayer* r = KeltoWarsResultLayer::instance();
        r->initKeltoWarsResultLayer(mode);
        // No frame is stepped after the screen is added. That leaves a caller free to act on it
        // before its first frame, as the test of the late comparison rows does.
        hub->addGameLayerChild(r);
        return r;
    }
    // Searches the whole result screen, whereas the texts of the mode table are looked up under
    // `resultPanel` alone.
    bool shows(const std::string& picture) const { return findByPicture(result(), picture) != nullptr; }
    void press(engine::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        item->activate();
    }
};

// Every fight carries a coin drop; only the modes that take drops lay out the boxes.
constexpr const char* kCoinDrop = R"({"drop": {"type": 5, "items": [{"num": 40}]}})";

// One row of the mode table. The first five fields can be given by position; the others have
// defaults, so rows that need only some of them use designated initialisers, which must keep the
// order of declaration.
struct ModeCase {
    const char* name;
    int mode;
    bool won;
    std::vector<std::string> present;
    std::vector<std::string> absent;
    // Rows that say nothing get a coin drop, so a won row that lists squadHeadBg_1.png as absent
    // proves that its mode ignores a drop, not that there was none.
    const char* extra = kCoinDrop;
    std::vector<std::string> texts = {};
    std::vector<std::string> absentTexts = {};
    // Whether the return and replay buttons came in with the content; unset: either.
    std::optional<bool> buttonsIn = {};
    // Runs before the screen is opened. Null means the mode needs nothing beyond the record tree.
    void (*arrange)() = nullptr;
};

// What the models of the practice dungeon, the stage campaign and the world war hold after
// their fights, and the task boss's energy cost (6 in the fixture's phase 10003).
void practiceGained() {
    // The 9 here and the 120 below turn up as "+9" and "+120" on a win. They differ from the
    // record's own 50 silver, so the test can tell which source the screen used.
    ReturnPracticeTaskData::shared()->practiceTaskBattleData = json(R"({"xianshi": 9})");
    ReturnPracticeTaskData::shared()->battleSilverGained = 120;
}
void campaignGained() {
    // Shown as "33" and "210" without a sign, after a win and after a loss alike.
    ReturnNuclearWarData::shared()->lastScoreGained = 33;
    ReturnNuclearWarData::shared()->lastSilverGained = 210;
}
// The sign belongs to what is shown: 15 must read "+15", and -7 must read "-7".
void cupsWon() { ReturnWorldWarPVPData::shared()->lastCupChange = 15; }
void cupsLost() { ReturnWorldWarPVPData::shared()->lastCupChange = -7; }
void taskBossPhase() { ReturnTaskData::shared()->currentPhase = 10003; }

// Makes gtest print the row's name in its messages instead of a byte dump of the struct.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class ResultModeTable : public ResultTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ResultModeTable, ShowsTheItemsOfItsMode) {
    const ModeCase& c = GetParam();
    // The models must hold their values before the screen is built, since the panel's texts are
    // taken from them.
    if (c.arrange) c.arrange();
    KeltoWarsResultLayer* r = open(c.mode, c.won, c.extra);
    for (const std::string& p : c.present) EXPECT_TRUE(shows(p)) << p;
    for (const std::string& p : c.absent) EXPECT_FALSE(shows(p)) << p;
    for (const std::string& t : c.texts) EXPECT_TRUE(findByText(r->resultPanel, t)) << t;
    // Guards against text from the wrong outcome. PracticeLost, for instance, still has 120 silver
    // in the model but must show "0" and not "+120".
    for (const std::string& t : c.absentTexts) EXPECT_FALSE(findByText(r->resultPanel, t)) << t;
    // Read half a second after opening, because `open` steps that far. With a box still to pick,
    // FragmentRevengeWithFragments expects false; with no fragments won there is nothing to pick,
    // and the buttons are already in.
    if (c.buttonsIn) {
        EXPECT_EQ(r->buttonsShown, *c.buttonsIn);
    }
}

// FriendSparWonTakesNoDrop and TowerTakesNoDrop carry the default coin drop and must still show no
// box. The two won fragment revenges differ only in `total`: 12 gives boxes and the "x12" text, 0
// gives another text and the buttons at once, although the same 40 coins are in the drop. The row
// name becomes part of the test name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, ResultModeTable,
    ::testing::Values(
        ModeCase{"RankWon",
                 1,
                 true,
                 {"zd_shengli.png", "zd_paiming.png", "powerFont.png", "squadHeadBg_1.png"},
                 {"zd_chongzhenqigu.png", "zd_kaibao.png"}},
        ModeCase{"RankLost",
                 1,
                 false,
                 {"zd_shibai.png", "zd_chongzhenqigu.png", "zd_kaibao.png", "jl_bianqiang.png", "zd_sile.png"},
                 {"zd_paiming.png", "squadHeadBg_1.png"}},
        ModeCase{"RobberyWon", 2, true, {"zd_chenggongqiangduo.png", "squadHeadBg_1.png"}, {}},
        ModeCase{"FragmentMissed", 3, true, {"zd_meiqiangdao.png", "zd_zaiqiangyici.png"}, {"zd_qiangduosuipian.png"}},
        ModeCase{"FriendSparWonTakesNoDrop", 4, true, {"zd_xilehuicun.png"}, {"squadHeadBg_1.png"}},
        ModeCase{"FriendSparLost", 4, false, {"zd_fengjinchehu.png", "zd_sile.png"}, {"zd_kaibao.png"}},
        ModeCase{"ContestLostHasNoStronger", 102, false, {"zd_kaibao.png"}, {"jl_bianqiang.png"}},
        ModeCase{"PositionWon", 103, true, {"lj_gongxininshengli.png"}, {}},
        ModeCase{
            "PositionLost", 103, false, {"lj_lianjunziyuanjianshao.png", "zd_chongzhenqigu.png"}, {"zd_kaibao.png"}},
        ModeCase{"CountryWarLost",
                 600,
                 false,
                 {"lj_gerenziyuanzengjia.png", "zd_sile.png"},
                 {"lj_lianjunziyuanjianshao.png"}},
        ModeCase{"TowerTakesNoDrop", 100, true, {"sl_shenglihuode.png"}, {"squadHeadBg_1.png"}},
        ModeCase{.name = "TaskBossWon",
                 .mode = 0,
                 .won = true,
                 .present = {"common_exp.png", "common_energy.png", "common_silver.png", "squadHeadBg_1.png"},
                 .absent = {"powerFont.png", "zd_chongzhenqigu.png", "zd_kaibao.png"},
                 .texts = {"+7", "-6", "+50", "tip:51230"},
                 .arrange = taskBossPhase},
        ModeCase{.name = "TaskBossLost",
                 .mode = 0,
                 .won = false,
                 .present = {"common_energy.png", "zd_chongzhenqigu.png", "common_silver.png", "common_exp.png",
                             "zd_kaibao.png", "jl_bianqiang.png", "zd_sile.png", "zd_xiaole.png"},
                 .absent = {"powerFont.png", "squadHeadBg_1.png"},
                 .texts = {"-6", "50", "+7"},
                 .absentTexts = {"tip:51230"},
                 .arrange = taskBossPhase},
        ModeCase{.name = "FragmentRevengeWithFragments",
                 .mode = 8,
                 .won = true,
                 .present = {"squadHeadBg_1.png"},
                 .absent = {"zd_chongzhenqigu.png"},
                 .extra = R"({"drop": {"type": 5, "items": [{"num": 40}], "petIndex": 31000, "total": 12}})",
                 .texts = {"tip:50366 Lynx x12", "tip:51230"},
                 .buttonsIn = false},
        ModeCase{.name = "FragmentRevengeWithoutFragments",
                 .mode = 8,
                 .won = true,
                 .present = {},
                 .absent = {},
                 .extra = R"({"drop": {"type": 5, "items": [{"num": 40}], "petIndex": 31000, "total": 0}})",
                 .texts = {"tip:50367 Lynx"},
                 .absentTexts = {"tip:51230"},
                 .buttonsIn = true},
        ModeCase{.name = "FragmentRevengeLost",
                 .mode = 8,
                 .won = false,
                 .present = {"zd_chongzhenqigu.png", "powerFont.png", "zd_kaibao.png", "jl_bianqiang.png"},
                 .absent = {"squadHeadBg_1.png"},
                 .texts = {"-1", "50", "+7"}},
        ModeCase{.name = "PracticeWon",
                 .mode = 300,
                 .won = true,
                 .present = {"xl_xianshi.png", "common_energy.png", "common_silver.png", "squadHeadBg_1.png"},
                 .absent = {"powerFont.png", "common_exp.png"},
                 .texts = {"+9", "-4", "+120", "tip:51230"},
                 .arrange = practiceGained},
        // Only practice currency won: no box to open, so the way out comes in at once.
        ModeCase{.name = "PracticeWonWithoutADrop",
                 .mode = 300,
                 .won = true,
                 .present = {"xl_xianshi.png", "common_silver.png"},
                 .absent = {"squadHeadBg_1.png"},
                 .extra = R"({"drop": {}})",
                 .texts = {"+9", "+120"},
                 .buttonsIn = true,
                 .arrange = practiceGained},
        ModeCase{.name = "PracticeLost",
                 .mode = 300,
                 .won = false,
                 .present = {"common_energy.png", "zd_chongzhenqigu.png", "common_silver.png", "zd_kaibao.png",
                             "jl_bianqiang.png", "zd_sile.png"},
                 .absent = {"powerFont.png", "common_exp.png", "xl_xianshi.png"},
                 .texts = {"-4", "0"},
                 .absentTexts = {"+120"},
                 .arrange = practiceGained},
        ModeCase{.name = "StageWon",
                 .mode = 400,
                 .won = true,
                 .present = {"jinyanbeijing.png", "common_silver.png", "renjiedazhan_icon.png"},
                 .absent = {"common_exp.png", "powerFont.png", "common_energy.png"},
                 .texts = {"210", "33", "tip:51230"},
                 .arrange = campaignGained},
        ModeCase{.name = "StageLost",
                 .mode = 400,
                 .won = false,
                 .present = {"zd_chongzhenqigu.png", "renjiedazhan_icon.png", "common_silver.png", "zd_kaibao.png"},
                 .absent = {"common_exp.png", "powerFont.png", "common_energy.png"},
                 .texts = {"210", "33"},
                 .arrange = campaignGained},
        ModeCase{.name = "WorldWarWon",
                 .mode = 500,
                 .won = true,
                 .present = {"zqcm_shenglititle.png", "zqcm_bei.png", "squadHeadBg_1.png"},
                 .absent = {"common_silver.png", "common_exp.png", "powerFont.png", "common_energy.png",
                            "zd_chongzhenqigu.png"},
                 .texts = {"+15"},
                 .buttonsIn = true,
                 .arrange = cupsWon},
        ModeCase{
            .name = "WorldWarLost",
            .mode = 500,
            .won = false,
            .present = {"zd_chongzhenqigu.png", "zqcm_bei.png", "zd_kaibao.png", "jl_bianqiang.png", "zd_sile.png"},
            .absent = {"common_silver.png", "common_exp.png", "powerFont.png", "common_energy.png",
                       "zqcm_shenglititle.png"},
            .texts = {"-7"},
            .arrange = cupsLost}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultTest, BothSidesShowLevelsNamesAndAttack) {
    open(1, true, R"({"user_data": {"attack_name": "Ann", "defend_name": "Bo", "attack_level": 0,
        "defend_level": 9}})");
    EXPECT_EQ(textOf(findByName(result(), "attackerLevel")), "??");
    EXPECT_EQ(textOf(findByName(result(), "defenderLevel")), "9");
    EXPECT_TRUE(findByText(result(), "Ann"));
    EXPECT_TRUE(findByText(result(), "Bo"));
    EXPECT_EQ(findByName(result(), "attackerServer"), nullptr) << "only a world-war fight names servers";
}

TEST_F(ResultTest, AWorldWarFightNamesBothServers) {
    // The ids are set before opening and shown without their prefix, so "s_12" becomes "[12]" and
    // "s_7" becomes "[7]".
    ReturnWorldWarPVPData::shared()->attackServerId = "s_12";
    ReturnWorldWarPVPData::shared()->defendServerId = "s_7";
    open(500, true);
    EXPECT_EQ(textOf(findByName(result(), "attackerServer")), "[12]");
    EXPECT_EQ(textOf(findByName(result(), "defenderServer")), "[7]");
}

// The rule is a static function, so plain TEST is enough and no screen or store is built. For a
// win in mode 1 the last two numbers decide: 1001 with 1000 wants a share, 1000 with 999 does not.
// In mode 100 the third argument decides, and a mode 400 win qualifies without either.
TEST(ResultShare, MilestonesAndModes) {
    EXPECT_TRUE(KeltoWarsResultLayer::shareWanted(1, true, false, 1001, 1000));
    EXPECT_FALSE(KeltoWarsResultLayer::shareWanted(1, true, false, 1000, 999));
    EXPECT_FALSE(KeltoWarsResultLayer::shareWanted(1, false, false, 1001, 1000)) << "a loss never";
    EXPECT_TRUE(KeltoWarsResultLayer::shareWanted(400, true, false, 0, 0));
    EXPECT_TRUE(KeltoWarsResultLayer::shareWanted(100, true, true, 0, 0));
    EXPECT_FALSE(KeltoWarsResultLayer::shareWanted(100, true, false, 0, 0));
    EXPECT_FALSE(KeltoWarsResultLayer::shareWanted(2, true, false, 0, 0));
}

TEST_F(ResultTest, SharingOffMeansNoShareButton) {
    // A mode 400 win is a case `shareWanted` accepts, so the missing button can only come from
    // sharing being off, not from the kind of fight.
    KeltoWarsResultLayer* r = open(400, true);
    EXPECT_EQ(r->shareItem, nullptr);
    EXPECT_FALSE(shows("wx_icon.png"));
}

TEST_F(ResultTest, AReplayOpensOnTheComparisonWithTheButtonsIn) {
    // Must be set before opening, because the screen picks its first view from it. The coin drop
    // in the record shows that a replay lays out no boxes even when there is something to win.
    store->isReplay = true;
    KeltoWarsResultLayer* r = open(1, true, R"({"drop": {"type": 5, "items": [{"num": 40}]}})");
    EXPECT_FALSE(r->resultPanel->isVisible());
    EXPECT_TRUE(r->contrastLayer->isVisible());
    EXPECT_FALSE(r->contrastToggle->isVisible()) << "a replay cannot leave the comparison";
    EXPECT_FALSE(shows("squadHeadBg_1.png"));
    // The buttons are checked only after this further wait. No box was picked, so in a replay they
    // have to come in by themselves.
    stepSeconds(1.2);
    EXPECT_TRUE(r->returnItem->isVisible());
    EXPECT_TRUE(r->replayItem->isVisible());
    EXPECT_EQ(findByName(r, "dropBanner"), nullptr) << "no banner in a replay";
}

TEST_F(ResultTest, MessageReplaysAlwaysOpenAsReplays) {
    // The test never sets the replay flag. Opening with mode 15 has to turn it on in the store by
    // itself.
    KeltoWarsResultLayer* r = open(15, true);
    EXPECT_TRUE(store->isReplay);
    EXPECT_TRUE(r->contrastLayer->isVisible());
}

TEST_F(ResultTest, TheToggleSwitchesPanelAndComparison) {
    KeltoWarsResultLayer* r = open(1, true);
    EXPECT_TRUE(r->resultPanel->isVisible());
    // The comparison's menu is enabled only while the comparison is shown, so its hidden tabs
    // cannot take a touch meant for the result panel.
    EXPECT_FALSE(r->contrastMenu->isEnabled());
    r->butt01Down();
    EXPECT_TRUE(r->contrastLayer->isVisible());
    EXPECT_TRUE(r->contrastMenu->isEnabled());
    r->butt01Down();
    EXPECT_TRUE(r->resultPanel->isVisible());
}

// ---- the drop ----------------------------------------------------------------------------

TEST_F(ResultTest, PickingABoxShowsTheRealDropThereAndTheOthersBeside) {
    KeltoWarsResultLayer* r =
        open(1, true, R"({"drop": {"type": 2, "items": [{"id": 77, "index": 47001, "num": 1}]}})");
    // The three boxes are children of the panel with tags 0 to 2. The faces behind them are
    // separate nodes with tags of their own, starting at `kRealFaceTag` and `kOtherFaceTag`.
    engine::Node* box = r->resultPanel->getChildByTag(1);
    ASSERT_NE(box, nullptr);
    // Between two boxes: nothing opens.
    tap(engine::Vec2(worldRect(box).getMinX() - 2, worldCenter(box).y));
    EXPECT_EQ(r->cardPicked, 0);
    tapNode(box);
    EXPECT_EQ(r->pickedIndex, 1);
    EXPECT_TRUE(r->rewardDrawn);
    // Gives the turning of the cards time to finish, as the positions and the scale below are
    // those of the end state.
    stepSeconds(1.0);
    engine::Node* real = r->resultPanel->getChildByTag(KeltoWarsResultLayer::kRealFaceTag);
    // Whichever box is picked, the real drop moves to it. With box 1 picked, the real face stands
    // on box 1 at full width and the first of the other faces takes box 0.
    EXPECT_EQ(real->getPosition(), box->getPosition());
    EXPECT_EQ(real->getScaleX(), 1.0f);
    EXPECT_EQ(r->resultPanel->getChildByTag(KeltoWarsResultLayer::kOtherFaceTag)->getPosition(),
              r->resultPanel->getChildByTag(0)->getPosition());
    // Later taps change nothing.
    tapNode(r->resultPanel->getChildByTag(2));
    EXPECT_EQ(r->pickedIndex, 1);
}

TEST_F(ResultTest, TheRealFaceFollowsTheDropKindAndTheHeroIsCreditedOnce) {
    struct Case {
        const char* drop;
        std::string name;
    };
    // One row per drop type that has its own kind of face. A hero shows its name, and a fragment's
    // `split_id` counts from zero, so 2 reads "#3". For type 8 the pet and the total stand beside
    // `items`, not inside it.
    for (const Case& c :
         {Case{R"({"type": 1, "items": [{"id": 5, "index": 10101}]})", "Ember"},
          Case{R"({"type": 4, "items": [{"index": 31000, "split_id": 2, "num": 1}]})", "tip:51232 Lynx #3"},
          Case{R"({"type": 5, "items": [{"num": 40}]})", "tip:51312"},
          Case{R"({"type": 8, "petIndex": 31000, "total": 1, "items": [{"num": 1}]})", "tip:51313"}}) {
        KeltoWarsResultLayer* r = open(1, true, std::string(R"({"drop": )") + c.drop + "}");
        // No box has been tapped yet: the real face already exists once the boxes are laid out, so
        // its text can be read without a pick.
        engine::Node* real = r->resultPanel->getChildByTag(KeltoWarsResultLayer::kRealFaceTag);
        ASSERT_NE(real, nullptr) << c.name;
        EXPECT_TRUE(findByText(real, c.name)) << c.name;
        // The screen is closed and given two frames to leave, so the next row opens a new one and
        // does not find this row's boxes.
        r->close();
        stepFrames(2);
    }
    // The hero of the first case went into the record when the boxes were laid out, and a
    // pick adds nothing more.
    auto heroes = [] {
        // Fetches the record again on every call, so each count is the present one and not a copy
        // taken earlier.
        return kt::json::size(kt::json::member(ReturnBaseData::instance()->getBaseDataJson(), "cardListJson"));
    };
    // Counted after the loop, so the hero credited by its first row is already included.
    const int before = heroes();
    KeltoWarsResultLayer* r = open(1, true, R"({"drop": {"type": 1, "items": [{"id": 6, "index": 10102}]}})");
    // The credit comes with the layout of the boxes. The checks after the pick and after leaving
    // then make sure that neither step adds the same hero a second time.
    EXPECT_EQ(heroes(), before + 1);
    tapNode(r->resultPanel->getChildByTag(2));
    stepSeconds(1.5);
    EXPECT_EQ(heroes(), before + 1);
    r->close();
    stepFrames(2);
    EXPECT_EQ(heroes(), before + 1);
}

TEST_F(ResultTest, AFragmentRevengeShowsTheFragmentCardBehindBothOtherBoxes) {
    KeltoWarsResultLayer* r =
        open(8, true, R"({"drop": {"type": 8, "petIndex": 31000, "total": 2, "items": [{"num": 2}]}})");
    // The faces of the two boxes not picked have consecutive tags, so `kOtherFaceTag + 1` is the
    // second one.
    for (int tag : {KeltoWarsResultLayer::kOtherFaceTag, KeltoWarsResultLayer::kOtherFaceTag + 1}) {
        engine::Node* face = r->resultPanel->getChildByTag(tag);
        ASSERT_NE(face, nullptr) << tag;
        EXPECT_TRUE(findByText(face, "tip:51313")) << tag;
    }
}

TEST_F(ResultTest, NoBoxOpensWhileTheComparisonIsShown) {
    KeltoWarsResultLayer* r = open(1, true, kCoinDrop);
    engine::Node* box = r->resultPanel->getChildByTag(0);
    // The point is taken while the panel is showing and used for both taps. Only the comparison
    // being open can then explain why the first tap does nothing.
    const engine::Vec2 at = worldCenter(box);
    r->butt01Down();
    tap(at);
    EXPECT_EQ(r->cardPicked, 0);
    EXPECT_FALSE(r->rewardDrawn);
    r->butt01Down();
    tap(at);
    // Box 0 was tapped, yet the value is 1: `cardPicked` tells whether a pick was made, and
    // `pickedIndex` holds which box it was.
    EXPECT_EQ(r->cardPicked, 1);
}

TEST_F(ResultTest, AStageCampaignHeroCardIsShownButNotCredited) {
    // The same kind of drop adds one card to the record in mode 1, so this count pins down the
    // different treatment of mode 400.
    const int before = kt::json::size(kt::json::member(ReturnBaseData::instance()->getBaseDataJson(), "cardListJson"));
    KeltoWarsResultLayer* r = open(400, true, R"({"drop": {"type": 1, "items": [{"id": 5, "index": 10101}]}})");
    EXPECT_NE(r->resultPanel->getChildByTag(KeltoWarsResultLayer::kRealFaceTag), nullptr);
    EXPECT_EQ(kt::json::size(kt::json::member(ReturnBaseData::instance()->getBaseDataJson(), "cardListJson")), before);
}

TEST_F(ResultTest, ADropWithoutAFaceLaysOutNoBox) {
    // Type 6 has no face to put behind a box. The reward then counts as drawn at once; otherwise
    // anything that waits for the pick, such as robbing again, would stay blocked with no box to
    // tap.
    KeltoWarsResultLayer* r = open(1, true, R"({"drop": {"type": 6, "items": [{}]}})");
    EXPECT_FALSE(shows("squadHeadBg_1.png"));
    EXPECT_TRUE(r->rewardDrawn);
}

TEST_F(ResultTest, CoinsAndFragmentsRainAndGoWithTheScreen) {
    struct Case {
        const char* drop;
        int pieces;
        std::string banner;
    };
    // 40 coins rain as 40 pieces under the banner "40". For fragments the banner follows `total`
    // and not the `num` in `items`: a total of 3 with a `num` of 1 reads 3, and 15 pieces fall.
    for (const Case& c :
         {Case{R"({"drop": {"type": 5, "items": [{"num": 40}]}})", 40, "40"},
          Case{R"({"drop": {"type": 8, "petIndex": 80101, "total": 3, "items": [{"num": 1}]}})", 15, "tip:50365 3"}}) {
        KeltoWarsResultLayer* r = open(1, true, c.drop);
        tapNode(r->resultPanel->getChildByTag(0));
        // Long enough for the banner and all the pieces to appear, and short enough that none has
        // been removed when they are counted.
        stepSeconds(0.3);
        EXPECT_EQ(textOf(findByName(r, "dropBannerText")), c.banner);
        EXPECT_EQ(static_cast<int>(r->coinLayer->getChildrenCount()), c.pieces);
        r->close();
        stepFrames(2);
        EXPECT_EQ(result(), nullptr);
        // The physics world is shared by all screens, so a body left behind here would still be
        // there for the next one.
        EXPECT_EQ(TMPhysics::shared()->bodyCount(), 0u) << "every body gone after leaving";
    }
}

// ---- the comparison ------------------------------------------------------------------------

TEST_F(ResultTest, TheHeroListHasARowPerPlaceOfTheLongerSide) {
    // Five attackers against three defenders: the list must have five rows, and the last two have
    // no defender.
    KeltoWarsResultLayer* r = open(1, true, R"({"attacker_status": [{"card_index": 10101}, {"card_index": 10101},
        {"card_index": 10101}, {"card_index": 10101}, {"card_index": 10101}], "defender_status": [{"card_index": 10101},
        {"card_index": 10101}, {"card_index": 10101}]})");
    const std::vector<KTContrastByHero*> rows = findAll<KTContrastByHero>(r->contrastList);
    ASSERT_EQ(rows.size(), 5u);
    int twoSided = 0;
    // The picture stands for the defending half of a row, so counting the rows that hold it gives
    // the rows with a hero on both sides.
    for (KTContrastByHero* row : rows) twoSided += findByPicture(row, "fangyuIcon.png") != nullptr;
    EXPECT_EQ(twoSided, 3);
}

// The rows may follow the open by a frame only while the comparison is hidden; a tab chosen
// in between keeps its own rows alone.
TEST_F(ResultTest, TheComparisonNeverShowsWithoutItsRows) {
    // `before` acts on the screen ahead of its first frame, and null means nothing is pressed. The
    // last two numbers are the rows expected of each kind, both at once and some frames later.
    struct Case {
        const char* name;
        bool replay;
        void (*before)(KeltoWarsResultLayer*);
        size_t heroes;
        size_t buildings;
    };
    // The counts follow from the record: two attackers and one defender make two hero rows, and
    // the single attacker building makes one building row.
    const Case cases[] = {
        {"shown before the first frame", false, [](KeltoWarsResultLayer* r) { r->butt01Down(); }, 2, 0},
        {"a replay, on the comparison at once", true, nullptr, 2, 0},
        {"the building tab before the first frame", false, [](KeltoWarsResultLayer* r) { r->buildButtDown(); }, 0, 1},
    };
    for (const Case& c : cases) {
        // Written in every round, because the store lives on through the loop and the second case
        // would otherwise leave the third one a replay.
        store->isReplay = c.replay;
        KeltoWarsResultLayer* r =
            openUnstepped(1, true, R"({"attacker_buildings": [{"building_index": 92010, "building_level": 7}]})");
        if (c.before) c.before(r);
        // Checked before any frame and again after two. The first check catches a comparison shown
        // empty; the second catches late rows that are added twice or land under a tab they don't
        // belong to.
        EXPECT_EQ(findAll<KTContrastByHero>(r->contrastList).size(), c.heroes) << c.name << ", at once";
        EXPECT_EQ(findAll<KTContrastByBuild>(r->contrastList).size(), c.buildings) << c.name << ", at once";
        stepFrames(2);
        EXPECT_EQ(findAll<KTContrastByHero>(r->contrastList).size(), c.heroes) << c.name << ", frames later";
        EXPECT_EQ(findAll<KTContrastByBuild>(r->contrastList).size(), c.buildings) << c.name << ", frames later";
        // The list's own count must match the rows found in it, so rows dropped by a change of tab
        // must not stay in the total.
        EXPECT_EQ(r->contrastList->itemTotal, static_cast<int>(c.heroes + c.buildings)) << c.name;
        r->close();
        stepFrames(2);
        // Stops the whole test if the screen is still up, as the following cases would be measured
        // on a stale screen.
        ASSERT_EQ(result(), nullptr) << c.name;
    }
}

TEST_F(ResultTest, DraggingTheComparisonUpBringsItsLastRowIntoView) {
    // A comparison of a real size: the list stands between the toggle and the glow.
    pictures.set("zd_zhenrongduibidi.png", engine::Size(280, 320));
    pictures.set("YL_Effect.png", engine::Size(280, 40));
    pictures.set("zd_renzheanniu.png", engine::Size(80, 30));
    KeltoWarsResultLayer* r = open(1, true, R"({"attacker_status": [{"card_index": 10101}, {"card_index": 10101},
        {"card_index": 10101}, {"card_index": 10101}, {"card_index": 10101}, {"card_index": 10101},
        {"card_index": 10101}, {"card_index": 10101}]})");
    r->butt01Down();
    stepFrames(1);
    MyScrollView* list = r->contrastList;
    EXPECT_FALSE(list->getIsSwallowTouch());
    const std::vector<KTContrastByHero*> rows = findAll<KTContrastByHero>(list);
    ASSERT_EQ(rows.size(), 8u);
    // The visible window is fixed while the content moves inside it, so one reading serves both
    // before and after the drag.
    const engine::Rect view = list->getClippingRect();
    // A row's centre: its card, the first sprite it holds.
    auto shown = [&](KTContrastByHero* row) {
        const std::vector<engine::Sprite*> parts = findAll<engine::Sprite>(row);
        return !parts.empty() && view.containsPoint(worldCenter(parts.front()));
    };
    // Makes sure the drag has something to prove. If the last row were in view from the start, the
    // final check would pass without any scrolling.
    ASSERT_FALSE(shown(rows.back())) << "eight rows do not fit at once";
    // The finger starts 10 points above the lower edge and goes up in twenty steps of 20, 400
    // points in all. Many small moves are read as a drag, where one jump or a short touch might
    // count as something else.
    engine::Vec2 at(view.getMidX(), view.origin.y + 10);
    touchDown(at);
    for (int i = 0; i < 20; ++i) {
        at.y += 20;
        touchMove(at);
    }
    touchUp(at);
    // Lets the list come to rest after the finger lifts, so the check sees where it settles and
    // not a passing position.
    stepSeconds(2);
    EXPECT_TRUE(shown(rows.back())) << "offset " << list->getContentOffset().y;
}

TEST_F(ResultTest, BuildingLevelsPickTheirIconStage) {
    // The levels sit on both sides of each change of stage: 3 is still stage 1, 4 to 6 are stage
    // 2, and 7 and above are stage 3.
    for (const auto& [level, stage] : std::vector<std::pair<int, int>>{{3, 1}, {4, 2}, {6, 2}, {7, 3}, {12, 3}})
        EXPECT_EQ(KeltoWarsResultLayer::buildingStage(level), stage) << level;
    KeltoWarsResultLayer* r =
        open(1, true, R"({"attacker_buildings": [{"building_index": 92010, "building_level": 7}]})");
    // The list holds hero rows until the building tab is chosen. Level 7 is stage 3, so building
    // 92010 must use 92010_3_icon.png.
    r->buildButtDown();
    EXPECT_TRUE(findByPicture(r->contrastList, "92010_3_icon.png"));
}

// ---- leaving -----------------------------------------------------------------------------

struct ExitCase {
    const char* name;
    int mode;
    bool won;
    int button;  // 0 return, 1 shop, 2 stronger, 3 replay
    // The complete list in order, compared for equality, so an additional message of a watched
    // kind fails the row as much as a missing one.
    std::vector<int> messages;
    std::vector<std::string> requests = {};
    // Where the exit leaves the screens it leads to; unset: not looked at.
    std::optional<int> towerPage = {};
    bool squadScreen = false;
};
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class ExitTable : public ResultTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTable, PostsItsMessagesInOrder) {
    const ExitCase& c = GetParam();
    root->setUserID(4242);
    WaitForNetwork::closeAllNetwork();
    // This object is shared and outlasts the test. Clearing the flag makes sure that a 1 seen
    // later was written by this exit.
    ReturnWorldWarPVPData::shared()->backFromFight = 0;
    // The reference keeps the tower screen alive, so its page can still be read after an exit that
    // lets go of it. The -1 below is a page no row expects, so a 0 or 2 must have been set
    // afterwards.
    const engine::RefPtr<ScreenHardTraining> tower(ScreenHardTraining::instance());
    tower->page = -1;
    KeltoWarsResultLayer* r = open(c.mode, c.won);
    // Listening starts after the screen is open, so only what the exit posts is recorded.
    // `kGroundAway` is watched although no row lists it: an exit that posted it would fail.
    MessageLog log({kt::msg::kPetsChanged, kt::msg::kGroundBack, kt::msg::kGroundAway, kt::msg::kWarsHubRefresh,
                    kt::msg::kNuclearWarFightLost});
    SentFrames sent;
    switch (c.button) {
    case 0: r->close(); break;
    case 1: r->openBagButtDown(); break;
    case 2: r->bianqiangButtDown(); break;
    default: r->replayButtDown(); break;
    }
    EXPECT_EQ(log.ids, c.messages);
    EXPECT_EQ(sent.codes(), c.requests);
    // One check for every row: the flag must be set by the return button of a world-war fight and
    // stay clear for all other exits, including the shop button in the same mode.
    EXPECT_EQ(ReturnWorldWarPVPData::shared()->backFromFight == 1, c.mode == 500 && c.button == 0);
    if (c.towerPage) {
        EXPECT_EQ(tower->page, *c.towerPage);
    }
    stepFrames(2);
    if (c.squadScreen) {
        EXPECT_TRUE(SquadLayer::existing() && SquadLayer::existing()->getParent());
    }
    // A replay is the one exit that leads back into a fight: it marks the store as a replay and
    // plays at double speed. The others must leave that mark clear and take the screen away.
    if (c.button == 3) {
        EXPECT_TRUE(store->isReplay);
        EXPECT_TRUE(playing());
        EXPECT_EQ(timeScale(), 2.0f);
    } else {
        EXPECT_FALSE(store->isReplay);
        EXPECT_FALSE(resultShown());
    }
}

// A return adds `kGroundBack` to the messages, while the shop and stronger buttons, with no coins
// on the ground, do not. Tower fights and replays leave out `kWarsHubRefresh`. After a lost stage,
// `kNuclearWarFightLost` comes last, and only with the return button. Losing in the tower and
// going to the shop leaves page 0; returning from a win leaves page 2.
INSTANTIATE_TEST_SUITE_P(
    Exits, ExitTable,
    ::testing::Values(
        ExitCase{"ReturnRank", 1, true, 0, {kt::msg::kWarsHubRefresh, kt::msg::kPetsChanged, kt::msg::kGroundBack}},
        ExitCase{
            "ReturnLostStage",
            400,
            false,
            0,
            {kt::msg::kWarsHubRefresh, kt::msg::kPetsChanged, kt::msg::kGroundBack, kt::msg::kNuclearWarFightLost}},
        ExitCase{"ShopLostStage", 400, false, 1, {kt::msg::kWarsHubRefresh, kt::msg::kPetsChanged}, {"xl"}},
        ExitCase{"StrongerLostStage", 400, false, 2, {kt::msg::kWarsHubRefresh, kt::msg::kPetsChanged}},
        ExitCase{"ReturnTower", 100, false, 0, {kt::msg::kPetsChanged, kt::msg::kGroundBack}},
        ExitCase{"Replay", 1, true, 3, {kt::msg::kPetsChanged}},
        ExitCase{.name = "ShopLostRank",
                 .mode = 1,
                 .won = false,
                 .button = 1,
                 .messages = {kt::msg::kWarsHubRefresh, kt::msg::kPetsChanged},
                 .requests = {"xl"}},
        ExitCase{.name = "ShopLostTower",
                 .mode = 100,
                 .won = false,
                 .button = 1,
                 .messages = {kt::msg::kPetsChanged},
                 .requests = {"xl"},
                 .towerPage = 0},
        ExitCase{.name = "ReturnWonTower",
                 .mode = 100,
                 .won = true,
                 .button = 0,
                 .messages = {kt::msg::kPetsChanged, kt::msg::kGroundBack},
                 .towerPage = 2},
        ExitCase{.name = "StrongerLostRank",
                 .mode = 1,
                 .won = false,
                 .button = 2,
                 .messages = {kt::msg::kWarsHubRefresh, kt::msg::kPetsChanged},
                 .squadScreen = true},
        ExitCase{.name = "ReturnWorldWar",
                 .mode = 500,
                 .won = true,
                 .button = 0,
                 .messages = {kt::msg::kWarsHubRefresh, kt::msg::kPetsChanged, kt::msg::kGroundBack},
                 .requests = {"4a"}},
        ExitCase{.name = "ShopLostWorldWar",
                 .mode = 500,
                 .won = false,
                 .button = 1,
                 .messages = {kt::msg::kWarsHubRefresh, kt::msg::kPetsChanged},
                 .requests = {"xl"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultTest, MessagesHeldBackDuringTheFightComeJustBeforeSeventyFive) {
    // A message the player record held back while the fight played (an id nothing else posts).
    constexpr int kHeld = 9001;
    struct Case {
        int mode;
        int button;  // 0 return, 3 replay
        std::vector<int> messages;
    };
    // Only an exit that posts `kWarsHubRefresh` lets the held messages go, and they come before
    // it. The tower's return and the replay post no such message, so theirs stays in the queue.
    for (const Case& c :
         {Case{1, 0, {kHeld, kt::msg::kWarsHubRefresh, kt::msg::kPetsChanged, kt::msg::kGroundBack}},
          Case{100, 0, {kt::msg::kPetsChanged, kt::msg::kGroundBack}}, Case{1, 3, {kt::msg::kPetsChanged}}}) {
        while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
        KeltoWarsResultLayer* r = open(c.mode, false);
        // Queued after the screen is open, so that opening it cannot be what releases the message.
        TMMessageManager::shared()->postDelayMessage(kHeld);
        MessageLog log({kHeld, kt::msg::kPetsChanged, kt::msg::kGroundBack, kt::msg::kWarsHubRefresh});
        if (c.button == 0) r->close();
        if (c.button == 3) r->replayButtDown();
        EXPECT_EQ(log.ids, c.messages) << c.mode << "/" << c.button;
        // The expected queue follows from the row: if the held message leads the list it has been
        // delivered and 0 remain, otherwise the 1 is still waiting.
        EXPECT_EQ(TMMessageManager::shared()->delayedCount(), c.messages.front() == kHeld ? 0u : 1u);
        stepFrames(2);
        // A replay leaves a fight running. It is closed and the playing flag cleared by hand, so
        // nothing afterwards finds a fight still on.
        if (c.button == 3) {
            player()->closeWarsButtDown();
            root->isWarsPlaying = false;
            stepFrames(2);
        }
    }
}

TEST_F(ResultTest, AScreenThatTookTheCoinGroundGivesItBackWhicheverWayItLeaves) {
    // Covers return, shop and stronger in turn. In the exit table the last two post no
    // `kGroundBack`; here they must, because this screen posted `kGroundAway` when its coins fell.
    for (int button = 0; button < 3; ++button) {
        KeltoWarsResultLayer* r = open(1, true, R"({"drop": {"type": 5, "items": [{"num": 40}]}})");
        MessageLog log({kt::msg::kPetsChanged, kt::msg::kGroundBack, kt::msg::kGroundAway, kt::msg::kWarsHubRefresh});
        tapNode(r->resultPanel->getChildByTag(0));
        stepSeconds(0.3);
        EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kGroundAway}));
        // Emptied so that the next comparison holds only what the exit itself posts.
        log.ids.clear();
        if (button == 0) r->close();
        if (button == 1) r->openBagButtDown();
        if (button == 2) r->bianqiangButtDown();
        EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kWarsHubRefresh, kt::msg::kPetsChanged, kt::msg::kGroundBack}))
            << button;
        // Checked before any frame runs: the bodies must go with the exit call itself and not wait
        // for the screen to be removed.
        EXPECT_EQ(TMPhysics::shared()->bodyCount(), 0u);
        stepFrames(2);
    }
}

TEST_F(ResultTest, ATrialTowerWinWithRewardsOpensThePopupThenRebuildsTheScreenWithTwo) {
    // The `items` member is what brings up the reward popup; the tower tests without it expect
    // none. Nine stars also give the zd_wansheng.png title, where three give zd_xiansheng.png.
    KeltoWarsResultLayer* r = open(100, true, R"({"items": {"heros": [1]}, "star_get": 9})");
    EXPECT_TRUE(shows("zd_wansheng.png"));
    r->close();
    EXPECT_EQ(findAll<RewardBloodBattleGift>(root).size(), 1u);
    EXPECT_EQ(ScreenHardTraining::instance()->page, 2);
}

TEST_F(ResultTest, ATrialTowerWinWithABuffToBuyPushesTheBuffPageThenRebuildsItWithTwo) {
    // A buff waiting to be bought makes the buff page, page 1, take precedence over the page 2
    // that a tower win otherwise leads to.
    ReturnHardTrainingData::shared()->hardTraining = json(R"({"current": {"step": 3, "buff_need_buying": 1}})");
    ScreenHardTraining* screen = ScreenHardTraining::instance();
    const engine::RefPtr<ScreenHardTraining> keep(screen);
    MessageLog log({kt::msg::kPetsChanged, kt::msg::kGroundBack, kt::msg::kWarsHubRefresh});
    KeltoWarsResultLayer* r = open(100, true, R"({"star_get": 3})");
    // Calls the shared leaving step alone, without the return button, so its effect can be told
    // apart: the buff page is pushed and no `kGroundBack` is posted.
    r->closeAllOfWars();
    EXPECT_EQ(screen->page, 1) << "the buff page";
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kPetsChanged})) << "a tower fight posts no 75";
    stepFrames(2);
    EXPECT_TRUE(hub->getScreenStack()->containsObject(screen));
    EXPECT_TRUE(findAll<RewardBloodBattleGift>(root).empty());

    // The return button takes the same road, then rebuilds the screen in place with 2,
    // whose due buff choice puts the buff page back at once.
    log.ids.clear();
    r = open(100, true, R"({"star_get": 3})");
    r->close();
    EXPECT_EQ(screen->page, 1);
    EXPECT_TRUE(findByName(screen, "buffTitle"));
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kPetsChanged, kt::msg::kGroundBack}));
    EXPECT_TRUE(findAll<RewardBloodBattleGift>(root).empty());
}

TEST_F(ResultTest, TrialTitlesFollowTheStars) {
    open(100, true, R"({"star_get": 3})");
    EXPECT_TRUE(shows("zd_xiansheng.png"));
}

TEST_F(ResultTest, RobAgainWaitsForTheDropThenForStamina) {
    KeltoWarsResultLayer* r = open(3, true, R"({"drop": {"type": 5, "items": [{"num": 40}]}})");
    // No box has been picked, so the first press only raises the alert and the result stays.
    // Leaving at this point would lose the drop.
    r->robAgainButtDown();
    EXPECT_NE(r->robAgainAlert.get(), nullptr);
    EXPECT_TRUE(resultShown());
    // Set directly in place of a tap on a box, so that the second press gets past the drop and
    // meets the stamina check.
    r->rewardDrawn = true;
    ReturnBaseData::instance()->setStamina(0);
    r->robAgainButtDown();
    EXPECT_TRUE(resultShown()) << "not enough stamina: the screen stays";
    ASSERT_NE(NotEnoughLayer::existing(), nullptr);
    // Existing is not enough, since the layer may be kept without being shown; having a parent
    // proves that it is on screen.
    EXPECT_NE(NotEnoughLayer::existing()->getParent(), nullptr);
}

TEST_F(ResultTest, RobAgainWithTheDropDrawnAndStaminaLeftStartsTheSameRobbery) {
    root->setUserID(4242);
    // These three values name the robbery's target and must come back unchanged in the request:
    // 9001, 31000 and 2.
    root->battleTarget = 9001;
    root->targetMonster = 31000;
    root->targetMonsterSplit = 2;
    ReturnBaseData::instance()->setStamina(5);
    // With the wars hub holding the fragment list, and with no hub at all (its fresh kind
    // 0 would be a task-boss fight).
    for (const bool hubKept : {true, false}) {
        WaitForNetwork::closeAllNetwork();
        // Declared inside the loop, so the hub is held only for its own round and the reference
        // stays null in the round without a hub.
        engine::RefPtr<KeltoWarsLayer> wars;
        if (hubKept) {
            wars = KeltoWarsLayer::instance();
            wars->listKind = 3;
        }
        KeltoWarsResultLayer* r = open(3, true);
        r->rewardDrawn = true;
        MessageLog log({kt::msg::kPetsChanged, kt::msg::kWarsHubRefresh});
        SentFrames sent;
        r->robAgainButtDown();
        EXPECT_FALSE(resultShown());
        EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kWarsHubRefresh, kt::msg::kPetsChanged}));
        ASSERT_EQ(sent.frames().size(), 1u);
        EXPECT_EQ(sent.frames()[0].code, "cb");
        Wire expected;
        // The payload in order: the user id, the mode, the target, the fragment and its split,
        // then -1. The second value must be 3 in both rounds, so the mode has to come from the
        // fight itself and not from the hub's list.
        expected.ints({4242, 3, 9001, 31000, 2, -1});
        // Compared byte by byte, so the order and width of the fields count as well as their
        // values; on failure the sent bytes are dumped.
        EXPECT_EQ(sent.frames()[0].payload, expected.bytes) << hexDump(sent.frames()[0].payload);
        EXPECT_FALSE(store->isReplay);
        EXPECT_EQ(root->battleMode, 3);
        EXPECT_TRUE(!NotEnoughLayer::existing() || !NotEnoughLayer::existing()->getParent());
        stepFrames(2);
    }
}

TEST_F(ResultTest, ATeamSeriesPlaysFightsTwoAndThreeThenStops) {
    store->teamBattles = json(R"([{"user_is_win": 1, "user_data": {"attack_name": "A1"}, "process": []},
        {"user_is_win": 0, "user_data": {"attack_name": "A2"}, "process": []},
        {"user_is_win": 1, "user_data": {"attack_name": "A3"}, "process": []}])");
    // All three fights can be played and the index points at the first, so two more must follow
    // the result opened below.
    store->teamBattleCount = store->teamPlayableCount = 3;
    store->teamBattleIndex = 0;
    open(105, true, R"({"user_data": {"attack_name": "A1"}})");
    EXPECT_TRUE(shows("gg_fengexian.png")) << "a fight panel while fights follow";
    std::vector<std::string> played;
    // Closing a result starts the next fight of the series. Three presses are made for two
    // remaining fights, so the last one must bring up no further result.
    for (int press = 0; press < 3; ++press) {
        result()->close();
        // Waits up to 120 frames for the next result and stops as soon as it shows. After the last
        // fight the wait simply runs out and nothing is noted.
        for (int frame = 0; frame < 120 && !resultShown(); ++frame) stepFrames(1);
        if (resultShown())
            played.push_back(kt::json::stringAt(kt::json::member(store->battleJson, "user_data"), "attack_name"));
    }
    EXPECT_EQ(played, (std::vector<std::string>{"A2", "A3"}));
    // Three is one past the last index, so the series is used up and cannot start a fourth fight.
    EXPECT_EQ(store->teamBattleIndex, 3);
}

TEST_F(ResultTest, TheSeriesReportTellsEachRowByItsOwnEntry) {
    // The first entry was not fought (the rival's side was empty); the two after it were.
    store->teamBattles = json(R"([{"user_is_win": 1},
        {"user_is_win": 0, "user_data": {"attack_name": "A2", "defend_name": "D2"}, "process": []},
        {"user_is_win": 1, "user_data": {"attack_name": "A3", "defend_name": "D3"}, "process": []}])");
    // Three entries but only two that were played. The index runs over the played ones, so 1 is
    // already the last and the report is due, although the list has an entry with index 2.
    store->teamBattleCount = 3;
    store->teamPlayableCount = 2;
    store->teamBattleIndex = 1;  // the last fight: the report
    open(105, true, R"({"user_data": {"attack_name": "A3", "defend_name": "D3"}})");
    std::vector<engine::Node*> rows;
    // The rows are told apart by node name and taken in the order they are found, which the checks
    // below rely on to match row i with entry i.
    for (engine::Node* n : findAll<engine::Node>(result()->resultPanel))
        if (n->getName() == "seriesRow") rows.push_back(n);
    ASSERT_EQ(rows.size(), 3u);
    const std::string forfeit = KTStatic::shared()->getTipByID(50980);
    // The entry without a process or names must show the forfeit text and no "vs", even though it
    // is marked as won.
    EXPECT_NE(findByText(rows[0], forfeit), nullptr);
    EXPECT_EQ(findByText(rows[0], "vs"), nullptr);
    // Row i belongs to entry i, whose names end in i + 1: row 1 must show A2 and D2, row 2 A3 and
    // D3. A report that skipped the unfought entry would shift these names by one row.
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(findByText(rows[i], "vs"), nullptr);
        EXPECT_NE(findByText(rows[i], "A" + std::to_string(i + 1)), nullptr);
        EXPECT_NE(findByText(rows[i], "D" + std::to_string(i + 1)), nullptr);
        EXPECT_EQ(findByText(rows[i], KTStatic::shared()->getTipByID(50979)), nullptr);
        EXPECT_EQ(findByText(rows[i], forfeit), nullptr);
    }
}

TEST_F(ResultTest, AfterTheExitTheLiveNodesAreBackAtTheirBaseline) {
    // Lets whatever the set-up still has pending finish, so the baseline is a settled scene.
    stepFrames(2);
    auto live = [] { return findAll<engine::Node>(engine::Director::shared()->getRunningScene()).size(); };
    const size_t baseline = live();
    KeltoWarsResultLayer* r = open(1, true, R"({"drop": {"type": 5, "items": [{"num": 40}]}})");
    // The pick starts the coins and the banner, so the exit has to clear away much more than the
    // bare screen.
    tapNode(r->resultPanel->getChildByTag(0));
    stepSeconds(1.0);
    r->close();
    // Long enough for timed effects that outlive the screen to end. Any node still in the scene
    // then shows up as a surplus over the baseline.
    stepSeconds(6.0);
    EXPECT_EQ(live(), baseline);
}

}  // namespace
}  // namespace kt::test
