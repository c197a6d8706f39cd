// The mail and friends models through the dispatcher: the mailbox with a row of every
// message type, the read, delete and attachment replies, the friends' lists, pushes and
// action statuses, and replies cut short at every length.
#include <map>

#include "Classes/UI/ScreenUI/Mail/KTMessageLayer.h"
#include "Classes/net/KTServerProtocol.h"
#include "host/services/MailReplies.h"
#include "tests/UI/ScreenUI/Mail/MailTestKit.h"

namespace kt::test {
namespace {

using kt::services::Attachment;
using kt::services::MailMessage;
using kt::services::SocialPlayer;

// For layouts made of ints alone; those that contain a string are written with Wire directly.
Bytes ints(std::initializer_list<int32_t> v) { return Wire().ints(v).bytes; }

// One row of every layout the mailbox knows, and some it does not. Ids are 1000 + type.
struct TypeRow {
    int type;
    // The bytes specific to this type, exactly as they stand inside the message on the wire. One
    // int too many or too few shifts whatever is read after them.
    Bytes keys;
    Json::Value expected;  // the type's keys as the model keeps them
    bool fight = false;
};

// Unlike a full message, this holds only the keys given, so an empty list means that the type adds
// nothing of its own to check.
Json::Value obj(std::initializer_list<std::pair<const char*, Json::Value>> kv) {
    Json::Value o(Json::objectValue);
    for (const auto& [k, v] : kv) o[k] = v;
    return o;
}

std::vector<TypeRow> typeRows() {
    // Most of the number layouts begin with an int that the model keeps under no key: {0, 600, 6}
    // becomes silverReward 600 and credit 6. Types 2 and 3 carry a string that is read and
    // dropped. Types 100 and 102 gain a fight_type, 105 and 500, that is not in their bytes. Types
    // 11 and 200 have no keys and must still come through as messages.
    return {
        {0, kt::services::fightReportKeys(3, 1),
         obj({{"user_level", 30},
              {"fight_type", 3},
              {"is_win", 1},
              {"enemy_atk", 1200},
              {"rank", 5},
              {"credit_change", 3},
              {"silver_change", 100},
              {"monster", 0}}),
         true},
        {1, Wire().str("hello").bytes, obj({{"text", "hello"}})},
        {2, Wire().str("dropped").bytes, obj({})},
        {3, Wire().str("dropped").bytes, obj({})},
        {4, Wire().str("four").bytes, obj({{"text", "four"}})},
        {5, Wire().i32(0).i32(77).str("Bo").i32(50).bytes,
         obj({{"gift_user_id", 77}, {"gift_user_name", "Bo"}, {"gift_gold", 50}})},
        {6, ints({0, 600, 6}), obj({{"silverReward", 600}, {"credit", 6}})},
        {7, ints({0, 700}), obj({{"silverReward", 700}})},
        {8, ints({0, 8, 80}), obj({{"rank", 8}, {"credit", 80}})},
        {9, Wire().str("gift").bytes, obj({{"text", "gift"}})},
        {10, ints({0, 10}), obj({{"credit", 10}})},
        {11, {}, obj({})},
        {13, ints({0, 13}), obj({{"guseeWin", 13}})},
        {14, ints({0, 14}), obj({})},
        {15, ints({0, 15, 2}), obj({{"itemIndex", 15}, {"itemCount", 2}})},
        {16, ints({0, 16, 160, 3}), obj({{"rank", 16}, {"itemIndex", 160}, {"itemCount", 3}})},
        {17, ints({0, 17}), obj({{"rank", 17}})},
        {18, ints({0}), obj({})},
        {19, Wire().str("Iron").bytes, obj({{"factionName", "Iron"}})},
        {20, Wire().str("Steel").bytes, obj({{"factionName", "Steel"}})},
        {45, ints({0, 45}), obj({{"credit", 45}})},
        {100, Wire().ints({0, 1}).str("Zone").str("Team").bytes,
         obj({{"is_win", 1}, {"zoneName", "Zone"}, {"teamName", "Team"}, {"fight_type", 105}}), true},
        {101, Wire().ints({0, 2}).str("Crew").bytes, obj({{"teammsgtype", 2}, {"teammsgname", "Crew"}})},
        {102, Wire().ints({0, 0}).str("s_3").str("Rex").ints({40, 900, 12}).bytes,
         obj({{"is_win", 0},
              {"serverId", "s_3"},
              {"atkName", "Rex"},
              {"atkLevel", 40},
              {"atkCup", 900},
              {"defAddCup", 12},
              {"fight_type", 500}}),
         true},
        {103, ints({0, 103}), obj({{"add_score", 103}})},
        {104, ints({0, 1, 900002}), obj({{"isAgree", 1}, {"countryId", 900002}})},
        {200, {}, obj({})},
    };
}

std::vector<MailMessage> fullMailbox() {
    std::vector<MailMessage> box;
    for (const TypeRow& row : typeRows()) {
        MailMessage m;
        // The id, user and time are derived from the type, so a value read from the wrong place
        // shows: type 45 must come back with id 1045, user 95 and time 45.
        m.id = 1000 + row.type;
        m.userId = 50 + row.type;
        m.type = row.type;
        m.typeKeys = row.keys;
        m.time = row.type;
        box.push_back(m);
    }
    return box;
}

TEST_F(MailTest, MailboxSplitsEveryTypeAndKeepsItsKeys) {
    SentFrames sent;
    Posted posted;
    reply("ml", 0, kt::services::mailbox(fullMailbox()));
    // The map points into the model's own lists, so it holds only as long as nothing adds or
    // removes messages.
    std::map<int, const Json::Value*> byType;
    for (const Json::Value* list : {&mail->normalMessages, &mail->fightMessages})
        for (const Json::Value& m : *list) byType[m["type"].asInt()] = &m;
    // Equal counts show that no message was lost and that no two ended up under the same type.
    ASSERT_EQ(byType.size(), typeRows().size());
    std::vector<int> fightTypes;
    for (const Json::Value& m : mail->fightMessages) fightTypes.push_back(m["type"].asInt());
    EXPECT_EQ(fightTypes, (std::vector<int>{0, 100, 102}));
    // The three fight layouts go to one list and the rest to the other, including the types the
    // model does not know.
    EXPECT_EQ(mail->normalMessages.size(), typeRows().size() - 3);
    for (const TypeRow& row : typeRows()) {
        SCOPED_TRACE(row.type);
        const Json::Value& m = *byType[row.type];
        EXPECT_EQ(m["id"].asInt(), 1000 + row.type);
        EXPECT_EQ(m["user_id"].asInt(), 50 + row.type);
        // The closing ints land right only when the type's own layout was read in full.
        EXPECT_EQ(m["time"].asInt(), row.type);
        // Only the expected keys are compared, so an extra key would pass unnoticed here; for that
        // reason the dropped string of type 2 gets its own check below.
        for (const std::string& key : row.expected.getMemberNames()) EXPECT_EQ(m[key], row.expected[key]) << key;
        EXPECT_FALSE(m.isMember("silver_attachment"));
    }
    EXPECT_FALSE(byType[2]->isMember("text"));
    // The new message box opens on its fight tab, which marks the unread reports read;
    // the arena invitations follow.
    EXPECT_EQ(sent.codes(), (std::vector<std::string>{"ms", "yj"}));
    engine::Array* screens = hub->getScreenStack();
    ASSERT_TRUE(screens && screens->count() > 0);
    EXPECT_NE(dynamic_cast<KTMessageLayer*>(screens->lastObject()), nullptr) << "a new message box";
    // The mailbox answer opens a box directly and posts no message, so a listener cannot count on
    // one.
    EXPECT_TRUE(posted.ids.empty());
    EXPECT_NE(std::find(shell.closed.begin(), shell.closed.end(), "ml"), shell.closed.end());
}

TEST_F(MailTest, AttachmentMarkersAndTheFragmentRule) {
    MailMessage none{.id = 1, .type = 9, .typeKeys = Wire().str("a").bytes};
    // Each variant copies the one before and changes only what differs. Marker 3 announces silver,
    // gold, heroes and items, and marker 5 adds gems. The marker must match what is filled in,
    // since it decides which attachment parts are present.
    MailMessage three = none;
    three.id = 3;
    three.marker = 3;
    three.silver = 10;
    three.gold = 20;
    three.heroes = {{10101, 1}};
    three.items = {{7, 2}, {8, 1}};
    MailMessage five = three;
    five.id = 5;
    five.marker = 5;
    five.gems = {{301, 4}};
    // Fight type 8 with canFight 1 but without splitRevenge: the server allows the fight, the
    // fragment does not, and the model must store 0. The next copy sets splitRevenge to 1 and
    // keeps its 1, and the plain raid keeps its 1 without the flag.
    MailMessage fragment{.id = 8, .type = 0, .typeKeys = kt::services::fightReportKeys(8, 1), .canFight = 1};
    MailMessage fragmentAllowed = fragment;
    fragmentAllowed.id = 9;
    fragmentAllowed.splitRevenge = 1;
    MailMessage raid{.id = 10, .type = 0, .typeKeys = kt::services::fightReportKeys(1, 1), .canFight = 1};
    reply("ml", 0, kt::services::mailbox({none, three, five, fragment, fragmentAllowed, raid}));
    const Json::Value& n = mail->normalMessages;
    ASSERT_EQ(n.size(), 3u);
    // A message without an attachment lacks the key altogether instead of holding 0, so isMember
    // is the way to ask.
    EXPECT_FALSE(n[0].isMember("silver_attachment"));
    EXPECT_EQ(n[1]["silver_attachment"].asInt(), 10);
    EXPECT_EQ(n[1]["gold_attachment"].asInt(), 20);
    EXPECT_EQ(n[1]["hero_attachment"][0]["typeID"].asInt(), 10101);
    EXPECT_EQ(n[1]["items_attachment"].size(), 2u);
    EXPECT_EQ(n[1]["items_attachment"][0]["count"].asInt(), 2);
    EXPECT_FALSE(n[1].isMember("gem_attachment"));
    EXPECT_EQ(n[2]["gem_attachment"][0]["typeID"].asInt(), 301);
    EXPECT_EQ(n[2]["gem_attachment"][0]["count"].asInt(), 4);
    const Json::Value& f = mail->fightMessages;
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0]["is_can_fight"].asInt(), 0) << "a fragment revenge the fragment forbids";
    EXPECT_EQ(f[1]["is_can_fight"].asInt(), 1);
    EXPECT_EQ(f[2]["is_can_fight"].asInt(), 1) << "only fragment revenges follow the fragment";
}

