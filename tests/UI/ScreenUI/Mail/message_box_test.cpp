// The message box through the scene graph: the row table (type, fight type, result and
// relation to the text, the icon and the menu's buttons), paging, badges, the rows that
// open nothing, the batch refusal, and the menus' requests and local refusals.
#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Friends/KTSocialLeaveMessagePopup.h"
#include "Classes/UI/ScreenUI/Mail/KTMessageLayer.h"
#include "Classes/UI/ScreenUI/Mail/KTMessageMenus.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsPreview.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "framework/TMUtils.h"
#include "host/services/MailReplies.h"
#include "tests/UI/ScreenUI/Mail/MailTestKit.h"

namespace kt::test {
namespace {

// Builds a message from defaults and then lays the case's own pairs over them, so a case names
// only what matters to it. With no pairs the sender is Bob, user 61, a stranger (relation 0), and
// the message is id 900, already read and open to a fight. Changing a default shifts the expected
// texts, ids and buttons of the tests below. There is no "type" here, so tests of the normal tab
// add one themselves.
Json::Value record(std::initializer_list<std::pair<const char*, Json::Value>> kv) {
    Json::Value o(Json::objectValue);
    o["id"] = 900;
    o["user_id"] = 61;
    o["user_name"] = "Bob";
    o["user_level"] = 30;
    o["user_silver"] = 4000;
    o["user_relation"] = 0;
    o["is_read"] = 1;
    o["time"] = 90;
    o["is_can_fight"] = 1;
    // The pairs go in last so that they win over the defaults: {"is_read", 0} turns a read message
    // into an unread one. If a key is given twice, the later value stays.
    for (const auto& [k, v] : kv) o[k] = v;
    return o;
}

// Shared ground for the tests of the box: the tests fill the mail model or a request list, call
// openBox, tap rows by name and compare the menus, alerts and request frames that result.
class MessageBoxTest : public MailTest {
protected:
    void SetUp() override {
        MailTest::SetUp();
        // These two words carry a placeholder, so the rows show the value itself: rank 7 reads
        // "Rank:7" and the sender line reads "from Bob". The expectations below compare those
        // exact strings.
        root->wordTable["MESSAGE_RANK"] = "Rank:@1";
        root->wordTable["SOCIAL_REQUEST_FROM"] = "from %s";
        // The three request lists live in shared objects, outside the fixture, so they are emptied
        // before each test. An application or invitation appended by an earlier test could
        // otherwise appear as an extra row and shift the row numbers.
        ReturnCoalitionData::shared()->applicationList = Json::Value(Json::arrayValue);
        ReturnCountryWarData::shared()->allianceMessageJson = Json::Value(Json::arrayValue);
        ReturnArenaData::shared()->inviteMessages = Json::Value(Json::arrayValue);
        rec()->setStamina(5);
    }
    // Opens a box on top of the hub and remembers it for row() and rowNames(). The messages have
    // to be in the model beforehand, or the test has to post the message that announces a loaded
    // list. A second call makes a second box and points the fixture at that one.
    KTMessageLayer* openBox(int tab = KTMessageLayer::kFightTab) {
        box = KTMessageLayer::create();
        push(box);
        // A new box starts on the fight tab, so only the other tabs need a tap. Opening one of
        // those therefore passes through the fight tab first, and any request that tab makes goes
        // out as well.
        if (tab != KTMessageLayer::kFightTab) tapNamed(box, "tab" + std::to_string(tab));
        stepFrames(1);
        return box;
    }
    // Finds a row by its place in the whole list, not on the page: the first row of the second
    // page is "row8". The result is null when there is no box, no list, or the row belongs to a
    // page that is not drawn.
    engine::Node* row(int index) {
        return box && box->listView ? findByName(box->listView, "row" + std::to_string(index)) : nullptr;
    }
    std::vector<std::string> rowNames() {
        std::vector<std::string> out;
        if (!box || !box->listView) return out;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test. Children of the list that are not rows are passed over, and the names come
        // out in child order.
        for (engine::Node* c : box->listView->getContainer()->getChildren())
            if (c->getName().rfind("row", 0) == 0) out.push_back(c->getName());
        return out;
    }
    // The buttons of the menu that opens for the row, from top to bottom.
    std::vector<std::string> menuButtons() {
        std::vector<std::string> out;
        KTSocialMenuPopup* menu = popupOf<KTSocialMenuPopup>();
        // A missing menu gives a marker instead of an empty list, because an empty list is a valid
        // expectation: a message of unknown type opens a menu that has nothing but its close
        // button.
        if (!menu) return {"<no menu>"};
        std::vector<std::pair<float, std::string>> found;
        // The height is negated because a larger y lies further up, so an ascending sort gives top
        // to bottom: buttons at y 300 and 200 become -300 and -200, and the one at 300 comes
        // first. Buttons at the same height fall back to the order of their names. Hidden buttons
        // and the close button are left out.
        for (TMButton* b : findAll<TMButton>(menu))
            if (b != menu->closeBtn && b->isVisible()) found.emplace_back(-b->getPositionY(), b->getName());
        std::sort(found.begin(), found.end());
        for (auto& [y, name] : found) out.push_back(name);
        return out;
    }
    // Clears alerts and menus but leaves the box itself usable, as the tests go on tapping its
    // rows afterwards. Without this, popupOf could find the menu of the previous row instead of
    // the new one.
    void closeMenus() {
        for (MyAlertView* a : findAll<MyAlertView>(root)) a->closeAlertView();
        hub->removeAllGameLayerChildren();
        stepFrames(1);
    }
    // Set by openBox and not reset when a box closes, so it may only be followed while the box it
    // names is still open.
    KTMessageLayer* box = nullptr;
};

// ---- the row table ----------------------------------------------------------------------

struct RowCase {
    // Becomes the last part of the test's name, so it must be unique within its table and made of
    // letters, digits or underscores.
    std::string label;
    Json::Value message;
    // The whole text of the row, compared exactly; an empty string means that the row must show no
    // text.
    std::string text;
    std::vector<std::string> buttons;
    // Left empty, no particular picture is demanded: the fight test then skips the check, and the
    // normal test only counts the row's icon entry.
    std::string icon = {};
};
// GoogleTest finds this by argument lookup and prints the label when a case fails, instead of a
// dump of the struct's bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.label; }

// The text and the buttons depend on fight type, result and relation together. A lost raid offers
// a stranger "becomeEnemies", while an enemy gets "revenge" in that place. A won raid offers
// neither. Type 5 offers revenge even to a stranger, type 4 offers "spar", and types 102 and 0
// leave only the note and the replay.
std::vector<RowCase> fightRows() {
    const std::vector<std::string> noteReplay = {"message", "replay"};
    // The piece number shown is monster_split plus one: 2 reads "#3" and 0 reads "#1". At
    // 2147483647 the result is 2147483648, which no longer fits a 32-bit int, so the sum needs a
    // wider type or the text would turn negative. The last case puts placeholder characters into
    // the player's name, which must reach the screen unchanged instead of being expanded as a
    // format.
    return {
        {"RaidLostStranger",
         record({{"fight_type", 1}, {"is_win", 0}}),
         "R55003 Bob",
         {"message", "becomeEnemies", "becomeFriends", "replay"},
         "xx_zhanbaitouxiang.png"},
        {"RaidLostEnemy",
         record({{"fight_type", 2}, {"is_win", 0}, {"user_relation", 2}}),
         "R55004 Bob",
         {"message", "revenge", "becomeFriends", "replay"}},
        {"PetRobbedOne",
         record({{"fight_type", 3},
                 {"is_win", 0},
                 {"is_monster_rob_success", 1},
                 {"monster", 80100},
                 {"monster_split", 2}}),
         "R55005 Bob <Fox-#3>",
         {"message", "becomeEnemies", "becomeFriends", "replay"}},
        {"PieceCountAtTheIntLimit",
         record({{"fight_type", 3},
                 {"is_win", 0},
                 {"is_monster_rob_success", 1},
                 {"monster", 80100},
                 {"monster_split", 2147483647}}),
         "R55005 Bob <Fox-#2147483648>",
         {"message", "becomeEnemies", "becomeFriends", "replay"}},
        {"PetRobFailed",
         record({{"fight_type", 3},
                 {"is_win", 0},
                 {"is_monster_rob_success", 0},
                 {"monster", 80100},
                 {"monster_split", 0}}),
         "R55006 Bob <Fox-#1>",
         {"message", "becomeEnemies", "becomeFriends", "replay"}},
        {"RaidWon",
         record({{"fight_type", 1}, {"is_win", 1}}),
         "R55007 Bob",
         {"message", "becomeFriends", "replay"},
         "xx_zhanshengtouxiang.png"},
        {"SparWonHasNoText", record({{"fight_type", 4}, {"is_win", 1}}), "", {"message", "spar", "replay"}},
        {"SparLost", record({{"fight_type", 4}, {"is_win", 0}}), "R55011 Bob", {"message", "spar", "replay"}},
        {"RevengeWonCentresFriends",
         record({{"fight_type", 6}, {"is_win", 1}}),
         "R55008 Bob",
         {"message", "becomeFriends", "replay"}},
        {"RevengeLost",
         record({{"fight_type", 5}, {"is_win", 0}}),
         "R55003 Bob",
         {"message", "revenge", "becomeFriends", "replay"}},
        {"FragmentRevenge",
         record({{"fight_type", 8}, {"is_win", 0}, {"monster", 80100}, {"monster_split", 4}}),
         "R55020 Bob Fox 4",
         {"message", "becomeEnemies", "becomeFriends", "replay"},
         "xx_monstericon.png"},
        {"CrossServerReplay", record({{"fight_type", 102}, {"is_win", 0}}), "R55034 Bob", noteReplay},
        {"UnknownFightType", record({{"fight_type", 0}, {"is_win", 0}}), "", noteReplay},
        {"NameIsShownLiterally", record({{"fight_type", 102}, {"is_win", 1}, {"user_name", "@1 {x|RED|Bold|999} %n"}}),
         "R55033 @1 {x|RED|Bold|999} %n", noteReplay},
    };
}

class FightRows : public MessageBoxTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(FightRows, TextIconAndMenu) {
    const RowCase& c = GetParam();
    // The message goes in before the box opens, since nothing in this test tells an open box to
    // draw its list again.
    mail->fightMessages.append(c.message);
    openBox();
    engine::Node* r = row(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(textOf(findByName(r, "text")), c.text);
    if (!c.icon.empty()) EXPECT_NE(findByPicture(r, c.icon), nullptr) << c.icon;
    tapNode(r);
    stepFrames(2);
    EXPECT_EQ(menuButtons(), c.buttons);
    // This uses the row pointer taken before the tap, so it also relies on the tap leaving the
    // list in place. The highlight has to stay on while the menu is open.
    EXPECT_TRUE(r->getChildByTag(KTMessageLayer::kHighlightTag)->isVisible());
}

// The table is built while GoogleTest registers the tests, before any SetUp has run, so
// fightRows() may hold plain data only and must not reach for the fixture's objects. The label is
// used as the name suffix in place of a running number.
INSTANTIATE_TEST_SUITE_P(Mail, FightRows, ::testing::ValuesIn(fightRows()),
                         [](const auto& info) { return info.param.label; });

std::vector<RowCase> normalRows() {
    auto typed = [](int type, std::initializer_list<std::pair<const char*, Json::Value>> kv) {
        Json::Value m = record(kv);
        // Written after record() has merged the pairs, so the type argument wins even if a case
        // lists a "type" of its own.
        m["type"] = type;
        return m;
    };
    // Here the message type picks the menu: 1 offers an answer, a block and a deletion, 5 a gift
    // in return, 9 the attachment. The notices offer only "delete", and the unknown type 11 offers
    // no button at all. Names such as "%s%n" must again appear as they are, and nation 900002 is
    // shown by its name, North.
    return {
        {"PlayerNoteLiteral",
         typed(1, {{"text", "{big|RED|Bold|999} @1 %s"}}),
         "{big|RED|Bold|999} @1 %s",
         {"message", "block", "delete"},
         "xx_xinfeng.png"},
        {"GiftFromAPlayer",
         typed(5, {{"gift_user_name", "Bo"}, {"gift_gold", 50}}),
         "R55010 Bo 50",
         {"sendGift", "delete"},
         "xx_xitongxiaoxi.png"},
        {"SystemGift", typed(9, {{"text", "gift"}}), "gift", {"takeGift", "delete"}, "xx_xitongliwu.png"},
        {"FriendAsked", typed(2, {}), "R55000 Bob", {"delete"}, "xx_xitongxiaoxi.png"},
        {"ArenaReward", typed(8, {{"rank", 3}, {"credit", 40}}), "R55021 3 40", {"delete"}},
        {"WorldBossStepFiveInThousands", typed(45, {{"credit", 9}}), "R55026 120K 9", {"delete"}, "xx_xinfeng.png"},
        {"TeamDissolved",
         typed(101, {{"teammsgtype", 2}, {"teammsgname", "Crew"}}),
         "主人，您的战队已被解散！",
         {"delete"}},
        {"KickedFromTeam",
         typed(101, {{"teammsgtype", 0}, {"teammsgname", "%s%n"}}),
         "主人，您已被%s%n战队踢出！",
         {"delete"}},
        {"AllianceAgreed",
         typed(104, {{"isAgree", 1}, {"countryId", 900002}}),
         "T51143 North",
         {"delete"},
         "lj_lianjunqi.png"},
        {"CoalitionJoined", typed(19, {{"factionName", "Iron"}}), "T50616 Iron", {"delete"}, "lj_lianjunqi.png"},
        {"UnknownTypeCloseOnly", typed(11, {}), "", {}},
    };
}

class NormalRows : public MessageBoxTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(NormalRows, TextIconAndMenu) {
    const RowCase& c = GetParam();
    mail->normalMessages.append(c.message);
    openBox(KTMessageLayer::kNormalTab);
    engine::Node* r = row(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(textOf(findByName(r, "text")), c.text);
    // The sender line comes from user_name, not from the type's own keys. In the gift case the
    // text therefore names Bo while this line still reads Bob.
    EXPECT_EQ(textOf(findByName(r, "from")), "from Bob");
    if (c.icon.empty()) {
        // A row with no picture named in the table must still have its entry in rowIcons, because
        // that list is indexed by row number elsewhere.
        EXPECT_EQ(box->rowIcons.size(), 1u);
    } else {
        EXPECT_NE(findByPicture(r, c.icon), nullptr) << c.icon;
    }
    tapNode(r);
    stepFrames(2);
    EXPECT_EQ(menuButtons(), c.buttons);
}

INSTANTIATE_TEST_SUITE_P(Mail, NormalRows, ::testing::ValuesIn(normalRows()),
                         [](const auto& info) { return info.param.label; });

TEST_F(MessageBoxTest, TeamArenaAndCrossServerRowsShowTheirScoresAndOpenNothing) {
    mail->fightMessages.append(record({{"fight_type", 105}, {"is_win", 0}, {"zoneName", "Z"}, {"teamName", "Tm"}}));
    mail->fightMessages.append(
        record({{"fight_type", 500}, {"is_win", 1}, {"serverId", "s_3"}, {"atkName", "Rex"}, {"defAddCup", -12}}));
    openBox();
    EXPECT_EQ(textOf(findByName(row(0), "text")), "T50751 Z Tm 6 2");
    // The server's name is built with the same helper the game has, so this pins down the order of
    // the parts and not how "s_3" is displayed.
    EXPECT_EQ(textOf(findByName(row(1), "text")), "T51057 " + ReturnWorldWarPVPData::getServerId("s_3") + " Rex");
    // This row takes its sender from atkName and has its own "from:" prefix; the record's
    // user_name, Bob, must not show up here.
    EXPECT_EQ(textOf(findByName(row(1), "from")), "from:Rex");
    // The record holds a change of -12, yet the row with is_win 1 shows a gain of 12, so the sign
    // in the data is not the sign on the screen.
    EXPECT_EQ(textOf(findByName(row(1), "cupValue")), "+12");
    for (int i : {0, 1}) {
        tapNode(row(i));
        stepFrames(2);
        EXPECT_EQ(popupOf<KTSocialMenuPopup>(), nullptr) << i;
        EXPECT_FALSE(row(i)->getChildByTag(KTMessageLayer::kHighlightTag)->isVisible()) << "not selected";
    }
}

TEST_F(MessageBoxTest, ALostRaidWithoutRankHidesTheRankButKeepsTheCreditPlace) {
    // The two records differ only in rank. Rank 0 means there is none to show, so the label is
    // hidden instead of reading "Rank:0", while rank 7 is shown.
    mail->fightMessages.append(record({{"fight_type", 5}, {"is_win", 0}, {"rank", 0}, {"credit_change", -3}}));
    mail->fightMessages.append(record({{"fight_type", 5}, {"is_win", 0}, {"rank", 7}, {"credit_change", -3}}));
    openBox();
    EXPECT_FALSE(findByName(row(0), "rank")->isVisible());
    // With the rank hidden, credit stays at 150 and silver at 220; neither moves left to fill the
    // gap.
    EXPECT_FLOAT_EQ(findByName(row(0), "credit")->getPositionX(), 150);
    EXPECT_FLOAT_EQ(findByName(row(0), "silver")->getPositionX(), 220);
    EXPECT_EQ(textOf(findByName(row(1), "rank")), "Rank:7");
    // The minus sign is set apart by a space, so -3 is drawn as "- 3" and not as a plain number.
    EXPECT_EQ(textOf(findByName(row(1), "creditValue")), "- 3");
}

// ---- paging and badges ------------------------------------------------------------------

TEST_F(MessageBoxTest, SeventeenMessagesPageEightAtATime) {
    // Seventeen is two full pages of eight plus a single row, which gives a first, a middle and a
    // last page.
    for (int i = 0; i < 17; ++i) mail->normalMessages.append(record({{"type", 2}, {"id", 100 + i}}));
    openBox(KTMessageLayer::kNormalTab);
    EXPECT_EQ(rowNames().size(), 8u);
    EXPECT_NE(row(0), nullptr);
    EXPECT_NE(row(7), nullptr);
    EXPECT_EQ(textOf(box->pageLabel), "1/3");
    // A button that leads nowhere does not exist at all: the pointer is null, not a hidden node.
    // Code that uses either button has to check it first.
    EXPECT_EQ(box->lastPageButton, nullptr);
    ASSERT_NE(box->nextPageButton, nullptr);
    tapNode(box->nextPageButton);
    stepFrames(1);
    EXPECT_EQ(textOf(box->pageLabel), "2/3");
    EXPECT_NE(row(8), nullptr);
    // The button is read from the box again after each page change, because turning the page can
    // replace it or set it to null.
    tapNode(box->nextPageButton);
    stepFrames(1);
    EXPECT_EQ(textOf(box->pageLabel), "3/3");
    // Row numbers run on across the pages, so the only row here is 16 and not 0. A tap can thus be
    // traced straight to its message in the model.
    EXPECT_EQ(rowNames(), std::vector<std::string>{"row16"});
    EXPECT_EQ(box->nextPageButton, nullptr);
    ASSERT_NE(box->lastPageButton, nullptr);
    tapNode(box->lastPageButton);
    stepFrames(1);
    EXPECT_EQ(textOf(box->pageLabel), "2/3");
}

TEST_F(MessageBoxTest, EightMessagesAreOnePageAndNoneHaveNoPagingLine) {
    // Exactly one full page must not produce an empty second one. The eight messages share id 900,
    // which does no harm because rows are named by position.
    for (int i = 0; i < 8; ++i) mail->normalMessages.append(record({{"type", 2}}));
    openBox(KTMessageLayer::kNormalTab);
    EXPECT_EQ(textOf(box->pageLabel), "1/1");
    EXPECT_EQ(box->nextPageButton, nullptr);
    // The first box is closed before its list is replaced, so that no open box is left with rows
    // whose messages are gone.
    box->onClose();
    stepFrames(2);
    mail->normalMessages = Json::Value(Json::arrayValue);
    openBox(KTMessageLayer::kNormalTab);
    // With no messages there is no label at all, instead of one reading "1/0" or "0/0".
    EXPECT_EQ(box->pageLabel, nullptr);
    EXPECT_TRUE(rowNames().empty());
}

TEST_F(MessageBoxTest, BadgesShowCountsAndHideAtZeroAndReadingMarksTheBox) {
    mail->fightMessages.append(record({{"fight_type", 1}, {"is_read", 0}}));
    mail->normalMessages.append(record({{"type", 2}, {"is_read", 1}}));
    // Recording has to start before the box opens, because the request that marks the reports read
    // is sent during opening.
    SentFrames sent;
    openBox();
    // The badge still counts the report although the request has already gone out; only a
    // successful reply to "ms" marks it read and hides the badge. The single value sent, 0, names
    // the fight box.
    EXPECT_TRUE(box->badges[0]->isVisible());
    EXPECT_EQ(textOf(box->badges[0]->getNumberLabel()), "1");
    EXPECT_FALSE(box->badges[1]->isVisible());
    EXPECT_EQ(intsOf(sent, "ms", 1), std::vector<std::vector<int>>{{0}}) << "the fight box had unread reports";
    reply("ms", 0);
    stepFrames(1);
    EXPECT_FALSE(box->badges[0]->isVisible());
}

// ---- the normal menu --------------------------------------------------------------------

TEST_F(MessageBoxTest, AnUntakenGiftCannotBeDeletedAndATakenOneCannotBeTakenAgain) {
    // Message 71 is read with its gift untouched (is_read 1), and message 72 has had its gift
    // taken (is_read 2). The value 2 greys the icon, blocks a second claim and lifts the ban on
    // deletion.
    mail->normalMessages.append(record({{"type", 9}, {"is_read", 1}, {"id", 71}}));
    mail->normalMessages.append(record({{"type", 9}, {"is_read", 2}, {"id", 72}}));
    openBox(KTMessageLayer::kNormalTab);
    EXPECT_FALSE(box->rowIcons[0]->isGrayScale());
    EXPECT_TRUE(box->rowIcons[1]->isGrayScale()) << "its attachment was taken";
    SentFrames sent;
    tapNode(row(0));
    stepFrames(2);
    tapNamed(popupOf<KTMessageNormalMenu>(), "delete");
    // The refusal is made on the client: a toast appears and no request leaves.
    EXPECT_EQ(shell.toasts, std::vector<std::string>{"T50074"});
    EXPECT_TRUE(sent.frames().empty());
    closeMenus();

    tapNode(row(1));
    stepFrames(2);
    KTMessageNormalMenu* menu = popupOf<KTMessageNormalMenu>();
    EXPECT_TRUE(findByName(menu, "takeGift")->isGrayScale());
    // A grey button still reacts to a tap. It explains itself with an alert, so the colour alone
    // does not stop the request.
    tapNamed(menu, "takeGift");
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"alert|T50022"});
    EXPECT_TRUE(sent.frames().empty());
    openAlert("alert")->closeAlertView();
    stepFrames(1);
    tapNamed(menu, "delete");
    // The request carries the message's id, 72, and not its row, 1.
    EXPECT_EQ(intsOf(sent, "md", 1), std::vector<std::vector<int>>{{72}});
    reply("md", 0);
    stepFrames(2);
    EXPECT_EQ(popupOf<KTMessageNormalMenu>(), nullptr) << "a deletion closes the menu";
    // Once 72 is gone, message 71 is the only one left and keeps row 0.
    EXPECT_EQ(rowNames(), std::vector<std::string>{"row0"}) << "the page is drawn again";
}

TEST_F(MessageBoxTest, TakingAGiftSendsMiClosesWithoutSoundAndTheReplyGreysTheIcon) {
    mail->normalMessages.append(record({{"type", 9}, {"is_read", 1}, {"id", 71}}));
    openBox(KTMessageLayer::kNormalTab);
    tapNode(row(0));
    stepFrames(2);
    SentFrames sent;
    // Earlier sounds are dropped here, so the loop below sees only what was played from the tap
    // onwards.
    engine::AudioEngine::shared()->clearCalls();
    tapNamed(popupOf<KTMessageNormalMenu>(), "takeGift");
    stepFrames(1);
    EXPECT_EQ(intsOf(sent, "mi", 1), std::vector<std::vector<int>>{{71}});
    // The menu closes as soon as the request is sent, whereas the icon turns grey only with the
    // reply.
    EXPECT_EQ(popupOf<KTMessageNormalMenu>(), nullptr);
    for (const auto& c : engine::AudioEngine::shared()->callsOf("playEffect")) EXPECT_NE(c.file, KTPopup::kCloseSound);
    // Eight ints make a bundle that is complete up to its totals. A shorter one would be refused
    // and the message would stay untaken.
    reply("mi", 0, Wire().ints({0, 0, 0, 0, 0, 0, 0, 0}).bytes);
    stepFrames(1);
    EXPECT_EQ(mail->normalMessages[0]["is_read"].asInt(), 2);
    EXPECT_TRUE(box->rowIcons[0]->isGrayScale());
}

TEST_F(MessageBoxTest, BlockingAskesFirstThenClosesAndSendsTheBlock) {
    mail->normalMessages.append(record({{"type", 1}, {"text", "hi"}}));
    openBox(KTMessageLayer::kNormalTab);
    tapNode(row(0));
    stepFrames(2);
    tapNamed(popupOf<KTMessageNormalMenu>(), "block");
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"lahei|T51029"});
    SentFrames sent;
    pressAlert("lahei");
    // "fc" carries an action and then the user: 7 blocks and 1 makes an enemy, both aimed at user
    // 61 here. Nothing is sent until the question has been confirmed.
    EXPECT_EQ(intsOf(sent, "fc", 2), (std::vector<std::vector<int>>{{7, 61}}));
    EXPECT_EQ(popupOf<KTMessageNormalMenu>(), nullptr);
}

