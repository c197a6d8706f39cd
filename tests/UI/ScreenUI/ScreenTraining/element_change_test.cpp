// The element-change screen: its scene members, the card it shows and its price by
// element, the pill and silver checks, the "hd" and "gl" bytes, and the turning result
// during which every input is ignored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthReplies.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ChangeAttLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelBMFont.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/UI/ScreenUI/ScreenTraining/CardGrowthTestKit.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

using kt::services::Wire;
using kt::services::WireReader;

// Drives the element-change screen through the player document, messages, taps and hand-built
// replies. The fixture puts three cards and a stack of pills into the document before each test,
// open() stands the screen on the hub, and choose() hands it a card the way a picker would. The
// checks then read the screen's own members, its named nodes and the request frames it sent. The
// document stays writable while the screen is up, so a test can lower the silver or raise the
// pills between two taps.
class ElementChangeTest : public CardGrowthTest {
protected:
    void SetUp() override {
        CardGrowthTest::SetUp();
        Json::Value basic = card(9001, 10101);
        basic["card_style"] = 2;
        addCard(basic);
        Json::Value advanced = card(9002, 10103);
        advanced["card_style"] = 12;
        addCard(advanced);
        Json::Value god = card(9003, 10107);
        god["card_style"] = -3;
        addCard(god);
        // Points at the stack inside the document, not at a copy, so a test can change the held
        // count later. Five pills cover the basic price of 5 exactly and fall short of the
        // advanced price of 8.
        pills = &addStack(800, kt::cardgrowth::kElementPill, 5);
    }
    ChangeAttLayer* open() {
        ChangeAttLayer* screen = ChangeAttLayer::create();
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    // The id travels as an Integer object that the RefPtr holds for the length of the post.
    // Callers check the screen right after this with no frame between, so the message has to be
    // handled inside postMessage.
    void choose(int cardId, int message = kt::msg::kCardChosenForElement) {
        engine::RefPtr<engine::Integer> id(engine::Integer::create(cardId));
        TMMessageManager::shared()->postMessage(message, id.get());
    }
    Json::Value* pills = nullptr;
};

TEST_F(ElementChangeTest, WithoutACardTheLightOpensThePicker) {
    ChangeAttLayer* screen = open();
    ASSERT_NE(screen->shining, nullptr);
    ASSERT_NE(screen->att_bg, nullptr);
    EXPECT_TRUE(screen->hintLabel->isVisible());
    EXPECT_FLOAT_EQ(screen->hintLabel->getContentSize().height, 400.f);
    EXPECT_FLOAT_EQ(screen->hintLabel->getPositionY(), screen->shining->getPositionY() - 180);
    // The button is built by the first choice; before that there is nothing to tap, and the
    // description quotes both prices because no card decides between them.
    EXPECT_EQ(screen->changeButton, nullptr);
    EXPECT_FALSE(screen->att_bg->isVisible());
    EXPECT_EQ(screen->desc->getString(), "Basic 5 pills 1000 silver, advanced 8 pills 3000 silver");
    EXPECT_EQ(screen->pillCountLabel->getString(), " x 5");
    tapNode(screen->shining.get());
    ScreenEquip* picker = topScreen<ScreenEquip>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->thingKind, 2);
    EXPECT_EQ(picker->mode, 1);
}

TEST_F(ElementChangeTest, ChosenCardShowsItsElementAndPrice) {
    struct Case {
        int card;
        bool advancedBg;
        std::string price;
        std::string element;
    };
    const Case cases[] = {{9001, false, "5 pills", "kt_shui.png"}, {9002, true, "8 pills", "kt_shui.png"}};
    ChangeAttLayer* screen = open();
    // One screen takes both cards in turn, so the second pass also proves that the first card's
    // content is replaced: "elementBg" must be missing for style 2 and present for style 12.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        choose(c.card);
        EXPECT_EQ(screen->chosenCardId, c.card);
        EXPECT_FALSE(screen->hintLabel->isVisible());
        EXPECT_TRUE(screen->att_bg->isVisible());
        ASSERT_NE(screen->changeButton, nullptr);
        EXPECT_EQ(findByName(screen->contentNode, "elementBg") != nullptr, c.advancedBg);
        auto* price = dynamic_cast<engine::LabelBMFont*>(findByName(screen->contentNode, "price"));
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->getString(), c.price);
    }
    // A god card is no element the change can roll.
    choose(9003);
    // The refused card leaves the choice of the loop's last pass, 9002, rather than clearing it.
    EXPECT_EQ(screen->chosenCardId, 9002);
    // Message 83 chooses too.
    choose(9001, kt::msg::kCardChosenForGrowth);
    EXPECT_EQ(screen->chosenCardId, 9001);
}