TEST_F(MailTest, ReadDeleteAndAttachmentReplies) {
    reply("ml", 0,
          kt::services::mailbox({{.id = 1, .type = 0, .typeKeys = kt::services::fightReportKeys(1, 0)},
                                 {.id = 2, .type = 1, .typeKeys = Wire().str("a").bytes, .isRead = 2},
                                 {.id = 3, .type = 1, .typeKeys = Wire().str("b").bytes},
                                 {.id = 4, .type = 9, .typeKeys = Wire().str("c").bytes}}));
    // Only is_read 0 counts as unread. Of the three normal messages, the one with state 2 is left
    // out, which gives 2.
    EXPECT_EQ(mail->getFightMessageUnreadCnt(), 1);
    EXPECT_EQ(mail->getNormalMessageUnreadCnt(), 2);
    Posted posted;
    // The reply to "ms" has no body, so the model relies on the request just sent to know which
    // box it concerns: 1 is the normal box and 0 the fight box. A reply without its request would
    // mark the wrong one.
    KTServerProtocol::sendProtocol_ms(1);
    reply("ms", 0);
    EXPECT_EQ(mail->normalMessages[0]["is_read"].asInt(), 2) << "taken stays taken";
    EXPECT_EQ(mail->normalMessages[1]["is_read"].asInt(), 1);
    // Both normal messages are now read, so the player's total drops to the one fight report still
    // unread.
    EXPECT_EQ(rec()->getMessageUnreadCount(), 1) << "the fight box's unread count";
    KTServerProtocol::sendProtocol_ms(0);
    reply("ms", 0);
    EXPECT_EQ(mail->getFightMessageUnreadCnt(), 0);
    EXPECT_EQ(rec()->getMessageUnreadCount(), 0);

    // The argument is a position in the normal list, here the message with id 4, and the replies
    // that follow apply to it.
    KTServerProtocol::sendProtocol_messageFetchAttachment(2);
    reply("mi", 7);
    EXPECT_EQ(mail->normalMessages[2]["is_read"].asInt(), 1) << "a refused fetch";
    // The bundle stops after three ints. It must be refused as a whole despite status 0, or the
    // message would be marked taken with nothing received.
    reply("mi", 0, Wire().ints({0, 5, 105}).bytes);
    EXPECT_EQ(mail->normalMessages[2]["is_read"].asInt(), 1) << "a bundle cut before its totals";
    reply("mi", 0, Wire().ints({0, 5, 105, 0, 0, 0, 0, 0}).bytes);
    EXPECT_EQ(mail->normalMessages[2]["is_read"].asInt(), 2);

    KTServerProtocol::sendProtocol_md(2);
    reply("md", 0);
    ASSERT_EQ(mail->normalMessages.size(), 2u) << "the last one gone, nothing moved";
    EXPECT_EQ(mail->normalMessages[1]["id"].asInt(), 3);
    // Removing the first entry moves the rest up, so id 3 is now at position 0. A position kept
    // from before a deletion then points at another message.
    KTServerProtocol::sendProtocol_md(0);
    reply("md", 0);
    ASSERT_EQ(mail->normalMessages.size(), 1u);
    EXPECT_EQ(mail->normalMessages[0]["id"].asInt(), 3);
    // Position 5 lies beyond the single message left. The reply must remove nothing, yet it still
    // posts its message, which is why three deletions are listed below.
    mail->selectedIndex = 5;
    reply("md", 0);
    EXPECT_EQ(mail->normalMessages.size(), 1u);

    const int before = rec()->getMessageUnreadCount();
    // A push only raises the player's unread count; the message itself arrives with the next
    // mailbox answer.
    reply("m0", 0);
    EXPECT_EQ(rec()->getMessageUnreadCount(), before + 1);
    EXPECT_EQ(mail->normalMessages.size(), 1u) << "a push adds no row";
    // The order matters as well as the content. The refused fetch and the cut bundle have left no
    // entry here.
    EXPECT_EQ(posted.ids,
              (std::vector<int>{msg::kMailRead, msg::kMailRead, msg::kMailAttachmentTaken, msg::kMailDeleted,
                                msg::kMailDeleted, msg::kMailDeleted, msg::kMailArrived}));
}

