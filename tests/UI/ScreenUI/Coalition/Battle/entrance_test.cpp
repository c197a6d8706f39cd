// The coalition battle entrance: the attack checks per duty, level and value, the stamina
// labels and their countdown with one background refresh per due point, the defence and
// country-war doors, and the rules popup.
#include <climits>

#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionBattleEntranceLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionDefLayer.h"
#include "Classes/UI/ScreenUI/CountryWar/CountryWarMapLayer.h"
#include "tests/UI/ScreenUI/Coalition/Battle/BattleKit.h"
#include "tests/support/PictureSizeTable.h"

namespace kt::test {
namespace {

class Entrance : public BattleTest {
protected:
    KTCoalitionBattleEntranceLayer* open() { return push(KTCoalitionBattleEntranceLayer::create()); }
};

// One press of the attack button: the player's duty, the coalition's level and the value held,
// then the expected outcome. Each case fills either the request or the toast and leaves the other
// empty, so a refusal also proves that nothing was sent.
struct AttackCase {
    std::string label;
    int duty, level, value;
    std::string sent;   // the request sent, or empty
    std::string toast;  // the toast shown, or empty
};

class AttackChecks : public Entrance, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(AttackChecks, SendOrRefuse) {
    const AttackCase& c = GetParam();
    // All three inputs are in place before the screen is built, so the result does not depend on
    // whether a check reads them at opening or at the press.
    setSelf("selfDuty", c.duty);
    setSelf("factionValue", c.value);
    setRecord("factionLv", c.level);
    KTCoalitionBattleEntranceLayer* screen = open();
    SentFrames sent;
    tapNamed(screen, "attack");
    stepFrames(1);
    std::vector<std::string> codes = sent.codes();
    // The stamina refresh "ln" runs on its own timer and may fall into the same frame. It is taken
    // out so that the comparison covers just what the press sent.
    codes.erase(std::remove(codes.begin(), codes.end(), "ln"), codes.end());
    EXPECT_EQ(codes, c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent});
    EXPECT_EQ(shell.toasts, c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
    if (c.sent == "lf") EXPECT_EQ(stringOf(sent, "lf"), "") << "all targets";
    if (c.sent == "lj") {
        EXPECT_EQ(intsOf(sent, "lj", 1), std::vector<std::vector<int>>{{0}});
        EXPECT_EQ(stringOf(sent, "lj", 1), "");
    }
}

// At level 2 the value needed is 500: 500 passes and 499 is refused. The master and vice master
// also need level 2, and that check comes first, so level 1 with value 0 names the level in its
// toast. Lower duties skip the level check but not the value check; a member at level 1 passes
// with 100. INT_MIN makes sure the level comparison holds at the lowest int.
INSTANTIATE_TEST_SUITE_P(Entrance, AttackChecks,
                         ::testing::Values(AttackCase{"masterGoesToTargets", kDutyMaster, 2, 900, "lf", ""},
                                           AttackCase{"valueEqualPasses", kDutyMaster, 2, 500, "lf", ""},
                                           AttackCase{"masterShortOfValue", kDutyMaster, 2, 499, "", "T50629 500"},
                                           AttackCase{"viceMasterBelowLevel", kDutyViceMaster, 1, 99999, "",
                                                      "T50597 2"},
                                           AttackCase{"levelComesBeforeValue", kDutyMaster, 1, 0, "", "T50597 2"},
                                           AttackCase{"memberNeverTestedOnLevel", kDutyMember, 1, 100, "lj", ""},
                                           AttackCase{"captainGoesToPositions", kDutyCaptain, 3, 900, "lj", ""},
                                           AttackCase{"memberShortOfValue", kDutyViceCaptain, 2, 499, "", "T50629 500"},
                                           AttackCase{"levelAtTheIntFloor", kDutyMaster, INT_MIN, 900, "", "T50597 2"}),
                         [](const auto& info) { return info.param.label; });

TEST_F(Entrance, ShortScreensDrawTheTilesTheirButtonsAndTheCountryWarButtonSmaller) {
    // Fixes the tile picture at 300 by 120, so the button sizes expected below can be worked out
    // by hand.
    ScopedPictureSizes sizes({{"lj_zhanshidi1.png", engine::Size(300, 120)}});
    const engine::Size kept = root->winSize;
    // The layout reads the window size while the screen is created, so the size has to be set
    // before each create(). It is put back before the checks, so a failing one cannot leave the
    // changed size to later tests.
    root->winSize = engine::Size(600, 900);  // 1.5 times as tall as wide
    KTCoalitionBattleEntranceLayer* shortScreen = KTCoalitionBattleEntranceLayer::create();
    root->winSize = engine::Size(600, 1200);
    KTCoalitionBattleEntranceLayer* tallScreen = KTCoalitionBattleEntranceLayer::create();
    root->winSize = kept;
    EXPECT_FLOAT_EQ(shortScreen->attackTile->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(shortScreen->countryWarButton->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(tallScreen->attackTile->getScale(), 1.f);
    // The button takes the tile's full width, 300, and 0.6 of its height: 120 * 0.6 = 72.
    EXPECT_FLOAT_EQ(tallScreen->attackButton->getContentSize().width, 300.f);
    EXPECT_FLOAT_EQ(tallScreen->attackButton->getContentSize().height, 72.f) << "0.6 of the tile";
    // The tile's 0.8 is already part of the button's content size: 300 * 0.8 = 240 and 120 * 0.6 *
    // 0.8 = 57.6.
    EXPECT_FLOAT_EQ(shortScreen->attackButton->getContentSize().width, 240.f);
    EXPECT_FLOAT_EQ(shortScreen->attackButton->getContentSize().height, 57.6f);
}

TEST_F(Entrance, ShowsStaminaAndTheLevelsDefencePositions) {
    KTCoalitionBattleEntranceLayer* screen = open();
    EXPECT_EQ(labelOf(screen, "stamina"), "3/5");
    EXPECT_EQ(labelOf(screen, "defenceCaption"), "Defences");
    EXPECT_EQ(labelOf(screen, "defenceCount"), "4");
    // Stamina is below its cap here, yet the label still shows zeros, because no tick has run.
    EXPECT_EQ(labelOf(screen, "countdown"), "00:00:00");
}

TEST_F(Entrance, StaminaAtTheCapKeepsTheCountdownAndAsksNothing) {
    setRecord("factionStatminaCnt", 5);
    // 5000 seconds is far more than one recovery period of 600, so a point would be due if the cap
    // of 5 did not stop the check.
    setRecord("factionStatminaRecoverTime", kNow - 5000);
    KTCoalitionBattleEntranceLayer* screen = open();
    SentFrames sent;
    stepSeconds(5);
    EXPECT_EQ(sent.count("ln"), 0u);
    EXPECT_EQ(labelOf(screen, "countdown"), "00:00:00");
}

TEST_F(Entrance, CountsDownToTheNextPoint) {
    // A point takes 600 seconds. With 100 already gone and one more at the first tick, 600 - 101 =
    // 499 seconds remain, shown as "08:19".
    setRecord("factionStatminaRecoverTime", kNow - 100);
    KTCoalitionBattleEntranceLayer* screen = open();
    SentFrames sent;
    stepSeconds(0.5);
    EXPECT_EQ(labelOf(screen, "countdown"), "00:00:00") << "the first tick is one second after opening";
    // Brings the total to 1.5 seconds, so exactly one tick has run.
    stepSeconds(1);
    EXPECT_EQ(labelOf(screen, "countdown"), "08:19");
    EXPECT_EQ(sent.count("ln"), 0u);
}

TEST_F(Entrance, ADuePointAsksOnceInTheBackgroundAndTheReplyRefreshesInPlace) {
    // 700 seconds have passed against a period of 600, so the point is already due when the screen
    // opens.
    setRecord("factionStatminaRecoverTime", kNow - 700);
    KTCoalitionBattleEntranceLayer* screen = open();
    SentFrames sent;
    // Ten seconds cover many ticks, all with the point still due. A request without a reply must
    // hold back the later ones.
    stepSeconds(10);
    EXPECT_EQ(sent.count("ln"), 1u) << "one request for the due point, not one a second";
    EXPECT_EQ(intsOf(sent, "ln", 1), std::vector<std::vector<int>>{{kPlayerId}});
    EXPECT_EQ(std::count(shell.waits.begin(), shell.waits.end(), "ln"), 0) << "no wait overlay";
    EXPECT_EQ(m->get_timeOver(), 1);

    // Still due on the server: asked again only after the back-off.
    RecordReply still;
    // The reply leaves the recovery time where it was, so the point is still due after the refresh
    // and the next tick could ask again.
    still.recovered = kNow - 700;
    reply("ln", 0, still.bytes());
    stepSeconds(4);
    EXPECT_EQ(sent.count("ln"), 1u);
    // 6.5 seconds after the reply in total. The second request must fall between 4 and 6.5
    // seconds, which bounds the back-off from both sides.
    stepSeconds(2.5);
    EXPECT_EQ(sent.count("ln"), 2u);

    RecordReply moved;
    moved.stamina = 4;
    // About 16.5 seconds have run by now, so this recovery time is still in the future and passes
    // during the 30 seconds that follow. Neither the negative elapsed time nor the few seconds
    // after it may count as a due point, although stamina 4 is below the cap.
    moved.recovered = kNow + 40;
    reply("ln", 0, moved.bytes());
    stepSeconds(30);
    EXPECT_EQ(sent.count("ln"), 2u);
    EXPECT_EQ(labelOf(screen, "stamina"), "4/5");
    EXPECT_EQ(topScreen<KTCoalitionBattleEntranceLayer>(), screen) << "a refresh never reopens the hub";
}

TEST_F(Entrance, DefenceOpensTheDefenceListOnEveryStatusOfItsReply) {
    KTCoalitionBattleEntranceLayer* screen = open();
    SentFrames sent;
    tapNamed(screen, "defence");
    EXPECT_EQ(sent.count("jd"), 1u);
    EXPECT_EQ(topScreen<KTCoalitionDefLayer>(), nullptr) << "nothing opens before the reply";
    // A failed status still opens the list. The entrance waits for the reply to arrive and not for
    // its success, so the button cannot appear dead after an error.
    reply("jd", 500);
    stepFrames(2);
    EXPECT_NE(topScreen<KTCoalitionDefLayer>(), nullptr);
}

TEST_F(Entrance, CountryWarAsksForTheMapAndOpensItOnItsMessage) {
    KTCoalitionBattleEntranceLayer* screen = open();
    SentFrames sent;
    tapNamed(screen, "countryWar");
    EXPECT_EQ(sent.count("5a"), 1u);
    // The message is posted by hand in place of a server reply to "5a"; opening the map depends on
    // this message.
    TMMessageManager::shared()->postMessage(kt::msg::kNationMapRead, nullptr);
    stepFrames(2);
    EXPECT_NE(topScreen<CountryWarMapLayer>(), nullptr);
}

TEST_F(Entrance, AClosedEntranceOpensNothing) {
    KTCoalitionBattleEntranceLayer* screen = open();
    // The screen has to stop listening when it closes. Otherwise each message posted below would
    // push a new screen onto the empty stack.
    tapNode(screen->closeBtn);
    stepFrames(2);
    TMMessageManager::shared()->postMessage(kt::msg::kNationMapRead, nullptr);
    TMMessageManager::shared()->postMessage(kt::msg::kCoalitionDefenceRead, nullptr);
    stepFrames(2);
    EXPECT_EQ(hub->getScreenStack()->count(), 0u);
}

TEST_F(Entrance, RulesShowFourParagraphsAndAnyTouchCloses) {
    KTCoalitionBattleEntranceLayer* screen = open();
    tapNamed(screen, "rules");
    // Gives the popup time to finish opening before its labels are measured and its panel is
    // tapped.
    stepFrames(30);
    auto* rules = popupOf<KTCoalitionBattleEntranceDetailPopup>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(labelOf(rules, "rule1"), "Rule one");
    EXPECT_EQ(labelOf(rules, "rule4"), "Rule four");
    // Positions are bottom edges with y growing upwards, so the gap is the bottom of the first
    // paragraph minus the top of the second, which is its position plus its height.
    const float gap =
        findByName(rules, "rule1")->getPositionY() -
        (findByName(rules, "rule2")->getPositionY() + findByName(rules, "rule2")->getContentSize().height);
    EXPECT_FLOAT_EQ(gap, 5.f) << "each paragraph 5 below the one above";
    // The touch lands on the panel itself and not on a button or outside it, and still has to
    // close the popup.
    tapNode(rules->panel);
    stepFrames(30);
    EXPECT_EQ(popupOf<KTCoalitionBattleEntranceDetailPopup>(), nullptr);
}

}  // namespace
}  // namespace kt::test
