// The chat window opened from the hub's chat button: line colours for system, own and
// other lines, braces in a text shown literally, the scroll place kept while reading older
// lines, taps on lines and the player popup, blocking, the coalition tab's count, sending
// and the banner switch.
#include "Classes/UI/ScreenUI/Chat/KTChatLayer.h"
#include "engine/LabelTTF.h"
#include "engine/TextMetrics.h"
#include "engine/UserDefault.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMTextBound.h"
#include "framework/platform/TMServerManager.h"
#include "host/JavaSide.h"
#include "tests/UI/ScreenUI/Chat/ChatTestKit.h"
#include "tests/support/WaitUntil.h"

namespace kt::test {
namespace {

namespace msg = kt::msg;

// The player's own user id; a line with this sender counts as the player's own, while the tests
// use small ids for others.
constexpr int kOwnId = 4242;

// Fixture for the chat window. Tests push records into the shared chat data, open the window by
// its button in the hub, and look lines up by their text. Frames sent to the server are collected
// in sent, and the replies or echoed lines a server would produce are pushed by the tests
// themselves.
class ChatWindowTest : public ChatTest {
protected:
    void SetUp() override {
        // The picture sizes are set before the base fixture runs, so whatever it builds already
        // measures with them. The window's layout, wrapping and tap areas depend on these numbers.
        pictures.set("lj_wenzikuangdi.png", engine::Size(240, 200));
        pictures.set("lj_liaotian.png", engine::Size(60, 10));
        pictures.set("lj_liaotianshurukuang.png", engine::Size(240, 24));
        pictures.set("lj_fasonganniu.png", engine::Size(40, 20));
        pictures.set("chat_niuban.png", engine::Size(30, 16));
        pictures.set("chat_xianshi.png", engine::Size(24, 12));
        pictures.set("chat_pingbi.png", engine::Size(24, 12));
        for (const char* f : {"lj_benqupindaoxuanzhong.png", "lj_benqupindao.png", "lj_shijiepindaoxuanzhong.png",
                              "lj_shijiepindao.png", "lj_lianjunpindaoxuanzhong.png", "lj_lianjunpindao.png"})
            pictures.set(f, engine::Size(50, 16));
        pictures.set("bg_yellow.png", engine::Size(200, 200));
        for (const char* f : {"sd_yaoweihaoyou.png", "sd_fengyinciren.png", "lj_baifang.png"})
            pictures.set(f, engine::Size(80, 24));
        ChatTest::SetUp();
        server.name = "Alpha（S1）";
        // The manager outlives the test and keeps a pointer to the fixture's own server item, so
        // the earlier selection is saved for TearDown to put back.
        previousServer = TMServerManager::shared()->selectedServer;
        TMServerManager::shared()->selectServer(&server);
        root->setUserID(kOwnId);
        ReturnBaseData::instance()->baseDataJson["nickName"] = "Me";
        // The number of lines a channel keeps; at the limit a new line drops the oldest.
        chat()->talkNumbers = 20;
        // Frames sent while the fixture was being set up are dropped, so the tests' counts start
        // at zero.
        sent.clear();
    }
    void TearDown() override {
        // Must happen before the fixture goes away, or the manager would be left pointing at a
        // destroyed server item.
        TMServerManager::shared()->selectServer(previousServer);
        // The banner test writes this setting, which is kept outside the fixture, so it is
        // switched on again for the tests that follow.
        engine::UserDefault::shared()->setBoolForKey("is_message_on", true);
        ChatTest::TearDown();
    }
    KTChatLayer* open() {
        tapNode(hub->getChatItem());
        // Thirty frames give the window time to finish opening before a test taps inside it.
        stepFrames(30);
        return popup<KTChatLayer>();
    }
    // Walks the popup stack from its first entry and returns the first popup of the type, or null.
    // With two of one type open the earlier would be returned, so tests close one before opening
    // the next.
    template <class T>
    T* popup() const {
        engine::Array* s = hub->getPopupStack();
        for (unsigned i = 0; i < s->count(); ++i)
            if (auto* p = dynamic_cast<T*>(s->objectAtIndex(i))) return p;
        return nullptr;
    }
    // The line whose message run shows the text, and its tap area.
    static TMComplexLabel* labelOf(KTChatLayer* w, const std::string& text) {
        // Only the list is searched, so a text elsewhere in the window does not count. Null means
        // the line is not shown, and several tests check for just that.
        for (TMComplexLabel* l : findAll<TMComplexLabel>(w->getList()))
            if (findByText(l, text)) return l;
        return nullptr;
    }
    static TMButton* tapAreaOf(KTChatLayer* w, const std::string& text) {
        TMComplexLabel* l = labelOf(w, text);
        // The button is not inside the label but beside it, under the line's node, so the search
        // starts from the parent. A line without a button would break front(), so the line must
        // have one.
        return l ? findAll<TMButton>(l->getParent()).front() : nullptr;
    }
    static engine::Color3B colourOf(engine::Node* label, const std::string& text) {
        auto* run = dynamic_cast<engine::LabelTTF*>(findByText(label, text));
        // The fallback equals none of the colours the tests expect, so a missing run fails the
        // comparison.
        return run ? run->getColor() : engine::Color3B(1, 2, 3);
    }
    // Long enough for one tick of the window, which is when tests look for lines pushed while it
    // is open.
    void stepSecond() { stepSeconds(1.05); }
    // The int and the text after the user id of the last frame of that code.
    std::pair<int, std::string> lastSend() const {
        // Goes backwards so that the first match is the latest send; other frames sent after it
        // are passed over.
        for (auto it = sent.frames().rbegin(); it != sent.frames().rend(); ++it) {
            if (it->code != "qs") continue;
            kt::services::WireReader in(it->payload);
            // The reader moves on with each read, so the user id has to be read, though it is not
            // used, to reach the channel.
            in.i32();
            const int channel = in.i32();
            return {channel, in.str()};
        }
        // Channel -1 with an empty text stands for no send at all.
        return {-1, ""};
    }