TEST_F(MailTest, RelationsFollowFriendActionsFromFightMessages) {
    reply("ml", 0,
          kt::services::mailbox(
              {{.id = 1, .userId = 7, .type = 0, .typeKeys = kt::services::fightReportKeys(1, 0)},
               {.id = 2, .userId = 8, .type = 0, .typeKeys = kt::services::fightReportKeys(1, 0)},
               {.id = 3, .userId = 7, .relation = 1, .type = 0, .typeKeys = kt::services::fightReportKeys(2, 0)}}));
    // The first and third reports come from user 7 and the second from user 8. Making an enemy of
    // the selected sender must change both reports of user 7, including the one that had relation
    // 1, and leave user 8 at 0.
    mail->selectedIndex = 0;
    mail->addEnemyFromMessage();
    EXPECT_EQ(mail->fightMessages[0]["user_relation"].asInt(), 2);
    EXPECT_EQ(mail->fightMessages[1]["user_relation"].asInt(), 0);
    EXPECT_EQ(mail->fightMessages[2]["user_relation"].asInt(), 2);
    // Puts one report back to relation 1 so that the two reports of user 7 differ. The request
    // then clears the 2 to 0 and must not touch the 1.
    mail->fightMessages[2]["user_relation"] = 1;
    mail->onSendRequest(7);
    EXPECT_EQ(mail->fightMessages[0]["user_relation"].asInt(), 0);
    EXPECT_EQ(mail->fightMessages[2]["user_relation"].asInt(), 1) << "only enemies stop being enemies";
}

