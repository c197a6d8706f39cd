// The defence list and choosing a defender: rows with "Empty" and the grey number, the
// squad view and the change right, the choosing screen opened once per change press for
// the kept position, its member order, position texts and hero faces, "lp" (position then
// member), and the close on the server's confirmation with the list redrawn.
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionBattleEntranceLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Battle/KTCoalitionDefLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "tests/UI/ScreenUI/Coalition/Battle/BattleKit.h"

namespace kt::test {
namespace {

// One row of the defence list as the server sends it. An id of 0 with an empty name stands for a
// position nobody holds. The hero list defaults to empty, so rows written with three values encode
// a hero count of 0.
struct Holder {
    int id;
    std::string name;
    int level;
    std::vector<int> heros{};
};

// Encodes the body shared by the "jd" and "lp" replies: the row count, then for each row a 0, the
// id, name, level, hero count and the hero ids. The reader has no field names, so order and counts
// must match exactly; {14, "Di", 30} becomes 0, 14, "Di", 30, 0.
Bytes defenceList(const std::vector<Holder>& rows) {
    Wire w;
    w.i32(static_cast<int32_t>(rows.size()));
    for (const Holder& h : rows) {
        w.i32(0).i32(h.id).str(h.name).i32(h.level).i32(static_cast<int32_t>(h.heros.size()));
        for (int x : h.heros) w.i32(x);
    }
    return w.bytes;
}

class Defence : public BattleTest {
protected:
    // The defence list opened from the entrance: Di holds 1, 2 is empty, Ava holds 3.
    KTCoalitionDefLayer* open(const std::vector<Holder>& rows = {{14, "Di", 30}, {0, "", 0}, {11, "Ava", 31}}) {
        // The entrance goes on the stack first and stays below the list. The list opens on the
        // reply, not on the tap, so the two frames after the reply are needed before the top
        // screen is looked up.
        auto* entrance = push(KTCoalitionBattleEntranceLayer::create());
        tapNamed(entrance, "defence");
        reply("jd", 0, defenceList(rows));
        stepFrames(2);
        return topScreen<KTCoalitionDefLayer>();
    }
    // Takes a position counted from 0, as in the node names. The tap must come before the "lq"
    // reply, because a member list that follows no change press opens nothing.
    KTCoalitionSetDefPosLayer* choose(KTCoalitionDefLayer* list, int position) {
        tapNode(findByName(findByName(list, "position" + std::to_string(position)), "change"));
        stepFrames(1);
        reply("lq", 0, MembersReply().bytes());
        stepFrames(2);
        return topScreen<KTCoalitionSetDefPosLayer>();
    }
    static engine::Node* row(engine::Node* list, int p) { return findByName(list, "position" + std::to_string(p)); }
};

TEST_F(Defence, RowsShowHoldersAndEmptyPositions) {
    KTCoalitionDefLayer* list = open();
    ASSERT_NE(list, nullptr);
    // Node names count from 0 and the labels from 1, so "position0" reads "Pos1" and "position2"
    // reads "Pos3".
    EXPECT_EQ(labelOf(row(list, 0), "number"), "Pos1");
    EXPECT_EQ(labelOf(row(list, 0), "defender"), "Di");
    EXPECT_EQ(labelOf(row(list, 0), "level"), "Lv: 30");
    EXPECT_EQ(findByName(row(list, 0), "number")->getColor(), engine::Color3B(255, 127, 0));
    EXPECT_EQ(labelOf(row(list, 1), "defender"), "Empty");
    // A vacant row has no level label at all, rather than one with blank text, so the lookup
    // itself returns null.
    EXPECT_EQ(findByName(row(list, 1), "level"), nullptr);
    EXPECT_EQ(findByName(row(list, 1), "number")->getColor(), engine::Color3B(166, 166, 166));
    EXPECT_EQ(labelOf(row(list, 2), "number"), "Pos3");
}

TEST_F(Defence, AnEmptyListShowsNoRows) {
    // The braces pass an empty vector in place of the three default rows; the reply then holds
    // just the count 0.
    KTCoalitionDefLayer* list = open({});
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(row(list, 0), nullptr);
    EXPECT_EQ(list->scroll->itemTotal, 0);
}

TEST_F(Defence, ViewAsksForTheSquadOfAHolderOnly) {
    KTCoalitionDefLayer* list = open();
    SentFrames sent;
    tapNode(findByName(row(list, 1), "view"));
    stepFrames(1);
    EXPECT_EQ(sent.count("ct"), 0u);
    ASSERT_NE(lastAlert(), nullptr);
    EXPECT_EQ(lastAlert()->getTextLabel()->getString(), "T50601");
    answer(true);
    // The request carries the holder's id, 11 for Ava, and not her position, 2.
    tapNode(findByName(row(list, 2), "view"));
    stepFrames(1);
    EXPECT_EQ(intsOf(sent, "ct", 1), std::vector<std::vector<int>>{{11}});
}

TEST_F(Defence, OnlyMastersAndViceMastersChangeDefenders) {
    KTCoalitionDefLayer* list = open();
    // The duty changes while the list is already open, and again further down on the same list.
    // The right to change must therefore be read at each press and not kept from when the rows
    // were built.
    setSelf("selfDuty", kDutyCaptain);
    SentFrames sent;
    tapNode(findByName(row(list, 0), "change"));
    stepFrames(1);
    EXPECT_EQ(sent.count("lq"), 0u);
    ASSERT_NE(lastAlert(), nullptr);
    EXPECT_EQ(lastAlert()->getTextLabel()->getString(), "T50602");
    answer(true);
    setSelf("selfDuty", kDutyViceMaster);
    tapNode(findByName(row(list, 0), "change"));
    stepFrames(1);
    EXPECT_EQ(sent.count("lq"), 1u);
}

TEST_F(Defence, TheChoosingScreenOpensOncePerChangePressForThatPosition) {
    KTCoalitionDefLayer* list = open();
    // This reply arrives with no change press before it. Other screens may use the same member
    // list, so the reply alone must not open a chooser.
    reply("lq", 0, MembersReply().bytes());
    stepFrames(2);
    EXPECT_EQ(topScreen<KTCoalitionSetDefPosLayer>(), nullptr) << "a member list nobody here asked for";
    KTCoalitionSetDefPosLayer* chooser = choose(list, 2);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->position, 2);
    EXPECT_EQ(labelOf(chooser, "slot"), "Pos: No.3");
    EXPECT_EQ(labelOf(chooser, "current"), "Ava");
    // The press was used up by the first reply, so a second one must leave the stack at three
    // screens.
    reply("lq", 0, MembersReply().bytes());
    stepFrames(2);
    EXPECT_EQ(hub->getScreenStack()->count(), 3u) << "entrance, list, one chooser";
}

TEST_F(Defence, MembersComeDutyOneFirstWithTheirPositionsAndFaces) {
    KTCoalitionDefLayer* list = open();
    KTCoalitionSetDefPosLayer* chooser = choose(list, 1);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(labelOf(chooser, "current"), "Empty");
    // Rows run from the lowest duty up to the master. The held position is found by matching
    // member ids with the defence list: Di has id 14 in position 0 and reads "No.1", Ava has id 11
    // in position 2 and reads "No.3". Members without a position keep the space after their name.
    const std::vector<std::string> expected{
        "（Member）Di (holds No.1)",      "（Member）Ed ", "（ViceCaptain）Cy ", "（Captain）Bo ",
        "（ViceMaster）Ava (holds No.3)", "（Master）Me "};
    ASSERT_EQ(chooser->rowCount, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(labelOf(findByName(chooser, "member" + std::to_string(i + 1)), "name"), expected[i]) << i;
    EXPECT_EQ(findAll<PageOfCard>(findByName(chooser, "member6")).size(), 2u) << "the master's two heroes";
    EXPECT_EQ(findAll<PageOfCard>(findByName(chooser, "member1")).size(), 0u);
}

TEST_F(Defence, VacantSlotsGiveNoRowsAndAPositionPastTheListIsEmpty) {
    KTCoalitionDefLayer* list = open();
    tapNode(findByName(row(list, 0), "change"));
    stepFrames(1);
    // With the other duties cleared, the master is the one member left, so the count must be 1 and
    // no blank rows may stand in for the rest.
    MembersReply few;
    few.vice.clear();
    few.captains.clear();
    few.viceCaptains.clear();
    few.members.clear();
    reply("lq", 0, few.bytes());
    stepFrames(2);
    auto* chooser = topScreen<KTCoalitionSetDefPosLayer>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->rowCount, 1);
    // Built directly and not pushed on the stack. The kept list has positions 0 to 2, so 7 lies
    // past its end and must read as vacant instead of indexing the list.
    auto* past = KTCoalitionSetDefPosLayer::create(7);
    EXPECT_EQ(labelOf(past, "current"), "Empty");
}

TEST_F(Defence, ConfirmingSendsPositionThenMemberAndTheConfirmationCloses) {
    KTCoalitionDefLayer* list = open();
    KTCoalitionSetDefPosLayer* chooser = choose(list, 1);
    SentFrames sent;
    // In duty order the second row is Ed, whose id is 15. Position and member are both plain ints,
    // so a swapped pair would still encode; the expected {1, 15} is what pins the order.
    tapNode(findByName(findByName(chooser, "member2"), "choose"));
    stepFrames(1);
    EXPECT_EQ(intsOf(sent, "lp", 2), (std::vector<std::vector<int>>{{1, 15}}));
    // A status other than 0 shows a toast and leaves the chooser open, so another member can still
    // be picked.
    reply("lp", 205);
    stepFrames(2);
    EXPECT_EQ(shell.toasts, std::vector<std::string>{"T50655"});
    EXPECT_EQ(topScreen<KTCoalitionSetDefPosLayer>(), chooser) << "a refusal keeps the screen";

    // The confirmation carries the whole new defence list. The list screen below is the same
    // object as before and must redraw row 1 from this data, with no further "jd" reply.
    reply("lp", 0, defenceList({{14, "Di", 30}, {15, "Ed", 12}, {11, "Ava", 31}}));
    stepFrames(2);
    EXPECT_EQ(topScreen<KTCoalitionDefLayer>(), list);
    EXPECT_EQ(labelOf(row(list, 1), "defender"), "Ed");
    EXPECT_EQ(labelOf(row(list, 1), "level"), "Lv: 12");
}

}  // namespace
}  // namespace kt::test
