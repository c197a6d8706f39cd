// The battle-record builder lives with the embedded services, whose fight answers use it;
// the tests keep their names for it.
#pragma once

#include "host/services/BattleRecord.h"
#include "tests/support/NestedArrays.h"

namespace kt::test {

using kt::services::BattleBuilding;
using kt::services::BattleCard;
using kt::services::BattlePet;
using kt::services::BattlePhase;
using kt::services::BattleRecordSpec;
using kt::services::commonReply;
using kt::services::Ints;
using kt::services::nestedInts;
using kt::services::nestedPair;
using kt::services::nestedPhase;
using kt::services::nestedRecord;
using kt::services::quietBattle;
using kt::services::quietPhase;
using kt::services::recordBytes;
using kt::services::ResultFields;
using kt::services::SidePair;
using kt::services::writeResult;

}  // namespace kt::test