// Every shorter copy of a reply is refused whole: the model as it was, nothing posted.
TEST_F(MailTest, CutRepliesChangeNothing) {
    // Both models start with known content, so a reply that wrongly emptied a list would show up
    // just like one that filled it.
    reply("ml", 0, kt::services::mailbox({{.id = 77, .type = 1, .typeKeys = Wire().str("kept").bytes}}));
    reply("fl", 0, kt::services::friendLists({{.id = 5, .name = "Kept", .tail = {0, 0, 0}}}, {}, {}, {}));
    // These are full copies and not references, so they keep the state from before the cut
    // replies.
    const Json::Value normal = mail->normalMessages, social0 = social->socialData;
    struct Cut {
        std::string code;
        Bytes full;
    };
    std::vector<MailMessage> box = fullMailbox();
    // One message gets an attachment with gems, so that the cuts also fall inside the hero and gem
    // parts.
    box[1].marker = 5;
    box[1].heroes = {{1, 1}};
    box[1].gems = {{2, 2}};
    const std::vector<Cut> cuts = {
        {"ml", kt::services::mailbox(box)},
        {"fl", kt::services::friendLists({{.id = 1, .name = "A", .heroes = {3}, .tail = {1, 0, 1}}},
                                         {{.id = 2, .name = "B", .tail = {2}}},
                                         {{.id = 3, .name = "C", .tail = {9, 0}}}, {{.id = 4, .name = "D"}})},
        {"ff",
         [] {
             Wire w;
             kt::services::writePlayers(w, {{.id = 1, .name = "A", .heroes = {3}, .tail = {0}}}, false);
             return w.bytes;
         }()},
        {"f0", Wire().i32(0).i32(3).str("C").ints({0, 1, 1, 5, 0, 0}).bytes},
        {"f2", ints({0, 5})},
        {"rl", ints({40})},
    };
    for (const Cut& c : cuts) {
        // Runs from an empty body up to one byte short; the full length is left out because it
        // would be accepted. For the single int of "rl" that means 0, 1, 2 and 3 bytes.
        for (size_t n = 0; n < c.full.size(); ++n) {
            SCOPED_TRACE(c.code + " cut to " + std::to_string(n));
            // New recorders for each length, so a failure is reported for the cut that caused it
            // and not for the later ones.
            Posted posted;
            SentFrames sent;
            // "rl" and "f0" change the player's record instead of the lists, so those two values
            // are watched as well.
            const int energy = rec()->getEnergy(), requests = rec()->getFriendRequestUnreadCount();
            reply(c.code, 0, Wire().raw(c.full).cut(n).bytes);
            EXPECT_EQ(mail->normalMessages, normal);
            EXPECT_EQ(social->socialData, social0);
            EXPECT_TRUE(social->searchData.isNull());
            EXPECT_EQ(rec()->getEnergy(), energy);
            EXPECT_EQ(rec()->getFriendRequestUnreadCount(), requests);
            EXPECT_TRUE(posted.ids.empty());
            // A mailbox accepted by mistake would open a box, and that box sends requests of its
            // own.
            EXPECT_TRUE(sent.codes().empty());
        }
    }
}