    TMServerItem server;
    TMServerItem* previousServer = nullptr;
    SentFrames sent;
};

TEST_F(ChatWindowTest, SystemOwnAndOtherLinesTakeTheirColours) {
    push(
        {ChatRecord{4, "sys", "", 0, "", "server restart"}, line(1, kOwnId, "Me", "mine"), line(1, 7, "Bo", "theirs")});
    KTChatLayer* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->shownLines().size(), 3u);
    TMComplexLabel* sys = labelOf(w, "server restart");
    TMComplexLabel* own = labelOf(w, "mine");
    TMComplexLabel* other = labelOf(w, "theirs");
    ASSERT_TRUE(sys && own && other);
    // A system line shows this tag where others show the sender's name, in a darker red than its
    // text.
    EXPECT_EQ(colourOf(sys, "〖GM〗"), engine::Color3B(176, 0, 0));
    EXPECT_EQ(colourOf(sys, "server restart"), engine::Color3B(255, 0, 0));
    EXPECT_EQ(colourOf(own, "Me"), engine::Color3B(240, 170, 0));
    EXPECT_EQ(colourOf(own, "mine"), engine::Color3B(0, 0, 0));
    EXPECT_EQ(colourOf(other, "Bo"), engine::Color3B(0, 216, 216));
    EXPECT_EQ(colourOf(other, "theirs"), engine::Color3B(0, 0, 0));
    auto* run = dynamic_cast<engine::LabelTTF*>(findByText(other, "theirs"));
    EXPECT_FLOAT_EQ(run->getFontSize(), 12);
    // Newest at the bottom, older ones above, 14.4 apart.
    engine::Node* newest = other->getParent();
    engine::Node* middle = own->getParent();
    EXPECT_FLOAT_EQ(newest->getPositionY(), 0);
    // Positions count up from the bottom: the newest line sits at 0 and the next older one starts
    // above its height plus the gap.
    EXPECT_FLOAT_EQ(middle->getPositionY(), newest->getContentSize().height + KTChatLayer::kLineGap);
}

TEST_F(ChatWindowTest, BracesInATextShowLiterallyAtTheLinesOwnSize) {
    // Written like the label's own markup. If it were parsed, the run would turn red and take size
    // 999, and the braces would be gone.
    const std::string evil = "{huge|RED|Bold|999}@1";
    // The sender's name carries markup too, because names are typed by players just as texts are.
    push({line(1, 7, "Bo{x|BLUE|Bold|80}", evil)});
    // Wide enough that the line does not wrap.
    pictures.set("lj_wenzikuangdi.png", engine::Size(900, 200));
    // The wider picture is set before this call because the window takes its sizes while it is
    // built. A wrapped text would be split over several runs and the search for the whole text
    // would miss it.
    KTChatLayer* w = open();
    ASSERT_NE(w, nullptr);
    TMComplexLabel* l = labelOf(w, evil);
    ASSERT_NE(l, nullptr) << "the text is one literal run";
    for (engine::LabelTTF* run : findAll<engine::LabelTTF>(l)) EXPECT_FLOAT_EQ(run->getFontSize(), 12);
    EXPECT_EQ(colourOf(l, evil), engine::Color3B(0, 0, 0));
    EXPECT_NE(findByText(l, "Bo{x|BLUE|Bold|80}"), nullptr);
}

TEST_F(ChatWindowTest, ReadingOlderLinesKeepsThePlaceUntilThePlayerSends) {
    std::vector<ChatRecord> many;
    for (int i = 0; i < 12; ++i) many.push_back(line(1, 7, "Bo", "old " + std::to_string(i)));
    push(many);
    KTChatLayer* w = open();
    ASSERT_NE(w, nullptr);
    // If all lines fitted into the view there would be nothing to scroll, and the rest of the test
    // would prove nothing.
    ASSERT_GT(w->getTotalHeight(), w->getList()->getViewSize().height);
    // Drag down a little to read older lines.
    const engine::Vec2 mid = worldCenter(w->getList());
    // Y grows upwards, so -40 drags the content down and brings older lines into view. The offset
    // is 0 at the newest line and negative above it.
    drag(mid, mid + engine::Vec2(0, -40), 8);
    // Lets the list come to rest, so that the offset read next is not still changing.
    stepSeconds(1);
    const float before = w->getList()->getContentOffset().y;
    ASSERT_LT(before, 0.f);
    push({line(1, 8, "Cy", "new one")});
    stepSecond();
    TMComplexLabel* added = labelOf(w, "new one");
    ASSERT_NE(added, nullptr);
    // A new line goes in at the bottom and lifts the others by its height plus the gap. The offset
    // has to fall by the same amount for the player to go on seeing the same lines: from -30, a
    // line taking 20 with its gap gives -50.
    EXPECT_FLOAT_EQ(w->getList()->getContentOffset().y,
                    before - added->getParent()->getContentSize().height - KTChatLayer::kLineGap);
    // After the player's own send the newest lines show.
    w->getInput()->typeText("hello");
    tapNode(w->getSendButton());
    // The player's own line reaches the window as a push like any other, so the test pushes it
    // after the send.
    push({line(1, kOwnId, "Me", "hello")});
    stepSecond();
    EXPECT_FLOAT_EQ(w->getList()->getContentOffset().y, 0);
}

// A push adds its own line and builds no other: the lines shown before keep their nodes
// (a mark set on one stays), the oldest goes at the channel's size, and every kept line
// still opens its own sender's popup and sits where a fresh window would put it.
TEST_F(ChatWindowTest, APushAddsItsLineAndKeepsTheOthers) {
    // A limit of three makes the fourth line drop the first.
    chat()->talkNumbers = 3;
    push({line(1, 7, "Bo", "first"), line(1, 8, "Cy", "second"), line(1, 9, "Di", "third")});
    KTChatLayer* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(labelOf(w, "second"), nullptr);
    // The name is set on the node itself, so it would be lost if the line were built again.
    labelOf(w, "second")->getParent()->setName("shown before");
    push({line(1, 10, "Ed", "fourth")});
    stepSecond();
    EXPECT_EQ(labelOf(w, "first"), nullptr) << "the oldest goes";
    ASSERT_NE(labelOf(w, "fourth"), nullptr);
    ASSERT_NE(labelOf(w, "second"), nullptr);
    EXPECT_EQ(labelOf(w, "second")->getParent()->getName(), "shown before");
    EXPECT_EQ(w->shownLines().size(), 3u);
    // The records shown and the nodes drawn are separate lists and must drop the same line
    // together.
    EXPECT_EQ(w->getLineNodes()->count(), 3u);
    std::vector<float> places;
    for (const char* text : {"fourth", "third", "second"})
        places.push_back(labelOf(w, text)->getParent()->getPositionY());
    const float height = w->getTotalHeight();
    // Dropping the oldest line shifts the places of the rest, so each tap area is tried to show
    // that it still belongs to its own sender.
    for (const auto& [text, sender] : {std::pair<const char*, int>{"second", 8}, {"third", 9}, {"fourth", 10}}) {
        tapNode(tapAreaOf(w, text));
        stepFrames(30);
        KTChatPopupLayer* p = popup<KTChatPopupLayer>();
        ASSERT_NE(p, nullptr) << text;
        EXPECT_EQ(p->getSenderId(), sender) << text;
        // Closed before the next tap, or the popup lookup would find this one again with the wrong
        // sender.
        p->onClose();
        stepFrames(30);
    }
    // A window opened afresh over the same lines places them alike.
    w->onClose();
    stepFrames(30);
    KTChatLayer* again = open();
    ASSERT_NE(again, nullptr);
    std::vector<float> fresh;
    for (const char* text : {"fourth", "third", "second"})
        fresh.push_back(labelOf(again, text)->getParent()->getPositionY());
    // Lines moved by a push must end exactly where a full layout puts them, with no error adding
    // up.
    EXPECT_EQ(places, fresh);
    EXPECT_FLOAT_EQ(again->getTotalHeight(), height);
}

TEST_F(ChatWindowTest, TappingASystemOrOwnLineOpensNothing) {
    // The system line has sender id 0 and the other has the player's own id; neither is someone to
    // visit, befriend or block.
    push({ChatRecord{4, "sys", "", 0, "", "notice"}, line(1, kOwnId, "Me", "mine")});
    KTChatLayer* w = open();
    ASSERT_NE(w, nullptr);
    for (const char* text : {"notice", "mine"}) {
        tapNode(tapAreaOf(w, text));
        stepFrames(2);
        EXPECT_EQ(popup<KTChatPopupLayer>(), nullptr) << text;
    }
}

TEST_F(ChatWindowTest, OnTheWorldTabAnotherServersLineShowsItsServerAndOffersNoFriendButton) {
    // The first line carries the selected server's mark, S1, and the second another server's,
    // which decides whether the friend button is offered.
    push({world(7, "Bo", "from home", "s1", "S1"), world(9, "Di", "from afar", "s9", "Nine")});
    KTChatLayer* w = open();
    ASSERT_NE(w, nullptr);
    // Tabs count from 0 and channels from 1, so tab 1 shows channel 2.
    tapNode(w->getTab(1));
    stepFrames(2);
    EXPECT_EQ(w->getCurrentTab(), 1);
    EXPECT_TRUE(w->getTab(1)->getState());
    EXPECT_FALSE(w->getTab(0)->getState());
    EXPECT_NE(findByText(labelOf(w, "from afar"), "【Nine】"), nullptr);
    tapNode(tapAreaOf(w, "from afar"));
    stepFrames(30);
    KTChatPopupLayer* far = popup<KTChatPopupLayer>();
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->getSenderId(), 9);
    EXPECT_NE(findByText(far, "You are checking:Di"), nullptr);
    // Only the friend button is missing for a player of another server; the other two stay.
    EXPECT_EQ(findByPicture(far, "sd_yaoweihaoyou.png"), nullptr);
    EXPECT_NE(findByPicture(far, "lj_baifang.png"), nullptr);
    EXPECT_NE(findByPicture(far, "sd_fengyinciren.png"), nullptr);
    far->onClose();
    stepFrames(2);
    tapNode(tapAreaOf(w, "from home"));
    stepFrames(30);
    KTChatPopupLayer* home = popup<KTChatPopupLayer>();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(findByPicture(home, "sd_yaoweihaoyou.png"), nullptr);
    tapNode(findByPicture(home, "sd_yaoweihaoyou.png"));
    // Exactly one frame, so the button does not send twice for a tap.
    ASSERT_EQ(sent.count("fc"), 1u);
}

