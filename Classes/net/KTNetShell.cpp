/*
 * Disconnects the shared server here, so the header needs no KTServer.h.
 */
#include "Classes/net/KTNetShell.h"

#include "Classes/net/KTServer.h"

void KTQuietNetShell::returnToLogin() { KTServer::shared()->disconnect(); }
