// A busy frame of kt-client's default walk, replayed: on the login screen, the frame in
// which the handshake is done and the login request leaves, bringing the wait overlay up
// over the screen. (It was the walk's busiest while the overlay's tip read every static
// table; the loading screen now reads them over the frames before.) Against it, an empty
// frame of the same scene with the overlay already up, so both frames visit a scene of the
// same size. The client's own resources, as kt-client runs with. Both are timed in CPU time
// of the thread, as the walk times its frames: the frame writes the login settings with a
// sync to disk, whose wait is the disk's, not the frame's work. The counter "ratio" is the
// busy frame's time over the empty one's; "nodes" the size of the scene.
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <time.h>

#include "Classes/UI/Login/LoadScreen.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"
#include "engine/PictureSizes.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMTCPSocket.h"

namespace {

constexpr float kFrame = 1.f / 60;

size_t nodeCount(const engine::Node* node) {
    size_t n = 1;
    for (const engine::Node* c : node->getChildren()) n += nodeCount(c);
    return n;
}

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

template <class F>
double cpuTimed(F& f) {
    const double start = threadCpuSeconds();
    f();
    return threadCpuSeconds() - start;
}

bool overlayUp() {
    WaitForNetwork* wait = WaitForNetwork::existing();
    return wait && wait->getParent();
}

// The login screen after enter, waiting for the handshake: no server is chosen, so the
// screen connects nowhere and the login request's bytes stay in the socket's queue.
void setUpLoginScreen() {
    static const kt::bench::DataSet writable("walkframe");
    engine::setLogToStderr(false);
    auto* files = engine::FileUtils::shared();
    files->setResourceRoot(std::string(KT_SOURCE_DIR) + "/host/client/resources");
    files->setSearchPaths({});
    files->setWritablePath(writable.root());
    engine::PictureSizes::shared()->loadFile("pictureSizes.json");
    KTReadFile::shared()->setOnlineConfig(Json::Value());
    KTReadFile::shared()->useSavedLanguageNumber();
    kt::bench::freshStaticData();
    auto* director = engine::Director::shared();
    if (!director->getRunningScene()) director->runWithScene(GameLayer::scene());
    GameLayer* root = GameLayer::instance();
    root->setGameState(GameLayer::kStateLogin);
    director->runFrame(kFrame);
    root->getLoadScreen()->onStartGame();
    director->runFrame(kFrame);
}

void BM_WalkBusiestFrame(benchmark::State& state) {
    setUpLoginScreen();
    auto* director = engine::Director::shared();
    auto busy = [director] {
        TMMessageManager::shared()->postMessage(kt::msg::kHandshakeDone);
        director->runFrame(kFrame);
    };
    auto empty = [director] { director->runFrame(kFrame); };
    // Each busy frame brings a fresh overlay up; each empty one finds one up.
    auto toBusy = [director] {
        WaitForNetwork::closeAllNetwork();
        director->runFrame(kFrame);
    };
    auto toEmpty = [&busy] {
        if (!overlayUp()) busy();
    };
    double busySeconds = 0;
    double emptySeconds = 0;
    bool busyFirst = true;
    for (auto _ : state) {
        // Taking turns at going first, so neither always finds the caches warmed by the other.
        double b = 0;
        double e = 0;
        if (busyFirst) {
            toBusy();
            b = cpuTimed(busy);
            toEmpty();
            e = cpuTimed(empty);
        } else {
            toEmpty();
            e = cpuTimed(empty);
            toBusy();
            b = cpuTimed(busy);
        }
        busyFirst = !busyFirst;
        busySeconds += b;
        emptySeconds += e;
        state.SetIterationTime(b);
    }
    if (!overlayUp()) state.SkipWithError("the login request brought no wait overlay up");
    state.counters["ratio"] = emptySeconds > 0 ? busySeconds / emptySeconds : 0;
    state.counters["baseline_us"] = emptySeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["nodes"] = static_cast<double>(nodeCount(director->getRunningScene()));
}
BENCHMARK(BM_WalkBusiestFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
