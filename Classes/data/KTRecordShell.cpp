/*
 * Ties the record's shell to KTSeam, which looks after the current, installed and game-made shells
 * with KTQuietRecordShell as quiet type.
 */
#include "Classes/data/KTRecordShell.h"

#include "framework/KTSeam.h"

using Seam = KTSeam<KTRecordShell, KTQuietRecordShell>;

KTRecordShell* KTRecordShell::current() { return Seam::current(); }
KTRecordShell* KTRecordShell::install(KTRecordShell* shell) { return Seam::install(shell); }
void KTRecordShell::setGameShell(GameShellMaker maker) { Seam::setGame(maker); }
