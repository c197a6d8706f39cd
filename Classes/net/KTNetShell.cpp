#include "Classes/net/KTNetShell.h"

namespace {
KTNetShell* g_installed = nullptr;
}

KTNetShell* KTNetShell::current() { return g_installed ? g_installed : game(); }

KTNetShell* KTNetShell::install(KTNetShell* shell) {
    KTNetShell* previous = g_installed;
    g_installed = shell;
    return previous;
}
