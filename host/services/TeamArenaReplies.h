// The team arena's and the rankings' replies as the game server writes them, field by
// field, for the embedded server's answers, the arena's tests and the fuzz seeds.
// Header-only, no game classes. Every list entry starts with an int the client drops.
//
//   arena::Member m{4242, "Hero", 30, {10101, 0, 10102}, {10103}};
//   Bytes roster = arena::membersReply({m});           // "ym"
//   Bytes team = arena::teamReply(t);                   // "yo"
#pragma once

#include <string>
#include <vector>

#include "host/services/Wire.h"

namespace kt::services::arena {

struct Member {
    int id = 0;
    std::string name;
    int level = 1;
    std::vector<int> attack{};
    std::vector<int> defence{};
};

struct Team {
    int id = 0;
    std::string name;
    int rank = 0;
    int battleTimes = 0;
    int personalScore = 0;
    int freeTimes = 0;
    int score = 0;
    std::vector<Member> members{};
};

struct Opponent {
    std::string server;
    std::string zone;
    int teamId = 0;
    std::string teamName;
    int score = 0;
    int rank = 0;
};

struct Candidate {
    int id = 0;
    std::string name;
    int level = 1;
};

struct ExchangeRow {
    int index = 0;
    int count = 0;
    int cost = 0;
    int lastTime = 0;
};

struct PlayerRow {
    int id = 0;
    std::string name;
    int vip = 0;
    int level = 1;
    int looted = 0;
};

struct TeamRow {
    std::string server;
    std::string zone;
    int teamId = 0;
    std::string teamName;
    int score = 0;
};

inline Wire& writeInts(Wire& w, const std::vector<int>& v) { return w.intList(v); }

inline Wire& writeMembers(Wire& w, const std::vector<Member>& members) {
    return w.list(members, [](Wire& e, const Member& m) {
        e.passedOver(0).i32(m.id).str(m.name).i32(m.level);
        writeInts(e, m.attack);
        writeInts(e, m.defence);
    });
}

// "ym": the members.
inline Wire membersWire(const std::vector<Member>& members) {
    Wire w;
    writeMembers(w, members);
    return w;
}
inline Bytes membersReply(const std::vector<Member>& members) { return membersWire(members).bytes; }

// "yo": the team, the personal score, then the members.
inline Wire teamWire(const Team& t) {
    Wire w;
    w.i32(t.id).str(t.name).i32(t.rank).i32(t.battleTimes).i32(t.personalScore).i32(t.freeTimes).i32(t.score);
    writeMembers(w, t.members);
    return w;
}
inline Bytes teamReply(const Team& t) { return teamWire(t).bytes; }

// "yc" (one list) and "yt" (two lists).
inline Wire& writeCandidates(Wire& w, const std::vector<Candidate>& list) {
    return w.list(list, [](Wire& e, const Candidate& c) { e.passedOver(0).i32(c.id).str(c.name).i32(c.level); });
}
inline Wire candidatesWire(const std::vector<Candidate>& list) {
    Wire w;
    writeCandidates(w, list);
    return w;
}
inline Bytes candidatesReply(const std::vector<Candidate>& list) { return candidatesWire(list).bytes; }
inline Wire candidateListsWire(const std::vector<Candidate>& friends, const std::vector<Candidate>& coalition) {
    Wire w;
    writeCandidates(w, friends);
    writeCandidates(w, coalition);
    return w;
}
inline Bytes candidateListsReply(const std::vector<Candidate>& friends, const std::vector<Candidate>& coalition) {
    return candidateListsWire(friends, coalition).bytes;
}

// "yj": the invitations (team id, team name).
inline Wire invitationsWire(const std::vector<std::pair<int, std::string>>& invitations) {
    Wire w;
    w.list(invitations,
           [](Wire& e, const std::pair<int, std::string>& i) { e.passedOver(0).i32(i.first).str(i.second); });
    return w;
}
inline Bytes invitationsReply(const std::vector<std::pair<int, std::string>>& invitations) {
    return invitationsWire(invitations).bytes;
}

// "yg": free challenges, team score, rank, score clears, then the opponents.
inline Wire opponentsWire(int freeTimes, int score, int rank, int clears, const std::vector<Opponent>& list) {
    Wire w;
    w.i32(freeTimes).i32(score).i32(rank).i32(clears);
    w.list(list, [](Wire& e, const Opponent& o) {
        e.passedOver(0).str(o.server).str(o.zone).i32(o.teamId).str(o.teamName).i32(o.score).i32(o.rank);
    });
    return w;
}
inline Bytes opponentsReply(int freeTimes, int score, int rank, int clears, const std::vector<Opponent>& list) {
    return opponentsWire(freeTimes, score, rank, clears, list).bytes;
}

// "yr": the exchange rows.
inline Wire exchangeRowsWire(const std::vector<ExchangeRow>& rows) {
    Wire w;
    w.list(rows, [](Wire& e, const ExchangeRow& r) {
        e.passedOver(0).i32(r.index).i32(r.count).i32(r.cost).i32(r.lastTime);
    });
    return w;
}
inline Bytes exchangeRowsReply(const std::vector<ExchangeRow>& rows) { return exchangeRowsWire(rows).bytes; }

// "yk": a reward bundle of items only (an int, silver gained and total, gold gained and
// total, no cards, the items, no gems), then the exchange's server time.
inline Wire exchangeWire(int silver, int gold, const std::vector<std::pair<int, int>>& items, int itemIdBase,
                         int when) {
    Wire w;
    w.passedOver(0).i32(0).i32(silver).i32(0).i32(gold).emptyList();
    int id = itemIdBase;
    w.list(items, [&id](Wire& e, const std::pair<int, int>& it) {
        e.passedOver(0).i32(id++).i32(it.first).i32(it.second).i32(0);
    });
    return w.emptyList().i32(when);
}
inline Bytes exchangeReply(int silver, int gold, const std::vector<std::pair<int, int>>& items, int itemIdBase,
                           int when) {
    return exchangeWire(silver, gold, items, itemIdBase, when).bytes;
}

// "sr": the player rows, each after an int its readers pass over; the looted amount only for
// the looting ranking.
inline Wire playerRankingWire(const std::vector<PlayerRow>& rows, bool looting) {
    Wire w;
    w.list(rows, [looting](Wire& e, const PlayerRow& r) {
        e.passedOver(0).i32(r.id).str(r.name).i32(r.vip).i32(r.level);
        if (looting) e.i32(r.looted);
    });
    return w;
}
inline Bytes playerRankingReply(const std::vector<PlayerRow>& rows, bool looting) {
    return playerRankingWire(rows, looting).bytes;
}

// "yi": an int, the team rows, then the own team's place (0 none).
inline Wire teamRankingWire(const std::vector<TeamRow>& rows, int ownPlace) {
    Wire w;
    w.passedOver(0).list(rows, [](Wire& e, const TeamRow& r) {
        e.passedOver(0).str(r.server).str(r.zone).i32(r.teamId).str(r.teamName).i32(r.score);
    });
    return w.i32(ownPlace);
}
inline Bytes teamRankingReply(const std::vector<TeamRow>& rows, int ownPlace) {
    return teamRankingWire(rows, ownPlace).bytes;
}

}  // namespace kt::services::arena
