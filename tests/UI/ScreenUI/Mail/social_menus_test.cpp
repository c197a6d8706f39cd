// The note popup (its counter and send rule, "fm" and its three answers) and the friend
// and enemy menus (their buttons, local refusals, confirmations, and closing on answers).
#include "Classes/UI/ScreenUI/Friends/KTSocialLeaveMessagePopup.h"
#include "Classes/UI/ScreenUI/Friends/KTSocialMenuPopup.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsPreview.h"
#include "engine/AudioEngine.h"
#include "engine/IMEDispatcher.h"
#include "tests/UI/ScreenUI/Mail/MailTestKit.h"

namespace kt::test {
namespace {

// Each of these counts 1.5 towards the note length, so six make 9 and seven make 10.5. The half
// lets the tests tell apart a fraction that is kept and one that is dropped.
const std::string kE = "\xc3\xa9";  // a two-byte character: 1.5

std::string times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class NotePopupTest : public MailTest {
protected:
    // The tap on the input area attaches the text field to the keyboard, and the text then typed
    // through IMEDispatcher reaches it. The 30 frames before it let the popup settle, so the tap
    // lands on its final position.
    KTSocialLeaveMessagePopup* open(int target = 77) {
        KTSocialLeaveMessagePopup* p = KTSocialLeaveMessagePopup::createWithPlayerID(target);
        hub->addGameLayerChild(p);
        stepFrames(30);
        tapNode(p->inputArea);
        stepFrames(1);
        return p;
    }
};

// One row of typing in two steps: start goes in first and has to fit, then typed arrives as a
// single chunk. accepted tells whether that second chunk is kept, while counter and sendable
// describe the state after both.
struct TypingCase {
    std::string label;
    std::string start;
    std::string typed;
    bool accepted;
    std::string counter;
    bool sendable;
};
// GoogleTest finds this by argument lookup and prints the label in a failure, instead of dumping
// the bytes of the struct.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.label; }

class NoteTyping : public NotePopupTest, public ::testing::WithParamInterface<TypingCase> {};

// The limit is checked on the length with its fraction dropped. Seven two-byte characters measure
// 10.5, show as 10 and are accepted; an eighth makes 12 and is refused.
TEST_P(NoteTyping, CountsDisplayLengthAndRefusesPastTheMaximum) {
    const TypingCase& c = GetParam();
    KTSocialLeaveMessagePopup* p = open();
    ASSERT_TRUE(p->textField->isAttachedWithIME());
    if (!c.start.empty()) engine::IMEDispatcher::shared()->typeText(c.start);
    engine::IMEDispatcher::shared()->typeText(c.typed);
    stepFrames(1);
    // A chunk is taken whole or not at all. With seven letters in place, four more would make 11,
    // so the field keeps the seven and does not fill up to ten.
    EXPECT_EQ(p->textField->getString(), c.accepted ? c.start + c.typed : c.start);
    EXPECT_EQ(textOf(p->lengthLabel), c.counter);
    EXPECT_EQ(p->sendButton->isTouchEnabled(), c.sendable);
    EXPECT_EQ(p->sendButton->isGrayScale(), !c.sendable);
}

// "messageLengthMin" 1, "messageLengthMax" 10.
INSTANTIATE_TEST_SUITE_P(
    Note, NoteTyping,
    ::testing::Values(TypingCase{"EmptyIsGrey", "", "", true, "0/10", false},
                      TypingCase{"OneLetterSends", "", "a", true, "1/10", true},
                      TypingCase{"PastingPastTheMaximumInsertsNothing", "abcdefg", "wxyz", false, "7/10", true},
                      TypingCase{"SevenTwoByteCharactersCutToTen", times(kE, 6), kE, true, "10/10", true},
                      TypingCase{"AnEighthTwoByteCharacterIsRefused", times(kE, 7), kE, false, "10/10", true}),
    [](const auto& info) { return info.param.label; });

TEST_F(NotePopupTest, DeletingATwoByteCharacterLowersTheCounterByOneAndAHalf) {
    KTSocialLeaveMessagePopup* p = open();
    engine::IMEDispatcher::shared()->typeText("a" + kE + kE);  // 4.0
    EXPECT_EQ(textOf(p->lengthLabel), "4/10");
    // One deletion removes both bytes of the last character. The length goes from 4 to 2.5, and
    // the label shows 2.
    p->textField->deleteBackward();
    EXPECT_EQ(textOf(p->lengthLabel), "2/10");
}

TEST_F(NotePopupTest, AGreyButtonSendsNothing) {
    KTSocialLeaveMessagePopup* p = open();
    SentFrames sent;
    tapNode(p->sendButton);
    stepFrames(1);
    EXPECT_EQ(sent.count("fm"), 0u);
}

TEST_F(NotePopupTest, TheNoteIsSentLiterallyAndTheAnswersDecideWhetherThePopupStays) {
    struct Answer {
        int status;
        std::vector<std::string> toasts;
        bool stays;
    };
    // The successful answer has to come last. It leaves alert T50015 on screen, and the rounds for
    // 501 and 7 expect no alert at all.
    for (const Answer& a : {Answer{501, {"T51031"}, true}, Answer{7, {"T50401"}, true}, Answer{0, {}, false}}) {
        SCOPED_TRACE(a.status);
        KTSocialLeaveMessagePopup* p = open(77);
        // Braces, a bar, a percent sign and an at sign would be altered if the text passed through
        // formatting or markup on its way out. At nine characters the note still fits the limit of
        // ten.
        const std::string note = "{x|9}%n@1";
        engine::IMEDispatcher::shared()->typeText(note);
        SentFrames sent;
        tapNode(p->sendButton);
        stepFrames(1);
        ASSERT_EQ(sent.count("fm"), 1u);
        // The payload carries the target id as its first int and the note's text right after it.
        EXPECT_EQ(intsOf(sent, "fm", 1).front(), std::vector<int>{77});
        EXPECT_EQ(stringOf(sent, "fm", 1), note);
        // Toasts and sounds from opening, typing and tapping are dropped here, so the checks below
        // see just what the answer caused.
        shell.clear();
        engine::AudioEngine::shared()->clearCalls();
        reply("fm", a.status);
        stepFrames(2);
        EXPECT_EQ(shell.toasts, a.toasts);
        EXPECT_EQ(popupOf<KTSocialLeaveMessagePopup>() != nullptr, a.stays);
        // The popup pointer is read only in this branch, where the popup is known to be open
        // still.
        if (a.stays) {
            EXPECT_EQ(p->textField->getString(), note) << "the text stays for another try";
            EXPECT_TRUE(alertTexts().empty());
            hub->removeAllGameLayerChildren();
            stepFrames(1);
        } else {
            EXPECT_EQ(alertTexts(), std::vector<std::string>{"alert|T50015"});
            for (const auto& c : engine::AudioEngine::shared()->callsOf("playEffect"))
                EXPECT_NE(c.file, KTPopup::kCloseSound) << "closed without the close sound";
        }
    }
}

// ---- the friend and enemy menus ---------------------------------------------------------

Json::Value player(int id, const char* name, int todayFight) {
    // The meaning of todayFight depends on the list. For a friend, 1 is a spar won today and -1
    // one lost; for an enemy it is compared with the revenge limit of 3.
    Json::Value p(Json::objectValue);
    p["id"] = id;
    p["name"] = name;
    p["todayFight"] = todayFight;
    p["level"] = 31;
    p["silver"] = 5000;
    return p;
}

class PlayerMenuTest : public MailTest {
protected:
    // The menus are created by list index, so the order here matters. Friends 0, 1 and 2 are
    // Ghost, Ann and Bea; enemies 0 and 1 are Cal, at the revenge limit, and Dov, one below it.
    void SetUp() override {
        MailTest::SetUp();
        Json::Value d(Json::objectValue);
        for (const char* list : {"friends", "enemies", "requests", "defriends"})
            d[list] = Json::Value(Json::arrayValue);
        d["friends"].append(player(0, "Ghost", 0));
        d["friends"].append(player(21, "Ann", 1));
        d["friends"].append(player(22, "Bea", -1));
        d["enemies"].append(player(31, "Cal", 3));
        d["enemies"].append(player(32, "Dov", 2));
        social->socialData = d;
        // A value other than zero, so the break-up test can see the offset being reset.
        social->listOffsetY = 120.f;
        rec()->setStamina(5);
    }
    template <class T>
    T* show(T* menu) {
        hub->addGameLayerChild(menu);
        stepFrames(30);
        return menu;
    }
};

TEST_F(PlayerMenuTest, AFriendWithIdZeroGetsTheToastForEveryActionAndNothingIsSent) {
    KTSocialFriendMenu* menu = show(KTSocialFriendMenu::createWithFriendIndex(0));
    SentFrames sent;
    // All three buttons are tapped on the same menu, so a refusal must also leave it open for the
    // next tap.
    for (const char* name : {"message", "fight", "breakup"}) tapNamed(menu, name);
    EXPECT_EQ(shell.toasts, (std::vector<std::string>{"T50769", "T50769", "T50769"}));
    EXPECT_TRUE(sent.frames().empty());
    EXPECT_EQ(popupOf<KTSocialLeaveMessagePopup>(), nullptr);
}

TEST_F(PlayerMenuTest, TheFriendMenuButtonsAndTheSparRule) {
    KTSocialFriendMenu* won = show(KTSocialFriendMenu::createWithFriendIndex(1));
    EXPECT_FALSE(findByName(won, "gift")->isVisible());
    EXPECT_TRUE(won->fightButton->isGrayScale()) << "won today";
    tapNamed(won, "fight");
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"alert|T50091"});
    // The alert and the first menu are both cleared away, so the taps and alert lookups below can
    // meet only the second menu.
    openAlert("alert")->closeAlertView();
    hub->removeAllGameLayerChildren();
    stepFrames(1);

