// How a lower layer reaches the game above it: through an interface it declares (its
// "shell"), with a quiet twin that does nothing. The game hands the seam a maker of its
// own shell when it loads; a program of the lower layers alone gets the quiet twin. A test
// or a tool installs another shell for a while and puts the previous one back.
//
//   class KTQuietNetShell;
//   class KTNetShell : public KTSeam<KTNetShell, KTQuietNetShell> { ... };
//   class KTQuietNetShell : public KTNetShell { ... };
//   KTNetShell::current()->toast(text);
//
// Only plain pointers are kept, so a maker handed over while the library loads is safe
// whatever order its initialisers run in. Main thread only after the load.
#pragma once

template <class Shell, class Quiet>
class KTSeam {
public:
    using Maker = Shell* (*)();

    // The installed shell, else the game's, else the quiet twin.
    static Shell* current() {
        if (installed_) return installed_;
        if (!game_ && maker_) game_ = maker_();
        if (game_) return game_;
        static Quiet quiet;
        return &quiet;
    }
    // Installs a shell (not owned) and returns the previous one; null goes back to the game's.
    static Shell* install(Shell* shell) {
        Shell* previous = installed_;
        installed_ = shell;
        return previous;
    }
    // The game's own shell, made when first asked for; never destroyed.
    static void setGame(Maker maker) { maker_ = maker; }

private:
    static constinit inline Shell* installed_ = nullptr;
    static constinit inline Shell* game_ = nullptr;
    static constinit inline Maker maker_ = nullptr;
};
