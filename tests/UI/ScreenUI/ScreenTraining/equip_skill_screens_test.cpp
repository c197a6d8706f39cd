// The equipment-skill screen, its keep-or-cancel popup and the skill panel through the
// scene graph: what each shows for a piece without a skill, with one and at the top level,
// the checks of unseal and cultivation in their order, the one confirmation per screen, the
// request leaving only when the unseal animation ends, and the replies' redraws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/EquipSkillIntroduce.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipSkillLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipSkillData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMProgressBar.h"
#include "tests/UI/ScreenUI/ScreenTraining/EquipSkillTestKit.h"
#include "tests/support/NetHarness.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {
namespace {

using kt::services::Wire;
using kt::services::WireReader;

// Opens the skill screen, its popup and the panel in the hub, calls their button handlers directly
// and checks the drawn nodes, the toasts and the sent frames. Nodes are looked up by name, and
// text and shown turn a missing one into a comparable value. SentFrames captures requests while
// dispatchReply feeds in answers, so a test can look at the screen between the two. Stacks and
// gold are changed between presses without reopening the screen, because the checks read them at
// the press. Alerts, notices and the top-up offer are taken down separately after each test.
class EquipSkillScreensTest : public EquipSkillTest {
protected:
    // ReturnEquipSkillData is shared, so a piece or a roll left by one test would otherwise reach
    // the next.
    void SetUp() override {
        EquipSkillTest::SetUp();
        doc()["level"] = 30;
        ReturnEquipSkillData::shared()->currentItemId = 0;
        ReturnEquipSkillData::shared()->washResult = Json::Value();
    }
    // These go before the base fixture is torn down. A leftover question would be found by alert()
    // in the next test, and a leftover offer would break the checks that
    // NotEnoughLayer::existing() is null.
    void TearDown() override {
        for (MyAlertView* a : onRoot<MyAlertView>()) a->removeFromParentAndCleanup(true);
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) n->removeFromParentAndCleanup(true);
        if (NotEnoughLayer* n = NotEnoughLayer::existing()) n->removeFromParentAndCleanup(true);
        EquipSkillTest::TearDown();
    }
    // The screen joins the hub and gets a frame before it receives its piece. An id of 0 opens it
    // without one, and a later initWithId switches the same screen to another piece.
    EquipSkillLayer* open(int itemId) {
        EquipSkillLayer* screen = EquipSkillLayer::create();
        hub->addScreenUiChild(screen);
        stepFrames(1);
        screen->initWithId(itemId);
        return screen;
    }
    static std::string text(engine::Node* root, const char* name) {
        engine::Node* n = findByName(root, name);
        return n ? textOf(n) : "<none>";
    }
    // The runs of a rich-text label, joined.
    static std::string plain(engine::Node* label) {
        std::string out;
        for (engine::LabelTTF* l : findAll<engine::LabelTTF>(label)) out += l->getString();
        return out;
    }
    // A missing node counts as not shown. Just the node's own flag is read, so a hidden parent
    // goes unnoticed.
    static bool shown(engine::Node* root, const char* name) {
        engine::Node* n = findByName(root, name);
        return n && n->isVisible();
    }
    // Runs from the bottom of the stack to the top and is empty when there is no stack. Callers
    // check the size before they take element 0.
    std::vector<ReturnEquipSkillWash*> washPopups() {
        std::vector<ReturnEquipSkillWash*> out;
        engine::Array* stack = hub->getPopupStack();
        for (unsigned i = 0; stack && i < stack->count(); ++i) {
            if (auto* p = dynamic_cast<ReturnEquipSkillWash*>(stack->objectAtIndex(i))) out.push_back(p);
        }
        return out;
    }
    // The open unseal question, when there is one.
    MyAlertView* alert() {
        // Searched from the newest back, and closed ones are passed over because a closed alert
        // can still hang on the root. The two tags are the questions for unsealing again (50950)
        // and for a first unseal (50964).
        std::vector<MyAlertView*> open = onRoot<MyAlertView>();
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            const std::string& tag = (*it)->alertTag;
            if (!(*it)->isClosed() && (tag == "50950" || tag == "50964")) return *it;
        }
        return nullptr;
    }
    // Answers yes, which is button 0, through the delegate before the alert closes. The alert must
    // not be null.
    void confirm(MyAlertView* a) {
        a->pressedTag = 0;
        a->getDelegate()->AlertViewButtDown(a);
        a->closeAlertView();
    }
    // Returns the payload's 32-bit values without the leading one. A payload of 12 bytes holds
    // three values and gives two, such as {701, 1} for a cultivation.
    static std::vector<int32_t> fields(const GameFrame& f) {
        WireReader in(f.payload);
        in.i32();
        std::vector<int32_t> out;
        for (size_t i = 1; i < f.payload.size() / 4; ++i) out.push_back(in.i32());
        return out;
    }
};

