// Founding (the name rule, cancel, success), the notice counter and board, the hub's boss
// countdown, its first-visit notice and its doors, the union tab's first press, and the
// event log's order and ages.
#include <climits>

#include "Classes/UI/ScreenUI/Coalition/Entry/KTCoalitionCreateLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Events/KtCoalitionEvents.h"
#include "Classes/UI/ScreenUI/Coalition/KTCoalitionMainInterfaceLayer.h"
#include "Classes/UI/ScreenUI/Coalition/Notice/KTCoalitionNoticeLayer.h"
#include "engine/IMEDispatcher.h"
#include "framework/TMUtils.h"
#include "tests/UI/ScreenUI/Coalition/Screens/ScreensKit.h"

namespace kt::test {
namespace {

// The cases have no label, so the suite numbers them; the name printed with a failure tells which
// one it was.
struct NameCase {
    std::string name;
    bool legal;
};

class FoundingNames : public ScreensTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FoundingNames, FollowTheRule) {
    KTCoalitionCreateLayer* popup = KTCoalitionCreateLayer::create();
    // "m7abc" is refused although its length of 5 is within the limits, while "mA7" and "am7"
    // pass: what counts is a leading m with a digit right after it. For the length, four two-byte
    // characters make 6.0 and pass, five make 7.5 and fail, and "a" with a newline stays at 1.
    EXPECT_EQ(popup->isNameLegal(GetParam().name.c_str()), GetParam().legal) << GetParam().name;
}

// Limits 2 to 6, inclusive; a two-byte character counts 1.5, a newline 0.
INSTANTIATE_TEST_SUITE_P(Founding, FoundingNames,
                         ::testing::Values(NameCase{"m7abc", false}, NameCase{"mA7", true}, NameCase{"am7", true},
                                           NameCase{"ab", true}, NameCase{"a", false}, NameCase{"abcdef", true},
                                           NameCase{"abcdefg", false},
                                           NameCase{"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", true},
                                           NameCase{"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", false},
                                           NameCase{"a\n", false}, NameCase{"ab\n\n\n\n\n", true}));

TEST_F(ScreensTest, FoundingRefusesLocallySendsLegalNamesAndClosesOnSuccess) {
    // Founding uses up one of these two items. The single one left at the end shows that the
    // success took it and that the refused name and the 201 answer took none.
    rec()->appendItemData(9001, 47150, 2, Json::Value());
    KTCoalitionCreateLayer* popup = KTCoalitionCreateLayer::create();
    hub->addGameLayerChild(popup);
    stepFrames(30);
    SentFrames sent;
    popup->nameBox->setText("m1abc");
    popup->createSureDown();
    stepFrames(1);
    EXPECT_EQ(sent.count("lc"), 0u);
    EXPECT_EQ(shell.toasts, std::vector<std::string>{"T50550"});

    popup->nameBox->setText("Iron");
    popup->createSureDown();
    stepFrames(1);
    EXPECT_EQ(stringOf(sent, "lc"), "Iron");
    // A status other than 0 has to leave the popup and its text in place, so that another name can
    // be tried.
    reply("lc", 201);
    stepFrames(1);
    EXPECT_EQ(popupOf<KTCoalitionCreateLayer>(), popup) << "a taken name keeps the popup open";

    // The success is fed without a second tap, so the answer alone must close the popup, take the
    // item and raise the alert.
    reply("lc", 0);
    stepFrames(2);
    EXPECT_EQ(popupOf<KTCoalitionCreateLayer>(), nullptr);
    EXPECT_EQ(rec()->getItemCount(47150), 1);
    auto alerts = findAll<MyAlertView>(root);
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back()->alertTag, "50650");
}

TEST_F(ScreensTest, CancellingFoundingSendsNothing) {
    KTCoalitionCreateLayer* popup = KTCoalitionCreateLayer::create();
    hub->addGameLayerChild(popup);
    stepFrames(30);
    SentFrames sent;
    // The name is a legal one, so nothing but the cancel can be the reason that no request goes
    // out.
    popup->nameBox->setText("Iron");
    popup->createCancleDown();
    stepFrames(2);
    EXPECT_TRUE(sent.frames().empty());
    EXPECT_EQ(popupOf<KTCoalitionCreateLayer>(), nullptr);
}

// Typed text is taken or refused as a whole. With nine characters present, "xy" is dropped
// altogether, although the x alone would still fit.
struct TypingCase {
    std::string label;
    std::string start;
    std::string typed;
    bool accepted;
    std::string counter;
};

