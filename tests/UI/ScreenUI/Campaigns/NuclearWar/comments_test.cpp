// The bullet comments on a stepped clock: the switch, the screen's limit and the saved
// comments, filler batches, outline by size, the comment bar's sending, shielding, and
// comments that arrive on another tab.
#include <algorithm>
#include <map>
#include <set>

#include "tests/UI/ScreenUI/Campaigns/NuclearWar/NuclearWarTestKit.h"

namespace kt::test {
namespace {

class NuclearWarComments : public NuclearWarTest {
protected:
    ReturnChatData* chat() { return ReturnChatData::shared(); }
    int flying(NuclearWarChoiceWay* s) { return static_cast<int>(s->commentContainer->getChildrenCount()); }
    std::vector<std::string> flyingTexts(NuclearWarChoiceWay* s) {
        std::vector<std::string> out;
        for (engine::Node* n : s->commentContainer->getChildren()) out.push_back(textOf(n));
        return out;
    }
    BarrageLayer* openBar(NuclearWarChoiceWay* s) {
        s->chatBtnDown();
        return static_cast<BarrageLayer*>(findByName(s, "barrage"));
    }
};

TEST_F(NuclearWarComments, TheListKeepsOneEntryWithItsTextAtFourAndDropsFromTheFront) {
    // No campaign screen: nobody flies the comments, so they stay in the list.
    chat()->addMsgForBarrageDataWitnStr("first");
    chat()->addMsgForBarrageDataWitnStr("second");
    ASSERT_EQ(chat()->barrageList.size(), 1u) << "each addition clears the list first";
    EXPECT_EQ(chat()->barrageList[0].size(), 5u);
    EXPECT_TRUE(chat()->barrageList[0][0].isNull());
    EXPECT_EQ(chat()->firstBarrageText(), "second");
    // A list of two (as a pushed line may leave it) loses its first entry only.
    Json::Value pushed(Json::arrayValue);
    pushed[4] = "pushed";
    chat()->barrageList.append(pushed);
    chat()->clearBarrageDataTop();
    ASSERT_EQ(chat()->barrageList.size(), 1u);
    EXPECT_EQ(chat()->firstBarrageText(), "pushed");
    chat()->clearBarrageDataTop();
    EXPECT_TRUE(chat()->barrageList.isArray());
    EXPECT_TRUE(chat()->barrageList.empty());
    chat()->clearBarrageDataTop();
    EXPECT_EQ(chat()->firstBarrageText(), "");
    // The next comment starts a list again.
    chat()->addMsgForBarrageDataWitnStr("third");
    EXPECT_EQ(chat()->firstBarrageText(), "third");
}

TEST_F(NuclearWarComments, SwitchOffMeansNoFillerButSendingWorks) {
    NuclearWarChoiceWay* s = openCampaign();
    stepFrames(60 * 10);
    EXPECT_EQ(flying(s), 0);
    BarrageLayer* bar = openBar(s);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->openButton->isVisible());
    EXPECT_FALSE(bar->shieldButton->isVisible());
    SentFrames sent;
    bar->field->setText("hello all");
    tapNode(bar->sendButton);
    ASSERT_EQ(sent.frames().size(), 1u);
    EXPECT_EQ(sent.frames()[0].code, "qs");
    EXPECT_EQ(sent.frames()[0].payload, user(Wire().i32(6).str("hello all").bytes));
    EXPECT_EQ(bar->field->getText(), "");
}

TEST_F(NuclearWarComments, AFullScreenSavesAndFliesLater) {
    chat()->barrageOn = true;
    NuclearWarChoiceWay* s = openCampaign();
    for (const char* t : {"a", "b", "c"}) chat()->addMsgForBarrageDataWitnStr(t);
    EXPECT_EQ(s->flyingCount, 3);
    chat()->addMsgForBarrageDataWitnStr("fourth");
    EXPECT_EQ(s->flyingCount, 3);
    ASSERT_EQ(s->savedComments.size(), 1u);
    EXPECT_EQ(s->savedComments[0].asString(), "fourth");
    EXPECT_TRUE(chat()->barrageList.empty());
    // Run until a flight ends and the timer comes round.
    for (int i = 0; i < 60 * 20 && !s->savedComments.empty(); ++i) stepFrames(1);
    EXPECT_TRUE(s->savedComments.empty());
    const auto texts = flyingTexts(s);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "fourth"), texts.end());
}

TEST_F(NuclearWarComments, TwoFreePlacesFlyTheTwoOldestSaved) {
    chat()->barrageOn = true;
    NuclearWarChoiceWay* s = openCampaign();
    s->savedComments = Json::Value(Json::arrayValue);
    for (const char* t : {"old", "middle", "new"}) s->savedComments.append(t);
    chat()->addMsgForBarrageDataWitnStr("x");
    s->postMsg();
    EXPECT_EQ(flyingTexts(s), (std::vector<std::string>{"x", "old", "middle"}));
    ASSERT_EQ(s->savedComments.size(), 1u);
    EXPECT_EQ(s->savedComments[0].asString(), "new");
}