// ---- the fight menu ---------------------------------------------------------------------

TEST_F(MessageBoxTest, ACrossServerReplaySendsMrThenSetsTheCrossServerMode) {
    mail->fightMessages.append(record({{"fight_type", 102}, {"is_win", 0}, {"id", 555}}));
    openBox();
    tapNode(row(0));
    stepFrames(2);
    SentFrames sent;
    tapNamed(popupOf<KTMessageFightMenu>(), "replay");
    EXPECT_EQ(intsOf(sent, "mr", 1), std::vector<std::vector<int>>{{555}});
    // No reply has been given at this point, so the mode is set along with the request and takes
    // the report's fight type.
    EXPECT_EQ(root->battleMode, 102);
}

TEST_F(MessageBoxTest, BecomingEnemiesFromAReportMarksTheMessageAndTellsThePlayer) {
    mail->fightMessages.append(record({{"fight_type", 1}, {"is_win", 0}, {"user_relation", 0}}));
    openBox();
    tapNode(row(0));
    stepFrames(2);
    SentFrames sent;
    tapNamed(popupOf<KTMessageFightMenu>(), "becomeEnemies");
    EXPECT_EQ(intsOf(sent, "fc", 2), (std::vector<std::vector<int>>{{1, 61}}));
    // Four empty lists are enough for success: the name in the notice and the sender to mark come
    // from the selected message, not from this body.
    reply("fc", 0, kt::services::friendLists({}, {}, {}, {}));
    stepFrames(2);
    EXPECT_EQ(popupOf<KTMessageFightMenu>(), nullptr) << "the agreement closes the menu";
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"notice|T50117 Bob"});
    // Relation 2 is what an enemy has, so the same report offers revenge the next time it is
    // opened.
    EXPECT_EQ(mail->fightMessages[0]["user_relation"].asInt(), 2);
}

