// The cross-server contest's answers (see ContestSeason.h). "em" opens the season in the
// qualifier with the player as an entrant and starts its clock on game time; once the
// qualifier has run out, the season stands in the round of 16's wait. "eb" lists the
// opponents and the player's own row, "eo" the rounds of 32 and 16, "ec" an entry's bet
// figure, "ep" takes the stake off the gold and adds it to the entry's figure.
//
// The world's "contest" feature keeps the qualifier's end (game seconds) and each entry's
// bets.
#include <json/json.h>

#include <string>

#include "engine/Clock.h"
#include "host/services/Answers.h"
#include "host/services/ContestSeason.h"

namespace kt::services {

namespace {

namespace season = contest;

int32_t gameNow() { return static_cast<int32_t>(engine::Clock::uptimeSeconds()); }

Json::Value& contestOf(World& world) {
    Json::Value& c = world.feature("contest");
    if (!c.isMember("qualifierEnd")) {
        c["qualifierEnd"] = gameNow() + season::kQualifierSeconds;
        c["bets"] = Json::Value(Json::objectValue);
    }
    return c;
}

bool inQualifier(World& world) { return gameNow() < contestOf(world)["qualifierEnd"].asInt(); }

int32_t betTotal(World& world, const std::string& id) {
    return season::kBetBase + contestOf(world)["bets"].get(id, 0).asInt();
}

void writeRows(Wire& w, const std::vector<season::Row>& rows) {
    w.i32(static_cast<int32_t>(rows.size()));
    for (const season::Row& r : rows) {
        w.i32(0).str(r.id).str(r.name).str(r.server).i32(r.rank).i32(static_cast<int32_t>(r.heroes.size()));
        for (int32_t h : r.heroes) w.i32(h);
    }
}

}  // namespace

void addContestAnswers(AnswerTable& table) {
    table.add("em", [](const GameFrame&, World& world) {
        Json::Value& c = contestOf(world);
        Wire w;
        w.i32(season::kSeason);
        if (inQualifier(world)) {
            w.i32(season::kQualifierState).i32(1).i32(season::kOwnRank).i32(c["qualifierEnd"].asInt() - gameNow());
        } else {
            w.i32(season::kBracketState).i32(1).i32(season::kOwnRank).i32(season::kBracketSeconds);
        }
        return reply("em", 0, w);
    });
    table.add("eb", [](const GameFrame&, World& world) {
        std::vector<season::Row> rows = season::opponents();
        rows.push_back({season::kOwnId, world.player.name, "T", season::kOwnRank, {}});
        Wire w;
        writeRows(w, rows);
        return reply("eb", 0, w);
    });
    table.add("el", [](const GameFrame&, World&) {
        Wire w;
        writeRows(w, season::opponents());
        return reply("el", 0, w);
    });
    table.add("eo", [](const GameFrame&, World& world) {
        Wire w;
        w.i32(season::kRounds);
        for (int r = 0; r < season::kRounds; ++r) {
            const std::vector<season::Entry> round =
                r < 2 ? season::bracketRound(r, world.player.name) : std::vector<season::Entry>{};
            w.i32(static_cast<int32_t>(round.size()));
            for (const season::Entry& e : round) {
                w.i32(0).str(e.id).str(e.name).str(e.server).i32(0).i32(e.side).i32(
                    static_cast<int32_t>(e.heroes.size()));
                for (int32_t h : e.heroes) w.i32(h);
            }
        }
        const bool qualifier = inQualifier(world);
        w.i32(qualifier ? season::kQualifierState : season::kBracketState).i32(season::kBracketSeconds);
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