TEST_F(ChatWindowTest, ABlockedSenderVanishesAtOnceAndStaysHiddenAfterReopening) {
    // Sender 7 writes on two channels, which shows whether a block goes by sender or only by the
    // line tapped.
    push({line(1, 7, "Bo", "spam"), line(1, 8, "Cy", "fine"), line(3, 7, "Bo", "coalition spam")});
    KTChatLayer* w = open();
    ASSERT_NE(w, nullptr);
    tapNode(tapAreaOf(w, "spam"));
    stepFrames(30);
    KTChatPopupLayer* p = popup<KTChatPopupLayer>();
    ASSERT_NE(p, nullptr);
    // This is the popup's block button; the popup has to close by itself afterwards, as the test
    // does not close it.
    tapNode(findByPicture(p, "sd_fengyinciren.png"));
    stepFrames(30);
    EXPECT_EQ(popup<KTChatPopupLayer>(), nullptr);
    EXPECT_EQ(labelOf(w, "spam"), nullptr);
    EXPECT_NE(labelOf(w, "fine"), nullptr);
    tapNode(w->getTab(2));
    stepFrames(2);
    EXPECT_EQ(labelOf(w, "coalition spam"), nullptr) << "hidden on every tab";
    w->onClose();
    stepFrames(30);
    KTChatLayer* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(labelOf(again, "spam"), nullptr);
    // Two lines were pushed on the first tab's channel and one sender is blocked, which leaves
    // one.
    EXPECT_EQ(again->shownLines().size(), 1u);
}

