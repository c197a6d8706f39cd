// Everything a coalition or country-war reply could change, as one document: both models'
// documents and values, and the player's record. A reply cut short must leave it equal.
#pragma once

#include <json/json.h>

#include <string>

#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/data/ReturnBaseData.h"

namespace kt::test {

// Copies 27 JSON documents, 13 ints and the player's record into one object, so a test can take it
// before and after a reply and compare the two with ==. Assigning a Json::Value copies the whole
// tree, so a snapshot doesn't change when the models do later. It reads the shared models
// directly, so both snapshots must be taken in the same test, around the reply alone.
inline Json::Value coalitionSnapshot() {
    const ReturnCoalitionData* m = ReturnCoalitionData::shared();
    const ReturnCountryWarData* w = ReturnCountryWarData::shared();
    Json::Value all(Json::objectValue);
    int i = 0;
    // The list order gives the keys: taskProgressResult is doc0, battleResult is doc15,
    // mapBaseJson is doc16 and allianceMessageJson is doc26. When a comparison fails, count from
    // here to find the document; inserting an entry renumbers those after it.
    for (const Json::Value* doc : {&m->taskProgressResult,
                                   &m->coalitionList,
                                   &m->selfInfo,
                                   &m->eventList,
                                   &m->taskResult,
                                   &m->taskBoard,
                                   &m->coalitionInfo,
                                   &m->memberSlots,
                                   &m->shopTimes,
                                   &m->defenceList,
                                   &m->attackTargets,
                                   &m->scoreList,
                                   &m->positionInfo,
                                   &m->applicationList,
                                   &m->notice,
                                   &m->battleResult,
                                   &w->mapBaseJson,
                                   &w->countryJson,
                                   &w->countryCoalitionJson,
                                   &w->atkSoldiersJson,
                                   &w->normalAtkOccupyJson,
                                   &w->normalAtkSoldiersJson,
                                   &w->defListJson,
                                   &w->normalWarDefJson,
                                   &w->normalWarDefMembersJson,
                                   &w->visitJson,
                                   &w->allianceMessageJson})
        all["doc" + std::to_string(i++)] = *doc;
    // The first append turns the null member into an array. Values are told apart by position
    // alone: 0 to 3 come from the coalition model, 4 is ownCountryId and 12 is helpCountryId.
    for (int v : {m->get_isSuccessAtk(), m->get_winThePos(), m->get_timeOver(), m->get_staffLeaveId(), w->ownCountryId,
                  w->warTargetCountryId, w->effectItemIndex, w->effectSecondsLeft, w->atkSecondsLeft, w->warPhase,
                  w->phaseSecondsLeft, w->collectSecondsLeft, w->helpCountryId})
        all["scalars"].append(v);
    all["record"] = ReturnBaseData::instance()->getBaseDataJson();
    return all;
}

}  // namespace kt::test