// One screen passes through all the states, so initWithId must also clear what the state before it
// drew: the hint once a piece is set, and the MAX mark of 702 when 703 follows. The price of
// unsealing again is "changecost" at level - 1, so exp 0 costs 50 at level 1 and exp 300 costs 120
// at level 3.
TEST_F(EquipSkillScreensTest, EachStateOfThePieceDrawsItsOwnScreen) {
    addPiece(700, 40201, 0, 0);
    addPiece(701, 40201, 8001, 150);
    addPiece(702, 40201, 8001, 300);
    addPiece(703, 40202, 8011, 0);
    addStack(900, 47149, 7);
    rec()->setGold(480);

    // No piece: the hint on the slot, both actions grey and deaf.
    EquipSkillLayer* screen = open(0);
    EXPECT_NE(findByName(screen->content, "hint"), nullptr);
    EXPECT_FALSE(screen->unsealButton->isTouchEnabled());
    EXPECT_FALSE(screen->cultivateButton->isTouchEnabled());
    EXPECT_EQ(text(screen->content, "gold"), "480");
    EXPECT_EQ(text(screen->content, "souls"), "7");

    struct Case {
        int item;
        std::string picture, price, level;
        bool material, reunseal, cultivate, max;
        unsigned span, gained;
        std::string description;
    };
    const std::vector<Case> cases = {
        // First unseal: the open price and its material, no cultivation yet.
        {700, "40201_small.png", "200", "LV0", true, false, false, false, 0, 0, ""},
        // Level 2 of "needexp" [0, 100, 300]: 50 of 200, re-unseal at "changecost"[1];
        // level 2 of the line is 8002 (x 0, y 12, z 0).
        {701, "40201_small.png", "80", "LV2", false, true, true, false, 200, 50, "Hit hard 0 for 12 and 0, 19 times"},
        // The top level: the bar says MAX.
        {702, "40201_small.png", "120", "LV3", false, true, true, true, 0, 0, "Hit hard 30 for 15 and 6, 19 times"},
        // A picture id stands for the item; a type 30 template as it is.
        {703, "40101_small.png", "50", "LV1", false, true, true, false, 100, 0, "Calm aura of 19 steps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        screen->initWithId(c.item);
        engine::Node* content = screen->content;
        EXPECT_EQ(findByName(content, "hint"), nullptr);
        auto* picture = dynamic_cast<engine::Sprite*>(findByName(content, "picture"));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getPictureName(), c.picture);
        EXPECT_EQ(text(content, "price"), c.price);
        EXPECT_EQ(shown(content, "materialIcon"), c.material);
        EXPECT_EQ(shown(content, "materialCount"), c.material);
        if (c.material) {
            // The count is the number needed and not the number owned: the player has no seal
            // stones in this test.
            EXPECT_EQ(text(content, "materialCount"), "2");
        }
        // The two buttons exclude each other in different ways: reunsealButton is null until the
        // piece has a skill, while unsealButton stays and is hidden.
        EXPECT_EQ(screen->reunsealButton != nullptr, c.reunseal);
        EXPECT_EQ(screen->unsealButton->isVisible(), !c.reunseal);
        EXPECT_EQ(screen->cultivateButton->isTouchEnabled(), c.cultivate);
        EXPECT_EQ(findByName(content, "max") != nullptr, c.max);
        EXPECT_EQ(text(content, "level"), c.level);
        // At the top level nothing is left to gain, so maximum and progress are both 0, the same
        // values as for a piece without a skill. The MAX mark tells the two apart.
        EXPECT_EQ(screen->expBar->getProgressMax(), static_cast<int>(c.span));
        EXPECT_EQ(screen->expBar->getProgress(), static_cast<int>(c.gained));
        // A piece without a skill has no description node, which is compared here as empty text.
        engine::Node* description = findByName(content, "description");
        EXPECT_EQ(description ? plain(description) : "", c.description);
    }
    // A picture id written as text stands for the item as well.
    addPiece(704, 40203, 8011, 0);
    screen->initWithId(704);
    auto* worn = dynamic_cast<engine::Sprite*>(findByName(screen->content, "picture"));
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->getPictureName(), "40101_small.png");
    // The name of the line, and a markup size of 9 read as 14 while the text's 19 stays.
    screen->initWithId(701);
    EXPECT_EQ(text(screen->content, "skillName"), "Rend");
    auto* hard = dynamic_cast<engine::LabelTTF*>(findByText(findByName(screen->content, "description"), "hard"));
    ASSERT_NE(hard, nullptr);
    EXPECT_FLOAT_EQ(hard->getFontSize(), 14);
}