TEST_F(ChatWindowTest, TheCoalitionTabClearsTheCountWhileShown) {
    push({line(3, 7, "Bo", "c1"), line(3, 7, "Bo", "c2")});
    ASSERT_EQ(chat()->unionUnreadCount, 2);
    KTChatLayer* w = open();
    ASSERT_NE(w, nullptr);
    // The log starts after the window is open, so it holds only what the change of tab posts.
    MessageLog log({msg::kUnionChatUnreadChanged});
    tapNode(w->getTab(2));
    stepFrames(2);
    EXPECT_EQ(chat()->unionUnreadCount, 0);
    // Exactly one message, although the count falls by two.
    EXPECT_EQ(log.ids, (std::vector<int>{msg::kUnionChatUnreadChanged}));
    EXPECT_TRUE(chat()->get_inUnionChat());
    // While the coalition tab is shown its lines count as read on arrival, so the count stays at
    // 0.
    push({line(3, 7, "Bo", "c3")});
    EXPECT_EQ(chat()->unionUnreadCount, 0);
    tapNode(w->getTab(0));
    stepFrames(2);
    EXPECT_FALSE(chat()->get_inUnionChat());
    push({line(3, 7, "Bo", "c4")});
    EXPECT_EQ(chat()->unionUnreadCount, 1);
    tapNode(w->getTab(2));
    stepFrames(2);
    // Closes with the coalition tab still chosen. If that left the flag set, later coalition lines
    // would never be counted.
    w->onClose();
    stepFrames(30);
    EXPECT_FALSE(chat()->get_inUnionChat()) << "closing the window lets the count run again";
}