    KTSocialFriendMenu* lost = show(KTSocialFriendMenu::createWithFriendIndex(2));
    EXPECT_FALSE(lost->fightButton->isGrayScale()) << "a spar lost today may be fought again";
    tapNamed(lost, "fight");
    // Recording starts after the tap that opens the confirmation, so the single "cb" frame belongs
    // to the confirming press.
    SentFrames sent;
    pressAlert("fight");
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"cb"});
    // The first two ints are the battle mode and the opponent's id, the same 4 and 22 that the
    // root layer must hold afterwards.
    EXPECT_EQ(intsOf(sent, "cb", 5).front(), (std::vector<int>{4, 22, 0, 0, -1}));
    EXPECT_EQ(root->battleMode, 4);
    EXPECT_EQ(root->battleTarget, 22);
}

TEST_F(PlayerMenuTest, BreakingUpResetsTheListOffsetBeforeTheRequestAndAnAgreementClosesTheMenu) {
    KTSocialFriendMenu* menu = show(KTSocialFriendMenu::createWithFriendIndex(1));
    tapNamed(menu, "breakup");
    EXPECT_NE(findByText(root, "T50041 Ann"), nullptr);
    SentFrames sent;
    pressAlert("breakup");
    EXPECT_EQ(intsOf(sent, "fc", 2), (std::vector<std::vector<int>>{{5, 21}}));
    // No answer has arrived yet at this point, so the reset cannot depend on the server agreeing.
    EXPECT_EQ(social->listOffsetY, 0.f);
    EXPECT_EQ(social->actionType, ReturnSocialData::kFriendDeleted);
    reply("fc", 18);
    stepFrames(1);
    EXPECT_NE(popupOf<KTSocialFriendMenu>(), nullptr) << "a refused action leaves the menu open";
    // The message is posted directly, which exercises the menu's listener without running a
    // battle.
    TMMessageManager::shared()->postMessage(msg::kFightReplied, nullptr);
    stepFrames(1);
    EXPECT_EQ(popupOf<KTSocialFriendMenu>(), nullptr) << "any battle answer closes it";
}

