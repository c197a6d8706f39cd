#include "Classes/net/KTNetShell.h"

#include "Classes/net/KTServer.h"
#include "framework/KTSeam.h"

using Seam = KTSeam<KTNetShell, KTQuietNetShell>;

KTNetShell* KTNetShell::current() { return Seam::current(); }
KTNetShell* KTNetShell::install(KTNetShell* shell) { return Seam::install(shell); }
void KTNetShell::setGameShell(GameShellMaker maker) { Seam::setGame(maker); }

void KTQuietNetShell::returnToLogin() { KTServer::shared()->disconnect(); }