class NoticeCounter : public ScreensTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(NoticeCounter, LimitsWhatCanBeTyped) {
    const TypingCase& c = GetParam();
    // Has to be set before the editor is created, as the editor starts from the stored notice.
    m->notice["message"] = c.start;
    KTCoalitionCreateNoticeLayer* editor = KTCoalitionCreateNoticeLayer::create();
    hub->addGameLayerChild(editor);
    stepFrames(30);
    editor->onInputMessage();
    stepFrames(1);
    // Typed text goes to the field that is attached to the input method. Without this check a
    // field that never got the focus would look like one that refused the text.
    ASSERT_TRUE(editor->field->isAttachedWithIME());
    engine::IMEDispatcher::shared()->typeText(c.typed);
    stepFrames(1);
    // The whole part of the new length decides: 9 + 1.5 = 10.5 still counts as 10 and is accepted,
    // while 10 + 1 and 9 + 2 give 11 and are refused.
    EXPECT_EQ(editor->field->getString(), c.accepted ? c.start + c.typed : c.start);
    EXPECT_EQ(textOf(editor->counter), c.counter);
}

// "newsmax" 10; the counter shows the whole part of the display length.
INSTANTIATE_TEST_SUITE_P(Notice, NoticeCounter,
                         ::testing::Values(TypingCase{"NinePlusTwoByteGivesTen", "123456789", "\xc3\xa9", true,
                                                      "10/10"},
                                           TypingCase{"TenRefuseAnyMore", "1234567890", "x", false, "10/10"},
                                           TypingCase{"ElevenRefused", "123456789", "xy", false, "9/10"}),
                         [](const auto& info) { return info.param.label; });

TEST_F(ScreensTest, DeletingATwoByteCharacterLowersTheCounterByOneAndAHalf) {
    m->notice["message"] = "ab\xc3\xa9\xc3\xa9";  // 5.0
    KTCoalitionCreateNoticeLayer* editor = KTCoalitionCreateNoticeLayer::create();
    hub->addGameLayerChild(editor);
    stepFrames(30);
    EXPECT_EQ(textOf(editor->counter), "5/10");
    editor->onInputMessage();
    stepFrames(1);
    // One deletion must remove both bytes of the character. The length falls from 5.0 to 3.5,
    // which the counter shows as 3, and it does so at once, with no frame in between.
    editor->field->deleteBackward();
    EXPECT_EQ(textOf(editor->counter), "3/10");
}

// Leaves the stored notice at "Old" and the field at "Old!", so a test can tell whether the stored
// text was replaced or kept.
class NoticeEditor : public ScreensTest {
protected:
    // The editor over the notice "Old" with "!" typed after it.
    KTCoalitionCreateNoticeLayer* editOldNotice() {
        m->notice["message"] = "Old";
        KTCoalitionCreateNoticeLayer* editor = KTCoalitionCreateNoticeLayer::create();
        hub->addGameLayerChild(editor);
        stepFrames(30);
        editor->onInputMessage();
        stepFrames(1);
        engine::IMEDispatcher::shared()->typeText("!");
        return editor;
    }
};

TEST_F(NoticeEditor, SendingTheNoticeTakesTheTextThenClosesAndTheReplyToasts) {
    KTCoalitionCreateNoticeLayer* editor = editOldNotice();
    SentFrames sent;
    editor->onSendMessage();
    stepFrames(2);
    EXPECT_EQ(stringOf(sent, "lb"), "Old!");
    // The editor closes on sending, without waiting for the answer. This is why a notice that was
    // not stored has to be brought back in a new editor.
    EXPECT_EQ(popupOf<KTCoalitionCreateNoticeLayer>(), nullptr);
    reply("lb", 0, Wire().str("Old!").bytes);
    EXPECT_EQ(shell.toasts, std::vector<std::string>{"T50624"});
    // The stored notice changes with the answer and takes the text the answer carries; one that is
    // cut short leaves the old notice, as the cases below show.
    EXPECT_EQ(kt::json::stringAt(m->notice, "message"), "Old!");
}

struct UnstoredNotice {
    std::string label;
    int status;
    Bytes body;
};

class NoticeNotStored : public NoticeEditor, public ::testing::WithParamInterface<UnstoredNotice> {};

