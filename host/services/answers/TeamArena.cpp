// The team arena and the rankings. The player has no team until "ya" founds one (100
// gold, any name the client lets through); the team then has the player as captain, 3
// free challenges, score 120 and rank 7. "yt" offers two friends and one coalition member;
// "yb" invites a player, who is a member in the next "ym". "yg" offers two opponent
// teams of other servers; "yh" against one is a series of three battles, the first two
// with a record (a win, then a loss), the third without: +12 personal score, +8 team
// score. "yr" lists the two rows of the client's score exchange, "yk" pays a row's goods
// for its price in personal score (the player starts with 400). "ys" keeps the personal
// formations. The captain swaps two places of the batting order ("yn"), removes a member
// ("ye") or disbands the team ("yd"); without a team the player is invited by the Hawks
// ("yj"), joins them ("yp") and may leave them ("yf"). The rankings: 12 fame rows with the player 4th, 3 looting rows
// without him, and 11 teams (the player's own team 11th once it stands).
#include <string>
#include <utility>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/BattleRecord.h"
#include "host/services/TeamArenaReplies.h"

namespace kt::services {

namespace {

// Exactly this much gold is enough, as "ya" refuses only when the player holds less.
constexpr int32_t kCreateCost = 100;
constexpr int32_t kStartScore = 400;
constexpr int32_t kTeamRank = 7;
constexpr int32_t kTeamScore = 120;
constexpr int32_t kFreeChallenges = 3;
// The captain counts towards this limit but is not in the stored "members" list, so "yc" and "yb"
// add one before comparing. Two stored members make 2 + 1 = 3, and the team is full.
constexpr int32_t kMaxMembers = 3;
constexpr int32_t kUserAdd = 12;
constexpr int32_t kTeamAdd = 8;
constexpr int32_t kExchangeTime = 1000;
constexpr const char* kOwnServer = "";

struct ShopRow {
    int32_t index, count, cost;
};
// The row number is the position in this table. It is what "yk" takes from the client and what
// indexes "lasttime", so reordering or shortening the table changes which saved time belongs to
// which row.
const ShopRow kShop[] = {{96001, 2, 100}, {96002, 1, 300}};

// The team of this server that invites the player once its own team is disbanded.
constexpr int32_t kInviterTeam = 7301;
constexpr const char* kInviterName = "Hawks";
// The captain's id is the same number as the team's id, so 7301 stands for both in the replies.
const arena::Member kInviterCaptain = {kInviterTeam, "Hawk", 33, {10101}, {10101}};

// "yb" can invite from both lists by way of candidate(), while the search by name in "yc" looks
// through the friends alone.
const arena::Candidate kFriends[] = {{5101, "Cedar", 21}, {5102, "Dune", 19}};
const arena::Candidate kCoalition[] = {{5201, "Elm", 18}};
const arena::Opponent kOpponents[] = {{"s2", "North", 7001, "Wolves", 300, 3}, {"s3", "South", 7002, "Bears", 200, 5}};

// Returns a reference into the world's own data, so what a handler writes through it is kept. The
// starting values are put in once, with "personal" as the mark that this was done; that key must
// therefore stay in place. Keys not seeded here, such as "joined", "invited", "order" and "name",
// read as false, empty or zero until a handler sets them.
Json::Value& state(World& world) {
    Json::Value& s = world.feature("teamarena");
    if (!s.isMember("personal")) {
        s["personal"] = kStartScore;
        s["hasTeam"] = false;
        s["members"] = Json::Value(Json::arrayValue);
        s["free"] = kFreeChallenges;
        s["score"] = kTeamScore;
        s["attack"] = 0;
        s["defence"] = 0;
        s["lasttime"] = Json::Value(Json::arrayValue);
        // One zero for each shop row, so that "yr" finds a time for a row that was never bought.
        for (size_t i = 0; i < std::size(kShop); ++i) s["lasttime"].append(0);
        s["rank"] = kTeamRank;
    }
    return s;
}

// Builds the roster anew at each call: first the player and the stored members in the order they
// were invited, then that list sorted by the saved "order". The player is added here and never
// stored, so "ye" cannot remove them. With no saved order the result is the player followed by the
// members.
std::vector<arena::Member> members(const World& world, const Json::Value& s) {
    std::vector<arena::Member> out;
    out.push_back({world.player.userId,
                   world.player.name.empty() ? "Player" : world.player.name,
                   world.player.level,
                   {0, 10101},
                   {10101}});
    for (const Json::Value& m : s["members"])
        out.push_back({m["id"].asInt(), m["name"].asString(), m["level"].asInt(), {10102}, {10103}});
    // The batting order the captain set: the ids in their places, the rest after them.
    std::vector<arena::Member> ordered;
    // A saved id that matches no present member is passed over, so "order" may hold removed
    // players without harm. With the order 5102, 5101, player and 5101 removed, the result is
    // 5102, player. If 5101 is invited back before the next swap, it returns to its old place.
    for (const Json::Value& id : s["order"])
        for (const arena::Member& m : out)
            if (m.id == id.asInt()) ordered.push_back(m);
    // Whoever the saved order does not name goes to the end, so a member invited after a swap
    // still appears in the roster.
    for (const arena::Member& m : out) {
        bool placed = false;
        for (const arena::Member& o : ordered) placed = placed || o.id == m.id;
        if (!placed) ordered.push_back(m);
    }
    return ordered;
}

// The roster's names in order, kept for the walk's checks.
void keepRoster(const World& world, Json::Value& s) {
    // Starts from an empty list each time, so a roster of a disbanded team does not linger and
    // repeated calls do not add names twice.
    s["roster"] = Json::Value(Json::arrayValue);
    if (!s["hasTeam"].asBool()) return;
    // members() returns its own copy, so appending to "roster" while looping does not disturb the
    // list being read.
    for (const arena::Member& m : members(world, s)) s["roster"].append(m.name);
}

// The team the player joined by an invitation: its captain, then the player.
arena::Team joinedTeam(const World& world, const Json::Value& s) {
    arena::Team t;
    t.id = kInviterTeam;
    t.name = kInviterName;
    // The score and rank here are fixed (120 and 8), apart from the stored "score" that the
    // player's own team gains by. Personal score and free challenges belong to the player and are
    // carried over as they stand.
    t.rank = kTeamRank + 1;
    t.personalScore = s["personal"].asInt();
    t.freeTimes = s["free"].asInt();
    t.score = kTeamScore;
    t.members = {kInviterCaptain,
                 {world.player.userId,
                  world.player.name.empty() ? "Player" : world.player.name,
                  world.player.level,
                  {10101},
                  {10101}}};
    return t;
}

void keepJoinedRoster(Json::Value& s, const arena::Team& t) {
    s["roster"] = Json::Value(Json::arrayValue);
    for (const arena::Member& m : t.members) s["roster"].append(m.name);
}

arena::Team team(const World& world, const Json::Value& s) {
    arena::Team t;
    // The player's own team goes by the player's user id. "ym" compares the asked team id with it,
    // and "yi" writes the same id in the ranking, so the three must agree.
    t.id = world.player.userId;
    t.name = s["name"].asString();
    t.rank = kTeamRank;
    t.personalScore = s["personal"].asInt();
    t.freeTimes = s["free"].asInt();
    t.score = s["score"].asInt();
    t.members = members(world, s);
    return t;
}

// The pointer leads into the fixed tables above and stays valid for the whole run; null means the
// id is in neither list.
const arena::Candidate* candidate(int32_t id) {
    for (const auto& c : kFriends)
        if (c.id == id) return &c;
    for (const auto& c : kCoalition)
        if (c.id == id) return &c;
    return nullptr;
}

// One battle of the series: the player's member against the opponent's.
Wire seriesBattle(const World& world, const std::string& opponent, bool won) {
    // Both sides are given the player's level, as the opponent's invented members have none at
    // this point.
    BattleRecordSpec r = quietBattle(2);
    r.attackName = world.player.name.empty() ? "Player" : world.player.name;
    r.attackLevel = world.player.level;
    r.defendName = opponent;
    r.defendLevel = world.player.level;
    // A win leaves the results as quietBattle() made them; a loss writes its own result over that
    // of each phase, so the phases all agree on the outcome.
    if (!won) {
        for (BattlePhase& p : r.phases) p.result = {0, 1};
    }
    return recordWire(r);
}

}  // namespace

void addTeamArenaAnswers(AnswerTable& table) {
    table.add("yo", [](const GameFrame&, World& world) {
        Json::Value& s = state(world);
        // Membership in the inviting team is looked at first, because "hasTeam" speaks only of a
        // team the player founded. A player with neither gets status 100 and no body.
        if (s["joined"].asBool()) return reply("yo", 0, Wire().raw(arena::teamWire(joinedTeam(world, s))));
        if (!s["hasTeam"].asBool()) return reply("yo", 100);
        return reply("yo", 0, Wire().raw(arena::teamWire(team(world, s))));
    });
    table.add("ya", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const std::string name = in.str();
        Json::Value& s = state(world);
        // The refusals all come before the gold is taken, so a refused founding changes neither
        // the purse nor the team. With 150 gold a founding leaves 50, and that remainder is what
        // the reply carries.
        if (!in.ok() || name.empty()) return reply("ya", 1);
        if (s["hasTeam"].asBool()) return reply("ya", 101);
        if (world.player.gold < kCreateCost) return reply("ya", 1);
        world.player.gold -= kCreateCost;
        s["hasTeam"] = true;
        s["name"] = name;
        return reply("ya", 0, Wire().i32(world.player.gold));
    });
    // The captain's management: two places swapped ("yn"), a member removed ("ye"), the team
    // disbanded ("yd").
    table.add("yn", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t from = in.i32();
        const int32_t to = in.i32();
        Json::Value& s = state(world);
        std::vector<arena::Member> order = members(world, s);
        const auto n = static_cast<int32_t>(order.size());
        // Both places count from zero within the current roster, the captain included. Negative
        // values have to be refused here, since the casts to size_t below would turn them into
        // huge indexes.
        if (!in.ok() || !s["hasTeam"].asBool() || from < 0 || to < 0 || from >= n || to >= n) return reply("yn", 1);
        std::swap(order[static_cast<size_t>(from)], order[static_cast<size_t>(to)]);
        // The whole order is saved, not just the pair, so ids of removed members drop out at this
        // point. Swapping places 0 and 2 of player, 5101, 5102 saves 5102, 5101, player.
        s["order"] = Json::Value(Json::arrayValue);
        for (const arena::Member& m : order) s["order"].append(m.id);
        // Must follow the saving of "order", which members() reads to put the names in their
        // places.
        keepRoster(world, s);
        return reply("yn", 0);
    });
    table.add("ye", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        Json::Value& s = state(world);
        // The members to keep are copied to a new list, and an unchanged size shows that nobody
        // had the id. An unknown id and the player's own id are thus both refused, and the stored
        // list is replaced only on success.
        Json::Value left(Json::arrayValue);
        for (const Json::Value& m : s["members"])
            if (m["id"].asInt() != id) left.append(m);
        if (!in.ok() || left.size() == s["members"].size()) return reply("ye", 1);
        s["members"] = left;
        keepRoster(world, s);
        return reply("ye", 0);
    });
    table.add("yd", [](const GameFrame&, World& world) {
        Json::Value& s = state(world);
        if (!s["hasTeam"].asBool()) return reply("yd", 1);
        s["hasTeam"] = false;
        // Members and order are cleared together, so a team founded later starts with the captain
        // alone and no old places.
        s["members"] = Json::Value(Json::arrayValue);
        s["order"] = Json::Value(Json::arrayValue);
        // This is the one place where an invitation arises; without a disbanded team "yj" answers
        // with an empty list and "yp" refuses.
        s["invited"] = true;
        keepRoster(world, s);
        return reply("yd", 0);
    });
    // The player without a team is invited by the Hawks ("yj"); the invitation taken ("yp")
    // makes the player their member, and a member may leave ("yf").
    table.add("yj", [](const GameFrame&, World& world) {
        Json::Value& s = state(world);
        Wire w;
        if (!s["invited"].asBool()) return reply("yj", 0, w.emptyList());
        const std::vector<int32_t> inviters = {kInviterTeam};
        return reply("yj", 0,
                     w.list(inviters, [](Wire& e, int32_t team) { e.passedOver(0).i32(team).str(kInviterName); }));
    });
    table.add("yp", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t teamId = in.i32();
        Json::Value& s = state(world);
        if (!in.ok() || !s["invited"].asBool() || teamId != kInviterTeam || s["hasTeam"].asBool())
            return reply("yp", 100);
        // The invitation is used up on joining. After leaving by "yf" the player is not invited
        // again until another team of their own has been disbanded.
        s["invited"] = false;
        s["joined"] = true;
        return reply("yp", 0);
    });
    table.add("yf", [](const GameFrame&, World& world) {
        Json::Value& s = state(world);
        if (!s["joined"].asBool()) return reply("yf", 1);
        s["joined"] = false;
        s["roster"] = Json::Value(Json::arrayValue);
        return reply("yf", 0);
    });
    table.add("yt", [](const GameFrame&, World& world) {
        // What the walk checks the invitation screen by.
        Json::Value& listed = state(world)["candidates"];
        // Replaced rather than extended, so opening the screen again does not double the names.
        // Only the friends are kept here, though the reply carries the coalition member too.
        listed = Json::Value(Json::arrayValue);
        for (const auto& c : kFriends) listed.append(c.name);
        return reply("yt", 0,
                     Wire().raw(arena::candidateListsWire({std::begin(kFriends), std::end(kFriends)},
                                                          {std::begin(kCoalition), std::end(kCoalition)})));
    });
    table.add("yc", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const std::string name = in.str();
        if (!in.ok()) return reply("yc", 1);
        // The same limit as in "yb", so a full team is told so at the search, before a name is
        // picked.
        if (state(world)["members"].size() + 1 >= kMaxMembers) return reply("yc", 100);
        std::vector<arena::Candidate> found;
        // An empty name lists all the friends; otherwise the whole name must match exactly, and no
        // match gives an empty list with status 0.
        for (const auto& c : kFriends)
            if (name.empty() || c.name == name) found.push_back(c);
        return reply("yc", 0, Wire().raw(arena::candidatesWire(found)));
    });
    table.add("yb", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        Json::Value& s = state(world);
        // A request cut short gives null as well, so it is refused together with an id that is on
        // neither list.
        const arena::Candidate* c = in.ok() ? candidate(id) : nullptr;
        if (!c || !s["hasTeam"].asBool() || s["members"].size() + 1 >= kMaxMembers) return reply("yb", 100);
        // Ids must stay unique among the members: "ye" removes every entry with the given id, and
        // members() would place a doubled one more than once.
        for (const Json::Value& m : s["members"])
            if (m["id"].asInt() == id) return reply("yb", 100);
        // The invited player accepts at once.
        Json::Value m(Json::objectValue);
        m["id"] = c->id;
        m["name"] = c->name;
        m["level"] = c->level;
        s["members"].append(m);
        return reply("yb", 0);
    });
    table.add("ym", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t teamId = in.i32();
        const std::string server = in.str();
        if (!in.ok()) return reply("ym", 1);
        Json::Value& s = state(world);
        // The cases run from the most particular to the most general: the joined team, the
        // player's own, the two opponents, then any other id. The Hawks' id asked for by a player
        // who has not joined them falls through to the last case.
        if (teamId == kInviterTeam && s["joined"].asBool()) {
            const arena::Team t = joinedTeam(world, s);
            keepJoinedRoster(s, t);
            return reply("ym", 0, Wire().raw(arena::membersWire(t.members)));
        }
        if (teamId == world.player.userId && s["hasTeam"].asBool()) {
            keepRoster(world, s);
            return reply("ym", 0, Wire().raw(arena::membersWire(members(world, s))));
        }
        for (const auto& o : kOpponents) {
            if (o.teamId == teamId) {
                s["visitedServer"] = server;
                s["visited"] = Json::Value(Json::arrayValue);
                s["visited"].append(o.teamName + " One");
                s["visited"].append(o.teamName + " Two");
                // Member ids are derived from the team's: team 7001 gives 70011 and 70012, so the
                // two opponent teams do not share ids.
                return reply(
                    "ym", 0,
                    Wire().raw(arena::membersWire({{teamId * 10 + 1, o.teamName + " One", 30, {10101}, {10102}},
                                                   {teamId * 10 + 2, o.teamName + " Two", 28, {10102}, {}}})));
            }
        }
        // A team of the ranking.
        s["visited"] = Json::Value(Json::arrayValue);
        s["visited"].append("Captain");
        return reply("ym", 0, Wire().raw(arena::membersWire({{teamId * 10 + 1, "Captain", 35, {10101}, {10101}}})));
    });
    table.add("yg", [](const GameFrame&, World& world) {
        Json::Value& s = state(world);
        s["opponents"] = Json::Value(Json::arrayValue);
        for (const auto& o : kOpponents) {
            Json::Value row(Json::objectValue);
            row["zone"] = o.zone;
            row["team"] = o.teamName;
            s["opponents"].append(row);
        }
        // Free challenges and score are read from the state, so after one free series this list
        // shows 2 challenges left and score 128.
        return reply("yg", 0,
                     Wire().raw(arena::opponentsWire(s["free"].asInt(), s["score"].asInt(), kTeamRank, 0,
                                                     {std::begin(kOpponents), std::end(kOpponents)})));
    });
    table.add("yh", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t teamId = in.i32();
        const int32_t paid = in.i32();
        const std::string server = in.str();
        // Read and dropped: the fields lie one after another, and the team name can be reached
        // only by reading past this one.
        in.str();
        const std::string teamName = in.str();
        Json::Value& s = state(world);
        if (!in.ok() || !s["hasTeam"].asBool()) return reply("yh", 100);
        // Only an unpaid challenge needs and uses up a free one. The check stands before any
        // change, so a refusal with status 300 leaves the scores as they were.
        if (paid == 0 && s["free"].asInt() < 1) return reply("yh", 300);
        if (paid == 0) s["free"] = s["free"].asInt() - 1;
        (void)teamId;
        s["challengedServer"] = server;
        s["personal"] = s["personal"].asInt() + kUserAdd;
        s["score"] = s["score"].asInt() + kTeamAdd;
        Wire body;
        // Each gain is followed by the new total, so the additions above must come first. The
        // first series from the starting values sends 12, 412, 8, 128.
        body.ints({kUserAdd, s["personal"].asInt(), kTeamAdd, s["score"].asInt()});
        // Each battle: its kind (2 fought, with its record; 1 decided without a fight), won.
        struct Battle {
            // The kind decides the layout: a record follows the flag for 2 and above, and nothing
            // follows for 1. That is why the third battle needs no opponent's name.
            int32_t kind;
            bool won;
            std::string opponent;
        };
        const std::vector<Battle> battles = {
            {2, true, teamName + " One"}, {2, false, teamName + " Two"}, {1, true, ""}};
        body.list(battles, [&](Wire& e, const Battle& b) {
            e.ints({b.kind}).flag(b.won);
            if (b.kind >= 2) e.raw(seriesBattle(world, b.opponent, b.won));
        });
        // Three battles, the first two with a record.
        s["battles"] = 3;
        s["playable"] = 2;
        return reply("yh", 0, body);
    });
    table.add("yr", [](const GameFrame&, World& world) {
        Json::Value& s = state(world);
        std::vector<arena::ExchangeRow> rows;
        // The cast picks one of the index operators of Json::Value; a plain size_t would fit
        // several equally well and not compile.
        for (size_t i = 0; i < std::size(kShop); ++i)
            rows.push_back({kShop[i].index, kShop[i].count, kShop[i].cost, s["lasttime"][static_cast<int>(i)].asInt()});
        return reply("yr", 0, Wire().raw(arena::exchangeRowsWire(rows)));
    });
    table.add("yk", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t row = in.i32();
        Json::Value& s = state(world);
        // The row comes from the client and indexes both the shop table and "lasttime", so it is
        // held to 0 or 1 here before either is touched.
        if (!in.ok() || row < 0 || row >= static_cast<int32_t>(std::size(kShop))) return reply("yk", 1);
        const ShopRow& r = kShop[row];
        // A score equal to the price is enough. From the starting 400, row 0 leaves 300, which
        // just pays for row 1 and leaves 0.
        if (s["personal"].asInt() < r.cost) return reply("yk", 100);
        s["personal"] = s["personal"].asInt() - r.cost;
        s["lasttime"][row] = kExchangeTime;
        s["exchanged"] = r.count;
        s["exchangedIndex"] = r.index;
        return reply("yk", 0,
                     Wire().raw(arena::exchangeWire(world.player.silver, world.player.gold, {{r.index, r.count}},
                                                    96100 + row, kExchangeTime)));
    });
    table.add("ys", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t block = in.i32();
        const int32_t group = in.i32();
        Json::Value& s = state(world);
        if (!in.ok() || (block != 0 && block != 1)) return reply("ys", 1);
        // Block 0 sets the attack formation and block 1 the defence. The other one keeps its
        // value, and the reply carries both.
        s[block == 0 ? "attack" : "defence"] = group;
        // The counter is not seeded in state(); a missing value reads as 0, so the first change
        // makes it 1.
        s["formationsSet"] = s["formationsSet"].asInt() + 1;
        return reply("ys", 0, Wire().i32(s["attack"].asInt()).i32(s["defence"].asInt()));
    });
    table.add("sr", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t type = in.i32();
        if (!in.ok()) return reply("sr", 1);
        std::vector<arena::PlayerRow> rows;
        // Type 0 is the fame ranking and any other number the looting one. The same test is passed
        // on to the writer below, so the rows and their layout stay matched.
        if (type == 0) {
            for (int i = 1; i <= 12; ++i) {
                if (i == 4) {
                    rows.push_back({world.player.userId, world.player.name.empty() ? "Player" : world.player.name, 0,
                                    world.player.level});
                } else {
                    // The place is the position in the list, so the player's row takes the slot of
                    // i = 4 and the neighbours keep their numbers: level 37 for the third row, 35
                    // for the fifth.
                    rows.push_back({9400 + i, "Fame " + std::to_string(i), 0, 40 - i});
                }
            }
        } else {
            for (int i = 1; i <= 3; ++i)
                rows.push_back({9500 + i, "Looter " + std::to_string(i), 0, 30, 9000 - 1000 * i});
        }
        return reply("sr", 0, Wire().raw(arena::playerRankingWire(rows, type != 0)));
    });
    table.add("yi", [](const GameFrame&, World& world) {
        Json::Value& s = state(world);
        std::vector<arena::TeamRow> rows;
        for (int i = 1; i <= 10; ++i)
            rows.push_back({"s2", "North", 7100 + i, "Team " + std::to_string(i), 1000 - 50 * i});
        int own = 0;
        if (s["hasTeam"].asBool()) {
            rows.push_back({kOwnServer, "Home", world.player.userId, s["name"].asString(), s["score"].asInt()});
            // Read after the row is added, so the place counts from one: 11 with a team. It stays
            // 0 when the player has none of their own.
            own = static_cast<int>(rows.size());
        }
        s["teamRows"] = static_cast<int>(rows.size());
        s["teamPlace"] = own;
        return reply("yi", 0, Wire().raw(arena::teamRankingWire(rows, own)));
    });
}

}  // namespace kt::services
