// The appointment screen: its rows per own duty and appointee, the in-office mark, the
// request per row, the confirmation before giving away the own duty, and what a reply does.
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitionAppointLayer.h"
#include "tests/UI/ScreenUI/Coalition/Manage/ManageKit.h"

namespace kt::test {
namespace {

using kt::json::element;
using kt::json::intAt;

// Checks the screen that offers one coalition member a choice of posts. open() names the
// appointee, rows() turns the list into strings that are compared whole, and tapRow() presses a
// row's button, which sends "ld" with the appointee's id and the duty. The duty in the request
// counts from 0 for the master to 4 for a plain member, the reverse of the kDuty values. After the
// reply "ld" the model moves the people and the screen redraws. Giving away the player's own duty
// goes through alert 50566 first and closes the screen afterwards.
class Appoint : public Details {
protected:
    KTCoalitionAppointLayer* open(int appointee) {
        KTCoalitionAppointLayer* screen = KTCoalitionAppointLayer::create();
        // The appointee is set before the push, because the rows depend on who is being appointed.
        screen->initWithArg(appointee);
        return push(screen);
    }
    // Top down: "<duty caption><name>", "<duty caption>-" for a vacancy, and "*" after a row
    // in office (no button).
    static std::vector<std::string> rows(KTCoalitionAppointLayer* screen) {
        std::vector<std::string> out;
        for (int r = 0; r < screen->rowCount; ++r) {
            engine::Node* row = findByName(screen->list, "row" + std::to_string(r));
            // Stops at the first missing row, so the caller's comparison fails on a shorter list
            // instead of running into a null node.
            if (!row) return out;
            std::string text = textOf(row, "duty");
            // The member row has neither a vacancy mark nor a name, so its text is the bare
            // caption.
            text += findByName(row, "vacant") ? "-" : findByName(row, "name") ? textOf(row, "name") : "";
            // A row in office should have no button. If one is there, the "*?" matches none of the
            // expected lists and the test fails.
            if (findByName(row, "inOffice")) text += findByName(row, "appoint") ? "*?" : "*";
            out.push_back(text);
        }
        return out;
    }
    void tapRow(KTCoalitionAppointLayer* screen, int r) {
        engine::Node* row = findByName(screen->list, "row" + std::to_string(r));
        ASSERT_NE(row, nullptr) << r;
        tapNamed(row, "appoint");
    }
    // The kit's coalition with the player as vice master under the master Zed.
    void joinAsViceMaster() {
        // Starts from the default reply and replaces just the two top posts, so captains, vice
        // captains and members stay as the kit has them.
        MembersReply r;
        r.master = {{.id = 20, .name = "Zed"}};
        r.vice = {{.id = kPlayerId, .name = "Me"}};
        reply("lq", 0, r.bytes());
        // The player's own duty is kept in selfInfo, apart from the member slots, so it is set
        // here to match the new list.
        setDuty(kDutyViceMaster);
        shell.clear();
    }
};

const std::string kMember = "\xEF\xBC\x88\xE6\x88\x90\xE5\x91\x98\xEF\xBC\x89";
// Puts the same opening and closing bytes around a caption that kMember has around its own.
std::string cap(const std::string& duty) { return "\xEF\xBC\x88" + duty + "\xEF\xBC\x89"; }

// asVice picks the player's duty, appointee is the member the screen is opened for, and rows holds
// the expected lines in the format of rows().
struct RowsCase {
    std::string label;
    bool asVice;
    int appointee;
    std::vector<std::string> rows;
};

class AppointRows : public Appoint, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(AppointRows, EveryDutyUpToTheOwnThenTheMemberRowForAnOfficer) {
    const RowsCase& c = GetParam();
    // Must come before open(), since the list starts at the player's own duty: a vice master gets
    // no master row.
    if (c.asVice) joinAsViceMaster();
    KTCoalitionAppointLayer* screen = open(c.appointee);
    EXPECT_EQ(rows(screen), c.rows);
    EXPECT_EQ(screen->list->itemTotal, static_cast<int>(c.rows.size()));
    EXPECT_EQ(textOf(screen, "count"), "6/15");
    // Row r sits at the top row's y less r rows.
    engine::Node* last = findByName(screen->list, "row" + std::to_string(c.rows.size() - 1));
    ASSERT_NE(last, nullptr);
    // Rows are 110 apart, so the last of four lies 330 below the top row and the last of five 440.
    EXPECT_FLOAT_EQ(last->getPositionY(), screen->topRowY - 110.f * static_cast<float>(c.rows.size() - 1));
}

// The kit: master the player, vice master Ava (11), captain Bo (12), vice captain Cy (13),
// members Di (14), Ed (15).
INSTANTIATE_TEST_SUITE_P(Appoint, AppointRows,
                         ::testing::Values(RowsCase{"masterOnMember",
                                                    false,
                                                    14,
                                                    {cap("Master") + "Me", cap("ViceMaster") + "Ava",
                                                     cap("Captain") + "Bo", cap("ViceCaptain") + "Cy"}},
                                           RowsCase{"masterOnVice",
                                                    false,
                                                    11,
                                                    {cap("Master") + "Me", cap("ViceMaster") + "Ava*",
                                                     cap("Captain") + "Bo", cap("ViceCaptain") + "Cy", kMember}},
                                           RowsCase{"viceOnCaptain",
                                                    true,
                                                    12,
                                                    {cap("ViceMaster") + "Me", cap("Captain") + "Bo*",
                                                     cap("ViceCaptain") + "Cy", kMember}},
                                           RowsCase{"masterOnMissing",
                                                    false,
                                                    999,
                                                    {cap("Master") + "Me", cap("ViceMaster") + "Ava",
                                                     cap("Captain") + "Bo", cap("ViceCaptain") + "Cy", kMember}}),
                         [](const auto& info) { return info.param.label; });

TEST_F(Appoint, AVacantSlotTakesTheMemberAndTheOldSlotGoesVacant) {
    MembersReply r;
    // Two captain slots, the first of them vacant. After the master and the vice master, that
    // vacancy is row 2.
    r.captains = {{.id = 0, .name = ""}, {.id = 12, .name = "Bo"}};
    reply("lq", 0, r.bytes());
    KTCoalitionAppointLayer* screen = open(14);
    ASSERT_EQ(rows(screen)[2], cap("Captain") + "-");
    SentFrames sent;
    PostLog posted;
    tapRow(screen, 2);
    EXPECT_EQ(findAll<MyAlertView>(root).size(), 0u) << "another duty needs no confirmation";
    EXPECT_EQ(intsOf(sent, "ld", 3), (std::vector<std::vector<int>>{{14, 2, 0}}));
    // The reply carries the new numbers of captains and vice captains: Di joins Bo, which makes 2,
    // and Cy remains the 1.
    reply("ld", 0, Wire().ints({2, 1}).bytes);
    stepFrames(2);
    EXPECT_EQ(rows(screen)[2], cap("Captain") + "Di*");
    EXPECT_EQ(intAt(m->getMemberDataWithId(14), "memberDuty"), kDutyCaptain);
    // The slot is emptied in place and not removed, so Ed behind it keeps his index.
    EXPECT_EQ(intAt(element(element(m->memberSlots, kDutyMember), 0), "memberId"), 0) << "Di's old slot";
    // The order of the two posts is left open. After sorting, the expected list has to stand in
    // ascending order of the ids.
    std::sort(posted.ids.begin(), posted.ids.end());
    EXPECT_EQ(posted.ids, (std::vector<int>{kt::msg::kCoalitionChanged, kt::msg::kCoalitionAppointed}));
    EXPECT_EQ(screenOnTop<KTCoalitionAppointLayer>(), screen) << "another duty keeps the screen open";
    EXPECT_EQ(m->selfDuty(), kDutyMaster);
}

TEST_F(Appoint, TheMemberRowSendsDutyFourAndAppendsToTheMembers) {
    KTCoalitionAppointLayer* screen = open(13);
    SentFrames sent;
    // Four officer rows come first, so the member row has index 4. It is there because Cy holds a
    // post that can be taken away.
    tapRow(screen, 4);
    EXPECT_EQ(intsOf(sent, "ld", 3), (std::vector<std::vector<int>>{{13, 4, 0}}));
    reply("ld", 0, Wire().ints({1, 0}).bytes);
    stepFrames(2);
    const Json::Value cy = m->getMemberDataWithId(13);
    EXPECT_EQ(intAt(cy, "memberDuty"), kDutyMember);
    // Di and Ed hold indexes 0 and 1, so Cy is appended at 2.
    EXPECT_EQ(intAt(cy, "memberPosIndex"), 2);
    // Cy is now a plain member, so the member row disappears and the old vice captain slot shows
    // as vacant.
    EXPECT_EQ(rows(screen), (std::vector<std::string>{cap("Master") + "Me", cap("ViceMaster") + "Ava",
                                                      cap("Captain") + "Bo", cap("ViceCaptain") + "-"}))
        << "a plain member gets no member row";
    EXPECT_EQ(m->coalitionInfo["factionViceCaptainCnt"].asInt(), 0);
}

TEST_F(Appoint, TheViceMasterGivingAwayTheOwnDutyIsAskedFirstAndTheScreenCloses) {
    joinAsViceMaster();
    KTCoalitionAppointLayer* screen = open(12);
    SentFrames sent;
    // Row 0 is the player's own duty here, because the list of a vice master starts there.
    tapRow(screen, 0);
    MyAlertView* alert = lastAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTag, "50566");
    // The same alert is answered twice: first with the cancelling tag 1, then with the confirming
    // tag 0, so a single request must come out.
    alert->pressedTag = 1;
    screen->AlertViewButtDown(alert);
    EXPECT_EQ(sent.count("ld"), 0u) << "cancel sends nothing";
    alert->pressedTag = 0;
    screen->AlertViewButtDown(alert);
    EXPECT_EQ(intsOf(sent, "ld", 3), (std::vector<std::vector<int>>{{12, 1, 0}}));
    reply("ld", 0, Wire().ints({1, 1}).bytes);
    stepFrames(30);
    EXPECT_EQ(screenOnTop<KTCoalitionAppointLayer>(), nullptr);
    // The two people swap places: Bo becomes vice master and the player gets the slot Bo left. The
    // counts in the reply therefore stay at 1 and 1.
    EXPECT_EQ(m->selfDuty(), kDutyCaptain) << "the player took Bo's captain slot";
    EXPECT_EQ(m->coalitionInfo["factionViceMaster"].asString(), "Bo");
}

TEST_F(Appoint, TheMasterHandingOverTheMasterDutyIsAskedFirst) {
    // Ava is the vice master, so handing over row 0 swaps the two top posts, and both names in the
    // coalition's record must change with them.
    KTCoalitionAppointLayer* screen = open(11);
    SentFrames sent;
    tapRow(screen, 0);
    ASSERT_NE(lastAlert(), nullptr);
    EXPECT_EQ(lastAlert()->alertTag, "50566");
    lastAlert()->pressedTag = 0;
    screen->AlertViewButtDown(lastAlert());
    EXPECT_EQ(intsOf(sent, "ld", 3), (std::vector<std::vector<int>>{{11, 0, 0}}));
    reply("ld", 0, Wire().ints({1, 1}).bytes);
    stepFrames(30);
    EXPECT_EQ(screenOnTop<KTCoalitionAppointLayer>(), nullptr);
    EXPECT_EQ(m->coalitionInfo["factionMaster"].asString(), "Ava");
    EXPECT_EQ(m->coalitionInfo["factionViceMaster"].asString(), "Me");
    EXPECT_EQ(m->selfDuty(), kDutyViceMaster);
}

TEST_F(Appoint, ARefusedAppointmentChangesNothing) {
    KTCoalitionAppointLayer* screen = open(14);
    const std::vector<std::string> before = rows(screen);
    // Copied before the request goes out, so the later comparison would notice a slot changed by
    // the tap as well as by the refusal.
    const Json::Value slots = m->memberSlots;
    tapRow(screen, 1);
    // Created after the tap, so it watches the refusal alone.
    PostLog posted;
    reply("ld", 202);
    stepFrames(2);
    EXPECT_EQ(shell.toasts, std::vector<std::string>{"T50596"});
    EXPECT_EQ(m->memberSlots, slots);
    EXPECT_EQ(rows(screen), before);
    EXPECT_TRUE(posted.ids.empty());
    EXPECT_EQ(screenOnTop<KTCoalitionAppointLayer>(), screen);
}

}  // namespace
}  // namespace kt::test
