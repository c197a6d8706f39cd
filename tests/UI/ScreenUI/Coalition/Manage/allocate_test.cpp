// The resource allocation screen: the duty rows and their member counts, typing into the
// amount boxes, what is left, the confirmation and "lm", and what its reply does.
#include "Classes/UI/ScreenUI/Coalition/Manage/KTCoalitionAllocateResLayer.h"
#include "tests/UI/ScreenUI/Coalition/Manage/ManageKit.h"

namespace kt::test {
namespace {

// Checks how the coalition's resources are split when an amount per head is multiplied by the
// members of its duty. type() fills a box as a player would, the screen lowers the entry if needed
// and updates what is left, and confirm gives either a toast or alert 50585. Answering that alert
// with tag 0 sends "lm". Its reply, fed in by the test, lowers the total and raises alert 50586,
// whose answer closes the screen. A test that needs another starting state changes the model
// before open().
class Allocate : public Details {
protected:
    // The kit's record: 1000 resources, 6 members: the master, a vice master, a captain, a
    // vice captain and two plain members.
    KTCoalitionAllocateResLayer* open() { return push(KTCoalitionAllocateResLayer::create()); }
    // What a player does: taps the box, types, presses return.
    void type(KTCoalitionAllocateResLayer* screen, int duty, const std::string& text, bool fresh = true) {
        engine::EditBox* box = screen->boxes[duty];
        ASSERT_NE(box, nullptr);
        // insertText() works on what the box already holds, so the old entry is cleared to make
        // the typed text the whole entry.
        if (fresh) box->setText("");
        tapNode(box);
        stepFrames(1);
        // A disabled box does not start editing when tapped. Returning quietly lets a test type
        // into a shut box and then check that nothing changed.
        if (!box->isEditing()) return;
        box->insertText(text);
        box->endEditing(true);
        stepFrames(1);
    }
    static std::string boxText(KTCoalitionAllocateResLayer* screen, int duty) { return screen->boxes[duty]->getText(); }
};

TEST_F(Allocate, RowsCountTheMembersOfEachDutyAndTheMasterRowHasNoCount) {
    KTCoalitionAllocateResLayer* screen = open();
    // Indexed by duty, starting at kDutyMember; the 0 in front fills the index below it.
    const int expected[] = {0, 2, 1, 1, 1, 1};
    for (int duty = kDutyMember; duty <= kDutyMaster; ++duty) {
        EXPECT_EQ(screen->memberCnt(duty), expected[duty]) << duty;
        engine::Node* row = findByName(screen->list, "duty" + std::to_string(duty));
        ASSERT_NE(row, nullptr);
        if (duty == kDutyMaster) {
            EXPECT_EQ(findByName(row, "members"), nullptr);
        } else {
            EXPECT_EQ(textOf(row, "members"), "Members\xEF\xBC\x9A" + std::to_string(expected[duty]));
        }
        EXPECT_TRUE(screen->boxes[duty]->isEnabled());
    }
    EXPECT_EQ(textOf(screen, "name"), "MasterRow");
    EXPECT_EQ(textOf(screen, "left"), "1000");
    EXPECT_EQ(textOf(screen, "total"), "1000");
    EXPECT_TRUE(screen->confirmButton->isGrayScale()) << "nothing allocated yet";
}

TEST_F(Allocate, EntriesAreLoweredToWhatIsLeftAndReEditingGivesTheOldAmountBack) {
    KTCoalitionAllocateResLayer* screen = open();
    type(screen, kDutyMember, "600");  // 2 members: 1200 is more than 1000
    EXPECT_EQ(boxText(screen, kDutyMember), "500");
    EXPECT_EQ(textOf(screen, "left"), "0");
    EXPECT_FALSE(screen->confirmButton->isGrayScale());
    type(screen, kDutyCaptain, "0");
    EXPECT_EQ(boxText(screen, kDutyCaptain), "0") << "nothing left and 0 typed";
    // The 2 x 500 this box already holds is added back before the check, so 0 + 1000 is available
    // and 500 fits again. Without that the entry would be lowered to 0.
    type(screen, kDutyMember, "500");
    EXPECT_EQ(boxText(screen, kDutyMember), "500") << "its own 500 counts as left again";
    // 2 x 333 is 666, which leaves 334 of the 1000.
    type(screen, kDutyMember, "333");
    EXPECT_EQ(boxText(screen, kDutyMember), "333");
    EXPECT_EQ(textOf(screen, "left"), "334");
    type(screen, kDutyMaster, "00120");
    EXPECT_EQ(boxText(screen, kDutyMaster), "00120") << "leading zeros stay";
    EXPECT_EQ(screen->allocatedRes(kDutyMaster), 120);
    // The master row stands for one person: 334 - 120 = 214.
    EXPECT_EQ(screen->leftRes, 214);
}

TEST_F(Allocate, AnythingButDigitsEmptiesTheBoxAndItsAmount) {
    KTCoalitionAllocateResLayer* screen = open();
    for (const char* typed : {"12a", "-5", " 7", "9\xC3\xA9"}) {
        // Starts from a valid 40, which leaves 960, so the bad entry must also give those 40 back.
        type(screen, kDutyCaptain, "40");
        ASSERT_EQ(screen->leftRes, 960);
        type(screen, kDutyCaptain, typed);
        EXPECT_EQ(boxText(screen, kDutyCaptain), "") << typed;
        EXPECT_EQ(screen->allocatedRes(kDutyCaptain), 0) << typed;
        EXPECT_EQ(textOf(screen, "left"), "1000") << typed;
    }
    type(screen, kDutyCaptain, "99999999999999999999");
    EXPECT_EQ(boxText(screen, kDutyCaptain), "1000") << "an entry past 32 bits is lowered like any other";
}

TEST_F(Allocate, ADutyWithoutMembersHasAShutGreyBoxAndSendsZero) {
    // Without a vice master the plain members are what remains of the 6: less the master, the
    // captain and the vice captain, that is 3.
    m->coalitionInfo["factionViceMaster"] = "";
    KTCoalitionAllocateResLayer* screen = open();
    EXPECT_EQ(screen->memberCnt(kDutyViceMaster), 0);
    EXPECT_EQ(screen->memberCnt(kDutyMember), 3) << "the vice master's place counts no more";
    engine::EditBox* vice = screen->boxes[kDutyViceMaster];
    EXPECT_FALSE(vice->isEnabled());
    EXPECT_TRUE(vice->getBackground()->isGrayScale());
    type(screen, kDutyViceMaster, "50");
    EXPECT_FALSE(vice->isEditing());
    EXPECT_EQ(boxText(screen, kDutyViceMaster), "");
    type(screen, kDutyMember, "10");
    SentFrames sent;
    tapNamed(screen, "confirm");
    ASSERT_NE(lastAlert(), nullptr);
    // Tag 0 is the confirming button. The test sets it and calls the handler itself in place of a
    // tap on the alert.
    lastAlert()->pressedTag = 0;
    screen->AlertViewButtDown(lastAlert());
    // The request runs from the master down to the plain members and carries the amount per head:
    // 10, although three members make it 30 in all.
    EXPECT_EQ(intsOf(sent, "lm", 5), (std::vector<std::vector<int>>{{0, 0, 0, 0, 10}}));
}

TEST_F(Allocate, ConfirmAsksWithTheAmountThenTheReplyPaysAndTheAlertCloses) {
    KTCoalitionAllocateResLayer* screen = open();
    SentFrames sent;
    // The grey button still reacts to a tap: with nothing allocated it gives a toast and no alert.
    tapNamed(screen, "confirm");
    EXPECT_EQ(shell.toasts, std::vector<std::string>{"T50620"});
    EXPECT_EQ(lastAlert(), nullptr);

    type(screen, kDutyMaster, "100");
    type(screen, kDutyViceMaster, "80");
    type(screen, kDutyMember, "60");
    tapNamed(screen, "confirm");
    MyAlertView* alert = lastAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTag, "50585");
    EXPECT_EQ(alert->getMessages(), std::vector<std::string>{"T50585 300"}) << "100 + 80 + 2 x 60";
    alert->pressedTag = 1;
    screen->AlertViewButtDown(alert);
    EXPECT_EQ(sent.count("lm"), 0u) << "cancel sends nothing";
    alert->pressedTag = 0;
    screen->AlertViewButtDown(alert);
    EXPECT_EQ(intsOf(sent, "lm", 5), (std::vector<std::vector<int>>{{100, 80, 0, 0, 60}}));