// The label builder gives null for these types, and the screen must cope with that by leaving the
// node out.
TEST_F(EquipSkillScreensTest, SkillTypesWithoutALinePlaceNoDescription) {
    for (int first : {8021, 8031}) {  // types 25 and 120
        SCOPED_TRACE(first);
        addPiece(710, 40201, first, 0);
        EquipSkillLayer* screen = open(710);
        EXPECT_EQ(findByName(screen->content, "description"), nullptr);
        EXPECT_EQ(kt::equipskill::skillLabel(first, 100), nullptr);
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

// Starts with stones and gold both short and lifts one shortage at a time. While both are missing,
// the stone toast comes alone and no top-up offer appears, which shows that the material is
// checked first and ends the attempt.
TEST_F(EquipSkillScreensTest, UnsealChecksMaterialThenGoldAndConfirmsOncePerScreen) {
    addPiece(700, 40201, 0, 0);
    addPiece(701, 40201, 8001, 150);
    addStack(901, 47150, 1);  // one stone of the two
    rec()->setGold(100);      // and less than the 200 gold

    EquipSkillLayer* screen = open(700);
    SentFrames sent;
    screen->jiefengBtnDown();
    EXPECT_EQ(toasts(), std::vector<std::string>{"Not enough seal stones"});
    EXPECT_EQ(NotEnoughLayer::existing(), nullptr);

    doc()["propsListJson"]["901"]["props_count"] = 2;  // the material is there now
    screen->jiefengBtnDown();
    EXPECT_NE(NotEnoughLayer::existing(), nullptr) << "gold short: the top-up offer";
    NotEnoughLayer::existing()->removeFromParentAndCleanup(true);

    rec()->setGold(1000);
    screen->jiefengBtnDown();
    MyAlertView* ask = alert();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->alertTag, "50964");
    EXPECT_EQ(ask->getMessages().at(0), "Unseal for 200 gold and 2 stones?");
    // Cancel asks nothing more and plays nothing.
    ask->pressedTag = 1;
    screen->AlertViewButtDown(ask);
    ask->closeAlertView();
    EXPECT_EQ(findByName(screen->content, "jinshu"), nullptr);

    // The cancelled question does not count as the screen's one confirmation, so this press asks
    // again.
    screen->jiefengBtnDown();
    confirm(alert());
    // While the animation runs its node stands in the content and textArt is hidden. Both change
    // back when it ends, and that is also when the request goes out.
    ASSERT_NE(findByName(screen->content, "jinshu"), nullptr);
    EXPECT_FALSE(screen->textArt->isVisible());
    EXPECT_TRUE(sent.frames().empty()) << "nothing leaves before the animation ends";
    screen->jiefengBtnDown();  // a press while it plays starts nothing more
    // Gives the player the cultivation item, so that a lack of it cannot be what stops the next
    // press.
    addStack(902, 47149, 2);
    screen->xiulianBtnDown();  // nor does a cultivation
    stepFrames(3);
    // One request although unseal was pressed twice, since the second press fell into the
    // animation.
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"if"});
    EXPECT_EQ(fields(sent.frames()[0]), std::vector<int32_t>{700});
    EXPECT_TRUE(screen->textArt->isVisible());
    EXPECT_EQ(findByName(screen->content, "jinshu"), nullptr);

    // The same screen asks no more, even on another piece; a new screen asks again.
    screen->initWithId(701);
    // The gold is still 1000, because no reply has come to lower it, and so covers the 80 of this
    // piece.
    screen->jiefengBtnDown();
    EXPECT_EQ(alert(), nullptr);
    stepFrames(3);
    EXPECT_EQ(sent.codes(), (std::vector<std::string>{"if", "if"}));
    hub->closeScreenChildrens();
    stepFrames(1);
    // The confirmation is remembered by the screen object, so a new one starts without it. Piece
    // 701 already has a skill, hence the other tag and a question that names no stones.
    EquipSkillLayer* again = open(701);
    again->jiefengBtnDown();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->alertTag, "50950");
    EXPECT_EQ(alert()->getMessages().at(0), "Unseal again for 80 gold?");
}