TEST_F(MessageBoxTest, RevengeIsRefusedWhenTheMessageAllowsNoFightAndOtherwiseOpensThePreview) {
    // The first report forbids a fight outright. The second leaves is_can_fight at the default of
    // 1 and adds a monster, so that the values handed to the preview can be checked.
    mail->fightMessages.append(record({{"fight_type", 5}, {"is_win", 0}, {"user_relation", 2}, {"is_can_fight", 0}}));
    mail->fightMessages.append(record({{"fight_type", 8},
                                       {"is_win", 0},
                                       {"user_relation", 2},
                                       {"id", 808},
                                       {"monster", 80100},
                                       {"monster_split", 2}}));
    openBox();
    tapNode(row(0));
    stepFrames(2);
    KTMessageFightMenu* menu = popupOf<KTMessageFightMenu>();
    EXPECT_TRUE(menu->fightButton->isGrayScale());
    tapNamed(menu, "revenge");
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"alert|T50118 3"});
    EXPECT_EQ(KeltoWarsPreview::existing(), nullptr);
    closeMenus();
    tapNode(row(1));
    stepFrames(2);
    tapNamed(popupOf<KTMessageFightMenu>(), "revenge");
    KeltoWarsPreview* preview = KeltoWarsPreview::existing();
    ASSERT_NE(preview, nullptr);
    // The preview takes its kind from the fight type and its target from the sender. The message
    // id and the piece number travel through the root object, so both must be set by the time the
    // preview opens.
    EXPECT_EQ(preview->previewKind, 8);
    EXPECT_EQ(preview->targetUserId, 61);
    EXPECT_EQ(root->revengeMessageId, 808);
    EXPECT_EQ(root->targetMonsterSplit, 2);
    // existing() looks the preview up without the fixture, so one left open could be found by a
    // later test.
    preview->closeWarsPreview();
    stepFrames(1);
}

