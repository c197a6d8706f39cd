// The embedded server's friends and chat: the friends lists ("fl") with two friends whose
// energy waits and who wait for the player's, an enemy and a blocked player ("enemies",
// "blocked": their names as the server keeps them), and a player's friend request, pushed
// ("f0") with the first fetch, read ("fs") and accepted ("fc" 2); the player search ("ff"),
// the friend actions ("fc"; a first friend deleted, "fc" 5, and the enemy deleted, "fc" 6,
// leave the lists), the enemy's revenges of the day (two before the run, then each won
// revenge fight the battle answers played against her), the energy
// gifts to and from every friend ("rp", "rq"), and the chat: a line sent on a chat channel
// ("qs") comes back in the chat push ("qr") with a friend's answer and a line of a player
// of the same server, and a line on the world channel is followed by a server broadcast
// ("bc"). A spar ("cb", mode 4) is won when the player's squad hits harder than the
// friend's: Mira's is weaker, Tomas's far stronger; the lists then carry its result.
#include <cstdint>
#include <string>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/BattleRecord.h"
#include "host/services/ChatReplies.h"
#include "host/services/MailReplies.h"
#include "host/services/answers/Energy.h"

namespace kt::services {

namespace {

constexpr int32_t kEnergyPerGift = 2;
// The item answers' first energy, when no item was used yet.
constexpr int32_t kStartEnergy = 20;
constexpr int32_t kBroadcastGold = 500;

struct Friend {
    int32_t id;
    const char* name;
    int32_t level;
    int32_t cardAttack = 0;  // each card of her squad in a spar
};
constexpr Friend kFriends[] = {{5101, "Mira", 24, 60}, {5102, "Tomas", 18, 2400}};
// Each card of the player's squad in a spar, as the fight answers' cards hit.
constexpr int32_t kPlayerCardAttack = 100;
constexpr int32_t kSparMode = 4;
constexpr int32_t kSparSilver = 20;
// The player who asks to be a friend when the friends lists are first fetched.
constexpr Friend kAsker = {5103, "Petra", 20};
constexpr int32_t kAskedSecondsAgo = 120;
// "fc" sub-commands the answers tell apart.
constexpr int32_t kSendRequest = 0, kAcceptRequest = 2, kDeleteFriend = 5, kDeleteEnemy = 6;
constexpr Friend kFound[] = {{5201, "Nadia", 21}, {5202, "Oskar", 15}};
// The enemy who raided the player, and the player she blocked.
constexpr Friend kEnemy = {5301, "Rook", 26};
constexpr Friend kBlocked = {5401, "Gorm", 14};
// The enemy's revenges today before the run: one more reaches the daily limit of three.
constexpr int32_t kRevengesBefore = 2;
// The battle modes of a revenge on an enemy: from a report or the enemy menu, or as the
// fight preview may send it.
constexpr int32_t kRevengeModes[] = {6, 10};

Json::Value& state(World& world) {
    Json::Value& f = world.feature("friends");
    if (!f.isMember("given")) {
        f["given"] = false;
        f["received"] = false;
        f["asked"] = Json::Value(Json::arrayValue);
        f["accepted"] = false;
        f["requestsRead"] = false;
        // The names on the player's friend list, as the server keeps it.
        f["friends"] = Json::Value(Json::arrayValue);
        for (const Friend& p : kFriends) f["friends"].append(p.name);
        f["enemies"].append(kEnemy.name);
        f["enemyIds"].append(kEnemy.id);
        f["blocked"].append(kBlocked.name);
        f["searches"] = 0;
    }
    return f;
}

bool deleted(const Json::Value& f, int32_t id) {
    for (const Json::Value& d : f["deleted"])
        if (d.asInt() == id) return true;
    return false;
}

// The revenges on that player today: those before the run and the won revenge fights
// the battle answers played against her since.
int32_t revengesOn(World& world, int32_t id) {
    int32_t n = kRevengesBefore;
    for (const Json::Value& fight : world.feature("battle")["fights"]) {
        bool revenge = false;
        for (int32_t mode : kRevengeModes) revenge = revenge || fight["mode"].asInt() == mode;
        if (revenge && fight["target"].asInt() == id && fight["win"].asInt() != 0) ++n;
    }
    return n;
}

// A friend's "todayFight": 1 after a won spar today, -1 after a lost one, else 0.
int32_t sparred(const Json::Value& f, int32_t id) {
    const Json::Value& r = f["spars"][std::to_string(id)];
    return r.isInt() ? r.asInt() : 0;
}

const Friend* friendOf(int32_t id) {
    for (const Friend& p : kFriends)
        if (p.id == id) return &p;
    return nullptr;
}

// The spar against her: three cards a side duel one phase each; the side that hits harder
// keeps its fighters standing.
BattleRecordSpec sparFight(const World& world, const Friend& rival, bool won) {
    BattleRecordSpec r = quietBattle(3);
    r.attackName = world.player.name.empty() ? "Player" : world.player.name;
    r.attackLevel = world.player.level;
    r.defendName = rival.name;
    r.defendLevel = rival.level;
    for (BattleCard& c : r.attackers) c.attack = kPlayerCardAttack;
    for (BattleCard& c : r.defenders) c.attack = rival.cardAttack;
    for (BattlePhase& p : r.phases) {
        p.init = p.buffed = p.afterStyle = {kPlayerCardAttack, rival.cardAttack};
        p.result = won ? Ints{1, 0} : Ints{0, 1};
    }
    return r;
}

std::vector<Bytes> spar(World& world, int32_t target) {
    Json::Value& f = state(world);
    const Friend* rival = friendOf(target);
    if (!rival || deleted(f, target)) return reply("cb", 1);
    // Once won, she is not fought again today.
    if (sparred(f, target) == 1) return reply("cb", 2);
    const bool won = kPlayerCardAttack > rival->cardAttack;
    f["spars"][std::to_string(target)] = won ? 1 : -1;
    Json::Value fight(Json::objectValue);
    fight["mode"] = kSparMode;
    fight["target"] = target;
    fight["win"] = won ? 1 : 0;
    world.feature("battle")["fights"].append(fight);
    ResultFields result;
    result.level = world.player.level;
    result.silver = won ? kSparSilver : 0;
    result.totalSilver = world.player.silver += result.silver;
    result.totalGold = world.player.gold;
    Wire body;
    body.raw(commonWire(sparFight(world, *rival, won), &result, worldEnergy(world), 32, won ? 1 : 0));
    return reply("cb", 0, body);
}

// Petra's request waits until it is accepted; then she is a friend with no energy waiting.
Wire lists(World& world) {
    const Json::Value& f = state(world);
    const int32_t given = f["given"].asBool() ? 1 : 0;
    std::vector<SocialPlayer> friends, requests;
    for (const Friend& p : kFriends)
        if (!deleted(f, p.id))
            friends.push_back(SocialPlayer{
                p.id, p.name, 1, p.level, 7, 800, {}, {sparred(f, p.id), given, f["received"].asBool() ? 0 : 1}});
    if (f["accepted"].asBool())
        friends.push_back(SocialPlayer{kAsker.id, kAsker.name, 0, kAsker.level, 9, 600, {}, {0, given, 0}});
    else
        requests.push_back(SocialPlayer{kAsker.id,
                                        kAsker.name,
                                        0,
                                        kAsker.level,
                                        9,
                                        600,
                                        {},
                                        {kAskedSecondsAgo, f["requestsRead"].asBool() ? 1 : 0}});
    std::vector<SocialPlayer> enemies;
    if (!f["enemyDeleted"].asBool())
        enemies.push_back({kEnemy.id, kEnemy.name, 0, kEnemy.level, 8, 700, {}, {revengesOn(world, kEnemy.id)}});
    const std::vector<SocialPlayer> blocked{{kBlocked.id, kBlocked.name, 0, kBlocked.level, 3, 200, {}, {}}};
    return friendListsWire(friends, enemies, requests, blocked);
}

// The friend-request push: the asker with her fight count.
Wire requestPush() { return Wire().i32(0).i32(kAsker.id).str(kAsker.name).ints({0, kAsker.level, 9, 600, 0, 0}); }

}  // namespace

// A friend's answer in the chat, the origin key and server of the other player's line.
namespace chat {
constexpr const char* kReplier = "Mira";
constexpr int32_t kReplierId = 5101;
constexpr const char* kReplierServer = "North";
// A player of the player's own server, who is no friend yet: her line names the server by
// the short name in its brackets, which the one test server has none of.
constexpr const char* kNeighbour = "Sela";
constexpr int32_t kNeighbourId = 5501;
constexpr const char* kNeighbourLine = "anyone for a spar?";
std::string answerTo(const std::string& name) { return "hello " + name + "!"; }
}  // namespace chat

void addFriendsAnswers(AnswerTable& table) {
    // The first fetch brings Petra's request with it, pushed ("f0") before the lists.
    table.add("fl", [](const GameFrame&, World& world) {
        Json::Value& f = state(world);
        std::vector<Bytes> frames;
        if (!f["pushed"].asBool()) {
            f["pushed"] = true;
            frames.push_back(encodeReply("f0", 0, requestPush()));
        }
        frames.push_back(encodeReply("fl", 0, lists(world)));
        return frames;
    });
    table.add("fs", [](const GameFrame&, World& world) {
        state(world)["requestsRead"] = true;
        return reply("fs", 0);
    });
    table.add("ff", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t mode = in.i32();
        const std::string name = in.str();
        if (!in.ok()) return reply("ff", 1);
        std::vector<SocialPlayer> found;
        for (const Friend& p : kFound)
            if (mode == 0 || name == p.name) found.push_back(SocialPlayer{p.id, p.name, 0, p.level, 9, 0, {}, {0}});
        Json::Value& f = state(world);
        f["searched"] = name;
        f["searches"] = f["searches"].asInt() + 1;
        Wire body;
        writePlayers(body, found, false);
        return reply("ff", 0, body);
    });
    table.add("fc", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t command = in.i32();
        const int32_t id = in.i32();
        if (!in.ok()) return reply("fc", 1);
        Json::Value& f = state(world);
        if (command == kAcceptRequest) {
            if (id != kAsker.id || f["accepted"].asBool()) return reply("fc", 1);
            f["accepted"] = true;
            f["friends"].append(kAsker.name);
            return reply("fc", 0, Wire().emptyList().emptyList());
        }
        if (command == kDeleteFriend) {
            // One of the first friends leaves the list the server keeps.
            for (const Friend& p : kFriends) {
                if (p.id != id || deleted(f, id)) continue;
                f["deleted"].append(id);
                Json::Value names(Json::arrayValue);
                for (const Json::Value& n : f["friends"])
                    if (n.asString() != p.name) names.append(n);
                f["friends"] = names;
                return reply("fc", 0, Wire().emptyList().emptyList());
            }
            return reply("fc", 1);
        }
        if (command == kDeleteEnemy) {
            // The enemy leaves the list the server keeps; she can be deleted once.
            if (id != kEnemy.id || f["enemyDeleted"].asBool()) return reply("fc", 1);
            f["enemyDeleted"] = true;
            f["enemies"] = Json::Value(Json::arrayValue);
            f["enemyIds"] = Json::Value(Json::arrayValue);
            return reply("fc", 0, Wire().emptyList().emptyList());
        }
        Json::Value& asked = f["asked"];
        for (const Json::Value& a : asked)
            if (command == kSendRequest && a.asInt() == id) return reply("fc", 300);
        if (command == kSendRequest) asked.append(id);
        return reply("fc", 0, Wire().emptyList().emptyList());
    });
    table.add("rp", [](const GameFrame&, World& world) {
        Json::Value& f = state(world);
        if (f["given"].asBool()) return reply("rp", 1);
        f["given"] = true;
        return reply("rp", 0);
    });
    table.add("rq", [](const GameFrame&, World& world) {
        Json::Value& f = state(world);
        if (f["received"].asBool()) return reply("rq", 1);
        f["received"] = true;
        // The energy the item answers keep for the player.
        Json::Value& items = world.feature("items");
        const int32_t energy = (items["energy"].isInt() ? items["energy"].asInt() : kStartEnergy) +
                               kEnergyPerGift * static_cast<int32_t>(std::size(kFriends));
        items["energy"] = energy;
        f["energy"] = energy;
        return reply("rq", 0, Wire().i32(energy));
    });
    // The fight answers' "cb" stays for every mode but the spar.
    const Answer fights = table.answers().count("cb") ? table.answers().at("cb") : Answer();
    table.add("cb", [fights](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t mode = in.i32();
        const int32_t target = in.i32();
        if (in.ok() && mode == kSparMode) return spar(world, target);
        return fights ? fights(request, world) : reply("cb", 1);
    });
    // The comment bar's answer stays; a line on a chat channel comes back pushed.
    const Answer comments = table.answers().count("qs") ? table.answers().at("qs") : Answer();
    table.add("qs", [comments](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t channel = in.i32();
        const std::string text = in.str();
        if (channel < 1 || channel > 3) return comments ? comments(request, world) : reply("qs", 0);
        if (!in.ok() || text.empty()) return reply("qs", 400);
        const std::string name = world.player.name.empty() ? "Player" : world.player.name;
        Json::Value& f = world.feature("chat");
        Json::Value line(Json::objectValue);
        line["channel"] = channel;
        line["text"] = text;
        f["sent"].append(line);
        std::vector<Bytes> frames = reply("qs", 0);
        const std::vector<ChatRecord> records = {
            ChatRecord{channel, "T", "T", world.player.userId, name, text},
            ChatRecord{channel, "n1", chat::kReplierServer, chat::kReplierId, chat::kReplier, chat::answerTo(name)},
            ChatRecord{channel, "T", "", chat::kNeighbourId, chat::kNeighbour, chat::kNeighbourLine}};
        frames.push_back(encodeReply("qr", 0, chatPushWire(records)));
        if (channel == 2) frames.push_back(encodeReply("bc", 0, broadcastWire(1, chat::kReplier, kBroadcastGold)));
        return frames;
    });
}

}  // namespace kt::services
