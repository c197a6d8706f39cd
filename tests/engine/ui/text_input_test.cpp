/*
 * Drives the edit box and the text field through scripted typing, deletions and taps, then checks
 * what their delegates hear and which text remains. Each fixture puts one control in the scene and
 * gives it an owner object that logs callbacks as strings, so a test can compare a whole sequence
 * at once. Edit box tests type straight into the box, while text field tests type through the
 * shared IME dispatcher, which passes the text on to the attached field. What the field's delegate
 * returns decides whether the field attaches, takes an insertion or stays open on return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/IMEDispatcher.h"
#include "engine/TextFieldTTF.h"
#include "engine/TextLayout.h"
#include "host/TouchEntry.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PictureSizeTable.h"
#include "tests/support/TouchHelpers.h"

namespace {

using engine::Size;
using engine::Vec2;

// Logs each edit box callback in the order it arrives. A change is logged with the text it
// carried, so the log can be compared with a plain list of strings.
class BoxOwner : public engine::Object, public engine::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(engine::EditBox*) override { calls.push_back("begin"); }
    void editBoxEditingDidEnd(engine::EditBox*) override { calls.push_back("end"); }
    void editBoxTextChanged(engine::EditBox*, const std::string& text) override { calls.push_back("changed " + text); }
    void editBoxReturn(engine::EditBox* box) override {
        calls.push_back("return");
        // The entry is logged first, so "return" is already recorded when the box leaves the scene
        // inside its own callback.
        if (closeOnReturn) box->removeFromParent();
    }
    std::vector<std::string> calls;
    bool closeOnReturn = false;
};

class EditBoxTest : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The size is recorded under the frame name before the sprite is made. It differs from the
        // box's 200 by 30, so a background that kept its own size would fail the settings test.
        sizes.set("lj_shurukuang.png", Size(60, 30));
        // The reference from new belongs to the fixture, and TearDown gives it back.
        owner = new BoxOwner();
        box = engine::EditBox::create(Size(200, 30),
                                      engine::NineSliceSprite::createWithSpriteFrameName("lj_shurukuang.png"));
        box->setPosition({160, 240});
        box->setDelegate(owner);
        scene()->addChild(box);
    }
    void TearDown() override {
        owner->release();
        EngineTest::TearDown();
    }
    kt::test::ScopedPictureSizes sizes;
    BoxOwner* owner = nullptr;
    engine::EditBox* box = nullptr;
};

TEST_F(EditBoxTest, TypingFiresTheDelegateInOrder) {
    box->typeText("abc");
    // One typeText call is a whole editing session, with a single change for all three characters
    // rather than one for each.
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"begin", "changed abc", "end", "return"}));
    EXPECT_EQ(box->getText(), "abc");
    owner->calls.clear();
    box->typeText("d");
    // New text is appended and the callback carries the complete result: "abc" plus "d" is
    // reported as "abcd".
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"begin", "changed abcd", "end", "return"}));
}

TEST_F(EditBoxTest, SettingsAreKeptAndTheBackgroundTakesTheSize) {
    box->setInputMode(engine::EditBoxInputMode::EmailAddress);
    box->setInputFlag(engine::EditBoxInputFlag::Password);
    box->setReturnType(engine::KeyboardReturnType::Done);
    box->setFont("FZYHJW.ttf", 15);
    box->setFontColor(engine::Color3B::black());
    box->setPlaceHolder("输入名字");
    box->setPlaceholderFontColor(engine::Color3B(110, 110, 110));
    box->setTouchPriority(-1);
    EXPECT_EQ(static_cast<int>(box->getInputMode()), 1);
    EXPECT_EQ(box->getBackground()->getContentSize(), Size(200, 30));
    // While the text is empty the shown label holds the placeholder in the placeholder colour.
    // Once setText supplies text, the label switches to the font colour.
    EXPECT_TRUE(box->isShowingPlaceHolder());
    EXPECT_EQ(box->getShownLabel()->getString(), "输入名字");
    EXPECT_EQ(box->getShownLabel()->getColor(), engine::Color3B(110, 110, 110));
    box->setText("pw中");
    EXPECT_EQ(box->getText(), "pw中");
    // The mask has one star per character, not per byte: "pw中" is five bytes but three characters.
    EXPECT_EQ(box->getShownLabel()->getString(), "***");
    EXPECT_EQ(box->getShownLabel()->getColor(), engine::Color3B::black());
    EXPECT_TRUE(owner->calls.empty());  // setText tells nobody
    // The description of a password box must not give away what was entered.
    EXPECT_EQ(box->describe().find("pw"), std::string::npos);
}

TEST_F(EditBoxTest, MaximumLengthCountsCharacters) {
    box->setMaxLength(4);
    box->typeText("ab中文字");
    // Five characters are typed and the fifth is cut. The four that stay take eight bytes, so the
    // limit cannot be a byte count.
    EXPECT_EQ(box->getText(), "ab中文");
    owner->calls.clear();
    box->typeText("x");  // full: no change is reported
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"begin", "end", "return"}));
    box->deleteBackward();
    EXPECT_EQ(box->getText(), "ab中");
}

TEST_F(EditBoxTest, DisabledBoxTakesNoTouchAndNoText) {
    box->setEnabled(false);
    box->typeText("abc");
    kt::test::tapNode(box);
    EXPECT_TRUE(owner->calls.empty());
    EXPECT_EQ(box->getText(), "");
    box->setEnabled(true);
    kt::test::tapNode(box);
    // The tap only opens the session. Nothing has ended it, so "begin" stands alone and the box is
    // still editing.
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(box->isEditing());
}

TEST_F(EditBoxTest, DelegateMayCloseTheBoxOnReturn) {
    owner->closeOnReturn = true;
    box->typeText("ok");
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(owner->calls.back(), "return");
}

// ---- text fields and the IME ------------------------------------------------------------------
class FieldOwner : public engine::Object, public engine::TextFieldDelegate, public engine::IMEDelegate {
public:
    bool onTextFieldAttachWithIME(engine::TextFieldTTF*) override {
        calls.push_back("attach");
        // True means refuse, so the default false lets the field attach. The detach callback below
        // returns false to let the field go.
        return refuseAttach;
    }
    bool onTextFieldDetachWithIME(engine::TextFieldTTF*) override {
        calls.push_back("detach");
        return false;
    }
    bool onTextFieldInsertText(engine::TextFieldTTF* f, const char* text, int len) override {
        // The text is built from the pointer and the byte count, so it does not depend on a
        // terminating zero.
        calls.push_back("insert " + std::string(text, static_cast<size_t>(len)));
        // The newline is decided before the length check, so a full field can still be closed with
        // return. True keeps the field attached, false lets it detach.
        if (std::string(text, static_cast<size_t>(len)) == "\n") return keepKeyboardOnReturn;
        // True refuses the insertion. With maxChars 3 and "ab" in the field, "中文" gives 2 + 2 = 4
        // and is refused, while "中" alone gives 3 and goes in.
        return f->getCharCount() + engine::utf8CharCount(std::string_view(text, static_cast<size_t>(len))) > maxChars;
    }
    bool onTextFieldDeleteBackward(engine::TextFieldTTF*, const char* text, int len) override {
        calls.push_back("delete " + std::string(text, static_cast<size_t>(len)) + " " + std::to_string(len));
        return false;
    }
    void keyboardWillShow(engine::KeyboardNotificationInfo& info) override {
        calls.push_back("will show");
        shownRect = info.end;
        duration = info.duration;
    }
    void keyboardWillHide(engine::KeyboardNotificationInfo&) override { calls.push_back("will hide"); }

    std::vector<std::string> calls;
    bool refuseAttach = false;
    bool keepKeyboardOnReturn = false;
    size_t maxChars = 100;
    engine::Rect shownRect;
    float duration = 0;
};

class TextFieldTest : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        owner = new FieldOwner();
        field = engine::TextFieldTTF::textFieldWithPlaceHolder("", Size(190, 143), engine::TextHAlignment::Left,
                                                               "FZYHJW.ttf", 12);
        field->setDelegate(owner);
        scene()->addChild(field);
    }
    void TearDown() override {
        // Detaching calls back into the owner, so it has to happen before the owner is released.
        field->detachWithIME();
        owner->release();
        EngineTest::TearDown();
    }
    engine::IMEDispatcher* ime() { return engine::IMEDispatcher::shared(); }
    FieldOwner* owner = nullptr;
    engine::TextFieldTTF* field = nullptr;
};

TEST_F(TextFieldTest, AttachingShowsTheKeyboardToEveryListener) {
    ASSERT_TRUE(field->attachWithIME());
    EXPECT_TRUE(field->isAttachedWithIME());
    EXPECT_TRUE(ime()->isKeyboardShown());
    // The delegate is asked before the keyboard appears. The owner hears "will show" merely by
    // being an IMEDelegate, as the fixture registers it only as the field's delegate.
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"attach", "will show"}));
    EXPECT_EQ(owner->shownRect, ime()->simulatedKeyboardRect());
    EXPECT_FLOAT_EQ(owner->duration, engine::IMEDispatcher::kKeyboardDuration);
    EXPECT_TRUE(field->attachWithIME());  // already attached: nothing new
    EXPECT_EQ(owner->calls.size(), 2u);
    ASSERT_TRUE(field->detachWithIME());
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"attach", "will show", "detach", "will hide"}));
    EXPECT_FALSE(ime()->isKeyboardShown());
}

TEST_F(TextFieldTest, TheDelegateMayRefuseToAttach) {
    owner->refuseAttach = true;
    EXPECT_FALSE(field->attachWithIME());
    EXPECT_FALSE(ime()->isKeyboardShown());
    // With no field attached, the typed text has nowhere to go and is lost.
    ime()->typeText("lost");
    EXPECT_EQ(field->getString(), "");
}

TEST_F(TextFieldTest, InsertionsTheDelegateRefusesAreDroppedWhole) {
    owner->maxChars = 3;
    field->attachWithIME();
    owner->calls.clear();
    ime()->typeText("ab");
    ime()->typeText("中文");  // would make 4: refused whole
    ime()->typeCharacters("中文");
    EXPECT_EQ(field->getString(), "ab中");
    // typeText offers its string as one insertion, while typeCharacters offers each character
    // separately. That is why "中" still fits after "中文" was refused as a whole.
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"insert ab", "insert 中文", "insert 中", "insert 文"}));
    // The host's entry point reaches the same attached field and the same delegate: 3 + 1 is over
    // the limit, so the content does not change.
    host::nativeInsertText("x");
    EXPECT_EQ(host::nativeGetContentText(), "ab中");
}

TEST_F(TextFieldTest, DeleteBackwardRemovesOneWholeCharacter) {
    field->attachWithIME();
    ime()->typeText("a中");
    owner->calls.clear();
    ime()->pressDelete();
    EXPECT_EQ(field->getString(), "a");
    ime()->pressDelete(3);
    EXPECT_EQ(field->getString(), "");
    // The length is in bytes, hence 3 for "中". Of the three presses on "a", only the first deletes
    // something; on empty text the delegate is not asked.
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"delete 中 3", "delete a 1"}));
}

TEST_F(TextFieldTest, ReturnClosesTheKeyboardUnlessTheDelegateTakesIt) {
    field->attachWithIME();
    ime()->typeText("hi\nignored");
    // "hi" is inserted, the newline detaches the field because the delegate returns false, and the
    // rest of the string is dropped.
    EXPECT_EQ(field->getString(), "hi");
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_FALSE(ime()->isKeyboardShown());
    owner->keepKeyboardOnReturn = true;
    field->attachWithIME();
    ime()->pressReturn();
    EXPECT_TRUE(field->isAttachedWithIME());
    // Even when the delegate keeps the keyboard open, the newline itself is not added to the text.
    EXPECT_EQ(field->getString(), "hi");
}

TEST_F(TextFieldTest, PlaceholderAndShownTextAreNotTheText) {
    field->setPlaceHolder("说点什么");
    EXPECT_TRUE(field->isShowingPlaceHolder());
    EXPECT_EQ(field->getDisplayedText(), "说点什么");
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getContentSize(), Size(190, 143));
    field->setString("AB");
    // A caret drawn by a subclass through the label's own setter stays out of the text.
    field->engine::LabelTTF::setString("AB|");
    EXPECT_EQ(field->getDisplayedText(), "AB|");
    EXPECT_EQ(field->getString(), "AB");
    field->setSecureTextEntry(true);
    // The mask is made from the stored "AB", so there are two stars and the caret drawn through
    // the label is gone.
    EXPECT_EQ(field->getDisplayedText(), "**");
}

TEST_F(TextFieldTest, AListenerDestroyedDuringANoticeIsNotCalledAgain) {
    struct Gone : engine::IMEDelegate {
        void keyboardWillShow(engine::KeyboardNotificationInfo&) override { ++shows; }
        int shows = 0;
    };
    auto* gone = new Gone();
    // Deletes the other listener from inside the notice. It holds a reference to the test's
    // pointer, so setting it to null is visible outside and a second notice would delete nothing.
    struct Killer : engine::IMEDelegate {
        explicit Killer(Gone*& g) : g_(g) {}
        void keyboardWillShow(engine::KeyboardNotificationInfo&) override {
            delete g_;
            g_ = nullptr;
        }
        Gone*& g_;
    };
    Killer killer(gone);
    field->attachWithIME();  // either order: the deleted one is skipped, nothing crashes
    field->detachWithIME();
    EXPECT_EQ(gone, nullptr);
}

TEST_F(TextFieldTest, KeyboardNoticesCanBeSentByHand) {
    // With simulation off, attaching shows no keyboard, so the rectangle checked below can only
    // come from the notice sent by hand.
    ime()->setKeyboardSimulated(false);
    field->attachWithIME();
    EXPECT_FALSE(ime()->isKeyboardShown());
    engine::KeyboardNotificationInfo info;
    info.end = engine::Rect(0, 0, 320, 250);
    info.duration = 0.3f;
    ime()->dispatchKeyboardWillShow(info);
    EXPECT_EQ(owner->shownRect, engine::Rect(0, 0, 320, 250));
    // The dispatcher is shared, so the setting is put back for whoever uses it next.
    ime()->setKeyboardSimulated(true);
}

}  // namespace