TEST_F(MailTest, FriendListsPushesAndEdits) {
    social->isLayerOpen = true;
    Posted posted;
    // The closing values differ by list: three ints for a friend, one for an enemy, two for a
    // request and none for a blocked player. The two enemies share id 9 but have different fight
    // counts, so a lookup by id instead of position gives the wrong number.
    reply("fl", 0,
          kt::services::friendLists({{.id = 1, .name = "A", .heroes = {10101, 10102}, .tail = {1, 0, 1}},
                                     {.id = 2, .name = "B", .tail = {-1, 1, 0}}},
                                    {{.id = 9, .name = "E", .tail = {2}}, {.id = 9, .name = "E", .tail = {3}}},
                                    {{.id = 3, .name = "C", .tail = {60, 0}}}, {{.id = 4, .name = "D"}}));
    // A reference and not a copy, so the checks below see each later edit.
    const Json::Value& d = social->socialData;
    EXPECT_EQ(d["friends"][0]["heros"], jsonInts({10101, 10102}));
    EXPECT_EQ(d["friends"][0]["receiveState"].asInt(), 1);
    EXPECT_EQ(social->getFriendTodayFightStatus(1), -1);
    EXPECT_EQ(social->getEnemyTodayFightTimes(1), 3);
    EXPECT_EQ(d["requests"][0]["time"].asInt(), 60);
    EXPECT_TRUE(d["requests"][0]["visibility"].asBool());
    EXPECT_EQ(social->getDefriendCnt(), 1);
    EXPECT_STREQ(social->getFriendNameByFriendID(2), "B");
    // The name lookup takes a player's id and not a position, and gives null for a stranger, so
    // callers must check before using the text as a string.
    EXPECT_EQ(social->getFriendNameByFriendID(99), nullptr);

    // One sender is already in the list and the other is new, yet both raise the unread count.
    // Neither adds a row: a single decline further down empties the list.
    reply("f0", 0, Wire().i32(0).i32(3).str("C").ints({0, 1, 1, 5, 0, 0}).bytes);
    reply("f0", 0, Wire().i32(0).i32(6).str("F").ints({0, 1, 1, 5, 0, 0}).bytes);
    EXPECT_EQ(rec()->getFriendRequestUnreadCount(), 2);
    reply("fs", 0);
    EXPECT_EQ(rec()->getFriendRequestUnreadCount(), 0);
    EXPECT_EQ(d["requests"][0]["is_read"].asInt(), 1);
    // An id that is not found removes nobody, but the message is posted all the same, so a
    // listener cannot take it as proof that the list changed.
    reply("f2", 0, ints({0, 99}));
    EXPECT_EQ(social->getCurrentFriendCnt(), 2) << "an id not among the friends";
    reply("f2", 0, ints({0, 1}));
    EXPECT_EQ(social->getPlayerIDByFriendIndex(0), 2);
    // Positions outside the list, above and below, are ignored.
    social->deleteEnemy(5);
    social->deleteEnemy(-1);
    EXPECT_EQ(social->getCurrentEnemyCnt(), 2);
    // Removal goes by position: the other entry with id 9 survives and its count of 3 moves to
    // position 0.
    social->deleteEnemy(0);
    EXPECT_EQ(social->getEnemyTodayFightTimes(0), 3);
    social->declineFriendRequest(0);
    EXPECT_EQ(d["requests"].size(), 0u);
    // Deleting an enemy and declining a request are edits made on the client and post nothing, so
    // the list ends with the two removals.
    EXPECT_EQ(posted.ids,
              (std::vector<int>{msg::kFriendActionDone, msg::kFriendRequestArrived, msg::kFriendRequestArrived,
                                msg::kFriendRequestsRead, msg::kFriendRemoved, msg::kFriendRemoved}));

    Wire found;
    kt::services::writePlayers(found, {{.id = 8, .name = "G", .tail = {2}}}, false);
    reply("ff", 0, found.bytes);
    EXPECT_EQ(social->searchData[0]["relation"].asInt(), 2);
    // A search result carries no silver, and the key is left out instead of being set to 0.
    EXPECT_FALSE(social->searchData[0].isMember("silver"));
}