TEST_F(NuclearWarComments, FillerBatchesHoldOneToRandom) {
    chat()->barrageOn = true;
    NuclearWarChoiceWay* s = openCampaign();
    s->oneScreen = 100;
    std::set<int> sizes;
    for (int round = 0; round < 60; ++round) {
        s->clearAll();
        s->postMsg();
        sizes.insert(s->flyingCount);
    }
    EXPECT_EQ(*sizes.begin(), 1);
    EXPECT_EQ(*sizes.rbegin(), 5);
}

TEST_F(NuclearWarComments, OutlineWidthBySize) {
    chat()->barrageOn = true;
    NuclearWarChoiceWay* s = openCampaign();
    s->oneScreen = 1000;
    std::map<int, float> outlineBySize;
    for (int i = 0; i < 200; ++i) {
        chat()->addMsgForBarrageDataWitnStr("w");
        auto* label = dynamic_cast<engine::LabelTTF*>(s->commentContainer->getChildren().back());
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(label->isStrokeEnabled());
        EXPECT_EQ(label->getStrokeColor(), engine::Color3B::black());
        // The shadow lies as far down and right as the outline is wide.
        EXPECT_EQ(label->getShadowOffset(), engine::Vec2(label->getStrokeWidth(), -label->getStrokeWidth()));
        EXPECT_FLOAT_EQ(label->getShadowOpacity(), 1.f);
        outlineBySize[label->getTag()] = label->getStrokeWidth();
    }
    std::string seen;
    for (const auto& [size, shift] : outlineBySize) seen += std::to_string(size) + ":" + std::to_string(shift) + " ";
    ASSERT_TRUE(outlineBySize.count(22) && outlineBySize.count(23)) << seen;
    EXPECT_NEAR(outlineBySize[22], 1.f, 0.01f) << seen;
    EXPECT_NEAR(outlineBySize[23], 2.f, 0.01f) << seen;
}

TEST_F(NuclearWarComments, EmptyOrLineBreakTextIsRefusedAndLongTextCut) {
    NuclearWarChoiceWay* s = openCampaign();
    BarrageLayer* bar = openBar(s);
    SentFrames sent;
    for (const char* t : {"", "\n\n"}) {
        bar->field->setText(t);
        bar->sendBtnDown();
        stepFrames(1);
    }
    EXPECT_TRUE(sent.frames().empty());
    EXPECT_TRUE(toastShown(tip(50687)));
    bar->field->setText(std::string(200, 'z'));
    bar->sendBtnDown();
    ASSERT_EQ(sent.frames().size(), 1u);
    EXPECT_EQ(sent.frames()[0].payload, user(Wire().i32(6).str(std::string(60, 'z')).bytes));
    sent.clear();
    std::string wide;
    for (int i = 0; i < 70; ++i) wide += "\xE6\x88\x98";
    bar->field->setText(wide);
    bar->sendBtnDown();
    ASSERT_EQ(sent.frames().size(), 1u);
    EXPECT_EQ(sent.frames()[0].payload, user(Wire().i32(6).str(wide.substr(0, 180)).bytes)) << "whole characters";
}

TEST_F(NuclearWarComments, ShieldClearsFlyingAndSaved) {
    NuclearWarChoiceWay* s = openCampaign();
    BarrageLayer* bar = openBar(s);
    tapNode(bar->openButton);
    EXPECT_TRUE(chat()->barrageOn);
    EXPECT_TRUE(bar->shieldButton->isVisible());
    for (const char* t : {"a", "b", "c", "d", "e"}) chat()->addMsgForBarrageDataWitnStr(t);
    EXPECT_EQ(s->savedComments.size(), 2u);
    bar->shieldBtnDown();
    EXPECT_FALSE(chat()->barrageOn);
    EXPECT_EQ(flying(s), 0);
    EXPECT_EQ(s->flyingCount, 0);
    EXPECT_TRUE(s->savedComments.empty());
    bar->closeBtnDown();
    EXPECT_EQ(findByName(s, "barrage"), nullptr);
}

TEST_F(NuclearWarComments, ACommentOnAnotherTabIsDropped) {
    chat()->barrageOn = true;
    NuclearWarChoiceWay* s = openCampaign();
    s->heroBtnDown();
    chat()->addMsgForBarrageDataWitnStr("late");
    EXPECT_EQ(s->flyingCount, 0);
    EXPECT_TRUE(s->savedComments.empty());
    EXPECT_TRUE(chat()->barrageList.empty());
    stepFrames(60 * 5);
    EXPECT_EQ(flying(s), 0) << "no timer off the battlefields tab";
}

}  // namespace
}  // namespace kt::test
