// A shell installed in a seam's place for the life of the object, then the previous one
// back: `InstalledShell<KTNetShell> installed{&shell};`.
#pragma once

namespace kt::test {

template <class Seam>
class InstalledShell {
public:
    explicit InstalledShell(Seam* shell) : previous_(Seam::install(shell)) {}
    ~InstalledShell() { Seam::install(previous_); }
    InstalledShell(const InstalledShell&) = delete;
    InstalledShell& operator=(const InstalledShell&) = delete;

private:
    Seam* previous_;
};

}  // namespace kt::test
