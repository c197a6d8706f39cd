// The bullet comments on a stepped clock: the switch, the screen's limit and the saved
// comments, filler batches, outline by size, the comment bar's sending, shielding, and
// comments that arrive on another tab.
#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <set>

#include "tests/UI/ScreenUI/Campaigns/NuclearWar/NuclearWarTestKit.h"

namespace kt::test {
namespace {

// Follows a comment from the chat data to the campaign screen. A text added to the chat list is
// picked up at once by an open screen, which flies it if there is room and saves it for later if
// not; with no screen open it stays in the list. Tests drive this through chat(), the comment bar,
// or the screen's own postMsg(), and compare the nodes in the comment container with the screen's
// flyingCount and savedComments.
class NuclearWarComments : public NuclearWarTest {
protected:
    ReturnChatData* chat() { return ReturnChatData::shared(); }
    // Counts the nodes really on screen, independently of flyingCount, the counter the screen
    // keeps for itself.
    int flying(NuclearWarChoiceWay* s) { return static_cast<int>(s->commentContainer->getChildrenCount()); }
    std::vector<std::string> flyingTexts(NuclearWarChoiceWay* s) {
        std::vector<std::string> out;
        // The texts come in child order, which the test on the oldest saved comments uses to check
        // the order of flight.
        for (engine::Node* n : s->commentContainer->getChildren()) out.push_back(textOf(n));
        return out;
    }
    BarrageLayer* openBar(NuclearWarChoiceWay* s) {
        s->chatBtnDown();
        // The cast passes a null through, so a bar that did not open is returned as null.
        return static_cast<BarrageLayer*>(findByName(s, "barrage"));
    }
    // The static data again, with the "worldwar" configuration changed.
    void changeWorldWar(const std::function<void(Json::Value&)>& change) {
        // Works on a copy, so the table in use is not edited. The copy is written to the writable
        // folder, the search path is pointed there, and a fresh KTStatic reads it. Call this
        // before opening the campaign.
        Json::Value config = KTStatic::shared()->table(KTTable::Config);
        change(config["worldwar"]);
        writable->write("localization_EN/static/config.json", Json::writeString(Json::StreamWriterBuilder(), config));
        engine::FileUtils::shared()->setSearchPaths({writable->path()});
        auto fresh = engine::adopt(new KTStatic());
        KTStatic::replaceShared(fresh);
        fresh->init();
    }
};

TEST_F(NuclearWarComments, TheListKeepsOneEntryWithItsTextAtFourAndDropsFromTheFront) {
    // No campaign screen: nobody flies the comments, so they stay in the list.
    chat()->addMsgForBarrageDataWitnStr("first");
    chat()->addMsgForBarrageDataWitnStr("second");
    ASSERT_EQ(chat()->barrageList.size(), 1u) << "each addition clears the list first";
    // An entry has five places with the text in the last; firstBarrageText() reads it from there.
    EXPECT_EQ(chat()->barrageList[0].size(), 5u);
    EXPECT_TRUE(chat()->barrageList[0][0].isNull());
    EXPECT_EQ(chat()->firstBarrageText(), "second");
    // A list of two (as a pushed line may leave it) loses its first entry only.
    Json::Value pushed(Json::arrayValue);
    // Assigning index 4 of an empty JSON array gives it a size of five whose earlier places read
    // as null, the same shape as an entry made by the chat data.
    pushed[4] = "pushed";
    chat()->barrageList.append(pushed);
    chat()->clearBarrageDataTop();
    ASSERT_EQ(chat()->barrageList.size(), 1u);
    EXPECT_EQ(chat()->firstBarrageText(), "pushed");
    chat()->clearBarrageDataTop();
    EXPECT_TRUE(chat()->barrageList.isArray());
    EXPECT_TRUE(chat()->barrageList.empty());
    // Clearing an already empty list must do nothing, and reading its first text gives an empty
    // string.
    chat()->clearBarrageDataTop();
    EXPECT_EQ(chat()->firstBarrageText(), "");
    // The next comment starts a list again.
    chat()->addMsgForBarrageDataWitnStr("third");
    EXPECT_EQ(chat()->firstBarrageText(), "third");
}

TEST_F(NuclearWarComments, SwitchOffMeansNoFillerButSendingWorks) {
    NuclearWarChoiceWay* s = openCampaign();
    // Ten seconds at 60 frames a second, with the switch left off by the setup.
    stepFrames(60 * 10);
    EXPECT_EQ(flying(s), 0);
    BarrageLayer* bar = openBar(s);
    ASSERT_NE(bar, nullptr);
    // The two buttons exclude each other: the one shown is the action that is possible now, so
    // with comments off it is the open button.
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
    // Three comments fill the screen, since the fixture's limit is three. The fourth moves to
    // savedComments, and the chat list is empty afterwards because a text leaves it whether it
    // flies or is saved.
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
    // Flies immediately although others are waiting, leaving two of the three places. postMsg()
    // then takes "old" and "middle" from the front, and "new" keeps waiting.
    chat()->addMsgForBarrageDataWitnStr("x");
    s->postMsg();
    EXPECT_EQ(flyingTexts(s), (std::vector<std::string>{"x", "old", "middle"}));
    ASSERT_EQ(s->savedComments.size(), 1u);
    EXPECT_EQ(s->savedComments[0].asString(), "new");
}

TEST_F(NuclearWarComments, FillerBatchesHoldOneToRandom) {
    chat()->barrageOn = true;
    NuclearWarChoiceWay* s = openCampaign();
    // Lifts the limit far above a batch, so it cannot cut one short and hide its real size.
    s->oneScreen = 100;
    std::set<int> sizes;
    for (int round = 0; round < 60; ++round) {
        // Resets the count before each batch, so flyingCount afterwards is the size of that batch
        // alone.
        s->clearAll();
        s->postMsg();
        sizes.insert(s->flyingCount);
    }
    // The set is sorted, so its first and last elements are the smallest and largest batch. Both
    // bounds have to turn up in the 60 rounds.
    EXPECT_EQ(*sizes.begin(), 1);
    EXPECT_EQ(*sizes.rbegin(), 5);
}

TEST_F(NuclearWarComments, OutlineWidthBySize) {
    chat()->barrageOn = true;
    NuclearWarChoiceWay* s = openCampaign();
    // Must exceed the 200 comments below; one that was saved instead of flown would add no label,
    // and back() would return an older one.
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
        // The label's tag carries its font size, which is how the widths are grouped.
        outlineBySize[label->getTag()] = label->getStrokeWidth();
    }
    std::string seen;
    for (const auto& [size, shift] : outlineBySize) seen += std::to_string(size) + ":" + std::to_string(shift) + " ";
    // Both sizes must have been drawn before they are looked up, because operator[] on a map would
    // insert a width of 0 for a missing size and blur the failure. The outline changes between
    // them: 1 at size 22, 2 at size 23.
    ASSERT_TRUE(outlineBySize.count(22) && outlineBySize.count(23)) << seen;
    EXPECT_NEAR(outlineBySize[22], 1.f, 0.01f) << seen;
    EXPECT_NEAR(outlineBySize[23], 2.f, 0.01f) << seen;
}

Json::Value ints(std::initializer_list<int> values) {
    // Starts as an array and not as null, so an empty list of values still gives a JSON array.
    Json::Value a(Json::arrayValue);
    for (int v : values) a.append(v);
    return a;
}

// Packs a colour into one int so that it can be kept in a std::set and compared: (200, 0, 0)
// becomes 200 * 65536 = 13107200.
int rgb(const engine::Color3B& c) { return c.r << 16 | c.g << 8 | c.b; }
int rgb(int r, int g, int b) { return r << 16 | g << 8 | b; }

struct StyleCase {
    const char* name;
    std::function<void(Json::Value&)> change;
    std::set<int> colours;  // every comment's fill is one of these (rgb below)
    float pointsASecond;    // how far a comment moves in a second, 0 for any
    int size;               // its font size (the label's tag), or 0 for any
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

// Joins the comment helpers with the parameter, so each row of the table runs with a fixture set
// up anew.
class NuclearWarCommentStyle : public NuclearWarComments, public ::testing::WithParamInterface<StyleCase> {};

// The style is read when the screen opens: a screen opened after the change flies it.
TEST_P(NuclearWarCommentStyle, CommentsFlyTheConfiguredColoursAndSpeed) {
    const StyleCase& c = GetParam();
    changeWorldWar(c.change);
    chat()->barrageOn = true;
    NuclearWarChoiceWay* s = openCampaign();
    // Leaves room for all 60 comments, because those saved for later would have no node whose
    // colour could be read.
    s->oneScreen = 1000;
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) chat()->addMsgForBarrageDataWitnStr("w");
    for (engine::Node* n : s->commentContainer->getChildren()) {
        seen.insert(rgb(n->getColor()));
        if (c.size) {
            EXPECT_EQ(n->getTag(), c.size);
        }
    }
    EXPECT_EQ(seen, c.colours) << "every allowed colour comes up in 60 draws, no other";
    // Rows without a fixed speed end here; the distance can only be predicted when the configured
    // speed has no random part.
    if (c.pointsASecond == 0) return;
    engine::Node* first = s->commentContainer->getChildren().front();
    const float x0 = first->getPositionX();
    stepSeconds(1);
    // A flight covers its distance plus the 5 points it starts outside the screen.
    const float width = first->getContentSize().width;
    const float W = root->winSize.width;
    // The flight time is (W + width) / speed, but the path is 5 points longer, so the real pace is
    // slightly higher. If W + width were 1000 at speed 100, the flight would take 10 seconds over
    // 1005 points, or 100.5 in the first second.
    EXPECT_NEAR(x0 - first->getPositionX(), c.pointsASecond * (W + width + 5) / (W + width), 0.05f);
}

const int kRed = rgb(255, 0, 0), kGreen = rgb(0, 255, 0), kBlue = rgb(0, 0, 255);
INSTANTIATE_TEST_SUITE_P(Table, NuclearWarCommentStyle,
                         ::testing::Values(StyleCase{"fixture", [](Json::Value&) {}, {kRed, kGreen, kBlue}, 0, 0},
                                           StyleCase{"noPalette",
                                                     [](Json::Value& w) {
                                                         // With no colours to choose from, the comments come
                                                         // out black, which packs to 0. The speed {100, 0}
                                                         // gives exactly 100, so this row can also check the
                                                         // distance.
                                                         w["typefaceclcolor"] = Json::Value(Json::arrayValue);
                                                         w["typefaceVelocity"] = ints({100, 0});
                                                     },
                                                     {0},
                                                     100,
                                                     0},
                                           StyleCase{"nineColoursShowTheFirstSeven",
                                                     [](Json::Value& w) {
                                                         Json::Value palette(Json::arrayValue);
                                                         // Nine different greys make it visible which entries
                                                         // are used: 1 to 7 must all appear, 8 and 9 must
                                                         // not.
                                                         for (int i = 1; i <= 9; ++i) palette.append(ints({i, i, i}));
                                                         w["typefaceclcolor"] = palette;
                                                     },
                                                     {rgb(1, 1, 1), rgb(2, 2, 2), rgb(3, 3, 3), rgb(4, 4, 4),
                                                      rgb(5, 5, 5), rgb(6, 6, 6), rgb(7, 7, 7)},
                                                     0,
                                                     0},
                                           StyleCase{"shortEntriesAreBlackInTheMissingParts",
                                                     [](Json::Value& w) {
                                                         Json::Value palette(Json::arrayValue);
                                                         // Only the red part is given; green and blue are
                                                         // filled with 0.
                                                         palette.append(ints({200}));
                                                         w["typefaceclcolor"] = palette;
                                                     },
                                                     {rgb(200, 0, 0)},
                                                     0,
                                                     0},
                                           StyleCase{"aSpeedBelowOneIsOne",
                                                     [](Json::Value& w) {
                                                         // A negative speed would give a flight without a
                                                         // usable duration. It is raised to 1, so the comment
                                                         // still creeps forward by about a point a second.
                                                         w["typefaceVelocity"] = ints({-50, 0});
                                                     },
                                                     {kRed, kGreen, kBlue},
                                                     1,
                                                     0},
                                           StyleCase{"sizesAtTheIntLimit",
                                                     [](Json::Value& w) {
                                                         // Both limits sit at INT_MAX, where adding even one
                                                         // would overflow an int. The drawn size must still
                                                         // be exactly INT_MAX.
                                                         w["typefaceBigSmall"] = ints({INT_MAX, INT_MAX});
                                                     },
                                                     {kRed, kGreen, kBlue},
                                                     0,
                                                     INT_MAX}));

TEST_F(NuclearWarComments, EmptyOrLineBreakTextIsRefusedAndLongTextCut) {
    NuclearWarChoiceWay* s = openCampaign();
    BarrageLayer* bar = openBar(s);
    SentFrames sent;
    // Empty text and text made only of line breaks are both refused: nothing is sent and the tip
    // is shown as a toast.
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
    // Of 200 letters the first 60 are sent.
    EXPECT_EQ(sent.frames()[0].payload, user(Wire().i32(6).str(std::string(60, 'z')).bytes));
    // Drops the frame already checked, so index 0 below is the next one sent.
    sent.clear();
    std::string wide;
    // One character of three UTF-8 bytes, repeated 70 times for 210 bytes. The limit counts
    // characters, so 60 of them, 180 bytes, are sent; a limit of 60 bytes would have left only 20.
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
    // Five comments against a limit of three leave two saved, so the shield has both flying and
    // waiting comments to remove.
    EXPECT_EQ(s->savedComments.size(), 2u);
    // Shielding turns the switch off, removes the nodes, sets the counter to zero and empties the
    // saved list. A forgotten counter would keep places occupied for comments that are gone.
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
    // Leaves the battlefields tab, the one where comments fly. The new text is taken out of the
    // chat list but neither flown nor saved, so it will not appear later.
    s->heroBtnDown();
    chat()->addMsgForBarrageDataWitnStr("late");
    EXPECT_EQ(s->flyingCount, 0);
    EXPECT_TRUE(s->savedComments.empty());
    EXPECT_TRUE(chat()->barrageList.empty());
    // Five seconds with the switch still on, enough to show that no filler is started here either.
    stepFrames(60 * 5);
    EXPECT_EQ(flying(s), 0) << "no timer off the battlefields tab";
}

}  // namespace
}  // namespace kt::test
