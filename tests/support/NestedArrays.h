// The nested-array writer lives with the embedded services, which write their battle
// records with it; the tests keep their names for it.
#pragma once

#include "host/services/NestedArrays.h"
#include "tests/support/Wire.h"

namespace kt::test {

using kt::services::nestedBytes;
using kt::services::writeNested;

}  // namespace kt::test