TEST_F(MessageBoxTest, TheNoteButtonOfAReportOpensTheNoteToItsSender) {
    mail->fightMessages.append(record({{"fight_type", 1}, {"is_win", 1}}));
    openBox();
    tapNode(row(0));
    stepFrames(2);
    tapNamed(popupOf<KTMessageFightMenu>(), "message");
    stepFrames(1);
    ASSERT_NE(popupOf<KTSocialLeaveMessagePopup>(), nullptr);
    EXPECT_EQ(popupOf<KTSocialLeaveMessagePopup>()->targetId, 61);
}

// ---- the request tabs -------------------------------------------------------------------

TEST_F(MessageBoxTest, TheCoalitionTabAsksForApplicationsAndRefusesInBatch) {
    SentFrames sent;
    openBox(KTMessageLayer::kUnionTab);
    EXPECT_EQ(sent.count("lv"), 1u);
    // Setting the list and posting the message take the place of a server answer. The box redraws
    // on the message, not on the change to the list.
    ReturnCoalitionData::shared()->applicationList = Json::Value(Json::arrayValue);
    TMMessageManager::shared()->postMessage(msg::kJoinApplicationsRead);
    stepFrames(1);
    EXPECT_TRUE(box->refusePanel->isVisible());
    sent.clear();
    tapNamed(box, "batchRefuse");
    // With no applications there is nothing to refuse, so the button gives a toast and sends no
    // request, though the panel itself is visible.
    EXPECT_EQ(shell.toasts, std::vector<std::string>{"T50682"});
    EXPECT_TRUE(sent.frames().empty());

    Json::Value a(Json::objectValue);
    a["id"] = 501;
    a["name"] = "Jo";
    // The date is text in milliseconds. Seconds times 1000 overflow a 32-bit int, so the product
    // is formed as long long; the row divides it back and shows an age of 90 seconds.
    a["date"] = std::to_string((static_cast<long long>(kNow) - 90) * 1000);  // beyond 32 bits
    ReturnCoalitionData::shared()->applicationList.append(a);
    TMMessageManager::shared()->postMessage(msg::kJoinApplicationsRead);
    stepFrames(1);
    EXPECT_EQ(textOf(findByName(row(0), "text")), "T50617 Jo");
    EXPECT_EQ(textOf(findByName(row(0), "age")), TMStringFromSecondsPlainStyle(90));
    EXPECT_EQ(textOf(box->badges[2]->getNumberLabel()), "1");
    tapNode(row(0));
    stepFrames(2);
    tapNamed(popupOf<KTMessageUnionMenu>(), "agree");
    EXPECT_EQ(intsOf(sent, "lt", 1), std::vector<std::vector<int>>{{501}});
    TMMessageManager::shared()->postMessage(msg::kJoinApplicationsRead);
    stepFrames(1);
    EXPECT_EQ(popupOf<KTMessageUnionMenu>(), nullptr) << "the reloaded list closes the menu";
}

