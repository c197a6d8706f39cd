// The formation screen's answers: the squad switched ("hs") or opened ("he"), the love
// rooms' bought positions ("rc"), a position bought ("ra") and a hero seated on a bought
// one ("rb"), and another player's squad ("ct", or "en" by a visit key). The world keeps the bought positions per
// room (feature "formation": rooms -> room -> positions) and the groups opened ("opened"); a seated hero stands in the
// squad answers' cards on slot 101 + position of its group. Rules of our own: every position costs 100 silver; the
// squad of any other player is the rival "Rival" at level 12: two heroes on squad 0, one in its love room, a spear on
// the first hero, a gem and a pet.
#include <json/json.h>

#include <string>

#include "host/services/Answers.h"
#include "host/services/LoginRecord.h"

namespace kt::services {

namespace {

constexpr int32_t kStatusRefused = 1;
constexpr int32_t kStatusTooPoor = 302;
constexpr int32_t kSeatPrice = 100;
constexpr int kRooms = 4;
constexpr int kPositions = 12;
constexpr int32_t kSeatBase = 101;  // a love-room position's slot in the squad

bool isSquadGroup(int32_t g) { return g == 0 || g == 1 || g == 4 || g == 5; }
int roomOf(int32_t group) { return group < 2 ? group : group - 2; }

login::Card rivalCard(int32_t id, int32_t index, int32_t pos) {
    login::Card c;
    c.id = id;
    c.head[0] = index;
    c.head[2] = 20;  // card level
    c.head[12] = pos;
    return c;
}

login::ViewedSquad rivalSquad(int32_t playerId) {
    login::ViewedSquad v;
    v.id = playerId;
    v.level = 12;
    v.name = "Rival";
    v.group = 0;
    v.lists.cards = {rivalCard(8101, 10101, 1), rivalCard(8102, 10101, 2), rivalCard(8103, 10101, 101)};
    login::Item spear;
    spear.id = 8201;
    spear.type = 0;
    spear.index = 40101;
    spear.equip[1] = 1;  // props_pos0: on the first hero
    v.lists.items = {spear};
    v.lists.gems = {{8301, 8201, 0, 43101}};
    login::Pet pet;
    pet.id = 8401;
    pet.index = 901;
    pet.pos[0] = 1;
    v.lists.pets = {pet};
    return v;
}

}  // namespace

// A visit by key ("en": a flag, then "<server key>_<player id>", or the id alone) gives the
// same squad view as "ct". The contest's answers take the keys of its own rows first.
std::vector<Bytes> squadByVisitKey(const GameFrame& request) {
    WireReader in(request.payload);
    in.i32();
    in.i32();
    const std::string key = in.str();
    const std::string tail = key.substr(key.find_last_of('_') == std::string::npos ? 0 : key.find_last_of('_') + 1);
    int32_t playerId = 0;
    for (char ch : tail) {
        if (ch < '0' || ch > '9' || playerId > 99999999) {
            playerId = 0;
            break;
        }
        playerId = playerId * 10 + (ch - '0');
    }
    if (!in.ok() || playerId <= 0) return reply("en", kStatusRefused);
    Wire body;
    body.raw(rivalSquad(playerId).bytes());
    return reply("en", 0, body);
}

void addFormationAnswers(AnswerTable& table) {
    table.add("hs", [](const GameFrame& request, World&) {
        WireReader in(request.payload);
        in.i32();
        const int32_t group = in.i32();
        return reply("hs", in.ok() && isSquadGroup(group) ? 0 : kStatusRefused);
    });
    table.add("he", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t group = in.i32();
        if (!in.ok() || (group != 4 && group != 5)) return reply("he", kStatusRefused);
        world.feature("formation")["opened"].append(group);
        return reply("he", 0, Wire().emptyList().emptyList());  // nothing in it yet: no cards, no items
    });
    table.add("rc", [](const GameFrame&, World& world) {
        const Json::Value& rooms = world.feature("formation")["rooms"];
        Wire body;
        for (int r = 0; r < kRooms; ++r)
            body.list(rooms[std::to_string(r)], [](Wire& e, const Json::Value& p) { e.i32(p.asInt()); });
        return reply("rc", 0, body);
    });
    table.add("ra", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t position = in.i32();
        const int32_t group = in.i32();
        if (!in.ok() || position < 0 || position >= kPositions || !isSquadGroup(group))
            return reply("ra", kStatusRefused);
        Json::Value& bought = world.feature("formation")["rooms"][std::to_string(roomOf(group))];
        for (const Json::Value& p : bought)
            if (p.asInt() == position) return reply("ra", kStatusRefused);
        if (world.player.silver < kSeatPrice) return reply("ra", kStatusTooPoor);
        world.player.silver -= kSeatPrice;
        bought.append(position);
        return reply("ra", 0, Wire().i32(world.player.silver).i32(world.player.gold));
    });
    table.add("rb", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t cardId = in.i32();
        const int32_t position = in.i32();
        const int32_t group = in.i32();
        if (!in.ok() || cardId <= 0 || position < 0 || position >= kPositions || !isSquadGroup(group))
            return reply("rb", kStatusRefused);
        bool bought = false;
        for (const Json::Value& p : world.feature("formation")["rooms"][std::to_string(roomOf(group))])
            bought = bought || p.asInt() == position;
        Json::Value& cards = world.feature("squads")["cards"];
        if (!bought) return reply("rb", kStatusRefused);
        const std::string g = std::to_string(group);
        for (const std::string& id : cards.getMemberNames())
            if (cards[id][g].isInt() && cards[id][g].asInt() == kSeatBase + position) cards[id][g] = 0;
        cards[std::to_string(cardId)][g] = kSeatBase + position;
        return reply("rb", 0);
    });
    table.add("ct", [](const GameFrame& request, World&) {
        WireReader in(request.payload);
        in.i32();
        const int32_t playerId = in.i32();
        if (!in.ok() || playerId <= 0) return reply("ct", kStatusRefused);
        Wire body;
        body.raw(rivalSquad(playerId).wire());
        return reply("ct", 0, body);
    });
}

}  // namespace kt::services
