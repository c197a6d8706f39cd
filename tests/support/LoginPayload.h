// Login answers as the game server writes them live with the embedded services; the tests
// keep their names for them.
#pragma once

#include "host/services/LoginRecord.h"

namespace kt::test {

namespace login = kt::services::login;

}  // namespace kt::test