TEST_P(NoticeNotStored, ComesBackInTheEditorWithATip) {
    KTCoalitionCreateNoticeLayer* editor = editOldNotice();
    tapNode(editor->sendButton);
    stepFrames(2);
    // Status 0 alone is not success: two of the cases answer 0 with a missing or broken text and
    // must end like the refusal.
    reply("lb", GetParam().status, GetParam().body);
    stepFrames(2);
    KTCoalitionCreateNoticeLayer* again = popupOf<KTCoalitionCreateNoticeLayer>();
    ASSERT_NE(again, nullptr) << "the typed text is not lost";
    // The new editor has to start from the unsent "Old!", while the stored notice stays "Old". The
    // text therefore has to outlive the closed editor.
    EXPECT_EQ(again->field->getString(), "Old!");
    EXPECT_EQ(textOf(again->counter), "4/10");
    EXPECT_EQ(shell.toasts, std::vector<std::string>{"公告发布失败"});
    EXPECT_EQ(kt::json::stringAt(m->notice, "message"), "Old");
}

// The answer "Old!" without its last `n` bytes.
Bytes storedOldCut(size_t n) {
    Bytes b = Wire().str("Old!").bytes;
    // n must not be larger than the answer, because the sizes are unsigned and the difference
    // would wrap to a huge value.
    b.resize(b.size() - n);
    return b;
}

// A refusal, and an accepted answer cut before (or inside) the stored text.
INSTANTIATE_TEST_SUITE_P(Notice, NoticeNotStored,
                         ::testing::Values(UnstoredNotice{"Refused", 3, {}}, UnstoredNotice{"CutBeforeTheText", 0, {}},
                                           UnstoredNotice{"CutInsideTheText", 0, storedOldCut(2)}),
                         [](const auto& info) { return info.param.label; });

TEST_F(ScreensTest, TheBoardShowsMarkupAsPlainWrappedText) {
    m->notice["message"] = "{big|255,0,0|bold|9999} hello";
    KTCoalitionNoticeLayer* board = KTCoalitionNoticeLayer::create();
    hub->addGameLayerChild(board);
    stepFrames(30);
    // The notice is text typed by players, so its braces and bars must come out character for
    // character and not be read as formatting.
    EXPECT_EQ(textOf(board->text), "{big|255,0,0|bold|9999} hello");
    EXPECT_FLOAT_EQ(board->text->getDimensions().width, KTCoalitionNoticeLayer::kWrapWidth);
}

class HubTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        joinAsMaster();
        // The flag is static and outlives a test. Cleared here, it keeps the hub from asking for
        // the notice unless a test sets it.
        KTCoalitionMainInterfaceLayer::autoNoticePending = false;
    }
    KTCoalitionMainInterfaceLayer* openHub(int bossOpen, int bossBegins) {
        // The record is filled before the hub is shown, because the hub takes its boss state from
        // it on opening. The result is null if another screen is on.
        m->coalitionInfo["factionIsopenBoss"] = bossOpen;
        m->coalitionInfo["factionBossBeginTime"] = bossBegins;
        hub->showCoalitionMainInterface();
        stepFrames(1);
        return dynamic_cast<KTCoalitionMainInterfaceLayer*>(hub->getMainScreen());
    }
    bool floats(KTCoalitionMainInterfaceLayer* h) {
        // The floating is an action that runs on the button, so a button at rest has none.
        return h->getChildByTag(KTCoalitionMainInterfaceLayer::kBossButtonTag)->numberOfRunningActions() > 0;
    }
};

