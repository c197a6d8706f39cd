// The country war over seven nations: 900003 is held by the player's coalition once it is
// founded (900006 stays free), 900005 is its ally, 900004 is under attack and 900002 in
// its defence period; the war starts in its national phase (30 minutes). A master or vice
// master declares war for 200 coalition resources ("5c"), attacks the six strongholds
// ("5d", "5e": a win but on stronghold 1 the first time) and takes the nation with four.
// Giving up the national attack ("5h") ends the national phase; the normal phase then runs
// two minutes, in which the coalitions attacking a nation are named ("5b") and an attack is
// joined on another nation's side ("5s") and fought over its five positions ("5t") alike.
// The own nation has defenders ("5f" lists every member, "5g", "5p", "5q", "5r"), resources
// to collect every hour ("5j"), watchers ("5k") and alliances ("5l", "5m", "5n", "5o";
// 900007 proposes one).
#include <algorithm>
#include <string>
#include <vector>

#include "host/services/Answers.h"
#include "host/services/BattleRecord.h"
#include "host/services/answers/CoalitionWorld.h"

namespace kt::services {

namespace {

using namespace coalition;

constexpr int kDeclarationCost = 200;
// The nation falls once more than half its places are held, and fight() works that out from the
// count it is given: 6 / 2 + 1 = 4 strongholds here, 5 / 2 + 1 = 3 positions in the normal phase.
constexpr int kStrongholds = 6;
constexpr int kPositions = 5;
constexpr int kCollected = 300;
// Seconds. "5j" uses it both for the next collection time and for the countdown it sends back.
constexpr int kCollectEvery = 3600;
// The nation settle() hands to the player's coalition. war() must seed it without a holder, since
// settle() only fills it while its coalition is 0.
constexpr int kOwnNation = 900003;
// Nation ids run without gaps from here, because nationOf() turns an id into an array index by
// subtracting this: 900003 is index 2.
constexpr int kFirstNation = 900001;
// Must equal the number of rows war() appends: it bounds the ids nationOf() accepts and is the row
// count "5a" writes ahead of the nations.
constexpr int kNationCount = 7;
// "5s" and "5t" compare the phase with a literal 1, so a change of this value has to be made there
// as well.
constexpr int kNationalPhase = 1;
constexpr int kNormalPhase = 2;
constexpr int kNormalPhaseSeconds = 120;

// Builds one nation row. A coalition of 0 with empty server and name means the nation is free. The
// defence argument is a duration in seconds, stored as the moment it ends, so the row stays right
// as the clock moves; 0 stands for no defence period.
Json::Value nation(int id, const std::string& server, int coalition, const std::string& name, int atk = 0,
                   int defence = 0, int ally = 0) {
    Json::Value n(Json::objectValue);
    n["id"] = id;
    n["server"] = server;
    n["coalition"] = coalition;
    n["name"] = name;
    n["atk"] = atk;
    n["defenceEnds"] = defence > 0 ? now() + defence : 0;
    n["ally"] = ally;
    return n;
}

// The country-war state, seeded on first use, with "nations" serving as the mark that seeding is
// done. "attacks" and "settled" are not seeded: startAttack() creates the first and settle() the
// second, so readers must cope with their absence.
Json::Value& war(World& world) {
    Json::Value& w = world.feature("countrywar");
    if (w.isMember("nations")) return w;
    Json::Value nations(Json::arrayValue);
    // The rows must stay in id order for nationOf() to find them by index. Each holder repeats the
    // id, server and name of a coalition that state() lists: 302 is its second row, "Bears" on
    // "s2".
    nations.append(nation(900001, "s2", 302, "Bears"));
    nations.append(nation(900002, "s3", 304, "Stags", 0, 120));
    nations.append(nation(900003, "", 0, ""));
    nations.append(nation(900004, "s2", 306, "Owls", 1));
    nations.append(nation(900005, kOwnServer, 307, "Lynx", 0, 0, 1));
    nations.append(nation(900006, "", 0, ""));
    nations.append(nation(900007, "s2", 310, "Otters"));
    w["nations"] = nations;
    w["target"] = 0;
    w["phase"] = kNationalPhase;
    w["phaseEnds"] = now() + 1800;
    // A time already past, so the first collection by "5j" need not wait.
    w["collectAt"] = 0;
    w["proposals"] = Json::Value(Json::arrayValue);
    // The two defender lists are kept apart: "5g" fills this one and "5f" shows it, while "5r" and
    // "5p" do the same for the normal phase's list.
    w["defenders"] = Json::Value(Json::arrayValue);
    w["normalDefenders"] = Json::Value(Json::arrayValue);
    return w;
}

// Returns null for an id outside 900001 to 900007, so handlers can pass on an id straight from the
// request and check the reader afterwards. The pointer leads into the stored state: writing
// through it changes the nation itself.
Json::Value* nationOf(World& world, int id) {
    if (id < kFirstNation || id >= kFirstNation + kNationCount) return nullptr;
    return &war(world)["nations"][id - kFirstNation];
}

// The own coalition takes the free nation 900003 once it exists, and 900007 proposes an
// alliance to it.
void settle(World& world) {
    Json::Value& w = war(world);
    Json::Value* c = own(world);
    Json::Value& held = w["nations"][kOwnNation - kFirstNation];
    // The "settled" mark makes this a one-time gift. Without it, a coalition that gave up 900003
    // with "5i", or moved on to another nation, would get it back at the next "5a" or "5m".
    if (c && held["coalition"].asInt() == 0 && !w.isMember("settled")) {
        held["server"] = kOwnServer;
        held["coalition"] = (*c)["id"];
        held["name"] = (*c)["name"];
        Json::Value p(Json::objectValue);
        // Kept as text, since "5m" sends it as a string and "5n" compares it with the request's id
        // turned into text.
        p["id"] = "900007";
        p["date"] = std::to_string(static_cast<int64_t>(now()) * 1000);
        w["proposals"].append(p);
        w["settled"] = true;
    }
}

// The nation the player's coalition holds, 0 for none.
int ownNation(World& world) {
    Json::Value* c = own(world);
    if (!c) return 0;
    for (const Json::Value& n : war(world)["nations"]) {
        // Server and id must both match: another coalition, such as 307 in 900005, sits on the
        // same server. Free nations have an empty server and never match.
        if (n["server"].asString() == kOwnServer && n["coalition"].asInt() == (*c)["id"].asInt())
            return n["id"].asInt();
    }
    return 0;
}

// Seconds until a stored end time, never below 0: at 1000, an end of 1120 gives 120, while an end
// of 0 or one already past gives 0.
int left(int endsAt) { return std::max(endsAt - now(), 0); }

// Writes a JSON array of numbers as a list and returns the same Wire, so that a caller can go on
// chaining after it.
Wire& ints(Wire& w, const Json::Value& list) {
    return w.list(list, [](Wire& e, const Json::Value& v) { e.i32(v.asInt()); });
}

// The attack on a nation: its places held and whether its first loss came; null when none.
Json::Value* attackOn(World& world, int nation) {
    Json::Value& attacks = war(world)["attacks"];
    const std::string key = std::to_string(nation);
    // "attacks" is null until the first attack starts, hence the test before the key is looked up.
    // Looking up an unknown key adds a null entry to the object, so the entry too must be tested
    // for being an object; its mere presence does not mean an attack.
    return attacks.isObject() && attacks[key].isObject() ? &attacks[key] : nullptr;
}

// Creates the attack record, or resets an existing one for the same nation: places held, the first
// loss and the 900-second end all start afresh. "5s" therefore looks for a running attack before
// it calls this.
Json::Value& startAttack(World& world, int nation) {
    Json::Value& a = war(world)["attacks"][std::to_string(nation)];
    a["nation"] = nation;
    a["held"] = Json::Value(Json::arrayValue);
    a["lost"] = 0;
    a["ends"] = now() + 900;
    return a;
}

// The record of a one-phase fight between the player and the named defender. It changes no state;
// fight() decides who won and puts that flag in front of the record.
Wire fightRecord(World& world, const std::string& defender) {
    BattleRecordSpec r = quietBattle(1);
    r.attackName = world.player.name.empty() ? "Player" : world.player.name;
    r.defendName = defender;
    return recordWire(r);
}

// One attack on a place: lost on place 1 the first time, else won; the nation falls with
// more than half its places. Returns the "5e"/"5t" body.
Wire fight(World& world, Json::Value& a, int place, int places) {
    Wire body;
    // Places count from 0, so place 1 is the one shown as "Guard2". Its first attack sets "lost",
    // which makes the next attack on it a win. The mark belongs to the attack record, so a new
    // attack on the nation starts with that loss again.
    const bool won = place != 1 || a["lost"].asInt() > 0;
    if (!won) {
        // A lost fight answers with the flag and the record alone; the two numbers that follow a
        // win are not written, and the place is not added to those held.
        a["lost"] = 1;
        return body.flag(false).raw(fightRecord(world, "Guard" + std::to_string(place + 1)));
    }
    // The callers have already refused a place that is held. A repeat added here would count twice
    // towards taking the nation.
    a["held"].append(place);
    Json::Value& s = state(world);
    s["personalRes"] = s["personalRes"].asInt() + 20;
    // Taken as a plain number now, because the record it comes from may be removed below.
    const int held = static_cast<int>(a["held"].size());
    body.flag(true).raw(fightRecord(world, "Guard" + std::to_string(place + 1))).ints({s["personalRes"].asInt(), held});
    if (held >= places / 2 + 1) {
        // Taken: the nation changes hands, the one held before goes free.
        const int taken = a["nation"].asInt();
        // The old nation is freed before the new one is written, since a coalition holds one at a
        // time and ownNation() returns the first match. Were the order turned round, it could find
        // the new nation and free that instead.
        if (const int before = ownNation(world); before != 0) *nationOf(world, before) = nation(before, "", 0, "");
        Json::Value* c = own(world);
        *nationOf(world, taken) = nation(taken, kOwnServer, (*c)["id"].asInt(), (*c)["name"].asString());
        // A nation taken through "5t" need not be the one war was declared on. Only when it is
        // does the declaration end, which lets "5c" accept a new one.
        if (war(world)["target"].asInt() == taken) war(world)["target"] = 0;
        // This destroys the record that the parameter a refers to, so it comes last: neither this
        // method nor its callers may touch a after it.
        war(world)["attacks"].removeMember(std::to_string(taken));
    }
    return body;
}

// Every member of the own coalition with the position it defends (-1 for none).
Wire defenders(World& world) {
    // The caller must have checked that the coalition exists, as the pointer is used without a
    // test.
    Json::Value* c = own(world);
    const Json::Value& list = war(world)["defenders"];
    Wire body;
    body.list((*c)["members"], [&list](Wire& e, const Json::Value& m) {
        // "5g" keeps at most one row for a member, so at most one position is found here.
        int pos = -1;
        for (const Json::Value& d : list) {
            if (d["id"].asInt() == m["id"].asInt()) pos = d["pos"].asInt();
        }
        e.passedOver(0).i32(m["id"].asInt()).str(m["name"].asString()).i32(m["level"].asInt());
        ints(e, m["heros"]).ints({m["duty"].asInt(), pos});
    });
    return body;
}

Wire normalDefenders(World& world) {
    Json::Value* c = own(world);
    const Json::Value& list = war(world)["normalDefenders"];
    Wire body;
    const int nation = ownNation(world);
    body.list(list, [c, nation](Wire& e, const Json::Value& d) {
        // A defender is stored by id only, and name and level are looked up at each answer. An id
        // that is no longer among the members gives an empty name and level 0 instead of a null
        // access.
        const Json::Value* m = memberOf(*c, d["id"].asInt());
        e.passedOver(0).ints({d["pos"].asInt(), nation}).str(kOwnServer);
        e.i32(d["id"].asInt()).str(m ? (*m)["name"].asString() : "").i32(m ? (*m)["level"].asInt() : 0);
    });
    return body;
}

// Who may act: an officer of a coalition.
bool mayAct(World& world) { return own(world) && isOfficer(world); }

}  // namespace

void addCountryWarAnswers(AnswerTable& table) {
    table.add("5a", [](const GameFrame&, World& world) {
        if (!own(world)) return reply("5a", 509);
        // Has to run before the nations are written, so that the first map after founding already
        // shows 900003 as held.
        settle(world);
        Json::Value& w = war(world);
        Wire body;
        body.i32(kNationCount);
        for (const Json::Value& n : w["nations"]) {
            body.passedOver(0)
                .str(std::to_string(n["id"].asInt()))
                .str(n["server"].asString())
                .i32(n["coalition"].asInt());
            body.str(n["name"].asString()).ints({n["atk"].asInt(), left(n["defenceEnds"].asInt()), n["ally"].asInt()});
        }
        const int target = w["target"].asInt();
        // The target goes out as text, with an empty string for no declared war, while the state
        // keeps it as a number with 0 for none.
        body.str(target != 0 ? std::to_string(target) : "");
        // The ints between the countdowns are passed over by the map's reader.
        body.i32(left(w["collectAt"].asInt())).passedOver(0).ints({3, 900}).passedOver(0);
        body.ints({w["phase"].asInt(), left(w["phaseEnds"].asInt())});
        return reply("5a", 0, body);
    });
    table.add("5b", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        Json::Value* n = nationOf(world, in.i32());
        if (!in.ok() || !n) return reply("5b", 1);
        Wire body;
        body.str((*n)["server"].asString()).i32((*n)["coalition"].asInt()).str((*n)["name"].asString());
        // A free nation shows 0 for both figures.
        body.ints({(*n)["coalition"].asInt() != 0 ? 5000 : 0, (*n)["coalition"].asInt() != 0 ? 1000 : 0});
        // The coalitions engaged with the nation in the normal phase: the own one when it
        // attacks it, and an attacker of the nation under attack.
        std::vector<std::pair<std::string, int>> engaged;
        Json::Value* c = own(world);
        const bool normal = war(world)["phase"].asInt() != kNationalPhase;
        // In the national phase the list stays empty, even for a nation under attack. Afterwards
        // 900004, the one row seeded with an attack, names coalition 304 of "s3", and the player's
        // own target adds the own coalition in front of it.
        if (normal && c && war(world)["target"].asInt() == (*n)["id"].asInt())
            engaged.emplace_back(kOwnServer, (*c)["id"].asInt());
        if (normal && (*n)["atk"].asInt() != 0) engaged.emplace_back("s3", 304);
        body.list(engaged,
                  [](Wire& e, const std::pair<std::string, int>& c) { e.passedOver(0).str(c.first).i32(c.second); });
        return reply("5b", 0, body);
    });
    table.add("5c", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        Json::Value* n = nationOf(world, id);
        if (!in.ok() || !mayAct(world)) return reply("5c", 501);
        Json::Value& w = war(world);
        Json::Value* c = own(world);
        if (!n) return reply("5c", 503);
        // One declared war at a time: the target must first be cleared, by taking the nation or by
        // giving up with "5h". Every refusal comes before the payment, so a refused declaration
        // costs nothing.
        if (w["target"].asInt() != 0) return reply("5c", 508);
        if (id == ownNation(world)) return reply("5c", 503);
        if ((*n)["ally"].asInt() != 0) return reply("5c", 402);
        if ((*c)["total"].asInt() < kDeclarationCost) return reply("5c", 506);
        (*c)["total"] = (*c)["total"].asInt() - kDeclarationCost;
        (*c)["protect"] = std::min((*c)["protect"].asInt(), (*c)["total"].asInt());
        // The target and the attack record are set together. "5h" asks for both before it accepts
        // giving up.
        w["target"] = id;
        startAttack(world, id);
        return reply("5c", 0, Wire().ints({(*c)["total"].asInt(), (*c)["protect"].asInt()}));
    });
    table.add("5d", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        const Json::Value* found = attackOn(world, id);
        // Only a nation with an attack record has strongholds to show, so the declaration with
        // "5c" comes before this request.
        if (!in.ok() || !found) return reply("5d", 304);
        const Json::Value& a = *found;
        const std::string me = world.player.name.empty() ? "Player" : world.player.name;
        Wire body;
        body.i32(kStrongholds);
        // Six guards, named from 1 but placed from 0, with levels 20 to 25. The 2 is the count of
        // the two hero ids after it and must change with them.
        for (int i = 0; i < kStrongholds; ++i)
            body.passedOver(0).str("Guard" + std::to_string(i + 1)).i32(20 + i).i32(2).ints({10101, 10102});
        body.i32(kStrongholds);
        for (int i = 0; i < kStrongholds; ++i) {
            // The second list runs over the same places in the same order and names who took each
            // one; an empty name means the guard still stands.
            const bool held =
                std::any_of(a["held"].begin(), a["held"].end(), [i](const Json::Value& v) { return v.asInt() == i; });
            body.str(held ? me : "");
        }
        return reply("5d", 0, body.i32(left(a["ends"].asInt())));
    });
    table.add("5e", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        const int32_t place = in.i32();
        Json::Value* a = attackOn(world, id);
        if (!in.ok() || !a) return reply("5e", 601);
        if (place < 0 || place >= kStrongholds) return reply("5e", 602);
        for (const Json::Value& held : (*a)["held"]) {
            // A place already won cannot be fought again, which also keeps it from paying the 20
            // personal resources twice.
            if (held.asInt() == place) return reply("5e", 502);
        }
        return reply("5e", 0, fight(world, *a, place, kStrongholds));
    });
    table.add("5s", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        const int32_t help = in.i32();
        Json::Value& w = war(world);
        if (!in.ok() || !own(world)) return reply("5s", 851);
        // Joining is possible only once the national phase is over. An unknown nation gets the
        // same code.
        if (w["phase"].asInt() == 1 || !nationOf(world, id)) return reply("5s", 852);
        Json::Value* found = attackOn(world, id);
        // An attack already running is joined with its held places and its remaining time;
        // otherwise a new one of 900 seconds starts. "5t" needs this record, as it does not create
        // one itself.
        Json::Value& a = found ? *found : startAttack(world, id);
        const std::string me = world.player.name.empty() ? "Player" : world.player.name;
        Wire body;
        body.i32(left(a["ends"].asInt()));
        // The side is the nation being helped, or the own nation when the request gives 0. It
        // stays 0 when the coalition holds none.
        const int side = help != 0 ? help : ownNation(world);
        body.list(a["held"], [side, &me](Wire& e, const Json::Value& pos) {
            e.passedOver(0).ints({pos.asInt(), side}).str(me);
        });
        body.i32(kPositions);
        for (int i = 0; i < kPositions; ++i)
            body.passedOver(0).ints({i, id}).str("Guard" + std::to_string(i + 1)).i32(20 + i).i32(1).i32(10101);
        return reply("5s", 0, body);
    });
    table.add("5t", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        const int32_t place = in.i32();
        // The third number is not used, but reading it lets in.ok() refuse a request that is too
        // short to hold it.
        in.i32();
        Json::Value* a = attackOn(world, id);
        if (!in.ok() || !own(world)) return reply("5t", 851);
        // The order of the checks decides the code: in the national phase the answer is 852 even
        // when no attack on the nation exists.
        if (war(world)["phase"].asInt() == 1) return reply("5t", 852);
        if (!a) return reply("5t", 853);
        if (place < 0 || place >= kPositions) return reply("5t", 854);
        for (const Json::Value& held : (*a)["held"]) {
            if (held.asInt() == place) return reply("5t", 501);
        }
        // With five positions, the third one won takes the nation.
        return reply("5t", 0, fight(world, *a, place, kPositions));
    });
    table.add("5f", [](const GameFrame&, World& world) {
        // Checks what defenders() relies on: it uses the own coalition without a test.
        if (!own(world) || ownNation(world) == 0) return reply("5f", 500);
        return reply("5f", 0, defenders(world));
    });
    table.add("5g", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t pos = in.i32();
        const int32_t id = in.i32();
        Json::Value* c = own(world);
        if (!in.ok() || !c || ownNation(world) == 0) return reply("5g", 503);
        if (!memberOf(*c, id) || pos < 0 || pos >= kPositions || !isOfficer(world)) return reply("5g", 502);
        // Drops both the member's earlier position and whoever stood on the wanted one, so a
        // member has one position and a position one defender. With 5101 on 0 and 5102 on 1,
        // moving 5101 to 1 removes both rows and leaves 5101 on 1, with 0 empty.
        Json::Value kept(Json::arrayValue);
        for (const Json::Value& d : war(world)["defenders"]) {
            if (d["id"].asInt() != id && d["pos"].asInt() != pos) kept.append(d);
        }
        Json::Value d(Json::objectValue);
        d["id"] = id;
        d["pos"] = pos;
        kept.append(d);
        war(world)["defenders"] = kept;
        return reply("5g", 0, defenders(world));
    });
    table.add("5h", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        Json::Value& w = war(world);
        // Only the declared target can be given up; an attack joined through "5s" on another
        // nation gets 504.
        if (!in.ok() || !attackOn(world, id) || w["target"].asInt() != id) return reply("5h", 504);
        if (!mayAct(world)) return reply("5h", 502);
        w["attacks"].removeMember(std::to_string(id));
        w["target"] = 0;
        // The national attack given up ends the national phase.
        if (w["phase"].asInt() == kNationalPhase) {
            w["phase"] = kNormalPhase;
            w["phaseEnds"] = now() + kNormalPhaseSeconds;
        }
        return reply("5h", 0);
    });
    table.add("5i", [](const GameFrame&, World& world) {
        // Finds the nation itself, so the request names none. It is 0 without a coalition too,
        // which then answers 504.
        const int held = ownNation(world);
        if (held == 0) return reply("5i", 504);
        if (!mayAct(world)) return reply("5i", 502);
        *nationOf(world, held) = nation(held, "", 0, "");
        return reply("5i", 0);
    });
    table.add("5j", [](const GameFrame&, World& world) {
        Json::Value* c = own(world);
        if (!c || ownNation(world) == 0) return reply("5j", 504);
        Json::Value& w = war(world);
        // Any member may collect, as no duty is checked, but only once the hour since the last
        // collection is over.
        if (left(w["collectAt"].asInt()) > 0) return reply("5j", 502);
        (*c)["total"] = (*c)["total"].asInt() + kCollected;
        // Counted from this collection, not from the earlier due time, so hours missed do not add
        // up.
        w["collectAt"] = now() + kCollectEvery;
        return reply("5j", 0, Wire().ints({kCollected, (*c)["total"].asInt(), (*c)["protect"].asInt(), kCollectEvery}));
    });
    table.add("5k", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        if (!in.ok() || !nationOf(world, id)) return reply("5k", 1);
        Wire body;
        const Json::Value* a = attackOn(world, id);
        Json::Value* c = own(world);
        // The own coalition is listed only while it has an attack on this nation, with the number
        // of places it holds; the fixed row after it is there for every nation.
        const bool ours = c && a;
        struct Fighting {
            std::string server, name;
            int held;
        };
        std::vector<Fighting> fighting;
        if (ours) fighting.push_back({kOwnServer, (*c)["name"].asString(), static_cast<int>((*a)["held"].size())});
        fighting.push_back({"s3", "Stags", 1});
        body.list(fighting, [](Wire& e, const Fighting& f) { e.passedOver(0).str(f.server).str(f.name).i32(f.held); });
        return reply("5k", 0, body);
    });
    table.add("5l", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        Json::Value* n = nationOf(world, in.i32());
        if (!in.ok() || !n || !mayAct(world)) return reply("5l", 406);
        // The alliance is tested before the holder, so an allied nation answers 402 and a free
        // one, such as 900006, answers 403.
        if ((*n)["ally"].asInt() != 0) return reply("5l", 402);
        if ((*n)["coalition"].asInt() == 0) return reply("5l", 403);
        return reply("5l", 0);
    });
    table.add("5m", [](const GameFrame&, World& world) {
        // The proposal from 900007 is added by settle(), so it has to run here too, in case the
        // map was not asked for first. Without a coalition there is nothing to settle, and an
        // empty list answers 405.
        if (own(world)) settle(world);
        const Json::Value& proposals = war(world)["proposals"];
        if (proposals.empty()) return reply("5m", 405);
        Wire body;
        body.list(proposals,
                  [](Wire& e, const Json::Value& p) { e.i32(0).str(p["id"].asString()).str(p["date"].asString()); });
        return reply("5m", 0, body);
    });
    table.add("5n", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t id = in.i32();
        const int32_t answer = in.i32();
        Json::Value& w = war(world);
        // The remaining proposals are gathered in a copy, and the stored list is replaced only
        // after the checks, so an unreadable request or an unknown id changes nothing.
        Json::Value kept(Json::arrayValue);
        bool found = false;
        for (const Json::Value& p : w["proposals"]) {
            if (p["id"].asString() == std::to_string(id)) {
                found = true;
            } else {
                kept.append(p);
            }
        }
        if (!in.ok() || !found) return reply("5n", 408);
        w["proposals"] = kept;
        // An answer of 1 makes the nation an ally; any other value only drops the proposal. The id
        // has just matched a stored proposal, and the only one ever added is from 900007, so
        // nationOf() is not null here.
        if (answer == 1) (*nationOf(world, id))["ally"] = 1;
        return reply("5n", 0);
    });
    table.add("5o", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        Json::Value* n = nationOf(world, in.i32());
        // Ending an alliance needs one to be there; a second request for the same nation gets 501.
        if (!in.ok() || !n || (*n)["ally"].asInt() == 0) return reply("5o", 501);
        (*n)["ally"] = 0;
        return reply("5o", 0);
    });
    table.add("5p", [](const GameFrame&, World& world) {
        if (!own(world) || ownNation(world) == 0) return reply("5p", 501);
        return reply("5p", 0, normalDefenders(world));
    });
    table.add("5q", [](const GameFrame&, World& world) {
        Json::Value* c = own(world);
        if (!c || ownNation(world) == 0) return reply("5q", 501);
        Wire body;
        const int nation = ownNation(world);
        // Lists every member with their heroes, whether or not they defend a position; "5p" gives
        // the positions.
        body.list((*c)["members"], [nation](Wire& e, const Json::Value& m) {
            e.passedOver(0).i32(nation).str(kOwnServer).i32(m["id"].asInt()).str(m["name"].asString());
            ints(e.i32(m["level"].asInt()), m["heros"]).i32(m["duty"].asInt());
        });
        return reply("5q", 0, body);
    });
    table.add("5r", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const int32_t pos = in.i32();
        const int32_t id = in.i32();
        const std::string server = in.str();
        Json::Value* c = own(world);
        if (!in.ok() || !c || ownNation(world) == 0) return reply("5r", 501);
        // The server is compared because the request names the member by server and id, and only
        // the own server's members can be placed.
        if (!memberOf(*c, id) || server != kOwnServer || pos < 0 || pos >= kPositions) return reply("5r", 502);
        // The same rule as in "5g", applied to the normal phase's own list: one position per
        // member and one member per position. A member may therefore stand in both lists at once.
        Json::Value kept(Json::arrayValue);
        for (const Json::Value& d : war(world)["normalDefenders"]) {
            if (d["id"].asInt() != id && d["pos"].asInt() != pos) kept.append(d);
        }
        Json::Value d(Json::objectValue);
        d["id"] = id;
        d["pos"] = pos;
        kept.append(d);
        war(world)["normalDefenders"] = kept;
        return reply("5r", 0);
    });
}

}  // namespace kt::services
