// The loopback HTTP server is the one kt-client's embedded web services run on; the tests
// keep their name for it.
#pragma once

#include "host/services/HttpServer.h"

namespace kt::test {

using LoopbackHttpServer = kt::services::HttpServer;

}  // namespace kt::test
