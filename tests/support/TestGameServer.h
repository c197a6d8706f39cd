// The test game server is the embedded game server that kt-client runs as well; the tests
// keep their names for it.
#pragma once

#include "host/services/GameServer.h"
#include "tests/support/Wire.h"

namespace kt::test {

using kt::services::encodeGameFrame;
using kt::services::encodeReply;
using kt::services::GameFrame;
using kt::services::GameStreamReader;
using kt::services::hexDump;
using kt::services::readInt32BE;
using kt::services::toBytes;
using TestGameServer = kt::services::GameServer;

}  // namespace kt::test
