// The chat model through the dispatcher: the "qr" push table (player and system lines,
// blocked senders, bullet comments, trimming, the coalition count), pushes cut short or
// refused, and the banner queue's bound.
#include "framework/TMTextBound.h"
#include "tests/UI/ScreenUI/Chat/ChatTestKit.h"

namespace kt::test {
namespace {

namespace msg = kt::msg;

// Exercises the chat model without entering the main game, so there is no banner to take lines
// from the queue while a test looks at it. Records are pushed through the dispatcher, and each
// test then compares the stored channels, the banner queue, the unread count and the order of the
// posted ids. Limits such as talkNumbers, the block list and the switches are set directly on the
// shared model before the push, and the fixture resets that model around each test.
class ChatModelTest : public ChatTest {
protected:
    bool entersMainGame() const override { return false; }
};

// Every id the chat model posts.
struct ChatLog : MessageLog {
    ChatLog()
        : MessageLog({msg::kUnionChatUnreadChanged, msg::kChatPushed, msg::kChatChannelsChanged, msg::kChatBannerQueued,
                      msg::kBarrage}) {}
};

TEST_F(ChatModelTest, PlayerAndSystemLinesTakeTheirSixElementsAndChannels) {
    ChatLog log;
    // The system records carry made-up server, sender and name values to show that these are
    // replaced by the fixed GM ones, while origin and text are kept.
    push({line(1, 7, "Ava", "hi server"), line(2, 8, "Bo", "hi world"), line(3, 9, "Cy", "hi coalition"),
          ChatRecord{4, "sys", "dropped", 5, "dropped", "maintenance"}, ChatRecord{5, "sys2", "x", 6, "y", "event"}});
    const Json::Value& server = chat()->getChannel(ReturnChatData::kServer);
    ASSERT_EQ(server.size(), 2u);
    // Comparing the serialised form pins the order of the elements and their types too: the sender
    // must be the number 7, not a string.
    EXPECT_EQ(
        Json::writeString(Json::StreamWriterBuilder(), server[0]),
        Json::writeString(Json::StreamWriterBuilder(), parseJson(R"(["s1", "【S1】", 7, "Ava", "hi server", "S1"])")));
    EXPECT_EQ(server[1][0].asString(), "sys");
    EXPECT_EQ(server[1][1].asString(), ReturnChatData::kSystemMarker);
    EXPECT_EQ(server[1][2].asInt(), ReturnChatData::kSystemSender);
    EXPECT_EQ(server[1][3].asString(), "〖GM〗");
    EXPECT_EQ(server[1][4].asString(), "maintenance");
    EXPECT_EQ(server[1][5].asString(), "");
    EXPECT_EQ(texts(chat()->getChannel(ReturnChatData::kWorld)), (std::vector<std::string>{"hi world", "event"}));
    EXPECT_EQ(texts(chat()->getChannel(ReturnChatData::kUnion)), (std::vector<std::string>{"hi coalition"}));
    // Both world lines wait for the banner; the coalition line is counted.
    EXPECT_EQ(texts(chat()->bannerQueue), (std::vector<std::string>{"hi world", "event"}));
    EXPECT_EQ(chat()->unionUnreadCount, 1);
    // Each id is posted once for the whole push, although it brought five lines, and the unread
    // change comes first.
    EXPECT_EQ(log.ids, (std::vector<int>{msg::kUnionChatUnreadChanged, msg::kChatPushed, msg::kChatChannelsChanged,
                                         msg::kChatBannerQueued}));
}

TEST_F(ChatModelTest, ABlockedSendersWorldLineIsStoredButNotQueued) {
    // A block entry is the pair of sender id and origin, and both must match exactly; even a
    // trailing space in the origin makes it a different sender.
    Json::Value pair(Json::arrayValue);
    pair.append(8);
    pair.append("s2");
    chat()->blockList.append(pair);
    // Same id on another server, and the blocked pair itself.
    push({world(8, "Bo", "same id, other origin", "s1"), world(8, "Bo", "blocked", "s2")});
    EXPECT_EQ(texts(chat()->getChannel(ReturnChatData::kWorld)),
              (std::vector<std::string>{"same id, other origin", "blocked"}));
    EXPECT_EQ(texts(chat()->bannerQueue), (std::vector<std::string>{"same id, other origin"}));
    EXPECT_TRUE(chat()->checkMsgInForbidden(8, "s2"));
    EXPECT_FALSE(chat()->checkMsgInForbidden(8, "s2 "));
}

TEST_F(ChatModelTest, ALineOrNameOverTheShownBoundIsKeptCutAtACharacterBoundary) {
    // "ab" then three-byte characters: the bound (1024) falls inside one of them.
    std::string huge = "ab";
    while (huge.size() < (1u << 20)) huge += "\xe4\xb8\x80";
    const std::string name(4 * kt::text::kMaxShownBytes, 'N');
    chat()->talkNumbers = 5;
    push({world(7, name, huge)});
    const Json::Value& kept = chat()->getChannel(ReturnChatData::kWorld)[0];
    const std::string text = kept[4].asString();
    // Two single bytes and 340 characters of three bytes make 1022. One more character would end
    // at 1025, past the bound of 1024, so the cut falls two bytes short of it.
    EXPECT_EQ(text.size(), kt::text::kMaxShownBytes - 2);
    EXPECT_EQ(text, huge.substr(0, text.size()));
    // The name has only single-byte characters, so it is cut at exactly the bound.
    EXPECT_EQ(kept[3].asString(), name.substr(0, kt::text::kMaxShownBytes));
    // The banner waits with the same cut line.
    EXPECT_EQ(texts(chat()->bannerQueue), (std::vector<std::string>{text}));
}

TEST_F(ChatModelTest, WithTheBannerOffNothingIsQueued) {
    chat()->bannerOn = false;
    push({world(8, "Bo", "quiet")});
    EXPECT_TRUE(chat()->bannerQueue.empty());
    EXPECT_EQ(chat()->getChannel(ReturnChatData::kWorld).size(), 1u);
}

// The type of the last record decides what a push posts: after a comment (6) at most kBarrage,
// after another type the three chat ids. Lines are still queued either way.
struct BarrageCase {
    const char* label;
    bool barrageOn;
    std::vector<int> types;  // the records' types in push order
    std::vector<int> posted;
    int queued;  // lines waiting for the banner afterwards
};

class ChatBarragePushes : public ChatModelTest, public ::testing::WithParamInterface<BarrageCase> {};

TEST_P(ChatBarragePushes, PostOnlyWhatTheLastRecordAllows) {
    const BarrageCase& c = GetParam();
    chat()->barrageOn = c.barrageOn;
    ChatLog log;
    std::vector<ChatRecord> records;
    int n = 0;
    for (int type : c.types) {
        records.push_back(line(type, 10 + n, "P", "line " + std::to_string(n)));
        ++n;
    }
    push(records);
    EXPECT_EQ(log.ids, c.posted);
    EXPECT_EQ(static_cast<int>(chat()->bannerQueue.size()), c.queued);
    // With the switch on and a comment last, just that comment may remain; its number is n - 1
    // because n has already moved past it.
    if (c.barrageOn && !c.types.empty() && c.types.back() == 6) {
        // Only the newest comment of the push is kept.
        ASSERT_EQ(chat()->barrageList.size(), 1u);
        EXPECT_EQ(chat()->firstBarrageText(), "line " + std::to_string(n - 1));
    }
}

// Two cases separate storing from posting: world lines followed by a comment wait in the queue
// without a banner id, and an empty push posts the banner id with nothing queued.
INSTANTIATE_TEST_SUITE_P(
    Push, ChatBarragePushes,
    ::testing::Values(BarrageCase{"only_comments_switch_off", false, {6, 6}, {}, 0},
                      BarrageCase{"only_comments_switch_on", true, {6, 6}, {msg::kBarrage}, 0},
                      BarrageCase{"world_lines_then_a_comment", true, {2, 5, 6}, {msg::kBarrage}, 2},
                      BarrageCase{"a_comment_then_a_world_line",
                                  true,
                                  {6, 2},
                                  {msg::kChatPushed, msg::kChatChannelsChanged, msg::kChatBannerQueued},
                                  1},
                      BarrageCase{"empty_push_counts_as_type_0",
                                  false,
                                  {},
                                  {msg::kChatPushed, msg::kChatChannelsChanged, msg::kChatBannerQueued},
                                  0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ChatModelTest, ChannelsKeepTheirNewestTalkNumbersLines) {
    push({world(1, "A", "1"), world(1, "A", "2"), world(1, "A", "3"), world(1, "A", "4")});
    EXPECT_EQ(chat()->talkNumbers, 5);
    // Four lines and three more make seven; with a limit of five the two oldest, "1" and "2", go.
    push({world(1, "A", "5"), world(1, "A", "6"), world(1, "A", "7")});
    EXPECT_EQ(texts(chat()->getChannel(ReturnChatData::kWorld)), (std::vector<std::string>{"3", "4", "5", "6", "7"}));
}

TEST_F(ChatModelTest, TheCoalitionCountIsCappedAndStaysZeroWhileTheTabIsShown) {
    std::vector<ChatRecord> seven;
    for (int i = 0; i < 7; ++i) seven.push_back(line(3, 20 + i, "C", "c" + std::to_string(i)));
    push(seven);
    EXPECT_EQ(chat()->unionUnreadCount, 5) << "never above talkNumbers";
    chat()->updateUnionUnreadMsg();
    chat()->set_inUnionChat(true);
    // Created after the two calls above, so whatever they post is not counted. Only the push made
    // while the tab is shown must stay silent.
    MessageLog log({msg::kUnionChatUnreadChanged});
    push({line(3, 30, "C", "seen")});
    EXPECT_EQ(chat()->get_unionMsgUnreadCnt(), 0);
    EXPECT_TRUE(log.ids.empty());
}

TEST_F(ChatModelTest, OddTypesAreReadPastAndDropped) {
    // Type 0 and a type beyond the channels hold no line, yet the record after them is read.
    push({line(0, 1, "Z", "zero"), line(99, 1, "Z", "far"), line(1, 2, "A", "kept")});
    EXPECT_EQ(texts(chat()->getChannel(ReturnChatData::kServer)), (std::vector<std::string>{"kept"}));
    // Starts at 1 because channel 0 is the server channel, which holds the kept line.
    for (int c = 1; c < ReturnChatData::kChannelCount; ++c) EXPECT_TRUE(chat()->getChannel(c).empty()) << c;
}

TEST_F(ChatModelTest, APushCutShortOrRefusedChangesNothing) {
    const Bytes whole = kt::services::chatPush({world(1, "A", "first"), world(2, "B", "second")});
    ChatLog log;
    // Tries every length short of the whole. Many of these cuts contain the first record complete,
    // and still nothing may be stored: a push is taken as a whole or not at all.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        dispatchReply("qr", 0, Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
        ASSERT_TRUE(chat()->getChannel(ReturnChatData::kWorld).empty()) << "cut at " << cut;
    }
    // A count far beyond the bytes is no reason to reserve room for it either.
    dispatchReply("qr", 0, Wire().i32(0x7fffffff).bytes);
    // The body is complete this time, and the non-zero status alone must make the model ignore it.
    dispatchReply("qr", 1, whole);
    EXPECT_TRUE(chat()->getChannel(ReturnChatData::kWorld).empty());
    EXPECT_TRUE(chat()->bannerQueue.empty());
    EXPECT_TRUE(log.ids.empty());
}

TEST_F(ChatModelTest, TheBannerQueueIsBoundedAndKeepsTheLineOnShow) {
    for (int i = 0; i < 9; ++i) push({world(1, "A", std::to_string(i))});
    // talkNumbers 5: the first line (maybe on show) and the four newest.
    EXPECT_EQ(texts(chat()->bannerQueue), (std::vector<std::string>{"0", "5", "6", "7", "8"}));
    // Takes away the first line only, leaving four of the five, while the next call empties the
    // queue.
    chat()->clearShowMessageDataTop();
    EXPECT_EQ(chat()->bannerQueue.size(), 4u);
    chat()->clearShowMessageData();
    EXPECT_TRUE(chat()->bannerQueue.empty());
}

TEST_F(ChatModelTest, LeavingForTheLoginEmptiesTheChannelsOnly) {
    Json::Value pair(Json::arrayValue);
    pair.append(3);
    pair.append("s1");
    chat()->blockList.append(pair);
    push({world(1, "A", "x"), line(3, 2, "B", "y")});
    // Clears the stored lines of every channel, but the queued world line, the block entry and the
    // unread count of one coalition line must survive.
    chat()->clearChatData();
    for (int c = 0; c < ReturnChatData::kChannelCount; ++c) EXPECT_TRUE(chat()->getChannel(c).empty());
    EXPECT_EQ(chat()->bannerQueue.size(), 1u);
    EXPECT_EQ(chat()->blockList.size(), 1u);
    EXPECT_EQ(chat()->unionUnreadCount, 1);
}

}  // namespace
}  // namespace kt::test
