// The note popup: its counter and send rule, "fm" and its three answers.
#include "Classes/UI/ScreenUI/Friends/KTSocialLeaveMessagePopup.h"
#include "engine/AudioEngine.h"
#include "engine/IMEDispatcher.h"
#include "tests/UI/ScreenUI/Mail/MailTestKit.h"

namespace kt::test {
namespace {

const std::string kE = "\xc3\xa9";  // a two-byte character: 1.5

std::string times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class NotePopupTest : public MailTest {
protected:
    KTSocialLeaveMessagePopup* open(int target = 77) {
        KTSocialLeaveMessagePopup* p = KTSocialLeaveMessagePopup::createWithPlayerID(target);
        hub->addGameLayerChild(p);
        stepFrames(30);
        tapNode(p->inputArea);
        stepFrames(1);
        return p;
    }
};

struct TypingCase {
    std::string label;
    std::string start;
    std::string typed;
    bool accepted;
    std::string counter;
    bool sendable;
};
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.label; }

class NoteTyping : public NotePopupTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(NoteTyping, CountsDisplayLengthAndRefusesPastTheMaximum) {
    const TypingCase& c = GetParam();
    KTSocialLeaveMessagePopup* p = open();
    ASSERT_TRUE(p->textField->isAttachedWithIME());
    if (!c.start.empty()) engine::IMEDispatcher::shared()->typeText(c.start);
    engine::IMEDispatcher::shared()->typeText(c.typed);
    stepFrames(1);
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
    for (const Answer& a : {Answer{501, {"T51031"}, true}, Answer{7, {"T50401"}, true}, Answer{0, {}, false}}) {
        SCOPED_TRACE(a.status);
        KTSocialLeaveMessagePopup* p = open(77);
        const std::string note = "{x|9}%n@1";
        engine::IMEDispatcher::shared()->typeText(note);
        SentFrames sent;
        tapNode(p->sendButton);
        stepFrames(1);
        ASSERT_EQ(sent.count("fm"), 1u);
        EXPECT_EQ(intsOf(sent, "fm", 1).front(), std::vector<int>{77});
        EXPECT_EQ(stringOf(sent, "fm", 1), note);
        shell.clear();
        engine::AudioEngine::shared()->clearCalls();
        reply("fm", a.status);
        stepFrames(2);
        EXPECT_EQ(shell.toasts, a.toasts);
        EXPECT_EQ(popupOf<KTSocialLeaveMessagePopup>() != nullptr, a.stays);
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

}  // namespace
}  // namespace kt::test