TEST_F(MessageBoxTest, ACountryWarAnswerKeepsItsAnswerAndSendsTheNation) {
    Json::Value p(Json::objectValue);
    // The id arrives as text here, but the request must carry the number 900002, so the menu has
    // to convert it.
    p["countryId"] = "900002";
    p["date"] = "0";
    ReturnCountryWarData::shared()->allianceMessageJson.append(p);
    openBox(KTMessageLayer::kCountryWarTab);
    TMMessageManager::shared()->postMessage(msg::kAllianceProposalsRead);
    stepFrames(1);
    EXPECT_EQ(textOf(findByName(row(0), "text")), "T51139 North");
    EXPECT_FALSE(box->refusePanel->isVisible());
    // No reply is given, so the proposal stays in its row and the same box can be used for both
    // answers.
    for (int answer : {1, 0}) {
        tapNode(row(0));
        stepFrames(2);
        SentFrames sent;
        tapNamed(popupOf<KTMessageCountryWarMenu>(), answer ? "agree" : "refuse");
        EXPECT_EQ(intsOf(sent, "5n", 2), (std::vector<std::vector<int>>{{900002, answer}}));
        // The answer is stored when the request is sent, and is therefore there when the server's
        // reply comes in.
        EXPECT_EQ(mail->countryWarAnswer, answer);
        closeMenus();
    }
}

