#include "Classes/net/KTNetShell.h"

#include "Classes/net/KTServer.h"

namespace {
KTNetShell* gInstalled = nullptr;
}

KTNetShell* KTNetShell::current() { return gInstalled ? gInstalled : game(); }

KTNetShell* KTNetShell::install(KTNetShell* shell) {
    KTNetShell* previous = gInstalled;
    gInstalled = shell;
    return previous;
}

void KTQuietNetShell::returnToLogin() { KTServer::shared()->disconnect(); }
