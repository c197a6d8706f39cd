// The mailbox's answer ("ml") as the embedded answers built it, and the check that the client
// keeps each message as built: the message box's steps of the walks that open it.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "host/services/walks/Walk.h"

namespace kt::walks {

// A message of the mailbox as the answers built it: what its row shows.
struct BuiltMessage {
    int id = 0, type = 0;
    int userId = 0, userSilver = 0, relation = 0;
    int canFight = 0, splitRevenge = 0;
    int silverAttached = 0, goldAttached = 0;
    // The record the client should keep of it, by the client's key names.
    Json::Value record{Json::objectValue};
    std::string name, text;
    // A top-up's: who made it and the gold.
    int giverId = 0, giverGold = 0;
    std::string giverName;
    // A fight report's.
    int level = 0, fightType = 0, won = 0, attack = 0, rank = 0, credit = 0, silver = 0;
    int time = 0;
};
std::vector<BuiltMessage> builtMailbox(Walker& w);

// Every message the mailbox answer built against the record the client keeps of it, key by
// key: what its row, its menu and its actions draw from. Right after the answer, before a
// read or an action changes the client's copy.
void expectMailboxKept(Walker& w);

// After the mailbox's answer was read: the box open, every message kept as built
// (expectMailboxKept) and no message kept that the answer did not build.
void expectMailboxTaken(Walker& w, const std::string& when);

}  // namespace kt::walks
