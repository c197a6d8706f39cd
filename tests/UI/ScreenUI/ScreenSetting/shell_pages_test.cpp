/*
 * Drives the pages that hang on the shell around the game: the text field's caret, the settings
 * with their switches, gift code and languages, the guide, the rename popup, the logo and the
 * agreement. The fixture installs small tables, puts the root layer into the main game and takes
 * the hub that this creates; the tests then open a page on it and call its handlers directly.
 * Typed text goes through the input dispatcher to the field that is attached, requests are read
 * back from captured frames, and refusals are read as notices on the root layer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/Login/LogoLayer.h"
#include "Classes/UI/Login/ResetNameLayer.h"
#include "Classes/UI/Login/UserProtocol.h"
#include "Classes/UI/ScreenUI/ScreenSetting/KTSettingLayer.h"
#include "Classes/UI/ScreenUI/ScreenSetting/StrategyLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyTextFieldTTF.h"
#include "engine/Director.h"
#include "engine/IMEDispatcher.h"
#include "engine/UserDefault.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMSound.h"
#include "tests/support/NetHarness.h"
#include "tests/support/TouchHelpers.h"
#include "tests/widgets/KitTest.h"

namespace {

using kt::test::Wire;

// SetUp gives the root layer this id, and the "gc" and "u0" payloads below must begin with it.
constexpr int kUser = 4242;

class ShellPagesTest : public kt::test::RootLayerTest {
protected:
    void SetUp() override {
        RootLayerTest::SetUp();
        Json::Value config;
        config["nameLength"]["min"] = 2;
        config["nameLength"]["max"] = 12;
        Json::Value tips;
        tips["50266"] = "Eight characters";
        tips["50550"] = "Not a name";
        tips["50580"] = "No rename card";
        tips["50584"] = "That is your name";
        // The tables go in before the player's data is reset and the main game starts, so the
        // pages find them when they are built. The guide is raw XML text: one section with two
        // entries and one with a single entry.
        installStatic({{"config", config},
                       {"tip", tips},
                       {"gl.xml",
                        "<guide><s type=\"0\" typeName=\"Basics\"><e titleName=\"11\" desc=\"Elements\"/>"
                        "<e titleName=\"12\" desc=\"Twelve\"/></s>"
                        "<s type=\"1\" typeName=\"Fights\"><e titleName=\"0\" desc=\"How fights go\"/></s></guide>"}});
        ReturnBaseData::resetForTests();
        root->setUserID(kUser);
        root->setGameState(GameLayer::kStateMainGame);
        stepFrames(1);
        // The hub comes into being with the main game state, so it can be fetched only after that
        // change and a frame.
        hub = ScreenUI::existing();
    }
    // Collects every notice still on the root layer, in child order. Notices of earlier steps stay
    // in the result, so the expected lists of a test grow.
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (engine::Node* c : root->getChildren())
            if (auto* n = dynamic_cast<MyMessageNotice*>(c)) out.push_back(n->getTextLabel()->getString());
        return out;
    }
    KTSettingLayer* openSettings() {
        KTSettingLayer* s = KTSettingLayer::create();
        hub->addScreenUiChild(s);
        stepFrames(1);
        return s;
    }
    // No field is named: the text reaches whatever is attached to the dispatcher, so a test has to
    // start editing first, and text typed with nothing attached is lost.
    void type(const std::string& text) {
        engine::IMEDispatcher::shared()->dispatchInsertText(text.c_str(), int(text.size()));
    }

    ScreenUI* hub = nullptr;
};

TEST_F(ShellPagesTest, TheCaretBlinksAfterTheTextOnlyWhileEditing) {
    for (int type : {1, 0}) {
        MyTextFieldTTF* f = MyTextFieldTTF::textFieldWithPlaceHolder(nullptr, {100, 20}, engine::TextHAlignment::Left,
                                                                     "FZYHJW.ttf", 12);
        f->setType(type);
        f->setString(type == 1 ? "AB" : "");
        // Editing is switched on by hand, so the caret can be watched without a keyboard.
        f->editing = true;
        hub->addChild(f);
        const std::string text = type == 1 ? "AB" : "";
        const std::string caret = text + (type == 1 ? "|" : "_");
        std::vector<std::string> shown;
        for (int i = 0; i < 4; ++i) {
            stepSeconds(0.3);
            shown.push_back(f->getShownText());
        }
        // The caret changes at each step of 0.3 seconds: off, on, off, on. Type 1 draws a bar and
        // type 0 an underscore.
        EXPECT_EQ(shown, (std::vector<std::string>{text, caret, text, caret}));
        // The caret belongs to the shown text alone; in getString it would be sent or saved with
        // the player's words.
        EXPECT_EQ(f->getString(), text);
        f->editing = false;
        stepSeconds(0.3);
        EXPECT_EQ(f->getShownText(), text);
        f->removeFromParentAndCleanup(true);
    }
}

TEST_F(ShellPagesTest, MusicTappedTwiceRestoresThePlayerAndTheStoredSwitch) {
    // Set before the page opens, because the switch takes its first state from the player when it
    // is built.
    TMSound::shared()->setIsMusicMute(false);
    KTSettingLayer* s = openSettings();
    ASSERT_NE(s->getMusicSwitch(), nullptr);
    EXPECT_TRUE(s->getMusicSwitch()->getState());
    s->_onYinYueBtnClick();
    EXPECT_TRUE(TMSound::shared()->getIsMusicMute());
    // The default given is the opposite of the expected value, so a key that was never stored
    // fails the check. The checks below do the same.
    EXPECT_FALSE(engine::UserDefault::shared()->getBoolForKey("is_music_on", true));
    EXPECT_FALSE(s->getMusicSwitch()->getState());
    s->_onYinYueBtnClick();
    EXPECT_FALSE(TMSound::shared()->getIsMusicMute());
    EXPECT_TRUE(engine::UserDefault::shared()->getBoolForKey("is_music_on", false));
    EXPECT_TRUE(s->getMusicSwitch()->getState());
    // No notification key yet: on, and the first tap stores off.
    EXPECT_TRUE(s->getNotificationSwitch()->getState());
    s->_onTuiSongBtnClick();
    EXPECT_FALSE(engine::UserDefault::shared()->getBoolForKey("is_notification_on", true));
    EXPECT_FALSE(s->getNotificationSwitch()->getState());
    // The scene file's account and feedback buttons never show.
    EXPECT_EQ(s->member("guanliBtn"), nullptr);
    EXPECT_EQ(kt::test::findByPicture(s, "sz_fankui.png"), nullptr);
    EXPECT_EQ(kt::test::findByPicture(s, "sz_guanli.png"), nullptr);
}

TEST_F(ShellPagesTest, TheGiftCodeTakesEightOneByteCharactersAndSendsOnlyThose) {
    KTSettingLayer* s = openSettings();
    ASSERT_NE(s->getCodeField(), nullptr);
    s->_onDuihuanTouch();
    EXPECT_TRUE(s->getCodeField()->editing);
    type("ABC");
    type("\xE4\xB8\xAD");  // a multi-byte character
    type("DEFG");
    // The multi-byte character is refused whole and not cut into bytes, which leaves 3 + 4 = 7
    // characters, one too few to send.
    EXPECT_EQ(s->getCodeField()->getString(), "ABCDEFG");
    kt::test::SentFrames sent;
    s->_onDuihuanBtnClick();
    EXPECT_TRUE(sent.frames().empty());
    EXPECT_EQ(toasts(), std::vector<std::string>{"Eight characters"});
    // The eighth character completes the code and the ninth is dropped, so the payload is the user
    // id followed by just these eight.
    type("H");
    type("I");  // a ninth
    EXPECT_EQ(s->getCodeField()->getString(), "ABCDEFGH");
    s->_onDuihuanBtnClick();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"gc"});
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUser).str("ABCDEFGH").bytes);
}

// The player leaves the page through the hub's bottom tabs, which clear the screen stack,
// while the gift code is being typed: the page goes, the keyboard goes with it, and what
// the keyboard sends after reaches nothing.
TEST_F(ShellPagesTest, LeftWhileTheCodeIsTypedTheSettingsTakeTheKeyboardWithThem) {
    auto* ime = engine::IMEDispatcher::shared();
    KTSettingLayer* s = openSettings();
    s->_onDuihuanTouch();
    type("AB");
    ASSERT_TRUE(s->getCodeField()->isAttachedWithIME());
    ASSERT_TRUE(ime->isKeyboardShown());
    kt::test::SentFrames sent;
    hub->closeScreenChildrens();  // the stack held the page's last reference
    stepFrames(1);
    // A dispatcher still pointing at the field of a page that is gone would hand the next key
    // press to freed memory.
    EXPECT_EQ(ime->currentDelegate(), nullptr);
    EXPECT_FALSE(ime->isKeyboardShown());
    type("CDEFGH");
    EXPECT_TRUE(sent.frames().empty());
}

TEST_F(ShellPagesTest, TheLanguageListMarksTheCurrentOneAndChoosingItAgainChangesNothing) {
    Json::Value cfg;
    cfg["languages"]["1"]["label"] = "English";
    cfg["languages"]["2"]["label"] = "Deutsch";
    // The languages come from the online config, which must be in place before the page builds its
    // list.
    root->onlineConfig = cfg;
    KTSettingLayer* s = openSettings();
    ASSERT_NE(s->getLanguageList(), nullptr);
    EXPECT_EQ(s->getLanguageList()->itemTotal, 2);
    // Each entry carries its language's number as its tag, so the current language leads straight
    // to its entry.
    engine::Node* current = kt::test::findByTag(s->getLanguageList(), root->getCurLocalization());
    ASSERT_NE(current, nullptr);
    EXPECT_NE(kt::test::findByPicture(current, "publicMark.png"), nullptr);
    s->languageBtnDown(current);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Already in This Language!"});
}

TEST_F(ShellPagesTest, TheGuideLaysOutItsSectionsFromTheTable) {
    KTSettingLayer* s = openSettings();
    s->_onGongLueBtnClick();
    // The guide is pushed on top of the settings, so it is the last object of the screen stack.
    auto* guide = dynamic_cast<StrategyLayer*>(hub->getScreenStack()->lastObject());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->sectionsBuilt(), 2);
    EXPECT_EQ(guide->getPage()->itemTotal, 2);
    auto* first = dynamic_cast<StrategyCell*>(guide->getCells()->objectAtIndex(0));
    auto* second = dynamic_cast<StrategyCell*>(guide->getCells()->objectAtIndex(1));
    // The separator stands above a section, so the first one has nothing to part and hides it.
    EXPECT_FALSE(first->getSeparator()->isVisible());
    EXPECT_TRUE(second->getSeparator()->isVisible());
    EXPECT_NE(kt::test::findByPicture(first, "wuxingshiyitu.png"), nullptr);
    EXPECT_NE(kt::test::findByText(first, "12"), nullptr);
    EXPECT_NE(kt::test::findByText(second, "Description:"), nullptr);
    EXPECT_NE(kt::test::findByText(first, "Basics"), nullptr);
    EXPECT_EQ(first->entryCount(), 2);
    // y grows upwards, so a smaller y means that the second section starts below the first one's
    // last line and the two do not overlap.
    EXPECT_LT(second->getSeparator()->getPositionY(), first->lastY());
}

TEST_F(ShellPagesTest, RenameNeedsItsItemAndKeepsTheNameRules) {
    // Without the item no popup is made: the caller gets null and must check for it, the player
    // gets the notice, and the hub's game layer stays clear.
    EXPECT_EQ(ResetNameLayer::creatLayerAndAddScreen(), nullptr);
    EXPECT_EQ(toasts(), std::vector<std::string>{"No rename card"});
    EXPECT_TRUE(hub->isClearOnGamelayer());

    ReturnBaseData::instance()->getBaseDataJson()["nickName"] = "Old";
    Json::Value card;
    card["props_id"] = 900;
    card["props_index"] = ResetNameLayer::kRenameItem;
    card["props_count"] = 2;
    ReturnBaseData::instance()->getBaseDataJson()["propsListJson"]["900"] = card;
    // The reference keeps the popup alive after it closes itself, so its parent can still be read
    // at the end.
    const engine::RefPtr<ResetNameLayer> popup(ResetNameLayer::creatLayerAndAddScreen());
    ASSERT_NE(popup, nullptr);
    stepSeconds(0.5);
    kt::test::SentFrames sent;
    // 12.5 half-width units against a maximum of 12: coloured, yet refused.
    const std::string name = "ABCDEFGHIJK\xE4\xB8\xAD";
    popup->getNameBox()->setText(name);
    popup->editBoxTextChanged(popup->getNameBox(), name);
    EXPECT_FALSE(popup->getConfirmButton()->isGrayScale());
    popup->resetBtnCliked();
    EXPECT_TRUE(sent.frames().empty());
    // Three letters are within the limits of 2 and 12, so only being equal to the present name can
    // refuse this one.
    popup->getNameBox()->setText("Old");
    popup->resetBtnCliked();
    EXPECT_TRUE(sent.frames().empty());
    EXPECT_EQ(toasts(), (std::vector<std::string>{"No rename card", "Not a name", "That is your name"}));
    popup->getNameBox()->setText("Newton");
    popup->resetBtnCliked();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"u0"});
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUser).str("Newton").bytes);
    // The confirmation closes the popup first, then takes one card.
    kt::test::dispatchReply("u0", 0, Wire().str("Newton").bytes);
    stepFrames(2);
    EXPECT_TRUE(hub->isClearOnGamelayer());
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(ReturnBaseData::instance()->getItemCount(ResetNameLayer::kRenameItem), 1);
}

TEST_F(ShellPagesTest, TheLogoShowsForTwoSecondsWhileTheRootLayerBuildsBehindIt) {
    engine::RefPtr<engine::Scene> logo(LogoLayer::scene("logo.png"));  // held, so a new one cannot reuse its address
    ASSERT_NE(logo.get(), nullptr);
    engine::Director::shared()->replaceScene(logo);
    stepFrames(2);
    EXPECT_EQ(engine::Director::shared()->getRunningScene(), logo.get());
    // The root layer must already exist while the logo's scene is still the running one, so that
    // nothing is left to build when the two seconds are over.
    EXPECT_NE(GameLayer::existing(), nullptr);
    stepSeconds(2.1);
    engine::Scene* now = engine::Director::shared()->getRunningScene();
    EXPECT_NE(now, logo.get());
    // The root layer has moved into the new scene, which shows that the scene after the logo is
    // the game's own.
    EXPECT_EQ(GameLayer::instance()->getParent(), now);
}

TEST_F(ShellPagesTest, TheAgreementScrollsItsWholeTextAndItsButtonClosesIt) {
    const engine::RefPtr<UserProtocol> terms(UserProtocol::create());
    root->addChild(terms.get(), 20);
    ASSERT_EQ(terms->getList()->itemTotal, 1);
    auto labels = kt::test::findAll<TMComplexLabel>(terms->getList());
    ASSERT_EQ(labels.size(), 1u);
    // The whole text is one item, and its extent is the label's height plus 24, so scrolling
    // reaches the last line. A fixed extent would cut off a longer text.
    EXPECT_FLOAT_EQ(terms->getList()->itemExtent, labels[0]->getContentSize().height + 24);
    terms->closeButtDown();
    EXPECT_EQ(terms->getParent(), nullptr);
}

}  // namespace
