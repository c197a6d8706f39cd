#include "Classes/net/KTNetShell.h"

#include "Classes/net/KTServer.h"

namespace {
KTNetShell* gInstalled = nullptr;
constinit KTNetShell::GameShellMaker gGameMaker = nullptr;

KTNetShell* game() {
    static KTNetShell* made = nullptr;
    if (!made && gGameMaker) made = gGameMaker();
    if (made) return made;
    static KTQuietNetShell quiet;
    return &quiet;
}
}  // namespace

KTNetShell* KTNetShell::current() { return gInstalled ? gInstalled : game(); }

void KTNetShell::setGameShell(GameShellMaker maker) { gGameMaker = maker; }

KTNetShell* KTNetShell::install(KTNetShell* shell) {
    KTNetShell* previous = gInstalled;
    gInstalled = shell;
    return previous;
}

void KTQuietNetShell::returnToLogin() { KTServer::shared()->disconnect(); }