TEST_F(MessageBoxTest, AFailedArenaRefusalLeavesTheMenuOpenAndSendsNoReload) {
    Json::Value inv(Json::objectValue);
    inv["inviteTeamId"] = 31;
    inv["inviteTeamName"] = "Owls";
    ReturnArenaData::shared()->inviteMessages.append(inv);
    openBox(KTMessageLayer::kArenaTab);
    TMMessageManager::shared()->postMessage(msg::kArenaInvitationsRead);
    stepFrames(1);
    EXPECT_EQ(textOf(findByName(row(0), "text")), "Owls 战队邀请你加入！");
    tapNode(row(0));
    stepFrames(2);
    KTMessageArenaMenu* menu = popupOf<KTMessageArenaMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->inviterTeamId, 31);
    // Recording starts after the tab has loaded, so a "yj" sent while opening does not count
    // against the check at the end.
    SentFrames sent;
    tapNamed(menu, "refuse");
    EXPECT_EQ(intsOf(sent, "yl", 1), std::vector<std::vector<int>>{{31}});
    // Any status other than 0 means refusal. The very same menu must stay open, so the player can
    // try again.
    reply("yl", 5);
    stepFrames(1);
    EXPECT_EQ(popupOf<KTMessageArenaMenu>(), menu);
    EXPECT_EQ(sent.count("yj"), 0u);
}

