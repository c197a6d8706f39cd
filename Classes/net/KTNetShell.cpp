#include "Classes/net/KTNetShell.h"

#include "Classes/net/KTServer.h"

namespace {
KTNetShell* g_installed = nullptr;
}

KTNetShell* KTNetShell::current() { return g_installed ? g_installed : game(); }

KTNetShell* KTNetShell::install(KTNetShell* shell) {
    KTNetShell* previous = g_installed;
    g_installed = shell;
    return previous;
}

void KTQuietNetShell::returnToLogin() { KTServer::shared()->disconnect(); }