// The unseal reply carries, in order, the gold left, the material and its remaining count, the
// piece, the first id of the rolled line and the exp. The gold of 920 is 1000 less the price of
// 80.
TEST_F(EquipSkillScreensTest, RolledLineOpensThePopupWhichOnlyItsReplyCloses) {
    addPiece(701, 40201, 8001, 150);
    rec()->setGold(1000);
    EquipSkillLayer* screen = open(701);
    ASSERT_TRUE(washPopups().empty());

    // The unseal reply: the popup before the redraw, on the rolled line at the piece's level.
    dispatchReply("if", 0, Wire().i32(920).i32(47150).i32(0).i32(701).i32(8041).i32(150).bytes);
    ASSERT_EQ(washPopups().size(), 1u);
    ReturnEquipSkillWash* popup = washPopups()[0];
    // Exp 150 is level 2, and the levels of a line have consecutive ids, so 8041 is shown as 8042.
    EXPECT_EQ(popup->shownSkillId, 8042);
    EXPECT_EQ(text(popup, "name"), "Ward");
    EXPECT_EQ(text(screen->content, "gold"), "920");

    // Refused keep or cancel: still open, both buttons still there.
    SentFrames sent;
    // A press sends its request and leaves the popup open. After a refusal the player must still
    // be able to decide on the roll, so cancel is tried on the same popup after the refused keep.
    popup->changeSkill();
    dispatchReply("ii", 502);
    popup->cancelBtnDown();
    dispatchReply("ik", 502);
    stepFrames(1);
    EXPECT_EQ(sent.codes(), (std::vector<std::string>{"ii", "ik"}));
    EXPECT_EQ(fields(sent.frames()[0]), std::vector<int32_t>{701});
    ASSERT_EQ(washPopups().size(), 1u);
    EXPECT_TRUE(popup->keepButton->isTouchEnabled());

    // Kept: the popup goes, the screen shows the new line.
    dispatchReply("ii", 0, Wire().i32(701).i32(8041).i32(0).i32(150).bytes);
    stepFrames(1);
    EXPECT_TRUE(washPopups().empty());
    EXPECT_EQ(text(screen->content, "skillName"), "Ward");

    // A line still pending when the screen opens on the piece comes back at once.
    hub->closeScreenChildrens();
    stepFrames(1);
    // Written straight into the document, as if the player had left with the roll undecided.
    doc()["propsListJson"]["701"]["props_tmpSkillIdx"] = 8001;
    open(701);
    ASSERT_EQ(washPopups().size(), 1u);
    // This is 8001 at level 2 and not the 8042 of the earlier reply, so the popup follows the
    // pending field of the piece.
    EXPECT_EQ(washPopups()[0]->shownSkillId, 8002);
    dispatchReply("ik", 0, Wire().i32(701).bytes);
    stepFrames(1);
    EXPECT_TRUE(washPopups().empty());
}

