// The cross-server contest's answers (see ContestSeason.h). "em" opens the season at its
// entry with the player as an entrant and starts its clock on game time; each answer gives
// the state the clock has reached and the seconds left in it. "eb" lists the opponents and
// the player's own row, "et" fights an opponent of the qualifier (a won fight: the two swap
// their ranks), "eo" the rounds of 32 and 16, "ec" an entry's bet figure, "ep" takes the
// stake off the gold and adds it to the entry's figure.
//
// The world's "contest" feature keeps the season's start (game seconds), the qualifier's
// ranks and each entry's bets.
#include <json/json.h>

#include <string>

#include "engine/Clock.h"
#include "host/services/Answers.h"
#include "host/services/BattleRecord.h"
#include "host/services/ContestSeason.h"
#include "host/services/answers/Energy.h"

namespace kt::services {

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

// The state the season's clock has reached and the seconds left in it.
struct Phase {
    int32_t state = 0;
    int32_t left = 0;
};
Phase phaseOf(World& world) {
    const int32_t gone = gameNow() - contestOf(world)["start"].asInt();
    const struct {
        int32_t state, seconds;
    } phases[] = {{season::kEntryState, season::kEntrySeconds},
                  {season::kWaitState, season::kWaitSeconds},
                  {season::kQualifierState, season::kQualifierSeconds},
                  {season::kBracketState, season::kBracketSeconds}};
    int32_t end = 0;
    for (const auto& p : phases) {
        end += p.seconds;
        if (gone < end) return {p.state, end - gone};
    }
    return {season::kOverState, 0};
}

int32_t rankOf(World& world, const std::string& id) { return contestOf(world)["ranks"].get(id, 0).asInt(); }

int32_t betTotal(World& world, const std::string& id) {
    return season::kBetBase + contestOf(world)["bets"].get(id, 0).asInt();
}

void writeRows(Wire& w, const std::vector<season::Row>& rows) {
    w.list(rows, [](Wire& e, const season::Row& r) {
        e.i32(0).str(r.id).str(r.name).str(r.server).i32(r.rank).intList(r.heroes);
    });
}

}  // namespace

void addContestAnswers(AnswerTable& table) {
    table.add("em", [](const GameFrame&, World& world) {
        const Phase phase = phaseOf(world);
        Wire w;
        w.i32(season::kSeason).i32(phase.state);
        if (phase.state == season::kOverState) {
            w.str(season::kChampion).str(season::kChampionServer);
        } else {
            w.i32(1).i32(rankOf(world, season::kOwnId)).i32(phase.left);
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
        if (!in.ok() || !rival || phaseOf(world).state != season::kQualifierState) return reply("et", 1);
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
