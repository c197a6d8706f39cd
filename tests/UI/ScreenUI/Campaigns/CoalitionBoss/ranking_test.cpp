// The coalition boss's final ranking screen: its rows killed or not, the badges and
// reward texts, the countdown that closes it (also right after the push when the end has
// passed, and with the rules popup open), and the rules popup.
#include "Classes/widgets/MyScrollView.h"
#include "tests/UI/ScreenUI/Campaigns/CoalitionBoss/CoalitionBossTestKit.h"

namespace kt::test {
namespace {

using Rank = KTCoalitionBossRankLayer;

// Opens the final ranking the way the game does, by a "va" reply arriving while the hall is on
// screen, and then inspects the resulting rows by node name. VaReply decides what is shown: its
// ranked list, its last hit and its end time. The static helpers turn a missing node into a plain
// string, so tables of expected values can cover absent badges and labels.
class CoalitionBossRanking : public CoalitionBossTest {
protected:
    // The hall on the stack and the "va" reply: the ranking on top.
    Rank* openRanking(const VaReply& va) {
        // The hall must be up before the reply, and it is kept in a member because a test later
        // checks that it is the main screen again. No frame is stepped after the reply, so callers
        // see the ranking before its countdown has run.
        hall = KTCoalitionMainInterfaceLayer::create();
        hub->showScreen(hall);
        stepFrames(1);
        reply("va", 0, va.bytes());
        return top<Rank>();
    }
    static std::string picture(engine::Node* cell, const char* name) {
        // A missing node and a node that is not a sprite both give an empty string, which is how
        // the tables express "no badge".
        auto* s = dynamic_cast<engine::Sprite*>(findByName(cell, name));
        return s ? s->getPictureName() : "";
    }
    static std::string text(engine::Node* cell, const char* name) {
        engine::Node* n = findByName(cell, name);
        return n ? textOf(n) : "<none>";
    }
};

TEST_F(CoalitionBossRanking, RowsByKilledAndCount) {
    // The row count is the ranked entries, plus one participation row, plus one last-hit row if
    // the boss was killed: 3 + 1 + 1 = 5, and 0 + 1 = 1 for an unranked survivor.
    const struct {
        bool killed;
        int ranked;
        int rows;
        const char* title;
        const char* background;
    } cases[] = {
        {false, 3, 4, "jishashibai.png", "lvsedi.png"},
        {true, 3, 5, "jishachenggong.png", "hongsedi.png"},
        {true, 0, 2, "jishachenggong.png", "hongsedi.png"},
        {false, 0, 1, "jishashibai.png", "lvsedi.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.killed) + " " + std::to_string(c.ranked));
        // Removes the screens of the previous case, so that each case pushes its own hall and
        // ranking.
        hub->closeScreenChildrens();
        VaReply va;
        // Shortens the default ranking to none or leaves its entries as they are, depending on the
        // case.
        va.ranked.resize(static_cast<size_t>(c.ranked));
        if (!c.killed) va.lastHit = {"", "", 0};
        Rank* rank = openRanking(va);
        ASSERT_NE(rank, nullptr);
        EXPECT_EQ(rank->rowCount, c.rows);
        EXPECT_EQ(rank->list->itemTotal, c.rows);
        EXPECT_EQ(dynamic_cast<engine::Sprite*>(findByName(rank, "title"))->getPictureName(), c.title);
        for (int i = 0; i < c.rows; ++i) {
            engine::Node* cell = findByName(rank->list, "cell" + std::to_string(i));
            ASSERT_NE(cell, nullptr) << i;
            EXPECT_EQ(picture(cell, "background"), c.background);
        }
        // Rows are named from "cell0", so the name equal to the row count must not exist. This
        // catches a surplus row that the loop above would miss.
        EXPECT_EQ(findByName(rank->list, "cell" + std::to_string(c.rows)), nullptr);
        // The participation row, then the last hit when there was one.
        engine::Node* join = findByName(rank->list, "cell" + std::to_string(c.ranked));
        EXPECT_EQ(picture(join, "badge"), "canyujiang.png");
        EXPECT_EQ(text(join, "reward"), "all");
        EXPECT_NE(findByPicture(join, "suoyousanyu.png"), nullptr);
        if (c.killed) {
            engine::Node* last = findByName(rank->list, "cell" + std::to_string(c.ranked + 1));
            EXPECT_EQ(picture(last, "badge"), "zuihouyiji.png");
            EXPECT_EQ(text(last, "server"), "S2");
            EXPECT_EQ(text(last, "coalition"), "Blue");
            EXPECT_EQ(text(last, "reward"), "last");
            EXPECT_EQ(text(last, "damage"), "<none>");
        }
    }
}

TEST_F(CoalitionBossRanking, RankedRowsCarryBadgesDamageAndRewardsOfTheTopThree) {
    VaReply va;
    // The first name holds characters that could be taken for text markup and must come out
    // literally. The fourth entry lies outside the top three and has negative damage, which is
    // printed as it is, without badge or reward.
    va.ranked = {{"S1", "A|{5}", 900}, {"S2", "B", 800}, {"S3", "C", 700}, {"S4", "D", -5}};
    Rank* rank = openRanking(va);
    ASSERT_NE(rank, nullptr);
    const struct {
        int row;
        const char* badge;
        const char* name;
        const char* damage;
        const char* reward;
    } rows[] = {{0, "1ming.png", "A|{5}", "900", "r1"}, {2, "3ming.png", "C", "700", "r3"}, {3, "", "D", "-5", ""}};
    for (const auto& r : rows) {
        engine::Node* cell = findByName(rank->list, "cell" + std::to_string(r.row));
        ASSERT_NE(cell, nullptr) << r.row;
        EXPECT_EQ(picture(cell, "badge"), r.badge) << r.row;
        EXPECT_EQ(text(cell, "coalition"), r.name) << r.row;
        EXPECT_EQ(text(cell, "damage"), r.damage) << r.row;
        EXPECT_EQ(text(cell, "reward"), r.reward) << r.row;
    }
}

TEST_F(CoalitionBossRanking, CountdownClosesTheScreenAndLeavesTheRulesPopup) {
    VaReply va;
    // Two seconds ahead gives "00:02" at the start; the four seconds stepped below carry the clock
    // past the end.
    va.end = kNow + 2;
    Rank* rank = openRanking(va);
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(textOf(rank->countdownLabel), "00:02");
    // The rules go on the popup stack, not the screen stack, which is why they can outlive the
    // ranking that opened them.
    rank->huodongClicked();
    auto* rules = dynamic_cast<KTCoalitionBossReadMe*>(hub->getPopupStack()->lastObject());
    ASSERT_NE(rules, nullptr);
    EXPECT_NE(findByText(rules, "Rule four"), nullptr);
    // Closing pops the screen, which could free it. Holding a reference keeps the pointer valid
    // for the onStack check.
    const engine::RefPtr<Rank> keep(rank);
    stepSeconds(4);
    EXPECT_FALSE(onStack(rank));
    EXPECT_TRUE(hub->getPopupStack()->containsObject(rules)) << "the popup stays until tapped away";
    rules->onClickBg();
    EXPECT_FALSE(hub->getPopupStack()->containsObject(rules));
}

TEST_F(CoalitionBossRanking, RulesCloseOnATapOutsideAndTheBackButtonPops) {
    Rank* rank = openRanking(VaReply());
    ASSERT_NE(rank, nullptr);
    stepFrames(1);
    rank->huodongClicked();
    auto* rules = dynamic_cast<KTCoalitionBossReadMe*>(hub->getPopupStack()->lastObject());
    ASSERT_NE(rules, nullptr);
    EXPECT_NE(findByText(rules, "Rule one"), nullptr);
    stepSeconds(1);
    // A point near the corner of the screen, outside the panel of the rules.
    tap(engine::Vec2(2, 2));
    stepFrames(2);
    EXPECT_FALSE(hub->getPopupStack()->containsObject(rules)) << "a tap outside closes the rules";
    const engine::RefPtr<Rank> keep(rank);
    tapNode(rank->closeBtn);
    stepFrames(2);
    EXPECT_FALSE(onStack(rank));
}

TEST_F(CoalitionBossRanking, PastEndClosesRightAfterThePush) {
    VaReply va;
    // An end one second in the past shows as "00:00" and not as a negative time. The screen is
    // still pushed by the reply and closes within the next two frames.
    va.end = kNow - 1;
    Rank* rank = openRanking(va);
    ASSERT_NE(rank, nullptr);
    const engine::RefPtr<Rank> keep(rank);
    EXPECT_EQ(textOf(rank->countdownLabel), "00:00");
    stepFrames(2);
    EXPECT_FALSE(onStack(rank));
    // Only the ranking is popped, so the hall beneath it is the main screen again.
    EXPECT_EQ(hub->getMainScreen(), hall);
}

}  // namespace
}  // namespace kt::test
