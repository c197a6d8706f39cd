// The squad power and the building timers are recomputed after every change of owned
// entries. Their rules live with the hero model; until they are in, both keep the last
// values the record has.
#include "Classes/data/ReturnBaseData.h"

void ReturnBaseData::calculateAttackAndDefense() {}

void ReturnBaseData::calculateBuildingCDTime() {}