TEST_F(HubTest, ShowsTheRecordWithTheLevelsMemberLimit) {
    KTCoalitionMainInterfaceLayer* h = openHub(1, 0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(textOf(findByName(h->scroll, "coalitionName")), "Iron（Level2）");
    EXPECT_EQ(textOf(findByName(h->scroll, "members")), "T51253: 6/15");
    EXPECT_EQ(textOf(findByName(h->scroll, "viceMaster")), "T51248: Ava");
    EXPECT_EQ(textOf(findByName(h->resourcesPlate, "personalRes")), "40");
    m->coalitionInfo["factionViceMaster"] = "";
    // Writing to the record alone does not redraw; the labels follow with this call, and an empty
    // vice master is replaced by the tip for none.
    h->updateInfo();
    EXPECT_EQ(textOf(findByName(h->scroll, "viceMaster")), "T51248: T51252");
}

TEST_F(HubTest, ALongNameKeepsItsLastCharacterAndTheLevel) {
    std::string name;
    for (int i = 0; i < 100; ++i) name += "\xe7\x8b\xbc";  // 300 bytes of three-byte characters
    m->coalitionInfo["factionName"] = name;
    m->coalitionInfo["factionLv"] = INT_MIN;
    KTCoalitionMainInterfaceLayer* h = openHub(1, 0);
    ASSERT_NE(h, nullptr);
    // The text is compared in full: a fixed buffer would cut the 300 bytes, perhaps inside a
    // character, or lose the level behind them.
    EXPECT_EQ(textOf(findByName(h->scroll, "coalitionName")), name + "（Level" + std::to_string(INT_MIN) + "）");
    EXPECT_EQ(textOf(findByName(h->scroll, "members")), "T51253: 6/0") << "a level without a row has no limit";
}

TEST_F(HubTest, AnOpenBossHidesTheCountdownAndFloatsTheButton) {
    // The start is still 600 s away, yet the open flag wins over the time.
    KTCoalitionMainInterfaceLayer* h = openHub(1, kNow + 600);
    EXPECT_FALSE(h->countdownLabel->isVisible());
    EXPECT_TRUE(floats(h));
}

TEST_F(HubTest, TheCountdownRunsToTheBossStartThenTheBossOpens) {
    KTCoalitionMainInterfaceLayer* h = openHub(0, kNow + 2);
    EXPECT_TRUE(h->countdownLabel->isVisible());
    EXPECT_EQ(textOf(h->countdownLabel), "00:02");
    EXPECT_FALSE(floats(h));
    // The extra 0.05 s puts the check just after the second tick, when 0 s are left. The boss
    // opens on the third tick, once the start lies in the past, and the hub turns the flag by
    // itself without an answer from the server.
    stepSeconds(2.05);
    EXPECT_EQ(textOf(h->countdownLabel), "00:00");
    EXPECT_TRUE(h->countdownLabel->isVisible()) << "0 seconds left is not yet open";
    EXPECT_FALSE(h->bossOpen);
    stepSeconds(1.0);
    EXPECT_TRUE(h->bossOpen);
    EXPECT_FALSE(h->countdownLabel->isVisible());
    EXPECT_TRUE(floats(h));
}

TEST_F(HubTest, HourLongCountdownsShowHours) {
    KTCoalitionMainInterfaceLayer* h = openHub(0, kNow + 3725);
    // 3725 = 3600 + 2 * 60 + 5. The hours appear only when there are any; the 2 s countdown above
    // reads 00:02.
    EXPECT_EQ(textOf(h->countdownLabel), "01:02:05");
}

TEST_F(HubTest, TheFirstVisitAsksForTheNoticeAndShowsOnlyANonEmptyOne) {
    KTCoalitionMainInterfaceLayer::autoNoticePending = true;
    // Must exist before the hub opens, since the request goes out during the opening.
    SentFrames sent;
    openHub(1, 0);
    EXPECT_EQ(sent.count("lo"), 1u);
    reply("lo", 0, Wire().str("").bytes);
    stepFrames(1);
    EXPECT_EQ(popupOf<KTCoalitionNoticeLayer>(), nullptr);
    // Even an empty notice uses up the first visit, so the hub opened next sends no request.
    EXPECT_FALSE(KTCoalitionMainInterfaceLayer::autoNoticePending);

    sent.clear();
    openHub(1, 0);
    EXPECT_EQ(sent.count("lo"), 0u) << "later visits do not ask";
}

TEST_F(HubTest, TheFirstVisitShowsANonEmptyNoticeOnTheBoard) {
    KTCoalitionMainInterfaceLayer::autoNoticePending = true;
    openHub(1, 0);
    // The same "lo" answer serves the first visit and the notice button, so what opens depends on
    // what asked for it: the board here, the editor for a master who taps the button.
    reply("lo", 0, Wire().str("Gather at dawn").bytes);
    stepFrames(1);
    ASSERT_NE(popupOf<KTCoalitionNoticeLayer>(), nullptr);
    EXPECT_EQ(popupOf<KTCoalitionCreateNoticeLayer>(), nullptr) << "the first visit shows the board, even to a master";
}

TEST_F(HubTest, TheNoticeButtonOpensTheEditorForOfficersAndTheBoardForOthers) {
    for (int duty : {kDutyMaster, kDutyViceMaster, kDutyCaptain, kDutyMember}) {
        m->selfInfo["selfDuty"] = duty;
        KTCoalitionMainInterfaceLayer* h = openHub(1, 0);
        tapNode(h->noticeButton);
        stepFrames(1);
        // Unlike on the first visit, an empty notice still opens something, because the player
        // asked for it. A captain counts among the others here and gets the board; the editor
        // needs a duty above captain.
        reply("lo", 0, Wire().str("").bytes);
        stepFrames(1);
        const bool editor = popupOf<KTCoalitionCreateNoticeLayer>() != nullptr;
        EXPECT_EQ(editor, duty > kDutyCaptain) << duty;
        EXPECT_EQ(popupOf<KTCoalitionNoticeLayer>() != nullptr, duty <= kDutyCaptain) << duty;
        // Clears the popup of this round, or the next duty would find it and be judged by it.
        hub->removeAllGameLayerChildren();
        stepFrames(1);
    }
}

TEST_F(HubTest, LeavingGoesToTheVillageWithTheAlertNamingTheCoalition) {
    openHub(1, 0);
    // The answer has no body, so the way of leaving must be known before it arrives.
    m->set_leaveWay(2);
    reply("lg", 0);
    stepFrames(2);
    EXPECT_EQ(dynamic_cast<KTCoalitionMainInterfaceLayer*>(hub->getMainScreen()), nullptr);
    auto alerts = findAll<MyAlertView>(root);
    ASSERT_FALSE(alerts.empty());
    EXPECT_NE(findByText(alerts.back(), "T50571"), nullptr);
    EXPECT_TRUE(m->coalitionInfo.isNull());
}

TEST_F(ScreensTest, TheFirstTabPressOfAMemberAsksForTheStateThenOpensTheHub) {
    rec()->setLevel(30);
    // With no own state known yet, the tab cannot tell whether the player has a coalition. It has
    // to ask for the state first, then for the record of the id it got, 777, and open the hub on
    // the second answer.
    ASSERT_TRUE(m->selfInfo.isNull());
    SentFrames sent;
    hub->unionButtDown();
    stepFrames(1);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"ls"});
    reply("ls", 0, Wire().ints({777, 5, 0, kDutyMember, 0}).bytes);
    stepFrames(1);
    EXPECT_EQ(intsOf(sent, "ln", 1), (std::vector<std::vector<int>>{{777}}));
    reply("ln", 0, RecordReply{.id = 777}.bytes());
    stepFrames(1);
    EXPECT_NE(dynamic_cast<KTCoalitionMainInterfaceLayer*>(hub->getMainScreen()), nullptr);
}

