// The attacking positions: the progress towards half the positions, the held cells, the
// hero faces per slot (built once: a win marks its cell in place), the attack through the
// battle player, the countdown that closes the screen, and the retreat for officers only.
#include <climits>

#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionAtkSoldiers.h"
#include "Classes/widgets/PageOfCard.h"
#include "tests/UI/ScreenUI/Coalition/Battle/BattleKit.h"

namespace kt::test {
namespace {

// One defended position. A hero id of 0 marks an empty slot and still takes up its place in the
// list.
struct Defender {
    int uid;
    std::string name;
    int level;
    std::vector<int> heros;
};

// Encodes the "lj" reply in three parts: the defenders, laid out like defence rows, then the
// positions already held with their holders' names, and last the seconds left. Held positions
// count from 0, so {1, "Ann"} marks the second cell.
Bytes positionList(const std::vector<Defender>& targets, const std::vector<std::pair<int, std::string>>& hold,
                   int times) {
    Wire w;
    w.i32(static_cast<int32_t>(targets.size()));
    for (const Defender& d : targets) {
        w.i32(0).i32(d.uid).str(d.name).i32(d.level).i32(static_cast<int32_t>(d.heros.size()));
        for (int h : d.heros) w.i32(h);
    }
    w.i32(static_cast<int32_t>(hold.size()));
    for (const auto& [pos, name] : hold) w.i32(0).i32(pos).str(name);
    return w.i32(times).bytes;
}

// The hero lists differ on purpose: one with a gap in the middle, two empty, one with a single
// hero, and one with four, which is more than a cell has slots.
std::vector<Defender> five() {
    return {{61, "Hal", 30, {10101, 0, 10103}},
            {62, "Ivy", 31, {}},
            {63, "Jon", 32, {10102}},
            {64, "Kit", 33, {10104, 10105, 10101, 10102}},
            {65, "Lee", 34, {}}};
}

class Positions : public BattleTest {
protected:
    KTCoalitionAtkSoldiers* open(const std::vector<Defender>& targets,
                                 const std::vector<std::pair<int, std::string>>& hold = {}, int times = 300) {
        // The player's own name is set before the screen opens, since a won cell is stamped with
        // it.
        rec()->baseDataJson["nickName"] = "Zed";
        // No press comes first: this screen opens on the "lj" reply alone.
        reply("lj", 0, positionList(targets, hold, times));
        stepFrames(2);
        return topScreen<KTCoalitionAtkSoldiers>();
    }
    // A node that is missing and one that is hidden both count as not shown, so a test need not
    // know which way the cell hides a part.
    static bool shown(engine::Node* cell, const char* name) {
        engine::Node* n = findByName(cell, name);
        return n && n->isVisible();
    }
};

TEST_F(Positions, ProgressNeedsHalfThePositionsRoundedUp) {
    struct Case {
        int positions;
        std::string progress;
    };
    // The goal is (positions + 1) / 2 in whole numbers: 5 gives 3, 4 gives 2 and 0 gives 0. The
    // held count comes from the reply's hold list and not from the cells, so it stays 1 even when
    // there are no cells.
    for (const Case& c : {Case{5, "Pos: 1/3"}, Case{4, "Pos: 1/2"}, Case{0, "Pos: 1/0"}}) {
        std::vector<Defender> targets = five();
        targets.resize(static_cast<size_t>(c.positions));
        KTCoalitionAtkSoldiers* screen = open(targets, {{1, "Ann"}});
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(labelOf(screen, "progress"), c.progress) << c.positions << " positions";
        EXPECT_EQ(screen->cells.size(), static_cast<size_t>(c.positions));
        // Empties the stack, so the next case cannot find this screen on top and pass on old data.
        hub->closeScreenChildrens();
    }
}

TEST_F(Positions, CellsShowDefenderHeldPositionsAndHeroFacesInTheirSlots) {
    KTCoalitionAtkSoldiers* screen = open(five(), {{1, "Ann"}});
    ASSERT_EQ(screen->cells.size(), 5u);
    engine::Node* first = screen->cells[0];
    EXPECT_EQ(labelOf(first, "number"), "Pos: 1");
    EXPECT_EQ(labelOf(first, "defender"), "Hal");
    EXPECT_EQ(labelOf(first, "level"), "LV: 30");
    EXPECT_NE(findByName(first, "hero0"), nullptr);
    EXPECT_EQ(findByName(first, "hero1"), nullptr) << "an id of 0 leaves its slot empty";
    EXPECT_NE(findByName(first, "hero2"), nullptr);
    EXPECT_EQ(findAll<PageOfCard>(screen->cells[1]).size(), 0u);
    // Kit is sent with four heroes; the fourth has no slot and must be dropped.
    EXPECT_EQ(findAll<PageOfCard>(screen->cells[3]).size(), 3u) << "three slots at most";
    EXPECT_TRUE(shown(first, "attack"));
    EXPECT_FALSE(shown(first, "stamp"));
    engine::Node* held = screen->cells[1];
    EXPECT_FALSE(shown(held, "attack"));
    EXPECT_TRUE(shown(held, "stamp"));
    EXPECT_TRUE(shown(held, "holder"));
    EXPECT_EQ(labelOf(held, "holder"), "Ann");
}

TEST_F(Positions, AWonAttackMarksItsCellInPlaceAndCountsTowardsTheGoal) {
    KTCoalitionAtkSoldiers* screen = open(five(), {{1, "Ann"}});
    // The face nodes are remembered before any win, so that the comparison further down can tell
    // an update in place from a rebuild.
    const std::vector<PageOfCard*> faces = findAll<PageOfCard>(screen);
    SentFrames sent;
    tapNode(findByName(screen->cells[0], "attack"));
    stepFrames(1);
    EXPECT_EQ(intsOf(sent, "lz", 1), std::vector<std::vector<int>>{{0}});
    // The second number names the won position. Cell 0 was pressed but the reply says 3, so the
    // mark must follow the reply and not the last press.
    reply("lz", 0, Wire().ints({100, 3}).bytes);
    stepFrames(2);
    EXPECT_EQ(labelOf(screen, "progress"), "Pos: 2/3");
    EXPECT_TRUE(shown(screen->cells[3], "stamp"));
    EXPECT_EQ(labelOf(screen->cells[3], "holder"), "Zed");
    EXPECT_FALSE(shown(screen->cells[3], "attack"));
    // One position was held at opening and two have been won since, so the label reads 3 of (5 +
    // 1) / 2 = 3.
    reply("lz", 0, Wire().ints({100, 0}).bytes);
    stepFrames(2);
    EXPECT_EQ(labelOf(screen, "progress"), "Pos: 3/3") << "held at opening plus two, without a new list";
    EXPECT_EQ(findAll<PageOfCard>(screen), faces) << "the faces are not built again";

    // There are five cells, 0 to 4. Position 9 must be rejected before it is used as an index, and
    // must not raise the count either.
    reply("lz", 0, Wire().ints({100, 9}).bytes);
    stepFrames(2);
    EXPECT_EQ(labelOf(screen, "progress"), "Pos: 3/3") << "a position the screen does not show counts nothing";
}

TEST_F(Positions, TheCountdownClosesTheScreenAndAnOverTimeClosesOnlyOnceShown) {
    // The opening tick takes the 4 down to 3 at once, and each second takes off one more. After
    // 4.1 seconds the time has run out and the stack is empty.
    KTCoalitionAtkSoldiers* screen = open(five(), {}, 4);
    EXPECT_EQ(labelOf(screen, "time"), "Time:  00:03") << "the first tick runs at once";
    stepSeconds(1.1);
    EXPECT_EQ(labelOf(screen, "time"), "Time:  00:02");
    stepSeconds(3);
    EXPECT_EQ(hub->getScreenStack()->count(), 0u);

    // With 1 second the opening tick already reaches 0. Closing at that moment would remove a
    // screen that is not on the stack yet, so it shows dashes and closes on the next tick.
    KTCoalitionAtkSoldiers* over = open(five(), {}, 1);
    ASSERT_NE(over, nullptr) << "built and shown, not closed inside its own initialiser";
    EXPECT_EQ(labelOf(over, "time"), "Time: --:--:--");
    stepSeconds(1.1);
    EXPECT_EQ(hub->getScreenStack()->count(), 0u);
}

TEST_F(Positions, ATimeAtOrBelowZeroNeverCountsAndCloses) {
    std::vector<Defender> three = five();
    three.resize(3);
    // Subtracting 1 from INT_MIN overflows an int, so a time at or below 0 has to be tested before
    // it is decreased. Each of these values shows dashes at once and closes a second later.
    for (int times : {INT_MIN, INT_MIN + 1, -1, 0}) {
        KTCoalitionAtkSoldiers* screen = open(three, {}, times);
        ASSERT_NE(screen, nullptr) << times;
        EXPECT_EQ(labelOf(screen, "time"), "Time: --:--:--") << times;
        stepSeconds(1.1);
        EXPECT_EQ(hub->getScreenStack()->count(), 0u) << times;
    }
}

TEST_F(Positions, ARetreatIsForOfficersAndTheBattleEndClosesTheScreen) {
    KTCoalitionAtkSoldiers* screen = open(five());
    SentFrames sent;
    // Alert 50646 asks for confirmation; the request goes out on a yes and not on the press.
    tapNamed(screen, "retreat");
    ASSERT_NE(lastAlert(), nullptr);
    EXPECT_EQ(lastAlert()->alertTag, "50646");
    answer(false);
    EXPECT_EQ(sent.count("lh"), 0u) << "cancel";

    // The duty changes while the screen stays open, so it has to be read at the press. Alert 50647
    // is a refusal, and answering it with yes still sends nothing.
    setSelf("selfDuty", kDutyCaptain);
    tapNamed(screen, "retreat");
    ASSERT_NE(lastAlert(), nullptr);
    EXPECT_EQ(lastAlert()->alertTag, "50647");
    answer(true);
    EXPECT_EQ(sent.count("lh"), 0u) << "a captain cannot retreat";

    setSelf("selfDuty", kDutyViceMaster);
    tapNamed(screen, "retreat");
    answer(true);
    EXPECT_EQ(sent.count("lh"), 1u);

    // The screen stays until the server reports the end of the battle; its "lh" reply is what
    // closes it.
    reply("lh", 0);
    stepFrames(2);
    EXPECT_EQ(hub->getScreenStack()->count(), 0u);
}

TEST_F(Positions, AttacksReactOnlyInsideTheList) {
    std::vector<Defender> many;
    for (int i = 0; i < 12; ++i) many.push_back({70 + i, "Guard", 10, {}});
    KTCoalitionAtkSoldiers* screen = open(many);
    const engine::Rect view = screen->scroll->getRect();
    int hidden = -1;
    // Looks for the first cell whose attack button has its centre below the lower edge of the
    // list. The centre is what matters, as that is where the tap is expected to land.
    for (size_t i = 0; i < screen->cells.size() && hidden < 0; ++i) {
        if (worldCenter(findByName(screen->cells[i], "attack")).y < view.getMinY()) hidden = static_cast<int>(i);
    }
    ASSERT_GE(hidden, 0) << "twelve positions reach below the list";
    SentFrames sent;
    // The button exists and can be hit at its own place on the screen, so the list's bounds have
    // to be checked before the attack is accepted.
    tapNode(findByName(screen->cells[static_cast<size_t>(hidden)], "attack"));
    stepFrames(1);
    EXPECT_EQ(sent.count("lz"), 0u) << "a cell scrolled out of view";
    // The same press on a cell in view does send, which proves that the refusal above came from
    // the place of the cell and not from a dead button.
    tapNode(findByName(screen->cells[0], "attack"));
    stepFrames(1);
    EXPECT_EQ(sent.count("lz"), 1u);
}

}  // namespace
}  // namespace kt::test