// Piece 702 is at the top and the player has no cultivation item either. The toast speaks of the
// level, so the level is checked before the item.
TEST_F(EquipSkillScreensTest, CultivationRefusesAtTheTopOrWithoutItsItem) {
    addPiece(701, 40201, 8001, 150);
    addPiece(702, 40201, 8001, 300);
    EquipSkillLayer* screen = open(702);
    SentFrames sent;
    screen->xiulianBtnDown();
    EXPECT_EQ(toasts(), std::vector<std::string>{"The skill is at its top level"});
    screen->initWithId(701);
    screen->xiulianBtnDown();
    EXPECT_EQ(toasts().back(), "No cultivation item");
    EXPECT_TRUE(sent.frames().empty());

    addStack(900, 47149, 2);
    screen->xiulianBtnDown();
    stepFrames(1);
    // Unlike an unseal, this leaves with no question and no animation in between.
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"ij"});
    // The second value is 1 although the stack holds two.
    EXPECT_EQ(fields(sent.frames()[0]), (std::vector<int32_t>{701, 1}));
    dispatchReply("ij", 0, Wire().i32(701).i32(320).i32(1).bytes);
    // An exp of 320 passes the last threshold of 300, so the reply alone takes the piece from
    // level 2 to 3. The last value of the reply is the new stack count, shown as "souls".
    EXPECT_EQ(text(screen->content, "level"), "LV3");
    EXPECT_EQ(text(screen->content, "souls"), "1");
    EXPECT_NE(findByName(screen->content, "max"), nullptr);
}

