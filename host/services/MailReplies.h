// The mailbox and friends replies as the game server writes them, shared by the model
// tests, the fuzz corpus and the embedded server's answers. Header-only.
#pragma once

#include <string>
#include <vector>

#include "host/services/Wire.h"

namespace kt::services {

struct Attachment {
    int typeId = 0;
    int count = 0;
};

struct MailMessage {
    int id = 0;
    int userId = 0;
    std::string userName = "Ava";
    int userSilver = 0;
    int relation = 0;
    int type = 1;
    // The type's own keys, after the common ones, as the server writes them.
    Bytes typeKeys{};
    int marker = 0;
    int silver = 0, gold = 0;
    std::vector<Attachment> heroes{}, items{}, gems{};
    int isRead = 0, time = 60, canFight = 0, splitRevenge = 0;
};

inline Wire& writeAttachments(Wire& w, const std::vector<Attachment>& list) {
    return w.list(list, [](Wire& e, const Attachment& a) { e.ints({0, a.typeId, a.count}); });
}

inline Wire& writeMessage(Wire& w, const MailMessage& m) {
    w.i32(0).ints({m.id, m.userId}).str(m.userName).ints({m.userSilver, m.relation, m.type}).raw(m.typeKeys);
    w.i32(m.marker);
    if (m.marker > 0) {
        w.ints({m.silver, m.gold});
        writeAttachments(w, m.heroes);
        writeAttachments(w, m.items);
        if (m.marker > 4) writeAttachments(w, m.gems);
    }
    return w.ints({m.isRead, m.time, m.canFight, m.splitRevenge});
}

inline Wire mailboxWire(const std::vector<MailMessage>& messages) {
    Wire w;
    w.list(messages, [](Wire& e, const MailMessage& m) { writeMessage(e, m); });
    return w;
}
inline Bytes mailbox(const std::vector<MailMessage>& messages) { return mailboxWire(messages).bytes; }

// A fight report's keys: the dropped int, then the ten ints of a type-0 report.
inline Bytes fightReportKeys(int fightType, int isWin, int level = 30) {
    return Wire().ints({0, level, fightType, isWin, 1200, 5, 3, 100, 0, 0, 0}).bytes;
}

struct SocialPlayer {
    int id = 0;
    std::string name;
    int vip = 0, level = 10, rank = 1, silver = 500;
    std::vector<int> heroes{};
    // The list's own ints after the heroes ("todayFight", "giveState", ... or "relation").
    std::vector<int> tail{};
};

inline Wire& writePlayers(Wire& w, const std::vector<SocialPlayer>& list, bool withSilver = true) {
    return w.list(list, [withSilver](Wire& e, const SocialPlayer& p) {
        e.passedOver(0).i32(p.id).str(p.name).ints({p.vip, p.level, p.rank});
        if (withSilver) e.i32(p.silver);
        e.intList(p.heroes);
        for (int v : p.tail) e.i32(v);
    });
}

// "fl": friends (todayFight, giveState, receiveState), enemies (todayFight), requests
// (time, is_read), blocked players (nothing more).
inline Wire friendListsWire(const std::vector<SocialPlayer>& friends, const std::vector<SocialPlayer>& enemies,
                            const std::vector<SocialPlayer>& requests, const std::vector<SocialPlayer>& blocked) {
    Wire w;
    writePlayers(w, friends);
    writePlayers(w, enemies);
    writePlayers(w, requests);
    writePlayers(w, blocked);
    return w;
}
inline Bytes friendLists(const std::vector<SocialPlayer>& friends, const std::vector<SocialPlayer>& enemies,
                         const std::vector<SocialPlayer>& requests, const std::vector<SocialPlayer>& blocked) {
    return friendListsWire(friends, enemies, requests, blocked).bytes;
}

}  // namespace kt::services
