// The seams the layers below the screens reach the game through (the connection's shell,
// the features' reply branches, ...), set by the game when the library loads, so every
// program that links the game sees it as the game has always behaved. A program of the
// layers below alone gets their quiet twins. Main thread only, apart from the load.
#pragma once

class KTKitShell;
class KTNetShell;
class KTRecordShell;

namespace kt::ui {

// Sets every seam to the game's own (again); tests that swapped one go back with it.
void installGameSeams();

// The makers the seams are handed (each in its own layer's file).
KTNetShell* makeGameNetShell();
KTRecordShell* makeGameRecordShell();
KTKitShell* makeGameKitShell();

}  // namespace kt::ui