TEST_F(ElementChangeTest, ChecksPillsThenSilverThenSends) {
    ChangeAttLayer* screen = open();
    choose(9002);  // 8 pills, 3000 silver
    // Declared after the card is chosen, so the list starts with what the button itself causes.
    SentFrames sent;
    tapNode(screen->changeButton);
    MyAlertView* alert = lastAlert();
    ASSERT_NE(alert, nullptr);
    // 5 pills are held and 8 are asked, so the pill alert comes up and silver is not yet a
    // question.
    EXPECT_EQ(alert->getMessages().front(), "Not enough pills: earn more?");
    press(alert, 1);  // cancel: nothing
    EXPECT_TRUE(sent.frames().empty());
    tapNode(screen->changeButton);
    press(lastAlert(), 0);  // the hub's exchange tab
    KeltoWarsLayer* wars = topScreen<KeltoWarsLayer>();
    ASSERT_NE(wars, nullptr);
    EXPECT_EQ(wars->page, KeltoWarsLayer::kRankPage);
    EXPECT_TRUE(wars->backOnlyCloses);
    // Opening the exchange tab sends its own request; "hd" must not be among the codes, since the
    // change was never paid for.
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"gl"});
    hub->removeScreenUIChild(wars);
    stepFrames(2);
    // Drops the "gl" frame, so the exact code list checked below holds the change request alone.
    sent.clear();

    choose(9001);  // 5 pills, 1000 silver
    // One silver below the price of 1000. The pills now pass at 5 of 5, which leaves silver as the
    // reason nothing is sent.
    doc()["silver"] = 999;
    tapNode(screen->changeButton);
    EXPECT_TRUE(sent.frames().empty());
    EXPECT_NE(NotEnoughLayer::existing(), nullptr);
    hub->removeAllGameLayerChildren();
    // Exactly the price is enough: the check refuses only less than 1000.
    doc()["silver"] = 1000;
    tapNode(screen->changeButton);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"hd"});
    WireReader in(sent.frames()[0].payload);
    // The first number of the payload is read past, because the card id is the second.
    in.i32();
    EXPECT_EQ(in.i32(), 9001);
}

TEST_F(ElementChangeTest, TheResultTurnsThenATapReturnsToTheCard) {
    ChangeAttLayer* screen = open();
    choose(9001);
    // Starts from the stored card so that only the style differs when the squad update writes it
    // back.
    Json::Value changed = cardOf(9001);
    changed["card_style"] = 4;
    Wire reply;
    reply.i32(4000).i32(0);
    squadUpdate(reply, {changed});
    // The reply is fed in without a request before it; the screen has to start the turn from the
    // reply and its chosen card alone.
    dispatchReply("hd", 0, reply.bytes);
    EXPECT_TRUE(screen->animating);
    ASSERT_NE(screen->resultFace, nullptr);
    EXPECT_EQ(screen->pillCountLabel->getString(), " x 0");
    // Nothing answers while it turns: not the light, the button or the pill icon.
    SentFrames sent;
    tapNode(screen->shining.get());
    tapNode(screen->changeButton);
    tapNode(findByName(screen, "pillArea"));
    EXPECT_TRUE(sent.frames().empty());
    EXPECT_EQ(topScreen<ChangeAttLayer>(), screen);
    // Enough frames for the whole turn to run out. The result then stays up until a tap takes it
    // away.
    stepFrames(150);
    EXPECT_FALSE(screen->animating);
    EXPECT_TRUE(screen->resultShown);
    tapNode(screen->shining.get());
    EXPECT_FALSE(screen->resultShown);
    EXPECT_EQ(screen->resultFace, nullptr);
    EXPECT_EQ(screen->chosenCardId, 9001);
    // The style is the one from the reply, 4 in place of 2, so the next change starts from the new
    // element.
    EXPECT_EQ(screen->chosenStyle, 4);
    EXPECT_EQ(topScreen<ChangeAttLayer>(), screen);  // that tap opened no picker
    // Pills bought elsewhere show at once.
    (*pills)["props_count"] = 12;
    // Writing the document does not tell the screen anything; this message is what makes it read
    // the count again.
    TMMessageManager::shared()->postMessage(kt::msg::kItemsChanged);
    EXPECT_EQ(screen->pillCountLabel->getString(), " x 12");
}

TEST_F(ElementChangeTest, MissingSceneMembersAreLoggedAndLeftEmpty) {
    // A scene that parses but does not fit: "att_bg" and "btn_holder" are absent, and "desc" is a
    // sprite where the screen wants a label, so it must stay null instead of being cast wrongly.
    writable->write("ccb/changeAtt.ccbi", R"({"root": {"type": "Layer", "children": [
        {"type": "Sprite", "picture": "sxzh_guang.png", "member": "shining", "position": [160, 300]},
        {"type": "Sprite", "picture": "x.png", "member": "desc", "position": [0, 0]}]}})");
    ChangeAttLayer* screen = open();
    EXPECT_EQ(screen->att_bg, nullptr);
    EXPECT_EQ(screen->desc, nullptr);
    EXPECT_EQ(screen->btn_holder, nullptr);
    choose(9001);
    // The button is still made although its holder is null, so choosing a card must not depend on
    // the holder.
    EXPECT_NE(screen->changeButton, nullptr);
    // Here nothing can be parsed, so even the light is null, and a choice still has to work.
    writable->write("ccb/changeAtt.ccbi", "not a scene");
    ChangeAttLayer* bare = open();
    EXPECT_EQ(bare->shining, nullptr);
    choose(9001);
    EXPECT_NE(bare->changeButton, nullptr);
}

}  // namespace
}  // namespace kt::test