// The list of lines depends on the item and not on the skill: 700 has no skill but lists five
// lines, while 703 has a skill and lists none. The effect text follows the level, so 701 with exp
// 150 shows the values of level 2.
TEST_F(EquipSkillScreensTest, PanelShowsTheSkillAndTheLinesOfTheItem) {
    addPiece(700, 40201, 0, 0);
    addPiece(701, 40201, 8001, 150);
    addPiece(703, 40202, 8041, 0);

    struct Case {
        int item;
        std::string level, name, description, effect, button;
        bool grey;
        int lines;
    };
    for (const Case& c :
         {Case{700, "0", "", "No skill yet", "No effect yet", "unseal", true, 5},
          Case{701, "2", "Rend", "Tears armour", "Hit hard 0 for 12 and 0, 19 times", "reunseal", false, 5},
          Case{703, "1", "Ward", "Guards", "Only 4", "reunseal", false, 0}}) {
        SCOPED_TRACE(c.item);
        EquipSkillIntroduce* panel = EquipSkillIntroduce::create();
        panel->initSkillIntroduce(c.item);
        hub->addScreenUiChild(panel);
        EXPECT_EQ(text(panel, "level"), c.level);
        EXPECT_EQ(text(panel->skillFrame, "name"), c.name);
        EXPECT_EQ(text(panel, "description"), c.description);
        engine::Node* effect = findByName(panel, "effect");
        EXPECT_EQ(effect ? plain(effect) : "", c.effect);
        EXPECT_NE(findByName(panel, c.button.c_str()), nullptr);
        // The grey frame and the lock go together for a piece without a skill, and "jnjh" appears
        // just when they do not.
        EXPECT_EQ(panel->skillFrame->getColor() == engine::Color3B(100, 100, 100), c.grey);
        EXPECT_EQ(findByName(panel, "lock") != nullptr, c.grey);
        EXPECT_EQ(findByName(panel, "jnjh") != nullptr, !c.grey);
        EXPECT_EQ(findByName(panel, "linesHeader") != nullptr, c.lines > 0);
        // Five lines stand in rows of two, two and one, the single one on the left.
        if (c.lines == 5) {
            // Positions are compared with each other and not with fixed numbers, so the spacing
            // can change without breaking the test.
            std::vector<engine::Vec2> at;
            for (int i = 0; i < 5; ++i) {
                engine::Node* line = findByName(panel, ("line" + std::to_string(i)).c_str());
                ASSERT_NE(line, nullptr);
                at.push_back(line->getPosition());
            }
            EXPECT_FLOAT_EQ(at[0].y, at[1].y);
            EXPECT_FLOAT_EQ(at[2].y, at[3].y);
            EXPECT_LT(at[2].y, at[0].y);
            EXPECT_LT(at[4].y, at[2].y);
            EXPECT_FLOAT_EQ(at[4].x, at[0].x);
            EXPECT_GT(at[1].x, at[0].x);
            // The tag is the first id of the line, even while piece 701 has that skill at level 2.
            EXPECT_EQ(findByName(panel, "line0")->getTag(), 8001);
            EXPECT_EQ(findByName(panel, "line4")->getTag(), 8041);
        }
        // Closed before the next case, so that two panels never stand in the hub together.
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

// The popup draws one row per configured level, leaves out values that are zero and moves the next
// one into the free place.
TEST_F(EquipSkillScreensTest, LevelPopupShowsEachLevelsNonZeroValues) {
    UpdateEquipSkillCell* popup = new UpdateEquipSkillCell();
    popup->init();
    popup->initUpdateSkillCell(8001);
    // The reference is taken before release() gives up the one from new. In the other order the
    // popup would be destroyed while the test still reads it.
    engine::RefPtr<UpdateEquipSkillCell> keep(popup);
    popup->release();
    EXPECT_EQ(text(popup, "name"), "Rend");
    EXPECT_EQ(text(popup, "lineText"), "A tearing line");
    // Level 2 has x 0, y 12, z 0: the second value's tip and 12 where the first's would be.
    engine::Node* row = findByName(popup, "row2");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(findByName(row, "tipX")->isVisible());
    EXPECT_EQ(findByName(row, "x"), nullptr);
    EXPECT_TRUE(findByName(row, "tipY")->isVisible());
    EXPECT_EQ(text(row, "tipY"), "Def");
    // The first tip is hidden but still in the row, so its position can serve as the mark for the
    // one that moved.
    EXPECT_FLOAT_EQ(findByName(row, "tipY")->getPositionX(), findByName(row, "tipX")->getPositionX());
    EXPECT_EQ(text(row, "y"), "12％");
    EXPECT_FALSE(findByName(row, "tipZ")->isVisible());
    EXPECT_EQ(findByName(row, "z"), nullptr);
    engine::Node* first = findByName(popup, "row1");
    EXPECT_EQ(text(first, "x"), "10％");
    EXPECT_EQ(text(first, "z"), "2％");
    EXPECT_EQ(findByName(popup, "row3") != nullptr, true);
    // There are three levels, so a fourth row would mean that the loop runs past "maxlevel".
    EXPECT_EQ(findByName(popup, "row4"), nullptr);

    // No levels configured: the frame, the name and the line text, and no rows.
    const_cast<Json::Value&>(KTStatic::shared()->getConfigJson("itemtrain"))["maxlevel"] = 0;
    // A new popup is needed because the rows are made in initUpdateSkillCell, which must run after
    // the change to "maxlevel".
    UpdateEquipSkillCell* bare = new UpdateEquipSkillCell();
    bare->init();
    bare->initUpdateSkillCell(8001);
    engine::RefPtr<UpdateEquipSkillCell> keepBare(bare);
    bare->release();
    EXPECT_NE(findByName(bare, "frame"), nullptr);
    EXPECT_EQ(findByName(bare, "row1"), nullptr);
}

// The level is checked at the press and not when the panel is built: the same panel refuses at
// level 10 and opens the screen at level 30.
TEST_F(EquipSkillScreensTest, PanelUnsealOpensTheScreenOnThePieceOrRefusesBelowTheLevel) {
    addPiece(701, 40201, 8001, 150, 8011);
    EquipSkillIntroduce* panel = EquipSkillIntroduce::create();
    panel->initSkillIntroduce(701);
    hub->addScreenUiChild(panel);
    stepFrames(1);

    doc()["level"] = 10;
    panel->washSkillButtDown();
    EXPECT_EQ(toasts(), std::vector<std::string>{"Needs level 20"});
    EXPECT_EQ(topScreen<EquipSkillIntroduce>(), panel);

    doc()["level"] = 30;
    panel->washSkillButtDown();
    stepFrames(2);
    EquipSkillLayer* screen = topScreen<EquipSkillLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ReturnEquipSkillData::shared()->currentItemId, 701);
    EXPECT_EQ(text(screen->content, "skillName"), "Rend");
    ASSERT_EQ(washPopups().size(), 1u) << "the pending line comes back";
    // The pending 8011 at exp 150, which is level 2, gives 8012.
    EXPECT_EQ(washPopups()[0]->shownSkillId, 8012);
    engine::Array* stack = hub->getScreenStack();
    // The whole stack is walked because a look at the top screen would miss a panel left
    // underneath.
    for (unsigned i = 0; i < stack->count(); ++i)
        EXPECT_EQ(dynamic_cast<EquipSkillIntroduce*>(stack->objectAtIndex(i)), nullptr) << "the panel closed";
}

}  // namespace
}  // namespace kt::test