TEST_F(PlayerMenuTest, TheNoteButtonOpensThePopupForThatPlayer) {
    show(KTSocialEnemyMenu::createWithEnemyIndex(1));
    tapNamed(popupOf<KTSocialEnemyMenu>(), "message");
    stepFrames(1);
    ASSERT_NE(popupOf<KTSocialLeaveMessagePopup>(), nullptr);
    // Enemy index 1 is Dov, so the popup must receive the id 32 from the record and not the list
    // index.
    EXPECT_EQ(popupOf<KTSocialLeaveMessagePopup>()->targetId, 32);
}

// Unlike the note's grey send button, whose touch is disabled, a grey revenge button still takes
// the tap and explains the refusal. Cal's count of 3 meets the limit, which the alert text
// includes.
TEST_F(PlayerMenuTest, RevengeAtTheLimitIsGreyAndRefusedWithTheLimit) {
    KTSocialEnemyMenu* menu = show(KTSocialEnemyMenu::createWithEnemyIndex(0));
    EXPECT_TRUE(menu->revengeButton->isGrayScale());
    tapNamed(menu, "revenge");
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"alert|T50118 3"});
    EXPECT_EQ(KeltoWarsPreview::existing(), nullptr);
}

TEST_F(PlayerMenuTest, RevengeBelowTheLimitOpensTheRevengePreviewOnTheEnemy) {
    KTSocialEnemyMenu* menu = show(KTSocialEnemyMenu::createWithEnemyIndex(1));
    EXPECT_FALSE(menu->revengeButton->isGrayScale());
    tapNamed(menu, "revenge");
    KeltoWarsPreview* preview = KeltoWarsPreview::existing();
    ASSERT_NE(preview, nullptr);
    // Kind 6 marks the revenge preview. The id and level come from Dov's record; that record has
    // no rank, and the preview's rank is 0.
    EXPECT_EQ(preview->previewKind, 6);
    EXPECT_EQ(preview->targetUserId, 32);
    EXPECT_EQ(preview->opponentLevel, 31);
    EXPECT_EQ(preview->opponentRank, 0);
    // The preview is reached through existing(), and the limit test expects that to be null, so it
    // is closed before this test ends.
    preview->closeWarsPreview();
    stepFrames(1);
}