// Each invitation has a row of its own name, and each row's menu acts on its own team.
TEST_F(MessageBoxTest, EachArenaInvitationRowOpensTheMenuOfItsOwnTeam) {
    for (const auto& [id, name] : {std::pair{31, "Owls"}, std::pair{32, "Lynxes"}, std::pair{33, "Hawks"}}) {
        Json::Value inv(Json::objectValue);
        inv["inviteTeamId"] = id;
        inv["inviteTeamName"] = name;
        ReturnArenaData::shared()->inviteMessages.append(inv);
    }
    openBox(KTMessageLayer::kArenaTab);
    TMMessageManager::shared()->postMessage(msg::kArenaInvitationsRead);
    stepFrames(1);
    // The rows are tapped from last to first. A menu tied to the first invitation, or to the one
    // added last, would match one case at most and fail the others.
    const struct {
        int row, team;
        const char* name;
    } cases[] = {{2, 33, "Hawks"}, {1, 32, "Lynxes"}, {0, 31, "Owls"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(row(c.row), nullptr);
        EXPECT_EQ(textOf(findByName(row(c.row), "name")), c.name);
        tapNode(row(c.row));
        stepFrames(2);
        KTMessageArenaMenu* menu = popupOf<KTMessageArenaMenu>();
        ASSERT_NE(menu, nullptr);
        SentFrames sent;
        tapNamed(menu, "look");
        EXPECT_EQ(intsOf(sent, "ym", 1), std::vector<std::vector<int>>{{c.team}});
        EXPECT_EQ(menu->inviterTeamName, c.name);
        // The menu has to go before the next round, or popupOf could return this one again.
        closeMenus();
    }
}

}  // namespace
}  // namespace kt::test