    // Raised above the 700 that will remain, so the reply has to pull the protected part down to
    // the new total as well.
    m->coalitionInfo["factionProtectRes"] = 900;
    // Read before the reply, so the check below measures the gain and not a fixed balance.
    const int personal = m->selfInfo["personalRes"].asInt();
    PostLog posted;
    reply("lm", 0, Wire().i32(kNow).bytes);
    stepFrames(2);
    EXPECT_EQ(m->coalitionInfo["factionTotalRes"].asInt(), 700);
    EXPECT_EQ(m->coalitionInfo["factionProtectRes"].asInt(), 700);
    EXPECT_EQ(m->selfInfo["personalRes"].asInt(), personal + 100) << "the master's own share";
    EXPECT_EQ(textOf(screen, "total"), "700");
    EXPECT_EQ(textOf(screen, "left"), "700");
    EXPECT_NE(std::find(posted.ids.begin(), posted.ids.end(), kt::msg::kCoalitionChanged), posted.ids.end());
    MyAlertView* done = lastAlert();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->alertTag, "50586");
    done->pressedTag = 0;
    screen->AlertViewButtDown(done);
    // Closing takes some frames, so the stack is looked at after it has finished.
    stepFrames(30);
    EXPECT_EQ(screenOnTop<KTCoalitionAllocateResLayer>(), nullptr);
}

TEST_F(Allocate, ARefusalChangesNothingAndTheScreenStays) {
    KTCoalitionAllocateResLayer* screen = open();
    type(screen, kDutyCaptain, "50");
    // A full copy, so the comparison after the refusal covers the whole record and not just the
    // total.
    const Json::Value record = m->coalitionInfo;
    reply("lm", 202);
    stepFrames(2);
    EXPECT_EQ(shell.toasts, std::vector<std::string>{"T50575"});
    EXPECT_EQ(m->coalitionInfo, record);
    EXPECT_EQ(screenOnTop<KTCoalitionAllocateResLayer>(), screen);
    // The typed 50 for the one captain survives the refusal: 1000 - 50.
    EXPECT_EQ(textOf(screen, "left"), "950");
}

TEST_F(Allocate, ANegativeTotalShowsZeroLeftAndHandsOutNothing) {
    // What is left is held at 0 while the total is shown as it stands. The entry is therefore
    // lowered to 0, and confirm treats it as nothing allocated.
    m->coalitionInfo["factionTotalRes"] = -50;
    KTCoalitionAllocateResLayer* screen = open();
    EXPECT_EQ(textOf(screen, "left"), "0");
    EXPECT_EQ(textOf(screen, "total"), "-50");
    type(screen, kDutyMember, "10");
    EXPECT_EQ(boxText(screen, kDutyMember), "0");
    SentFrames sent;
    tapNamed(screen, "confirm");
    EXPECT_EQ(shell.toasts, std::vector<std::string>{"T50620"});
    EXPECT_EQ(sent.count("lm"), 0u);
}

}  // namespace
}  // namespace kt::test