TEST_F(PlayerMenuTest, EnemyConfirmationsSendTheirFriendCommands) {
    // The button name serves twice, for the tap on the menu and for finding the confirmation it
    // opens. In fields, the first int picks the friend command, 0 to add and 6 to delete an enemy,
    // and the second is Dov's id.
    struct Case {
        const char* button;
        std::string alert;
        std::vector<int> fields;
        int action;
    };
    for (const Case& c : {Case{"addFriend", "T50071 Dov", {0, 32}, ReturnSocialData::kRequestSent},
                          Case{"breakup", "T50079 Dov", {6, 32}, ReturnSocialData::kEnemyDeleted}}) {
        SCOPED_TRACE(c.button);
        KTSocialEnemyMenu* menu = show(KTSocialEnemyMenu::createWithEnemyIndex(1));
        tapNamed(menu, c.button);
        EXPECT_NE(findByText(root, c.alert), nullptr);
        SentFrames sent;
        pressAlert(c.button);
        EXPECT_EQ(intsOf(sent, "fc", 2), std::vector<std::vector<int>>{c.fields});
        EXPECT_EQ(social->actionType, c.action);
        // Posting the agreement closes this round's menu, so the next round's popup lookup cannot
        // find an old one.
        TMMessageManager::shared()->postMessage(msg::kFriendActionDone, nullptr);
        stepFrames(1);
        EXPECT_EQ(popupOf<KTSocialEnemyMenu>(), nullptr) << "the agreement closes the menu";
    }
}

}  // namespace
}  // namespace kt::test