TEST_F(MailTest, AnEmptyFriendListStillArrives) {
    reply("fl", 0, kt::services::friendLists({}, {}, {}, {}));
    for (const char* list : {"friends", "enemies", "requests", "defriends"}) {
        // An empty list must still be an array and not null, so that an empty answer can be told
        // from one that never came.
        EXPECT_TRUE(social->socialData[list].isArray()) << list;
        EXPECT_EQ(social->socialData[list].size(), 0u) << list;
    }
    EXPECT_EQ(ReturnSocialData::getMaxFriendCnt(), 30);
    EXPECT_EQ(ReturnSocialData::getMaxEnemyCnt(), 20);
}

// The friend-action statuses and the exact order of what each posts.
TEST_F(MailTest, FriendActionStatuses) {
    struct Case {
        int status;
        Bytes body;
        std::vector<int> posts;
        std::vector<std::string> toasts;
    };
    Wire agreed;
    // A successful answer holds two player lists, and the second must be written even when it is
    // empty.
    kt::services::writePlayers(agreed, {{.id = 1, .name = "A", .tail = {0}}});
    kt::services::writePlayers(agreed, {});
    // For 202, 203 and 300 the specific cause is posted before the general failure, so a listener
    // hears the reason first. Status 501 has a toast but no cause of its own, and an unknown
    // status such as 9 gives only the general failure.
    const std::vector<Case> cases = {
        {0, agreed.bytes, {msg::kFriendActionDone}, {}},
        {202, {}, {msg::kOwnFriendsFull, msg::kFriendActionFailed}, {"T50043"}},
        {203, {}, {msg::kTargetFriendsFull, msg::kFriendActionFailed}, {"T50043"}},
        {300, {}, {msg::kAlreadyFriendOrAsked, msg::kFriendActionFailed}, {}},
        {501, {}, {msg::kFriendActionFailed}, {"T51032"}},
        {9, {}, {msg::kFriendActionFailed}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The shell collects toasts across calls, so it is emptied for each case.
        shell.clear();
        Posted posted;
        reply("fc", c.status, c.body);
        EXPECT_EQ(posted.ids, c.posts);
        EXPECT_EQ(shell.toasts, c.toasts);
        // The close is recorded once whatever the status, so a failed action does not leave it
        // undone.
        EXPECT_EQ(shell.closed, (std::vector<std::string>{"fc"}));
    }
}

TEST_F(MailTest, EnergyGiftsAndNotes) {
    rec()->setEnergy(30);
    struct Case {
        std::string code;
        int status;
        Bytes body;
        std::vector<int> posts;
        std::vector<std::string> toasts;
        // The player's energy after this case, carried over from the cases before it.
        int energy;
    };
    // The cases build on one another and cannot be reordered. The body holds the new total and the
    // toast shows the difference: from 30 to 35 it reads 5, and later from 35 to 45 it reads 10.
    // Refusals leave the energy as it was.
    const std::vector<Case> cases = {
        {"rk", 0, {}, {msg::kEnergyGiven}, {"T50722"}, 30},
        {"rk", 100, {}, {}, {"T50720"}, 30},
        {"rk", 200, {}, {}, {"T50719"}, 30},
        {"rk", 3, {}, {}, {}, 30},
        {"rl", 0, ints({35}), {msg::kEnergyReceived}, {"T50723 5"}, 35},
        {"rl", 200, {}, {}, {"T50721"}, 35},
        {"rl", 7, {}, {}, {"T50724"}, 35},
        {"rp", 0, {}, {msg::kEnergyGivenToAll}, {"T50722"}, 35},
        {"rq", 0, ints({45}), {msg::kEnergyReceivedFromAll}, {"T50723 10"}, 45},
        {"fm", 0, {}, {msg::kNoteLeft}, {}, 45},
        {"fm", 501, {}, {}, {"T51031"}, 45},
        {"fm", 2, {}, {msg::kNoteRefused}, {}, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + " " + std::to_string(c.status));
        shell.clear();
        Posted posted;
        reply(c.code, c.status, c.body);
        EXPECT_EQ(posted.ids, c.posts);
        EXPECT_EQ(shell.toasts, c.toasts);
        EXPECT_EQ(rec()->getEnergy(), c.energy);
        EXPECT_EQ(shell.closed, (std::vector<std::string>{c.code}));
    }
}

}  // namespace
}  // namespace kt::test
