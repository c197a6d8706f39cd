// The wire writer lives with the embedded services, which write their answers with it;
// the tests keep their names for it.
#pragma once

#include "host/services/Wire.h"

namespace kt::test {

using kt::services::Bytes;
using kt::services::Wire;

}  // namespace kt::test
