// The member list's order and its leave button, and the member actions popup's rights.
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitionAppointLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitionManageLayer.h"
#include "tests/UI/ScreenUI/Coalition/Manage/ManageKit.h"

namespace kt::test {
namespace {

// Shares the data and helpers of the details tests, but its open() hides the inherited one and
// pushes the member list instead.
class Members : public Details {
protected:
    KTCoalitionManageLayer* open() { return push(KTCoalitionManageLayer::create()); }
    // The rows' names, top down.
    static std::vector<std::string> rowNames(KTCoalitionManageLayer* screen) {
        // Rows are read by position, not by child order, so the result is what a player sees. The
        // height is negated because y grows upwards: an ascending sort then puts the highest row
        // first.
        std::vector<std::pair<float, std::string>> rows;
        for (engine::Node* row : screen->scroll->getContainer()->getChildren())
            rows.push_back({-row->getPositionY(), textOf(row, "name")});
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> out;
        for (auto& r : rows) out.push_back(r.second);
        return out;
    }
};

TEST_F(Members, OwnRowFirstThenByDutyFromMasterDownVacantSlotsSkipped) {
    // The vice captain is left as the kit fills it, which is why "Cy" turns up in the expected
    // rows without being set here. The player sits between two members to show that the own row is
    // moved to the top whatever its place in the answer.
    MembersReply r;
    r.master = {{.id = 20, .name = "Zed"}};
    r.vice = {};
    r.captains = {{.id = 0, .name = ""}, {.id = 12, .name = "Bo"}};
    r.members = {{.id = 14, .name = "Di"}, {.id = kPlayerId, .name = "Me"}, {.id = 15, .name = "Ed"}};
    reply("lq", 0, r.bytes());
    KTCoalitionManageLayer* screen = open();
    // Some literals are split because a hex escape in C++ takes in every hex digit that follows.
    // Without the break the C of Captain, or the B of Bo, would become part of the escape before
    // it.
    const std::vector<std::string> expected{"\xEF\xBC\x88Member\xEF\xBC\x89Me",
                                            "\xEF\xBC\x88Master\xEF\xBC\x89Zed",
                                            "\xEF\xBC\x88"
                                            "Captain\xEF\xBC\x89"
                                            "Bo",
                                            "\xEF\xBC\x88ViceCaptain\xEF\xBC\x89"
                                            "Cy",
                                            "\xEF\xBC\x88Member\xEF\xBC\x89"
                                            "Di",
                                            "\xEF\xBC\x88Member\xEF\xBC\x89"
                                            "Ed"};
    EXPECT_EQ(rowNames(screen), expected);
    // One master, one captain, one vice captain and three members make six; the captain slot with
    // id 0 must not count.
    EXPECT_EQ(screen->scroll->itemTotal, 6);
    EXPECT_EQ(textOf(screen, "count"), "6/15");
    // An expelled member: 129 rebuilds the whole list.
    m->removeMemberWithId(12);
    // The member lists and the record's count are separate data, so the test changes both before
    // it posts the message.
    m->coalitionInfo["factionMemberCnt"] = 5;
    TMMessageManager::shared()->postMessage(kt::msg::kCoalitionChanged, nullptr);
    stepFrames(1);
    EXPECT_EQ(rowNames(screen).size(), 5u);
    EXPECT_EQ(textOf(screen, "count"), "5/15");
}

TEST_F(Members, AListLongerThanTheViewScrollsDownToItsLastRow) {
    MembersReply r;
    r.members.clear();
    // These twelve and the kit's four officers make 16 rows, row0 to row15. The last member gets
    // id 100 + 11 = 111, the id expected from the popup at the end.
    for (int i = 0; i < 12; ++i) r.members.push_back({.id = 100 + i, .name = "M" + std::to_string(i)});
    r.count = 16;
    reply("lq", 0, r.bytes());
    m->coalitionInfo["factionMemberCnt"] = 16;
    KTCoalitionManageLayer* screen = open();
    engine::Node* last = findByName(screen->scroll, "row15");
    ASSERT_NE(last, nullptr);
    const engine::Rect view = worldRect(screen->scroll);
    const auto inView = [&] {
        const float y = worldCenter(last).y;
        return y > view.origin.y && y < view.origin.y + view.size.height;
    };
    // Without this precondition a list that fits the view would pass without any scrolling.
    ASSERT_FALSE(inView()) << "the fixture's list must run past the view";
    const engine::Vec2 middle(view.origin.x + view.size.width / 2, view.origin.y + view.size.height / 2);
    // Dragging up by a third of the view brings lower rows in. Eight tries bound the loop, so a
    // list that does not scroll fails the check below instead of hanging the test.
    for (int i = 0; i < 8 && !inView(); ++i) {
        drag(middle, middle + engine::Vec2(0, view.size.height / 3));
        stepFrames(30);
    }
    ASSERT_TRUE(inView());
    // Gives the list time to come to rest, so that the tap meets a button that stands still.
    stepSeconds(1);
    tapNamed(last, "operate");
    ASSERT_NE(popupOf<KTCoaltionOpratePop>(), nullptr) << "the rows' buttons still take their taps";
    EXPECT_EQ(popupOf<KTCoaltionOpratePop>()->memberId, 111);
}

TEST_F(Members, TheMasterCannotLeaveOthersConfirmFirst) {
    KTCoalitionManageLayer* screen = open();
    SentFrames sent;
    tapNamed(screen, "leave");
    EXPECT_EQ(shell.toasts, std::vector<std::string>{"T50568"});
    EXPECT_EQ(findAll<MyAlertView>(root).size(), 0u);

    // The duty changes while the screen is open, so the leave button has to look it up at the tap
    // and not keep what it was when the list was built.
    setDuty(kDutyViceCaptain);
    tapNamed(screen, "leave");
    MyAlertView* alert = lastAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTag, "50569");
    alert->pressedTag = 1;
    screen->AlertViewButtDown(alert);
    EXPECT_EQ(sent.count("ly"), 0u) << "cancel sends nothing";
    alert->pressedTag = 0;
    screen->AlertViewButtDown(alert);
    stepFrames(1);
    EXPECT_EQ(sent.count("ly"), 1u);
}

struct RightCase {
    int own, member;
    bool can;
};

// The right takes two things: an own duty of at least 4, and one above the member's. So 4 over 3
// passes, 4 over 4 fails for want of rank, and 3 over 2 fails although it is higher.
TEST(CoalitionRights, CanManageTable) {
    const RightCase cases[] = {
        {5, 4, true}, {5, 3, true}, {5, 2, true}, {5, 1, true},  {5, 0, true},  {4, 5, false}, {4, 4, false},
        {4, 3, true}, {4, 1, true}, {4, 0, true}, {3, 2, false}, {3, 1, false}, {2, 1, false}, {1, 0, false},
    };
    for (const RightCase& c : cases)
        EXPECT_EQ(KTCoaltionOpratePop::canManageDuty(c.own, c.member), c.can) << c.own << " over " << c.member;
}

// Each case tries both buttons of the popup on one target, since the right to appoint and the
// right to expel are refused separately.
struct ActionCase {
    std::string label;
    int own, target;
    std::string appointToast;  // empty: the appointment screen opens
    bool expelAsks;
};

class MemberActions : public Members, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(MemberActions, FollowTheRight) {
    const ActionCase& c = GetParam();
    // The own duty is set apart from the target's. That lets viceOnMaster aim at the player's own
    // id, which the kit lists as master, and so meet a member of higher duty.
    setDuty(c.own);
    auto openPopup = [&] {
        KTCoaltionOpratePop* popup = KTCoaltionOpratePop::create();
        popup->initWithArg(c.target);
        hub->addGameLayerChild(popup);
        stepFrames(30);
        return popup;
    };
    KTCoaltionOpratePop* popup = openPopup();
    tapNamed(popup, "appoint");
    if (c.appointToast.empty()) {
        KTCoalitionAppointLayer* appoint = screenOnTop<KTCoalitionAppointLayer>();
        ASSERT_NE(appoint, nullptr);
        EXPECT_EQ(appoint->appointeeId, c.target);
        stepFrames(30);
        EXPECT_EQ(popupOf<KTCoaltionOpratePop>(), nullptr);
        // A successful appointment closed the first popup, so the expel button needs a new one;
        // the old pointer must not be used again.
        popup = openPopup();
    } else {
        EXPECT_EQ(shell.toasts, std::vector<std::string>{c.appointToast});
        EXPECT_EQ(popupOf<KTCoaltionOpratePop>(), popup) << "a tip leaves it open";
    }
    // Created after the appointment part, so that only what the expel button causes is counted.
    SentFrames sent;
    tapNamed(popup, "expel");
    MyAlertView* alert = lastAlert();
    // Looks for this one question by its tag; another alert on the screen would not count as
    // asking to expel.
    EXPECT_EQ(alert != nullptr && alert->alertTag == "50560", c.expelAsks);
    if (alert && c.expelAsks) {
        alert->pressedTag = 0;
        popup->AlertViewButtDown(alert);
        stepFrames(1);
        // The request must go out once and carry the target's id. In masterOnMissing that id, 999,
        // is in none of the lists and is still sent.
        EXPECT_EQ(intsOf(sent, "lr", 1), std::vector<std::vector<int>>{{c.target}});
    } else {
        EXPECT_EQ(sent.count("lr"), 0u);
    }
}

// The kit's lists: master = the player, vice master 11, captain 12, vice captain 13, members 14, 15.
INSTANTIATE_TEST_SUITE_P(Members, MemberActions,
                         ::testing::Values(ActionCase{"masterOnVice", kDutyMaster, 11, "", true},
                                           ActionCase{"masterOnMember", kDutyMaster, 14, "", true},
                                           ActionCase{"viceOnCaptain", kDutyViceMaster, 12, "", true},
                                           ActionCase{"viceOnMaster", kDutyViceMaster, kPlayerId, "T50596", false},
                                           ActionCase{"captainOnMember", kDutyCaptain, 14, "T50559", false},
                                           ActionCase{"masterOnMissing", kDutyMaster, 999, "", true}),
                         [](const auto& info) { return info.param.label; });

TEST_F(Members, APushedLeaveBlocksTheAppointmentButNotTheExpulsion) {
    KTCoaltionOpratePop* popup = KTCoaltionOpratePop::create();
    popup->initWithArg(13);
    hub->addGameLayerChild(popup);
    stepFrames(30);
    // The leave is noted after the popup opened, so the appoint button must check it at the tap.
    // The refusal keeps the popup open, which lets the same one go on to the expel question.
    m->set_staffLeaveId(13);
    tapNamed(popup, "appoint");
    EXPECT_EQ(shell.toasts, std::vector<std::string>{"T50644"});
    tapNamed(popup, "expel");
    ASSERT_NE(lastAlert(), nullptr);
    EXPECT_EQ(lastAlert()->alertTag, "50560");
}

TEST_F(Members, ViewingTheSquadAsksForItAndCloses) {
    KTCoaltionOpratePop* popup = KTCoaltionOpratePop::create();
    popup->initWithArg(14);
    hub->addGameLayerChild(popup);
    stepFrames(30);
    SentFrames sent;
    tapNamed(popup, "squad");
    stepFrames(30);
    // The extra brackets are needed: the comma between 14 and 0 stands in braces only, and the
    // macro would split its arguments there.
    EXPECT_EQ(intsOf(sent, "ct", 2), (std::vector<std::vector<int>>{{14, 0}}));
    EXPECT_EQ(popupOf<KTCoaltionOpratePop>(), nullptr);
}

}  // namespace
}  // namespace kt::test
