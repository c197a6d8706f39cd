/*
 * Reads four ints in wire order, each change before its total, and spreads them over
 * teamUserScore, the player record and teamInfo.
 */
#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "framework/TMStream.h"

void ReturnArenaData::returnTeamUserScore(TMInputStream* s) {
    teamUserScore = Json::Value(Json::objectValue);
    teamUserScore["userAddScore"] = s->readInt();
    ReturnBaseData::instance()->arenaScore = s->readInt();
    teamUserScore["teamAddScore"] = s->readInt();
    // A total may come before any team info is stored; without an object there is nowhere to put
    // the key.
    if (!teamInfo.isObject()) teamInfo = Json::Value(Json::objectValue);
    teamInfo["teamScore"] = s->readInt();
    engine::log("team arena: personal %d, team %d", teamUserScore["userAddScore"].asInt(),
                teamUserScore["teamAddScore"].asInt());
}
