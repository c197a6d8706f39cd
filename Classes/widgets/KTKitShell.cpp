#include "Classes/widgets/KTKitShell.h"

#include "engine/Director.h"
#include "framework/KTSeam.h"

using Seam = KTSeam<KTKitShell, KTQuietKitShell>;

KTKitShell* KTKitShell::current() { return Seam::current(); }
KTKitShell* KTKitShell::install(KTKitShell* shell) { return Seam::install(shell); }
void KTKitShell::setGameShell(GameShellMaker maker) { Seam::setGame(maker); }

engine::Size KTQuietKitShell::winSize() { return engine::Director::shared()->getWinSize(); }