TEST_F(ChatWindowTest, AWindowOfTheLongestLinesDrawsEachCutToTheBoundAndWrappedAtTheWidth) {
    // A full channel (talkNumbers 20) of lines four times the bound, each of its own letter.
    std::vector<ChatRecord> lines;
    for (int i = 0; i < 20; ++i)
        lines.push_back(line(1, 7, "77", std::string(4 * kt::text::kMaxShownBytes, static_cast<char>('a' + i))));
    push(lines);
    KTChatLayer* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->shownLines().size(), 20u);
    const float width = 0.85f * w->panel->getContentSize().width;
    const std::vector<TMComplexLabel*> labels = findAll<TMComplexLabel>(w->getList());
    ASSERT_EQ(labels.size(), 20u);
    std::vector<size_t> drawn(20, 0);
    for (TMComplexLabel* l : labels) {
        for (engine::LabelTTF* run : findAll<engine::LabelTTF>(l)) {
            // The failure text is cut to 8 characters because a run can be long.
            EXPECT_LE(run->getContentSize().width, width) << run->getString().substr(0, 8);
            // Counting letters over all runs shows that wrapping loses and repeats nothing; these
            // letters take one byte each, so the count can be compared with a bound in bytes.
            for (char c : run->getString())
                if (c >= 'a' && c < 'a' + 20) ++drawn[static_cast<size_t>(c - 'a')];
        }
    }
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], kt::text::kMaxShownBytes) << "line " << i;
}