TEST_F(ScreensTest, TheEventLogShowsTheNewestFirstWithItsAge) {
    Wire w;
    // The log starts with the number of entries; each has an int, a text and its time as a decimal
    // string in milliseconds.
    w.i32(4);
    w.i32(0).str("A").str(std::to_string(int64_t{kNow - 7200} * 1000));
    w.i32(0).str("B").str(std::to_string(int64_t{kNow - 30} * 1000));
    w.i32(0).str("C").str("soon");
    w.i32(0).str("D").str(std::to_string(int64_t{kNow + 500} * 1000));
    reply("jm", 0, w.bytes);
    stepFrames(2);
    auto* log = dynamic_cast<KtCoalitionEvents*>(hub->getScreenStack()->lastObject());
    ASSERT_NE(log, nullptr);
    // The newest is the last one sent, so the rows are the answer reversed and not sorted by time:
    // C, whose time reads as 0, would otherwise come last.
    const std::vector<std::string> order{"D", "C", "B", "A"};
    // "soon" has no leading number and reads as 0, which gives an age of the whole clock, 100000
    // s. D lies 500 s ahead, and its age is held at 0 instead of wrapping below it.
    const std::vector<unsigned> ages{0, static_cast<unsigned>(kNow), 30, 7200};
    for (int i = 0; i < 4; ++i) {
        engine::Node* row = findByName(static_cast<engine::Node*>(log->list), "row" + std::to_string(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(textOf(findByName(row, "text")), order[static_cast<size_t>(i)]);
        EXPECT_EQ(textOf(row), TMStringFromSecondsPlainStyle(ages[static_cast<size_t>(i)])) << i;
    }
}

TEST_F(ScreensTest, EventTimesAreReadAsTheirLeadingNumber) {
    EXPECT_EQ(KtCoalitionEvents::leadingNumber("12345abc"), 12345);
    EXPECT_EQ(KtCoalitionEvents::leadingNumber("x12"), 0);
    // Too many digits stop at the largest 64-bit value. In the other direction the time becomes so
    // far past that the age exceeds 32 bits, and it is held at UINT32_MAX.
    EXPECT_EQ(KtCoalitionEvents::leadingNumber("99999999999999999999999"), INT64_MAX);
    EXPECT_EQ(KtCoalitionEvents::ageSeconds(100, "-99999999999999999999999"), UINT32_MAX);
}

}  // namespace
}  // namespace kt::test
