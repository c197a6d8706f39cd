// The cross-server contest's answers (see ContestSeason.h). "em" opens the first season at
// its entry with the player as an entrant and starts the clock on game time; each answer
// gives the season and state the clock has reached, whether the player entered it and the
// seconds left in it. "eb" lists the opponents and the player's own row, "et" fights an
// opponent of the qualifier the player entered (a won fight: the two swap their ranks), "el"
// lists the entrants for a watcher and "en" gives the squad of one of them, "eo" the rounds
// of 32 and 16, "ec" an entry's bet figure, "ep" takes the stake off the gold and adds it to
// the entry's figure.
//
// The world's "contest" feature keeps the first season's start (game seconds), the
// qualifier's ranks and each entry's bets.
#include <json/json.h>

#include <cstdlib>
#include <string>

#include "engine/Clock.h"
#include "host/services/Answers.h"
#include "host/services/BattleRecord.h"
#include "host/services/ContestSeason.h"
#include "host/services/LoginRecord.h"
#include "host/services/answers/Energy.h"

namespace kt::services {

// Another player's squad by a visit key (answers/Formation.cpp).
std::vector<Bytes> squadByVisitKey(const GameFrame& request);

namespace {

namespace season = contest;

int32_t gameNow() { return static_cast<int32_t>(engine::Clock::uptimeSeconds()); }

Json::Value& contestOf(World& world) {
    Json::Value& c = world.feature("contest");
    if (!c.isMember("start")) {
        c["start"] = gameNow();
        c["bets"] = Json::Value(Json::objectValue);
        c["ranks"] = Json::Value(Json::objectValue);
        for (const season::Row& r : season::opponents()) c["ranks"][r.id] = r.rank;
        c["ranks"][season::kOwnId] = season::kOwnRank;
    }
    return c;
}

// The season the clock has reached, its state and the seconds left in it.
struct Phase {
    int32_t season = season::kSeason;
    int32_t state = 0;
    int32_t left = 0;
};
Phase phaseOf(World& world) {
    int32_t gone = gameNow() - contestOf(world)["start"].asInt();
    Phase at;
    if (gone >= season::kSeasonSeconds + season::kRestSeconds) {
        at.season = season::kSeason + 1;
        gone -= season::kSeasonSeconds + season::kRestSeconds;
    }
    const struct {
        int32_t state, seconds;
    } phases[] = {{season::kEntryState, season::kEntrySeconds},
                  {season::kWaitState, season::kWaitSeconds},
                  {season::kQualifierState, season::kQualifierSeconds},
                  {season::kBracketState, season::kBracketSeconds}};
    int32_t end = 0;
    for (const auto& p : phases) {
        end += p.seconds;
        if (gone < end) {
            at.state = p.state;
            at.left = end - gone;
            return at;
        }
    }
    at.state = season::kOverState;
    return at;
}

// The player entered the first season only.
bool entrant(const Phase& phase) { return phase.season == season::kSeason; }

int32_t rankOf(World& world, const std::string& id) { return contestOf(world)["ranks"].get(id, 0).asInt(); }

int32_t betTotal(World& world, const std::string& id) {
    return season::kBetBase + contestOf(world)["bets"].get(id, 0).asInt();
}

void writeRows(Wire& w, const std::vector<season::Row>& rows) {
    w.list(rows, [](Wire& e, const season::Row& r) {
        e.i32(0).str(r.id).str(r.name).str(r.server).i32(r.rank).intList(r.heroes);
    });
}

// A listed player's squad as a visit shows it: the row's heroes on the squad's first
// positions, each at card level 20.
login::ViewedSquad visitedSquad(const season::Row& row) {
    login::ViewedSquad v;
    v.id = std::atoi(row.id.substr(row.id.find('_') + 1).c_str());
    v.level = 30;
    v.name = row.name;
    int32_t pos = 0;
    for (int32_t hero : row.heroes) {
        ++pos;
        if (hero <= 0) continue;
        login::Card c;
        c.id = 9100 + pos;
        c.head[0] = hero;
        c.head[2] = 20;  // card level
        c.head[12] = pos;
        v.lists.cards.push_back(c);
    }
    return v;
}

}  // namespace

void addContestAnswers(AnswerTable& table) {
    table.add("em", [](const GameFrame&, World& world) {
        const Phase phase = phaseOf(world);
        Wire w;
        w.ints({phase.season, phase.state});
        if (phase.state == season::kOverState) {
            w.str(season::kChampion).str(season::kChampionServer);
        } else {
            // The rank counts in the qualifier alone: before it the views show the rank
            // battle's, after it none shows one and no request names it.
            w.flag(entrant(phase));
            if (phase.state == season::kQualifierState) {
                w.ints({rankOf(world, season::kOwnId)});
            } else {
                w.passedOver(rankOf(world, season::kOwnId));
            }
            w.ints({phase.left});
        }
        return reply("em", 0, w);
    });
    table.add("eb", [](const GameFrame&, World& world) {
        std::vector<season::Row> rows = season::opponents();
        for (season::Row& r : rows) r.rank = rankOf(world, r.id);
        rows.push_back({season::kOwnId, world.player.name, "T", rankOf(world, season::kOwnId), {}});
        Wire w;
        writeRows(w, rows);
        return reply("eb", 0, w);
    });
    table.add("et", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const std::string id = in.str();
        const season::Row* rival = nullptr;
        for (const season::Row& r : season::opponents())
            if (r.id == id) rival = &r;
        const Phase phase = phaseOf(world);
        if (!in.ok() || !rival || phase.state != season::kQualifierState || !entrant(phase)) return reply("et", 1);
        Json::Value& ranks = contestOf(world)["ranks"];
        const int32_t own = ranks[season::kOwnId].asInt();
        if (ranks[id].asInt() < own) {
            ranks[season::kOwnId] = ranks[id].asInt();
            ranks[id] = own;
        }
        BattleRecordSpec fight = quietBattle(1);
        fight.attackName = world.player.name;
        fight.defendName = rival->name;
        Wire w;
        w.raw(commonWire(fight, nullptr, worldEnergy(world), 32, 1));
        return reply("et", 0, w);
    });
    table.add("el", [](const GameFrame&, World&) {
        Wire w;
        writeRows(w, season::opponents());
        return reply("el", 0, w);
    });
    table.add("en", [](const GameFrame& request, World&) {
        WireReader in(request.payload);
        in.i32();
        in.i32();
        const std::string id = in.str();
        for (const season::Row& r : season::opponents())
            if (in.ok() && r.id == id) return reply("en", 0, Wire().raw(visitedSquad(r).bytes()));
        return squadByVisitKey(request);
    });
    table.add("eo", [](const GameFrame&, World& world) {
        Wire w;
        std::vector<std::vector<season::Entry>> rounds;
        for (int r = 0; r < season::kRounds; ++r)
            rounds.push_back(r < 2 ? season::bracketRound(r, world.player.name) : std::vector<season::Entry>{});
        w.list(rounds, [](Wire& k, const std::vector<season::Entry>& round) {
            k.list(round, [](Wire& e, const season::Entry& x) {
                e.i32(0).str(x.id).str(x.name).str(x.server).i32(0).i32(x.side).intList(x.heroes);
            });
        });
        const Phase phase = phaseOf(world);
        w.i32(phase.state).i32(phase.left);
        return reply("eo", 0, w);
    });
    table.add("ec", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const std::string id = in.str();
        const int32_t placed = contestOf(world)["bets"].get(id, 0).asInt();
        return reply("ec", 0, Wire().i32(placed).i32(betTotal(world, id)));
    });
    table.add("ep", [](const GameFrame& request, World& world) {
        WireReader in(request.payload);
        in.i32();
        const std::string id = in.str();
        const int32_t stake = in.i32();
        if (!in.ok() || stake <= 0 || stake > world.player.gold) return reply("ep", 1);
        world.player.gold -= stake;
        Json::Value& bets = contestOf(world)["bets"];
        bets[id] = bets.get(id, 0).asInt() + stake;
        return reply("ep", 0, Wire().i32(stake).i32(betTotal(world, id)));
    });
}

}  // namespace kt::services