TEST_F(ChatWindowTest, AWindowOfTheLongestLinesIsMeasuredAFewTimesALineNotOnceACharacter) {
    // Letters and three-byte characters, as players write; each line past the bound and cut.
    const std::string piece = "chat \xe4\xb8\x80\xe4\xba\x8c line ";
    std::string text;
    while (text.size() < 2 * kt::text::kMaxShownBytes) text += piece;
    std::vector<ChatRecord> lines;
    for (int i = 0; i < 20; ++i) lines.push_back(line(1, 7, "Name" + std::to_string(i), text));
    push(lines);
    // Cleared just before opening, so that the measures counted below start with the building of
    // the window.
    host::JavaSide::shared()->clearCalls();
    KTChatLayer* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->shownLines().size(), 20u);
    const float width = 0.85f * w->panel->getContentSize().width;
    size_t runs = 0;
    for (TMComplexLabel* l : findAll<TMComplexLabel>(w->getList())) {
        const std::vector<engine::LabelTTF*> pieces = findAll<engine::LabelTTF>(l);
        runs += pieces.size();
        // Each wrapped piece of the text is as long as the line holds: one character more
        // would pass the width.
        for (size_t i = 0; i + 1 < pieces.size(); ++i) {
            // A piece at x 0 starts a new row, so the piece before it was ended by wrapping. Where
            // the next piece goes on in the same row there is no break to check.
            if (pieces[i + 1]->getPositionX() != 0.f || pieces[i]->getString().empty()) continue;
            const std::string& next = pieces[i + 1]->getString();
            if (next.empty()) continue;
            // A whole character is taken: one byte for a letter, three for one of the wide
            // characters. Fewer bytes would cut it and make the measure meaningless.
            const size_t step = static_cast<size_t>(engine::utf8SequenceLength(static_cast<unsigned char>(next[0])));
            const float longer =
                pieces[i]->getPositionX() + engine::measureTextWidth(pieces[i]->getString() + next.substr(0, step), 12);
            EXPECT_GE(longer, width) << pieces[i]->getString();
        }
    }
    // Makes sure the lines really wrap into many pieces, over 20 a line on average, so that the
    // limit below is tested at size.
    ASSERT_GT(runs, 20u * 20u);
    // A few measures a laid-out piece, and one a character the first time it is seen.
    EXPECT_LE(host::JavaSide::shared()->countOf("MeasureStringWidth"), 3 * runs + 64) << runs << " pieces";
}

TEST_F(ChatWindowTest, SendingChecksTheLevelAndTheTextThenSendsOnTheTabsChannel) {
    KTChatLayer* w = open();
    ASSERT_NE(w, nullptr);
    // The level drops after the window is open, so the check has to happen at the moment of
    // sending.
    setLevel(9);
    w->getInput()->typeText("hello");
    tapNode(w->getSendButton());
    EXPECT_EQ(sent.count("qs"), 0u);
    EXPECT_EQ(toasts().back(), "Chat opens at level 10");
    setLevel(30);
    // A text of nothing but a line break counts as empty and gets a tip instead of being sent.
    w->getInput()->setText("\n");
    tapNode(w->getSendButton());
    EXPECT_EQ(sent.count("qs"), 0u);
    EXPECT_EQ(toasts().back(), tip(50687));
    tapNode(w->getTab(1));
    // Removes the refused line break, so that the sent text is exactly what is typed next.
    w->getInput()->setText("");
    w->getInput()->typeText("hello world");
    tapNode(w->getSendButton());
    ASSERT_EQ(sent.count("qs"), 1u);
    // The channel follows the tab chosen at the time of the send: tab 1 sends on channel 2.
    EXPECT_EQ(lastSend(), (std::pair<int, std::string>{2, "hello world"}));
    EXPECT_EQ(w->getInput()->getText(), "");
}

TEST_F(ChatWindowTest, TheBannerSwitchEmptiesTheQueueAndIsKeptInTheUserDefaults) {
    // A world line arriving while banners are on waits in the queue, which gives the switch
    // something to empty.
    push({world(7, "Bo", "queued")});
    KTChatLayer* w = open();
    ASSERT_NE(w, nullptr);
    // The button shown is the one for the change still possible: off is offered while banners are
    // on.
    ASSERT_TRUE(w->getBannerOffButton()->isVisible());
    ASSERT_FALSE(w->getBannerOnButton()->isVisible());
    tapNode(w->getBannerOffButton());
    EXPECT_FALSE(chat()->bannerOn);
    EXPECT_TRUE(chat()->bannerQueue.empty());
    // The default given is the opposite of the value expected, here and below, so the check passes
    // only if the setting was really written.
    EXPECT_FALSE(engine::UserDefault::shared()->getBoolForKey("is_message_on", true));
    EXPECT_TRUE(w->getBannerOnButton()->isVisible());
    tapNode(w->getBannerOnButton());
    EXPECT_TRUE(chat()->bannerOn);
    EXPECT_TRUE(engine::UserDefault::shared()->getBoolForKey("is_message_on", false));
}

}  // namespace
}  // namespace kt::test
